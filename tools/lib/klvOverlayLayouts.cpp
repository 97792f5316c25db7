// The match overlays' layouts in the source form.
#include "tools/lib/klvOverlayLayouts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace klvtools {

namespace {

struct Src {
    std::string s;
    int keys = 0;
    // The texture table index of the parts made next: 0 the layout's
    // picture, 1 "plain", a name no package holds (a plain colour).
    int texture = kNoTexture;
    static constexpr int kNoTexture = 1;
    // How far the last key's quad, texts and slots stand right of the key
    // (rootKey); 0 for a key at its quad's corner.
    int shift = 0;
    void line(const std::string& l) { s += l + "\n"; }
    // A key holding one quad of w x h at (x, y) sampling the texture's
    // rectangle (u0, v0)-(u1, v1) in 1/4096 units.
    int quadKey(int x, int y, int w, int h, int r, int g, int b, int a, int u0 = 0, int v0 = 0, int u1 = 4096,
                int v1 = 4096, int texts = 0, int textAlpha = 255, std::uint32_t textId = 0)
    {
        return key(x, 0, y, w, h, r, g, b, a, u0, v0, u1, v1, texts, textAlpha, textId);
    }
    // The key of a node placed on the screen by itself, standing at
    // (anchor, y) with its quad from x. On a 4:3 display the menus move
    // such a node's x towards the middle (by 3/4) but not its quad, so the
    // anchor is the point that has to keep its place: the middle of a
    // centred panel, the edge a panel keeps to. Slots written after it
    // take the same set-off through slot().
    int rootKey(int anchor, int x, int y, int w, int h, int r, int g, int b, int a, int texts = 0, int textAlpha = 255,
                std::uint32_t textId = 0)
    {
        return key(anchor, x - anchor, y, w, h, r, g, b, a, 0, 0, 4096, 4096, texts, textAlpha, textId);
    }
    // A slot of the last key, x measured from its quad's left edge.
    void slot(int kind, int x, int y, int w, int h, const char* rest = "")
    {
        char buf[120];
        std::snprintf(buf, sizeof buf, "slot %d 0 %d %d 1 %d %d%s", kind, x + shift, y, w, h, rest);
        line(buf);
    }
    int key(int x, int partX, int y, int w, int h, int r, int g, int b, int a, int u0, int v0, int u1, int v1, int texts,
            int textAlpha, std::uint32_t textId)
    {
        shift = partX;
        char buf[160];
        std::snprintf(buf, sizeof buf, "key %d %d 0", x, y);
        line(buf);
        std::snprintf(buf, sizeof buf, "part %d %d %d %d %d %d 0 0", texture, r, g, b, a, partX);
        line(buf);
        std::snprintf(buf, sizeof buf, "v 0 0 0 %d %d\nv %d 0 0 %d %d\nv 0 %d 0 %d %d\nv %d %d 0 %d %d", u0, v0, w, u1, v0, h, u0,
                      v1, w, h, u1, v1);
        line(buf);
        // The rows stand in front of their panel (a lower depth is drawn
        // later): behind it they would show through its colour.
        for (int t = 0; t < texts; ++t) {
            std::snprintf(buf, sizeof buf, "text 0 %u %d %d -1 %d 24 alpha %d", unsigned(textId), partX + 4, 4 + t * 26, w - 8,
                          textAlpha);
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

// The ten digit keys of a sprite at (x, y) of its parent.
void digitKeys(Src& s, int x, int y, int out[10])
{
    s.texture = 0;
    for (int d = 0; d < 10; ++d) {
        const int u = 24 * (d % 8), v = 33 * (d / 8);
        out[d] = s.quadKey(x, y, 24, 32, 255, 255, 255, 255, su(u), sv(v), su(u + 24), sv(v + 32));
    }
    s.texture = Src::kNoTexture;
}

std::string game00()
{
    Src s;
    s.line("layout game_00\nversion 0x1001\ntexture game_00\ntexture plain\nfont wkm");
    // Screen places (the centre is 0, 0; 1280 x 720): the clock top left,
    // the board top centre, the side panels down the left and right edges,
    // the radar bottom right. Each stands at the point that keeps its place
    // on a narrower display: the board at its middle, the clock and the
    // left panels at their left edge, the right panels and the radar at
    // their right edge (rootKey).
    const int blank = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    const int board = s.rootKey(0, -120, -340, 240, 40, 20, 30, 60, 200);
    const int clock = s.rootKey(-600, -600, -340, 120, 40, 20, 30, 60, 200);
    constexpr int kRadarW = 160, kRadarH = 104;
    const int radar = s.rootKey(620, 620 - kRadarW, 200, kRadarW, kRadarH, 20, 80, 30, 150);
    // The board's children from its middle: the emblems' cells and the
    // digits' root at the board's left edge.
    const int emblemKey = s.quadKey(84 - 120, 2, 72, 36, 0, 0, 0, 0);
    s.slot(13, 0, 0, 72, 36, " grid 2 1");  // the two team emblems
    const int boardDigitKey = s.quadKey(-120, 0, 1, 1, 0, 0, 0, 0);
    // The side panels: name, level, lamps, gauge A, gauge B; left column
    // from x -620, right up to 620.
    constexpr int kPanelW = 164;
    const int rows[5] = {-290, -250, -214, -180, -150};
    const int anchorX[2] = {-620, 620}, leftX[2] = {-620, 620 - kPanelW};
    int sideKey[2][5];
    for (int side = 0; side < 2; ++side)
        for (int r = 0; r < 5; ++r) {
            if (r == 0) {
                sideKey[side][r] = s.rootKey(anchorX[side], leftX[side], rows[r], kPanelW, 32, 30, 40, 70, 180, 1);
                s.slot(9, 100, 0, 58, 32);  // the side's icon
            } else {
                sideKey[side][r] = s.rootKey(anchorX[side], leftX[side], rows[r], kPanelW, r >= 3 ? 14 : 28, 30, 40, 70, 180);
            }
        }
    // The gauges: frames 0 to 3 widen the bar from nothing to its whole
    // width.
    int gaugeKey[2][2][4];
    for (int side = 0; side < 2; ++side)
        for (int g = 0; g < 2; ++g)
            for (int f = 0; f < 4; ++f)
                gaugeKey[side][g][f] = s.rootKey(anchorX[side], leftX[side], rows[3 + g], std::max(1, f * kPanelW / 3), 12,
                                                 250, 200 - 80 * g, 40, f == 0 ? 0 : 255);
    // A panel's lamps and level mark from its left edge, which is the
    // right panels' key less their width.
    int lampKey[2][4], levelMark[2];
    for (int side = 0; side < 2; ++side) {
        const int from = leftX[side] - anchorX[side];
        for (int k = 0; k < 4; ++k)
            lampKey[side][k] = s.quadKey(from + 8 + 40 * k, 6, 16, 16, 90, 230, 90, 255);
        levelMark[side] = s.quadKey(from + 4, 4, 20, 20, 230, 230, 230, 255);
    }
    // Radar sprites, centred on their point: a player dot, a port marker
    // and the ball dot. The window places them in the frame's own
    // coordinates (from its top left corner), which start the frame's
    // width left of its key.
    const int dot = s.quadKey(-kRadarW - 3, -3, 6, 6, 255, 255, 255, 255);
    const int marker = s.quadKey(-kRadarW - 6, -6, 12, 12, 255, 255, 255, 255);
    const int ballDot = s.quadKey(-kRadarW - 2, -2, 4, 4, 255, 255, 255, 255);
    // A port's plate over its player: the root, the marker (poses 36 to 39
    // a port) and the name plate with its number text.
    const int plateMarker = s.quadKey(-7, -10, 14, 10, 255, 255, 255, 255);
    const int namePlate = s.quadKey(0, 0, 164, 32, 255, 255, 255, 200, 0, 0, 4096, 4096, 1);
    // Digit sprites: the clock's minutes units, minutes tens, seconds
    // units, seconds tens; the board's single, tens and units of each
    // screen side.
    int clockDigit[4][10], boardDigit[6][10];
    const int clockX[4] = {32, 8, 88, 64};
    for (int i = 0; i < 4; ++i)
        digitKeys(s, clockX[i], 4, clockDigit[i]);
    const int boardX[6] = {30, 18, 42, 186, 174, 198};
    for (int i = 0; i < 6; ++i)
        digitKeys(s, boardX[i], 4, boardDigit[i]);
    // Nodes 0..34: 1 a radar dot, 2 a port marker, 3 the ball dot, 4 the
    // clock, 5 a port's plate (7 its marker, 9 its name plate), 6 the
    // board, 8..26 the side panels, 28..34 the radar frames; the other ids
    // are empty. From 35: the clock's four and the board's six digit
    // sprites, the board's emblem cells and its digits' root, and the side
    // panels' children (lamps, level marks).
    int next = 35;
    std::vector<int> clockDigits, boardDigits;
    for (int i = 0; i < 4; ++i)
        clockDigits.push_back(next++);
    for (int i = 0; i < 6; ++i)
        boardDigits.push_back(next++);
    const int emblems = next++;
    const int boardDigitRoot = next++;
    std::vector<std::vector<int>> panelChildren(35);
    std::vector<int> childKey;
    for (int id = 8; id <= 26; id += 2) {
        const int local = (id - 8) % 10;  // 0 name, 2 level, 4 lamps, 6 gauge A, 8 gauge B
        const int kids = local == 4 ? 4 : (local == 2 ? 1 : 0);
        const int side = id >= 18 ? 1 : 0;
        for (int k = 0; k < kids; ++k) {
            panelChildren[std::size_t(id)].push_back(next++);
            childKey.push_back(local == 4 ? lampKey[side][k] : levelMark[side]);
        }
    }
    const int total = next;
    for (int id = 0; id < 35; ++id) {
        if (id == 4) {
            plainNode(s, clock, 60, clockDigits);
        } else if (id == 6) {
            plainNode(s, board, 60, {emblems, boardDigitRoot});
        } else if (id >= 8 && id <= 26 && id % 2 == 0) {
            const int side = id >= 18 ? 1 : 0, row = (id - (side ? 18 : 8)) / 2;
            if (row >= 3) {
                // A gauge: its bar by frame; the empty and nearly empty
                // poses of gauge B (10, 24 and 11, 25) hold frames 0 and
                // 1, every other pose the full bar.
                s.line("node 0 0");
                for (int f = 0; f < 4; ++f)
                    s.line("at " + std::to_string(gaugeKey[side][row - 3][f]) + " " + std::to_string(f));
                for (int a = 0; a < 60; ++a) {
                    const int at = (a == 10 || a == 24) ? 0 : (a == 11 || a == 25) ? 1 : 3;
                    s.line("anim " + std::to_string(a) + " " + std::to_string(at) + " " + std::to_string(at));
                }
            } else {
                plainNode(s, sideKey[side][row], 60, panelChildren[std::size_t(id)]);
            }
        } else if (id >= 28 && id % 2 == 0) {
            plainNode(s, radar, 60, {});
        } else if (id == 1) {
            plainNode(s, dot, 2, {});
        } else if (id == 2) {
            plainNode(s, marker, 60, {});
        } else if (id == 3) {
            plainNode(s, ballDot, 2, {});
        } else if (id == 5) {
            plainNode(s, blank, 2, {7, 9});
        } else if (id == 7) {
            plainNode(s, plateMarker, 60, {});
        } else if (id == 9) {
            plainNode(s, namePlate, 2, {});
        } else {
            plainNode(s, blank, 0, {});
        }
    }
    for (int i = 35; i < total; ++i) {
        if (i == emblems) {
            plainNode(s, emblemKey, 2, {});
        } else if (i < 39) {
            digitNode(s, clockDigit[i - 35]);
        } else if (i < 45) {
            digitNode(s, boardDigit[i - 39]);
        } else if (i == boardDigitRoot) {
            plainNode(s, boardDigitKey, 0, boardDigits);
        } else {
            const int k = i - (boardDigitRoot + 1);
            // Lamps side by side; the level mark alone.
            const int key = childKey[std::size_t(k)];
            s.line("node 0 0");
            s.line("at " + std::to_string(key) + " 0");
            s.line("at " + std::to_string(key) + " 1");
            for (int a = 0; a < 60; ++a)
                s.line("anim " + std::to_string(a) + " 0 1");
        }
    }
    return s.s;
}

// A caption node: idle (clear) on frame 0; each of its poses comes in by
// frame 1, stays four seconds and fades out by frame 270, so that a caption
// the match does not take back goes by itself. A pose starts and ends
// clear: a caption stopped at either end of it is taken off.
void transientNode(Src& s, int idleKey, int onKey, const std::vector<int>& poseIds, const std::vector<int>& children)
{
    s.line("node 0 0");
    s.line("at " + std::to_string(idleKey) + " 0");
    s.line("at " + std::to_string(onKey) + " 1");
    s.line("at " + std::to_string(onKey) + " 240");
    s.line("at " + std::to_string(idleKey) + " 270");
    for (int a : poseIds)
        s.line("anim " + std::to_string(a) + " 0 270");
    for (int c : children)
        s.line("child " + std::to_string(c) + " 65535");
}

// Poses 0..count-1, leaving out `except` (-1: none).
std::vector<int> poseIds(int count, int except = -1)
{
    std::vector<int> out;
    for (int a = 0; a < count; ++a)
        if (a != except)
            out.push_back(a);
    return out;
}

// A caption panel of a board and the text rows its window fills: a row
// left over would read as a missing text.
struct Caption {
    int id;
    int rows;
};

// The idle and shown keys of a 600-wide caption panel of `rows` text rows,
// 28 pixels a row, with the teams' emblems; a tall panel stands higher, so
// that its last row stays above the bottom of the screen. The panel stands
// at its middle, so that it stays in the middle of any display. One pair
// per row count.
std::pair<int, int> captionPanel(Src& s, int rows, std::map<int, std::pair<int, int>>* made)
{
    if (auto it = made->find(rows); it != made->end())
        return it->second;
    const int height = 28 * (rows > 0 ? rows : 1) + 8;
    const int y = std::min(120, 340 - height);
    int panel[2];
    for (int on = 0; on < 2; ++on) {
        panel[on] = s.rootKey(0, -300, y, 600, height, 20, 40, 80, on ? 200 : 0, rows, on ? 255 : 0);
        s.slot(13, -80, 0, 160, 40, " grid 2 1");  // the teams' emblems
    }
    return (*made)[rows] = {panel[0], panel[1]};
}

void boardHeader(Src& s, const std::string& name, const std::string& texture)
{
    s.line("layout " + name + "\nversion 0x1001\ntexture " + texture + "\ntexture plain\nfont wkm");
}

// A board layout: the listed node ids, each a caption panel with its text
// rows and poses 0..posesCount-1; other ids up to maxId empty.
std::string board(const std::string& name, const std::string& texture, const std::vector<Caption>& captions, int maxId,
                  int posesCount)
{
    Src s;
    boardHeader(s, name, texture);
    const int blank = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    std::map<int, std::pair<int, int>> panels;
    std::map<int, std::pair<int, int>> byId;
    for (const Caption& c : captions)
        byId[c.id] = captionPanel(s, c.rows, &panels);
    for (int id = 0; id <= maxId; ++id) {
        if (auto it = byId.find(id); it != byId.end())
            transientNode(s, it->second.first, it->second.second, poseIds(posesCount), {});
        else
            plainNode(s, blank, 0, {});
    }
    return s.s;
}

// "game_02", the side information board: the badges, the number banner
// and the name nodes are caption panels with a text row each, the restart
// banners and the line nodes caption panels without. The scene's panel (32)
// is the picture of the board's display scene, a quarter of the screen at
// the bottom right, keeping to the right edge (its window's texture is put
// over it while the window shows).
std::string game02()
{
    constexpr int kPoses = 51, kMaxId = 32;
    const std::vector<Caption> captions = {{2, 1},  {5, 1},  {7, 1},  {9, 0},  {12, 0}, {15, 1},
                                           {18, 1}, {21, 0}, {24, 0}, {26, 1}, {29, 1}};
    Src s;
    boardHeader(s, "game_02", "game_00");
    const int blank = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    std::map<int, std::pair<int, int>> panels;
    std::map<int, std::pair<int, int>> byId;
    for (const Caption& c : captions)
        byId[c.id] = captionPanel(s, c.rows, &panels);
    const int picture = s.rootKey(kOverlayScenePanelRight, kOverlayScenePanelRight - kOverlayScenePanelWidth,
                                  kOverlayScenePanelTop, kOverlayScenePanelWidth, kOverlayScenePanelHeight, 255, 255, 255,
                                  255);
    for (int id = 0; id <= kMaxId; ++id) {
        if (id == kMaxId)
            plainNode(s, picture, kPoses, {});
        else if (auto it = byId.find(id); it != byId.end())
            transientNode(s, it->second.first, it->second.second, poseIds(kPoses), {});
        else
            plainNode(s, blank, 0, {});
    }
    return s.s;
}

// "game_01", the event caption board. The board (1) is the strip behind
// the counters and the goal list; at a replay's start (pose 21) it shows
// the replay title in its place. The counters (18) are four digit sprites,
// two a counter, pose 64 + d showing digit d. Every other caption a panel
// with the rows the caption window fills.
std::string game01()
{
    constexpr int kPoses = 74, kMaxId = 31, kReplayPose = 21;
    constexpr std::uint32_t kReplayText = 0x000B002B;  // "Replay"
    Src s;
    boardHeader(s, "game_01", "game_00");
    const int blank = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    std::map<int, std::pair<int, int>> panels;
    const std::map<int, std::pair<int, int>> byId = {
        {1, captionPanel(s, 0, &panels)},   {6, captionPanel(s, 3, &panels)},  {9, captionPanel(s, 2, &panels)},
        {12, captionPanel(s, 14, &panels)}, {21, captionPanel(s, 14, &panels)}, {24, captionPanel(s, 4, &panels)},
        {27, captionPanel(s, 0, &panels)}};
    // The replay title: a short panel in the middle of the board's strip
    // (the board's key is its middle).
    int title[2];
    for (int on = 0; on < 2; ++on)
        title[on] = s.quadKey(-120, 0, 240, 36, 20, 40, 80, on ? 200 : 0, 0, 0, 4096, 4096, 1, on ? 255 : 0, kReplayText);
    // The counters' digits on the board's strip: counter 0 left of the
    // middle, counter 1 right of it, the tens (when shown) first.
    const int stripY = std::min(120, 340 - 36) + 2;
    const int digitX[4] = {-54, -30, 6, 30};
    int digitIdle[4][10], digitOn[4][10];
    s.texture = 0;
    for (int k = 0; k < 4; ++k)
        for (int d = 0; d < 10; ++d) {
            const int u = 24 * (d % 8), v = 33 * (d / 8);
            digitIdle[k][d] = s.quadKey(digitX[k], stripY, 24, 32, 255, 255, 255, 0, su(u), sv(v), su(u + 24), sv(v + 32));
            digitOn[k][d] = s.quadKey(digitX[k], stripY, 24, 32, 255, 255, 255, 255, su(u), sv(v), su(u + 24), sv(v + 32));
        }
    s.texture = Src::kNoTexture;
    // The replay banner (29), the strip under it (31) and the team header
    // (28) stand on the screen whenever their window shows them, over the
    // top of the picture, where the score board stands in play (the board
    // is hidden while they show). The banner keeps to the left edge as the
    // clock does; the header stands in the middle, the home team's name
    // left of the two emblems and the away team's right of them. On a 4:3
    // display the banner ends 50 pixels left of the header.
    const int bannerKey = s.rootKey(-600, -600, -340, 160, 36, 20, 40, 80, 200, 1, 255, kReplayText);
    const int stripKey = s.rootKey(-600, -600, -300, 160, 6, 120, 160, 220, 220);
    const int headerKey = s.rootKey(0, -240, -340, 480, 44, 20, 40, 80, 200);
    s.slot(13, 200, 2, 80, 40, " grid 2 1");  // the teams' emblems
    s.line("text 0 0 -236 10 -1 190 24 alpha 255");  // the home team's name
    s.line("text 0 0 46 10 -1 190 24 alpha 255");    // the away team's name
    const int titleNode = kMaxId + 1, firstDigit = kMaxId + 2;
    for (int id = 0; id <= kMaxId; ++id) {
        const auto it = byId.find(id);
        if (id == 1)
            transientNode(s, it->second.first, it->second.second, poseIds(kPoses, kReplayPose), {titleNode});
        else if (id == 18)
            plainNode(s, blank, kPoses, {firstDigit, firstDigit + 1, firstDigit + 2, firstDigit + 3});
        else if (id == 28 || id == 29 || id == 31)
            plainNode(s, id == 28 ? headerKey : id == 29 ? bannerKey : stripKey, 0, {});
        else if (it != byId.end())
            transientNode(s, it->second.first, it->second.second, poseIds(kPoses), {});
        else
            plainNode(s, blank, 0, {});
    }
    transientNode(s, title[0], title[1], {kReplayPose}, {});
    // A digit d comes in, stays and fades as a caption does, in frames
    // 300 (d + 1) onwards.
    for (int k = 0; k < 4; ++k) {
        s.line("node 0 0");
        s.line("at " + std::to_string(digitIdle[k][0]) + " 0");
        for (int d = 0; d < 10; ++d) {
            const int base = 300 * (d + 1);
            s.line("at " + std::to_string(digitIdle[k][d]) + " " + std::to_string(base));
            s.line("at " + std::to_string(digitOn[k][d]) + " " + std::to_string(base + 1));
            s.line("at " + std::to_string(digitOn[k][d]) + " " + std::to_string(base + 240));
            s.line("at " + std::to_string(digitIdle[k][d]) + " " + std::to_string(base + 270));
        }
        for (int d = 0; d < 10; ++d)
            s.line("anim " + std::to_string(64 + d) + " " + std::to_string(300 * (d + 1)) + " " +
                   std::to_string(300 * (d + 1) + 270));
    }
    return s.s;
}

// "replay": node 0 the root, node 1 the panel with N0..N13 and four labels.
// The panel is a plain strip at the bottom middle: the four labels down its
// left, the lamps of the play state (N0) and of the buttons (N1..N12) in a
// row on its right, and under them the position bar, along which N13's
// mark runs from the replay's start (frame 0) to its end (frame 1).
// A lamp is dim, lit while its button is held (the odd poses 5..23), dim
// again when let go (the even ones), and a press (poses 15..20) lights it
// and lets it fade, ending dim.
std::string replay()
{
    Src s;
    s.line("layout replay\nversion 0x1001\ntexture replay\ntexture plain\nfont wkm");
    constexpr int kW = 800, kH = 120, kLampX = 380, kLampStep = 32, kLamp = 24, kLampY = 24, kBarY = 88, kBarW = 400;
    const int root = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    const int panel = s.quadKey(-kW / 2, 200, kW, kH, 20, 40, 80, 200);
    for (int t = 0; t < 4; ++t)
        s.line("text 0 0 8 " + std::to_string(6 + t * 28) + " -1 360 24 alpha 255");
    // The bar the mark runs along.
    s.line("part 1 90 120 170 255 " + std::to_string(kLampX) + " " + std::to_string(kBarY + 6) + " 0");
    s.line("v 0 0 0 0 0\nv " + std::to_string(kBarW) + " 0 0 4096 0\nv 0 4 0 0 4096\nv " + std::to_string(kBarW) +
           " 4 0 4096 4096");
    int dim[13], lit[13];
    for (int i = 0; i < 13; ++i) {
        const int x = kLampX + i * kLampStep;
        dim[i] = s.quadKey(x, kLampY, kLamp, kLamp, 120, 140, 170, 90);
        lit[i] = s.quadKey(x, kLampY, kLamp, kLamp, 255, 255, 255, 255);
    }
    const int markStart = s.quadKey(kLampX - 4, kBarY, 8, 16, 255, 255, 255, 255);
    const int markEnd = s.quadKey(kLampX + kBarW - 4, kBarY, 8, 16, 255, 255, 255, 255);
    plainNode(s, root, 25, {1});
    s.line("node 0 0");
    s.line("at " + std::to_string(panel) + " 0");
    s.line("at " + std::to_string(panel) + " 1");
    poses(s, 25);
    for (int i = 0; i < 14; ++i)
        s.line("child " + std::to_string(2 + i) + " 65535");
    // N0..N12: a lamp each. Its keys: dim at 0-1, lit at 10-20, dim at
    // 30-31, lit at 35-45 fading to dim at 50.
    for (int i = 0; i < 13; ++i) {
        s.line("node 0 0");
        const std::pair<int, int> frames[] = {{0, dim[i]},  {1, dim[i]},  {10, lit[i]}, {20, lit[i]}, {30, dim[i]},
                                              {31, dim[i]}, {35, lit[i]}, {45, lit[i]}, {50, dim[i]}};
        for (const auto& [f, k] : frames)
            s.line("at " + std::to_string(k) + " " + std::to_string(f));
        for (int a = 0; a < 25; ++a) {
            const bool press = a >= 15 && a <= 20;
            const bool held = !press && a >= 5 && a % 2 == 1;
            s.line("anim " + std::to_string(a) + (press ? " 30 50" : held ? " 10 20" : " 0 1"));
        }
    }
    s.line("node 0 0");
    s.line("at " + std::to_string(markStart) + " 0");
    s.line("at " + std::to_string(markEnd) + " 1");
    poses(s, 25);
    return s.s;
}

// "pk_score": element 0 the score panel (its first child: the six digit
// nodes and ten marks), element 5 the kicker box.
std::string pkScore()
{
    Src s;
    s.line("layout pk_score\nversion 0x1001\ntexture game_00\ntexture plain\nfont wkm");
    const int blank = s.quadKey(0, 0, 1, 1, 0, 0, 0, 0);
    // Both panels stand at their middle, the score panel's digits and
    // marks from its left edge.
    const int panel = s.rootKey(0, -200, -300, 400, 60, 20, 30, 60, 200);
    s.slot(13, 0, 0, 400, 60, " grid 2 1");  // the two team emblems
    const int kicker = s.rootKey(0, -200, 240, 400, 40, 20, 30, 60, 200, 1);
    s.slot(9, 330, 4, 58, 32);  // the taker's position icon
    const int mark = s.quadKey(0, 0, 16, 16, 255, 255, 255, 255);
    const int marksKey = s.quadKey(-200, 0, 1, 1, 0, 0, 0, 0);
    plainNode(s, panel, 21, {6});
    for (int i = 1; i < 5; ++i)
        plainNode(s, blank, 0, {});
    plainNode(s, kicker, 21, {});
    std::vector<int> kids;
    for (int i = 0; i < 16; ++i)
        kids.push_back(7 + i);
    plainNode(s, marksKey, 21, kids);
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
        return game01();
    if (name == "game_02")
        return game02();
    // The match-up (title, two team names, the stadium), the two line-ups
    // (the team's name and eleven players) and the commentary's three lines.
    if (name == "enter")
        return board("enter", "game_00", {{0, 4}, {3, 12}, {7, 12}, {11, 3}}, 11, 15);
    if (name == "replay")
        return replay();
    if (name == "pk_score")
        return pkScore();
    return "";
}

}  // namespace klvtools
