/*
 * Turns drawing calls into calls on a page surface picked by number, and lists the picture files
 * as JSON. Rectangles cross to JavaScript as their four edges, and flags as 0 or 1, which the
 * JavaScript side turns back into booleans. Empty input to the picture-part and rectangle-list
 * calls is dropped before it reaches the page.
 */
#include "frontends/web/web_canvas.h"

#include <emscripten.h>

#include "state/text_format.h"
#include "ui/picture_files.h"

namespace volpara::web {

namespace {

// clang-format off
// Surface 0 is the window's canvas, 1 the history's chart.
EM_JS(void, pageFillButtonFace, (int surface, int left, int top, int right, int bottom), {
    Module.page.surface(surface).fillButtonFace(left, top, right, bottom);
});
EM_JS(void, pageFill, (int surface, int left, int top, int right, int bottom, int white), {
    Module.page.surface(surface).fill(left, top, right, bottom, white !== 0);
});
EM_JS(void, pageDrawText, (int surface, int x, int y, const char* text, int rightAligned), {
    Module.page.surface(surface).drawText(x, y, UTF8ToString(text), rightAligned !== 0);
});
EM_JS(void, pageDrawPicture, (int surface, int id, int x, int y, int whiteTransparent), {
    Module.page.surface(surface).drawPicture(id, x, y, whiteTransparent !== 0);
});
EM_JS(void, pageDrawPicturePart, (int surface, int id, int left, int top, int right, int bottom,
                                  int x, int y, int op), {
    Module.page.surface(surface).drawPicturePart(id, left, top, right, bottom, x, y, op);
});
// Four ints a rectangle: left, top, right, bottom.
EM_JS(void, pageFillRects, (int surface, const int* rects, int count, int red, int green,
                            int blue), {
    Module.page.surface(surface).fillRects(HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count),
                                           red, green, blue);
});
// clang-format on

int opCode(RasterOp op) {
    // The page receives these bare numbers, so its drawing code has to agree with them. Copy
    // shares 0 with values outside the enumeration.
    switch (op) {
        case RasterOp::And:
            return 1;
        case RasterOp::Or:
            return 2;
        case RasterOp::Copy:
            break;
    }
    return 0;
}

}  // namespace

std::string pictureListJson() {
    std::string json = "{";
    // The bound itself is included. Ids without a file name are skipped, so the numbering may have
    // gaps.
    for (int id = 0; id <= pictureAnimationFirst + maskOffset + 4; ++id) {
        const std::string file = pictureFileName(id);
        if (file.empty()) continue;
        // The comma depends on what has been written, not on the id: if id 0 has no file, the
        // first entry still gets none.
        if (json.size() > 1) json += ',';
        json += formatText("\"%d\":\"%s\"", id, file.c_str());
    }
    return json + "}";
}

void WebCanvas::fillButtonFace(Rect r) {
    pageFillButtonFace(surface(), r.left, r.top, r.right, r.bottom);
}

void WebCanvas::fill(Rect r, Ink ink) {
    pageFill(surface(), r.left, r.top, r.right, r.bottom, ink == Ink::White ? 1 : 0);
}

void WebCanvas::drawText(int x, int y, const std::string& text) {
    pageDrawText(surface(), x, y, text.c_str(), 0);
}

void WebCanvas::drawTextRightAligned(int right, int y, const std::string& text) {
    pageDrawText(surface(), right, y, text.c_str(), 1);
}

void WebCanvas::drawPicture(int id, int x, int y, bool whiteTransparent) {
    pageDrawPicture(surface(), id, x, y, whiteTransparent ? 1 : 0);
}

void WebCanvas::drawPicturePart(int id, Rect source, int x, int y, RasterOp op) {
    // A source of no width or height, such as left 10 and right 10, or an inverted one draws
    // nothing.
    if (source.right <= source.left || source.bottom <= source.top) return;
    pageDrawPicturePart(surface(), id, source.left, source.top, source.right, source.bottom, x, y,
                        opCode(op));
}

void WebCanvas::fillRects(std::span<const Rect> rects, Colour colour) {
    // The page reads the rectangles as one flat run of ints, so Rect may hold nothing but its four
    // edges, in the order left, top, right, bottom; the assertion checks only the size. Three
    // rectangles at byte address 4096 are read as HEAP32 indices 1024 to 1035.
    static_assert(sizeof(Rect) == 4 * sizeof(int));
    // front() needs at least one element.
    if (rects.empty()) return;
    pageFillRects(surface(), &rects.front().left, static_cast<int>(rects.size()), colour.red,
                  colour.green, colour.blue);
}

}  // namespace volpara::web
