#include "frontends/qt/whole_pixel_style.h"

#include <QIconEngine>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

#include "frontends/qt/scroll_buttons.h"

namespace volpara {

namespace {

// A standard icon that the base style makes when it is first shown. The menu bar asks for its
// overflow button's icon as it is made, and making it asks every image plug-in whether it can
// read the picture; the button shows only on a window too narrow for the menu.
class LazyStandardIcon final : public QIconEngine {
  public:
    LazyStandardIcon(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new LazyStandardIcon(*this); }

  private:
    const QIcon& icon() {
        if (!made_) {
            icon_ = style_->standardIcon(which_);
            made_ = true;
        }
        return icon_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool made_ = false;
};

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
    drawEnlarged(painter, option ? option->rect : QRect(), [&](QPainter* p) {
        if (!drawScrollButton(element, option, p, *this, widget))
            QProxyStyle::drawControl(element, option, p, widget);
    });
}

void WholePixelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    drawEnlarged(painter, option ? option->rect : QRect(),
                 [&](QPainter* p) { QProxyStyle::drawComplexControl(control, option, p, widget); });
}

QIcon WholePixelStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                    const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new LazyStandardIcon(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace volpara
