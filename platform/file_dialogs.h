#pragma once

#include <optional>
#include <string>

namespace volpara {

// The open and save dialogs. The save dialog appends ".vsg" when no extension was typed and
// asks before an existing file is replaced; either returns nothing when cancelled.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> openFile() = 0;
    virtual std::optional<std::string> saveFile() = 0;
};

}  // namespace volpara
