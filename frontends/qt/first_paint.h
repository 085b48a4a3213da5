#pragma once

#include <functional>

class QWidget;

namespace volpara {

// Runs `then` once, from the event loop, right after the first painting of `widget` has gone
// to the screen: for the work a window does not need to show itself, which would only make
// the player wait longer for it.
void afterFirstPaint(QWidget* widget, std::function<void()> then);

}  // namespace volpara
