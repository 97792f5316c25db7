// The formation editor's data in the default data set, read with the
// game's own parsers: the layout "formation" in package 0x359 with every
// entry the windows create, the editor's pictures in package 0x200002E,
// and its texts in the six languages.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "formBuiltData.h"
#include "prg/formation/formFormationMessage.h"
#include "prg/formation/formHelpPages.h"
#include "prg/formation/formMemberList.h"
#include "prg/formation/formMessage.h"
#include "prg/formation/formPlayerParam.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formTeamName.h"
#include "prg/formation/formTeamSetting.h"
#include "prg/mn/mnPackage.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

// Checks the built data against what the editor's code asks for. Node numbers are looked up in the
// layout, windows are created on it, texture names are sought in their package, and text ids are
// looked up in each language's map. Many of those ids come from the editor's own tables, the help
// scripts, message definitions and parameter labels, so an id added there is checked here as well.
const char* const kLanguages[] = {"e", "f", "g", "i", "s", "q"};


class FormationData : public formtest::BuiltLayout {};

TEST_F(FormationData, TheLayoutHoldsEveryEntryOfTheWindowsBesideTheEnvironmentPage)
{
    // Both layouts have to be found by name at the same time.
    EXPECT_NE(mnDataFind("env_setting_ex"), nullptr);
    const mnOpd* l = mnDataFind("formation");
    ASSERT_NE(l, nullptr);
    // The editor's accessor must return the very object found by name, not another copy.
    EXPECT_EQ(formLayout(), l);
    const unsigned entries[] = {0,   2,   4,   5,   6,   7,   10,  14,  18,  22,  26,  28,  105, 110, 115, 121,
                                123, 140, 142, 144, 146, 150, 155, 157, 161, 225, 227, 229, 232, 236, 239};
    for (unsigned e : entries) {
        // A missing node stops the test here, because the next line reads through the pointer.
        ASSERT_NE(l->node(e), nullptr) << e;
        EXPECT_FALSE(l->node(e)->keys.empty()) << e;
    }
    // Frames open at time 38: their opened key stands there.
    for (unsigned e : {4u, 26u, 121u, 146u, 229u, 236u}) {
        const mnKeyEntry* k = l->keyEntry(e, 1);
        ASSERT_NE(k, nullptr) << e;
        EXPECT_EQ(k->frame, 38) << e;
    }
}

TEST_F(FormationData, EveryWindowIsMadeOnTheBuiltLayout)
{
    // Declared before the windows, so it is destroyed after them; the team name window is given
    // its address.
    std::uint16_t team = 0xFFFF;
    std::unique_ptr<formMenuMessage> message(formMenuMessageCreate(0, "x", 1));
    std::unique_ptr<formTeamNameWindow> name(formTeamNameWindowCreate(&team, 1));
    std::unique_ptr<formTeamSettingWindow> setting(formTeamSettingWindowCreate(0, 1));
    std::unique_ptr<formMessageWindow> box(formMessageWindowCreate(1, 4, 0));
    std::unique_ptr<formMemberListWindow> members(formMemberListCreate(1));
    std::unique_ptr<formSmallFieldWindow> field(formSmallFieldWindowCreate(1, 1));
    std::unique_ptr<formParam> param(formParamCreate(0, 0x21));
    EXPECT_NE(message, nullptr);
    ASSERT_NE(name, nullptr);
    // Creating this window is not enough: setup is called before its container is checked.
    EXPECT_TRUE(name->setup());
    EXPECT_NE(name->container, nullptr);
    EXPECT_NE(setting, nullptr);
    EXPECT_NE(setting->pageChild(21), nullptr);
    EXPECT_NE(box, nullptr);
    EXPECT_NE(box->answerCursor, nullptr);
    ASSERT_NE(members, nullptr);
    // Rows count from 0, so this is the eleventh row of the list.
    EXPECT_NE(members->row(10), nullptr);
    EXPECT_NE(formChild(members->row(10), 8), nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->counterPlate, nullptr);
    EXPECT_NE(field->zones[43], nullptr);
    ASSERT_NE(param, nullptr);
    EXPECT_NE(param->longList, nullptr);
    // Entry 229 is one of the layout entries checked above; its box height is read without any
    // window.
    EXPECT_FLOAT_EQ(formMessageWindow::boxHeight(229), 112.0f);
}

TEST(FormationPictures, TheEditorsTexturesShareTheEnvironmentPagesPackage)
{
    std::set<std::string> names;
    const klvtest::Bytes b = klvtest::defaultFile(sysFileIdMenuEnvTextures);
    ASSERT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char* name, const std::uint8_t*, std::size_t) {
        // The set folds repeated names, so a count of 1 below means that the name is present.
        names.insert(name);
        return true;
    }));
    for (const char* n : {"env_setting.tex", "form_marker.tex", "form_icon.tex", "form_button.tex"})
        EXPECT_EQ(names.count(n), 1u) << n;
}

TEST(FormationTexts, EveryLanguageHoldsTheEditorsTexts)
{
    std::uint32_t scriptTexts[64];
    for (const char* letter : kLanguages) {
        SCOPED_TRACE(letter);
        const std::map<std::uint32_t, std::string> t = formtest::builtTexts(letter);
        // A text that is present but empty counts as missing.
        const auto has = [&](std::uint32_t id) {
            const auto it = t.find(id);
            return it != t.end() && !it->second.empty();
        };
        // The help scripts' texts and the message definitions'.
        for (int topic = 1; topic < kFormHelpTopics; ++topic) {
            // Topics start at 1 because topic 0 has no script. The count returned limits the loop,
            // so ids left in the buffer by a longer topic are not read again.
            const std::int32_t n = formHelpScriptTexts(formHelpScripts(topic), scriptTexts, 64);
            for (std::int32_t i = 0; i < n; ++i)
                EXPECT_TRUE(has(scriptTexts[i])) << std::hex << scriptTexts[i];
        }
        // Each definition's texts are a list ended by 0. The result is used without a null check,
        // which relies on 1 to 32 all being defined.
        for (int m = 1; m <= 32; ++m)
            for (const std::uint32_t* id = formMessageDefinition(m)->texts; *id != 0; ++id)
                EXPECT_TRUE(has(*id)) << std::hex << *id;
        // The parameter window's row labels, the side and foot texts.
        for (int page = 2; page <= 12; ++page) {
            // Starts at 0, so a page that sets no count is passed over without touching its label
            // pointer.
            std::int32_t n = 0;
            const std::uint32_t* labels = formParamLabels(page, &n);
            for (std::int32_t i = 0; i < n; ++i)
                EXPECT_TRUE(has(labels[i])) << std::hex << labels[i];
        }
        // The upper half of an id is the unit and the lower half the entry: 0x6C00A4 is entry 0xA4
        // of unit 0x6C. The checks do not stop at a failure, so one run lists every missing text.
        for (std::uint32_t id : {0x6C00A4u, 0x65003Au, 0x65003Bu, 0x65003Cu, 0x3F0015u, 0x3F0016u, 0x3F0028u,
                                 0x3F0029u, 0x3C0005u, 0x3D0010u, 0x3D001Bu, 0x3D0024u, 0x3D0028u, 0x420021u,
                                 0x420022u, 0x10C0008u, 0x6C0006u, 0x6C0007u, 0x6C0078u, 0x650001u, 0x650038u})
            EXPECT_TRUE(has(id)) << std::hex << id;
    }
}

}  // namespace
