/*
 * Builds the game's dialogs from layout tables and runs them. GameDialog's constructor makes one
 * widget for each layout item and records it in named_ under the item's name; the subclasses then
 * find their controls by those names and connect the buttons. InfoBox shows texts in read-only
 * fields and closes with Accepted, however it is dismissed. NewGameDialog copies a model into its
 * controls, waits for the player, and copies the controls back.
 */
#include "frontends/qt/game_dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/prompt_names.h"
#include "frontends/qt/qt_text.h"
#include "state/map_catalogue.h"
#include "ui/new_game_dialog.h"

namespace volpara {

// A linear search in layout order; the first match wins, and an unknown name gives null.
QWidget* GameDialog::widgetNamed(std::string_view name) const {
    for (const auto& [itemName, widget] : named_)
        if (itemName == name) return widget;
    return nullptr;
}

GameDialog::GameDialog(QWidget* parent, const DialogLayout& layout)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(toQString(layout.name));
    setWindowTitle(translated(layout.caption));
    setFixedSize(layout.width, layout.height);
    setModal(layout.modality == DialogModality::Modal);
    // The flags given to QDialog above ask for a custom title bar without a close button, and
    // keepOnTop reads them to leave the close box out, so they must be set before this call.
    keepOnTop(*this);

    for (const DialogItem& item : layout.items) {
        const QString text = translated(dialogItemText(item));
        const QRect r(item.left, item.top, item.width, item.height);
        QWidget* widget = nullptr;
        switch (item.kind) {
            case DialogItemKind::Bevel: {
                auto* bevel = new QFrame(this);
                bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
                widget = bevel;
                break;
            }
            case DialogItemKind::GroupBox:
                widget = new QGroupBox(text, this);
                break;
            case DialogItemKind::Label:
                widget = new QLabel(text, this);
                break;
            case DialogItemKind::Edit: {
                auto* edit = new QLineEdit(this);
                // A maxChars of 0 leaves Qt's own default limit in place.
                if (item.maxChars > 0) edit->setMaxLength(item.maxChars);
                widget = edit;
                break;
            }
            case DialogItemKind::Field: {
                auto* field = new QLineEdit(this);
                field->setReadOnly(true);
                field->setFrame(false);
                // Without focus, the read-only field is skipped by the Tab key and shows no
                // cursor; the grey base set below makes it look like part of the dialog.
                field->setFocusPolicy(Qt::NoFocus);
                QPalette p = field->palette();
                p.setColor(QPalette::Base, buttonFaceColor);
                field->setPalette(p);
                // Fields are collected in layout order, and InfoBox::setFields matches its texts
                // to them by that position.
                fields_.push_back(field);
                widget = field;
                break;
            }
            case DialogItemKind::RadioButton:
                widget = new QRadioButton(text, this);
                break;
            case DialogItemKind::CheckBox:
                widget = new QCheckBox(text, this);
                break;
            case DialogItemKind::OkButton:
                okButton_ = new QPushButton(text, this);
                okButton_->setDefault(true);
                okButton_->setAutoDefault(true);
                widget = okButton_;
                break;
            case DialogItemKind::CancelButton:
                cancelButton_ = new QPushButton(text, this);
                widget = cancelButton_;
                break;
        }
        // The names stay out of Qt's object names: the strip below the map has an Edit1 too.
        named_.emplace_back(item.name, widget);
        // An item of size 0 by 0 is only placed, and takes the size its own contents ask for. If
        // just one of the two is 0, the layout's numbers are used as they are.
        if (item.width == 0 && item.height == 0) {
            widget->move(r.topLeft());
            widget->adjustSize();
        } else {
            widget->setGeometry(r);
        }
        // Later siblings are stacked above earlier ones, so a bevel listed after the controls it
        // surrounds would cover them and take their mouse clicks.
        if (item.kind == DialogItemKind::Bevel) widget->lower();
    }
    // Runs after the loop because a label may be listed after the field it describes.
    nameFieldsByTheirLabels();
}

// Gives the line edits, both editable and read-only, an accessible name for screen readers. It
// first gathers the place and text of the labels, then lets promptFor choose among them by the
// field's own place.
void GameDialog::nameFieldsByTheirLabels() {
    std::vector<Prompt> labels;
    for (const auto& [name, widget] : named_)
        if (const auto* label = qobject_cast<QLabel*>(widget))
            labels.push_back({label->geometry(), label->text()});
    for (const auto& [name, widget] : named_)
        if (qobject_cast<QLineEdit*>(widget))
            widget->setAccessibleName(promptFor(widget->geometry(), labels));
}

// The layout must contain an OK button, since okButton_ is connected here without a check.
InfoBox::InfoBox(QWidget* parent, const DialogLayout& layout) : GameDialog(parent, layout) {
    connect(okButton_, &QPushButton::clicked, this, [this] {
        hide();
        done(QDialog::Accepted);
    });
}

// QDialog would treat closing the window as a rejection; here it gives the same result as OK.
void InfoBox::closeEvent(QCloseEvent* event) {
    event->accept();
    done(QDialog::Accepted);
}

// Texts beyond the number of fields are ignored, and fields without a text are emptied: with three
// fields and two texts, the third field goes blank, so nothing is left from an earlier call.
void InfoBox::setFields(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setText(i < texts.size() ? QString::fromStdString(texts[i]) : QString());
        // setText leaves the cursor at the end, which would scroll a long text to its last part;
        // position 0 shows its beginning.
        fields_[i]->setCursorPosition(0);
    }
}

void InfoBox::keyPressEvent(QKeyEvent* event) {
    // With no cancel button, Escape closes the box as "OK" does.
    if (event->key() == Qt::Key_Escape) {
        // Clicking the button takes the same path as the mouse and ends with Accepted, where
        // QDialog's own handling of Escape would reject.
        okButton_->click();
        return;
    }
    GameDialog::keyPressEvent(event);
}

NewGameDialog::NewGameDialog(QWidget* parent) : GameDialog(parent, newGameDialogLayout) {
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // A name field with an openedBy entry follows that check box while the dialog is open; the
    // others have no such link.
    for (const NewGameNameField& field : newGameNameFields) {
        if (!field.openedBy.empty())
            connect(item<QCheckBox>(field.openedBy), &QCheckBox::toggled,
                    item<QLineEdit>(field.item), &QLineEdit::setEnabled);
    }
}

// The model is both input and output, and the call returns only when the dialog has been closed.
void NewGameDialog::run(NewGameDialogModel& model) {
    // A map number outside 1 to mapCount, such as 0, selects map 1, so one choice is always looked
    // for.
    const int map = model.map >= 1 && model.map <= mapCount ? model.map : 1;
    for (const DialogItem& choice : newGameDialogItems) {
        if (choice.mapNumber == map) item<QRadioButton>(choice.name)->setChecked(true);
    }
    // The ticks first: they open and close the fields as they change.
    for (const NewGameCheckBox& box : newGameCheckBoxes)
        item<QCheckBox>(box.item)->setChecked(model.*box.ticked);
    for (const NewGameNameField& field : newGameNameFields) {
        auto* edit = item<QLineEdit>(field.item);
        edit->setText(QString::fromStdString(model.*field.text));
        // Set explicitly because toggled is sent only when a tick changes: a box that already had
        // the model's value has not touched its field.
        edit->setEnabled(isOpen(model, field));
    }
    item<QLineEdit>(newGameNameFields.front().item)->setFocus();

    const bool accepted = exec() == QDialog::Accepted;

    // The dialog keeps what the player left in it, also after "Abbrechen".
    for (const DialogItem& choice : newGameDialogItems) {
        // The mapNumber test comes first so that only map choices are looked up as radio buttons.
        if (choice.mapNumber > 0 && item<QRadioButton>(choice.name)->isChecked())
            model.map = choice.mapNumber;
    }
    for (const NewGameNameField& field : newGameNameFields)
        model.*field.text = item<QLineEdit>(field.item)->text().toStdString();
    for (const NewGameCheckBox& box : newGameCheckBoxes)
        model.*box.ticked = item<QCheckBox>(box.item)->isChecked();
    // Comes after both loops, since it works on the model with the texts and ticks just read.
    followTicks(model);
    model.accepted = accepted;
}

}  // namespace volpara
