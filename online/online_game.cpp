/*
 * Plays one seat of a networked two-player game: an action with a command line is applied to the
 * window at once, sent under a number, and checked when the server's accepted message brings its
 * hash. The other seat's accepted commands are replayed in the same window with their recorded box
 * answers. seq_, unconfirmed_ and synced_ tie the two directions together; a gap or hash mismatch
 * leads to resync, which asks for a full snapshot that takeState installs. Connection callbacks
 * drive the phase, through Waiting after a loss and back by a new join.
 */
#include "online/online_game.h"

#include <algorithm>

#include "online/player_command.h"
#include "setup/base64.h"
#include "state/language.h"
#include "state/text_format.h"
#include "ui/new_game_dialog.h"
#include "ui/snapshot.h"

namespace volpara::online {

namespace {

constexpr int pingIntervalMs = 30000;
constexpr int longestPauseMs = 60000;

constexpr const char* leaveText =
    N_("Sie spielen dieses Spiel über das Netz. Möchten Sie es verlassen? Es wartet auf dem "
       "Server; mit Ihrem Link spielen Sie später weiter.");
constexpr const char* leaveCaption = N_("Netzspiel verlassen");

// The text is longer than the bracket once an element is in, which decides the comma: two answers
// give ["yes","no"].
std::string jsonList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (const std::string& t : texts) {
        if (out.size() > 1) out += ',';
        out += jsonQuote(t);
    }
    return out + "]";
}

}  // namespace

OnlineGame::OnlineGame(MainWindow& window, BoxGate& gate, Connection& connection, OnlineView& view,
                       std::uint32_t jitterSeed)
    : window_(window), gate_(gate), connection_(connection), view_(view), jitter_(jitterSeed | 1) {
    // Callbacks can arrive from here on; the destructor withdraws the listener because the
    // borrowed connection may outlive this object.
    connection_.setListener(this);
}

OnlineGame::~OnlineGame() {
    connection_.setListener(nullptr);
}

std::string OnlineGame::leaveQuestion() {
    return tr(leaveText);
}

// Seat 0 means no link yet, so while a creation is pending the company picked here does not count.
bool OnlineGame::myTurn() const {
    const GameState& s = window_.game().state;
    const int company = link_.seat == 1 ? s.player1Company : s.player2Company;
    return link_.seat != 0 && window_.game().ui.gameRunning && s.currentCompany == company;
}

std::string OnlineGame::statusLine() const {
    switch (phase_) {
        case OnlinePhase::Offline:
            return {};
        case OnlinePhase::Connecting:
            return tr("Verbindung zum Server wird aufgebaut …");
        case OnlinePhase::Resyncing:
            return tr("Der Spielstand wird mit dem Server abgeglichen …");
        case OnlinePhase::Waiting:
            return formatText(tr("Keine Verbindung zum Server. Neuer Versuch in %d s."),
                              std::max(1, retryMs_ / 1000));
        case OnlinePhase::Failed:
            return failure_ == OnlineFailure::TooManyGames
                       ? tr("Der Server nimmt von hier im Moment keine neuen Spiele an. "
                            "Bitte versuchen Sie es später.")
                       : tr("Zu diesem Link gibt es auf dem Server kein Spiel.");
        case OnlinePhase::InStep:
            break;
    }
    const GameState& s = window_.game().state;
    if (!window_.game().ui.gameRunning) return tr("Das Spiel ist zu Ende.");
    if (myTurn()) return tr("Sie sind am Zug.");
    // The other seat's company index is checked before use; out of range, -1 for instance, it
    // gives an empty name instead of a read outside companyName.
    const int other = link_.seat == 1 ? s.player2Company : s.player1Company;
    const std::string name = other >= 0 && other < static_cast<int>(s.companyName.size())
                                 ? s.companyName[static_cast<std::size_t>(other)]
                                 : std::string();
    return formatText(tr("%s ist am Zug."), name.c_str());
}

// A cancelled dialog returns before stop(), so the game in progress is not left. Once accepted,
// stop() must run before createMessage_ is filled, because it resets that member.
bool OnlineGame::createGame(const std::string& url) {
    NewGameDialogModel dialog = window_.newGameDialog();
    prepareNewGameDialog(dialog, window_.game().settings);
    dialog.twoPlayers = true;
    dialog.twoPlayersFixed = true;
    followTicks(dialog);
    gate_.boxes().runNewGameDialog(dialog);
    if (!dialog.accepted) return false;
    const NewGameOptions o = newGameOptions(dialog);
    rememberPlayerNames(o, window_.game().settings);
    stop();
    createMessage_ = formatText(
        "{\"type\":\"create\",\"options\":{\"map\":%d,\"pro\":%s,\"build\":%s,\"events\":%s,"
        "\"name1\":%s,\"name2\":%s,\"language\":%s}}",
        o.map, o.proMode ? "true" : "false", o.buildTimes ? "true" : "false",
        o.events ? "true" : "false", jsonQuote(o.player1Name).c_str(),
        jsonQuote(o.player2Name).c_str(), jsonQuote(language()).c_str());
    link_ = {};
    connectTo(url);
    return true;
}

void OnlineGame::joinGame(const std::string& url, const GameLink& link) {
    // Another game in place of this one: the view is not told of a leave, the address holds
    // the new link already.
    stop();
    link_ = link;
    createMessage_.reset();
    connectTo(url);
}

// Expects link_ or createMessage_ to be set already: connectionOpened picks its first message from
// them.
void OnlineGame::connectTo(const std::string& url) {
    url_ = url;
    failure_ = OnlineFailure::None;
    phase_ = OnlinePhase::Connecting;
    attempts_ = 0;
    window_.playOverTheNetwork(true);
    connection_.open(url_);
    view_.onlineChanged();
}

void OnlineGame::leave() {
    if (!active()) return;
    stop();
    view_.onlineLeft();
    view_.onlineChanged();
}

// Drops the networking state without telling the view, which leave() does itself. The phase turns
// Offline before the close, so a connectionClosed raised by it returns early instead of scheduling
// a retry.
void OnlineGame::stop() {
    if (!active()) return;
    phase_ = OnlinePhase::Offline;
    window_.playOverTheNetwork(false);
    unconfirmed_.clear();
    link_ = {};
    createMessage_.reset();
    connection_.wakeAfter(-1);
    if (open_) {
        open_ = false;
        connection_.close();
    }
    gate_.pass();
}

bool OnlineGame::buttonClick(ControlId button) {
    return act(clickLine(button), [&] { window_.buttonClick(button); });
}

bool OnlineGame::mousePress(MouseButton button, bool doubleClick, int x, int y) {
    return act(mouseLine(button, doubleClick, x, y),
               [&] { window_.mousePress(button, doubleClick, x, y); });
}

// An item with a command line is played through act; starting or opening another game leaves this
// one after a Yes; the rest runs on this device only and is not sent. False means the player said
// No or act refused.
bool OnlineGame::menuClick(MenuCommand item) {
    if (const std::optional<std::string> line = menuLine(item); line && active())
        return act(*line, [&] { window_.menuClick(item); });
    if (active() && (item == MenuCommand::NewGame || item == MenuCommand::OpenGame)) {
        if (!gate_.boxes().question(tr(leaveCaption), leaveQuestion())) return false;
        leave();
    }
    window_.menuClick(item);
    window_.paintIfInvalidated();
    return true;
}

// Runs the handler before the server has answered and queues the hash the device reached, for
// takeAccepted to compare. Offline it only runs the handler and repaints.
bool OnlineGame::act(const std::string& line, const std::function<void()>& handler) {
    if (!active()) {
        handler();
        window_.paintIfInvalidated();
        return true;
    }
    if (!mayAct()) return false;
    // The selections and texts the action reads reach the server first, each a command.
    const std::vector<std::string> before = changedControlLines(synced_, window_.controls());
    // With seq_ at 7 and two changed controls, these go out as 8 and 9 and the action as 10. Entry
    // 8 gets an empty hash because the window already holds both changes; entry 9 gets the hash of
    // that state.
    for (std::size_t i = 0; i < before.size(); ++i) {
        ++seq_;
        // Only after the last of them is the device's state the one to compare.
        unconfirmed_.push_back({seq_, i + 1 == before.size() ? stateHash() : std::string()});
        send(formatText("{\"type\":\"command\",\"seq\":%lld,\"line\":%s}",
                        static_cast<long long>(seq_), jsonQuote(before[i]).c_str()));
    }
    // Recording clears the old answers first. The later pass() keeps the list, so answers() can
    // still be read for the message.
    gate_.record();
    handler();
    window_.paintIfInvalidated();
    gate_.pass();
    ++seq_;
    unconfirmed_.push_back({seq_, stateHash()});
    send(formatText("{\"type\":\"command\",\"seq\":%lld,\"line\":%s,\"answers\":%s}",
                    static_cast<long long>(seq_), jsonQuote(line).c_str(),
                    jsonList(gate_.answers()).c_str()));
    // The action may have changed controls itself; without this new baseline the next action would
    // send those changes as commands of their own.
    synced_ = window_.controls();
    settled();
    return true;
}

// Without an open connection the message is dropped, not queued; after a reconnect the joined
// state replaces the local one.
void OnlineGame::send(const std::string& message) {
    if (open_) connection_.send(message);
}

void OnlineGame::sendJoin() {
    send(formatText("{\"type\":\"join\",\"game\":%s,\"seat\":%d,\"secret\":%s}",
                    jsonQuote(link_.game).c_str(), link_.seat, jsonQuote(link_.secret).c_str()));
}

std::string OnlineGame::stateHash() const {
    return hashText(snapshotHash(window_.snapshot()));
}

// Gives up on the commands in flight and asks for the whole game. seq_ keeps its value until
// takeState overwrites it, and accepted messages arriving in between are ignored because of the
// phase.
void OnlineGame::resync() {
    if (phase_ != OnlinePhase::InStep && phase_ != OnlinePhase::Resyncing) return;
    ++resyncs_;
    phase_ = OnlinePhase::Resyncing;
    unconfirmed_.clear();
    send(R"({"type":"snapshot"})");
    view_.onlineChanged();
}

// After every change of the game or the phase: the turn's arrival is told once.
void OnlineGame::settled() {
    // Neither resync nor a lost connection touches wasMyTurn_, so a turn already announced is not
    // announced again when the state returns.
    const bool mine = mayAct();
    if (mine && !wasMyTurn_) view_.onlineTurnArrived();
    wasMyTurn_ = mine;
    view_.onlineChanged();
}

void OnlineGame::connectionOpened() {
    if (!active()) return;
    open_ = true;
    attempts_ = 0;
    // The creation request goes out on each connection that opens until the created reply clears
    // it; from then on the join is sent.
    if (createMessage_)
        send(*createMessage_);
    else
        sendJoin();
    connection_.wakeAfter(pingIntervalMs);
}

void OnlineGame::connectionClosed() {
    open_ = false;
    if (phase_ == OnlinePhase::Offline || phase_ == OnlinePhase::Failed) return;
    // 1, 2, 4, … seconds, at most a minute, each stretched by up to a fifth so that the devices
    // of a server that restarts do not all come back at once.
    const int base = std::min(longestPauseMs, 1000 << std::min(attempts_, 6));
    // With attempts_ at 0 the wait is 1000 to 1200 ms; at 6 the shift gives 64000, cut to 60000,
    // and the wait is at most 72000. Capping the shift count keeps it from overflowing in a long
    // outage.
    retryMs_ = base + static_cast<int>(jitter_() % static_cast<unsigned>(base / 5 + 1));
    ++attempts_;
    phase_ = OnlinePhase::Waiting;
    unconfirmed_.clear();
    connection_.wakeAfter(retryMs_);
    view_.onlineChanged();
}

// One timer serves two uses: while Waiting it starts the next attempt, and on an open connection
// it sends a ping and arms itself again.
void OnlineGame::connectionWake() {
    if (phase_ == OnlinePhase::Waiting) {
        phase_ = OnlinePhase::Connecting;
        connection_.open(url_);
        view_.onlineChanged();
    } else if (open_) {
        send(R"({"type":"ping"})");
        connection_.wakeAfter(pingIntervalMs);
    }
}

// Text that does not parse, a value that is no object and unknown types are dropped without a
// change of phase.
void OnlineGame::connectionMessage(const std::string& text) {
    if (!active() || phase_ == OnlinePhase::Failed) return;
    const std::optional<JsonValue> message = parseJson(text);
    const std::optional<std::string> type = message && message->kind == JsonValue::Kind::Object
                                                ? message->string("type")
                                                : std::nullopt;
    if (!type) return;
    if (*type == "created") {
        const JsonValue* secrets = message->member("secrets", JsonValue::Kind::Array);
        // Building a fragment and parsing it reuses the format checks for the id and both secrets;
        // a missing id or a secret that is no string becomes empty text and fails. This device
        // keeps seat 1.
        const std::optional<GameLink> one =
            secrets && secrets->items.size() == 2
                ? parseLinkFragment("game=" + message->string("game").value_or("") +
                                    "&seat=1&secret=" + secrets->items[0].text)
                : std::nullopt;
        const std::optional<GameLink> two =
            one ? parseLinkFragment("game=" + one->game +
                                    "&seat=2&secret=" + secrets->items[1].text)
                : std::nullopt;
        if (!one || !two) return;
        createMessage_.reset();
        link_ = *one;
        view_.onlineCreated(*one, *two);
        sendJoin();
    } else if (*type == "state") {
        takeState(*message);
    } else if (*type == "accepted") {
        takeAccepted(*message);
    } else if (*type == "error") {
        takeError(*message);
    }
}

// Decodes into a local snapshot first, so a message for another game or with unreadable bytes
// leaves the window as it was.
void OnlineGame::takeState(const JsonValue& message) {
    const std::optional<std::int64_t> seq = message.integerMember("seq");
    const std::optional<std::string> encoded = message.string("snapshot");
    const std::optional<std::string> bytes = encoded ? base64Decode(*encoded) : std::nullopt;
    GameSnapshot snapshot;
    if (message.string("game") != link_.game || !seq || !bytes || !readSnapshot(*bytes, snapshot)) {
        // Nothing to continue from: a new connection brings a new state.
        connection_.close();
        return;
    }
    // The texts of the strip are the game's language's: the device speaks it too, or its
    // next repaint would differ from the server's.
    if (const std::optional<std::string> code = message.string("language")) setLanguage(*code);
    gate_.pass();
    window_.restore(snapshot);
    // Number, queue and control baseline must match the restored window together; a stale number
    // would make the next accepted command look like a gap.
    seq_ = *seq;
    unconfirmed_.clear();
    synced_ = window_.controls();
    phase_ = OnlinePhase::InStep;
    settled();
}

// The device's own commands come back as confirmations and must match the queue from its front;
// the other seat's are played here.
void OnlineGame::takeAccepted(const JsonValue& message) {
    if (phase_ != OnlinePhase::InStep) return;  // the snapshot asked for covers it
    const std::optional<std::int64_t> seq = message.integerMember("seq");
    const std::optional<std::int64_t> seat = message.integerMember("seat");
    const std::optional<std::string> line = message.string("line");
    const std::optional<std::string> hash = message.string("hash");
    if (!seq || !seat || !line || !hash) return resync();
    if (*seat == link_.seat) {
        if (unconfirmed_.empty() || unconfirmed_.front().seq != *seq) return resync();
        const std::string mine = unconfirmed_.front().hash;
        unconfirmed_.pop_front();
        // An empty hash marks a control line followed by another of the same batch, so there is
        // nothing to compare.
        if (!mine.empty() && mine != *hash) resync();
        return;
    }
    // With seq_ at 12, the other seat's 12 or lower is a repeat, 13 is played and 14 is a gap. If
    // own commands are still unconfirmed, both seats have moved from the same state, and the
    // snapshot decides.
    if (*seq <= seq_ && unconfirmed_.empty()) return;  // already held
    if (*seq != seq_ + 1 || !unconfirmed_.empty()) return resync();
    std::vector<std::string> answers;
    if (const JsonValue* list = message.member("answers", JsonValue::Kind::Array))
        for (const JsonValue& a : list->items)
            answers.push_back(a.text);
    // Boxes raised by the replayed action take these answers in order. The gate must be back to
    // passing afterwards, or the player's own boxes would stay hidden.
    gate_.replay(std::move(answers));
    const bool played = playLine(window_, *line);
    gate_.pass();
    seq_ = *seq;
    synced_ = window_.controls();
    if (!played || stateHash() != *hash) return resync();
    settled();
}

void OnlineGame::takeError(const JsonValue& message) {
    const std::string code = message.string("code").value_or("");
    if (code == "no-game" || code == "too-many-games") {
        // Failed is set before the close, so connectionClosed does not schedule a retry; only a
        // new create or join starts again.
        phase_ = OnlinePhase::Failed;
        failure_ = code == "no-game" ? OnlineFailure::NoGame : OnlineFailure::TooManyGames;
        connection_.wakeAfter(-1);
        connection_.close();
        view_.onlineChanged();
    } else if (code == "not-joined") {
        // The server forgot the seat (it could not store a command): take it again.
        if (phase_ == OnlinePhase::InStep || phase_ == OnlinePhase::Resyncing) {
            // Until the rejoin brings a state, this phase keeps takeAccepted from applying
            // commands to a game that may be out of step.
            phase_ = OnlinePhase::Resyncing;
            sendJoin();
            view_.onlineChanged();
        }
    } else if (phase_ == OnlinePhase::InStep || phase_ == OnlinePhase::Resyncing) {
        // Refused, out of step, not in turn, not stored: the device's game may be ahead.
        resync();
    }
}

}  // namespace volpara::online
