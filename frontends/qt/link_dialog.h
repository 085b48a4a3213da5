#pragma once

#include <optional>

#include "frontends/qt/join_link.h"

class QWidget;

namespace volpara {

// The small dialog where a player pastes the link to a network game: the seat it names, or
// nothing when the player cancelled. "Öffnen" stays greyed until the text is such a link.
std::optional<JoinLink> askForLink(QWidget* owner);

}  // namespace volpara
