#pragma once

#include <QProxyStyle>

class QPainter;
class QStyleOption;

namespace volpara {

// The arrow buttons of a scroll bar as the classic look draws them: the base style's bevel
// around a solid triangle whose rows are 1, 3, 5, 7 pixels wide, as many rows as the button
// has room for, one pixel down and right while pressed. Qt's classic style shrinks its arrows
// with the button, down to a dot on a list only two entries high.
// False for elements other than those buttons, which are left to the base style.
bool drawScrollButton(QStyle::ControlElement element, const QStyleOption* option, QPainter* painter,
                      const QProxyStyle& style, const QWidget* widget);

}  // namespace volpara
