#pragma once

#include "platform/audio_device.h"

namespace volpara::web {

// Web Audio through the page. The page stays silent until the browser lets it play (after the
// player's first click or key); an effect it cannot play ends at once, as an unplayable file
// does on the desktop, so the game closes its device all the same.
class WebAudioDevice final : public AudioDevice {
  public:
    std::uint32_t open(const std::string& fileName) override;
    void play(std::uint32_t device) override;
    void stop(std::uint32_t device) override;
    void close(std::uint32_t device) override;
};

}  // namespace volpara::web
