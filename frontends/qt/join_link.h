#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "online/game_link.h"

namespace volpara {

// A seat of a network game, as its link names it: the page's address with the game, the seat
// and the seat's secret in the fragment (https://example.org/#game=…&seat=2&secret=…).
struct JoinLink {
    QUrl socket;  // the server's WebSocket beside the page: ws(s)://host:port/…/ws
    online::GameLink seat;
    // The link without its fragment: what may be shown or written down, the secret never.
    QString server;
};

// The link's seat, or nothing when the text is no link to a game: another scheme, no host, a
// game, seat or secret missing or not of its form. Blanks and angle brackets around a pasted
// link are ignored; a local file given as a file: URL is no link.
std::optional<JoinLink> parseJoinLink(const QString& text);

// Whether the text is meant as a link rather than a saved game's file name.
bool looksLikeLink(const QString& text);

}  // namespace volpara
