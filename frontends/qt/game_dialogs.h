#pragma once

#include <QDialog>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "ui/dialog_layouts.h"

class QLineEdit;
class QPushButton;

namespace volpara {

// One of the game's small dialogs, made from its layout: fixed size, a title bar without a
// close box. Its controls are made in the layout's order, which is also the order Tab walks.
class GameDialog : public QDialog {
  public:
    GameDialog(QWidget* parent, const DialogLayout& layout);

  protected:
    // The control the layout names so, made as T; null when there is none of that kind.
    template <class T>
    T* item(std::string_view name) const {
        return qobject_cast<T*>(widgetNamed(name));
    }

    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::vector<QLineEdit*> fields_;  // the read-only lines, in the layout's order

  private:
    QWidget* widgetNamed(std::string_view name) const;
    // A screen reader names a line by the label beside or above it, as the eye does.
    void nameFieldsByTheirLabels();

    std::vector<std::pair<std::string_view, QWidget*>> named_;
};

// "Spielstand", "Highscore" and "Information": show finished texts, accept nothing but OK,
// which Esc presses too.
class InfoBox final : public GameDialog {
  public:
    InfoBox(QWidget* parent, const DialogLayout& layout);
    // Fills the fields in the order of the game's fields (Edit1, Edit2, ...).
    void setFields(const std::vector<std::string>& texts);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override {}
    // Some window managers give every window a close box all the same; it does what "OK" does.
    void closeEvent(QCloseEvent* event) override;
};

// "Neues Spiel": mirrors NewGameDialogModel in before it is shown and out after.
class NewGameDialog final : public GameDialog {
  public:
    explicit NewGameDialog(QWidget* parent);
    void run(NewGameDialogModel& model);
};

}  // namespace volpara
