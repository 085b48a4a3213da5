/*
 * Draws the two arrow buttons of a scroll bar in place of the base style. The entry function turns
 * away other elements, lets the base style paint the button, clears its middle and works out the
 * arrow's direction from element, orientation and layout direction. The triangle is then filled
 * row by row in palette colours, once when enabled and twice when disabled.
 */
#include "frontends/qt/scroll_buttons.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace volpara {

namespace {

enum class Pointing { Up, Down, Left, Right };

Pointing pointing(QStyle::ControlElement element, const QStyleOptionSlider& bar) {
    const bool add = element == QStyle::CE_ScrollBarAddLine;
    if (bar.orientation == Qt::Horizontal) {
        const bool leftToRight = bar.direction != Qt::RightToLeft;
        // Right-to-left layout swaps the horizontal pair: there the sub-line button gives false ==
        // false, so it points right.
        return add == leftToRight ? Pointing::Right : Pointing::Left;
    }
    return add ? Pointing::Down : Pointing::Up;
}

// Rows of 1, 3, 5, ... pixels, the point first, centred in `box`.
void fillTriangle(QPainter& p, const QRect& box, Pointing towards, const QColor& colour) {
    const bool vertical = towards == Pointing::Up || towards == Pointing::Down;
    const int across = vertical ? box.width() : box.height();
    const int along = vertical ? box.height() : box.width();
    // Four rows on a full-sized button; a squeezed one keeps a margin on each side.
    const int rows = std::max(1, std::min({4, along / 2, (across - 4) / 2}));
    // A 12 x 12 box gives min(4, 6, 4) = 4 rows and a base of 7; an 8 x 8 box gives 2 rows and a
    // base of 3.
    const int base = 2 * rows - 1;
    const int first = (across - base) / 2;
    const int start = (along - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        const bool pointFirst = towards == Pointing::Up || towards == Pointing::Left;
        // Row 0 is the single-pixel point, so for down and right it goes to the far end.
        const int at = start + (pointFirst ? i : rows - 1 - i);
        // Starting one pixel earlier as each row grows by two keeps the rows centred.
        const int from = first + rows - 1 - i;
        const int length = 2 * i + 1;
        const QRect line = vertical ? QRect(box.left() + from, box.top() + at, length, 1)
                                    : QRect(box.left() + at, box.top() + from, 1, length);
        p.fillRect(line, colour);
    }
}

}  // namespace

bool drawScrollButton(QStyle::ControlElement element, const QStyleOption* option, QPainter* painter,
                      const QProxyStyle& style, const QWidget* widget) {
    if (element != QStyle::CE_ScrollBarAddLine && element != QStyle::CE_ScrollBarSubLine)
        return false;
    // The cast yields null for an option of another type, and nothing has been painted yet when
    // false is returned.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar || !painter) return false;
    // The base style's bevel, its own arrow painted over.
    style.baseStyle()->drawControl(element, option, painter, widget);
    const bool pressed = bar->state.testFlag(QStyle::State_Sunken);
    const QRect face = bar->rect.adjusted(pressed ? 1 : 2, pressed ? 1 : 2, -2, -2);
    painter->fillRect(face, bar->palette.button());
    const QRect box = pressed ? face.adjusted(1, 1, 0, 0) : face;
    const Pointing towards = pointing(element, *bar);
    if (bar->state.testFlag(QStyle::State_Enabled)) {
        fillTriangle(*painter, box, towards, bar->palette.buttonText().color());
    } else {
        // The light copy must come first, so that the dark triangle covers all but its lower right
        // edge.
        fillTriangle(*painter, box.translated(1, 1), towards, bar->palette.light().color());
        fillTriangle(*painter, box, towards, bar->palette.dark().color());
    }
    return true;
}

}  // namespace volpara
