// What one press of "Nächste Runde" costs at each stage of a game, and a whole game's months.
//
// VOLPARA_BENCH_ITERATIONS=N runs every benchmark exactly N times, so that a run under
// callgrind can be repeated with another N and the difference divided (bench/callgrind.sh).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "prepared_game.h"
#include "simulation/no_window.h"
#include "simulation/turn.h"
#include "state/map_catalogue.h"

namespace volpara {
namespace {

// A window that is not there; it counts the messages a month would show.
class CountingWindow final : public NoWindow {
  public:
    long long messages = 0;
    void message(MessageIcon, const std::string&, const std::string&) override { ++messages; }
};

void describe(benchmark::State& state, const GameState& s) {
    int brands = 0;
    int breweries = 0;
    int warehouses = 0;
    int orders = 0;
    for (int c = 0; c < companyCount; ++c) {
        for (int b = 0; b < brandSlots; ++b)
            brands += s.brandQuality[c][b] != 0;
        for (int k = 0; k < cityCount; ++k) {
            warehouses += s.hasWarehouse[c][k];
            for (int b = 0; b < brandSlots; ++b)
                breweries += s.capacity[c][b][k] > 0;
        }
        for (const StandingOrder& order : s.standingOrders[c])
            orders += order.kind != orderFree;
    }
    state.counters["brands"] = brands;
    state.counters["breweries"] = breweries;
    state.counters["warehouses"] = warehouses;
    state.counters["orders"] = orders;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The least time of the repetitions, beside their median: the machine may be busy.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void fixedIterations(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", fastest);
    if (const char* n = std::getenv("VOLPARA_BENCH_ITERATIONS")) b->Iterations(std::atoll(n));
}

// The prepared state and generator are put back before every press, so each press runs the
// same month. Only the press is timed, by the clock on either side of it; BM_ClockReadings shows
// what the two readings add, BM_CopyPreparedState what the untimed copy costs.
void measurePresses(benchmark::State& state, const Game& prepared) {
    if (!bench::stillRunning(prepared.state)) {
        state.SkipWithError("the prepared game has already ended");
        return;
    }
    CountingWindow window;
    Game game = prepared;
    game.hooks = &window;
    long long allocated = 0;
    for (auto _ : state) {
        game.state = prepared.state;
        game.random = prepared.random;
        const long long before = bench::allocations.load(std::memory_order_relaxed);
        const Clock::time_point start = Clock::now();
        endTurn(game);
        const Clock::time_point end = Clock::now();
        allocated += bench::allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(game.state.monthCounter);
        state.SetIterationTime(seconds(end - start));
    }
    const auto presses = static_cast<double>(state.iterations());
    state.counters["presses/s"] = benchmark::Counter(presses, benchmark::Counter::kIsRate);
    // A message's text is the one thing a month allocates.
    state.counters["allocs/press"] = static_cast<double>(allocated) / presses;
    state.counters["messages/press"] = static_cast<double>(window.messages) / presses;
    describe(state, prepared.state);
}

void BM_Press(benchmark::State& state) {
    measurePresses(state, bench::preparedGame(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Press)->ArgName("month")->Arg(1)->Arg(25)->Arg(100)->UseManualTime()->Apply(
    fixedIterations);

void BM_PressFullBoard(benchmark::State& state) {
    measurePresses(state, bench::fullBoard());
}
BENCHMARK(BM_PressFullBoard)->UseManualTime()->Apply(fixedIterations);

// The two clock readings around a press with no press between them.
void BM_ClockReadings(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::ClobberMemory();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(seconds(end - start));
    }
}
BENCHMARK(BM_ClockReadings)->UseManualTime()->ComputeStatistics("min", fastest);

void BM_CopyPreparedState(benchmark::State& state) {
    const Game& prepared = bench::preparedGame(25);
    Game game = prepared;
    for (auto _ : state) {
        game.state = prepared.state;
        game.random = prepared.random;
        benchmark::DoNotOptimize(game.state.monthCounter);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPreparedState);

// A whole seeded game of `gameMonths` months on the map, its one player pressing alone. Each
// month's time is the least of all runs, so the slowest month shows without the noise of
// single measurements.
constexpr int gameMonths = 300;

void BM_WholeGame(benchmark::State& state) {
    const Game start = bench::seededGame(
        {.map = static_cast<int>(state.range(0)), .proMode = state.range(1) != 0});
    std::vector<double> fastest(gameMonths, 1e9);
    int lastLiveMonth = 0;
    Game game = start;
    for (auto _ : state) {
        state.PauseTiming();
        game = start;
        state.ResumeTiming();
        for (int m = 0; m < gameMonths; ++m) {
            const auto before = std::chrono::steady_clock::now();
            endTurn(game);
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - before;
            fastest[static_cast<std::size_t>(m)] =
                std::min(fastest[static_cast<std::size_t>(m)], took.count());
            if (bench::stillRunning(game.state)) lastLiveMonth = m + 1;
        }
    }
    state.counters["s/month"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * gameMonths,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["worst month us"] = *std::max_element(fastest.begin(), fastest.end());
    state.counters["months traded"] = lastLiveMonth;
}
BENCHMARK(BM_WholeGame)
    ->ArgNames({"map", "pro"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Apply(fixedIterations);

}  // namespace
}  // namespace volpara
