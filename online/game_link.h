#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volpara::online {

// A seat of a game on a server: what a player's link carries in its fragment,
// "game=<16 hex>&seat=<1|2>&secret=<32 hex>".
struct GameLink {
    std::string game;
    int seat = 0;
    std::string secret;
};

// The link's fragment, without the '#'.
std::string linkFragment(const GameLink& link);
// Reads a fragment (with or without its '#'); nothing unless it names a game, a seat 1 or 2
// and a secret, each in its form.
std::optional<GameLink> parseLinkFragment(std::string_view fragment);

}  // namespace volpara::online
