// Seeded games replay exactly: the saved file after every month of many whole games folds into
// running hashes that must equal a committed table. The rules depend on exact rounding and on
// the order of the generator's draws, so a change meant only to make the month faster, or a
// port, proves here that it changed nothing.
//
// To write the table anew after a deliberate change of the rules:
//   VOLPARA_MONTH_HASHES_OUT=/tmp/h build/tests/volpara_tests --gtest_filter='SeededGames.*'
//   sort /tmp/h > tests/core/data/month_hashes.txt

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "setup/new_game.h"
#include "setup/saved_game.h"
#include "simulation/game.h"
#include "simulation/no_window.h"
#include "simulation/turn.h"
#include "state/map_catalogue.h"
#include "test_setup_temp_dir.h"

namespace volpara {
namespace {

constexpr int gamesPerKind = 7;
constexpr int months = 300;
constexpr int checkpointEvery = 25;

struct GameKind {
    int map;
    bool pro;
    bool twoPlayers;
};

std::uint64_t fnv1a(std::uint64_t hash, const std::string& bytes) {
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Every other game the players set up a little trade of their own before the first month:
// warehouses, a second brand, standing orders for beer and money.
void equipPlayer(GameState& s, int p) {
    if (p < 0) return;
    s.brandQuality[p][1] = 0.6f;
    s.brandCostFactor[p][1] = 1.5f;
    int order = 0;
    for (int k = 0; k < cityCount; ++k) {
        s.price[p][1][k] = 2.0f;
        if (k == p || (k + p) % 3 != 0) continue;
        s.hasWarehouse[p][k] = true;
        s.capacity[p][1][k] = 800;
        s.stock[p][1][k] = 800;
        s.standingOrders[p][static_cast<std::size_t>(order++)] = {0, p, k, 150};
    }
    s.standingOrders[p][static_cast<std::size_t>(order)] = {orderMoney, p, (p + 3) % cityCount,
                                                            300};
}

// One line of the table: the game, then the running hash after every checkpoint month.
std::string playAndHash(const GameKind& kind, std::uint32_t seed, bool equipped,
                        const std::string& settingsPath) {
    NoWindow window;
    Game game;
    game.hooks = &window;
    game.settings = SettingsFile(settingsPath);
    game.ui.showStandings = false;
    GameState& s = game.state;
    fillMonthNames(s);
    game.random.seed(seed);
    startNewGame(s, game.ui, game.random,
                 {.map = kind.map, .proMode = kind.pro, .twoPlayers = kind.twoPlayers});
    if (equipped) {
        equipPlayer(s, s.player1Company);
        equipPlayer(s, s.player2Company);
    }
    std::ostringstream line;
    line << kind.map << ' ' << kind.pro << ' ' << kind.twoPlayers << ' ' << seed;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (int month = 1; month <= months; ++month) {
        // In a two-player game the second player's press runs the month.
        endTurn(game);
        if (s.twoPlayerMode && s.currentCompany != s.player1Company) endTurn(game);
        hash = fnv1a(hash, writeSavedGame(s));
        if (month % checkpointEvery == 0) {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
            line << ' ' << hex;
        }
    }
    return line.str();
}

// The first four fields of a line: map, strength, players, seed.
std::string gameOf(const std::string& line) {
    std::istringstream fields(line);
    std::string map, pro, two, seed;
    fields >> map >> pro >> two >> seed;
    return map + ' ' + pro + ' ' + two + ' ' + seed;
}

std::map<std::string, std::string> committedTable() {
    std::map<std::string, std::string> table;
    std::ifstream in(VOLPARA_TEST_DATA "/month_hashes.txt");
    std::string line;
    while (std::getline(in, line))
        table[gameOf(line)] = line;
    return table;
}

class SeededGames : public ::testing::TestWithParam<GameKind> {};

TEST_P(SeededGames, ReplayTheCommittedMonthHashes) {
    const GameKind kind = GetParam();
    test::TempDir dir;
    const char* out = std::getenv("VOLPARA_MONTH_HASHES_OUT");
    static const std::map<std::string, std::string> table = committedTable();
    for (int g = 0; g < gamesPerKind; ++g) {
        const auto seed = static_cast<std::uint32_t>(4001 + 97 * g + 1000 * kind.map);
        const std::string line = playAndHash(kind, seed, g % 2 == 1, dir.file("settings.ini"));
        if (out != nullptr) {
            std::ofstream(out, std::ios::app) << line << '\n';
            continue;
        }
        const auto found = table.find(gameOf(line));
        ASSERT_NE(found, table.end()) << "no committed line for " << gameOf(line);
        // Each hash covers every month up to its checkpoint, so the first differing one
        // names the stretch of months where the game went another way.
        EXPECT_EQ(found->second, line) << "checkpoints every " << checkpointEvery << " months";
    }
}

std::vector<GameKind> allKinds() {
    std::vector<GameKind> kinds;
    for (int map = 1; map <= mapCount; ++map)
        for (const bool pro : {false, true})
            for (const bool two : {false, true})
                kinds.push_back({map, pro, two});
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(, SeededGames, ::testing::ValuesIn(allKinds()),
                         [](const ::testing::TestParamInfo<GameKind>& info) {
                             const GameKind& k = info.param;
                             return "Map" + std::to_string(k.map) + (k.pro ? "Pro" : "Normal") +
                                    (k.twoPlayers ? "TwoPlayers" : "OnePlayer");
                         });

}  // namespace
}  // namespace volpara
