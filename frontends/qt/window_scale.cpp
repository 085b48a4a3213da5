#include "frontends/qt/window_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ui/main_window.h"

namespace volpara {

namespace {

// What the window takes beyond its client area, in desktop pixels at scale 1: the menu bar,
// which grows with the scale, and the window manager's frame, which does not. The frame is
// only known once the window is shown; this is a common title bar and border.
constexpr int menuBarHeight = 20;
constexpr QSize frameAllowance{8, 32};

}  // namespace

int largestFittingScale(QSize available) {
    for (int scale = largestScale; scale > 1; --scale) {
        const QSize window(windowClientWidth * scale + frameAllowance.width(),
                           (windowClientHeight + menuBarHeight) * scale + frameAllowance.height());
        if (window.width() <= available.width() && window.height() <= available.height())
            return scale;
    }
    return 1;
}

int scaleForClientSize(QSize device, int largest) {
    // The window shows whole at the scale of its narrower direction.
    const double ratio = std::min(double(device.width()) / windowClientWidth,
                                  double(device.height()) / windowClientHeight);
    return std::clamp(static_cast<int>(std::lround(ratio)), 1, std::max(1, largest));
}

QSize availableScreenArea(std::vector<char*> arguments) {
    int argc = static_cast<int>(arguments.size()) - 1;
    const QGuiApplication probe(argc, arguments.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

}  // namespace volpara
