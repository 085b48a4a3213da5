#include "server/hub.h"

#include <boost/json.hpp>
#include <charconv>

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

bool isHexId(std::string_view s, std::size_t length) {
    return s.size() == length && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::uint32_t randomSeed() {
    const std::string hex = randomHex(4);
    std::uint32_t seed = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), seed, 16);
    return seed;
}

}  // namespace

Hub::Hub(GameStore& store, Limits limits) : store_(store), limits_(limits) {}

void Hub::opened(ConnectionId connection, std::string address) {
    connections_[connection].address = std::move(address);
}

void Hub::closed(ConnectionId connection) {
    const auto it = connections_.find(connection);
    if (it == connections_.end()) return;
    leave(connection, it->second);
    connections_.erase(it);
}

void Hub::leave(ConnectionId id, Connection& c) {
    if (const auto g = games_.find(c.game); g != games_.end()) g->second.members.erase(id);
    c.game.clear();
    c.seat = 0;
}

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
        pending_.push_back({id, {}, {}});  // the close, after what came before
        return;
    }
    if (!withinRate(c, now)) {
        error(id, "rate-limited", "too many messages");
        pending_.push_back({id, {}, {}});
        return;
    }
    handle(id, c, message, now);
}

void Hub::handle(ConnectionId id, Connection& c, std::string_view message, Clock::time_point now) {
    boost::system::error_code parseError;
    json::parse_options options;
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

    Game* g = c.game.empty() ? nullptr : loaded(c.game, now);
    if (!g) return error(id, "not-joined", "join a game first");
    if (*type == "command") return command(id, c, *o, now);
    if (*type == "snapshot") return answer(id, stateMessage(c.game, *g, c.seat), c.game);
    answer(id,
           json::serialize(json::object{{"type", "savedGame"},
                                        {"seq", g->room->seq()},
                                        {"data", base64Encode(g->room->savedGame())}}),
           c.game);
}

void Hub::create(ConnectionId id, Connection& c, const json::object& message,
                 Clock::time_point now) {
    const json::value* given = message.if_contains("options");
    const std::optional<GameOptions> options =
        given && given->is_object() ? parseOptions(json::serialize(*given)) : std::nullopt;
    if (!options) return error(id, "bad-message", "the options of a new game are wrong");

    std::deque<Clock::time_point>& made = gamesByAddress_[c.address];
    while (!made.empty() && now - made.front() >= std::chrono::hours(1))
        made.pop_front();
    if (static_cast<int>(made.size()) >= limits_.gamesPerAddressAndHour)
        return error(id, "too-many-games", "too many new games from this address");

    std::string game = randomHex(gameIdBytes);
    while (games_.count(game) || store_.load(game))
        game = randomHex(gameIdBytes);
    const std::array<std::string, 2> secrets = {randomHex(secretBytes), randomHex(secretBytes)};

    Game& g = games_[game];
    g.room = std::make_unique<GameRoom>(*options, randomSeed());
    g.secretHashes = {secretHash(secrets[0]), secretHash(secrets[1])};
    g.lastUsed = now;
    store_.begin();
    store_.addGame(game, {*options, g.secretHashes, 0, g.room->snapshot(), {}});
    batchGames_.insert(game);
    made.push_back(now);
    answer(
        id,
        json::serialize(json::object{
            {"type", "created"}, {"game", game}, {"secrets", json::array{secrets[0], secrets[1]}}}),
        game);
}

Hub::Game* Hub::loaded(const std::string& game, Clock::time_point now) {
    auto it = games_.find(game);
    if (it == games_.end()) {
        std::optional<StoredGame> stored = store_.load(game);
        if (!stored) return nullptr;
        try {
            Game g;
            g.room = std::make_unique<GameRoom>(*stored);
            g.secretHashes = stored->secretHashes;
            it = games_.emplace(game, std::move(g)).first;
        } catch (const std::exception&) {
            return nullptr;
        }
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
    Game* g = loaded(text(*game), now);
    if (!g || !secretMatches(*secret, g->secretHashes[static_cast<std::size_t>(*seat - 1)]))
        return error(id, "no-game", noGame);
    leave(id, c);
    c.game = text(*game);
    c.seat = static_cast<int>(*seat);
    g->members.insert(id);
    answer(id, stateMessage(c.game, *g, c.seat), c.game);
}

void Hub::command(ConnectionId id, Connection& c, const json::object& message,
                  Clock::time_point now) {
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
    if (*seq != room.seq() + 1)
        return error(id, "out-of-step", "expected command " + std::to_string(room.seq() + 1), seq);
    const Outcome outcome = room.apply(c.seat, text(*line), answers);
    if (outcome.refusal != Refusal::None) return error(id, "refused", outcome.message, seq);

    store_.begin();
    store_.addCommand(c.game, {room.seq(), c.seat, text(*line), answers});
    const std::string snapshot = room.snapshot();
    if (outcome.newMonth) store_.addSnapshot(c.game, room.seq(), snapshot);
    batchGames_.insert(c.game);
    json::array answerList;
    for (const std::string& a : answers)
        answerList.push_back(json::string(a));
    const std::string accepted =
        json::serialize(json::object{{"type", "accepted"},
                                     {"seq", room.seq()},
                                     {"seat", c.seat},
                                     {"line", text(*line)},
                                     {"answers", std::move(answerList)},
                                     {"hash", hashText(snapshotHash(snapshot))}});
    for (const ConnectionId member : g.members)
        answer(member, accepted, c.game);
}

std::string Hub::stateMessage(const std::string& game, Game& g, int seat) {
    const std::string snapshot = g.room->snapshot();
    return json::serialize(json::object{{"type", "state"},
                                        {"game", game},
                                        {"seat", seat},
                                        {"seq", g.room->seq()},
                                        {"language", g.room->options().language},
                                        {"snapshot", base64Encode(snapshot)},
                                        {"hash", hashText(snapshotHash(snapshot))}});
}

void Hub::answer(ConnectionId to, std::string text, std::string game) {
    pending_.push_back({to, std::move(text), std::move(game)});
}

void Hub::error(ConnectionId to, std::string_view code, std::string_view message,
                const std::int64_t* seq) {
    json::object o{{"type", "error"}, {"code", code}, {"message", message}};
    if (seq) o["seq"] = *seq;
    answer(to, json::serialize(o));
}

void Hub::flush() {
    if (!batchGames_.empty() && !store_.commit()) {
        // Nothing of the batch is stored: its games leave memory, to be rebuilt from what is,
        // and whoever was to hear of them learns that nothing was accepted.
        for (const std::string& game : batchGames_)
            games_.erase(game);
        for (Answer& a : pending_) {
            if (a.game.empty() || !batchGames_.count(a.game)) continue;
            a.game.clear();
            a.text = R"({"type":"error","code":"server-error","message":"nothing was stored"})";
        }
        for (auto& [id, c] : connections_)
            if (batchGames_.count(c.game)) c.game.clear();
    }
    batchGames_.clear();
    std::vector<Answer> answers;
    answers.swap(pending_);
    for (Answer& a : answers) {
        if (a.text.empty())
            outbox_->close(a.to);
        else
            outbox_->send(a.to, std::move(a.text));
    }
}

void Hub::dropIdleGames(Clock::time_point now) {
    flush();
    for (auto it = games_.begin(); it != games_.end();) {
        if (it->second.members.empty() && now - it->second.lastUsed >= limits_.idleGame)
            it = games_.erase(it);
        else
            ++it;
    }
}

}  // namespace volpara::server
