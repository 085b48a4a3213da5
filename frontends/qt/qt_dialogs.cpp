#include "frontends/qt/qt_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/game_dialogs.h"
#include "frontends/qt/history_dialog.h"
#include "frontends/qt/qt_text.h"
#include "ui/box_texts.h"

namespace volpara {

namespace {

// Most of the game's boxes have an empty caption. Given an empty title, the window system
// writes the program's file name there ("volpara"); a blank keeps the title bar empty.
QString boxCaption(const std::string& caption) {
    return caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption);
}

// What a screen reader announces for the box: its caption, or for most of the game's boxes,
// which have none, what it says.
void nameForScreenReaders(QMessageBox& box) {
    const QString caption = box.windowTitle().trimmed();
    box.setAccessibleName(caption.isEmpty() ? box.text() : caption);
}

}  // namespace

bool askYesNo(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text,
              bool yesIsDefault) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, owner);
    keepOnTop(box);
    nameForScreenReaders(box);
    QPushButton* yes = box.addButton(translated(yesCaption), QMessageBox::YesRole);
    QPushButton* no = box.addButton(translated(noCaption), QMessageBox::NoRole);
    box.setDefaultButton(yesIsDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QtDialogs::QtDialogs(QWidget* owner) : owner_(owner) {}

void QtDialogs::message(MessageIcon icon, const std::string& caption, const std::string& text) {
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    boxCaption(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    owner_);
    keepOnTop(box);
    nameForScreenReaders(box);
    QPushButton* ok = box.addButton(translated(okCaption), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool QtDialogs::question(const std::string& caption, const std::string& text) {
    return askYesNo(owner_, QMessageBox::Question, boxCaption(caption),
                    QString::fromStdString(text), true);
}

void QtDialogs::showDialog(DialogId dialog, const std::vector<std::string>& fields) {
    const auto made = [this](Once<InfoBox>& once, const auto& layout) {
        return once.get([&] { return new InfoBox(owner_, layout); });
    };
    const auto runModal = [&](Once<InfoBox>& once, const auto& layout) {
        if (InfoBox* box = made(once, layout)) {
            box->setFields(fields);
            box->exec();
        }
    };
    switch (dialog) {
        case DialogId::Standings:
            runModal(standings_, standingsDialogLayout);
            break;
        case DialogId::HighScores:
            runModal(highScore_, highScoreDialogLayout);
            break;
        case DialogId::Info:
            // Modeless: the main window stays usable, and asking again keeps the one dialog.
            if (InfoBox* about = made(about_, infoDialogLayout)) {
                about->show();
                about->raise();
                about->activateWindow();
            }
            break;
        case DialogId::NewGame:
            break;  // runNewGameDialog, with its model
    }
}

void QtDialogs::runNewGameDialog(NewGameDialogModel& dialog) {
    NewGameDialog* newGame = newGame_.get([this] { return new NewGameDialog(owner_); });
    if (!newGame) {
        dialog.accepted = false;
        return;
    }
    newGame->run(dialog);
}

void QtDialogs::showHistory(HistoryWindow& window) {
    HistoryDialog dialog(window, owner_);
    dialog.exec();
}

}  // namespace volpara
