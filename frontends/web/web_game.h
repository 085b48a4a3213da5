#pragma once

#include <cstdint>
#include <string>

#include "frontends/web/web_audio_device.h"
#include "frontends/web/web_canvas.h"
#include "frontends/web/web_dialogs.h"
#include "frontends/web/web_file_dialogs.h"
#include "frontends/web/web_help_viewer.h"
#include "frontends/web/web_timer.h"
#include "platform/window_host.h"
#include "ui/main_window.h"

namespace volpara::web {

// The game in the page. The game itself is the core's MainWindow; this lends it the page as
// its platform, and after every handler hands the page the models of the 21 controls, the
// menu ticks and the caption as one JSON text, which the page mirrors into its elements.
class WebGame final : private WindowHost {
  public:
    explicit WebGame(const std::string& settingsPath);

    void start(std::uint32_t seed);
    void buttonClick(int control);
    void menuClick(int item);
    void mouseDown(int button, bool doubleClick, int x, int y);
    void timerTick();
    void soundNotify();
    // The player chose an entry or typed: the model learns it before any handler runs.
    void select(int control, int index);
    void setText(int control, std::string text);

  private:
    void setCaption(const std::string& caption) override;
    void requestClose() override { closeRequested_ = true; }

    template <typename Handler>
    void run(Handler handler);
    void mirror();
    std::string stateJson();

    WebCanvas canvas_;
    WebDialogs dialogs_;
    WebFileDialogs files_{dialogs_};
    WebHelpViewer help_;
    WebAudioDevice audio_;
    WebTimer timer_;
    MainWindow core_;
    bool closeRequested_ = false;
};

}  // namespace volpara::web
