#pragma once

#include "platform/help_viewer.h"

namespace volpara::web {

// The help pages in a panel of the page, beside the game.
class WebHelpViewer final : public HelpViewer {
  public:
    void showContents() override;
    void quit() override;
};

}  // namespace volpara::web
