// Writes sound01.wav ... sound11.wav into the directory given as the only argument. All sounds
// are synthesised here from sines and seeded noise.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "art/image.h"
#include "art/noise.h"
#include "art/wave.h"

using namespace art;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

// Own sine and exponential: library versions may differ in the last bit between machines.
double sine(double x) {
    double turns = x / (2 * kPi);
    // Subtracts the nearest whole number of turns, so long phases keep their accuracy in the short
    // series below.
    x -= 2 * kPi * floorInt(turns + 0.5);  // now in [-pi, pi]
    // Mirrors the outer quarters inwards, since sin(pi - x) = sin(x): 3.0 becomes about 0.14. The
    // series then sees at most pi / 2.
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    double x2 = x * x, term = x, sum = x;
    // Taylor series up to x^19. At pi / 2 the next term would be below 1e-15.
    for (int n = 1; n < 10; ++n) {
        term *= -x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// Halves x until the series converges quickly, then squares the result once per halving: 3 becomes
// 0.375 after three halvings, and e^-0.375 squared three times is e^-3.
double expNeg(double x) {  // e^-x for x >= 0
    int halvings = 0;
    while (x > 0.5) {
        x *= 0.5;
        ++halvings;
    }
    double term = 1, sum = 1;
    for (int n = 1; n < 16; ++n) {
        term *= -x / n;
        sum += term;
    }
    for (int i = 0; i < halvings; ++i)
        sum *= sum;
    return sum;
}

using Track = std::vector<double>;

// Fixes the length of a sound. The generators below add into the track and drop whatever would run
// past its end.
Track silence(double seconds) {
    return Track(std::size_t(seconds * kRate), 0.0);
}

struct Partial {
    double ratio, amp, decay;  // decay: seconds to fall to 1/e
};

// A struck tone (bell, chime, metal) of decaying partials, added into `t` at `start`.
void strike(Track& t, double start, double freq, double amp, const std::vector<Partial>& partials,
            double attack = 0.002) {
    std::size_t s0 = std::size_t(start * kRate);
    for (const Partial& p : partials) {
        double f = freq * p.ratio;
        // Skips partials above 9922.5 Hz, since those beyond half the sample rate would fold back
        // as false tones. A coin at 2600 Hz loses its 4.4 partial, which would be 11440 Hz.
        if (f > kRate * 0.45) continue;
        // The fall per sample; multiplying by it avoids an exponential for each sample.
        double k = expNeg(1.0 / (p.decay * kRate));
        double env = 1;
        for (std::size_t i = s0; i < t.size(); ++i) {
            double ts = double(i - s0) / kRate;
            double a = ts < attack ? ts / attack : 1;
            t[i] += amp * p.amp * a * env * sine(2 * kPi * f * ts);
            env *= k;
            // Reached after about 9.2 decay times, so short partials cost little in a long track.
            if (env < 1e-4) break;
        }
    }
}

// A brass-like note: harmonics with a soft attack and a faint vibrato.
void blow(Track& t, double start, double length, double freq, double amp) {
    std::size_t s0 = std::size_t(start * kRate), n = std::size_t(length * kRate);
    for (std::size_t i = 0; i < n && s0 + i < t.size(); ++i) {
        double ts = double(i) / kRate;
        // Rises over 0.03 s and falls to nothing over the last 0.06 s, so a note neither starts
        // nor ends with a step.
        double env = std::min(1.0, ts / 0.03) * std::min(1.0, (length - ts) / 0.06);
        env *= 0.8 + 0.2 * expNeg(ts / 0.15);
        // Dividing by the vibrato rate 5.5 makes the pitch swing by 0.4 per cent either way,
        // whatever the note.
        double phase = 2 * kPi * freq * ts + 0.004 * freq * sine(2 * kPi * 5.5 * ts) / 5.5;
        double v = 0;
        for (int h = 1; h <= 8; ++h) {
            // The upper harmonics start at 0.3 of their strength and are full after 0.035 s, so
            // the tone brightens as it starts.
            double bright = std::min(1.0, ts / 0.05 + 0.3);
            v += sine(h * phase) / h * (h == 1 ? 1.0 : bright);
        }
        t[s0 + i] += amp * env * v;
    }
}

// Noise through a one-pole low-pass; `cut` 0..1, smaller is duller.
void noiseBurst(Track& t, double start, double length, double amp, double cut, double decay,
                std::uint64_t seed) {
    // A generator of its own keeps the burst from using up draws of the caller.
    Rng rng(seed);
    std::size_t s0 = std::size_t(start * kRate), n = std::size_t(length * kRate);
    double y = 0, k = expNeg(1.0 / (decay * kRate)), env = 1;
    for (std::size_t i = 0; i < n && s0 + i < t.size(); ++i) {
        // Moves y part of the way to a new random value. A small cut also makes the noise quieter,
        // not only duller.
        y += cut * ((rng.uniform() * 2 - 1) - y);
        t[s0 + i] += amp * env * y;
        env *= k;
    }
}

// A thud whose pitch sinks, as of a heavy blow.
void thud(Track& t, double start, double f0, double f1, double amp, double decay) {
    std::size_t s0 = std::size_t(start * kRate);
    double phase = 0, env = 1, k = expNeg(1.0 / (decay * kRate));
    for (std::size_t i = s0; i < t.size() && env > 1e-4; ++i) {
        double ts = double(i - s0) / kRate;
        double f = f1 + (f0 - f1) * expNeg(ts / 0.05);
        // The phase is summed up step by step because the pitch changes; multiplying the current
        // pitch by the time would give a wrong pitch during the fall.
        phase += 2 * kPi * f / kRate;
        double a = ts < 0.003 ? ts / 0.003 : 1;
        t[i] += amp * a * env * sine(phase);
        env *= k;
    }
}

// Scales to the given peak and fades the last few milliseconds out, so nothing clicks.
Track finish(Track t, double peak) {
    // Since the loudest sample sets the scale, amplitudes given to the generators matter only
    // relative to each other within one track. The track needs at least one sample that is not
    // zero, as the peak is divided by it.
    double max = 0;
    for (double v : t)
        max = std::max(max, std::abs(v));
    std::size_t fade = std::size_t(0.01 * kRate);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i] *= peak / max;
        // The fade is 220 samples long: the factor falls evenly from 219/220 to 1/220 at the last
        // sample.
        if (i + fade > t.size()) t[i] *= double(t.size() - i) / fade;
    }
    return t;
}

// In these three tables the higher partials die away sooner, so a tone starts bright and ends
// mellow.
const std::vector<Partial> kBell = {{0.5, 0.35, 1.2}, {1.0, 1.0, 0.9},  {1.19, 0.45, 0.6},
                                    {1.5, 0.3, 0.5},  {2.0, 0.5, 0.4},  {2.74, 0.2, 0.25},
                                    {3.0, 0.15, 0.2}, {4.1, 0.08, 0.12}};
const std::vector<Partial> kChime = {
    {1.0, 1.0, 0.35}, {2.0, 0.3, 0.2}, {3.01, 0.12, 0.1}, {4.2, 0.05, 0.06}};
const std::vector<Partial> kMetal = {
    {1.0, 1.0, 0.05}, {1.58, 0.8, 0.04}, {2.31, 0.6, 0.03}, {3.17, 0.4, 0.025}, {4.4, 0.3, 0.02}};

// At most one of the two loops runs: 3 gives 440 * up^3, about 523 Hz, and 0 gives 440.
double note(int semitonesFromA4) {
    // 2^(n/12) by repeated multiplication, exact enough and the same everywhere.
    double f = 440;
    const double up = 1.0594630943592953;
    for (int i = 0; i < semitonesFromA4; ++i)
        f *= up;
    for (int i = 0; i > semitonesFromA4; --i)
        f /= up;
    return f;
}

// Semitones from A4 of some notes used below.
constexpr int C4 = -9, G4 = -2, C5 = 3, E5 = 7, G5 = 10, C6 = 15, E6 = 19, G6 = 22, C7 = 27;

Track newMonthBell() {
    Track t = silence(1.7);
    strike(t, 0.0, 587.0, 1.0, kBell);
    return finish(t, 0.4);
}

Track coins() {
    Track t = silence(0.8);
    Rng rng(202);
    double at = 0.0;
    for (int i = 0; i < 6; ++i) {
        strike(t, at, 2600 + rng.uniform() * 1400, 0.6 + 0.4 * rng.uniform(), kMetal, 0.0005);
        at += 0.05 + rng.uniform() * 0.09;
    }
    noiseBurst(t, 0.0, 0.5, 0.05, 0.6, 0.15, 203);
    return finish(t, 0.35);
}

Track rollingBarrels() {
    Track t = silence(1.6);
    Rng rng(303);
    // With a decay of 10 s the noise stays nearly level, which leaves its shape to the swell
    // below.
    noiseBurst(t, 0.0, 1.6, 1.0, 0.02, 10.0, 304);
    // The rumble swells and fades, with a roll rhythm on top.
    for (std::size_t i = 0; i < t.size(); ++i) {
        double ts = double(i) / kRate;
        double swell = std::min(1.0, ts / 0.25) * std::min(1.0, (1.6 - ts) / 0.4);
        // The roll swings the loudness between 0.2 and 1.0 seven times a second. This runs before
        // the knocks are added, so they keep their full strength.
        t[i] *= 3.0 * swell * (0.6 + 0.4 * sine(2 * kPi * 7 * ts));
    }
    for (double at = 0.05; at < 1.35; at += 0.14 + rng.uniform() * 0.06)
        strike(t, at, 150 + rng.uniform() * 60, 0.35, {{1.0, 1.0, 0.05}, {2.3, 0.4, 0.03}});
    return finish(t, 0.4);
}

Track hammering() {
    Track t = silence(1.4);
    // Each blow joins a metal ring, a thud and a short burst of noise. The ring alternates between
    // 900 and 940 Hz, and each burst has its own seed, so the blows are not identical.
    for (int i = 0; i < 4; ++i) {
        double at = 0.02 + i * 0.3;
        strike(t, at, 900 + (i % 2) * 40, 0.8, kMetal, 0.0005);
        thud(t, at, 220, 120, 0.5, 0.04);
        noiseBurst(t, at, 0.03, 0.3, 0.5, 0.01, 400 + i);
    }
    return finish(t, 0.4);
}

Track fanfare() {
    Track t = silence(2.8);
    struct N {
        double at, len;
        int pitch;
    };
    const N notes[] = {{0.0, 0.14, G4},  {0.16, 0.14, G4}, {0.32, 0.14, G4}, {0.48, 0.45, C5},
                       {0.95, 0.22, G4}, {1.19, 0.22, C5}, {1.43, 1.3, E5}};
    for (const N& n : notes)
        blow(t, n.at, n.len, note(n.pitch), 0.5);
    blow(t, 1.43, 1.3, note(C5), 0.3);  // a second voice under the last note
    return finish(t, 0.42);
}

Track jingle() {
    Track t = silence(1.3);
    const int pitches[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i)
        strike(t, i * 0.09, note(pitches[i]), 1.0, kChime);
    // Two more notes fall on the next beat, 4 * 0.09 = 0.36 s, and close the run with a chord.
    strike(t, 0.36, note(E6), 0.6, kChime);
    strike(t, 0.36, note(G6), 0.6, kChime);
    return finish(t, 0.4);
}

// Town sounds: more chimes and deeper ones the larger the town.
Track town(const std::vector<int>& pitches, double gap, double length, double peak, bool bass) {
    Track t = silence(length);
    for (std::size_t i = 0; i < pitches.size(); ++i)
        strike(t, i * gap, note(pitches[i]), 1.0, kChime);
    // The bass starts together with the last chime: four notes with a gap of 0.12 put it at 0.36
    // s. With bass set, pitches must not be empty, or size() - 1 would wrap round.
    if (bass) strike(t, (pitches.size() - 1) * gap, note(C4), 0.8, kBell);
    return finish(t, peak);
}

Track badNews() {
    Track t = silence(1.0);
    thud(t, 0.0, 90, 42, 1.0, 0.22);
    noiseBurst(t, 0.0, 0.4, 0.5, 0.03, 0.08, 1101);
    return finish(t, 0.45);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // The place in this table sets the file number: entry 0 becomes sound01.wav and entry 10
    // sound11.wav, so reordering it renames the sounds.
    const std::function<Track()> makers[11] = {
        newMonthBell,
        coins,
        rollingBarrels,
        hammering,
        fanfare,
        jingle,
        [] {
            return town({G5, C6, E6, G6}, 0.12, 1.6, 0.42, true);
        },                                                  // largest towns
        [] { return town({E6}, 0.0, 0.45, 0.22, false); },  // villages
        [] {
            return town({C6, E6}, 0.11, 0.7, 0.28, false);
        },
        [] {
            return town({G5, C6, E6}, 0.11, 1.0, 0.34, false);
        },
        badNews,
    };
    for (int n = 1; n <= 11; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/sound%02d.wav", n);
        std::string path = argv[1] + std::string(name);
        // Each sound is made just before it is written, and the first failure ends the run,
        // leaving earlier files in place.
        if (!writeFile(path, encodeWave(makers[n - 1]()))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
