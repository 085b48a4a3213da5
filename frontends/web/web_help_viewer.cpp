/*
 * Passes both help calls on to the page's help object and keeps no state of its own.
 */
#include "frontends/web/web_help_viewer.h"

#include <emscripten.h>

namespace volpara::web {

namespace {

EM_JS(void, pageShowHelp, (), { Module.page.help.show(); });
EM_JS(void, pageQuitHelp, (), { Module.page.help.close(); });

}  // namespace

void WebHelpViewer::showContents() {
    pageShowHelp();
}

void WebHelpViewer::quit() {
    pageQuitHelp();
}

}  // namespace volpara::web
