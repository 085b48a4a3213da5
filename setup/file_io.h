#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace volpara {

enum class ReadStatus { Ok, Missing, Failed, TooLarge };

struct FileContents {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
};

// The whole file, or why not. A file larger than `limit` bytes is not read at all, so that a
// stray huge file cannot exhaust memory.
FileContents readFileLimited(const std::string& path, std::size_t limit);

enum class CreateDirectories { No, Yes };

// Whether a write waits until the file and its directory are on the disk. Only a harness that
// throws its files away (the fuzzers) writes with NoSync.
enum class Durability { Sync, NoSync };

// Writes a temporary file beside `path`, checks every write, flushes it to the disk and only
// then renames it over `path`; on any failure the temporary file is removed and `path` is left
// as it was. True when the new contents are in place.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         CreateDirectories createDirectories,
                         Durability durability = Durability::Sync);

}  // namespace volpara
