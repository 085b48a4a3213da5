/*
 * Gives the game a sound device before the real one exists. The game gets numbers of its own, and
 * each leads to an Effect that holds the backend's number once there is one. Until start() runs,
 * play() only marks the effect; start() opens the backend, hands it the effects and plays the
 * marked ones. The end of an effect reaches onEnd_ from the backend or, when nothing can sound,
 * from endLater(). openAudioModule() supplies such a backend by loading a library and wrapping its
 * device.
 */
#include "frontends/qt/lazy_audio_device.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <cstdio>

#include "frontends/qt/audio/audio_module.h"
#include "frontends/qt/first_paint.h"
#include "frontends/qt/sound_files.h"
#include "state/language.h"
#include "state/text_format.h"

namespace volpara {

LazyAudioDevice::LazyAudioDevice(std::function<void()> onEnd, Backend backend)
    : onEnd_(std::move(onEnd)), backend_(std::move(backend)) {}

LazyAudioDevice::~LazyAudioDevice() = default;

void LazyAudioDevice::startAfterFirstPaintOf(QWidget* widget) {
    // Turns null if the device is destroyed before the widget is painted.
    QPointer<LazyAudioDevice> self(this);
    afterFirstPaint(widget, [self] {
        if (self) self->start();
    });
}

void LazyAudioDevice::start() {
    if (started_) return;
    // Set before the loop below, so that play() there passes effects on instead of marking them
    // again.
    started_ = true;
    std::string reason;
    if (backend_)
        device_ = backend_(
            [this] {
                if (onEnd_) onEnd_();
            },
            reason);
    if (!device_) {
        static bool told = false;
        if (!told) {
            std::fprintf(stderr, volpara::tr("volpara: %s, das Spiel bleibt stumm.\n"),
                         reason.empty() ? volpara::tr("keine Tonausgabe") : reason.c_str());
            told = true;
        }
    }
    for (auto& [id, effect] : effects_) {
        if (device_) effect.backendId = device_->open(effect.url);
        const bool playing = effect.playing;
        // Cleared first, or a later stop() of a silent effect would take it for a waiting one and
        // report a second end.
        effect.playing = false;
        if (playing) play(id);
    }
}

std::uint32_t LazyAudioDevice::open(const std::string& fileName) {
    const QUrl url = findSound(QString::fromStdString(fileName));
    if (url.isEmpty()) return 0;
    Effect effect{url.toString().toStdString()};
    if (device_) {
        effect.backendId = device_->open(effect.url);
        if (effect.backendId == 0) return 0;
    }
    // Numbers count up from 1. After 4294967295 the counter wraps to 0, which means failure, so it
    // steps on to 1.
    const std::uint32_t id = ++lastId_ == 0 ? ++lastId_ : lastId_;
    effects_.emplace(id, std::move(effect));
    return id;
}

void LazyAudioDevice::play(std::uint32_t device) {
    auto it = effects_.find(device);
    if (it == effects_.end()) return;
    Effect& effect = it->second;
    if (!started_)
        effect.playing = true;
    else if (device_ && effect.backendId != 0)
        device_->play(effect.backendId);
    else
        endLater();  // silent: over as soon as it starts
}

void LazyAudioDevice::stop(std::uint32_t device) {
    auto it = effects_.find(device);
    if (it == effects_.end()) return;
    Effect& effect = it->second;
    // An effect that play() already ended silently meets neither condition, so its end is not
    // reported twice.
    if (device_ && effect.backendId != 0) {
        device_->stop(effect.backendId);
    } else if (effect.playing) {
        // Stopped while waiting for the backend: it ends as a stopped effect does.
        effect.playing = false;
        endLater();
    }
}

// An effect closed while waiting for the backend vanishes without its end being reported.
void LazyAudioDevice::close(std::uint32_t device) {
    auto it = effects_.find(device);
    if (it == effects_.end()) return;
    if (device_ && it->second.backendId != 0) device_->close(it->second.backendId);
    effects_.erase(it);
}

void LazyAudioDevice::endLater() {
    // Queued, so onEnd_ runs from the event loop after play() or stop() has returned, not inside
    // it. Calls still pending when this object is destroyed are dropped.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (onEnd_) onEnd_();
        },
        Qt::QueuedConnection);
}

namespace {

// The module's device with the callback it reports to, which must outlive it.
class ModuleDevice final : public AudioDevice {
  public:
    explicit ModuleDevice(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {}
    bool open(OpenAudio openAudio, std::string& reason) {
        const char* why = nullptr;
        // Passes `this` as the pointer ended() gets back, so the object must stay at its address
        // afterwards.
        device_.reset(openAudio(&ModuleDevice::ended, this, &why));
        if (!device_ && why) reason = tr(why);
        return device_ != nullptr;
    }
    std::uint32_t open(const std::string& fileName) override { return device_->open(fileName); }
    void play(std::uint32_t device) override { device_->play(device); }
    void stop(std::uint32_t device) override { device_->stop(device); }
    void close(std::uint32_t device) override { device_->close(device); }

  private:
    static void ended(void* self) {
        if (auto& onEnd = static_cast<ModuleDevice*>(self)->onEnd_) onEnd();
    }
    std::function<void()> onEnd_;
    std::unique_ptr<AudioDevice> device_;  // goes before the callback it calls
};

}  // namespace

std::unique_ptr<AudioDevice> openAudioModule(std::function<void()> onEnd, std::string& reason) {
    const QString name = QString::fromLatin1(audioModuleName);
    const QString places[] = {
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + name,
        QStringLiteral(VOLPARA_MODULE_DIR "/") + name,
    };
    reason = formatText(tr("die Tonausgabe (%s) fehlt"), name.toStdString().c_str());
    for (const QString& place : places) {
        if (!QFileInfo(place).isFile()) continue;
        // Stays loaded for the program's lifetime: the device's code lives in it.
        QLibrary library(place);
        // resolve() loads the library first, so null covers both a failed load and a missing
        // symbol.
        const auto openAudio = reinterpret_cast<OpenAudio>(library.resolve(openAudioSymbol));
        if (!openAudio) {
            reason = formatText(tr("die Tonausgabe ist nicht ladbar: %s"),
                                library.errorString().toStdString().c_str());
            continue;
        }
        auto device = std::make_unique<ModuleDevice>(std::move(onEnd));
        // Ends the search: onEnd has been moved into this device, so the next place could not be
        // given it.
        if (!device->open(openAudio, reason)) return nullptr;
        return device;
    }
    return nullptr;
}

}  // namespace volpara
