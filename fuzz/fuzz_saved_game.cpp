// The saved-game reader on arbitrary bytes: it must never crash or read out of bounds, a file
// it refuses changes nothing, and a file it accepts saves and loads back to the same game
// (within what the file keeps of floats and money) and then to the very same bytes.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "setup/saved_game.h"
#include "state/map_catalogue.h"

namespace {

using namespace volpara;

template <typename T>
struct IsArray : std::false_type {};
template <typename T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Calls `same(a, b)` on every pair of values of two equally shaped tables.
template <typename T, std::size_t N, typename F>
void pairwise(std::array<T, N>& a, const std::array<T, N>& b, F same) {
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (IsArray<T>::value) {
            pairwise(a[i], b[i], same);
        } else {
            same(a[i], b[i]);
        }
    }
}

// Six significant digits keep a float to half a unit of its sixth digit.
void sameFloat(float& a, const float& b) {
    const float tolerance = 5.01e-6f * std::fabs(b) + std::numeric_limits<float>::denorm_min();
    if (std::fabs(a - b) <= tolerance) a = b;
}

// Money and production cost are kept in tenths of a dollar.
void sameTenths(Money& a, const Money& b) {
    if (extendedAbs(a - b) <= 0.1_ext) a = b;
}

bool sameGame(GameState again, const GameState& first) {
    pairwise(again.cityWages, first.cityWages, sameFloat);
    pairwise(again.brandQuality, first.brandQuality, sameFloat);
    pairwise(again.brandCostFactor, first.brandCostFactor, sameFloat);
    pairwise(again.price, first.price, sameFloat);
    pairwise(again.money, first.money, sameTenths);
    pairwise(again.productionCost, first.productionCost, sameTenths);
    return again == first;
}

GameState freshState() {
    GameState state;
    fillMonthNames(state);
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GameState state = freshState();
    const GameState before = state;
    if (!readSavedGame(bytes, state)) {
        if (!(state == before)) __builtin_trap();  // a refused file changes nothing
        return 0;
    }
    const std::string saved = writeSavedGame(state);
    GameState again = freshState();
    if (!readSavedGame(saved, again)) __builtin_trap();
    if (!sameGame(again, state)) __builtin_trap();
    if (writeSavedGame(again) != saved) __builtin_trap();
    return 0;
}
