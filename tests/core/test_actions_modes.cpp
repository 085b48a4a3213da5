/*
 * Tests how the action panel changes from one mode to another: which controls show, which texts
 * are painted, what the list box keeps and where OK and cancel lead. Panels share controls, above
 * all listingList, so much here concerns what one panel leaves for the next. The canvas class
 * further down writes drawing calls as text, so that two paintings can be compared. The last test
 * stands apart and checks the order in a list control without any panel.
 */
#include <string>
#include <vector>

#include "test_actions_fixture.h"

namespace volpara::test {
namespace {

// The names of the visible controls in creation order, and okButton's caption.
std::string strip(const ActionPanel& panel) {
    std::string out;
    for (const Control& c : panel.controls().all())
        if (c.visible) out += std::string(c.name) + " ";
    return out + "| " + panel.controls()[okButton].caption;
}

class ModeSwitching : public ActionsTest {};

TEST_F(ModeSwitching, ShowsEachPanelsControlsAndCaptions) {
    struct Case {
        ActionMode mode;
        const char* shown;
    } cases[] = {
        {modeButtons, "Button1 Button2 Button3 Button4 Button5 Button6 Button7 Button8 | OK"},
        {modeBuildBrewery, "ListBox1 Button9 Button10 | OK"},
        {modeNewBrand, "Button9 Button10 | OK"},
        {modeBuildWarehouse, "Button9 Button10 | OK"},
        {modeCity, "Button9 Button10 | Verkäufe"},
        {modeSales, "Button9 Button10 ListBox2 | OK"},
        {modeExpandBrewery, "ListBox1 Button9 Button10 Edit1 | OK"},
        {modePrices, "Button9 Button10 Edit2 Edit3 Edit4 | OK"},
        {modeTransport, "Button9 Button10 Edit5 ListBox3 ListBox4 | OK"},
        {modeTransfer, "Button9 Button10 Edit5 ListBox4 | OK"},
        {modeMarketShares, "Button9 Button10 ListBox2 | OK"},
        {modeNewOrder, "Button9 Button10 Edit5 ListBox4 ListBox5 ListBox6 | OK"},
        {modeListOrders, "Button9 Button10 ListBox2 | OK"},
        {modeDeleteOrder, "Button9 Button10 ListBox2 | Löschen"},
    };
    // Each panel opened from the buttons and from every other panel leaves exactly its own.
    for (const Case& from : cases) {
        // Every pair is tried, a mode followed by itself included, because a control left visible
        // by one panel would only show up after certain others.
        for (const Case& to : cases) {
            panel.setActionMode(from.mode);
            panel.setActionMode(to.mode);
            EXPECT_EQ(strip(panel), to.shown) << from.mode << " -> " << to.mode;
            EXPECT_EQ(game.ui.actionMode, to.mode);
        }
    }
}

TEST_F(ModeSwitching, SharedListStaysVisibleAndIsRefilled) {
    s.standingOrders[0][0] = {orderMoney, 0, 1, 500};
    panel.showStandingOrders();
    ASSERT_EQ(control(listingList).items.size(), 1u);
    // Selected by hand so that the second opening has something to lose.
    control(listingList).selected = 0;
    // The same panel again: taken down, set up, its list rebuilt and the selection lost.
    panel.showStandingOrders();
    EXPECT_TRUE(control(listingList).visible);
    EXPECT_EQ(control(listingList).selected, -1);

    // Capacity gives the firm a line in the market shares. The list must then hold that one line,
    // not the standing order left from the panel before.
    s.capacity[0][0][0] = 1000;
    panel.showMarketShares();
    EXPECT_TRUE(control(listingList).visible);
    ASSERT_EQ(control(listingList).items.size(), 1u);
    EXPECT_EQ(control(listingList).items[0].substr(0, 10), "Steinhauer");
}

TEST_F(ModeSwitching, HandlersOpenTheirPanels) {
    const struct {
        ControlId button;
        ActionMode mode;
    } buttons[] = {
        {buildBreweryButton, modeBuildBrewery},
        {expandBreweryButton, modeExpandBrewery},
        {buildWarehouseButton, modeBuildWarehouse},
        {transportButton, modeTransport},
        {transferButton, modeTransfer},
        {pricesButton, modePrices},
        {newBrandButton, modeNewBrand},
    };
    for (const auto& c : buttons) {
        // The buttons are visible only in this mode, so each press starts from it again.
        panel.setActionMode(modeButtons);
        panel.press(c.button);
        EXPECT_EQ(game.ui.actionMode, c.mode) << c.button;
    }
    // The menu commands are methods without arguments, so a table of member pointers can call them
    // as the menu would.
    const struct {
        void (ActionPanel::*handler)();
        ActionMode mode;
    } menuCommands[] = {
        {&ActionPanel::showMarketShares, modeMarketShares},
        {&ActionPanel::newStandingOrder, modeNewOrder},
        {&ActionPanel::showStandingOrders, modeListOrders},
        {&ActionPanel::deleteStandingOrder, modeDeleteOrder},
    };
    for (const auto& c : menuCommands) {
        panel.setActionMode(modeButtons);
        (panel.*c.handler)();
        EXPECT_EQ(game.ui.actionMode, c.mode);
    }
}

TEST_F(ModeSwitching, CancelRestoresTheButtonsAndChangesNothing) {
    s.money[0][0] = 50000;
    // A full copy, so that the comparison at the end catches a change to any part of the state
    // that GameState compares.
    const GameState before = s;
    // Runs through the modes by number, so the panels' values must follow each other without a gap
    // from modeBuildBrewery to modeDeleteOrder.
    for (int mode = modeBuildBrewery; mode <= modeDeleteOrder; ++mode) {
        open(static_cast<ActionMode>(mode));
        panel.cancel();
        EXPECT_EQ(game.ui.actionMode, modeButtons) << mode;
        EXPECT_TRUE(panel.texts().empty()) << mode;
        EXPECT_TRUE(hooks.calls.empty()) << mode;
    }
    EXPECT_EQ(s, before);
}

// Only an edited file holds such a mode: no panel is painted and "OK" does nothing.
TEST_F(ModeSwitching, AModeWithoutARowIsNoPanel) {
    // Written directly because setActionMode is not what is tested here; the value stands as if it
    // had been loaded.
    game.ui.actionMode = 99;
    const GameState before = s;
    panel.drawActionPanel();
    panel.confirm();
    EXPECT_TRUE(panel.texts().empty());
    EXPECT_EQ(game.ui.actionMode, 99);
    EXPECT_EQ(s, before);
}

// OK switches back and forth between the city panel and its sales list. In the order list and the
// market shares it returns to the buttons.
TEST_F(ModeSwitching, OkOfTheViewingPanels) {
    open(modeCity);
    panel.confirm();
    EXPECT_EQ(game.ui.actionMode, modeSales);
    panel.confirm();
    EXPECT_EQ(game.ui.actionMode, modeCity);
    open(modeListOrders);
    panel.confirm();
    EXPECT_EQ(game.ui.actionMode, modeButtons);
    open(modeMarketShares);
    panel.confirm();
    EXPECT_EQ(game.ui.actionMode, modeButtons);
}

// The listings switch listingList to a fixed-pitch font; only their own "OK" and "Abbrechen"
// switch it back, so leaving them another way carries it into the order lists.
TEST_F(ModeSwitching, ListingFontFollowsHowTheListingWasLeft) {
    const std::string sans(fontSansSerif), fixed(fontFixedPitch);
    struct Case {
        ActionMode listing;
        void (ActionPanel::*leave)();
        const char* expected;
    } cases[] = {
        {modeSales, &ActionPanel::confirm, "MS Sans Serif"},
        {modeSales, &ActionPanel::cancel, "MS Sans Serif"},
        {modeMarketShares, &ActionPanel::confirm, "MS Sans Serif"},
        {modeMarketShares, &ActionPanel::cancel, "MS Sans Serif"},
        {modeSales, &ActionPanel::showStandingOrders, "Courier New"},
        {modeMarketShares, &ActionPanel::deleteStandingOrder, "Courier New"},
    };
    for (const Case& c : cases) {
        // Each row starts from the normal font; otherwise a fixed-pitch font left by an earlier
        // row would hide what this one does.
        control(listingList).fontName = sans;
        open(c.listing);
        EXPECT_EQ(control(listingList).fontName, fixed);
        (panel.*c.leave)();
        // The order list does not set a font of its own, so it shows the one the listing left
        // behind.
        panel.showStandingOrders();
        EXPECT_EQ(control(listingList).fontName, c.expected) << c.listing;
    }

    control(listingList).fontName = fixed;
    open(modeSales);
    // The point hits no city, but the right button opens the city panel all the same. That is a
    // further way out of the listing that keeps its font.
    panel.mousePress(MouseButton::Right, false, 0, 0);
    panel.showStandingOrders();
    EXPECT_EQ(control(listingList).fontName, fixed);
}

// The list's old entry and its normal font show that the listing was not even begun, and the panel
// has painted no text.
TEST_F(ModeSwitching, MarketSharesBeforeAGameShowOnlyTheButtons) {
    game.ui.gameRunning = false;
    control(listingList).items = {"left over"};
    open(modeMarketShares);
    EXPECT_TRUE(panel.texts().empty());
    EXPECT_EQ(control(listingList).items, std::vector<std::string>{"left over"});
    EXPECT_EQ(control(listingList).fontName, std::string(fontSansSerif));
}

// Painting records the panel's texts; the platform's repaint draws them again and leaves
// every control as the player left it.
class RecordingCanvas : public Canvas {
  public:
    // One line per drawing call, in order. The button face and the texts are noted with their
    // coordinates; the remaining calls leave just a word, enough to make a comparison fail if one
    // turns up.
    std::vector<std::string> calls;
    void fillButtonFace(Rect r) override {
        calls.push_back("fill " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                        std::to_string(r.right) + " " + std::to_string(r.bottom));
    }
    void fill(Rect, Ink) override { calls.push_back("ink"); }
    void drawText(int x, int y, const std::string& t) override {
        calls.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + t);
    }
    void drawTextRightAligned(int r, int y, const std::string& t) override {
        calls.push_back("rtext " + std::to_string(r) + " " + std::to_string(y) + " " + t);
    }
    void drawPicture(int, int, int, bool) override { calls.push_back("picture"); }
    void drawPicturePart(int, Rect, int, int, RasterOp) override { calls.push_back("part"); }
    void fillRects(std::span<const Rect>, Colour) override { calls.push_back("rects"); }
};

TEST_F(ModeSwitching, PlatformRepaintTouchesNoControl) {
    RecordingCanvas canvas;
    panel.setCanvas(&canvas);
    s.stock[0][0][0] = 300;
    // Opening the panel paints it on the canvas set before; these calls are the pattern for the
    // repaint.
    open(modeTransport);
    const std::vector<std::string> painted = canvas.calls;
    EXPECT_EQ(painted,
              (std::vector<std::string>{"fill 0 401 792 514", "text 95 428 Transportiere",
                                        "text 260 428 Liter", "rtext 320 470 von Lügstein nach"}));
    // The player's input comes after the first painting, so a repaint that set the controls up
    // again would lose the selection and the amount.
    select(stockList, "1. Lügsteiner, 300 l");
    type(amountField, "120");
    // Emptied so that the comparison sees the calls of the repaint alone.
    canvas.calls.clear();
    panel.paintFromModels(canvas);
    EXPECT_EQ(canvas.calls, painted);
    EXPECT_EQ(control(stockList).selected, 0);
    EXPECT_EQ(control(amountField).text, "120");
}

// Umlauts sort as their base letters: "Lügstein" follows "Lugano" because s comes after a, and
// "Ölberg" stands before "Wolfsburg". Comparing bytes would put "apfelhain" behind all capitals
// and "Ölberg" last.
TEST(SortedListBox, KeepsAlphabeticalOrderWhateverTheCaseAndUmlauts) {
    Control list;
    list.sorted = true;
    for (const char* name : {"Wolfsburg", "Ölberg", "apfelhain", "Lügstein", "Lugano", "Breitburg"})
        list.add(name);
    EXPECT_EQ(list.items, (std::vector<std::string>{"apfelhain", "Breitburg", "Lugano", "Lügstein",
                                                    "Ölberg", "Wolfsburg"}));
    // Sorting is off unless asked for, and entries then keep the order in which they were added.
    Control unsorted;
    for (const char* name : {"b", "a"})
        unsorted.add(name);
    EXPECT_EQ(unsorted.items, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace volpara::test
