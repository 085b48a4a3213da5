#pragma once

#include "frontends/web/web_dialogs.h"
#include "platform/file_dialogs.h"

namespace volpara::web {

// Where the browser keeps the saved games and the settings file (IndexedDB behind it).
inline constexpr const char* storageFolder = "/volpara";

// "Öffnen" and "Speichern unter" as a dialog of the page: the games stored in the browser,
// a download of the chosen one, and for opening a file from the player's disk.
class WebFileDialogs final : public FileDialogs {
  public:
    explicit WebFileDialogs(WebDialogs& dialogs) : dialogs_(dialogs) {}
    std::optional<std::string> openFile() override;
    std::optional<std::string> saveFile() override;

  private:
    WebDialogs& dialogs_;
};

}  // namespace volpara::web
