// Preloaded into a Qt Widgets program by bench/startup.py: notes the moment its first painted
// frame goes to the window system, and the peak memory (VmHWM) then, in the file named by
// FIRST_PAINT_LOG. Both programs of the benchmark go through the same call, so they are
// measured in the same way.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

class QRegion;
class QWindow;
class QPoint;

class QBackingStore {
  public:
    void flush(const QRegion& region, QWindow* window, const QPoint& offset);
};

namespace {

long statusField(const char* name) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long value = -1;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':')
            value = std::strtol(line + length + 1, nullptr, 10);
    }
    std::fclose(status);
    return value;
}

void noteFirstFrame() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("FIRST_PAINT_LOG");
    if (!path) return;
    if (std::FILE* log = std::fopen(path, "w")) {
        std::fprintf(log, "%lld %ld\n", now.tv_sec * 1000000000LL + now.tv_nsec,
                     statusField("VmHWM"));
        std::fclose(log);
    }
}

}  // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
    static const auto real = reinterpret_cast<Flush>(
        dlvsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint", "Qt_6"));
    if (real) real(this, region, window, offset);
    static bool noted = false;
    if (!noted) {
        noted = true;
        noteFirstFrame();
    }
}
