// The tactics, support and quick setting windows of the layout "formation".
#include <array>
#include <vector>

#include "tools/lib/klvFormationLayout.h"

namespace klvtools {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

struct Box {
    int x, y, w, h;
};

std::int16_t sixteenths(int v) { return std::int16_t(v * 16); }

// A key at (x, y) with a w x h plate (none when w or h is 0) and text boxes.
std::uint16_t key(MenuLayout& l, int x, int y, int w = 0, int h = 0, Rgba rgba = {0, 0, 0, 0},
                  const std::vector<Box>& texts = {})
{
    MenuLayoutKey k;
    k.x = sixteenths(x);
    k.y = sixteenths(y);
    if (w > 0 && h > 0) {
        MenuLayoutPart p;
        p.rgba = rgba;
        p.positions = {{0, 0, 0}, {sixteenths(w), 0, 0}, {0, sixteenths(h), 0}, {sixteenths(w), sixteenths(h), 0}};
        p.uvs = {{0, 0}, {4096, 0}, {0, 4096}, {4096, 4096}};
        k.parts.push_back(p);
    }
    for (const Box& b : texts) {
        MenuLayoutText t;
        t.x = sixteenths(b.x);
        t.y = sixteenths(b.y);
        t.width = sixteenths(b.w);
        t.height = sixteenths(b.h);
        k.texts.push_back(t);
    }
    l.keys.push_back(k);
    return std::uint16_t(l.keys.size() - 1);
}

std::uint16_t node(MenuLayout& l)
{
    l.nodes.emplace_back();
    return std::uint16_t(l.nodes.size() - 1);
}

void keyAt(MenuLayout& l, std::uint16_t n, std::uint16_t k, std::uint16_t frame = 0) { l.nodes[n].keys.push_back({k, frame}); }

void anim(MenuLayout& l, std::uint16_t n, std::uint8_t id, std::uint16_t start, std::uint16_t end)
{
    MenuLayoutAnim a;
    a.id = id;
    a.start = start;
    a.end = end;
    l.nodes[n].anims.push_back(a);
}

void child(MenuLayout& l, std::uint16_t parent, std::uint16_t c) { l.nodes[parent].children.push_back({c, 0xFFFF}); }

std::uint16_t plate(MenuLayout& l, int x, int y, int w, int h, Rgba rgba, const std::vector<Box>& texts = {})
{
    const std::uint16_t n = node(l);
    keyAt(l, n, key(l, x, y, w, h, rgba, texts));
    return n;
}

// A window frame: entry `e` cleared, a key at 0 and the opened key at 38.
void frame(MenuLayout& l, std::uint16_t e, int x, int y)
{
    if (e >= l.nodes.size())
        l.nodes.resize(e + 1u);
    l.nodes[e] = MenuLayoutNode();
    keyAt(l, e, key(l, x, y), 0);
    keyAt(l, e, key(l, x, y), 38);
    anim(l, e, 0, 0, 38);
    anim(l, e, 4, 38, 38);
}

constexpr Rgba kPanel{16, 40, 72, 220};
constexpr Rgba kPanelOther{72, 24, 24, 220};
constexpr Rgba kRow{24, 56, 96, 200};
constexpr Rgba kOpen{150, 110, 30, 230};
constexpr Rgba kCursor{255, 255, 160, 80};

// A row at (x, y), w wide: its label, a value node (times 0 and 1 in two
// looks; a toggle's also as animations 5 off and 6 on) and its cursor mark.
std::uint16_t row(MenuLayout& l, int x, int y, int w, bool toggle)
{
    const std::uint16_t r = plate(l, x, y, w, 30, kRow);
    child(l, r, plate(l, 0, 0, 0, 0, {}, {{x + 8, y + 2, w / 2 - 8, 26}}));
    const std::uint16_t value = node(l);
    const int vx = x + w / 2, vw = w / 2 - 8;
    if (toggle) {
        keyAt(l, value, key(l, vx, y + 6, 36, 18, {90, 90, 90, 255}), 0);
        keyAt(l, value, key(l, vx, y + 6, 36, 18, {80, 220, 80, 255}), 1);
        anim(l, value, 5, 0, 0);
        anim(l, value, 6, 1, 1);
    } else {
        keyAt(l, value, key(l, vx, y + 2, vw, 26, kRow, {{0, 0, vw, 26}}), 0);
        keyAt(l, value, key(l, vx, y + 2, vw, 26, kOpen, {{0, 0, vw, 26}}), 1);
    }
    child(l, r, value);
    child(l, r, plate(l, x - 4, y - 2, w + 8, 34, kCursor));
    return r;
}

// Entries 126 and 129: the tactics setting; body: title, help line, two
// items (value, cursor mark).
void tactics(MenuLayout& l, std::uint16_t e, int x)
{
    frame(l, e, x, -40);
    const std::uint16_t body = plate(l, 0, 0, 320, 220, e == 126 ? kPanel : kPanelOther);
    child(l, e, body);
    child(l, body, plate(l, 0, 0, 0, 0, {}, {{10, 6, 300, 26}}));
    child(l, body, plate(l, 0, 0, 0, 0, {}, {{10, 120, 300, 90}}));
    for (int i = 0; i < 2; ++i) {
        // Times 0 closed, 1 open.
        const std::uint16_t item = node(l);
        keyAt(l, item, key(l, 20, 42 + 36 * i, 120, 30, kRow), 0);
        keyAt(l, item, key(l, 20, 42 + 36 * i, 120, 30, kOpen), 1);
        child(l, body, item);
        child(l, item, plate(l, 0, 0, 0, 0, {}, {{30, 44 + 36 * i, 100, 26}}));
        child(l, item, plate(l, 16, 40 + 36 * i, 128, 34, kCursor));
    }
}

// Entries 63 and 70: the support menu; body: title, then five rows.
void support(MenuLayout& l, std::uint16_t e, int x)
{
    frame(l, e, x, -40);
    const std::uint16_t body = plate(l, 0, 0, 360, 240, e == 63 ? kPanel : kPanelOther);
    child(l, e, body);
    child(l, body, plate(l, 0, 0, 0, 0, {}, {{10, 6, 340, 26}}));
    for (int r = 0; r < 5; ++r)
        child(l, body, row(l, 10, 40 + 38 * r, 340, r == 2 || r == 3));
}

// Entries 38 and 45: the quick setting grid; body: title, fourteen rows in
// two columns of seven, the pair and the two option items.
void quick(MenuLayout& l, std::uint16_t e, int x)
{
    frame(l, e, x, -300);
    const std::uint16_t body = plate(l, 0, 0, 560, 420, e == 38 ? kPanel : kPanelOther);
    child(l, e, body);
    child(l, body, plate(l, 0, 0, 0, 0, {}, {{10, 6, 540, 26}}));
    for (int p = 0; p < 14; ++p)
        child(l, body, row(l, 10 + 275 * (p / 7), 110 + 36 * (p % 7), 265, true));
    for (int k = 0; k < 2; ++k)
        child(l, body, row(l, 10 + 275 * k, 36, 265, false));
    for (int k = 0; k < 2; ++k)
        child(l, body, row(l, 10 + 275 * k, 72, 265, false));
}

// Entries 169 and 172: the text box; body: the text (seven lines of the
// default font), the up and down arrows (time 0 enabled, 1 disabled) and
// the scroll bar with its thumb.
void quickText(MenuLayout& l, std::uint16_t e, int x)
{
    frame(l, e, x, 140);
    const std::uint16_t body = plate(l, 0, 0, 560, 270, e == 169 ? kPanel : kPanelOther);
    child(l, e, body);
    child(l, body, plate(l, 0, 0, 0, 0, {}, {{10, 10, 520, 245}}));
    for (int a = 0; a < 2; ++a) {
        const std::uint16_t arrow = node(l);
        keyAt(l, arrow, key(l, 538, a == 0 ? 10 : 244, 16, 16, {240, 240, 240, 255}), 0);
        keyAt(l, arrow, key(l, 538, a == 0 ? 10 : 244, 16, 16, {90, 90, 90, 255}), 1);
        child(l, body, arrow);
    }
    const std::uint16_t bar = plate(l, 540, 30, 12, 210, {60, 60, 60, 255});
    const std::uint16_t thumb = node(l);
    keyAt(l, thumb, key(l, 0, 0, 12, 16, {220, 220, 220, 255}), 0);
    keyAt(l, thumb, key(l, 0, 194, 12, 16, {220, 220, 220, 255}), 10);
    child(l, bar, thumb);
    child(l, body, bar);
}

}  // namespace

void formationLayoutTactics(MenuLayout& l)
{
    tactics(l, 126, -620);
    tactics(l, 129, 300);
    support(l, 63, -620);
    support(l, 70, 260);
    quick(l, 38, -620);
    quick(l, 45, 60);
    quickText(l, 169, -620);
    quickText(l, 172, 60);
}

}  // namespace klvtools
