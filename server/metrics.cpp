/*
 * Gathers counts and durations in atomics and writes them out as Prometheus text on request.
 * Recording touches a few atomics and takes no lock, so it can go on while another thread renders.
 * Metrics::render reads the values one after another, so its text is not a picture of a single
 * instant. Each metric gets its header first, then its samples, with histograms rendering their
 * own lines.
 */
#include "server/metrics.h"

#include <algorithm>
#include <cstdio>

namespace volpara::server {

namespace {

// Nine significant digits keep the bucket bounds short and exact to read: 0.0005 stays "0.0005"
// and 10 becomes "10". The longest such text fits well within the buffer.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Writes one sample; without labels the braces are left out. Labels must come ready quoted, since
// nothing is escaped here.
void line(std::string& out, std::string_view name, std::string_view labels,
          std::string_view value) {
    out += name;
    if (!labels.empty()) out += "{" + std::string(labels) + "}";
    out += " ";
    out += value;
    out += "\n";
}

// To be written once per metric name, even when several label sets follow, as for the commit and
// read latencies.
void header(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
    out += "# HELP " + std::string(name) + " " + std::string(help) + "\n";
    out += "# TYPE " + std::string(name) + " " + std::string(type) + "\n";
}

}  // namespace

void Histogram::observe(double seconds) {
    // Finds the first bound not below the value, as a bucket's limit is inclusive: 0.002 goes to
    // index 2, 0.003 to index 3 (up to 0.005). Anything above 10 gets index 14, the extra bucket
    // past the last bound. Each value is counted in one bucket only; render adds them up.
    const auto at = std::lower_bound(bounds.begin(), bounds.end(), seconds) - bounds.begin();
    buckets_[static_cast<std::size_t>(at)].fetch_add(1, std::memory_order_relaxed);
    count_.fetch_add(1, std::memory_order_relaxed);
    // The sum is kept in whole microseconds so that an integer atomic will do; fractions are cut
    // off. A negative duration adds 0, as converting it to unsigned would be undefined.
    sumMicroseconds_.fetch_add(static_cast<std::uint64_t>(std::max(0.0, seconds) * 1e6),
                               std::memory_order_relaxed);
}

void Histogram::render(std::string& out, std::string_view name, std::string_view labels) const {
    // The comma joins the caller's labels to the bucket's own, giving
    // operation="commit",le="0.0005"; without labels there must be none.
    const std::string prefix = labels.empty() ? "" : std::string(labels) + ",";
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i <= bounds.size(); ++i) {
        // Prometheus buckets count everything up to their bound, so the single counts are summed
        // on the way: 3, 0, 2 are written as 3, 3, 5.
        cumulative += buckets_[i].load(std::memory_order_relaxed);
        const std::string le = i < bounds.size() ? number(bounds[i]) : "+Inf";
        line(out, std::string(name) + "_bucket", prefix + "le=\"" + le + "\"",
             std::to_string(cumulative));
    }
    line(out, std::string(name) + "_sum", labels,
         number(static_cast<double>(sumMicroseconds_.load(std::memory_order_relaxed)) / 1e6));
    // Taken from the buckets just read, so that the count equals the +Inf bucket even while other
    // threads observe.
    line(out, std::string(name) + "_count", labels, std::to_string(cumulative));
}

void Metrics::countRefusal(std::string_view code) {
    // The position in refusalCodes is also the index in refused, so both must keep the same order.
    // A code not in the list is not counted.
    const auto at = std::find(refusalCodes.begin(), refusalCodes.end(), code);
    if (at != refusalCodes.end())
        refused[static_cast<std::size_t>(at - refusalCodes.begin())].fetch_add(
            1, std::memory_order_relaxed);
}

std::string Metrics::render() const {
    std::string out;
    header(out, "volpara_games_in_play", "gauge", "Games held in memory by this process.");
    line(out, "volpara_games_in_play", "", std::to_string(gamesInPlay.load()));
    header(out, "volpara_connections", "gauge", "Open WebSocket connections.");
    line(out, "volpara_connections", "", std::to_string(connections.load()));
    header(out, "volpara_commands_accepted_total", "counter", "Commands stored and announced.");
    line(out, "volpara_commands_accepted_total", "", std::to_string(commandsAccepted.load()));
    header(out, "volpara_commands_per_second", "gauge", "Commands accepted in the last second.");
    line(out, "volpara_commands_per_second", "", number(commandsPerSecond.load()));
    header(out, "volpara_command_latency_seconds", "histogram",
           "From a command's arrival to its acceptance being sent.");
    commandLatency.render(out, "volpara_command_latency_seconds", "");
    header(out, "volpara_database_latency_seconds", "histogram",
           "Time of one database call: a batch's commit or a read.");
    databaseCommit.render(out, "volpara_database_latency_seconds", "operation=\"commit\"");
    databaseRead.render(out, "volpara_database_latency_seconds", "operation=\"read\"");
    header(out, "volpara_database_up", "gauge", "1 while the database answers, 0 when it failed.");
    line(out, "volpara_database_up", "", databaseUp.load() ? "1" : "0");
    header(out, "volpara_refused_messages_total", "counter", "Messages refused, by error code.");
    // Reasons that never occurred are written too, with 0, so every series exists from the start.
    for (std::size_t i = 0; i < refusalCodes.size(); ++i)
        line(out, "volpara_refused_messages_total",
             "reason=\"" + std::string(refusalCodes[i]) + "\"", std::to_string(refused[i].load()));
    return out;
}

}  // namespace volpara::server
