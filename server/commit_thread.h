#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <thread>

#include "server/hub.h"

namespace volpara::server {

// The hub's commits on a thread of their own, one after the other; each one's end is handed
// back to the games' loop, which is kept running until it has been.
class CommitThread final : public CommitRunner {
  public:
    explicit CommitThread(boost::asio::io_context& games);
    // Finishes the commits handed over first.
    ~CommitThread() override;
    CommitThread(const CommitThread&) = delete;
    CommitThread& operator=(const CommitThread&) = delete;

    void run(std::function<void()> commit, std::function<void()> done) override;

  private:
    boost::asio::io_context& games_;
    boost::asio::io_context own_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> keep_;
    std::thread thread_;
};

}  // namespace volpara::server
