#pragma once

#include <cstdint>
#include <string_view>

namespace volpara {

// 64-bit FNV-1a: the checksum of the files and snapshots the game writes, chosen because it is
// the same on every build and needs no table.
inline std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return hash;
}

}  // namespace volpara
