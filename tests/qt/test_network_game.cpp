// The desktop program in a network game: the link that names a seat, and a whole game played
// in the window against another device through a real volpara-server.

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>
#include <filesystem>
#include <optional>

#include "frontends/qt/join_link.h"
#include "frontends/qt/qt_connection.h"
#include "tests/server/server_process.h"

namespace volpara {

class NetworkGameTest : public QObject {
    Q_OBJECT

  private slots:
    void linksNameTheirSeat_data();
    void linksNameTheirSeat();
    void connectionCarriesTextAndReportsItsEnd();
};

namespace {

const QString game = QStringLiteral("0123456789abcdef");
const QString secret = QStringLiteral("00112233445566778899aabbccddeeff");

std::string freshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("volpara_network_") + name + "_" +
                      std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// What a connection told, in order.
struct ConnectionLog final : ConnectionListener {
    QStringList events;
    void connectionOpened() override { events << QStringLiteral("opened"); }
    void connectionMessage(const std::string& text) override {
        events << QString::fromStdString(text);
    }
    void connectionClosed() override { events << QStringLiteral("closed"); }
    void connectionWake() override { events << QStringLiteral("wake"); }
    bool waitFor(int count) {
        return QTest::qWaitFor([&] { return events.size() >= count; }, 10000);
    }
};

QString fragment(const QString& seat = QStringLiteral("2")) {
    return QStringLiteral("#game=%1&seat=%2&secret=%3").arg(game, seat, secret);
}

}  // namespace

void NetworkGameTest::linksNameTheirSeat_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("socket");  // empty: no link to a game
    QTest::addColumn<int>("seat");
    const QString none;
    QTest::newRow("local server") << "http://127.0.0.1:8080/" + fragment()
                                  << "ws://127.0.0.1:8080/ws" << 2;
    QTest::newRow("behind TLS, in a folder")
        << "https://example.org/volpara/" + fragment(QStringLiteral("1"))
        << "wss://example.org/volpara/ws" << 1;
    QTest::newRow("the page itself")
        << "https://example.org/index.html" + fragment() << "wss://example.org/ws" << 2;
    QTest::newRow("no path") << "https://example.org" + fragment() << "wss://example.org/ws" << 2;
    QTest::newRow("pasted with blanks and brackets") << " <http://example.org/" + fragment() + ">\n"
                                                     << "ws://example.org/ws" << 2;
    QTest::newRow("secret in capitals")
        << "http://example.org/" + fragment().replace(secret, secret.toUpper())
        << "ws://example.org/ws" << 2;
    QTest::newRow("no secret") << "http://example.org/#game=" + game + "&seat=2" << none << 0;
    QTest::newRow("short secret") << "http://example.org/" + fragment().chopped(1) << none << 0;
    QTest::newRow("game not hex") << "http://example.org/" +
                                         fragment().replace(game,
                                                            QStringLiteral("0123456789abcdeg"))
                                  << none << 0;
    QTest::newRow("seat 3") << "http://example.org/" + fragment(QStringLiteral("3")) << none << 0;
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
    QCOMPARE(parsed.has_value(), !socket.isEmpty());
    if (!parsed) return;
    QCOMPARE(parsed->socket.toString(), socket);
    QCOMPARE(parsed->seat, seat);
    QCOMPARE(QString::fromStdString(parsed->game), game);
    QCOMPARE(QString::fromStdString(parsed->secret), secret);
    QVERIFY(!parsed->server.contains(secret));
}

void NetworkGameTest::connectionCarriesTextAndReportsItsEnd() {
    server::test::ServerProcess server(freshDir("connection"));
    const std::string url = "ws://127.0.0.1:" + std::to_string(server.port()) + "/ws";
    QtConnection connection;
    ConnectionLog log;
    connection.setListener(&log);

    // Nothing is said from inside a call; what is sent before the socket is open is dropped.
    connection.open(url);
    connection.send(R"({"type":"ping"})");
    QVERIFY(log.events.isEmpty());
    QVERIFY(log.waitFor(1));
    connection.send(R"({"type":"ping"})");
    QVERIFY(log.waitFor(2));
    QCOMPARE(log.events, QStringList({"opened", R"({"type":"pong"})"}));

    // The owner's close is reported once, and nothing of that socket after it.
    connection.close();
    QVERIFY(log.events.size() == 2);
    QVERIFY(log.waitFor(3));
    QTest::qWait(100);
    QCOMPARE(log.events.mid(2), QStringList({"closed"}));

    // The server going away closes it too; a server that is not there, at once.
    log.events.clear();
    connection.open(url);
    QVERIFY(log.waitFor(1));
    server.stop(SIGKILL);
    QVERIFY(log.waitFor(2));
    QCOMPARE(log.events, QStringList({"opened", "closed"}));
    log.events.clear();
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
    QTest::qWait(100);
    QCOMPARE(log.events, QStringList({"wake"}));
}

}  // namespace volpara

QTEST_MAIN(volpara::NetworkGameTest)
#include "test_network_game.moc"
