/*
 * Turns points on the map into the selected city. Stepping through the cities and opening the
 * selected city's panel go through cityPoint and mousePress too, so selection, sound, repaint and
 * window title follow one path whatever the input.
 */
#include "actions/action_panel.h"
#include "state/map_geometry.h"

namespace volpara {

int cityAt(int mapNumber, int previous, int x, int y) {
    if (mapNumber < 1 || mapNumber > mapCount) return previous;
    int result = previous;
    const auto& rects = cityHitRect[static_cast<std::size_t>(mapNumber - 1)];
    // The loop runs on after a hit, so where rectangles overlap the highest index wins.
    for (int k = 0; k < cityCount; ++k)
        if (rects[static_cast<std::size_t>(k)].contains(x, y)) result = k;
    return result;
}

SoundEffect citySound(int demand) {
    // The bounds are exclusive: a demand of exactly 16000 still sounds as LargeCity, and 3000 as
    // SmallCity.
    if (demand > 16000) return SoundEffect::Metropolis;
    if (demand > 10000) return SoundEffect::LargeCity;
    if (demand > 3000) return SoundEffect::MidsizeCity;
    return SoundEffect::SmallCity;
}

void ActionPanel::mousePress(MouseButton button, bool doubleClick, int x, int y) {
    if (!game_.ui.gameRunning) return;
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

Point cityPoint(int mapNumber, int city) {
    if (mapNumber < 1 || mapNumber > mapCount || city < 0 || city >= cityCount) return {-1, -1};
    const HitRect r =
        cityHitRect[static_cast<std::size_t>(mapNumber - 1)][static_cast<std::size_t>(city)];
    return {(r.xFrom + r.xTo) / 2, (r.yFrom + r.yTo) / 2};
}

void ActionPanel::stepCity(int step) {
    const GameState& s = game_.state;
    // The remainder keeps the sign of a negative sum, hence the second round: from city 0, step -1
    // gives -1, then cityCount - 1.
    const int next = ((s.selectedCity + step) % cityCount + cityCount) % cityCount;
    const Point at = cityPoint(s.mapNumber, next);
    mousePress(MouseButton::Left, false, at.x, at.y);
}

void ActionPanel::showSelectedCity() {
    const Point at = cityPoint(game_.state.mapNumber, game_.state.selectedCity);
    mousePress(MouseButton::Right, false, at.x, at.y);
}

}  // namespace volpara
