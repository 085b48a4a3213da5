#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace volpara {

// The settings file "volpara!.ini" with the rules of a Windows private-profile file: section
// and key names match without regard to case, other lines survive a write, text is
// Windows-1252 on disk and UTF-8 here, a missing file reads as the defaults.
class SettingsFile {
  public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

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
};

}  // namespace volpara
