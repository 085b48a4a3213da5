// What saving and loading cost in the middle of a game.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "prepared_game.h"
#include "setup/saved_game.h"

namespace volpara {
namespace {

// Times a round trip through a string, without the disk. The game is prepared and the target state
// created before the loop, so neither is measured.
void BM_SaveAndLoadInMemory(benchmark::State& state) {
    const GameState& prepared = bench::preparedGame(25).state;
    GameState loaded;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = writeSavedGame(prepared);
        if (!readSavedGame(file, loaded)) {
            state.SkipWithError("the written game did not load");
            return;
        }
        bytes = file.size();
        // Uses a loaded value, so that the compiler cannot drop the load as unused.
        benchmark::DoNotOptimize(loaded.monthCounter);
    }
    state.counters["file bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveAndLoadInMemory);

// The same round trip through a real file, which each pass overwrites.
void BM_SaveAndLoadFile(benchmark::State& state) {
    const GameState& prepared = bench::preparedGame(25).state;
    const std::string path =
        (std::filesystem::temp_directory_path() / "volpara-bench-game.vsg").string();
    GameState loaded;
    for (auto _ : state) {
        if (saveGameFile(prepared, path) != WriteOutcome::Written ||
            loadGameFile(path, loaded) != LoadOutcome::Loaded) {
            // Leaves by break and not by return, so that the file is still removed below.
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
