#pragma once

#include <cstdint>
#include <string>

namespace volpara {

// Wave playback, one handle per opened file. The end of playback is delivered to the main
// window's onSoundNotify on the user-interface thread.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // 0 when the file cannot be opened.
    virtual std::uint32_t open(const std::string& fileName) = 0;
    virtual void play(std::uint32_t device) = 0;
    virtual void stop(std::uint32_t device) = 0;
    virtual void close(std::uint32_t device) = 0;
};

}  // namespace volpara
