#include <climits>

#include "actions/action_panel.h"
#include "actions/edit_input.h"
#include "state/language.h"
#include "state/text_format.h"

namespace volpara {

namespace {

// Only the first 49 characters of the amount field count.
constexpr int orderAmountChars = 49;

int firstFreeOrder(const GameState& s) {
    for (int i = 0; i < orderSlots; ++i)
        if (s.standingOrders[s.currentCompany][i].kind == orderFree) return i;
    return -1;
}

// -1 for no selection or a name no city carries.
int cityNamed(const GameState& s, const std::string* name) {
    int city = -1;
    if (name == nullptr) return city;
    for (int k = 0; k < cityCount; ++k)
        if (s.cityName[k] == *name) city = k;
    return city;
}

// Orders come from saved games too; a name that cannot be looked up shows empty.
const char* cityNameOr(const GameState& s, int k) {
    return k >= 0 && k < cityCount ? s.cityName[k].c_str() : "";
}

// The goods list's entry for a brand's beer; "Dollar" stands for money.
std::string litresOf(const GameState& s, int b) {
    return formatText(tr("Liter %s"), s.brandName[s.currentCompany][b].c_str());
}

}  // namespace

void ActionPanel::drawNewOrder() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    Control& what = controls_[orderGoodsList];
    Control& from = controls_[originList];
    Control& to = controls_[destinationList];
    what.clear();
    from.clear();
    to.clear();
    // Shown on every painting of the game's own (opening, a city click); a platform repaint
    // after the box closes only redraws the models and never comes here.
    if (firstFreeOrder(s) < 0) {
        warn(tr("Keine weiteren Daueraufträge möglich!"));
        return;
    }
    controls_[amountField].text.clear();
    what.add(tr("Dollar"));
    for (int b = 0; b < brandSlots; ++b)
        if (s.brandQuality[c][b] != 0) what.add(litresOf(s, b));
    paint(30, 425, tr("Neuer Auftrag:"));
    paint(25, 480, tr("von"));
    paint(297, 480, tr("nach"));
    for (int k = 0; k < cityCount; ++k) {
        from.add(s.cityName[k]);
        to.add(s.cityName[k]);
    }
}

ActionPanel::After ActionPanel::storeOrder() {
    GameState& s = game_.state;
    const int c = s.currentCompany;
    const std::string* what = controls_[orderGoodsList].selectedText();
    int kind = -1;
    if (what) {
        if (*what == tr("Dollar")) kind = orderMoney;
        for (int b = 0; b < brandSlots; ++b)
            if (*what == litresOf(s, b)) kind = b;
    }
    if (kind < 0) {
        warn(tr("Bitte wählen Sie, was Sie transportieren möchten."));
        return After::StayOpen;
    }
    const int from = cityNamed(s, controls_[originList].selectedText());
    if (from < 0) {
        warn(tr("Bitte wählen Sie einen Startort."));
        return After::StayOpen;
    }
    const int to = cityNamed(s, controls_[destinationList].selectedText());
    if (to < 0) {
        warn(tr("Bitte wählen Sie einen Zielort."));
        return After::StayOpen;
    }
    // Not rounded before the test: 0.4 passes and is stored as 0.
    const TypedNumber amount = readTypedNumber(controls_[amountField].text, orderAmountChars);
    // The amount is kept as an int: a larger one would be another amount.
    if (!amount.isPositive() || !amount.fitsInt() || to == from) {
        warn(tr("Ungültige Eingabe!"));
        return After::StayOpen;
    }
    const int slot = firstFreeOrder(s);
    if (slot < 0) {
        warn(tr("Keine weiteren Daueraufträge möglich!"));
        return After::StayOpen;
    }
    s.standingOrders[c][slot] = {kind, from, to, amount.truncated()};
    return After::Close;
}

void ActionPanel::drawOrderList() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    Control& list = controls_[listingList];
    list.clear();
    // Numbered by slot, so numbers keep their gaps when an order is deleted.
    for (int i = 0; i < orderSlots; ++i) {
        const StandingOrder& o = s.standingOrders[c][i];
        if (o.kind == orderFree) continue;
        if (o.kind == orderMoney) {
            list.add(formatText(tr("%d.: %d Dollar von %s nach %s"), i + 1, o.amount,
                                cityNameOr(s, o.fromCity), cityNameOr(s, o.toCity)));
        } else {
            const char* brand =
                o.kind >= 0 && o.kind < brandSlots ? s.brandName[c][o.kind].c_str() : "";
            list.add(formatText(tr("%d.: %d Liter %s von %s nach %s"), i + 1, o.amount, brand,
                                cityNameOr(s, o.fromCity), cityNameOr(s, o.toCity)));
        }
    }
    paint(30, 420, tr("Aktuelle Daueraufträge:"));
}

ActionPanel::After ActionPanel::deleteOrder() {
    GameState& s = game_.state;
    const std::string* entry = controls_[listingList].selectedText();
    if (!entry || entry->empty() || (*entry)[0] < '1' || (*entry)[0] > '9') {
        warn(tr("Bitte wählen Sie, welchen Auftrag Sie löschen möchten."));
        return After::StayOpen;
    }
    const char first = (*entry)[0];
    const int slot = first == '1' ? (entry->size() > 1 && (*entry)[1] == '0' ? 9 : 0) : first - '1';
    if (hooks().question("", tr("Sind Sie sicher, daß Sie diesen Auftrag löschen möchten?")))
        s.standingOrders[s.currentCompany][slot].kind = orderFree;
    return After::Close;
}

}  // namespace volpara
