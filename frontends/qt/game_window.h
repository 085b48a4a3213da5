#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actions/controls.h"
#include "frontends/qt/join_link.h"
#include "frontends/qt/qt_canvas.h"
#include "online/box_gate.h"
#include "online/online_game.h"
#include "platform/window_host.h"
#include "ui/main_window.h"

class QAction;
class QTimer;
class QLabel;

namespace volpara {

class LazyAudioDevice;
class QtConnection;
class QtDialogs;
class QtFileDialogs;
class QtHelpViewer;
class QtTimer;

// The client area: shows the surface the game draws on and hands mouse presses to the game.
// Repainting it only shows the surface again; it never runs the game's painting.
class MapSurface final : public QWidget {
  public:
    using MouseHandler = std::function<void(MouseButton, bool doubleClick, int x, int y)>;
    MapSurface(const QtCanvas& canvas, MouseHandler onMouse, QWidget* parent);
    QSize sizeHint() const override { return {windowClientWidth, windowClientHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void forward(QMouseEvent* event, bool doubleClick);

    const QtCanvas& canvas_;
    MouseHandler onMouse_;
};

// The game's main window on the desktop. The game itself, every handler and every text, is
// the core's MainWindow; this window lends it the platform, mirrors its 21 controls and its
// menu ticks into real widgets after every handler, and writes what the player selects or
// types back into the controls at once. In a network game every action goes through the
// online client, and the strip takes input only in the player's turn.
class GameWindow final : public QMainWindow, private WindowHost, private online::OnlineView {
  public:
    // What drives the animation: the timer's 100 ms, or the caller through animationTick().
    enum class Ticks { Clock, Caller };

    // surfaceScale 0 picks the screen's whole-number pixel ratio. With `from`, the window goes
    // on with the game another window handed over, in place of a new start.
    explicit GameWindow(std::uint32_t seed, int surfaceScale = 0, Ticks ticks = Ticks::Clock,
                        const WindowHandOver* from = nullptr);
    ~GameWindow() override;

    MainWindow& core() { return *core_; }
    MapSurface* surface() const { return surface_; }
    QtHelpViewer& help() { return *help_; }

    // One tick of the animation timer; it does nothing when no animation runs.
    void animationTick();

    // Loads a saved game through the menu's own "Öffnen" path, without showing its dialog.
    void openFile(const std::string& path);
    // Plays the seat of the link in this window, from where the game stands on the server.
    void joinGame(const JoinLink& link);
    const online::OnlineGame& online() const { return *online_; }
    // The seat of the network game in play, for a window that takes the game over.
    std::optional<JoinLink> networkSeat() const;
    // The program's automatic save in the data folder, and at start the game it holds.
    void keepAutomaticSaves();
    void offerUnfinishedGame();

    // Told once the player has resized the window and let go, with the client area's size in
    // device pixels, and only when the game can be handed over (after the box the player had
    // open); not told of the window's own sizes. The window may then be made as small as at
    // scale 1, so that the player can go down a scale as well as up.
    void setResizeListener(std::function<void(QSize device)> listener);
    // Whether the game can be handed over now: no box, menu or animation is open, which a new
    // window could not take on.
    bool mayHandOver() const;
    WindowHandOver handOver() const { return core_->handOver(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The keys a strip control leaves: Enter, Escape, the menu bar's and the cities'.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setCaption(const std::string& caption) override;
    void requestClose() override;

    // OnlineView
    void onlineChanged() override;
    void onlineCreated(const online::GameLink& own, const online::GameLink& other) override;
    void onlineTurnArrived() override;
    void onlineLeft() override;
    // "Link öffnen…": the seat of a pasted link, leaving a network game in play first.
    void openLink();

    void buildControls();
    void buildMenu();
    void translateMenu();
    // Runs one of the game's handlers, then brings the window up to date.
    void run(const std::function<void()>& handler);
    void mirror();
    void stepCity(int step);
    // A panel just opened takes the focus to its first field or list, else to its "OK";
    // otherwise the focus stays with `focused` while it is shown.
    void placeFocus(int previousMode, QWidget* focused);
    QWidget* widget(ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }

    QtCanvas canvas_;
    std::unique_ptr<QtDialogs> dialogs_;
    std::unique_ptr<online::BoxGate> boxes_;  // the core's boxes, silent for the other seat
    std::unique_ptr<QtFileDialogs> files_;
    std::unique_ptr<QtHelpViewer> help_;
    std::unique_ptr<LazyAudioDevice> audio_;
    std::unique_ptr<QtTimer> timer_;
    std::unique_ptr<MainWindow> core_;
    QtConnection* connection_ = nullptr;  // a child, so that it is found as the window's
    std::unique_ptr<online::OnlineGame> online_;
    QLabel* turnLine_ = nullptr;  // whose turn it is in a network game
    std::optional<JoinLink> joined_;
    MapSurface* surface_ = nullptr;
    std::array<QWidget*, controlCount> widgets_{};
    std::vector<std::pair<QAction*, MenuCommand>> ticked_;  // the checkable items
    std::vector<QAction*> shared_;  // the items that change the game both players share
    std::string menuLanguage_;      // the language the menu speaks
    bool mirroring_ = false;
    bool placed_ = false;
    std::function<void(QSize)> resizeListener_;
    QElapsedTimer shown_;
    QTimer* resizeSettled_ = nullptr;
};

}  // namespace volpara
