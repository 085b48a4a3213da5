/*
 * Moves money or beer between two cities of the current firm, one pass over its order slots,
 * changing balances and stocks in place. Both kinds draw on the sending city, whose balance also
 * pays a beer order's freight. An order that falls short changes nothing, stays in its slot and is
 * reported through the game's hooks.
 */
#include "simulation/standing_orders.h"

#include "state/language.h"
#include "state/litres.h"
#include "state/map_catalogue.h"
#include "state/prices.h"
#include "state/text_format.h"

namespace volpara {

namespace {

bool validCity(int k) {
    return k >= 0 && k < cityCount;
}

void reportFailure(Game& game, int slot, const char* caption) {
    game.hooks->message(MessageIcon::Warning, caption,
                        formatText(tr("Ausführung von Auftrag Nr.%d nicht möglich!"), slot + 1));
}

}  // namespace

long long orderFreight(int ratePer100, int amount) {
    // Widened before multiplying, so the product cannot overflow; the division drops the fraction:
    // rate 7 for 250 litres gives 1750 / 100 = 17.
    return static_cast<long long>(ratePer100) * amount / 100;
}

void executeStandingOrders(Game& game) {
    GameState& s = game.state;
    const int cur = s.currentCompany;
    if (cur < 0 || cur >= companyCount) return;
    for (int slot = 0; slot < orderSlots; ++slot) {
        const StandingOrder& order = s.standingOrders[cur][slot];
        // A slot the file could not have held is passed over like a free one.
        if (order.kind < 0 || order.kind > orderMoney || !validCity(order.fromCity) ||
            !validCity(order.toCity) || order.amount < 0)
            continue;
        Money& fromMoney = s.money[cur][order.fromCity];
        if (order.kind == orderMoney) {
            if (fromMoney >= order.amount) {
                fromMoney -= order.amount;
                // Five per cent of every transfer is lost on the way.
                s.money[cur][order.toCity] += transferArrival(order.amount);
            } else {
                reportFailure(game, slot, tr("Zu wenig Geld!"));
            }
            continue;
        }
        // From here the kind is 0..2 and serves directly as the brand index.
        const long long cost =
            orderFreight(transportCost(s, order.fromCity, order.toCity), order.amount);
        int& fromStock = s.stock[cur][order.kind][order.fromCity];
        if (fromStock >= order.amount && fromMoney >= cost) {
            fromStock -= order.amount;
            // Read only after the subtraction above, so an order from a city to itself keeps its
            // stock and just costs the freight.
            int& toStock = s.stock[cur][order.kind][order.toCity];
            toStock = addLitres(toStock, order.amount);
            fromMoney -= cost;
        } else {
            // When both beer and money are short, the caption names the beer.
            reportFailure(game, slot,
                          fromStock < order.amount ? tr("Zu wenig Bier!") : tr("Zu wenig Geld!"));
        }
    }
}

}  // namespace volpara
