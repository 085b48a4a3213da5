/*
 * Builds the responses to plain HTTP requests. fileResponse() turns away methods other than GET
 * and HEAD, answers the server description itself, and maps other targets through staticPath() to
 * a file below webDir. A target that names no file, a missing file and one that does not open get
 * the same 404, so the client cannot tell them apart. The open file is handed to the response,
 * which streams it.
 */
#include "server/http_files.h"

#include <array>
#include <filesystem>
#include <utility>

namespace volpara::server {

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> mimeTypes = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".wasm", "application/wasm"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".wav", "audio/wav"},
    {".opus", "audio/ogg"},
    {".ttf", "font/ttf"},
    {".woff2", "font/woff2"},
    {".txt", "text/plain; charset=utf-8"},
}};

// The ending decides, and case counts: "/a.png" is image/png while "/a.PNG" falls through to the
// general type. The size test has to come first, since the unsigned subtraction would wrap for a
// path shorter than the suffix and substr() would throw.
std::string_view mimeType(std::string_view path) {
    for (const auto& [suffix, type] : mimeTypes)
        if (path.size() >= suffix.size() && path.substr(path.size() - suffix.size()) == suffix)
            return type;
    return "application/octet-stream";
}

template <typename Body>
void commonHeaders(http::response<Body>& response, std::string_view type, bool keepAlive) {
    response.set(http::field::server, "volpara-server");
    response.set(http::field::content_type, type);
    // Browsers then keep to the declared type, so a script or style sheet whose suffix is not in
    // the table above will not load.
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Referrer-Policy", "no-referrer");
    response.keep_alive(keepAlive);
}

}  // namespace

std::string staticPath(std::string_view target) {
    // "/js/app.js?v=2" becomes "/js/app.js"; without a query or fragment the position is npos and
    // the target stays whole.
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target.front() != '/') return {};
    if (target == "/") return "/index.html";
    // A percent sign is refused, not decoded, so "%2e%2e" cannot stand for ".." behind the segment
    // checks below.
    for (const char c : target)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f || c == '%') return {};
    // Every segment a plain name: nothing that climbs or hides.
    std::size_t start = 1;
    // The <= lets a slash at the end yield one more, empty segment: for "/js/" start reaches 4,
    // the size, and the path is refused.
    while (start <= target.size()) {
        const std::size_t end = std::min(target.find('/', start), target.size());
        const std::string_view segment = target.substr(start, end - start);
        if (segment.empty() || segment.front() == '.') return {};
        start = end + 1;
    }
    return std::string(target);
}

http::message_generator plainResponse(http::status status, std::string_view text,
                                      const http::request<http::string_body>& request) {
    http::response<http::string_body> response{status, request.version()};
    commonHeaders(response, "text/plain; charset=utf-8", request.keep_alive());
    response.body() = std::string(text);
    // Sets the Content-Length from the body, so it must follow the body's assignment.
    response.prepare_payload();
    return response;
}

http::message_generator fileResponse(const http::request<http::string_body>& request,
                                     const std::string& webDir) {
    if (request.method() != http::verb::get && request.method() != http::verb::head)
        return plainResponse(http::status::method_not_allowed, "method not allowed\n", request);
    if (request.target() == "/api/server") {
        http::response<http::string_body> response{http::status::ok, request.version()};
        commonHeaders(response, "application/json", request.keep_alive());
        response.set(http::field::cache_control, "no-store");
        response.body() =
            R"({"server":"volpara-server","version":")" VOLPARA_VERSION R"(","protocol":1})";
        response.prepare_payload();
        return response;
    }
    const std::string path = staticPath(request.target());
    // An empty webDir has to stop here, because webDir + path would then start at the file
    // system's root.
    if (webDir.empty() || path.empty())
        return plainResponse(http::status::not_found, "not found\n", request);

    // With an error code a missing file is simply false instead of an exception; directories fail
    // the test too.
    std::error_code notThere;
    if (!std::filesystem::is_regular_file(webDir + path, notThere))
        return plainResponse(http::status::not_found, "not found\n", request);
    beast::error_code ec;
    http::file_body::value_type file;
    file.open((webDir + path).c_str(), beast::file_mode::scan, ec);
    // The file can still vanish or be unreadable between the test and the open.
    if (ec) return plainResponse(http::status::not_found, "not found\n", request);
    // Read now, because the file is moved into the response further down.
    const std::uint64_t size = file.size();
    if (request.method() == http::verb::head) {
        http::response<http::empty_body> response{http::status::ok, request.version()};
        commonHeaders(response, mimeType(path), request.keep_alive());
        // HEAD reports the length that GET would send, without a body.
        response.content_length(size);
        return response;
    }
    // The first tuple builds the body from the open file, the second the header from status and
    // version.
    http::response<http::file_body> response{std::piecewise_construct,
                                             std::make_tuple(std::move(file)),
                                             std::make_tuple(http::status::ok, request.version())};
    commonHeaders(response, mimeType(path), request.keep_alive());
    response.content_length(size);
    return response;
}

}  // namespace volpara::server
