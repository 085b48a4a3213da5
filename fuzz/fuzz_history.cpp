// The two readers of the months gone by, on arbitrary bytes: the history file kept beside a
// saved game (anybody's file) and the snapshot a server sends with its history section. Nothing
// may crash or read out of bounds; what one accepts writes and reads back to the same figures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "setup/history_file.h"
#include "state/fnv1a.h"
#include "ui/snapshot.h"

namespace {

using namespace volpara;

// The game the history files here belong to.
constexpr std::uint64_t gameHash = 0x5eed;

void history(std::string_view bytes) {
    const std::optional<GameHistory> read = decodeHistory(bytes, gameHash);
    if (!read) return;
    if (decodeHistory(bytes, gameHash + 1)) std::abort();  // another game's
    const std::optional<GameHistory> again =
        decodeHistory(encodeHistory(*read, gameHash), gameHash);
    if (!again || *again != *read) std::abort();
}

void snapshot(std::string_view bytes) {
    GameSnapshot read;
    if (!readSnapshot(bytes, read)) return;
    const std::string written = writeSnapshot(read);
    GameSnapshot again;
    if (!readSnapshot(written, again) || again.history != read.history ||
        writeSnapshot(again) != written || snapshotHash(written) != snapshotHash(read))
        std::abort();
}

// The checksum at the end made to fit, as a careless or hostile writer would, so the fuzzer
// reaches the reading behind it.
std::string resealed(std::string_view bytes) {
    std::string out(bytes);
    if (out.size() < 8) return out;
    const std::uint64_t sum = fnv1a(std::string_view(out).substr(0, out.size() - 8));
    for (int i = 0; i < 8; ++i)
        out[out.size() - 8 + i] = static_cast<char>((sum >> (8 * i)) & 0xff);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = resealed(std::string_view(reinterpret_cast<const char*>(data), size));
    // A snapshot begins "VSNP"; everything else is taken for a history file.
    if (bytes.starts_with("VSNP"))
        snapshot(bytes);
    else
        history(bytes);
    return 0;
}
