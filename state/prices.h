#pragma once

#include "state/game_state.h"

namespace volpara {

// What building and buying cost, for the player and the computer firms alike, and what a
// firm's holdings count for in its worth. A cost grows with the wage level of the city it is
// paid in and is worked out in extended precision.

// A cost of base + perWage x the city's wage level.
struct WageCost {
    Money base;
    Money perWage;
    constexpr Money at(float wage) const { return perWage * wage + base; }
};

inline constexpr WageCost breweryPrice{15000, 3000};      // a new brewery of breweryLitres
inline constexpr WageCost expansionStepPrice{1000, 100};  // expansionStepLitres more capacity
inline constexpr WageCost warehousePrice{4500, 500};      // a warehouse

inline constexpr int breweryLitres = 1000;       // capacity, and first stock, of a new brewery
inline constexpr int expansionStepLitres = 100;  // capacity added by one expansion step

// A brand offer: a base, a draw of 0..9 thousands and the wage level of the brand's city.
inline constexpr Money brandOfferBase = 60000;     // whatever the draw and the city
inline constexpr Money brandOfferPerDraw = 1000;   // times the draw
inline constexpr Money brandOfferPerWage = 10000;  // times the city's wage level
inline constexpr int brandOfferDraws = 10;         // the draw lies in 0..brandOfferDraws - 1

inline constexpr int openingPricePerQuality = 3;  // a brand's first price in every city

inline constexpr Money startingMoney = 20000;                 // a firm's cash at home
inline constexpr Money strongComputerStartingMoney = 150000;  // a computer firm's in pro mode

inline constexpr int transferArrivesPercent = 95;  // of a money transfer; the rest is lost
// The same share as a factor, for the computer firms' reckoning.
inline constexpr Extended transferArrivesShare = Extended(transferArrivesPercent) / 100.0_ext;
static_assert(transferArrivesShare == 0.95_ext);

inline constexpr Money warehouseWorth = 5000;    // per warehouse
inline constexpr Money breweryWorth = 15000;     // per brewery, its first breweryLitres included
inline constexpr Money worthPerExtraLitre = 11;  // per litre of capacity above breweryLitres

inline Money breweryCost(float wage) {
    return breweryPrice.at(wage);
}
inline Money expansionStepCost(float wage) {
    return expansionStepPrice.at(wage);
}
inline Money warehouseCost(float wage) {
    return warehousePrice.at(wage);
}
// `draw` is the offer's random(brandOfferDraws).
inline Money brandOfferCost(int draw, float wage) {
    return brandOfferBase + brandOfferPerDraw * draw + brandOfferPerWage * wage;
}

inline float openingPrice(float quality) {
    return openingPricePerQuality * quality;
}

// What arrives of a money transfer, the player's own or a standing order's. Worked out as
// 95/100 so that whole amounts arrive exactly (1000 $ as 950 $).
inline Money transferArrival(Money amount) {
    return amount * transferArrivesPercent / 100;
}

}  // namespace volpara
