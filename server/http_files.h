#pragma once

#include <boost/beast/http.hpp>
#include <string>
#include <string_view>

namespace volpara::server {

// What an HTTP request that is no WebSocket upgrade gets: GET /api/server says that a game
// server is here; any other GET or HEAD a file of the static folder, never one outside it.
boost::beast::http::message_generator fileResponse(
    const boost::beast::http::request<boost::beast::http::string_body>& request,
    const std::string& webDir);

boost::beast::http::message_generator plainResponse(
    boost::beast::http::status status, std::string_view text,
    const boost::beast::http::request<boost::beast::http::string_body>& request);

// The path below the static folder a request target names, or "" when it names none: no
// "..", no backslash, no control characters, nothing hidden; "/" is "/index.html".
std::string staticPath(std::string_view target);

}  // namespace volpara::server
