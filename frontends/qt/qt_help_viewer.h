#pragma once

#include <QPointer>
#include <QUrl>

#include "platform/help_viewer.h"

class QTextBrowser;
class QWidget;

namespace volpara {

// The help pages in a window of their own beside the game; links lead between the topics.
class QtHelpViewer final : public HelpViewer {
  public:
    explicit QtHelpViewer(QWidget* owner) : owner_(owner) {}
    ~QtHelpViewer() override;

    void showContents() override;
    void quit() override;

    QWidget* window() const;
    // The page shown, empty while the window is closed; and that page shown again, as by
    // another window of the game.
    QUrl openPage() const;
    void showPage(const QUrl& page);

  private:
    QWidget* owner_;
    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace volpara
