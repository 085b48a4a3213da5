#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "platform/audio_device.h"

class QSoundEffect;

namespace volpara {

// Wave playback with Qt Multimedia, of files named by their URLs (file: or qrc:). The end of an
// effect, also of one that was stopped, is reported once through `onEnd`, always from the event
// loop and never from inside a call of the game, as the game expects of the end-of-playback
// message.
class QtAudioDevice final : public QObject, public AudioDevice {
  public:
    explicit QtAudioDevice(std::function<void()> onEnd, QObject* parent = nullptr);
    ~QtAudioDevice() override;

    std::uint32_t open(const std::string& fileName) override;
    void play(std::uint32_t device) override;
    void stop(std::uint32_t device) override;
    void close(std::uint32_t device) override;

    std::size_t openDevices() const { return effects_.size(); }

  private:
    struct Effect;
    void ended(std::uint32_t device);

    std::function<void()> onEnd_;
    std::map<std::uint32_t, std::unique_ptr<Effect>> effects_;
    std::uint32_t lastId_ = 0;
};

}  // namespace volpara
