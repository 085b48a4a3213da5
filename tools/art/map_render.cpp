/*
 * Turns a MapPlan into a finished palette picture, and works out where each city's name goes. The
 * terrain comes first: outlines bent by noise become a water grid, from which distances, heights,
 * woods and fields are derived in that order. One colour function for water and one for land then
 * read those grids pixel by pixel. Rivers, roads, routes, markers and names are painted over the
 * result, each layer covering the one before. The noise and random draws take their seeds from the
 * plan's seed, so the order of list entries and of random draws is part of the picture.
 */
#include "map_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "font.h"
#include "map_places.h"
#include "noise.h"

namespace art {

// The entries stand in the order of the Colour enum, because pixels store the enum value as a
// palette index. The last three are the same white and fill the table up to 16.
std::vector<Rgb> mapPalette() {
    return {{0, 0, 0},       {33, 222, 82},   {33, 255, 82},   {74, 33, 255},
            {74, 148, 255},  {74, 181, 255},  {181, 107, 0},   {181, 181, 82},
            {181, 181, 173}, {222, 148, 0},   {222, 222, 82},  {255, 0, 0},
            {255, 255, 82},  {255, 255, 255}, {255, 255, 255}, {255, 255, 255}};
}

namespace {

constexpr int W = kMapWidth;
constexpr int H = kMapHeight;

// One value per map pixel, row by row, starting at zero. Neither accessor checks its bounds, so
// callers clip or clamp coordinates first; x = 800 would silently read the start of the next row.
template <typename T>
struct Grid {
    std::vector<T> v = std::vector<T>(std::size_t(W) * H);
    T& operator()(int x, int y) { return v[std::size_t(y) * W + x]; }
    T operator()(int x, int y) const { return v[std::size_t(y) * W + x]; }
};

struct Pix {
    int x, y;
    bool operator==(const Pix&) const = default;
};

// Projects p onto the line and clamps the foot to the segment. From (0,0) to (10,0), the point
// (13,4) gives t = 1.3, clamped to 1, and so the distance 5 to the end point. A segment of zero
// length keeps t at 0 and measures to a.
double segmentDistance(Vec p, Vec a, Vec b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// A line of fewer than two points has no segments and returns 1e9, which counts as out of reach
// for a mountain range.
double polylineDistance(Vec p, const Path& line) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, segmentDistance(p, line[i], line[i + 1]));
    return best;
}

// Positive inside the polygon.
double signedDistance(Vec p, const Path& poly) {
    double best = 1e9;
    bool inside = false;
    // j trails i by one and starts at the last point, so the polygon closes itself without
    // repeating its first point. An empty polygon skips the loop and yields -1e9, far outside.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec &a = poly[i], &b = poly[j];
        best = std::min(best, segmentDistance(p, a, b));
        // Even-odd test: every edge crossed by a ray towards larger x flips the state. Comparing
        // both ends with the same strict > counts a shared corner once and rules out level edges,
        // so the division never meets a zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? best : -best;
}

// Catmull-Rom spline: the curve passes through every given point, and the neighbours on either
// side set its direction there. Step is the rough spacing of the samples in pixels.
Path smooth(const Path& pts, double step) {
    Path out;
    if (pts.size() < 2) return pts;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // The first and last points stand in for their missing neighbours at the ends.
        Vec p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        Vec p3 = pts[std::min(i + 2, pts.size() - 1)];
        double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
        // A stretch 9 long with step 2 gets 4 samples, at t = 0, 0.25, 0.5 and 0.75. Its end is
        // left to the next stretch as t = 0, so joints are not doubled; the very last point is
        // added after the loop.
        int n = std::max(1, int(len / step));
        for (int k = 0; k < n; ++k) {
            double t = double(k) / n, t2 = t * t, t3 = t2 * t;
            auto cr = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(pts.back());
    return out;
}

// Sideways wobble so drawn lines do not look ruled.
Path wobble(const Path& dense, double amplitude, double wavelength, std::uint32_t seed) {
    Path out;
    // Distance travelled along the line, so the wavelength is in pixels whatever the spacing of
    // the samples.
    double s = 0;
    for (std::size_t i = 0; i < dense.size(); ++i) {
        Vec a = dense[i > 0 ? i - 1 : 0], b = dense[std::min(i + 1, dense.size() - 1)];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (i > 0) s += std::hypot(dense[i].x - dense[i - 1].x, dense[i].y - dense[i - 1].y);
        // The shift grows from nothing at either end to full strength 12 samples in; sample 3 gets
        // a quarter. The ends stay fixed, so roads still meet their markers.
        double fade = std::min(1.0, std::min(double(i), double(dense.size() - 1 - i)) / 12.0);
        double off = (fbm(s / wavelength, 0.5, 3, seed) - 0.5) * 2 * amplitude * fade;
        // Moves the sample at right angles to the local direction. Where both neighbours coincide
        // there is no direction, and the sample stays put.
        if (len > 0)
            out.push_back({dense[i].x - dy / len * off, dense[i].y + dx / len * off});
        else
            out.push_back(dense[i]);
    }
    return out;
}

// A thin pixel line through the samples, without the doubled pixels at its bends.
std::vector<Pix> pixelLine(const Path& dense) {
    std::vector<Pix> px;
    for (std::size_t i = 0; i + 1 < dense.size(); ++i) {
        Vec a = dense[i], b = dense[i + 1];
        // About three samples per pixel of length, so that successive pixels touch and the line
        // has no holes.
        int n = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 3)));
        for (int k = 0; k <= n; ++k) {
            // floor(v + 0.5) rounds the same way on both sides of zero, where a plain cast would
            // pull negative coordinates towards it.
            Pix p{int(std::floor(a.x + (b.x - a.x) * k / n + 0.5)),
                  int(std::floor(a.y + (b.y - a.y) * k / n + 0.5))};
            if (px.empty() || !(px.back() == p)) px.push_back(p);
        }
    }
    std::vector<Pix> clean;
    for (std::size_t i = 0; i < px.size(); ++i) {
        // Drops a pixel when the last kept one already touches the next: of (0,0), (1,0), (1,1)
        // the middle one goes. Comparing with the last kept pixel, not the last seen, keeps the
        // line connected after a removal. The first and last pixels always stay.
        if (!clean.empty() && i + 1 < px.size() && std::abs(clean.back().x - px[i + 1].x) <= 1 &&
            std::abs(clean.back().y - px[i + 1].y) <= 1)
            continue;
        clean.push_back(px[i]);
    }
    return clean;
}

// Bounds are inclusive, so an even width gives a half: 202 to 209 has its centre at 205.5.
Vec centre(const Box& b) {
    return {(b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0};
}

Path linkPath(const MapPlan& plan, const Link& link) {
    Path pts;
    pts.push_back(centre(kMarkerBoxes[plan.map][link.from]));
    pts.insert(pts.end(), link.via.begin(), link.via.end());
    pts.push_back(centre(kMarkerBoxes[plan.map][link.to]));
    return pts;
}

// Chamfer distance (in pixels, roughly Euclidean) to the nearest cell where `target` holds.
Grid<double> distanceTo(const Grid<std::uint8_t>& target) {
    // Two sweeps suffice: the first carries distances down and right, the second up and left, each
    // relying on neighbours it has already updated. If no cell is a target, every cell stays at
    // 1e6.
    Grid<double> d;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            d(x, y) = target(x, y) ? 0 : 1e6;
    const double kDiag = 1.41421356;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double v = d(x, y);
            if (x > 0) v = std::min(v, d(x - 1, y) + 1);
            if (y > 0) v = std::min(v, d(x, y - 1) + 1);
            if (x > 0 && y > 0) v = std::min(v, d(x - 1, y - 1) + kDiag);
            if (x + 1 < W && y > 0) v = std::min(v, d(x + 1, y - 1) + kDiag);
            d(x, y) = v;
        }
    for (int y = H - 1; y >= 0; --y)
        for (int x = W - 1; x >= 0; --x) {
            double v = d(x, y);
            if (x + 1 < W) v = std::min(v, d(x + 1, y) + 1);
            if (y + 1 < H) v = std::min(v, d(x, y + 1) + 1);
            if (x + 1 < W && y + 1 < H) v = std::min(v, d(x + 1, y + 1) + kDiag);
            if (x > 0 && y + 1 < H) v = std::min(v, d(x - 1, y + 1) + kDiag);
            d(x, y) = v;
        }
    return d;
}

// Ordered dither threshold from 1/32 to 31/32, repeating every 4 pixels. Callers subtract 0.5 to
// spread a colour border evenly to both sides.
double bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// Filled once by shapeTerrain and only read by the colour and drawing functions.
struct Terrain {
    Grid<std::uint8_t> water;  // 1 sea, 2 lake, 0 land
    Grid<double> height;
    Grid<double> toWater, toLand;
    Grid<double> forest;
    Grid<std::uint8_t> fields;  // colour of a ploughed field, 0 where there is none
};

// Small striped fields around each town, on flat dry land.
void layFields(Terrain& t, const MapPlan& plan) {
    static const std::uint8_t kCrops[][2] = {
        {kYellow, kSand}, {kSand, kOlive}, {kLightGreen, kOlive}, {kYellow, kLightGreen}};
    for (int c = 0; c < kCityCount; ++c) {
        // Each city has its own generator, so a change to one city's draws leaves the fields of
        // the others alone. Within a city the sequence of draws decides every later field.
        Rng rng(plan.seed * 131u + c);
        Vec centre{(kMarkerBoxes[plan.map][c].left + kMarkerBoxes[plan.map][c].right) / 2.0,
                   (kMarkerBoxes[plan.map][c].top + kMarkerBoxes[plan.map][c].bottom) / 2.0};
        for (int i = 0; i < 9; ++i) {
            int fx = int(centre.x + (rng.uniform() * 2 - 1) * 46);
            int fy = int(centre.y + (rng.uniform() * 2 - 1) * 32);
            int fw = 7 + rng.below(9), fh = 5 + rng.below(5);
            bool rows = rng.below(2) == 0;
            const std::uint8_t* crop = kCrops[rng.below(4)];
            for (int y = fy; y < fy + fh; ++y)
                for (int x = fx; x < fx + fw; ++x) {
                    if (x < 0 || y < 0 || x >= W || y >= H) continue;
                    // Needs water, toWater and height to be final. The height limit also keeps
                    // fields well below the 0.34 at which landColour stops showing them.
                    if (t.water(x, y) || t.toWater(x, y) < 3 || t.height(x, y) > 0.22) continue;
                    // Stripes one pixel wide, along rows or columns by parity. A later field
                    // overwrites an earlier one, and no crop uses colour 0, which means no field.
                    t.fields(x, y) = crop[((rows ? y : x) & 1)];
                }
        }
    }
}

Terrain shapeTerrain(const MapPlan& plan) {
    Terrain t;
    const std::uint32_t s = plan.seed;
    const CityBoxes& markers = kMarkerBoxes[plan.map];
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Shifts the point at which the outlines are tested, so straight polygon edges turn
            // into bays and headlands. Each axis has its own seed, and a roughness of 0 leaves the
            // outlines as drawn.
            double wx = (fbm(x / 70.0, y / 70.0, 4, s + 1) - 0.5) * 34 * plan.coastRoughness;
            double wy = (fbm(x / 70.0, y / 70.0, 4, s + 2) - 0.5) * 34 * plan.coastRoughness;
            Vec p{x + wx, y + wy};
            // The largest signed distance over all polygons makes their union: a point is land if
            // it lies inside at least one.
            double land = -1e9;
            for (const Path& poly : plan.land)
                land = std::max(land, signedDistance(p, poly));
            land += (fbm(x / 9.0, y / 9.0, 3, s + 3) - 0.5) * 7 * plan.coastRoughness;
            double lake = -1e9;
            // Lakes take under a third of the coast's warp, so they stay closer to their drawn
            // shape.
            Vec q{x + wx * 0.3, y + wy * 0.3};
            for (const Path& poly : plan.lakes)
                lake = std::max(lake, signedDistance(q, poly));
            lake += (fbm(x / 7.0, y / 7.0, 2, s + 4) - 0.5) * 3;
            for (const Box& m : markers) {
                Vec c = centre(m);
                // Forces dry ground within 11 pixels of each marker centre, whatever the noise
                // did. The largest squares are 13 by 13, with corners about 8.5 from the centre,
                // so no marker stands in water. Beyond 11 pixels the signs of land and lake do not
                // change.
                double keep = 11 - std::hypot(x - c.x, y - c.y);
                land = std::max(land, keep);
                lake = std::min(lake, -keep);
            }
            // Sea is tested first, so a lake polygon reaching past the coast becomes sea there.
            t.water(x, y) = land <= 0 ? 1 : lake > 0 ? 2 : 0;
        }
    Grid<std::uint8_t> isWater, isLand;
    for (std::size_t i = 0; i < t.water.v.size(); ++i) {
        isWater.v[i] = t.water.v[i] != 0;
        isLand.v[i] = t.water.v[i] == 0;
    }
    t.toWater = distanceTo(isWater);
    t.toLand = distanceTo(isLand);

    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double inland = t.toWater(x, y);
            // Plains climb gently with distance from water, up to 0.14 at 70 pixels and beyond.
            double e = std::min(1.0, inland / 70.0) * 0.14;
            e += (fbm(x / 50.0, y / 50.0, 5, s + 5) - 0.38) * 0.36;
            Vec p{double(x), double(y)};
            for (const Range& r : plan.ranges) {
                double d = polylineDistance(p, r.ridge) / r.width;
                if (d >= 1) continue;
                // Falls from 1 on the ridge to 0 at the full width, levelling out at both; halfway
                // it is 0.5625. The foot of the range therefore shows no step.
                double f = (1 - d * d) * (1 - d * d);
                // Ridged noise gives crests and valleys instead of round domes.
                double ridged = 0;
                // The three octave weights, 0.6, 0.27 and 0.12, add up to just under 1.
                double scale = 26, weight = 0.6;
                for (int o = 0; o < 3; ++o) {
                    ridged += weight *
                              (1 - std::abs(2 * valueNoise(x / scale, y / scale, s + 6 + o) - 1));
                    scale /= 2.1;
                    weight /= 2.2;
                }
                // Ranges add up, so crossing ridges make higher ground.
                e += r.height * f * (0.3 + 0.75 * ridged);
            }
            // Flattens the shore: the factor is 0.4 one pixel from water and reaches 1 at 7
            // pixels.
            e *= std::min(1.0, 0.3 + inland / 10.0);
            t.height(x, y) = std::max(0.0, e);
            double f = fbm(x / 40.0, y / 40.0, 3, s + 31);
            for (const Wood& w : plan.woods) {
                // A planned wood only raises the noise, by 0.14 at its centre and 0.105 halfway
                // out. Its edge stays ragged, and it appears where the sum passes the threshold in
                // landColour.
                double d = std::hypot(x - w.centre.x, y - w.centre.y) / w.radius;
                if (d < 1) f += 0.14 * (1 - d * d);
            }
            t.forest(x, y) = f;
        }
    layFields(t, plan);
    return t;
}

std::uint8_t seaColour(const Terrain& t, int x, int y, std::uint32_t seed) {
    double d = t.toLand(x, y);
    bool lake = t.water(x, y) == 2;
    double jitter = (fbm(x / 24.0, y / 24.0, 4, seed + 20) - 0.5) * 22 + (bayer4(x, y) - 0.5) * 3;
    // Dithered shallows: with these thresholds a pixel 1 from land is always light, at 2 it is
    // light in 13 of 16 dither cells, and at 3 in 3 of 16.
    if (d + (bayer4(x, y) - 0.5) * 1.5 < 2.5) return kLightBlue;
    if (lake || d + jitter < 16) {
        // Ripples: short strokes of the lighter blue on open water.
        if (d > 6 && hash2(x / 7, y / 3, seed + 21) > 0.82 && (y % 3) == 0 &&
            (x % 7) < 3 + int(hash2(x / 7, y / 3, seed + 22) * 2))
            return kLightBlue;
        return kBlue;
    }
    // Integer division gives all pixels of a 9 by 4 cell the same hash, so a stroke is drawn whole
    // or not at all.
    if (hash2(x / 9, y / 4, seed + 23) > 0.86 && (y % 4) == 1 && (x % 9) < 4) return kBlue;
    return kDeepBlue;
}

std::uint8_t landColour(const Terrain& t, int x, int y, std::uint32_t seed) {
    // Clamping lets pixels on the picture's edge ask for neighbours outside it.
    auto h = [&](int xx, int yy) {
        return t.height(std::clamp(xx, 0, W - 1), std::clamp(yy, 0, H - 1));
    };
    double e = h(x, y);
    // Light falls from the north-west.
    double shade = (h(x + 1, y + 1) - h(x - 1, y - 1)) * 14 + (h(x + 1, y) - h(x - 1, y)) * 6;
    shade += (bayer4(x, y) - 0.5) * 0.06;
    double ed = e + (bayer4(x, y) - 0.5) * 0.03;
    // Beaches come before all other ground, in patches chosen by noise, and only within two pixels
    // of water on low land.
    if (t.toWater(x, y) < 2.0 && e < 0.12 && fbm(x / 25.0, y / 25.0, 3, seed + 30) > 0.5)
        return kYellow;
    if (ed < 0.34) {
        if (t.fields(x, y)) return t.fields(x, y);
        if (t.forest(x, y) > 0.58) {
            // Woods: dark ground with the lit tops of the trees on a jittered grid.
            int cx = x / 4, cy = y / 4;
            // Each 4 by 4 cell holds one tree, shifted by its hash. The crown is three pixels, and
            // slopes in deep shade show none.
            int tx = cx * 4 + int(hash2(cx, cy, seed + 32) * 2);
            int ty = cy * 4 + int(hash2(cx, cy, seed + 33) * 2);
            int dx = x - tx, dy = y - ty;
            bool crown = (dy == 0 && dx == 1) || (dy == 1 && (dx == 0 || dx == 1));
            return crown && shade > -0.25 ? kLightGreen : kGreen;
        }
        if (ed >= 0.26) return shade > 0.10 ? kLightGreen : shade < -0.16 ? kOlive : kGreen;
        // Meadows, with a tuft of darker grass here and there.
        if (hash2(x, y, seed + 34) > 0.975 && hash2(x + 1, y, seed + 34) <= 0.975) return kGreen;
        return shade < -0.14 ? kGreen : kLightGreen;
    }
    // Bare rock in rising bands, each with a lit, a middle and a shaded colour. At height 0.5,
    // shade 0.2 gives sand, -0.2 brown and 0 ochre. From 0.78 up, lit slopes are snow.
    if (ed < 0.44) return shade > 0.14 ? kSand : shade < -0.14 ? kOchre : kOlive;
    if (ed < 0.62) return shade > 0.16 ? kSand : shade < -0.12 ? kBrown : kOchre;
    if (ed < 0.78) return shade > 0.2 ? kSand : shade < -0.06 ? kBrown : kOchre;
    return shade > 0.05 ? kWhite : shade < -0.1 ? kBrown : kSand;
}

void drawRivers(Image& img, const MapPlan& plan, const Terrain& t) {
    int n = 0;
    for (const Path& river : plan.rivers) {
        // The counter gives every river a different wobble, so inserting one in the list reshapes
        // those after it.
        Path dense = wobble(smooth(river, 2.0), 4.0, 18.0, plan.seed + 40 + n++);
        std::vector<Pix> px = pixelLine(dense);
        for (std::size_t i = 0; i < px.size(); ++i) {
            // Skips pixels instead of stopping, so a river that enters a lake goes on at the far
            // shore. The bounds test must come first because the grid does not check.
            if (!img.contains(px[i].x, px[i].y) || t.water(px[i].x, px[i].y)) continue;
            img.set(px[i].x, px[i].y, kBlue);
            // Widen the lower reaches.
            if (i > px.size() * 0.2 && px[i].x + 1 < W && t.water(px[i].x + 1, px[i].y) == 0)
                img.set(px[i].x + 1, px[i].y, kBlue);
        }
    }
}

void drawRoads(Image& img, const MapPlan& plan, const Terrain& t) {
    int n = 0;
    for (const Link& road : plan.roads) {
        int wet = 0;
        Path dense = wobble(smooth(linkPath(plan, road), 2.0), 3.0, 25.0, plan.seed + 60 + n++);
        std::vector<Pix> px = pixelLine(dense);
        for (std::size_t i = 0; i < px.size(); ++i) {
            // Two pixels wide: the second one below flat stretches, beside steep ones.
            Pix a = px[i], b = px[std::min(i + 1, px.size() - 1)], c = px[i > 0 ? i - 1 : 0];
            // Direction is judged from the pixel before to the pixel after. An exact diagonal
            // counts as flat and is widened downwards.
            bool steep = std::abs(b.y - c.y) > std::abs(b.x - c.x);
            for (Pix p : {a, steep ? Pix{a.x + 1, a.y} : Pix{a.x, a.y + 1}})
                if (img.contains(p.x, p.y) && t.water(p.x, p.y) == 0)
                    img.set(p.x, p.y, kGrey);
                else
                    ++wet;
        }
        // Only a warning for whoever edits the plan: pixels over water were left out, and the
        // picture is still finished.
        if (wet > 0)
            std::fprintf(stderr, "map %d: road %d-%d crosses water (%d pixels)\n", plan.map + 1,
                         road.from, road.to, wet);
    }
}

// Where a hit area meets an icon place or animation box, black belongs to names alone, so the
// dashes leave a gap there.
bool keptForNames(int map, int x, int y) {
    // Both conditions must hold: the pixel lies in some city's hit area and in a reserved box of
    // any city, its own included.
    for (int c = 0; c < kCityCount; ++c) {
        if (!hitBox(map, c).contains(x, y)) continue;
        for (int other = 0; other < kCityCount; ++other)
            for (const Box& r : reservedBoxes(map, other))
                if (r.contains(x, y)) return true;
    }
    return false;
}

void drawRoutes(Image& img, const MapPlan& plan) {
    for (const Link& route : plan.routes) {
        // Routes are smoothed but not wobbled. They start and end at marker centres, under the
        // squares painted later.
        std::vector<Pix> px = pixelLine(smooth(linkPath(plan, route), 2.0));
        int gaps = 0;
        // Dashes are 4 pixels on and 3 off. The index runs on through gaps, so the rhythm does not
        // shift after one.
        for (std::size_t i = 0; i < px.size(); ++i) {
            if (keptForNames(plan.map, px[i].x, px[i].y))
                ++gaps;
            else if (i % 7 < 4)
                img.set(px[i].x, px[i].y, kBlack);
        }
        if (gaps > 4)
            std::fprintf(stderr, "map %d: route %d-%d runs through an icon place (%d pixels)\n",
                         plan.map + 1, route.from, route.to, gaps);
    }
}

// Must follow roads and routes, whose ends it covers, and precede the names, which spare red
// pixels.
void drawMarkers(Image& img, int map) {
    for (const Box& b : kMarkerBoxes[map])
        img.fillRect(b.left, b.top, b.right, b.bottom, kRed);
}

}  // namespace

// Names go where the game's hit area allows, away from every marker, icon place and animation
// box, as close to their own marker as possible.
std::vector<Label> placeLabels(int map) {
    Grid<std::uint8_t> blocked;
    auto block = [&](const Box& r) {
        for (int y = std::max(0, r.top); y <= std::min(H - 1, r.bottom); ++y)
            for (int x = std::max(0, r.left); x <= std::min(W - 1, r.right); ++x)
                blocked(x, y) = 1;
    };
    // Every city's obstacles are entered before the first name is placed, since a name must also
    // avoid the icons of its neighbours. Markers get two spare pixels all round.
    for (int c = 0; c < kCityCount; ++c) {
        const Box& m = kMarkerBoxes[map][c];
        block({m.left - 2, m.top - 2, m.right + 2, m.bottom + 2});
        for (const Box& r : reservedBoxes(map, c))
            block(r);
    }
    std::vector<Label> labels;
    for (int c = 0; c < kCityCount; ++c) {
        TextBitmap text = renderItalic(cityName(map, c), true);
        const Box hit = hitBox(map, c);
        Vec mc = centre(kMarkerBoxes[map][c]);
        double bestCost = 1e18;
        int bestX = 0, bestY = 0;
        // Tries each position where the whole bitmap fits the inclusive hit area. A name larger
        // than the area leaves the loops without a candidate and ends in the exception below.
        for (int y = hit.top; y + text.height - 1 <= hit.bottom; ++y)
            for (int x = hit.left; x + text.width - 1 <= hit.right; ++x) {
                bool ok = true;
                for (const Pixel& p : text.pixels)
                    if (blocked(x + p.x, y + p.y)) {
                        ok = false;
                        break;
                    }
                if (!ok) continue;
                // Beside the square to the right reads best; then below, then left.
                double tx = x + text.width / 2.0, ty = y + 3.5;
                // For a name 40 wide, starting 9 right of the centre on its level costs 29 * 29 *
                // 0.5 = 420.5. Centred 12 below costs 288 + 400 = 688, and the mirrored place on
                // the left 820.5.
                double dx = tx - mc.x, dy = ty - mc.y;
                double cost = dx * dx * 0.5 + dy * dy * 2 + (x < mc.x ? 400 : 0);
                // On equal cost the first position found wins, the topmost and then the leftmost.
                if (cost < bestCost) {
                    bestCost = cost;
                    bestX = x;
                    bestY = y;
                }
            }
        if (bestCost >= 1e18) throw std::runtime_error("no room for a city name");
        Label label;
        for (const Pixel& p : text.pixels)
            label.pixels.push_back({bestX + p.x, bestY + p.y});
        // Labels are in city order, so the index in the result is the city index.
        labels.push_back(std::move(label));
    }
    return labels;
}

namespace {

// ground is the picture with rivers but without roads, routes or markers, so the margin erases
// only those lines. It is cleared for the whole name before any letter is drawn; otherwise one
// letter's margin would wipe out its neighbour.
void drawNames(Image& img, const Image& ground, int map) {
    for (const Label& label : placeLabels(map)) {
        // A thin margin of bare ground keeps the letters clear of lines crossing behind them.
        for (const Pixel& p : label.pixels)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int x = p.x + dx, y = p.y + dy;
                    if (img.contains(x, y) && img.at(x, y) != kRed) img.set(x, y, ground.at(x, y));
                }
        for (const Pixel& p : label.pixels)
            img.set(p.x, p.y, kBlack);
    }
}

}  // namespace

Image renderMap(const MapPlan& plan) {
    Terrain t = shapeTerrain(plan);
    Image img(W, H, mapPalette());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            img.set(x, y,
                    t.water(x, y) ? seaColour(t, x, y, plan.seed) : landColour(t, x, y, plan.seed));
    drawRivers(img, plan, t);
    // A full copy, taken after the rivers and before the roads; drawNames restores its margins
    // from it.
    Image ground = img;
    drawRoads(img, plan, t);
    drawRoutes(img, plan);
    drawMarkers(img, plan.map);
    drawNames(img, ground, plan.map);
    return img;
}

}  // namespace art
