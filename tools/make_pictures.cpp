// Writes the title picture, the brewery and warehouse icons, the four animation pictures with
// their masks and the window icon into the directory given as the only argument.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "art/font.h"
#include "art/image.h"
#include "art/noise.h"

using namespace art;

namespace {

// Ordered dither threshold, repeating every four pixels both ways. Values run from 1/32 to 31/32
// and average 0.5, so callers subtract 0.5 to shift a shade up or down without changing its mean.
double bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// Title and window icon: a glass of beer on white. White must stay the background only, since
// the game draws these pictures with white as the transparent colour.
enum GlassColour : std::uint8_t {
    gWhite,
    gOutline,
    gGlassDark,
    gGlassLight,
    // The four beer shades must stay consecutive and in this order, because the bubble step in
    // drawGlass tests for beer with a range from gBeer0 to gBeer3.
    gBeer0,
    gBeer1,
    gBeer2,
    gBeer3,
    gBubble,
    gFoam,
    gFoamShade,
    gFoamDark,
    gLetter,
    gLetterDark,
    gShine,
    gShadow,
};

// Colours are looked up by position, so entry i belongs to the enumerator with value i; a change
// to one list needs the same change in the other.
std::vector<Rgb> glassPalette() {
    return {{255, 255, 255}, {24, 16, 8},     {118, 128, 140}, {196, 212, 224},
            {140, 62, 0},    {198, 108, 0},   {236, 160, 16},  {255, 206, 64},
            {255, 238, 150}, {252, 248, 236}, {228, 218, 192}, {188, 172, 136},
            {196, 16, 16},   {104, 0, 0},     {246, 250, 255}, {176, 176, 176}};
}

// Measures are in pixels with y growing downwards. The foam layer lies between top and foamTop,
// the beer between foamTop and base, and solid glass between base and bottom.
struct GlassShape {
    double cx, top, bottom, halfTop, halfBottom, foamTop, base, wall;
    double halfAt(double y) const {
        // Half width on the straight line between rim and bottom. For the title glass, y = 162 is
        // halfway from 62 to 262, so the result is halfway from 78 to 60, which is 69.
        return halfTop + (halfBottom - halfTop) * (y - top) / (bottom - top);
    }
};

// Paints in layers, each over the one before: glass and beer, foam, bubbles, then the outline. The
// puffs and the bubbles share one generator, so a change in the number of puff draws also moves
// the bubbles.
void drawGlass(Image& img, const GlassShape& g, std::uint32_t seed, bool fine) {
    const int w = img.width, h = img.height;
    // Foam: a row of overlapping round puffs over the rim.
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs;
    Rng rng(seed);
    int count = fine ? 9 : 4;
    for (int i = 0; i < count; ++i) {
        // Puff centres sit in the middle of equal slices of the rim: with 9 puffs, t runs from
        // 1/18 to 17/18.
        double t = (i + 0.5) / count;
        double x = g.cx - g.halfTop * 1.02 + t * g.halfTop * 2.04;
        // The random factor lies between 0.8 and 1.2, so the puffs differ in size but still
        // overlap.
        double r = g.halfTop * (fine ? 0.26 : 0.42) * (0.8 + 0.4 * rng.uniform());
        puffs.push_back({x, g.top - r * 0.15 + (fine ? rng.uniform() * 4 : 0), r});
    }
    if (fine) {
        // A second, higher row without randomness fills the crown at -0.6, -0.2, 0.2 and 0.6 of
        // the half width.
        for (int i = 0; i < 4; ++i) {
            double x = g.cx - g.halfTop * 0.6 + i * g.halfTop * 0.4;
            puffs.push_back({x, g.top - g.halfTop * 0.28, g.halfTop * 0.24});
        }
    }
    // Foam running down the outside of the glass in two drips.
    auto drip = [&](double x, double y) {
        if (!fine) return false;
        double d1x = g.cx - g.halfTop * 0.55, d1len = g.top + 26;
        double d2x = g.cx + g.halfTop * 0.35, d2len = g.top + 18;
        // A drip is a column 9 pixels wide that ends in a round drop of the same width.
        auto one = [&](double dx, double len) {
            return (std::abs(x - dx) < 4.5 && y > g.top && y < len) ||
                   std::hypot(x - dx, y - len) < 4.5;
        };
        return one(d1x, d1len) || one(d2x, d2len);
    };
    // Tests the puffs, then the foam layer, then the drips, and stops at the first that matches.
    // It sets light on each call, so the caller may pass it uninitialised.
    auto inFoam = [&](double x, double y, double& light) {
        bool in = false;
        light = 0;
        for (const Puff& p : puffs) {
            double dx = x - p.x, dy = y - p.y, d = std::hypot(dx, dy);
            if (d < p.r) {
                in = true;
                // Light comes from the upper left: a puff gives about 0.75 at that edge, 0.5 at
                // its centre and -0.25 at the lower right. Where puffs overlap the brightest wins,
                // which keeps each one visible as a ball.
                light = std::max(light, (-dx - dy) / (p.r * 1.41) * 0.5 + 0.5 - d / p.r * 0.25);
            }
        }
        // The layer reaches one pixel beyond the glass on both sides, so the foam hides the walls
        // there.
        if (!in && y >= g.top - 2 && y <= g.foamTop && std::abs(x - g.cx) <= g.halfAt(y) + 1) {
            in = true;
            light = 0.45;
        }
        if (!in && drip(x, y)) {
            in = true;
            light = 0.6;
        }
        return in;
    };
    std::vector<std::uint8_t> mask(std::size_t(w) * h, 0);  // 1 glass, 2 foam
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps the shape symmetric about its axis.
            double fx = x + 0.5, fy = y + 0.5, light;
            std::uint8_t c = gWhite;
            bool inGlass = fy >= g.top && fy <= g.bottom && std::abs(fx - g.cx) <= g.halfAt(fy);
            if (inGlass) {
                double half = g.halfAt(fy);
                // Position across the glass, from -1 at the left wall to 1 at the right, whatever
                // the width of this row.
                double u = (fx - g.cx) / half;
                double edge = half - std::abs(fx - g.cx);
                if (edge < g.wall || fy > g.base) {
                    // Glass wall and the heavy base.
                    c = (u < -0.55 && u > -0.8) || (fy > g.base && u < -0.3 && u > -0.5) ? gShine
                        : edge < g.wall * 0.5 ? gGlassDark
                                              : gGlassLight;
                    // Overrides the choice above, shine included, so two unbroken dark rows part
                    // the beer from the base.
                    if (fy > g.base && fy < g.base + 2) c = gGlassDark;
                } else {
                    // Depth is 0 at foamTop and 1 at the base. It is negative above foamTop, but
                    // the foam layer paints over those rows below.
                    double depth = (fy - g.foamTop) / (g.base - g.foamTop);
                    // The beer is brightest in the middle and near the top. Without dither, the
                    // centre just below the foam gives 1 and gBeer3, while u = 0.8 at the base
                    // gives 1 - 0.576 - 0.35 = 0.074 and gBeer0.
                    double v = 1 - u * u * 0.9 - depth * 0.35 + (bayer4(x, y) - 0.5) * 0.22;
                    c = v > 0.78 ? gBeer3 : v > 0.5 ? gBeer2 : v > 0.25 ? gBeer1 : gBeer0;
                    if (u > -0.62 && u < -0.48) c = gBubble;  // reflection
                }
                mask[std::size_t(y) * w + x] = 1;
            }
            // Tested after the glass and also outside it, so that foam covers the rim and can
            // stand above it.
            if (inFoam(fx, fy, light)) {
                double v = light + (bayer4(x, y) - 0.5) * 0.2;
                c = v > 0.55 ? gFoam : v > 0.3 ? gFoamShade : gFoamDark;
                mask[std::size_t(y) * w + x] = 2;
            }
            img.set(x, y, c);
        }
    // Bubbles rising in the beer.
    int bubbles = fine ? 70 : 5;
    for (int i = 0; i < bubbles; ++i) {
        // Keeps bubbles at least 8 pixels below the foam line and 6 above the base: for the title,
        // y lies between 92 and 238.
        double y = g.foamTop + 8 + rng.uniform() * (g.base - g.foamTop - 14);
        double x = g.cx + (rng.uniform() * 2 - 1) * (g.halfAt(y) - g.wall - 4);
        int bx = int(x), by = int(y);
        // Only beer turns into a bubble; foam, the reflection and earlier bubbles stay as they
        // are.
        if (img.at(bx, by) >= gBeer0 && img.at(bx, by) <= gBeer3) {
            img.set(bx, by, gBubble);
            if (fine && rng.uniform() < 0.35) img.set(bx + 1, by, gBubble);
        }
    }
    // Outline everything that is not background.
    Image copy = img;
    // Neighbours are read from the copy. Reading the image being changed would count fresh outline
    // pixels as shape and spread the outline across the background.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Only background pixels change, so the outline grows outwards and takes nothing from
            // the shape.
            if (copy.at(x, y) != gWhite) continue;
            bool near = false;
            // Only the four direct neighbours count, not the diagonal ones, which keeps the line
            // thin at corners. The bounds test comes before the pixel is read.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (copy.contains(x + dx, y + dy) && copy.at(x + dx, y + dy) != gWhite &&
                        (dx == 0 || dy == 0)) {
                        near = true;
                        break;
                    }
            if (near) img.set(x, y, gOutline);
        }
}

// The title sits on a cream label across the glass, red letters with a dark shadow.
void drawTitleLettering(Image& img, int cx, int top) {
    TextBitmap text = renderUpright("VOLPARA!");
    constexpr int kScale = 3;
    const int height = 7 * kScale;
    // The slant adds height / 4 = 5 pixels to the width, so it is counted in when the text is
    // centred.
    int left = cx - (text.width * kScale + height / 4) / 2;
    int labelLeft = left - 8, labelRight = left + text.width * kScale + height / 4 + 5;
    int labelTop = top - 7, labelBottom = top + 7 * kScale + 7;
    for (int y = labelTop; y <= labelBottom; ++y)
        for (int x = labelLeft; x <= labelRight; ++x) {
            // Rounded corners.
            int rx = std::min(x - labelLeft, labelRight - x),
                ry = std::min(y - labelTop, labelBottom - y);
            // Cuts the corners diagonally: in the top row ry is 0, so rx 0 to 3 are left out and
            // the border starts at rx 4.
            if (rx + ry < 4) continue;
            bool edge = rx == 0 || ry == 0 || rx + ry == 4;
            // Seen from the outside, a side is one pixel of outline, one of cream, one of red,
            // then cream again.
            bool inner = rx == 2 || ry == 2 || rx + ry == 6;
            img.set(x, y, edge ? gOutline : inner ? gLetter : gFoam);
        }
    // The whole shadow is drawn before any letter pixel. In a single pass, the shadow of a later
    // pixel would cover parts of letters already drawn.
    for (int pass = 0; pass < 2; ++pass)
        for (const Pixel& p : text.pixels)
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx) {
                    int y = p.y * kScale + dy;
                    // Leans the letters to the right in whole pixels, one step per four rows: the
                    // bottom row y = 20 moves by 0 and the top row y = 0 by 5.
                    int slant = (height - 1 - y) / 4;
                    img.set(left + p.x * kScale + dx + slant + (pass == 0), top + y + (pass == 0),
                            pass == 0 ? gLetterDark : gLetter);
                }
}

Image titlePicture() {
    Image img(250, 270, glassPalette());
    // The values follow the field order of GlassShape: centre, top, bottom, half width at top and
    // bottom, foam line, base, wall.
    GlassShape g{125, 62, 262, 78, 60, 84, 244, 5};
    drawGlass(img, g, 41, true);
    drawTitleLettering(img, 125, 140);
    return img;
}

Image windowIcon() {
    Image img(32, 32, glassPalette());
    GlassShape g{15.5, 9, 31, 11, 8.5, 12, 28, 1.5};
    drawGlass(img, g, 43, false);
    return img;
}

// Turns '#' into black and any other character into white. There must be at least one row, and the
// rows must be as long as the first, which sets the width.
Image fromRows(const std::vector<std::string>& rows) {
    Image img(int(rows[0].size()), int(rows.size()), {{255, 255, 255}, {0, 0, 0}});
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.set(x, y, rows[y][x] == '#' ? 1 : 0);
    return img;
}

Image breweryIcon() {
    // clang-format off
    return fromRows({
        "........##.",
        "........##.",
        "........##.",
        "#...#...##.",
        "##..##..##.",
        "###.###.##.",
        "###########",
        "###########",
        "#.#.#.#.###",
        "#.#.#.#.###",
        "###########",
    });
    // clang-format on
}

Image warehouseIcon() {
    // clang-format off
    return fromRows({
        "..######..",
        ".########.",
        "##########",
        "##########",
        "###....###",
        "###....###",
        "###....###",
    });
    // clang-format on
}

// Animation pictures: black is the see-through background, so shapes use a near-black edge.
enum AnimColour : std::uint8_t {
    aBlack,
    aEdge,
    aBrick,
    aBrickDark,
    aBrickLight,
    aRoof,
    aRoofDark,
    aWindow,
    aSmoke,
    aSmokeDark,
    aWood,
    aWoodDark,
    aWoodLight,
    aIron,
    aGold,
    aGoldDark,
};

// Entries follow the order of AnimColour. Only entry 0 may be pure black, since maskOf finds the
// background by colour; that is why the edge colour is merely close to black.
std::vector<Rgb> animPalette() {
    return {{0, 0, 0},       {32, 22, 18},    {172, 62, 40},  {118, 38, 26},
            {210, 100, 64},  {44, 160, 56},   {20, 104, 34},  {250, 222, 96},
            {214, 214, 214}, {150, 150, 156}, {156, 98, 42},  {98, 58, 24},
            {204, 144, 72},  {84, 86, 98},    {246, 206, 48}, {176, 126, 18}};
}

// The place of a character in keys is its palette index, so 'g' at place 5 becomes aRoof. Errors
// are thrown and main does not catch them, so bad art ends the run before any file is written.
Image fromArt(const std::vector<std::string>& rows) {
    // One character per pixel; '.' is background.
    static const std::string keys = ".#bBlgGwsSoOLiyY";
    Image img(25, 25, animPalette());
    // The sizes are checked before indexing, so the loops can rely on 25 by 25.
    if (rows.size() != 25) throw std::runtime_error("animation art needs 25 rows");
    for (int y = 0; y < 25; ++y) {
        if (rows[y].size() != 25) throw std::runtime_error("animation art needs 25 columns");
        for (int x = 0; x < 25; ++x) {
            std::size_t k = keys.find(rows[y][x]);
            if (k == std::string::npos) throw std::runtime_error("unknown colour key");
            img.set(x, y, std::uint8_t(k));
        }
    }
    return img;
}

// Brick walls get their courses drawn in, so the houses read as brick at this size.
void brickCourses(Image& img) {
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
            // Only plain brick is touched, so windows, doors, roofs and edges keep their colours.
            if (img.at(x, y) != aBrick) continue;
            // A course is three rows: one full joint, one row with upright joints every 4 pixels,
            // one without. Alternate courses shift by 2, so row 1 has joints at x = 0, 4, 8 and
            // row 4 at x = 2, 6, 10.
            bool joint = (y % 3 == 0) || ((x + (y / 3 % 2) * 2) % 4 == 0 && y % 3 == 1);
            if (joint)
                img.set(x, y, aBrickDark);
            else if ((x + y) % 7 == 0)
                img.set(x, y, aBrickLight);
        }
}

Image warehouseAnimation() {
    // clang-format off
    Image img = fromArt({
        ".........................",
        ".........................",
        ".........................",
        ".....#...................",
        "....#g#..................",
        "...#ggg#.................",
        "..#gggGG#................",
        ".#gggggGG#.......#.......",
        "#gggggggGG#.....#g#......",
        "###########....#ggg#.....",
        ".#bbbbbbbb#...#gggGG#....",
        ".#bbbbbbbb#..#gggggGG#...",
        ".#bb##bbbb#.#gggggggGG#..",
        ".#bbwwbbbb#.###########..",
        ".#bbwwbbbb#..#bbbbbbb#...",
        ".#bb##b##b#..#bb##bbb#...",
        ".#bbbbbwwb#..#bbwwb##b#..",
        ".#bbbbbwwb#..#bbwwbwwb#..",
        ".#bbbbb##b#..#bb##bwwb#..",
        ".#bbbbbbbb#..#bbbbb##b#..",
        ".#bb###bbb#..#bbbbbbbb#..",
        ".#bb#O#bbb#..#bbb###bb#..",
        ".#bb#O#bbb#..#bbb#O#bb#..",
        ".#bb#O#bbb#..#bbb#O#bb#..",
        "###########.############.",
    });
    // clang-format on
    brickCourses(img);
    return img;
}

Image breweryAnimation() {
    // clang-format off
    Image img = fromArt({
        ".........ss..sss.........",
        "........sSSssSSSs........",
        ".........sSSSSss.........",
        "...........sSs...........",
        "..........#####..........",
        "...........#bb#..........",
        "....#......#bb#..........",
        "...#g#.....#bb#......#...",
        "..#ggG#....#bb#.....#g#..",
        ".#gggGG#...#bb#....#ggG#.",
        "#gggggGG#..#bb#...#gggGG#",
        "#########..#bb#...#######",
        ".#bbbbb#...#bb#....#bbb#.",
        ".#bbbbb#...#bb#....#bbb#.",
        ".#bwwbb#...#bb#....#bwb#.",
        ".#bwwbb#...#bb#....#bwb#.",
        ".#bbbbb#...#bb#....#bbb#.",
        ".#bbbbb#...#bb#....#bbb#.",
        ".#bbwwb#...#bb#....#bwb#.",
        ".#bbwwb#...#bb#....#bwb#.",
        ".#bbbbb#...#bb#....#bbb#.",
        ".#b###b#...#bb#....#bbb#.",
        ".#b#O#b#...#bb#....#bOb#.",
        ".#b#O#b#...#bb#....#bOb#.",
        "#########..####...#######",
    });
    // clang-format on
    brickCourses(img);
    return img;
}

// Background pixels that the border cannot reach would show the map through the goods; the
// gaps between stacked barrels get the edge colour instead.
void closeHoles(Image& img) {
    // Floods the background from the border and marks what it reaches. Black pixels left unmarked
    // are the holes.
    std::vector<char> outside(std::size_t(img.width) * img.height, 0);
    std::vector<std::pair<int, int>> todo;
    auto push = [&](int x, int y) {
        // The bounds test must come first because it guards the index. The mark lets a pixel enter
        // the list only once, so the flood ends.
        if (!img.contains(x, y) || outside[std::size_t(y) * img.width + x]) return;
        if (img.at(x, y) != aBlack) return;
        outside[std::size_t(y) * img.width + x] = 1;
        todo.push_back({x, y});
    };
    for (int i = 0; i < img.width; ++i)
        push(i, 0), push(i, img.height - 1);
    for (int i = 0; i < img.height; ++i)
        push(0, i), push(img.width - 1, i);
    while (!todo.empty()) {
        // Takes a copy, because the entry is removed next and push may move the list in memory.
        auto [x, y] = todo.back();
        todo.pop_back();
        // Spreads to direct neighbours only, so the flood cannot slip diagonally between two
        // touching edges.
        push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
    }
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y) == aBlack && !outside[std::size_t(y) * img.width + x])
                img.set(x, y, aEdge);
}

Image barrelsAnimation() {
    // One upright barrel, 8 x 8, placed six times as a pyramid.
    // clang-format off
    const std::vector<std::string> barrel = {
        ".######.",
        "#iiiiii#",
        "#oLLooO#",
        "#oLLooO#",
        "#oLLooO#",
        "#iiiiii#",
        "#oLLooO#",
        ".######.",
    };
    // clang-format on
    Image img(25, 25, animPalette());
    // Must list the characters in the same order as in fromArt. The lookup below is unchecked, so
    // the barrel may use only characters found here.
    static const std::string keys = ".#bBlgGwsSoOLiyY";
    auto put = [&](int left, int top) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                char k = barrel[y][x];
                if (k != '.') img.set(left + x, top + y, std::uint8_t(keys.find(k)));
            }
    };
    // Rows of three, two and one, each shifted by half a barrel, fill columns 0 to 23 and rows 1
    // to 24.
    put(0, 17), put(8, 17), put(16, 17);
    put(4, 9), put(12, 9);
    put(8, 1);
    // Needs the whole pyramid in place. For example, the cut corners at (7,17) and (8,17) are shut
    // in by the barrel above and become edge colour.
    closeHoles(img);
    return img;
}

Image moneyAnimation() {
    // clang-format off
    return fromArt({
        ".........................",
        ".........................",
        ".......##..##............",
        "......#LL##LL#...........",
        ".......#LLLL#............",
        "........#LL#.............",
        ".......#OOOO#............",
        "........#oo#.............",
        "......##oooo##...........",
        ".....#LLooooooo#.........",
        "....#LLoooyooooO#........",
        "...#LLoooyyyooooO#.......",
        "...#LooooyoooooooO#......",
        "..#LLooooyyyoooooO#......",
        "..#LoooooooyooooOO#......",
        "..#Loooooyyyoooo###......",
        "..#LooooooyooooO#yyyy#...",
        "..#LLoooooooooO#yYYYYy#..",
        "...#LLooooooOO#######Y#..",
        "....#OOOOOOOO#yyyyyyy#...",
        ".....########yYYYYYYYy#..",
        "..###yyyy#..#########Y#..",
        ".#yyYYYYyy#.#yyyyyyyy#...",
        ".#yYYYYYYy#.#YYYYYYYYY#..",
        "..########...#########...",
    });
    // clang-format on
}

// White where the picture is pure black, black elsewhere. ANDed onto the map, this clears the
// shape and keeps its surroundings, ready for the picture to be ORed in.
Image maskOf(const Image& picture) {
    Image mask(picture.width, picture.height, {{0, 0, 0}, {255, 255, 255}});
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            mask.set(x, y, picture.palette[picture.at(x, y)] == Rgb{0, 0, 0} ? 1 : 0);
    return mask;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/";
    struct Output {
        std::string name;
        Image image;
    };
    // All pictures are built before the first is written. The animation pictures must stay at
    // places 4 to 7, because the mask loop finds them by index.
    std::vector<Output> out = {
        {"title.png", titlePicture()},        {"brewery.png", breweryIcon()},
        {"warehouse.png", warehouseIcon()},   {"icon.png", windowIcon()},
        {"anim10.png", warehouseAnimation()}, {"anim11.png", breweryAnimation()},
        {"anim12.png", barrelsAnimation()},   {"anim13.png", moneyAnimation()},
    };
    // Masks are numbered five above their pictures: for id 10, out[4] is anim10.png and its mask
    // becomes anim15.png.
    for (int id = 10; id <= 13; ++id)
        out.push_back({"anim" + std::to_string(id + 5) + ".png", maskOf(out[id - 6].image)});
    // Stops at the first failure with exit code 1; files already written stay in the directory.
    for (const Output& o : out)
        if (!writeFile(dir + o.name, encodePng(o.image))) {
            std::fprintf(stderr, "cannot write %s\n", (dir + o.name).c_str());
            return 1;
        }
    return 0;
}
