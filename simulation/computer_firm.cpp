#include "simulation/computer_firm.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "simulation/expansion_steps.h"
#include "state/litres.h"
#include "state/map_catalogue.h"
#include "state/prices.h"

namespace volpara {

namespace {

// Surplus beer goes no farther than this many dollars per 100 litres.
constexpr int shippingReach = 100;

// The cities a city ships to, cheapest first and the lower index first at equal cost.
struct Destinations {
    std::array<int, cityCount> city{};
    int count = 0;
};
using ShippingRoutes = std::array<Destinations, cityCount>;

ShippingRoutes routesOf(const TransportCosts& costs) {
    ShippingRoutes routes;
    for (std::size_t k = 0; k < cityCount; ++k) {
        Destinations& d = routes[k];
        for (int m = 0; m < cityCount; ++m)
            if (costs[k][static_cast<std::size_t>(m)] < shippingReach)
                d.city[static_cast<std::size_t>(d.count++)] = m;
        std::stable_sort(d.city.begin(), d.city.begin() + d.count, [&](int a, int b) {
            return costs[k][static_cast<std::size_t>(a)] < costs[k][static_cast<std::size_t>(b)];
        });
    }
    return routes;
}

// Worked out once per map; an unknown map costs nothing anywhere.
const ShippingRoutes& shippingRoutes(const GameState& s) {
    static const std::array<ShippingRoutes, mapCount + 1> perMap = [] {
        std::array<ShippingRoutes, mapCount + 1> r;
        r[0] = routesOf(TransportCosts{});
        for (int map = 1; map <= mapCount; ++map)
            r[static_cast<std::size_t>(map)] = routesOf(mapDefinition(map)->transportCost);
        return r;
    }();
    return perMap[mapDefinition(s.mapNumber) != nullptr ? static_cast<std::size_t>(s.mapNumber)
                                                        : 0];
}

// Everything in which the two strengths of the computer firms differ.
struct Strategy {
    bool buysWarehouses;
    float newBrandQualityCap;  // 0: no cap
    Extended costFactorOffset;
    bool homeExpansionNeedsFit;
    double homeLimitDivisor;
    double limitDivisor;
    double foundingDistance;
    bool cutsPrices;
};

constexpr Strategy normalStrategy{.buysWarehouses = true,
                                  .newBrandQualityCap = 0.0f,
                                  .costFactorOffset = 1.0_ext,
                                  .homeExpansionNeedsFit = false,
                                  .homeLimitDivisor = 2.0,
                                  .limitDivisor = 2.5,
                                  .foundingDistance = 0.15,
                                  .cutsPrices = false};
constexpr Strategy proStrategy{.buysWarehouses = false,
                               .newBrandQualityCap = 1.6f,
                               .costFactorOffset = 1.2_ext,
                               .homeExpansionNeedsFit = true,
                               .homeLimitDivisor = 3.0,
                               .limitDivisor = 4.0,
                               .foundingDistance = 0.1,
                               .cutsPrices = true};

struct Month {
    GameState& s;
    Random& random;
    const int c;
    const Strategy& strategy;
    const bool pro;
    const PerCity<int>& sellers;
    const TransportCosts& transport = transportCosts(s);
    const ShippingRoutes& routes = shippingRoutes(s);
    Money budget = 0;
    int totalCapacity = 0;
    int totalDemand = 0;

    void spend(int city, Money amount) {
        s.money[c][city] -= amount;
        budget -= amount;
    }

    void takeTotals() {
        Money cash = 0;
        long long capacity = 0;
        long long demand = 0;
        for (int k = 0; k < cityCount; ++k) {
            cash += s.money[c][k];
            demand += s.cityDemand[k];
            for (int b = 0; b < brandSlots; ++b)
                capacity += s.capacity[c][b][k];
        }
        budget = 0.95_ext * cash;
        totalCapacity = addLitres(0, capacity);
        totalDemand = addLitres(0, demand);
    }

    void buyWarehouses() {
        for (int k = 0; k < cityCount; ++k) {
            bool offered = false;
            for (int b = 0; b < brandSlots; ++b)
                offered |= s.lastSupply[c][b][k] > 0;
            const Money cost = warehouseCost(s.cityWages[k]);
            if (offered && !s.hasWarehouse[c][k] && budget >= cost) {
                s.hasWarehouse[c][k] = true;
                spend(k, cost);
            }
        }
    }

    bool wantsSecondBrand() const {
        if (!pro) return totalCapacity > 5000;
        const float q0 = s.brandQuality[c][0];
        return totalDemand / 15 < totalCapacity ||
               ((q0 > 1.2 || q0 < 0.8) && totalDemand / 30 < totalCapacity);
    }

    bool wantsThirdBrand() const {
        return pro ? totalDemand / 10 < totalCapacity : totalCapacity > 10000;
    }

    int highestWageCity() const {
        int best = 0;
        for (int k = 1; k < cityCount; ++k)
            if (s.cityWages[k] > s.cityWages[best]) best = k;
        return best;
    }

    static bool differs(float q, float other) {
        return q > other + 0.05_ext || q < other - 0.05_ext;
    }

    // Develops a brand for `slot`; the draws are spent whether or not it is bought.
    void developBrand(int slot) {
        const int city = pro ? random(10) : highestWageCity();
        const float wage = s.cityWages[city];
        const Money cost = brandOfferCost(random(brandOfferDraws), wage);
        if (cost >= budget) {
            budget = 0;  // no building or expansion this month either
            return;
        }
        float q = static_cast<float>(wage - 0.15_ext + 0.01_ext * random(30));
        if (q < 0.5) q = 0.5f;
        if (strategy.newBrandQualityCap != 0 && q > strategy.newBrandQualityCap)
            q = strategy.newBrandQualityCap;
        const float cf = static_cast<float>((3.0_ext * q - strategy.costFactorOffset) / wage -
                                            0.05_ext + 0.001_ext * random(100));
        bool fresh = differs(q, s.brandQuality[c][0]);
        if (slot == 2) fresh = fresh && differs(q, s.brandQuality[c][1]);
        if (!fresh) return;
        s.brandQuality[c][slot] = q;
        s.brandCostFactor[c][slot] = cf;
        spend(city, cost);
        for (int k = 0; k < cityCount; ++k)
            s.price[c][slot][k] = openingPrice(q);
    }

    // 100-litre steps while the budget lasts; a step it cannot pay ends the buying.
    long long buyExpansionSteps(int city) {
        const Money step = expansionStepCost(s.cityWages[city]);
        if (!(budget > 1500 && budget >= step && step > 0)) return 0;
        if ((budget - 1500) / step > 1e6_ext) {
            // Only an edited file holds such a fortune; buy it all at once rather than step by
            // step for hours.
            // As many as the loop would buy: each step starts above 1500 and can be paid.
            const Money bulk =
                std::min(extendedCeil((budget - 1500) / step), extendedFloor(budget / step));
            spend(city, bulk * step);
            return bulk > 1e9_ext ? 1000000000LL : static_cast<long long>(bulk);
        }
        if (const auto bought = stepsInClosedForm(budget, s.money[c][city], step)) {
            budget = bought->left;
            s.money[c][city] = bought->balance;
            return bought->steps;
        }
        // Step by step as the rules count, in locals: the same sums, without storing and
        // reloading both balances on every step.
        Money left = budget;
        Money balance = s.money[c][city];
        long long steps = 0;
        while (left > 1500 && left >= step) {
            left -= step;
            balance -= step;
            ++steps;
        }
        budget = left;
        s.money[c][city] = balance;
        return steps;
    }

    void expandHome() {
        if (strategy.homeExpansionNeedsFit &&
            !(std::fabs(static_cast<double>(s.cityWages[c]) - s.brandQuality[c][0]) <= 0.14))
            return;
        const int capacity = s.capacity[c][0][c];
        // Judged once on last month's figures: once it holds, the firm buys until the budget
        // is spent down to 1500.
        if (s.lastSales[c][0][c] < capacity ||
            !(capacity < s.cityDemand[c] / strategy.homeLimitDivisor))
            return;
        const long long steps = buyExpansionSteps(c);
        s.capacity[c][0][c] = addLitres(capacity, expansionStepLitres * steps);
        s.stock[c][0][c] = addLitres(s.stock[c][0][c], expansionStepLitres * steps);
    }

    void expandSoldOutBreweries() {
        for (int k = 0; k < cityCount; ++k) {
            for (int b = 0; b < brandSlots; ++b) {
                const int capacity = s.capacity[c][b][k];
                if (capacity <= 0 || s.brandQuality[c][b] == 0 || s.lastSales[c][b][k] < capacity ||
                    !(capacity < s.cityDemand[k] / strategy.limitDivisor))
                    continue;
                const long long steps = buyExpansionSteps(k);
                s.capacity[c][b][k] = addLitres(capacity, expansionStepLitres * steps);
                s.stock[c][b][k] = addLitres(s.stock[c][b][k], expansionStepLitres * steps);
            }
        }
    }

    void foundBreweries() {
        for (int k = 0; k < cityCount; ++k) {
            for (int b = 0; b < brandSlots; ++b) {
                const float q = s.brandQuality[c][b];
                if (std::fabs(static_cast<double>(s.cityWages[k]) - q) <
                        strategy.foundingDistance &&
                    budget > 19000 && s.capacity[c][b][k] == 0 && q != 0) {
                    spend(k, breweryCost(s.cityWages[k]));
                    s.capacity[c][b][k] = breweryLitres;
                    s.stock[c][b][k] = addLitres(s.stock[c][b][k], breweryLitres);
                }
            }
        }
    }

    // To the cheapest city within reach that is short of the brand and whose wage level fits
    // it, until the city's surplus is gone or no such city is left. A city that was passed over
    // or filled stays as it is, so one walk through the cities in order of cost finds them all.
    void shipSurplus(int k, int b) {
        PerCity<int>& stock = s.stock[c][b];
        if (!(stock[k] > s.cityDemand[k])) return;
        const float q = s.brandQuality[c][b];
        const std::array<int, cityCount>& costFrom = transport[static_cast<std::size_t>(k)];
        const Destinations& destinations = routes[static_cast<std::size_t>(k)];
        // The sums as the rules count them, in a local rather than stored after every load.
        Money balance = s.money[c][k];
        bool shipped = false;
        for (int i = 0; i < destinations.count; ++i) {
            const int m = destinations.city[static_cast<std::size_t>(i)];
            if (!(stock[m] < s.cityDemand[m])) continue;
            const double fit = static_cast<double>(s.cityWages[m]) - q;
            if (!(fit > -0.35 && fit < 0.35)) continue;
            long long amount = static_cast<long long>(stock[k]) - s.cityDemand[k];
            const long long shortfall = static_cast<long long>(s.cityDemand[m]) - stock[m];
            if (shortfall < amount) amount = shortfall;
            stock[m] = addLitres(stock[m], amount);
            balance -=
                static_cast<Money>(costFrom[static_cast<std::size_t>(m)]) * amount * 0.01_ext;
            shipped = true;
            stock[k] = addLitres(stock[k], -amount);
            if (!(stock[k] > s.cityDemand[k])) break;
        }
        if (shipped) s.money[c][k] = balance;
    }

    // Other firms' brand slots that sold in the city last month.
    int competitorsIn(int k) const {
        int competitors = sellers[k];
        for (int slot = 0; slot < brandSlots; ++slot)
            competitors -= s.lastSales[c][slot][k] > 0;
        return competitors;
    }

    void setPrice(int k, int b, int competitors) {
        float& price = s.price[c][b][k];
        const float q = s.brandQuality[c][b];
        if (competitors == 0) {
            price = openingPrice(q);
            return;
        }
        const int sales = s.lastSales[c][b][k];
        const int supply = s.lastSupply[c][b][k];
        const int demand = s.cityDemand[k];
        if (strategy.cutsPrices && static_cast<long long>(sales) + 500 < supply && sales < demand &&
            sales < demand / 3 &&
            static_cast<Extended>(s.cityWages[k]) * s.brandCostFactor[c][b] < price - 0.35_ext)
            price = static_cast<float>(price - 0.05_ext);
        if (static_cast<long long>(sales) == static_cast<long long>(supply) - 100 &&
            3.0_ext * q > price)
            price = static_cast<float>(price + 0.15_ext);
    }

    // Each city in the red draws on the cities in credit in order until it is out of it. The
    // debtor's balance is kept in a local meanwhile: the same sums, and no city draws on itself.
    // The cities in credit and those in the red are kept as bits, updated as balances move, so
    // each balance is loaded once to sort it and then only where it is drawn on.
    void coverDebts() {
        PerCity<Money>& money = s.money[c];
        unsigned credit = 0;
        unsigned debt = 0;
        for (int m = 0; m < cityCount; ++m) {
            const Money balance = money[m];
            credit |= static_cast<unsigned>(balance > 0) << m;
            debt |= static_cast<unsigned>(balance < 0) << m;
        }
        while (debt != 0) {
            const int l = std::countr_zero(debt);
            debt &= debt - 1;
            Money debtor = money[l];
            // A debtor is not in credit, so it never meets itself.
            for (unsigned rest = credit; rest != 0 && debtor < 0; rest &= rest - 1) {
                const int m = std::countr_zero(rest);
                // A branch rather than a select: taking all of a small credit then waits only on
                // the comparison's prediction, not on the division.
                const Money need = -debtor / transferArrivesShare;
                float x;
                if (money[m] < need) [[unlikely]]
                    x = static_cast<float>(money[m]);
                else
                    x = static_cast<float>(need);
                debtor += transferArrivesShare * x;
                const Money left = money[m] - x;
                money[m] = left;
                if (!(left > 0)) {
                    credit &= ~(1u << m);
                    // Drawn below zero before its own turn, it draws on the others in turn.
                    if (m > l && left < 0) debt |= 1u << m;
                }
            }
            money[l] = debtor;
            if (debtor > 0) credit |= 1u << l;
        }
    }

    void run() {
        takeTotals();
        if (strategy.buysWarehouses) buyWarehouses();
        if (wantsSecondBrand() && s.brandQuality[c][1] == 0) developBrand(1);
        if (wantsThirdBrand() && s.brandQuality[c][2] == 0) developBrand(2);
        if (budget > 0) {
            expandHome();
            expandSoldOutBreweries();
            foundBreweries();
        }
        for (int k = 0; k < cityCount; ++k) {
            const int competitors = competitorsIn(k);
            for (int b = 0; b < brandSlots; ++b) {
                shipSurplus(k, b);
                setPrice(k, b, competitors);
            }
        }
        coverDebts();
    }
};

}  // namespace

PerCity<int> sellersPerCity(const GameState& s) {
    PerCity<int> sellers{};
    for (int c = 0; c < companyCount; ++c)
        for (int b = 0; b < brandSlots; ++b)
            for (int k = 0; k < cityCount; ++k)
                sellers[k] += s.lastSales[c][b][k] > 0;
    return sellers;
}

void runComputerFirm(GameState& s, Random& random, int company, const PerCity<int>& sellers) {
    if (company < 0 || company >= companyCount) return;
    const bool pro = s.proMode;
    Month month{s, random, company, pro ? proStrategy : normalStrategy, pro, sellers};
    month.run();
}

void runComputerFirm(GameState& s, Random& random, int company) {
    runComputerFirm(s, random, company, sellersPerCity(s));
}

}  // namespace volpara
