/*
 * Draws at most one event per call for the firm in currentCompany and carries it out on the game
 * state. Drawing and applying are separate: drawEvent only uses up random numbers and fills a
 * RandomEvent, while applyRandomEvent draws nothing, so a hand-made event can be passed to it
 * directly. An event is tested against the firm's cells before any sound, message or change, so a
 * refused one leaves the state as it was. One that strikes reports through the game's hooks, which
 * must be set by then, and ends with a repaint.
 */
#include "simulation/events.h"

#include "state/language.h"
#include "state/litres.h"
#include "state/text_format.h"

namespace volpara {

namespace {

// The order of the draws is part of the result: swapping two of them, or drawing a field a kind
// does not need, gives different events from the same generator state. Inheritance draws the
// amount before the city, Embezzlement the other way round.
RandomEvent drawEvent(Random& random) {
    RandomEvent e;
    // The number drawn is the enumerator's value, so reordering EventKind or adding to it changes
    // what a draw means.
    e.kind = static_cast<EventKind>(random(10));
    switch (e.kind) {
        case EventKind::Inheritance:
            e.amount = random(700) + 300;
            e.city = random(10);
            break;
        case EventKind::BreweryFire:
            e.city = random(10);
            e.slot = random(3);
            break;
        case EventKind::CheaperProcess:
            e.slot = random(3);
            break;
        case EventKind::CapacityGain:
            e.slot = random(3);
            e.city = random(10);
            break;
        case EventKind::Embezzlement:
            e.city = random(10);
            e.amount = random(700) + 300;
            break;
        // The remaining kinds strike a whole city and need no slot or amount.
        default:
            e.city = random(10);
            break;
    }
    return e;
}

}  // namespace

void runRandomEvent(Game& game) {
    const int month = game.state.monthCounter;
    // The event comes on a draw of 0, so a higher bound makes it rarer: month 9 draws from 3,
    // month 10 from 6, month 30 from 8.
    const int chance = month < 10 ? 3 : month < 30 ? 6 : 8;
    if (game.random(chance) != 0) return;
    // The result is dropped on purpose: an event that does not apply is not drawn again, so the
    // month passes without one.
    applyRandomEvent(game, drawEvent(game.random));
}

bool applyRandomEvent(Game& game, const RandomEvent& e) {
    GameState& s = game.state;
    const int cur = s.currentCompany;
    const int k = e.city;
    const int b = e.slot;
    // Must come before the names and the balance are looked up, since all three values are array
    // indexes. Fields a kind leaves at 0 pass.
    if (cur < 0 || cur >= companyCount || k < 0 || k >= cityCount || b < 0 || b >= brandSlots)
        return false;
    GameHooks& hooks = *game.hooks;
    const char* city = s.cityName[k].c_str();
    const char* brand = s.brandName[cur][b].c_str();
    Money& money = s.money[cur][k];

    switch (e.kind) {
        case EventKind::WarehouseFire:
            // Only stock above the capacity is lost: with capacity 1000, a stock of 1700 falls to
            // 1000 and one of 800 stays.
            if (s.hasWarehouse[cur][k] == 0) return false;
            hooks.playSound(SoundEffect::Unfavourable);
            // The stored beer burns before the news arrives.
            for (int slot = 0; slot < brandSlots; ++slot)
                if (s.stock[cur][slot][k] > s.capacity[cur][slot][k])
                    s.stock[cur][slot][k] = s.capacity[cur][slot][k];
            s.hasWarehouse[cur][k] = 0;
            hooks.message(MessageIcon::Warning, tr("Feuer!"),
                          formatText(tr("Ihr Lagerhaus in %s ist leider abgebrannt!"), city));
            break;
        case EventKind::Inheritance:
            hooks.playSound(SoundEffect::Favourable);
            hooks.message(
                MessageIcon::Warning, tr("Erbschaft!"),
                formatText(tr("Ein Bier-Fanatiker aus %s vererbt Ihnen %d $!"), city, e.amount));
            money += e.amount;
            break;
        case EventKind::BreweryFire:
            // At least 700 l of capacity are left after the loss.
            if (s.capacity[cur][b][k] < 1000) return false;
            hooks.playSound(SoundEffect::Unfavourable);
            hooks.message(
                MessageIcon::Warning, tr("Feuer!"),
                formatText(tr("Bei einem Feuer ist ein Teil der %s-Brauerei in %s abgebrannt. "
                              "Eine Kapazität von 300 l ging verloren!"),
                           brand, city));
            s.capacity[cur][b][k] -= 300;
            // Stock already contains the month's output, so it shrinks along with the capacity.
            s.stock[cur][b][k] = addLitres(s.stock[cur][b][k], -300);
            break;
        case EventKind::CheaperProcess:
            // An empty slot has quality 0 and would pass the product test, hence the separate
            // check. A factor of 1.9 at quality 1.5 gives 2.85 and qualifies.
            if (!(s.brandQuality[cur][b] > 0 &&
                  static_cast<Extended>(s.brandCostFactor[cur][b]) * s.brandQuality[cur][b] <
                      3.0_ext))
                return false;
            hooks.playSound(SoundEffect::Favourable);
            hooks.message(
                MessageIcon::Warning, tr("Fortschritt!"),
                formatText(tr("Sie entwickeln ein neues Produktionsverfahren, mit dem der "
                              "Kostenfaktor der Marke %s um 0.01 gesenkt wird!"),
                           brand));
            // The factor belongs to the brand, not to a city, so settleAccounts charges less
            // wherever it is brewed: at capacity 1000 and wage 2, 20 less a month.
            s.brandCostFactor[cur][b] = static_cast<float>(s.brandCostFactor[cur][b] - 0.01_ext);
            break;
        case EventKind::Epidemic:
            // Summed as long long so that three large capacities cannot overflow an int.
            if (static_cast<long long>(s.capacity[cur][0][k]) + s.capacity[cur][1][k] +
                    s.capacity[cur][2][k] <=
                0)
                return false;
            hooks.playSound(SoundEffect::Unfavourable);
            hooks.message(
                MessageIcon::Warning, tr("Epidemie!"),
                formatText(
                    tr("Ihre Arbeiter in %s müssen diesen Monat wegen einer Epidemie zu Hause "
                       "bleiben!"),
                    city));
            // The month's output is taken back and its cost refunded.
            for (int slot = 0; slot < brandSlots; ++slot) {
                // Reverses what settleAccounts booked: it added the capacity to the stock and took
                // productionCost from the balance.
                s.stock[cur][slot][k] = addLitres(s.stock[cur][slot][k], -s.capacity[cur][slot][k]);
                money += s.productionCost[cur][slot][k];
            }
            break;
        case EventKind::CapacityGain:
            if (s.capacity[cur][b][k] <= 0) return false;
            hooks.playSound(SoundEffect::Favourable);
            hooks.message(
                MessageIcon::Warning, tr("Fortschritt!"),
                formatText(tr("Ihre Techniker konnten die Kapazität der %s-Brauerei in %s um "
                              "200 l steigern!"),
                           brand, city));
            s.capacity[cur][b][k] = addLitres(s.capacity[cur][b][k], 200);
            // The extra litres are on offer at once, not only after the next settlement.
            s.stock[cur][b][k] = addLitres(s.stock[cur][b][k], 200);
            break;
        case EventKind::WarehouseGift:
            if (s.hasWarehouse[cur][k] != 0) return false;
            hooks.playSound(SoundEffect::Favourable);
            hooks.message(
                MessageIcon::Warning, tr("Wirtschaftsförderung"),
                formatText(tr("Die Stadtverwaltung in %s schenkt Ihnen ein Lagerhaus!"), city));
            // From the next settlement on, settleAccounts carries unsold beer over here instead of
            // pouring it away.
            s.hasWarehouse[cur][k] = 1;
            break;
        case EventKind::Embezzlement:
            // Strictly greater, so the theft alone never brings the balance to zero or below.
            if (!(money > e.amount)) return false;
            hooks.playSound(SoundEffect::Unfavourable);
            hooks.message(MessageIcon::Warning, tr("Theft!"),
                          formatText(tr("Ihr Buchhalter in %s hat sich mit %d $ davongemacht!"),
                                     city, e.amount));
            money -= e.amount;
            break;
        case EventKind::WarehouseAccident:
            // Unlike the fire, the accident leaves the warehouse standing; only its contents go.
            if (s.hasWarehouse[cur][k] == 0) return false;
            hooks.playSound(SoundEffect::Unfavourable);
            hooks.message(MessageIcon::Warning, tr("Unfall!"),
                          formatText(tr("Bei einem Unfall in Ihrem Lagerhaus in %s ist der gesamte "
                                        "Lagerbestand verloren gegangen!"),
                                     city));
            // The stored surplus is lost; this month's output stays.
            for (int slot = 0; slot < brandSlots; ++slot)
                s.stock[cur][slot][k] = s.capacity[cur][slot][k];
            break;
        case EventKind::DebtRelief: {
            if (!(money < 0)) return false;
            // Pays at most 2000 and never more than the debt. The cast drops the fraction: a
            // balance of -1234.50 receives 1234 and stays at -0.50, while -5000 receives 2000.
            const int amount = money > -2000 ? static_cast<int>(-money) : 2000;
            hooks.playSound(SoundEffect::Favourable);
            hooks.message(
                MessageIcon::Warning, tr("Wirtschaftsförderung"),
                formatText(tr("Die Stadtverwaltung von %s schenkt Ihnen %d Taler, um Ihre "
                              "Schulden zu reduzieren!"),
                           city, amount));
            money += amount;
            break;
        }
        // Reached only by a kind outside the ten enumerators.
        default:
            return false;
    }
    hooks.invalidate();
    return true;
}

}  // namespace volpara
