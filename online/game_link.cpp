/*
 * Turns a seat's link into fragment text and back; writing checks nothing, while reading takes the
 * fields in any order and yields a link only if id, seat and secret all pass their format checks.
 */
#include "online/game_link.h"

#include <algorithm>

namespace volpara::online {

namespace {

bool lowerHex(std::string_view text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string linkFragment(const GameLink& link) {
    return "game=" + link.game + "&seat=" + std::to_string(link.seat) + "&secret=" + link.secret;
}

std::optional<GameLink> parseLinkFragment(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    GameLink link;
    std::string seat;
    // Unknown keys and pairs without '=' are skipped, and a repeated key keeps its last value:
    // seat=1&seat=2 gives seat 2.
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view pair = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view() : fragment.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = pair.substr(0, eq);
        const std::string value(pair.substr(eq + 1));
        if (key == "game") link.game = value;
        if (key == "seat") seat = value;
        if (key == "secret") link.secret = value;
    }
    // A missing key leaves its string empty, which fails the length check here or the seat
    // comparison below.
    if (!lowerHex(link.game, 16) || !lowerHex(link.secret, 32)) return std::nullopt;
    if (seat != "1" && seat != "2") return std::nullopt;
    link.seat = seat[0] - '0';
    return link;
}

}  // namespace volpara::online
