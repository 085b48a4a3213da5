#include "actions/action_panel.h"

#include <optional>
#include <span>

#include "simulation/turn.h"
#include "state/language.h"

namespace volpara {

namespace {

constexpr ControlId buttons[] = {buildBreweryButton, expandBreweryButton, buildWarehouseButton,
                                 transportButton,    transferButton,      pricesButton,
                                 newBrandButton,     endTurnButton};
constexpr ControlId brands[] = {brandList};
constexpr ControlId listing[] = {listingList};
constexpr ControlId expand[] = {brandList, stepsField};
constexpr ControlId transport[] = {amountField, stockList, destinationList};
constexpr ControlId transfer[] = {amountField, destinationList};
constexpr ControlId order[] = {amountField, orderGoodsList, originList, destinationList};

}  // namespace

// One row per action mode; the first, modeNone, stands in for any mode without a row. `draw` paints
// the panel (none: the strip stays empty); `ok` is what okButton does there (none: it is hidden and
// does nothing), under `okCaption` when that is not "OK". Leaving a listing by "OK" or "Abbrechen"
// gives listingList its sans-serif font back. A panel that only shows figures has nothing to
// cancel: its "Abbrechen" is translated apart, though the German calls it so all the same.
struct ActionPanel::Mode {
    ActionMode mode;
    std::optional<ControlId> openedBy;  // the strip button that opens the panel
    std::span<const ControlId> controls;
    bool withOkAndCancel;
    void (ActionPanel::*draw)();
    After (ActionPanel::*ok)();
    const char* okCaption;
    bool listing;
    bool figuresOnly;
};

// clang-format off
const ActionPanel::Mode ActionPanel::modes[] = {
    {modeNone,           {},                   {},         true,  nullptr,                         nullptr,                      nullptr,        false, false},
    {modeButtons,        {},                   buttons,    false, nullptr,                         nullptr,                      nullptr,        false, false},
    {modeBuildBrewery,   buildBreweryButton,   brands,     true,  &ActionPanel::drawBuildBrewery,   &ActionPanel::buildBrewery,   nullptr,        false, false},
    {modeNewBrand,       newBrandButton,       {},         true,  &ActionPanel::drawNewBrand,       &ActionPanel::buyBrand,       nullptr,        false, false},
    {modeBuildWarehouse, buildWarehouseButton, {},         true,  &ActionPanel::drawBuildWarehouse, &ActionPanel::buildWarehouse, nullptr,        false, false},
    {modeCity,           {},                   {},         true,  &ActionPanel::drawCity,           &ActionPanel::openSales,      N_("Verkäufe"), false, true },
    {modeSales,          {},                   listing,    true,  &ActionPanel::drawSales,          &ActionPanel::backToCity,     nullptr,        true,  true },
    {modeExpandBrewery,  expandBreweryButton,  expand,     true,  &ActionPanel::drawExpandBrewery,  &ActionPanel::expandBrewery,  nullptr,        false, false},
    {modePrices,         pricesButton,         priceField, true,  &ActionPanel::drawPrices,         &ActionPanel::changePrices,   nullptr,        false, false},
    {modeTransport,      transportButton,      transport,  true,  &ActionPanel::drawTransport,      &ActionPanel::transportBeer,  nullptr,        false, false},
    {modeTransfer,       transferButton,       transfer,   true,  &ActionPanel::drawTransfer,       &ActionPanel::transferMoney,  nullptr,        false, false},
    {modeMarketShares,   {},                   listing,    true,  &ActionPanel::drawMarketShares,   &ActionPanel::justClose,      nullptr,        true,  true },
    {modeNewOrder,       {},                   order,      true,  &ActionPanel::drawNewOrder,       &ActionPanel::storeOrder,     nullptr,        false, false},
    {modeListOrders,     {},                   listing,    true,  &ActionPanel::drawOrderList,      &ActionPanel::justClose,      nullptr,        false, true },
    {modeDeleteOrder,    {},                   listing,    true,  &ActionPanel::drawOrderList,      &ActionPanel::deleteOrder,    N_("Löschen"),  false, false},
};
// clang-format on

const ActionPanel::Mode& ActionPanel::modeRow(int mode) {
    for (const Mode& row : modes)
        if (row.mode == mode) return row;
    // A mode no row has (only an edited file could hold one) behaves as no panel.
    return modes[0];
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

// A request made while another animation runs is dropped, not queued. The building methods have
// booked their changes before calling this, so only the picture is lost.
void ActionPanel::startAnimationIfIdle(int city, int target, AnimationKind kind) {
    if (!hooks().animationRunning()) hooks().startAnimation(city, target, kind);
}

void ActionPanel::setActionMode(ActionMode mode) {
    // Everything of the old panel comes down before anything of the new one goes up, so a
    // control both use stays visible and okButton ends with the new caption.
    const Mode& old = modeRow(game_.ui.actionMode);
    const Mode& next = modeRow(mode);
    if (old.withOkAndCancel) {
        controls_[okButton].visible = false;
        controls_[cancelButton].visible = false;
    }
    for (ControlId id : old.controls)
        controls_[id].visible = false;
    if (old.okCaption) controls_[okButton].caption = tr("OK");

    for (ControlId id : next.controls)
        controls_[id].visible = true;
    if (next.withOkAndCancel) {
        controls_[okButton].visible = true;
        controls_[cancelButton].visible = true;
    }
    if (next.okCaption) controls_[okButton].caption = tr(next.okCaption);
    controls_[cancelButton].caption =
        next.figuresOnly ? trc("panel of figures", "Abbrechen") : tr("Abbrechen");

    game_.ui.actionMode = mode;
    drawActionPanel();
}

void ActionPanel::drawActionPanel() {
    texts_.clear();
    if (const auto draw = modeRow(game_.ui.actionMode).draw) (this->*draw)();
    if (canvas_) paintFromModels(*canvas_);
}

void ActionPanel::paintFromModels(Canvas& canvas) const {
    // The strip is filled first to wipe the former texts, which drawing new ones over them would
    // not do.
    canvas.fillButtonFace(panelStrip);
    for (const PanelText& t : texts_) {
        if (t.rightAligned)
            canvas.drawTextRightAligned(t.x, t.y, t.text);
        else
            canvas.drawText(t.x, t.y, t.text);
    }
}

void ActionPanel::press(ControlId button) {
    if (button == endTurnButton) {
        endTurn(game_);
    } else if (button == okButton) {
        confirm();
    } else if (button == cancelButton) {
        cancel();
    } else {
        for (const Mode& row : modes)
            if (row.openedBy == button) setActionMode(row.mode);
    }
}

void ActionPanel::cancel() {
    if (modeRow(game_.ui.actionMode).listing) controls_[listingList].fontName = fontSansSerif;
    close();
}

void ActionPanel::confirm() {
    const Mode& row = modeRow(game_.ui.actionMode);
    if (!row.ok) return;
    if (row.listing) controls_[listingList].fontName = fontSansSerif;
    if ((this->*row.ok)() == After::Close) close();
}

ActionPanel::After ActionPanel::openSales() {
    setActionMode(modeSales);
    return After::StayOpen;
}

ActionPanel::After ActionPanel::backToCity() {
    setActionMode(modeCity);
    return After::StayOpen;
}

// Comparison is by exact text, case included. The loop does not stop at a match, so if slots 0 and
// 2 carried the same name the result would be 2.
int ActionPanel::brandSlotNamed(const std::string* name) const {
    const GameState& s = game_.state;
    int slot = -1;
    if (name == nullptr) return slot;
    for (int b = 0; b < brandSlots; ++b)
        if (s.brandName[s.currentCompany][b] == *name) slot = b;
    return slot;
}

}  // namespace volpara
