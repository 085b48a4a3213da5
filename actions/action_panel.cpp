#include "actions/action_panel.h"

#include <span>

#include "simulation/no_window.h"
#include "state/language.h"

namespace volpara {

namespace {

// The controls each mode shows besides okButton and cancelButton (or, with the buttons, the eight).
std::span<const ControlId> controlsOf(int mode) {
    static constexpr ControlId buttons[] = {
        buildBreweryButton, expandBreweryButton, buildWarehouseButton, transportButton,
        transferButton,     pricesButton,        newBrandButton,       endTurnButton};
    static constexpr ControlId list1[] = {brandList};
    static constexpr ControlId list2[] = {listingList};
    static constexpr ControlId expand[] = {brandList, stepsField};
    static constexpr ControlId transport[] = {amountField, stockList, destinationList};
    static constexpr ControlId transfer[] = {amountField, destinationList};
    static constexpr ControlId order[] = {amountField, orderGoodsList, originList, destinationList};
    switch (mode) {
        case modeButtons:
            return buttons;
        case modeBuildBrewery:
            return list1;
        case modeSales:
        case modeMarketShares:
        case modeListOrders:
        case modeDeleteOrder:
            return list2;
        case modeExpandBrewery:
            return expand;
        case modePrices:
            return priceField;
        case modeTransport:
            return transport;
        case modeTransfer:
            return transfer;
        case modeNewOrder:
            return order;
        default:
            return {};
    }
}

}  // namespace

GameHooks& ActionPanel::hooks() {
    static NoWindow none;
    return game_.hooks ? *game_.hooks : none;
}

void ActionPanel::paint(int x, int y, std::string text) {
    texts_.push_back({x, y, false, std::move(text)});
}

void ActionPanel::paintRight(int right, int y, std::string text) {
    texts_.push_back({right, y, true, std::move(text)});
}

void ActionPanel::warn(const std::string& text) {
    hooks().message(MessageIcon::Warning, "", text);
}

void ActionPanel::startAnimationIfIdle(int city, int target, AnimationKind kind) {
    if (!hooks().animationRunning()) hooks().startAnimation(city, target, kind);
}

void ActionPanel::setActionMode(ActionMode mode) {
    // Everything of the old panel comes down before anything of the new one goes up, so a
    // control both use stays visible and okButton ends with the new caption.
    const int old = game_.ui.actionMode;
    if (old == modeButtons) {
        for (ControlId id : controlsOf(modeButtons))
            controls_[id].visible = false;
    } else {
        controls_[okButton].visible = false;
        controls_[cancelButton].visible = false;
        for (ControlId id : controlsOf(old))
            controls_[id].visible = false;
    }
    if (old == modeCity || old == modeDeleteOrder) controls_[okButton].caption = tr("OK");

    for (ControlId id : controlsOf(mode))
        controls_[id].visible = true;
    if (mode != modeButtons) {
        controls_[okButton].visible = true;
        controls_[cancelButton].visible = true;
    }
    if (mode == modeCity) controls_[okButton].caption = tr("Verkäufe");
    if (mode == modeDeleteOrder) controls_[okButton].caption = tr("Löschen");

    game_.ui.actionMode = mode;
    drawActionPanel();
}

void ActionPanel::drawActionPanel() {
    texts_.clear();
    switch (game_.ui.actionMode) {
        case modeBuildBrewery:
            drawBuildBrewery();
            break;
        case modeNewBrand:
            drawNewBrand();
            break;
        case modeBuildWarehouse:
            drawBuildWarehouse();
            break;
        case modeCity:
            drawCity();
            break;
        case modeSales:
            drawSales();
            break;
        case modeExpandBrewery:
            drawExpandBrewery();
            break;
        case modePrices:
            drawPrices();
            break;
        case modeTransport:
            drawTransport();
            break;
        case modeTransfer:
            drawTransfer();
            break;
        case modeMarketShares:
            drawMarketShares();
            break;
        case modeNewOrder:
            drawNewOrder();
            break;
        case modeListOrders:
        case modeDeleteOrder:
            drawOrderList();
            break;
        default:
            break;
    }
    if (canvas_) paintFromModels(*canvas_);
}

void ActionPanel::paintFromModels(Canvas& canvas) const {
    canvas.fillButtonFace(panelStrip);
    for (const PanelText& t : texts_) {
        if (t.rightAligned)
            canvas.drawTextRightAligned(t.x, t.y, t.text);
        else
            canvas.drawText(t.x, t.y, t.text);
    }
}

void ActionPanel::cancel() {
    const int mode = game_.ui.actionMode;
    if (mode == modeSales || mode == modeMarketShares)
        controls_[listingList].fontName = fontSansSerif;
    close();
}

void ActionPanel::confirm() {
    After after = After::Close;
    switch (game_.ui.actionMode) {
        case modeBuildBrewery:
            after = buildBrewery();
            break;
        case modeNewBrand:
            after = buyBrand();
            break;
        case modeBuildWarehouse:
            after = buildWarehouse();
            break;
        case modeExpandBrewery:
            after = expandBrewery();
            break;
        case modePrices:
            after = changePrices();
            break;
        case modeTransport:
            after = transportBeer();
            break;
        case modeTransfer:
            after = transferMoney();
            break;
        case modeNewOrder:
            after = storeOrder();
            break;
        case modeDeleteOrder:
            after = deleteOrder();
            break;
        case modeCity:
            setActionMode(modeSales);
            return;
        case modeSales:
            controls_[listingList].fontName = fontSansSerif;
            setActionMode(modeCity);
            return;
        case modeMarketShares:
            controls_[listingList].fontName = fontSansSerif;
            break;
        case modeListOrders:
            break;
        default:
            return;  // okButton is hidden without a panel and with the buttons
    }
    if (after == After::Close) close();
}

int ActionPanel::brandSlotNamed(const std::string* name) const {
    const GameState& s = game_.state;
    int slot = -1;
    if (name == nullptr) return slot;
    for (int b = 0; b < brandSlots; ++b)
        if (s.brandName[s.currentCompany][b] == *name) slot = b;
    return slot;
}

}  // namespace volpara
