/*
 * Writes the sources of three menu layouts as line-based text and holds their strings in six
 * languages. A builder collects each source: the header lines come first, then the keys, then the
 * nodes with their frames, moves and children. Keys and nodes are numbered by the order in which
 * they are written, and later lines refer to them by those numbers, so the order of calls is part
 * of the data. Key numbers are kept in variables, while node numbers are typed by hand in the
 * child calls. A package id picks the source to build, and the strings leave separately, one
 * language per call.
 */
#include "tools/datagen/datagenSysMenu.h"

#include <cstdio>

#include "prg/system/file/sysFileIds.h"

namespace datagen {

namespace {

// Gathers one layout source as text. It has no notion of a current node: an at, anim or child line
// belongs to the node line written last before it, so these calls must follow their own node call
// and precede the next one.
struct Src {
    std::string s;
    // The number the next key will get. It stays right as long as key lines are written through
    // key() alone; a key line passed to line() by hand would shift every later number by one.
    int keys = 0;
    // Adds the closing newline itself, so callers pass their text without one. Text with newlines
    // inside, such as a header or a quad, goes in as several lines at once.
    void line(const std::string& l) { s += l + "\n"; }
    // A key with one quad at (x, y) of w x h (none when w or h is 0) and
    // further lines (slots, texts, more parts).
    int key(int x, int y, int w, int h, int r, int g, int b, int a, const std::vector<std::string>& more = {})
    {
        // The key line opens the key; the quad and the further lines after it belong to this key
        // until the next key or node line.
        line("key 0 0 0");
        if (w > 0 && h > 0)
            line(quad(x, y, w, h, r, g, b, a));
        // The order of the further lines counts: slots are later addressed by their place in the
        // key, starting at 0.
        for (const std::string& m : more)
            line(m);
        // Returns the number before raising it, so the first key is 0. In cursorSource clear is 0,
        // shown 1, groupKey 2, list0 3, and the eleven gauge keys are 4 to 14.
        return keys++;
    }
    // One part with four corner lines, without a final newline because line() adds it. The corners
    // run along the x side first, then the y side: quad(160, 18, 40, 24, ...) gives (160, 18),
    // (200, 18), (160, 42), (200, 42). The last two numbers of a corner go from 0 to 4096 across
    // and down the quad.
    static std::string quad(int x, int y, int w, int h, int r, int g, int b, int a)
    {
        // snprintf cuts the text at 199 characters instead of overrunning the buffer. A longer
        // format needs a larger buffer, or the last corner would be lost without an error.
        char buf[200];
        std::snprintf(buf, sizeof buf, "part 0 %d %d %d %d 0 0 0\nv %d %d 0 0 0\nv %d %d 0 4096 0\nv %d %d 0 0 4096\nv %d %d 0 4096 4096",
                      r, g, b, a, x, y, x + w, y, x, y + h, x + w, y + h);
        return buf;
    }
    // Opens the next node. Its number is not written but follows from the count of node lines so
    // far, so putting a node in the middle shifts the numbers of all later ones, and the child
    // calls that name them have to change too.
    void node(int kind) { line("node " + std::to_string(kind) + " 0"); }
    // Places key k, a number returned by key(), at a frame of the current node. The moves then
    // address frames, not keys.
    void at(int k, int frame) { line("at " + std::to_string(k) + " " + std::to_string(frame)); }
    // Move id of the current node, running over the frames from one to the other; equal frames
    // hold a single picture. The extra text is appended as it is, so it must bring its own leading
    // space, as " reverse" does.
    void anim(int id, int from, int to, const char* extra = "")
    {
        line("anim " + std::to_string(id) + " " + std::to_string(from) + " " + std::to_string(to) + extra);
    }
    // Hangs node n under the current node. n may be a node written further down, as parents come
    // before their children here. The slot is a place among the parent key's slots; the default
    // 65535 is used for children that are not tied to a list cell.
    void child(int n, int slot = 65535) { line("child " + std::to_string(n) + " " + std::to_string(slot)); }
    // The window's moves: 0 open, 1 close, 2 reopen, 3 hide, 4 held.
    void windowAnims(int frames)
    {
        // Closing and hiding use the same frames as opening, played in reverse, so the page needs
        // just two keys: clear at frame 0 and shown at the last frame. The value given for frames
        // must therefore match the frame of the shown key.
        anim(0, 0, frames);
        anim(1, 0, frames, " reverse");
        anim(2, 0, frames);
        anim(3, 0, frames, " reverse");
        anim(4, frames, frames);
    }
};

// A slot line for a key. The kinds used here are 4 for a list's cursor, 0 for a cell and 10 for a
// pull-down. The extra words are joined with a space and lie outside the buffer, so their length
// is not bound by it.
std::string slot(int kind, int x, int y, int w, int h, const std::string& extra = "")
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "slot %d 0 %d %d 0 %d %d", kind, x, y, w, h);
    return std::string(buf) + (extra.empty() ? "" : " " + extra);
}

// A text line for a key. The id is written in decimal, so 0x00010001 appears as 65537. Id 0 marks
// the texts whose content differs by view, row or option and so cannot be fixed in the layout.
std::string text(unsigned id, int x, int y, int w, int h)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "text 0 %u %d %d -1 %d %d", id, x, y, w, h);
    return buf;
}

// A list's key: its cursor (drawn about the middle of row 0's frame, moving
// by the first cell's size) and one cell slot per given row corner.
std::vector<std::string> listSlots(int x, int y, int w, int frameH, int pitch, int rows, bool oneGrid)
{
    // The cursor is always slot 0 and the cells start at slot 1, which is why the rows are hung
    // with child(n, 1) and up. With x -380, y -170, w 760 and frameH 60 the cursor lies at (0,
    // -140).
    std::vector<std::string> out;
    out.push_back(slot(4, x + w / 2, y + frameH / 2, w, frameH, "param 0 copy 1"));
    // One cell slot repeated as a grid lets a single child node serve all rows, which suits lists
    // whose rows are alike. Separate slots let each row have a node of its own kind, as in the
    // cursor page's first list.
    if (oneGrid) {
        out.push_back(slot(0, x, y, w, pitch, "grid 1 " + std::to_string(rows)));
        return out;
    }
    // Rows are one pitch apart, and the pitch may exceed the frame height to leave a gap: from y
    // -170 with pitch 80 the three cells lie at -170, -90 and -10.
    for (int r = 0; r < rows; ++r)
        out.push_back(slot(0, x, y + r * pitch, w, pitch, "grid 1 1"));
    return out;
}

// "sys_cursor". Nodes: 0 the page (the window's moves, 25 held); 1 the
// choice group; 2 list 0: the gauge row (3) and the two pull-down rows (7);
// 3 the gauge: 5 + v shows level v reached from below (and levels 0-2 from
// above), 25 - v level v (3-9) reached from above; its children 4 and 5
// the decrease and increase arrows and 6 the edit mark (24 on, 23 off);
// 8 list 1 with the confirm row (9).
std::string cursorSource()
{
    // All keys are made before the first node, as the nodes need their numbers. Page and list keys
    // use coordinates about the screen's centre, while row keys start at (0, 0) because a list
    // cell places them.
    Src s;
    s.line("layout sys_cursor\nversion 0x1001\ntexture sys_cursor\nfont wkm");
    const int clear = s.key(-420, -220, 840, 440, 40, 60, 110, 0);
    const int shown = s.key(-420, -220, 840, 440, 40, 60, 110, 230);
    // A size of 0 leaves out the quad. The group and the lists draw nothing themselves, but their
    // nodes still get a key at frame 0; a list's key also carries its slots.
    const int groupKey = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    const int list0 = s.key(0, 0, 0, 0, 0, 0, 0, 0, listSlots(-380, -170, 760, 60, 80, 3, false));
    // One key per level, differing in the bar's width: 40 + 50 * v is 40 at level 0 and 540 at
    // level 10. The bar starts at x 160, so it ends at 700 at most, between the arrows at 120 and
    // 730.
    int level[11];
    for (int v = 0; v <= 10; ++v)
        level[v] = s.key(0, 0, 760, 60, 30, 40, 80, 220, {Src::quad(160, 18, 40 + 50 * v, 24, 240, 200, 60, 255)});
    // The mark reaches 4 units past the 760 x 60 row on each side. Both keys have the same shape
    // and differ in alpha alone, 0 and 90.
    const int markOff = s.key(-4, -4, 768, 68, 250, 250, 250, 0);
    const int markOn = s.key(-4, -4, 768, 68, 250, 250, 250, 90);
    const int arrowLeft = s.key(120, 18, 24, 24, 250, 250, 250, 255);
    const int arrowRight = s.key(730, 18, 24, 24, 250, 250, 250, 255);
    // Without a text of its own, because the one node made from it serves both pull-down rows. The
    // 44 high pull-down sits in the middle of the 60 high row: (60 - 44) / 2 is 8.
    const int pullRow = s.key(0, 0, 760, 60, 30, 40, 80, 220, {slot(10, 400, 8, 320, 44, "param 0")});
    const int list1 = s.key(0, 0, 0, 0, 0, 0, 0, 0, listSlots(-120, 110, 240, 60, 80, 1, false));
    const int confirm = s.key(0, 0, 240, 60, 60, 90, 150, 230, {text(0x00010001, 20, 14, 200, 32)});
    // 0 the page
    s.node(0);
    // Clear and shown have the same shape and colour with alpha 0 and 230, so the window moves
    // fade the page instead of shifting it.
    s.at(clear, 0);
    s.at(shown, 10);
    s.windowAnims(10);
    s.anim(25, 10, 10);
    s.child(1);
    // 1 the choice group
    s.node(2);
    s.at(groupKey, 0);
    s.child(2);
    s.child(8);
    // 2 list 0
    s.node(3);
    s.at(list0, 0);
    // Slot 1 takes the gauge; slots 2 and 3 share node 7. This relies on listSlots having written
    // three separate cells after the cursor.
    s.child(3, 1);
    s.child(7, 2);
    s.child(7, 3);
    // 3 the gauge
    s.node(4);
    // Level v sits at frame v, so both sets of moves below can name the frame by the level.
    for (int v = 0; v <= 10; ++v)
        s.at(level[v], v);
    // Gives the ids 5 to 15.
    for (int v = 0; v <= 10; ++v)
        s.anim(5 + v, v, v);
    // Gives the ids 22 down to 16, which fit between the gauge's 5 to 15 and the edit mark's 23
    // and 24. Level 10 needs none, since it cannot be reached from above, and levels 0 to 2 reuse
    // 5 to 7. More levels would make these ranges collide.
    for (int v = 3; v <= 9; ++v)
        s.anim(25 - v, v, v);
    s.child(4);
    s.child(5);
    s.child(6);
    // 4, 5 the arrows
    s.node(0);
    s.at(arrowLeft, 0);
    s.node(0);
    s.at(arrowRight, 0);
    // 6 the edit mark
    s.node(0);
    s.at(markOff, 0);
    s.at(markOn, 1);
    s.anim(23, 0, 0);
    s.anim(24, 1, 1);
    // 7 a pull-down row
    s.node(4);
    s.at(pullRow, 0);
    // Both moves rest on the single key, so the row looks the same in either state, yet each id
    // exists. The other list rows do likewise.
    s.anim(5, 0, 0);
    s.anim(6, 0, 0);
    // 8 list 1, 9 the confirm row
    s.node(3);
    s.at(list1, 0);
    s.child(9, 1);
    s.node(4);
    s.at(confirm, 0);
    s.anim(5, 0, 0);
    s.anim(6, 0, 0);
    return s.s;
}

// "sys_keycon_x36". Nodes: 0 the page (the window's moves; its first text
// the view's title); 1 the choice group (25 slides to the options, 26
// back); 2 list 0: eight action rows (3, the button's name its first
// text); 4 list 1: three option rows with a pull-down (5); 6 list 2: the
// last option row (7: a pull-down and the caption), whose node shows the
// option's picture (21 to 24); 8 list 3 with the confirm row (9); 10 and
// 11 the previous- and next-view arrows (5 shown, 6 hidden).
std::string keyConfigSource()
{
    // Lists 0 and 1 start at the same corner, (-400, -220), so the options take the place of the
    // action rows and the group's moves decide which side is in use.
    Src s;
    s.line("layout sys_keycon_x36\nversion 0x1001\ntexture sys_keycon\nfont wkm");
    // The title stands in both page keys at the same place, so it is there at either end of the
    // fade.
    const int clear = s.key(-440, -280, 880, 560, 40, 70, 120, 0, {text(0, -400, -270, 600, 36)});
    const int shown = s.key(-440, -280, 880, 560, 40, 70, 120, 230, {text(0, -400, -270, 600, 36)});
    const int groupButtons = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    const int groupOptions = s.key(0, 0, 0, 0, 0, 0, 0, 0);
    // Eight rows of pitch 48 from -220 end at 164, above the confirm row at 200.
    const int list0 = s.key(0, 0, 0, 0, 0, 0, 0, 0, listSlots(-400, -220, 800, 40, 48, 8, true));
    // One node serves all eight rows through the grid slot, so the button's name has id 0 here and
    // is not fixed.
    const int actionRow = s.key(0, 0, 800, 40, 30, 50, 90, 220, {text(0, 420, 4, 360, 32)});
    const int list1 = s.key(0, 0, 0, 0, 0, 0, 0, 0, listSlots(-400, -220, 800, 50, 64, 3, true));
    const int optionRow = s.key(0, 0, 800, 50, 30, 50, 90, 220, {slot(10, 440, 3, 320, 44, "param 0")});
    // The option's picture: a swatch of its own colour beside the row.
    int picture[4];
    static const int kColours[4][3] = {{200, 80, 80}, {80, 200, 80}, {80, 80, 200}, {200, 200, 80}};
    // Each picture key repeats the same list slots. The node changes keys with the option, and the
    // row hangs on slot 1 of whichever key is in force, so a picture key without the slots would
    // leave the row without its cell.
    for (int e = 0; e < 4; ++e)
        picture[e] = s.key(-400, 50, 120, 80, kColours[e][0], kColours[e][1], kColours[e][2], 255,
                           listSlots(-400, -20, 800, 50, 64, 1, true));
    // Lists 1 and 2 are separate so that this row can have a caption. List 1's rows lie at -220,
    // -156 and -92, and list 2 follows at -20.
    const int lastRow = s.key(0, 0, 800, 50, 30, 50, 90, 220,
                              {slot(10, 440, 3, 320, 44, "param 0"), text(0, 20, 60, 400, 28)});
    const int list3 = s.key(0, 0, 0, 0, 0, 0, 0, 0, listSlots(-120, 200, 240, 50, 60, 1, true));
    const int confirm = s.key(0, 0, 240, 50, 60, 90, 150, 230, {text(0x00010001, 20, 9, 200, 32)});
    // The arrows lie just outside the page, which spans -440 to 440: the previous one from -470 to
    // -446, the next one from 446 to 470.
    const int prevHidden = s.key(-470, -20, 24, 40, 250, 250, 250, 0);
    const int arrowPrev = s.key(-470, -20, 24, 40, 250, 250, 250, 255);
    const int nextHidden = s.key(446, -20, 24, 40, 250, 250, 250, 0);
    const int arrowNext = s.key(446, -20, 24, 40, 250, 250, 250, 255);
    // 0 the page
    s.node(0);
    s.at(clear, 0);
    s.at(shown, 10);
    s.windowAnims(10);
    s.child(1);
    s.child(10);
    s.child(11);
    // 1 the choice group
    s.node(2);
    s.at(groupButtons, 0);
    // Frame 0 stands for the buttons and frame 1 for the options; moves 26 and 25 hold them in
    // that order.
    s.at(groupOptions, 1);
    s.anim(25, 1, 1);
    s.anim(26, 0, 0);
    s.child(2);
    s.child(4);
    s.child(6);
    s.child(8);
    // 2, 3 list 0 and its rows
    s.node(3);
    s.at(list0, 0);
    s.child(3, 1);
    s.node(4);
    s.at(actionRow, 0);
    s.anim(5, 0, 0);
    s.anim(6, 0, 0);
    // 4, 5 list 1 and its rows
    s.node(3);
    s.at(list1, 0);
    s.child(5, 1);
    s.node(4);
    s.at(optionRow, 0);
    s.anim(5, 0, 0);
    s.anim(6, 0, 0);
    // 6, 7 list 2 (its pictures) and its row
    s.node(3);
    // Picture e sits at frame e and is held by move 21 + e, so option 2 gives move 23.
    for (int e = 0; e < 4; ++e)
        s.at(picture[e], e);
    for (int e = 0; e < 4; ++e)
        s.anim(21 + e, e, e);
    s.child(7, 1);
    s.node(4);
    s.at(lastRow, 0);
    s.anim(5, 0, 0);
    s.anim(6, 0, 0);
    // 8, 9 list 3 and the confirm row
    s.node(3);
    s.at(list3, 0);
    s.child(9, 1);
    s.node(4);
    s.at(confirm, 0);
    s.anim(5, 0, 0);
    s.anim(6, 0, 0);
    // 10, 11 the arrows
    for (const auto& [hidden, shownKey] : {std::pair{prevHidden, arrowPrev}, std::pair{nextHidden, arrowNext}}) {
        // The order of the pairs makes the previous-view arrow node 10 and the next-view arrow
        // node 11, as the page's child calls expect. Frame 0 is the hidden key, so move 5 holds
        // frame 1 and move 6 frame 0.
        s.node(0);
        s.at(hidden, 0);
        s.at(shownKey, 1);
        s.anim(5, 1, 1);
        s.anim(6, 0, 0);
    }
    return s.s;
}

// "bg_system": the system menu's background over the whole screen, a dark
// field with a lighter band behind the submenu. Node 0 fades in with 0 and
// holds with 4 (1 fades out, 5 and 6 hold).
std::string backgroundSource()
{
    Src s;
    s.line("layout bg_system\nversion 0x1001\ntexture sys_system\nfont wkm");
    // Both quads go from alpha 0 to 235 together. The band is 520 wide about the centre, from -260
    // to 260, over the full height.
    const int clear = s.key(-640, -360, 1280, 720, 16, 24, 48, 0, {Src::quad(-260, -360, 520, 720, 40, 56, 96, 0)});
    const int shown = s.key(-640, -360, 1280, 720, 16, 24, 48, 235, {Src::quad(-260, -360, 520, 720, 40, 56, 96, 235)});
    s.node(0);
    s.at(clear, 0);
    s.at(shown, 10);
    // Written out instead of through windowAnims, because the set differs: there are no moves 2
    // and 3, and 5 and 6 hold the shown frame as 4 does.
    s.anim(0, 0, 10);
    s.anim(4, 10, 10);
    s.anim(1, 0, 10, " reverse");
    s.anim(5, 10, 10);
    s.anim(6, 10, 10);
    return s.s;
}

// Each row is a text id and its strings in the fixed order English, French, German, Italian,
// Spanish, Portuguese. The rows are grouped by page, not sorted by id. On and Off occur twice
// under different ids and in opposite order: 0x006C000E is On and 0x006C000F Off, but 0x00050025
// is Off and 0x00050026 On.
const DataText kTexts[] = {
    // The system menu: its title, entries and their help.
    {0x012C009B, {"System settings", "Réglages système", "Systemeinstellungen", "Impostazioni di sistema",
                  "Ajustes del sistema", "Definições do sistema"}},
    {0x0031000C, {"Controller settings", "Réglages des manettes", "Controller-Einstellungen",
                  "Impostazioni controller", "Ajustes de mandos", "Definições dos comandos"}},
    {0x0031000A, {"2D display", "Affichage 2D", "2D-Anzeige", "Visualizzazione 2D", "Pantalla 2D", "Ecrã 2D"}},
    {0x003500C9, {"Saved data", "Données sauvegardées", "Gespeicherte Daten", "Dati salvati", "Datos guardados",
                  "Dados guardados"}},
    {0x00CE003D, {"Set up each controller.", "Réglez chaque manette.", "Jeden Controller einstellen.",
                  "Imposta ogni controller.", "Configura cada mando.", "Configure cada comando."}},
    {0x00CE003F, {"Choose what the match screen shows.", "Choisissez ce qu'affiche l'écran du match.",
                  "Wählen Sie, was der Spielbildschirm zeigt.", "Scegli cosa mostra la schermata della partita.",
                  "Elige lo que muestra la pantalla del partido.", "Escolha o que o ecrã do jogo mostra."}},
    {0x00C8001B, {"Set the sound levels.", "Réglez les niveaux sonores.", "Lautstärken einstellen.",
                  "Imposta i livelli audio.", "Ajusta los niveles de sonido.", "Ajuste os níveis de som."}},
    {0x00CE003C, {"Change other settings.", "Modifiez d'autres réglages.", "Weitere Einstellungen ändern.",
                  "Modifica altre impostazioni.", "Cambia otros ajustes.", "Altere outras definições."}},
    {0x00CE0034, {"Adjust the colours of the screen.", "Réglez les couleurs de l'écran.",
                  "Bildschirmfarben anpassen.", "Regola i colori dello schermo.", "Ajusta los colores de la pantalla.",
                  "Ajuste as cores do ecrã."}},
    {0x00CE0042, {"Save or load your data.", "Sauvegardez ou chargez vos données.", "Daten speichern oder laden.",
                  "Salva o carica i dati.", "Guarda o carga tus datos.", "Guarde ou carregue os dados."}},
    {0x00CD0011, {"Choose the language of menus and commentary.", "Choisissez la langue des menus et des commentaires.",
                  "Sprache von Menüs und Kommentar wählen.", "Scegli la lingua di menu e telecronaca.",
                  "Elige el idioma de menús y comentarios.", "Escolha o idioma dos menus e dos comentários."}},
    // The port pages.
    {0x0064002B, {"Controller", "Manette", "Controller", "Controller", "Mando", "Comando"}},
    {0x00310003, {"Cursor settings", "Réglages du curseur", "Cursor-Einstellungen", "Impostazioni cursore",
                  "Ajustes del cursor", "Definições do cursor"}},
    {0x00050000, {"Key configuration", "Configuration des touches", "Tastenbelegung", "Configurazione tasti",
                  "Configuración de botones", "Configuração de botões"}},
    {0x00CE0039, {"Set how the cursor changes players.", "Réglez le changement de joueur du curseur.",
                  "Einstellen, wie der Cursor Spieler wechselt.", "Imposta come il cursore cambia giocatore.",
                  "Ajusta cómo el cursor cambia de jugador.", "Defina como o cursor muda de jogador."}},
    {0x00CE0003, {"Choose the button of each action.", "Choisissez la touche de chaque action.",
                  "Taste für jede Aktion wählen.", "Scegli il tasto di ogni azione.", "Elige el botón de cada acción.",
                  "Escolha o botão de cada ação."}},
    // The cursor page.
    {0x0001000D, {"Controller 1", "Manette 1", "Controller 1", "Controller 1", "Mando 1", "Comando 1"}},
    {0x0001000E, {"Controller 2", "Manette 2", "Controller 2", "Controller 2", "Mando 2", "Comando 2"}},
    {0x0001000F, {"Controller 3", "Manette 3", "Controller 3", "Controller 3", "Mando 3", "Comando 3"}},
    {0x00010010, {"Controller 4", "Manette 4", "Controller 4", "Controller 4", "Mando 4", "Comando 4"}},
    {0x0001000B, {"Computer", "Ordinateur", "Computer", "Computer", "Ordenador", "Computador"}},
    {0x006C000E, {"On", "Activé", "An", "Attivo", "Activado", "Ligado"}},
    {0x006C000F, {"Off", "Désactivé", "Aus", "Disattivo", "Desactivado", "Desligado"}},
    {0x00CE0044, {"Set the cursor level.", "Réglez le niveau du curseur.", "Cursorstufe einstellen.",
                  "Imposta il livello del cursore.", "Ajusta el nivel del cursor.", "Ajuste o nível do cursor."}},
    {0x00CE0045, {"Show the cursor name.", "Afficher le nom du curseur.", "Cursornamen zeigen.",
                  "Mostra il nome del cursore.", "Mostrar el nombre del cursor.", "Mostrar o nome do cursor."}},
    {0x00CE0046, {"Choose who the cursor follows.", "Choisissez qui suit le curseur.", "Wählen, wem der Cursor folgt.",
                  "Scegli chi segue il cursore.", "Elige a quién sigue el cursor.", "Escolha quem o cursor segue."}},
    {0x00CE0047, {"Level 0: the cursor stays on one player.", "Niveau 0 : le curseur reste sur un joueur.",
                  "Stufe 0: Der Cursor bleibt bei einem Spieler.", "Livello 0: il cursore resta su un giocatore.",
                  "Nivel 0: el cursor se queda en un jugador.", "Nível 0: o cursor fica num jogador."}},
    {0x00CE0048, {"Level 1: you change players yourself.", "Niveau 1 : vous changez de joueur vous-même.",
                  "Stufe 1: Sie wechseln selbst.", "Livello 1: cambi tu il giocatore.",
                  "Nivel 1: cambias de jugador tú mismo.", "Nível 1: muda de jogador você mesmo."}},
    {0x00CE0049, {"Level 2: the cursor helps a little.", "Niveau 2 : le curseur aide un peu.",
                  "Stufe 2: Der Cursor hilft ein wenig.", "Livello 2: il cursore aiuta un po'.",
                  "Nivel 2: el cursor ayuda un poco.", "Nível 2: o cursor ajuda um pouco."}},
    {0x00CE004A, {"Higher levels: the cursor changes players by itself.",
                  "Niveaux supérieurs : le curseur change de joueur seul.",
                  "Höhere Stufen: Der Cursor wechselt selbst.", "Livelli alti: il cursore cambia da solo.",
                  "Niveles altos: el cursor cambia solo.", "Níveis altos: o cursor muda sozinho."}},
    // The key configuration page.
    {0x00050013, {"Button set A", "Jeu de touches A", "Tastensatz A", "Set di tasti A", "Juego de botones A",
                  "Conjunto de botões A"}},
    {0x00050014, {"Button set B", "Jeu de touches B", "Tastensatz B", "Set di tasti B", "Juego de botones B",
                  "Conjunto de botões B"}},
    {0x00310002, {"Options", "Options", "Optionen", "Opzioni", "Opciones", "Opções"}},
    {0x0005000E, {"Type 1", "Type 1", "Typ 1", "Tipo 1", "Tipo 1", "Tipo 1"}},
    {0x0005000F, {"Type 2", "Type 2", "Typ 2", "Tipo 2", "Tipo 2", "Tipo 2"}},
    {0x00050010, {"Type 3", "Type 3", "Typ 3", "Tipo 3", "Tipo 3", "Tipo 3"}},
    {0x00050011, {"Type 4", "Type 4", "Typ 4", "Tipo 4", "Tipo 4", "Tipo 4"}},
    {0x00050012, {"Type 5", "Type 5", "Typ 5", "Tipo 5", "Tipo 5", "Tipo 5"}},
    {0x00670024, {"Stick response", "Réponse du stick", "Stick-Verhalten", "Risposta dello stick",
                  "Respuesta del stick", "Resposta do stick"}},
    {0x00050025, {"Off", "Désactivé", "Aus", "Disattivo", "Desactivado", "Desligado"}},
    {0x00050026, {"On", "Activé", "An", "Attivo", "Activado", "Ligado"}},
    {0x0005002F, {"Reset", "Réinitialiser", "Zurücksetzen", "Ripristina", "Restablecer", "Repor"}},
    {0x00CC0000, {"Pick an action to move its button.", "Choisissez une action pour déplacer sa touche.",
                  "Aktion wählen, um ihre Taste zu verschieben.", "Scegli un'azione per spostarne il tasto.",
                  "Elige una acción para mover su botón.", "Escolha uma ação para mover o botão."}},
    {0x00CC0001, {"Drop it on the action to exchange with.", "Déposez-la sur l'action à échanger.",
                  "Auf der Aktion ablegen, mit der getauscht wird.", "Rilascialo sull'azione da scambiare.",
                  "Suéltalo en la acción con la que cambiar.", "Largue na ação a trocar."}},
    {0x00CC0002, {"Type 1 of option A.", "Type 1 de l'option A.", "Typ 1 der Option A.", "Tipo 1 dell'opzione A.",
                  "Tipo 1 de la opción A.", "Tipo 1 da opção A."}},
    {0x00CC0003, {"Type 2 of option A.", "Type 2 de l'option A.", "Typ 2 der Option A.", "Tipo 2 dell'opzione A.",
                  "Tipo 2 de la opción A.", "Tipo 2 da opção A."}},
    {0x00CC0004, {"Type 3 of option A.", "Type 3 de l'option A.", "Typ 3 der Option A.", "Tipo 3 dell'opzione A.",
                  "Tipo 3 de la opción A.", "Tipo 3 da opção A."}},
    {0x00CC0005, {"Type 4 of option A.", "Type 4 de l'option A.", "Typ 4 der Option A.", "Tipo 4 dell'opzione A.",
                  "Tipo 4 de la opción A.", "Tipo 4 da opção A."}},
    {0x00CC0006, {"Type 5 of option A.", "Type 5 de l'option A.", "Typ 5 der Option A.", "Tipo 5 dell'opzione A.",
                  "Tipo 5 de la opción A.", "Tipo 5 da opção A."}},
    {0x00CC0008, {"Vibration.", "Vibration.", "Vibration.", "Vibrazione.", "Vibración.", "Vibração."}},
    {0x00CC000B, {"This button cannot be moved there.", "Cette touche ne peut pas aller ici.",
                  "Diese Taste kann nicht dorthin.", "Questo tasto non può andare lì.",
                  "Este botón no puede ir ahí.", "Este botão não pode ir para aí."}},
    {0x00CC000C, {"Option B.", "Option B.", "Option B.", "Opzione B.", "Opción B.", "Opção B."}},
    {0x00CC000E, {"Reset the buttons to which preset?", "Réinitialiser les touches avec quel préréglage ?",
                  "Tasten auf welche Vorgabe zurücksetzen?", "Ripristinare i tasti con quale preimpostazione?",
                  "¿Restablecer los botones a qué ajuste?", "Repor os botões com que predefinição?"}},
    {0x00CC000F, {"Stick type 1.", "Stick type 1.", "Stick Typ 1.", "Stick tipo 1.", "Stick tipo 1.", "Stick tipo 1."}},
    {0x00CC0010, {"Stick type 2.", "Stick type 2.", "Stick Typ 2.", "Stick tipo 2.", "Stick tipo 2.", "Stick tipo 2."}},
    {0x00CC0011, {"Stick type 3.", "Stick type 3.", "Stick Typ 3.", "Stick tipo 3.", "Stick tipo 3.", "Stick tipo 3."}},
    {0x00CC0012, {"Stick type 4.", "Stick type 4.", "Stick Typ 4.", "Stick tipo 4.", "Stick tipo 4.", "Stick tipo 4."}},
    {0x00CC0016, {"Option A.", "Option A.", "Option A.", "Opzione A.", "Opción A.", "Opção A."}},
    {0x00CC0017, {"How the stick answers.", "Comment le stick répond.", "Wie der Stick reagiert.",
                  "Come risponde lo stick.", "Cómo responde el stick.", "Como o stick responde."}},
    {0x00CB000C, {"Confirm the settings.", "Confirmez les réglages.", "Einstellungen bestätigen.",
                  "Conferma le impostazioni.", "Confirma los ajustes.", "Confirme as definições."}},
    // The saved-data entry.
    {0x00030003, {"Save", "Sauvegarder", "Speichern", "Salva", "Guardar", "Guardar"}},
    {0x00030004, {"Load", "Charger", "Laden", "Carica", "Cargar", "Carregar"}},
    {0x00CB0006, {"Save your data.", "Sauvegardez vos données.", "Daten speichern.", "Salva i dati.",
                  "Guarda tus datos.", "Guarde os dados."}},
    {0x00CB0005, {"Load your data.", "Chargez vos données.", "Daten laden.", "Carica i dati.", "Carga tus datos.",
                  "Carregue os dados."}},
};

}  // namespace

// Picks the source by the package id and builds it anew on each call.
std::string sysMenuLayoutSource(std::uint32_t layoutPackage)
{
    if (layoutPackage == sysFileIdMenuSysCursorLayouts)
        return cursorSource();
    if (layoutPackage == sysFileIdMenuSysKeyConLayouts)
        return keyConfigSource();
    if (layoutPackage == sysFileIdMenuSystemLayouts)
        return backgroundSource();
    // An empty string tells the caller that the package is none of the three layouts.
    return {};
}

// Hands over the whole table for one language. The row count comes from the array's size, so a new
// row needs no other change; this works because kTexts is a true array and not a pointer. The
// language is passed on without a range check here.
std::vector<OverlayTextUnit> sysMenuTextUnits(int language)
{
    return textUnitsOf(kTexts, sizeof kTexts / sizeof kTexts[0], language);
}

}  // namespace datagen
