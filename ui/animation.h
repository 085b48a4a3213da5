#pragma once

#include <array>

#include "platform/canvas.h"
#include "platform/timer.h"
#include "simulation/animation_kind.h"
#include "state/game_state.h"
#include "state/map_geometry.h"

namespace volpara {

// The picture that rises beside a city or vanishes there, one row per tick of the animation timer.
// It reads nothing of the game but the map number, and nothing waits for it.
class Animation {
  public:
    static constexpr int pictureSize = 25;

    Animation(Canvas& canvas, Timer& timer) : canvas_(canvas), timer_(timer) {}

    void startAnimation(int city, int targetCity, AnimationKind kind);
    void animationTick(int mapNumber);
    // The timer's enabled state is the only record of a running animation.
    bool running() const { return timer_.enabled(); }

    int animationCity = 0;
    int animationTargetCity = 0;
    AnimationKind animationKind = animationEnd;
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
