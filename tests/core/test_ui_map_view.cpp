/*
 * Checks which pictures the map view draws, and where, by comparing the text lines that a
 * recording canvas collects in drawing order. The tests go from the full-screen background through
 * the holdings icons of one company to single icons, where drawHoldingIcon is called directly with
 * a map, a kind and a city.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "ui/map_view.h"

namespace volpara {
namespace {

using Calls = std::vector<std::string>;

TEST(UiMapView, TitlePictureBeforeAnyGameWhateverTheMap) {
    headless::RecordingCanvas canvas;
    GameState s;
    s.mapNumber = 3;
    UiFlags ui;
    drawMapBackground(canvas, s, ui);
    EXPECT_EQ(canvas.calls, (Calls{"picture 4 at 271,122 transparent"}));

    canvas.calls.clear();
    // Only this flag changes between the two calls, so it alone replaces the transparent picture 4
    // with picture 3 at the origin.
    ui.gameRunning = true;
    drawMapBackground(canvas, s, ui);
    EXPECT_EQ(canvas.calls, (Calls{"picture 3 at 0,0"}));
}

TEST(UiMapView, IconsOfTheCurrentFirmOnlyInTheirFixedPlaces) {
    GameState s;
    s.mapNumber = 1;
    s.currentCompany = 2;
    // City 4 (362, 127): slot 1 only, a gap where slot 0 would stand, and a warehouse.
    s.capacity[2][1][4] = 500;
    s.hasWarehouse[2][4] = true;
    // City 6 (516, 329): a warehouse without any brewery.
    s.hasWarehouse[2][6] = true;
    // City 9: capacity still all under construction shows nothing.
    s.underConstruction[2][0][9] = {100, 0, 0};
    // Another firm's holdings never show.
    s.capacity[3][0][0] = 1000;
    // Company 2 has no warehouse in city 0, so reading the wrong company's row would add a picture
    // 8 there.
    s.hasWarehouse[3][0] = true;
    // City 0 (189, 286): slots 0 and 2.
    s.capacity[2][0][0] = 1000;
    s.capacity[2][2][0] = 1000;

    headless::RecordingCanvas canvas;
    drawHoldings(canvas, s);
    // The comparison is ordered, so it also fixes the sequence: cities ascending, and breweries
    // before the warehouse. Slots are 11 pixels apart (189 + 2 * 11 = 211), and a warehouse stands
    // 35 right of and 4 below the city's point (516 + 35 = 551, 329 + 4 = 333).
    EXPECT_EQ(canvas.calls, (Calls{
                                "picture 6 at 189,286 transparent",
                                "picture 6 at 211,286 transparent",
                                "picture 6 at 373,127 transparent",
                                "picture 8 at 397,131 transparent",
                                "picture 8 at 551,333 transparent",
                            }));
}

TEST(UiMapView, AnchorsOfEveryMap) {
    // Kinds 0 to 2 are brewery slots and give picture 6; kind 3 is the warehouse and gives picture
    // 8.
    struct Case {
        int map, city, kind;
        const char* call;
    };
    const Case cases[] = {
        {1, 9, 0, "picture 6 at 372,243 transparent"},
        {2, 0, 0, "picture 6 at 12,125 transparent"},
        {2, 9, 3, "picture 8 at 606,329 transparent"},
        {3, 5, 2, "picture 6 at 411,189 transparent"},
        {3, 8, 1, "picture 6 at 283,273 transparent"},
    };
    for (const Case& c : cases) {
        headless::RecordingCanvas canvas;
        drawHoldingIcon(canvas, c.map, c.kind, c.city);
        EXPECT_EQ(canvas.calls, (Calls{c.call})) << "map " << c.map << " city " << c.city;
    }
    // Map 0 and city 10 lie just outside the numbers used above and must draw nothing.
    headless::RecordingCanvas canvas;
    drawHoldingIcon(canvas, 0, 0, 0);
    drawHoldingIcon(canvas, 1, 0, 10);
    EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
}  // namespace volpara
