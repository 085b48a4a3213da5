// The lookup against a catalogue of three plural forms and a text with a context, compiled
// from tests/po/zz.po as the build compiles po/*.po into the core.
#include <gtest/gtest.h>

#include <string>

#include "state/language.h"

namespace volpara {
namespace {

struct PluralForms : ::testing::Test {
    PluralForms() { EXPECT_TRUE(setLanguage("zz")); }
    ~PluralForms() override { setLanguage("de"); }
};

TEST_F(PluralForms, TheCataloguesRuleChoosesTheForm) {
    struct Case {
        long long count;
        const char* text;
    };
    const Case cases[] = {
        {0, "%d punktów"}, {1, "%d punkt"},           {2, "%d punkty"},  {4, "%d punkty"},
        {5, "%d punktów"}, {12, "%d punktów"},        {22, "%d punkty"}, {101, "%d punktów"},
        {-3, "%d punkty"}, {1LL << 40, "%d punktów"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(trn("%d Punkte", c.count), c.text) << c.count;
    // A text without plural forms serves every number; one the catalogue lacks stays German.
    EXPECT_STREQ(trn("Nächste Runde", 3), "Następna tura");
    EXPECT_STREQ(trn("%d Liter", 3), "%d Liter");
    ASSERT_TRUE(setLanguage("de"));
    EXPECT_STREQ(trn("%d Punkte", 1), "%d Punkte");
}

TEST_F(PluralForms, AContextTranslatesItsTextApart) {
    EXPECT_STREQ(tr("Abbrechen"), "Anuluj");
    EXPECT_STREQ(trc("panel of figures", "Abbrechen"), "Zamknij");
    EXPECT_STREQ(trc("another place", "Abbrechen"), "Abbrechen");
    ASSERT_TRUE(setLanguage("de"));
    EXPECT_STREQ(trc("panel of figures", "Abbrechen"), "Abbrechen");
}

}  // namespace
}  // namespace volpara
