#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace volpara {

enum class ReadStatus { Ok, Missing, Failed, TooLarge };

struct FileContents {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;  // the whole file when Ok, its first `limit` bytes when TooLarge
    int error = 0;      // the errno of a read that Failed
};

// The whole file, or why not. Reading stops as soon as more than `limit` bytes have come (the
// status is then TooLarge and the bytes are the file's first `limit` bytes, not the file), so
// that a stray huge file or an endless one cannot exhaust memory; anything but a regular file
// is Failed.
FileContents readFileLimited(const std::string& path, std::size_t limit);

enum class CreateDirectories { No, Yes };

// How a write ended: Written, or the reason it failed, in terms the player can act on.
enum class WriteOutcome {
    Written,
    NoSpace,
    NoPermission,
    ReadOnly,
    MissingFolder,
    FolderInTheWay,
    NameTooLong,
    ForeignLink,  // a link in a shared folder (such as /tmp) that someone else owns
    TooLarge,     // a file to be changed that is larger than any the program writes
    Failed,
};

// The outcome that an errno of a failed read or write stands for.
WriteOutcome outcomeOfError(int error);

// Writes the new contents as an unnamed file in the target's folder (or, where the file system
// cannot, under a temporary name beside it), checks every write, flushes it to the disk and only
// then puts it in the place of `path`, with the permission bits of the file it replaces. On any
// failure nothing is left behind and `path` is as it was. Links are followed, except one in a
// shared sticky folder owned by neither the user nor the folder's owner. A temporary file is
// named ".volpara-NAME.tmpPID-N" beside NAME; the user's own files of exactly that form for
// the same NAME whose process is gone (a killed save) are removed, and nothing else.
// Every file the program writes goes through here: saved games, the settings file and the
// files kept beside them.
WriteOutcome writeFileAtomically(const std::string& path, std::string_view bytes,
                                 CreateDirectories createDirectories);

}  // namespace volpara
