/*
 * Turns the calls that the rules make on GameHooks into lines of text, so a test can compare what
 * happened, and in which order, with a list of strings. Tests clear calls before the step they
 * examine, fill answers for coming questions and set animating, which is reported back without
 * leaving a line.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "simulation/game.h"

namespace volpara::test {

// A window that writes down what the rules asked of it, one line a call, and answers
// questions from a queue (no queued answer: "Nein").
class RecordingHooks : public GameHooks {
  public:
    std::vector<std::string> calls;
    std::deque<bool> answers;
    bool animating = false;

    void playSound(SoundEffect effect) override {
        calls.push_back("sound " + std::to_string(static_cast<int>(effect)));
    }
    void message(MessageIcon icon, const std::string& caption, const std::string& text) override {
        calls.push_back(std::string("message ") +
                        (icon == MessageIcon::Warning ? "warning" : "information") + " \"" +
                        caption + "\" \"" + text + "\"");
    }
    bool question(const std::string& caption, const std::string& text) override {
        // The front answer is copied before it is popped. After answers = {true} the first
        // question gets yes and a second one no.
        const bool answer = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        calls.push_back("question \"" + caption + "\" \"" + text + "\" " + (answer ? "yes" : "no"));
        return answer;
    }
    void updateWindowTitle() override { calls.push_back("caption"); }
    void invalidate() override { calls.push_back("invalidate"); }
    void showStandingsDialog() override { calls.push_back("standings"); }
    void drawHoldings() override { calls.push_back("drawHoldings"); }
    bool animationRunning() const override { return animating; }
    // A start from city 5 with target 0 and kind 2 is recorded as "animation 5 0 2".
    void startAnimation(int city, int targetCity, AnimationKind kind) override {
        calls.push_back("animation " + std::to_string(city) + " " + std::to_string(targetCity) +
                        " " + std::to_string(kind));
    }
};

}  // namespace volpara::test
