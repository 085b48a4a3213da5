#pragma once

#include <string>
#include <string_view>

namespace volpara {

// Removes C0 and C1 control characters (line breaks and tabs included) and DEL, so that no
// text can add a line to a saved game or a key to the settings file.
std::string stripControlCharacters(std::string_view utf8);

// A name typed for a player: controls stripped, leading and trailing blanks trimmed. Empty
// means "keep the firm's default name".
std::string cleanPlayerName(std::string_view typed);

// The first `count` characters of UTF-8 text (fewer when it is shorter).
std::string firstCharacters(std::string_view utf8, std::size_t count);

}  // namespace volpara
