#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "platform/dialogs.h"

class QCheckBox;
class QPushButton;
class QLineEdit;
class QRadioButton;

namespace volpara {

// The look the game's small dialogs share: fixed size, a title bar without a close box, a
// bevelled frame and a default "OK" button.
class GameDialog : public QDialog {
  public:
    GameDialog(QWidget* parent, const QString& caption, QSize clientSize);

  protected:
    void addBevel(QRect r);
    QPushButton* addButton(const QString& caption, QPoint at);
    void addLabel(const QString& text, QPoint at);
    // A read-only edit without a frame that looks like a label.
    QLineEdit* addField(QRect r);
};

// "Spielstand", "Highscore" and "Information": show finished texts, accept nothing but OK.
// Esc does nothing, as the dialogs have no cancel button.
class InfoBox final : public GameDialog {
  public:
    enum class Kind { Standings, HighScore, About };
    InfoBox(QWidget* parent, Kind kind);
    // Fills the fields in the order of the game's fields (Edit1, Edit2, ...).
    void setFields(const std::vector<std::string>& texts);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override {}
    // Some window managers give every window a close box all the same; it does what "OK" does.
    void closeEvent(QCloseEvent* event) override;

  private:
    std::vector<QLineEdit*> fields_;
};

// TNGDialog, "Neues Spiel": mirrors NewGameDialogModel in before it is shown and out after.
class NewGameDialog final : public GameDialog {
  public:
    explicit NewGameDialog(QWidget* parent);
    void run(NewGameDialogModel& model);

  private:
    std::array<QRadioButton*, 3> maps_{};
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QCheckBox* proMode_ = nullptr;
    QCheckBox* twoPlayers_ = nullptr;
    QCheckBox* buildTimes_ = nullptr;
    QCheckBox* events_ = nullptr;
};

}  // namespace volpara
