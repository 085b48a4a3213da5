// The saved-game reader on arbitrary bytes: it must never crash or read out of bounds, and a
// file it accepts must save and load back to the very same file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "setup/saved_game.h"
#include "state/map_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace volpara;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GameState state;
    fillMonthNames(state);
    const GameState before = state;
    if (!readSavedGame(bytes, state)) {
        if (!(state == before)) __builtin_trap();  // a refused file changes nothing
        return 0;
    }
    const std::string saved = writeSavedGame(state);
    GameState again;
    if (!readSavedGame(saved, again)) __builtin_trap();
    if (writeSavedGame(again) != saved) __builtin_trap();
    return 0;
}
