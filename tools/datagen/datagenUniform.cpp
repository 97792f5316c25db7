#include "tools/datagen/datagenUniform.h"

#include <cstdio>
#include <map>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"

namespace datagen {

namespace {

// The layout source under construction: keys are numbered as they are
// written.
struct Src {
    std::string s;
    int keys = 0;
    // Depth of the keys written: the menu draws the deeper objects first.
    int depth = 0;
    void line(const std::string& l) { s += l + "\n"; }
    // A key with one quad of w x h at (x, y) drawn with texture slot `tex`
    // (a slot whose name no package holds draws the plain colour).
    int quad(int x, int y, int w, int h, int r, int g, int b, int a, int tex = 0, bool flipV = false)
    {
        return keyWithQuad(x, y, 0, 0, w, h, r, g, b, a, tex, flipV);
    }
    // A root's key: it stays at the centre, where the page places it, so
    // that its children are placed from there; its quad is set off to
    // (x, y).
    int rootQuad(int x, int y, int w, int h, int r, int g, int b, int a, int tex = 0, bool flipV = false)
    {
        return keyWithQuad(0, 0, x, y, w, h, r, g, b, a, tex, flipV);
    }
    int keyWithQuad(int x, int y, int px, int py, int w, int h, int r, int g, int b, int a, int tex, bool flipV)
    {
        char buf[220];
        std::snprintf(buf, sizeof buf, "key %d %d %d\npart %d %d %d %d %d %d %d 0", x, y, depth, tex, r, g, b, a, px,
                      py);
        line(buf);
        const int v0 = flipV ? 4096 : 0, v1 = flipV ? 0 : 4096;
        std::snprintf(buf, sizeof buf, "v 0 0 0 0 %d\nv %d 0 0 4096 %d\nv 0 %d 0 0 %d\nv %d %d 0 4096 %d", v0, w, v0, h,
                      v1, w, h, v1);
        line(buf);
        return keys++;
    }
    void text(std::uint32_t id, int x, int y, int w, int h = 28)
    {
        char buf[120];
        // One step nearer than the key's quad, which would cover it.
        std::snprintf(buf, sizeof buf, "text 0 %u %d %d -1 %d %d", unsigned(id), x, y, w, h);
        line(buf);
    }
    void node(std::initializer_list<std::pair<int, int>> keyFrames, std::initializer_list<int> children = {})
    {
        line("node 0 0");
        for (const auto& [k, f] : keyFrames)
            line("at " + std::to_string(k) + " " + std::to_string(f));
        for (int c : children)
            line("child " + std::to_string(c) + " 65535");
    }
    void anim(int id, int start, int end, bool reverse = false)
    {
        line("anim " + std::to_string(id) + " " + std::to_string(start) + " " + std::to_string(end) +
             (reverse ? " reverse" : ""));
    }
};

using Text = DataText;

// The kit names the lists show.
const Text kTexts[] = {
    {0x006B0003, {"1st kit", "Tenue 1", "Trikot 1", "Prima divisa", "1.ª equipación", "1.º equipamento"}},
    {0x006B0004, {"2nd kit", "Tenue 2", "Trikot 2", "Seconda divisa", "2.ª equipación", "2.º equipamento"}},
};

bool layoutEntries(const std::string& source, const char* what, std::vector<klvtools::MenuPackageEntry>* out,
                   std::string* error)
{
    std::vector<klvtools::MenuLayout> list;
    std::string why;
    if (!klvtools::menuLayoutParse(source, &list, &why)) {
        *error = std::string(what) + ": " + why;
        return false;
    }
    for (const klvtools::MenuLayout& l : list)
        out->push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    return true;
}

}  // namespace

// "uniform_select" (texture slots 0 and 1 plain, 2 and 3 the two figures):
//   0 the panel; children 1-9. Animations 0 open, 1 close, 4 held; 5 one
//     person (the combined list shown, the side lists hidden), 6 two people
//     (the other way round), 7 built
//   1 the combined list, 2 the first side's list, 3 the second side's: a
//     bar with the kit text (text 0); children the left arrow, the right
//     arrow and the cursor (1: 10-12, 2: 13-15, 3: 16-18). Animations 9
//     decided, 10 choosing again
//   4 the first figure (slot 2), 9 the second (slot 3)
//   5, 6 the first side's two kit colours, 7, 8 the second side's
//   arrows: 5 shown, 6 hidden; the combined list's left arrow also holds 8
//     (the pose cue)
std::string uniformSelectLayoutSource()
{
    Src s;
    s.line("layout uniform_select\nversion 0x1001\ntexture plain\ntexture plain\ntexture uniform_mdl0\n"
           "texture uniform_mdl1\nfont wkm");
    const int panelIn = s.rootQuad(-470, -330, 940, 660, 20, 40, 70, 0);
    const int panel = s.rootQuad(-470, -330, 940, 660, 20, 40, 70, 220);
    int listShown[3], listHidden[3], listDecided[3];
    const int listX[3] = {-220, -460, 20};
    const int listW[3] = {440, 440, 440};
    for (int l = 0; l < 3; ++l) {
        listShown[l] = s.quad(listX[l], 230, listW[l], 44, 40, 70, 130, 255);
        s.text(0, 40, 8, listW[l] - 80);
        listHidden[l] = s.quad(listX[l], 230, listW[l], 44, 40, 70, 130, 0);
        // A key without the text would leave the shown key's text up: a
        // hidden list's text fades out with its bar.
        s.line("text 0 0 40 8 -1 " + std::to_string(listW[l] - 80) + " 28 alpha 0");
        listDecided[l] = s.quad(listX[l], 230, listW[l], 44, 200, 150, 40, 255);
        s.text(0, 40, 8, listW[l] - 80);
    }
    const int leftOn = s.quad(6, 8, 24, 28, 240, 240, 240, 255);
    const int leftOff = s.quad(6, 8, 24, 28, 240, 240, 240, 0);
    const int rightOn = s.quad(410, 8, 24, 28, 240, 240, 240, 255);
    const int rightOff = s.quad(410, 8, 24, 28, 240, 240, 240, 0);
    const int cursor = s.quad(-4, -4, 448, 52, 255, 255, 255, 120);
    // The figures stand above their side's list, their mirror pictures
    // (in "uniform_mdltex") between them and the lists. The page keeps
    // within the 960 units across that a 4:3 window shows.
    const int figure0 = s.quad(-460, -300, 440, 440, 255, 255, 255, 255, 2);
    const int figure1 = s.quad(20, -300, 440, 440, 255, 255, 255, 255, 3);
    int swatch[4];
    for (int k = 0; k < 4; ++k)
        swatch[k] = s.quad((k < 2 ? -460 : 20) + 60 * (k % 2), 290, 50, 24, 255, 255, 255, 255);

    // 0: panel, fading in over ten frames.
    s.node({{panelIn, 0}, {panel, 10}}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    s.anim(0, 0, 10);
    s.anim(1, 0, 10, true);
    s.anim(4, 10, 10);
    s.anim(7, 10, 10);
    // 1-3: the lists; frame 10 shown, 20 hidden, 30 decided.
    for (int l = 0; l < 3; ++l) {
        const int c = 10 + 3 * l;
        s.node({{listShown[l], 10}, {listHidden[l], 20}, {listDecided[l], 30}}, {c, c + 1, c + 2});
        const bool combined = l == 0;
        s.anim(5, combined ? 10 : 20, combined ? 10 : 20);
        s.anim(6, combined ? 20 : 10, combined ? 20 : 10);
        s.anim(9, 30, 30);
        s.anim(10, 10, 10);
    }
    s.node({{figure0, 0}});  // 4
    for (int k = 0; k < 4; ++k)
        s.node({{swatch[k], 0}});  // 5-8
    s.node({{figure1, 0}});        // 9
    for (int l = 0; l < 3; ++l) {  // 10-18
        s.node({{leftOn, 0}, {leftOff, 1}});
        s.anim(5, 0, 0);
        s.anim(6, 1, 1);
        if (l == 0)
            s.anim(8, 0, 0);
        s.node({{rightOn, 0}, {rightOff, 1}});
        s.anim(5, 0, 0);
        s.anim(6, 1, 1);
        s.node({{cursor, 0}});
    }
    return s.s;
}

// "uniform_mdltex" (texture slots 0 and 1 the two figures): node j a faint
// mirror picture of figure j below it. Animation 0 held.
std::string uniformMdlTexLayoutSource()
{
    Src s;
    s.line("layout uniform_mdltex\nversion 0x1001\ntexture uniform_mdl0\ntexture uniform_mdl1\nfont wkm");
    // Each node is a root of its own, placed at the centre.
    const int mirror0 = s.rootQuad(-460, 140, 440, 80, 255, 255, 255, 60, 0, true);
    const int mirror1 = s.rootQuad(20, 140, 440, 80, 255, 255, 255, 60, 1, true);
    s.node({{mirror0, 0}});
    s.anim(0, 0, 0);
    s.node({{mirror1, 0}});
    s.anim(0, 0, 0);
    return s.s;
}

// "bg_exhibition" (texture slots 0-2 plain, 3 and 4 the two emblems):
//   0 the background; children 2-5. Stations: frame 0 (station 0), 10
//     (station 3), 20 (station 6); animations 9, 10, 11 hold them, 5
//     (0 -> 3) and 6 (3 -> 6) move forward, 8 (3 -> 0) and 7 (6 -> 3) back;
//     4 the resting pose
//   1 the selection backdrop's node: animations 0 shown, 1 decided, 2 back
//     in mode 1, 6 and 11 the stadium page's
//   2 the band across the bottom
//   3 the stadium strip: animations 12-26 the stadium positions 0-14
//   4 the flash: 36 on, 37 off
//   5 the emblem holder (the root's fourth child)
//   11 the first emblem (slot 3), 15 the second (slot 4): shown by 33 and
//     35, hidden by 32 and 34; their frame sprites 12 and 16 hold keys
//     0-58 (the emblem frame codes)
std::string bgExhibitionLayoutSource()
{
    Src s;
    s.line("layout bg_exhibition\nversion 0x1001\ntexture plain\ntexture plain\ntexture plain\n"
           "texture bg_emblem0\ntexture bg_emblem1\nfont wkm");
    // Behind the pages of the flow, which stand at depth 0.
    s.depth = 50;
    const int r = kBgExhibitionColour[0], g = kBgExhibitionColour[1], b = kBgExhibitionColour[2];
    // The root stays at the centre at every station; only its backdrop
    // reaches further left. The backdrop, the band and the flash fill the
    // screen in a wide window too; the strip and the emblems keep within
    // the 960 units across that a 4:3 window shows.
    const int back[3] = {s.rootQuad(-640, -360, 1280, 720, r, g, b, 255),
                         s.rootQuad(-680, -360, 1320, 720, r, g, b, 255),
                         s.rootQuad(-720, -360, 1360, 720, r, g, b, 255)};
    const int backdropShown = s.rootQuad(-640, -360, 1280, 40, 40, 80, 60, 255);
    const int backdropDecided = s.rootQuad(-640, -360, 1280, 40, 90, 140, 60, 255);
    // Depths add up from parent to child: the root's children stand one
    // step nearer than its backdrop, the emblems one nearer than their
    // holder, and their frames one step behind them.
    s.depth = -1;
    const int band = s.quad(-640, 320, 1280, 40, 30, 90, 60, 255);
    int strip[15];
    for (int p = 0; p < 15; ++p)
        strip[p] = s.quad(-465 + 62 * p, 326, 56, 28, 60 + 10 * p, 120, 80, 255);
    const int flashOn = s.quad(-640, -360, 1280, 720, 255, 255, 255, 70);
    const int flashOff = s.quad(-640, -360, 1280, 720, 255, 255, 255, 0);
    const int holder = s.quad(0, 0, 0, 0, 0, 0, 0, 0);
    // The emblem holder places the emblems, which are made with id 57,
    // through its slot 57. They stand in the top corners, above the pages'
    // panels and beside their titles.
    {
        s.line("key 0 0 " + std::to_string(s.depth));
        for (int i = 0; i < 58; ++i)
            s.line("slot 0 0 0 0 0 0 0");
        ++s.keys;
    }
    const int emblemPlace = s.keys - 1;
    const int emblemOn[2] = {s.quad(-470, -356, 52, 52, 255, 255, 255, 255, 3),
                             s.quad(418, -356, 52, 52, 255, 255, 255, 255, 4)};
    const int emblemOff[2] = {s.quad(-470, -356, 52, 52, 255, 255, 255, 0, 3),
                              s.quad(418, -356, 52, 52, 255, 255, 255, 0, 4)};
    s.depth = 1;
    int frame[2][59];
    for (int e = 0; e < 2; ++e)
        for (int f = 0; f < 59; ++f)
            frame[e][f] = s.quad(-4, -4, 60, 60, 120 + f * 2, 140, 160, f >= 57 ? 0 : 90);

    s.node({{back[0], 0}, {back[1], 10}, {back[2], 20}}, {2, 3, 4, 5});  // 0
    s.anim(4, 0, 0);
    s.anim(9, 0, 0);
    s.anim(10, 10, 10);
    s.anim(11, 20, 20);
    s.anim(5, 0, 10);
    s.anim(6, 10, 20);
    s.anim(8, 0, 10, true);
    s.anim(7, 10, 20, true);
    s.node({{backdropShown, 0}, {backdropDecided, 1}});  // 1
    for (int a : {0, 2, 6, 11})
        s.anim(a, 0, 0);
    s.anim(1, 1, 1);
    s.node({{band, 0}});  // 2
    {
        s.line("node 0 0");  // 3
        for (int p = 0; p < 15; ++p)
            s.line("at " + std::to_string(strip[p]) + " " + std::to_string(p));
        for (int p = 0; p < 15; ++p)
            s.anim(12 + p, p, p);
    }
    s.node({{flashOff, 0}, {flashOn, 1}});  // 4
    s.anim(36, 1, 1);
    s.anim(37, 0, 0);
    s.node({{emblemPlace, 0}});  // 5
    // 6-10, 13, 14: unused
    for (int n = 6; n <= 10; ++n)
        s.node({{holder, 0}});
    for (int e = 0; e < 2; ++e) {
        const int me = e == 0 ? 11 : 15;
        s.node({{emblemOff[e], 0}, {emblemOn[e], 1}}, {me + 1});  // 11 / 15
        s.anim(e == 0 ? 32 : 34, 0, 0);
        s.anim(e == 0 ? 33 : 35, 1, 1);
        s.line("node 0 0");  // 12 / 16: the frame sprite
        for (int f = 0; f < 59; ++f)
            s.line("at " + std::to_string(frame[e][f]) + " " + std::to_string(f));
        if (e == 0) {
            s.node({{holder, 0}});  // 13
            s.node({{holder, 0}});  // 14
        }
    }
    return s.s;
}

std::vector<OverlayTextUnit> uniformTextUnits(int language)
{
    return textUnitsOf(kTexts, std::size(kTexts), language);
}

bool addUniformFiles(const MenuFileSink& add, std::string* error)
{
    std::vector<klvtools::MenuPackageEntry> e;
    if (!layoutEntries(uniformSelectLayoutSource(), "uniform_select", &e, error) ||
        !layoutEntries(uniformMdlTexLayoutSource(), "uniform_mdltex", &e, error))
        return false;
    char file[48];
    std::snprintf(file, sizeof file, "menu/screen%03x.bin", unsigned(sysFileIdIndex(sysFileIdMenuUniformALayouts)));
    add(sysFileIdMenuUniformALayouts, file, klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(e)));
    return true;
}

bool appendBgExhibition(std::vector<klvtools::MenuPackageEntry>* entries, std::string* error)
{
    return layoutEntries(bgExhibitionLayoutSource(), "bg_exhibition", entries, error);
}

}  // namespace datagen
