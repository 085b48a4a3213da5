/*
 * Paints a read-only sheet of one company's figures in one city, with a header line and then a
 * table holding a row for each brand slot; every position is a fixed pixel, so the x values of
 * headings and rows must be moved together.
 */
#include "actions/action_panel.h"
#include "state/language.h"
#include "state/text_format.h"

namespace volpara {

void ActionPanel::drawCity() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    paint(15, 405, formatText(tr("Stadt: %s"), s.cityName[k].c_str()));
    paint(150, 405, formatText(tr("Bedarf: %d Liter"), s.cityDemand[k]));
    paint(300, 405, formatText(tr("Löhne: %1.2f"), static_cast<double>(s.cityWages[k])));
    // The cast matches the L in the format; change one and the other has to follow.
    paint(420, 405,
          formatText(tr("Kontostand: %7.0Lf $"), static_cast<long double>(s.money[c][k])));
    paint(580, 405,
          s.hasWarehouse[c][k] ? tr("Lagerhaus vorhanden") : tr("Kein Lagerhaus vorhanden"));

    paint(280, 425, tr("Eigene Brauereien:"));
    paint(40, 445, tr("Marke"));
    paint(150, 445, tr("Qualität"));
    paint(200, 445, tr("Kostenfaktor"));
    paint(280, 445, tr("Kapazität"));
    paint(350, 445, tr("In Bau"));
    paint(450, 445, tr("Angebot"));
    paint(520, 445, tr("Preis"));

    // Every owned brand gets its row, brewery here or not; an empty slot leaves its row blank.
    for (int b = 0; b < brandSlots; ++b) {
        if (s.brandQuality[c][b] == 0) continue;
        // The row depends on the slot, not on the rows painted so far: slot 2 lands at 465 + 30 =
        // 495 even when slot 1 is empty.
        const int y = 465 + 15 * b;
        // Summed over all building stages in a long long, so that several large int stages cannot
        // overflow.
        long long building = 0;
        for (int stage : s.underConstruction[c][b][k])
            building += stage;
        paint(15, y, s.brandName[c][b]);
        paint(155, y, formatText("%1.2f", static_cast<double>(s.brandQuality[c][b])));
        paint(220, y, formatText("%1.2f", static_cast<double>(s.brandCostFactor[c][b])));
        paint(290, y, formatText("%d l", s.capacity[c][b][k]));
        paint(370, y, formatText("%lld l", building));
        paint(450, y, formatText("%d l", s.stock[c][b][k]));
        paint(520, y, formatText("%1.2f $", static_cast<double>(s.price[c][b][k])));
    }
}

}  // namespace volpara
