/*
 * Holds the resource list, the help pages on disk and the licence text against each other. The
 * list is parsed into a map from resource path to file; one test walks it to find entries without
 * a file, then walks the disk and the fixed names the other way to find files without an entry.
 * The help tests all take their folders from helpFolders, so a new language is covered as soon as
 * availableLanguages names it. The tests share no state and read everything anew.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

#include "art_files.h"
#include "state/language.h"

namespace {

// The German pages and, in a folder named by its code, those of every other language.
QStringList helpFolders() {
    QStringList folders{"help"};
    // The source language is left out because its pages lie directly in help, which is already in
    // the list.
    for (std::string_view code : volpara::availableLanguages())
        if (code != volpara::sourceLanguage)
            folders << QStringLiteral("help/") + QString::fromUtf8(code.data(), code.size());
    return folders;
}

// alias -> file, for every <file> of resources.qrc
QMap<QString, QString> qrcEntries() {
    QMap<QString, QString> entries;
    QXmlStreamReader xml(readResource("resources.qrc"));
    // Carried from each qresource element to the file elements that follow it.
    QString prefix;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value("prefix").toString();
        } else if (xml.name() == QLatin1String("file")) {
            // Read before readElementText, which moves the reader on to the end tag, where the
            // attributes are gone.
            QString alias = xml.attributes().value("alias").toString();
            QString file = xml.readElementText();
            if (alias.isEmpty()) alias = QFileInfo(file).fileName();
            // A prefix "/pictures" with the alias "map1.png" gives the key "/pictures/map1.png". A
            // second entry with the same key replaces the first.
            entries.insert(prefix + "/" + alias, file);
        }
    }
    // Malformed XML ends the loop just as the end of the document does, so only this check tells a
    // broken list from a complete one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

TEST(ResourceFile, ListsEveryPictureSoundAndHelpPageThatExists) {
    QMap<QString, QString> entries = qrcEntries();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        EXPECT_TRUE(QFile::exists(resourcePath(it.value()))) << it.value().toStdString();
    QStringList expected = {":/pictures/map1.png",    ":/pictures/map2.png",
                            ":/pictures/map3.png",    ":/pictures/title.png",
                            ":/pictures/brewery.png", ":/pictures/warehouse.png",
                            ":/pictures/icon.png",    ":/help/index.html"};
    // Eight animation pictures: 10 to 18 without 14.
    for (int id = 10; id <= 18; ++id)
        if (id != 14) expected << QStringLiteral(":/pictures/anim%1.png").arg(id);
    // The number is padded to two digits, so the names run from sound01 to sound11.
    for (int n = 1; n <= 11; ++n)
        expected << QStringLiteral(":/sounds/sound%1.wav").arg(n, 2, 10, QLatin1Char('0'));
    // The expected paths start with a colon and the map's keys with the slash, hence mid(1).
    for (const QString& path : expected)
        EXPECT_TRUE(entries.contains(path.mid(1))) << path.toStdString();
    for (const QString& folder : helpFolders())
        for (const QString& page : QDir(resourcePath(folder)).entryList({"*.html"}))
            EXPECT_TRUE(entries.contains("/" + folder + "/" + page)) << page.toStdString();
}

// The page's links in their order.
QStringList linksOf(const QString& path) {
    QStringList links;
    // The first group stops at '#', so "index.html#top" yields "index.html". It needs at least one
    // character, so a bare "#top" is no link here.
    QRegularExpression href(R"(href="([^"#]+)(#[^"]*)?")");
    for (auto m = href.globalMatch(QString::fromUtf8(readResource(path))); m.hasNext();)
        links << m.next().captured(1);
    return links;
}

TEST(HelpPages, LinksPointAtExistingPagesAndEveryPageIsReachable) {
    for (const QString& folder : helpFolders()) {
        QDir dir(resourcePath(folder));
        QStringList pages = dir.entryList({"*.html"});
        ASSERT_TRUE(pages.contains("index.html")) << folder.toStdString();
        // Gathered over all pages of one folder; the second loop can only run once it is complete.
        QSet<QString> linked;
        QRegularExpression href(R"(href="([^"#]+)(#[^"]*)?")");
        for (const QString& page : pages) {
            QString text = QString::fromUtf8(readResource(folder + "/" + page));
            EXPECT_TRUE(text.contains("<html")) << page.toStdString();
            EXPECT_TRUE(text.contains("charset=\"utf-8\"") || text.contains("charset=utf-8"))
                << page.toStdString();
            for (auto m = href.globalMatch(text); m.hasNext();) {
                QString target = m.next().captured(1);
                // Targets are looked up among the folder's own pages, so an href to anything else
                // fails as well.
                EXPECT_TRUE(pages.contains(target))
                    << page.toStdString() << " -> " << target.toStdString();
                linked.insert(target);
            }
        }
        for (const QString& page : pages) {
            // The entry page needs no link leading to it.
            if (page == "index.html") continue;
            EXPECT_TRUE(linked.contains(page)) << page.toStdString();
        }
    }
}

// The licence page of every language holds the licence the program is under, word for word.
TEST(HelpPages, LicencePagesHoldTheLicence) {
    // The ampersand has to be replaced first. Done last, it would turn the "&lt;" made from "<"
    // into "&amp;lt;".
    const QString licence = QString::fromUtf8(readResource("../LICENSE"))
                                .replace(QLatin1Char('&'), QStringLiteral("&amp;"))
                                .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
                                .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    // Every text contains the empty string, so without this an unread licence would pass for all
    // languages.
    ASSERT_FALSE(licence.isEmpty());
    for (const QString& folder : helpFolders())
        EXPECT_TRUE(QString::fromUtf8(readResource(folder + "/lizenz.html")).contains(licence))
            << folder.toStdString();
}

// A translation has every German page under the same name, with the same links in the same
// order, so the game opens the same page in every language.
TEST(HelpPages, TranslationsHaveTheGermanPagesAndLinks) {
    const QStringList german = QDir(resourcePath("help")).entryList({"*.html"});
    for (const QString& folder : helpFolders()) {
        if (folder == "help") continue;
        // Whole lists are compared, so a page too many fails as well as one too few.
        EXPECT_EQ(QDir(resourcePath(folder)).entryList({"*.html"}), german) << folder.toStdString();
        for (const QString& page : german)
            EXPECT_EQ(linksOf(folder + "/" + page), linksOf("help/" + page))
                << (folder + "/" + page).toStdString();
    }
}

}  // namespace
