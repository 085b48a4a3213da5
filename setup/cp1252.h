#pragma once

#include <string>
#include <string_view>

namespace volpara {

// The game keeps UTF-8 in memory; its files on disk are Windows-1252. Convert at the file
// boundary only.

// Characters without a Windows-1252 code, and bytes that are not valid UTF-8, become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Every byte has a character: the five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become U+0081 and so on, so that converting back gives the same bytes.
std::string cp1252ToUtf8(std::string_view bytes);

// One character decoded from UTF-8 at `pos`, which is advanced past it. Invalid or truncated
// sequences yield U+FFFD and advance by one byte, so every input is consumed.
char32_t decodeUtf8(std::string_view utf8, std::size_t& pos);
void appendUtf8(std::string& out, char32_t c);

// Whether the bytes are well-formed UTF-8 throughout (plain ASCII is).
bool isValidUtf8(std::string_view bytes);

}  // namespace volpara
