#include "frontends/qt/audio/qt_audio_device.h"

#include <QSoundEffect>

namespace volpara {

struct QtAudioDevice::Effect {
    QSoundEffect* sound = nullptr;  // owned by the device as its QObject parent
    bool started = false;
    bool ended = false;
};

QtAudioDevice::QtAudioDevice(std::function<void()> onEnd, QObject* parent)
    : QObject(parent), onEnd_(std::move(onEnd)) {}

QtAudioDevice::~QtAudioDevice() = default;

std::uint32_t QtAudioDevice::open(const std::string& fileName) {
    const QUrl url(QString::fromStdString(fileName));
    if (url.isEmpty() || !url.isValid()) return 0;
    const std::uint32_t id = ++lastId_ == 0 ? ++lastId_ : lastId_;
    auto effect = std::make_unique<Effect>();
    effect->sound = new QSoundEffect(this);
    effect->sound->setSource(url);
    QSoundEffect* sound = effect->sound;
    // A file that turns out unplayable ends at once, so that the game closes its device.
    connect(sound, &QSoundEffect::statusChanged, this, [this, id, sound] {
        if (sound->status() == QSoundEffect::Error) ended(id);
    });
    connect(sound, &QSoundEffect::playingChanged, this, [this, id, sound] {
        if (!sound->isPlaying()) ended(id);
    });
    effects_.emplace(id, std::move(effect));
    return id;
}

void QtAudioDevice::play(std::uint32_t device) {
    auto it = effects_.find(device);
    if (it == effects_.end()) return;
    it->second->started = true;
    it->second->sound->play();
    if (it->second->sound->status() == QSoundEffect::Error) ended(device);
}

void QtAudioDevice::stop(std::uint32_t device) {
    auto it = effects_.find(device);
    if (it == effects_.end()) return;
    it->second->sound->stop();
    // A stopped effect reports its end like one that played out.
    ended(device);
}

void QtAudioDevice::close(std::uint32_t device) {
    auto it = effects_.find(device);
    if (it == effects_.end()) return;
    QSoundEffect* sound = it->second->sound;
    effects_.erase(it);
    sound->disconnect(this);
    sound->stop();
    // Qt Multimedia may still be inside a call of this effect's signals.
    sound->deleteLater();
}

void QtAudioDevice::ended(std::uint32_t device) {
    auto it = effects_.find(device);
    if (it == effects_.end() || !it->second->started || it->second->ended) return;
    it->second->ended = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (onEnd_) onEnd_();
        },
        Qt::QueuedConnection);
}

}  // namespace volpara
