/*
 * Runs sequences of sound requests and end-of-playback notifications against a fake audio device,
 * then compares its log, the device number still held and the pending abort. A new effect stops
 * and closes the one still playing, whose notification arrives only later. Sound therefore has to
 * remember the abort, or it would take that late message for the end of the new effect.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ui/sound.h"

namespace volpara {
namespace {

// Writes every device command down; files in `missing` do not open.
class FakeAudio : public AudioDevice {
  public:
    std::vector<std::string> calls;
    std::set<std::string> missing;

    std::uint32_t open(const std::string& file) override {
        if (missing.count(file)) {
            calls.push_back("open " + file + " failed");
            // 0 means that no device was opened. Real numbers start at 1, and a failed open uses
            // none up, so the next success after device 1 is still 2.
            return 0;
        }
        calls.push_back("open " + file + " " + std::to_string(next_));
        return next_++;
    }
    void play(std::uint32_t d) override { calls.push_back("play " + std::to_string(d)); }
    void stop(std::uint32_t d) override { calls.push_back("stop " + std::to_string(d)); }
    void close(std::uint32_t d) override { calls.push_back("close " + std::to_string(d)); }

  private:
    std::uint32_t next_ = 1;
};

TEST(UiSound, FileNamesHaveTwoDigits) {
    EXPECT_EQ(soundFileName(1), "sound01.wav");
    EXPECT_EQ(soundFileName(11), "sound11.wav");
    // Valid numbers run from 1 to 11; the neighbours on both sides give an empty name.
    EXPECT_EQ(soundFileName(0), "");
    EXPECT_EQ(soundFileName(12), "");
}

// A step: 'p' plays effect n, 'n' delivers an end-of-playback notification, 'o' switches sound
// off, 'm' marks sound05 missing.
struct Step {
    char op;
    // Read only by 'p'; the other steps leave it at 0.
    int n = 0;
};

struct SoundCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> calls;
    // Number still held after the last step, 0 when no device is open.
    std::uint32_t deviceId;
    int abortPending;
};

// GoogleTest finds this function through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class UiSoundSequence : public ::testing::TestWithParam<SoundCase> {};

TEST_P(UiSoundSequence, DevicesAndPendingAbort) {
    const SoundCase& c = GetParam();
    FakeAudio audio;
    UiFlags ui;
    // Sound works on these same two objects: steps 'o' and 'm' change ui and audio after it is
    // built and must still take effect. Both are declared first so that they outlive it.
    Sound sound(audio, ui);
    for (const Step& s : c.steps) {
        // The cast lets 0 and 12 through on purpose, since the out-of-range case needs them to
        // reach playSound.
        if (s.op == 'p') sound.playSound(static_cast<SoundEffect>(s.n));
        if (s.op == 'n') sound.onSoundNotify();
        if (s.op == 'o') ui.soundEnabled = false;
        if (s.op == 'm') audio.missing.insert("sound05.wav");
    }
    EXPECT_EQ(audio.calls, c.calls);
    EXPECT_EQ(sound.soundDeviceId(), c.deviceId);
    EXPECT_EQ(sound.soundAbortPending(), c.abortPending);
}

// FailedOpenAfterCutOffKeepsTheAbortPending step by step: playing 5 cuts off device 1 and sets the
// abort to 1, but nothing opens. The first notification finds no device and changes nothing.
// Effect 6 opens device 2, the second notification uses up the abort and leaves 2 open, and effect
// 2 cuts it off, so the run ends with device 3 and the abort at 1 again. The names become parts of
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiSoundSequence,
    ::testing::Values(
        SoundCase{"PlaysAndClosesAtItsEnd",
                  {{'p', 3}, {'n'}},
                  {"open sound03.wav 1", "play 1", "stop 1", "close 1"},
                  0,
                  0},
        // The cut-off effect's notification comes first and is ignored; the last effect is
        // closed by its own.
        SoundCase{"NewEffectCutsOffTheOld",
                  {{'p', 3}, {'p', 7}, {'n'}, {'n'}},
                  {"open sound03.wav 1", "play 1", "stop 1", "close 1", "open sound07.wav 2",
                   "play 2", "stop 2", "close 2"},
                  0,
                  0},
        SoundCase{
            "AfterTheFirstNotificationTheLastEffectStillPlays",
            {{'p', 3}, {'p', 7}, {'n'}},
            {"open sound03.wav 1", "play 1", "stop 1", "close 1", "open sound07.wav 2", "play 2"},
            2,
            0},
        SoundCase{"OffOpensNothingButLetsThePlayingEffectEnd",
                  {{'p', 1}, {'o'}, {'p', 2}, {'n'}},
                  {"open sound01.wav 1", "play 1", "stop 1", "close 1"},
                  0,
                  0},
        SoundCase{"NumberOutOfRangeOnlyCutsOff",
                  {{'p', 4}, {'p', 0}, {'p', 12}},
                  {"open sound04.wav 1", "play 1", "stop 1", "close 1"},
                  0,
                  1},
        // The abort stays pending while no device is open; the next notification with a device
        // open is taken for it, and that device is closed by the next playSound.
        SoundCase{
            "FailedOpenAfterCutOffKeepsTheAbortPending",
            {{'p', 6}, {'m'}, {'p', 5}, {'n'}, {'p', 6}, {'n'}, {'p', 2}},
            {"open sound06.wav 1", "play 1", "stop 1", "close 1", "open sound05.wav failed",
             "open sound06.wav 2", "play 2", "stop 2", "close 2", "open sound02.wav 3", "play 3"},
            3,
            1},
        SoundCase{"NotificationWhileIdleIsIgnored", {{'n'}, {'n'}}, {}, 0, 0},
        SoundCase{"MissingStartUpSoundStaysSilent",
                  {{'m'}, {'p', 5}, {'n'}},
                  {"open sound05.wav failed"},
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace volpara
