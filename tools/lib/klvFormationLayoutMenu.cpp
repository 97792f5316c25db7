#include "tools/lib/klvFormationLayoutMenu.h"

#include <array>

namespace klvtools {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

std::int16_t sixteenths(int v) { return std::int16_t(v * 16); }

// A key at (x, y) with a w x h plate (none when w or h is 0) and at most
// one text box.
std::uint16_t addKey(MenuLayout& l, int x, int y, int w, int h, Rgba rgba, bool text, int tx = 0, int ty = 0,
                     int tw = 0, int th = 0)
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
    if (text) {
        MenuLayoutText t;
        t.x = sixteenths(tx);
        t.y = sixteenths(ty);
        t.width = sixteenths(tw);
        t.height = sixteenths(th);
        k.texts.push_back(t);
    }
    l.keys.push_back(k);
    return std::uint16_t(l.keys.size() - 1);
}

std::uint16_t addNode(MenuLayout& l)
{
    l.nodes.emplace_back();
    return std::uint16_t(l.nodes.size() - 1);
}

constexpr int kWidth = 240;
constexpr int kRowHeight = 30;
constexpr int kItems = 9;

// Entry `e` at (x, y): the frame (clear at 0, opened at 38) over the body
// plate, whose children are the cursor bar (times 0 to 8 the nine item
// places), the title's text and the nine items' texts.
void menuList(MenuLayout& l, std::uint16_t e, int x, int y, Rgba panel)
{
    if (e >= l.nodes.size())
        l.nodes.resize(e + 1u);
    MenuLayoutNode& frame = l.nodes[e];
    frame = MenuLayoutNode();
    frame.keys = {{addKey(l, x, y, 0, 0, {}, false), 0}, {addKey(l, x, y, 0, 0, {}, false), 38}};
    frame.anims = {MenuLayoutAnim{0, 0, 0, 0, 38}, MenuLayoutAnim{4, 0, 0, 38, 38}};

    const std::uint16_t body = addNode(l);
    l.nodes[body].keys = {{addKey(l, 0, 0, kWidth, kRowHeight * (kItems + 1) + 16, panel, false), 0}};
    l.nodes[e].children.push_back({body, 0xFFFF});

    const std::uint16_t cursor = addNode(l);
    for (std::uint16_t i = 0; i < kItems; ++i)
        l.nodes[cursor].keys.push_back(
            {addKey(l, 4, 8 + kRowHeight * (i + 1), kWidth - 8, kRowHeight - 2, {140, 58, 0, 255}, false), i});
    l.nodes[body].children.push_back({cursor, 0xFFFF});

    const std::uint16_t title = addNode(l);
    l.nodes[title].keys = {{addKey(l, 0, 0, 0, 0, {}, true, 10, 6, kWidth - 20, 26), 0}};
    l.nodes[body].children.push_back({title, 0xFFFF});
    for (int i = 0; i < kItems; ++i) {
        const std::uint16_t item = addNode(l);
        l.nodes[item].keys = {{addKey(l, 0, 0, 0, 0, {}, true, 18, 10 + kRowHeight * (i + 1), kWidth - 28, 26), 0}};
        l.nodes[body].children.push_back({item, 0xFFFF});
    }
}

}  // namespace

void formationLayoutMenu(MenuLayout& l)
{
    menuList(l, kFormationMenuEntry[0], -250, -260, {16, 40, 72, 230});
    menuList(l, kFormationMenuEntry[1], 10, -260, {72, 24, 24, 230});
}

}  // namespace klvtools
