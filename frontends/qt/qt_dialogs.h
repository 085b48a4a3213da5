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

// Message boxes and the game's dialogs, owned by the main window. The dialogs are made once,
// when first shown (making them all takes as long as showing the window), and keep their
// state while hidden, as the game expects of them.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(QWidget* owner);

    void message(MessageIcon icon, const std::string& caption, const std::string& text) override;
    bool question(const std::string& caption, const std::string& text) override;
    void showDialog(DialogId dialog, const std::vector<std::string>& fields) override;
    void runNewGameDialog(NewGameDialogModel& dialog) override;
    void showHistory(HistoryWindow& window) override;

  private:
    // Made on the first call; null once its owner has taken it down.
    template <typename Dialog>
    struct Once {
        QPointer<Dialog> dialog;
        bool made = false;
        template <typename Make>
        Dialog* get(Make make) {
            if (!made) dialog = make();
            made = true;
            return dialog;
        }
    };

    QWidget* owner_;
    Once<NewGameDialog> newGame_;
    Once<InfoBox> standings_;
    Once<InfoBox> highScore_;
    Once<InfoBox> about_;
};

}  // namespace volpara
