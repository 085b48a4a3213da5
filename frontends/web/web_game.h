#pragma once

#include <cstdint>
#include <string>

#include "frontends/web/web_audio_device.h"
#include "frontends/web/web_canvas.h"
#include "frontends/web/web_connection.h"
#include "frontends/web/web_dialogs.h"
#include "frontends/web/web_file_dialogs.h"
#include "frontends/web/web_help_viewer.h"
#include "frontends/web/web_timer.h"
#include "online/box_gate.h"
#include "online/online_game.h"
#include "platform/window_host.h"
#include "ui/main_window.h"

namespace volpara::web {

// The game in the page. The game itself is the core's MainWindow; this lends it the page as
// its platform, and after every handler hands the page the models of the 21 controls, the
// menu ticks and the caption as one JSON text, which the page mirrors into its elements.
//
// The player's actions go through the online game, which runs them as they are while no
// network game is on.
class WebGame final : private WindowHost, private online::OnlineView {
  public:
    WebGame(const std::string& settingsPath, std::uint32_t seed);

    void start(std::uint32_t seed);
    void buttonClick(int control);
    void menuClick(int item);
    void mouseDown(int button, bool doubleClick, int x, int y);
    void timerTick();
    void soundNotify();
    // The player chose an entry or typed: the model learns it before any handler runs.
    void select(int control, int index);
    void setText(int control, std::string text);
    // The browser's storage refused the settings file or the automatic save; `full` when it
    // is full.
    void notStored(bool automaticSave, bool full);

    // The network game: "Über das Netz spielen" (the new-game dialog, then the server makes
    // the game), a link's fragment opened on the server at `url`, and leaving.
    void createOnlineGame(const std::string& url);
    bool joinOnlineGame(const std::string& url, const std::string& fragment);
    void leaveOnlineGame();
    // The connection's events, from the page.
    ConnectionListener* connectionListener() { return connection_.listener(); }

  private:
    void setCaption(const std::string& caption) override;
    void requestClose() override { closeRequested_ = true; }

    // online::OnlineView
    void onlineChanged() override;
    void onlineCreated(const online::GameLink& own, const online::GameLink& other) override;
    void onlineTurnArrived() override;
    void onlineLeft() override;

    template <typename Handler>
    void run(Handler handler);
    void mirror();
    std::string stateJson();
    std::string onlineJson();

    WebCanvas canvas_;
    WebDialogs dialogs_;
    online::BoxGate gate_{dialogs_};
    WebFileDialogs files_{dialogs_};
    WebHelpViewer help_;
    WebAudioDevice audio_;
    WebTimer timer_;
    MainWindow core_;
    WebConnection connection_;
    online::OnlineGame online_;
    bool closeRequested_ = false;
};

}  // namespace volpara::web
