#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio_device.h"

class QWidget;

namespace volpara {

// The game's sound device, whose backend is opened only once the window has been painted:
// the sound system's libraries would otherwise delay the window and take memory before it is
// there. What the game opens and plays before that waits and plays then, the start-up sound
// too. Without a backend the game is silent: every effect ends at once, and one line says why.
class LazyAudioDevice final : public QObject, public AudioDevice {
  public:
    // The backend; null with `reason` set where there is no sound.
    using Backend = std::function<std::unique_ptr<AudioDevice>(std::function<void()> onEnd,
                                                               std::string& reason)>;
    LazyAudioDevice(std::function<void()> onEnd, Backend backend);
    ~LazyAudioDevice() override;

    // Opens the backend when the first painting of `widget` is done.
    void startAfterFirstPaintOf(QWidget* widget);
    // Opens the backend now (once) and hands it what is waiting.
    void start();
    bool started() const { return started_; }

    // `fileName` as the game names it; found like every sound file (findSound).
    std::uint32_t open(const std::string& fileName) override;
    void play(std::uint32_t device) override;
    void stop(std::uint32_t device) override;
    void close(std::uint32_t device) override;

  private:
    struct Effect {
        std::string url;
        std::uint32_t backendId = 0;
        bool playing = false;  // asked to play before the backend was there
    };
    void endLater();

    std::function<void()> onEnd_;
    Backend backend_;
    std::unique_ptr<AudioDevice> device_;
    std::map<std::uint32_t, Effect> effects_;
    std::uint32_t lastId_ = 0;
    bool started_ = false;
};

// The sound module beside the program or where it is installed, opened with Qt Multimedia.
std::unique_ptr<AudioDevice> openAudioModule(std::function<void()> onEnd, std::string& reason);

}  // namespace volpara
