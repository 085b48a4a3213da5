/*
 * Parses the eleven sound files as RIFF waves and sets bounds on their format, length and
 * loudness. parse() walks the chunks, reading numbers with le(), and returns a Wave whose samples
 * the first test scans for the peak. The second test compares whole file sizes.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "art_files.h"

namespace {

// Builds the number from its highest byte down: the bytes 22 56 00 00 (hex) give 0x5622, which is
// 22050. The caller keeps at + bytes within b.
std::uint32_t le(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0;
    QByteArray data;
};

// Walks the chunks of a RIFF file; fails the test on a malformed one.
Wave parse(const QByteArray& file) {
    Wave w;
    EXPECT_GE(file.size(), 44);
    // EXPECT_GE does not leave the function, so this return keeps the header reads below inside
    // the data.
    if (file.size() < 44) return w;
    EXPECT_EQ(file.left(4), "RIFF");
    EXPECT_EQ(file.mid(8, 4), "WAVE");
    EXPECT_EQ(le(file, 4, 4), std::uint32_t(file.size() - 8));
    for (int at = 12; at + 8 <= file.size();) {
        QByteArray id = file.mid(at, 4);
        int size = int(le(file, at + 4, 4));
        EXPECT_LE(at + 8 + size, file.size()) << "chunk " << id.constData() << " runs past the end";
        if (id == "fmt ") {
            w.format = int(le(file, at + 8, 2));
            w.channels = int(le(file, at + 10, 2));
            w.rate = int(le(file, at + 12, 4));
            w.bits = int(le(file, at + 22, 2));
        } else if (id == "data") {
            w.data = file.mid(at + 8, size);
        }
        // Chunks are padded to an even length, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return w;
}

TEST(Sounds, AreShortQuietMonoPcmWaves) {
    for (int n = 1; n <= 11; ++n) {
        QString name = QStringLiteral("sound%1.wav").arg(n, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(name.toStdString());
        QByteArray file = readResource(name);
        ASSERT_FALSE(file.isEmpty());
        Wave w = parse(file);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 22050);
        ASSERT_GT(w.data.size(), 0);
        EXPECT_EQ(w.data.size() % 2, 0);
        // A mono sample takes two bytes, so 22050 bytes last half a second.
        double seconds = double(w.data.size()) / 2 / w.rate;
        EXPECT_LT(seconds, n == 5 ? 4.0 : 2.0);
        EXPECT_GT(seconds, 0.2);
        int peak = 0;
        // The cast to int16 restores the sign, and widening to int lets abs() take -32768 without
        // overflow.
        for (int i = 0; i + 1 < w.data.size(); i += 2)
            peak = std::max(peak, std::abs(int(std::int16_t(le(w.data, i, 2)))));
        // Audible, but at most -6 dBFS so that no effect startles.
        EXPECT_LE(peak, 16422);
        EXPECT_GE(peak, 2000);
    }
}

// Town sounds grow with the town: 8 for the smallest, then 9, 10 and 7 for the largest.
TEST(Sounds, TownSoundsGrowWithTheTown) {
    auto length = [](int n) {
        return readResource(QStringLiteral("sound%1.wav").arg(n, 2, 10, QLatin1Char('0'))).size();
    };
    EXPECT_LT(length(8), length(9));
    EXPECT_LT(length(9), length(10));
    EXPECT_LT(length(10), length(7));
}

}  // namespace
