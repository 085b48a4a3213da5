#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "art/map_render.h"
#include "art/map_tables.h"
#include "art_files.h"

namespace {

// The committed files must be what the generators make now, byte for byte.
TEST(Generators, ReproduceTheCommittedFiles) {
    struct Case {
        const char* generator;
        QStringList files;
    };
    QStringList pictures = {"title.png", "brewery.png", "warehouse.png", "icon.png"};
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
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        QProcess run;
        run.start(c.generator, {out.path()});
        ASSERT_TRUE(run.waitForFinished(120000));
        ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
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

// Every name lies in its city's hit area, clear of markers, icon places and animation boxes,
// and is what the picture shows in black.
TEST(CityNames, SitInTheirHitAreaClearOfIconsAndAnimations) {
    for (int map = 0; map < art::kMapCount; ++map) {
        QImage image = loadPicture(QStringLiteral("map%1.png").arg(map + 1));
        std::vector<art::Label> labels = art::placeLabels(map);
        ASSERT_EQ(labels.size(), std::size_t(art::kCityCount));
        for (int city = 0; city < art::kCityCount; ++city) {
            SCOPED_TRACE(art::kCityNames[map][city]);
            ASSERT_FALSE(labels[city].pixels.empty());
            for (const art::Pixel& p : labels[city].pixels) {
                EXPECT_TRUE(art::kHitBoxes[map][city].contains(p.x, p.y)) << p.x << "," << p.y;
                EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFFu, 0u) << p.x << "," << p.y;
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
