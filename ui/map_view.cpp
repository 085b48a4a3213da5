/*
 * Draws the map's layers straight onto the canvas from the game state and keeps nothing between
 * calls. The background has to go down first, since the holdings and the selected city's mark are
 * painted over it. Icons and mark find their place in tables indexed by map number minus one and
 * city, and a map or city outside those tables draws nothing.
 */
#include "ui/map_view.h"

namespace volpara {

void drawMapBackground(Canvas& canvas, const GameState& s, const UiFlags& ui) {
    if (ui.gameRunning) {
        if (s.mapNumber >= 1 && s.mapNumber <= 3) canvas.drawPicture(s.mapNumber, 0, 0, false);
        return;
    }
    canvas.drawPicture(pictureTitle, titlePicturePosition.x, titlePicturePosition.y, true);
}

void drawHoldings(Canvas& canvas, const GameState& s) {
    const int c = s.currentCompany;
    // The company indexes the capacity and warehouse tables below.
    if (c < 0 || c >= companyCount) return;
    for (int k = 0; k < cityCount; ++k) {
        for (int b = 0; b < brandSlots; ++b) {
            if (s.capacity[c][b][k] > 0) drawHoldingIcon(canvas, s.mapNumber, b, k);
        }
        if (s.hasWarehouse[c][k]) drawHoldingIcon(canvas, s.mapNumber, holdingWarehouse, k);
    }
}

namespace {

// A frame one pixel wide on the inside of `r`.
void frame(Canvas& canvas, Rect r, Ink ink) {
    canvas.fill({r.left, r.top, r.right, r.top + 1}, ink);
    canvas.fill({r.left, r.bottom - 1, r.right, r.bottom}, ink);
    // The side strips leave out the top and bottom rows, which the two fills above already cover.
    canvas.fill({r.left, r.top + 1, r.left + 1, r.bottom - 1}, ink);
    canvas.fill({r.right - 1, r.top + 1, r.right, r.bottom - 1}, ink);
}

}  // namespace

void drawSelectedCityMark(Canvas& canvas, const GameState& s) {
    if (s.mapNumber < 1 || s.mapNumber > mapCount || s.selectedCity < 0 ||
        s.selectedCity >= cityCount)
        return;
    const HitRect& hit = cityHitRect[static_cast<std::size_t>(s.mapNumber - 1)]
                                    [static_cast<std::size_t>(s.selectedCity)];
    // xTo and yTo still belong to the hit rectangle, while a Rect ends before its right and
    // bottom: xFrom 10 and xTo 19 give 10 to 20, ten pixels.
    const Rect edge{hit.xFrom, hit.yFrom, hit.xTo + 1, hit.yTo + 1};
    frame(canvas, {edge.left - 1, edge.top - 1, edge.right + 1, edge.bottom + 1}, Ink::Black);
    frame(canvas, edge, Ink::White);
}

void drawHoldingIcon(Canvas& canvas, int mapNumber, int kind, int city) {
    if (mapNumber < 1 || mapNumber > 3 || city < 0 || city >= cityCount) return;
    const Point at = holdingIconPosition(holdingIconAnchor[mapNumber - 1][city], kind);
    canvas.drawPicture(kind == holdingWarehouse ? pictureWarehouse : pictureBrewery, at.x, at.y,
                       true);
}

}  // namespace volpara
