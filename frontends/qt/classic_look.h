#pragma once

#include <QColor>
#include <QFont>
#include <string_view>

class QApplication;
class QWidget;

namespace volpara {

// The button-face grey of the classic desktop, behind the map and in every dialog.
inline const QColor buttonFaceColor{0xc0, 0xc0, 0xc0};

// Registers the bundled fonts, sets the classic "Windows" style, its grey palette and the
// window font. Call once, right after the application object exists.
void applyClassicLook(QApplication& app);

// The window font, 11 pixels per em in cells 13 high: the pixels of "MS Sans Serif" 8 pt.
QFont windowFont();
// The fixed-pitch font of the listings, standing in for "Courier New" at the same height.
QFont fixedPitchFont();
// The font a control's font name asks for.
QFont fontNamed(std::string_view name);

// The about dialog stays on top of the other windows. A box the player has to answer first
// does so too: it then opens above the about dialog instead of hidden behind it, with the
// whole program waiting for an answer nobody can see. Every such box asks the window manager
// for a title bar with a close box only, or none where the dialog has none.
void keepOnTop(QWidget& box);

}  // namespace volpara
