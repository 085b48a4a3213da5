#pragma once

#include <QSize>
#include <vector>

namespace volpara {

inline constexpr int largestScale = 4;

// The largest whole scale, 1 … largestScale, at which the window fits `available` (the
// screen's area without panels, in desktop pixels); 1 when even that does not fit.
int largestFittingScale(QSize available);

// The whole scale, 1 … largest, nearest to a client area the player made `device` pixels
// large: the one whose window it is, or the nearer of the two it lies between.
int scaleForClientSize(QSize device, int largest);

// The area the primary screen leaves for windows, asked of the window system before the
// program's own application object exists (the scale has to be chosen before that). Empty
// when there is no screen to ask. `arguments` are the toolkit's, ending in a null pointer.
QSize availableScreenArea(std::vector<char*> arguments);

}  // namespace volpara
