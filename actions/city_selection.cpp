#include "actions/action_panel.h"
#include "state/map_geometry.h"

namespace volpara {

int cityAt(int mapNumber, int previous, int x, int y) {
    if (mapNumber < 1 || mapNumber > mapCount) return previous;
    int result = previous;
    const auto& rects = cityHitRect[static_cast<std::size_t>(mapNumber - 1)];
    for (int k = 0; k < cityCount; ++k)
        if (rects[static_cast<std::size_t>(k)].contains(x, y)) result = k;
    return result;
}

SoundEffect citySound(int demand) {
    if (demand > 16000) return SoundEffect::Metropolis;
    if (demand > 10000) return SoundEffect::LargeCity;
    if (demand > 3000) return SoundEffect::MidsizeCity;
    return SoundEffect::SmallCity;
}

void ActionPanel::mousePress(MouseButton button, bool doubleClick, int x, int y) {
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
