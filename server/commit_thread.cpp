/*
 * Runs commits one at a time on a private io_context thread and posts each completion back to the
 * games' loop.
 */
#include "server/commit_thread.h"

#include <boost/asio/post.hpp>

namespace volpara::server {

namespace asio = boost::asio;

CommitThread::CommitThread(asio::io_context& games)
    : games_(games), keep_(asio::make_work_guard(own_)), thread_([this] { own_.run(); }) {}

CommitThread::~CommitThread() {
    // Without the guard run() returns once the queued commits are done, which is what join() waits
    // for.
    keep_.reset();
    thread_.join();
}

void CommitThread::run(std::function<void()> commit, std::function<void()> done) {
    asio::post(own_, [this, commit = std::move(commit), done = std::move(done),
                      waiting = asio::make_work_guard(games_)]() mutable {
        commit();
        asio::post(games_, std::move(done));
    });
}

}  // namespace volpara::server
