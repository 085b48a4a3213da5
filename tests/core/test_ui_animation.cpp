/*
 * Runs the map animations tick by tick on a canvas that records its drawing calls as text and a
 * timer that only reports whether it is on. A test starts an animation, calls the tick itself and
 * compares the recorded strings, so exact rows, positions and tick counts are fixed. Pictures are
 * drawn as an "and" with a mask followed by an "or" with the image, and erased by copying the map
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "ui/animation.h"

namespace volpara {
namespace {

using Calls = std::vector<std::string>;

struct AnimationFixture : ::testing::Test {
    headless::RecordingCanvas canvas;
    headless::HeadlessTimer timer;
    // Declared last because it is built from the canvas and the timer, which must exist before it
    // and outlive it.
    Animation animation{canvas, timer};

    // The calls of one tick.
    Calls tick(int mapNumber) {
        canvas.calls.clear();
        animation.animationTick(mapNumber);
        return canvas.calls;
    }
    // Ticks until the timer stops; the number of ticks.
    int runToEnd(int mapNumber) {
        int ticks = 0;
        // The limit turns an animation that fails to stop into a wrong count instead of a hang.
        // Calls are not cleared between ticks, so afterwards front() and back() span the whole
        // run.
        while (timer.enabled() && ticks < 1000) {
            animation.animationTick(mapNumber);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(AnimationFixture, WarehouseRisesFromTheBottomRowAndIsErasedFromTheMap) {
    animation.startAnimation(0, 0, animationWarehouse);
    EXPECT_TRUE(animation.running());
    // Map 1, city 0: anchor (160, 284). Bottom row first, one row below the anchor's box.
    EXPECT_EQ(tick(1), (Calls{"and 15 [0,24-25,25] at 160,309", "or 10 [0,24-25,25] at 160,309"}));
    EXPECT_EQ(tick(1), (Calls{"and 15 [0,23-25,24] at 160,308", "or 10 [0,23-25,24] at 160,308"}));
    // Rows 22 down to 1. With the two ticks before and row 0 after, that makes 25 drawing ticks;
    // the erase is the 26th.
    for (int i = 0; i < 22; ++i)
        tick(1);
    EXPECT_EQ(tick(1), (Calls{"and 15 [0,0-25,1] at 160,285", "or 10 [0,0-25,1] at 160,285"}));
    EXPECT_EQ(animation.animationKind, animationEnd);
    EXPECT_TRUE(animation.running()) << "the finished picture stays one tick";
    EXPECT_EQ(tick(1), (Calls{"copy 1 [160,284-186,310] at 160,284"}));
    EXPECT_FALSE(animation.running());
}

TEST_F(AnimationFixture, TransportVanishesAtTheSourceThenRisesAtTheDestination) {
    animation.startAnimation(0, 9, animationBeerAway);
    // The goods appear whole, and two rows of map are restored from one row above them.
    EXPECT_EQ(tick(1), (Calls{"and 17 [0,0-25,25] at 160,284", "or 12 [0,0-25,25] at 160,284",
                              "copy 1 [160,283-185,285] at 160,283"}));
    // Each step copies two rows but moves down by one, so it overlaps the step before. The 25th
    // starts at 283 + 24 = 307.
    EXPECT_EQ(tick(1), (Calls{"copy 1 [160,284-185,286] at 160,284"}));
    for (int i = 0; i < 22; ++i)
        tick(1);
    EXPECT_EQ(tick(1), (Calls{"copy 1 [160,307-185,309] at 160,307"}));
    // Chained: the second phase at the destination, city 9 at (430, 213).
    EXPECT_EQ(animation.animationKind, animationBeerArrives);
    EXPECT_EQ(animation.animationCity, 9);
    EXPECT_EQ(animation.animationTargetCity, 0);
    EXPECT_EQ(animation.animationStep, 0);
    EXPECT_EQ(tick(1), (Calls{"and 17 [0,24-25,25] at 430,238", "or 12 [0,24-25,25] at 430,238"}));
    EXPECT_EQ(runToEnd(1), 25) << "24 more rows and the erase";
    EXPECT_EQ(canvas.calls.back(), "copy 1 [430,213-456,239] at 430,213");
}

TEST_F(AnimationFixture, MoneyTransferTakesFiftyOneTicks) {
    animation.startAnimation(3, 4, animationMoneyAway);
    // 25 ticks to vanish, 25 to rise and one to erase.
    EXPECT_EQ(runToEnd(2), 51);
    // Map 2: the bag vanishes at city 3 and rises at city 4, (279, 82).
    EXPECT_EQ(canvas.calls.front(), "and 18 [0,0-25,25] at 170,151");
    EXPECT_EQ(canvas.calls.back(), "copy 2 [279,82-305,108] at 279,82");
}

TEST_F(AnimationFixture, ExpansionShowsTheLeftHouseAtOnceWhileTheWholePictureRises) {
    animation.startAnimation(5, 0, animationExpansion);
    // Map 3, city 5: (335, 202).
    EXPECT_EQ(tick(3), (Calls{"and 16 [0,0-12,25] at 335,202", "or 11 [0,0-12,25] at 335,202",
                              "and 16 [0,24-25,25] at 335,227", "or 11 [0,24-25,25] at 335,227"}));
    EXPECT_EQ(tick(3), (Calls{"and 16 [0,23-25,24] at 335,226", "or 11 [0,23-25,24] at 335,226"}));
    // Two ticks are already done, so the total is the 26 of a plain rising picture.
    EXPECT_EQ(runToEnd(3), 24);
    EXPECT_EQ(canvas.calls.back(), "copy 3 [335,202-361,228] at 335,202");
}

TEST_F(AnimationFixture, AnUnknownMapDrawsNothingButStillEnds) {
    animation.startAnimation(0, 0, animationBrewery);
    // The timing must not depend on the map: 25 rows and the erase are still counted, or the timer
    // would run on for good.
    EXPECT_EQ(runToEnd(7), 26);
    EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
}  // namespace volpara
