#include "frontends/qt/join_link.h"

namespace volpara {

namespace {

QString trimmedLink(const QString& text) {
    QString link = text.trimmed();
    if (link.startsWith(QLatin1Char('<')) && link.endsWith(QLatin1Char('>')))
        link = link.mid(1, link.size() - 2).trimmed();
    return link;
}

}  // namespace

bool looksLikeLink(const QString& text) {
    const QString link = trimmedLink(text);
    return link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

std::optional<JoinLink> parseJoinLink(const QString& text) {
    const QUrl url(trimmedLink(text), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;

    // Hex digits are hex digits in either case; the server knows them in lower case.
    const std::optional<online::GameLink> seat =
        online::parseLinkFragment(url.fragment(QUrl::FullyEncoded).toLower().toStdString());
    if (!seat) return std::nullopt;
    JoinLink link;
    link.seat = *seat;

    // The socket lives beside the page, as a page's relative "ws" finds it, also below a
    // reverse proxy's folder.
    QUrl socket = url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery);
    socket.setScheme(scheme == QLatin1String("https") ? QStringLiteral("wss")
                                                      : QStringLiteral("ws"));
    socket = socket.resolved(QUrl(QStringLiteral("ws")));
    link.socket = socket;
    link.server = url.adjusted(QUrl::RemoveFragment).toString();
    return link;
}

}  // namespace volpara
