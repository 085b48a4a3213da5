// The desktop window in English: its menus, buttons and help window read the core's tables in
// the chosen language, and Qt's own texts follow it.

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "frontends/qt/classic_look.h"
#include "frontends/qt/game_window.h"
#include "frontends/qt/qt_help_viewer.h"
#include "frontends/qt/toolkit_texts.h"
#include "state/language.h"

namespace volpara {

// Checks the user interface's texts against the language set with setLanguage(), which is state
// shared by the whole process. Qt Test calls the private slots in the order of their declaration,
// the window test once for each row of its _data slot. Each test sets its language before it
// builds a window or viewer, and cleanup() puts the source language back before the next one.
class DesktopLanguageTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the tests, so the settings path already points into the temporary folder
    // when the first window is built.
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("VOLPARA_SETTINGS", (home_.path() + "/volpara!.ini").toUtf8());
        applyClassicLook(*qApp);
    }
    // Runs after each row too, and also after a failed check, which leaves its test function
    // early.
    void cleanup() { setLanguage(sourceLanguage); }

    void windowSpeaksTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("nextTurn");
        QTest::addColumn<QString>("caption");
        // title() keeps the mnemonic's ampersand, so the expected menu names carry it.
        QTest::newRow("de") << "de"
                            << "&Spiel"
                            << "&Hilfe"
                            << "Nächste Runde"
                            << "VOLPARA! - Das Spiel     Win95 Edition";
        QTest::newRow("en") << "en"
                            << "&Game"
                            << "&Help"
                            << "Next Turn"
                            << "VOLPARA! - The Game     Win95 Edition";
    }
    void windowSpeaksTheChosenLanguage() {
        QFETCH(QString, language);
        QVERIFY(setLanguage(language.toStdString()));
        GameWindow window(1, 1);
        QFETCH(QString, game);
        QFETCH(QString, help);
        QCOMPARE(window.findChild<QMenu*>("Game1")->title(), game);
        QCOMPARE(window.findChild<QMenu*>("Help1")->title(), help);
        QFETCH(QString, caption);
        QCOMPARE(window.windowTitle(), caption);
        // The strip's widgets come after the first painting.
        window.show();
        QFETCH(QString, nextTurn);
        // Runs the event loop until the button exists or the time is up; a failure returns before
        // the next line uses the pointer.
        QTRY_VERIFY(window.findChild<QPushButton*>("Button8") != nullptr);
        QCOMPARE(window.findChild<QPushButton*>("Button8")->text(), nextTurn);
    }

    void helpOpensThePagesOfTheLanguage() {
        QVERIFY(setLanguage("en"));
        QtHelpViewer help(nullptr);
        help.showContents();
        QCOMPARE(help.window()->windowTitle(), QStringLiteral("VOLPARA! - Help"));
        auto* browser = help.window()->findChild<QTextBrowser*>();
        QVERIFY(browser);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/en/index.html")));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Welcome to")));
        help.quit();
    }

    void qtTextsFollowTheLanguage() {
        // German is expected here without a setLanguage() call: the cleanup() after the previous
        // test has restored it.
        QCOMPARE(toolkitLocale().language(), QLocale::German);
        QVERIFY(setLanguage("en"));
        QCOMPARE(toolkitLocale().language(), QLocale::English);
    }

  private:
    // A member, so the folder outlasts every test and is removed with the object.
    QTemporaryDir home_;
};

}  // namespace volpara

QTEST_MAIN(volpara::DesktopLanguageTest)
#include "test_desktop_language.moc"
