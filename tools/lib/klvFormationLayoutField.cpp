// The formation layout's pitch windows: the large field (entries 30 and
// 34), the change-form window's two lists (79 and 83, with 96 and 100) and
// the awareness switch (223).
#include <array>

#include "tools/lib/klvFormationLayout.h"

namespace klvtools {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

struct FieldBuilder {
    MenuLayout& l;

    std::uint16_t key(int x, int y, int w, int h, Rgba rgba, int textW = 0, int textH = 0, int textX = 0,
                      int textY = 0)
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
        if (textW > 0 && textH > 0) {
            MenuLayoutText t;
            t.x = s(textX);
            t.y = s(textY);
            t.width = s(textW);
            t.height = s(textH);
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
    void keyAt(std::uint16_t n, std::uint16_t k, std::uint16_t frame = 0) { l.nodes[n].keys.push_back({k, frame}); }
    void child(std::uint16_t parent, std::uint16_t c) { l.nodes[parent].children.push_back({c, 0xFFFF}); }
    void anim(std::uint16_t n, std::uint8_t id, std::uint16_t start, std::uint16_t end)
    {
        MenuLayoutAnim a;
        a.id = id;
        a.start = start;
        a.end = end;
        l.nodes[n].anims.push_back(a);
    }
    // A window frame at (x, y), opened at time 38.
    void frame(std::uint16_t e, int x, int y)
    {
        l.nodes[e] = MenuLayoutNode();
        keyAt(e, key(x, y, 0, 0, {}), 0);
        keyAt(e, key(x, y, 0, 0, {}), 38);
        anim(e, 0, 0, 38);
        anim(e, 4, 38, 38);
    }
    std::uint16_t plate(int x, int y, int w, int h, Rgba rgba, int textW = 0, int textH = 0, int textX = 0,
                        int textY = 0)
    {
        const std::uint16_t n = node();
        keyAt(n, key(x, y, w, h, rgba, textW, textH, textX, textY));
        return n;
    }
};

// The pitch (240 x 520): its first child the formation's name, its second
// the view plate (times 0 to 6: the views of the two kinds).
void largeField(FieldBuilder& b, std::uint16_t e, int x)
{
    b.frame(e, x, -280);
    const std::uint16_t pitch = b.plate(0, 0, 240, 520, {34, 116, 52, 255});
    b.child(e, pitch);
    b.child(pitch, b.plate(0, 0, 0, 0, {}, 240, 26, 0, -30));
    const std::uint16_t view = b.node();
    for (std::uint16_t t = 0; t < 7; ++t)
        b.keyAt(view, b.key(0, 524, 240, 6, {std::uint8_t(60 + 25 * t), 200, 120, 255}), t);
    b.child(pitch, view);
}

// A list of ten rows (main text, and its first child the second text)
// with the cursor plate after them.
void rowList(FieldBuilder& b, std::uint16_t e, int x, int y, Rgba panel)
{
    b.frame(e, x, y);
    const std::uint16_t body = b.plate(0, 0, 300, 310, panel);
    b.child(e, body);
    for (int r = 0; r < 10; ++r) {
        const std::uint16_t row = b.plate(0, 0, 0, 0, {}, 220, 26, 10, 6 + 30 * r);
        b.child(body, row);
        b.child(row, b.plate(0, 0, 0, 0, {}, 40, 26, 250, 6 + 30 * r));
    }
    b.child(body, b.plate(4, 4, 292, 28, {255, 255, 160, 80}));
}

// The three-way switch: times 0 to 2 the shown value, 38 opened; its first
// child holds the text, its second the arrows.
void awarenessSwitch(FieldBuilder& b)
{
    FieldBuilder& f = b;
    f.l.nodes[223] = MenuLayoutNode();
    for (std::uint16_t t = 0; t < 3; ++t)
        f.keyAt(223, f.key(0, 0, 120, 40, {std::uint8_t(60 + 60 * t), 80, 140, 230}), t);
    f.keyAt(223, f.key(0, 0, 120, 40, {60, 80, 140, 230}), 38);
    f.child(223, f.plate(0, 0, 0, 0, {}, 100, 26, 10, 7));
    const std::uint16_t arrows = f.node();
    f.keyAt(arrows, f.key(0, 0, 0, 0, {}));
    f.child(arrows, f.plate(2, 12, 8, 16, {240, 240, 240, 255}));
    f.child(arrows, f.plate(110, 12, 8, 16, {240, 240, 240, 255}));
    f.child(223, arrows);
}

}  // namespace

void formationLayoutField(MenuLayout& l)
{
    FieldBuilder b{l};
    largeField(b, 30, -120);
    largeField(b, 34, -120);
    rowList(b, 79, -600, -260, {16, 40, 72, 220});
    rowList(b, 83, 300, -260, {72, 24, 24, 220});
    rowList(b, 96, -600, 60, {16, 40, 72, 220});
    rowList(b, 100, 300, 60, {72, 24, 24, 220});
    awarenessSwitch(b);
}

}  // namespace klvtools
