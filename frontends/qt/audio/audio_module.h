#pragma once

// The sound module: Qt Multimedia and the sound system's libraries, loaded by the desktop
// program only once its window is on the screen, so that they cost nothing before it.

namespace volpara {

class AudioDevice;

// The module's one entry: a device reporting the end of every effect through
// onEnd(context), or null with `*reason` telling why there is no sound.
using OpenAudio = AudioDevice* (*)(void (*onEnd)(void*), void* context, const char** reason);
inline constexpr const char* openAudioSymbol = "volpara_open_audio";
inline constexpr const char* audioModuleName = "volpara-audio.so";

}  // namespace volpara
