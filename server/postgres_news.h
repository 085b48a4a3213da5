#pragma once

#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <string>

#include "server/postgres_store.h"

namespace volpara::server {

// Listens on PostgreSQL for the commands other server processes store, on the caller's event
// loop. When the line to the database breaks it tries again every second, and once it is back
// says so, since news may have been missed meanwhile.
class PostgresNews {
  public:
    PostgresNews(boost::asio::io_context& io, std::string url, std::string origin,
                 std::function<void(const News&)> heard, std::function<void()> reconnected);
    ~PostgresNews();
    PostgresNews(const PostgresNews&) = delete;
    PostgresNews& operator=(const PostgresNews&) = delete;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace volpara::server
