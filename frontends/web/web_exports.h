#pragma once

#include <cstdint>
#include <string>

#include "frontends/web/web_game.h"

namespace volpara::web {

// Mounts the browser's storage and waits for its contents, decodes the pictures and loads the
// fonts; returns the seed for the game's generator.
std::uint32_t preparePage();

// Makes the one game of the page and starts it; the page's calls reach it from then on.
WebGame& startGame(const std::string& settingsPath, std::uint32_t seed);

}  // namespace volpara::web
