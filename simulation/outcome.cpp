#include "simulation/outcome.h"

#include "state/language.h"
#include "state/prices.h"
#include "state/text_format.h"

namespace volpara {

namespace {

void clearFirm(GameState& s, int c) {
    for (int k = 0; k < cityCount; ++k) {
        s.hasWarehouse[c][k] = false;
        s.money[c][k] = 0;
        for (int b = 0; b < brandSlots; ++b) {
            s.capacity[c][b][k] = 0;
            s.stock[c][b][k] = 0;
            s.price[c][b][k] = 0;
            s.lastSupply[c][b][k] = 0;
            s.lastSales[c][b][k] = 0;
            s.productionCost[c][b][k] = 0;
        }
    }
    for (int b = 0; b < brandSlots; ++b) {
        s.brandQuality[c][b] = 0;
        s.brandCostFactor[c][b] = 0;
    }
}

}  // namespace

Money companyValue(const GameState& s, int c) {
    if (c < 0 || c >= companyCount) return 0;
    Money value = 0;
    for (int k = 0; k < cityCount; ++k) {
        if (s.hasWarehouse[c][k]) value += warehouseWorth;
        value += s.money[c][k];
        for (int b = 0; b < brandSlots; ++b) {
            const int capacity = s.capacity[c][b][k];
            if (capacity <= 0) continue;
            value += breweryWorth;
            if (capacity > breweryLitres)
                value += static_cast<Money>(capacity - breweryLitres) * worthPerExtraLitre;
        }
    }
    return value;
}

bool isBankrupt(const GameState& s, int c) {
    if (c < 0 || c >= companyCount) return false;
    // Without a sign bit among the balances (most firms, most months) nothing is in the red, and
    // a NaN balance could not bring the value below zero either: the bits show it unloaded.
    bool anySignBit = false;
    for (int k = 0; k < cityCount; ++k)
        anySignBit |= signBitSet(s.money[c][k]);
    if (!anySignBit) return false;
    // Every other part of the value is zero or more, so while the balances in credit come to
    // more than twice those in the red (none at all, most months) the sum cannot be negative:
    // the margin is far wider than the rounding of a few dozen sums. A broken balance makes
    // the test fail and the sum be taken.
    Money credit = 0;
    Money debt = 0;
    for (int k = 0; k < cityCount; ++k) {
        const Money balance = s.money[c][k];
        if (balance >= 0)
            credit += balance;
        else
            debt -= balance;
    }
    if (debt == 0 || credit > 2 * debt) return false;
    return companyValue(s, c) < 0;
}

int victoryPoints(const GameState& s, int w) {
    long long points = 2 * (200LL - s.monthCounter);
    if (points < 0) points = 0;
    const Money total = companyValue(s, w) * 0.0001_ext + points;
    // A value beyond the int range only comes from an edited file; the points stop there.
    if (total >= 2147483647.0_ext) return 2147483647;
    if (total <= -2147483648.0_ext) return -2147483647 - 1;
    return static_cast<int>(total);
}

void declareBankrupt(Game& game, int c) {
    if (c < 0 || c >= companyCount) return;
    GameState& s = game.state;
    game.hooks->playSound(SoundEffect::Unfavourable);
    game.hooks->message(MessageIcon::Warning, tr("Bankrott!"),
                        formatText(tr("%s's Firma ist Pleite!"), s.companyName[c].c_str()));
    clearFirm(s, c);
    for (auto& order : s.standingOrders[c])
        order.kind = orderFree;
    // The firm stays human, so the computer never takes it over.
    if (s.twoPlayerMode && c == s.currentCompany) {
        s.twoPlayerMode = false;
        if (c == s.player1Company) {
            s.currentCompany = s.player2Company;
            s.selectedCity = s.player2City;
        } else if (c == s.player2Company) {
            s.currentCompany = s.player1Company;
            s.selectedCity = s.player1City;
        }
    }
}

void declareVictory(Game& game, int w) {
    if (w < 0 || w >= companyCount) return;
    GameState& s = game.state;
    GameHooks& hooks = *game.hooks;
    hooks.playSound(SoundEffect::Favourable);
    if (w == s.currentCompany) {
        const int points = victoryPoints(s, w);
        const int map = s.mapNumber;
        const std::string pointsKey = formatText("Punkte%d", map);
        const int best = game.settings.readInt("High", pointsKey, 0);
        hooks.message(
            MessageIcon::Warning, tr("SIEG!"),
            formatText(
                trn("Gratulation, Sie haben das Spiel gewonnen und %d Punkte erreicht!", points),
                points));
        if (points > best) {
            hooks.message(MessageIcon::Warning, "", tr("Neuer Highscore!"));
            game.settings.writeString(
                "High", formatText("map%d", map),
                // German in every language: the settings file is one for all of them.
                formatText("%s aus %s", s.companyName[w].c_str(), s.cityName[w].c_str()));
            game.settings.writeString("High", pointsKey, formatText("%d", points));
        }
    } else {
        hooks.message(
            MessageIcon::Warning, tr("Leider verloren..."),
            formatText(tr("Der Spieler %s hat das Spiel gewonnen!"), s.companyName[w].c_str()));
    }
    clearAllHoldings(s);
    hooks.gameOver();
}

void clearAllHoldings(GameState& s) {
    for (int c = 0; c < companyCount; ++c)
        clearFirm(s, c);
}

}  // namespace volpara
