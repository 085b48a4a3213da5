/*
 * Handles the players' messages, plays commands on rooms held in memory and keeps the answers back
 * until the writes they depend on are stored. received() checks size and rate and handle()
 * dispatches; new rows gather in batch_ and answers in pending_. flush() moves both into one
 * Commit, and settle() delivers the answers or turns them into refusals. One commit is under way
 * at a time, and what arrives meanwhile gathers for the next. While either batch names a game it
 * is unsettled: it is not dropped, and news of it from other processes waits.
 */
#include "server/hub.h"

#include <boost/json.hpp>
#include <charconv>
#include <limits>

#include "server/game_options.h"
#include "server/secrets.h"
#include "setup/base64.h"
#include "ui/snapshot.h"

namespace volpara::server {

namespace json = boost::json;

namespace {

constexpr std::size_t gameIdBytes = 8;
constexpr std::size_t secretBytes = 16;  // 128 bits

const json::string* stringMember(const json::object& o, std::string_view name) {
    const json::value* v = o.if_contains(json::string_view(name.data(), name.size()));
    return v ? v->if_string() : nullptr;
}

const std::int64_t* integerMember(const json::object& o, std::string_view name) {
    const json::value* v = o.if_contains(json::string_view(name.data(), name.size()));
    return v ? v->if_int64() : nullptr;
}

std::string text(const json::string& s) {
    return std::string(s.data(), s.size());
}

// Lowercase digits only: "0A" fails where "0a" passes.
bool isHexId(std::string_view s, std::size_t length) {
    return s.size() == length && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Four random bytes are eight hex digits, which just fill the 32-bit seed.
std::uint32_t randomSeed() {
    const std::string hex = randomHex(4);
    std::uint32_t seed = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), seed, 16);
    return seed;
}

}  // namespace

// Without metrics from outside the hub counts into its own, so the code below needs no null test
// for them; a null log is tested in event().
Hub::Hub(GameStore& store, Limits limits, Metrics* metrics, EventLog* log)
    : store_(store), limits_(limits), metrics_(metrics ? *metrics : ownMetrics_), log_(log) {}

void Hub::event(std::string_view name, json::object fields) {
    if (log_) log_->write(name, std::move(fields));
}

// Runs one read of the store under the lock that the commit takes too, so a read waits while a
// commit is running on another thread. Successful reads are timed; StoreUnavailable marks the
// database as down and goes on to the caller, who decides what the player hears.
template <class F>
auto Hub::timedRead(F&& read) {
    const std::lock_guard lock(storeUse_);
    const Clock::time_point start = Clock::now();
    try {
        auto result = read();
        metrics_.databaseRead.observe(std::chrono::duration<double>(Clock::now() - start).count());
        metrics_.databaseUp = true;
        return result;
    } catch (const StoreUnavailable&) {
        metrics_.databaseUp = false;
        throw;
    }
}

void Hub::opened(ConnectionId connection, std::string address) {
    connections_[connection].address = std::move(address);
    metrics_.connections = static_cast<std::int64_t>(connections_.size());
}

void Hub::closed(ConnectionId connection) {
    const auto it = connections_.find(connection);
    if (it == connections_.end()) return;
    leave(connection, it->second);
    connections_.erase(it);
    metrics_.connections = static_cast<std::int64_t>(connections_.size());
}

// A connection that is in no game merely has its fields cleared. The game stays in memory even
// when its last member goes; dropIdleGames() takes it out later.
void Hub::leave(ConnectionId id, Connection& c) {
    if (const auto g = games_.find(c.game); g != games_.end()) {
        g->second.members.erase(id);
        event("left", {{"game", c.game}, {"seat", c.seat}});
    }
    c.game.clear();
    c.seat = 0;
}

// Counts in fixed windows, a new one starting with the first message after the old one has run
// out. With a limit of 20 a second the 20th message passes and the 21st fails. A message over the
// second's limit is not counted for the minute, because && stops before it.
bool Hub::withinRate(Connection& c, Clock::time_point now) {
    if (now - c.secondStart >= std::chrono::seconds(1)) {
        c.secondStart = now;
        c.inSecond = 0;
    }
    if (now - c.minuteStart >= std::chrono::minutes(1)) {
        c.minuteStart = now;
        c.inMinute = 0;
    }
    return ++c.inSecond <= limits_.messagesPerSecond && ++c.inMinute <= limits_.messagesPerMinute;
}

void Hub::received(ConnectionId id, std::string_view message, Clock::time_point now) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Connection& c = it->second;
    if (message.size() > limits_.messageBytes) {
        error(id, "too-large", "a message is at most 65536 bytes");
        // An empty text is the sign by which deliver() closes the connection.
        pending_.push_back({id, {}, {}});  // the close, after what came before
        return;
    }
    if (!withinRate(c, now)) {
        error(id, "rate-limited", "too many messages");
        pending_.push_back({id, {}, {}});
        return;
    }
    try {
        handle(id, c, message, now);
    } catch (const StoreUnavailable&) {
        error(id, "server-error", "the database is unavailable: nothing changed, try again");
    }
}

void Hub::handle(ConnectionId id, Connection& c, std::string_view message, Clock::time_point now) {
    boost::system::error_code parseError;
    json::parse_options options;
    // Text nested more deeply is a parse error and ends as a bad message.
    options.max_depth = 8;
    const json::value v =
        json::parse(json::string_view(message.data(), message.size()), parseError, {}, options);
    const json::object* o = parseError ? nullptr : v.if_object();
    const json::string* type = o ? stringMember(*o, "type") : nullptr;
    if (!type) return error(id, "bad-message", "a message is a JSON object with a type");

    if (*type == "ping") return answer(id, R"({"type":"pong"})");
    if (*type == "create") return create(id, c, *o, now);
    if (*type == "join") return join(id, c, *o, now);
    if (*type != "command" && *type != "snapshot" && *type != "savedGame")
        return error(id, "bad-message", "unknown type");

    // Asked for on each of these messages, which renews the game's idle time and rebuilds a room
    // that was reset after a failed commit or replay.
    Game* g = c.game.empty() ? nullptr : loaded(c.game, now);
    if (!g) return error(id, "not-joined", "join a game first");
    if (*type == "command") return command(id, c, *o, now);
    // Named with its game, the state waits for that game's writes: it may show commands that are
    // not stored yet.
    if (*type == "snapshot")
        return answer(id, stateMessage(c.game, *g, c.seat), c.game, Kind::ToSender);
    answer(id,
           json::serialize(json::object{{"type", "savedGame"},
                                        {"seq", g->room->seq()},
                                        {"data", base64Encode(g->room->savedGame())}}),
           c.game, Kind::ToSender);
}

void Hub::create(ConnectionId id, Connection& c, const json::object& message,
                 Clock::time_point now) {
    const json::value* given = message.if_contains("options");
    // parseOptions() reads text, as it does for the database, so the parsed object is written out
    // again for it.
    const std::optional<GameOptions> options =
        given && given->is_object() ? parseOptions(json::serialize(*given)) : std::nullopt;
    if (!options) return error(id, "bad-message", "the options of a new game are wrong");

    // The times of this address's new games, oldest first; those an hour old fall off the front
    // before the rest are counted. Refused attempts are not added.
    std::deque<Clock::time_point>& made = gamesByAddress_[c.address];
    while (!made.empty() && now - made.front() >= std::chrono::hours(1))
        made.pop_front();
    if (static_cast<int>(made.size()) >= limits_.gamesPerAddressAndHour)
        return error(id, "too-many-games", "too many new games from this address");

    // 64 random bits: a clash with a stored game is left to the database's key to refuse.
    std::string game = randomHex(gameIdBytes);
    // An unsettled game counts as taken too, as its rows may not be in the database yet.
    while (games_.count(game) || unsettled(game))
        game = randomHex(gameIdBytes);
    const std::array<std::string, 2> secrets = {randomHex(secretBytes), randomHex(secretBytes)};

    Game& g = games_[game];
    g.room = std::make_unique<GameRoom>(*options, randomSeed());
    // The hub keeps the hashes alone; the secrets themselves go into the "created" answer and
    // cannot be told again afterwards.
    g.secretHashes = {secretHash(secrets[0]), secretHash(secrets[1])};
    g.lastUsed = now;
    metrics_.gamesInPlay = static_cast<std::int64_t>(games_.size());
    // The first snapshot stands for command 0, so the first command gets number 1. Creating takes
    // no seat: the game has no members until someone joins.
    batch_[game].created = StoredGame{*options, g.secretHashes, 0, g.room->snapshot(), {}};
    made.push_back(now);
    event("created", {{"game", game}, {"map", options->map}, {"language", options->language}});
    answer(
        id,
        json::serialize(json::object{
            {"type", "created"}, {"game", game}, {"secrets", json::array{secrets[0], secrets[1]}}}),
        game, Kind::ToSender);
}

// Gives the game from memory, or rebuilds it from the store when it is not held or its room was
// reset. Null means that there is no such game or that it cannot be rebuilt; StoreUnavailable
// passes through to the caller. The pointer holds until the entry is erased from games_.
Hub::Game* Hub::loaded(const std::string& game, Clock::time_point now) {
    auto it = games_.find(game);
    if (it == games_.end() || !it->second.room) {
        std::optional<StoredGame> stored = timedRead([&] { return store_.load(game); });
        if (!stored) return nullptr;
        try {
            auto room = std::make_unique<GameRoom>(*stored);
            // The entry is made after the room was built, so a damaged game leaves none behind. An
            // entry whose room was reset is used again and keeps its members.
            if (it == games_.end()) it = games_.emplace(game, Game{}).first;
            it->second.room = std::move(room);
            it->second.secretHashes = stored->secretHashes;
        } catch (const std::exception&) {
            event("damaged", {{"game", game}});
            return nullptr;
        }
        metrics_.gamesInPlay = static_cast<std::int64_t>(games_.size());
        event("loaded", {{"game", game}, {"seq", it->second.room->seq()}});
    }
    it->second.lastUsed = now;
    return &it->second;
}

void Hub::join(ConnectionId id, Connection& c, const json::object& message, Clock::time_point now) {
    const json::string* game = stringMember(message, "game");
    const std::int64_t* seat = integerMember(message, "seat");
    const json::string* secret = stringMember(message, "secret");
    if (!game || !seat || !secret) return error(id, "bad-message", "join needs game, seat, secret");
    // One answer for every way of being wrong, so that a guess learns nothing.
    const std::string_view noGame = "no such game, or not this seat's secret";
    if (!isHexId(*game, 2 * gameIdBytes) || (*seat != 1 && *seat != 2))
        return error(id, "no-game", noGame);
    const std::string name = text(*game);
    const auto held = games_.find(name);
    // Noted before loaded() runs: a room that is rebuilt just now comes from the database and
    // needs no second read.
    const bool wasInMemory = held != games_.end() && held->second.room;
    Game* g = loaded(name, now);
    if (!g || !secretMatches(*secret, g->secretHashes[static_cast<std::size_t>(*seat - 1)]))
        return error(id, "no-game", noGame);
    // Another process may have moved the game on since this one last heard of it.
    if (wasInMemory && !unsettled(name)) {
        catchUp(name, *g);
        g = loaded(name, now);
        if (!g) return error(id, "no-game", noGame);
    }
    // The old game is left only after the reads above, so when the database is away the connection
    // keeps the seat it had. Joining the same game again removes the member and adds it anew.
    leave(id, c);
    c.game = name;
    c.seat = static_cast<int>(*seat);
    g->members.insert(id);
    event("joined", {{"game", name}, {"seat", c.seat}, {"seq", g->room->seq()}});
    answer(id, stateMessage(c.game, *g, c.seat), c.game, Kind::ToSender);
}

void Hub::command(ConnectionId id, Connection& c, const json::object& message,
                  Clock::time_point now) {
    // Not null here, because handle() has just been given this game by the same call.
    Game& g = *loaded(c.game, now);
    const std::int64_t* seq = integerMember(message, "seq");
    const json::string* line = stringMember(message, "line");
    std::vector<std::string> answers;
    if (const json::value* given = message.if_contains("answers")) {
        const json::array* list = given->if_array();
        if (!list) return error(id, "bad-message", "answers is a list");
        for (const json::value& a : *list) {
            if (!a.is_string()) return error(id, "bad-message", "an answer is yes or no");
            answers.push_back(text(a.get_string()));
        }
    }
    if (!seq || !line) return error(id, "bad-message", "a command needs seq and line");

    GameRoom& room = *g.room;
    // The turn first: a device out of step is told the real reason.
    if (!room.inTurn(c.seat)) return error(id, "not-your-turn", "it is not this seat's turn", seq);
    // The client names the number its command is to get. With the room at 12 only 13 passes, so a
    // command that is sent twice or is based on an old state is refused and not played again.
    if (*seq != room.seq() + 1)
        return error(id, "out-of-step", "expected command " + std::to_string(room.seq() + 1), seq);
    // The room changes at once, ahead of the database. If the commit then fails, settle() discards
    // the room, and it is rebuilt from what is stored.
    const Outcome outcome = room.apply(c.seat, text(*line), answers);
    if (outcome.refusal != Refusal::None) return error(id, "refused", outcome.message, seq);

    const std::string hash = room.stateHash();
    // Several commands of one game can gather here before a flush, in playing order. Of several
    // month snapshots the latest stays, as it makes the earlier ones needless.
    GameWrites& writes = batch_[c.game];
    writes.commands.push_back({room.seq(), c.seat, text(*line), answers, hash});
    if (outcome.newMonth) {
        writes.snapshotSeq = room.seq();
        writes.snapshot = room.snapshot();
    }
    if (!room.running()) writes.finished = true;
    json::array answerList;
    for (const std::string& a : answers)
        answerList.push_back(json::string(a));
    const std::string accepted = json::serialize(json::object{{"type", "accepted"},
                                                              {"seq", room.seq()},
                                                              {"seat", c.seat},
                                                              {"line", text(*line)},
                                                              {"answers", std::move(answerList)},
                                                              {"hash", hash}});
    // The kinds differ in what a failed commit does to them: the other seat's answer is dropped
    // silently, while the sender's becomes an error.
    for (const ConnectionId member : g.members)
        if (member != id) answer(member, accepted, c.game, Kind::ToOther);
    // A seat that sends without having joined this game's members (it always has) still hears.
    pending_.push_back({id, accepted, c.game, Kind::ToSender, room.seq(), now});
}

void Hub::catchUp(const std::string& game, Game& g) {
    if (!g.room) return;
    std::vector<StoredCommand> commands;
    // The read comes before any replay, so when it throws the room is unchanged.
    commands = timedRead([&] { return store_.commandsAfter(game, g.room->seq()); });
    for (const StoredCommand& c : commands) {
        // The numbers must follow on without a gap. A reset room is the caller's sign to load the
        // game again.
        if (c.seq != g.room->seq() + 1 || !g.room->replay(c)) {
            // What the database holds no longer plays here: start again from it.
            g.room.reset();
            return;
        }
        announce(g, c);
    }
}

// Tells the members of a command that is already in the database. The answers name no game, so a
// failed commit cannot turn them into refusals.
void Hub::announce(Game& g, const StoredCommand& c) {
    json::array answerList;
    for (const std::string& a : c.answers)
        answerList.push_back(json::string(a));
    const std::string accepted = json::serialize(json::object{{"type", "accepted"},
                                                              {"seq", c.seq},
                                                              {"seat", c.seat},
                                                              {"line", c.line},
                                                              {"answers", std::move(answerList)},
                                                              {"hash", c.hash}});
    for (const ConnectionId member : g.members)
        answer(member, accepted);
}

// Takes news that another process stored commands of a game up to seq. The command itself may come
// with it; otherwise it is null and the rows are read. Callers that do not know the number pass
// the largest one, which makes the hub look in the database.
void Hub::storedElsewhere(const std::string& game, std::int64_t seq, const StoredCommand* command) {
    const auto it = games_.find(game);
    if (it == games_.end()) return;
    if (unsettled(game)) {
        // Heard again after this process's own writes of it are settled.
        lateNews_.insert(game);
        return;
    }
    Game& g = it->second;
    if (g.members.empty()) {
        // Nobody here follows it: the next one to come rebuilds it from the database.
        games_.erase(it);
        metrics_.gamesInPlay = static_cast<std::int64_t>(games_.size());
        return;
    }
    // Old news, or news of a command this process already has.
    if (g.room && g.room->seq() >= seq) return;
    try {
        // With the room at 7, news of command 8 that brings the command is played without a read;
        // news of 9 makes catchUp() fetch both 8 and 9.
        if (command && g.room && command->seq == g.room->seq() + 1) {
            if (g.room->replay(*command))
                announce(g, *command);
            else
                g.room.reset();
        } else if (g.room) {
            catchUp(game, g);
        }
        // Reached when a replay failed just now or when the room had been reset before this call.
        if (!g.room) {
            // Rebuilt from the database: its seats get the whole state.
            if (!loaded(game, Clock::now())) return;
            for (const ConnectionId member : g.members)
                if (const auto c = connections_.find(member); c != connections_.end())
                    answer(member, stateMessage(game, g, c->second.seat));
        }
    } catch (const StoreUnavailable&) {
        g.room.reset();  // rebuilt once the database answers again
    }
}

void Hub::catchUpAll() {
    // The names are copied first, because storedElsewhere() can erase games from the map that
    // would be walked.
    std::vector<std::string> names;
    for (const auto& [name, g] : games_)
        names.push_back(name);
    for (const std::string& name : names)
        storedElsewhere(name, std::numeric_limits<std::int64_t>::max());
}

// Finds games whose news passed this process by. It asks for the latest numbers of the settled
// games with members here in one read, then passes on those where the database is ahead.
void Hub::sweep() {
    std::vector<std::string> held;
    for (const auto& [name, g] : games_)
        if (g.room && !g.members.empty() && !unsettled(name)) held.push_back(name);
    std::map<std::string, std::int64_t> latest;
    try {
        latest = timedRead([&] { return store_.latestSeqs(held); });
    } catch (const StoreUnavailable&) {
        // Nothing was changed, so a later sweep can ask again.
        return;
    }
    for (const auto& [name, seq] : latest)
        if (const auto it = games_.find(name);
            it != games_.end() && it->second.room && it->second.room->seq() < seq)
            storedElsewhere(name, seq);
}

void Hub::probeDatabase() {
    // Shares the lock with reads and commits, so the probe waits for a running commit.
    const std::lock_guard lock(storeUse_);
    metrics_.databaseUp = store_.reachable();
}

void Hub::removeFinishedGames(std::chrono::seconds age) {
    std::vector<std::string> removed;
    try {
        removed = timedRead([&] { return store_.removeFinished(age); });
    } catch (const StoreUnavailable&) {
        return;
    }
    for (const std::string& game : removed) {
        // A game that still has members here stays in memory although its rows are gone.
        if (const auto it = games_.find(game);
            it != games_.end() && it->second.members.empty() && !unsettled(game))
            games_.erase(it);
        event("removed", {{"game", game}});
    }
    metrics_.gamesInPlay = static_cast<std::int64_t>(games_.size());
}

std::string Hub::stateMessage(const std::string& game, Game& g, int seat) {
    // Written once and used twice, so that the hash belongs to the very text the player receives.
    const std::string snapshot = g.room->snapshot();
    return json::serialize(json::object{{"type", "state"},
                                        {"game", game},
                                        {"seat", seat},
                                        {"seq", g.room->seq()},
                                        {"language", g.room->options().language},
                                        {"snapshot", base64Encode(snapshot)},
                                        {"hash", hashText(snapshotHash(snapshot))}});
}

// Nothing is sent from here: the answer joins the queue, which keeps the order even for a pong.
// The game names the writes it depends on.
void Hub::answer(ConnectionId to, std::string text, std::string game, Kind kind) {
    pending_.push_back({to, std::move(text), std::move(game), kind});
}

void Hub::error(ConnectionId to, std::string_view code, std::string_view message,
                const std::int64_t* seq) {
    metrics_.countRefusal(code);
    json::object o{{"type", "error"}, {"code", code}, {"message", message}};
    // Repeats the command's number, so that the client can tell which of its commands was refused.
    if (seq) o["seq"] = *seq;
    answer(to, json::serialize(o));
}

bool Hub::unsettled(const std::string& game) const {
    return batch_.count(game) || (committing_ && committing_->batch.count(game));
}

void Hub::flush() {
    // settle() calls flush() again at its end, so the waiting batch is not forgotten.
    if (committing_) return;  // this batch follows once that one is settled
    if (batch_.empty()) {
        // The list is swapped out first, so that whatever is queued during delivery goes into a
        // fresh one and does not disturb the loop.
        std::vector<Answer> answers;
        answers.swap(pending_);
        for (Answer& a : answers)
            deliver(a);
        // Reached with no batch gathered and no commit under way. The callbacks are swapped out
        // too, since one of them may register another.
        std::vector<std::function<void()>> waiting;
        waiting.swap(whenSettled_);
        for (const auto& then : waiting)
            then();
        return;
    }
    // Only the rows go to the commit; the games' cores stay on this thread.
    const auto commit = std::make_shared<Commit>();
    commit->batch.swap(batch_);
    commit->answers.swap(pending_);
    // Keeps the batch in sight of unsettled() while it is being written. Both functions below
    // share the ownership.
    committing_ = commit;
    auto store = [this, commit] {
        const std::lock_guard lock(storeUse_);
        const Clock::time_point start = Clock::now();
        try {
            commit->result = store_.commit(commit->batch);
        } catch (const std::exception&) {
            commit->result = {false, {}};
        }
        commit->seconds = std::chrono::duration<double>(Clock::now() - start).count();
    };
    auto done = [this, commit] { settle(*commit); };
    // With a runner the store's work may happen on another thread, while done touches the games
    // and has to come back to the hub's. Without one both run here, and settle() is over before
    // flush() returns.
    if (runner_) {
        runner_->run(std::move(store), std::move(done));
    } else {
        store();
        done();
    }
}

// Calls then once nothing is left to store, which may be before this returns. If a commit is under
// way it waits for that one and for the batches that follow it.
void Hub::whenSettled(std::function<void()> then) {
    whenSettled_.push_back(std::move(then));
    flush();
}

// Rewrites a held answer in place as an error for the same connection. A conflict means that
// another process took the number; otherwise the database failed. Only a command's answer has a
// number above 0 to repeat.
void Hub::refuseUnstored(Answer& a, bool conflict) {
    const std::string code = conflict ? "out-of-step" : "server-error";
    metrics_.countRefusal(code);
    json::object o{{"type", "error"},
                   {"code", code},
                   {"message", conflict ? "another server took this command's number first"
                                        : "the database is unavailable: nothing was stored, "
                                          "try again"}};
    if (a.seq > 0) o["seq"] = a.seq;
    a.text = json::serialize(o);
}

void Hub::settle(Commit& done) {
    // Comes first, because unsettled() would still count this batch and the flush() at the end
    // would return at once. done stays valid, as the callback that called settle() shares its
    // ownership.
    committing_.reset();
    const CommitResult& result = done.result;
    metrics_.databaseCommit.observe(done.seconds);
    metrics_.databaseUp = result.ok;
    std::set<std::string> unstored;
    for (const auto& [game, writes] : done.batch) {
        // False for the whole batch when the database failed, otherwise just for the games that
        // are out of step.
        if (!result.stored(game)) {
            unstored.insert(game);
            // Its game in memory is ahead of the database: rebuilt from what is stored when
            // next asked for.
            if (const auto it = games_.find(game); it != games_.end()) it->second.room.reset();
            event(result.ok ? "out-of-step" : "not-stored", {{"game", game}});
            continue;
        }
        if (writes.created) continue;  // logged when made
        for (const StoredCommand& c : writes.commands)
            event("command", {{"game", game}, {"seq", c.seq}, {"seat", c.seat}, {"line", c.line}});
        if (writes.finished) event("finished", {{"game", game}});
    }
    for (Answer& a : done.answers) {
        if (!a.game.empty() && unstored.count(a.game)) {
            if (a.kind == Kind::ToOther) continue;
            // When result.ok holds, an unstored game can only be one that is out of step, so the
            // flag doubles as the conflict.
            refuseUnstored(a, result.ok);
        } else if (a.seq > 0 && a.kind == Kind::ToSender) {
            metrics_.commandsAccepted.fetch_add(1, std::memory_order_relaxed);
            metrics_.commandLatency.observe(
                std::chrono::duration<double>(Clock::now() - a.received).count());
        }
        deliver(a);
    }
    // What gathered meanwhile of those games was played on writes that are not stored: it goes
    // the same way, and nobody hears of it.
    for (const std::string& game : unstored)
        batch_.erase(game);
    // Answers that name no game or a stored one stay in the queue in their order.
    std::erase_if(pending_, [&](Answer& a) {
        if (a.game.empty() || !unstored.count(a.game)) return false;
        if (a.kind == Kind::ToOther) return true;
        refuseUnstored(a, result.ok);
        return false;
    });
    // Games another process moved on: their seats here get the state the database holds.
    if (result.ok) lateNews_.insert(unstored.begin(), unstored.end());
    std::set<std::string> late;
    // Takes out the news that can be handled now. A game that is already in the next batch keeps
    // its place until that one is settled as well.
    std::erase_if(lateNews_, [&](const std::string& game) {
        if (unsettled(game)) return false;
        late.insert(game);
        return true;
    });
    for (const std::string& game : late)
        storedElsewhere(game, std::numeric_limits<std::int64_t>::max());
    // Starts the batch that gathered during this commit or, if there is none, sends the remaining
    // answers and runs the whenSettled() callbacks.
    flush();
}

void Hub::deliver(Answer& a) {
    if (a.text.empty())
        outbox_->close(a.to);
    else
        outbox_->send(a.to, std::move(a.text));
}

void Hub::dropIdleGames(Clock::time_point now) {
    // Gathered writes are sent on first; without a runner they are settled on return, so they keep
    // no idle game in memory.
    flush();
    for (auto it = games_.begin(); it != games_.end();) {
        // A game someone holds is in use: its idle time begins when the last one leaves.
        if (!it->second.members.empty()) it->second.lastUsed = now;
        // Unsettled games stay, because a dropped one is rebuilt from the database, which does not
        // have their latest commands yet.
        if (it->second.members.empty() && now - it->second.lastUsed >= limits_.idleGame &&
            !unsettled(it->first)) {
            event("dropped", {{"game", it->first}});
            it = games_.erase(it);
        } else {
            ++it;
        }
    }
    metrics_.gamesInPlay = static_cast<std::int64_t>(games_.size());
    // Addresses whose last new game is an hour old are forgotten.
    std::erase_if(gamesByAddress_, [now](const auto& entry) {
        // The newest time decides: with games made 90 and 20 minutes ago the address stays, and
        // create() drops the older time when it next counts.
        return entry.second.empty() || now - entry.second.back() >= std::chrono::hours(1);
    });
}

}  // namespace volpara::server
