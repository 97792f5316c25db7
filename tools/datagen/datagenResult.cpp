#include "tools/datagen/datagenResult.h"

#include <cstdio>
#include <map>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvSevenSegment.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The layout source under construction: keys are numbered as they are
// written.
struct Src {
    std::string s;
    int keys = 0;
    void line(const std::string& l) { s += l + "\n"; }
    // A key with one quad of w x h at (x, y); texture 0 the layout's first
    // picture, 1 none (a plain colour). Texts follow with text().
    int quad(int x, int y, int w, int h, int r, int g, int b, int a, int texture = 1, int u0 = 0, int v0 = 0,
             int u1 = 4096, int v1 = 4096)
    {
        char buf[200];
        std::snprintf(buf, sizeof buf, "key %d %d 0\npart %d %d %d %d %d 0 0 0", x, y, texture, r, g, b, a);
        line(buf);
        std::snprintf(buf, sizeof buf, "v 0 0 0 %d %d\nv %d 0 0 %d %d\nv 0 %d 0 %d %d\nv %d %d 0 %d %d", u0, v0, w, u1,
                      v0, h, u0, v1, w, h, u1, v1);
        line(buf);
        return keys++;
    }
    // A key without parts at (x, y).
    int empty(int x, int y)
    {
        line("key " + std::to_string(x) + " " + std::to_string(y) + " 0");
        return keys++;
    }
    // A text of the last key: its id (0: set by the page), place and box,
    // at depth 0 so that it is drawn over the key's quad and the panel.
    void text(std::uint32_t id, int x, int y, int w, int h = 28)
    {
        char buf[120];
        std::snprintf(buf, sizeof buf, "text 0 %u %d %d 0 %d %d", unsigned(id), x, y, w, h);
        line(buf);
    }
    void node(int kind, int key, std::initializer_list<std::pair<int, int>> children = {})
    {
        line("node " + std::to_string(kind) + " 0");
        line("at " + std::to_string(key) + " 0");
        for (const auto& [c, slot] : children)
            line("child " + std::to_string(c) + " " + std::to_string(slot));
    }
    void poses(std::initializer_list<int> ids, int frame = 0)
    {
        for (int a : ids)
            line("anim " + std::to_string(a) + " " + std::to_string(frame) + " " + std::to_string(frame));
    }
};

constexpr std::uint32_t kLabelFirst = 0x012B0010;
constexpr int kStatistics = 13;

int su(int px) { return px * 4096 / kResultDigitSheetW; }
int sv(int px) { return px * 4096 / kResultDigitSheetH; }

// A 256 x 256 picture of the digits 0-9 in 62 x 84 cells, four a row, drawn
// as seven segments, white on clear.
Bytes digitPicture(std::uint16_t id)
{
    constexpr int w = kResultDigitSheetW, h = kResultDigitSheetH;
    Bytes px(std::size_t(w) * h * 4, 0);
    static const std::uint8_t white[4] = {255, 255, 255, 255};
    for (int d = 0; d < 10; ++d) {
        const int cx = kResultDigitW * (d % 4), cy = kResultDigitH * (d / 4);
        klvtools::drawSevenSegmentDigit(px, w, {cx + 10, cy + 6, cx + 52, cy + 78, cy + 42, 8}, d, white);
    }
    return klvtools::writeImageRecord(id, 32, std::uint16_t(w), std::uint16_t(h), Bytes(1024, 0), px);
}

using Text = DataText;

const Text kTexts[] = {
    // The choice of a break, by break kind, and after the match.
    {0x000A0041, {"Start the second half", "Commencer la seconde période", "Zweite Halbzeit beginnen",
                  "Inizia il secondo tempo", "Empezar la segunda parte", "Começar a segunda parte"}},
    {0x000A003E, {"Start extra time", "Commencer la prolongation", "Verlängerung beginnen", "Inizia i supplementari",
                  "Empezar la prórroga", "Começar o prolongamento"}},
    {0x000B0010, {"Go to the penalty shoot-out", "Passer aux tirs au but", "Zum Elfmeterschießen",
                  "Vai ai calci di rigore", "Ir a la tanda de penaltis", "Ir para os penáltis"}},
    {0x006C005A, {"Back to the top menu", "Retour au menu principal", "Zurück zum Hauptmenü",
                  "Torna al menu principale", "Volver al menú principal", "Voltar ao menu principal"}},
    // The header while the choice is open, the footer help, and the
    // page's further texts.
    {0x006C00AC, {"Match result", "Résultat du match", "Spielergebnis", "Risultato", "Resultado", "Resultado"}},
    {0x000A00C6, {"Continue", "Continuer", "Weiter", "Continua", "Continuar", "Continuar"}},
    {0x000A00AD, {"Statistics", "Statistiques", "Statistik", "Statistiche", "Estadísticas", "Estatísticas"}},
    {0x000A0042, {"Half-time", "Mi-temps", "Halbzeit", "Intervallo", "Descanso", "Intervalo"}},
    {0x000A0008, {"Full time", "Fin du match", "Spielende", "Fine partita", "Final", "Final"}},
    {0x000A00AC, {"Result", "Résultat", "Ergebnis", "Risultato", "Resultado", "Resultado"}},
    // The notice dialog after the match.
    {0x012B0001, {"News about this player:", "Des nouvelles de ce joueur :", "Neues über diesen Spieler:",
                  "Novità su questo giocatore:", "Novedades de este jugador:", "Novidades deste jogador:"}},
    // The thirteen statistics, in the order of the value rows.
    {0x012B0010, {"1st half goals", "Buts 1re période", "Tore 1. Halbzeit", "Gol 1° tempo", "Goles 1.ª parte",
                  "Golos 1.ª parte"}},
    {0x012B0011, {"2nd half goals", "Buts 2e période", "Tore 2. Halbzeit", "Gol 2° tempo", "Goles 2.ª parte",
                  "Golos 2.ª parte"}},
    {0x012B0012, {"Extra time goals (1)", "Buts prolongation (1)", "Tore Verlängerung (1)", "Gol supplementari (1)",
                  "Goles prórroga (1)", "Golos prolongamento (1)"}},
    {0x012B0013, {"Extra time goals (2)", "Buts prolongation (2)", "Tore Verlängerung (2)", "Gol supplementari (2)",
                  "Goles prórroga (2)", "Golos prolongamento (2)"}},
    {0x012B0014, {"Penalties scored", "Tirs au but réussis", "Verwandelte Elfmeter", "Rigori segnati",
                  "Penaltis marcados", "Penáltis marcados"}},
    {0x012B0015, {"Shots", "Tirs", "Schüsse", "Tiri", "Tiros", "Remates"}},
    {0x012B0016, {"Shots on target", "Tirs cadrés", "Schüsse aufs Tor", "Tiri in porta", "Tiros a puerta",
                  "Remates à baliza"}},
    {0x012B0017, {"Corner kicks", "Corners", "Eckstöße", "Calci d'angolo", "Saques de esquina", "Cantos"}},
    {0x012B0018, {"Fouls", "Fautes", "Fouls", "Falli", "Faltas", "Faltas"}},
    {0x012B0019, {"Offsides", "Hors-jeu", "Abseits", "Fuorigioco", "Fueras de juego", "Foras de jogo"}},
    {0x012B001A, {"Yellow cards", "Cartons jaunes", "Gelbe Karten", "Ammonizioni", "Tarjetas amarillas",
                  "Cartões amarelos"}},
    {0x012B001B, {"Red cards", "Cartons rouges", "Rote Karten", "Espulsioni", "Tarjetas rojas", "Cartões vermelhos"}},
    {0x012B001C, {"Possession (%)", "Possession (%)", "Ballbesitz (%)", "Possesso (%)", "Posesión (%)", "Posse (%)"}},
    // The shoot-out order page: the ready line, its ready mark and the
    // picked row's mark.
    {0x006C0023, {"Ready", "Prêt", "Fertig", "Pronto", "Listo", "Pronto"}},
    {0x012B0030, {"OK", "OK", "OK", "OK", "OK", "OK"}},
    {0x012B0031, {"<>", "<>", "<>", "<>", "<>", "<>"}},
};

}  // namespace

// "result_stats":
//   0 the panel (the gauge's far colour in it), children 1, 2, 9, 10, 11
//   1 the title (poses 0-15)
//   2 the score, children 3-8: per side (3 apart) one digit, tens, units,
//     each keys 0-9 at frames 0-9 on the digit picture's cells
//   9 the possession gauge: frame 1 empty, 2 full; poses 12-15
//   10 the two team names (texts 0 and 1)
//   11 the statistics (a choice group, poses 5 and 6): lists 12 and 39 (one
//     item each, templates 40 and 42), the value nodes 13-38 (side 0 of
//     statistic k at 13 + 2k, side 1 at 14 + 2k) and the labels 41
std::string resultStatsLayoutSource()
{
    Src s;
    s.line("layout result_stats\nversion 0x1001\ntexture game2d_number\ntexture plain\nfont wkm");
    // The root's key stays at the centre: its children's keys are placed
    // from it, so the panel is a part set off to its top left corner.
    const int panel = s.empty(0, 0);
    s.line("part 1 16 24 48 235 -560 -330 0");
    s.line("v 0 0 0 0 0\nv 1120 0 0 0 0\nv 0 660 0 0 0\nv 1120 660 0 0 0");
    // The gauge's far side, under the bar (x -200 to 200, y 150 to 170).
    s.line("part 1 200 60 60 255 -200 150 0");
    s.line("v 0 0 0 0 0\nv 400 0 0 0 0\nv 0 20 0 0 0\nv 400 20 0 0 0");
    const int title = s.quad(-300, -310, 600, 40, 40, 60, 110, 255);
    s.text(0x000A00AD, 10, 6, 580);
    const int blank = s.empty(0, 0);
    int digit[6][10];
    const int digitX[6] = {-231, -262, -200, 169, 138, 200};
    for (int n = 0; n < 6; ++n)
        for (int d = 0; d < 10; ++d) {
            const int u = kResultDigitW * (d % 4), v = kResultDigitH * (d / 4);
            digit[n][d] = s.quad(digitX[n], -260, kResultDigitW, kResultDigitH, 255, 255, 255, 255, 0, su(u), sv(v),
                                 su(u + kResultDigitW), sv(v + kResultDigitH));
        }
    const int gaugeEmpty = s.quad(-200, 150, 0, 20, 60, 120, 230, 255);
    const int gaugeFull = s.quad(-200, 150, 400, 20, 60, 120, 230, 255);
    const int names = s.empty(0, -160);
    s.text(0, -520, 0, 380);
    s.text(0, 140, 0, 380);
    const int statsKey = s.empty(0, 0);
    const int listKey = s.empty(0, 0);
    // The cursor over the list's one item, then the item grid.
    s.line("slot 4 0 -500 280 0 300 30 param 0 copy 1");
    s.line("slot 0 0 -500 280 0 300 30 grid 1 1");
    const int itemKey = s.empty(0, 0);
    s.text(0x000A00AD, 0, 0, 300);
    int values[26];
    for (int k = 0; k < kStatistics; ++k)
        for (int side = 0; side < 2; ++side) {
            values[2 * k + side] = s.empty(side == 0 ? -420 : 300, -120 + 20 * k);
            s.text(0, 0, 0, 120, 20);
        }
    const int labels = s.empty(-150, -120);
    for (int k = 0; k < kStatistics; ++k)
        s.text(kLabelFirst + std::uint32_t(k), 0, 20 * k, 300, 20);

    // Nodes, in index order.
    s.node(0, panel, {{1, 65535}, {2, 65535}, {9, 65535}, {10, 65535}, {11, 65535}});  // 0
    s.node(0, title);                                                                   // 1
    // One frame each: the window's open and close wait for animations 0
    // to 3 of its tree to end.
    for (int a = 0; a < 16; ++a)
        s.line("anim " + std::to_string(a) + " 0 1");
    s.node(0, blank, {{3, 65535}, {4, 65535}, {5, 65535}, {6, 65535}, {7, 65535}, {8, 65535}});  // 2
    for (int n = 0; n < 6; ++n) {  // 3-8
        s.line("node 0 0");
        for (int d = 0; d < 10; ++d)
            s.line("at " + std::to_string(digit[n][d]) + " " + std::to_string(d));
    }
    s.line("node 0 0");  // 9
    s.line("at " + std::to_string(gaugeEmpty) + " 1");
    s.line("at " + std::to_string(gaugeFull) + " 2");
    s.line("anim 12 1 1\nanim 13 1 1\nanim 14 2 2\nanim 15 2 2");
    s.node(0, names);  // 10
    {
        // 11: the statistics.
        s.line("node 2 0");
        s.line("at " + std::to_string(statsKey) + " 0");
        s.line("child 12 65535");
        s.line("child 39 65535");
        for (int n = 13; n <= 38; ++n)
            s.line("child " + std::to_string(n) + " 65535");
        s.line("child 41 65535");
        s.poses({5, 6});
    }
    s.node(3, listKey, {{40, 1}});  // 12
    for (int n = 0; n < 26; ++n)    // 13-38
        s.node(0, values[n]);
    s.node(3, listKey, {{42, 1}});  // 39
    s.node(4, itemKey);             // 40
    s.poses({5, 6});
    s.node(0, labels);  // 41
    s.node(4, itemKey);  // 42
    s.poses({5, 6});
    return s.s;
}

// "pk": node 0 the panel with the two halves, choice groups 1 (side 0) and
// 2 (side 1). Half s (nodes from 3 + 5s): its top list (one item; texts:
// the ready line and the ready mark), its row list (a column of eleven
// rows), the top item template, the row item template (texts: order
// number, shirt number, name, marker; children: the position icon, frames
// 0-16 the role classes, and the condition icon, poses 5-13), its team name
// (text 0). The row item template of side s holds the icons 13 + 2s and
// 14 + 2s.
std::string pkOrderLayoutSource()
{
    Src s;
    s.line("layout pk\nversion 0x1001\ntexture pk_parts\ntexture plain\nfont wkm");
    const int panel = s.empty(0, 0);
    s.line("part 1 16 24 48 235 -600 -330 0");
    s.line("v 0 0 0 0 0\nv 1200 0 0 0 0\nv 0 660 0 0 0\nv 1200 660 0 0 0");
    int half[2], topList[2], rowList[2], topItem[2], rowItem[2], name[2];
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? -580 : 20;
        half[side] = s.empty(x, 0);
        topList[side] = s.empty(0, 0);
        s.line("slot 4 0 20 260 0 520 32 param 0 copy 1");
        s.line("slot 0 0 20 260 0 520 32 grid 1 1");
        rowList[side] = s.empty(0, 0);
        s.line("slot 4 0 20 -220 0 520 38 param 0 copy 1");
        s.line("slot 0 0 20 -220 0 520 40 grid 1 11");
        topItem[side] = s.quad(0, 0, 520, 32, 40, 60, 110, 255);
        s.text(0x006C0023, 10, 2, 300);
        s.text(0, 400, 2, 100);
        rowItem[side] = s.quad(0, 0, 520, 38, 30, 40, 70, 255);
        s.text(0, 6, 5, 40);
        s.text(0, 50, 5, 50);
        s.text(0, 170, 5, 300);
        s.text(0, 480, 5, 40);
        name[side] = s.empty(20, -290);
        s.text(0, 0, 0, 520);
    }
    int role[17], condition[14];
    for (int r = 0; r < 17; ++r)
        role[r] = s.quad(104, 7, 24, 24, 60 + r * 11, 200 - r * 8, 80 + r * 9, 255);
    const std::uint8_t cond[14][3] = {{0, 0, 0},     {0, 0, 0},     {0, 0, 0},    {0, 0, 0},    {0, 0, 0},
                                      {240, 60, 60}, {240, 160, 60}, {240, 240, 60}, {120, 240, 60}, {60, 200, 240},
                                      {0, 0, 0},     {90, 90, 90},   {160, 60, 200}, {255, 255, 255}};
    for (int c = 0; c < 14; ++c)
        condition[c] = s.quad(136, 7, 24, 24, cond[c][0], cond[c][1], cond[c][2], 255);

    s.node(0, panel, {{1, 65535}, {2, 65535}});  // 0
    for (int side = 0; side < 2; ++side) {       // 1, 2
        const int b = 3 + 5 * side;
        s.node(2, half[side], {{b, 65535}, {b + 1, 65535}, {b + 4, 65535}});
    }
    for (int side = 0; side < 2; ++side) {  // 3-7, 8-12
        const int b = 3 + 5 * side;
        s.node(3, topList[side], {{b + 2, 1}});  // b
        s.node(3, rowList[side], {{b + 3, 1}});  // b + 1
        s.node(4, topItem[side]);                // b + 2
        s.poses({5, 6});
        s.node(4, rowItem[side], {{13 + 2 * side, 65535}, {14 + 2 * side, 65535}});  // b + 3
        s.poses({5, 6});
        s.node(0, name[side]);  // b + 4
    }
    for (int side = 0; side < 2; ++side) {  // 13-16
        s.line("node 0 0");
        for (int r = 0; r < 17; ++r)
            s.line("at " + std::to_string(role[r]) + " " + std::to_string(r));
        s.line("node 0 0");
        for (int c = 5; c < 14; ++c)
            s.line("at " + std::to_string(condition[c]) + " " + std::to_string(c));
        for (int c = 5; c < 14; ++c)
            s.line("anim " + std::to_string(c) + " " + std::to_string(c) + " " + std::to_string(c));
    }
    return s.s;
}

std::vector<OverlayTextUnit> resultTextUnits(int language)
{
    return textUnitsOf(kTexts, std::size(kTexts), language);
}

bool addResultFiles(const MenuFileSink& add, std::string* error)
{
    const auto pack = [&](sysFileId id, const char* what, std::vector<klvtools::MenuPackageEntry> e,
                          const std::string& source) {
        if (!source.empty()) {
            std::vector<klvtools::MenuLayout> list;
            std::string why;
            if (!klvtools::menuLayoutParse(source, &list, &why)) {
                *error = std::string(what) + ": " + why;
                return false;
            }
            for (const klvtools::MenuLayout& l : list)
                e.push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
        }
        char file[48];
        std::snprintf(file, sizeof file, "menu/result%07x.bin", unsigned(id));
        add(id, file, klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(e)));
        return true;
    };
    std::vector<klvtools::MenuPackageEntry> digits;
    digits.push_back({"game2d_number.tex", digitPicture(0x36A)});
    return pack(sysFileIdMenuResultLayouts, "result_stats", {}, resultStatsLayoutSource()) &&
           pack(sysFileIdMenuResultTextures, "game2d_number", std::move(digits), "") &&
           pack(sysFileIdMenuPkOrderLayouts, "pk", {}, pkOrderLayoutSource());
}

}  // namespace datagen
