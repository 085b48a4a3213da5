// Paints one map picture from a hand-written description: land and lake outlines, mountain
// ranges, rivers, roads and sea routes. The coasts get their detail from seeded noise.
#pragma once

#include <cstdint>
#include <vector>

#include "font.h"
#include "image.h"

namespace art {

struct Vec {
    double x, y;
};

using Path = std::vector<Vec>;

struct Range {
    Path ridge;
    double width;   // how far from the ridge line the slopes reach
    double height;  // 0..1, about 0.6 for snow caps
};

struct Link {
    int from, to;  // city indices; the path runs from marker centre to marker centre
    Path via;      // waypoints in between
};

struct Wood {
    Vec centre;
    double radius;
};

struct MapPlan {
    int map;  // 0-based
    std::uint32_t seed;
    std::vector<Path> land;   // polygons
    std::vector<Path> lakes;  // polygons of inland water
    std::vector<Range> ranges;
    std::vector<Wood> woods;   // forests beyond those the noise grows
    std::vector<Path> rivers;  // from the source downstream
    std::vector<Link> roads;
    std::vector<Link> routes;  // dashed crossings over water
    double coastRoughness = 1.0;
};

// The 16 colours shared by the three maps, in the order of the pictures' palette.
enum Colour : std::uint8_t {
    kBlack,
    kGreen,
    kLightGreen,
    kDeepBlue,
    kBlue,
    kLightBlue,
    kBrown,
    kOlive,
    kGrey,
    kOchre,
    kSand,
    kRed,
    kYellow,
    kWhite,
    kWhite2,
    kWhite3,
};

std::vector<Rgb> mapPalette();

Image renderMap(const MapPlan& plan);

struct Label {
    std::vector<Pixel> pixels;  // map pixels of the city's name
};

// Where each city's name goes on map `map` (0-based); it depends only on the city tables.
std::vector<Label> placeLabels(int map);

}  // namespace art
