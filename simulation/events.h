#pragma once

#include "simulation/game.h"

namespace volpara {

// The ten kinds of random event, in the order of the draw.
enum class EventKind : int {
    WarehouseFire,
    Inheritance,
    BreweryFire,
    CheaperProcess,
    Epidemic,
    CapacityGain,
    WarehouseGift,
    Embezzlement,
    WarehouseAccident,
    DebtRelief,
};
inline constexpr int eventKindCount = 10;

// An event with its draws already made; fields a kind does not draw stay 0.
struct RandomEvent {
    EventKind kind = EventKind::WarehouseFire;
    int city = 0;
    int slot = 0;
    int amount = 0;
};

// At most one event for the firm whose turn begins: the chance depends on the month, then the
// kind and its city, slot or amount are drawn; an event whose condition fails does nothing.
void runRandomEvent(Game& game);

// Applies an already drawn event to the current firm if its condition holds: sound, message,
// effect, repaint. Returns whether it struck.
bool applyRandomEvent(Game& game, const RandomEvent& event);

}  // namespace volpara
