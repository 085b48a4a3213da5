// The save dialog's naming, which every front-end leaves to the core.
#include <gtest/gtest.h>

#include "ui/save_as.h"

namespace volpara {
namespace {

TEST(SaveAs, AppendsTheSuffixOnlyToAFileNameWithoutExtension) {
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {
        {"spiel", "spiel.vsg"},
        {"spiel.vsg", "spiel.vsg"},
        {"spiel.txt", "spiel.txt"},
        {"spiel.", "spiel."},
        // A dot in a folder's name is no extension of the file's.
        {"/home/a.b/spiel", "/home/a.b/spiel.vsg"},
        {"/home/a.b/.spiel", "/home/a.b/.spiel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savedGamePath(c.chosen), c.path) << c.chosen;
}

}  // namespace
}  // namespace volpara
