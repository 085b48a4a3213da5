/*
 * Abstract interface through which help contents are shown and the help is closed.
 */
#pragma once

namespace volpara {

class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    virtual void showContents() = 0;
    virtual void quit() = 0;
};

}  // namespace volpara
