#pragma once

#include <array>

#include "state/game_state.h"
#include "state/map_catalogue.h"

namespace volpara {

// Where the cities lie on the three map pictures. The pictures are drawn to fit these tables,
// so the generators that make them read them too.

struct Point {
    int x = 0;
    int y = 0;
};

// Inclusive on all four sides: a press hits a city when xFrom <= x <= xTo and yFrom <= y <= yTo.
struct HitRect {
    int xFrom, xTo, yFrom, yTo;
    constexpr bool contains(int x, int y) const {
        return x >= xFrom && x <= xTo && y >= yFrom && y <= yTo;
    }
};

// The rectangle a mouse press selects each city by, maps 1..3 at indices 0..2.
// clang-format off
inline constexpr std::array<std::array<HitRect, cityCount>, mapCount> cityHitRect = {{
    {{  // 1 "Halbinsel"
        {200, 276, 296, 312},  // 0 Lügstein
        { 76, 161, 206, 231},  // 1 Thomsdorf
        {186, 273, 201, 227},  // 2 Protzingfors
        {146, 210,  87, 113},  // 3 Seewehr
        {372, 466, 109, 130},  // 4 Breitburg
        {520, 594,  67,  96},  // 5 LaMiella
        {501, 583, 334, 353},  // 6 Freistatt
        {532, 616, 235, 265},  // 7 Wolfsburg
        {525, 625, 147, 166},  // 8 Melkerstiege
        {367, 427, 212, 241},  // 9 Kha'Sar
    }},
    {{  // 2 "Inselgruppe"
        { 12,  88,  98, 125},  // 0 Morkalas
        {192, 260,  20,  45},  // 1 Rohland
        {504, 592,  79, 108},  // 2 Malzbruck
        {197, 310, 164, 184},  // 3 Knoopingen
        {266, 375, 100, 124},  // 4 Modderhafen
        { 13, 121, 279, 307},  // 5 Wrong Island
        {300, 395, 214, 241},  // 6 Wichtelstein
        {426, 520, 142, 157},  // 7 Grünbach
        {198, 273, 323, 348},  // 8 Annwald
        {558, 640, 336, 363},  // 9 Kathrinki
    }},
    {{  // 3 "Festland"
        {  6, 115,  57,  79},  // 0 Greifenburg
        {221, 323,  48,  71},  // 1 Serpentina
        {350, 443,  22,  49},  // 2 Finsterwald
        {122, 207, 143, 168},  // 3 Feuerstein
        {537, 606,  85, 112},  // 4 Kuhdorf
        {364, 464, 198, 220},  // 5 Ankerfeld
        { 48, 145, 201, 229},  // 6 Sandmühlen
        { 88, 182, 312, 339},  // 7 Bimmelburg
        {261, 361, 289, 314},  // 8 Einsamsdorf
        {551, 614, 337, 363},  // 9 Fischau
    }},
}};
// clang-format on
static_assert(cityHitRect.size() == mapCount && cityHitRect[0].size() == cityCount);

// Top-left pixel of the first brewery icon beside each city, maps 1..3 at indices 0..2.
// clang-format off
inline constexpr std::array<std::array<Point, cityCount>, mapCount> holdingIconAnchor = {{
    {{{189, 286}, {78, 230}, {199, 189}, {185, 86}, {362, 127},
      {514, 55}, {516, 329}, {540, 225}, {550, 138}, {372, 243}}},  // Halbinsel
    {{{12, 125}, {188, 47}, {520, 108}, {214, 153}, {323, 93},
      {24, 267}, {317, 241}, {439, 131}, {206, 308}, {571, 325}}},  // Inselgruppe
    {{{20, 48}, {240, 65}, {359, 48}, {136, 129}, {536, 114},
      {389, 189}, {81, 216}, {115, 329}, {272, 273}, {579, 333}}},  // Festland
}};
// clang-format on
static_assert(holdingIconAnchor.size() == mapCount && holdingIconAnchor[0].size() == cityCount);

// Beside its anchor a city shows the breweries of brand slots 0..2 side by side, then the
// warehouse, which sits lower so that its bottom edge lines up with the breweries'.
inline constexpr int holdingWarehouse = 3;
inline constexpr int holdingIconStep = 11;

// Top-left of the picture of holding `kind` (a brand slot's brewery, or holdingWarehouse).
constexpr Point holdingIconPosition(Point anchor, int kind) {
    const Point at{anchor.x + holdingIconStep * kind, anchor.y};
    return kind == holdingWarehouse ? Point{at.x + 2, at.y + 4} : at;
}

// Top-left pixel of the animated picture beside each city, maps 1..3 at indices 0..2.
// clang-format off
inline constexpr std::array<std::array<Point, cityCount>, mapCount> animationAnchor = {{
    {{{160, 284}, {42, 210}, {247, 186}, {137, 75}, {368, 80},
      {495, 70}, {470, 324}, {502, 229}, {516, 125}, {430, 213}}},  // Halbinsel
    {{{63, 113}, {237, 34}, {571, 96}, {170, 151}, {279, 82},
      {73, 263}, {367, 231}, {396, 131}, {179, 305}, {543, 323}}},  // Inselgruppe
    {{{70, 35}, {288, 63}, {408, 37}, {185, 124}, {506, 81},
      {335, 202}, {30, 216}, {57, 315}, {321, 271}, {522, 334}}},   // Festland
}};
// clang-format on
static_assert(animationAnchor.size() == mapCount && animationAnchor[0].size() == cityCount);

}  // namespace volpara
