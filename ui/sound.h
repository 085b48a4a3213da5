#pragma once

#include <cstdint>
#include <string>

#include "platform/audio_device.h"
#include "simulation/sound_effect.h"
#include "state/game_state.h"

namespace volpara {

// "sound01.wav" .. "sound11.wav", named without a directory; empty outside 1..11.
std::string soundFileName(int n);

// One effect at a time: a new effect cuts off the one still playing. The end of playback
// arrives later as onSoundNotify, also for an effect that was cut off, which is why the
// pending abort is remembered.
class Sound {
  public:
    Sound(AudioDevice& audio, const UiFlags& ui) : audio_(audio), ui_(ui) {}

    void playSound(SoundEffect effect);
    void onSoundNotify();

    std::uint32_t soundDeviceId() const { return soundDeviceId_; }
    bool soundAbortPending() const { return soundAbortPending_; }

  private:
    AudioDevice& audio_;
    const UiFlags& ui_;
    std::uint32_t soundDeviceId_ = 0;
    bool soundAbortPending_ = false;
};

}  // namespace volpara
