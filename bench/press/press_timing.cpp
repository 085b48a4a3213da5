// One press of "Nächste Runde" in the middle of a game, timed without Google Benchmark so the
// same program runs natively and as WebAssembly under Node (bench/press/compare.sh). Prints
// the time of a press, min and median over rounds, for each prepared game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "prepared_game.h"
#include "simulation/no_window.h"
#include "simulation/turn.h"

namespace volpara {
namespace {

struct Timing {
    double min = 0;
    double median = 0;
};

// The prepared state and generator are put back before every press, so every press runs the
// same month; rounds of the copy alone are timed as well and their min and median taken off.
Timing time(const Game& prepared, int rounds, int presses) {
    NoWindow window;
    Game game = prepared;
    game.hooks = &window;
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    std::vector<double> copies;
    std::vector<double> pressesWithCopy;
    int checksum = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < presses; ++i) {
            game.state = prepared.state;
            game.random = prepared.random;
            checksum += game.state.monthCounter;
        }
        const auto copied = Clock::now();
        for (int i = 0; i < presses; ++i) {
            game.state = prepared.state;
            game.random = prepared.random;
            endTurn(game);
            checksum += game.state.monthCounter;
        }
        const auto pressed = Clock::now();
        copies.push_back(seconds(copied - start) / presses);
        pressesWithCopy.push_back(seconds(pressed - copied) / presses);
    }
    if (checksum == 0) std::puts("");  // keeps the loops from being optimised away
    std::sort(copies.begin(), copies.end());
    std::sort(pressesWithCopy.begin(), pressesWithCopy.end());
    const std::size_t middle = copies.size() / 2;
    return {pressesWithCopy.front() - copies.front(), pressesWithCopy[middle] - copies[middle]};
}

}  // namespace
}  // namespace volpara

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int presses = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    struct Case {
        const char* name;
        const volpara::Game& game;
    };
    const Case cases[] = {{"month 25", volpara::bench::preparedGame(25)},
                          {"month 100", volpara::bench::preparedGame(100)},
                          {"full board", volpara::bench::fullBoard()}};
    for (const Case& c : cases) {
        if (!volpara::bench::stillRunning(c.game.state)) {
            std::fprintf(stderr, "%s: the prepared game has already ended\n", c.name);
            return 1;
        }
        const volpara::Timing t = volpara::time(c.game, rounds, presses);
        std::printf("%-10s  min %8.2f us  median %8.2f us\n", c.name, t.min * 1e6, t.median * 1e6);
    }
    return 0;
}
