// The network game's client against an in-process server that runs the headless core as
// volpara-server does, over fake connections.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/script_runner.h"
#include "headless_main_window.h"
#include "online/json_value.h"
#include "online/online_game.h"
#include "online/player_command.h"
#include "setup/base64.h"
#include "ui/snapshot.h"

namespace volpara::online {
namespace {

// Each call makes its own storage, so the devices and the server share no settings.
SettingsFile memorySettings() {
    return SettingsFile(std::make_shared<MemorySettingsStorage>());
}

const std::string gameId = "0123456789abcdef";
// Indexed by seat minus one: the first secret opens seat 1, the second seat 2.
const std::string secrets[2] = {"00112233445566778899aabbccddeeff",
                                "ffeeddccbbaa99887766554433221100"};

// A connection the test opens, closes and carries by hand.
class FakeConnection final : public Connection {
  public:
    // Must be set before accept, drop or wake is called, since they use it unchecked.
    ConnectionListener* listener = nullptr;
    bool isOpen = false;
    int opens = 0;
    // The last pause asked for, in milliseconds; -1 until there has been one.
    int wakeMs = -1;
    // Sent texts wait here until the server's pump takes them, so a test can inspect them or lose
    // them on the way.
    std::vector<std::string> outbox;

    void setListener(ConnectionListener* l) override { listener = l; }
    // Only counts the attempt. The connection stays shut until the test calls accept, or the
    // attempt fails when it calls drop.
    void open(const std::string&) override { ++opens; }
    // A text sent while the connection is closed disappears without an error.
    void send(const std::string& text) override {
        if (isOpen) outbox.push_back(text);
    }
    // Only notes the wish. The listener hears nothing until the test calls drop, and the note is
    // never cleared.
    void close() override { closeRequested = true; }
    // No timer runs; the test reads the pause and calls wake itself.
    void wakeAfter(int ms) override { wakeMs = ms; }

    void accept() {
        isOpen = true;
        listener->connectionOpened();
    }
    // Whatever is still in the outbox is lost, as on a broken line. The connection is marked
    // closed before the listener is told, so anything it sends in response is dropped as well.
    void drop() {
        isOpen = false;
        outbox.clear();
        listener->connectionClosed();
    }
    void wake() { listener->connectionWake(); }
    bool closeRequested = false;
};

// One player's device: the headless platform behind the box gate, as a front-end builds it.
struct Device final : test::HeadlessServices, OnlineView {
    // The order of these members is the order of construction: the gate wraps the inherited
    // dialogs, the window needs the gate, files and canvas, and the game needs the window, gate
    // and connection. Window and game must get the same gate, so that both deal with the same
    // boxes.
    BoxGate gate{dialogs};
    headless::HeadlessFileDialogs files{gate};
    headless::NullCanvas canvas;
    MainWindow window{Platform{gate, files, help, canvas, audio, timer, host}, memorySettings()};
    FakeConnection connection;
    OnlineGame game{window, gate, connection, *this, 7};
    int turnsArrived = 0;
    int left = 0;
    std::vector<GameLink> links;

    Device() { window.create(3); }
    void onlineChanged() override {}
    void onlineCreated(const GameLink& own, const GameLink& other) override {
        links = {own, other};
    }
    void onlineTurnArrived() override { ++turnsArrived; }
    void onlineLeft() override { ++left; }

    // Built exactly like the server's hash, so equal strings stand for equal snapshots.
    std::string hash() { return hashText(snapshotHash(writeSnapshot(window.snapshot()))); }
    Control& control(ControlId id) { return window.controls()[id]; }
};

// The server's side: one game run by the headless core, each command refused or accepted as
// volpara-server does it.
struct FakeServer {
    // Declared before the core, which is constructed with a reference to it.
    std::ostringstream text;
    headless::ScriptRunner core{text, memorySettings(), 11};
    // The number of commands accepted so far; the next one must carry this plus one.
    std::int64_t seq = 0;
    // Who has joined and on which seat; also the list of receivers for accepted commands.
    std::vector<std::pair<Device*, int>> seats;
    // Counts explicit requests only; the snapshot that answers a join is not among them.
    int snapshotsAsked = 0;
    int answered = 0;  // accepted commands that carried a "yes"
    std::vector<std::string> errors;
    bool created = false;

    // The money is changed directly in the core's state, before anyone can join. The devices
    // therefore get it with their first snapshot and start in step.
    FakeServer() {
        EXPECT_TRUE(core.runLine("new map=2 two=1 name1=Anna name2=Ben"));
        // Rich firms: the month's offer of a new brand, and its question, come within reach.
        for (auto& perCity : core.window().game().state.money)
            for (Money& m : perCity)
                m = 1000000;
    }

    std::string hash() { return hashText(snapshotHash(writeSnapshot(core.window().snapshot()))); }
    // Any seat other than 1 is taken as the second player's, so the caller must have ruled out 0
    // beforehand.
    bool inTurn(int seat) {
        const GameState& s = core.window().game().state;
        return core.window().game().ui.gameRunning == 1 &&
               s.currentCompany == (seat == 1 ? s.player1Company : s.player2Company);
    }
    // Snapshot and hash come from the same string, so a device that loads the one must arrive at
    // the other. Base64 keeps the snapshot's quotes and line breaks out of the JSON text.
    void state(Device& d, int seat) {
        const std::string snapshot = writeSnapshot(core.window().snapshot());
        d.connection.listener->connectionMessage(
            "{\"type\":\"state\",\"game\":\"" + gameId + "\",\"seat\":" + std::to_string(seat) +
            ",\"seq\":" + std::to_string(seq) + ",\"language\":\"de\",\"snapshot\":\"" +
            base64Encode(snapshot) + "\",\"hash\":\"" + hashText(snapshotHash(snapshot)) + "\"}");
    }
    void error(Device& d, const std::string& code) {
        errors.push_back(code);
        d.connection.listener->connectionMessage("{\"type\":\"error\",\"code\":\"" + code +
                                                 "\",\"message\":\"\"}");
    }
    // Seats are 1 and 2, which leaves 0 to mean that the device has not joined.
    int seatOf(Device& d) {
        for (const auto& [device, seat] : seats)
            if (device == &d) return seat;
        return 0;
    }

    void handle(Device& d, const std::string& message) {
        const std::optional<JsonValue> m = parseJson(message);
        ASSERT_TRUE(m) << message;
        const std::string type = m->string("type").value_or("");
        if (type == "create") {
            created = true;
            d.connection.listener->connectionMessage("{\"type\":\"created\",\"game\":\"" + gameId +
                                                     "\",\"secrets\":[\"" + secrets[0] + "\",\"" +
                                                     secrets[1] + "\"]}");
        } else if (type == "join") {
            // A missing seat becomes 0 and is refused by the range check below.
            const int seat = static_cast<int>(m->integerMember("seat").value_or(0));
            // The range is tested before the secret is compared, because seat - 1 is the index
            // into the two secrets.
            if (m->string("game") != gameId || seat < 1 || seat > 2 ||
                m->string("secret") != secrets[seat - 1])
                return error(d, "no-game");
            // A device that joins again after a lost line still has its old entry. Leaving it
            // would deliver every accepted command to that device twice.
            std::erase_if(seats, [&](const auto& s) { return s.first == &d; });
            seats.emplace_back(&d, seat);
            // A join is answered with the whole state, which is also how a device catches up after
            // a break.
            state(d, seat);
        } else if (type == "snapshot") {
            ++snapshotsAsked;
            state(d, seatOf(d));
        } else if (type == "command") {
            const int seat = seatOf(d);
            // Comes before the question of the turn, which would take seat 0 for the second
            // player.
            if (!seat) return error(d, "not-joined");
            if (!inTurn(seat)) return error(d, "not-your-turn");
            // With seq at 0 only a command numbered 1 passes; a command without a number fails as
            // well, since an empty optional differs from every value.
            if (m->integerMember("seq") != seq + 1) return error(d, "out-of-step");
            std::vector<std::string> answers;
            // Grows as JSON text next to the plain list: "[" becomes ["yes" and then ["yes","no",
            // with the closing bracket added when the reply is put together. A length above 1
            // means that an entry is already there. Answers go in unescaped, so they must not
            // contain quotes.
            std::string answerList = "[";
            if (const JsonValue* list = m->member("answers", JsonValue::Kind::Array))
                for (const JsonValue& a : list->items) {
                    answers.push_back(a.text);
                    answerList += (answerList.size() > 1 ? ",\"" : "\"") + a.text + "\"";
                }
            const std::string line = m->string("line").value_or("");
            // A refused line leaves seq as it was and goes to nobody else; only the sender hears
            // of it.
            if (!core.runWithAnswers(line, answers)) return error(d, "refused");
            if (std::find(answers.begin(), answers.end(), "yes") != answers.end()) ++answered;
            // Raised before the reply is built, so the message carries the command's own number.
            // The hash in it is likewise taken after the command has run.
            ++seq;
            const std::string accepted =
                "{\"type\":\"accepted\",\"seq\":" + std::to_string(seq) +
                ",\"seat\":" + std::to_string(seat) + ",\"line\":" + jsonQuote(line) +
                ",\"answers\":" + answerList + "],\"hash\":\"" + hash() + "\"}";
            // The sender gets the message too and can compare the hash with its own game. What the
            // devices answer only lands in their outboxes, so the seats do not change during this
            // loop.
            for (const auto& [device, _] : seats)
                device->connection.listener->connectionMessage(accepted);
        }
    }

    // Carries every message the devices sent, in order, until none is left.
    void pump(std::initializer_list<Device*> devices) {
        // Takes one message from each device per round and stops after a round in which nothing
        // moved. Replies can queue further messages, and those are carried in the same call: a
        // create leads to a join and then to the state.
        for (bool moved = true; moved;) {
            moved = false;
            for (Device* d : devices) {
                if (d->connection.outbox.empty()) continue;
                // Copied and removed before it is handled, because handling may append to this
                // same outbox.
                const std::string message = d->connection.outbox.front();
                d->connection.outbox.erase(d->connection.outbox.begin());
                handle(*d, message);
                moved = true;
            }
        }
    }
};

struct OnlineGameTest : ::testing::Test {
    FakeServer server;
    Device one;
    Device two;

    void SetUp() override {
        // Joining only starts the connection; the join message can go out once accept has opened
        // it, and pump then brings back the state.
        one.game.joinGame("ws://test/ws", {gameId, 1, secrets[0]});
        two.game.joinGame("ws://test/ws", {gameId, 2, secrets[1]});
        one.connection.accept();
        two.connection.accept();
        pump();
        ASSERT_EQ(one.game.phase(), OnlinePhase::InStep);
        ASSERT_EQ(two.game.phase(), OnlinePhase::InStep);
    }
    void pump() { server.pump({&one, &two}); }
    // Worked out afresh at each call. A reference kept from before the end of a turn goes on
    // naming the same device, which is then the waiting one.
    Device& inTurn() { return one.game.myTurn() ? one : two; }
    // Meant for after a pump: until then a device may rightly be ahead of the server by its own
    // command.
    void expectInStep() {
        EXPECT_EQ(one.hash(), server.hash());
        EXPECT_EQ(two.hash(), server.hash());
        EXPECT_EQ(one.game.phase(), OnlinePhase::InStep);
        EXPECT_EQ(two.game.phase(), OnlinePhase::InStep);
    }

    // A few of the strip's actions as a player makes them, then "Nächste Runde".
    void playTurn(std::mt19937& random) {
        // Fixed for the whole turn, up to and including the click that hands the turn over.
        Device& d = inTurn();
        // Gives 0 to n - 1. The modulo is used on the generator's own numbers because the standard
        // fixes those, but not the results of its distributions.
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // A button that the present panel does not show is passed over. Pumping after each click
        // lets the server accept it before the next command is made.
        auto click = [&](ControlId id) {
            if (d.control(id).visible) {
                EXPECT_TRUE(d.game.buttonClick(id));
            }
            pump();
        };
        // Between none and three actions.
        for (int i = pick(4); i > 0; --i) {
            switch (pick(5)) {
                case 0:
                    // Any point will do, whether or not something lies there: the press must be
                    // taken and must have the same effect everywhere.
                    EXPECT_TRUE(d.game.mousePress(MouseButton::Left, false, pick(800), pick(400)));
                    pump();
                    break;
                case 1:
                    click(pricesButton);
                    // Gives texts such as 3,"5 whose quote has to survive both the command line
                    // and the JSON around it.
                    if (d.control(secondPriceField).visible)
                        d.control(secondPriceField).text = std::to_string(1 + pick(4)) + ",\"5";
                    click(okButton);
                    break;
                case 2:
                    click(buildBreweryButton);
                    // Without brands there is nothing to select, and OK is pressed all the same.
                    if (!d.control(brandList).items.empty()) d.control(brandList).selected = 0;
                    click(okButton);
                    break;
                case 3:
                    click(newBrandButton);
                    // Queued beforehand, because the question is asked and answered during the
                    // click on OK.
                    d.dialogs.queueAnswer(pick(2) == 0);
                    click(okButton);
                    // OK does not have to lead to a question. An answer left over would be given
                    // to some later box.
                    d.dialogs.dropAnswers();
                    click(cancelButton);
                    break;
                default:
                    EXPECT_TRUE(d.game.menuClick(MenuCommand::MarketShares));
                    pump();
                    click(cancelButton);
                    break;
            }
            expectInStep();
        }
        // A panel left open hides the button that ends the turn, so it is closed first.
        if (!d.control(endTurnButton).visible) click(cancelButton);
        ASSERT_TRUE(d.control(endTurnButton).visible);
        click(endTurnButton);
    }
};

TEST_F(OnlineGameTest, BothDevicesFollowEveryActionForMonths) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(5);
    const int firstMonth = server.core.window().game().state.monthCounter;
    for (int turn = 0; turn < 40; ++turn) {
        // Chosen before the turn is played, since the turn passes to this device during playTurn.
        // Its output is emptied so that the checks below see only what this turn wrote.
        Device& other = one.game.myTurn() ? two : one;
        other.out.str({});
        playTurn(random);
        expectInStep();
        // Boxes appear only where the command was made.
        EXPECT_EQ(other.out.str().find("message "), std::string::npos) << other.out.str();
        EXPECT_EQ(other.out.str().find("question "), std::string::npos) << other.out.str();
        EXPECT_EQ(other.out.str().find("dialog "), std::string::npos) << other.out.str();
    }
    // Forty turns of two players make twenty rounds of a month each; one less is allowed for.
    EXPECT_GE(server.core.window().game().state.monthCounter, firstMonth + 19);
    // No request at all means that each device reached the server's hash by its own calculation
    // and was never mended by a snapshot.
    EXPECT_EQ(server.snapshotsAsked, 0);
    EXPECT_TRUE(server.errors.empty());
    // The boxes' answers travelled with their commands, a "yes" among them.
    EXPECT_GT(server.answered, 0);
    // Each end of turn is reported to the player who comes next, again with one allowed for.
    EXPECT_GE(one.turnsArrived + two.turnsArrived, 39);
}

TEST_F(OnlineGameTest, TakesNoInputOutsideItsTurnOrOutOfStep) {
    Device& waiting = one.game.myTurn() ? two : one;
    Device& acting = inTurn();
    const std::string before = waiting.hash();
    EXPECT_FALSE(waiting.game.mayAct());
    EXPECT_FALSE(waiting.game.mayEdit());
    EXPECT_FALSE(waiting.game.buttonClick(endTurnButton));
    EXPECT_FALSE(waiting.game.mousePress(MouseButton::Right, false, 400, 200));
    EXPECT_FALSE(waiting.game.menuClick(MenuCommand::NewStandingOrder));
    // What stays on the device is still the player's.
    EXPECT_TRUE(waiting.game.menuClick(MenuCommand::SoundOff));
    EXPECT_TRUE(waiting.connection.outbox.empty());
    EXPECT_EQ(waiting.hash(), before);

    // Out of step the player in turn waits as well, until the snapshot is in.
    acting.connection.listener->connectionMessage(R"({"type":"error","code":"out-of-step"})");
    EXPECT_EQ(acting.game.phase(), OnlinePhase::Resyncing);
    EXPECT_FALSE(acting.game.buttonClick(endTurnButton));
    // Carries the request for the snapshot and brings the answer back.
    pump();
    EXPECT_TRUE(acting.game.mayAct());
    // And while the connection is lost.
    acting.connection.drop();
    EXPECT_FALSE(acting.game.buttonClick(endTurnButton));
    // None of the refused clicks has become a command on the server.
    EXPECT_EQ(server.seq, 0);
}

TEST_F(OnlineGameTest, AsksForTheSnapshotWhenItsStateDiffers) {
    Device& acting = inTurn();
    Device& watching = one.game.myTurn() ? two : one;
    // A device whose game drifted (a fault, a different build) finds out at the next command.
    watching.window.game().state.companyName[0] += "x";
    EXPECT_TRUE(acting.game.buttonClick(endTurnButton));
    pump();
    // Exactly one: the acting device agreed with the server and had no reason to ask.
    EXPECT_EQ(server.snapshotsAsked, 1);
    expectInStep();

    // The device's own command refused by the server: its game is ahead, the snapshot mends it.
    Device& next = inTurn();
    // Shown by hand on the device only. The click therefore passes there, while the server's core
    // still has the button hidden and refuses the line.
    next.control(okButton).visible = true;
    EXPECT_TRUE(next.game.buttonClick(okButton));
    pump();
    EXPECT_EQ(server.errors, std::vector<std::string>{"refused"});
    // The total for the test: one from the drifted device and one from the refused command.
    EXPECT_EQ(server.snapshotsAsked, 2);
    expectInStep();
}

TEST_F(OnlineGameTest, SendsTheSelectionsAndTextsAnActionReads) {
    Device& d = inTurn();
    ASSERT_TRUE(d.game.buttonClick(pricesButton));
    pump();
    // The text is 3,\"25 with a real backslash and a real quote, the two characters that need
    // escaping.
    d.control(firstPriceField).text = "3,\\\"25";
    const std::size_t sent = d.connection.outbox.size();
    ASSERT_TRUE(d.game.buttonClick(okButton));
    // Two messages: the text of the field, then the click. The text has to come first, because the
    // server's core reads its own field when it handles OK.
    ASSERT_EQ(d.connection.outbox.size(), sent + 2);
    // Quoted twice, once as a word of the command line and once as a JSON string.
    EXPECT_NE(d.connection.outbox[sent].find(jsonQuote(typeLine(firstPriceField, "3,\\\"25"))),
              std::string::npos);
    pump();
    expectInStep();
}

TEST_F(OnlineGameTest, ReconnectsWithGrowingPausesAndCatchesUp) {
    Device& d = inTurn();
    // A command the server never got: the device's game is ahead when the line breaks.
    ASSERT_TRUE(d.game.buttonClick(endTurnButton));
    // Nothing was pumped since the click, so the command is still in the outbox and is lost with
    // it.
    d.connection.drop();
    EXPECT_EQ(d.game.phase(), OnlinePhase::Waiting);
    EXPECT_FALSE(d.game.statusLine().empty());
    // The pause doubles from one second; after 32000 would come 64000, which is held at 60000 from
    // then on.
    const int pauses[] = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
    for (const int pause : pauses) {
        EXPECT_GE(d.connection.wakeMs, pause);
        // Up to a fifth may be added to each pause, so the first lies between 1000 and 1200.
        EXPECT_LE(d.connection.wakeMs, pause + pause / 5);
        const int opens = d.connection.opens;
        d.connection.wake();
        EXPECT_EQ(d.connection.opens, opens + 1);
        EXPECT_EQ(d.game.phase(), OnlinePhase::Connecting);
        // Dropped without having been accepted, which stands for a failed attempt and leads to the
        // next, longer pause.
        d.connection.drop();
    }
    d.connection.wake();
    d.connection.accept();
    pump();
    expectInStep();
    // The lost command is not sent again. The device gives up its lead and takes over the server's
    // state.
    EXPECT_EQ(server.seq, 0);
    // Once in, the pauses start again from a second.
    d.connection.drop();
    // 1000 plus a fifth; without the reset the pause would be at least 60000.
    EXPECT_LE(d.connection.wakeMs, 1200);
}

TEST_F(OnlineGameTest, AWrongLinkOpensNothingAndIsNotTriedAgain) {
    Device stranger;
    // Seat 2 with the secret of seat 1: both are genuine, but they do not belong together.
    stranger.game.joinGame("ws://test/ws", {gameId, 2, secrets[0]});
    stranger.connection.accept();
    server.pump({&stranger});
    EXPECT_EQ(stranger.game.phase(), OnlinePhase::Failed);
    EXPECT_EQ(stranger.game.failure(), OnlineFailure::NoGame);
    EXPECT_TRUE(stranger.connection.closeRequested);
    // In a running game a closed line leads to Waiting and another attempt; after this failure it
    // must change nothing.
    stranger.connection.drop();
    EXPECT_EQ(stranger.game.phase(), OnlinePhase::Failed);
}

TEST_F(OnlineGameTest, AnotherLinkTakesTheSeatInPlaceOfTheGame) {
    two.game.joinGame("ws://test/ws", {gameId, 2, secrets[1]});
    EXPECT_TRUE(two.connection.closeRequested);
    EXPECT_EQ(two.left, 0);  // a switch, not a leave: the address keeps the new link
    EXPECT_EQ(two.game.phase(), OnlinePhase::Connecting);
    two.connection.accept();
    pump();
    expectInStep();
    two.connection.drop();
    // The new link behaves like any other: losing the line leads to a pause and another attempt.
    EXPECT_EQ(two.game.phase(), OnlinePhase::Waiting);
}

TEST_F(OnlineGameTest, NewAndOpenAskBeforeTheyLeaveTheGame) {
    // Answers the question whether to leave; with "no" the click reports false and the game goes
    // on.
    one.dialogs.queueAnswer(false);
    EXPECT_FALSE(one.game.menuClick(MenuCommand::OpenGame));
    EXPECT_TRUE(one.game.active());
    one.dialogs.queueAnswer(true);
    // The question is answered with "yes" but the dialog for the new game is then cancelled. The
    // network game has been left all the same.
    headless::NewGameAnswer cancel;
    cancel.cancel = true;
    one.dialogs.setNewGameAnswer(cancel);
    EXPECT_TRUE(one.game.menuClick(MenuCommand::NewGame));
    EXPECT_FALSE(one.game.active());
    EXPECT_EQ(one.left, 1);
    EXPECT_TRUE(one.connection.closeRequested);
}

TEST(OnlineGameCreate, TheDialogIsForTwoAndTheCreatorTakesSeatOne) {
    FakeServer server;
    Device d;
    headless::NewGameAnswer answer;
    // The quotes in the second name check that the options are escaped in the message.
    answer.names = {{"Edit1", "Anna"}, {"Edit2", "Ben \"B\""}};
    answer.ticks = {{"CheckBox2", false}};  // the box is fixed: the game is for two all the same
    d.dialogs.setNewGameAnswer(answer);
    ASSERT_TRUE(d.game.createGame("ws://test/ws"));
    d.connection.accept();
    // Creating a game sends this one message and nothing else until the server replies.
    ASSERT_EQ(d.connection.outbox.size(), 1u);
    const std::optional<JsonValue> create = parseJson(d.connection.outbox[0]);
    ASSERT_TRUE(create);
    const JsonValue* options = create->member("options", JsonValue::Kind::Object);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->string("name1"), "Anna");
    EXPECT_EQ(options->string("name2"), "Ben \"B\"");
    // One call covers the whole exchange: the reply to the create makes the device join seat 1,
    // and the join brings the state.
    server.pump({&d});
    ASSERT_EQ(d.links.size(), 2u);
    EXPECT_EQ(linkFragment(d.links[0]), "game=" + gameId + "&seat=1&secret=" + secrets[0]);
    EXPECT_EQ(d.links[1].seat, 2);
    EXPECT_EQ(d.game.phase(), OnlinePhase::InStep);
    // Compared with the server's game, which supplies the state; the names entered above do not
    // enter into it.
    EXPECT_EQ(d.hash(), server.hash());
}

TEST(OnlineMessages, ForeignTextIsReadSafely) {
    // Besides broken structure these hold an unknown escape, half a surrogate pair, text after the
    // value, a number with a leading zero and a raw control character inside a string.
    const char* bad[] = {"",          "{",   "[1,2",       "{\"a\":}", "\"open",
                         "{\"a\" 1}", "tru", "{\"a\":1,}", "\"\\x\"",  "\"\\ud800\"",
                         "{} x",      "01x", "\"\x01\""};
    for (const char* text : bad)
        EXPECT_FALSE(parseJson(text)) << text;
    // Properly closed, so it is refused for its depth alone.
    EXPECT_FALSE(parseJson(std::string(40, '[') + std::string(40, ']')));
    const std::optional<JsonValue> v = parseJson(
        R"( {"type":"accepted","seq":12,"answers":["yes"],"line":"a\"\u00e4\ud83d\ude00"} )");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->integerMember("seq"), 12);
    EXPECT_EQ(v->string("line"), "a\"\xc3\xa4\xf0\x9f\x98\x80");
    // A number is not turned into text: asking for a member as the wrong kind gives nothing.
    EXPECT_FALSE(v->string("seq"));
    EXPECT_EQ(parseJson(jsonQuote("a\"b\\c\n\x01"))->text, "a\"b\\c\n\x01");

    // In turn: nothing at all, a seat beyond 2, capital letters in the game's id, a secret that is
    // too short, and no secret.
    const char* badLinks[] = {
        "", "game=0123456789abcdef&seat=3&secret=00112233445566778899aabbccddeeff",
        "game=0123456789ABCDEF&seat=1&secret=00112233445566778899aabbccddeeff",
        "game=0123456789abcdef&seat=1&secret=0011", "game=0123456789abcdef&seat=1"};
    for (const char* link : badLinks)
        EXPECT_FALSE(parseLinkFragment(link)) << link;
    // A leading "#" is allowed and the parts may come in any order.
    const std::optional<GameLink> link =
        parseLinkFragment("#seat=2&secret=00112233445566778899aabbccddeeff&game=0123456789abcdef");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->seat, 2);
}

TEST(OnlineMessages, OnlyTheSharedGameTravels) {
    EXPECT_EQ(menuLine(MenuCommand::NewStandingOrder), "menu New2");
    EXPECT_EQ(menuLine(MenuCommand::StandingsOnOff), "menu Bestopponent1");
    // These concern the device itself, its files, sound and help, so they have no line to send.
    for (MenuCommand local : {MenuCommand::NewGame, MenuCommand::OpenGame, MenuCommand::SaveGame,
                              MenuCommand::SaveGameAs, MenuCommand::Exit, MenuCommand::SoundOn,
                              MenuCommand::HelpContents, MenuCommand::Info, MenuCommand::History})
        EXPECT_FALSE(menuLine(local));
    // Coordinates outside the window, such as -1, are written as they are; the last word is there
    // because the press was a double one.
    EXPECT_EQ(mouseLine(MouseButton::Right, true, 5, -1), "mouse right 5 -1 double");
    // Splitting undoes the quoting: the text with its blanks, quotes and backslash comes back as
    // one word.
    EXPECT_EQ(splitLine(typeLine(amountField, "a \"b\" \\c")),
              (std::vector<std::string>{"type", "Edit5", "a \"b\" \\c"}));
}

}  // namespace
}  // namespace volpara::online
