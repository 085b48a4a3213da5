/*
 * Starts or stops the page's animation interval only when the enabled state changes, sending 0 for
 * off.
 */
#include "frontends/web/web_timer.h"

#include <emscripten.h>

namespace volpara::web {

namespace {

EM_JS(void, pageSetTimer, (int interval), { Module.page.setTimer(interval); });

}  // namespace

void WebTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    pageSetTimer(enabled ? timerIntervalMs : 0);
}

}  // namespace volpara::web
