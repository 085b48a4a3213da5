/*
 * Paints the map or title picture and, over it, the current firm's icons: drawHoldings picks the
 * cities and drawHoldingIcon places each icon, so the background has to come first.
 */
#include "ui/map_view.h"

namespace volpara {

void drawMapBackground(Canvas& canvas, const GameState& s, const UiFlags& ui) {
    if (ui.gameRunning == 1) {
        // The map number itself serves as the picture id; outside 1..3 nothing is drawn, not even
        // the title.
        if (s.mapNumber >= 1 && s.mapNumber <= 3) canvas.drawPicture(s.mapNumber, 0, 0, false);
        return;
    }
    canvas.drawPicture(pictureTitle, titlePicturePosition.x, titlePicturePosition.y, true);
}

void drawHoldings(Canvas& canvas, const GameState& s) {
    const int c = s.currentCompany;
    if (c < 0 || c >= companyCount) return;
    for (int k = 0; k < cityCount; ++k) {
        for (int b = 0; b < brandSlots; ++b) {
            if (s.capacity[c][b][k] > 0) drawHoldingIcon(canvas, s.mapNumber, b, k);
        }
        if (s.hasWarehouse[c][k] != 0) drawHoldingIcon(canvas, s.mapNumber, holdingWarehouse, k);
    }
}

void drawHoldingIcon(Canvas& canvas, int mapNumber, int kind, int city) {
    if (mapNumber < 1 || mapNumber > 3 || city < 0 || city >= cityCount) return;
    // Maps count from 1 but anchor rows from 0, so map 3 reads row 2.
    const Point at = holdingIconPosition(holdingIconAnchor[mapNumber - 1][city], kind);
    canvas.drawPicture(kind == holdingWarehouse ? pictureWarehouse : pictureBrewery, at.x, at.y,
                       true);
}

}  // namespace volpara
