#include "setup/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <deque>
#include <limits>
#include <optional>

namespace volpara {
namespace {

std::string parentDirectory(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool makeDirectories(const std::string& dir) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    const std::string parent = parentDirectory(dir);
    if (parent != dir && !makeDirectories(parent)) return false;
    return ::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

WriteOutcome outcomeOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return WriteOutcome::NoSpace;
        case EACCES:
        case EPERM:
            return WriteOutcome::NoPermission;
        case EROFS:
            return WriteOutcome::ReadOnly;
        case ENOENT:
        case ENOTDIR:
            return WriteOutcome::MissingFolder;
        case EISDIR:
        case ENOTEMPTY:
        case EEXIST:
            return WriteOutcome::FolderInTheWay;
        case ENAMETOOLONG:
            return WriteOutcome::NameTooLong;
        default:
            return WriteOutcome::Failed;
    }
}

std::string joinPath(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

std::deque<std::string> pathParts(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// Follows the links in `requested` one by one as the kernel would. In a world-writable folder
// with the sticky bit (such as /tmp) anyone may plant a link, so, like the kernel's own
// protection, a link there is followed only when it belongs to the user or the folder's owner.
WriteOutcome resolveLinks(const std::string& requested, std::string& resolved) {
    std::deque<std::string> rest = pathParts(requested);
    std::string base = requested.front() == '/' ? "/" : ".";
    int links = 0;
    while (!rest.empty()) {
        const std::string candidate = joinPath(base, rest.front());
        rest.pop_front();
        struct stat link {};
        char target[PATH_MAX];
        ssize_t length = -1;
        if (::lstat(candidate.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            length = ::readlink(candidate.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
            // Not a link, or none that can be read: opening it will tell.
            base = candidate;
            continue;
        }
        if (++links > 40) return outcomeOf(ELOOP);
        struct stat folder {};
        if (::stat(base.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
            (folder.st_mode & S_IWOTH) != 0 && link.st_uid != ::geteuid() &&
            link.st_uid != folder.st_uid)
            return WriteOutcome::ForeignLink;
        const std::string to(target, static_cast<std::size_t>(length));
        const std::deque<std::string> parts = pathParts(to);
        rest.insert(rest.begin(), parts.begin(), parts.end());
        if (to.front() == '/') base = "/";
    }
    resolved = base;
    return WriteOutcome::Written;
}

std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// A temporary file is named ".volpara-TARGET.tmpPID-N" beside TARGET: hidden, and in a form
// no other program uses, so that only the program's own leftovers ever match it.
constexpr std::string_view temporaryPrefix = ".volpara-";
constexpr std::string_view temporaryInfix = ".tmp";
constexpr int temporaryAttempts = 100;

std::string temporaryName(const std::string& path, int attempt) {
    return joinPath(parentDirectory(path),
                    std::string(temporaryPrefix) + baseName(path) + std::string(temporaryInfix) +
                        std::to_string(::getpid()) + "-" + std::to_string(attempt));
}

// A decimal number without sign or leading zero, as std::to_string writes one.
std::optional<long long> plainNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 18 || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The process that made `name` as a temporary file for the target `target`, or 0 when the
// name is not exactly of the form temporaryName gives.
pid_t temporaryOwner(std::string_view name, std::string_view target) {
    const std::size_t head = temporaryPrefix.size() + target.size() + temporaryInfix.size();
    if (name.size() <= head || name.substr(0, temporaryPrefix.size()) != temporaryPrefix ||
        name.substr(temporaryPrefix.size(), target.size()) != target ||
        name.substr(temporaryPrefix.size() + target.size(), temporaryInfix.size()) !=
            temporaryInfix)
        return 0;
    const std::string_view rest = name.substr(head);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return 0;
    const std::optional<long long> pid = plainNumber(rest.substr(0, dash));
    const std::optional<long long> attempt = plainNumber(rest.substr(dash + 1));
    if (!pid || !attempt || *pid <= 0 || *pid > std::numeric_limits<pid_t>::max() ||
        *attempt >= temporaryAttempts)
        return 0;
    return static_cast<pid_t>(*pid);
}

// A save killed half-way leaves its temporary file; the next save of the same target removes
// the user's own files of exactly that name whose process no longer runs.
void removeStaleTemporaries(const std::string& dir, const std::string& target) {
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) return;
    const int fd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t owner = temporaryOwner(entry->d_name, target);
        if (owner <= 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(folder);
}

// 0, or the errno of the first step that failed.
int fillAndFlush(int fd, std::string_view bytes, const struct stat* replaced) {
    if (!writeAll(fd, bytes)) return errno;
    // Best effort: some file systems keep no permission bits, and the save still counts.
    if (replaced != nullptr) (void)::fchmod(fd, replaced->st_mode & 0777);
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Gives the unnamed file `fd` a temporary name beside `path`.
bool linkUnnamed(int fd, const std::string& path, std::string& temp) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temp = temporaryName(path, attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno == EEXIST) continue;
#ifdef AT_EMPTY_PATH
        // Without /proc, for those who may.
        if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno == EEXIST) continue;
#endif
        break;
    }
    temp.clear();
    return false;
}

int createNamed(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temp = temporaryName(path, attempt);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Closes the written file, keeping the first error. On an error its temporary name, if it has
// one, is removed; otherwise it is put in the place of `path`.
WriteOutcome closeAndPutInPlace(int fd, int error, const std::string& temp, const std::string& path,
                                const std::string& dir) {
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        if (!temp.empty()) ::unlink(temp.c_str());
        return outcomeOf(error);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return outcomeOf(error);
    }
    // The rename itself is on the disk only once the directory is.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return WriteOutcome::Written;
}

}  // namespace

WriteOutcome outcomeOfError(int error) {
    return outcomeOf(error);
}

FileContents readFileLimited(const std::string& path, std::size_t limit) {
    FileContents result;
    // Non-blocking, so that a named pipe chosen in the open dialog cannot hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.status =
            errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = errno;
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return result;
    }
    char buffer[65536];
    result.status = ReadStatus::Ok;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::Failed;
            result.error = errno;
            break;
        }
        if (got == 0) break;
        if (result.bytes.size() + static_cast<std::size_t>(got) > limit) {
            result.status = ReadStatus::TooLarge;
            result.bytes.append(buffer, limit - result.bytes.size());
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (result.status == ReadStatus::Failed) result.bytes.clear();
    return result;
}

WriteOutcome writeFileAtomically(const std::string& requested, std::string_view bytes,
                                 CreateDirectories createDirectories) {
    if (requested.empty() || requested.back() == '/') return WriteOutcome::FolderInTheWay;
    std::string path;
    if (const WriteOutcome refused = resolveLinks(requested, path);
        refused != WriteOutcome::Written)
        return refused;
    const std::string dir = parentDirectory(path);
    if (createDirectories == CreateDirectories::Yes && !makeDirectories(dir))
        return outcomeOf(errno);
    removeStaleTemporaries(dir, baseName(path));

    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const struct stat* replaced = replacing ? &old : nullptr;
    std::string temp;

#ifdef O_TMPFILE
    // Unnamed until complete, so that a crash cannot leave a file behind.
    if (const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); fd >= 0) {
        const int error = fillAndFlush(fd, bytes, replaced);
        if (error != 0 || linkUnnamed(fd, path, temp))
            return closeAndPutInPlace(fd, error, temp, path, dir);
        // The unnamed file could not be given a name: write it once more under one.
        if (::close(fd) != 0) return outcomeOf(errno);
    }
#endif

    const int fd = createNamed(path, temp);
    if (fd < 0) {
        // A folder that is there but takes no files, such as one under /proc.
        struct stat folder {};
        if (errno == ENOENT && ::stat(dir.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
            return WriteOutcome::Failed;
        return outcomeOf(errno);
    }
    return closeAndPutInPlace(fd, fillAndFlush(fd, bytes, replaced), temp, path, dir);
}

}  // namespace volpara
