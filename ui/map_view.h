#pragma once

#include <array>

#include "platform/canvas.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "ui/animation.h"

namespace volpara {

inline constexpr Point titlePicturePosition{271, 122};

// The map picture of the running game, or the title picture before the first game.
void drawMapBackground(Canvas& canvas, const GameState& s, const UiFlags& ui);
// The breweries and warehouses of the firm whose turn it is; computer firms never show.
void drawHoldings(Canvas& canvas, const GameState& s);
// The frame around the selected city's label and square, for every player: black just
// outside the rectangle a press selects it by, white on its edge.
void drawSelectedCityMark(Canvas& canvas, const GameState& s);
// kind 0..2 a brewery of that brand slot, 3 the warehouse.
void drawHoldingIcon(Canvas& canvas, int mapNumber, int kind, int city);

}  // namespace volpara
