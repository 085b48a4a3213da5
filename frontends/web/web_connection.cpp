/*
 * Passes each request on to the page's network object. The calls return nothing, so a caller
 * learns no outcome from them and has to wait for the listener's events.
 */
#include "frontends/web/web_connection.h"

#include <emscripten.h>

namespace volpara::web {

namespace {

// clang-format off
EM_JS(void, pageNetOpen, (const char* url), { Module.page.net.open(UTF8ToString(url)); });
EM_JS(void, pageNetSend, (const char* text), { Module.page.net.send(UTF8ToString(text)); });
EM_JS(void, pageNetClose, (), { Module.page.net.close(); });
EM_JS(void, pageNetWakeAfter, (int ms), { Module.page.net.wakeAfter(ms); });
// clang-format on

}  // namespace

void WebConnection::open(const std::string& url) {
    pageNetOpen(url.c_str());
}

// The text crosses as a null-terminated string, so it must not contain a null byte.
void WebConnection::send(const std::string& text) {
    pageNetSend(text.c_str());
}

void WebConnection::close() {
    pageNetClose();
}

void WebConnection::wakeAfter(int ms) {
    pageNetWakeAfter(ms);
}

}  // namespace volpara::web
