/*
 * Turns a game state and the window's flags into one JSON object on one line. stateJson passes one
 * field at a time to a Writer, which puts in the braces, commas and keys and lets the overloads of
 * value() choose the text by the field's C++ type. Tables go through the array template, which
 * calls value() again for each element, so nested tables become nested arrays.
 */
#include "frontends/headless/state_json.h"

#include <cmath>
#include <type_traits>

#include "frontends/shared/json_text.h"
#include "state/text_format.h"

namespace volpara::headless {

namespace {

// Formats with six decimals, then trims: 1500 gives "1500.000000", loses its zeros up to the
// point, then the point, and ends as "1500". The point stops the loop before the zeros of the
// whole part.
std::string money(Money m) {
    // JSON has no spelling for infinity or NaN, so both become null.
    if (!isFinite(m)) return "null";
    std::string text = formatText("%.6Lf", static_cast<long double>(m));
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative amount such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string number(float f) {
    if (!std::isfinite(f)) return "null";
    return formatText("%.9g", static_cast<double>(f));
}

std::string value(int i) {
    return std::to_string(i);
}
// As the saved game writes them.
std::string value(bool b) {
    return b ? "1" : "0";
}
std::string value(float f) {
    return number(f);
}
std::string value(Extended m) {
    return money(m);
}
std::string value(const std::string& s) {
    return jsonString(s);
}
std::string value(const StandingOrder& o) {
    return formatText("{\"kind\":%d,\"fromCity\":%d,\"toCity\":%d,\"amount\":%d}", o.kind,
                      o.fromCity, o.toCity, o.amount);
}

// The element overloads have to be declared above this template: for plain types such as int or
// float, a later one would not be found.
template <typename T, std::size_t N>
std::string value(const std::array<T, N>& table) {
    std::string out = "[";
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out += ',';
        out += value(table[i]);
    }
    return out + "]";
}

class Writer {
  public:
    template <typename T>
    void field(const char* name, const T& v) {
        // The first field writes the opening brace, so finish() needs at least one field before
        // it.
        out_ += first_ ? "{" : ",";
        first_ = false;
        out_ += "\"";
        out_ += name;
        out_ += "\":";
        out_ += value(v);
    }
    std::string finish() { return out_ + "}"; }

  private:
    std::string out_;
    bool first_ = true;
};

}  // namespace

// The order of these calls is the order of the keys in the output.
std::string stateJson(const GameState& s, const UiFlags& ui) {
    Writer w;
    w.field("mapNumber", s.mapNumber);
    w.field("twoPlayerMode", s.twoPlayerMode);
    w.field("proMode", s.proMode);
    w.field("buildTimesEnabled", s.buildTimesEnabled);
    w.field("eventsEnabled", s.eventsEnabled);
    w.field("monthCounter", s.monthCounter);
    w.field("currentCompany", s.currentCompany);
    w.field("selectedCity", s.selectedCity);
    w.field("player1Company", s.player1Company);
    w.field("player2Company", s.player2Company);
    w.field("player1City", s.player1City);
    w.field("player2City", s.player2City);
    w.field("companyName", s.companyName);
    w.field("brandName", s.brandName);
    w.field("cityName", s.cityName);
    w.field("monthName", s.monthName);
    w.field("cityDemand", s.cityDemand);
    w.field("cityWages", s.cityWages);
    w.field("brandQuality", s.brandQuality);
    w.field("brandCostFactor", s.brandCostFactor);
    w.field("brandOfferUsed", s.brandOfferUsed);
    w.field("money", s.money);
    w.field("hasWarehouse", s.hasWarehouse);
    w.field("capacity", s.capacity);
    w.field("underConstruction", s.underConstruction);
    w.field("stock", s.stock);
    w.field("price", s.price);
    w.field("lastSupply", s.lastSupply);
    w.field("lastSales", s.lastSales);
    w.field("productionCost", s.productionCost);
    w.field("standingOrders", s.standingOrders);
    w.field("gameRunning", ui.gameRunning);
    w.field("actionMode", ui.actionMode);
    w.field("soundEnabled", ui.soundEnabled);
    w.field("showStandings", ui.showStandings);
    return w.finish();
}

}  // namespace volpara::headless
