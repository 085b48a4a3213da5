#include "frontends/qt/qt_connection.h"

#include <QUrl>
#include <QWebSocket>

namespace volpara {

namespace {

// A snapshot is the largest message a server sends; a server that sends far more is not one.
constexpr quint64 largestMessage = 16 * 1024 * 1024;

void later(QWebSocket* socket) {
    if (socket) socket->deleteLater();
}

}  // namespace

QtConnection::QtConnection(QObject* parent) : QObject(parent), socket_(nullptr, later) {
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, [this] {
        if (listener_) listener_->connectionWake();
    });
}

QtConnection::~QtConnection() {
    listener_ = nullptr;
    drop();
}

void QtConnection::drop() {
    ++generation_;
    open_ = false;
    if (!socket_) return;
    socket_->disconnect(this);
    socket_->abort();
    socket_.reset();
}

void QtConnection::open(const std::string& url) {
    drop();
    const unsigned generation = generation_;
    socket_.reset(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this));
    QWebSocket* socket = socket_.get();
    socket->setMaxAllowedIncomingMessageSize(largestMessage);
    socket->setMaxAllowedIncomingFrameSize(largestMessage);
    connect(
        socket, &QWebSocket::connected, this,
        [this, generation] {
            if (generation != generation_) return;
            open_ = true;
            if (listener_) listener_->connectionOpened();
        },
        Qt::QueuedConnection);
    connect(
        socket, &QWebSocket::textMessageReceived, this,
        [this, generation](const QString& text) {
            if (generation == generation_ && open_ && listener_)
                listener_->connectionMessage(text.toStdString());
        },
        Qt::QueuedConnection);
    // A binary frame is no message of the game: the server never sends one.
    connect(
        socket, &QWebSocket::disconnected, this, [this, generation] { closed(generation); },
        Qt::QueuedConnection);
    // A connection that could not be made reports an error, not always a disconnection.
    connect(
        socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this, generation](QAbstractSocket::SocketError) {
            if (generation == generation_ && socket_ &&
                socket_->state() == QAbstractSocket::UnconnectedState)
                closed(generation);
        },
        Qt::QueuedConnection);
    socket->open(QUrl(QString::fromStdString(url)));
}

void QtConnection::closed(unsigned generation) {
    if (generation != generation_) return;
    drop();
    if (listener_) listener_->connectionClosed();
}

void QtConnection::send(const std::string& text) {
    if (open_ && socket_) socket_->sendTextMessage(QString::fromStdString(text));
}

void QtConnection::close() {
    if (!socket_) return;
    const unsigned generation = generation_;
    socket_->close();
    // Told once the event loop runs, whether or not the socket says goodbye.
    QMetaObject::invokeMethod(
        this, [this, generation] { closed(generation); }, Qt::QueuedConnection);
}

void QtConnection::wakeAfter(int ms) {
    if (ms < 0)
        wake_.stop();
    else
        wake_.start(ms);
}

}  // namespace volpara
