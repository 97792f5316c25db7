#include "tools/lib/klvFormationLayout.h"
#include "tools/lib/klvFormationLayoutMenu.h"

#include <array>
#include <string>
#include <vector>

namespace klvtools {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

struct TextBox {
    int x, y, w, h;
    std::uint32_t id = 0;
};

// Builds the layout by nodes: every entry first, then the nodes below them.
struct Builder {
    MenuLayout l;

    Builder()
    {
        l.name = "formation";
        l.textures = {"plain"};
        l.fonts = {"wkm"};
        l.nodes.resize(kFormationEntryCount);
        const std::uint16_t empty = key(0, 0);
        for (MenuLayoutNode& n : l.nodes)
            n.keys = {{empty, 0}};
    }
    // A key at (x, y) with a w x h plate (none when w or h is 0) and the
    // given text boxes.
    std::uint16_t key(int x, int y, int w = 0, int h = 0, Rgba rgba = {0, 0, 0, 0},
                      const std::vector<TextBox>& texts = {}, const std::vector<MenuLayoutSlot>& slots = {})
    {
        // Positions and sizes are kept in sixteenths of a pixel.
        const auto s = [](int v) { return std::int16_t(v * 16); };
        MenuLayoutKey k;
        k.x = s(x);
        k.y = s(y);
        if (w > 0 && h > 0) {
            MenuLayoutPart p;
            p.rgba = rgba;
            p.positions = {{0, 0, 0}, {s(w), 0, 0}, {0, s(h), 0}, {s(w), s(h), 0}};
            p.uvs = {{0, 0}, {4096, 0}, {0, 4096}, {4096, 4096}};
            k.parts.push_back(p);
        }
        for (const TextBox& t : texts) {
            MenuLayoutText r;
            r.textId = t.id;
            r.x = s(t.x);
            r.y = s(t.y);
            r.width = s(t.w);
            r.height = s(t.h);
            k.texts.push_back(r);
        }
        for (MenuLayoutSlot slot : slots) {
            slot.x = s(slot.x);
            slot.y = s(slot.y);
            slot.width = s(slot.width);
            slot.height = s(slot.height);
            k.slots.push_back(slot);
        }
        l.keys.push_back(k);
        return std::uint16_t(l.keys.size() - 1);
    }
    // A new node after the entries.
    std::uint16_t node(std::uint8_t kind = 0) { return at(std::uint16_t(l.nodes.size()), kind); }
    // Node `index` (an entry, or a new node at the end) made afresh.
    std::uint16_t at(std::uint16_t index, std::uint8_t kind = 0)
    {
        if (index >= l.nodes.size())
            l.nodes.resize(index + 1u);
        l.nodes[index] = MenuLayoutNode();
        l.nodes[index].kind = kind;
        return index;
    }
    void keyAt(std::uint16_t n, std::uint16_t k, std::uint16_t frame = 0) { l.nodes[n].keys.push_back({k, frame}); }
    void anim(std::uint16_t n, std::uint8_t id, std::uint16_t start, std::uint16_t end)
    {
        MenuLayoutAnim a;
        a.id = id;
        a.start = start;
        a.end = end;
        l.nodes[n].anims.push_back(a);
    }
    void child(std::uint16_t parent, std::uint16_t c, std::uint16_t slot = 0xFFFF)
    {
        l.nodes[parent].children.push_back({c, slot});
    }
    // A window frame: entry `e` with a clear key at 0 and the opened key at
    // 38, placed at (x, y).
    void frame(std::uint16_t e, int x, int y)
    {
        at(e);
        keyAt(e, key(x, y), 0);
        keyAt(e, key(x, y), 38);
        anim(e, 0, 0, 38);
        anim(e, 4, 38, 38);
    }
    // A plain node with one key.
    std::uint16_t plate(int x, int y, int w, int h, Rgba rgba, const std::vector<TextBox>& texts = {})
    {
        const std::uint16_t n = node();
        keyAt(n, key(x, y, w, h, rgba, texts));
        return n;
    }
};

constexpr Rgba kPanel{16, 40, 72, 220};
constexpr Rgba kPanelOther{72, 24, 24, 220};
constexpr Rgba kRow{24, 56, 96, 200};

// Entry 140: the caption; its plate (first child) takes styles 0 to 7 as
// animation times (4 own side, 5 the other side), its first child the text.
void caption(Builder& b)
{
    b.frame(140, 0, -330);
    const std::uint16_t plate = b.node();
    static const Rgba styles[8] = {{40, 40, 40, 220},  {60, 60, 60, 220}, {30, 60, 110, 220}, {110, 40, 40, 220},
                                   {30, 70, 130, 230}, {130, 50, 50, 230}, {40, 90, 60, 220}, {90, 90, 30, 220}};
    for (int s = 0; s < 8; ++s)
        b.keyAt(plate, b.key(-300, 0, 600, 32, styles[s]), std::uint16_t(s));
    b.child(140, plate);
    b.child(plate, b.plate(0, 0, 0, 0, {}, {{-290, 4, 580, 26}}));
}

// Entries 26 and 28: the menu message box, a line between the caption and
// the menus (below them the small fields lie); body, then the text.
void menuMessage(Builder& b, std::uint16_t e, int x)
{
    b.frame(e, x, -297);
    const std::uint16_t body = b.plate(0, 0, 560, 36, e == 26 ? kPanel : kPanelOther);
    b.child(e, body);
    b.child(body, b.plate(0, 0, 0, 0, {}, {{12, 4, 536, 28}}));
}

// Entries 146, 150 (the list), 157 and 161 (the list with a heading row):
// a choice group with one list of eleven rows; a row's children are its
// number, its position icon and its name.
void memberList(Builder& b, std::uint16_t e, int x)
{
    b.frame(e, x, -260);
    const std::uint16_t group = b.node(2);
    b.keyAt(group, b.key(0, 0));
    b.child(e, group);
    MenuLayoutSlot cursor;
    cursor.kind = 4;
    cursor.x = 170;
    cursor.y = 15;
    cursor.width = 340;
    cursor.height = 30;
    cursor.copied = 1;
    MenuLayoutSlot grid;
    grid.kind = 0;
    grid.width = 340;
    grid.height = 32;
    grid.columns = 1;
    grid.rows = 11;
    const std::uint16_t list = b.node(3);
    b.keyAt(list, b.key(0, 0, 0, 0, {}, {}, {cursor, grid}));
    b.child(group, list);
    const std::uint16_t row = b.node(4);
    b.keyAt(row, b.key(0, 0, 340, 30, kRow));
    b.anim(row, 5, 0, 0);
    b.child(list, row, 1);
    b.child(row, b.plate(0, 0, 0, 0, {}, {{4, 2, 40, 26}}));
    b.child(row, b.plate(48, 2, 58, 26, {255, 255, 255, 255}));
    b.child(row, b.plate(0, 0, 0, 0, {}, {{112, 2, 220, 26}}));
    // 3 and 4 the condition marks (animations 5 to 17 the classes, 26 the
    // state mark), 5 the extra marker (times 0 and 5), 6 the highlight, 7
    // the cursor mark (times 0 and 1 its two kinds), 8 the gauge and
    // number plate (animations 15 to 24 the plate codes 10 to 19).
    const std::uint16_t condition = b.node();
    for (std::uint16_t c = 0; c < 13; ++c) {
        const std::uint8_t v = std::uint8_t(60 + c * 15);
        b.keyAt(condition, b.key(250, 6, 18, 18, {v, std::uint8_t(255 - v), 80, 255}), c);
        b.anim(condition, std::uint8_t(5 + c), c, c);
    }
    b.child(row, condition);
    const std::uint16_t state = b.node();
    b.keyAt(state, b.key(272, 6, 18, 18, {200, 40, 200, 255}), 0);
    b.anim(state, 26, 0, 0);
    b.child(row, state);
    const std::uint16_t extra = b.node();
    b.keyAt(extra, b.key(296, 2, 0, 0, {}, {{16, 2, 24, 24}}), 0);
    b.keyAt(extra, b.key(306, 2, 0, 0, {}, {{16, 2, 24, 24}}), 5);
    b.child(row, extra);
    b.child(row, b.plate(0, 0, 340, 30, {255, 255, 160, 70}));
    const std::uint16_t mark = b.node();
    b.keyAt(mark, b.key(-6, 0, 4, 30, {255, 255, 255, 255}), 0);
    b.keyAt(mark, b.key(-6, 0, 4, 30, {255, 160, 60, 255}), 1);
    b.child(row, mark);
    const std::uint16_t plate = b.node();
    for (std::uint16_t c = 0; c < 10; ++c) {
        const std::uint8_t v = std::uint8_t(40 + c * 20);
        b.keyAt(plate, b.key(250, 2, 40, 26, {v, 90, std::uint8_t(255 - v), 255}, {{4, 2, 32, 24}}), c);
        b.anim(plate, std::uint8_t(15 + c), c, c);
    }
    b.child(row, plate);
}

// Entries 142 and 144: the member list's extra panel: its first child
// holds six texts.
void memberExtra(Builder& b, std::uint16_t e, int x)
{
    b.frame(e, x, 120);
    const std::uint16_t panel = b.plate(0, 0, 340, 200, kPanel);
    b.child(e, panel);
    for (int t = 0; t < 6; ++t)
        b.child(panel, b.plate(0, 0, 0, 0, {}, {{10, 8 + 30 * t, 320, 26}}));
}

// Entry 155: a set-piece taker marker: times 0 and 1 the two sides' looks,
// its first child the taker's label.
void takerMarker(Builder& b)
{
    b.frame(155, 0, 0);
    b.l.nodes[155].keys.clear();
    b.l.nodes[155].anims.clear();
    b.keyAt(155, b.key(300, 2, 36, 26, {230, 200, 40, 255}), 0);
    b.keyAt(155, b.key(300, 2, 36, 26, {200, 80, 60, 255}), 1);
    b.child(155, b.plate(0, 0, 0, 0, {}, {{302, 4, 32, 22}}));
}

// Entries 0 and 2: a team's name plate; the plate holds the emblem (a
// sprite slot) and, as its first child, the name on its panel beside the
// emblem.
void teamName(Builder& b, std::uint16_t e, int x)
{
    b.frame(e, x, -350);
    MenuLayoutSlot emblem;
    emblem.kind = 11;
    emblem.x = 8;
    emblem.y = 4;
    emblem.width = 32;
    emblem.height = 32;
    const std::uint16_t plate = b.node();
    b.keyAt(plate, b.key(0, 0, 0, 0, {}, {}, {emblem}));
    b.child(e, plate);
    b.child(plate, b.plate(44, 0, 256, 40, e == 0 ? kPanel : kPanelOther, {{8, 6, 240, 28}}));
}

// Entries 121 and 123: the team setting panel; its body's first child is
// the page (times 0 to 2 the three row modes; its text the heading), whose
// 22 children are the rows' labels and values, the strategies' names, the
// letters, the status line and two fixed texts.
void teamSetting(Builder& b, std::uint16_t e, int x)
{
    b.frame(e, x, -40);
    const std::uint16_t body = b.plate(0, 0, 300, 300, kPanel);
    b.child(e, body);
    const std::uint16_t page = b.node();
    for (std::uint16_t m = 0; m < 3; ++m)
        b.keyAt(page, b.key(0, 0, 0, 0, {}, {{10, 6, 280, 26}}), m);
    b.child(body, page);
    for (int c = 0; c < 22; ++c) {
        int cx = 10, cy = 40, w = 130;
        if (c < 4)
            cy += 30 * c;
        else if (c < 8)
            cx = 150, cy += 30 * (c - 4);
        else if (c < 12)
            cx = 150, cy += 30 * (c - 8) + 120;
        else
            cx = 10 + 90 * ((c - 12) % 3), cy = 160 + 30 * ((c - 12) / 3), w = 80;
        b.child(page, b.plate(0, 0, 0, 0, {}, {{cx, cy, w, 26}}));
    }
}

// Entries 225/227 (the simple box), 229/232 (the normal box) and 236/239
// (the question box): the body (times 0 to 2 its three frames) holds the
// two text boxes in their frames, the up and down arrows (time 0 enabled,
// 1 disabled), the scroll bar (its thumb from time 0 at the top to 10 at
// the bottom), the title, two answers and the answer cursor. The first
// box's text is `textW` x `textH`: the lines are 28 pixels apart.
void messageBox(Builder& b, std::uint16_t e, int x, int textW, int textH)
{
    b.frame(e, x, 40);
    const std::uint16_t body = b.node();
    static const Rgba frames[3] = {{20, 40, 80, 230}, {40, 60, 30, 230}, {80, 30, 30, 230}};
    for (std::uint16_t f = 0; f < 3; ++f)
        b.keyAt(body, b.key(0, 0, textW + 60, textH + 120, frames[f]), f);
    b.child(e, body);
    for (int box = 0; box < 2; ++box) {
        const std::uint16_t fr = b.plate(10, 40 + box * (textH + 10), textW + 40, box == 0 ? textH + 8 : 40,
                                         {0, 0, 0, 120});
        b.child(body, fr);
        b.child(fr, b.plate(0, 0, 0, 0, {}, {{20, 44 + box * (textH + 10), textW, box == 0 ? textH : 28}}));
    }
    for (int a = 0; a < 2; ++a) {
        const std::uint16_t arrow = b.node();
        b.keyAt(arrow, b.key(textW + 36, a == 0 ? 40 : textH + 24, 16, 16, {240, 240, 240, 255}), 0);
        b.keyAt(arrow, b.key(textW + 36, a == 0 ? 40 : textH + 24, 16, 16, {90, 90, 90, 255}), 1);
        b.child(body, arrow);
    }
    const std::uint16_t bar = b.plate(textW + 38, 60, 12, textH - 40, {60, 60, 60, 255});
    const std::uint16_t thumb = b.node();
    b.keyAt(thumb, b.key(0, 0, 12, 16, {220, 220, 220, 255}), 0);
    b.keyAt(thumb, b.key(0, textH - 56, 12, 16, {220, 220, 220, 255}), 10);
    b.child(bar, thumb);
    b.child(body, bar);
    b.child(body, b.plate(0, 0, 0, 0, {}, {{20, 8, textW, 28}}));
    for (int a = 0; a < 2; ++a)
        b.child(body, b.plate(20 + a * 200, textH + 70, 180, 32, kRow, {{10, 3, 160, 26}}));
    b.child(body, b.plate(16, textH + 66, 188, 40, {255, 255, 255, 60}));
}

// Entries 4 and 7: the small field (200 x 300), below its side's menu and
// beside its side's member list; its first child the formation name and
// its second the counter plate with its text, both along its top.
// Entry 5 is a slot marker (its first child the label), entry 6 a zone
// marker.
void smallField(Builder& b, std::uint16_t e, int x)
{
    b.frame(e, x, 58);
    const std::uint16_t field = b.plate(0, 0, 200, 300, {30, 110, 50, 255});
    b.child(e, field);
    b.child(field, b.plate(0, 0, 0, 0, {}, {{4, 2, 160, 26}}));
    b.child(field, b.plate(166, 2, 30, 28, {20, 20, 20, 230}, {{4, 1, 22, 26}}));
}

void fieldMarkers(Builder& b)
{
    b.at(5);
    b.keyAt(5, b.key(0, 0, 12, 12, {240, 240, 240, 255}));
    b.child(5, b.plate(0, 0, 0, 0, {}, {{-14, 12, 40, 22}}));
    b.at(6);
    b.keyAt(6, b.key(0, 0, 40, 26, {250, 230, 60, 110}));
}

// Entries 18 and 22: the parameter radar; children 0 to 6 its centre and
// six axis ends (their key points), 7 to 12 the axes' labels.
void paramRadar(Builder& b, std::uint16_t e, int x)
{
    b.frame(e, x, -250);
    const int cx = 130, cy = 130, r = 110;
    static const int dir[6][2] = {{0, -100}, {87, -50}, {87, 50}, {0, 100}, {-87, 50}, {-87, -50}};
    b.child(e, b.plate(cx, cy, 2, 2, {255, 255, 255, 255}));
    for (const auto& d : dir)
        b.child(e, b.plate(cx + d[0] * r / 100, cy + d[1] * r / 100, 2, 2, {200, 200, 200, 255}));
    for (const auto& d : dir)
        b.child(e, b.plate(0, 0, 0, 0, {}, {{cx + d[0] * (r + 16) / 100 - 40, cy + d[1] * (r + 16) / 100 - 12, 80, 24}}));
}

// Entries 10 and 14: the parameter plate; children 0 and 1 the columns:
// twelve position marks (time 0 unlit, 1 lit), then the side, height,
// weight and foot texts.
void paramPlate(Builder& b, std::uint16_t e, int x)
{
    b.frame(e, x, -250);
    for (int c = 0; c < 2; ++c) {
        const std::uint16_t column = b.plate(c * 300, 0, 290, 260, kPanel);
        b.child(e, column);
        for (int k = 0; k < 12; ++k) {
            const std::uint16_t mark = b.node();
            const int mx = c * 300 + 20 + (k % 4) * 40, my = 20 + (k / 4) * 40;
            b.keyAt(mark, b.key(mx, my, 30, 30, {70, 70, 70, 255}), 0);
            b.keyAt(mark, b.key(mx, my, 30, 30, {240, 200, 40, 255}), 1);
            b.child(column, mark);
        }
        for (int t = 0; t < 4; ++t)
            b.child(column, b.plate(0, 0, 0, 0, {}, {{c * 300 + 20, 150 + 26 * t, 250, 24}}));
    }
}

// Entries 105, 110 (eleven rows) and 115 (24 rows): the parameter lists; a
// row holds its label, the two columns' values and the second column's
// arrow (time 0 up, 1 down).
void paramList(Builder& b, std::uint16_t e, int x, int rows)
{
    b.frame(e, x, -250);
    const std::uint16_t holder = b.plate(0, 0, 560, rows * 22 + 8, kPanel);
    b.child(e, holder);
    for (int r = 0; r < rows; ++r) {
        const int y = 4 + 22 * r;
        const std::uint16_t row = b.plate(0, 0, 0, 0, {}, {{8, y, 300, 20}});
        b.child(holder, row);
        b.child(row, b.plate(0, 0, 0, 0, {}, {{320, y, 80, 20}}));
        b.child(row, b.plate(0, 0, 0, 0, {}, {{420, y, 80, 20}}));
        const std::uint16_t arrow = b.node();
        b.keyAt(arrow, b.key(510, y + 2, 14, 16, {100, 230, 100, 255}), 0);
        b.keyAt(arrow, b.key(510, y + 2, 14, 16, {230, 90, 90, 255}), 1);
        b.child(row, arrow);
    }
}

}  // namespace

MenuLayout formationLayout()
{
    Builder b;
    teamName(b, 0, -620);
    teamName(b, 2, 320);
    caption(b);
    smallField(b, 4, -250);
    smallField(b, 7, 50);
    fieldMarkers(b);
    paramRadar(b, 18, 60);
    paramRadar(b, 22, 60);
    paramPlate(b, 10, 0);
    paramPlate(b, 14, 0);
    paramList(b, 105, 20, 11);
    paramList(b, 110, 20, 11);
    paramList(b, 115, 20, 24);
    teamSetting(b, 121, -620);
    teamSetting(b, 123, 0);
    messageBox(b, 225, -300, 520, 112);
    messageBox(b, 227, -300, 520, 112);
    messageBox(b, 229, -300, 520, 112);
    messageBox(b, 232, -300, 520, 112);
    messageBox(b, 236, -240, 400, 84);
    messageBox(b, 239, -240, 400, 84);
    menuMessage(b, 26, -280);
    menuMessage(b, 28, -280);
    memberList(b, 146, -600);
    memberList(b, 150, 260);
    memberList(b, 157, -600);
    memberList(b, 161, 260);
    memberExtra(b, 142, -600);
    memberExtra(b, 144, 260);
    takerMarker(b);
    formationLayoutField(b.l);
    formationLayoutTactics(b.l);
    formationLayoutPopups(b.l);
    formationLayoutStored(b.l);
    formationLayoutMenu(b.l);
    return b.l;
}

}  // namespace klvtools
