/*
 * Loads the text table from resource 101 through an in-memory stream before each test, then looks
 * entries up by number within group 920. The chosen language is state of the table itself, so each
 * test sets one before its first lookup. One test pins exact English strings; the other walks six
 * languages and then checks which table an unlisted locale ends up with.
 */
#include <gtest/gtest.h>

#include <istream>
#include <string>

#include "zq/zqMemoryStreamBuf.h"
#include "zq/zqResource.h"
#include "zq/zqTextTable.h"

namespace {

// The game's built-in table, as the start-up checks load it.
class BuiltInTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        const zqResourceData res = zqFindResource(101);
        // A fatal failure in SetUp makes googletest skip the test body, so no lookup runs against
        // a table that did not load.
        ASSERT_NE(res.data, nullptr);
        memory_streambuf buf(res.data, res.size);
        std::istream in(&buf);
        ASSERT_TRUE(zqTextTableLoad(in));
    }
    static std::string text(std::uint16_t entry)
    {
        // A std::string must not be built from null, so a missing entry becomes a visible marker.
        // That marker is not empty, so an emptiness check alone cannot detect a missing entry.
        const char* t = zqTextTableGet(zqTextIdMake(920, entry));
        return t ? t : "<null>";
    }
};

// These entries must exist but may be empty. Those in kShown must also have text, and each of them
// is listed here too, so the null check covers them.
constexpr std::uint16_t kEntries[] = {8,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,
                                      94, 95,  96,  99,  100, 109, 110, 111, 112, 120, 122, 123, 124};
constexpr std::uint16_t kShown[] = {8, 83, 84, 91, 92, 96, 99, 110, 112, 120, 124};

TEST_F(BuiltInTexts, EnglishTexts)
{
    zqTextTableSetLanguage("en", "US");
    EXPECT_EQ(text(8),
              "Warning : \nYour computer does not meet the minimum specifications necessary to run this "
              "software. \nYou may experience errors during operation.");
    EXPECT_EQ(text(83), "The settings cannot be reflected due to the computer's specifications. ");
    EXPECT_EQ(text(84), "The video card does not have the necessary specifications.");
    EXPECT_EQ(text(91), "Failed to obtain video memory.");
    EXPECT_EQ(text(92), "Please start \"Kelvaro\" after closing all programs.");
    EXPECT_EQ(text(96), "Other programs are using the video memory.");
    EXPECT_EQ(text(99), "This resolution is not applicable to the full-screen mod.e");
    EXPECT_EQ(text(110), "Only Windows XP or higher versions can support this game.");
    EXPECT_EQ(text(112),
              "Cannot activate Windows Mode with the screen settings as 16 or 256 colour. Increase the colour "
              "setting.");
    EXPECT_EQ(text(120), "Kelvaro is already playing.");
    EXPECT_EQ(text(124), "Quit?");
    // Entry 81 lies just below the run that starts at 82: an absent entry gives null, not an empty
    // string.
    EXPECT_EQ(zqTextTableGet(zqTextIdMake(920, 81)), nullptr);
}

TEST_F(BuiltInTexts, EveryLanguageHoldsEveryEntry)
{
    const char* const languages[][2] = {{"en", "GB"}, {"fr", "FR"}, {"de", "DE"},
                                        {"it", "IT"}, {"es", "ES"}, {"pt", "PT"}};
    zqTextTableSetLanguage("en", "GB");
    // Copied before the loop changes the language; a table that merely repeated the English text
    // would match it.
    const std::string english84 = text(84);
    for (const auto& lc : languages) {
        zqTextTableSetLanguage(lc[0], lc[1]);
        for (std::uint16_t e : kEntries)
            EXPECT_NE(zqTextTableGet(zqTextIdMake(920, e)), nullptr) << lc[0] << " " << e;
        for (std::uint16_t e : kShown)
            EXPECT_FALSE(text(e).empty()) << lc[0] << " " << e;
        if (std::string(lc[0]) != "en") {
            EXPECT_NE(text(84), english84) << lc[0];
        }
        // Texts are well-formed UTF-8.
        for (std::uint16_t e : kShown)
            EXPECT_EQ(zqTextToWide(text(e).c_str()).find(L'\uFFFD'), std::wstring::npos) << lc[0] << " " << e;
    }
    // A user in Quebec reads the French table, a Dutch user the English one.
    zqTextTableSetLanguage("fr", "CA");
    EXPECT_EQ(text(124), "Quitter ?");
    zqTextTableSetLanguage("nl", "NL");
    EXPECT_EQ(text(124), "Quit?");
    zqTextTableSetLanguage("es", "MX");
    EXPECT_EQ(zqTextToWide(zqTextTableGet(zqTextIdMake(920, 124))), L"\u00BFSalir?");
}

}  // namespace
