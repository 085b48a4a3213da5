#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "platform/dialogs.h"

class QWidget;

namespace volpara {

// A box with the buttons "Ja" and "Nein", above every other window of the game; true for
// "Ja". Esc answers "Nein".
bool askYesNo(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text,
              bool yesIsDefault);

class InfoBox;
class NewGameDialog;

// Message boxes and the game's dialogs, owned by the main window. The dialogs are made once
// and keep their state while hidden, as the game expects of them.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(QWidget* owner);

    void message(MessageIcon icon, const std::string& caption, const std::string& text) override;
    bool question(const std::string& caption, const std::string& text) override;
    void showDialog(std::string_view name, const std::vector<std::string>& fields) override;
    void runNewGameDialog(NewGameDialogModel& dialog) override;

  private:
    QWidget* owner_;
    QPointer<NewGameDialog> newGame_;
    QPointer<InfoBox> standings_;
    QPointer<InfoBox> highScore_;
    QPointer<InfoBox> about_;
};

}  // namespace volpara
