// The desktop program in a network game: the link that names a seat, and a whole game played
// in the window against another device through a real volpara-server.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "frontends/headless/script_runner.h"
#include "frontends/headless/transcript.h"
#include "frontends/qt/classic_look.h"
#include "frontends/qt/game_window.h"
#include "frontends/qt/join_link.h"
#include "frontends/qt/qt_connection.h"
#include "frontends/qt/qt_text.h"
#include "modal_driver.h"
#include "state/text_format.h"
#include "tests/server/network_player.h"
#include "tests/server/server_process.h"
#include "ui/box_texts.h"

using volpara::test::ModalDriver;

namespace volpara {

// Qt Test runs the private slots as test functions. The `_data` one is not a test of its own: it
// fills the table whose rows `linksNameTheirSeat` is run with.
class NetworkGameTest : public QObject {
    Q_OBJECT

  private slots:
    void linksNameTheirSeat_data();
    void linksNameTheirSeat();
    void connectionCarriesTextAndReportsItsEnd();
    void desktopAndAnotherDevicePlayOneGame();
};

namespace {

// Sixteen hex digits for a game, thirty-two for a secret. The rows below spoil one digit or one
// length at a time, and the letters in the secret give the capitals row something to change.
const QString game = QStringLiteral("0123456789abcdef");
const QString secret = QStringLiteral("00112233445566778899aabbccddeeff");

// The server's data folder, removed with everything in it at the end.
struct DataDir {
    QTemporaryDir dir;
    std::string path() const { return dir.path().toStdString(); }
};

// What a connection told, in order.
struct ConnectionLog final : ConnectionListener {
    // Messages and state changes share one list, so a single comparison checks both content and
    // order.
    QStringList events;
    void connectionOpened() override { events << QStringLiteral("opened"); }
    void connectionMessage(const std::string& text) override {
        events << QString::fromStdString(text);
    }
    void connectionClosed() override { events << QStringLiteral("closed"); }
    void connectionWake() override { events << QStringLiteral("wake"); }
    // Runs the event loop until at least `count` events have come since the last clear, for at
    // most 10 s. Extra events pass too, so callers compare the exact list afterwards.
    bool waitFor(int count) {
        return QTest::qWaitFor([&] { return events.size() >= count; }, 10000);
    }
};

// A script sends far faster than a player clicks.
const std::vector<std::string> scriptedPace = {"--messages-per-second", "100000",
                                               "--messages-per-minute", "1000000"};

using server::test::Action;
using server::test::NetworkPlayer;
namespace json = boost::json;

// The other player's device, on a thread of its own, as the server tests play one: it plays
// its turns from a script, every command of the desktop's as it is accepted, each checked
// against the server's state hash, and comes back by itself when the server went away.
struct OtherDevice {
    // Belongs to the test's thread until `start()`, to the device's thread while `run()` goes on,
    // and to the test's thread again once `finished` is set. In between, only the atomics and the
    // strings behind `mutex` may be touched from outside.
    NetworkPlayer player;
    std::mt19937 random{2027};
    // A plain int read by the device's thread, so it has to be set before `start()` and left alone
    // afterwards.
    int lastMonth = 0;
    std::atomic<unsigned short> port{0};  // 0 while the server is down
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::mutex mutex;
    std::string failure;  // the first fault seen
    std::string hash;     // after the last command it holds
    std::thread thread;

    // Later faults are dropped, since they may just follow from the first. `pumpUntil` gives up as
    // soon as one is recorded.
    void fail(const std::string& what) {
        const std::lock_guard lock(mutex);
        if (failure.empty()) failure = what;
    }
    // Publishes a copy of the hash, because the test's thread must not ask `player` itself while
    // the device plays.
    void note() {
        const std::lock_guard lock(mutex);
        hash = player.hash();
    }
    std::string lastHash() {
        const std::lock_guard lock(mutex);
        return hash;
    }
    std::string firstFailure() {
        const std::lock_guard lock(mutex);
        return failure;
    }
    int month() { return player.runner.window().game().state.monthCounter; }

    void start() {
        thread = std::thread([this] { run(); });
    }
    // Each pass does one of three things: connect when there is no client, play a whole turn when
    // in turn, or take in one message. An exception inside a turn drops the rest of its actions;
    // after the reconnect, `inTurn()` decides afresh.
    void run() {
        while (!stop && month() < lastMonth) {
            try {
                if (!player.client) {
                    reconnect();
                } else if (player.inTurn()) {
                    for (Action a : server::test::turnActions(random)) {
                        if (stop) break;
                        act(std::move(a));
                    }
                } else {
                    follow(player.client->receive());
                }
            } catch (const std::exception&) {
                // Every `std::exception` counts as a lost connection here, so a real fault has to
                // be recorded with `fail()` instead of being thrown.
                player.client.reset();  // the server went away; the next state says where
            }
        }
        finished = true;
    }
    void reconnect() {
        // Copied once, so the test for 0 and the connect use the same value even if the test's
        // thread changes `port` in between.
        const unsigned short p = port;
        if (p == 0) {
            // Returns without a client after the pause, so `run()` looks at `stop` again before
            // the next try.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return;
        }
        player.connect(p);
        player.join();
        note();
    }
    // Runs the command on the local game first, then sends it and compares hashes. With `seq` at
    // 7, the command goes out as 8, the server has to accept it as 8, and only then does `seq`
    // become 8.
    void act(Action action) {
        const Controls& controls = player.controls();
        // The star stands for the first entry. It is replaced by the real text before sending, so
        // the command names the entry itself; a hidden or empty list skips the action.
        if (action.line == "select ListBox1 *") {
            const Control& list = controls[brandList];
            if (!list.visible || list.items.empty()) return;
            action.line = "select ListBox1 " + headless::quoted(list.items.front());
        }
        // The inner call sends Button10 as a command of its own with its own number, and "next"
        // takes the number after it. It goes only one level deep, as its line is not "next".
        if (action.line == "next" && !controls[endTurnButton].visible) act({"click Button10", {}});
        // What the local game refuses is never sent, and `seq` stays as it is.
        if (!player.runner.runWithAnswers(action.line, action.answers)) return;
        json::array answers;
        for (const std::string& a : action.answers)
            answers.push_back(json::string(a));
        player.client->send({{"type", "command"},
                             {"seq", player.seq + 1},
                             {"line", action.line},
                             {"answers", answers}});
        const json::object mine = player.client->receiveSkipping("pong");
        // The type is compared first: `||` then reads `seq` only from an accepted message, so a
        // refusal that carries no number still ends in `fail()` with its text.
        if (mine.at("type").as_string() != "accepted" ||
            mine.at("seq").as_int64() != player.seq + 1)
            return fail("not accepted: " + action.line + " " + json::serialize(mine));
        ++player.seq;
        if (mine.at("hash").as_string() != player.hash())
            fail("the other device differs from the server after " + action.line);
        // Noted last, so `lastHash()` moves on only after the server has accepted the command.
        note();
    }
    // Applies a command the server accepted from the desktop; other message types are ignored.
    // `act()` takes in the answers to this device's own commands, so one with its own seat, or
    // with a number other than `seq + 1`, is a fault here.
    void follow(const json::object& message) {
        if (message.at("type").as_string() != "accepted") return;
        std::vector<std::string> answers;
        for (const json::value& a : message.at("answers").as_array())
            answers.push_back(std::string(a.as_string()));
        const std::string line(message.at("line").as_string());
        if (message.at("seat").as_int64() == player.seat ||
            message.at("seq").as_int64() != player.seq + 1)
            return fail("out of order: " + json::serialize(message));
        if (!player.runner.runWithAnswers(line, answers))
            fail("the other device refuses the desktop's " + line);
        ++player.seq;
        if (message.at("hash").as_string() != player.hash())
            fail("the other device differs from the server after the desktop's " + line);
        note();
    }
};

// Hashes the written snapshot of the window's game, which gives text that can be compared with the
// hashes of the server and of `NetworkPlayer`.
std::string stateHash(GameWindow& window) {
    return hashText(snapshotHash(writeSnapshot(window.core().snapshot())));
}

// Gives "#game=…&seat=2&secret=…" by default. The secret comes last, so `chopped(1)` shortens it
// to 31 digits, and `mid(1)` takes off the "#".
QString fragment(const QString& seat = QStringLiteral("2")) {
    return QStringLiteral("#game=%1&seat=%2&secret=%3").arg(game, seat, secret);
}

}  // namespace

void NetworkGameTest::linksNameTheirSeat_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("socket");  // empty: no link to a game
    QTest::addColumn<int>("seat");
    const QString none;
    // The scheme turns from http to ws and "ws" is added to the path; host and port stay.
    QTest::newRow("local server") << "http://127.0.0.1:8080/" + fragment()
                                  << "ws://127.0.0.1:8080/ws" << 2;
    // The folder is kept: "/volpara/" becomes "/volpara/ws", and https becomes wss.
    QTest::newRow("behind TLS, in a folder")
        << "https://example.org/volpara/" + fragment(QStringLiteral("1"))
        << "wss://example.org/volpara/ws" << 1;
    // The last part of the path is a page, not a folder, so "ws" takes its place: "/index.html"
    // becomes "/ws".
    QTest::newRow("the page itself")
        << "https://example.org/index.html" + fragment() << "wss://example.org/ws" << 2;
    QTest::newRow("no path") << "https://example.org" + fragment() << "wss://example.org/ws" << 2;
    QTest::newRow("pasted with blanks and brackets") << " <http://example.org/" + fragment() + ">\n"
                                                     << "ws://example.org/ws" << 2;
    // The test compares with the lower-case secret, so capitals have to come back as small
    // letters.
    QTest::newRow("secret in capitals")
        << "http://example.org/" + fragment().replace(secret, secret.toUpper())
        << "ws://example.org/ws" << 2;
    QTest::newRow("no secret") << "http://example.org/#game=" + game + "&seat=2" << none << 0;
    QTest::newRow("short secret") << "http://example.org/" + fragment().chopped(1) << none << 0;
    // Right length, but the last digit is a "g".
    QTest::newRow("game not hex") << "http://example.org/" +
                                         fragment().replace(game,
                                                            QStringLiteral("0123456789abcdeg"))
                                  << none << 0;
    QTest::newRow("seat 3") << "http://example.org/" + fragment(QStringLiteral("3")) << none << 0;
    // Without its "#", the same text lands behind the "?" and has to be refused there.
    QTest::newRow("in the query, not the fragment")
        << "http://example.org/?" + fragment().mid(1) << none << 0;
    QTest::newRow("other scheme") << "ftp://example.org/" + fragment() << none << 0;
    QTest::newRow("local file") << "file:///tmp/x.vsg" + fragment() << none << 0;
    QTest::newRow("no host") << "http:///" + fragment() << none << 0;
    QTest::newRow("with a user") << "http://user:pw@example.org/" + fragment() << none << 0;
    QTest::newRow("a saved game") << "spiel.vsg" << none << 0;
}

void NetworkGameTest::linksNameTheirSeat() {
    QFETCH(QString, link);
    QFETCH(QString, socket);
    QFETCH(int, seat);
    const std::optional<JoinLink> parsed = parseJoinLink(link);
    // An empty `socket` column means that the link must be refused; such rows end at the return
    // below.
    QCOMPARE(parsed.has_value(), !socket.isEmpty());
    if (!parsed) return;
    QCOMPARE(parsed->socket.toString(), socket);
    QCOMPARE(parsed->seat.seat, seat);
    QCOMPARE(QString::fromStdString(parsed->seat.game), game);
    QCOMPARE(QString::fromStdString(parsed->seat.secret), secret);
    // The `server` text must not carry the secret along.
    QVERIFY(!parsed->server.contains(secret));
}

void NetworkGameTest::connectionCarriesTextAndReportsItsEnd() {
    // Declared before the server, so the folder is removed only after the server object is gone.
    const DataDir data;
    server::test::ServerProcess server(data.path());
    const std::string url = "ws://127.0.0.1:" + std::to_string(server.port()) + "/ws";
    QtConnection connection;
    ConnectionLog log;
    connection.setListener(&log);

    // Nothing is said from inside a call; what is sent before the socket is open is dropped.
    connection.open(url);
    connection.send(R"({"type":"ping"})");
    QVERIFY(log.events.isEmpty());
    QVERIFY(log.waitFor(1));
    // Only this ping may be answered, as the one before the opening was dropped.
    connection.send(R"({"type":"ping"})");
    QVERIFY(log.waitFor(2));
    QCOMPARE(log.events, QStringList({"opened", R"({"type":"pong"})"}));

    // The owner's close is reported once, and nothing of that socket after it.
    connection.close();
    // `close()` must not call the listener itself; "closed" arrives later, through the event loop.
    QVERIFY(log.events.size() == 2);
    QVERIFY(log.waitFor(3));
    // `waitFor` returns at the third event, so this leaves time for a second "closed" or a late
    // message to show up.
    QTest::qWait(100);
    QCOMPARE(log.events.mid(2), QStringList({"closed"}));

    // The server going away closes it too; a server that is not there, at once.
    log.events.clear();
    // The same object is opened again after a close, with its listener still set.
    connection.open(url);
    QVERIFY(log.waitFor(1));
    // SIGKILL leaves the server no chance to say goodbye, so the end has to be noticed from the
    // broken socket alone.
    server.stop(SIGKILL);
    QVERIFY(log.waitFor(2));
    QCOMPARE(log.events, QStringList({"opened", "closed"}));
    log.events.clear();
    // Nothing listens on the port any more: "closed" has to come without an "opened" before it.
    connection.open(url);
    QVERIFY(log.waitFor(1));
    QTest::qWait(100);
    QCOMPARE(log.events, QStringList({"closed"}));

    // A wake replaces the one asked for before, and a negative pause cancels it.
    log.events.clear();
    connection.wakeAfter(10000);
    connection.wakeAfter(20);
    QVERIFY(log.waitFor(1));
    connection.wakeAfter(20);
    connection.wakeAfter(-1);
    // Five times the cancelled pause, so a wake that survived the cancelling would be in the list.
    QTest::qWait(100);
    QCOMPARE(log.events, QStringList({"wake"}));
}

void NetworkGameTest::desktopAndAnotherDevicePlayOneGame() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Both variables point into the temporary folder and are set before a window is built, to keep
    // the test away from the user's own settings and data.
    qputenv("VOLPARA_SETTINGS", (home.path() + "/volpara!.ini").toUtf8());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    applyClassicLook(*qApp);
    const DataDir data;
    const std::string dir = data.path();
    auto server = std::make_unique<server::test::ServerProcess>(dir, scriptedPace);
    // Kept for the restart: the link names this port, so the new server has to listen on it again.
    const unsigned short port = server->port();

    // The other device makes the game and sends the second seat's link.
    OtherDevice other;
    // Used directly from this thread, which is allowed only until `other.start()`.
    NetworkPlayer& one = other.player;
    one.connect(port);
    one.client->send({{"type", "create"},
                      {"options",
                       {{"map", 1},
                        {"pro", false},
                        {"build", true},
                        {"events", true},
                        {"name1", "Anna"},
                        {"name2", "Ben"}}}});
    const json::object created = one.client->receive();
    QCOMPARE(std::string(created.at("type").as_string()), std::string("created"));
    one.game = std::string(created.at("game").as_string());
    // `secrets[0]` belongs to seat 1 and `secrets[1]` to seat 2, which goes into the link below.
    one.secret = std::string(created.at("secrets").as_array()[0].as_string());
    one.seat = 1;
    one.join();
    const QString link = QStringLiteral("http://127.0.0.1:%1/#game=%2&seat=2&secret=%3")
                             .arg(port)
                             .arg(QString::fromStdString(one.game),
                                  QString::fromStdString(std::string(
                                      created.at("secrets").as_array()[1].as_string())));

    // With `Ticks::Caller` the test moves the animation on itself, in `pumpUntil`.
    GameWindow window(11, 1, GameWindow::Ticks::Caller);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const online::OnlineGame& online = window.online();
    // Every state the desktop is sent: one per connection, none for a fault.
    int states = 0;
    // A new connection may bring a new socket, so this is called again and again. The "watched"
    // property keeps a socket from being connected twice, which would count its states double.
    auto watchSockets = [&] {
        for (QWebSocket* socket : window.findChildren<QWebSocket*>()) {
            if (socket->property("watched").toBool()) continue;
            socket->setProperty("watched", true);
            connect(socket, &QWebSocket::textMessageReceived, this, [&](const QString& text) {
                if (text.contains(QLatin1String(R"("type":"state")"))) ++states;
            });
        }
    };
    // Up to 5000 rounds of at least 2 ms, ended early by success or by a fault of the other
    // device. Each round runs a started animation to its end without waiting for real time.
    // `done()` is asked once more for the result, so giving up returns false unless the condition
    // holds by then.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done() && other.firstFailure().empty(); ++i) {
            watchSockets();
            QTest::qWait(2);
            while (window.core().animation().running())
                window.animationTick();
        }
        return done();
    };
    // The first seat's secret opens nothing for the second: the window says so and waits.
    JoinLink wrong = *parseJoinLink(link);
    wrong.seat.secret = one.secret;
    window.joinGame(wrong);
    watchSockets();
    QVERIFY(pumpUntil([&] { return online.phase() == online::OnlinePhase::Failed; }));
    auto* turnLine = window.findChild<QLabel*>(QStringLiteral("TurnLine"));
    QVERIFY(turnLine && turnLine->isVisible());
    QCOMPARE(turnLine->text(), translated("Zu diesem Link gibt es auf dem Server kein Spiel."));

    window.joinGame(*parseJoinLink(link));
    watchSockets();
    QVERIFY(pumpUntil([&] { return online.phase() == online::OnlinePhase::InStep; }));
    // `one.hash()` may be asked directly because the other device's thread is not running yet;
    // later comparisons go through `lastHash()`.
    QCOMPARE(stateHash(window), one.hash());
    QVERIFY(!window.windowTitle().contains(QString::fromStdString(one.secret)));

    // A reference to the live state, so the loop below sees each new month.
    const GameState& s = window.core().game().state;
    const int restartMonth = s.monthCounter + 3;
    // Month, hash and port are set before the thread starts: it finds its goal and its server at
    // once, and `lastHash()` is not empty at the first comparison.
    other.lastMonth = s.monthCounter + 6;
    other.note();
    other.port = port;
    other.start();
    // A failed QVERIFY returns from the middle of the test, and destroying a `std::thread` that is
    // still joinable ends the program. Being declared last of the three, this guard stops and
    // joins the thread while the other device and the server still exist.
    struct Stop {
        OtherDevice& other;
        ~Stop() {
            other.stop = true;
            if (other.thread.joinable()) other.thread.join();
        }
    } stopAtTheEnd{other};

    ModalDriver driver;
    auto button = [&](const QString& name) { return window.findChild<QPushButton*>(name); };
    auto shown = [](QWidget* w) { return w && w->isVisible() && w->isEnabled(); };
    // One action, done as the player does it with the window's widgets.
    auto play = [&](const Action& action) {
        // Steps left over from a box that never appeared would otherwise answer the next one.
        driver.clearSteps();
        for (const std::string& answer : action.answers) {
            // Button captions mark their shortcut letter with "&", which is taken out before the
            // button is looked for. Every answer other than "yes" presses No.
            const QString caption =
                translated(answer == "yes" ? yesCaption : noCaption).remove('&');
            driver.then([caption](QWidget* box) { ModalDriver::press(box, caption); });
        }
        // The first word is the verb, the second the widget's name, the rest its values: "type"
        // takes its text from `words[2]`, "mouse" its x and y from `words[2]` and `words[3]`.
        const std::vector<std::string> words = *headless::splitArguments(action.line);
        const QString name = words.size() > 1 ? QString::fromStdString(words[1]) : QString();
        if (words[0] == "next") {
            // The same detour as in `OtherDevice::act`: Button10 first when the button that ends
            // the turn is not on offer.
            if (!shown(button("Button8")) && shown(button("Button10"))) button("Button10")->click();
            if (shown(button("Button8"))) button("Button8")->click();
        } else if (words[0] == "click") {
            // The script may name a widget that is not on show just now; the action is then
            // skipped, as a player could not do it either.
            if (shown(button(name))) button(name)->click();
        } else if (words[0] == "type") {
            auto* edit = window.findChild<QLineEdit*>(name);
            if (shown(edit)) {
                edit->clear();
                QTest::keyClicks(edit, QString::fromStdString(words[2]));
            }
        } else if (words[0] == "select") {
            auto* list = window.findChild<QListWidget*>(name);
            // Row 0, the entry that `act()` also puts in place of the star. `visualItemRect`
            // counts from the viewport, so the click has to go there and not to the list itself.
            if (shown(list) && list->count() > 0)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(0)).center());
        } else if (words[0] == "mouse") {
            QTest::mouseClick(window.surface(), Qt::LeftButton, {},
                              QPoint(std::stoi(words[2]), std::stoi(words[3])));
        } else if (words[0] == "menu") {
            window.findChild<QAction*>(name)->trigger();
        }
    };

    // A generator of its own, as the other one is in use on the device's thread.
    std::mt19937 random(11);
    bool restarted = false;
    while (s.monthCounter < other.lastMonth) {
        // The last month may begin during the other device's turn, and then `mayAct()` need not
        // come again; hence the second condition and the break below.
        QVERIFY2(pumpUntil([&] { return online.mayAct() || s.monthCounter >= other.lastMonth; }),
                 other.firstFailure().c_str());
        if (s.monthCounter >= other.lastMonth) break;
        // In turn, the window takes input and says so; it is in step with the other device
        // (which may take a moment to note the command that passed the turn).
        QVERIFY2(pumpUntil([&] { return stateHash(window) == other.lastHash(); }),
                 other.firstFailure().c_str());
        QVERIFY(button("Button8")->isEnabled());
        QCOMPARE(turnLine->text(), translated("Sie sind am Zug."));

        if (!restarted && s.monthCounter >= restartMonth) {
            // The server dies and comes back: both devices find it again by themselves.
            restarted = true;
            // Set to 0 before the kill, so the other device pauses instead of trying a port where
            // nobody answers.
            other.port = 0;
            server->stop(SIGKILL);
            QVERIFY(pumpUntil([&] { return online.phase() == online::OnlinePhase::Waiting; }));
            QVERIFY(!button("Button8")->isEnabled());
            QVERIFY(turnLine->text() != translated("Sie sind am Zug."));
            // The same folder lets the new server find the game again. It starts before the
            // assignment destroys the old object, so the old process must already be stopped for
            // the port to be free.
            server = std::make_unique<server::test::ServerProcess>(
                dir, std::vector<std::string>{"--listen", "127.0.0.1:" + std::to_string(port),
                                              "--messages-per-second", "100000",
                                              "--messages-per-minute", "1000000"});
            other.port = port;
            // The server died during the desktop's turn, so after the return the desktop has to be
            // in turn again.
            QVERIFY(pumpUntil([&] { return online.mayAct(); }));
            QVERIFY(pumpUntil([&] { return stateHash(window) == other.lastHash(); }));
        }
        for (const Action& action : server::test::turnActions(random))
            play(action);
        // A turn's actions have to include the one that passes the turn, and this must show
        // without another `pumpUntil`.
        QVERIFY(!online.mayAct());
        // While the other plays, the strip takes nothing and the line names who plays.
        if (s.monthCounter < other.lastMonth) {
            QVERIFY(!button("Button8")->isEnabled());
            QCOMPARE(turnLine->text(),
                     QString::fromUtf8(formatText(volpara::tr("%s ist am Zug."),
                                                  s.companyName[s.player1Company].c_str())));
        }
    }
    // Makes sure the game did not run out before the restart was tried.
    QVERIFY(restarted);
    // From here on the device's thread no longer uses `player`, so its client may be used from
    // this thread.
    QVERIFY(pumpUntil([&] { return other.finished.load(); }));
    QVERIFY2(other.firstFailure().empty(), other.firstFailure().c_str());
    // Both devices and the server hold the very same game; the desktop never needed a snapshot
    // beyond the one of each connection.
    QVERIFY(pumpUntil([&] { return stateHash(window) == other.lastHash(); }));
    // One for the join with the right link and one for the return after the restart; the refused
    // secret brought none.
    QCOMPARE(states, 2);
    one.client->send({{"type", "snapshot"}});
    // Accepted commands may still be queued unread, so they are passed over to reach the snapshot.
    const json::object state = one.client->receiveSkipping("accepted");
    QCOMPARE(std::string(state.at("hash").as_string()), stateHash(window));

    // A window that takes the game over at another scale takes the seat again.
    const std::optional<JoinLink> seat = window.networkSeat();
    QVERIFY(seat);
    const WindowHandOver handed = window.handOver();
    // `handed` is given by address and declared first, so it outlives the new window. The old
    // window stays too, for the last comparison.
    GameWindow next(11, 2, GameWindow::Ticks::Caller, &handed);
    next.joinGame(*seat);
    // `pumpUntil` watches and ticks only the first window, so the new one is waited for directly.
    QVERIFY(QTest::qWaitFor([&] { return next.online().phase() == online::OnlinePhase::InStep; }));
    QCOMPARE(stateHash(next), stateHash(window));
}

}  // namespace volpara

// Makes the application object and runs the tests. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(volpara::NetworkGameTest)
#include "test_network_game.moc"
