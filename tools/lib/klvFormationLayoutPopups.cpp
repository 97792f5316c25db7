// The pop-ups of the formation screens in the layout "formation": the
// sub-menu lists (204, 207, 211, 215), the player boxes (198, 200, 202),
// the status boxes (191, 193, 195), the strategy lists (133, 136) and the
// direction grid (219).
#include "tools/lib/klvFormationLayout.h"

#include <array>
#include <vector>

namespace klvtools {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

std::int16_t px(int v) { return std::int16_t(v * 16); }

struct Popups {
    MenuLayout& l;

    std::uint16_t key(int x, int y, int w = 0, int h = 0, Rgba rgba = {0, 0, 0, 0},
                      const std::vector<std::array<int, 4>>& texts = {},
                      const std::vector<MenuLayoutSlot>& slots = {})
    {
        MenuLayoutKey k;
        k.x = px(x);
        k.y = px(y);
        if (w > 0 && h > 0) {
            MenuLayoutPart p;
            p.rgba = rgba;
            p.positions = {{0, 0, 0}, {px(w), 0, 0}, {0, px(h), 0}, {px(w), px(h), 0}};
            p.uvs = {{0, 0}, {4096, 0}, {0, 4096}, {4096, 4096}};
            k.parts.push_back(p);
        }
        for (const auto& t : texts) {
            MenuLayoutText r;
            r.x = px(t[0]);
            r.y = px(t[1]);
            r.width = px(t[2]);
            r.height = px(t[3]);
            k.texts.push_back(r);
        }
        for (MenuLayoutSlot s : slots) {
            s.x = px(s.x);
            s.y = px(s.y);
            s.width = px(s.width);
            s.height = px(s.height);
            k.slots.push_back(s);
        }
        l.keys.push_back(k);
        return std::uint16_t(l.keys.size() - 1);
    }
    std::uint16_t at(std::uint16_t index, std::uint8_t kind = 0)
    {
        if (index >= l.nodes.size())
            l.nodes.resize(index + 1u);
        l.nodes[index] = MenuLayoutNode();
        l.nodes[index].kind = kind;
        return index;
    }
    std::uint16_t node(std::uint8_t kind = 0) { return at(std::uint16_t(l.nodes.size()), kind); }
    void keyAt(std::uint16_t n, std::uint16_t k, std::uint16_t frame = 0) { l.nodes[n].keys.push_back({k, frame}); }
    void child(std::uint16_t parent, std::uint16_t c, std::uint16_t slot = 0xFFFF)
    {
        l.nodes[parent].children.push_back({c, slot});
    }
    void anim(std::uint16_t n, std::uint8_t id, std::uint16_t start, std::uint16_t end)
    {
        MenuLayoutAnim a;
        a.id = id;
        a.start = start;
        a.end = end;
        l.nodes[n].anims.push_back(a);
    }
    // Entry `e`, clear at time 0 and opened at 38, placed at (x, y).
    void frame(std::uint16_t e, int x, int y)
    {
        at(e);
        keyAt(e, key(x, y), 0);
        keyAt(e, key(x, y), 38);
        anim(e, 0, 0, 38);
        anim(e, 4, 38, 38);
    }
    std::uint16_t plate(int x, int y, int w, int h, Rgba rgba, const std::vector<std::array<int, 4>>& texts = {})
    {
        const std::uint16_t n = node();
        keyAt(n, key(x, y, w, h, rgba, texts));
        return n;
    }
    // A choice group holding one list of `rows` x `cols` cells of w x h;
    // an item is a plate with one text (or, with `textless`, none).
    std::uint16_t choiceList(std::uint16_t parent, int rows, int cols, int w, int h, Rgba item, bool textless = false)
    {
        const std::uint16_t group = node(2);
        keyAt(group, key(0, 0));
        child(parent, group);
        MenuLayoutSlot cursor;
        cursor.kind = 4;
        cursor.x = w / 2;
        cursor.y = h / 2;
        cursor.width = w;
        cursor.height = h;
        cursor.copied = 1;
        MenuLayoutSlot grid;
        grid.kind = 0;
        grid.width = w;
        grid.height = h;
        grid.columns = std::uint8_t(cols);
        grid.rows = std::uint8_t(rows);
        const std::uint16_t list = node(3);
        keyAt(list, key(0, 0, 0, 0, {}, {}, {cursor, grid}));
        child(group, list);
        const std::uint16_t row = node(4);
        keyAt(row, key(0, 0, w - 2, h - 2, item, textless ? std::vector<std::array<int, 4>>{}
                                                           : std::vector<std::array<int, 4>>{{6, 2, w - 12, h - 4}}));
        child(list, row, 1);
        return list;
    }
};

constexpr Rgba kPanel{16, 40, 72, 230};
constexpr Rgba kRow{24, 56, 96, 200};

// A sub-menu list: ten rows of 200 x 30 under a plate.
void subMenu(Popups& b, std::uint16_t e, int x, int y)
{
    b.frame(e, x, y);
    const std::uint16_t body = b.plate(0, 0, 212, 310, kPanel);
    b.child(e, body);
    b.choiceList(e, 10, 1, 200, 30, kRow);
}

// A player box: the title, the name and the shirt number.
void playerBox(Popups& b, std::uint16_t e, int x)
{
    b.frame(e, x, 80);
    const std::uint16_t body = b.plate(0, 0, 260, 96, kPanel);
    b.child(e, body);
    b.child(body, b.plate(0, 0, 0, 0, {}, {{8, 4, 244, 26}}));
    b.child(body, b.plate(0, 0, 0, 0, {}, {{56, 36, 196, 26}}));
    b.child(body, b.plate(0, 0, 0, 0, {}, {{8, 36, 40, 26}}));
}

// A status box: the icon (animations 5 to 17 the icon kinds 0 to 12) and
// the text.
void statusBox(Popups& b, std::uint16_t e, int x)
{
    b.frame(e, x, 200);
    const std::uint16_t body = b.plate(0, 0, 300, 40, kPanel);
    b.child(e, body);
    const std::uint16_t icon = b.node();
    for (std::uint16_t k = 0; k < 13; ++k) {
        const std::uint8_t v = std::uint8_t(40 + k * 16);
        b.keyAt(icon, b.key(6, 6, 28, 28, {v, 200, std::uint8_t(255 - v), 255}), k);
        b.anim(icon, std::uint8_t(5 + k), k, k);
    }
    b.child(body, icon);
    b.child(body, b.plate(0, 0, 0, 0, {}, {{40, 6, 252, 28}}));
}

// A strategy list: twelve rows of 260 x 28.
void strategyList(Popups& b, std::uint16_t e, int x)
{
    b.frame(e, x, -180);
    const std::uint16_t body = b.plate(0, 0, 272, 348, kPanel);
    b.child(e, body);
    b.choiceList(e, 12, 1, 260, 28, kRow);
}

// The direction grid: three by three cells of 17 x 17 with the two
// selection markers (children 1 and 2 of the frame).
void directionGrid(Popups& b)
{
    b.frame(219, 0, 0);
    b.choiceList(219, 3, 3, 19, 19, {255, 255, 255, 255}, true);
    b.child(219, b.plate(0, 0, 17, 17, {34, 189, 232, 160}));
    b.child(219, b.plate(0, 0, 17, 17, {34, 189, 232, 160}));
}

}  // namespace

void formationLayoutPopups(MenuLayout& l)
{
    Popups b{l};
    subMenu(b, 204, -100, -60);
    subMenu(b, 207, 100, -60);
    subMenu(b, 211, -100, -60);
    subMenu(b, 215, -100, -60);
    playerBox(b, 198, -560);
    playerBox(b, 200, 300);
    playerBox(b, 202, 0);
    statusBox(b, 191, -560);
    statusBox(b, 193, -560);
    statusBox(b, 195, 260);
    strategyList(b, 133, -140);
    strategyList(b, 136, 140);
    directionGrid(b);
}

}  // namespace klvtools
