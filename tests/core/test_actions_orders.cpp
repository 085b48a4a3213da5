/*
 * Exercises the standing-order panels: entering an order, listing the stored ones, deleting one,
 * and opening the entry panel when no slot is left. A test writes slots directly through order()
 * or works the controls through fill(), then confirms and compares the hook calls, the stored
 * slots and the panel mode. A slot's index plus one is the number shown in the lists, so the
 * expected texts and the state indices depend on each other.
 */
#include <climits>
#include <string>
#include <vector>

#include "test_actions_fixture.h"

namespace volpara::test {
namespace {

using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;

class Orders : public ActionsTest {
  protected:
    // Returns a reference, so a test can set up or reset a slot by assignment without going
    // through the panel.
    StandingOrder& order(int slot) { return s.standingOrders[0][slot]; }
    // An empty string for what, from or to leaves that list without a selection. The panel must be
    // opened first, because opening empties the amount and fills the lists that select() looks in.
    void fill(const char* what, const char* from, const char* to, const char* amount) {
        open(modeNewOrder);
        if (*what) select(orderGoodsList, what);
        if (*from) select(originList, from);
        if (*to) select(destinationList, to);
        type(amountField, amount);
    }
};

TEST_F(Orders, NewOrderPanelOffersWhatAndWhere) {
    // Gives the brand with index 2 a quality; brand 1 has none and must therefore be missing from
    // the goods below.
    s.brandQuality[0][2] = 1.1f;
    type(amountField, "left over");
    open(modeNewOrder);
    EXPECT_EQ(hooks.calls, Calls{});
    EXPECT_EQ(control(orderGoodsList).items,
              (Lines{"Dollar", "Liter Lügsteiner", "Liter Prinzen-Pils"}));
    EXPECT_EQ(control(originList).items.size(), 10u);
    // Both lists hold the same cities, so one city can be picked twice; it is the confirmation
    // that refuses such a pair.
    EXPECT_EQ(control(originList).items, control(destinationList).items);
    // City names are sorted: Breitburg comes first although its index is 4.
    EXPECT_EQ(control(destinationList).items.front(), "Breitburg");
    EXPECT_EQ(control(amountField).text, "");
    EXPECT_EQ(panel.texts(), (std::vector<PanelText>{{30, 425, false, "Neuer Auftrag:"},
                                                     {25, 480, false, "von"},
                                                     {297, 480, false, "nach"}}));
}

// Each refused row has one fault and leaves slot 0 as it was. The amount is checked before its
// fraction is cut off: "0" is refused, but "0.4" passes and is stored as 0, and "1.9" as 1. The
// largest int is accepted and one more is refused, not wrapped round.
TEST_F(Orders, NewOrderChecksInOrderAndStaysOpenOnEveryFailure) {
    const std::string invalid = warning("Ungültige Eingabe!");
    struct Case {
        const char *what, *from, *to, *amount;
        Calls calls;
        StandingOrder stored;
    } cases[] = {
        {"",
         "Seewehr",
         "Breitburg",
         "10",
         {warning("Bitte wählen Sie, was Sie transportieren möchten.")},
         {}},
        {"Dollar", "", "Breitburg", "10", {warning("Bitte wählen Sie einen Startort.")}, {}},
        {"Dollar", "Seewehr", "", "10", {warning("Bitte wählen Sie einen Zielort.")}, {}},
        {"Dollar", "Seewehr", "Seewehr", "10", {invalid}, {}},
        {"Dollar", "Seewehr", "Breitburg", "0", {invalid}, {}},
        {"Dollar", "Seewehr", "Breitburg", "-4", {invalid}, {}},
        {"Dollar", "Seewehr", "Breitburg", "abc", {invalid}, {}},
        {"Dollar", "Seewehr", "Breitburg", "1.9", {}, {orderMoney, 3, 4, 1}},
        {"Liter Lügsteiner", "Lügstein", "Kha'Sar", "0.4", {}, {0, 0, 9, 0}},
        {"Dollar", "Seewehr", "Breitburg", "2147483647", {}, {orderMoney, 3, 4, INT_MAX}},
        {"Dollar", "Seewehr", "Breitburg", "2147483648", {invalid}, {}},
        {"Dollar", "Seewehr", "Breitburg", "99999999999", {invalid}, {}},
    };
    for (const Case& c : cases) {
        // Frees slot 0 again; otherwise the order stored by an earlier row would still occupy it
        // and the next one would land elsewhere.
        order(0) = {};
        fill(c.what, c.from, c.to, c.amount);
        EXPECT_EQ(ok(), c.calls) << c.amount;
        EXPECT_EQ(order(0), c.stored) << c.amount;
        // A successful order makes no hook call, so an empty call list also means that the panel
        // has closed.
        EXPECT_EQ(game.ui.actionMode, c.calls.empty() ? modeButtons : modeNewOrder) << c.amount;
    }
}

TEST_F(Orders, ListingNumbersBySlotAndDeletingFreesThatSlot) {
    order(0) = {orderMoney, 0, 1, 500};
    order(1) = {0, 2, 3, 120};
    order(2) = {orderMoney, 4, 5, 7};
    // Leaves slots 3 to 8 unused, so the entry for slot 9 must be numbered 10 and not 4.
    order(9) = {0, 9, 8, 30};
    open(modeListOrders);
    EXPECT_EQ(panel.texts(), (std::vector<PanelText>{{30, 420, false, "Aktuelle Daueraufträge:"}}));
    EXPECT_EQ(control(listingList).items,
              (Lines{"1.: 500 Dollar von Lügstein nach Thomsdorf",
                     "2.: 120 Liter Lügsteiner von Protzingfors nach Seewehr",
                     "3.: 7 Dollar von Breitburg nach LaMiella",
                     "10.: 30 Liter Lügsteiner von Kha'Sar nach Melkerstiege"}));

    struct Case {
        const char* entry;
        bool answer;
        // Index of the slot that is freed, or -1 when the question is answered with no.
        int freed;
    } cases[] = {
        {"10.: 30 Liter Lügsteiner von Kha'Sar nach Melkerstiege", true, 9},
        {"2.: 120 Liter Lügsteiner von Protzingfors nach Seewehr", false, -1},
        {"2.: 120 Liter Lügsteiner von Protzingfors nach Seewehr", true, 1},
        {"1.: 500 Dollar von Lügstein nach Thomsdorf", true, 0},
    };
    for (const Case& c : cases) {
        const auto before = s.standingOrders;
        // Reopening builds the list afresh, so each entry must still carry its old number after
        // earlier deletions.
        open(modeDeleteOrder);
        select(listingList, c.entry);
        hooks.answers = {c.answer};
        EXPECT_EQ(ok(),
                  (Calls{std::string("question \"\" \"Sind Sie sicher, daß Sie diesen Auftrag "
                                     "löschen möchten?\" ") +
                         (c.answer ? "yes" : "no")}));
        // The panel closes after either answer, even when nothing was deleted.
        EXPECT_EQ(game.ui.actionMode, modeButtons);
        auto expected = before;
        if (c.freed >= 0) expected[0][c.freed].kind = orderFree;
        EXPECT_EQ(s.standingOrders, expected) << c.entry;
    }
    // Only the kind is cleared; the next order takes the lowest free slot and its number.
    EXPECT_EQ(order(9), (StandingOrder{orderFree, 9, 8, 30}));
    // Slots 0, 1 and 9 are free by now, so this order becomes number 1 while the one in slot 2
    // keeps number 3.
    fill("Dollar", "Seewehr", "Breitburg", "5");
    ok();
    open(modeListOrders);
    EXPECT_EQ(control(listingList).items, (Lines{"1.: 5 Dollar von Seewehr nach Breitburg",
                                                 "3.: 7 Dollar von Breitburg nach LaMiella"}));

    open(modeDeleteOrder);
    EXPECT_EQ(ok(), Calls{warning("Bitte wählen Sie, welchen Auftrag Sie löschen möchten.")});
    EXPECT_EQ(game.ui.actionMode, modeDeleteOrder);
}

// With all ten slots in use the panel says so whenever the game paints it, and only then.
TEST_F(Orders, FullSlotsMessageOnOpeningAndGameRepaintsOnly) {
    for (int i = 0; i < orderSlots; ++i)
        order(i) = {orderMoney, 0, 1, i + 1};
    const std::string full = warning("Keine weiteren Daueraufträge möglich!");
    type(amountField, "kept");
    panel.newStandingOrder();
    EXPECT_EQ(hooks.calls, Calls{full});
    EXPECT_TRUE(panel.texts().empty());
    EXPECT_TRUE(control(orderGoodsList).items.empty());
    // When all slots are taken the panel is not set up at all: no texts, no list items, and the
    // old amount stays.
    EXPECT_EQ(control(amountField).text, "kept");
    EXPECT_TRUE(control(okButton).visible);

    // Swallows all drawing, so that painting from the models can be checked for hook calls alone.
    struct Canvas0 : Canvas {
        void fillButtonFace(Rect) override {}
        void fill(Rect, Ink) override {}
        void drawText(int, int, const std::string&) override {}
        void drawTextRightAligned(int, int, const std::string&) override {}
        void drawPicture(int, int, int, bool) override {}
        void drawPicturePart(int, Rect, int, int, RasterOp) override {}
        void fillRects(std::span<const Rect>, Colour) override {}
    } canvas;
    // Calls accumulate, and the message from opening would otherwise hide whether painting adds
    // another.
    hooks.calls.clear();
    panel.paintFromModels(canvas);
    EXPECT_EQ(hooks.calls, Calls{});

    panel.drawActionPanel();  // the game repaints, say after a click on another city
    EXPECT_EQ(hooks.calls, Calls{full});

    EXPECT_EQ(ok(), Calls{warning("Bitte wählen Sie, was Sie transportieren möchten.")});
    panel.cancel();
    EXPECT_EQ(game.ui.actionMode, modeButtons);
}

}  // namespace
}  // namespace volpara::test
