/*
 * Shows the help pages in a separate Qt window with contents, back and close buttons above a text
 * browser. The window is built on the first call of showContents and kept in window_, so later
 * calls only load the contents page and bring the window forward. Closing it, by button or through
 * quit, leaves the object in place for the next showing; the destructor deletes it.
 */
#include "platform/qt/qt_help_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace volpara {

namespace {

const QString contentsPage = QStringLiteral("qrc:/help/index.html");

}  // namespace

QtHelpViewer::~QtHelpViewer() {
    // Child widgets go with the window; if help was never shown, the pointer is null and delete
    // does nothing.
    delete window_;
}

QWidget* QtHelpViewer::window() const {
    return window_;
}

void QtHelpViewer::showContents() {
    if (!window_) {
        // A window of its own, yet tied to the game's: it closes with it.
        window_ = new QWidget(owner_, Qt::Window);
        window_->setWindowTitle(QStringLiteral("VOLPARA! - Hilfe"));
        window_->resize(600, 480);
        auto* layout = new QVBoxLayout(window_);
        auto* buttons = new QHBoxLayout;
        auto* contents = new QPushButton(QStringLiteral("&Inhalt"), window_);
        auto* back = new QPushButton(QStringLiteral("&Zurück"), window_);
        auto* close = new QPushButton(QStringLiteral("&Schließen"), window_);
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addStretch();
        buttons->addWidget(close);
        browser_ = new QTextBrowser(window_);
        browser_->setOpenExternalLinks(true);
        layout->addLayout(buttons);
        layout->addWidget(browser_);
        QObject::connect(contents, &QPushButton::clicked, browser_,
                         [this] { browser_->setSource(QUrl(contentsPage)); });
        QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        QObject::connect(browser_, &QTextBrowser::backwardAvailable, back,
                         &QPushButton::setEnabled);
        QObject::connect(close, &QPushButton::clicked, window_, &QWidget::close);
        // backwardAvailable reports only later changes, so the button has to start out disabled.
        back->setEnabled(false);
    }
    // QFile wants the resource form without the scheme: mid(3) turns "qrc:/help/index.html" into
    // ":/help/index.html".
    if (QFile::exists(contentsPage.mid(3))) {
        browser_->setSource(QUrl(contentsPage));
    } else {
        browser_->setPlainText(QStringLiteral("Die Hilfeseiten wurden nicht gefunden."));
    }
    window_->show();
    // A window that is already open may lie behind others, where show alone changes nothing.
    window_->raise();
    window_->activateWindow();
}

void QtHelpViewer::quit() {
    if (window_) window_->close();
}

}  // namespace volpara
