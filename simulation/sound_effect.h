#pragma once

namespace volpara {

// The game's sound effects, each the number of its wave file ("sound01.wav" .. "sound11.wav").
enum class SoundEffect : int {
    NextRound = 1,      // "Nächste Runde" pressed
    Cash = 2,           // new prices confirmed; money transferred
    Transport = 3,      // beer transported
    Building = 4,       // a brewery or warehouse built, a brewery expanded
    StartUp = 5,        // the program starts
    Favourable = 6,     // a brand bought, a game won, a favourable event, the high scores shown
    Metropolis = 7,     // a city of more than 16000 litres' demand selected
    SmallCity = 8,      // ... of at most 3000
    MidsizeCity = 9,    // ... of 3001 to 10000
    LargeCity = 10,     // ... of 10001 to 16000
    Unfavourable = 11,  // a firm bankrupt, an unfavourable event
};

inline constexpr int soundEffectCount = 11;

}  // namespace volpara
