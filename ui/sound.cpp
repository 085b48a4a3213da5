#include "ui/sound.h"

#include "state/text_format.h"

namespace volpara {

std::string soundFileName(int n) {
    if (n < 1 || n > soundEffectCount) return {};
    return formatText("sound%02d.wav", n);
}

void Sound::playSound(SoundEffect effect) {
    const int n = static_cast<int>(effect);
    if (!ui_.soundEnabled) return;
    if (soundDeviceId_ != 0) {
        audio_.stop(soundDeviceId_);
        audio_.close(soundDeviceId_);
        soundDeviceId_ = 0;
        soundAbortPending_ = true;
    }
    // An unknown number still cuts off what was playing.
    if (n < 1 || n > soundEffectCount) return;
    soundDeviceId_ = audio_.open(soundFileName(n));
    // Like the play command sent to a failed open's device 0, which fails silently.
    if (soundDeviceId_ != 0) audio_.play(soundDeviceId_);
}

void Sound::onSoundNotify() {
    if (soundDeviceId_ == 0) return;
    if (soundAbortPending_) {
        // The notification of the effect cut off; the open device belongs to the newer one.
        soundAbortPending_ = false;
        return;
    }
    audio_.stop(soundDeviceId_);
    audio_.close(soundDeviceId_);
    soundDeviceId_ = 0;
}

}  // namespace volpara
