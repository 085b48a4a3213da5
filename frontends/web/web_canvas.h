#pragma once

#include <string>

#include "platform/canvas.h"

namespace volpara::web {

// Every picture the game may draw, by id, so the page can decode them before the first paint.
std::string pictureListJson();

// Draws on one of the page's canvases: the window's 800 x 560, or the history's chart.
// Pictures are decoded by the page before the game starts, so every call here paints at once;
// AND and OR combine the pixels' bits. The canvas keeps what was drawn, so the page never
// needs the platform's own repaint.
class WebCanvas final : public Canvas {
  public:
    enum class Surface { Window = 0, HistoryChart = 1 };
    explicit WebCanvas(Surface surface = Surface::Window) : surface_(surface) {}

    void fillButtonFace(Rect r) override;
    void fill(Rect r, Ink ink) override;
    void drawText(int x, int y, const std::string& text) override;
    void drawTextRightAligned(int right, int y, const std::string& text) override;
    void drawPicture(int id, int x, int y, bool whiteTransparent) override;
    void drawPicturePart(int id, Rect source, int x, int y, RasterOp op) override;
    void fillRects(std::span<const Rect> rects, Colour colour) override;

  private:
    int surface() const { return static_cast<int>(surface_); }
    Surface surface_;
};

}  // namespace volpara::web
