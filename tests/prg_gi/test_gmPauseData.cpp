// The pause menu's data in the default data set, read with the game's own
// parsers: the four layouts of package 0x2000066 in every language's
// archive, and the pause pages' texts, the controls page's included, in
// the six languages.
#include "../prg_online2D/overlayFixture.h"

#include <algorithm>
#include <map>
#include <string>

#include "prg/gi/gmPauseOperation.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

using namespace overlaytest;

namespace {

const char* const kLanguages[] = {"e", "f", "g", "i", "s", "q"};

klvtest::Bytes languageFile(const char* letter, sysFileId id)
{
    const klvtest::Bytes& archive = klvtest::defaultArchive(std::string("rv_") + letter + ".img");
    return klvtest::unpacked(klvtest::archiveEntry(archive, sysFileIdIndex(id)));
}

// Every text of a language's text package, by id.
std::map<std::uint32_t, std::string> textsOf(const char* letter)
{
    std::map<std::uint32_t, std::string> out;
    const klvtest::Bytes b = languageFile(letter, sysFileIdMenuLangTexts);
    EXPECT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char*, const std::uint8_t* d, std::size_t n) {
        mnStrDataUnit u;
        if (!mnStrUnitParse(d, n, &u))
            return false;
        for (const mnStrEntry& e : u.entries)
            if (e.text != nullptr)
                out.emplace((std::uint32_t(u.unit) << 16) | e.id, e.text);
        return true;
    })) << letter;
    return out;
}

class PauseData : public MenuSystem {};

TEST_F(PauseData, EveryLanguageHoldsTheFourLayoutsWithTheNodesThePagesUse)
{
    for (const char* letter : kLanguages) {
        const klvtest::Bytes b = languageFile(letter, sysFileIdMenuPauseLayouts);
        std::vector<mnOpd*> loaded;
        ASSERT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            mnOpd* e = mnDataLoad(name, d, n);
            if (e != nullptr)
                loaded.push_back(e);
            return e != nullptr;
        })) << letter;
        EXPECT_EQ(loaded.size(), 4u) << letter;

        mnOpd* ctrl = mnDataFind("pause_ctrl");
        ASSERT_NE(ctrl, nullptr);
        mnWindowContainer* c = mnWindowCreateRoot(ctrl);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->childNodes.size(), 2u);
        delete c;

        // The substitution and kicker pages: one choice group of three
        // lists; a substitution row holds the condition icon and gauge.
        for (const char* name : {"pause_member", "pause_kicker"}) {
            mnWindowContainer* w = mnWindowCreate(mnDataFind(name), 0);
            ASSERT_NE(w, nullptr) << name;
            auto* g = dynamic_cast<mnChoiceGroup*>(w->choiceGroup(0));
            ASSERT_NE(g, nullptr) << name;
            EXPECT_EQ(g->choices.size(), 3u) << name;
            if (std::string(name) == "pause_member") {
                g->choice(0)->layout(11, 1, 11);
                ASSERT_NE(g->choice(0)->item(10), nullptr);
                EXPECT_EQ(g->choice(0)->item(10)->childNodes.size(), 2u);
            } else {
                EXPECT_GE(w->widgets[3].size(), 10u);
            }
            delete w;
        }
        mnWindowContainer* op = mnWindowCreate(mnDataFind("pause_operation"), 0);
        ASSERT_NE(op, nullptr);
        ASSERT_EQ(op->childNodes.size(), 1u);
        EXPECT_EQ(op->childNodes[0]->widgets[3].size(), 1u);
        delete op;
        for (mnOpd* e : loaded)
            mnDataRelease(e);
    }
}

TEST(PauseTexts, EveryLanguageHasThePausePagesTextsAndTheControlsTables)
{
    const std::uint32_t pages[] = {0xC0004,  0xC001C, 0xC0029, 0xB002E, 0xC0019, 0x6C005E, 0xC0053, 0xC001D,
                                   0x440000, 0xA005E, 0x6C005A, 0xD0005, 0xC0038, 0x440018, 0x12B0082, 0xC000C,
                                   0x6C0067, 0xC0070, 0xC006F, 0xC0071, 0xC0066, 0xC0067, 0xF0005, 0xF0007,
                                   0xF0010, 0x6C0084, 0x6C0078, 0x380000, 0x380001, 0x380002, 0x380003, 0x380004};
    std::map<std::uint32_t, std::string> english;
    for (const char* letter : kLanguages) {
        const std::map<std::uint32_t, std::string> t = textsOf(letter);
        for (std::uint32_t id : pages)
            EXPECT_FALSE(t.count(id) == 0 || t.at(id).empty()) << letter << " " << std::hex << id;
        for (std::int32_t k = 0; k < kGiPauseCategories; ++k) {
            std::size_t n = 0;
            const std::uint32_t* ids = giPauseCategoryIds(k, &n);
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_FALSE(t.count(ids[i]) == 0 || t.at(ids[i]).empty()) << letter << " " << std::hex << ids[i];
        }
        // The port text takes one number and nothing else.
        ASSERT_TRUE(t.count(0x6C0067));
        const std::string& port = t.at(0x6C0067);
        EXPECT_EQ(std::count(port.begin(), port.end(), '%'), 1) << letter;
        EXPECT_NE(port.find("%d"), std::string::npos) << letter;
        if (std::string(letter) == "e")
            english = t;
        else
            EXPECT_NE(t.at(0xB002E), english.at(0xB002E)) << letter;
    }
    EXPECT_EQ(english.at(0xB002E), "Substitutions");
}

// The menus draw the deeper of two objects first. A layout text set
// deeper than its key's quad, or than the panel behind it, would lie
// under them: the titles of the pause menu and the result screen would
// not show at all and the statistics' labels only dimly. Every text of
// these pages stands at depth 0, the depth of every quad.
TEST(PauseAndResultLayouts, EveryTextStandsAsHighAsTheQuadsSoThatItIsDrawnOverThem)
{
    const auto check = [](sysFileId id, std::size_t expected) {
        std::size_t layouts = 0, texts = 0;
        const klvtest::Bytes b = id == sysFileIdMenuPauseLayouts ? languageFile("e", id) : klvtest::defaultFile(id);
        EXPECT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            mnOpd opd;
            std::string why;
            if (!mnOpdParse(d, n, &opd, &why)) {
                ADD_FAILURE() << name << ": " << why;
                return false;
            }
            ++layouts;
            for (const mnKeyRec& k : opd.keys) {
                for (const mnPartRec& p : k.parts)
                    EXPECT_EQ(p.depth, 0) << name;
                for (const mnTextRec& t : k.texts) {
                    EXPECT_EQ(t.depth, 0) << name << " text " << std::hex << t.textId;
                    ++texts;
                }
            }
            return true;
        }));
        EXPECT_EQ(layouts, expected) << std::hex << id;
        EXPECT_GT(texts, 0u) << std::hex << id;
    };
    check(sysFileIdMenuPauseLayouts, 4);
    check(sysFileIdMenuResultLayouts, 1);
    check(sysFileIdMenuPkOrderLayouts, 1);
}

}  // namespace
