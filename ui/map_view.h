#pragma once

#include <array>

#include "platform/canvas.h"
#include "state/game_state.h"
#include "ui/animation.h"

namespace volpara {

// Top-left pixel of the first brewery icon beside each city, maps 1..3 at indices 0..2.
// clang-format off
inline constexpr std::array<std::array<Point, cityCount>, 3> holdingIconAnchor = {{
    {{{189, 286}, {78, 230}, {199, 189}, {185, 86}, {362, 127},
      {514, 55}, {516, 329}, {540, 225}, {550, 138}, {372, 243}}},  // Halbinsel
    {{{12, 125}, {188, 47}, {520, 108}, {214, 153}, {323, 93},
      {24, 267}, {317, 241}, {439, 131}, {206, 308}, {571, 325}}},  // Inselgruppe
    {{{20, 48}, {240, 65}, {359, 48}, {136, 129}, {536, 114},
      {389, 189}, {81, 216}, {115, 329}, {272, 273}, {579, 333}}},  // Festland
}};
// clang-format on
static_assert(holdingIconAnchor.size() == 3 && holdingIconAnchor[0].size() == cityCount);

inline constexpr Point titlePicturePosition{271, 122};
inline constexpr int holdingWarehouse = 3;

// The map picture of the running game, or the title picture before the first game.
void drawMapBackground(Canvas& canvas, const GameState& s, const UiFlags& ui);
// The breweries and warehouses of the firm whose turn it is; computer firms never show.
void drawHoldings(Canvas& canvas, const GameState& s);
// kind 0..2 a brewery of that brand slot, 3 the warehouse.
void drawHoldingIcon(Canvas& canvas, int mapNumber, int kind, int city);

}  // namespace volpara
