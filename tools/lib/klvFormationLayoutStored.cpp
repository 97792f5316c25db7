// The stored team settings list of the layout "formation": entries 176
// (side 0) and 182 (side 1). The frame's first child is the body: children
// 0 to 4 the labels (side, the entry under the cursor, three titles), 5 the
// frame of the current settings and the two formation sets (three cells),
// 6 the defaults cell, 7 the grid of the ten stored records (two rows of
// five cells). A cell's times: 0 plain, 1 under the cursor, 2 picked.
#include <array>

#include "tools/lib/klvFormationLayout.h"

namespace klvtools {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

struct Stored {
    MenuLayout& l;

    std::uint16_t key(int x, int y, int w, int h, Rgba rgba, bool text)
    {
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
        if (text) {
            MenuLayoutText t;
            t.x = s(6);
            t.y = s(4);
            t.width = s(w > 0 ? w - 12 : 280);
            t.height = s(26);
            k.texts.push_back(t);
        }
        l.keys.push_back(k);
        return std::uint16_t(l.keys.size() - 1);
    }
    std::uint16_t node()
    {
        l.nodes.emplace_back();
        return std::uint16_t(l.nodes.size() - 1);
    }
    void child(std::uint16_t parent, std::uint16_t c) { l.nodes[parent].children.push_back({c, 0xFFFF}); }
    std::uint16_t label(int x, int y)
    {
        const std::uint16_t n = node();
        l.nodes[n].keys.push_back({key(x, y, 0, 0, {}, true), 0});
        return n;
    }
    std::uint16_t cell(int x, int y, int w)
    {
        static const Rgba looks[3] = {{24, 56, 96, 200}, {140, 58, 0, 255}, {49, 120, 49, 255}};
        const std::uint16_t n = node();
        for (std::uint16_t t = 0; t < 3; ++t)
            l.nodes[n].keys.push_back({key(x, y, w, 32, looks[t], true), t});
        return n;
    }
    void window(std::uint16_t e, int x)
    {
        if (l.nodes.size() <= e)
            l.nodes.resize(e + 1u);
        MenuLayoutNode& f = l.nodes[e];
        f = MenuLayoutNode();
        const std::uint16_t closed = key(x, 200, 0, 0, {}, false);
        const std::uint16_t opened = key(x, -200, 0, 0, {}, false);
        f.keys = {{closed, 0}, {opened, 38}};
        f.anims = {{0, 0, 0, 0, 38}, {4, 0, 0, 38, 38}};
        const std::uint16_t body = node();
        l.nodes[body].keys.push_back({key(0, 0, 600, 330, e == 176 ? Rgba{16, 40, 72, 220} : Rgba{72, 24, 24, 220}, false), 0});
        child(e, body);
        child(body, label(10, 6));
        child(body, label(300, 6));
        child(body, label(10, 40));
        child(body, label(10, 120));
        child(body, label(10, 190));
        const std::uint16_t first = node();
        l.nodes[first].keys.push_back({key(0, 0, 0, 0, {}, false), 0});
        for (int c = 0; c < 3; ++c)
            child(first, cell(10 + 195 * c, 72, 185));
        child(body, first);
        child(body, cell(10, 150, 185));
        const std::uint16_t grid = node();
        l.nodes[grid].keys.push_back({key(0, 0, 0, 0, {}, false), 0});
        for (int k = 0; k < 10; ++k)
            child(grid, cell(10 + 117 * (k % 5), 222 + 42 * (k / 5), 110));
        child(body, grid);
    }
};

}  // namespace

void formationLayoutStored(MenuLayout& layout)
{
    Stored s{layout};
    s.window(176, -620);
    s.window(182, 20);
}

}  // namespace klvtools
