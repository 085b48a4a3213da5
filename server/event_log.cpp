/*
 * Writes each event as one JSON line stamped with the UTC time; the text is built before the lock
 * is taken, so threads wait for one another only at the output itself.
 */
#include "server/event_log.h"

#include <boost/json/serialize.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace volpara::server {

namespace {

std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

void EventLog::write(std::string_view event, boost::json::object fields) {
    if (!out_) return;
    boost::json::object line;
    line["time"] = utcNow();
    line["event"] = event;
    // A field named "time" or "event" replaces the value set above.
    for (auto& [key, value] : fields)
        line[key] = std::move(value);
    // The newline belongs to the text, so that a line and its end go out under one lock.
    const std::string text = boost::json::serialize(line) + "\n";
    const std::lock_guard<std::mutex> lock(mutex_);
    *out_ << text << std::flush;
}

}  // namespace volpara::server
