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

namespace volpara {

GameDialog::GameDialog(QWidget* parent, const QString& caption, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(true);
    keepOnTop(*this);
}

void GameDialog::addBevel(QRect r) {
    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(r);
    bevel->lower();
}

QPushButton* GameDialog::addButton(const QString& caption, QPoint at) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(QRect(at, QSize(75, 25)));
    return button;
}

void GameDialog::addLabel(const QString& text, QPoint at) {
    auto* label = new QLabel(text, this);
    label->move(at);
    label->adjustSize();
}

QLineEdit* GameDialog::addField(QRect r) {
    auto* field = new QLineEdit(this);
    field->setGeometry(r);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::NoFocus);
    QPalette p = field->palette();
    p.setColor(QPalette::Base, buttonFaceColor);
    field->setPalette(p);
    return field;
}

InfoBox::InfoBox(QWidget* parent, Kind kind)
    : GameDialog(parent,
                 kind == Kind::Standings   ? QStringLiteral("Spielstand")
                 : kind == Kind::HighScore ? QStringLiteral("Highscore")
                                           : QStringLiteral("Information"),
                 kind == Kind::Standings   ? QSize(496, 187)
                 : kind == Kind::HighScore ? QSize(355, 214)
                                           : QSize(313, 214)) {
    QPushButton* ok = nullptr;
    switch (kind) {
        case Kind::Standings: {
            addBevel(QRect(8, 8, 473, 129));
            addLabel(QStringLiteral("Ihre Firma:"), {16, 16});
            addLabel(QStringLiteral("Bester Konkurrent:"), {16, 80});
            struct Column {
                const char* heading;
                int headingLeft;
                int left;
                int width;
            };
            static constexpr Column columns[] = {
                {nullptr, 16, 16, 137},   {"Marken", 160, 160, 25},    {"Brauereien", 200, 208, 25},
                {"Lager", 256, 256, 25},  {"Kapazität", 304, 296, 65}, {"Verkäufe", 376, 368, 57},
                {"Anteil", 432, 432, 33},
            };
            fields_.resize(14);
            for (std::size_t i = 0; i < std::size(columns); ++i) {
                const Column& c = columns[i];
                if (c.heading) addLabel(QString::fromUtf8(c.heading), {c.headingLeft, 16});
                // Own firm above, best competitor below: Edit1/Edit2, Edit3/Edit4, ...
                fields_[2 * i] = addField(QRect(c.left, 40, c.width, 21));
                fields_[2 * i + 1] = addField(QRect(c.left, 104, c.width, 21));
            }
            ok = addButton(QStringLiteral("OK"), {210, 148});
            break;
        }
        case Kind::HighScore: {
            addBevel(QRect(8, 8, 337, 161));
            static constexpr const char* labels[] = {"Halbinsel:", "Inseln:", "Festland:"};
            for (int i = 0; i < 3; ++i) {
                addLabel(QString::fromUtf8(labels[i]), {24, 24 + 48 * i});
                fields_.push_back(addField(QRect(24, 40 + 48 * i, 305, 21)));
            }
            ok = addButton(QStringLiteral("OK"), {140, 180});
            break;
        }
        case Kind::About:
            addBevel(QRect(8, 8, 297, 161));
            addLabel(QStringLiteral("VOLPARA! - Das Spiel  V2.32d Win95 Edition"), {65, 24});
            ok = addButton(QStringLiteral("OK"), {119, 180});
            setModal(false);
            break;
    }
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        hide();
        done(QDialog::Accepted);
    });
}

void InfoBox::closeEvent(QCloseEvent* event) {
    event->accept();
    done(QDialog::Accepted);
}

void InfoBox::setFields(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setText(i < texts.size() ? QString::fromStdString(texts[i]) : QString());
        fields_[i]->setCursorPosition(0);
    }
}

void InfoBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    GameDialog::keyPressEvent(event);
}

NewGameDialog::NewGameDialog(QWidget* parent)
    : GameDialog(parent, QStringLiteral("Neues Spiel"), QSize(435, 233)) {
    QPushButton* ok = addButton(QStringLiteral("OK"), {348, 8});
    QPushButton* cancel = addButton(QStringLiteral("Abbrechen"), {348, 38});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    addBevel(QRect(8, 8, 329, 217));

    auto* group = new QGroupBox(QStringLiteral("Karte"), this);
    group->setGeometry(24, 24, 97, 105);
    static constexpr const char* mapNames[] = {"Halbinsel", "Inselgruppe", "Festland"};
    for (int i = 0; i < 3; ++i) {
        maps_[i] = new QRadioButton(QString::fromUtf8(mapNames[i]), this);
        maps_[i]->setGeometry(32, 48 + 24 * i, 81, 17);
    }
    addLabel(QStringLiteral("Name für Spieler eins:"), {136, 32});
    addLabel(QStringLiteral("Name für Spieler zwei:"), {136, 80});
    edit1_ = new QLineEdit(this);
    edit1_->setGeometry(136, 48, 185, 21);
    edit2_ = new QLineEdit(this);
    edit2_->setGeometry(136, 96, 185, 21);

    // The designed boxes were a few pixels too narrow for their captions in today's fonts.
    auto check = [this](const char* caption, QRect r) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setGeometry(r);
        return box;
    };
    proMode_ = check("Profi-Modus", QRect(24, 144, 105, 17));
    twoPlayers_ = check("2-Spieler-Modus", QRect(24, 184, 113, 17));
    buildTimes_ = check("Bauzeiten", QRect(144, 144, 97, 25));
    events_ = check("Ereignisse", QRect(144, 184, 105, 17));
    connect(twoPlayers_, &QCheckBox::toggled, edit2_, &QLineEdit::setEnabled);

    // Tab order follows the dialog's fields, not the order the widgets were made in.
    setTabOrder(ok, cancel);
    setTabOrder(cancel, maps_[0]);
    setTabOrder(maps_[2], edit1_);
    setTabOrder(edit1_, edit2_);
    setTabOrder(edit2_, proMode_);
    setTabOrder(proMode_, twoPlayers_);
    setTabOrder(twoPlayers_, buildTimes_);
    setTabOrder(buildTimes_, events_);
}

void NewGameDialog::run(NewGameDialogModel& model) {
    const int map = model.map >= 1 && model.map <= 3 ? model.map : 1;
    maps_[static_cast<std::size_t>(map - 1)]->setChecked(true);
    edit1_->setText(QString::fromStdString(model.edit1));
    edit2_->setText(QString::fromStdString(model.edit2));
    proMode_->setChecked(model.proMode);
    twoPlayers_->setChecked(model.twoPlayers);
    buildTimes_->setChecked(model.buildTimes);
    events_->setChecked(model.events);
    edit2_->setEnabled(model.edit2Enabled);
    edit1_->setFocus();

    const bool accepted = exec() == QDialog::Accepted;

    // The dialog keeps what the player left in it, also after "Abbrechen".
    for (int i = 0; i < 3; ++i) {
        if (maps_[static_cast<std::size_t>(i)]->isChecked()) model.map = i + 1;
    }
    model.edit1 = edit1_->text().toStdString();
    model.edit2 = edit2_->text().toStdString();
    model.proMode = proMode_->isChecked();
    model.twoPlayers = twoPlayers_->isChecked();
    model.buildTimes = buildTimes_->isChecked();
    model.events = events_->isChecked();
    model.CheckBox2Click();
    model.accepted = accepted ? 1 : 0;
}

}  // namespace volpara
