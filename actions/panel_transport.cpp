/*
 * Moves beer or money of the current company from the selected city to another one. Each of the
 * two actions is a pair: the draw method empties and refills the controls, and the matching action
 * method reads the player's choice back from them. Selections come back as text, so the entry
 * formats and their parsing must stay in step: a brand is known by its leading digit, a city by
 * its first three characters. Stock and money change only after the checks have passed, so a
 * refusal leaves both as they were.
 */
#include <climits>

#include "actions/action_panel.h"
#include "actions/edit_input.h"
#include "state/language.h"
#include "state/litres.h"
#include "state/map_catalogue.h"
#include "state/prices.h"
#include "state/text_format.h"

namespace volpara {

namespace {

// Only the first nine characters of the amount field count.
constexpr int amountChars = 9;

// The city whose name agrees with the entry in its first three characters (the last such
// one), else -1, also without a selection. The names of a map differ there, so the match is
// unique.
int destinationOf(const GameState& s, const std::string* entry) {
    int city = -1;
    if (entry == nullptr) return city;
    // The freight list adds a price after the name and the transfer list does not; comparing only
    // the beginning serves both.
    const std::string_view prefix = firstChars(*entry, 3);
    for (int k = 0; k < cityCount; ++k)
        if (firstChars(s.cityName[k], 3) == prefix) city = k;
    return city;
}

}  // namespace

void ActionPanel::drawTransport() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    const int from = s.selectedCity;
    controls_[amountField].text.clear();
    Control& brands = controls_[stockList];
    Control& cities = controls_[destinationList];
    // Emptied before refilling, or a second drawing would list everything twice.
    brands.clear();
    cities.clear();
    paint(95, 428, tr("Transportiere"));
    paint(260, 428, tr("Liter"));
    paintRight(320, 470, formatText(tr("von %s nach"), s.cityName[from].c_str()));
    // The leading digit keeps the brands in slot order in the sorted list.
    for (int b = 0; b < brandSlots; ++b)
        if (s.stock[c][b][from] > 0 && s.brandQuality[c][b] != 0)
            brands.add(formatText(tr("%d. %s, %d l"), b + 1, s.brandName[c][b].c_str(),
                                  s.stock[c][b][from]));
    // The origin is left out here because transportBeer() does not test for equal cities itself.
    for (int k = 0; k < cityCount; ++k)
        if (k != from)
            cities.add(formatText(tr("%s, %2d Dollar/100l"), s.cityName[k].c_str(),
                                  transportCost(s, from, k)));
}

ActionPanel::After ActionPanel::transportBeer() {
    GameState& s = game_.state;
    const int c = s.currentCompany;
    const int from = s.selectedCity;
    const int to = destinationOf(s, controls_[destinationList].selectedText());
    if (to < 0) {
        warn(tr("Bitte wählen Sie einen Zielort."));
        return After::StayOpen;
    }
    const TypedNumber amount = readTypedNumber(controls_[amountField].text, amountChars);
    if (!amount.isAmount()) {
        warn(tr("Ungültige Eingabe!"));
        return After::StayOpen;
    }
    // Fractions of a litre are dropped before the freight is worked out: 250.9 litres at 12
    // dollars per 100 l count as 250 and cost 12 * 250 / 100 = 30 dollars.
    const int litres = amount.truncated();
    // Cents and fractions of cents are charged as they come.
    const Money freight = static_cast<Money>(transportCost(s, from, to)) * litres / 100;
    // The origin city pays the freight. This comes before the brand is looked at, so a lack of
    // money is reported first, and it closes the panel instead of letting the player correct the
    // amount.
    if (s.money[c][from] < freight) {
        warn(tr("Sie haben nicht genügend Geld in der Stadt!"));
        return After::Close;
    }
    // Entries start with the slot number plus one, so "2. ..." gives slot 1. The range '1' to '3'
    // has to grow with the number of brand slots.
    const std::string* brand = controls_[stockList].selectedText();
    const int b = brand && !brand->empty() && (*brand)[0] >= '1' && (*brand)[0] <= '3'
                      ? (*brand)[0] - '1'
                      : -1;
    if (b < 0) {
        warn(tr("Bitte wählen Sie eine Marke."));
        return After::StayOpen;
    }
    // The list offers brands with some stock here, which need not be enough for the amount typed.
    if (s.stock[c][b][from] < litres) {
        warn(tr("Sie haben nicht genügend Bier in der Stadt!"));
        return After::Close;
    }
    hooks().playSound(SoundEffect::Transport);
    // The stock check above keeps this from going below zero.
    s.stock[c][b][from] -= litres;
    s.stock[c][b][to] = addLitres(s.stock[c][b][to], litres);
    s.money[c][from] -= freight;
    startAnimationIfIdle(from, to, animationBeerAway);
    return After::Close;
}

void ActionPanel::drawTransfer() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    const int from = s.selectedCity;
    controls_[amountField].text.clear();
    Control& cities = controls_[destinationList];
    cities.clear();
    paint(100, 428, tr("Überweise"));
    paint(260, 428, "$");
    paintRight(320, 470,
               formatText(tr("von %s (%7.0Lf Dollar vorhanden) nach"), s.cityName[from].c_str(),
                          static_cast<long double>(s.money[c][from])));
    // Here too the origin is missing from the list, and transferMoney() relies on that.
    for (int k = 0; k < cityCount; ++k)
        if (k != from) cities.add(s.cityName[k]);
}

ActionPanel::After ActionPanel::transferMoney() {
    GameState& s = game_.state;
    const int c = s.currentCompany;
    const int from = s.selectedCity;
    const int to = destinationOf(s, controls_[destinationList].selectedText());
    if (to < 0) {
        warn(tr("Bitte wählen Sie einen Zielort."));
        return After::StayOpen;
    }
    const TypedNumber amount = readTypedNumber(controls_[amountField].text, amountChars);
    if (!amount.isAmount()) {
        warn(tr("Ungültige Eingabe!"));
        return After::StayOpen;
    }
    const int dollars = amount.truncated();
    // Unlike the same refusal in transportBeer(), this one keeps the panel open for a smaller
    // amount.
    if (s.money[c][from] < dollars) {
        warn(tr("Sie haben nicht genügend Geld in der Stadt!"));
        return After::StayOpen;
    }
    hooks().playSound(SoundEffect::Cash);
    // The origin is charged the full sum; only the amount credited to the destination is reduced.
    s.money[c][from] -= dollars;
    // A twentieth of every transfer is lost on the way.
    s.money[c][to] += transferArrival(dollars);
    startAnimationIfIdle(from, to, animationMoneyAway);
    return After::Close;
}

}  // namespace volpara
