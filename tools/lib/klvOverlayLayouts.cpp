// The match overlays' layouts in the source form.
#include "tools/lib/klvOverlayLayouts.h"

#include <cstdio>
#include <vector>

namespace klvtools {

namespace {

struct Src {
    std::string s;
    int keys = 0;
    void line(const std::string& l) { s += l + "\n"; }
    // A key holding one quad of w x h at (x, y) sampling the texture's
    // rectangle (u0, v0)-(u1, v1) in 1/4096 units.
    int quadKey(int x, int y, int w, int h, int r, int g, int b, int a, int u0 = 0, int v0 = 0, int u1 = 4096,
                int v1 = 4096, int texts = 0, int textAlpha = 255)
    {
        char buf[160];
        std::snprintf(buf, sizeof buf, "key %d %d 0", x, y);
        line(buf);
        std::snprintf(buf, sizeof buf, "part 0 %d %d %d %d 0 0 0", r, g, b, a);
        line(buf);
        std::snprintf(buf, sizeof buf, "v 0 0 0 %d %d\nv %d 0 0 %d %d\nv 0 %d 0 %d %d\nv %d %d 0 %d %d", u0, v0, w, u1, v0, h, u0,
                      v1, w, h, u1, v1);
        line(buf);
        for (int t = 0; t < texts; ++t) {
            std::snprintf(buf, sizeof buf, "text 0 0 4 %d 1 %d 24 alpha %d", 4 + t * 26, w - 8, textAlpha);
            line(buf);
        }
        return keys++;
    }
};

// The digit sheet: digits 0-9 in 24 x 32 cells, eight a row, rows 33
// pixels apart, on a 256 x 128 picture.
constexpr int kSheetW = kOverlayDigitSheetWidth, kSheetH = kOverlayDigitSheetHeight;

int su(int px) { return px * 4096 / kSheetW; }
int sv(int px) { return px * 4096 / kSheetH; }

// Poses 0..n-1, each a one-frame animation on the node's only key.
void poses(Src& s, int n)
{
    for (int a = 0; a < n; ++a)
        s.line("anim " + std::to_string(a) + " 0 1");
}

// A plain node: one quad key, the poses, children.
void plainNode(Src& s, int key, int poseCount, const std::vector<int>& children)
{
    s.line("node 0 0");
    s.line("at " + std::to_string(key) + " 0");
    s.line("at " + std::to_string(key) + " 1");
    poses(s, poseCount);
    for (int c : children)
        s.line("child " + std::to_string(c) + " 65535");
}

// A digit sprite: keys 0..9 at frames 0..9, each a cell of the sheet.
void digitNode(Src& s, const int digitKeys[10])
{
    s.line("node 0 0");
    for (int d = 0; d < 10; ++d)
        s.line("at " + std::to_string(digitKeys[d]) + " " + std::to_string(d));
}

std::string game00()
{
    Src s;
    s.line("layout game_00\nversion 0x1001\ntexture game_00.tex\nfont wkm");
    int digit[10];
    for (int d = 0; d < 10; ++d) {
        const int x = 24 * (d % 8), y = 33 * (d / 8);
        digit[d] = s.quadKey(0, 0, 24, 32, 255, 255, 255, 255, su(x), sv(y), su(x + 24), sv(y + 32));
    }
    const int blank = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    const int board = s.quadKey(-120, -340, 240, 40, 20, 30, 60, 200);
    const int clock = s.quadKey(-560, -340, 120, 40, 20, 30, 60, 200);
    const int panel = s.quadKey(0, 0, 164, 32, 30, 40, 70, 180, 0, 0, 4096, 4096, 1);
    const int namePanel = s.quadKey(0, 0, 164, 32, 30, 40, 70, 180, 0, 0, 4096, 4096, 1);
    s.line("slot 9 0 170 0 1 58 32");  // the side's icon
    const int radar = s.quadKey(480, 200, 160, 104, 20, 80, 30, 150);
    const int emblemKey = s.quadKey(-110, -338, 220, 36, 0, 0, 0, 0);
    s.line("slot 13 0 0 0 1 220 36 grid 2 1");  // the two team emblems
    // Radar sprites, centred on their point: a player dot, a port marker
    // and the ball dot.
    const int dot = s.quadKey(-3, -3, 6, 6, 255, 255, 255, 255);
    const int marker = s.quadKey(-6, -6, 12, 12, 255, 255, 255, 255);
    const int ballDot = s.quadKey(-2, -2, 4, 4, 255, 255, 255, 255);
    // A port's plate over its player: the root, the marker (poses 36 to 39
    // a port) and the name plate with its number text.
    const int plateMarker = s.quadKey(-7, -10, 14, 10, 255, 255, 255, 255);
    const int namePlate = s.quadKey(0, 0, 164, 32, 255, 255, 255, 200, 0, 0, 4096, 4096, 1);
    // Nodes 0..34: 1 a radar dot, 2 a port marker, 3 the ball dot, 4 the
    // clock, 5 a port's plate (7 its marker, 9 its name plate), 6 the
    // board, 8..26 the side panels, 28..34 the radar frames; the other ids
    // are empty. Digit sprites follow from 35
    // (four for the clock, six for the board), then the board's emblem
    // cells' node (45) and a lamp or level child for the side panels (46+).
    int next = 35;
    std::vector<int> clockDigits, boardDigits;
    for (int i = 0; i < 4; ++i)
        clockDigits.push_back(next++);
    for (int i = 0; i < 6; ++i)
        boardDigits.push_back(next++);
    const int emblems = next++;
    const int boardDigitRoot = next++;
    std::vector<std::vector<int>> panelChildren(35);
    for (int id = 8; id <= 26; id += 2) {
        const int kids = (id == 12 || id == 22) ? 4 : 2;
        for (int k = 0; k < kids; ++k)
            panelChildren[std::size_t(id)].push_back(next++);
    }
    const int total = next;
    for (int id = 0; id < 35; ++id) {
        if (id == 4)
            plainNode(s, clock, 60, clockDigits);
        else if (id == 6)
            plainNode(s, board, 60, {emblems, boardDigitRoot});
        else if (id == 8 || id == 18)
            plainNode(s, namePanel, 60, panelChildren[std::size_t(id)]);
        else if (id >= 8 && id <= 26 && id % 2 == 0)
            plainNode(s, panel, 60, panelChildren[std::size_t(id)]);
        else if (id >= 28 && id % 2 == 0)
            plainNode(s, radar, 60, {});
        else if (id == 1)
            plainNode(s, dot, 2, {});
        else if (id == 2)
            plainNode(s, marker, 60, {});
        else if (id == 3)
            plainNode(s, ballDot, 2, {});
        else if (id == 5)
            plainNode(s, blank, 2, {7, 9});
        else if (id == 7)
            plainNode(s, plateMarker, 60, {});
        else if (id == 9)
            plainNode(s, namePlate, 2, {});
        else
            plainNode(s, blank, 0, {});
    }
    for (int i = 35; i < total; ++i) {
        if (i == emblems)
            plainNode(s, emblemKey, 2, {});
        else if (i < 45)
            digitNode(s, digit);
        else if (i == boardDigitRoot)
            plainNode(s, blank, 0, boardDigits);
        else
            plainNode(s, blank, 60, {});
    }
    return s.s;
}

// A caption node: idle (clear) on frame 0; every pose comes in on frame 1,
// stays four seconds and fades out by frame 270, so that a caption the
// match does not take back goes by itself.
void transientNode(Src& s, int idleKey, int onKey, int poseCount, const std::vector<int>& children)
{
    s.line("node 0 0");
    s.line("at " + std::to_string(idleKey) + " 0");
    s.line("at " + std::to_string(onKey) + " 1");
    s.line("at " + std::to_string(onKey) + " 240");
    s.line("at " + std::to_string(idleKey) + " 270");
    for (int a = 0; a < poseCount; ++a)
        s.line("anim " + std::to_string(a) + " 1 270");
    for (int c : children)
        s.line("child " + std::to_string(c) + " 65535");
}

// A board layout: the listed node ids, each a caption panel with `texts`
// text records, the teams' emblems and poses 0..posesCount-1; other ids
// empty.
std::string board(const std::string& name, const std::string& texture, const std::vector<int>& ids, int maxId, int posesCount,
                  int texts, int childrenPer = 0)
{
    Src s;
    s.line("layout " + name + "\nversion 0x1001\ntexture " + texture + "\nfont wkm");
    const int blank = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    const int height = 28 * (texts > 0 ? texts : 1) + 8;
    int panel[2];
    for (int on = 0; on < 2; ++on) {
        panel[on] = s.quadKey(-300, 120, 600, height, 20, 40, 80, on ? 200 : 0, 0, 0, 4096, 4096, texts, on ? 255 : 0);
        s.line("slot 13 0 -80 0 1 160 40 grid 2 1");  // the teams' emblems
    }
    const int small[2] = {s.quadKey(0, 0, 24, 24, 255, 255, 255, 0), s.quadKey(0, 0, 24, 24, 255, 255, 255, 255)};
    int next = maxId + 1;
    std::vector<std::vector<int>> kids(std::size_t(maxId + 1));
    for (int id : ids)
        for (int k = 0; k < childrenPer; ++k)
            kids[std::size_t(id)].push_back(next++);
    for (int id = 0; id <= maxId; ++id) {
        bool used = false;
        for (int u : ids)
            used = used || u == id;
        if (used)
            transientNode(s, panel[0], panel[1], posesCount, kids[std::size_t(id)]);
        else
            plainNode(s, blank, 0, {});
    }
    for (int i = maxId + 1; i < next; ++i)
        transientNode(s, small[0], small[1], posesCount, {});
    return s.s;
}

// "replay": node 0 the root, node 1 the panel with N0..N13 and four labels.
std::string replay()
{
    Src s;
    s.line("layout replay\nversion 0x1001\ntexture replay.tex\nfont wkm");
    const int root = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    const int panel = s.quadKey(-400, 200, 800, 120, 20, 20, 40, 200, 0, 0, 4096, 4096, 4);
    const int button = s.quadKey(0, 0, 32, 32, 255, 255, 255, 255);
    plainNode(s, root, 25, {1});
    std::vector<int> n;
    for (int i = 0; i < 14; ++i)
        n.push_back(2 + i);
    plainNode(s, panel, 25, n);
    for (int i = 0; i < 14; ++i)
        plainNode(s, button, 25, {});
    return s.s;
}

// "pk_score": element 0 the score panel (its first child: the six digit
// nodes and ten marks), element 5 the kicker box.
std::string pkScore()
{
    Src s;
    s.line("layout pk_score\nversion 0x1001\ntexture game_00.tex\nfont wkm");
    const int blank = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    const int panel = s.quadKey(-200, -300, 400, 60, 20, 30, 60, 200);
    s.line("slot 13 0 0 0 1 400 60 grid 2 1");  // the two team emblems
    const int kicker = s.quadKey(-200, 240, 400, 40, 20, 30, 60, 200, 0, 0, 4096, 4096, 1);
    s.line("slot 9 0 330 4 1 58 32");  // the taker's position icon
    const int mark = s.quadKey(0, 0, 16, 16, 255, 255, 255, 255);
    plainNode(s, panel, 21, {6});
    for (int i = 1; i < 5; ++i)
        plainNode(s, blank, 0, {});
    plainNode(s, kicker, 21, {});
    std::vector<int> kids;
    for (int i = 0; i < 16; ++i)
        kids.push_back(7 + i);
    plainNode(s, blank, 21, kids);
    for (int i = 0; i < 16; ++i)
        plainNode(s, mark, 21, {});
    return s.s;
}

}  // namespace

std::string overlayLayoutSource(const std::string& name)
{
    if (name == "game_00")
        return game00();
    if (name == "game_01")
        return board("game_01", "game_00.tex", {1, 6, 9, 12, 18, 21, 24, 27, 28, 29, 31}, 31, 74, 14, 4);
    if (name == "game_02")
        return board("game_02", "game_00.tex", {2, 5, 7, 9, 12, 15, 18, 21, 24, 26, 29, 32}, 32, 51, 1);
    if (name == "enter")
        return board("enter", "game_00.tex", {0, 3, 7, 11}, 11, 15, 12);
    if (name == "replay")
        return replay();
    if (name == "pk_score")
        return pkScore();
    return "";
}

}  // namespace klvtools
