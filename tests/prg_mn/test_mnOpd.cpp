// Layout files: the reader against hand-laid bytes and against the tools'
// writer, damaged files refused, and the layout and texture registries.
#include <gtest/gtest.h>

#include <string>

#include "prg/mn/mnFont.h"
#include "prg/mn/mnOpd.h"
#include "prg_mn/mnTestBytes.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace {

using mntest::at16;
using mntest::at32;
using mntest::atStr;
using mntest::Bytes;

// One node, one key with one part of one vertex and one slot, one
// animation, no textures, font "wkb". Offsets worked out by hand.
Bytes handLayout()
{
    // Only the 28-byte header exists at first. The at16, at32 and atStr helpers grow the buffer as
    // they write: the last resize below stops at 192, yet the finished file has 208 bytes. Plain
    // b[i] writes do not grow it, so each run of them needs a resize first.
    Bytes b(28, 0);
    std::memcpy(b.data(), "DPOK", 4);
    at32(b, 4, 0x1001);
    at32(b, 8, 28);    // textures
    at32(b, 12, 36);   // keys
    at32(b, 16, 136);  // nodes
    at32(b, 20, 192);  // fonts
    at32(b, 24, 0);    // no animation flags
    at32(b, 28, 0);    // texture count 0
    at32(b, 32, 0);
    at32(b, 36, 1);  // key table
    // Offsets count from the start of the file. A table is a count and the offset of a pointer
    // list, here 1 and 44, and entry 0 of that list leads to the record at 48.
    at32(b, 40, 44);
    at32(b, 44, 48);
    // key record at 48
    at16(b, 48, 1);       // parts
    at16(b, 50, 0);       // texts
    at16(b, 52, 1);       // slots
    at16(b, 54, 0x0010);  // x = 1 px
    at16(b, 56, 0xFFE0);  // y = -2 px
    at16(b, 58, 5);       // depth
    // The three offsets follow the order of the counts above: parts, texts, slots. The text offset
    // can be zero because the text count is zero.
    at32(b, 60, 72);
    at32(b, 64, 0);
    at32(b, 68, 116);
    at32(b, 72, 76);  // part pointers
    // part record at 76
    b.resize(104, 0);
    b[76] = 1;  // visible
    b[78] = 0;  // colour mode
    b[79] = 0;  // texture
    b[80] = 10;
    b[81] = 20;
    b[82] = 30;
    b[83] = 40;
    at16(b, 84, 0x0020);  // x 2 px
    at16(b, 86, 0x0030);  // y 3 px
    at16(b, 88, 7);
    at16(b, 90, 1);  // one vertex
    // A vertex takes 6 bytes of shape (x, y, depth) and 4 bytes of uv, kept in separate arrays.
    // One vertex fills 104 to 109 and 110 to 113, and two bytes of padding bring the slot to 116.
    at32(b, 92, 104);
    at32(b, 96, 110);
    at32(b, 100, 0);
    at16(b, 104, 0x0040);  // 4 px
    at16(b, 106, 0x0050);  // 5 px
    at16(b, 108, 3);
    at16(b, 110, 2048);
    at16(b, 112, 4096);
    // slot at 116
    b.resize(136, 0);
    at16(b, 116, 9);
    b[118] = 1;
    b[119] = 0;
    b[120] = 2;
    b[121] = 200;
    b[122] = 3;
    b[123] = 2;
    at16(b, 124, 77);
    at16(b, 126, 0x0080);
    at16(b, 128, 0x0090);
    at16(b, 130, 4);
    at16(b, 132, 0x0100);
    at16(b, 134, 0x0110);
    // node table at 136
    at32(b, 136, 1);
    at32(b, 140, 148);
    at32(b, 144, 152);
    at32(b, 148, 156);
    at32(b, 152, 0);
    // node record at 156
    at16(b, 156, 0);
    at16(b, 158, 1);
    // The node record runs from 156 to 179, 24 bytes, and its key list starts right behind it at
    // 180.
    b.resize(180, 0);
    b[160] = 4;     // kind
    b[161] = 0x41;  // draw flags
    b[162] = 1;     // animations
    b[163] = 0;     // children
    b[164] = b[165] = b[166] = 255;
    at32(b, 168, 180);
    at32(b, 172, 184);
    at32(b, 176, 0);
    at16(b, 180, 0);  // key 0 at frame 0
    at16(b, 182, 0);
    b.resize(192, 0);
    b[184] = 7;
    b[185] = 1;
    b[186] = 0;
    // First and last frame of animation 7. The entry is 8 bytes long, 184 to 191, so the font
    // table follows at 192.
    at16(b, 188, 2);
    at16(b, 190, 9);
    at32(b, 192, 1);  // fonts
    at32(b, 196, 200);
    at32(b, 200, 204);
    atStr(b, 204, "wkb");
    return b;
}

TEST(MenuLayoutFile, HandLaidFileIsReadFieldByField)
{
    const Bytes b = handLayout();
    // The name starts at 204 and takes three letters and a terminator, which gives 208. The damage
    // cases further down rely on this number as the first offset outside the file.
    ASSERT_EQ(b.size(), 208u);
    mnOpd l;
    std::string why;
    // The ASSERT forms stop the test here and at the size checks below, because the lines after
    // them index vectors that a failed parse could leave empty.
    ASSERT_TRUE(mnOpdParse(b.data(), b.size(), &l, &why)) << why;
    EXPECT_EQ(l.version, 0x1001u);
    EXPECT_FALSE(l.version0);
    ASSERT_EQ(l.fontNames.size(), 1u);
    EXPECT_EQ(l.fontNames[0], "wkb");
    ASSERT_EQ(l.keys.size(), 1u);
    const mnKeyRec& k = l.keys[0];
    EXPECT_EQ(k.x, 16);
    // 0xFFE0 is read as signed: -32 sixteenths of a pixel, which is -2 px.
    EXPECT_EQ(k.y, -32);
    EXPECT_EQ(k.depth, 5);
    ASSERT_EQ(k.parts.size(), 1u);
    const mnPartRec& p = k.parts[0];
    EXPECT_EQ(p.visible, 1);
    EXPECT_EQ(p.rgba[0], 10);
    EXPECT_EQ(p.rgba[3], 40);
    EXPECT_EQ(p.x, 32);
    EXPECT_EQ(p.y, 48);
    EXPECT_EQ(p.depth, 7);
    ASSERT_EQ(p.vertexCount, 1);
    EXPECT_EQ(p.shapes[0].x, 64);
    EXPECT_EQ(p.shapes[0].y, 80);
    EXPECT_EQ(p.shapes[0].depth, 3);
    EXPECT_EQ(p.uvs[0].u, 2048);
    EXPECT_EQ(p.uvs[0].v, 4096);
    ASSERT_EQ(k.slots.size(), 1u);
    const mnSlotRec& s = k.slots[0];
    EXPECT_EQ(s.value, 9);
    EXPECT_EQ(s.param, 2);
    EXPECT_EQ(s.alpha, 200);
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.rows, 2);
    EXPECT_EQ(s.copied, 77);
    EXPECT_EQ(s.x, 0x80);
    EXPECT_EQ(s.height, 0x110);
    ASSERT_EQ(l.nodes.size(), 1u);
    const mnNodeRec& n = l.nodes[0];
    EXPECT_EQ(n.kind, 4);
    EXPECT_EQ(n.drawFlags, 0x41);
    ASSERT_EQ(n.keys.size(), 1u);
    ASSERT_EQ(n.anims.size(), 1u);
    EXPECT_EQ(n.anims[0].id, 7);
    EXPECT_EQ(n.anims[0].loop, 1);
    EXPECT_EQ(n.anims[0].start, 2);
    EXPECT_EQ(n.anims[0].end, 9);
    // Animation 7 exists but the file has no flag table, and the lookup then gives 0.
    EXPECT_EQ(l.animFlag(7), 0);
}

// Cuts the file at each length from 0 to 207. Even the longest cut must fail, since the final byte
// is the terminator of the font name. Passing a null reason is allowed.
TEST(MenuLayoutFile, EveryTruncationIsRefused)
{
    const Bytes b = handLayout();
    for (std::size_t n = 0; n < b.size(); ++n) {
        mnOpd l;
        EXPECT_FALSE(mnOpdParse(b.data(), n, &l, nullptr)) << "accepted " << n << " of " << b.size() << " bytes";
    }
}

// Each case overwrites one field of a fresh copy of the hand-laid file, so a refusal can only come
// from that field. If the layout of handLayout changes, the offsets in this table must change with
// it.
TEST(MenuLayoutFile, DamagedOffsetsAndIndicesAreRefused)
{
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        // Picks the field's width. A 32-bit write to the vertex count at 90 would also destroy
        // half of the shape offset at 92, and the case would no longer test one field.
        bool wide;
    };
    // Several values sit close to a limit. A key count of 0x40000000 times 4 bytes per pointer is
    // 0 in 32 bits, and 0xFFFFFFFC plus 4 wraps to 0 too. Shapes at 206 start inside the file but
    // need 6 bytes, up to 212, and a slot at 200 would end at 220.
    const Case cases[] = {
        {"key table offset past the end", 12, 5000, true},
        {"key count larger than the file", 36, 0x40000000u, true},
        {"part pointer past the end", 72, 208, true},
        {"shapes past the end", 92, 206, true},
        {"vertex count beyond the shapes", 90, 30000, false},
        {"slot array past the end", 68, 200, true},
        {"node names a key that is not there", 180, 1, false},
        {"node's animations past the end", 172, 205, true},
        {"font name offset past the end", 200, 208, true},
        {"node table offset wraps", 16, 0xFFFFFFFCu, true},
    };
    for (const Case& c : cases) {
        Bytes b = handLayout();
        if (c.wide)
            at32(b, c.at, c.value);
        else
            at16(b, c.at, c.value);
        mnOpd l;
        EXPECT_FALSE(mnOpdParse(b.data(), b.size(), &l, nullptr)) << c.what;
    }
    // A name that runs to the end of the file without its terminator.
    Bytes b = handLayout();
    b.back() = 'x';
    mnOpd l;
    EXPECT_FALSE(mnOpdParse(b.data(), b.size(), &l, nullptr));
}

// A valid base layout that other tests damage or extend one detail at a time. Node 0 plays both
// keys, at frames 0 and 10, and has node 1 as its child. Both keys must keep the same number of
// vertices, or the reader refuses the file.
klvtools::MenuLayout quadLayout()
{
    klvtools::MenuLayout l;
    l.name = "test";
    l.fonts = {"wkm"};
    l.textures = {"tex_a"};
    for (int k = 0; k < 2; ++k) {
        klvtools::MenuLayoutKey key;
        klvtools::MenuLayoutPart p;
        p.positions = {{0, 0, 0}, {16, 0, 0}, {0, 16, 0}, {16, 16, 0}};
        p.uvs = {{0, 0}, {4096, 0}, {0, 4096}, {4096, 4096}};
        key.parts.push_back(p);
        klvtools::MenuLayoutText t;
        t.alpha = 9;
        key.texts.push_back(t);
        l.keys.push_back(key);
    }
    klvtools::MenuLayoutNode n0;
    n0.keys = {{0, 0}, {1, 10}};
    n0.anims = {{3, 0, 0, 0, 10}};
    // A child is a node index and a slot index. These keys have no slots, and 0xFFFF stands for a
    // child that hangs from none.
    n0.children = {{1, 0xFFFF}};
    klvtools::MenuLayoutNode n1;
    n1.keys = {{0, 0}};
    l.nodes = {n0, n1};
    // The position in the list is the animation id, so the 1 belongs to animation 3, the one node
    // 0 has.
    l.animFlags = {0, 0, 0, 1};
    return l;
}

TEST(MenuLayoutFile, WriterOutputReadsBackWithVersionRules)
{
    klvtools::MenuLayout src = quadLayout();
    const Bytes b = klvtools::menuLayoutFile(src);
    mnOpd l;
    std::string why;
    ASSERT_TRUE(mnOpdParse(b.data(), b.size(), &l, &why)) << why;
    EXPECT_EQ(l.nodes.size(), 2u);
    EXPECT_EQ(l.animFlag(3), 1);
    EXPECT_EQ(l.keys[0].texts[0].alpha, 9);
    // Up to version 0x1000 every text's alpha reads as 255.
    src.version = 0x1000;
    const Bytes old = klvtools::menuLayoutFile(src);
    mnOpd o;
    ASSERT_TRUE(mnOpdParse(old.data(), old.size(), &o, &why)) << why;
    EXPECT_EQ(o.keys[0].texts[0].alpha, 255);
    // The form without magic: 20-byte nodes, no animations.
    src.version0 = true;
    const Bytes v0 = klvtools::menuLayoutFile(src);
    ASSERT_NE(std::memcmp(v0.data(), "DPOK", 4), 0);
    mnOpd z;
    ASSERT_TRUE(mnOpdParse(v0.data(), v0.size(), &z, &why)) << why;
    EXPECT_TRUE(z.version0);
    EXPECT_EQ(z.version, 0u);
    ASSERT_EQ(z.nodes.size(), 2u);
    EXPECT_TRUE(z.nodes[0].anims.empty());
    EXPECT_EQ(z.nodes[0].keys.size(), 2u);
    EXPECT_EQ(z.nodes[0].children.size(), 1u);
    // The source still carries a flag for animation 3, but none comes through in this form.
    EXPECT_EQ(z.animFlag(3), 0);
}

TEST(MenuLayoutFile, CyclesAndUnevenKeysAreRefused)
{
    klvtools::MenuLayout cyc = quadLayout();
    // Node 0 already leads to node 1, so this closes the loop 0, 1, 0.
    cyc.nodes[1].children = {{0, 0xFFFF}};
    Bytes b = klvtools::menuLayoutFile(cyc);
    mnOpd l;
    std::string why;
    EXPECT_FALSE(mnOpdParse(b.data(), b.size(), &l, &why));
    EXPECT_NE(why.find("cycle"), std::string::npos) << why;

    klvtools::MenuLayout self = quadLayout();
    self.nodes[1].children = {{1, 0xFFFF}};
    b = klvtools::menuLayoutFile(self);
    EXPECT_FALSE(mnOpdParse(b.data(), b.size(), &l, nullptr));

    klvtools::MenuLayout uneven = quadLayout();
    // Position and uv are removed together, so key 1's part is consistent in itself with three
    // vertices. What is wrong is only the mismatch with the four in key 0, which the same node
    // plays.
    uneven.keys[1].parts[0].positions.pop_back();
    uneven.keys[1].parts[0].uvs.pop_back();
    b = klvtools::menuLayoutFile(uneven);
    EXPECT_FALSE(mnOpdParse(b.data(), b.size(), &l, &why));

    klvtools::MenuLayout badFont = quadLayout();
    // The layout lists one font, so index 0 is the only valid one.
    badFont.keys[0].texts[0].font = 1;
    b = klvtools::menuLayoutFile(badFont);
    EXPECT_FALSE(mnOpdParse(b.data(), b.size(), &l, nullptr));

    // Grids of grids: 255 x 255 cells of 255 x 255 cells.
    klvtools::MenuLayout huge = quadLayout();
    klvtools::MenuLayoutSlot wide;
    // A child hung from a slot is repeated for each cell: 255 x 255 is 65,025 copies of node 1.
    // With a second grid below it, node 2 would come to 65,025 x 65,025, over four billion, from a
    // very small file. The reader has to refuse this by count, as there is no cycle to find.
    wide.columns = wide.rows = 255;
    huge.keys[0].slots = {wide};
    klvtools::MenuLayoutNode leaf;
    leaf.keys = {{0, 0}};
    huge.nodes = {huge.nodes[0], huge.nodes[0], leaf};
    huge.nodes[0].children = {{1, 0}};
    huge.nodes[1].children = {{2, 0}};
    b = klvtools::menuLayoutFile(huge);
    EXPECT_FALSE(mnOpdParse(b.data(), b.size(), &l, &why));
    EXPECT_NE(why.find("nodes"), std::string::npos) << why;
    // One level of it is fine.
    huge.nodes[1].children.clear();
    b = klvtools::menuLayoutFile(huge);
    // This also shows that keys of one node may differ in their slots, since key 0 has one and key
    // 1 none, and that an mnOpd left over from a refused parse can be used again.
    EXPECT_TRUE(mnOpdParse(b.data(), b.size(), &l, &why)) << why;

    klvtools::MenuLayout badChild = quadLayout();
    // Two nodes exist, so index 2 is the first one outside the list.
    badChild.nodes[0].children = {{2, 0xFFFF}};
    b = klvtools::menuLayoutFile(badChild);
    EXPECT_FALSE(mnOpdParse(b.data(), b.size(), &l, nullptr));
}

TEST(MenuLayoutFile, SourceFormReadsIntoTheWriter)
{
    const char* text =
        "layout one\n"
        "version 0x1001\n"
        "texture t\n"
        "font wkb\n"
        "animflag 2 1\n"
        "key 1.5 -2 3\n"
        "part 0 1 2 3 4 10 20 0 colours\n"
        "v 0 0 0 0 0 9 8 7 6\n"
        "slot 0 5 0 0 0 8 4 grid 3 2 alpha 100\n"
        "node 1 2\n"
        "at 0 4\n"
        "anim 2 4 4 loop\n";
    std::vector<klvtools::MenuLayout> out;
    std::string error;
    ASSERT_TRUE(klvtools::menuLayoutParse(text, &out, &error)) << error;
    ASSERT_EQ(out.size(), 1u);
    const Bytes b = klvtools::menuLayoutFile(out[0]);
    mnOpd l;
    ASSERT_TRUE(mnOpdParse(b.data(), b.size(), &l, &error)) << error;
    EXPECT_EQ(l.keys[0].x, 24);  // 1.5 px in sixteenths
    EXPECT_EQ(l.keys[0].y, -32);
    EXPECT_EQ(l.keys[0].parts[0].colourMode, 1);
    // The four colour bytes 9 8 7 6 are packed with the first in the lowest byte.
    EXPECT_EQ(l.keys[0].parts[0].colours[0], 0x06070809u);
    EXPECT_EQ(l.keys[0].slots[0].columns, 3);
    EXPECT_EQ(l.keys[0].slots[0].rows, 2);
    EXPECT_EQ(l.keys[0].slots[0].alpha, 100);
    // Slot sizes are scaled like positions: 8 px times 16 is 128.
    EXPECT_EQ(l.keys[0].slots[0].width, 128);
    EXPECT_EQ(l.nodes[0].anims[0].loop, 1);
    EXPECT_EQ(l.animFlag(2), 1);

    // A vertex needs a part to belong to. The error gives the line in the source text, counted
    // from 1.
    EXPECT_FALSE(klvtools::menuLayoutParse("layout x\nv 0 0 0 0 0\n", &out, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

class MenuRegistries : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnDataManagerCreate();
        mnTexManagerCreate();
    }
    void TearDown() override
    {
        // Layouts go before textures, because a loaded layout holds pointers to texture handles.
        mnDataManagerDestroy();
        mnTexManagerDestroy();
    }
};

TEST_F(MenuRegistries, NamesWithExtensionShareOneEntry)
{
    const Bytes b = klvtools::menuLayoutFile(quadLayout());
    mnOpd* a = mnDataLoad("title.opd", b.data(), b.size());
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->name, "title");
    mnOpd* again = mnDataLoad("title", b.data(), b.size());
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->refCount.load(), 2);
    EXPECT_EQ(mnDataFind("title"), a);
    // Loading strips the extension, but finding compares the name as given, so callers must look
    // up the stored form.
    EXPECT_EQ(mnDataFind("title.opd"), nullptr);
    mnDataRelease(a);
    EXPECT_EQ(mnDataFind("title"), a);
    // The second release matches the second load and removes the entry, so the pointer must not be
    // used after this.
    mnDataRelease(a);
    EXPECT_EQ(mnDataFind("title"), nullptr);
    EXPECT_EQ(mnDataCount(), 0u);
}

TEST_F(MenuRegistries, NameRules)
{
    const Bytes b = klvtools::menuLayoutFile(quadLayout());
    const std::string n31(31, 'a'), n32(32, 'a');
    struct Case {
        std::string name;
        bool accepted;
        // Null means the name is stored exactly as given.
        const char* stored;
    } cases[] = {
        {n31, true, nullptr},
        {n32, false, nullptr},
        {"", false, nullptr},
        {"menu.x", true, "menu.x"},     // a one-character extension stays
        {"menu.", true, "menu."},
        {"menu.abc", true, "menu"},
        {"a.b.cde", true, "a.b"},
    };
    // The limit is 31 characters. Only the last extension is cut, so "a.b.cde" keeps its inner
    // dot. Each accepted entry is released at once, which lets the count at the end prove that
    // refused loads added nothing.
    for (const Case& c : cases) {
        mnOpd* e = mnDataLoad(c.name.c_str(), b.data(), b.size());
        EXPECT_EQ(e != nullptr, c.accepted) << '"' << c.name << '"';
        if (e != nullptr) {
            EXPECT_STREQ(e->name, c.stored != nullptr ? c.stored : c.name.c_str());
            mnDataRelease(e);
        }
    }
    EXPECT_EQ(mnDataLoad("x", nullptr, 10), nullptr);
    // A damaged file leaves the registry as it was.
    Bytes bad = b;
    // 20 bytes end inside the 28-byte header.
    bad.resize(20);
    EXPECT_EQ(mnDataLoad("bad", bad.data(), bad.size()), nullptr);
    EXPECT_EQ(mnDataCount(), 0u);
}

TEST_F(MenuRegistries, TexturesResolveByNameThenWithTexAndFontsBySlot)
{
    const Bytes image = klvtools::writeImageRecord(5, 32, 2, 2, {}, Bytes(16, 0x80));
    mnTexHandle* a = mnTexAcquire(image.data(), image.size(), "tex_a.tex");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->name, "tex_a");
    EXPECT_EQ(mnTexAcquire(image.data(), image.size(), "tex_a"), a);
    EXPECT_EQ(a->refCount.load(), 2);

    klvtools::MenuLayout src = quadLayout();
    src.textures = {"tex_a", "tex_b", "nowhere"};
    src.fonts = {"wkm", "wkb", "other"};
    const Bytes b = klvtools::menuLayoutFile(src);
    // A registry name that keeps ".tex" is found on the second try.
    mnTexHandle* bt = mnTexAcquire(image.data(), image.size(), "tex_b.tex.tex");
    ASSERT_NE(bt, nullptr);
    EXPECT_STREQ(bt->name, "tex_b.tex");
    // The texture pointers are already filled in when the load returns, so the handles are
    // acquired before it.
    mnOpd* l = mnDataLoad("withtex", b.data(), b.size());
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->textures.size(), 3u);
    EXPECT_EQ(l->textures[0], a);
    EXPECT_EQ(l->textures[1], bt);
    // An unknown texture does not fail the load. Its place stays as null, so the indices of the
    // others do not shift.
    EXPECT_EQ(l->textures[2], nullptr);
    EXPECT_EQ(l->texture(0), a->texture);
    EXPECT_EQ(l->texture(2), nullptr);
    EXPECT_EQ(l->texture(99), nullptr);
    ASSERT_EQ(l->fontSlots.size(), 3u);
    EXPECT_EQ(l->fontSlots[0], 0);
    EXPECT_EQ(l->fontSlots[1], 1);
    // An unknown font name gives slot -1 and the layout still loads, unlike a text whose font
    // index is outside the list.
    EXPECT_EQ(l->fontSlots[2], -1);
    mnDataRelease(l);

    // Two references are left, one for each acquire above, so loading and releasing the layout has
    // not changed the count.
    mnTexRelease(a);
    EXPECT_EQ(mnTexFind("tex_a"), a);
    mnTexRelease(a);
    EXPECT_EQ(mnTexFind("tex_a"), nullptr);
    mnTexRelease(bt);
    EXPECT_EQ(mnTexCount(), 0u);
}

}  // namespace
