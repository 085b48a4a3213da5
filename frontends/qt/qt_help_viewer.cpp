#include "frontends/qt/qt_help_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "frontends/qt/qt_text.h"
#include "ui/box_texts.h"
#include "ui/help_pages.h"

namespace volpara {

namespace {

// The first start page the resources hold, if any.
std::optional<QUrl> contentsPage() {
    for (const std::string& page : helpStartPages(language())) {
        const QString path = QStringLiteral(":/help/") + QString::fromStdString(page);
        if (QFile::exists(path)) return QUrl(QStringLiteral("qrc") + path);
    }
    return std::nullopt;
}

// Beside the game's window where the screen has room, else over its middle; never past the
// screen's edges, which the window manager's own placement (under the mouse) may well do.
QPoint placeBeside(const QWidget& owner, QSize size) {
    const QRect game = owner.frameGeometry();
    QRect r(QPoint(), size);
    r.moveCenter(game.center());
    const QScreen* screen = owner.screen();
    if (!screen) return r.topLeft();
    // Room for the frame that the window manager puts around the window.
    const QRect room = screen->availableGeometry().adjusted(8, 32, -8, -8);
    if (game.right() + 1 + size.width() <= room.right())
        r.moveTopLeft({game.right() + 1, game.top()});
    r.moveRight(std::min(r.right(), room.right()));
    r.moveBottom(std::min(r.bottom(), room.bottom()));
    r.moveLeft(std::max(r.left(), room.left()));
    r.moveTop(std::max(r.top(), room.top()));
    return r.topLeft();
}

// Escape closes the window, as it closes the game's boxes; the pages leave it to the window.
class CloseOnEscape final : public QObject {
  public:
    explicit CloseOnEscape(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            window_->close();
            return true;
        }
        return false;
    }

  private:
    QWidget* window_;
};

}  // namespace

QtHelpViewer::~QtHelpViewer() {
    delete window_;
}

QWidget* QtHelpViewer::window() const {
    return window_;
}

void QtHelpViewer::showContents() {
    if (!window_) {
        // A window of its own, yet tied to the game's: it closes with it. A main window, so
        // that a screen reader takes it for one.
        auto* frame = new QMainWindow(owner_, Qt::Window);
        window_ = frame;
        window_->setWindowTitle(translated(helpCaption));
        window_->resize(600, 480);
        auto* page = new QWidget(frame);
        frame->setCentralWidget(page);
        auto* layout = new QVBoxLayout(page);
        auto* buttons = new QHBoxLayout;
        auto* contents = new QPushButton(translated(helpContentsCaption), page);
        auto* back = new QPushButton(translated(helpBackCaption), page);
        auto* close = new QPushButton(translated(helpCloseCaption), page);
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addStretch();
        buttons->addWidget(close);
        browser_ = new QTextBrowser(page);
        browser_->setOpenExternalLinks(true);
        layout->addLayout(buttons);
        layout->addWidget(browser_);
        QObject::connect(contents, &QPushButton::clicked, browser_, [this] {
            if (const std::optional<QUrl> page = contentsPage()) browser_->setSource(*page);
        });
        QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        QObject::connect(browser_, &QTextBrowser::backwardAvailable, back,
                         &QPushButton::setEnabled);
        QObject::connect(close, &QPushButton::clicked, window_, &QWidget::close);
        // The page is read out under its own title.
        QObject::connect(browser_, &QTextBrowser::sourceChanged, browser_,
                         [this] { browser_->setAccessibleName(browser_->documentTitle()); });
        window_->installEventFilter(new CloseOnEscape(window_));
        back->setEnabled(false);
        if (owner_) window_->move(placeBeside(*owner_, window_->size()));
    }
    if (const std::optional<QUrl> page = contentsPage()) {
        browser_->setSource(*page);
    } else {
        browser_->setPlainText(translated(helpMissingText));
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QUrl QtHelpViewer::openPage() const {
    return window_ && window_->isVisible() && browser_ ? browser_->source() : QUrl();
}

void QtHelpViewer::showPage(const QUrl& page) {
    showContents();
    if (page.isValid() && page != browser_->source()) browser_->setSource(page);
}

void QtHelpViewer::quit() {
    if (window_) window_->close();
}

}  // namespace volpara
