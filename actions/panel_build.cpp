/*
 * Paints and carries out the purchases made in the selected city: breweries, expansions,
 * warehouses and brands. Each draw method shows the costs and, where a brand must be chosen,
 * refills the list; the matching "OK" method works out the cost again from the state, checks it
 * against the current company's money in that city and books it. The returned After tells confirm
 * whether to close the panel: a missing brand or unusable step count leaves it open for another
 * try, while lack of money closes it.
 */
#include <climits>
#include <cmath>

#include "actions/action_panel.h"
#include "actions/edit_input.h"
#include "state/language.h"
#include "state/litres.h"
#include "state/prices.h"
#include "state/text_format.h"

namespace volpara {

namespace {

// The largest n >= 0 with n steps affordable.
int maximumSteps(Money money, Money step) {
    // Rules out a step of zero or less before the division. The negated comparisons also send a
    // NaN to 0.
    if (!(step > 0) || !(money >= step)) return 0;
    const Money estimate = extendedFloor(money / step);
    // Converting a value beyond the int range would be undefined, so the count is capped first.
    if (!(estimate < static_cast<Money>(INT_MAX))) return INT_MAX;
    int n = static_cast<int>(estimate);
    // The quotient may be a hair off either way; the game's own test is the product.
    while (n > 0 && static_cast<Money>(n) * step > money)
        --n;
    // Stopping at INT_MAX keeps n + 1 from overflowing.
    while (n < INT_MAX && static_cast<Money>(n + 1) * step <= money)
        ++n;
    return n;
}

}  // namespace

void ActionPanel::drawBuildBrewery() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    Control& list = controls_[brandList];
    list.clear();
    for (int b = 0; b < brandSlots; ++b) {
        const auto& stages = s.underConstruction[c][b][k];
        // A brand with litres in any of the three stages already has a brewery on the way here, so
        // it is not offered again.
        const bool building = stages[0] != 0 || stages[1] != 0 || stages[2] != 0;
        if (s.brandQuality[c][b] != 0 && s.capacity[c][b][k] == 0 && !building)
            list.add(s.brandName[c][b]);
    }
    paint(40, 440, tr("Baue eine"));
    paint(325, 440,
          formatText(tr("Brauerei in %s. %7.0Lf $ vorhanden."), s.cityName[k].c_str(),
                     static_cast<long double>(s.money[c][k])));
    paint(325, 460,
          formatText(tr("Kosten: %5.0f $."),
                     static_cast<double>(static_cast<float>(breweryCost(s.cityWages[k])))));
}

ActionPanel::After ActionPanel::buildBrewery() {
    GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    // The list leaves out some slots, so its index is not a slot number; the brand is found again
    // by its name.
    const int b = brandSlotNamed(controls_[brandList].selectedText());
    if (b < 0) {
        warn(tr("Bitte wählen Sie eine Marke."));
        return After::StayOpen;
    }
    const Money cost = breweryCost(s.cityWages[k]);
    // Having exactly the cost is enough; the money may drop to zero.
    if (s.money[c][k] < cost) {
        warn(tr("Nicht genug Geld in der Stadt!"));
        return After::Close;
    }
    hooks().playSound(SoundEffect::Building);
    // With build times the litres wait in the last stage entry, and capacity and stock stay as
    // they are for now. Without them the brewery is usable at once and starts with full stock.
    if (s.buildTimesEnabled) {
        s.underConstruction[c][b][k][2] = breweryLitres;
    } else {
        s.capacity[c][b][k] = breweryLitres;
        s.stock[c][b][k] = addLitres(s.stock[c][b][k], breweryLitres);
    }
    s.money[c][k] -= cost;
    // The price is set at once, even when the brewery itself is still under construction.
    s.price[c][b][k] = openingPrice(s.brandQuality[c][b]);
    hooks().drawHoldings();
    startAnimationIfIdle(k, 0, animationBrewery);
    return After::Close;
}

void ActionPanel::drawExpandBrewery() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    Control& list = controls_[brandList];
    list.clear();
    // Only breweries with capacity can be expanded. One still being built from nothing appears
    // neither here nor in the building list.
    for (int b = 0; b < brandSlots; ++b)
        if (s.brandQuality[c][b] != 0 && s.capacity[c][b][k] > 0) list.add(s.brandName[c][b]);
    paint(30, 440, tr("Erweitere die"));
    paint(325, 440, formatText(tr("Brauerei in %s"), s.cityName[k].c_str()));
    const Money step = expansionStepCost(s.cityWages[k]);
    // The maximum is only shown, and picks the singular or plural text; expandBrewery makes its
    // own check against the money.
    const int most = maximumSteps(s.money[c][k], step);
    paint(135, 492,
          formatText(trn("mal um 100l. Kosten: je %5.0f $, maximal %d mal.", most),
                     static_cast<double>(step), most));
    // Each painting of the panel by drawActionPanel resets the typed step count.
    controls_[stepsField].text = "1";
}

ActionPanel::After ActionPanel::expandBrewery() {
    GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    const int b = brandSlotNamed(controls_[brandList].selectedText());
    if (b < 0) {
        warn(tr("Bitte wählen Sie eine Marke."));
        return After::StayOpen;
    }
    // Four characters count, and fractions are cut off: "2.7" buys 2 steps. An exponent is read
    // too, so "9e99" sticks at INT_MAX and the arithmetic below must stand such values.
    const TypedNumber typed = readTypedNumber(controls_[stepsField].text, 4);
    if (!typed.isAmount()) {
        warn(tr("Ungültige Eingabe!"));
        return After::StayOpen;
    }
    const int steps = typed.truncated();
    const Money cost = static_cast<Money>(steps) * expansionStepCost(s.cityWages[k]);
    if (s.money[c][k] < cost) {
        warn(tr("Sie haben nicht genügend Geld in der Stadt!"));
        return After::Close;
    }
    hooks().playSound(SoundEffect::Building);
    // Widened before multiplying, since a huge step count would overflow an int.
    const long long litres = static_cast<long long>(expansionStepLitres) * steps;
    if (s.buildTimesEnabled) {
        // Added rather than assigned, unlike in buildBrewery, so that several expansions ordered
        // before the stage moves on add up.
        s.underConstruction[c][b][k][2] = addLitres(s.underConstruction[c][b][k][2], litres);
    } else {
        s.capacity[c][b][k] = addLitres(s.capacity[c][b][k], litres);
        s.stock[c][b][k] = addLitres(s.stock[c][b][k], litres);
    }
    s.money[c][k] -= cost;
    startAnimationIfIdle(k, 0, animationExpansion);
    return After::Close;
}

void ActionPanel::drawBuildWarehouse() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    paint(50, 460,
          formatText(tr("Baue ein Lagerhaus in %s. Kosten: %4.0f $, %7.0Lf $ vorhanden."
                        "                       "),
                     s.cityName[k].c_str(),
                     static_cast<double>(static_cast<float>(warehouseCost(s.cityWages[k]))),
                     static_cast<long double>(s.money[c][k])));
}

ActionPanel::After ActionPanel::buildWarehouse() {
    GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    const Money cost = warehouseCost(s.cityWages[k]);
    // The panel closes after either warning as well, as there is no input here to correct.
    if (s.hasWarehouse[c][k]) {
        warn(tr("Sie haben bereits ein Lagerhaus in dieser Stadt!"));
    } else if (s.money[c][k] < cost) {
        warn(tr("Sie haben nicht genügend Geld in der Stadt!"));
    } else {
        hooks().playSound(SoundEffect::Building);
        s.money[c][k] -= cost;
        s.hasWarehouse[c][k] = true;
        hooks().drawHoldings();
        startAnimationIfIdle(k, 0, animationWarehouse);
    }
    return After::Close;
}

void ActionPanel::drawNewBrand() {
    const GameState& s = game_.state;
    const int k = s.selectedCity;
    paint(50, 460,
          formatText(tr("Kaufe eine neue Marke in %s, %7.0Lf $ vorhanden."), s.cityName[k].c_str(),
                     static_cast<long double>(s.money[s.currentCompany][k])));
}

ActionPanel::After ActionPanel::buyBrand() {
    GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    // Brands bought here take slot 1 before slot 2, so a quality in slot 2 means that no slot is
    // left.
    if (s.brandQuality[c][2] != 0) {
        warn(tr("Sie haben bereits drei Marken!"));
        return After::Close;
    }
    if (s.brandOfferUsed[c]) {
        warn(tr("Niemand bietet Ihnen eine neue Marke an!"));
        return After::Close;
    }
    // The month's offer is gone from here on, whether the player can pay or says no.
    s.brandOfferUsed[c] = true;
    const float w = s.cityWages[k];
    // The cost is drawn before the money is checked, so a draw is spent even when the player
    // cannot pay; quality and cost factor are drawn only afterwards.
    const Money cost = brandOfferCost(game_.random(brandOfferDraws), w);
    if (cost > s.money[c][k]) {
        warn(tr("Sie haben nicht genügend Geld in der Stadt!"));
        return After::Close;
    }
    // Quality follows the city's wages: with w = 1.0 and a draw of 10 it is 0.10 + 0.85 = 0.95.
    float quality = static_cast<float>(0.01 * game_.random(30) + (w - 0.15));
    // A quality of zero marks a free slot, so a bought brand must stay above it. The floor also
    // keeps 3 * quality - 1 positive in the next formula.
    if (quality < 0.5f) quality = 0.5f;
    // Better beer costs more to make, and higher wages lower the factor: quality 0.95, w = 1.0 and
    // a draw of 50 give 0.05 + 1.85 - 0.05 = 1.85.
    const float costFactor =
        static_cast<float>(0.001 * game_.random(100) + ((3.0 * quality - 1.0) / w - 0.05));
    const std::string offer = formatText(
        tr("Man bietet Ihnen ein Bier mit einer Qualität von %1.2f und einem Kostenfaktor von "
           "%1.2f an. Möchten Sie sie für %6.0Lf $ kaufen?"),
        static_cast<double>(quality), static_cast<double>(costFactor),
        static_cast<long double>(cost));
    if (!hooks().question(tr("Neue Marke kaufen"), offer)) return After::Close;
    hooks().playSound(SoundEffect::Favourable);
    s.money[c][k] -= cost;
    const int b = s.brandQuality[c][1] == 0 ? 1 : 2;
    s.brandQuality[c][b] = quality;
    s.brandCostFactor[c][b] = costFactor;
    // Sets the brand's price in each city, not just the one where it was bought.
    for (float& price : s.price[c][b])
        price = openingPrice(quality);
    return After::Close;
}

}  // namespace volpara
