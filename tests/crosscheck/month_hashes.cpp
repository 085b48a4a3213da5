// Plays seeded games and prints, after every press of "Nächste Runde", a hash of the saved
// game and one of the exact state. Built natively and as WebAssembly; the two outputs must be
// the same byte for byte.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "setup/new_game.h"
#include "setup/saved_game.h"
#include "simulation/game.h"
#include "simulation/no_window.h"
#include "simulation/turn.h"
#include "state/map_catalogue.h"
#include "ui/snapshot.h"

namespace volpara {
namespace {

class Fnv {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ p[i]) * 0x100000001b3u;
    }
    template <typename T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    std::uint64_t result() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

// Money as sign, binary exponent and significand, cut into 64-bit pieces: the same numbers
// for the same value whatever the type's storage, and a second piece that is non-zero only
// where a value carries more than 64 significant bits.
void addMoney(Fnv& h, Money m) {
    const long double v = static_cast<long double>(m);
    if (!std::isfinite(v)) {
        h.value(std::isnan(v) ? 1 : std::signbit(v) ? 2 : 3);
        return;
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(v), &exponent);
    const long double high = std::floor(std::ldexp(fraction, 64));
    const long double low = std::ldexp(std::ldexp(fraction, 64) - high, 64);
    h.value(static_cast<int>(std::signbit(v)));
    h.value(exponent);
    h.value(static_cast<std::uint64_t>(high));
    h.value(static_cast<std::uint64_t>(low));
}

std::uint64_t exactStateHash(const GameState& s) {
    Fnv h;
    for (const auto& row : s.money)
        for (const Money m : row)
            addMoney(h, m);
    for (const auto& company : s.productionCost)
        for (const auto& brand : company)
            for (const Money m : brand)
                addMoney(h, m);
    h.value(s.cityWages);
    h.value(s.brandQuality);
    h.value(s.brandCostFactor);
    h.value(s.price);
    h.value(s.stock);
    h.value(s.capacity);
    h.value(s.lastSales);
    return h.result();
}

std::uint64_t savedGameHash(const GameState& s) {
    const std::string file = writeSavedGame(s);
    Fnv h;
    h.bytes(file.data(), file.size());
    return h.result();
}

// Beside the computer firms' own play, the player holds breweries, warehouses and standing
// orders that move beer and money every month, so the player's arithmetic runs as well.
void equipPlayer(GameState& s, std::uint32_t seed) {
    const int p = s.currentCompany;
    std::uint32_t x = seed * 2654435761u + 1;
    auto draw = [&x](int n) {
        x = x * 1664525u + 1013904223u;
        return static_cast<int>((x >> 8) % static_cast<std::uint32_t>(n));
    };
    s.brandQuality[p][1] = 0.6f + 0.1f * static_cast<float>(draw(8));
    s.brandCostFactor[p][1] = 1.5f + 0.05f * static_cast<float>(draw(20));
    for (int k = 0; k < cityCount; ++k) {
        s.price[p][0][k] = 1.5f + 0.07f * static_cast<float>(draw(30));
        s.price[p][1][k] = 2.0f + 0.09f * static_cast<float>(draw(30));
        s.money[p][k] += 1000 * draw(200);
    }
    for (int i = 0; i < 4; ++i) {
        const int k = draw(cityCount);
        s.hasWarehouse[p][k] = true;
        s.capacity[p][0][k] += 500 * (1 + draw(6));
        s.capacity[p][1][k] += 400 * (1 + draw(6));
        s.stock[p][0][k] += 100 * draw(30);
        s.underConstruction[p][1][k] = {0, 100 * draw(8), 0};
    }
    for (int i = 0; i < 4; ++i) {
        const int kind = draw(3) == 0 ? orderMoney : draw(2);
        s.standingOrders[p][i] = {kind, draw(cityCount), draw(cityCount), 100 * (1 + draw(20))};
    }
}

struct Options {
    int games = 240;
    int months = 120;
    std::string settings = "volpara-month-hashes.ini";
};

bool parseInt(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && out >= 0;
}

int run(const Options& options) {
    NoWindow window;
    std::remove(options.settings.c_str());
    for (int g = 0; g < options.games; ++g) {
        // Every map, both strengths, one and two players, with and without build times and
        // events, in turn.
        const int map = 1 + g % mapCount;
        const bool pro = (g / 3) % 2 != 0;
        const bool two = (g / 6) % 2 != 0;
        const bool buildTimes = (g / 12) % 2 == 0;
        const bool events = (g / 24) % 4 != 3;
        const bool equipped = (g / 48) % 2 == 0;
        const auto seed = static_cast<std::uint32_t>(1000 + 7919 * g);

        Game game;
        game.settings = SettingsFile(options.settings);
        game.hooks = &window;
        game.ui.showStandings = false;
        game.random.seed(seed);
        fillMonthNames(game.state);
        startNewGame(game.state, game.ui, game.random,
                     {.map = map,
                      .proMode = pro,
                      .twoPlayers = two,
                      .buildTimes = buildTimes,
                      .events = events});
        if (equipped) equipPlayer(game.state, seed);

        const int presses = options.months * (two ? 2 : 1);
        for (int press = 1; press <= presses; ++press) {
            endTurn(game);
            // Now and then through the file and back, as a player who saves and loads does.
            if (press % 25 == 0) {
                GameState loaded = game.state;
                if (readSavedGame(writeSavedGame(game.state), loaded)) game.state = loaded;
            }
            // The network game's state hash too: server and browser must agree on it.
            GameSnapshot snapshot;
            snapshot.state = game.state;
            snapshot.gameRunning = game.ui.gameRunning;
            snapshot.random = game.random.rawState();
            std::printf("%d %d %016llx %016llx %016llx\n", g, press,
                        static_cast<unsigned long long>(savedGameHash(game.state)),
                        static_cast<unsigned long long>(exactStateHash(game.state)),
                        static_cast<unsigned long long>(snapshotHash(writeSnapshot(snapshot))));
        }
    }
    std::remove(options.settings.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace
}  // namespace volpara

int main(int argc, char** argv) {
    volpara::Options options;
    // Options come in pairs of a name and its value.
    bool ok = argc % 2 == 1;
    for (int i = 1; ok && i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        ok = name == "--games"      ? volpara::parseInt(value, options.games)
             : name == "--months"   ? volpara::parseInt(value, options.months)
             : name == "--settings" ? (options.settings = value, true)
                                    : false;
    }
    if (!ok) {
        std::fprintf(stderr, "usage: %s [--games N] [--months N] [--settings FILE]\n", argv[0]);
        return 1;
    }
    return volpara::run(options);
}
