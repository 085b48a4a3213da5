// The window as the player sees it, compared pixel for pixel with pictures taken of it: the
// title, a game on each map with a panel open, the menus and the four dialogs. A caption, a
// position or a font that moves by one pixel shows here.
//
// Pictures live in tests/qt/pictures/. After a change that is meant to alter the look, run
// this test with VOLPARA_WRITE_PICTURES=1 to take them again, and look at them before
// committing. A picture that differs is written beside the test as NAME.actual.png.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/game_window.h"
#include "frontends/qt/history_dialog.h"
#include "modal_driver.h"

using volpara::test::ModalDriver;

namespace volpara {

namespace {

QImage taken(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window in the state a test left it: the client area, menu bar included.
QImage taken(GameWindow& window) {
    QApplication::processEvents();
    return taken(static_cast<QWidget*>(&window));
}

// Null when the picture matches; otherwise what is wrong, for the failure message.
QString compareWithPicture(const QImage& shown, const QString& name) {
    const QString path = QStringLiteral(VOLPARA_PICTURES_DIR "/%1.png").arg(name);
    if (qEnvironmentVariableIsSet("VOLPARA_WRITE_PICTURES")) {
        QDir().mkpath(QStringLiteral(VOLPARA_PICTURES_DIR));
        return shown.save(path) ? QString() : QStringLiteral("cannot write ") + path;
    }
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    QString wrong;
    if (expected.isNull()) {
        wrong = QStringLiteral("no picture ") + path;
    } else if (expected.size() != shown.size()) {
        wrong = QStringLiteral("%1: %2 x %3 instead of %4 x %5")
                    .arg(name)
                    .arg(shown.width())
                    .arg(shown.height())
                    .arg(expected.width())
                    .arg(expected.height());
    } else {
        int count = 0;
        QPoint first;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == expected.pixel(x, y)) continue;
                if (count++ == 0) first = QPoint(x, y);
            }
        }
        if (count > 0)
            wrong = QStringLiteral("%1: %2 pixels differ, the first at %3,%4")
                        .arg(name)
                        .arg(count)
                        .arg(first.x())
                        .arg(first.y());
    }
    if (!wrong.isEmpty()) shown.save(name + QStringLiteral(".actual.png"));
    return wrong;
}

#define COMPARE_WITH_PICTURE(shown, name)                      \
    do {                                                       \
        const QString wrong = compareWithPicture(shown, name); \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));          \
    } while (false)

// Starts a game on `map` through the dialog, with whatever else the dialog offers.
void startGame(GameWindow& window, ModalDriver& driver, int map, QImage* dialog = nullptr) {
    driver.then([map, dialog](QWidget* box) {
        if (dialog) *dialog = taken(box);
        box->findChildren<QRadioButton*>().at(map - 1)->click();
        ModalDriver::press(box, QStringLiteral("OK"));
    });
    window.findChild<QAction*>("New1")->trigger();
    QCOMPARE(window.core().game().state.mapNumber, map);
}

// Takes the picture of the first box with `caption`; any box before it gets its "OK".
ModalDriver::Step takeWhenShown(ModalDriver& driver, QString caption, QImage* picture) {
    return [&driver, caption, picture](QWidget* box) {
        if (box->windowTitle() == caption) {
            *picture = taken(box);
        } else {
            driver.then(takeWhenShown(driver, caption, picture));
        }
        ModalDriver::press(box, QStringLiteral("OK"));
    };
}

}  // namespace

class WindowPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void titleAndMenus();
    void gameOnEachMap_data();
    void gameOnEachMap();
    void dialogs();
    void historyCharts();

  private:
    QTemporaryDir home_;
};

void WindowPicturesTest::initTestCase() {
    QVERIFY(home_.isValid());
    const QString settings = home_.path() + "/volpara!.ini";
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "[Namen]\r\nSpieler1=Anna\r\nSpieler2=Bert\r\n"
        "[High]\r\nmap1=Anna aus Hafenstadt\r\nPunkte1=1234\r\n");
    file.close();
    qputenv("VOLPARA_SETTINGS", settings.toUtf8());
    qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    applyClassicLook(*qApp);
    // A blinking text cursor would be caught in one picture and not in the next.
    QApplication::setCursorFlashTime(0);
}

void WindowPicturesTest::titleAndMenus() {
    GameWindow window(1, 1, GameWindow::Ticks::Caller);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    COMPARE_WITH_PICTURE(taken(window), QStringLiteral("title"));
    for (const char* name : {"Game1", "Standingorders1", "Statistics1", "Sound1", "Help1"}) {
        auto* menu = window.menuBar()->findChild<QMenu*>(name);
        QVERIFY2(menu, name);
        menu->adjustSize();
        COMPARE_WITH_PICTURE(taken(menu), QStringLiteral("menu-") + name);
    }
}

void WindowPicturesTest::gameOnEachMap_data() {
    QTest::addColumn<int>("map");
    QTest::addColumn<QString>("button");
    QTest::newRow("map1-build") << 1 << QStringLiteral("Button1");
    QTest::newRow("map2-transport") << 2 << QStringLiteral("Button4");
    QTest::newRow("map3-prices") << 3 << QStringLiteral("Button6");
}

void WindowPicturesTest::gameOnEachMap() {
    QFETCH(int, map);
    QFETCH(QString, button);
    GameWindow window(static_cast<std::uint32_t>(10 + map), 1, GameWindow::Ticks::Caller);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalDriver driver;
    startGame(window, driver, map);
    window.findChild<QPushButton*>(button)->click();
    COMPARE_WITH_PICTURE(taken(window), QString::fromUtf8(QTest::currentDataTag()));
}

void WindowPicturesTest::dialogs() {
    GameWindow window(21, 1, GameWindow::Ticks::Caller);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalDriver driver;
    QImage newGame;
    startGame(window, driver, 1, &newGame);
    COMPARE_WITH_PICTURE(newGame, QStringLiteral("dialog-new-game"));

    QImage standings;
    driver.then(takeWhenShown(driver, QStringLiteral("Spielstand"), &standings));
    window.findChild<QPushButton*>("Button8")->click();
    COMPARE_WITH_PICTURE(standings, QStringLiteral("dialog-standings"));

    QImage highScores;
    driver.then(takeWhenShown(driver, QStringLiteral("Highscore"), &highScores));
    window.findChild<QAction*>("Highscore1")->trigger();
    COMPARE_WITH_PICTURE(highScores, QStringLiteral("dialog-high-score"));

    window.findChild<QAction*>("Info1")->trigger();
    QDialog* about = nullptr;
    for (QDialog* d : window.findChildren<QDialog*>()) {
        if (d->windowTitle() == QStringLiteral("Information")) about = d;
    }
    QVERIFY(about && about->isVisible());
    COMPARE_WITH_PICTURE(taken(about), QStringLiteral("dialog-about"));
}

}  // namespace volpara

namespace volpara {

// A seeded game of 40 months without the standings in between, then "Verlauf": the chart of
// each page as the core draws it. The browser's test draws the same game's charts.
void WindowPicturesTest::historyCharts() {
    GameWindow window(24, 1, GameWindow::Ticks::Caller);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalDriver driver;
    startGame(window, driver, 1);
    window.findChild<QAction*>("Bestopponent1")->trigger();
    for (int month = 0; month < 40; ++month)
        window.findChild<QPushButton*>("Button8")->click();

    QStringList wrong;
    driver.then([&wrong](QWidget* box) {
        auto* chart =
            dynamic_cast<HistoryChart*>(box->findChild<QWidget*>(QStringLiteral("HistoryChart")));
        if (!chart) {
            wrong << QStringLiteral("no chart");
        } else {
            const auto take = [&](const char* page, const char* picture) {
                if (page) box->findChild<QPushButton*>(page)->click();
                const QString w =
                    compareWithPicture(chart->canvas().surface(), QString::fromLatin1(picture));
                if (!w.isEmpty()) wrong << w;
            };
            take(nullptr, "history-value");
            // Read out as they are written: a firm's "&" is no access key, the chart is named
            // by its page.
            QStringList ticks;
            for (QCheckBox* tick : box->findChildren<QCheckBox*>())
                ticks << QAccessible::queryAccessibleInterface(tick)->text(QAccessible::Name);
            if (!ticks.contains(QStringLiteral("Protz & Söhne"))) wrong << ticks.join('|');
            if (chart->accessibleName() != QStringLiteral("Firmenwert"))
                wrong << chart->accessibleName();
            // A month pointed at shows its figures; a computer firm unticked leaves the chart.
            QMouseEvent move(QEvent::MouseMove, QPointF(200, 150), QPointF(200, 150), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(chart, &move);
            for (QCheckBox* tick : box->findChildren<QCheckBox*>())
                if (tick->isEnabled() && tick->objectName() != QStringLiteral("Firm5"))
                    tick->click();
            take("SharePage", "history-share");
            take("CitiesPage", "history-cities");
        }
        ModalDriver::press(box, QStringLiteral("Schließen"));
    });
    window.findChild<QAction*>("History1")->trigger();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

}  // namespace volpara

QTEST_MAIN(volpara::WindowPicturesTest)
#include "test_window_pictures.moc"
