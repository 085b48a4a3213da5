// What one press of "Nächste Runde" and one save-and-load cost in the middle of a game.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "allocation_counter.h"
#include "setup/new_game.h"
#include "setup/saved_game.h"
#include "simulation/game.h"
#include "simulation/no_window.h"
#include "simulation/turn.h"
#include "state/map_catalogue.h"

namespace volpara {
namespace {

// A window that is not there; it counts the messages a month would show.
class NullHooks final : public NoWindow {
  public:
    long long messages = 0;
    void message(MessageIcon, const std::string&, const std::string&) override { ++messages; }
};

NullHooks nullHooks;

// A seeded one-player game on map 1 after two years: the player has breweries of two brands,
// warehouses and standing orders, the nine computer firms have built up as they do.
struct MidGame {
    Game game;

    MidGame() {
        game.settings = SettingsFile(
            (std::filesystem::temp_directory_path() / "volpara-bench-unused.ini").string());
        game.hooks = &nullHooks;
        game.ui.showStandings = 0;
        game.random.seed(20260101);
        fillMonthNames(game.state);
        startNewGame(game.state, game.ui, game.random, {.map = 1});
        equipPlayer();
        for (int month = 0; month < 24; ++month)
            Button8Click(game);
    }

    void equipPlayer() {
        GameState& s = game.state;
        const int p = s.currentCompany;
        s.brandQuality[p][1] = 1.0f;
        s.brandCostFactor[p][1] = 2.0f;
        for (int k = 0; k < cityCount; ++k) {
            s.price[p][1][k] = 2.8f;
            s.money[p][k] += 100000;
        }
        for (int k : {2, 3, 5, 9}) {
            s.hasWarehouse[p][k] = 1;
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

    bool stillRunning() const {
        for (int c = 0; c < companyCount; ++c)
            if (c != game.state.currentCompany && game.state.brandQuality[c][0] != 0) return true;
        return false;
    }
};

const MidGame& midGame() {
    static const MidGame prepared;
    return prepared;
}

void describe(benchmark::State& state, const GameState& s) {
    int brands = 0;
    int breweries = 0;
    int warehouses = 0;
    for (int c = 0; c < companyCount; ++c) {
        for (int b = 0; b < brandSlots; ++b)
            brands += s.brandQuality[c][b] != 0;
        for (int k = 0; k < cityCount; ++k) {
            warehouses += s.hasWarehouse[c][k];
            for (int b = 0; b < brandSlots; ++b)
                breweries += s.capacity[c][b][k] > 0;
        }
    }
    state.counters["brands"] = brands;
    state.counters["breweries"] = breweries;
    state.counters["warehouses"] = warehouses;
}

// The prepared state and generator are put back before every press, so each press runs the
// same month; the copy alone is measured below.
void BM_NextRound(benchmark::State& state) {
    const MidGame& prepared = midGame();
    if (!prepared.stillRunning()) {
        state.SkipWithError("the prepared game has already ended");
        return;
    }
    Game game = prepared.game;
    game.hooks = &nullHooks;
    long long allocated = 0;
    nullHooks.messages = 0;
    for (auto _ : state) {
        game.state = prepared.game.state;
        game.random = prepared.game.random;
        const long long before = bench::allocations.load(std::memory_order_relaxed);
        Button8Click(game);
        allocated += bench::allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(game.state.monthCounter);
    }
    state.counters["presses/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // A message's text is the one thing a month allocates.
    state.counters["allocs/press"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["messages/press"] =
        static_cast<double>(nullHooks.messages) / static_cast<double>(state.iterations());
    describe(state, prepared.game.state);
}
BENCHMARK(BM_NextRound);

void BM_CopyPreparedState(benchmark::State& state) {
    const MidGame& prepared = midGame();
    Game game = prepared.game;
    for (auto _ : state) {
        game.state = prepared.game.state;
        game.random = prepared.game.random;
        benchmark::DoNotOptimize(game.state.monthCounter);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPreparedState);

void BM_SaveAndLoadInMemory(benchmark::State& state) {
    const GameState& prepared = midGame().game.state;
    GameState loaded;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = writeSavedGame(prepared);
        if (!readSavedGame(file, loaded)) {
            state.SkipWithError("the written game did not load");
            return;
        }
        bytes = file.size();
        benchmark::DoNotOptimize(loaded.monthCounter);
    }
    state.counters["file bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveAndLoadInMemory);

void BM_SaveAndLoadFile(benchmark::State& state) {
    const GameState& prepared = midGame().game.state;
    const std::string path =
        (std::filesystem::temp_directory_path() / "volpara-bench-game.vsg").string();
    GameState loaded;
    for (auto _ : state) {
        if (!saveGameFile(prepared, path) || loadGameFile(path, loaded) != LoadOutcome::Loaded) {
            state.SkipWithError("could not save and load the game");
            break;
        }
        benchmark::DoNotOptimize(loaded.monthCounter);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndLoadFile);

}  // namespace
}  // namespace volpara

BENCHMARK_MAIN();
