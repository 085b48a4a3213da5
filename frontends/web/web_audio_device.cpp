/*
 * Hands each sound call to the page's audio object through small JavaScript functions and keeps no
 * state of its own. The number that opening returns is the one playing, stopping and closing must
 * be given.
 */
#include "frontends/web/web_audio_device.h"

#include <emscripten.h>

namespace volpara::web {

namespace {

// clang-format off
EM_JS(unsigned, pageOpenSound, (const char* fileName), {
    return Module.page.audio.open(UTF8ToString(fileName));
});
EM_JS(void, pagePlaySound, (unsigned device), { Module.page.audio.play(device); });
EM_JS(void, pageStopSound, (unsigned device), { Module.page.audio.stop(device); });
EM_JS(void, pageCloseSound, (unsigned device), { Module.page.audio.close(device); });
// clang-format on

}  // namespace

// The page copies the name out of the program's memory during the call, so the pointer need not
// outlive it.
std::uint32_t WebAudioDevice::open(const std::string& fileName) {
    return pageOpenSound(fileName.c_str());
}

void WebAudioDevice::play(std::uint32_t device) {
    pagePlaySound(device);
}

void WebAudioDevice::stop(std::uint32_t device) {
    pageStopSound(device);
}

void WebAudioDevice::close(std::uint32_t device) {
    pageCloseSound(device);
}

}  // namespace volpara::web
