#pragma once

#include <array>
#include <string>
#include <vector>

#include "actions/controls.h"
#include "platform/canvas.h"
#include "simulation/game.h"
#include "state/map_geometry.h"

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

// The values of `actionMode`.
enum ActionMode : int {
    modeNone = 0,
    modeButtons = 1,
    modeBuildBrewery = 2,
    modeNewBrand = 3,
    modeBuildWarehouse = 4,
    modeCity = 5,
    modeSales = 6,
    modeExpandBrewery = 7,
    modePrices = 8,
    modeTransport = 9,
    modeTransfer = 10,
    modeMarketShares = 11,
    modeNewOrder = 12,
    modeListOrders = 13,
    modeDeleteOrder = 14,
};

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
    // A snapshot's texts, so that the platform's repaint shows the strip as it was.
    void restoreTexts(std::vector<PanelText> texts) { texts_ = std::move(texts); }

    void setActionMode(ActionMode mode);
    // The game's painting of the strip: rebuilds the open panel from the state (lists refilled,
    // fields reset) and paints it.
    void drawActionPanel();
    // The platform's repaint: the same picture again from the models, touching no control.
    void paintFromModels(Canvas& canvas) const;

    // A strip button: the first seven open their panels, endTurnButton ends the turn, okButton
    // and cancelButton are confirm and cancel.
    void press(ControlId button);
    // The open panel's "OK" (in the city's panel "Verkäufe", in deleting an order "Löschen").
    void confirm();
    // "Abbrechen": back to the eight buttons.
    void cancel();
    void showMarketShares() { setActionMode(modeMarketShares); }
    void newStandingOrder() { setActionMode(modeNewOrder); }
    void showStandingOrders() { setActionMode(modeListOrders); }
    void deleteStandingOrder() { setActionMode(modeDeleteOrder); }

    // A press on the map selects the city under it; a right or double click opens its panel.
    void mousePress(MouseButton button, bool doubleClick, int x, int y);
    // The cities without a mouse: a press on the next city of the map's list (step 1) or the
    // previous one (-1), and a right press on the selected city, which opens its panel.
    void stepCity(int step);
    void showSelectedCity();

  private:
    enum class After { Close, StayOpen };
    struct Mode;
    static const Mode modes[];
    static const Mode& modeRow(int mode);

    GameHooks& hooks() { return *game_.hooks; }
    void paint(int x, int y, std::string text);
    void paintRight(int right, int y, std::string text);
    void warn(const std::string& text);
    void startAnimationIfIdle(int city, int target, AnimationKind kind);
    void close() { setActionMode(modeButtons); }

    // Painting blocks, one per panel.
    void drawBuildBrewery();
    void drawNewBrand();
    void drawBuildWarehouse();
    void drawCity();
    void drawSales();
    void drawExpandBrewery();
    void drawPrices();
    void drawTransport();
    void drawTransfer();
    void drawMarketShares();
    void drawNewOrder();
    void drawOrderList();

    // "OK" of the action panels.
    After buildBrewery();
    After buyBrand();
    After buildWarehouse();
    After expandBrewery();
    After changePrices();
    After transportBeer();
    After transferMoney();
    After storeOrder();
    After deleteOrder();
    After openSales();
    After backToCity();
    After justClose() { return After::Close; }

    // The slot of the current firm whose brand name is exactly `name`, else -1.
    // -1 for no selection or a name no slot carries.
    int brandSlotNamed(const std::string* name) const;

    Game& game_;
    Canvas* canvas_ = nullptr;
    Controls controls_;
    std::vector<PanelText> texts_;
};

// The city whose hit rectangle on map `mapNumber` holds (x, y), else `previous`.
int cityAt(int mapNumber, int previous, int x, int y);
// A point inside the city's hit rectangle, where a press selects it; (-1, -1) for no city.
Point cityPoint(int mapNumber, int city);

// The sound of selecting a city of that demand.
SoundEffect citySound(int demand);

}  // namespace volpara
