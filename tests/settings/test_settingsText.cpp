/*
 * Looks up texts by number and by caption placeholder in each language, and follows the fallback
 * for languages or countries that the table lacks. The chosen language outlives a single test, so
 * the fixture loads the table before each one and returns to British English after it.
 */
#include <gtest/gtest.h>

#include "settings/settingsText.h"
#include "zq/zqTextTable.h"

namespace settingsTool {

namespace {

class SettingsText : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(textTableReadResource()); }
    void TearDown() override { textTableSetLanguage("GB", "en"); }
};

}  // namespace

TEST_F(SettingsText, CaptionsInEachLanguage)
{
    struct Case {
        const char* language;
        const char* country;
        const char* options;
        const char* cancel;
    };
    const Case cases[] = {
        {"en", "GB", "Options", "Cancel"},   {"fr", "FR", "Options", "Annuler"},
        {"de", "DE", "Optionen", "Abbrechen"}, {"it", "IT", "Opzioni", "Annulla"},
        {"es", "ES", "Opciones", "Cancelar"}, {"pt", "PT", "Opções", "Cancelar"},
    };
    for (const Case& c : cases) {
        // The country comes first in this call, although the rows above list the language first.
        textTableSetLanguage(c.country, c.language);
        EXPECT_EQ(captionReplaceText("TEXT_ID_130"), std::optional<std::string>(c.options)) << c.language;
        EXPECT_EQ(textGet(kTextCancel), c.cancel) << c.language;
        // Every text the program shows exists in every language.
        for (int n : {3, 8, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 47, 50, 70, 71, 78, 82, 97, 98, 111,
                      113, 114, 115, 116, 117, 118, 119, 121, 125, 126, 130, 131})
            EXPECT_FALSE(textGet(n).empty()) << c.language << " " << n;
    }
}

TEST_F(SettingsText, LanguageFallBackChain)
{
    struct Case {
        const char* language;
        const char* country;
        const char* settings;
    };
    const Case cases[] = {
        {"pt", "BR", "Definições"},   // the language in another country
        {"en", "US", "Settings"},
        {"ja", "JP", "Settings"},     // no such language: the first table
        {"DE", "de", "Einstellungen"},  // codes are case-folded
        {"fr", "", "Paramètres"},     // no country
    };
    // The search goes from language with country, to the language alone, to the first table. "pt"
    // with "BR" therefore still gets Portuguese, and "ja" ends at English.
    for (const Case& c : cases) {
        textTableSetLanguage(c.country, c.language);
        EXPECT_EQ(textGet(kTextSettings), c.settings) << c.language << "-" << c.country;
    }
}

TEST_F(SettingsText, PlaceholdersAndMissingTexts)
{
    textTableSetLanguage("GB", "en");
    // No value means that the caption is not a placeholder. An empty string means that it is one,
    // but its number has no text.
    EXPECT_EQ(captionReplaceText("4:3"), std::nullopt);
    EXPECT_EQ(captionReplaceText("DirectInput"), std::nullopt);
    EXPECT_EQ(captionReplaceText(""), std::nullopt);
    // The blank before the digits is skipped, and in the next case reading stops at the "x", which
    // gives 37 and 50.
    EXPECT_EQ(captionReplaceText("TEXT_ID_ 037"), std::optional<std::string>("Quality"));
    EXPECT_EQ(captionReplaceText("TEXT_ID_050x"), std::optional<std::string>("Keyboard"));
    EXPECT_EQ(captionReplaceText("TEXT_ID_999"), std::optional<std::string>(""));
    // Too large for 64 bits: it must end as a missing text and not wrap round to some existing
    // number.
    EXPECT_EQ(captionReplaceText("TEXT_ID_99999999999999999999"), std::optional<std::string>(""));
    EXPECT_EQ(textGet(4), "");  // an entry kept empty
    // Two UTF-8 bytes, C3 A9, become one wide character, and a null pointer becomes an empty
    // string.
    EXPECT_EQ(textToWide("\xC3\xA9t\xC3\xA9"), L"\u00E9t\u00E9");
    EXPECT_EQ(textToWide(nullptr), L"");
}

}  // namespace settingsTool
