#include "frontends/qt/join_link.h"

#include <QUrlQuery>

namespace volpara {

namespace {

bool lowerHex(const QString& text, qsizetype digits) {
    if (text.size() != digits) return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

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

    const QUrlQuery fragment(url.fragment(QUrl::FullyEncoded));
    JoinLink link;
    const QString game = fragment.queryItemValue(QStringLiteral("game"));
    const QString seat = fragment.queryItemValue(QStringLiteral("seat"));
    // Hex digits are hex digits in either case; the server knows them in lower case.
    const QString secret = fragment.queryItemValue(QStringLiteral("secret")).toLower();
    if (!lowerHex(game, 16) || !lowerHex(secret, 32)) return std::nullopt;
    if (seat != QLatin1String("1") && seat != QLatin1String("2")) return std::nullopt;
    link.game = game.toStdString();
    link.seat = seat.toInt();
    link.secret = secret.toStdString();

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
