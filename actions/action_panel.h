#pragma once

#include <string>
#include <vector>

#include "actions/controls.h"
#include "platform/canvas.h"
#include "simulation/game.h"

namespace volpara {

// A text painted on the strip: at (x, y), or with its right edge at x when rightAligned.
struct PanelText {
    int x = 0;
    int y = 0;
    bool rightAligned = false;
    std::string text;
    bool operator==(const PanelText&) const = default;
};

enum class MouseButton { Left, Right, Middle };

inline constexpr Rect panelStrip{0, 401, 792, 514};

// The strip below the map: its 21 controls, the panels of every action mode, the checks and
// effects of their "OK", and city selection with the mouse.
class ActionPanel {
public:
    explicit ActionPanel(Game& game) : game_(game) {}

    // The surface the strip is painted on; may stay unset in tests.
    void setCanvas(Canvas* canvas) { canvas_ = canvas; }

    Controls& controls() { return controls_; }
    const Controls& controls() const { return controls_; }
    // The texts of the strip's last painting, in painting order.
    const std::vector<PanelText>& texts() const { return texts_; }

    void setActionMode(int mode);
    // The game's painting of the strip: rebuilds the open panel from the state (lists refilled,
    // fields reset) and paints it.
    void drawActionPanel();
    // The platform's repaint: the same picture again from the models, touching no control.
    void paintFromModels(Canvas& canvas) const;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button9Click();
    void Button10Click();
    void MarketShares1Click();
    void New2Click();
    void DisplayChange1Click();
    void Delete1Click();

    void FormMouseDown(MouseButton button, bool doubleClick, int x, int y);

private:
    Game& game_;
    Canvas* canvas_ = nullptr;
    Controls controls_;
    std::vector<PanelText> texts_;
};

// The city whose hit rectangle on the current map holds (x, y), else `previous`.
int cityAt(int mapNumber, int previous, int x, int y);

}  // namespace volpara
