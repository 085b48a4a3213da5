#pragma once

#include <boost/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "server/hub.h"

namespace volpara::server::test {

// The hub's outbox in a test: every message kept, parsed, with the connection it went to.
struct RecordingOutbox : Outbox {
    std::vector<std::pair<ConnectionId, boost::json::object>> sent;

    void send(ConnectionId to, std::string text) override {
        sent.emplace_back(to, boost::json::parse(text).as_object());
    }
    void close(ConnectionId) override {}

    std::vector<boost::json::object> to(ConnectionId id) const {
        std::vector<boost::json::object> out;
        for (const auto& [c, m] : sent)
            if (c == id) out.push_back(m);
        return out;
    }
    // The newest message to `id`, or an empty one when none went there.
    boost::json::object last(ConnectionId id) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == id) return it->second;
        return {};
    }
};

}  // namespace volpara::server::test
