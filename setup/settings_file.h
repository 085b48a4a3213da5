#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "setup/file_io.h"

namespace volpara {

// The settings file "volpara!.ini" with the rules of a Windows private-profile file: section
// and key names match without regard to case, other lines survive a write, text is
// Windows-1252 on disk and UTF-8 here, a missing file reads as the defaults.
class SettingsFile {
  public:
    explicit SettingsFile(std::string path, Durability durability = Durability::Sync)
        : path_(std::move(path)), durability_(durability) {}

    // At most bufferSize - 1 characters of the value, or `fallback` when the key is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback, int bufferSize) const;
    // The leading decimal digits of the value; `fallback` when the key is missing.
    int readInt(std::string_view section, std::string_view key, int fallback) const;
    // Creates file, section or key as needed; a failed write is ignored.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    const std::string& path() const { return path_; }

    // $XDG_CONFIG_HOME/volpara/volpara!.ini, else ~/.config/volpara/volpara!.ini; the variable
    // VOLPARA_SETTINGS overrides both.
    static std::string defaultPath();

  private:
    std::string path_;
    Durability durability_;
};

}  // namespace volpara
