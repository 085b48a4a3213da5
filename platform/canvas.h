#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace volpara {

// Right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Rect&) const = default;
};

enum class RasterOp { Copy, And, Or };

enum class Ink { Black, White };

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

// Picture resource ids.
enum PictureId : int {
    pictureMap1 = 1,
    pictureMap2 = 2,
    pictureMap3 = 3,
    pictureTitle = 4,
    pictureBrewery = 6,
    pictureWarehouse = 8,
    pictureAnimationFirst = 10,  // 10..13, masks 15..18
    maskOffset = 5,
};

// The size of the surface, in the window's pixels.
inline constexpr int canvasWidth = 800;
inline constexpr int canvasHeight = 560;

// The window's drawing surface. Everything the game draws goes through it, so a front-end
// decides only how pixels and text come out.
class Canvas {
  public:
    virtual ~Canvas() = default;
    // Fills with the button-face colour.
    virtual void fillButtonFace(Rect r) = 0;
    virtual void fill(Rect r, Ink ink) = 0;
    // Text in the window font, top-left at (x, y), opaque on button face.
    virtual void drawText(int x, int y, const std::string& text) = 0;
    // Text whose right edge is at `right`.
    virtual void drawTextRightAligned(int right, int y, const std::string& text) = 0;
    // A whole picture; white is transparent when asked for.
    virtual void drawPicture(int id, int x, int y, bool whiteTransparent) = 0;
    // Part `source` of a picture (a mask is a picture too) to (x, y) with the given raster op.
    virtual void drawPicturePart(int id, Rect source, int x, int y, RasterOp op) = 0;
    // Solid rectangles in one colour. Charts come as runs of whole pixels the core works out,
    // so every front-end shows the same pixels.
    virtual void fillRects(std::span<const Rect> rects, Colour colour) = 0;
};

}  // namespace volpara
