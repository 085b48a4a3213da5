// The server's message handling on arbitrary messages from three connections, two of them in
// the seats of a game, with commits that end (or fail) at arbitrary moments between them:
// nothing crashes, every message gets an answer or a close, every command anyone heard accepted
// is the one stored under its number, and the game as the server holds it is the stored one and
// one that its seats can load.
#include <boost/json.hpp>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "server/hub.h"
#include "server/memory_store.h"
#include "setup/base64.h"
#include "ui/snapshot.h"

namespace {

namespace json = boost::json;
using namespace volpara::server;

struct Collector : Outbox {
    std::string last;
    std::map<ConnectionId, int> answers;
    std::map<std::int64_t, std::string> accepted;  // the hash each command number was told with
    void send(ConnectionId to, std::string text) override {
        ++answers[to];
        if (text.find(R"("type":"accepted")") != std::string::npos) {
            const json::object m = json::parse(text).as_object();
            const std::string hash(m.at("hash").as_string());
            const auto [it, fresh] = accepted.emplace(m.at("seq").as_int64(), hash);
            if (!fresh && it->second != hash) __builtin_trap();  // one number, two commands
        }
        last = std::move(text);
    }
    void close(ConnectionId to) override { ++answers[to]; }
};

// Commits held until the input lets one end, as on a slow disk.
struct HeldCommits : CommitRunner {
    std::deque<std::pair<std::function<void()>, std::function<void()>>> queued;
    void run(std::function<void()> commit, std::function<void()> done) override {
        queued.emplace_back(std::move(commit), std::move(done));
    }
    void finishOne() {
        if (queued.empty()) return;
        auto [commit, done] = std::move(queued.front());
        queued.pop_front();
        commit();
        done();
    }
};

void replaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStore store;
    Limits limits;
    limits.messagesPerSecond = 1000;
    limits.messagesPerMinute = 100000;
    Hub hub(store, limits);
    Collector out;
    hub.setOutbox(out);
    Clock::time_point now{};
    for (ConnectionId id = 1; id <= 3; ++id)
        hub.opened(id, "192.0.2." + std::to_string(id));

    hub.received(1,
                 R"({"type":"create","options":{"map":1,"pro":false,"build":true,)"
                 R"("events":true,"name1":"A","name2":"B"}})",
                 now);
    hub.flush();
    const json::object created = json::parse(out.last).as_object();
    const std::string game(created.at("game").as_string());
    const std::string secret1(created.at("secrets").as_array()[0].as_string());
    const std::string secret2(created.at("secrets").as_array()[1].as_string());
    for (int seat = 1; seat <= 2; ++seat) {
        hub.received(static_cast<ConnectionId>(seat),
                     json::serialize(json::object{{"type", "join"},
                                                  {"game", game},
                                                  {"seat", seat},
                                                  {"secret", seat == 1 ? secret1 : secret2}}),
                     now);
        hub.flush();
    }

    HeldCommits commits;
    hub.setCommitRunner(&commits);
    std::map<ConnectionId, int> sent;

    // One message a line: its first byte picks the connection and, with bit 0x40, lets the
    // oldest commit end first, failing with bit 0x80; $GAME, $SECRET1 and $SECRET2 stand for
    // the game's id and the seats' secrets.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    int messages = 0;
    while (start < input.size() && messages < 64) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const unsigned char first = static_cast<unsigned char>(line.front());
        const ConnectionId id = 1 + first % 3;
        if (first & 0x40) {
            store.failCommits = (first & 0x80) != 0;
            commits.finishOne();
            store.failCommits = false;
        }
        std::string message(line.substr(1));
        replaceAll(message, "$GAME", game);
        replaceAll(message, "$SECRET1", secret1);
        replaceAll(message, "$SECRET2", secret2);
        hub.received(id, message, now);
        hub.flush();
        ++sent[id];
        now += std::chrono::milliseconds(first);
        ++messages;
    }

    while (!commits.queued.empty())
        commits.finishOne();
    for (const auto& [id, count] : sent)
        if (out.answers[id] < count) __builtin_trap();  // a message that got no answer at all
    const std::vector<StoredCommand> stored = store.commandsAfter(game, 0);
    for (const auto& [seq, hash] : out.accepted)
        if (seq < 1 || seq > static_cast<std::int64_t>(stored.size()) ||
            stored[static_cast<std::size_t>(seq - 1)].hash != hash)
            __builtin_trap();  // told accepted, but not what is stored

    // The game still loads as the seats would load it, and as it is stored.
    hub.received(3,
                 json::serialize(json::object{
                     {"type", "join"}, {"game", game}, {"seat", 1}, {"secret", secret1}}),
                 now);
    hub.flush();
    const json::object state = json::parse(out.last).as_object();
    if (state.at("type").as_string() != "state") __builtin_trap();
    if (state.at("seq").as_int64() != static_cast<std::int64_t>(stored.size())) __builtin_trap();
    volpara::GameSnapshot snapshot;
    const auto bytes = volpara::base64Decode(std::string(state.at("snapshot").as_string()));
    if (!bytes || !volpara::readSnapshot(*bytes, snapshot)) __builtin_trap();
    return 0;
}
