// The overlays' data in the default data set, read with the game's own
// parsers: the layouts and their packages, the digit sheet and the icon
// sheet, the texts of the six language archives and the fonts that draw
// them, the built-in balls; and what a damaged text unit does.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "prg/game/ball/gameBallModel.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvGlyphCheck.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuTex.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads menu packages out of the default data and hands their entries to the game's parsers, so
// that a mismatch between data and code shows up as a failed expectation. Most tests go the same
// way: fetch a package by file id, split it into named entries, parse one of them and check nodes,
// keys, texts or textures by number. Entries own copies of their name and bytes, so they outlive
// the block they came from. The language tests fold two packages per archive into one map keyed by
// full text id. The texture and text managers are created and destroyed inside the tests that use
// them.
struct Entry {
    std::string name;
    Bytes data;
};

std::vector<Entry> entries(const Bytes& block)
{
    std::vector<Entry> out;
    // Name and bytes are copied here because package() drops its block on return, while the
    // entries live on in the caller.
    const bool ok = mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        out.push_back({name, Bytes(d, d + n)});
        return true;
    });
    // A non-fatal check, since gtest's ASSERT macros need a function returning void. After a
    // failed walk the caller still gets the entries collected so far.
    EXPECT_TRUE(ok);
    return out;
}

std::vector<Entry> package(sysFileId id)
{
    const Bytes block = klvtest::defaultFile(id);
    EXPECT_FALSE(block.empty()) << std::hex << id;
    return entries(block);
}

// Looks for the name with ".opd" added and lets the first match decide. A parse failure and a
// missing entry each record their own failure and return false, so callers can stop with
// ASSERT_TRUE before they dereference nodes.
bool parseLayout(const std::vector<Entry>& pack, const std::string& name, mnOpd* out)
{
    for (const Entry& e : pack)
        if (e.name == name + ".opd") {
            std::string why;
            const bool ok = mnOpdParse(e.data.data(), e.data.size(), out, &why);
            EXPECT_TRUE(ok) << name << ": " << why;
            return ok;
        }
    ADD_FAILURE() << "no layout " << name;
    return false;
}

// False for a missing node as well as for a missing animation, so a caller needs no null check
// first.
bool hasAnim(const mnOpd& l, std::uint32_t node, std::uint32_t id)
{
    const mnNodeRec* n = l.node(node);
    if (n == nullptr)
        return false;
    for (const mnAnimRec& a : n->anims)
        if (a.id == id)
            return true;
    return false;
}

TEST(OverlayData, TheHudLayoutHasItsNodesPosesAndDigitSprites)
{
    const std::vector<Entry> pack = package(sysFileIdMenuGameLayouts);
    mnOpd hud;
    ASSERT_TRUE(parseLayout(pack, "game_00", &hud));
    // Even ids only, 4, 6 and so on to 34, which makes sixteen nodes with poses 0 to 59 each. The
    // ASSERT also covers nodes 4 and 6, which are dereferenced below without another check.
    for (std::uint32_t id = 4; id <= 34; id += 2) {
        ASSERT_NE(hud.node(id), nullptr) << id;
        for (std::uint32_t pose = 0; pose < 60; ++pose)
            EXPECT_TRUE(hasAnim(hud, id, pose)) << id << " pose " << pose;
    }
    // The clock's four digit sprites: key k at frame d samples the sheet
    // cell of digit d (24 x 32 at 24 (d mod 8), 33 (d div 8) of 256 x 128).
    const mnNodeRec* clock = hud.node(4);
    // The count must hold before children[0] is read. The key checks below follow the first child
    // only.
    ASSERT_EQ(clock->children.size(), 4u);
    const mnNodeRec* digit = hud.node(clock->children[0].node);
    ASSERT_NE(digit, nullptr);
    ASSERT_EQ(digit->keys.size(), 10u);
    for (std::uint32_t d = 0; d < 10; ++d) {
        EXPECT_EQ(digit->keys[d].frame, d);
        const mnKeyRec* k = hud.key(digit->keys[d].key);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->parts.size(), 1u);
        ASSERT_EQ(k->parts[0].uvs.size(), 4u);
        // Texture coordinates are stored in 4096ths of the sheet, and uvs[0] and uvs[3] are
        // opposite corners of the cell. Digit 9 sits in column 1, row 1: u runs from 24 * 4096 /
        // 256 = 384 to 768, v from 33 * 4096 / 128 = 1056 to 2080. Multiplying before dividing
        // keeps these values exact in integers.
        EXPECT_EQ(k->parts[0].uvs[0].u, std::int16_t(24 * (d % 8) * 4096 / 256)) << d;
        EXPECT_EQ(k->parts[0].uvs[0].v, std::int16_t(33 * (d / 8) * 4096 / 128)) << d;
        EXPECT_EQ(k->parts[0].uvs[3].u, std::int16_t((24 * (d % 8) + 24) * 4096 / 256)) << d;
        EXPECT_EQ(k->parts[0].uvs[3].v, std::int16_t((33 * (d / 8) + 32) * 4096 / 128)) << d;
    }
    // The board: six digit sprites under its second child.
    const mnNodeRec* board = hud.node(6);
    ASSERT_EQ(board->children.size(), 2u);
    EXPECT_EQ(hud.node(board->children[1].node)->children.size(), 6u);
    mnOpd captions, info;
    EXPECT_TRUE(parseLayout(pack, "game_01", &captions));
    EXPECT_TRUE(parseLayout(pack, "game_02", &info));
    for (std::uint32_t id : {1, 6, 9, 12, 18, 21, 24, 27, 29, 31, 28})
        EXPECT_NE(captions.node(id), nullptr) << id;
    for (std::uint32_t id : {2, 5, 7, 9, 12, 15, 18, 21, 24, 26, 29, 32})
        EXPECT_NE(info.node(id), nullptr) << id;
    // Animation ids 61 and 73 lie beyond the 0 to 59 range checked on the HUD nodes.
    EXPECT_TRUE(hasAnim(captions, 6, 61));
    EXPECT_TRUE(hasAnim(captions, 18, 73));
}

TEST(OverlayData, TheOccasionalOverlaysAndTheirPackages)
{
    mnOpd enter, replay, pk;
    ASSERT_TRUE(parseLayout(package(sysFileIdMenuEnterLayouts), "enter", &enter));
    for (std::uint32_t id : {0, 3, 7, 11})
        EXPECT_TRUE(hasAnim(enter, id, 14)) << id;
    ASSERT_TRUE(parseLayout(package(sysFileIdMenuReplayLayouts), "replay", &replay));
    // The root, the panel and its fourteen child nodes with four labels.
    ASSERT_NE(replay.node(1), nullptr);
    EXPECT_EQ(replay.node(1)->children.size(), 14u);
    EXPECT_EQ(replay.key(replay.node(1)->keys[0].key)->texts.size(), 4u);
    ASSERT_TRUE(parseLayout(package(sysFileIdMenuPkScoreLayouts), "pk_score", &pk));
    ASSERT_NE(pk.node(5), nullptr);
    EXPECT_EQ(pk.node(pk.node(0)->children[0].node)->children.size(), 16u);
    const std::vector<Entry> replayTex = package(sysFileIdMenuReplayTextures);
    ASSERT_EQ(replayTex.size(), 1u);
    EXPECT_EQ(replayTex[0].name, "replay.tex");
    std::set<std::string> hudTex;
    for (const Entry& e : package(sysFileIdMenuHudTextures))
        hudTex.insert(e.name);
    // Comparing sets ignores the order of the entries in the package but rejects an extra or a
    // missing name.
    EXPECT_EQ(hudTex, (std::set<std::string>{"game_00.tex", "position.tex"}));
}

TEST(OverlayData, TheSheetsLoadAsTexturesOfTheirSize)
{
    // The manager has to exist before the first acquire; each handle is released before it is
    // destroyed.
    mnTexManagerCreate();
    for (const Entry& e : package(sysFileIdMenuHudTextures)) {
        mnTexHandle* h = mnTexAcquire(e.data.data(), e.data.size(), e.name.c_str());
        ASSERT_NE(h, nullptr) << e.name;
        ASSERT_NE(h->texture, nullptr) << e.name;
        // The digit sheet holds row 1 (digits 8, 9) below y 33 + 32; the
        // icon sheet four columns of 58 and eight rows of 32.
        if (e.name == "game_00.tex") {
            // Lower bounds only, 192 x 65 here and 232 x 256 for the icons, so a sheet may be
            // padded to a larger size.
            EXPECT_GE(h->texture->width, 8 * 24);
            EXPECT_GE(h->texture->height, 33 + 32);
        } else {
            EXPECT_GE(h->texture->width, 4 * 58);
            EXPECT_GE(h->texture->height, 8 * 32);
        }
        mnTexRelease(h);
    }
    mnTexManagerDestroy();
    gpuTexJobPump();  // the textures' releases the destruction queued
}

// The letter picks the archive, "e" giving rv_e.img, and the index taken from the file id picks
// the entry inside it, so one id serves all six languages.
Bytes languageFile(const char* letter, sysFileId id)
{
    return klvtest::unpacked(
        klvtest::archiveEntry(klvtest::defaultArchive(std::string("rv_") + letter + ".img"), sysFileIdIndex(id)));
}

// Every text of a language's text packages, by id.
std::map<std::uint32_t, std::string> languageTexts(const char* letter)
{
    std::map<std::uint32_t, std::string> out;
    // The common texts are read second, so if both packages held the same id, the common text
    // would replace the language's own.
    for (sysFileId id : {sysFileIdMenuLangTexts, sysFileIdMenuCommonTexts}) {
        const Bytes block = languageFile(letter, id);
        EXPECT_FALSE(block.empty()) << letter;
        for (const Entry& e : entries(block)) {
            mnStrDataUnit u;
            EXPECT_TRUE(mnStrUnitParse(e.data.data(), e.data.size(), &u)) << letter << " " << e.name;
            for (const mnStrEntry& s : u.entries)
                if (s.text != nullptr)
                    out[std::uint32_t(u.unit) << 16 | s.id] = s.text;
        }
    }
    return out;
}

TEST(OverlayData, TheTextsInSixLanguageArchives)
{
    struct Case {
        const char* letter;
        const char* random;
        const char* title;
    } cases[] = {{"e", "Random", "Exhibition Match"},    {"f", "Aléatoire", "Match amical"},
                 {"g", "Zufällig", "Freundschaftsspiel"}, {"i", "Casuale", "Amichevole"},
                 {"s", "Aleatorio", "Partido amistoso"},  {"q", "Aleatória", "Jogo amigável"}};
    const std::uint32_t named[] = {0x000A0009, 0x0044000B, 0x000B003F, 0x006C003A, 0x000B002B, 0x000B0088,
                                   0x000B0089, 0x000B002A, 0x006C001E, 0x000A00C9, 0x000A0096, 0x000B004A,
                                   0x00670005, 0x0067000C, 0x00360000, 0x00360014, 0x00360068, 0x0036005E};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        const std::map<std::uint32_t, std::string> texts = languageTexts(c.letter);
        for (std::uint32_t id : named)
            EXPECT_EQ(texts.count(id), 1u) << std::hex << id;
        // at() throws on a missing id, which gtest reports as a failure of this test.
        EXPECT_EQ(texts.at(0x006C003A), c.random);
        EXPECT_EQ(texts.at(0x00360000), c.title);
        // The common texts stay beside them in their units.
        EXPECT_EQ(texts.at(0x0067001A), "[Help]");
        // The title's answer text is a language text of its own.
        EXPECT_EQ(texts.at(0x006C0078), std::string(c.letter) == "s" ? "Aceptar" : "OK");
    }
}

// A text row of an overlay layout either names its text, which every
// language then has, or is one its window fills (id 0). The caption board's
// replay title is one of the named ones.
TEST(OverlayData, EveryTextALayoutNamesIsInEveryLanguage)
{
    // Maps each text id to the last layout that names it, which is used only in the failure
    // message.
    std::map<std::uint32_t, std::string> named;
    const std::pair<sysFileId, std::vector<std::string>> packs[] = {
        {sysFileIdMenuGameLayouts, {"game_00", "game_01", "game_02"}},
        {sysFileIdMenuEnterLayouts, {"enter"}},
        {sysFileIdMenuReplayLayouts, {"replay"}},
        {sysFileIdMenuPkScoreLayouts, {"pk_score"}}};
    for (const auto& [id, names] : packs) {
        const std::vector<Entry> pack = package(id);
        for (const std::string& name : names) {
            mnOpd l;
            ASSERT_TRUE(parseLayout(pack, name, &l));
            for (const mnKeyRec& k : l.keys)
                for (const mnTextRec& t : k.texts)
                    if (t.textId != 0)
                        named[t.textId] = name;
        }
    }
    // Shows that the collection above found something; with an empty map the loop below would pass
    // without checking a single text.
    EXPECT_EQ(named.count(0x000B002B), 1u);
    for (const char* letter : {"e", "f", "g", "i", "s", "q"}) {
        const std::map<std::uint32_t, std::string> texts = languageTexts(letter);
        for (const auto& [text, layout] : named)
            EXPECT_EQ(texts.count(text), 1u) << letter << " " << layout << " " << std::hex << text;
    }
}

TEST(OverlayData, BothFontsDrawEveryTextOfEveryLanguage)
{
    mnFontData wkm(sysFileIdMenuFontWkm, 0, 1), wkb(sysFileIdMenuFontWkb, 0, 1);
    const Bytes a = klvtest::defaultFile(sysFileIdMenuFontWkm), b = klvtest::defaultFile(sysFileIdMenuFontWkb);
    ASSERT_TRUE(wkm.bind(a.data(), a.size()));
    ASSERT_TRUE(wkb.bind(b.data(), b.size()));
    for (const char* letter : {"e", "f", "g", "i", "s", "q"})
        for (const auto& [id, text] : languageTexts(letter))
            for (const char* p = text.c_str(); *p != 0;) {
                mnTextElement el;
                mnFontScan(p, &el, false);
                // Elements that are not glyphs, and the space, need no entry in the fonts.
                if (el.isGlyph && el.code != 0x20) {
                    EXPECT_NE(wkm.lookup(el.code), nullptr) << letter << " " << std::hex << id << " " << el.code;
                    EXPECT_NE(wkb.lookup(el.code), nullptr) << letter << " " << std::hex << id << " " << el.code;
                }
                // Steps at least one byte, because an element that consumed nothing would
                // otherwise keep the loop on the same spot forever.
                p += el.consumed > 0 ? el.consumed : 1;
            }
    // The letters of the six languages beyond the texts.
    for (const char* s : {"é", "è", "à", "ç", "œ", "ä", "ö", "ü", "ß", "ñ", "¿", "¡", "ã", "õ", "ò", "ì", "Ê", "€"}) {
        mnTextElement el;
        mnFontScan(s, &el, false);
        EXPECT_NE(wkm.lookup(el.code), nullptr) << s;
        EXPECT_NE(wkb.lookup(el.code), nullptr) << s;
    }
}

TEST(OverlayData, TheGlyphCheckNamesTheMissingCharacter)
{
    const klvtools::MenuFont ascii = klvtools::menuGeneratedFont(10, false);
    std::string error;
    EXPECT_TRUE(klvtools::textGlyphsPresent({&ascii}, "t1", "Plain text 42", &error));
    EXPECT_FALSE(klvtools::textGlyphsPresent({&ascii}, "text 0x006C003A (f)", "Aléatoire", &error));
    // The label passed in must come back in the message beside the character, so that a failure
    // can be traced to its text.
    EXPECT_NE(error.find("text 0x006C003A (f)"), std::string::npos) << error;
    EXPECT_NE(error.find("é"), std::string::npos) << error;
    // 0xC3 opens a two-byte UTF-8 sequence whose second byte is absent here, and such a cut text
    // must fail as well.
    EXPECT_FALSE(klvtools::textGlyphsPresent({&ascii}, "t2", std::string("cut \xC3"), &error));
}

TEST(OverlayData, TheBuiltInBallsOneToEleven)
{
    // Starts at 0, so twelve files are parsed, with ids 0x4000002 to 0x400000D.
    for (std::uint32_t k = 0; k <= 11; ++k) {
        EXPECT_EQ(game::BallData::fileId(k), 0x4000002u + k);
        const Bytes file = klvtest::defaultFile(game::BallData::fileId(k));
        game::BallData ball;
        EXPECT_TRUE(ball.parse(file.data(), file.size())) << k;
    }
}

TEST(OverlayData, ADamagedTextUnitIsRefusedByNameAndTheTextsFallBack)
{
    mnStrDataUnitManagerCreate();
    // Unit 108 is 0x6C, so this single entry would answer to 0x006C003A, the id asked for at the
    // end.
    Bytes unit = klvtools::menuStringUnit(108, {{0x3A, "Random"}});
    // The entry's text offset (bytes 16 to 19) beyond the unit.
    for (std::size_t i = 16; i < 20; ++i)
        unit[i] = 0xFF;
    // Only the load runs under the capture, so the text searched below comes from the refusal.
    testing::internal::CaptureStderr();
    EXPECT_EQ(mnStrUnitLoad(unit.data(), "game_unit108.str", unit.size()), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("game_unit108"), std::string::npos) << err;
    // Has to run before the manager is destroyed; the refused unit must not have left its entry
    // behind.
    EXPECT_EQ(mnStrGet(0x006C003A), kMnNoString);
    mnStrDataUnitManagerDestroy();
}

}  // namespace
