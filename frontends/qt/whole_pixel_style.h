#pragma once

#include <QProxyStyle>

namespace volpara {

// The classic style as if the whole window were drawn at scale 1 and enlarged: on a screen
// (or a window scaled with --scale) of N device pixels a pixel, every bevel, frame and focus
// rectangle is N pixels thick. Qt draws those lines one device pixel thin at any scale, which
// makes the buttons of a scaled window look flat. Each element is drawn at scale 1 and
// enlarged by whole pixels; at scale 1 nothing changes.
class WholePixelStyle final : public QProxyStyle {
  public:
    explicit WholePixelStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace volpara
