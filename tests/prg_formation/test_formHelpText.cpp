// The editor's small text helpers.
#include <cstring>
#include <string>

#include "formWindowFixture.h"
#include "prg/formation/formHelpText.h"
#include "prg/mn/mnTextFit.h"

namespace {

// Checks the helpers' answers case by case: side letters, the line rules and number label that
// init sets, and the preset and four-way names. Only the last test needs the window fixture,
// because some of those names are read from text units that it fills.
TEST(FormHelpText, SideLetters)
{
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, " "}, {1, "L"}, {2, "R"}, {3, "T"}, {4, " "}, {-1, " "}};
    for (const auto& c : cases) {
        // The buffer starts non-empty, so a value outside 1 to 3 must really write the blank.
        char b[4] = "xyz";
        formHelp::sideLetter(b, sizeof b, c.value);
        EXPECT_STREQ(b, c.text) << c.value;
    }
}

TEST(FormHelpText, InitSwitchesTheLineRulesAndTheNumberLabel)
{
    formHelp::init(5, true);
    EXPECT_TRUE(mnTextLineRules());
    EXPECT_EQ(formHelp::numberLabelText(), 0x3F0027u);
    formHelp::init(1, false);
    EXPECT_FALSE(mnTextLineRules());
    EXPECT_EQ(formHelp::numberLabelText(), 0x3F000Fu);
    // Leaves the line rules off, since the setting outlasts the test.
    formHelp::init(0, false);
    EXPECT_FALSE(mnTextLineRules());
}

class FormHelpTexts : public formtest::EditorWindows {};

TEST_F(FormHelpTexts, PresetNamesAndFourWayTexts)
{
    texts(0x3F, {{0, "Custom"}, {5, "Up"}, {6, "Down"}, {7, "Left"}, {8, "Right"}});
    texts(0x3D, {{0x20, "Default"}});
    // Only presets 0 and 9 come from the texts above; the shapes 1 to 8 do not.
    const struct {
        int preset;
        const char* text;
    } cases[] = {{0, "Custom"}, {1, "4-5-1"}, {2, "4-4-2"}, {3, "4-3-3"}, {4, "3-6-1"}, {5, "3-5-2"},
                 {6, "3-4-3"},  {7, "5-4-1"}, {8, "5-3-2"}, {9, "Default"}};
    for (const auto& c : cases) {
        char b[32] = {};
        formHelp::presetName(b, sizeof b, c.preset);
        EXPECT_STREQ(b, c.text) << c.preset;
    }
    // Preset 10 is past the last one, and the buffer must stay as it was.
    char untouched[8] = "keep";
    formHelp::presetName(untouched, sizeof untouched, 10);
    EXPECT_STREQ(untouched, "keep");
    EXPECT_STREQ(formHelp::fourWayText(0), "Up");
    EXPECT_STREQ(formHelp::fourWayText(3), "Right");
}

}  // namespace
