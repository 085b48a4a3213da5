#pragma once

#include <array>

#include "platform/canvas.h"
#include "platform/timer.h"
#include "simulation/animation_kind.h"
#include "state/game_state.h"

namespace volpara {

struct Point {
    int x = 0;
    int y = 0;
};

// Top-left pixel of the animated picture beside each city, maps 1..3 at indices 0..2.
// clang-format off
inline constexpr std::array<std::array<Point, cityCount>, 3> animationAnchor = {{
    {{{160, 284}, {42, 210}, {247, 186}, {137, 75}, {368, 80},
      {495, 70}, {470, 324}, {502, 229}, {516, 125}, {430, 213}}},  // Halbinsel
    {{{63, 113}, {237, 34}, {571, 96}, {170, 151}, {279, 82},
      {73, 263}, {367, 231}, {396, 131}, {179, 305}, {543, 323}}},  // Inselgruppe
    {{{70, 35}, {288, 63}, {408, 37}, {185, 124}, {506, 81},
      {335, 202}, {30, 216}, {57, 315}, {321, 271}, {522, 334}}},   // Festland
}};
// clang-format on
static_assert(animationAnchor.size() == 3 && animationAnchor[0].size() == cityCount);

// The picture that rises beside a city or vanishes there, one row per tick of Timer1. It reads
// nothing of the game but the map number, and nothing waits for it.
class Animation {
  public:
    static constexpr int pictureSize = 25;

    Animation(Canvas& canvas, Timer& timer) : canvas_(canvas), timer_(timer) {}

    void startAnimation(int city, int targetCity, int kind);
    void animationTick(int mapNumber);
    // Timer1's enabled state is the only record of a running animation.
    bool running() const { return timer_.enabled(); }

    int animationCity = 0;
    int animationTargetCity = 0;
    int animationKind = 0;
    int animationStep = 0;
    int animationSteps = 25;
    int animationX = 0;
    int animationY = 0;

  private:
    void drawMasked(int picture, Rect source, int x, int y);
    void restoreFromMap(int mapNumber, Rect box);

    Canvas& canvas_;
    Timer& timer_;
};

}  // namespace volpara
