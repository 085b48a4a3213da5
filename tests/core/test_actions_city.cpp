/*
 * Covers the way from a mouse press or key on the map to the selected city and its panel. The
 * first test checks cityAt alone against a second copy of the label boxes. The others go through
 * the action panel and compare the recorded calls, the selected city and the open panel. A press
 * that changes the city gives a sound, an invalidation and a new caption, while one that does not
 * gives the caption alone, so the city selected beforehand matters in each test.
 */
#include <array>
#include <string>
#include <vector>

#include "test_actions_fixture.h"

namespace volpara::test {
namespace {

using Calls = std::vector<std::string>;

// Both ends of each range belong to the box, as the corner checks below demand.
struct Box {
    int xFrom, xTo, yFrom, yTo;
};

// The label boxes as the map pictures show them, written out once more so that a slip in
// either copy shows.
// clang-format off
constexpr std::array<std::array<Box, cityCount>, 3> boxes = {{
    {{{200, 276, 296, 312}, {76, 161, 206, 231}, {186, 273, 201, 227}, {146, 210, 87, 113},
      {372, 466, 109, 130}, {520, 594, 67, 96}, {501, 583, 334, 353}, {532, 616, 235, 265},
      {525, 625, 147, 166}, {367, 427, 212, 241}}},
    {{{12, 88, 98, 125}, {192, 260, 20, 45}, {504, 592, 79, 108}, {197, 310, 164, 184},
      {266, 375, 100, 124}, {13, 121, 279, 307}, {300, 395, 214, 241}, {426, 520, 142, 157},
      {198, 273, 323, 348}, {558, 640, 336, 363}}},
    {{{6, 115, 57, 79}, {221, 323, 48, 71}, {350, 443, 22, 49}, {122, 207, 143, 168},
      {537, 606, 85, 112}, {364, 464, 198, 220}, {48, 145, 201, 229}, {88, 182, 312, 339},
      {261, 361, 289, 314}, {551, 614, 337, 363}}},
}};
// clang-format on

TEST(CityAt, HitsEveryBoxAtItsCornersAndNotJustOutside) {
    // cityAt returns this value when no box is hit. As -1 is no city's index, a miss cannot be
    // mistaken for a hit.
    constexpr int previous = -1;
    for (int map = 1; map <= 3; ++map) {
        for (int k = 0; k < cityCount; ++k) {
            // Map numbers count from 1, the table from 0.
            const Box& b = boxes[map - 1][k];
            for (int x : {b.xFrom, b.xTo})
                for (int y : {b.yFrom, b.yTo})
                    EXPECT_EQ(cityAt(map, previous, x, y), k) << map;
            // One pixel beyond each side must miss every box of the map, so this also fails if a
            // neighbouring box reaches that point.
            EXPECT_EQ(cityAt(map, previous, b.xFrom - 1, b.yFrom), previous) << map << k;
            EXPECT_EQ(cityAt(map, previous, b.xTo + 1, b.yTo), previous) << map << k;
            EXPECT_EQ(cityAt(map, previous, b.xFrom, b.yFrom - 1), previous) << map << k;
            EXPECT_EQ(cityAt(map, previous, b.xTo, b.yTo + 1), previous) << map << k;
        }
    }
    EXPECT_EQ(cityAt(1, 4, 700, 450), 4);
    // The point is a corner of city 0 on map 1, but there is no map 0 or 4, so the previous city
    // stays.
    EXPECT_EQ(cityAt(0, 4, 200, 296), 4);
    EXPECT_EQ(cityAt(4, 4, 200, 296), 4);
}

class CitySelection : public ActionsTest {
  protected:
    // Starts on city 1 so that a press on city 0, the usual target, is a real change.
    CitySelection() { s.selectedCity = 1; }
    Calls press(MouseButton button, int x, int y, bool doubleClick = false) {
        hooks.calls.clear();
        panel.mousePress(button, doubleClick, x, y);
        return hooks.calls;
    }
};

// Each limit belongs to the lower class: above 16000 is sound 7, above 10000 sound 10, above 3000
// sound 9, and the rest sound 8.
TEST_F(CitySelection, NewCityPlaysTheSoundOfItsDemand) {
    struct Case {
        int demand;
        int sound;
    } cases[] = {{16001, 7}, {16000, 10}, {10001, 10}, {10000, 9}, {3001, 9}, {3000, 8}, {0, 8}};
    for (const Case& c : cases) {
        // The row before left city 0 selected, and pressing it again would play no sound.
        s.selectedCity = 1;
        s.cityDemand[0] = c.demand;
        EXPECT_EQ(press(MouseButton::Left, 200, 296),
                  (Calls{"sound " + std::to_string(c.sound), "invalidate", "caption"}))
            << c.demand;
        EXPECT_EQ(s.selectedCity, 0);
    }
}

TEST_F(CitySelection, ButtonsAndDoubleClicks) {
    open(modeTransport);
    // The city already selected: only the caption is written anew.
    EXPECT_EQ(press(MouseButton::Left, 100, 220), Calls{"caption"});
    // Another city keeps the open panel; the repaint comes with the invalidation.
    EXPECT_EQ(press(MouseButton::Middle, 400, 220), (Calls{"sound 7", "invalidate", "caption"}));
    EXPECT_EQ(game.ui.actionMode, modeTransport);
    // The sea, with the right button: the city panel of the city selected.
    EXPECT_EQ(press(MouseButton::Right, 700, 30), Calls{"caption"});
    EXPECT_EQ(game.ui.actionMode, modeCity);
    EXPECT_EQ(control(okButton).caption, "Verkäufe");
    // A press that hits no city keeps the selection, here city 9 from the middle press before.
    EXPECT_EQ(s.selectedCity, 9);

    // A single left press leaves the open panel alone even when the city changes. The double click
    // on the same spot then opens the city panel, though the city is already selected by that
    // time.
    open(modeDeleteOrder);
    press(MouseButton::Left, 200, 300);
    EXPECT_EQ(game.ui.actionMode, modeDeleteOrder);
    press(MouseButton::Left, 200, 300, true);
    EXPECT_EQ(game.ui.actionMode, modeCity);
    EXPECT_EQ(control(okButton).caption, "Verkäufe");
    EXPECT_EQ(s.selectedCity, 0);
}

// The keys walk the map's list round, each step as a press on the city; the figures key is a
// right press on the selected one.
TEST_F(CitySelection, KeysStepThroughTheMapsListAndShowTheFigures) {
    for (int map = 1; map <= 3; ++map) {
        s.mapNumber = map;
        s.selectedCity = 8;
        // From 8 the list runs on to 9 and then round to 0 and 1. Two steps back from 1 must pass
        // the same seam and end at 9.
        const int expected[] = {9, 0, 1};
        for (int city : expected) {
            hooks.calls.clear();
            panel.stepCity(1);
            EXPECT_EQ(s.selectedCity, city) << map;
            EXPECT_EQ(hooks.calls.size(), 3u);  // sound, invalidate, caption
        }
        panel.stepCity(-1);
        panel.stepCity(-1);
        EXPECT_EQ(s.selectedCity, 9) << map;
    }
    open(modeTransport);
    hooks.calls.clear();
    panel.showSelectedCity();
    EXPECT_EQ(hooks.calls, Calls{"caption"});
    EXPECT_EQ(game.ui.actionMode, modeCity);
    EXPECT_EQ(s.selectedCity, 9);
}

// Without a running game neither presses nor keys may record a call, change the city or open a
// panel.
TEST_F(CitySelection, IgnoredBeforeAGameRuns) {
    game.ui.gameRunning = false;
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        EXPECT_EQ(press(b, 200, 296, true), Calls{});
    panel.stepCity(1);
    panel.showSelectedCity();
    EXPECT_EQ(hooks.calls, Calls{});
    EXPECT_EQ(s.selectedCity, 1);
    EXPECT_EQ(game.ui.actionMode, modeButtons);
}

// Slot 0 has its row at y 465 and slot 2 at 495. Slot 1 holds no brand, but its line at 480 stays
// free instead of the third brand moving up.
TEST_F(CitySelection, CityPanelRowsKeepTheirSlotsPlace) {
    s.selectedCity = 0;
    // Shown rounded to whole dollars, as 12346.
    s.money[0][0] = 12345.6L;
    s.brandQuality[0][2] = 1.1f;
    s.brandCostFactor[0][2] = 2.2f;
    s.capacity[0][0][0] = 1500;
    s.stock[0][0][0] = 420;
    s.price[0][0][0] = 3.75f;
    // The panel shows the sum of all stages under "In Bau": 100 + 0 + 1000 = 1100 l.
    s.underConstruction[0][2][0] = {100, 0, 1000};
    s.price[0][2][0] = 3.3f;
    open(modeCity);
    const std::vector<PanelText> expected = {
        {15, 405, false, "Stadt: Lügstein"},
        {150, 405, false, "Bedarf: 800 Liter"},
        {300, 405, false, "Löhne: 1.25"},
        {420, 405, false, "Kontostand:   12346 $"},
        {580, 405, false, "Kein Lagerhaus vorhanden"},
        {280, 425, false, "Eigene Brauereien:"},
        {40, 445, false, "Marke"},
        {150, 445, false, "Qualität"},
        {200, 445, false, "Kostenfaktor"},
        {280, 445, false, "Kapazität"},
        {350, 445, false, "In Bau"},
        {450, 445, false, "Angebot"},
        {520, 445, false, "Preis"},
        {15, 465, false, "Lügsteiner"},
        {155, 465, false, "1.25"},
        {220, 465, false, "2.05"},
        {290, 465, false, "1500 l"},
        {370, 465, false, "0 l"},
        {450, 465, false, "420 l"},
        {520, 465, false, "3.75 $"},
        {15, 495, false, "Prinzen-Pils"},
        {155, 495, false, "1.10"},
        {220, 495, false, "2.20"},
        {290, 495, false, "0 l"},
        {370, 495, false, "1100 l"},
        {450, 495, false, "0 l"},
        {520, 495, false, "3.30 $"},
    };
    EXPECT_EQ(panel.texts(), expected);
    s.hasWarehouse[0][0] = true;
    // Painting makes the list of texts anew, so the warehouse text is still the fifth entry and
    // not one added at the end.
    panel.drawActionPanel();
    EXPECT_EQ(panel.texts()[4].text, "Lagerhaus vorhanden");
}

}  // namespace
}  // namespace volpara::test
