#pragma once

#include <boost/json/object.hpp>
#include <mutex>
#include <ostream>
#include <string_view>

namespace volpara::server {

// One JSON object a line for each game event, for the operator's log collector. Secrets never
// reach it: callers pass only ids, seats, numbers and command lines.
class EventLog {
  public:
    explicit EventLog(std::ostream* out) : out_(out) {}
    void write(std::string_view event, boost::json::object fields);

  private:
    std::ostream* out_;  // null: silent
    std::mutex mutex_;
};

}  // namespace volpara::server
