#include "tools/lib/klvMenuWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "tools/lib/klvBytes.h"

namespace klvtools {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends `n` zero bytes aligned to `align`; answers their offset.
std::size_t reserve(Bytes& out, std::size_t n, std::size_t align = 4)
{
    while (out.size() % align)
        out.push_back(0);
    const std::size_t at = out.size();
    out.resize(at + n, 0);
    return at;
}

std::size_t putString(Bytes& out, const std::string& s)
{
    const std::size_t at = reserve(out, s.size() + 1, 1);
    std::memcpy(out.data() + at, s.data(), s.size());
    return at;
}

std::uint32_t off(std::size_t v)
{
    if (v > 0xFFFFFFFFu)
        throw std::length_error("menu layout larger than 4 GB");
    return std::uint32_t(v);
}

// {count, offset of count name offsets}.
std::size_t nameTable(Bytes& out, const std::vector<std::string>& names)
{
    const std::size_t table = reserve(out, 8);
    const std::size_t array = reserve(out, names.size() * 4);
    put32(out, table, off(names.size()));
    put32(out, table + 4, names.empty() ? 0 : off(array));
    for (std::size_t i = 0; i < names.size(); ++i)
        put32(out, array + i * 4, off(putString(out, names[i])));
    return table;
}

void putFloat(Bytes& out, std::size_t at, float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    put32(out, at, bits);
}

std::size_t keyRecord(Bytes& out, const MenuLayoutKey& k, std::uint32_t version)
{
    const std::size_t rec = reserve(out, 24);
    put16(out, rec, std::uint32_t(k.parts.size()));
    put16(out, rec + 2, std::uint32_t(k.texts.size()));
    put16(out, rec + 4, std::uint32_t(k.slots.size()));
    put16(out, rec + 6, std::uint16_t(k.x));
    put16(out, rec + 8, std::uint16_t(k.y));
    put16(out, rec + 10, std::uint16_t(k.depth));
    if (!k.parts.empty()) {
        const std::size_t ptrs = reserve(out, k.parts.size() * 4);
        put32(out, rec + 12, off(ptrs));
        for (std::size_t i = 0; i < k.parts.size(); ++i) {
            const MenuLayoutPart& p = k.parts[i];
            const std::size_t n = p.positions.size();
            if (p.uvs.size() != n || (p.colourMode == 1 && p.colours.size() != n))
                throw std::invalid_argument("menu layout part: vertex arrays differ in length");
            const std::size_t pr = reserve(out, 28);
            put32(out, ptrs + i * 4, off(pr));
            out[pr] = p.visible;
            out[pr + 2] = p.colourMode;
            out[pr + 3] = p.texture;
            for (int c = 0; c < 4; ++c)
                out[pr + 4 + c] = p.rgba[c];
            put16(out, pr + 8, std::uint16_t(p.x));
            put16(out, pr + 10, std::uint16_t(p.y));
            put16(out, pr + 12, std::uint16_t(p.depth));
            put16(out, pr + 14, std::uint32_t(n));
            const std::size_t shapes = reserve(out, n * 6);
            for (std::size_t v = 0; v < n; ++v)
                for (int c = 0; c < 3; ++c)
                    put16(out, shapes + v * 6 + c * 2, std::uint16_t(p.positions[v][c]));
            const std::size_t uvs = reserve(out, n * 4);
            for (std::size_t v = 0; v < n; ++v)
                for (int c = 0; c < 2; ++c)
                    put16(out, uvs + v * 4 + c * 2, std::uint16_t(p.uvs[v][c]));
            put32(out, pr + 16, n ? off(shapes) : 0);
            put32(out, pr + 20, n ? off(uvs) : 0);
            if (p.colourMode == 1 && n) {
                const std::size_t cols = reserve(out, n * 4);
                for (std::size_t v = 0; v < n; ++v)
                    for (int c = 0; c < 4; ++c)
                        out[cols + v * 4 + c] = p.colours[v][c];
                put32(out, pr + 24, off(cols));
            }
        }
    }
    if (!k.texts.empty()) {
        const std::size_t texts = reserve(out, k.texts.size() * 28);
        put32(out, rec + 16, off(texts));
        for (std::size_t i = 0; i < k.texts.size(); ++i) {
            const MenuLayoutText& t = k.texts[i];
            const std::size_t at = texts + i * 28;
            out[at + 2] = t.visible;
            out[at + 3] = t.font;
            out[at + 4] = t.align;
            out[at + 5] = t.style;
            out[at + 6] = t.colour;
            out[at + 7] = version <= 0x1000 ? 0 : t.alpha;
            putFloat(out, at + 8, t.scale);
            put32(out, at + 12, t.textId);
            put16(out, at + 16, std::uint16_t(t.x));
            put16(out, at + 18, std::uint16_t(t.y));
            put16(out, at + 20, std::uint16_t(t.depth));
            put16(out, at + 22, std::uint16_t(t.width));
            put16(out, at + 24, std::uint16_t(t.height));
        }
    }
    if (!k.slots.empty()) {
        const std::size_t slots = reserve(out, k.slots.size() * 20);
        put32(out, rec + 20, off(slots));
        for (std::size_t i = 0; i < k.slots.size(); ++i) {
            const MenuLayoutSlot& s = k.slots[i];
            const std::size_t at = slots + i * 20;
            put16(out, at, s.value);
            out[at + 2] = s.visible;
            out[at + 3] = s.kind;
            out[at + 4] = s.param;
            out[at + 5] = s.alpha;
            out[at + 6] = s.columns;
            out[at + 7] = s.rows;
            put16(out, at + 8, s.copied);
            put16(out, at + 10, std::uint16_t(s.x));
            put16(out, at + 12, std::uint16_t(s.y));
            put16(out, at + 14, std::uint16_t(s.depth));
            put16(out, at + 16, std::uint16_t(s.width));
            put16(out, at + 18, std::uint16_t(s.height));
        }
    }
    return rec;
}

}  // namespace

Bytes menuLayoutFile(const MenuLayout& layout)
{
    Bytes out;
    const bool old = layout.version0;
    const std::uint32_t version = old ? 0 : layout.version;
    const std::size_t header = reserve(out, old ? 16 : 28);
    if (!old) {
        std::memcpy(out.data(), "DPOK", 4);
        put32(out, 4, version);
    }
    const std::size_t base = old ? 0 : 8;
    put32(out, header + base, off(nameTable(out, layout.textures)));

    // Key table.
    const std::size_t keyTable = reserve(out, 8);
    const std::size_t keyArray = reserve(out, layout.keys.size() * 4);
    put32(out, keyTable, off(layout.keys.size()));
    put32(out, keyTable + 4, layout.keys.empty() ? 0 : off(keyArray));
    for (std::size_t i = 0; i < layout.keys.size(); ++i)
        put32(out, keyArray + i * 4, off(keyRecord(out, layout.keys[i], version)));
    put32(out, header + base + 4, off(keyTable));

    // Node table.
    const bool newForm = !old && version >= 0x1000;
    const std::size_t nodeTable = reserve(out, newForm ? 12 : 8);
    const std::size_t nodeArray = reserve(out, layout.nodes.size() * 4);
    put32(out, nodeTable, off(layout.nodes.size()));
    put32(out, nodeTable + 4, layout.nodes.empty() ? 0 : off(nodeArray));
    if (newForm) {
        const std::size_t second = reserve(out, layout.nodes.size() * 4);
        put32(out, nodeTable + 8, layout.nodes.empty() ? 0 : off(second));
    }
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        const MenuLayoutNode& n = layout.nodes[i];
        const std::size_t rec = reserve(out, newForm ? 24 : 20);
        put32(out, nodeArray + i * 4, off(rec));
        put16(out, rec + 2, std::uint32_t(n.keys.size()));
        out[rec + 4] = n.kind;
        if (newForm) {
            out[rec + 5] = n.drawFlags;
            out[rec + 6] = std::uint8_t(n.anims.size());
        }
        out[rec + 7] = std::uint8_t(n.children.size());
        if (newForm)
            for (std::size_t m = 0; m < 3; ++m)
                out[rec + 8 + m] = n.moves[m];
        std::size_t keys = 0, anims = 0, kids = 0;
        if (!n.keys.empty()) {
            keys = reserve(out, n.keys.size() * 4);
            for (std::size_t k = 0; k < n.keys.size(); ++k) {
                put16(out, keys + k * 4, n.keys[k].first);
                put16(out, keys + k * 4 + 2, n.keys[k].second);
            }
        }
        if (newForm && !n.anims.empty()) {
            anims = reserve(out, n.anims.size() * 8);
            for (std::size_t a = 0; a < n.anims.size(); ++a) {
                out[anims + a * 8] = n.anims[a].id;
                out[anims + a * 8 + 1] = n.anims[a].loop;
                out[anims + a * 8 + 2] = n.anims[a].reverse;
                put16(out, anims + a * 8 + 4, n.anims[a].start);
                put16(out, anims + a * 8 + 6, n.anims[a].end);
            }
        }
        if (!n.children.empty()) {
            kids = reserve(out, n.children.size() * 4);
            for (std::size_t c = 0; c < n.children.size(); ++c) {
                put16(out, kids + c * 4, n.children[c].first);
                put16(out, kids + c * 4 + 2, n.children[c].second);
            }
        }
        if (newForm) {
            put32(out, rec + 12, off(keys));
            put32(out, rec + 16, off(anims));
            put32(out, rec + 20, off(kids));
        } else {
            put32(out, rec + 8, off(keys));
            put32(out, rec + 16, off(kids));
        }
    }
    put32(out, header + base + 8, off(nodeTable));
    put32(out, header + base + 12, off(nameTable(out, layout.fonts)));

    if (!old && !layout.animFlags.empty()) {
        const std::size_t table = reserve(out, 12);
        const std::size_t flags = reserve(out, layout.animFlags.size(), 1);
        std::memcpy(out.data() + flags, layout.animFlags.data(), layout.animFlags.size());
        const std::size_t second = reserve(out, layout.animFlags.size() * 4);
        put32(out, table, off(layout.animFlags.size()));
        put32(out, table + 4, off(flags));
        put32(out, table + 8, off(second));
        put32(out, 24, off(table));
    }
    return out;
}

// ---- source form -------------------------------------------------------------------------

namespace {

std::int16_t pixels16(const std::string& s)
{
    const double v = std::stod(s) * 16.0;
    if (v < -32768.0 || v > 32767.0)
        throw std::out_of_range("position out of range: " + s);
    return std::int16_t(std::lround(v));
}

long number(const std::string& s, long lo, long hi)
{
    std::size_t used = 0;
    const long v = std::stol(s, &used, 0);
    if (used != s.size() || v < lo || v > hi)
        throw std::out_of_range("value out of range: " + s);
    return v;
}

}  // namespace

bool menuLayoutParse(const std::string& text, std::vector<MenuLayout>* out, std::string* error)
{
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            if (const auto hash = line.find('#'); hash != std::string::npos)
                line.erase(hash);
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string s; words >> s;)
                w.push_back(s);
            if (w.empty())
                continue;
            auto need = [&](std::size_t n) {
                if (w.size() < n)
                    throw std::invalid_argument("'" + w[0] + "' needs " + std::to_string(n - 1) + " values");
            };
            const std::string& op = w[0];
            if (op == "layout") {
                need(2);
                out->push_back({});
                out->back().name = w[1];
                continue;
            }
            if (out->empty())
                throw std::invalid_argument("a statement before the first 'layout'");
            MenuLayout& l = out->back();
            auto lastKey = [&]() -> MenuLayoutKey& {
                if (l.keys.empty())
                    throw std::invalid_argument("'" + op + "' before any 'key'");
                return l.keys.back();
            };
            auto lastNode = [&]() -> MenuLayoutNode& {
                if (l.nodes.empty())
                    throw std::invalid_argument("'" + op + "' before any 'node'");
                return l.nodes.back();
            };
            // Optional "name value" pairs after the fixed values.
            auto option = [&](std::size_t from, const std::string& name, std::size_t count) -> std::vector<std::string> {
                for (std::size_t i = from; i < w.size(); ++i)
                    if (w[i] == name) {
                        if (i + count >= w.size())
                            throw std::invalid_argument("'" + name + "' needs " + std::to_string(count) + " values");
                        return std::vector<std::string>(w.begin() + std::ptrdiff_t(i + 1),
                                                        w.begin() + std::ptrdiff_t(i + 1 + count));
                    }
                return {};
            };
            auto flag = [&](std::size_t from, const std::string& name) {
                return std::find(w.begin() + std::ptrdiff_t(std::min(from, w.size())), w.end(), name) != w.end();
            };
            if (op == "version") {
                need(2);
                l.version = std::uint32_t(number(w[1], 0, 0xFFFFFFFFL));
            } else if (op == "version0") {
                l.version0 = true;
                l.version = 0;
            } else if (op == "texture") {
                need(2);
                l.textures.push_back(w[1]);
            } else if (op == "font") {
                need(2);
                l.fonts.push_back(w[1]);
            } else if (op == "animflag") {
                need(3);
                const long id = number(w[1], 0, 255);
                if (l.animFlags.size() <= std::size_t(id))
                    l.animFlags.resize(std::size_t(id) + 1, 0);
                l.animFlags[std::size_t(id)] = std::uint8_t(number(w[2], 0, 255));
            } else if (op == "key") {
                need(4);
                MenuLayoutKey k;
                k.x = pixels16(w[1]);
                k.y = pixels16(w[2]);
                k.depth = std::int16_t(number(w[3], -32768, 32767));
                l.keys.push_back(k);
            } else if (op == "part") {
                need(9);
                MenuLayoutPart p;
                p.texture = std::uint8_t(number(w[1], 0, 255));
                for (int c = 0; c < 4; ++c)
                    p.rgba[c] = std::uint8_t(number(w[2 + c], 0, 255));
                p.x = pixels16(w[6]);
                p.y = pixels16(w[7]);
                p.depth = std::int16_t(number(w[8], -32768, 32767));
                if (auto v = option(9, "visible", 1); !v.empty())
                    p.visible = std::uint8_t(number(v[0], 0, 255));
                if (flag(9, "colours"))
                    p.colourMode = 1;
                lastKey().parts.push_back(p);
            } else if (op == "v") {
                need(6);
                MenuLayoutKey& k = lastKey();
                if (k.parts.empty())
                    throw std::invalid_argument("'v' before any 'part'");
                MenuLayoutPart& p = k.parts.back();
                p.positions.push_back({pixels16(w[1]), pixels16(w[2]), std::int16_t(number(w[3], -32768, 32767))});
                p.uvs.push_back({std::int16_t(number(w[4], -32768, 32767)), std::int16_t(number(w[5], -32768, 32767))});
                if (p.colourMode == 1) {
                    need(10);
                    p.colours.push_back({std::uint8_t(number(w[6], 0, 255)), std::uint8_t(number(w[7], 0, 255)),
                                         std::uint8_t(number(w[8], 0, 255)), std::uint8_t(number(w[9], 0, 255))});
                }
            } else if (op == "text") {
                need(8);
                MenuLayoutText t;
                t.font = std::uint8_t(number(w[1], 0, 255));
                t.textId = std::uint32_t(number(w[2], 0, 0xFFFFFFFFL));
                t.x = pixels16(w[3]);
                t.y = pixels16(w[4]);
                t.depth = std::int16_t(number(w[5], -32768, 32767));
                t.width = pixels16(w[6]);
                t.height = pixels16(w[7]);
                if (auto v = option(8, "scale", 1); !v.empty())
                    t.scale = std::stof(v[0]);
                if (auto v = option(8, "alpha", 1); !v.empty())
                    t.alpha = std::uint8_t(number(v[0], 0, 255));
                lastKey().texts.push_back(t);
            } else if (op == "slot") {
                need(8);
                MenuLayoutSlot s;
                s.kind = std::uint8_t(number(w[1], 0, 255));
                s.value = std::uint16_t(number(w[2], 0, 0xFFFF));
                s.x = pixels16(w[3]);
                s.y = pixels16(w[4]);
                s.depth = std::int16_t(number(w[5], -32768, 32767));
                s.width = pixels16(w[6]);
                s.height = pixels16(w[7]);
                if (auto v = option(8, "grid", 2); !v.empty()) {
                    s.columns = std::uint8_t(number(v[0], 0, 255));
                    s.rows = std::uint8_t(number(v[1], 0, 255));
                }
                if (auto v = option(8, "visible", 1); !v.empty())
                    s.visible = std::uint8_t(number(v[0], 0, 255));
                if (auto v = option(8, "alpha", 1); !v.empty())
                    s.alpha = std::uint8_t(number(v[0], 0, 255));
                if (auto v = option(8, "param", 1); !v.empty())
                    s.param = std::uint8_t(number(v[0], 0, 255));
                if (auto v = option(8, "copy", 1); !v.empty())
                    s.copied = std::uint16_t(number(v[0], 0, 0xFFFF));
                lastKey().slots.push_back(s);
            } else if (op == "node") {
                need(3);
                MenuLayoutNode n;
                n.kind = std::uint8_t(number(w[1], 0, 255));
                n.drawFlags = std::uint8_t(number(w[2], 0, 255));
                if (auto v = option(3, "moves", 3); !v.empty())
                    for (std::size_t m = 0; m < 3; ++m)
                        n.moves[m] = std::uint8_t(number(v[m], 0, 255));
                l.nodes.push_back(n);
            } else if (op == "at") {
                need(3);
                lastNode().keys.push_back(
                    {std::uint16_t(number(w[1], 0, 0xFFFF)), std::uint16_t(number(w[2], 0, 0xFFFF))});
            } else if (op == "anim") {
                need(4);
                MenuLayoutAnim a;
                a.id = std::uint8_t(number(w[1], 0, 255));
                a.start = std::uint16_t(number(w[2], 0, 0xFFFF));
                a.end = std::uint16_t(number(w[3], 0, 0xFFFF));
                a.loop = flag(4, "loop") ? 1 : 0;
                a.reverse = flag(4, "reverse") ? 1 : 0;
                lastNode().anims.push_back(a);
            } else if (op == "child") {
                need(3);
                lastNode().children.push_back(
                    {std::uint16_t(number(w[1], 0, 0xFFFF)), std::uint16_t(number(w[2], 0, 0xFFFF))});
            } else {
                throw std::invalid_argument("unknown statement '" + op + "'");
            }
        }
    } catch (const std::exception& e) {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + e.what();
        return false;
    }
    return true;
}

// ---- string units, packages ---------------------------------------------------------------

Bytes menuStringUnit(std::uint16_t unit, const std::vector<std::pair<std::uint16_t, std::string>>& texts)
{
    Bytes out(8 + texts.size() * 12, 0);
    put32(out, 0, off(texts.size()));
    put16(out, 4, unit);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        put16(out, 8 + i * 12, texts[i].first);
        put32(out, 8 + i * 12 + 8, off(putString(out, texts[i].second)));
    }
    return out;
}

Bytes menuPackageBlock(const std::vector<MenuPackageEntry>& entries)
{
    Bytes out(8 + entries.size() * 12, 0);
    put32(out, 0, off(entries.size()));
    put32(out, 4, 8);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t data = reserve(out, entries[i].data.size(), 16);
        std::copy(entries[i].data.begin(), entries[i].data.end(), out.begin() + std::ptrdiff_t(data));
        const std::size_t name = putString(out, entries[i].name);
        put32(out, 8 + i * 12, off(data));
        put32(out, 8 + i * 12 + 4, off(entries[i].data.size()));
        put32(out, 8 + i * 12 + 8, off(name));
    }
    return out;
}

// ---- fonts --------------------------------------------------------------------------------

Bytes menuFontFile(const MenuFont& font)
{
    if (font.bitsPerPixel != 4 && font.bitsPerPixel != 8)
        throw std::invalid_argument("menu font: 4 or 8 bits per pixel");
    const std::size_t paletteSize = std::size_t(1) << font.bitsPerPixel;
    if (font.palette.size() != paletteSize)
        throw std::invalid_argument("menu font: palette size");
    std::vector<MenuFontGlyph> glyphs = font.glyphs;
    std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    Bytes out(24, 0);
    std::memcpy(out.data(), "TNFK", 4);
    out[8] = font.bitsPerPixel;
    out[9] = std::uint8_t(font.lineHeight);
    put32(out, 12, off(glyphs.size()));
    const std::size_t palette = reserve(out, paletteSize * 4);
    for (std::size_t i = 0; i < paletteSize; ++i)
        for (int c = 0; c < 4; ++c)
            out[palette + i * 4 + c] = font.palette[i][c];
    put32(out, 16, off(palette));
    const std::size_t table = reserve(out, glyphs.size() * 16);
    put32(out, 20, off(table));
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        const MenuFontGlyph& m = glyphs[g];
        const std::size_t at = table + g * 16;
        put32(out, at, m.code);
        const std::int8_t fields[7] = {m.cellWidth, m.cellHeight, m.width, m.height, m.xOffset, m.yOffset, m.advance};
        for (int i = 0; i < 7; ++i)
            out[at + 4 + i] = std::uint8_t(fields[i]);
        const int w = std::max(0, int(m.width)), h = std::max(0, int(m.height));
        if (m.pixels.size() != std::size_t(w) * std::size_t(h))
            throw std::invalid_argument("menu font: glyph pixels do not match its size");
        const std::size_t rowBytes = font.bitsPerPixel == 8 ? std::size_t(w) : (std::size_t(w) + 1) / 2;
        const std::size_t bitmap = reserve(out, rowBytes * std::size_t(h), 1);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const std::uint8_t p = m.pixels[std::size_t(r) * std::size_t(w) + std::size_t(c)];
                if (font.bitsPerPixel == 8)
                    out[bitmap + std::size_t(r) * rowBytes + std::size_t(c)] = p;
                else
                    out[bitmap + std::size_t(r) * rowBytes + std::size_t(c) / 2] |=
                        std::uint8_t((p & 15) << ((c & 1) ? 0 : 4));
            }
        put32(out, at + 12, off(bitmap));
    }
    return out;
}

namespace {

// A 5 x 7 pixel face for printable ASCII, five column bytes per character
// (bit 0 the top row).
constexpr std::uint8_t kFace5x7[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x14, 0x08, 0x3E, 0x08, 0x14}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x00, 0x7F, 0x41, 0x41},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x41, 0x41, 0x7F, 0x00, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x08, 0x14, 0x54, 0x54, 0x3C},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00},
    {0x00, 0x7F, 0x10, 0x28, 0x44}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08},
    {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x02, 0x01, 0x02, 0x04, 0x02},
};

}  // namespace

MenuFont menuGeneratedFont(std::int8_t height, bool bold)
{
    MenuFont f;
    f.bitsPerPixel = 4;
    f.lineHeight = height;
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t v = std::uint8_t(i * 17);
        f.palette.push_back({255, 255, 255, v});
    }
    // Each face pixel becomes a square of `scale` pixels; bold doubles each
    // column one pixel to the right.
    const int scale = std::max(1, (int(height) - 4) / 7);
    const int width = 5 * scale + (bold ? 1 : 0);
    const int rows = 7 * scale;
    for (std::uint32_t code = 0x20; code <= 0x7E; ++code) {
        const std::uint8_t* face = kFace5x7[code - 0x20];
        MenuFontGlyph g;
        g.code = code;
        g.cellWidth = std::int8_t(width + scale);
        g.cellHeight = std::int8_t(std::max<int>(height, rows));
        g.advance = std::int8_t(width + scale);
        g.width = std::int8_t(width);
        g.height = std::int8_t(rows);
        g.yOffset = std::int8_t((int(height) - rows) / 2);
        g.pixels.assign(std::size_t(width) * std::size_t(rows), 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 5 * scale; ++c)
                if ((face[c / scale] >> (r / scale)) & 1) {
                    g.pixels[std::size_t(r) * std::size_t(width) + std::size_t(c)] = 15;
                    if (bold)
                        g.pixels[std::size_t(r) * std::size_t(width) + std::size_t(c) + 1] = 15;
                }
        f.glyphs.push_back(std::move(g));
    }
    return f;
}

}  // namespace klvtools
