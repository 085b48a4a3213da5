#pragma once

#include <string>

#include "simulation/game.h"

namespace volpara {

// Stands in for the window where there is none (no front-end attached, benchmarks, fuzzing):
// it shows nothing and answers every question with "Nein".
class NoWindow : public GameHooks {
  public:
    void playSound(SoundEffect) override {}
    void message(MessageIcon, const std::string&, const std::string&) override {}
    bool question(const std::string&, const std::string&) override { return false; }
    void updateWindowTitle() override {}
    void invalidate() override {}
    void showStandingsDialog() override {}
    void drawHoldings() override {}
    bool animationRunning() const override { return false; }
    void startAnimation(int, int, AnimationKind) override {}
};

}  // namespace volpara
