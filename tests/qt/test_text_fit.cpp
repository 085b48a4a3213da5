// Every text of a fixed place fits it in English as it does in German: measured with the
// window font against the next text or control, the strip's and dialogs' edges and the width
// of its own control. Names of firms and cities are the same in both languages, so where a
// long name already crowds the German text, the English one may crowd it no more.

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <set>
#include <sstream>

#include "actions/action_panel.h"
#include "frontends/headless/script_runner.h"
#include "frontends/qt/classic_look.h"
#include "frontends/qt/game_dialogs.h"
#include "frontends/qt/qt_text.h"
#include "state/language.h"
#include "state/map_catalogue.h"
#include "ui/dialog_layouts.h"

namespace volpara {

namespace {

using Problems = std::set<std::string>;

constexpr ActionMode panelModes[] = {
    modeBuildBrewery,  modeNewBrand,   modeBuildWarehouse, modeCity,     modeSales,
    modeExpandBrewery, modePrices,     modeTransport,      modeTransfer, modeMarketShares,
    modeNewOrder,      modeListOrders, modeDeleteOrder,
};

int textWidth(const std::string& text) {
    std::string shown = text;
    // Trailing blanks only wipe what an earlier painting left there.
    while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    return QFontMetrics(windowFont()).horizontalAdvance(QString::fromStdString(shown));
}

QRect cellOf(const PanelText& t) {
    const int w = textWidth(t.text);
    const int h = QFontMetrics(windowFont()).height();
    return QRect(t.rightAligned ? t.x - w : t.x, t.y, w, h);
}

// A push button's caption with room for its bevel on either side; its size hint would ask
// for Qt's smallest button, wider than the game's.
int buttonTextWidth(QString caption, const QFont& font) {
    caption.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(caption) + 8;
}

// A list box's frame, the entry's own margin and the vertical scroll bar.
constexpr int listBoxMargins = 2 * 2 + 2 * 2 + 16;

// Where the painted texts of every panel, on every map and in every city, run into each other,
// into a visible control or past the strip's edge.
Problems stripProblems(std::string_view language, const std::string& settings) {
    Problems problems;
    setLanguage(language);
    for (int map = 1; map <= mapCount; ++map) {
        std::ostringstream out;
        headless::ScriptRunner runner(out, SettingsFile(settings), 1);
        const bool started =
            runner.runLine("new map=" + std::to_string(map) + " name1=\"Wolfgang Amadeus\"");
        if (!started) problems.insert("no game: " + out.str());
        GameState& s = runner.window().game().state;
        const int c = s.currentCompany;
        // The widest brand names of the map in the free slots, and the most money a field shows.
        std::vector<std::string> brands;
        for (int f = 0; f < companyCount; ++f)
            brands.push_back(s.brandName[f][0]);
        std::sort(brands.begin(), brands.end(), [](const std::string& a, const std::string& b) {
            return textWidth(a) > textWidth(b);
        });
        for (int b = 1; b < brandSlots; ++b) {
            s.brandName[c][b] = brands[static_cast<std::size_t>(b - 1)];
            s.brandQuality[c][b] = 1.5f;
            s.brandCostFactor[c][b] = 1.5f;
        }
        // Nine orders, so that a tenth can still be made, between cities far apart in the list.
        for (int i = 0; i + 1 < orderSlots; ++i)
            s.standingOrders[c][i] = {i % 4, i, (i + 5) % cityCount, 999999};
        for (int k = 0; k < cityCount; ++k) {
            s.selectedCity = k;
            s.money[c][k] = 9999999;
            for (ActionMode mode : panelModes) {
                runner.window().setActionMode(mode);
                const std::vector<PanelText>& texts = runner.window().panel().texts();
                const std::string where = "map " + std::to_string(map) + ", " + s.cityName[k] +
                                          ", mode " + std::to_string(mode) + ": ";
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    const QRect cell = cellOf(texts[i]);
                    const std::string at =
                        "text at " + std::to_string(texts[i].x) + "," + std::to_string(texts[i].y);
                    if (cell.left() < panelStrip.left ||
                        cell.left() + cell.width() > panelStrip.right)
                        problems.insert(where + at + " leaves the strip");
                    for (std::size_t j = i + 1; j < texts.size(); ++j)
                        if (cell.intersects(cellOf(texts[j])))
                            problems.insert(where + at + " meets the text at " +
                                            std::to_string(texts[j].x) + "," +
                                            std::to_string(texts[j].y));
                    for (const Control& control : runner.window().controls().all())
                        if (control.visible &&
                            cell.intersects(
                                QRect(control.left, control.top, control.width, control.height)))
                            problems.insert(where + at + " meets " + std::string(control.name));
                }
                // A list's entries within its width, beside the frame and the scroll bar.
                for (const Control& control : runner.window().controls().all()) {
                    if (!control.visible || control.kind != ControlKind::ListBox) continue;
                    const QFontMetrics metrics(fontNamed(control.fontName));
                    for (std::size_t i = 0; i < control.items.size(); ++i)
                        if (metrics.horizontalAdvance(QString::fromStdString(control.items[i])) +
                                listBoxMargins >
                            control.width)
                            problems.insert(where + std::string(control.name) + " entry " +
                                            std::to_string(i) + " is cut");
                }
            }
        }
    }
    setLanguage(sourceLanguage);
    return problems;
}

// The strip's buttons and every dialog's controls, built in the language: a caption wider than
// its control, a label running into another control or out of its frame.
Problems controlProblems(std::string_view language) {
    Problems problems;
    setLanguage(language);
    const Controls controls;
    for (const Control& control : controls.all()) {
        if (control.kind != ControlKind::Button) continue;
        if (buttonTextWidth(QString::fromStdString(control.caption), windowFont()) > control.width)
            problems.insert(std::string(control.name) + " is too narrow for its caption");
    }
    for (const DialogLayout* layout : dialogLayouts) {
        GameDialog dialog(nullptr, *layout);
        const std::string name(layout->name);
        const QRect client(0, 0, layout->width, layout->height);
        const QList<QWidget*> widgets = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : widgets) {
            const std::string what = name + " " + w->metaObject()->className() + " at " +
                                     std::to_string(w->x()) + "," + std::to_string(w->y());
            if (!client.contains(w->geometry())) problems.insert(what + " leaves the dialog");
            const auto* button = qobject_cast<QPushButton*>(w);
            if (button && buttonTextWidth(button->text(), button->font()) > w->width())
                problems.insert(what + " is too narrow for its caption");
            const bool indicated = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
            if (indicated && w->sizeHint().width() > w->width())
                problems.insert(what + " is too narrow for its caption");
            if (auto* box = qobject_cast<QGroupBox*>(w);
                box &&
                QFontMetrics(box->font()).horizontalAdvance(box->title()) + 16 > box->width())
                problems.insert(what + " is too narrow for its title");
            if (!qobject_cast<QLabel*>(w)) continue;
            for (QWidget* other : widgets) {
                if (other == w) continue;
                const bool frame = qobject_cast<QGroupBox*>(other) ||
                                   (qobject_cast<QFrame*>(other) && !qobject_cast<QLabel*>(other));
                if (frame && other->geometry().contains(w->pos()) &&
                    !other->geometry().contains(w->geometry()))
                    problems.insert(what + " runs out of its frame");
                if (!frame && w->geometry().intersects(other->geometry()))
                    problems.insert(what + " meets the " + other->metaObject()->className() +
                                    " at " + std::to_string(other->x()) + "," +
                                    std::to_string(other->y()));
            }
        }
    }
    setLanguage(sourceLanguage);
    return problems;
}

std::string listed(const Problems& problems) {
    std::string text;
    for (const std::string& p : problems)
        text += "\n  " + p;
    return text;
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        applyClassicLook(*qApp);
    }

    void stripTextsFitTheirPlaces() {
        const std::string settings = (home_.path() + "/volpara!.ini").toStdString();
        const Problems german = stripProblems(sourceLanguage, settings);
        qInfo("German crowds itself in %zu places", german.size());
        for (std::string_view language : availableLanguages()) {
            Problems extra;
            for (const std::string& p : stripProblems(language, settings))
                if (!german.contains(p)) extra.insert(p);
            QVERIFY2(extra.empty(), (std::string(language) + listed(extra)).c_str());
        }
    }

    void captionsAndLabelsFitTheirControls() {
        const Problems german = controlProblems(sourceLanguage);
        QVERIFY2(german.empty(), listed(german).c_str());
        for (std::string_view language : availableLanguages()) {
            const Problems problems = controlProblems(language);
            QVERIFY2(problems.empty(), (std::string(language) + listed(problems)).c_str());
        }
    }

  private:
    QTemporaryDir home_;
};

}  // namespace volpara

QTEST_MAIN(volpara::TextFitTest)
#include "test_text_fit.moc"
