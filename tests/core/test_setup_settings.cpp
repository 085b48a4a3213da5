/*
 * Tests SettingsFile, an INI reader and writer, mostly by the exact bytes on disk. A typical test
 * puts raw bytes in place with writeBytes, makes one or more calls on a SettingsFile, then
 * compares what a read returns or what readBytes finds. The fixture gives each test a fresh
 * folder, and the same SettingsFile object is used again after the file has been rewritten beneath
 * it, so reads have to follow the disk. Strings passed in and out are UTF-8, while written files
 * are Windows-1252. The later tests cover writes that fail and the choice of the default path from
 * environment variables.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "setup/settings_file.h"
#include "test_setup_temp_dir.h"

namespace volpara {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

class SettingsFileTest : public ::testing::Test {
  protected:
    // The order of these three members matters: path is built from dir, and settings from path.
    // Destruction runs in reverse, so the folder is removed last.
    TempDir dir;
    std::string path = dir.file("volpara!.ini");
    SettingsFile settings{path};
};

TEST_F(SettingsFileTest, MissingFileReadsAsDefaultsAndIsNotCreated) {
    EXPECT_EQ(settings.readString("Namen", "Spieler1", "", 30), "");
    EXPECT_EQ(settings.readString("High", "map1", "niemand", 60), "niemand");
    EXPECT_EQ(settings.readInt("High", "Punkte1", 0), 0);
    EXPECT_EQ(settings.readInt("High", "Punkte2", 7), 7);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SettingsFileTest, NamesMatchWithoutRegardToCaseAndValuesAreTrimmed) {
    // The file holds two sections that match Namen. Only the first is searched, so Spieler2 in the
    // second stays unseen and line two of the reads below gets its default.
    writeBytes(path,
               "; comment\n[namen]\nSPIELER1 =  Hans Wurst \t\n[HIGH]\npunkte1= 351 \n"
               "[Namen]\nSpieler2=only the first section counts\n");
    EXPECT_EQ(settings.readString("Namen", "Spieler1", "", 30), "Hans Wurst");
    EXPECT_EQ(settings.readString("Namen", "Spieler2", "-", 30), "-");
    EXPECT_EQ(settings.readInt("High", "Punkte1", 0), 351);
    EXPECT_EQ(settings.readString("Other", "Spieler1", "-", 30), "-");
}

TEST_F(SettingsFileTest, ReadLimitsCountCharactersAndTheTextIsWindows1252OnDisk) {
    // 0xFC is ü in Windows-1252, one byte on disk but two in the UTF-8 that readString returns.
    writeBytes(path, "[Namen]\r\nSpieler1=" + std::string(40, '\xFC') +
                         "\r\n[High]\r\nmap1=" + std::string(70, 'x') + "\r\n");
    std::string expected;
    for (int i = 0; i < 29; ++i)
        expected += "ü";
    // A limit of 30 yields 29 characters, as if one place were kept for a terminator. They are
    // counted as characters, not bytes: the expected text is 58 bytes long.
    EXPECT_EQ(settings.readString("Namen", "Spieler1", "", 30), expected);
    EXPECT_EQ(settings.readString("High", "map1", "", 60), std::string(59, 'x'));
    // map2 is not in the file, so this shows that the default is cut to the limit as well.
    EXPECT_EQ(settings.readString("High", "map2", std::string(40, 'y'), 30), std::string(29, 'y'));

    settings.writeString("Namen", "Spieler2", "Jörg");
    EXPECT_NE(readBytes(path).find("Spieler2=J\xF6rg\r\n"), std::string::npos);
    EXPECT_EQ(settings.readString("Namen", "Spieler2", "", 30), "Jörg");
}

TEST_F(SettingsFileTest, ReadIntTakesTheLeadingDigits) {
    // A key that is present but has no leading number gives 0, not the default of 42. A number too
    // large for an int stops at INT_MAX instead of wrapping.
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"350", 350},
        {"12abc", 12},
        {"-5", -5},
        {"+8", 8},
        {"abc", 0},
        {"", 0},
        {"99999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        writeBytes(path, std::string("[High]\nPunkte1=") + c.value + "\n");
        EXPECT_EQ(settings.readInt("High", "Punkte1", 42), c.expected) << c.value;
    }
}

TEST_F(SettingsFileTest, WritingOneValueKeepsEveryOtherLineByteForByte) {
    // The text mixes what a careless rewrite would tidy up: a comment, blank lines, a lower-case
    // header, spaces around the equals sign and a raw 0xFC byte. That byte followed by g is not
    // valid UTF-8, so the file counts as Windows-1252.
    const std::string before =
        "; Volpara\n"
        "\n"
        "[namen]\n"
        "spieler1 = Alt\n"
        "Spieler2=Zweiter\n"
        "\n"
        "[High]\n"
        "map1=Hans aus L\xFCgstein\n"
        "Punkte1=351";  // last line without line ending
    writeBytes(path, before);

    settings.writeString("Namen", "Spieler1", "Neu");
    std::string expected = before;
    // The 14 characters are the length of "spieler1 = Alt". The replaced line takes the caller's
    // spelling of the key and loses the spaces, while the header keeps its lower case.
    expected.replace(expected.find("spieler1 = Alt"), 14, "Spieler1=Neu");
    EXPECT_EQ(readBytes(path), expected);

    // A new key goes to the end of its section, before the blank line parting it from the next.
    settings.writeString("NAMEN", "Spieler3", "Dritter");
    // The match starts at the line feed ending "Spieler2=Zweiter"; adding 1 puts the insertion
    // just after it, ahead of the blank line.
    expected.insert(expected.find("\n\n[High]") + 1, "Spieler3=Dritter\n");
    EXPECT_EQ(readBytes(path), expected);

    settings.writeString("High", "Punkte2", "12");
    // The old last line had no ending, so it must get one first, or the new key would run on from
    // "Punkte1=351".
    expected += "\nPunkte2=12\n";
    EXPECT_EQ(readBytes(path), expected);

    settings.writeString("Neu", "a", "b");
    // An unknown section is added at the end of the file, with no blank line before it.
    expected += "[Neu]\na=b\n";
    EXPECT_EQ(readBytes(path), expected);

    // A lone CR ends a line too, and a new line takes the file's own line ending.
    writeBytes(path, "[Namen]\rSpieler1=Alt\r[High]\rPunkte1=5");
    settings.writeString("Namen", "Spieler2", "Zweiter");
    EXPECT_EQ(readBytes(path), "[Namen]\rSpieler1=Alt\rSpieler2=Zweiter\r[High]\rPunkte1=5");
}

// Files as editors save them: with a byte-order mark, in UTF-8, with any of the three line
// endings. They read as they look, and a write gives them back in Windows-1252.
TEST_F(SettingsFileTest, FilesFromModernEditorsReadAsTheyLook) {
    const struct {
        const char* what;
        // A hex escape takes in all hex digits that follow it. The letters after the escapes here
        // are not hex digits; a name with a letter from a to f in that place would need the
        // literal split.
        std::string bytes;
        const char* name;
        // The mark is gone after a write, and a character that Windows-1252 lacks is stored as a
        // question mark. In the last case a lone 0xFC makes the whole file invalid as UTF-8, so
        // the bytes C3 BC are read as two characters and written back unchanged.
        std::string written;  // after Spieler2=X
    } cases[] = {
        {"Windows-1252, CR LF", "[Namen]\r\nSpieler1=J\xFCrgen\r\n", "Jürgen",
         "[Namen]\r\nSpieler1=J\xFCrgen\r\nSpieler2=X\r\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[Namen]\r\nSpieler1=J\xC3\xBCrgen\r\n",
         "Jürgen", "[Namen]\r\nSpieler1=J\xFCrgen\r\nSpieler2=X\r\n"},
        {"UTF-8 without a mark, LF", "[Namen]\nSpieler1=J\xC3\xBCrgen\n", "Jürgen",
         "[Namen]\nSpieler1=J\xFCrgen\nSpieler2=X\n"},
        {"ASCII with a mark, CR", "\xEF\xBB\xBF[Namen]\rSpieler1=Hans\r", "Hans",
         "[Namen]\rSpieler1=Hans\rSpieler2=X\r"},
        {"UTF-8 beyond Windows-1252", "[Namen]\nSpieler1=\xE6\x9D\xB1 J\xC3\xBCrgen\n", "? Jürgen",
         "[Namen]\nSpieler1=? J\xFCrgen\nSpieler2=X\n"},
        {"not valid UTF-8: Windows-1252", "[Namen]\nSpieler1=J\xC3\xBCrgen \xFC\n", "JÃ¼rgen ü",
         "[Namen]\nSpieler1=J\xC3\xBCrgen \xFC\nSpieler2=X\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        EXPECT_EQ(settings.readString("Namen", "Spieler1", "", 30), c.name);
        EXPECT_EQ(settings.writeString("Namen", "Spieler2", "X"), WriteOutcome::Written);
        EXPECT_EQ(readBytes(path), c.written);
        // The write may have changed the encoding of a line it was not asked to touch, so the name
        // must still read the same.
        EXPECT_EQ(settings.readString("Namen", "Spieler1", "", 30), c.name);
    }
}

TEST_F(SettingsFileTest, NewFileGetsItsDirectoryAndCrLfLines) {
    // Neither a nor b exists yet; the first write has to create both.
    const std::string nested = dir.file("a/b/volpara!.ini");
    SettingsFile fresh(nested);
    fresh.writeString("Namen", "Spieler1", "Hans");
    fresh.writeString("High", "Punkte1", "5");
    EXPECT_EQ(readBytes(nested), "[Namen]\r\nSpieler1=Hans\r\n[High]\r\nPunkte1=5\r\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("a/b")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SettingsFileTest, ALinkToTheFileStaysALink) {
    const std::string real = dir.file("real.ini");
    writeBytes(real, "[Namen]\r\nSpieler1=Alt\r\n");
    // Renaming a new file onto path would replace the link itself, so both the link and its target
    // are checked.
    std::filesystem::create_symlink(real, path);
    settings.writeString("Namen", "Spieler1", "Neu");
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(readBytes(real), "[Namen]\r\nSpieler1=Neu\r\n");
}

TEST_F(SettingsFileTest, WrittenTextCannotAddLinesKeysOrSections) {
    writeBytes(path, "[Namen]\r\nSpieler1=Alt\r\n");
    // The line breaks are dropped from the value and the rest is kept. Brackets and equals signs
    // in the middle of a value's line start no section or key.
    settings.writeString("High", "map1", "Evil\r\n[Namen]\r\nSpieler1=Mallory");
    EXPECT_EQ(settings.readString("Namen", "Spieler1", "", 30), "Alt");
    EXPECT_EQ(settings.readString("High", "map1", "", 60), "Evil[Namen]Spieler1=Mallory");
    // Written as it stands, this line would be "Spieler2=x=y" and read back as a Spieler2 entry,
    // so the default below proves that none came about.
    settings.writeString("Namen", "Spieler2=x", "y");
    settings.writeString("Na]men", "Spieler2", "y");
    EXPECT_EQ(settings.readString("Namen", "Spieler2", "-", 30), "-");
}

// A file too large to be ours is never replaced, but the entries at its start stay in view.
TEST_F(SettingsFileTest, AFileItCannotReadWholeIsNeverReplaced) {
    // The filler is one comment line of 2 << 20, or 2097152, semicolons. The entries read below
    // all stand before it.
    const std::string huge = "[Namen]\nSpieler1=Hans\n[High]\nmap1=Hans aus Halle\nPunkte1=351\n" +
                             std::string(2 << 20, ';') + "\nPunkte2=7\n";
    writeBytes(path, huge);
    EXPECT_EQ(settings.writeString("Namen", "Spieler1", "Neu"), WriteOutcome::TooLarge);
    EXPECT_EQ(readBytes(path), huge);
    EXPECT_EQ(settings.readString("Namen", "Spieler1", "", 30), "Hans");
    EXPECT_EQ(settings.readString("High", "map1", "", 60), "Hans aus Halle");
    EXPECT_EQ(settings.readInt("High", "Punkte1", 0), 351);
}

// Each way a write can fail is told with its reason, and changes nothing.
TEST_F(SettingsFileTest, AWriteThatFailsSaysWhy) {
    // Root passes the permission checks that two of the cases rely on, so their writes would not
    // be refused.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        const char* file;
        // A plain function pointer is enough because the lambdas capture nothing; what they need
        // comes in as arguments.
        void (*prepare)(const TempDir&, const std::string& path);
        WriteOutcome outcome;
        bool needsAUser;  // root may write where others may not
    } cases[] = {
        {"a folder in the way", "volpara!.ini",
         [](const TempDir&, const std::string& p) { std::filesystem::create_directory(p); },
         WriteOutcome::FolderInTheWay, false},
        {"a file in the way of the folder", "plain/volpara!.ini",
         [](const TempDir& d, const std::string&) { writeBytes(d.file("plain"), "x"); },
         WriteOutcome::MissingFolder, false},
        {"a link loop", "volpara!.ini",
         [](const TempDir&, const std::string& p) { std::filesystem::create_symlink(p, p); },
         WriteOutcome::Failed, false},
        {"no permission to read", "volpara!.ini",
         [](const TempDir&, const std::string& p) {
             writeBytes(p, "[Namen]\n");
             ::chmod(p.c_str(), 0);
         },
         WriteOutcome::NoPermission, true},
        {"a read-only folder", "volpara!.ini",
         [](const TempDir& d, const std::string&) { ::chmod(d.path().c_str(), 0555); },
         WriteOutcome::NoPermission, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop goes on by hand because GTEST_SKIP would leave the whole test, and with it the
        // remaining cases.
        if (c.needsAUser && root) {
            std::printf("skipped, root may: %s\n", c.what);
            continue;
        }
        // Each case spoils its folder in its own way, so it gets a new one instead of the
        // fixture's.
        TempDir own;
        const std::string file = own.file(c.file);
        c.prepare(own, file);
        SettingsFile blocked(file);
        std::vector<WriteOutcome> told;
        blocked.onWriteFailed([&](WriteOutcome outcome) { told.push_back(outcome); });
        EXPECT_EQ(blocked.writeString("Namen", "Spieler1", "Neu"), c.outcome);
        // The handler must hear of the failure exactly once, with the same outcome that
        // writeString returns.
        EXPECT_EQ(told, std::vector<WriteOutcome>{c.outcome});
        EXPECT_EQ(blocked.readString("Namen", "Spieler1", "", 30), "");
        ::chmod(own.path().c_str(), 0755);
    }
}

// Sets environment variables for one test and restores them afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, since the pointer from getenv may no longer hold after
        // setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value stands for a variable that is not set, which differs from one set to an
        // empty string.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // below do.
    const char* name_;
    // Empty if the variable was not set before, in which case the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(SettingsFilePath, EnvironmentChoosesTheFile) {
    const struct {
        const char* override;
        const char* config;
        const char* home;
        // An override wins outright. An empty one counts as absent, and a config folder that is
        // empty or relative is passed over in favour of .config under the home folder.
        std::string expected;
    } cases[] = {
        {"/x/mine.ini", "/cfg", "/home/h", "/x/mine.ini"},
        {"", "/cfg", "/home/h", "/cfg/volpara/volpara!.ini"},
        {nullptr, "", "/home/h", "/home/h/.config/volpara/volpara!.ini"},
        {nullptr, "relative", "/home/h", "/home/h/.config/volpara/volpara!.ini"},
    };
    for (const auto& c : cases) {
        // These need names to live until the end of the loop body: defaultPath has to run while
        // they are in force, and each row must start from the original environment.
        ScopedEnv a("VOLPARA_SETTINGS", c.override);
        ScopedEnv b("XDG_CONFIG_HOME", c.config);
        ScopedEnv h("HOME", c.home);
        EXPECT_EQ(SettingsFile::defaultPath(), c.expected);
    }
}

}  // namespace
}  // namespace volpara
