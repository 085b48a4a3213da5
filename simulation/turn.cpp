#include "simulation/turn.h"

#include <climits>

#include "simulation/computer_firm.h"
#include "simulation/events.h"
#include "simulation/finance.h"
#include "simulation/market.h"
#include "simulation/month_record.h"
#include "simulation/outcome.h"
#include "simulation/standing_orders.h"

namespace volpara {

double totalDemand(const GameState& s) {
    double total = 0;
    for (int k = 0; k < cityCount; ++k)
        total += s.cityDemand[k];
    return total;
}

namespace {

long long sumOverBrandsAndCities(const PerBrandCity<int>& table, int c) {
    if (c < 0 || c >= companyCount) return 0;
    long long sum = 0;
    for (int b = 0; b < brandSlots; ++b)
        for (int k = 0; k < cityCount; ++k)
            sum += table[c][b][k];
    return sum;
}

}  // namespace

long long firmSales(const GameState& s, int c) {
    return sumOverBrandsAndCities(s.lastSales, c);
}

long long firmCapacity(const GameState& s, int c) {
    return sumOverBrandsAndCities(s.capacity, c);
}

float marketShare(const GameState& s, int c, double total) {
    if (c < 0 || c >= companyCount || total <= 0) return 0;
    return static_cast<float>(static_cast<double>(firmSales(s, c)) / total * 100);
}

namespace {

constexpr float winningShare = 60.0f;

enum class Press { Continues, Ends };

// Returns whether the press ends here: only when a two-player game loses a player.
Press testPresserBankruptcy(Game& game) {
    GameState& s = game.state;
    if (!isBankrupt(s, s.currentCompany)) return Press::Continues;
    const bool twoPlayers = s.twoPlayerMode;
    declareBankrupt(game, s.currentCompany);
    if (!twoPlayers) return Press::Continues;  // the emptied firm plays on alone
    game.hooks->updateWindowTitle();
    game.hooks->invalidate();
    return Press::Ends;
}

Press testPresserVictory(Game& game, double demand) {
    GameState& s = game.state;
    if (!(marketShare(s, s.currentCompany, demand) >= winningShare)) return Press::Continues;
    declareVictory(game, s.currentCompany);
    return Press::Ends;
}

void runComputerFirms(Game& game) {
    const PerCity<int> sellers = sellersPerCity(game.state);
    for (int c = 0; c < companyCount; ++c)
        if (!isHuman(game.state, c)) runComputerFirm(game.state, game.random, c, sellers);
}

// The lowest-indexed computer firm at 60 % wins; those after it are not tested.
Press testComputerFirms(Game& game, double demand) {
    GameState& s = game.state;
    for (int c = 0; c < companyCount; ++c) {
        if (isHuman(s, c)) continue;
        if (isBankrupt(s, c)) declareBankrupt(game, c);
        if (marketShare(s, c, demand) >= winningShare) {
            declareVictory(game, c);
            return Press::Ends;
        }
    }
    return Press::Continues;
}

void advanceCalendar(Game& game) {
    GameState& s = game.state;
    // An edited file may hold the last month an int can count; the calendar stops there.
    if (s.monthCounter < INT_MAX) ++s.monthCounter;
    s.brandOfferUsed.fill(false);
    game.hooks->updateWindowTitle();
}

// The start of a human player's turn, after the month or at the handover: the construction
// pipeline, a random event, the standing orders, the standings, then a repaint.
void startHumanTurn(Game& game) {
    GameState& s = game.state;
    if (s.buildTimesEnabled) advanceConstruction(s, s.currentCompany);
    if (s.eventsEnabled) runRandomEvent(game);
    executeStandingOrders(game);
    if (game.ui.showStandings) game.hooks->showStandingsDialog();
    game.hooks->invalidate();
    game.hooks->humanTurnStarted();
}

// Player one's press hands over without a month passing; player two's press runs it.
Press handOver(Game& game) {
    GameState& s = game.state;
    if (s.currentCompany == s.player1Company) {
        s.player1City = s.selectedCity;
        s.currentCompany = s.player2Company;
        s.selectedCity = s.player2City;
        game.hooks->updateWindowTitle();
        startHumanTurn(game);
        return Press::Ends;
    }
    s.player2City = s.selectedCity;
    s.currentCompany = s.player1Company;
    s.selectedCity = s.player1City;
    return Press::Continues;
}

}  // namespace

void endTurn(Game& game) {
    GameState& s = game.state;
    game.hooks->playSound(SoundEffect::NextRound);
    if (testPresserBankruptcy(game) == Press::Ends) return;
    const double demand = totalDemand(s);
    if (testPresserVictory(game, demand) == Press::Ends) return;
    if (s.twoPlayerMode && handOver(game) == Press::Ends) return;
    runComputerFirms(game);
    if (testComputerFirms(game, demand) == Press::Ends) return;
    runMarket(s);
    settleAccounts(s, game.random);
    advanceCalendar(game);
    startHumanTurn(game);
    // What the standings just showed is the month's record.
    recordMonth(s, game.history);
}

}  // namespace volpara
