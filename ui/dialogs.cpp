/*
 * Turns the game state and the settings into the texts that fill the read-only lines of the
 * standings and the high-score dialog. Both builders return plain strings in row order, and the
 * dialog matches them to its fields by position alone. The standings take one pass over the firms
 * to find the strongest rival, then count the holdings of just the two firms shown.
 */
#include "ui/dialogs.h"

#include "simulation/turn.h"
#include "state/text_format.h"

namespace volpara {

namespace {

struct FirmFigures {
    int brands = 0;
    int breweries = 0;
    int warehouses = 0;
};

// Breweries are counted per pair of brand and city: two brands with capacity in the same city make
// two breweries.
FirmFigures countHoldings(const GameState& s, int c) {
    FirmFigures f;
    for (int b = 0; b < brandSlots; ++b) {
        if (s.brandQuality[c][b] > 0) ++f.brands;
        for (int k = 0; k < cityCount; ++k)
            if (s.capacity[c][b][k] > 0) ++f.breweries;
    }
    for (int k = 0; k < cityCount; ++k)
        if (s.hasWarehouse[c][k] != 0) ++f.warehouses;
    return f;
}

// The settings keep the holder as the game wrote it, "Firm aus City", in every language; the
// city is the catalogue's, so the last " aus " is the one between the two.
std::string shownHolder(const std::string& stored) {
    // Searching from the end keeps an " aus " inside the firm's name: "A aus B aus C" splits into
    // "A aus B" and "C".
    const std::size_t at = stored.rfind(" aus ");
    // An empty entry, as on a map without a holder, passes through here unchanged.
    if (at == std::string::npos) return stored;
    // The 5 skips the length of " aus ".
    return formatText(tr("%s aus %s"), stored.substr(0, at).c_str(), stored.substr(at + 5).c_str());
}

}  // namespace

std::vector<std::string> standingsFields(const GameState& s) {
    const double demand = totalDemand(s);
    int best = 0;
    float bestShare = 0;
    // The sums are 64-bit, so an edited game's huge breweries show as they are, not wrapped.
    long long bestCapacity = 0;
    long long bestSales = 0;
    long long ownCapacity = 0;
    long long ownSales = 0;
    float ownShare = 0;
    for (int c = 0; c < companyCount; ++c) {
        const long long capacitySum = firmCapacity(s, c);
        const long long salesSum = firmSales(s, c);
        const float share = marketShare(s, c, demand);
        // The strict comparison keeps the lowest index among equal shares, and a share of 0 never
        // replaces the starting values.
        if (share > bestShare && c != s.currentCompany) {
            best = c;
            bestShare = share;
            bestSales = salesSum;
            bestCapacity = capacitySum;
        }
        if (c == s.currentCompany) {
            ownCapacity = capacitySum;
            ownSales = salesSum;
            ownShare = share;
        }
    }

    const int own = s.currentCompany;
    // An index outside the firms matches no pass of the loop, so the own sums stay 0; this check
    // keeps it from reaching the tables as well.
    const bool ownValid = own >= 0 && own < companyCount;
    const FirmFigures mine = ownValid ? countHoldings(s, own) : FirmFigures{};
    const FirmFigures rival = countHoldings(s, best);
    const std::string ownName = ownValid ? s.companyName[own] : std::string();
    // Own firm and rival alternate, in the order of Edit1 to Edit14; moving one line puts figures
    // under the wrong heading.
    return {
        ownName,
        s.companyName[best],
        formatText("%d", mine.brands),
        formatText("%d", rival.brands),
        formatText("%d", mine.breweries),
        formatText("%d", rival.breweries),
        formatText("%d", mine.warehouses),
        formatText("%d", rival.warehouses),
        formatText("%lld l", ownCapacity),
        formatText("%lld l", bestCapacity),
        formatText("%lld l", ownSales),
        formatText("%lld l", bestSales),
        formatText("%4.1f%%", static_cast<double>(ownShare)),
        formatText("%4.1f%%", static_cast<double>(bestShare)),
    };
}

std::vector<std::string> highScoreFields(const SettingsFile& settings) {
    std::vector<std::string> fields;
    for (int n = 1; n <= 3; ++n) {
        const std::string holder = settings.readString("High", formatText("map%d", n), "", 60);
        const int points = settings.readInt("High", formatText("Punkte%d", n), 0);
        fields.push_back(formatText(tr("%s  %d Punkte"), shownHolder(holder).c_str(), points));
    }
    return fields;
}

}  // namespace volpara
