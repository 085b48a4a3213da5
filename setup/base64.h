#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volpara {

// Standard Base64 with padding, as snapshots and saved games travel in the network game's JSON.
std::string base64Encode(std::string_view bytes);
// Nullopt for text that is not such Base64 (wrong letters, length or padding).
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace volpara
