#include "setup/saved_game.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "setup/cp1252.h"
#include "setup/file_io.h"
#include "setup/names.h"
#include "state/map_catalogue.h"
#include "state/number_text.h"

namespace volpara {
namespace {

int truncateToInt(Extended value) {
    if (isNaN(value)) return 0;
    if (value >= static_cast<Extended>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<Extended>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Truncation, except that a value a hair below a whole number counts as that number: an amount
// that was loaded from a file is written back as the same int instead of losing a tenth on
// every save.
int truncateStored(Extended value) {
    const Extended nearest = extendedNearest(value);
    if (extendedAbs(value - nearest) < 1e-6_ext) value = nearest;
    return truncateToInt(value);
}

int encodeMoney(Money money) {
    if (isNaN(money)) money = 0;
    return truncateStored((money + savedMoneyOffset) * savedMoneyMultiplier);
}
Money decodeMoney(int stored) {
    return static_cast<Money>(stored) / savedMoneyMultiplier - savedMoneyOffset;
}

class Writer {
  public:
    void integer(int value) { line(std::to_string(value)); }
    // "%g". A broken float is written as 0 so the file stays readable.
    void real(float value) {
        line(formatGeneral(std::isfinite(value) ? static_cast<double>(value) : 0.0));
    }
    // One word: every space from the second character on becomes "~". Leading blanks are
    // dropped (the reader skips them anyway) and an empty name is written as "~", so that no
    // name can leave an empty line that would shift every later value.
    void name(const std::string& utf8) {
        std::string bytes = utf8ToCp1252(stripControlCharacters(utf8));
        bytes.erase(0, bytes.find_first_not_of(' '));
        if (bytes.empty()) bytes = "~";
        for (std::size_t i = 1; i < bytes.size(); ++i) {
            if (bytes[i] == ' ') bytes[i] = '~';
        }
        line(bytes);
    }
    std::string take() { return std::move(out_); }

  private:
    void line(const std::string& text) {
        out_ += text;
        out_ += "\r\n";
    }
    std::string out_;
};

struct Range {
    float low;
    float high;
};

// What the rules can make of the floats by a month, with a margin: a file outside that was
// damaged or edited, and values such as 3e38 would overflow within a month of play.
struct ReachableFloats {
    Range wage;
    Range quality;     // of a brand in use; 0 marks a free slot
    float costFactor;  // the largest magnitude
    Range price;

    explicit ReachableFloats(int monthCounter) {
        constexpr double margin = 0.1;
        const double months = static_cast<double>(monthCounter) - 1;
        // Each month every wage level moves by at most 0.02, from 0.60..1.30 at the start.
        const double drift = 0.02 * months;
        wage = {static_cast<float>(0.60 - drift - margin),
                static_cast<float>(1.30 + drift + margin)};
        // A new brand is offered at the wage level -0.15..+0.14, never below 0.5; founding
        // brands lie in 0.65..1.35.
        quality = {0.45f, std::max(1.6f, wage.high + 0.15f)};
        // A new brand's cost factor is (3q - 1) / w and a little, for a wage level w that may
        // have drifted close to zero (no sum of 0.01 steps comes closer than 1e-12); an event
        // lowers it by 0.01 in a month.
        const double nearestWage = std::max(static_cast<double>(wage.low), 1e-12);
        costFactor =
            static_cast<float>((3.0 * quality.high + 1.2) / nearestWage + 0.1 + 0.01 * months);
        // Typed prices have four characters; a computer firm's price stays within 0.15 of three
        // times its quality upward and falls by 0.05 a month, below zero only once wage level
        // times cost factor is, which takes a wage level 30 months to reach.
        price = {static_cast<float>(-0.05 * std::max(0.0, months - 0.60 / 0.02)),
                 std::max(9999.0f, 3 * quality.high + 0.15f)};
    }
};

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Word by word: any run of white space separates values. Every read checks its value against
// the range of its field and reports false for a missing, malformed or outside value.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool integer(int& out, int low, int high) {
        std::string_view word = next();
        if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return false;
        if (value < low || value > high) return false;
        out = value;
        return true;
    }
    bool any(int& out) { return integer(out, INT_MIN, INT_MAX); }
    bool nonNegative(int& out) { return integer(out, 0, INT_MAX); }
    bool flag(bool& out) {
        int value = 0;
        if (!integer(value, 0, 1)) return false;
        out = value == 1;
        return true;
    }
    bool index(int& out) { return integer(out, 0, cityCount - 1); }

    // Through double, so that the tiny values "%g" writes for subnormal floats read back.
    bool real(float& out, Range range) {
        std::string_view word = next();
        if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
        const std::optional<double> value = parseDecimal(word);
        if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return false;
        const float read = static_cast<float>(*value);
        if (!(read >= range.low && read <= range.high)) return false;
        out = read;
        return true;
    }

    // One word, "~" from the second character on turned back into spaces. Controls are dropped,
    // and with them the blanks they leave at the front (a name the writer could not give back),
    // and the name is cut to what a player can type; empty means "keep the default name".
    bool name(std::string& out) {
        const std::string_view word = next();
        if (word.empty()) return false;
        std::string bytes(word);
        for (std::size_t i = 1; i < bytes.size(); ++i) {
            if (bytes[i] == '~') bytes[i] = ' ';
        }
        std::string clean = stripControlCharacters(cp1252ToUtf8(bytes));
        clean.erase(0, clean.find_first_not_of(' '));
        out = firstCharacters(clean, savedNameLimit);
        return true;
    }

    bool atEnd() const { return std::all_of(rest_.begin(), rest_.end(), isSeparator); }

  private:
    std::string_view next() {
        std::size_t start = 0;
        while (start < rest_.size() && isSeparator(rest_[start]))
            ++start;
        std::size_t end = start;
        while (end < rest_.size() && !isSeparator(rest_[end]))
            ++end;
        const std::string_view word = rest_.substr(start, end - start);
        rest_.remove_prefix(end);
        return word;
    }
    std::string_view rest_;
};

// The extension as read: the settings of the game, the standing orders and the construction
// stages, and in a two-player game both players' names. Applied only when read completely.
struct Extension {
    PerCompany<bool> brandOfferUsed{};
    bool twoPlayerMode = false;
    bool proMode = false;
    int mapNumber = 1;
    int player1Company = 0;
    int player2Company = -1;
    int player1City = 0;
    int player2City = -1;
    bool buildTimesEnabled = false;
    bool eventsEnabled = true;
    std::array<std::array<StandingOrder, orderSlots>, companyCount> orders{};
    PerBrandCity<std::array<int, constructionStages>> underConstruction{};
    std::string player1Name;
    std::string player2Name;
};

bool readPlayers(Reader& r, Extension& x, int currentCompany) {
    if (!r.index(x.player1Company) || !r.integer(x.player2Company, -1, companyCount - 1) ||
        !r.index(x.player1City) || !r.integer(x.player2City, -1, cityCount - 1) ||
        !r.flag(x.buildTimesEnabled) || !r.flag(x.eventsEnabled))
        return false;
    // The firm whose turn it is must be a human one, and two players need two firms of their
    // own, or the turn sequence would hand the turn to the computer or to nobody. A one-player
    // game may still name a second firm: the one left when a player went bankrupt.
    if (currentCompany != x.player1Company && currentCompany != x.player2Company) return false;
    if (x.twoPlayerMode &&
        (x.player2Company < 0 || x.player2City < 0 || x.player1Company == x.player2Company))
        return false;
    return true;
}

bool readOrder(Reader& r, StandingOrder& order) {
    if (!r.integer(order.kind, orderFree, orderMoney)) return false;
    if (order.kind == orderFree)
        return r.any(order.fromCity) && r.any(order.toCity) && r.any(order.amount);
    return r.index(order.fromCity) && r.index(order.toCity) && r.nonNegative(order.amount);
}

bool readExtension(Reader& r, Extension& x, int currentCompany) {
    int marker = 0;
    if (!r.any(marker) || marker != savedGameMarker) return false;
    for (bool& offered : x.brandOfferUsed) {
        if (!r.flag(offered)) return false;
    }
    if (!r.flag(x.twoPlayerMode) || !r.flag(x.proMode) || !r.integer(x.mapNumber, 1, mapCount))
        return false;
    if (!readPlayers(r, x, currentCompany)) return false;
    for (int c = 0; c < companyCount; ++c) {
        for (int slot = 0; slot < orderSlots; ++slot) {
            if (!readOrder(r, x.orders[c][slot])) return false;
            // Order slots and cities both count ten, so the slot doubles as the city here.
            for (int b = 0; b < brandSlots; ++b) {
                for (int& stage : x.underConstruction[c][b][slot]) {
                    if (!r.nonNegative(stage)) return false;
                }
            }
        }
    }
    if (x.twoPlayerMode) return r.name(x.player1Name) && r.name(x.player2Name);
    return true;
}

// The turn (month, whose turn, the selected city, the name), the cities, the brands, the
// firms' accounts and the breweries: what every saved game holds.
bool readMainBlocks(Reader& r, GameState& t, std::string& currentName) {
    bool offered = false;
    if (!r.integer(t.monthCounter, 1, INT_MAX) || !r.flag(offered) || !r.index(t.currentCompany) ||
        !r.index(t.selectedCity) || !r.name(currentName))
        return false;
    t.brandOfferUsed[t.currentCompany] = offered;
    for (int k = 0; k < cityCount; ++k) {
        int plain = 0;  // whole dollars for the reader's eye only
        if (!r.any(plain)) return false;
    }
    const ReachableFloats reachable(t.monthCounter);
    for (int k = 0; k < cityCount; ++k) {
        if (!r.real(t.cityWages[k], reachable.wage) || !r.nonNegative(t.cityDemand[k]))
            return false;
    }
    for (int c = 0; c < companyCount; ++c) {
        for (int b = 0; b < brandSlots; ++b) {
            float& quality = t.brandQuality[c][b];
            float& costFactor = t.brandCostFactor[c][b];
            if (!r.real(quality, {0, reachable.quality.high}) ||
                !r.real(costFactor, {-reachable.costFactor, reachable.costFactor}))
                return false;
            if (quality != 0 && (quality < reachable.quality.low || costFactor == 0)) return false;
        }
    }
    for (int c = 0; c < companyCount; ++c) {
        for (int k = 0; k < cityCount; ++k) {
            int stored = 0;
            if (!r.flag(t.hasWarehouse[c][k]) || !r.any(stored)) return false;
            t.money[c][k] = decodeMoney(stored);
        }
    }
    for (int c = 0; c < companyCount; ++c) {
        for (int k = 0; k < cityCount; ++k) {
            for (int b = 0; b < brandSlots; ++b) {
                int tenths = 0;
                if (!r.nonNegative(t.capacity[c][b][k]) ||
                    !r.real(t.price[c][b][k], reachable.price) ||
                    !r.nonNegative(t.lastSupply[c][b][k]) || !r.any(tenths) ||
                    !r.nonNegative(t.lastSales[c][b][k]) || !r.nonNegative(t.stock[c][b][k]))
                    return false;
                t.productionCost[c][b][k] = static_cast<Money>(tenths) / 10;
            }
        }
    }
    return true;
}

// A name read from the file replaces the map's name of the firm; an empty one keeps it.
void takeReadName(GameState& t, int firm, const std::string& read) {
    if (!read.empty()) t.companyName[firm] = read;
}

void applyExtension(GameState& t, const Extension& x, const std::string& currentName) {
    t.brandOfferUsed = x.brandOfferUsed;
    t.twoPlayerMode = x.twoPlayerMode;
    t.proMode = x.proMode;
    t.mapNumber = x.mapNumber;
    loadMapNames(t);
    t.player1Company = x.player1Company;
    t.player2Company = x.player2Company;
    t.player1City = x.player1City;
    t.player2City = x.player2City;
    t.buildTimesEnabled = x.buildTimesEnabled;
    t.eventsEnabled = x.eventsEnabled;
    t.standingOrders = x.orders;
    t.underConstruction = x.underConstruction;
    if (t.twoPlayerMode) {
        takeReadName(t, t.player1Company, x.player1Name);
        takeReadName(t, t.player2Company, x.player2Name);
    } else {
        takeReadName(t, t.currentCompany, currentName);
    }
}

// A file written before the extension existed.
void applyEarlierFormatDefaults(GameState& t, const std::string& currentName) {
    t.twoPlayerMode = false;
    t.proMode = false;
    t.mapNumber = 1;
    loadMapNames(t);
    t.player1Company = t.currentCompany;
    t.player2Company = -1;
    t.player1City = t.selectedCity;
    t.player2City = -1;
    takeReadName(t, t.currentCompany, currentName);
    for (auto& orders : t.standingOrders) {
        for (StandingOrder& order : orders)
            order.kind = orderFree;
    }
    for (auto& brands : t.underConstruction) {
        for (auto& cities : brands) {
            for (auto& stages : cities)
                stages = {};
        }
    }
    t.buildTimesEnabled = 0;
    t.eventsEnabled = 1;
}

// Every file the program writes, and every one of the earlier format, ends its last value
// with a line end: without one the file was cut inside that value.
bool endsWithLineEnd(std::string_view bytes) {
    const std::size_t last = bytes.find_last_not_of(" \t\n\r\v\f");
    return last != std::string_view::npos &&
           bytes.find_first_of("\r\n", last + 1) != std::string_view::npos;
}

}  // namespace

std::string writeSavedGame(const GameState& s) {
    // The state keeps its indices in range; the clamps only keep a broken one from reading
    // outside the tables.
    const auto firm = [](int c) { return std::clamp(c, 0, companyCount - 1); };
    Writer w;
    const int current = firm(s.currentCompany);
    w.integer(s.monthCounter);
    w.integer(s.brandOfferUsed[current]);
    w.integer(current);
    w.integer(s.selectedCity);
    w.name(s.companyName[current]);
    for (int k = 0; k < cityCount; ++k)
        w.integer(truncateToInt(s.money[current][k]));

    for (int k = 0; k < cityCount; ++k) {
        w.real(s.cityWages[k]);
        w.integer(s.cityDemand[k]);
    }
    for (int c = 0; c < companyCount; ++c) {
        for (int b = 0; b < brandSlots; ++b) {
            w.real(s.brandQuality[c][b]);
            w.real(s.brandCostFactor[c][b]);
        }
    }
    for (int c = 0; c < companyCount; ++c) {
        for (int k = 0; k < cityCount; ++k) {
            w.integer(s.hasWarehouse[c][k]);
            w.integer(encodeMoney(s.money[c][k]));
        }
    }
    for (int c = 0; c < companyCount; ++c) {
        for (int k = 0; k < cityCount; ++k) {
            for (int b = 0; b < brandSlots; ++b) {
                w.integer(s.capacity[c][b][k]);
                w.real(s.price[c][b][k]);
                w.integer(s.lastSupply[c][b][k]);
                w.integer(truncateStored(s.productionCost[c][b][k] * 10));
                w.integer(s.lastSales[c][b][k]);
                w.integer(s.stock[c][b][k]);
            }
        }
    }

    w.integer(savedGameMarker);
    for (const bool offered : s.brandOfferUsed)
        w.integer(offered);
    for (const int value :
         {int{s.twoPlayerMode}, int{s.proMode}, s.mapNumber, s.player1Company, s.player2Company,
          s.player1City, s.player2City, int{s.buildTimesEnabled}, int{s.eventsEnabled}})
        w.integer(value);
    for (int c = 0; c < companyCount; ++c) {
        for (int slot = 0; slot < orderSlots; ++slot) {
            const StandingOrder& order = s.standingOrders[c][slot];
            w.integer(order.kind);
            w.integer(order.fromCity);
            w.integer(order.toCity);
            w.integer(order.amount);
            for (int b = 0; b < brandSlots; ++b) {
                for (const int stage : s.underConstruction[c][b][slot])
                    w.integer(stage);
            }
        }
    }

    if (s.twoPlayerMode) {
        w.name(s.companyName[firm(s.player1Company)]);
        w.name(s.companyName[firm(s.player2Company)]);
    }
    return w.take();
}

bool readSavedGame(std::string_view bytes, GameState& s) {
    if (!endsWithLineEnd(bytes)) return false;
    GameState t = s;
    loadMapNames(t);
    Reader r(bytes);
    std::string currentName;
    if (!readMainBlocks(r, t, currentName)) return false;
    // Only a file that ends with the main blocks is of the earlier format; anything else after
    // them must be a complete extension and nothing more, or the file is damaged.
    if (r.atEnd()) {
        applyEarlierFormatDefaults(t, currentName);
    } else {
        Extension x;
        if (!readExtension(r, x, t.currentCompany) || !r.atEnd()) return false;
        applyExtension(t, x, currentName);
    }
    s = std::move(t);
    return true;
}

WriteOutcome saveGameFile(const GameState& s, const std::string& path) {
    return writeFileAtomically(path, writeSavedGame(s), CreateDirectories::No);
}

LoadOutcome loadGameFile(const std::string& path, GameState& s) {
    const FileContents file = readFileLimited(path, savedGameFileLimit);
    if (file.status == ReadStatus::TooLarge) return LoadOutcome::NotASavedGame;
    if (file.status != ReadStatus::Ok) return LoadOutcome::CannotOpen;
    return readSavedGame(file.bytes, s) ? LoadOutcome::Loaded : LoadOutcome::NotASavedGame;
}

}  // namespace volpara
