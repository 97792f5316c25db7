/*
 * Makes the four layouts of the pause pages and the pause texts of one language. Each page
 * function writes its layout as lines of text into a Src: keys (placed quads, text boxes and
 * slots), and nodes that put those keys on frames and name their animations and children. Keys and
 * nodes are referred to by running number, so the order of the calls is part of the data.
 * packLayouts parses the four sources and hands them to the sink as one compressed package.
 * pauseTextUnits builds the strings separately; the two sides meet only in the text ids.
 */
#include "tools/datagen/datagenPause.h"

#include <cstdio>
#include <map>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"

namespace datagen {

namespace {

// The source of one layout: keys are counted as they are made; parts are
// plain colours (the texture name below is in no package).
struct Src {
    std::string s;
    // The number the next key gets. It must go up by one for each key line written, because at()
    // names a key by its place in the source.
    int keys = 0;
    // Adds the last newline itself; a string with newlines inside, like the four lines of head(),
    // goes in as several lines.
    void line(const std::string& l) { s += l + "\n"; }
    void head(const std::string& name) { line("layout " + name + "\nversion 0x1001\ntexture plain\nfont wkm"); }
    // A key at (x, y) with one w x h quad and the given text boxes. The
    // texts stand at depth 0, as deep as the quad: the menus draw the
    // deeper first, and a text set deeper would lie under its own quad.
    struct Text {
        // The box's corner, counted from the key, and its size. The id has the unit in its high
        // half: 0xC000C is entry 0x000C of unit 0x000C, "Pause" in the table below, and is written
        // to the source in decimal as 786444.
        int x, y, w, h;
        unsigned id;
    };
    // Writes the key line, then the quad, text boxes and slots that belong to it, and returns the
    // number to pass to at(). The slot strings are complete source lines and go in as they are.
    int key(int x, int y, int w, int h, int r, int g, int b, int a, const std::vector<Text>& texts = {},
            const std::vector<std::string>& slots = {})
    {
        char buf[200];
        std::snprintf(buf, sizeof buf, "key %d %d 0", x, y);
        line(buf);
        // A width or height of 0 leaves out the quad and gives a key that only marks a place, as
        // the keys of the lists and groups do. Text boxes and slots are still written for it.
        if (w > 0 && h > 0) {
            std::snprintf(buf, sizeof buf, "part 0 %d %d %d %d 0 0 0", r, g, b, a);
            line(buf);
            // The corners run (0, 0), (w, 0), (0, h), (w, h), row by row and not round the edge.
            std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 0 0\nv 0 %d 0 0 0\nv %d %d 0 0 0", w, h, w, h);
            line(buf);
        }
        for (const Text& t : texts) {
            std::snprintf(buf, sizeof buf, "text 0 %u %d %d 0 %d %d", t.id, t.x, t.y, t.w, t.h);
            line(buf);
        }
        for (const std::string& sl : slots)
            line(sl);
        return keys++;
    }
    // A root's key: it stays at the centre (its children's keys are placed
    // from it) and its quad and texts are set off to (x, y).
    int panel(int x, int y, int w, int h, int r, int g, int b, int a, const std::vector<Text>& texts = {})
    {
        char buf[200];
        // The position goes into the part line's offset and into each text box, not into the key
        // line. There is no test for an empty size as in key(): a panel has its quad at any size.
        line("key 0 0 0");
        std::snprintf(buf, sizeof buf, "part 0 %d %d %d %d %d %d 0", r, g, b, a, x, y);
        line(buf);
        std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 0 0\nv 0 %d 0 0 0\nv %d %d 0 0 0", w, h, w, h);
        line(buf);
        // The part's offset belongs to the quad, so the same shift is added to each box here. With
        // a panel at (-620, -340), a box at (20, 12) is written at (-600, -328).
        for (const Text& t : texts) {
            std::snprintf(buf, sizeof buf, "text 0 %u %d %d 0 %d %d", t.id, t.x + x, t.y + y, t.w, t.h);
            line(buf);
        }
        // The count is shared with key(), so the numbers run on across both kinds of call.
        return keys++;
    }
    // Opens a node; the at, anim and child lines that follow belong to it until the next node
    // line. Nodes are numbered from 0 in the order they are opened, and child() refers to them by
    // that number.
    void node(int kind = 0) { line("node " + std::to_string(kind) + " 0"); }
    // Puts a key on a frame of the open node; k is the number that key() or panel() returned.
    void at(int k, int frame) { line("at " + std::to_string(k) + " " + std::to_string(frame)); }
    // The extra text is set directly behind the last number, so a flag has to bring its own
    // leading space: " reverse" gives "anim 1 0 10 reverse".
    void anim(int id, int from, int to, const char* extra = "")
    {
        line("anim " + std::to_string(id) + " " + std::to_string(from) + " " + std::to_string(to) + extra);
    }
    // The slot tells where on the parent the child hangs. The lists pass 1 for their row or
    // button; the other calls leave the default, the highest 16-bit value.
    void child(int n, int slot = 65535) { line("child " + std::to_string(n) + " " + std::to_string(slot)); }
    // A window's root: a clear key and the shown key, faded in by 0 and
    // 2, out by 1 and 3, held by 4.
    void windowAnims(int clear, int shown)
    {
        // Both keys have to exist and the root's node has to be open, as these lines go to the
        // node opened last. Frames 0 to 10 are taken here; a root with more states puts them
        // beyond, as pause_kicker does with 20 and 30.
        at(clear, 0);
        at(shown, 10);
        anim(0, 0, 10);
        anim(1, 0, 10, " reverse");
        anim(2, 0, 10);
        anim(3, 0, 10, " reverse");
        anim(4, 10, 10);
    }
};

// The condition icon: nine small squares, one per condition animation 5
// to 13 (the five condition levels, then three states).
void conditionIcon(Src& s)
{
    // The row's index is what ties a colour to its animation: row i is shown by animation 5 + i,
    // so a row put in between would shift all the later ones.
    static const int colours[9][3] = {{40, 200, 255}, {80, 220, 120}, {230, 230, 80}, {250, 160, 60}, {240, 70, 60},
                                      {0, 0, 0},       {160, 60, 200}, {120, 120, 120}, {255, 255, 255}};
    // The squares have the same size and place, so the frame alone decides which one is seen.
    std::vector<int> keys;
    for (const auto& c : colours)
        keys.push_back(s.key(0, 0, 20, 20, c[0], c[1], c[2], 255));
    // This opens the next node of the caller's layout, so the call has to stand where the icon's
    // number is due: node 7 in pause_member, node 8 in pause_kicker.
    s.node();
    for (int i = 0; i < 9; ++i)
        s.at(keys[std::size_t(i)], i * 10);
    // Each animation begins and ends on the same frame, so the icon switches without running
    // through the colours between. With i = 3 the orange square sits on frame 30 and is shown by
    // animation 8.
    for (int i = 0; i < 9; ++i)
        s.anim(5 + i, i * 10, i * 10);
}

std::string pauseCtrl()
{
    // Node 0 the root; node 1 the title banner over the frozen match
    // (animation 1 brings it in); node 2 the panel of the captured
    // picture, unused while the match shows through.
    Src s;
    s.head("pause_ctrl");
    // Neither of the root's keys has a quad or a text, so the root draws nothing of its own; what
    // is seen hangs on its child nodes.
    const int clear = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    const int shown = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    // The two banner keys share place, colour and text and differ only in alpha, 0 against 210, so
    // the banner fades in where it stands. The text is given twice because a box belongs to one
    // key.
    const int banner0 = s.key(-640, -350, 1280, 56, 10, 20, 60, 0, {{24, 12, 600, 32, 0xC000Cu}});
    const int banner1 = s.key(-640, -350, 1280, 56, 10, 20, 60, 210, {{24, 12, 600, 32, 0xC000Cu}});
    // Positions count from the centre, so a picture of 1280 x 720 starts at minus half its size,
    // (-640, -360).
    const int picture = s.key(-640, -360, 1280, 720, 0, 0, 0, 255);
    s.node();
    s.windowAnims(clear, shown);
    s.child(1);
    s.child(2);
    s.node();
    s.at(banner0, 0);
    s.at(banner1, 10);
    // Animation numbers are each node's own: 1 runs forward here, while on the root it is the fade
    // played in reverse.
    s.anim(1, 0, 10);
    s.anim(4, 10, 10);
    s.node();
    s.at(picture, 0);
    return s.s;
}

// A row of the substitution page: shirt number and name; children the
// condition icon and the stamina gauge. Animation 5 a plain row, 7 a row
// of a planned substitution, 8 the first choice.
// A list's cursor box is drawn about its slot's point: the point is the
// middle of the list's first cell, whose corner is the grid's.
std::string pauseMember()
{
    Src s;
    s.head("pause_member");
    // The id is "Substitutions" in the table below. The clear and the shown panel both get the box
    // and differ only in alpha, so the fade moves nothing.
    const std::vector<Src::Text> title = {{20, 12, 600, 32, 0xB002Eu}};
    const int clear = s.panel(-620, -340, 1240, 680, 16, 24, 56, 0, title);
    const int shown = s.panel(-620, -340, 1240, 680, 16, 24, 56, 230, title);
    const int group = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    // The cursor slot's point (290, 19) is half of the 580 x 38 row and has to follow if the row's
    // size changes. The grid is one column of 11 cells, 42 high: that leaves 4 between rows and
    // takes 462 in all, from y -280 to 182.
    const int pitch = s.key(-600, -280, 0, 0, 0, 0, 0, 0, {},
                            {"slot 4 0 290 19 0 580 38 param 0 copy 1", "slot 0 0 0 0 0 580 42 grid 1 11"});
    // Places along the 580 wide row: the icon takes x 0 to 20, the number 40 to 90, the name 100
    // to 430 and the gauge 460 to 560. A wider box would run into its neighbour.
    const std::vector<Src::Text> rowTexts = {{40, 5, 50, 28, 0}, {100, 5, 330, 28, 0}};
    const int row5 = s.key(0, 0, 580, 38, 30, 50, 110, 255, rowTexts);
    const int row7 = s.key(0, 0, 580, 38, 60, 60, 70, 255, rowTexts);
    const int row8 = s.key(0, 0, 580, 38, 180, 130, 30, 255, rowTexts);
    // The bench begins at x 20, right of the pitch list, which ends at -20. Its 12 cells take 504
    // and end at y 224, inside the panel, whose lower edge is at 340.
    const int bench = s.key(20, -280, 0, 0, 0, 0, 0, 0, {},
                            {"slot 4 0 290 19 0 580 38 param 0 copy 1", "slot 0 0 0 0 0 580 42 grid 1 12"});
    const int buttons = s.key(-600, 230, 0, 0, 0, 0, 0, 0, {},
                              {"slot 4 0 120 20 0 240 40 param 0 copy 1", "slot 0 0 0 0 0 240 40 grid 1 1"});
    const int button = s.key(0, 0, 240, 40, 40, 90, 160, 255, {{20, 6, 200, 28, 0x6C0078u}});
    // The shortest gauge is 1 wide and not 0, because key() leaves out the quad of a key without
    // width.
    const int gauge0 = s.key(460, 12, 1, 14, 230, 60, 50, 255);
    const int gauge1 = s.key(460, 12, 16, 14, 230, 60, 50, 255);
    const int gauge2 = s.key(460, 12, 16, 14, 80, 220, 90, 255);
    const int gauge3 = s.key(460, 12, 100, 14, 80, 220, 90, 255);
    // 0 root, 1 group, 2 pitch list, 3 row, 4 bench list, 5 button list,
    // 6 button, 7 condition icon, 8 gauge (kinds: 2 a choice group, 3 a
    // list, 4 a list's item).
    s.node();
    s.windowAnims(clear, shown);
    s.child(1);
    s.node(2);
    s.at(group, 0);
    s.child(2);
    s.child(4);
    s.child(5);
    s.node(3);
    s.at(pitch, 0);
    // Node 3, the row, is shared: the pitch list here and the bench list below both hang it on
    // their slot 1, so a change to the row shows in both.
    s.child(3, 1);
    s.node(4);
    // The three looks differ only in colour and stand 10 frames apart. Each animation below holds
    // one of these frames, so a row changes its look at once instead of blending.
    s.at(row5, 0);
    s.at(row7, 10);
    s.at(row8, 20);
    s.anim(5, 0, 0);
    s.anim(7, 10, 10);
    s.anim(8, 20, 20);
    s.child(7);
    s.child(8);
    s.node(3);
    s.at(bench, 0);
    s.child(3, 1);
    s.node(3);
    s.at(buttons, 0);
    s.child(6, 1);
    s.node(4);
    s.at(button, 0);
    // The icon becomes node 7 and the gauge after it node 8, as the row's two child lines expect;
    // swapping the two would swap what those lines mean. The icon's keys get the numbers 14 to 22,
    // following the gauge's 10 to 13.
    conditionIcon(s);
    s.node();
    s.at(gauge0, 0);
    s.at(gauge1, 1);
    s.at(gauge2, 2);
    s.at(gauge3, 3);
    // The frames run through the gauge from empty to full: red from 1 to 16 wide, the change to
    // green at 16, then green up to 100. The two middle keys share their width, so the colour
    // turns without the bar growing.
    s.anim(0, 0, 3);
    return s.s;
}

// The kicker page: the root's texts are the two headings, the foot, the
// special line and the six kicking values.
std::string pauseKicker()
{
    Src s;
    s.head("pause_kicker");
    // The root's four keys all get this one list, so a box keeps its number in each state: 0 and 1
    // are the headings, 2 and 3 the foot and the special line, 4 to 9 the kicking values.
    std::vector<Src::Text> texts = {{20, 12, 600, 32, 0xC001Cu}, {20, 52, 600, 28, 0xC0071u},
                                    {700, 420, 400, 28, 0},       {700, 456, 400, 28, 0}};
    // Three columns 130 apart in two rows 40 apart. With i = 4 the box is at (830, 360), which
    // panel() then shifts to (210, 20).
    for (int i = 0; i < 6; ++i)
        texts.push_back({700 + (i % 3) * 130, 320 + (i / 3) * 40, 110, 28, 0});
    const int clear = s.panel(-620, -340, 1240, 680, 16, 40, 40, 0, texts);
    const int shown = s.panel(-620, -340, 1240, 680, 16, 40, 40, 230, texts);
    // Has the same look as the shown panel but stands on frame 20, where animation 5 holds it; the
    // grey one after it stands on frame 30 for animation 6.
    const int open = s.panel(-620, -340, 1240, 680, 16, 40, 40, 230, texts);
    const int locked = s.panel(-620, -340, 1240, 680, 40, 40, 40, 230, texts);
    const int group = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    const std::vector<Src::Text> slotTexts = {{16, 5, 220, 28, 0}, {250, 5, 300, 28, 0}};
    // Two cells of 42 from y -240 end at -156, and the rows reach from x -600 to -40, which leaves
    // the right half to the player list. As on the substitution page, the cursor's point is half
    // the row's size.
    const int slots = s.key(-600, -240, 0, 0, 0, 0, 0, 0, {},
                            {"slot 4 0 280 19 0 560 38 param 0 copy 1", "slot 0 0 0 0 0 560 42 grid 1 2"});
    const int slot = s.key(0, 0, 560, 38, 40, 90, 60, 255, slotTexts);
    const int buttons = s.key(-600, 230, 0, 0, 0, 0, 0, 0, {},
                              {"slot 4 0 120 20 0 240 40 param 0 copy 1", "slot 0 0 0 0 0 240 40 grid 1 1"});
    const int button = s.key(0, 0, 240, 40, 40, 90, 160, 255, {{20, 6, 200, 28, 0x6C0078u}});
    // Eleven cells of 42 from y -240 end at 222. The cursor's point (230, 19) is the middle of a
    // 460 x 38 row.
    const int players = s.key(0, -240, 0, 0, 0, 0, 0, 0, {},
                              {"slot 4 0 230 19 0 460 38 param 0 copy 1", "slot 0 0 0 0 0 460 42 grid 1 11"});
    const std::vector<Src::Text> playerTexts = {{40, 5, 300, 28, 0}, {360, 5, 60, 28, 0}};
    const int player = s.key(0, 0, 460, 38, 30, 60, 50, 255, playerTexts);
    // 0 root, 1 group, 2 slot list, 3 slot row, 4 button list, 5 button,
    // 6 player list, 7 player row, 8 condition icon.
    s.node();
    s.windowAnims(clear, shown);
    // The extra states have to be added before the next node() call, or they would land on the
    // group instead of the root.
    s.at(open, 20);
    s.at(locked, 30);
    s.anim(5, 20, 20);
    s.anim(6, 30, 30);
    s.child(1);
    s.node(2);
    s.at(group, 0);
    s.child(2);
    s.child(4);
    s.child(6);
    s.node(3);
    s.at(slots, 0);
    s.child(3, 1);
    s.node(4);
    s.at(slot, 0);
    s.node(3);
    s.at(buttons, 0);
    s.child(5, 1);
    s.node(4);
    s.at(button, 0);
    s.node(3);
    s.at(players, 0);
    s.child(7, 1);
    s.node(4);
    s.at(player, 0);
    // The condition icon, which the last call below opens as node 8. It goes at the end because
    // the seven nodes under the root are numbered before it.
    s.child(8);
    conditionIcon(s);
    return s.s;
}

// The controls page: the root's text is the category title; its child the
// scroll node with the long text.
std::string pauseOperation()
{
    Src s;
    s.head("pause_operation");
    // The first of the five category titles, "Attacking" in the table below.
    const std::vector<Src::Text> title = {{20, 12, 800, 32, 0x380000u}};
    const int clear = s.panel(-620, -340, 1240, 680, 20, 30, 50, 0, title);
    const int shown = s.panel(-620, -340, 1240, 680, 20, 30, 50, 235, title);
    // The key has no quad, only one box of 1200 x 600 from (-600, -280) to (600, 320), which stays
    // inside the panel's edges at 620 and 340.
    const int text = s.key(-600, -280, 0, 0, 0, 0, 0, 0, {{0, 0, 1200, 600, 0}});
    s.node();
    s.windowAnims(clear, shown);
    s.child(1);
    s.node();
    s.at(text, 0);
    // The same key stands at both ends, so the looped animation 4 has a span of ten frames in
    // which nothing changes.
    s.at(text, 10);
    s.anim(4, 0, 10, " loop");
    return s.s;
}

// A translated string, not to be confused with Src::Text, which is a box in a layout. Each row
// needs all six columns, as pauseTextUnits builds a std::string from the one chosen.
struct Text {
    std::uint32_t id;
    const char* text[kDataLanguageCount];  // e, f, g, i, s, q
};

// The row order decides only the order of entries within a unit. Nothing checks for an id used
// twice, while a text may repeat: "Kick takers" stands under both 0x000C0029 and 0x000C0070.
// "Player %d" keeps its placeholder in each language.
const Text kTexts[] = {
    // The pause menu's items, header and quit questions.
    {0x000C0004, {"Formation and tactics", "Formation et tactique", "Aufstellung und Taktik", "Formazione e tattica",
                  "Formación y táctica", "Formação e tática"}},
    {0x000C001C, {"Set-piece takers", "Tireurs de coups francs", "Standardschützen", "Tiratori dei calci piazzati",
                  "Lanzadores a balón parado", "Marcadores de bolas paradas"}},
    {0x000C0029, {"Kick takers", "Tireurs", "Schützen", "Tiratori", "Lanzadores", "Marcadores"}},
    {0x000B002E, {"Substitutions", "Remplacements", "Auswechslungen", "Sostituzioni", "Cambios", "Substituições"}},
    {0x000C0019, {"Player settings", "Réglages des joueurs", "Spielereinstellungen", "Impostazioni giocatori",
                  "Ajustes de jugadores", "Definições dos jogadores"}},
    {0x006C005E, {"Fixed cursor", "Curseur fixe", "Fester Cursor", "Cursore fisso", "Cursor fijo", "Cursor fixo"}},
    {0x000C0053, {"Controls", "Commandes", "Steuerung", "Comandi", "Controles", "Controlos"}},
    {0x000C001D, {"Instant replay", "Ralenti immédiat", "Sofortwiederholung", "Replay immediato",
                  "Repetición instantánea", "Repetição imediata"}},
    {0x00440000, {"System settings", "Réglages système", "Systemeinstellungen", "Impostazioni di sistema",
                  "Ajustes del sistema", "Definições do sistema"}},
    {0x000A005E, {"Quit to team selection", "Retour au choix des équipes", "Zurück zur Teamauswahl",
                  "Torna alla scelta squadre", "Volver a la selección de equipos", "Voltar à escolha de equipas"}},
    {0x006C005A, {"Quit to main menu", "Retour au menu principal", "Zurück zum Hauptmenü", "Torna al menu principale",
                  "Volver al menú principal", "Voltar ao menu principal"}},
    {0x000D0005, {"Quit the match", "Quitter le match", "Spiel beenden", "Abbandona la partita", "Abandonar el partido",
                  "Abandonar o jogo"}},
    {0x000C0038, {"Leave this competition match?", "Quitter ce match de compétition ?",
                  "Dieses Wettbewerbsspiel verlassen?", "Abbandonare questa partita del torneo?",
                  "¿Abandonar este partido de competición?", "Abandonar este jogo da competição?"}},
    {0x00440018, {"Quit the match?", "Quitter le match ?", "Spiel beenden?", "Abbandonare la partita?",
                  "¿Abandonar el partido?", "Abandonar o jogo?"}},
    {0x012B0082, {"Quit the match? The result will not count.", "Quitter le match ? Le résultat ne comptera pas.",
                  "Spiel beenden? Das Ergebnis zählt nicht.", "Abbandonare la partita? Il risultato non conterà.",
                  "¿Abandonar el partido? El resultado no contará.", "Abandonar o jogo? O resultado não contará."}},
    {0x000C000C, {"Pause", "Pause", "Pause", "Pausa", "Pausa", "Pausa"}},
    {0x006C0067, {"Player %d", "Joueur %d", "Spieler %d", "Giocatore %d", "Jugador %d", "Jogador %d"}},
    // The kicker page.
    {0x000C0070, {"Kick takers", "Tireurs", "Schützen", "Tiratori", "Lanzadores", "Marcadores"}},
    {0x000C006F, {"Taker", "Tireur", "Schütze", "Tiratore", "Lanzador", "Marcador"}},
    {0x000C0071, {"Designated kickers", "Tireurs désignés", "Bestimmte Schützen", "Tiratori designati",
                  "Lanzadores designados", "Marcadores designados"}},
    {0x000C0066, {"First kicker", "Premier tireur", "Erster Schütze", "Primo tiratore", "Primer lanzador",
                  "Primeiro marcador"}},
    {0x000C0067, {"Second kicker", "Second tireur", "Zweiter Schütze", "Secondo tiratore", "Segundo lanzador",
                  "Segundo marcador"}},
    {0x000F0005, {"Right foot", "Pied droit", "Rechter Fuß", "Piede destro", "Pie derecho", "Pé direito"}},
    {0x000F0007, {"Left foot", "Pied gauche", "Linker Fuß", "Piede sinistro", "Pie izquierdo", "Pé esquerdo"}},
    {0x000F0010, {"Special kick", "Frappe spéciale", "Spezialschuss", "Tiro speciale", "Disparo especial",
                  "Remate especial"}},
    // The controls page: the five category titles and the headings.
    {0x00380000, {"Attacking", "Attaque", "Angriff", "Attacco", "Ataque", "Ataque"}},
    {0x00380001, {"Defending", "Défense", "Verteidigung", "Difesa", "Defensa", "Defesa"}},
    {0x00380002, {"Goalkeeper", "Gardien", "Torwart", "Portiere", "Portero", "Guarda-redes"}},
    {0x00380003, {"Teammates", "Partenaires", "Mitspieler", "Compagni", "Compañeros", "Colegas"}},
    {0x00380004, {"Set pieces", "Coups de pied arrêtés", "Standards", "Calci piazzati", "Balón parado",
                  "Bolas paradas"}},
    {0x00380005, {"Moving", "Déplacements", "Bewegung", "Movimento", "Movimiento", "Movimento"}},
    {0x00380025, {"Sprinting", "Sprint", "Sprinten", "Scatto", "Carrera", "Corrida"}},
    {0x00380007, {"Passing", "Passes", "Pässe", "Passaggi", "Pases", "Passes"}},
    {0x0038002A, {"One-touch play", "Jeu en une touche", "Direktspiel", "Gioco di prima", "Juego al primer toque",
                  "Jogo ao primeiro toque"}},
    {0x00380008, {"Through balls", "Passes en profondeur", "Steilpässe", "Passaggi filtranti", "Pases al hueco",
                  "Passes em profundidade"}},
    {0x00380009, {"Crosses", "Centres", "Flanken", "Cross", "Centros", "Cruzamentos"}},
    {0x0038000A, {"Shooting", "Tirs", "Schüsse", "Tiri", "Disparos", "Remates"}},
    {0x0038000B, {"Chip shots", "Tirs lobés", "Heber", "Pallonetti", "Vaselinas", "Chapéus"}},
    {0x0038000C, {"Headers", "Jeu de tête", "Kopfbälle", "Colpi di testa", "Cabezazos", "Cabeceamentos"}},
    {0x0038000D, {"Dribbling", "Dribbles", "Dribbling", "Dribbling", "Regates", "Dribles"}},
    {0x0038000E, {"Feints", "Feintes", "Finten", "Finte", "Fintas", "Fintas"}},
    {0x0038000F, {"Shielding the ball", "Protection du ballon", "Ball abschirmen", "Protezione della palla",
                  "Proteger el balón", "Proteger a bola"}},
    {0x00380010, {"Trapping", "Contrôles", "Ballannahme", "Stop di palla", "Controles", "Receção"}},
    {0x00380011, {"Switching play", "Renversements", "Spielverlagerung", "Cambi di gioco", "Cambios de juego",
                  "Inversões de jogo"}},
    {0x00380026, {"Wall passes", "Une-deux", "Doppelpässe", "Uno-due", "Paredes", "Tabelas"}},
    {0x00380032, {"Manual passing", "Passes manuelles", "Manuelle Pässe", "Passaggi manuali", "Pases manuales",
                  "Passes manuais"}},
    {0x0038002E, {"Manual shooting", "Tirs manuels", "Manuelle Schüsse", "Tiri manuali", "Disparos manuales",
                  "Remates manuais"}},
    {0x0038002F, {"Quick restarts", "Reprises rapides", "Schnelle Fortsetzungen", "Riprese rapide",
                  "Reanudaciones rápidas", "Reinícios rápidos"}},
    {0x0038002B, {"Strategies", "Stratégies", "Strategien", "Strategie", "Estrategias", "Estratégias"}},
    {0x00380012, {"Tactics", "Tactique", "Taktik", "Tattica", "Táctica", "Tática"}},
    {0x00380013, {"Pausing", "Pause", "Pause", "Pausa", "Pausa", "Pausa"}},
    {0x00380014, {"Pressing", "Pressing", "Pressing", "Pressing", "Presión", "Pressão"}},
    {0x00380015, {"Tackling", "Tacles", "Zweikämpfe", "Contrasti", "Entradas", "Desarmes"}},
    {0x00380016, {"Sliding tackles", "Tacles glissés", "Grätschen", "Scivolate", "Entradas en plancha", "Carrinhos"}},
    {0x00380017, {"Changing player", "Changer de joueur", "Spielerwechsel", "Cambio giocatore", "Cambio de jugador",
                  "Troca de jogador"}},
    {0x00380018, {"Calling the keeper", "Sortie du gardien", "Torwart rufen", "Uscita del portiere",
                  "Salida del portero", "Saída do guarda-redes"}},
    {0x00380019, {"Offside trap", "Piège du hors-jeu", "Abseitsfalle", "Trappola del fuorigioco",
                  "Trampa del fuera de juego", "Armadilha do fora de jogo"}},
    {0x0038001A, {"Calling for the ball", "Demander le ballon", "Ball fordern", "Chiamare palla", "Pedir el balón",
                  "Pedir a bola"}},
    {0x0038001B, {"Teammate runs", "Appels des partenaires", "Laufwege der Mitspieler", "Inserimenti dei compagni",
                  "Desmarques de compañeros", "Desmarcações dos colegas"}},
    {0x0038001C, {"Free kicks", "Coups francs", "Freistöße", "Punizioni", "Tiros libres", "Livres"}},
    {0x0038001D, {"Corner kicks", "Corners", "Eckstöße", "Calci d'angolo", "Saques de esquina", "Cantos"}},
    {0x0038001E, {"Throw-ins", "Touches", "Einwürfe", "Rimesse laterali", "Saques de banda", "Lançamentos"}},
    {0x00380028, {"Penalty kicks", "Penalties", "Elfmeter", "Rigori", "Penaltis", "Penáltis"}},
    {0x00380027, {"Goal kicks", "Six mètres", "Abstöße", "Rimesse dal fondo", "Saques de puerta", "Pontapés de baliza"}},
    {0x0038001F, {"Two-man free kicks", "Coups francs à deux", "Freistöße zu zweit", "Punizioni a due",
                  "Tiros libres a dos", "Livres a dois"}},
    {0x00380029, {"Wall control", "Placement du mur", "Mauer stellen", "Controllo della barriera",
                  "Control de la barrera", "Controlo da barreira"}},
    {0x00380020, {"Penalty shoot-out", "Tirs au but", "Elfmeterschießen", "Calci di rigore", "Tanda de penaltis",
                  "Desempate por penáltis"}},
    {0x00380021, {"Goalkeeper kicks", "Dégagements du gardien", "Abschläge des Torwarts", "Rinvii del portiere",
                  "Saques del portero", "Pontapés do guarda-redes"}},
    {0x000B0049, {"Replays", "Ralentis", "Wiederholungen", "Replay", "Repeticiones", "Repetições"}},
};

// The controls page's lines: an action and the button that does it.
const char* const kActions[][kDataLanguageCount] = {
    {"Move the player", "Déplacer le joueur", "Spieler bewegen", "Muovere il giocatore", "Mover al jugador",
     "Mover o jogador"},
    {"Sprint", "Sprinter", "Sprinten", "Scattare", "Esprintar", "Correr"},
    {"Short pass", "Passe courte", "Kurzpass", "Passaggio corto", "Pase corto", "Passe curto"},
    {"Long pass", "Passe longue", "Langer Pass", "Passaggio lungo", "Pase largo", "Passe longo"},
    {"Through ball", "Passe en profondeur", "Steilpass", "Passaggio filtrante", "Pase al hueco",
     "Passe em profundidade"},
    {"Cross", "Centre", "Flanke", "Cross", "Centro", "Cruzamento"},
    {"Shoot", "Tirer", "Schießen", "Tirare", "Disparar", "Rematar"},
    {"Chip shot", "Tir lobé", "Heber", "Pallonetto", "Vaselina", "Chapéu"},
    {"Header", "Tête", "Kopfball", "Colpo di testa", "Cabezazo", "Cabeceamento"},
    {"Dribble", "Dribbler", "Dribbeln", "Dribblare", "Regatear", "Driblar"},
    {"Feint", "Feinte", "Finte", "Finta", "Finta", "Finta"},
    {"Shield the ball", "Protéger le ballon", "Ball abschirmen", "Proteggere la palla", "Proteger el balón",
     "Proteger a bola"},
    {"Trap the ball", "Contrôler le ballon", "Ball annehmen", "Stoppare la palla", "Controlar el balón",
     "Dominar a bola"},
    {"Switch play", "Renverser le jeu", "Spiel verlagern", "Cambiare gioco", "Cambiar de juego", "Inverter o jogo"},
    {"One-two", "Une-deux", "Doppelpass", "Uno-due", "Pared", "Tabela"},
    {"Press the opponent", "Presser l'adversaire", "Gegner pressen", "Pressare l'avversario", "Presionar al rival",
     "Pressionar o adversário"},
    {"Tackle", "Tacler", "Zweikampf", "Contrastare", "Entrar", "Desarmar"},
    {"Sliding tackle", "Tacle glissé", "Grätsche", "Scivolata", "Entrada en plancha", "Carrinho"},
    {"Change player", "Changer de joueur", "Spieler wechseln", "Cambiare giocatore", "Cambiar de jugador",
     "Trocar de jogador"},
    {"Call the keeper out", "Faire sortir le gardien", "Torwart herausrufen", "Far uscire il portiere",
     "Sacar al portero", "Chamar o guarda-redes"},
    {"Offside trap", "Piège du hors-jeu", "Abseitsfalle", "Trappola del fuorigioco", "Trampa del fuera de juego",
     "Armadilha do fora de jogo"},
    {"Call for the ball", "Demander le ballon", "Ball fordern", "Chiamare palla", "Pedir el balón", "Pedir a bola"},
    {"Send a teammate forward", "Lancer un partenaire", "Mitspieler schicken", "Lanciare un compagno",
     "Enviar a un compañero", "Lançar um colega"},
    {"Change strategy", "Changer de stratégie", "Strategie wechseln", "Cambiare strategia", "Cambiar de estrategia",
     "Mudar de estratégia"},
    {"Aim the kick", "Viser", "Schuss zielen", "Mirare", "Apuntar", "Apontar"},
    {"Kick power", "Puissance de frappe", "Schussstärke", "Potenza del tiro", "Potencia del tiro",
     "Potência do remate"},
    {"Move the wall", "Déplacer le mur", "Mauer bewegen", "Muovere la barriera", "Mover la barrera",
     "Mover a barreira"},
    {"Pause the match", "Mettre en pause", "Spiel pausieren", "Mettere in pausa", "Pausar el partido",
     "Pausar o jogo"},
};
// Read with the same language index as kActions, so the columns of both have to stay in the same
// order.
const char* const kButtonWord[kDataLanguageCount] = {"Button", "Bouton", "Taste", "Tasto", "Botón", "Botão"};

// The control line ids of the controls page, in the order they first
// appear in its categories.
constexpr std::uint16_t kLines[] = {
    0x0000, 0x0001, 0x0087, 0x0088, 0x0089, 0x0003, 0x0081, 0x0055, 0x0005, 0x0007, 0x0008, 0x0060, 0x006D, 0x006F,
    0x0071, 0x0072, 0x0083, 0x0074, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F, 0x0010, 0x0011, 0x0012,
    0x0013, 0x0014, 0x0015, 0x0016, 0x0017, 0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x0078, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0056, 0x0057, 0x008F, 0x008D, 0x008E, 0x0079, 0x007A,
    0x007B, 0x0027, 0x0028, 0x0029, 0x008C, 0x0090, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x005F, 0x002F, 0x0030,
    0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x005B, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x005C, 0x005D, 0x0058, 0x0059, 0x005A,
    0x008B, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x005E, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x008A};

// All or nothing: the sink is called once, after the last page has been parsed, so a page that
// fails adds no file. The error is written only on failure and has to point at a string then.
bool packLayouts(const MenuFileSink& add, std::string* error)
{
    std::vector<klvtools::MenuPackageEntry> entries;
    // Each name has to be one that pauseLayoutSource knows, so a new page needs an entry in both
    // places.
    for (const char* name : {"pause_ctrl", "pause_member", "pause_kicker", "pause_operation"}) {
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        if (!klvtools::menuLayoutParse(pauseLayoutSource(name), &list, &why)) {
            *error = std::string(name) + ": " + why;
            return false;
        }
        // A source may yield more than one layout. Each becomes an entry of its own, named after
        // the layout itself and not after the name in the loop.
        for (const klvtools::MenuLayout& l : list)
            entries.push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    }
    add(sysFileIdMenuPauseLayouts, "menu/pause066.bin",
        klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(entries)));
    return true;
}

}  // namespace

// Builds the page's source afresh on each call. A name that is none of the four gives an empty
// string and no error of its own.
std::string pauseLayoutSource(const std::string& name)
{
    if (name == "pause_ctrl")
        return pauseCtrl();
    if (name == "pause_member")
        return pauseMember();
    if (name == "pause_kicker")
        return pauseKicker();
    if (name == "pause_operation")
        return pauseOperation();
    return std::string();
}

bool addPauseFiles(const MenuFileSink& add, std::string* error) { return packLayouts(add, error); }

// Gathers the table's strings and the generated control lines by unit. Units 0x000A, 0x000B,
// 0x0044 and 0x006C also occur in the overlay texts; this function returns only the pause pages'
// share of them.
std::vector<OverlayTextUnit> pauseTextUnits(int language)
{
    // The index is used on kTexts, kActions and kButtonWord alike, so it is brought into 0 to 5
    // once, before all of them.
    if (language < 0 || language >= kDataLanguageCount)
        language = 0;
    std::map<std::uint16_t, OverlayTextUnit> units;
    // Shared by the table rows and the generated lines, so both are split the same way: 0x000C0004
    // becomes entry 0x0004 of unit 0x000C.
    const auto put = [&](std::uint32_t id, const std::string& text) {
        OverlayTextUnit& u = units[std::uint16_t(id >> 16)];
        u.unit = std::uint16_t(id >> 16);
        u.entries.push_back({std::uint16_t(id & 0xFFFF), text});
    };
    for (const Text& t : kTexts)
        put(t.id, t.text[language]);
    const std::size_t actions = sizeof kActions / sizeof kActions[0];
    for (std::size_t i = 0; i < sizeof kLines / sizeof kLines[0]; ++i) {
        const std::string line = std::string(kActions[i % actions][language]) + ": " + kButtonWord[language] + " " +
                                 std::to_string(i * 5 % 12 + 1);
        // The line ids are 16 bits wide and fill only the low half, so all of them fall into unit
        // 0x0106.
        put(0x1060000u | kLines[i], line);
    }
    std::vector<OverlayTextUnit> out;
    // Comes out by unit number, not by the order of filing: 0x0106 stands before 0x012B, although
    // the table's 0x012B was put in first.
    for (auto& [unit, u] : units)
        out.push_back(std::move(u));
    return out;
}

}  // namespace datagen
