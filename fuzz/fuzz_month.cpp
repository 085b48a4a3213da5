// Months played on whatever a saved game may hold: a file the reader accepts must never make
// the simulation overflow, divide by zero or index out of bounds (the fuzz build runs UBSan).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "actions/action_panel.h"
#include "setup/saved_game.h"
#include "simulation/turn.h"
#include "state/map_catalogue.h"

namespace {

using namespace volpara;

std::string scratchSettings() {
    const auto dir = std::filesystem::temp_directory_path() / "volpara-fuzz-month";
    std::filesystem::create_directories(dir);
    return (dir / "volpara!.ini").string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string settings = scratchSettings();
    Game game;
    game.settings = SettingsFile(settings);
    fillMonthNames(game.state);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!readSavedGame(bytes, game.state)) return 0;
    game.ui.gameRunning = 1;
    game.ui.actionMode = modeButtons;
    game.random.seed(static_cast<std::uint32_t>(size));
    for (int month = 0; month < 3; ++month)
        endTurn(game);
    return 0;
}
