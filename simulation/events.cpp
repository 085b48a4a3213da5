/*
 * Once a month at most, draws a random event for the current company and, if its condition holds,
 * announces it and changes the game state. A constant table holds each kind's draws, condition,
 * sound, texts and effect as captureless functions, so the code that draws and applies events
 * needs no case for a particular kind. The monthly roll picks a kind and its parameters, then
 * hands them to the applying function, which checks them, bundles them with the state and runs the
 * row. Condition, message and effect share that bundle, so the order in which message and effect
 * run matters.
 */
#include "simulation/events.h"

#include "state/language.h"
#include "state/litres.h"
#include "state/text_format.h"

namespace volpara {

namespace {

// One draw of an event, as the generator makes it.
enum class Draw { None, City, Slot, Amount };

// An event striking the current firm: what its condition, effect and message read.
struct Strike {
    GameState& s;
    int cur;
    int k;  // the drawn city
    int b;  // the drawn brand slot
    // Only the inheritance and the embezzlement read this; other kinds ignore it.
    int amount;
    // A reference into the state, so an effect that changes it changes the balance itself, and a
    // message built afterwards would read the new balance.
    Money& money;  // the firm's account in the city
    // Both names are borrowed from strings in the state and stay valid only while those strings
    // are unchanged; no effect touches them.
    const char* city;
    const char* brand;
};

// The help from "Wirtschaftsförderung" when in debt: the debt, at most 2000.
int debtRelief(const Money& money) {
    // Expects a negative balance, which the row's condition ensures. The cast drops any fraction:
    // a balance of -350.75 yields 350 and leaves -0.75, while -5000 yields 2000 and leaves -3000.
    return money > -2000 ? static_cast<int>(-money) : 2000;
}

// One row per event kind, in the order of the draw: its draws after the kind, whether it
// strikes, its sound and message, and what it changes. Most effects follow the message; those
// marked `effectFirst` happen before the news arrives.
struct EventRow {
    EventKind kind;
    // A row that names a single draw leaves the second at None, the zero value, which takes
    // nothing from the generator.
    Draw draws[2];
    bool (*strikes)(const Strike&);
    SoundEffect sound;
    const char* caption;
    std::string (*message)(const Strike&);
    void (*effect)(Strike&);
    bool effectFirst = false;
};

constexpr auto always = [](const Strike&) { return true; };

constexpr EventRow eventRows[] = {
    {EventKind::WarehouseFire,
     {Draw::City},
     [](const Strike& x) { return x.s.hasWarehouse[x.cur][x.k]; },
     SoundEffect::Unfavourable,
     N_("Feuer!"),
     [](const Strike& x) {
         return formatText(tr("Ihr Lagerhaus in %s ist leider abgebrannt!"), x.city);
     },
     // The stored beer burns with the warehouse.
     [](Strike& x) {
         // Stock above the brewery's capacity counts as stored: with 1500 in stock and a capacity
         // of 1000, 500 burn. Stock at or below capacity is untouched.
         for (int slot = 0; slot < brandSlots; ++slot)
             if (x.s.stock[x.cur][slot][x.k] > x.s.capacity[x.cur][slot][x.k])
                 x.s.stock[x.cur][slot][x.k] = x.s.capacity[x.cur][slot][x.k];
         x.s.hasWarehouse[x.cur][x.k] = false;
     },
     true},
    {EventKind::Inheritance,
     {Draw::Amount, Draw::City},
     always,
     SoundEffect::Favourable,
     N_("Erbschaft!"),
     [](const Strike& x) {
         return formatText(tr("Ein Bier-Fanatiker aus %s vererbt Ihnen %d $!"), x.city, x.amount);
     },
     [](Strike& x) { x.money += x.amount; }},
    {EventKind::BreweryFire,
     {Draw::City, Draw::Slot},
     [](const Strike& x) { return x.s.capacity[x.cur][x.b][x.k] >= 1000; },
     SoundEffect::Unfavourable,
     N_("Feuer!"),
     [](const Strike& x) {
         return formatText(tr("Bei einem Feuer ist ein Teil der %s-Brauerei in %s abgebrannt. "
                              "Eine Kapazität von 300 l ging verloren!"),
                           x.brand, x.city);
     },
     [](Strike& x) {
         // The condition asks for at least 1000, so at least 700 remain and the plain subtraction
         // cannot take the capacity below zero.
         x.s.capacity[x.cur][x.b][x.k] -= 300;
         x.s.stock[x.cur][x.b][x.k] = addLitres(x.s.stock[x.cur][x.b][x.k], -300);
     }},
    {EventKind::CheaperProcess,
     {Draw::Slot},
     [](const Strike& x) {
         // A quality of zero marks a slot without a brand, so an undeveloped brand is never
         // improved.
         const float quality = x.s.brandQuality[x.cur][x.b];
         return quality > 0 &&
                static_cast<Extended>(x.s.brandCostFactor[x.cur][x.b]) * quality < 3.0_ext;
     },
     SoundEffect::Favourable,
     N_("Fortschritt!"),
     [](const Strike& x) {
         return formatText(tr("Sie entwickeln ein neues Produktionsverfahren, mit dem der "
                              "Kostenfaktor der Marke %s um 0.01 gesenkt wird!"),
                           x.brand);
     },
     [](Strike& x) {
         float& factor = x.s.brandCostFactor[x.cur][x.b];
         // Subtracts in extended precision and rounds to float once, when storing.
         factor = static_cast<float>(factor - 0.01_ext);
     }},
    {EventKind::Epidemic,
     {Draw::City},
     [](const Strike& x) {
         const auto& capacity = x.s.capacity[x.cur];
         // Widened before adding, since the sum of three int capacities could overflow an int.
         return static_cast<long long>(capacity[0][x.k]) + capacity[1][x.k] + capacity[2][x.k] > 0;
     },
     SoundEffect::Unfavourable,
     N_("Epidemie!"),
     [](const Strike& x) {
         return formatText(
             tr("Ihre Arbeiter in %s müssen diesen Monat wegen einer Epidemie zu Hause bleiben!"),
             x.city);
     },
     // The month's output is taken back and its cost refunded.
     [](Strike& x) {
         for (int slot = 0; slot < brandSlots; ++slot) {
             x.s.stock[x.cur][slot][x.k] =
                 addLitres(x.s.stock[x.cur][slot][x.k], -x.s.capacity[x.cur][slot][x.k]);
             x.money += x.s.productionCost[x.cur][slot][x.k];
         }
     }},
    {EventKind::CapacityGain,
     {Draw::Slot, Draw::City},
     [](const Strike& x) { return x.s.capacity[x.cur][x.b][x.k] > 0; },
     SoundEffect::Favourable,
     N_("Fortschritt!"),
     [](const Strike& x) {
         return formatText(
             tr("Ihre Techniker konnten die Kapazität der %s-Brauerei in %s um 200 l steigern!"),
             x.brand, x.city);
     },
     [](Strike& x) {
         x.s.capacity[x.cur][x.b][x.k] = addLitres(x.s.capacity[x.cur][x.b][x.k], 200);
         // Stock grows along with capacity, so the gain can already be sold this month.
         x.s.stock[x.cur][x.b][x.k] = addLitres(x.s.stock[x.cur][x.b][x.k], 200);
     }},
    {EventKind::WarehouseGift,
     {Draw::City},
     [](const Strike& x) { return !x.s.hasWarehouse[x.cur][x.k]; },
     SoundEffect::Favourable,
     N_("Wirtschaftsförderung"),
     [](const Strike& x) {
         return formatText(tr("Die Stadtverwaltung in %s schenkt Ihnen ein Lagerhaus!"), x.city);
     },
     [](Strike& x) { x.s.hasWarehouse[x.cur][x.k] = true; }},
    {EventKind::Embezzlement,
     {Draw::City, Draw::Amount},
     [](const Strike& x) { return x.money > x.amount; },
     SoundEffect::Unfavourable,
     N_("Theft!"),
     [](const Strike& x) {
         return formatText(tr("Ihr Buchhalter in %s hat sich mit %d $ davongemacht!"), x.city,
                           x.amount);
     },
     [](Strike& x) { x.money -= x.amount; }},
    {EventKind::WarehouseAccident,
     {Draw::City},
     [](const Strike& x) { return x.s.hasWarehouse[x.cur][x.k]; },
     SoundEffect::Unfavourable,
     N_("Unfall!"),
     [](const Strike& x) {
         return formatText(tr("Bei einem Unfall in Ihrem Lagerhaus in %s ist der gesamte "
                              "Lagerbestand verloren gegangen!"),
                           x.city);
     },
     // The stored surplus is lost; this month's output stays.
     [](Strike& x) {
         for (int slot = 0; slot < brandSlots; ++slot)
             x.s.stock[x.cur][slot][x.k] = x.s.capacity[x.cur][slot][x.k];
     }},
    {EventKind::DebtRelief,
     {Draw::City},
     [](const Strike& x) { return x.money < 0; },
     SoundEffect::Favourable,
     N_("Wirtschaftsförderung"),
     [](const Strike& x) {
         return formatText(tr("Die Stadtverwaltung von %s schenkt Ihnen %d Taler, um Ihre "
                              "Schulden zu reduzieren!"),
                           x.city, debtRelief(x.money));
     },
     [](Strike& x) { x.money += debtRelief(x.money); }},
};

// Both functions below index the table by the kind's number, so a row out of place or missing
// would apply the wrong event. This turns such a slip into a build error.
static_assert([] {
    for (std::size_t i = 0; i < std::size(eventRows); ++i)
        if (static_cast<std::size_t>(eventRows[i].kind) != i) return false;
    return std::size(eventRows) == eventKindCount;
}());

RandomEvent drawEvent(Random& random) {
    RandomEvent e;
    e.kind = static_cast<EventKind>(random(eventKindCount));
    // The order within a row is part of the random sequence: a brewery fire draws city then slot,
    // a capacity gain slot then city. Swapping them would change what a given generator state
    // produces.
    for (const Draw draw : eventRows[static_cast<std::size_t>(e.kind)].draws) {
        switch (draw) {
            case Draw::City:
                e.city = random(cityCount);
                break;
            case Draw::Slot:
                e.slot = random(brandSlots);
                break;
            case Draw::Amount:
                // From 300 to 999.
                e.amount = random(700) + 300;
                break;
            case Draw::None:
                break;
        }
    }
    return e;
}

}  // namespace

void runRandomEvent(Game& game) {
    const int month = game.state.monthCounter;
    // One chance in 3 before month 10, in 6 from month 10 to 29 and in 8 from month 30. Real
    // events are rarer, because a drawn event whose condition fails is dropped without another
    // draw.
    const int chance = month < 10 ? 3 : month < 30 ? 6 : 8;
    if (game.random(chance) != 0) return;
    applyRandomEvent(game, drawEvent(game.random));
}

bool applyRandomEvent(Game& game, const RandomEvent& e) {
    GameState& s = game.state;
    const int cur = s.currentCompany;
    const int k = e.city;
    const int b = e.slot;
    const auto kind = static_cast<std::size_t>(e.kind);
    // City and slot must be in range even for kinds that use neither, because the bundle below
    // binds the balance and both names before the row is consulted.
    if (cur < 0 || cur >= companyCount || k < 0 || k >= cityCount || b < 0 || b >= brandSlots ||
        kind >= std::size(eventRows))
        return false;
    const EventRow& row = eventRows[kind];
    Strike strike{.s = s,
                  .cur = cur,
                  .k = k,
                  .b = b,
                  .amount = e.amount,
                  .money = s.money[cur][k],
                  .city = s.cityName[k].c_str(),
                  .brand = s.brandName[cur][b].c_str()};
    // Nothing has been played, shown or changed at this point, so false means the state is as it
    // was.
    if (!row.strikes(strike)) return false;

    GameHooks& hooks = *game.hooks;
    hooks.playSound(row.sound);
    if (row.effectFirst) row.effect(strike);
    // The text is built before most effects because it may read what they change: with a debt of
    // 500, the relief message says 500, but after the effect it would say 0.
    hooks.message(MessageIcon::Warning, tr(row.caption), row.message(strike));
    if (!row.effectFirst) row.effect(strike);
    hooks.invalidate();
    return true;
}

}  // namespace volpara
