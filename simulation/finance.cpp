#include "simulation/finance.h"

#include <cstring>

#include "state/litres.h"

namespace volpara {

void settleAccounts(GameState& s, Random& random) {
    for (int c = 0; c < companyCount; ++c) {
        for (int k = 0; k < cityCount; ++k) {
            // Kept in a local through the brands: the same sums, without a store and reload
            // of the balance between them.
            Money balance = s.money[c][k];
            bool booked = false;
            for (int b = 0; b < brandSlots; ++b) {
                const int capacity = s.capacity[c][b][k];
                if (capacity != 0 || s.lastSales[c][b][k] != 0) {
                    booked = true;
                    const Money cost =
                        static_cast<Money>(capacity) * s.cityWages[k] * s.brandCostFactor[c][b];
                    s.productionCost[c][b][k] = cost;
                    balance -= cost;
                    balance += static_cast<Money>(s.lastSales[c][b][k]) * s.price[c][b][k];
                } else {
                    // Nothing brewed and nothing sold books nothing; most cells are like this.
                    // Cleared bytewise: an x87 zero stored and loaded again stalls every cell.
                    std::memset(static_cast<void*>(&s.productionCost[c][b][k]), 0, sizeof(Money));
                }
                int& stock = s.stock[c][b][k];
                // Without a warehouse whatever was left, brought in included, is poured away.
                stock = s.hasWarehouse[c][k] ? addLitres(stock, capacity) : capacity;
            }
            // An untouched balance is not stored back: an extended store is dear.
            if (balance < 0) {
                balance *= 1.15_ext;
                booked = true;
            }
            if (booked) s.money[c][k] = balance;
        }
        // City c's wage moves after firm c, so later firms already pay the new level.
        const int step = random(5) - 2;
        s.cityWages[c] = static_cast<float>(s.cityWages[c] + step * 0.01_ext);
    }
}

void advanceConstruction(GameState& s, int c) {
    if (c < 0 || c >= companyCount) return;
    for (int k = 0; k < cityCount; ++k) {
        for (int b = 0; b < brandSlots; ++b) {
            auto& stages = s.underConstruction[c][b][k];
            s.capacity[c][b][k] = addLitres(s.capacity[c][b][k], stages[0]);
            s.stock[c][b][k] = addLitres(s.stock[c][b][k], stages[0]);
            stages[0] = stages[1];
            stages[1] = stages[2];
            stages[2] = 0;
        }
    }
}

}  // namespace volpara
