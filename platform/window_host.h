#pragma once

#include <string>

namespace volpara {

// The platform side of the main window.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual void setCaption(const std::string& caption) = 0;
    // The window asks to be closed (menu "&Ende"); the front-end then runs the close query.
    virtual void requestClose() = 0;
};

}  // namespace volpara
