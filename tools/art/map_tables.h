// Where the game puts things on the three map pictures. The pictures must agree with these
// tables, so the generator and the picture tests read the same copy.
#pragma once

#include <array>

namespace art {

struct Box {
    int left, top, right, bottom;  // inclusive
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct Point {
    int x, y;
};

constexpr int kMapCount = 3;
constexpr int kCityCount = 10;
constexpr int kMapWidth = 800;
constexpr int kMapHeight = 400;

using CityNames = std::array<const char*, kCityCount>;
using CityBoxes = std::array<Box, kCityCount>;
using CityPoints = std::array<Point, kCityCount>;

constexpr std::array<CityNames, kMapCount> kCityNames = {{
    {"Lügstein", "Thomsdorf", "Protzingfors", "Seewehr", "Breitburg", "LaMiella", "Freistatt",
     "Wolfsburg", "Melkerstiege", "Kha'Sar"},
    {"Morkalas", "Rohland", "Malzbruck", "Knoopingen", "Modderhafen", "Wrong Island",
     "Wichtelstein", "Grünbach", "Annwald", "Kathrinki"},
    {"Greifenburg", "Serpentina", "Finsterwald", "Feuerstein", "Kuhdorf", "Ankerfeld", "Sandmühlen",
     "Bimmelburg", "Einsamsdorf", "Fischau"},
}};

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

// Rectangles a mouse press selects a city by; the name must lie inside.
constexpr std::array<CityBoxes, kMapCount> kHitBoxes = {{
    {{{200, 296, 276, 312},
      {76, 206, 161, 231},
      {186, 201, 273, 227},
      {146, 87, 210, 113},
      {372, 109, 466, 130},
      {520, 67, 594, 96},
      {501, 334, 583, 353},
      {532, 235, 616, 265},
      {525, 147, 625, 166},
      {367, 212, 427, 241}}},
    {{{12, 98, 88, 125},
      {192, 20, 260, 45},
      {504, 79, 592, 108},
      {197, 164, 310, 184},
      {266, 100, 375, 124},
      {13, 279, 121, 307},
      {300, 214, 395, 241},
      {426, 142, 520, 157},
      {198, 323, 273, 348},
      {558, 336, 640, 363}}},
    {{{6, 57, 115, 79},
      {221, 48, 323, 71},
      {350, 22, 443, 49},
      {122, 143, 207, 168},
      {537, 85, 606, 112},
      {364, 198, 464, 220},
      {48, 201, 145, 229},
      {88, 312, 182, 339},
      {261, 289, 361, 314},
      {551, 337, 614, 363}}},
}};

// Top-left of the first brewery icon beside each city.
constexpr std::array<CityPoints, kMapCount> kIconAnchors = {{
    {{{189, 286},
      {78, 230},
      {199, 189},
      {185, 86},
      {362, 127},
      {514, 55},
      {516, 329},
      {540, 225},
      {550, 138},
      {372, 243}}},
    {{{12, 125},
      {188, 47},
      {520, 108},
      {214, 153},
      {323, 93},
      {24, 267},
      {317, 241},
      {439, 131},
      {206, 308},
      {571, 325}}},
    {{{20, 48},
      {240, 65},
      {359, 48},
      {136, 129},
      {536, 114},
      {389, 189},
      {81, 216},
      {115, 329},
      {272, 273},
      {579, 333}}},
}};

// Top-left of the animated picture at each city.
constexpr std::array<CityPoints, kMapCount> kAnimationAnchors = {{
    {{{160, 284},
      {42, 210},
      {247, 186},
      {137, 75},
      {368, 80},
      {495, 70},
      {470, 324},
      {502, 229},
      {516, 125},
      {430, 213}}},
    {{{63, 113},
      {237, 34},
      {571, 96},
      {170, 151},
      {279, 82},
      {73, 263},
      {367, 231},
      {396, 131},
      {179, 305},
      {543, 323}}},
    {{{70, 35},
      {288, 63},
      {408, 37},
      {185, 124},
      {506, 81},
      {335, 202},
      {30, 216},
      {57, 315},
      {321, 271},
      {522, 334}}},
}};

// The places a city's holdings and animations may cover: three brewery icons, the warehouse
// icon and the animation box.
inline std::array<Box, 5> reservedBoxes(int map, int city) {
    Point a = kIconAnchors[map][city];
    Point n = kAnimationAnchors[map][city];
    return {{{a.x, a.y, a.x + 10, a.y + 10},
             {a.x + 11, a.y, a.x + 21, a.y + 10},
             {a.x + 22, a.y, a.x + 32, a.y + 10},
             {a.x + 35, a.y + 4, a.x + 44, a.y + 10},
             {n.x, n.y, n.x + 25, n.y + 25}}};
}

}  // namespace art
