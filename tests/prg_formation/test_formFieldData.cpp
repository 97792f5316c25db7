// The pitch windows' data in the default data set, read with the game's
// own parsers: their layout entries, the large field's pictures and their
// texts in the six languages.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "formBuiltData.h"
#include "prg/formation/formChangeFormWin.h"
#include "prg/formation/formEditForm.h"
#include "prg/formation/formLargeFieldWindow.h"
#include "prg/mn/mnPackage.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

// Checks the shipped menu data from three sides: the layout entries, the package of pictures and
// the language texts. The first test creates the windows on the built layout, so a missing entry
// shows up as a null node or window; the other two read the files and build no window. None of
// them depends on another's result.
class FieldData : public formtest::BuiltLayout {};

TEST_F(FieldData, ThePitchWindowsAreMadeOnTheBuiltLayout)
{
    const mnOpd* l = mnDataFind("formation");
    ASSERT_NE(l, nullptr);
    for (unsigned e : {30u, 34u, 79u, 83u, 96u, 100u, 223u}) {
        ASSERT_NE(l->node(e), nullptr) << e;
        EXPECT_FALSE(l->node(e)->keys.empty()) << e;
    }
    std::unique_ptr<formLargeFieldWindow> field(formLargeFieldWindowCreate(1, 1, 0));
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->nameNode, nullptr);
    EXPECT_NE(field->viewNode, nullptr);
    // The size the marker arithmetic rests on: a plate 240 wide and 520 high gives pixels 0..239
    // and 0..519.
    EXPECT_FLOAT_EQ(field->field[2], 240.0f);
    EXPECT_FLOAT_EQ(field->field[3], 520.0f);
    std::unique_ptr<formChangeFormWin> change(formChangeFormWinCreate(1));
    ASSERT_NE(change, nullptr);
    ASSERT_NE(change->second, nullptr);
    EXPECT_NE(formChild(change->lists[1].body, 10), nullptr);  // the cursor plate
    const float at[2] = {0.0f, 0.0f};
    // The switch takes the large field's rectangle as its bounds, so that window has to be made
    // first.
    std::unique_ptr<formDefAwarenessWindow> s(formDefAwarenessCreate(0, 1, 0, at, field->field));
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->node, nullptr);
    EXPECT_NE(s->text, nullptr);
}

TEST(FieldPictures, TheLargeFieldsPicturesAreInTheEditorsPackage)
{
    std::set<std::string> names;
    const klvtest::Bytes b = klvtest::defaultFile(sysFileIdMenuEnvTextures);
    ASSERT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char* name, const std::uint8_t*, std::size_t) {
        names.insert(name);
        return true;
    }));
    EXPECT_EQ(names.count("form_field.tex"), 1u);
}

TEST(FieldTexts, EveryLanguageHoldsThePitchWindowsTexts)
{
    for (const char* letter : {"e", "f", "g", "i", "s", "q"}) {
        SCOPED_TRACE(letter);
        std::map<std::uint32_t, std::string> t = formtest::builtTexts(letter);
        // operator[] adds an empty string for an id the language lacks, so a missing text and a
        // blank one fail alike, and the loop goes on to the next id.
        for (std::uint32_t id : {0x3F001Au, 0x3F001Bu, 0x3F001Cu, 0x3D001Du, 0x3D001Eu, 0x3D001Fu, 0x3F0034u,
                                 0x3D0020u, 0x3D0021u, 0x3F0000u})
            EXPECT_FALSE(t[id].empty()) << std::hex << id;
    }
}

}  // namespace
