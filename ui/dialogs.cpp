/*
 * Works out the figures behind the standings and high score dialogs and turns them into the texts
 * of their fields. The standings come in two steps: one pass over the firms picks the rival and
 * collects the figures, then a formatter lays them out pair by pair. The order of the resulting
 * lists is what ties each text to its field.
 */
#include "ui/dialogs.h"

#include "simulation/turn.h"
#include "state/text_format.h"

namespace volpara {

namespace {

// The firm's name and what it holds: brands, breweries (one per brand and city), warehouses.
void countHoldings(const GameState& s, int c, FirmStandings& f) {
    f.firm = s.companyName[c];
    for (int b = 0; b < brandSlots; ++b) {
        if (s.brandQuality[c][b] > 0) ++f.brands;
        for (int k = 0; k < cityCount; ++k)
            if (s.capacity[c][b][k] > 0) ++f.breweries;
    }
    for (int k = 0; k < cityCount; ++k)
        if (s.hasWarehouse[c][k]) ++f.warehouses;
}

// The settings keep the holder as the game wrote it, "Firm aus City", in every language; the
// city is the catalogue's, so the last " aus " is the one between the two.
std::string shownHolder(const std::string& stored) {
    // Searching from the end keeps a firm name that itself contains the separator whole: "A aus B
    // aus Ulm" splits into "A aus B" and "Ulm". The 5 below is the separator's length.
    const std::size_t at = stored.rfind(" aus ");
    if (at == std::string::npos) return stored;
    return formatText(tr("%s aus %s"), stored.substr(0, at).c_str(), stored.substr(at + 5).c_str());
}

}  // namespace

Standings standingsOf(const GameState& s) {
    const double demand = totalDemand(s);
    Standings result;
    int best = 0;
    for (int c = 0; c < companyCount; ++c) {
        const float share = marketShare(s, c, demand);
        FirmStandings figures;
        figures.capacity = firmCapacity(s, c);
        figures.sales = firmSales(s, c);
        figures.share = share;
        // The strict comparison keeps the lower index when two shares are equal.
        if (share > result.rival.share && c != s.currentCompany) {
            best = c;
            result.rival = figures;
        }
        if (c == s.currentCompany) result.own = figures;
    }

    const int own = s.currentCompany;
    // A current company outside the range matches no firm in the loop either, so its row keeps the
    // default values.
    if (own >= 0 && own < companyCount) countHoldings(s, own, result.own);
    countHoldings(s, best, result.rival);
    return result;
}

std::vector<std::string> standingsFields(const Standings& standings) {
    using Column = std::string (*)(const FirmStandings&);
    static constexpr Column columns[] = {
        [](const FirmStandings& f) { return f.firm; },
        [](const FirmStandings& f) { return formatText("%d", f.brands); },
        [](const FirmStandings& f) { return formatText("%d", f.breweries); },
        [](const FirmStandings& f) { return formatText("%d", f.warehouses); },
        [](const FirmStandings& f) { return formatText("%lld l", f.capacity); },
        [](const FirmStandings& f) { return formatText("%lld l", f.sales); },
        [](const FirmStandings& f) { return formatText("%4.1f%%", static_cast<double>(f.share)); },
    };
    static_assert(2 * std::size(columns) == standingsFieldCount);
    std::vector<std::string> fields;
    for (const Column column : columns) {
        fields.push_back(column(standings.own));
        // Own and rival alternate, so column i fills fields 2i and 2i + 1: capacity, column 4,
        // lands in fields 8 and 9, which the layout names Edit9 and Edit10.
        fields.push_back(column(standings.rival));
    }
    return fields;
}

std::vector<std::string> highScoreFields(const SettingsFile& settings) {
    std::vector<std::string> fields;
    for (int n = 1; n <= 3; ++n) {
        const std::string holder = settings.readString("High", formatText("map%d", n), "", 60);
        const int points = settings.readInt("High", formatText("Punkte%d", n), 0);
        fields.push_back(
            formatText(trn("%s  %d Punkte", points), shownHolder(holder).c_str(), points));
    }
    return fields;
}

}  // namespace volpara
