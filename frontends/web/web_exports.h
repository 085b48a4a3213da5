#pragma once

#include <cstdint>
#include <string>

namespace volpara::web {

// Mounts the browser's storage and waits for its contents, decodes the pictures and loads the
// fonts; returns the seed for the game's generator.
std::uint32_t preparePage();

// Speaks the first language the browser's user wants that has a catalogue, else German, and
// tells the page which languages there are. Before the game is made: its texts are read then.
void chooseLanguage();

// Makes the one game of the page and starts it; the page's calls reach it from then on.
void startGame(const std::string& settingsPath, std::uint32_t seed);

}  // namespace volpara::web
