#include "simulation/market.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>

namespace volpara {

namespace {

constexpr int qualityClasses = 7;
constexpr int priceClasses = 10;

// Rows: quality class (nearest first); columns: price class (dearest first).
constexpr std::array<std::array<int, priceClasses>, qualityClasses> scoreTable = {{
    {2, 6, 10, 15, 25, 40, 70, 100, 160, 200},
    {1, 4, 8, 12, 19, 30, 50, 80, 110, 180},
    {1, 3, 6, 9, 14, 23, 35, 55, 90, 150},
    {0, 2, 5, 7, 12, 19, 28, 43, 65, 110},
    {0, 1, 3, 5, 9, 13, 20, 32, 48, 80},
    {0, 0, 2, 4, 7, 10, 15, 22, 38, 54},
    {0, 0, 1, 2, 5, 7, 12, 18, 28, 39},
}};
static_assert(scoreTable.size() == 7 && scoreTable[0].size() == 10);

// Upper limits of quality classes 0..5 (exclusive); class 6 runs up to qualityReach.
constexpr double qualityReach = 0.35;
constexpr std::array<double, qualityClasses - 1> qualityLimits = {0.05, 0.10, 0.15,
                                                                  0.20, 0.25, 0.30};
// Lower limits (exclusive) of price classes 0..8; class 9 is everything up to 0.3.
constexpr std::array<double, priceClasses - 1> priceLimits = {1.1, 1.0, 0.9, 0.8, 0.7,
                                                              0.6, 0.5, 0.4, 0.3};

int qualityClass(double d) {
    int cls = 0;
    while (cls < qualityClasses - 1 && d >= qualityLimits[static_cast<std::size_t>(cls)])
        ++cls;
    return cls;
}

int priceClass(double r) {
    int cls = 0;
    while (cls < priceClasses - 1 && r <= priceLimits[static_cast<std::size_t>(cls)])
        ++cls;
    return cls;
}

inline int scoreOf(float qualityDistance, float priceRatio) {
    // Promoted to double on purpose: the limits are the decimal values, not their floats.
    double d = qualityDistance;
    const double r = priceRatio;
    if (d < 0) d = -d;
    if (!(d < qualityReach)) return 0;  // also a NaN distance
    if (!(r <= 1.2)) return 0;
    return scoreTable[static_cast<std::size_t>(qualityClass(d))]
                     [static_cast<std::size_t>(priceClass(r))];
}

}  // namespace

int brandScore(float qualityDistance, float priceRatio) {
    return scoreOf(qualityDistance, priceRatio);
}

int addPortion(int litres, double portion) {
    // Below 2^31 a double is exact to 2^-22, so with a fraction below 0.999 the sum cannot round
    // up to the next whole number; the rare portion nearer to it takes the double sum.
    if (litres >= 0 && portion >= 0) {
        const int whole = static_cast<int>(portion);
        if (portion - whole < 0.999) return litres + whole;
    }
    return static_cast<int>(litres + portion);
}

namespace {

// A brand on offer in the city being marketed.
struct Bidder {
    int* stock;
    int* sales;
    int score;
    double share;  // of the pass's portions: score / total score of the pass
};

// A brand slot in use; an empty one sells nothing anywhere.
struct Brand {
    int c;
    int b;
    float quality;
    double priceUnit;  // the price at which the ratio is one
};

struct Brands {
    std::array<Brand, companyCount * brandSlots> list;
    std::size_t count = 0;
};

Brands brandsInUse(const GameState& s) {
    Brands brands;
    for (int c = 0; c < companyCount; ++c)
        for (int b = 0; b < brandSlots; ++b)
            if (const float q = s.brandQuality[c][b]; q != 0)
                brands.list[brands.count++] = {c, b, q, 3.0 * q};
    return brands;
}

// Last month's figures of the city: what was on offer, and no sales yet.
void openCity(GameState& s, int k) {
    for (int c = 0; c < companyCount; ++c) {
        for (int b = 0; b < brandSlots; ++b) {
            s.lastSupply[c][b][k] = s.stock[c][b][k];
            s.lastSales[c][b][k] = 0;
        }
    }
}

void sellInCity(GameState& s, int k, const Brands& brands) {
    // A brand's score depends on quality, wage and price alone, none of which the market
    // changes, so it is worked out once. Bidders keep firm and slot order, which the
    // truncated running total of a pass depends on.
    std::array<Bidder, companyCount * brandSlots> bidders;
    std::size_t bidderCount = 0;
    for (std::size_t i = 0; i < brands.count; ++i) {
        const Brand& brand = brands.list[i];
        int& stock = s.stock[brand.c][brand.b][k];
        // Stale stock of a slot without a brand would divide by zero; it sells nothing.
        if (stock <= 0) continue;
        // Evaluated wide and rounded once to float, as the arguments are passed. Double is
        // wide enough: a difference of two floats, or a float divided by three times one,
        // never lies so near a point halfway between two floats that rounding first to
        // double and then to float could differ from rounding it to float at once.
        const float distance =
            static_cast<float>(static_cast<double>(brand.quality) - s.cityWages[k]);
        // Too far from the wage level scores nothing at any price; the division is spared.
        if (!(std::fabs(static_cast<double>(distance)) < qualityReach)) continue;
        const float ratio =
            static_cast<float>(static_cast<double>(s.price[brand.c][brand.b][k]) / brand.priceUnit);
        const int score = scoreOf(distance, ratio);
        if (score > 0)
            bidders[bidderCount++] = {&stock, &s.lastSales[brand.c][brand.b][k], score, 0};
    }

    // Shares change only when someone left.
    const auto share = [&] {
        const std::span<Bidder> pass(bidders.data(), bidderCount);
        int totalScore = 0;
        for (const Bidder& bidder : pass)
            totalScore += bidder.score;
        for (Bidder& bidder : pass)
            bidder.share = static_cast<double>(bidder.score) / totalScore;
    };
    share();
    int remaining = s.cityDemand[k];
    while (bidderCount > 0) {
        const std::span<const Bidder> pass(bidders.data(), bidderCount);
        int soldThisPass = 0;
        for (const Bidder& bidder : pass) {
            int& stock = *bidder.stock;
            int& sales = *bidder.sales;
            const double portion = bidder.share * remaining;
            if (stock > portion) {
                // Each cut separately: a fractional portion costs the stock a litre more
                // than it adds to the sales.
                sales = addPortion(sales, portion);
                stock = static_cast<int>(stock - portion);
                soldThisPass = addPortion(soldThisPass, portion);
            } else {
                sales += stock;
                soldThisPass += stock;
                stock = 0;
            }
        }
        remaining -= soldThisPass;
        // Ten litres or less left: the city is done.
        if (!(remaining > 10)) break;
        if (soldThisPass == 0) {
            // Every portion was below a litre and another pass follows: each pass until the
            // smallest stock runs dry takes one litre from every bidder and sells nothing, so
            // take those passes at once instead of one by one.
            int smallest = INT_MAX;
            for (const Bidder& bidder : pass)
                smallest = std::min(smallest, *bidder.stock);
            if (smallest > 1)
                for (const Bidder& bidder : pass)
                    *bidder.stock -= smallest - 1;
        }
        // Those that ran dry leave, the others keep their order.
        const std::size_t before = bidderCount;
        bidderCount = static_cast<std::size_t>(
            std::remove_if(bidders.begin(), bidders.begin() + bidderCount,
                           [](const Bidder& bidder) { return *bidder.stock <= 0; }) -
            bidders.begin());
        if (bidderCount != before) share();
    }
}

}  // namespace

void runCityMarket(GameState& s, int k) {
    openCity(s, k);
    sellInCity(s, k, brandsInUse(s));
}

void runMarket(GameState& s) {
    // Every city at once: a city's market touches only its own cells.
    s.lastSupply = s.stock;
    s.lastSales = PerBrandCity<int>{};
    const Brands brands = brandsInUse(s);
    for (int k = 0; k < cityCount; ++k)
        sellInCity(s, k, brands);
}

}  // namespace volpara
