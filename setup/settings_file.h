#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "setup/file_io.h"

namespace volpara {

// Where the settings file's bytes are kept. The program keeps them in the file; a harness that
// throws them away may keep them in memory, around the same reading and writing.
class SettingsStorage {
  public:
    virtual ~SettingsStorage() = default;
    // The whole contents, or why not; more than `limit` bytes are TooLarge.
    virtual FileContents read(std::size_t limit) const = 0;
    // Puts `bytes` in the place of the whole contents, or says why not.
    virtual WriteOutcome replace(std::string_view bytes) = 0;
};

// The bytes in memory only: for a harness that throws them away, and for the server, whose
// games keep no settings of their own.
class MemorySettingsStorage final : public SettingsStorage {
  public:
    explicit MemorySettingsStorage(std::string bytes = {}) : bytes_(std::move(bytes)) {}
    FileContents read(std::size_t limit) const override {
        if (bytes_.size() > limit) return {ReadStatus::TooLarge, bytes_.substr(0, limit)};
        return {ReadStatus::Ok, bytes_};
    }
    WriteOutcome replace(std::string_view bytes) override {
        bytes_ = bytes;
        return WriteOutcome::Written;
    }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// The settings file "volpara!.ini" with the rules of a Windows private-profile file: section
// and key names match without regard to case, other lines survive a write, text is
// Windows-1252 on disk and UTF-8 here (a file an editor saved as UTF-8 is read as such), a
// missing file reads as the defaults.
class SettingsFile {
  public:
    // The file at `path`, replaced atomically and on the disk before a write returns.
    explicit SettingsFile(std::string path);
    explicit SettingsFile(std::shared_ptr<SettingsStorage> storage)
        : storage_(std::move(storage)) {}

    // At most bufferSize - 1 characters of the value, or `fallback` when the key is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback, int bufferSize) const;
    // The leading decimal digits of the value; `fallback` when the key is missing.
    int readInt(std::string_view section, std::string_view key, int fallback) const;
    // Creates file, section or key as needed. A failed write changes nothing and is told to
    // the listener as well as returned; the game goes on either way.
    WriteOutcome writeString(std::string_view section, std::string_view key,
                             std::string_view value);
    void onWriteFailed(std::function<void(WriteOutcome)> listener) {
        writeFailed_ = std::move(listener);
    }

    // $XDG_CONFIG_HOME/volpara/volpara!.ini, else ~/.config/volpara/volpara!.ini; the variable
    // VOLPARA_SETTINGS overrides both.
    static std::string defaultPath();

  private:
    WriteOutcome write(std::string_view section, std::string_view key, std::string_view value);

    // Shared by copies, as a path would be.
    std::shared_ptr<SettingsStorage> storage_;
    std::function<void(WriteOutcome)> writeFailed_;
};

}  // namespace volpara
