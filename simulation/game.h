#pragma once

#include <string>

#include "platform/dialogs.h"
#include "setup/settings_file.h"
#include "simulation/animation_kind.h"
#include "simulation/sound_effect.h"
#include "state/game_state.h"
#include "state/history.h"
#include "state/random.h"

namespace volpara {

// What the game rules ask of the window around them. The main window implements it; tests
// record the calls.
class GameHooks {
  public:
    virtual ~GameHooks() = default;
    virtual void playSound(SoundEffect effect) = 0;
    virtual void message(MessageIcon icon, const std::string& caption, const std::string& text) = 0;
    virtual bool question(const std::string& caption, const std::string& text) = 0;
    virtual void updateWindowTitle() = 0;
    // Invalidates the whole window: map, icons and the open panel are painted anew.
    virtual void invalidate() = 0;
    virtual void showStandingsDialog() = 0;
    virtual void drawHoldings() = 0;
    virtual bool animationRunning() const = 0;
    virtual void startAnimation(int city, int targetCity, AnimationKind kind) = 0;
    // A human player's turn has begun (after the month or at the handover).
    virtual void humanTurnStarted() {}
    // A firm has won: the game is over for everybody.
    virtual void gameOver() {}
};

// Stands in for the window where there is none: shows nothing, answers every question "Nein".
GameHooks& noWindow();

// The running program's game: the one state, the window flags beside it, the generator and
// the settings file, the figures of the months gone by, and the window the rules talk to.
struct Game {
    GameState state;
    GameHistory history;
    UiFlags ui;
    Random random;
    SettingsFile settings{SettingsFile::defaultPath()};
    GameHooks* hooks = &noWindow();  // never null
};

}  // namespace volpara
