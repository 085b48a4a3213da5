#pragma once

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/script_runner.h"
#include "setup/base64.h"
#include "setup/settings_file.h"
#include "tests/server/ws_client.h"
#include "ui/snapshot.h"

namespace volpara::server::test {

// One player's device in a test: a WebSocket to the server and a core of its own, which plays
// its own commands at once and the other seat's as they are accepted.
struct NetworkPlayer {
    std::ostringstream transcript;
    headless::ScriptRunner runner{transcript,
                                  SettingsFile(std::make_shared<MemorySettingsStorage>()), 0};
    std::unique_ptr<WsClient> client;
    std::string game;
    std::string secret;
    int seat = 0;
    std::int64_t seq = 0;

    void connect(unsigned short port) { client = std::make_unique<WsClient>(port); }

    // Joins its seat and takes the game as the server holds it.
    void join() {
        client->send({{"type", "join"}, {"game", game}, {"seat", seat}, {"secret", secret}});
        load(client->receive());
    }
    void load(const json::object& state) {
        if (state.at("type").as_string() != "state")
            throw std::runtime_error("expected a state, got " + json::serialize(state));
        GameSnapshot snapshot;
        const std::optional<std::string> bytes =
            base64Decode(std::string(state.at("snapshot").as_string()));
        if (!bytes || !readSnapshot(*bytes, snapshot))
            throw std::runtime_error("a damaged snapshot");
        runner.window().restore(snapshot);
        seq = state.at("seq").as_int64();
        if (hash() != state.at("hash").as_string()) throw std::runtime_error("hash differs");
    }
    bool inTurn() {
        const GameState& s = runner.window().game().state;
        return runner.window().game().ui.gameRunning &&
               s.currentCompany == (seat == 1 ? s.player1Company : s.player2Company);
    }
    std::string hash() { return hashText(snapshotHash(writeSnapshot(runner.window().snapshot()))); }
    Controls& controls() { return runner.window().controls(); }
};

// Creates a game on the server and seats both players in it.
inline void startGame(unsigned short port, NetworkPlayer& one, NetworkPlayer& two,
                      const std::string& name1 = "Anna", const std::string& name2 = "Ben") {
    one.connect(port);
    one.client->send({{"type", "create"},
                      {"options",
                       {{"map", 2},
                        {"pro", false},
                        {"build", true},
                        {"events", true},
                        {"name1", name1},
                        {"name2", name2}}}});
    const json::object created = one.client->receive();
    if (created.at("type").as_string() != "created")
        throw std::runtime_error("not created: " + json::serialize(created));
    one.game = two.game = std::string(created.at("game").as_string());
    one.secret = std::string(created.at("secrets").as_array()[0].as_string());
    two.secret = std::string(created.at("secrets").as_array()[1].as_string());
    one.seat = 1;
    two.seat = 2;
    one.join();
    two.connect(port);
    two.join();
}

// What a player in turn does: a few actions of the strip, now and then a box answered, then
// "Nächste Runde". Each action is a list of lines with the answers of the questions it raises.
struct Action {
    std::string line;
    std::vector<std::string> answers;
};

inline std::vector<Action> turnActions(std::mt19937& random) {
    std::vector<Action> actions;
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = pick(4); i > 0; --i) {
        switch (pick(5)) {
            case 0:
                actions.push_back(
                    {"mouse left " + std::to_string(pick(800)) + " " + std::to_string(pick(400)),
                     {}});
                break;
            case 1:
                actions.push_back({"click Button6", {}});
                actions.push_back({"type Edit2 \"" + std::to_string(1 + pick(4)) + "," +
                                       std::to_string(pick(10)) + "0\"",
                                   {}});
                actions.push_back({"click Button9", {}});
                break;
            case 2:
                actions.push_back({"click Button1", {}});
                actions.push_back({"select ListBox1 *", {}});  // its first entry, once it shows
                actions.push_back({"click Button9", {}});
                break;
            case 3:
                actions.push_back({"click Button7", {pick(2) == 0 ? "yes" : "no"}});
                actions.push_back({"click Button10", {}});
                break;
            default:
                actions.push_back({"menu MarketShares1", {}});
                actions.push_back({"click Button10", {}});
                break;
        }
    }
    actions.push_back({"next", {}});
    return actions;
}

}  // namespace volpara::server::test
