/*
 * Checks the committed pictures pixel by pixel: sizes, colour counts, palettes, see-through areas
 * and how the maps agree with the place tables. Each test loads its files afresh through
 * loadPicture, so the tests share no state and may run in any order. Colours are compared without
 * their alpha, which is either forced to opaque or masked away first.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>
#include <array>
#include <utility>
#include <vector>

#include "art/map_places.h"
#include "art_files.h"

namespace {

using art::Box;

// Collects the distinct colours by visiting every pixel, so palette entries that no pixel uses do
// not count. Alpha is set to opaque, so two pixels that differ in alpha alone are one colour.
QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

// Maps count from 0 in the tables but from 1 in the file names: map 0 is map1.png.
QString mapFile(int map) {
    return QStringLiteral("map%1.png").arg(map + 1);
}

// Width and height must match exactly, while maxColours is an upper limit on the colours in use.
struct PictureCase {
    const char* file;
    int width, height, maxColours;
};

TEST(Pictures, HaveTheirSizeAndFewColours) {
    const PictureCase cases[] = {
        {"map1.png", 800, 400, 16},  {"map2.png", 800, 400, 16}, {"map3.png", 800, 400, 16},
        {"title.png", 250, 270, 16}, {"brewery.png", 11, 11, 2}, {"warehouse.png", 10, 7, 2},
        {"icon.png", 32, 32, 16},    {"anim10.png", 25, 25, 16}, {"anim11.png", 25, 25, 16},
        {"anim12.png", 25, 25, 16},  {"anim13.png", 25, 25, 16}, {"anim15.png", 25, 25, 2},
        {"anim16.png", 25, 25, 2},   {"anim17.png", 25, 25, 2},  {"anim18.png", 25, 25, 2},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.file);
        QImage image = loadPicture(c.file);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_LE(coloursOf(image).size(), c.maxColours);
    }
}

TEST(Pictures, IconsAreBlackOnWhiteAndTitleStandsOnWhite) {
    for (const char* file : {"brewery.png", "warehouse.png"}) {
        SCOPED_TRACE(file);
        QSet<QRgb> colours = coloursOf(loadPicture(file));
        // Set equality asks for both colours to occur and for no third, such as a grey from
        // smoothed edges.
        EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    }
    for (const char* file : {"title.png", "brewery.png", "warehouse.png"}) {
        SCOPED_TRACE(file);
        QImage image = loadPicture(file);
        EXPECT_EQ(image.pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));
    }
    QImage title = loadPicture("title.png");
    EXPECT_EQ(title.pixel(title.width() - 1, title.height() - 1) | 0xFF000000u,
              qRgb(255, 255, 255));
}

// Pixels of the background colour that the border cannot reach would be holes: the game draws
// these pictures see-through in that colour.
int enclosedBackground(const QImage& image, QRgb background) {
    const int w = image.width(), h = image.height();
    std::vector<char> seen(std::size_t(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    auto push = [&](int x, int y) {
        // The bounds are tested before `seen` is indexed, so callers may pass neighbours outside
        // the picture.
        if (x < 0 || y < 0 || x >= w || y >= h || seen[std::size_t(y) * w + x]) return;
        if ((image.pixel(x, y) | 0xFF000000u) != background) return;
        seen[std::size_t(y) * w + x] = 1;
        todo.push_back({x, y});
    };
    for (int x = 0; x < w; ++x)
        push(x, 0), push(x, h - 1);
    for (int y = 0; y < h; ++y)
        push(0, y), push(w - 1, y);
    while (!todo.empty()) {
        // Takes a copy, since pop_back and the pushes that follow would leave a reference
        // dangling.
        auto [x, y] = todo.back();
        todo.pop_back();
        push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            enclosed +=
                !seen[std::size_t(y) * w + x] && (image.pixel(x, y) | 0xFF000000u) == background;
    return enclosed;
}

TEST(Pictures, ShapesHaveNoSeeThroughHoles) {
    EXPECT_EQ(enclosedBackground(loadPicture("title.png"), qRgb(255, 255, 255)), 0);
    EXPECT_EQ(enclosedBackground(loadPicture("icon.png"), qRgb(255, 255, 255)), 0);
    // The animation pictures have black as their background, unlike the white of the title and
    // icon.
    for (int id = 10; id <= 13; ++id)
        EXPECT_EQ(
            enclosedBackground(loadPicture(QStringLiteral("anim%1.png").arg(id)), qRgb(0, 0, 0)), 0)
            << id;
}

TEST(Maps, UseExactlyTheSharedPaletteInOrder) {
    // The comparison covers order and length, so the three equal whites at the end matter: they
    // bring the table to 16 entries.
    const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(33, 222, 82),   qRgb(33, 255, 82),   qRgb(74, 33, 255),
        qRgb(74, 148, 255),  qRgb(74, 181, 255),  qRgb(181, 107, 0),   qRgb(181, 181, 82),
        qRgb(181, 181, 173), qRgb(222, 148, 0),   qRgb(222, 222, 82),  qRgb(255, 0, 0),
        qRgb(255, 255, 82),  qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255)};
    for (int map = 0; map < art::kMapCount; ++map) {
        SCOPED_TRACE(map + 1);
        QImage image = loadPicture(mapFile(map));
        // Comes before the table is read, as only indexed images carry a colour table.
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        QList<QRgb> table = image.colorTable();
        for (QRgb& c : table)
            c |= 0xFF000000u;
        EXPECT_EQ(table, palette);
    }
}

TEST(Maps, AreRedExactlyInsideTheMarkerBoxes) {
    for (int map = 0; map < art::kMapCount; ++map) {
        SCOPED_TRACE(map + 1);
        QImage image = loadPicture(mapFile(map));
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // A pixel counts as inside if any of this map's marker boxes holds it. The test
                // works both ways: red outside the boxes and another colour within them are both
                // wrong.
                bool inBox = false;
                for (const Box& b : art::kMarkerBoxes[map])
                    inBox = inBox || b.contains(x, y);
                bool red = (image.pixel(x, y) & 0xFFFFFFu) == 0xFF0000u;
                // ++wrong runs only for a mismatch, so all of them are counted but just the first
                // five on each map are printed.
                if (red != inBox && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << (red ? " red" : " not red");
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Names are the only black writing near a city; icons and animations must not hide them, and
// a marker must not show through an icon place.
TEST(Maps, IconPlacesAndAnimationBoxesHoldNoMarkerOrName) {
    for (int map = 0; map < art::kMapCount; ++map) {
        QImage image = loadPicture(mapFile(map));
        for (int city = 0; city < art::kCityCount; ++city)
            for (const Box& r : art::reservedBoxes(map, city))
                for (int y = r.top; y <= r.bottom; ++y)
                    for (int x = r.left; x <= r.right; ++x) {
                        QRgb c = image.pixel(x, y) & 0xFFFFFFu;
                        EXPECT_NE(c, 0xFF0000u) << "map " << map + 1 << " at " << x << "," << y;
                        bool inName = false;
                        // A name pixel is taken to be a black one within some city's hit area; all
                        // cities are tried, as a box may reach into a neighbour's area.
                        for (int other = 0; other < art::kCityCount; ++other)
                            inName = inName || (art::hitBox(map, other).contains(x, y) && c == 0);
                        // Dashed crossings may run through a box, but never inside a hit area.
                        EXPECT_FALSE(inName) << "map " << map + 1 << " at " << x << "," << y;
                    }
    }
}

TEST(AnimationPictures, MasksAreBlackExactlyWhereThePictureIsDrawn) {
    for (int id = 10; id <= 13; ++id) {
        SCOPED_TRACE(id);
        QImage picture = loadPicture(QStringLiteral("anim%1.png").arg(id));
        // Each mask is numbered five above its picture: anim10 goes with anim15, anim13 with
        // anim18.
        QImage mask = loadPicture(QStringLiteral("anim%1.png").arg(id + 5));
        // Equal sizes are required before the loop, which reads the mask at the picture's
        // coordinates.
        ASSERT_EQ(picture.size(), mask.size());
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // Black stands for the background, so a drawn pixel must have some other colour,
                // however dark; a pure black one would need white in the mask.
                bool opaque = (picture.pixel(x, y) & 0xFFFFFFu) != 0;
                drawn += opaque;
                QRgb m = mask.pixel(x, y) & 0xFFFFFFu;
                EXPECT_EQ(m, opaque ? 0x000000u : 0xFFFFFFu) << x << "," << y;
            }
        // A picture on its own black background, not an empty or full square.
        EXPECT_GT(drawn, 100);
        // All 625 pixels drawn would mean that no background is left.
        EXPECT_LT(drawn, 25 * 25);
        EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFFu, 0u);
    }
}

}  // namespace
