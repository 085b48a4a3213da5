/*
 * Checks the art generators and the code they rest on. The generator programs run as child
 * processes and their output is compared with the committed resources. The compressor is called
 * directly and its output unpacked by Qt, while the computed label pixels are held against both
 * the place tables and the committed map pictures.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "art/image.h"
#include "art/map_places.h"
#include "art/map_render.h"
#include "art/noise.h"
#include "art_files.h"

namespace {

// The committed files must be what the generators make now, byte for byte.
TEST(Generators, ReproduceTheCommittedFiles) {
    struct Case {
        const char* generator;
        QStringList files;
    };
    QStringList pictures = {"title.png", "brewery.png", "warehouse.png", "icon.png"};
    // Gives eight names, anim10 to anim13 and anim15 to anim18; there is no anim14.
    for (int id = 10; id <= 18; ++id)
        if (id != 14) pictures << QStringLiteral("anim%1.png").arg(id);
    QStringList sounds;
    for (int n = 1; n <= 11; ++n)
        sounds << QStringLiteral("sound%1.wav").arg(n, 2, 10, QLatin1Char('0'));
    const Case cases[] = {{MAKE_MAPS, {"map1.png", "map2.png", "map3.png"}},
                          {MAKE_PICTURES, pictures},
                          {MAKE_SOUNDS, sounds}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generator);
        // A fresh directory for each generator, removed at the end of the pass, so the file count
        // below sees one generator's output.
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        QProcess run;
        run.start(c.generator, {out.path()});
        ASSERT_TRUE(run.waitForFinished(120000));
        // The exit code means something only after a normal exit, so this comes first.
        ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        // Catches surplus files, which the loop over the expected names would not notice.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), c.files.size());
        for (const QString& name : c.files) {
            QFile made(out.filePath(name));
            ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_TRUE(made.readAll() == readResource(name)) << name.toStdString() << " differs";
        }
    }
}

TEST(Generators, RefuseAMissingOutputDirectoryArgument) {
    for (const char* generator : {MAKE_MAPS, MAKE_PICTURES, MAKE_SOUNDS}) {
        QProcess run;
        run.start(generator, {});
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_NE(run.exitCode(), 0) << generator;
    }
}

// The PNG writer's own deflate must decode with a standard inflater for every kind of input:
// runs longer than one match, matches across the whole window and data it cannot shrink.
TEST(Deflate, RoundTripsThroughZlib) {
    std::vector<std::vector<std::uint8_t>> inputs;
    inputs.push_back({});
    inputs.push_back({42});
    // One long run of a single byte, far beyond the 258 bytes that one deflate match can cover.
    inputs.push_back(std::vector<std::uint8_t>(100000, 7));
    art::Rng rng(5);
    std::vector<std::uint8_t> noise(70000);
    for (std::uint8_t& b : noise)
        b = std::uint8_t(rng.next());
    inputs.push_back(noise);
    std::vector<std::uint8_t> far(90000);
    // After 33000 bytes of noise, each byte repeats one from 32768, 32767 or 32766 places back, at
    // the far edge of deflate's window. For i = 33000 the source is index 232, for 33001 it is
    // 234.
    for (std::size_t i = 0; i < far.size(); ++i)
        far[i] = i < 33000 ? noise[i] : far[i - 32768 + (i % 3)];
    inputs.push_back(far);
    std::vector<std::uint8_t> text;
    // Text with short, near repeats; the number starts again from 0 after 97 rounds.
    for (int i = 0; i < 5000; ++i)
        for (char c : std::string("Nächste Runde ") + std::to_string(i % 97))
            text.push_back(c);
    inputs.push_back(text);
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.size());
        std::vector<std::uint8_t> packed = art::zlibCompress(input);
        QByteArray framed;
        // qUncompress expects the unpacked size as four big-endian bytes before the zlib stream:
        // 100000 becomes 00 01 86 A0.
        for (int shift = 24; shift >= 0; shift -= 8)
            framed.append(char(input.size() >> shift));
        framed.append(reinterpret_cast<const char*>(packed.data()), qsizetype(packed.size()));
        QByteArray unpacked = qUncompress(framed);
        // Must stop the test on a mismatch, as the comparison below reads input.size() bytes from
        // the unpacked data.
        ASSERT_EQ(std::size_t(unpacked.size()), input.size());
        EXPECT_TRUE(std::equal(input.begin(), input.end(),
                               reinterpret_cast<const std::uint8_t*>(unpacked.constData())));
        // Picks out the single-byte run: about 388 matches of full length cover it, so 2000 bytes
        // leaves ample room.
        if (input.size() == 100000) {
            EXPECT_LT(packed.size(), 2000u);
        }
    }
}

// Every name lies in its city's hit area, clear of markers, icon places and animation boxes,
// and is what the picture shows in black.
TEST(CityNames, SitInTheirHitAreaClearOfIconsAndAnimations) {
    for (int map = 0; map < art::kMapCount; ++map) {
        QImage image = loadPicture(QStringLiteral("map%1.png").arg(map + 1));
        std::vector<art::Label> labels = art::placeLabels(map);
        ASSERT_EQ(labels.size(), std::size_t(art::kCityCount));
        for (int city = 0; city < art::kCityCount; ++city) {
            SCOPED_TRACE(art::cityName(map, city));
            // Without any pixels the checks below would pass without testing anything.
            ASSERT_FALSE(labels[city].pixels.empty());
            for (const art::Pixel& p : labels[city].pixels) {
                EXPECT_TRUE(art::hitBox(map, city).contains(p.x, p.y)) << p.x << "," << p.y;
                EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFFu, 0u) << p.x << "," << p.y;
                // Goes through all cities, since a name may also run into a neighbour's marker or
                // reserved boxes.
                for (int other = 0; other < art::kCityCount; ++other) {
                    EXPECT_FALSE(art::kMarkerBoxes[map][other].contains(p.x, p.y));
                    for (const art::Box& r : art::reservedBoxes(map, other))
                        EXPECT_FALSE(r.contains(p.x, p.y)) << p.x << "," << p.y;
                }
            }
        }
    }
}

}  // namespace
