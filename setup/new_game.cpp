/*
 * Turns the new-game options into a complete starting state and words the takeover messages.
 * startNewGame works in a fixed order: options and map names, then the players' firms and names,
 * then the map's figures, then every firm's accounts and breweries. One index serves as firm and
 * home city throughout, so firm 4 brews in city 4. takeoverMessages reads the finished state and
 * so must run after startNewGame.
 */
#include "setup/new_game.h"

#include <utility>

#include "setup/names.h"
#include "state/language.h"
#include "state/map_catalogue.h"
#include "state/prices.h"
#include "state/text_format.h"

namespace volpara {
namespace {

// A name of blanks alone would be saved as an empty line and shift the whole file, so only
// a name with something in it replaces the firm's default.
void takePlayerName(GameState& s, int company, const std::string& typed) {
    const std::string name = playerNameFromTyped(typed);
    if (!name.empty()) s.companyName[company] = name;
}

}  // namespace

// The cut comes before the cleaning, so leading blanks count towards the limit: 59 blanks followed
// by a name give an empty result, and the firm keeps its default.
std::string playerNameFromTyped(const std::string& typed) {
    return cleanPlayerName(firstCharacters(typed, typedNameLimit));
}

void startNewGame(GameState& s, UiFlags& ui, Random& random, const NewGameOptions& d) {
    s.twoPlayerMode = d.twoPlayers;
    // Any number other than 2 or 3 becomes map 1, so the lookups below only see 1 to 3.
    s.mapNumber = d.map == 2 ? 2 : d.map == 3 ? 3 : 1;
    s.proMode = d.proMode;
    s.buildTimesEnabled = d.buildTimes;
    s.eventsEnabled = d.events;
    ui.gameRunning = true;
    // Needs mapNumber, and must precede takePlayerName, or the map's firm names would replace the
    // typed ones.
    loadMapNames(s);

    s.currentCompany = random(companyCount);
    s.selectedCity = s.currentCompany;
    s.player1Company = s.currentCompany;
    s.player1City = s.currentCompany;
    s.player2Company = -1;
    s.player2City = -1;
    takePlayerName(s, s.player1Company, d.player1Name);

    if (s.twoPlayerMode) {
        do {
            s.player2Company = random(companyCount);
        } while (s.player2Company == s.player1Company);
        s.player2City = s.player2Company;
        takePlayerName(s, s.player2Company, d.player2Name);
        // Player one always holds the lower firm index and moves first, under their own name.
        if (s.player1Company > s.player2Company) {
            // The names are already stored under the drawn firms, so they move with the indices.
            // If player one draws 7 and player two 3, player one ends with firm 3 and the name
            // typed for it.
            std::swap(s.companyName[s.player1Company], s.companyName[s.player2Company]);
            std::swap(s.player1Company, s.player2Company);
            std::swap(s.player1City, s.player2City);
        }
    }

    s.brandOfferUsed.fill(false);
    s.monthCounter = 1;

    const MapDefinition& map = *mapDefinition(s.mapNumber);
    for (int k = 0; k < cityCount; ++k) {
        const MapRow& row = map.rows[static_cast<std::size_t>(k)];
        s.cityWages[k] = row.cityWages;
        s.cityDemand[k] = row.cityDemand;
        s.brandQuality[k][0] = row.brandQuality;
        s.brandCostFactor[k][0] = row.brandCostFactor;
    }

    for (int c = 0; c < companyCount; ++c) {
        const bool strongComputer = s.proMode && !isHuman(s, c);
        for (int k = 0; k < cityCount; ++k) {
            s.price[c][0][k] = openingPrice(s.brandQuality[c][0]);
            s.hasWarehouse[c][k] = strongComputer;
            s.money[c][k] = 0;
            s.standingOrders[c][k].kind = orderFree;  // k counts the ten order slots here
            for (int b = 0; b < brandSlots; ++b) {
                s.capacity[c][b][k] = 0;
                s.lastSupply[c][b][k] = 0;
                s.stock[c][b][k] = 0;
                s.productionCost[c][b][k] = 0;
                s.lastSales[c][b][k] = 0;
                s.underConstruction[c][b][k] = {};
            }
        }
        // Must follow the city loop, which has just zeroed the home city's money, capacity and
        // stock.
        s.money[c][c] = strongComputer ? strongComputerStartingMoney : startingMoney;
        s.capacity[c][0][c] = breweryLitres;
        s.stock[c][0][c] = breweryLitres;
        // Quality 0 marks a brand slot as free.
        s.brandQuality[c][1] = 0;
        s.brandQuality[c][2] = 0;
    }

    // The swap above leaves currentCompany at the first draw, 7 in that example, so the turn is
    // handed to player one's firm, 3.
    if (s.twoPlayerMode) {
        s.currentCompany = s.player1Company;
        s.selectedCity = s.player1City;
    }
}

std::vector<std::string> takeoverMessages(const GameState& s) {
    const auto takeover = [&](int c) {
        return formatText(tr("%s übernimmt die %s-Brauerei in %s"), s.companyName[c].c_str(),
                          s.brandName[c][0].c_str(), s.cityName[c].c_str());
    };
    if (s.twoPlayerMode) return {takeover(s.player1Company), takeover(s.player2Company)};
    const int c = s.currentCompany;
    return {formatText(tr("Sie übernehmen die %s-Brauerei in %s"), s.brandName[c][0].c_str(),
                       s.cityName[c].c_str())};
}

}  // namespace volpara
