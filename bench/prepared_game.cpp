/*
 * Builds the game positions the benchmarks start from. A new game on a fixed seed has its current
 * company equipped with goods and orders, and a later month is reached by playing real turns, not
 * by writing state. Each month asked for is kept in a static map, and the full board is a copy of
 * the month-25 entry with its gaps filled. Callers share these constant games, so they must copy
 * one before playing on.
 */
#include "prepared_game.h"

#include <filesystem>
#include <map>

#include "simulation/turn.h"
#include "state/map_catalogue.h"

namespace volpara::bench {
namespace {

void equipPlayer(GameState& s) {
    const int p = s.currentCompany;
    s.brandQuality[p][1] = 1.0f;
    s.brandCostFactor[p][1] = 2.0f;
    for (int k = 0; k < cityCount; ++k) {
        s.price[p][1][k] = 2.8f;
        s.money[p][k] += 100000;
    }
    for (int k : {2, 3, 5, 9}) {
        s.hasWarehouse[p][k] = true;
        s.capacity[p][0][k] = 3000;
        s.capacity[p][1][k] = 2000;
        s.stock[p][0][k] = 3000;
        s.stock[p][1][k] = 2000;
        s.underConstruction[p][1][k] = {0, 500, 0};
    }
    s.standingOrders[p][0] = {0, 2, 4, 800};
    s.standingOrders[p][1] = {1, 3, 6, 500};
    s.standingOrders[p][2] = {orderMoney, 9, 7, 2000};
    s.standingOrders[p][3] = {0, 5, 8, 400};
}

Game newGame() {
    Game game = seededGame({.map = 1});
    equipPlayer(game.state);
    return game;
}

void fillBoard(GameState& s) {
    const int p = s.currentCompany;
    for (int c = 0; c < companyCount; ++c) {
        for (int b = 0; b < brandSlots; ++b) {
            // A reference into the state, so the price below uses the quality just set. Slot 0 has
            // to come first, as the others derive from it: quality 1.0 there gives an empty slot 1
            // quality 1.2 and price 3.6.
            float& q = s.brandQuality[c][b];
            // New slots get brands a little apart from the founding one, as firms develop them.
            if (q == 0) q = s.brandQuality[c][0] + (b == 1 ? 0.2f : -0.2f);
            if (s.brandCostFactor[c][b] == 0) s.brandCostFactor[c][b] = 1.5f;
            for (int k = 0; k < cityCount; ++k) {
                if (s.price[c][b][k] == 0) s.price[c][b][k] = 3 * q;
                if (s.capacity[c][b][k] < 1000) s.capacity[c][b][k] = 1000;
                s.stock[c][b][k] = s.capacity[c][b][k];
            }
        }
        for (int k = 0; k < cityCount; ++k)
            s.hasWarehouse[c][k] = true;
    }
    for (int slot = 0; slot < orderSlots; ++slot) {
        // Slots 0 to 7 get the kinds 0, 1, 2, orderMoney, 1, 2, 0, orderMoney.
        const int kind = slot % 4 == 3 ? orderMoney : slot % 3;
        s.standingOrders[p][slot] = {kind, slot, (slot + 3) % cityCount, 200 + 50 * slot};
    }
}

}  // namespace

Game seededGame(const NewGameOptions& options) {
    Game game;
    game.settings = SettingsFile(
        (std::filesystem::temp_directory_path() / "volpara-bench-unused.ini").string());
    game.ui.showStandings = false;
    // Has to precede startNewGame, which is handed this generator.
    game.random.seed(20260101);
    fillMonthNames(game.state);
    startNewGame(game.state, game.ui, game.random, options);
    return game;
}

const Game& preparedGame(int month) {
    static std::map<int, Game> games;
    auto found = games.find(month);
    if (found != games.end()) return found->second;
    Game game = newGame();
    // Month 25 takes 24 turns; month 1 takes none.
    for (int m = 1; m < month; ++m)
        endTurn(game);
    // Map nodes stay put when others are added, so references returned earlier remain valid.
    return games.emplace(month, std::move(game)).first->second;
}

const Game& fullBoard() {
    static const Game game = [] {
        Game g = preparedGame(25);
        fillBoard(g.state);
        return g;
    }();
    return game;
}

bool stillRunning(const GameState& s) {
    for (int c = 0; c < companyCount; ++c)
        if (!isHuman(s, c) && s.brandQuality[c][0] != 0) return true;
    return false;
}

}  // namespace volpara::bench
