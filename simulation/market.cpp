#include "simulation/market.h"

#include <array>
#include <climits>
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

// Upper limits of quality classes 0..5 (exclusive); class 6 runs up to 0.35.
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

}  // namespace

int brandScore(float qualityDistance, float priceRatio) {
    // Promoted to double on purpose: the limits are the decimal values, not their floats.
    double d = qualityDistance;
    const double r = priceRatio;
    if (d < 0) d = -d;
    if (!(d < 0.35)) return 0;  // also a NaN distance
    if (!(r <= 1.2)) return 0;
    return scoreTable[static_cast<std::size_t>(qualityClass(d))]
                     [static_cast<std::size_t>(priceClass(r))];
}

namespace {

// A brand on offer in the city being marketed.
struct Bidder {
    int* stock;
    int* sales;
    int score;
    bool inPass;  // had beer when the pass began
};

}  // namespace

void runCityMarket(GameState& s, int k) {
    // A brand's score depends on quality, wage and price alone, none of which the market
    // changes, so it is worked out once. Bidders keep firm and slot order, which the
    // truncated running total of a pass depends on.
    std::array<Bidder, companyCount * brandSlots> bidders;
    int bidderCount = 0;
    for (int c = 0; c < companyCount; ++c) {
        for (int b = 0; b < brandSlots; ++b) {
            int& stock = s.stock[c][b][k];
            s.lastSupply[c][b][k] = stock;
            s.lastSales[c][b][k] = 0;
            const float quality = s.brandQuality[c][b];
            // An empty slot with stale stock would divide by zero; it sells nothing.
            if (stock <= 0 || quality == 0) continue;
            // Evaluated wide and rounded once, as the arguments are passed.
            const float distance =
                static_cast<float>(static_cast<long double>(quality) - s.cityWages[k]);
            const float ratio =
                static_cast<float>(static_cast<long double>(s.price[c][b][k]) / (3.0L * quality));
            const int score = brandScore(distance, ratio);
            if (score > 0)
                bidders[static_cast<std::size_t>(bidderCount++)] = {&stock, &s.lastSales[c][b][k],
                                                                    score, false};
        }
    }
    const auto active = [&] {
        return std::span(bidders.data(), static_cast<std::size_t>(bidderCount));
    };

    int remaining = s.cityDemand[k];
    int totalScore = 0;
    do {
        totalScore = 0;
        int soldThisPass = 0;
        for (Bidder& bidder : active()) {
            bidder.inPass = *bidder.stock > 0;
            if (bidder.inPass) totalScore += bidder.score;
        }
        for (const Bidder& bidder : active()) {
            if (!bidder.inPass) continue;
            int& stock = *bidder.stock;
            int& sales = *bidder.sales;
            const double portion = static_cast<double>(bidder.score) / totalScore * remaining;
            if (stock > portion) {
                // Each cut separately: a fractional portion costs the stock a litre more
                // than it adds to the sales.
                sales = static_cast<int>(sales + portion);
                stock = static_cast<int>(stock - portion);
                soldThisPass = static_cast<int>(soldThisPass + portion);
            } else {
                sales += stock;
                soldThisPass += stock;
                stock = 0;
            }
        }
        remaining -= soldThisPass;
        if (soldThisPass == 0 && totalScore != 0) {
            // Every portion was below a litre: each pass until the smallest stock runs dry
            // takes one litre from every bidder and sells nothing, so take those passes at
            // once instead of one by one.
            int smallest = INT_MAX;
            for (const Bidder& bidder : active())
                if (bidder.inPass && *bidder.stock < smallest) smallest = *bidder.stock;
            if (smallest > 1 && smallest != INT_MAX)
                for (const Bidder& bidder : active())
                    if (bidder.inPass) *bidder.stock -= smallest - 1;
        }
    } while (remaining > 10 && totalScore != 0);
}

void runMarket(GameState& s) {
    for (int k = 0; k < cityCount; ++k)
        runCityMarket(s, k);
}

}  // namespace volpara
