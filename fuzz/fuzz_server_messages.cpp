// The server's message handling on arbitrary messages from three connections, two of them in
// the seats of a game: nothing crashes, every message gets an answer or a close, and the game
// as the server holds it stays one that its seats can load.
#include <boost/json.hpp>
#include <cstddef>
#include <cstdint>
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
    int answers = 0;
    void send(ConnectionId, std::string text) override {
        ++answers;
        last = std::move(text);
    }
    void close(ConnectionId) override { ++answers; }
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

    // One message a line: its first byte picks the connection, $GAME, $SECRET1 and $SECRET2
    // stand for the game's id and the seats' secrets.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    int messages = 0;
    while (start < input.size() && messages < 64) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const ConnectionId id = 1 + static_cast<unsigned char>(line.front()) % 3;
        std::string message(line.substr(1));
        replaceAll(message, "$GAME", game);
        replaceAll(message, "$SECRET1", secret1);
        replaceAll(message, "$SECRET2", secret2);
        const int before = out.answers;
        hub.received(id, message, now);
        hub.flush();
        if (out.answers == before) __builtin_trap();  // a message that got no answer at all
        now += std::chrono::milliseconds(static_cast<unsigned char>(line.front()));
        ++messages;
    }

    // The game still loads as the seats would load it.
    hub.received(3,
                 json::serialize(json::object{
                     {"type", "join"}, {"game", game}, {"seat", 1}, {"secret", secret1}}),
                 now);
    hub.flush();
    const json::object state = json::parse(out.last).as_object();
    if (state.at("type").as_string() != "state") __builtin_trap();
    volpara::GameSnapshot snapshot;
    const auto bytes = volpara::base64Decode(std::string(state.at("snapshot").as_string()));
    if (!bytes || !volpara::readSnapshot(*bytes, snapshot)) __builtin_trap();
    return 0;
}
