#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "online/box_gate.h"
#include "online/game_link.h"
#include "online/json_value.h"
#include "platform/connection.h"
#include "ui/main_window.h"

namespace volpara::online {

// Where the device stands with the server.
enum class OnlinePhase {
    Offline,     // no network game: the window plays as at one screen
    Connecting,  // opening the connection, creating or joining the game
    InStep,      // the device's game is the server's; the seat in turn may act
    Resyncing,   // out of step: waiting for the server's snapshot
    Waiting,     // the connection broke; a new attempt follows after a pause
    Failed,      // the server refused the link or the new game; nothing more is tried
};

enum class OnlineFailure { None, NoGame, TooManyGames };

// What a front-end shows of the network game. Each call comes after the core is in a settled
// state: mirror the models and repaint then.
class OnlineView {
  public:
    virtual ~OnlineView() = default;
    // The phase, the turn or the game changed: mirror the window and the status line.
    virtual void onlineChanged() = 0;
    // The server made the game: the links of both seats, for the player to keep and to pass on.
    virtual void onlineCreated(const GameLink& own, const GameLink& other) = 0;
    // The turn just passed to this device's player.
    virtual void onlineTurnArrived() = 0;
    // The player left the game (for "Neu" or "Öffnen"): the address forgets the link.
    virtual void onlineLeft() = 0;
};

// The client side of a two-player game kept by volpara-server, for every front-end: the
// front-end lends it its main window, the box gate the window was built with, a connection and
// a view, and routes the player's actions through it while a network game is on.
//
// The player's own actions run at once in the window; the action's line (with the lines of
// the selections and texts it reads) and the answers its boxes got are sent after the handler
// returned. The other player's accepted actions are played into the window with their boxes
// silent. After each, the state hash is compared with the server's; a difference, a refusal or
// any other fault asks for the server's snapshot, and no input is taken until it arrives.
class OnlineGame final : private ConnectionListener {
  public:
    OnlineGame(MainWindow& window, BoxGate& gate, Connection& connection, OnlineView& view,
               std::uint32_t jitterSeed);
    ~OnlineGame() override;
    OnlineGame(const OnlineGame&) = delete;
    OnlineGame& operator=(const OnlineGame&) = delete;

    // "Über das Netz spielen": the new-game dialog with "2-Spieler-Modus" ticked and fixed;
    // on "OK" the server at `url` (ws:// or wss://…/ws) makes the game and this device takes
    // seat 1. False when the player cancelled.
    bool createGame(const std::string& url);
    // Takes the seat of `link` on the server at `url` and plays from where the game stands.
    void joinGame(const std::string& url, const GameLink& link);
    // Ends the network game on this device; the game waits on the server.
    void leave();

    // Whether a network game is on (also while the connection is lost).
    bool active() const { return phase_ != OnlinePhase::Offline; }
    OnlinePhase phase() const { return phase_; }
    OnlineFailure failure() const { return failure_; }
    const GameLink& link() const { return link_; }
    // Whether this device's seat is the one in turn in a running game.
    bool myTurn() const;
    // Whether the player may act now: in step, and in turn.
    bool mayAct() const { return phase_ == OnlinePhase::InStep && myTurn(); }
    // The line beside the window: whose turn it is, or what the connection does.
    std::string statusLine() const;
    // The device's state hash, as the server's `accepted` and `state` give theirs.
    std::string stateHash() const;
    // How often the device was found out of step and took the server's snapshot.
    int resyncs() const { return resyncs_; }
    // The seconds until the next attempt while Waiting.
    int retrySeconds() const { return retryMs_ / 1000; }

    // The player's actions. While no network game is on they run as they are. While one is,
    // each runs only when mayAct() (else nothing happens and false is returned) and is sent;
    // the menu's items for files, sound and help run on the device alone, and "Neu" and
    // "Öffnen" first ask whether to leave the network game.
    bool buttonClick(ControlId button);
    bool menuClick(MenuCommand item);
    bool mousePress(MouseButton button, bool doubleClick, int x, int y);
    // Whether the player may change a selection or a field's text now.
    bool mayEdit() const { return !active() || mayAct(); }

    // The question before "Neu" or "Öffnen" leaves a network game.
    static std::string leaveQuestion();

  private:
    struct Sent {
        std::int64_t seq;
        std::string hash;  // the device's state hash after it; empty where none was taken
    };

    bool act(const std::string& line, const std::function<void()>& handler);
    // Ends the network game on this device without a word to the view.
    void stop();
    // The first connection of a game created or joined; the link or the create message is set.
    void connectTo(const std::string& url);
    void send(const std::string& message);
    void sendJoin();
    void resync();
    void settled();
    void takeState(const JsonValue& message);
    void takeAccepted(const JsonValue& message);
    void takeError(const JsonValue& message);

    // ConnectionListener
    void connectionOpened() override;
    void connectionMessage(const std::string& text) override;
    void connectionClosed() override;
    void connectionWake() override;

    MainWindow& window_;
    BoxGate& gate_;
    Connection& connection_;
    OnlineView& view_;
    std::minstd_rand jitter_;

    OnlinePhase phase_ = OnlinePhase::Offline;
    OnlineFailure failure_ = OnlineFailure::None;
    bool open_ = false;
    std::string url_;
    GameLink link_;
    std::optional<std::string> createMessage_;  // sent once the connection opens
    std::int64_t seq_ = 0;                      // the last command the device's game holds
    std::deque<Sent> unconfirmed_;              // own commands sent, not yet accepted
    Controls synced_;                           // the strip's models as the server last knew them
    bool wasMyTurn_ = false;
    int attempts_ = 0;
    int resyncs_ = 0;
    int retryMs_ = 0;
};

}  // namespace volpara::online
