// Months played on whatever a saved game may hold: a file the reader accepts must never make
// the simulation overflow, divide by zero or index out of bounds (the fuzz build runs UBSan),
// nor turn money, a price, a quality, a cost factor or a wage level into infinity or NaN.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actions/action_panel.h"
#include "setup/saved_game.h"
#include "setup/settings_file.h"
#include "simulation/turn.h"
#include "state/map_catalogue.h"

namespace {

using namespace volpara;

bool finite(float value) {
    return std::isfinite(value);
}
bool finite(Extended value) {
    return isFinite(value);
}
template <typename T, std::size_t N>
bool finite(const std::array<T, N>& table) {
    return std::all_of(table.begin(), table.end(), [](const T& value) { return finite(value); });
}

bool everyAmountFinite(const GameState& s) {
    return finite(s.money) && finite(s.productionCost) && finite(s.price) &&
           finite(s.brandQuality) && finite(s.brandCostFactor) && finite(s.cityWages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game game;
    // High scores a month may write go to memory: no input waits for a disk.
    game.settings = SettingsFile(std::make_shared<MemorySettingsStorage>());
    fillMonthNames(game.state);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!readSavedGame(bytes, game.state)) return 0;
    game.ui.gameRunning = true;
    game.ui.actionMode = modeButtons;
    game.random.seed(static_cast<std::uint32_t>(size));
    for (int month = 0; month < 3; ++month) {
        endTurn(game);
        if (!everyAmountFinite(game.state)) __builtin_trap();
    }
    return 0;
}
