#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/file_dialogs.h"

class QWidget;

namespace volpara {

// The player's saved-games folder: $XDG_DATA_HOME/volpara, else ~/.local/share/volpara.
QString savedGamesFolder();

// The open and save dialogs, starting in the saved-games folder (made on first use) and
// then wherever the player last chose a file.
class QtFileDialogs final : public FileDialogs {
  public:
    explicit QtFileDialogs(QWidget* owner) : owner_(owner) {}

    std::optional<std::string> openFile() override;
    std::optional<std::string> saveFile() override;

    // The next open dialog answers with `path` without showing itself: how a file named on
    // the command line is loaded through the menu's own path.
    void answerNextOpenWith(std::string path) { nextOpen_ = std::move(path); }

  private:
    // Both dialogs: one set-up and one answer, the save dialog asking before it replaces.
    std::optional<std::string> choose(bool saving);
    QString startFolder();
    void remember(const QString& file, bool saving);

    QWidget* owner_;
    QString folder_;
    QString savedName_;  // the name last given in the save dialog
    std::optional<std::string> nextOpen_;
};

}  // namespace volpara
