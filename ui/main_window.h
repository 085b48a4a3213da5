#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/action_panel.h"
#include "platform/audio_device.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/help_viewer.h"
#include "platform/timer.h"
#include "platform/window_host.h"
#include "simulation/game.h"
#include "state/language.h"
#include "ui/animation.h"
#include "ui/autosave.h"
#include "ui/menu_layout.h"
#include "ui/snapshot.h"
#include "ui/sound.h"

namespace volpara {

// The services a front-end lends the main window.
struct Platform {
    Dialogs& dialogs;
    FileDialogs& files;
    HelpViewer& help;
    Canvas& canvas;  // the window's client area, canvasWidth x canvasHeight, drawn on directly
    AudioDevice& audio;
    Timer& timer;  // the animation timer
    WindowHost& window;
};

inline constexpr std::string_view applicationTitle = "The VOLPARA! War";
inline constexpr std::string_view initialCaption = N_("VOLPARA! - Das Spiel     Win95 Edition");

// Where the main window opens on the screen (its frame's top-left corner) and its client
// area: the 800 x 400 map and the strip below it, the top of the canvas.
inline constexpr int windowLeft = 0;
inline constexpr int windowTop = 1;
inline constexpr int windowClientWidth = canvasWidth;
inline constexpr int windowClientHeight = 520;

// What a window hands to the one that takes its place, the same game shown at another size:
// the game with its history, the strip as it stands, the new-game dialog's last choices, the
// menu's ticks, the caption and the save name, the automatic save and what was told once a run.
// The settings stay with each window; both read and write the same file.
struct WindowHandOver {
    GameState state;
    GameHistory history;
    UiFlags ui;
    Random random;
    Controls controls;
    std::vector<PanelText> panelTexts;
    NewGameDialogModel newGameDialog;
    MenuTicks ticks;
    std::string caption;
    std::string saveFileName;
    Autosave autosave;
    bool gameOver = false;
    bool settingsFailureShown = false;
    bool autosaveFailureShown = false;
};

// The main window without a toolkit: it owns the game, runs every handler, and tells its
// front-end what to show. A front-end calls a handler, then mirrors controls(), menuTicks()
// and caption() into its widgets and calls paintIfInvalidated().
class MainWindow final : public GameHooks {
  public:
    MainWindow(Platform platform, SettingsFile settings);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Start-up: seeds the generator, fills the month names, hides the strip, start-up sound.
    void create(std::uint32_t seed);
    // In place of create(): goes on where `from` stood, without a sound, and draws that from its
    // models.
    void takeOver(const WindowHandOver& from);
    // Only between handlers, with no animation running: a running one is not handed over.
    WindowHandOver handOver() const;
    // Keeps the running game in `storage` at the start of every human turn; without this call
    // nothing is kept.
    void keepAutomaticSaves(std::shared_ptr<AutosaveStorage> storage) {
        autosave_ = Autosave(std::move(storage));
    }
    // Once the window shows, unless a file is opened at start: a game that an earlier run left
    // unfinished is offered, "Ja" plays it on, "Nein" lets it go.
    void offerUnfinishedGame();
    // Names or high scores could not be kept (by the settings file, or by a storage behind it
    // that failed later): told once a run.
    void settingsNotStored(WriteOutcome outcome);
    // The same for the automatic save.
    void autosaveNotStored(WriteOutcome outcome);
    // A network game, which the server keeps, leaves the local game on purpose; while it lasts
    // nothing is kept here.
    void playOverTheNetwork(bool online);

    void buttonClick(ControlId button);  // buildBreweryButton .. cancelButton
    void menuClick(MenuCommand item);
    void mousePress(MouseButton button, bool doubleClick, int x, int y);
    void stepCity(int step) { panel_.stepCity(step); }
    void showSelectedCity() { panel_.showSelectedCity(); }
    // The close query: asks before a running game ends; true when the window may close.
    bool mayClose();
    // One tick of the animation timer.
    void animationTick();
    void onSoundNotify();

    // Paints the whole window when the game invalidated the window since the last call.
    void paintIfInvalidated();
    // The platform's own repaint (uncovered, resized): draws the same picture from the models.
    void repaintFromModels();

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    Controls& controls() { return panel_.controls(); }
    const ActionPanel& panel() const { return panel_; }
    const MenuTicks& menuTicks() const { return ticks_; }
    const std::string& caption() const { return caption_; }
    NewGameDialogModel& newGameDialog() { return newGameDialog_; }
    const Sound& sound() const { return sound_; }
    const Animation& animation() const { return animation_; }
    void setActionMode(ActionMode mode) { panel_.setActionMode(mode); }

    // Everything that decides the game's future, and the window put back to it: the caption
    // follows, and the platform's repaint shows it (the game's own would reset the strip).
    GameSnapshot snapshot() const;
    void restore(const GameSnapshot& snapshot);
    // Told of every animation an action starts (not of the chained second phase).
    void setAnimationListener(
        std::function<void(int city, int targetCity, AnimationKind kind)> listener) {
        animationListener_ = std::move(listener);
    }

    // GameHooks
    void playSound(SoundEffect effect) override;
    void message(MessageIcon icon, const std::string& caption, const std::string& text) override;
    bool question(const std::string& caption, const std::string& text) override;
    void updateWindowTitle() override;
    void invalidate() override { invalidated_ = true; }
    void showStandingsDialog() override;
    void drawHoldings() override;
    bool animationRunning() const override;
    void startAnimation(int city, int targetCity, AnimationKind kind) override;
    void humanTurnStarted() override { turnStarted_ = true; }
    void gameOver() override;

  private:
    void paint();
    // The map, and in a game the firm's holdings with the selected city's mark.
    void drawMap();
    void drawMapBackground();
    void newGame();
    void openGame();
    void saveGame();
    void saveGameAs();
    bool saveTo(const std::string& file);  // false, after saying why, when it failed
    void takeLoadedGame(GameState loaded, std::optional<GameHistory> history);
    void keepGame();
    void exitGame();
    void toggleStandings();
    void showHighScores();
    void showHistory();
    void showHelpContents();
    void showInfo();
    void soundOn();
    void soundOff();

    Platform platform_;
    Game game_;
    ActionPanel panel_{game_};
    NewGameDialogModel newGameDialog_;
    MenuTicks ticks_;
    std::string caption_{tr(initialCaption.data())};
    std::string saveFileName_;  // the save dialog's last confirmed name
    bool invalidated_ = false;
    bool settingsFailureShown_ = false;
    Autosave autosave_;
    bool turnStarted_ = false;  // since the last handler began
    bool gameOver_ = false;     // a firm has won; nothing is kept until the next game
    bool autosaveFailureShown_ = false;
    bool online_ = false;  // a network game is in play
    Sound sound_{platform_.audio, game_.ui};
    Animation animation_{platform_.canvas, platform_.timer};
    std::function<void(int, int, AnimationKind)> animationListener_;
};

}  // namespace volpara
