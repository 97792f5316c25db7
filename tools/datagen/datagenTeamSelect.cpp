#include "tools/datagen/datagenTeamSelect.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"

namespace datagen {

namespace {

// The source of one layout; keys are counted as they are made; parts are
// plain colours.
struct Src {
    std::string s;
    int keys = 0;
    // The depth of the keys made next (a child's adds to its parent's).
    int depth = 0;
    void line(const std::string& l) { s += l + "\n"; }
    void head(const std::string& name) { line("layout " + name + "\nversion 0x1001\ntexture plain\nfont wkm"); }
    struct Text {
        int x, y, w, h;
        unsigned id;
    };
    int key(int x, int y, int w, int h, int r, int g, int b, int a, const std::vector<Text>& texts = {},
            const std::vector<std::string>& slots = {})
    {
        char buf[200];
        std::snprintf(buf, sizeof buf, "key %d %d %d", x, y, depth);
        line(buf);
        if (w > 0 && h > 0) {
            std::snprintf(buf, sizeof buf, "part 0 %d %d %d %d 0 0 0", r, g, b, a);
            line(buf);
            std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 0 0\nv 0 %d 0 0 0\nv %d %d 0 0 0", w, h, w, h);
            line(buf);
        }
        for (const Text& t : texts) {
            // Texts stand one step nearer than their key's quad, so that it
            // does not cover them.
            std::snprintf(buf, sizeof buf, "text 0 %u %d %d -1 %d %d", t.id, t.x, t.y, t.w, t.h);
            line(buf);
        }
        for (const std::string& sl : slots)
            line(sl);
        return keys++;
    }
    // A root's key: it stays at the centre (its children and slots are
    // placed from it) and its quad is set off to (x, y).
    int panel(int x, int y, int w, int h, int r, int g, int b, int a, const std::vector<std::string>& slots = {})
    {
        char buf[200];
        line("key 0 0 " + std::to_string(depth));
        std::snprintf(buf, sizeof buf, "part 0 %d %d %d %d %d %d 0", r, g, b, a, x, y);
        line(buf);
        std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 0 0\nv 0 %d 0 0 0\nv %d %d 0 0 0", w, h, w, h);
        line(buf);
        for (const std::string& sl : slots)
            line(sl);
        return keys++;
    }
    void node(int kind = 0) { line("node " + std::to_string(kind) + " 0"); }
    void at(int k, int frame) { line("at " + std::to_string(k) + " " + std::to_string(frame)); }
    void anim(int id, int from, int to, const char* extra = "")
    {
        line("anim " + std::to_string(id) + " " + std::to_string(from) + " " + std::to_string(to) + extra);
    }
    void child(int n, int slot = 65535) { line("child " + std::to_string(n) + " " + std::to_string(slot)); }
};

std::string slot(int kind, int x, int y, int w, int h, const std::string& extra = "")
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "slot %d 0 %d %d 0 %d %d%s", kind, x, y, w, h, extra.c_str());
    return buf;
}

// The page's window: node 0 the root (0 to 3 open and close, 4 held, 5
// side 1 comes in, 6 decided, 7 both sides at once, 8 side 1 leaves); node
// 1 the heading band; node 2 the place of side 1's choice (the window's
// second child), whose backdrop shows while side 1 takes part. The root's
// slot 0 places side 0's choice in the left column, node 2's slot 0 side
// 1's in the right one; the home/away frame takes the middle column. The
// three columns keep within the 960 units across that a 4:3 window shows;
// only the tint and the band reach from edge to edge, in a wide window too.
std::string tmslExhibition()
{
    Src s;
    s.head("tmsl_exhibition");
    const std::vector<std::string> side0 = {slot(0, -460, -290, 330, 440)};
    // Behind the home/away frame, which stands in front of it.
    s.depth = 4;
    const int clear = s.panel(-640, -360, 1280, 720, 10, 24, 40, 0, side0);
    const int shown = s.panel(-640, -360, 1280, 720, 10, 24, 40, 120, side0);
    s.depth = 0;
    const int band0 = s.key(-640, -360, 1280, 60, 20, 60, 110, 0);
    const int band1 = s.key(-640, -360, 1280, 60, 20, 60, 110, 230);
    const std::vector<std::string> side1 = {slot(0, 10, 10, 330, 440)};
    const int away0 = s.key(120, -300, 350, 460, 60, 30, 50, 0, {}, side1);
    const int away1 = s.key(120, -300, 350, 460, 60, 30, 50, 160, {}, side1);
    s.node();
    s.at(clear, 0);
    s.at(shown, 10);
    s.anim(0, 0, 10);
    s.anim(1, 0, 10, " reverse");
    s.anim(2, 0, 10);
    s.anim(3, 0, 10, " reverse");
    s.anim(4, 10, 10);
    s.anim(5, 10, 10);
    s.anim(6, 10, 10);
    s.anim(7, 10, 10);
    s.anim(8, 10, 10);
    s.child(1);
    s.child(2);
    s.node();
    s.at(band0, 0);
    s.at(band1, 10);
    s.anim(0, 0, 10);
    s.anim(1, 0, 10, " reverse");
    s.anim(2, 0, 10);
    s.anim(3, 0, 10, " reverse");
    s.anim(4, 10, 10);
    s.node();
    s.at(away0, 0);
    s.at(away1, 10);
    s.anim(5, 0, 10);
    s.anim(7, 0, 10);
    s.anim(8, 0, 10, " reverse");
    return s.s;
}

// One side's choice, 330 wide, placed by its parent's slot: node 0 the
// choice group; its lists 1 the team grid (5 rows of 4 cells, each cell an
// emblem), 2 to 5 the category lists (1 x 5, 2 x 4, 1 x 1 and 1 x 1 items
// with a caption each), stacked so that all four show at once; each list
// carries its cursor and a title text above it. A list's grid slot holds
// the step from one cell to the next; the cursor, drawn around its place,
// stands at the middle of the first cell.
std::string tmslCommon()
{
    Src s;
    s.head("tmsl_common");
    const int group = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    const std::vector<Src::Text> title = {{8, -36, 314, 32, 0}};
    const int grid = s.key(0, 40, 330, 400, 24, 40, 70, 200, title,
                           {slot(4, 41, 40, 82, 80, " param 0 copy 1"), slot(0, 0, 0, 82, 80, " grid 4 5")});
    const int cell = s.key(2, 2, 78, 76, 40, 70, 120, 255, {}, {slot(13, 7, 6, 64, 64)});
    const int lists[4] = {
        s.key(0, 40, 330, 60, 40, 40, 80, 200, title,
              {slot(4, 33, 30, 66, 60, " param 0 copy 1"), slot(0, 0, 0, 66, 60, " grid 5 1")}),
        s.key(0, 140, 330, 120, 40, 40, 80, 200, title,
              {slot(4, 41, 30, 82, 60, " param 0 copy 1"), slot(0, 0, 0, 82, 60, " grid 4 2")}),
        s.key(0, 300, 330, 60, 40, 40, 80, 200, {},
              {slot(4, 165, 30, 330, 60, " param 0 copy 1"), slot(0, 0, 0, 330, 60, " grid 1 1")}),
        s.key(0, 370, 330, 60, 40, 40, 80, 200, {},
              {slot(4, 165, 30, 330, 60, " param 0 copy 1"), slot(0, 0, 0, 330, 60, " grid 1 1")})};
    const int items[3] = {s.key(2, 2, 62, 56, 50, 80, 130, 255, {{3, 14, 56, 28, 0}}),
                          s.key(2, 2, 78, 56, 50, 80, 130, 255, {{3, 14, 72, 28, 0}}),
                          s.key(2, 2, 326, 56, 50, 80, 130, 255, {{8, 14, 310, 28, 0}})};
    // 0 group, 1 grid, 2-5 category lists, 6 grid cell, 7-9 the items of
    // the five-wide, the four-wide and the one-item lists.
    s.node(2);
    s.at(group, 0);
    for (int n = 1; n <= 5; ++n)
        s.child(n);
    s.node(3);
    s.at(grid, 0);
    s.child(6, 1);
    const int itemOf[4] = {7, 8, 9, 9};
    for (int c = 0; c < 4; ++c) {
        s.node(3);
        s.at(lists[c], 0);
        s.child(itemOf[c], 1);
    }
    s.node(4);
    s.at(cell, 0);
    for (int i = 0; i < 3; ++i) {
        s.node(4);
        s.at(items[i], 0);
    }
    return s.s;
}

// The home/away frame, the middle column between the two choices: node 0
// the window (0 and 2 open, 1 and 3 close, 4 idle, 5 to 8 the moves
// between poses, 9 to 11 the poses of modes 1 to 3); node 1 the panel with
// the two teams' emblems and names, side 0 above side 1; its children 0
// and 1 the side markers, 2 and 3 the side bands under the names, 4 the
// centre of the parameter pentagons.
std::string homeAway()
{
    Src s;
    s.head("home_away");
    // The frame outlives the team page: it stands behind the pages that
    // open after it (at depth 0), which cover it and its names, and in
    // front of the team page's window.
    s.depth = 2;
    const int clear = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    const int shown = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    s.depth = 0;
    const std::vector<Src::Text> names = {{10, 88, 220, 32, 0}, {10, 222, 220, 32, 0}};
    const std::vector<std::string> emblems = {slot(13, 88, 16, 64, 64), slot(13, 88, 150, 64, 64)};
    const int panel0 = s.key(-120, -290, 240, 560, 20, 30, 60, 0, names, emblems);
    const int panel1 = s.key(-120, -290, 240, 560, 20, 30, 60, 220, names, emblems);
    const int marker0 = s.key(0, 16, 8, 64, 120, 216, 246, 255);
    const int marker1 = s.key(0, 150, 8, 64, 239, 140, 174, 255);
    const int band0 = s.key(8, 124, 224, 4, 120, 216, 246, 200);
    const int band1 = s.key(8, 258, 224, 4, 239, 140, 174, 200);
    const int holder = s.key(120, 440, 0, 0, 0, 0, 0, 0);
    s.node();
    s.at(clear, 0);
    s.at(shown, 10);
    s.anim(0, 0, 10);
    s.anim(1, 0, 10, " reverse");
    s.anim(2, 0, 10);
    s.anim(3, 0, 10, " reverse");
    s.anim(4, 10, 10);
    for (int a = 5; a <= 11; ++a)
        s.anim(a, 10, 10);
    s.child(1);
    s.node();
    s.at(panel0, 0);
    s.at(panel1, 10);
    s.anim(0, 0, 10);
    s.anim(1, 0, 10, " reverse");
    s.anim(2, 0, 10);
    s.anim(3, 0, 10, " reverse");
    s.anim(4, 10, 10);
    for (int n = 2; n <= 6; ++n)
        s.child(n);
    s.node();
    s.at(marker0, 0);
    s.node();
    s.at(marker1, 0);
    s.node();
    s.at(band0, 0);
    s.node();
    s.at(band1, 0);
    s.node();
    s.at(holder, 0);
    return s.s;
}

// The pentagon's frame: slot 0 the centre, slots 1, 3, 5, 4, 2 the corners
// clockwise from the top, 100 units out, on a faint backdrop.
std::string teamPara()
{
    Src s;
    s.head("tmsl_teampara");
    constexpr double kPi = 3.14159265358979323846;
    constexpr int kRadius = 100;
    const int order[5] = {1, 3, 5, 4, 2};
    std::vector<std::string> slots(6);
    slots[0] = slot(0, 0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        const double a = (-90.0 + 72.0 * i) * kPi / 180.0;
        slots[std::size_t(order[i])] =
            slot(0, int(std::lround(kRadius * std::cos(a))), int(std::lround(kRadius * std::sin(a))), 0, 0);
    }
    const int k = s.key(0, 0, 0, 0, 0, 0, 0, 0, {}, slots);
    s.node();
    s.at(k, 0);
    return s.s;
}

bool pack(const MenuFileSink& add, sysFileId id, const char* file, std::initializer_list<const char*> names,
          std::string* error)
{
    std::vector<klvtools::MenuPackageEntry> entries;
    for (const char* name : names) {
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        if (!klvtools::menuLayoutParse(teamSelectLayoutSource(name), &list, &why)) {
            *error = std::string(name) + ": " + why;
            return false;
        }
        for (const klvtools::MenuLayout& l : list)
            entries.push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    }
    add(id, file, klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(entries)));
    return true;
}

using Text = DataText;

const Text kTexts[] = {
    {0x006C0099, {"Stop choosing the teams?", "Arrêter le choix des équipes ?", "Teamauswahl beenden?",
                  "Interrompere la scelta delle squadre?", "¿Dejar de elegir los equipos?",
                  "Parar a escolha das equipas?"}},
    {0x006C006E, {"Regions", "Régions", "Regionen", "Regioni", "Regiones", "Regiões"}},
    {0x006C006F, {"Leagues", "Ligues", "Ligen", "Campionati", "Ligas", "Ligas"}},
    {0x0066007D, {"North", "Nord", "Norden", "Nord", "Norte", "Norte"}},
    {0x0066007E, {"South", "Sud", "Süden", "Sud", "Sur", "Sul"}},
    {0x0066007F, {"East", "Est", "Osten", "Est", "Este", "Leste"}},
    {0x00660080, {"West", "Ouest", "Westen", "Ovest", "Oeste", "Oeste"}},
    {0x00660081, {"Islands", "Îles", "Inseln", "Isole", "Islas", "Ilhas"}},
    {0x0066006A, {"First division", "Première division", "Erste Liga", "Prima divisione", "Primera división",
                  "Primeira divisão"}},
    {0x0066006C, {"Second division", "Deuxième division", "Zweite Liga", "Seconda divisione", "Segunda división",
                  "Segunda divisão"}},
    {0x0066006D, {"Third division", "Troisième division", "Dritte Liga", "Terza divisione", "Tercera división",
                  "Terceira divisão"}},
    {0x0066006E, {"Coast league", "Ligue côtière", "Küstenliga", "Lega costiera", "Liga costera", "Liga costeira"}},
    {0x00660095, {"Hill league", "Ligue des collines", "Hügelliga", "Lega collinare", "Liga de colinas",
                  "Liga das colinas"}},
    {0x00660096, {"Valley league", "Ligue des vallées", "Tal-Liga", "Lega delle valli", "Liga de valles",
                  "Liga dos vales"}},
    {0x006600AC, {"Guest teams", "Équipes invitées", "Gastteams", "Squadre ospiti", "Equipos invitados",
                  "Equipas convidadas"}},
};

}  // namespace

std::string teamSelectLayoutSource(const std::string& name)
{
    if (name == "tmsl_exhibition")
        return tmslExhibition();
    if (name == "tmsl_common")
        return tmslCommon();
    if (name == "home_away")
        return homeAway();
    if (name == "tmsl_teampara")
        return teamPara();
    return "";
}

bool addTeamSelectFiles(const MenuFileSink& add, std::string* error)
{
    char file[48];
    std::snprintf(file, sizeof file, "menu/screen%03x.bin", unsigned(sysFileIdIndex(sysFileIdMenuFlowLayouts)));
    if (!pack(add, sysFileIdMenuFlowLayouts, file, {"tmsl_exhibition", "tmsl_common"}, error))
        return false;
    std::snprintf(file, sizeof file, "menu/screen%03x.bin", unsigned(sysFileIdIndex(sysFileIdMenuSelectLayouts)));
    return pack(add, sysFileIdMenuSelectLayouts, file, {"home_away", "tmsl_teampara"}, error);
}

std::vector<OverlayTextUnit> teamSelectTextUnits(int language)
{
    return textUnitsOf(kTexts, std::size(kTexts), language);
}

}  // namespace datagen
