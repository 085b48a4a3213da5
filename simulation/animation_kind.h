#pragma once

namespace volpara {

// What an animation beside a city shows; the first phase of a transport chains to its second.
enum AnimationKind : int {
    animationEnd = 0,
    animationWarehouse = 1,
    animationBrewery = 2,
    animationBeerAway = 3,
    animationBeerArrives = 4,
    animationMoneyAway = 5,
    animationMoneyArrives = 6,
    animationExpansion = 7,
};

}  // namespace volpara
