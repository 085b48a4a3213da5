#include <array>

#include "actions/action_panel.h"

namespace volpara {

namespace {

// Inclusive on all four sides: a press hits a city when xFrom <= x <= xTo and yFrom <= y <= yTo.
struct HitRect {
    int xFrom, xTo, yFrom, yTo;
};

using MapHitRects = std::array<HitRect, cityCount>;

// clang-format off
constexpr std::array<MapHitRects, 3> cityHitRect = {{
    {{  // 1 "Halbinsel"
        {200, 276, 296, 312},  // 0 Lügstein
        { 76, 161, 206, 231},  // 1 Thomsdorf
        {186, 273, 201, 227},  // 2 Protzingfors
        {146, 210,  87, 113},  // 3 Seewehr
        {372, 466, 109, 130},  // 4 Breitburg
        {520, 594,  67,  96},  // 5 LaMiella
        {501, 583, 334, 353},  // 6 Freistatt
        {532, 616, 235, 265},  // 7 Wolfsburg
        {525, 625, 147, 166},  // 8 Melkerstiege
        {367, 427, 212, 241},  // 9 Kha'Sar
    }},
    {{  // 2 "Inselgruppe"
        { 12,  88,  98, 125},  // 0 Morkalas
        {192, 260,  20,  45},  // 1 Rohland
        {504, 592,  79, 108},  // 2 Malzbruck
        {197, 310, 164, 184},  // 3 Knoopingen
        {266, 375, 100, 124},  // 4 Modderhafen
        { 13, 121, 279, 307},  // 5 Wrong Island
        {300, 395, 214, 241},  // 6 Wichtelstein
        {426, 520, 142, 157},  // 7 Grünbach
        {198, 273, 323, 348},  // 8 Annwald
        {558, 640, 336, 363},  // 9 Kathrinki
    }},
    {{  // 3 "Festland"
        {  6, 115,  57,  79},  // 0 Greifenburg
        {221, 323,  48,  71},  // 1 Serpentina
        {350, 443,  22,  49},  // 2 Finsterwald
        {122, 207, 143, 168},  // 3 Feuerstein
        {537, 606,  85, 112},  // 4 Kuhdorf
        {364, 464, 198, 220},  // 5 Ankerfeld
        { 48, 145, 201, 229},  // 6 Sandmühlen
        { 88, 182, 312, 339},  // 7 Bimmelburg
        {261, 361, 289, 314},  // 8 Einsamsdorf
        {551, 614, 337, 363},  // 9 Fischau
    }},
}};
// clang-format on
static_assert(cityHitRect.size() == 3 && cityHitRect[0].size() == cityCount);

}  // namespace

int cityAt(int mapNumber, int previous, int x, int y) {
    if (mapNumber < 1 || mapNumber > 3) return previous;
    int result = previous;
    const MapHitRects& rects = cityHitRect[static_cast<std::size_t>(mapNumber - 1)];
    for (int k = 0; k < cityCount; ++k) {
        const HitRect& r = rects[static_cast<std::size_t>(k)];
        if (x >= r.xFrom && x <= r.xTo && y >= r.yFrom && y <= r.yTo) result = k;
    }
    return result;
}

SoundEffect citySound(int demand) {
    if (demand > 16000) return SoundEffect::Metropolis;
    if (demand > 10000) return SoundEffect::LargeCity;
    if (demand > 3000) return SoundEffect::MidsizeCity;
    return SoundEffect::SmallCity;
}

void ActionPanel::FormMouseDown(MouseButton button, bool doubleClick, int x, int y) {
    if (game_.ui.gameRunning == 0) return;
    GameState& s = game_.state;
    const int previous = s.selectedCity;
    s.selectedCity = cityAt(s.mapNumber, previous, x, y);
    if (s.selectedCity != previous) {
        hooks().playSound(citySound(s.cityDemand[s.selectedCity]));
        hooks().invalidate();
    }
    hooks().updateWindowTitle();
    // A right double-click switches twice; the second switch rebuilds the same panel.
    if (button == MouseButton::Right) setActionMode(modeCity);
    if (doubleClick) setActionMode(modeCity);
}

}  // namespace volpara
