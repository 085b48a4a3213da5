#include "frontends/qt/audio/audio_module.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include "frontends/qt/audio/qt_audio_device.h"
#include "state/language.h"

namespace {

// The sound system's complaints while it finds nothing to play on (no server, no card) are
// noise to a player; the program says it once in its own words.
void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" Q_DECL_EXPORT volpara::AudioDevice* volpara_open_audio(void (*onEnd)(void*),
                                                                  void* context,
                                                                  const char** reason) {
    const QtMessageHandler before = qInstallMessageHandler(silence);
    const bool output = !QMediaDevices::defaultAudioOutput().isNull();
    qInstallMessageHandler(before);
    if (!output) {
        if (reason) *reason = volpara::N_("kein Tonausgabegerät gefunden");
        return nullptr;
    }
    return new volpara::QtAudioDevice([onEnd, context] {
        if (onEnd) onEnd(context);
    });
}
