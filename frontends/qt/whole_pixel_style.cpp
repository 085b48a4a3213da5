#include "frontends/qt/whole_pixel_style.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

namespace volpara {

namespace {

// The whole-number scale `painter` draws at, or 1 where it draws at scale 1 or at a fraction.
int wholeScale(const QPainter* painter) {
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    if (!device) return 1;
    const qreal ratio = device->devicePixelRatio();
    const int whole = static_cast<int>(std::lround(ratio));
    return whole > 1 && std::abs(ratio - whole) < 1e-6 ? whole : 1;
}

// Draws with `draw` into a scale-1 picture of `area` and puts it enlarged where it belongs.
template <typename Draw>
void drawEnlarged(QPainter* painter, const QRect& area, Draw draw) {
    if (wholeScale(painter) == 1 || area.isEmpty()) {
        draw(painter);
        return;
    }
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.translate(-area.topLeft());
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setBackground(painter->background());
        p.setBackgroundMode(painter->backgroundMode());
        p.setLayoutDirection(painter->layoutDirection());
        p.setRenderHints(painter->renderHints());
        draw(&p);
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(area, picture);
    painter->restore();
}

}  // namespace

WholePixelStyle::WholePixelStyle(QStyle* base) : QProxyStyle(base) {}

void WholePixelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    drawEnlarged(painter, option ? option->rect : QRect(),
                 [&](QPainter* p) { QProxyStyle::drawPrimitive(element, option, p, widget); });
}

void WholePixelStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    drawEnlarged(painter, option ? option->rect : QRect(),
                 [&](QPainter* p) { QProxyStyle::drawControl(element, option, p, widget); });
}

void WholePixelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    drawEnlarged(painter, option ? option->rect : QRect(),
                 [&](QPainter* p) { QProxyStyle::drawComplexControl(control, option, p, widget); });
}

}  // namespace volpara
