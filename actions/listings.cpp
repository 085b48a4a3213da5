/*
 * Fills the shared listing box with last month's sales in the selected city or with the market
 * figures of the firms. Both listings use a fixed-pitch font and a first column of fixed width, so
 * that the numbers stand in columns. The font stays on the control until the panel is left by
 * confirm or cancel.
 */
#include "actions/action_panel.h"
#include "simulation/outcome.h"
#include "simulation/turn.h"
#include "state/language.h"
#include "state/text_format.h"

namespace volpara {

void ActionPanel::drawSales() {
    const GameState& s = game_.state;
    const int k = s.selectedCity;
    Control& list = controls_[listingList];
    list.clear();
    list.fontName = fontFixedPitch;
    paint(50, 420, tr("Verkaufszahlen des letzten Monats: (Qualität, Preis, Angebot, Verkauf)"));
    for (int f = 0; f < companyCount; ++f) {
        for (int b = 0; b < brandSlots; ++b) {
            // A brand that had no supply in this city gets no row, whatever its other figures.
            if (s.lastSupply[f][b][k] <= 0) continue;
            // The label is cut by characters: names carry umlauts, which are two bytes each.
            const std::string label =
                formatText(tr("%s's %s"), s.companyName[f].c_str(), s.brandName[f][b].c_str());
            list.add(padOrCut(label, 37) + formatText(" %1.2f, %1.2f, %6d, %6d",
                                                      static_cast<double>(s.brandQuality[f][b]),
                                                      static_cast<double>(s.price[f][b][k]),
                                                      s.lastSupply[f][b][k], s.lastSales[f][b][k]));
        }
    }
}

void ActionPanel::drawMarketShares() {
    // Before the first game there is nothing to list; the panel then shows only its buttons.
    if (!game_.ui.gameRunning) return;
    const GameState& s = game_.state;
    Control& list = controls_[listingList];
    list.clear();
    list.fontName = fontFixedPitch;
    paint(40, 415, tr("Firma, Verkauf/Produktion, Marktanteil, Wert"));
    // Worked out once for all firms and handed to marketShare for each row.
    const double demand = totalDemand(s);
    for (int f = 0; f < companyCount; ++f) {
        const long long sales = firmSales(s, f);
        const long long production = firmCapacity(s, f);
        // A firm without capacity is left out.
        if (production <= 0) continue;
        // The share is printed unscaled before a percent sign, so it has to be in percent: 35
        // shows as 35%, while 0.35 would show as 0%.
        const float share = marketShare(s, f, demand);
        list.add(padOrCut(s.companyName[f], 17) +
                 formatText(tr(" %6lld/%6lld  %3.0f%% %7.0Lf Dollar"), sales, production,
                            static_cast<double>(share),
                            static_cast<long double>(companyValue(s, f))));
    }
}

}  // namespace volpara
