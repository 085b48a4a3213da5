#pragma once

#include <QFont>
#include <QImage>
#include <map>

#include "platform/canvas.h"

namespace volpara {

// The resource path of picture `id` (":/pictures/…"), empty for an unknown id.
QString picturePath(int id);

// The PNG picture at `path`, null if it cannot be read. Read by its format alone: asking every
// image plug-in whether it can read it would load them all.
QImage readPng(const QString& path);

// A drawing surface: the window's, or a chart's of another size; one persistent image the game
// draws on directly, shown by the window's paint event. At scale s every logical pixel is an s x s
// block, and pictures are enlarged by repeating pixels, so the pixel art stays sharp and AND/OR
// drawing stays exact.
class QtCanvas final : public Canvas {
  public:
    static constexpr int width = canvasWidth;
    static constexpr int height = canvasHeight;

    explicit QtCanvas(int scale = 1, int surfaceWidth = canvasWidth,
                      int surfaceHeight = canvasHeight);

    const QImage& surface() const { return surface_; }
    int scale() const { return scale_; }

    void fillButtonFace(Rect r) override;
    void fill(Rect r, Ink ink) override;
    void drawText(int x, int y, const std::string& text) override;
    void drawTextRightAligned(int right, int y, const std::string& text) override;
    void drawPicture(int id, int x, int y, bool whiteTransparent) override;
    void drawPicturePart(int id, Rect source, int x, int y, RasterOp op) override;
    void fillRects(std::span<const Rect> rects, Colour colour) override;

  private:
    // Decoded once: decoding a picture again on every tick would change nothing visible.
    const QImage& picture(int id);
    const QImage& transparentPicture(int id);
    QImage readPicture(int id) const;
    void drawTextAt(int x, int y, const QString& text);

    int scale_;
    QImage surface_;
    QFont font_;
    std::map<int, QImage> pictures_;
    std::map<int, QImage> transparent_;
};

}  // namespace volpara
