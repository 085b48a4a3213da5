/*
 * Asks the player for a link in a modal dialog and returns the seat it names. Each change of the
 * text runs through parseJoinLink(), which alone decides whether the accepting button can be
 * pressed; after acceptance the text is parsed once more for the result.
 */
#include "frontends/qt/link_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/qt_text.h"
#include "state/language.h"

namespace volpara {

std::optional<JoinLink> askForLink(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("LinkDialog"));
    dialog.setWindowTitle(translated(N_("Netzspiel öffnen")));
    keepOnTop(dialog);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(translated(N_("Der Link zum Spiel, wie ihn der andere Spieler "
                                           "geschickt hat:")),
                             &dialog);
    auto* field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("LinkEdit"));
    field->setMinimumWidth(420);
    label->setBuddy(field);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* open = buttons->addButton(translated(N_("Öffnen")), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("OpenLink"));
    open->setDefault(true);
    buttons->addButton(translated(N_("Abbrechen")), QDialogButtonBox::RejectRole);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(buttons);
    // The field starts empty and textChanged has not fired yet, so the button is greyed by hand.
    open->setEnabled(false);
    QObject::connect(field, &QLineEdit::textChanged, &dialog, [open](const QString& text) {
        open->setEnabled(parseJoinLink(text).has_value());
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Escape and closing the window count as cancelling too. The field is a child of the dialog
    // and still exists after exec(), so it can be read below.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return parseJoinLink(field->text());
}

}  // namespace volpara
