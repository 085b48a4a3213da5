// Where the game puts things on the three map pictures. The names, hit rectangles and anchors
// are the core's own tables, seen here as the generators' boxes; only the city squares, which
// the pictures alone show, are kept here.
#pragma once

#include <array>
#include <string>

#include "state/map_catalogue.h"
#include "state/map_geometry.h"

namespace art {

struct Box {
    int left, top, right, bottom;  // inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct Point {
    int x, y;
};

constexpr int kMapCount = volpara::mapCount;
constexpr int kCityCount = volpara::cityCount;
constexpr int kMapWidth = 800;
constexpr int kMapHeight = 400;

using CityBoxes = std::array<Box, kCityCount>;

// City squares on the pictures.
constexpr std::array<CityBoxes, kMapCount> kMarkerBoxes = {{
    {{{202, 299, 209, 306},    // Lügstein
      {96, 220, 104, 228},     // Thomsdorf
      {213, 202, 225, 214},    // Protzingfors
      {170, 90, 180, 99},      // Seewehr
      {374, 113, 386, 125},    // Breitburg
      {525, 69, 535, 79},      // LaMiella
      {503, 335, 512, 344},    // Freistatt
      {557, 238, 564, 246},    // Wolfsburg
      {597, 150, 604, 157},    // Melkerstiege
      {395, 228, 407, 240}}},  // Kha'Sar
    {{{36, 112, 48, 122},      // Morkalas
      {208, 35, 215, 42},      // Rohland
      {545, 94, 556, 104},     // Malzbruck
      {201, 168, 208, 174},    // Knoopingen
      {310, 103, 317, 109},    // Modderhafen
      {45, 281, 53, 288},      // Wrong Island
      {333, 230, 341, 237},    // Wichtelstein
      {428, 144, 435, 150},    // Grünbach
      {223, 324, 232, 332},    // Annwald
      {593, 340, 604, 349}}},  // Kathrinki
    {{{8, 59, 15, 66},         // Greifenburg
      {225, 58, 234, 67},      // Serpentina
      {382, 35, 391, 44},      // Finsterwald
      {157, 145, 167, 154},    // Feuerstein
      {547, 101, 556, 110},    // Kuhdorf
      {368, 200, 380, 211},    // Ankerfeld
      {63, 215, 75, 226},      // Sandmühlen
      {99, 328, 108, 337},     // Bimmelburg
      {289, 290, 296, 297},    // Einsamsdorf
      {566, 338, 575, 347}}},  // Fischau
}};

inline std::string cityName(int map, int city) {
    return std::string(volpara::mapCatalogue[map].rows[city].cityName);
}

// The rectangle a mouse press selects the city by; the name must lie inside.
inline Box hitBox(int map, int city) {
    const volpara::HitRect& r = volpara::cityHitRect[map][city];
    return {r.xFrom, r.yFrom, r.xTo, r.yTo};
}

// Top-left of the animated picture at the city.
inline Point animationAnchor(int map, int city) {
    const volpara::Point p = volpara::animationAnchor[map][city];
    return {p.x, p.y};
}

// The places a city's holdings and animations may cover: three brewery icons (11 x 11), the
// warehouse icon (10 x 7), where the game draws them, and the animation box.
inline std::array<Box, 5> reservedBoxes(int map, int city) {
    const volpara::Point anchor = volpara::holdingIconAnchor[map][city];
    const auto icon = [&](int kind, int width, int height) {
        const volpara::Point p = volpara::holdingIconPosition(anchor, kind);
        return Box{p.x, p.y, p.x + width - 1, p.y + height - 1};
    };
    Point n = animationAnchor(map, city);
    return {{icon(0, 11, 11),
             icon(1, 11, 11),
             icon(2, 11, 11),
             icon(volpara::holdingWarehouse, 10, 7),
             {n.x, n.y, n.x + 25, n.y + 25}}};
}

}  // namespace art
