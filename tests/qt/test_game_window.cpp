// The desktop window played through its widgets: a new game in the dialog, a money transfer,
// a brewery, a month and a transport, each checked on the rendered window.

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "actions/action_panel.h"
#include "frontends/qt/classic_look.h"
#include "frontends/qt/file_types_by_name.h"
#include "frontends/qt/game_window.h"
#include "frontends/qt/qt_help_viewer.h"
#include "modal_driver.h"
#include "setup/saved_game.h"
#include "state/map_catalogue.h"
#include "ui/animation.h"
#include "ui/map_view.h"

using volpara::test::ModalDriver;

namespace volpara {

namespace {

// The red city markers painted into map 1, inclusive boxes.
constexpr QRect markerBoxes[cityCount] = {
    QRect(QPoint(202, 299), QPoint(209, 306)), QRect(QPoint(96, 220), QPoint(104, 228)),
    QRect(QPoint(213, 202), QPoint(225, 214)), QRect(QPoint(170, 90), QPoint(180, 99)),
    QRect(QPoint(374, 113), QPoint(386, 125)), QRect(QPoint(525, 69), QPoint(535, 79)),
    QRect(QPoint(503, 335), QPoint(512, 344)), QRect(QPoint(557, 238), QPoint(564, 246)),
    QRect(QPoint(597, 150), QPoint(604, 157)), QRect(QPoint(395, 228), QPoint(407, 240)),
};

QImage rendered(const GameWindow& window) {
    return window.surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage picture(const char* name) {
    return QImage(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(name)))
        .convertToFormat(QImage::Format_RGB32);
}

// A point on the name label of `city` that selects it.
QPoint pointOn(int map, int city) {
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (cityAt(map, -1, x, y) == city) return {x, y};
        }
    }
    return {-1, -1};
}

// Pixels of `shown` at `at` that differ from `expected`, as "x,y" for the failure message.
QStringList differences(const QImage& shown, const QImage& expected, QPoint at) {
    QStringList wrong;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (shown.pixel(at + QPoint(x, y)) != expected.pixel(x, y))
                wrong << QStringLiteral("%1,%2").arg(at.x() + x).arg(at.y() + y);
        }
    }
    return wrong;
}

// What the window font makes of `text` with its top-left cell corner at the origin.
QImage textAsPainted(const QString& text) {
    const QFontMetrics metrics(windowFont());
    QImage image(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    image.fill(buttonFaceColor);
    QPainter p(&image);
    p.setFont(windowFont());
    p.setPen(Qt::black);
    p.drawText(QPoint(0, metrics.ascent()), text);
    return image;
}

void selectEntry(QListWidget* list, const QString& startingWith) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(startingWith)) {
            QListWidgetItem* item = list->item(i);
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(item).center());
            return;
        }
    }
    QFAIL(qPrintable("no entry " + startingWith));
}

}  // namespace

class GameWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void playsThroughTheWidgets();
    void mousePressesReachTheGame();
    void tabbingIntoAListChoosesNothing();
    void playsByKeyboard();
    void fieldsWithoutANumberAreRefused_data();
    void fieldsWithoutANumberAreRefused();
    void refilledListsStartAtTheTop_data();
    void refilledListsStartAtTheTop();
    void closeQueryAndMenuTicks();
    void savesThroughTheDialogAndLoadsAtStartUp();
    void fileErrorsAreReported();
    void aWindowAtAnotherScaleGoesOnWithTheGame();
    void settingsThatCannotBeWrittenAreToldOnce();
    void anUnfinishedGameIsOfferedAtTheNextStart();

  private:
    QTemporaryDir home_;
};

void GameWindowTest::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("VOLPARA_SETTINGS", (home_.path() + "/volpara!.ini").toUtf8());
    qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    applyClassicLook(*qApp);
}

void GameWindowTest::playsThroughTheWidgets() {
    GameWindow window(7, 1, GameWindow::Ticks::Caller);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const GameState& s = window.core().game().state;
    auto widget = [&](const char* name) { return window.findChild<QWidget*>(name); };
    auto button = [&](const char* name) { return window.findChild<QPushButton*>(name); };
    auto list = [&](const char* name) { return window.findChild<QListWidget*>(name); };
    const Animation& animation = window.core().animation();
    // Ticks until `done` holds; an animation of both phases takes 50 ticks.
    auto tickUntil = [&](const std::function<bool()>& done) {
        for (int tick = 0; tick < 100 && !done(); ++tick)
            window.animationTick();
        return done();
    };
    auto waitForAnimation = [&] { QVERIFY(tickUntil([&] { return !animation.running(); })); };

    // Before a game: the designed caption, the title picture, an empty strip.
    QCOMPARE(window.windowTitle(), QStringLiteral("VOLPARA! - Das Spiel     Win95 Edition"));
    // The strip's widgets are made once the window has been painted, hidden.
    QTRY_VERIFY(widget("ListBox6"));
    for (const Control& c : window.core().controls().all())
        QVERIFY2(!widget(c.name.data())->isVisible(), c.name.data());
    const QImage title = picture("title");
    QCOMPARE(rendered(window).pixel(271 + title.width() / 2, 122 + title.height() / 2),
             title.pixel(title.width() / 2, title.height() / 2));

    // "Neues Spiel": map 1, a name, no build times, no events.
    ModalDriver driver;
    driver.then([](QWidget* dialog) {
        QCOMPARE(dialog->size(), QSize(435, 233));
        QCOMPARE(dialog->findChildren<QRadioButton*>().front()->isChecked(), true);
        QLineEdit* name = dialog->findChildren<QLineEdit*>().front();
        // The field takes as many characters as the game keeps of a name.
        name->clear();
        QTest::keyClicks(name, QString(70, QLatin1Char('x')));
        QCOMPARE(name->text().size(), 59);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Anna"));
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            if (box->text() == "Bauzeiten" || box->text() == "Ereignisse") box->click();
        }
        ModalDriver::press(dialog, QStringLiteral("OK"));
    });
    window.findChild<QAction*>("New1")->trigger();
    QCOMPARE(driver.seen.size(), std::size_t{2});
    QCOMPARE(driver.seen[0].caption, QStringLiteral("Neues Spiel"));
    QVERIFY(driver.seen[1].text.startsWith(QStringLiteral("Sie übernehmen die ")));
    const int home = s.currentCompany;
    QCOMPARE(s.mapNumber, 1);
    QVERIFY(!s.buildTimesEnabled);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("VOLPARA! - Anna in ")));
    QVERIFY(button("Button8")->isVisible());
    QCOMPARE(button("Button8")->text(), QStringLiteral("Nächste Runde"));
    QCOMPARE(button("Button8")->geometry(), QRect(592, 472, 185, 33));

    // The map with its red markers, and the founding brewery beside the home city.
    const QImage map = picture("map1");
    const QImage brewery = picture("brewery");
    auto breweryAsDrawn = [&](int city) {
        const Point a = holdingIconAnchor[0][static_cast<std::size_t>(city)];
        QImage expected = map.copy(a.x, a.y, brewery.width(), brewery.height());
        for (int y = 0; y < brewery.height(); ++y) {
            for (int x = 0; x < brewery.width(); ++x) {
                if (brewery.pixel(x, y) != qRgb(255, 255, 255))
                    expected.setPixel(x, y, brewery.pixel(x, y));
            }
        }
        // Above the icons, the selected city's frame: black around its rectangle, white on it.
        const HitRect hit = cityHitRect[0][static_cast<std::size_t>(s.selectedCity)];
        QPainter p(&expected);
        p.translate(-a.x, -a.y);
        p.setPen(Qt::black);
        p.drawRect(QRect(QPoint(hit.xFrom - 1, hit.yFrom - 1), QPoint(hit.xTo, hit.yTo)));
        p.setPen(Qt::white);
        p.drawRect(QRect(QPoint(hit.xFrom, hit.yFrom), QPoint(hit.xTo - 1, hit.yTo - 1)));
        p.end();
        return differences(rendered(window), expected, QPoint(a.x, a.y));
    };
    QImage shown = rendered(window);
    for (const QRect& box : markerBoxes)
        QCOMPARE(shown.pixel(box.center()), qRgb(255, 0, 0));
    QCOMPARE(breweryAsDrawn(home), QStringList());

    // Money to a neighbour, where the brewery will stand: the bag leaves and arrives.
    const int other = (home + 1) % cityCount;
    const QString otherName = QString::fromStdString(s.cityName[other]);
    QTest::mouseClick(button("Button5"), Qt::LeftButton);
    QVERIFY(button("Button9")->isVisible());
    QTest::keyClicks(window.findChild<QLineEdit*>("Edit5"), QStringLiteral("19900"));
    selectEntry(list("ListBox4"), otherName);
    QTest::mouseClick(button("Button9"), Qt::LeftButton);
    QVERIFY(s.money[home][other] > 18000);
    QVERIFY(animation.running());
    waitForAnimation();

    // Select the city on the map and build the brewery there.
    QTest::mouseClick(window.surface(), Qt::LeftButton, {}, pointOn(1, other));
    QCOMPARE(s.selectedCity, other);
    QVERIFY(window.windowTitle().contains(QStringLiteral(" in ") + otherName + ", Januar 1750"));
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(list("ListBox1")->count(), 1);
    selectEntry(list("ListBox1"), QString::fromStdString(s.brandName[home][0]));
    QTest::mouseClick(button("Button9"), Qt::LeftButton);
    QCOMPARE(s.capacity[home][0][other], 1000);
    QCOMPARE(breweryAsDrawn(other), QStringList());
    waitForAnimation();

    // A month: the standings show the player's firm.
    const std::size_t before = driver.seen.size();
    QTest::mouseClick(button("Button8"), Qt::LeftButton);
    QCOMPARE(s.monthCounter, 2);
    QVERIFY(window.windowTitle().endsWith(QStringLiteral("Februar 1750")));
    bool standingsShown = false;
    for (std::size_t i = before; i < driver.seen.size(); ++i) {
        if (driver.seen[i].caption != "Spielstand") continue;
        standingsShown = true;
        QCOMPARE(driver.seen[i].fields.size(), 14);
        QCOMPARE(driver.seen[i].fields[0], QStringLiteral("Anna"));
    }
    QVERIFY(standingsShown);

    // A transport home: the panel's texts stand where the game paints them.
    QTest::mouseClick(button("Button4"), Qt::LeftButton);
    shown = rendered(window);
    QCOMPARE(differences(shown, textAsPainted(QStringLiteral("Transportiere")), {95, 428}),
             QStringList());
    const QImage from = textAsPainted(QStringLiteral("von ") + otherName + QStringLiteral(" nach"));
    QCOMPARE(differences(shown, from, {320 - from.width(), 470}), QStringList());
    const int stock = s.stock[home][0][home];
    QTest::keyClicks(window.findChild<QLineEdit*>("Edit5"), QStringLiteral("100"));
    selectEntry(list("ListBox3"), QStringLiteral("1. "));
    selectEntry(list("ListBox4"), QString::fromStdString(s.cityName[home]));
    QTest::mouseClick(button("Button9"), Qt::LeftButton);
    QCOMPARE(s.stock[home][0][home], stock + 100);
    QVERIFY(!button("Button9")->isVisible());

    // Halfway the barrels rise at the destination: the risen rows are the map ANDed with the
    // mask and ORed with the picture, the rows still to come are the map.
    const Point source = animationAnchor[0][static_cast<std::size_t>(other)];
    const Point target = animationAnchor[0][static_cast<std::size_t>(home)];
    QVERIFY(tickUntil([&] {
        return animation.animationKind == animationBeerArrives && animation.animationStep > 12;
    }));
    shown = rendered(window);
    const int risen = animation.animationStep;
    const QImage barrels = picture("anim12");
    const QImage mask = picture("anim17");
    QImage expected = map.copy(target.x, target.y, 26, 26);
    for (int r = Animation::pictureSize - risen; r < Animation::pictureSize; ++r) {
        for (int c = 0; c < Animation::pictureSize; ++c) {
            expected.setPixel(c, r + 1,
                              (expected.pixel(c, r + 1) & mask.pixel(c, r)) | barrels.pixel(c, r));
        }
    }
    QVERIFY(expected != map.copy(target.x, target.y, 26, 26));
    QCOMPARE(differences(shown, expected, {target.x, target.y}), QStringList());
    waitForAnimation();
    shown = rendered(window);
    for (const Point& p : {source, target}) {
        QCOMPARE(differences(shown, map.copy(p.x, p.y, 26, 26), {p.x, p.y}), QStringList());
    }
    QCOMPARE(breweryAsDrawn(home), QStringList());
    QCOMPARE(breweryAsDrawn(other), QStringList());
}

void GameWindowTest::mousePressesReachTheGame() {
    GameWindow window(5, 1);
    window.show();
    ModalDriver driver;
    window.findChild<QAction*>("New1")->trigger();
    const Game& game = window.core().game();
    const int city = (game.state.currentCompany + 3) % cityCount;
    QWidget* map = window.surface();

    // A left press selects; the second press of a double-click opens the city panel.
    QTest::mouseClick(map, Qt::LeftButton, {}, pointOn(1, city));
    QCOMPARE(game.state.selectedCity, city);
    QCOMPARE(game.ui.actionMode, modeButtons);
    QTest::mouseDClick(map, Qt::LeftButton, {}, pointOn(1, city));
    QCOMPARE(game.ui.actionMode, modeCity);
    QCOMPARE(window.findChild<QPushButton*>("Button9")->text(), QStringLiteral("Verkäufe"));
    QTest::mouseClick(window.findChild<QPushButton*>("Button10"), Qt::LeftButton);
    QCOMPARE(game.ui.actionMode, modeButtons);
    // A right press on the sea opens the panel of the city already selected.
    QTest::mouseClick(map, Qt::RightButton, {}, QPoint(5, 395));
    QCOMPARE(game.ui.actionMode, modeCity);
    QCOMPARE(game.state.selectedCity, city);
}

void GameWindowTest::tabbingIntoAListChoosesNothing() {
    GameWindow window(5, 1);
    window.show();
    ModalDriver driver;
    window.findChild<QAction*>("New1")->trigger();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const GameState& s = window.core().game().state;
    const int home = s.currentCompany;
    const int stock = s.stock[home][0][home];
    auto list = [&](const char* name) { return window.findChild<QListWidget*>(name); };

    // Tab makes the first entry of the brand and the destination list current, which shows as a
    // dotted frame; neither is chosen, so "OK" must not send the beer anywhere.
    QTest::mouseClick(window.findChild<QPushButton*>("Button4"), Qt::LeftButton);
    auto* amount = window.findChild<QLineEdit*>("Edit5");
    amount->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(amount, QStringLiteral("100"));
    QTest::keyClick(amount, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list("ListBox4"));
    QCOMPARE(list("ListBox4")->currentRow(), 0);
    QVERIFY(list("ListBox3")->selectedItems().isEmpty());
    QVERIFY(list("ListBox4")->selectedItems().isEmpty());
    const std::size_t boxes = driver.seen.size();
    QTest::mouseClick(window.findChild<QPushButton*>("Button9"), Qt::LeftButton);
    QCOMPARE(s.stock[home][0][home], stock);
    QCOMPARE(driver.seen.size(), boxes + 1);

    // Arrow keys choose, as a click does.
    QTest::mouseClick(window.findChild<QPushButton*>("Button10"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QPushButton*>("Button4"), Qt::LeftButton);
    list("ListBox4")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list("ListBox4"), Qt::Key_Down);
    QCOMPARE(window.core().controls()[destinationList].selected, list("ListBox4")->currentRow());
    QVERIFY(window.core().controls()[destinationList].selected >= 0);
}

void GameWindowTest::playsByKeyboard() {
    GameWindow window(5, 1);
    window.show();
    ModalDriver driver;
    window.findChild<QAction*>("New1")->trigger();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const GameState& s = window.core().game().state;
    auto widget = [&](const char* name) { return window.findChild<QWidget*>(name); };
    auto focused = [] { return QApplication::focusWidget(); };
    auto key = [&](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(focused() ? focused() : &window, Qt::Key(k), mods);
    };

    // Tab walks the eight buttons in the window's order and comes round again.
    widget("Button1")->setFocus(Qt::TabFocusReason);
    for (const char* next :
         {"Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "Button1"}) {
        key(Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(next));
    }
    key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), widget("Button8"));

    // Enter presses the focused button; the panel's first field takes the focus, and Tab goes
    // on through its lists to "OK" and "Abbrechen".
    widget("Button4")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    QCOMPARE(window.core().game().ui.actionMode, int(modeTransport));
    QCOMPARE(focused(), widget("Edit5"));
    for (const char* next : {"ListBox3", "ListBox4", "Button9", "Button10", "Edit5"}) {
        key(Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(next));
    }
    // Enter in a field is the panel's "OK"; Escape its "Abbrechen".
    QTest::keyClicks(focused(), QStringLiteral("10"));
    driver.seen.clear();
    key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(driver.seen.size(), std::size_t{1});
    QCOMPARE(driver.seen[0].text, QStringLiteral("Bitte wählen Sie einen Zielort."));
    // The window takes the focus back from the box, to the field.
    QCOMPARE(window.focusWidget(), widget("Edit5"));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(focused(), widget("Edit5"));
    key(Qt::Key_Escape);
    QCOMPARE(window.core().game().ui.actionMode, int(modeButtons));
    QCOMPARE(focused(), widget("Button1"));

    // F7 steps through the cities in the map's order, Shift+F7 back; F8 shows the figures.
    const int home = s.selectedCity;
    key(Qt::Key_F7);
    QCOMPARE(s.selectedCity, (home + 1) % cityCount);
    QVERIFY(window.windowTitle().contains(QString::fromStdString(s.cityName[s.selectedCity])));
    key(Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(s.selectedCity, home);
    key(Qt::Key_F8);
    QCOMPARE(window.core().game().ui.actionMode, int(modeCity));
    QCOMPARE(focused(), widget("Button9"));
    // A screen reader reads the figures the panel paints, a line for each row.
    QStringList read;
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(window.surface());
    for (int i = 0; map && i < map->childCount(); ++i)
        if (map->child(i)->role() == QAccessible::StaticText)
            read << map->child(i)->text(QAccessible::Name);
    QVERIFY2(!read.isEmpty() && read.front().startsWith(QStringLiteral("Stadt: ") +
                                                        QString::fromStdString(s.cityName[home])),
             qPrintable(read.join('|')));
    key(Qt::Key_Escape);
    QCOMPARE(window.core().game().ui.actionMode, int(modeButtons));

    // F10 opens the menu bar at its first menu, and so does Alt pressed alone.
    key(Qt::Key_F10);
    QCOMPARE(window.menuBar()->activeAction(), window.menuBar()->actions().front());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(window.menuBar(), Qt::Key_Escape);
    QVERIFY(!window.menuBar()->activeAction());
    key(Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(window.menuBar()->activeAction(), window.menuBar()->actions().front());
    QTest::keyClick(window.menuBar(), Qt::Key_Escape);

    // Escape closes the high-score box and the help window.
    driver.seen.clear();
    bool closed = false;
    driver.then([&](QWidget* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        closed = !box->isVisible();
    });
    window.findChild<QAction*>("Highscore1")->trigger();
    QCOMPARE(driver.seen.size(), std::size_t{1});
    QVERIFY(closed);
    window.findChild<QAction*>("Contents1")->trigger();
    QWidget* help = window.help().window();
    QVERIFY(help && help->isVisible());
    QTest::keyClick(help->findChild<QPushButton*>(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

void GameWindowTest::fieldsWithoutANumberAreRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");  // the list to choose from before "OK", or none
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    const struct {
        const char *name, *button, *list, *field, *typed;
    } rows[] = {
        {"price", "Button6", "", "Edit2", "abc"},
        {"emptied price", "Button6", "", "Edit2", ""},
        {"transfer", "Button5", "ListBox4", "Edit5", "-5"},
        {"transport", "Button4", "ListBox4", "Edit5", "viel"},
        {"expansion", "Button2", "ListBox1", "Edit1", "-1"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << QString(r.button) << QString(r.list) << QString(r.field)
                              << QString(r.typed);
}

void GameWindowTest::fieldsWithoutANumberAreRefused() {
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    GameWindow window(5, 1);
    window.show();
    ModalDriver driver;
    window.findChild<QAction*>("New1")->trigger();
    const GameState before = window.core().game().state;
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    if (!list.isEmpty()) selectEntry(window.findChild<QListWidget*>(list), QString());
    auto* edit = window.findChild<QLineEdit*>(field);
    edit->clear();
    QTest::keyClicks(edit, typed);
    driver.seen.clear();
    QTest::mouseClick(window.findChild<QPushButton*>("Button9"), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), std::size_t{1});
    QCOMPARE(driver.seen[0].text, QStringLiteral("Ungültige Eingabe!"));
    QVERIFY(window.findChild<QPushButton*>("Button9")->isVisible());
    QCOMPARE(edit->text(), typed);
    QVERIFY(window.core().game().state == before);
}

void GameWindowTest::refilledListsStartAtTheTop_data() {
    // What opens a panel (a menu item or a button), what opens the next one after "Abbrechen".
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("list");
    QTest::newRow("standing order, same entries") << "New2"
                                                  << "New2"
                                                  << "ListBox5";
    QTest::newRow("transfer, then transport") << "Button5"
                                              << "Button4"
                                              << "ListBox4";
}

void GameWindowTest::refilledListsStartAtTheTop() {
    QFETCH(QString, first);
    QFETCH(QString, next);
    QFETCH(QString, list);
    GameWindow window(5, 1);
    window.show();
    ModalDriver driver;
    window.findChild<QAction*>("New1")->trigger();
    auto open = [&](const QString& name) {
        if (auto* action = window.findChild<QAction*>(name))
            action->trigger();
        else
            QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
    };
    auto* shown = window.findChild<QListWidget*>(list);
    open(first);
    QVERIFY(shown->isVisible());
    QScrollBar* bar = shown->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTest::mouseClick(window.findChild<QPushButton*>("Button10"), Qt::LeftButton);
    open(next);
    QVERIFY(shown->isVisible());
    QCOMPARE(bar->value(), 0);
    QCOMPARE(shown->indexAt(QPoint(2, 2)).row(), 0);
}

void GameWindowTest::closeQueryAndMenuTicks() {
    {
        // Before a game the window closes without a question.
        GameWindow window(1, 1);
        window.show();
        ModalDriver driver;
        QVERIFY(window.close());
        QVERIFY(driver.seen.empty());
    }
    GameWindow window(1, 1);
    window.show();
    ModalDriver driver;
    window.findChild<QAction*>("New1")->trigger();  // every box gets its "OK"
    QVERIFY(window.core().game().ui.gameRunning);

    // The ticks follow the game's switches, whichever way the item is reached.
    QAction* standings = window.findChild<QAction*>("Bestopponent1");
    QAction* on = window.findChild<QAction*>("on1");
    QAction* off = window.findChild<QAction*>("off1");
    QVERIFY(standings->isChecked() && on->isChecked() && !off->isChecked());
    standings->trigger();
    off->trigger();
    QVERIFY(!standings->isChecked() && !on->isChecked() && off->isChecked());
    QVERIFY(!window.core().game().ui.showStandings);
    QVERIFY(!window.core().game().ui.soundEnabled);
    on->trigger();  // a tick is never taken away by choosing a ticked item
    on->trigger();
    QVERIFY(on->isChecked() && !off->isChecked());

    // "Nein" keeps the game. The question comes above the about dialog, which stays on top:
    // behind it, nobody could answer.
    window.findChild<QAction*>("Info1")->trigger();
    QDialog* about = nullptr;
    for (QDialog* d : window.findChildren<QDialog*>()) {
        if (d->windowTitle() == QStringLiteral("Information")) about = d;
    }
    QVERIFY(about && about->isVisible());
    const QString caption = window.windowTitle();
    driver.then([](QWidget* box) { ModalDriver::press(box, QStringLiteral("Nein")); });
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(driver.seen.back().text, QStringLiteral("Wollen Sie das Spiel wirklich beenden?"));
    QCOMPARE(driver.seen.back().caption, QStringLiteral("VOLPARA! - Das Spiel"));
    QVERIFY(driver.seen.back().onTop);

    // Every box asks for a title bar without minimise and maximise buttons; the game's own
    // dialogs have no close box either, the message boxes have one.
    std::vector<std::pair<QString, Qt::WindowFlags>> boxes{
        {about->windowTitle(), about->windowFlags()}};
    for (const ModalDriver::Seen& box : driver.seen)
        boxes.emplace_back(box.caption, box.flags);
    for (const auto& [title, flags] : boxes) {
        const bool gameDialog =
            title == "Neues Spiel" || title == "Information" || title == "Spielstand";
        QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint),
                 qPrintable(title));
        QVERIFY2(!flags.testAnyFlags(Qt::WindowMinMaxButtonsHint), qPrintable(title));
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), !gameDialog);
    }

    // A close box that the window manager puts on the about dialog anyway does what "OK" does.
    about->close();
    QVERIFY(!about->isVisible());

    // "Ja" through "&Ende" closes the window.
    driver.then([](QWidget* box) { ModalDriver::press(box, QStringLiteral("Ja")); });
    window.findChild<QAction*>("Exit1")->trigger();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.core().game().ui.gameRunning);
}

void GameWindowTest::savesThroughTheDialogAndLoadsAtStartUp() {
    const QString folder = home_.path() + "/volpara";
    QString caption;
    {
        GameWindow window(3, 1);
        window.show();
        ModalDriver driver;
        window.findChild<QAction*>("New1")->trigger();
        caption = window.windowTitle();

        // The dialog starts in the saved-games folder, made for it, and adds ".vsg".
        auto saveAs = [&](const QString& name) {
            return [&, name](QWidget* box) {
                auto* dialog = qobject_cast<QFileDialog*>(box);
                QVERIFY(dialog);
                QCOMPARE(dialog->directory().canonicalPath(), QDir(folder).canonicalPath());
                // It tells the files' types by their names alone.
                QVERIFY(dynamic_cast<FileTypesByName*>(dialog->iconProvider()));
                QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                edit->setText(name);
                QTest::keyClick(edit, Qt::Key_Return);
            };
        };
        driver.then(saveAs("spiel"));
        window.findChild<QAction*>("Saveas1")->trigger();
        QVERIFY(QFileInfo(folder + "/spiel.vsg").isFile());
        QCOMPARE(driver.seen.back().caption, QStringLiteral("Speichern unter"));
        QVERIFY(driver.seen.back().onTop);
        QVERIFY(!driver.seen.back().flags.testAnyFlags(Qt::WindowMinMaxButtonsHint));
        QVERIFY(driver.seen.back().flags.testFlag(Qt::WindowCloseButtonHint));

        // Saving under the same name asks first, also when the ".vsg" is left out; "Nein"
        // brings the dialog back.
        const QDateTime written = QFileInfo(folder + "/spiel.vsg").lastModified();
        driver.then(saveAs("spiel"));
        driver.then([](QWidget* box) { ModalDriver::press(box, QStringLiteral("Nein")); });
        driver.then([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
        window.findChild<QAction*>("Saveas1")->trigger();
        QVERIFY(driver.seen[driver.seen.size() - 2].text.contains(QStringLiteral("spiel.vsg")));
        QCOMPARE(QFileInfo(folder + "/spiel.vsg").lastModified(), written);
    }

    // A file named on the command line loads as "Öffnen" would, without its dialog.
    GameWindow window(4, 1);
    window.show();
    ModalDriver driver;
    window.openFile((folder + "/spiel.vsg").toStdString());
    QVERIFY(driver.seen.empty());
    QVERIFY(window.core().game().ui.gameRunning);
    QCOMPARE(window.windowTitle(), caption);
    QVERIFY(window.findChild<QPushButton*>("Button8")->isVisible());
}

void GameWindowTest::fileErrorsAreReported() {
    const QString folder = home_.path() + "/fehler";
    QVERIFY(QDir().mkpath(folder));
    GameWindow window(5, 1);
    window.show();
    ModalDriver driver;
    window.findChild<QAction*>("New1")->trigger();
    const GameState before = window.core().game().state;

    // A damaged file and a file that cannot be opened are told apart.
    QFile damaged(folder + "/kaputt.vsg");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("27\r\n0\r\n");
    damaged.close();
    const struct {
        QString file;
        QString text;
    } refused[] = {
        {folder + "/kaputt.vsg", QStringLiteral("Die Datei ist kein gültiger Spielstand.")},
        {folder + "/fehlt.vsg", QStringLiteral("Datei kann nicht geöffnet werden")},
    };
    for (const auto& c : refused) {
        driver.seen.clear();
        window.openFile(c.file.toStdString());
        QCOMPARE(driver.seen.size(), std::size_t{1});
        QCOMPARE(driver.seen[0].caption, QStringLiteral("Dateifehler"));
        QCOMPARE(driver.seen[0].text, c.text);
        QCOMPARE(driver.seen[0].icon, QMessageBox::Warning);
        QVERIFY(window.core().game().state == before);
    }

    // Save writes to the name chosen before; when that fails it says why on a second line,
    // then asks for another name.
    driver.then([&](QWidget* box) {
        auto* dialog = qobject_cast<QFileDialog*>(box);
        QVERIFY(dialog);
        dialog->setDirectory(folder);
        QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(QStringLiteral("spiel"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    window.findChild<QAction*>("Saveas1")->trigger();
    QVERIFY(QFile::remove(folder + "/spiel.vsg"));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("spiel.vsg")));
    driver.seen.clear();
    driver.then([](QWidget* box) { ModalDriver::press(box, QStringLiteral("OK")); });
    driver.then([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
    window.findChild<QAction*>("Save1")->trigger();
    QCOMPARE(driver.seen.size(), std::size_t{2});
    QCOMPARE(driver.seen[0].caption, QStringLiteral("Dateifehler"));
    QCOMPARE(driver.seen[0].text,
             QStringLiteral("Der Spielstand konnte nicht gespeichert werden.\n"
                            "Unter diesem Namen gibt es bereits einen Ordner."));
    QCOMPARE(driver.seen[0].icon, QMessageBox::Warning);
    QCOMPARE(driver.seen[1].caption, QStringLiteral("Speichern unter"));

    // A folder removed while the dialog shows it: the dialog comes back in the folder above,
    // with the name the player typed, not the removed folder's.
    const QString gone = folder + "/weg";
    QVERIFY(QDir().mkpath(gone));
    driver.seen.clear();
    driver.then([&](QWidget* box) {
        auto* dialog = qobject_cast<QFileDialog*>(box);
        dialog->setDirectory(gone);
        QVERIFY(QDir(gone).removeRecursively());
        QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(QStringLiteral("neu"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    driver.then([](QWidget* box) { ModalDriver::press(box, QStringLiteral("OK")); });
    QString shownFolder;
    QString shownName;
    driver.then([&](QWidget* box) {
        auto* dialog = qobject_cast<QFileDialog*>(box);
        shownFolder = dialog->directory().absolutePath();
        shownName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        dialog->reject();
    });
    window.findChild<QAction*>("Saveas1")->trigger();
    QCOMPARE(driver.seen.size(), std::size_t{3});
    QCOMPARE(driver.seen[1].text, QStringLiteral("Der Spielstand konnte nicht gespeichert werden.\n"
                                                 "Der Ordner ist nicht vorhanden."));
    QCOMPARE(shownFolder, QDir(folder).absolutePath());
    QCOMPARE(shownName, QStringLiteral("neu.vsg"));
    QVERIFY(!QFileInfo::exists(folder + "/weg.vsg"));
}

// A player who resizes the window gets a new one at another scale: it goes on with the very
// game, the panel and what was typed into it, shows the same picture, and makes no start-up
// sound. Nothing is handed over while a box is open.
void GameWindowTest::aWindowAtAnotherScaleGoesOnWithTheGame() {
    ModalDriver driver;
    GameWindow first(5, 1, GameWindow::Ticks::Caller);
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    first.findChild<QAction*>("New1")->trigger();
    QTest::mouseClick(first.findChild<QPushButton*>("Button8"), Qt::LeftButton);
    first.findChild<QAction*>("Bestopponent1")->trigger();
    QTest::mouseClick(first.findChild<QPushButton*>("Button4"), Qt::LeftButton);
    auto* typed = first.findChild<QLineEdit*>("Edit5");
    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("70"));
    QVERIFY(!first.core().game().history.months.empty());

    bool handOverInABox = true;
    driver.then([&](QWidget* box) {
        handOverInABox = first.mayHandOver();
        ModalDriver::press(box, QStringLiteral("OK"));
    });
    first.findChild<QAction*>("Highscore1")->trigger();
    QVERIFY(!handOverInABox);
    QVERIFY(first.mayHandOver());

    const WindowHandOver handed = first.handOver();
    GameWindow second(9, 1, GameWindow::Ticks::Caller, &handed);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QCOMPARE(writeSnapshot(second.core().snapshot()), writeSnapshot(first.core().snapshot()));
    QVERIFY(second.core().game().history == first.core().game().history);
    QCOMPARE(second.windowTitle(), first.windowTitle());
    QCOMPARE(second.findChild<QLineEdit*>("Edit5")->text(), QStringLiteral("70"));
    QVERIFY(second.findChild<QListWidget*>("ListBox4")->isVisible());
    QVERIFY(!second.findChild<QAction*>("Bestopponent1")->isChecked());
    QCOMPARE(second.core().sound().soundDeviceId(), 0u);
    // The same picture, apart from the focus, which the program puts back by the control's name.
    for (const GameWindow* window : {&first, &second})
        if (QWidget* focused = window->focusWidget()) focused->clearFocus();
    QCOMPARE(rendered(second), rendered(first));
}

void GameWindowTest::settingsThatCannotBeWrittenAreToldOnce() {
    // A folder where the settings file should be: the names cannot be kept.
    const QString settings = home_.path() + "/ordner.ini";
    QVERIFY(QDir().mkpath(settings));
    const QByteArray before = qgetenv("VOLPARA_SETTINGS");
    qputenv("VOLPARA_SETTINGS", settings.toUtf8());
    GameWindow window(6, 1);
    qputenv("VOLPARA_SETTINGS", before);
    window.show();
    ModalDriver driver;
    const QString text = QStringLiteral(
        "Die Einstellungen konnten nicht gespeichert werden.\n"
        "Unter diesem Namen gibt es bereits einen Ordner.");
    auto told = [&] {
        return std::count_if(driver.seen.begin(), driver.seen.end(),
                             [&](const ModalDriver::Seen& box) { return box.text == text; });
    };
    auto named = [](QWidget* dialog) {
        QLineEdit* name = dialog->findChildren<QLineEdit*>().front();
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Hans"));
        ModalDriver::press(dialog, QStringLiteral("OK"));
    };
    driver.then(named);
    window.findChild<QAction*>("New1")->trigger();
    QCOMPARE(told(), 1);
    for (const ModalDriver::Seen& box : driver.seen) {
        if (box.text != text) continue;
        QCOMPARE(box.caption, QStringLiteral("Dateifehler"));
        QCOMPARE(box.icon, QMessageBox::Warning);
    }
    QVERIFY(window.core().game().ui.gameRunning);
    driver.then(named);
    window.findChild<QAction*>("New1")->trigger();
    QCOMPARE(told(), 1);
    driver.then([](QWidget* box) { ModalDriver::press(box, QStringLiteral("Ja")); });
    QVERIFY(window.close());
}

void GameWindowTest::anUnfinishedGameIsOfferedAtTheNextStart() {
    const QString kept = home_.path() + "/volpara/.automatisch/spiel.vsg";
    QString caption;
    int month = 0;
    {
        auto window = std::make_unique<GameWindow>(8, 1);
        window->keepAutomaticSaves();
        window->show();
        ModalDriver driver;
        window->offerUnfinishedGame();
        QVERIFY(driver.seen.empty());
        window->findChild<QAction*>("New1")->trigger();
        QTest::mouseClick(window->findChild<QPushButton*>("Button8"), Qt::LeftButton);
        QVERIFY(QFileInfo(kept).isFile());
        QVERIFY(QFileInfo(kept + "-verlauf").isFile());
        caption = window->windowTitle();
        month = window->core().game().state.monthCounter;
        QCOMPARE(month, 2);
    }  // the program killed: nothing asks, nothing is removed

    // The saved-games folder the dialogs start in does not show it.
    QVERIFY(!QDir(home_.path() + "/volpara").entryList().contains(QStringLiteral(".automatisch")));
    for (const bool playOn : {true, false}) {
        GameWindow window(9, 1);
        window.keepAutomaticSaves();
        window.show();
        ModalDriver driver;
        driver.then([playOn](QWidget* box) {
            ModalDriver::press(box, playOn ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        });
        window.offerUnfinishedGame();
        QCOMPARE(driver.seen.size(), std::size_t{1});
        QCOMPARE(driver.seen[0].caption, QStringLiteral("VOLPARA! - Das Spiel"));
        QCOMPARE(driver.seen[0].text,
                 QStringLiteral("Das letzte Spiel wurde nicht beendet. Weiterspielen?"));
        QCOMPARE(driver.seen[0].icon, QMessageBox::Question);
        if (!playOn) {
            // "Nein" starts as without it, and it is gone.
            QVERIFY(!window.core().game().ui.gameRunning);
            QVERIFY(!QFileInfo::exists(kept));
            break;
        }
        QVERIFY(window.core().game().ui.gameRunning);
        QCOMPARE(window.core().game().state.monthCounter, month);
        QCOMPARE(window.windowTitle(), caption);
        QVERIFY(window.findChild<QPushButton*>("Button8")->isVisible());
        QCOMPARE(window.core().game().history.months.size(), std::size_t{2});
        // A window at another scale goes on keeping it.
        const WindowHandOver handed = window.handOver();
        GameWindow larger(10, 1, GameWindow::Ticks::Clock, &handed);
        larger.show();
        QTest::mouseClick(larger.findChild<QPushButton*>("Button8"), Qt::LeftButton);
        GameState keptGame;
        QCOMPARE(loadGameFile(kept.toStdString(), keptGame), LoadOutcome::Loaded);
        QCOMPARE(keptGame.monthCounter, month + 1);
        // Killed again: the next start asks again.
    }
}

}  // namespace volpara

QTEST_MAIN(volpara::GameWindowTest)
#include "test_game_window.moc"
