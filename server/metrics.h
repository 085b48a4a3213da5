#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace volpara::server {

// A Prometheus histogram of durations in seconds, safe to fill from any thread.
class Histogram {
  public:
    static constexpr std::array<double, 14> bounds = {0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05,
                                                      0.1,    0.2,   0.5,   1,     2,    5,    10};
    void observe(double seconds);
    // The _bucket, _sum and _count lines, each with `labels` ("" or `op="commit"`).
    void render(std::string& out, std::string_view name, std::string_view labels) const;

  private:
    std::array<std::atomic<std::uint64_t>, bounds.size() + 1> buckets_{};
    std::atomic<std::uint64_t> count_{0};
    std::atomic<std::uint64_t> sumMicroseconds_{0};
};

// The refusals the protocol knows, by their error codes.
constexpr std::array<std::string_view, 10> refusalCodes = {
    "bad-message",   "too-large",   "rate-limited", "no-game",        "not-joined",
    "not-your-turn", "out-of-step", "refused",      "too-many-games", "server-error"};

// What an operator watches, shared by the network thread and the games' thread.
struct Metrics {
    std::atomic<std::int64_t> gamesInPlay{0};
    std::atomic<std::int64_t> connections{0};
    std::atomic<std::uint64_t> commandsAccepted{0};
    std::atomic<double> commandsPerSecond{0};
    std::atomic<bool> databaseUp{true};
    Histogram commandLatency;  // from a command's arrival to its acceptance being sent
    Histogram databaseCommit;
    Histogram databaseRead;
    std::array<std::atomic<std::uint64_t>, refusalCodes.size()> refused{};

    void countRefusal(std::string_view code);
    // The Prometheus text exposition format (version 0.0.4).
    std::string render() const;
};

}  // namespace volpara::server
