/*
 * Builds the layouts, pictures and texts of four settings pages and of the fixed-cursor page. A
 * settings page starts as an entry in kPages, the fixed-cursor page has a function of its own, and
 * both are written out as layout source through Src. addSysPageFiles parses that source, packs and
 * compresses the result and hands it to the caller's sink, followed by a picture package where the
 * page has one. Keys and nodes are known by the order they are written in, so index sums and
 * writing order must change together. The texts leave by a separate call and meet the layouts
 * through their ids.
 */
#include "tools/datagen/datagenSysPages.h"

#include <cstdio>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A row of a settings page: its label (on the page's root, so that a page
// can colour the labels of rows it only shows) and whether it is a gauge
// of 0 to 15 (else a selector).
struct Row {
    unsigned label;
    // A gauge row gets two nodes of its own, a bar and an edit mark; a selector row gets a slot on
    // its item key instead. Changing this flag therefore shifts the node indices that follow the
    // rows.
    bool gauge = false;
};

// What differs from one settings page to the next. The strings are held as bare pointers, so they
// must outlive the page; the entries of kPages use literals. The name serves both for the lookup
// and as the layout's name in the source.
struct Page {
    const char* name;
    const char* texture;
    unsigned title;
    std::vector<Row> rows;
    // With confirm set, a second list with one item stands below the rows.
    bool confirm = true;
    // The step from row to row. The labels, the bands and the grid slot derive from it, which
    // keeps them in line; bands are 4 lower than the step, so a gap stays between rows.
    int rowHeight = 44;
};

// The source, built line by line: keys first (counted as made), then the
// nodes.
struct Src {
    // Kept apart so that a page can make keys and nodes in whatever order suits it, while the
    // finished source still has the keys in front.
    std::string keys, nodes;
    // Index of the next key. It must rise once per "key" line written, or the indices handed to
    // at() name the wrong key.
    int keyCount = 0;
    // Makes a key at the origin and moves just its quad to (x, y). Texts and slots added
    // afterwards are thus still placed from the origin, not from the quad's corner. Returns the
    // key's index for at().
    int quad(int x, int y, int w, int h, int r, int g, int b, int a, int depth = 0)
    {
        char buf[200];
        std::snprintf(buf, sizeof buf, "key 0 0 %d\npart 0 %d %d %d %d %d %d 0\n", depth, r, g, b, a, x, y);
        keys += buf;
        // Four corners in the order top left, top right, bottom left, bottom right, measured from
        // the part's place. Both buffers hold the longest values an int can print, so no line is
        // cut short.
        std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 0 0\nv 0 %d 0 0 0\nv %d %d 0 0 0\n", w, h, w, h);
        keys += buf;
        return keyCount++;
    }
    // A quad whose key (and so its node) stands at (kx, ky).
    int quadAt(int kx, int ky, int w, int h, int r, int g, int b, int a, int depth = 0)
    {
        char buf[200];
        // The place goes into the key and the part stays at 0, the reverse of quad(). What is
        // added to this key, or hung below its node, then counts from (kx, ky).
        std::snprintf(buf, sizeof buf, "key %d %d %d\npart 0 %d %d %d %d 0 0 0\n", kx, ky, depth, r, g, b, a);
        keys += buf;
        std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 0 0\nv 0 %d 0 0 0\nv %d %d 0 0 0\n", w, h, w, h);
        keys += buf;
        return keyCount++;
    }
    // Adds to the key made last, so it has to follow that key before another is made. Texts are
    // numbered by their order within the key. The id is written in decimal: 0x60001 appears in the
    // source as 393217.
    void text(unsigned id, int x, int y, int w, int h = 32)
    {
        char buf[120];
        std::snprintf(buf, sizeof buf, "text 0 %u %d %d -1 %d %d\n", id, x, y, w, h);
        keys += buf;
    }
    // Also belongs to the key made last. Slots count from 0 in the order they are added, and
    // child() names them by that number.
    void slot(const char* s) { keys += std::string(s) + "\n"; }
    // A key without a part draws nothing itself but can still carry slots or give a node its pose.
    int emptyKey()
    {
        keys += "key 0 0 0\n";
        return keyCount++;
    }
    // Starts a node; the at, anim and child lines that follow belong to it. Nodes have no counter
    // here, so the caller works out their indices from the order of these calls. The pages below
    // use kind 2 for the group, 3 for lists, 4 for items and 0 for the rest.
    void node(int kind) { nodes += "node " + std::to_string(kind) + " 0\n"; }
    void at(int key, int frame) { nodes += "at " + std::to_string(key) + " " + std::to_string(frame) + "\n"; }
    // The frames are given low to high even for a reversed animation: from 0 to 10 with reverse
    // set runs from 10 back to 0.
    void anim(int id, int from, int to, bool reverse = false)
    {
        nodes += "anim " + std::to_string(id) + " " + std::to_string(from) + " " + std::to_string(to) +
                 (reverse ? " reverse" : "") + "\n";
    }
    // The default 65535 ties the child to no slot, so its own key places it. With a slot number
    // the slot places it, and a grid slot repeats it in its cells.
    void child(int n, int slot = 65535) { nodes += "child " + std::to_string(n) + " " + std::to_string(slot) + "\n"; }
};

// Two columns inside the backdrop, which spans -440 to 440: labels from -420 to -60, the list from
// -40 to 400. kListY is the top of the first row for both.
constexpr int kListX = -40, kListY = -190, kListW = 440, kLabelX = -420, kLabelW = 360;

// The root's two keys (clear, shown) carry the title and the row labels:
// text 0 the title, text 1 + r the label of row r.
void rootKeys(Src& s, const Page& p, int* clear, int* shown)
{
    const int h = p.rowHeight;
    // Both keys get the same texts in the same order, because a text's number must mean the same
    // row whichever pose is showing. They differ in the backdrop's alpha alone. A label sits 6
    // below its band's top: row 3 at height 44 has its band at -190 + 132 = -58 and its label at
    // -52.
    for (int alpha : {0, 230}) {
        const int k = s.quad(-440, -250, 880, 520, 30, 50, 90, alpha, 2);
        s.text(p.title, -420, -240, 840);
        for (std::size_t r = 0; r < p.rows.size(); ++r)
            s.text(p.rows[r].label, kLabelX, kListY + int(r) * h + 6, kLabelW);
        (alpha == 0 ? *clear : *shown) = k;
    }
}

// A list's key: the cursor and the grid slot of its rows.
int listKey(Src& s, int y, int rows, int h)
{
    // The key stays at the origin, so the slots' x and y are page coordinates. The cursor is added
    // first and becomes slot 0, the grid becomes slot 1; the confirm item is hung on slot 1 and
    // depends on that order.
    const int k = s.emptyKey();
    char buf[160];
    std::snprintf(buf, sizeof buf, "slot 4 0 %d %d 0 %d %d param 0 copy 1", kListX, y, kListW, h);
    s.slot(buf);
    std::snprintf(buf, sizeof buf, "slot 0 0 %d %d 0 %d %d grid 1 %d", kListX, y, kListW, h * rows, rows);
    s.slot(buf);
    return k;
}

// Makes the keys, works out the node indices, then writes the nodes in exactly that order: root,
// group, list, one item per row, bar and mark for each gauge row, and at the end the confirm list
// and its item. A node added or moved needs the same change in the index sums.
std::string pageSource(const Page& p)
{
    Src s;
    const int n = int(p.rows.size());
    const int h = p.rowHeight;
    int clear = 0, shown = 0;
    rootKeys(s, p, &clear, &shown);
    const int groupKey = s.emptyKey();
    const int list0Key = listKey(s, kListY, n, h);
    // Row items: a plain band at its row, and a selector for a selector
    // row. The rows differ, so each is a child of its own (a child in the
    // grid slot would be made once per cell).
    std::vector<int> itemKeys;
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        const Row& r = p.rows[i];
        // No slot places these bands, so the key carries the row's position, stepping by the same
        // h as the grid slot. quad() would leave the node at the origin, and the selector slot,
        // bar and mark of each row would land there too.
        itemKeys.push_back(s.quadAt(kListX, kListY + int(i) * h, kListW, h - 4, 60, 80, 130, 160, 1));
        if (!r.gauge) {
            char buf[120];
            std::snprintf(buf, sizeof buf, "slot 10 0 20 2 0 %d %d param 1", kListW - 40, h - 8);
            s.slot(buf);
        }
    }
    // A gauge: one bar length per level (frame 10 x level) and an edit mark.
    std::vector<int> barKeys;
    // Level 0 still shows a sliver of 4, and each level adds 25: level 5 is 129 long and level 15
    // is 379, which from x = 16 ends at 395, inside the band's 440. The gauge rows share these
    // sixteen keys.
    for (int level = 0; level <= 15; ++level)
        barKeys.push_back(s.quad(16, 10, 4 + level * 25, h - 24, 120, 200, 240, 255, -1));
    // The mark lies just left of the band, from -8 to -2, and differs between its two keys in
    // alpha alone.
    const int markOff = s.quad(-8, 0, 6, h - 4, 250, 210, 40, 0, -1);
    const int markOn = s.quad(-8, 0, 6, h - 4, 250, 210, 40, 255, -1);
    // Leaves 20 below the last row. The sound page has six rows, so its confirm list starts at
    // -190 + 264 + 20 = 94.
    const int list1Y = kListY + n * h + 20;
    const int list1Key = p.confirm ? listKey(s, list1Y, 1, h) : -1;
    // Drawn from (0, 0) because the grid slot of the second list places it. The -1 of a page
    // without the list is not used, as the nodes that would need it are skipped under the same
    // condition.
    const int confirmKey = p.confirm ? s.quad(0, 0, kListW, h - 4, 90, 120, 60, 200, 1) : -1;
    if (p.confirm)
        s.text(0x0001002B, 20, 6, kListW - 40);

    // Node indices.
    const int group = 1, list0 = 2, firstItem = 3;
    // Extras follow the items, two indices per gauge row. On the sound page the items are 3 to 8,
    // rows 3, 4 and 5 get 9, 11 and 13 for their bars and the index after each for the mark, and
    // the confirm list and its item come out as 15 and 16.
    int next = firstItem + n;
    std::vector<int> extras(std::size_t(n), -1);
    for (int r = 0; r < n; ++r)
        if (p.rows[std::size_t(r)].gauge) {
            extras[std::size_t(r)] = next;
            next += 2;
        }
    // These two are worked out last because their nodes are written last. Without a confirm list
    // no child line refers to them.
    const int list1 = next, confirmItem = next + 1;

    // Root: 0 opens, 4 holds, 1 closes; 5 and 6 are the states a page
    // holds (both the shown pose).
    s.node(0);
    // The clear pose at frame 0 and the shown one at frame 10 make the whole fade: opening plays
    // it forwards, closing backwards, and the held states stay on frame 10.
    s.at(clear, 0);
    s.at(shown, 10);
    s.anim(0, 0, 10);
    s.anim(4, 10, 10);
    s.anim(1, 0, 10, true);
    s.anim(5, 10, 10);
    s.anim(6, 10, 10);
    // Root to group to lists to items: the rows are reached through this chain. The confirm list
    // is the group's second child, after the rows' list.
    s.child(group);
    s.node(2);
    s.at(groupKey, 0);
    s.child(list0);
    if (p.confirm)
        s.child(list1);
    s.node(3);
    s.at(list0Key, 0);
    // Children are added in row order and without a slot, so child r of the list is row r.
    for (int r = 0; r < n; ++r)
        s.child(firstItem + r);
    for (int r = 0; r < n; ++r) {
        s.node(4);
        s.at(itemKeys[std::size_t(r)], 0);
        if (extras[std::size_t(r)] >= 0) {
            // The bar is the item's first child and the mark its second, matching the order in
            // which the two nodes are written below.
            s.child(extras[std::size_t(r)]);
            s.child(extras[std::size_t(r)] + 1);
        }
    }
    for (int r = 0; r < n; ++r) {
        if (extras[std::size_t(r)] < 0)
            continue;
        // The bar: 36 falls to 0, 21 rises to 15, v + 6 rises to v and
        // 36 - v falls to v (each ends on the level's pose).
        s.node(0);
        // Frame 10 x level is the pose of that level; the ranges below rely on this spacing.
        for (int level = 0; level <= 15; ++level)
            s.at(barKeys[std::size_t(level)], level * 10);
        // The two ends stand outside the loop because each is reached from one side: 0 by falling
        // from 1, 15 by rising from 14.
        s.anim(36, 0, 10, true);
        s.anim(21, 140, 150);
        // The ids do not overlap: rises take 7 to 20, falls 22 to 35, with 21 and 36 at the ends.
        // For v = 5, animation 11 runs from frame 40 to 50 (length 104 to 129) and animation 31
        // from frame 60 back to 50 (154 to 129), so both stop at level 5.
        for (int v = 1; v <= 14; ++v) {
            s.anim(v + 6, (v - 1) * 10, v * 10);
            s.anim(36 - v, v * 10, (v + 1) * 10, true);
        }
        // The edit mark: 6 editing begins, 5 it ends.
        s.node(0);
        s.at(markOff, 0);
        s.at(markOn, 10);
        s.anim(6, 0, 10);
        s.anim(5, 0, 10, true);
    }
    if (p.confirm) {
        // Must come after the gauge nodes, as list1 was counted past them. The item hangs on slot
        // 1, a grid of a single cell, and so is made once.
        s.node(3);
        s.at(list1Key, 0);
        s.child(confirmItem, 1);
        s.node(4);
        s.at(confirmKey, 0);
    }
    return "layout " + std::string(p.name) + "\nversion 0x1001\ntexture " + p.texture + "\nfont wkm\n" + s.keys +
           s.nodes;
}

// The fixed-cursor page: text 0 the port, text 1 the team's name after its
// emblem; one
// list of 32 rows (text 0 the shirt number, text 1 the name), each with a
// position icon whose animations are the icon cells.
std::string cursorFixedSource()
{
    Src s;
    constexpr int kRows = 32, h = 16, listY = -220;
    int keys[2];
    // Text and slot order has to be equal in both keys, as the root changes between them. The name
    // starts at 48, clear of the emblem that covers 0 to 40.
    for (int i = 0; i < 2; ++i) {
        keys[i] = s.quad(-440, -260, 880, 540, 30, 50, 90, i == 0 ? 0 : 230, 2);
        s.text(0x12B0081, -420, -254, 400);
        s.text(0x12B0082, 48, -254, 372);
        // The team's emblem before its name.
        s.slot("slot 13 0 0 -262 0 40 40");
    }
    const int groupKey = s.emptyKey();
    const int listKeyIndex = s.emptyKey();
    char buf[160];
    // Cursor first, grid second, as in listKey, so the row can be hung on slot 1. The grid is 32 x
    // 16 = 512 high.
    std::snprintf(buf, sizeof buf, "slot 4 0 -300 %d 0 600 %d param 0 copy 1", listY, h);
    s.slot(buf);
    std::snprintf(buf, sizeof buf, "slot 0 0 -300 %d 0 600 %d grid 1 %d", listY, h * kRows, kRows);
    s.slot(buf);
    // One key serves the 32 rows, which is possible because they are alike: number at 30, name at
    // 100, icon at 4. 0x12B0082 is a single space in each language, so these places carry no
    // wording of their own.
    const int itemKey = s.quad(0, 0, 600, h - 2, 60, 80, 130, 140, 1);
    s.text(0x12B0082, 30, 0, 60, h);
    s.text(0x12B0082, 100, 0, 480, h);
    const int iconKey = s.quad(4, 2, 20, h - 6, 230, 230, 230, 255, -1);
    s.node(0);
    s.at(keys[0], 0);
    s.at(keys[1], 10);
    s.anim(0, 0, 10);
    s.anim(4, 10, 10);
    s.anim(1, 0, 10, true);
    // Node indices are written out by hand here: 1 group, 2 list, 3 row, 4 icon. A node put in
    // between shifts the ones after it.
    s.child(1);
    s.node(2);
    s.at(groupKey, 0);
    s.child(2);
    s.node(3);
    s.at(listKeyIndex, 0);
    // One row, made once per cell of the grid slot.
    s.child(3, 1);
    s.node(4);
    s.at(itemKey, 0);
    s.child(4);
    s.node(0);
    s.at(iconKey, 0);
    // The icon has one pose, so these animations stay on frame 0; they give the cell numbers an
    // animation id to be played by.
    for (int cell : {2, 3, 5, 6, 8, 10, 11, 12, 14, 15, 28})
        s.anim(cell, 0, 0);
    return "layout cursor_fixed\nversion 0x1001\ntexture cursor_fixed\nfont wkm\n" + s.keys + s.nodes;
}

// The title and label ids must have their wording in kTexts. The vectors make this table one that
// is built at program start, so sysPageLayoutSource should not be called from another file's
// static initialisers. The 2D page names a texture unlike its own name and has no confirm list.
const Page kPages[] = {
    {"sys_sound", "sys_sound", 0x60001,
     {{0x60040}, {0x60041}, {0x60042}, {0x60043, true}, {0x60044, true}, {0x60045, true}}},
    {"sys_other", "sys_other", 0x310009, {{0x310040}, {0x310041}}},
    {"sys_color", "sys_color", 0x310004, {{0x310042}, {0x310043}, {0x310044}, {0x310045}}},
    {"sys_2d", "sys_system", 0xF0000,
     {{0xF0010}, {0xF0011}, {0xF0012}, {0xF0013}, {0xF0014}, {0xF0015}, {0xF0016}, {0xF0017}, {0xF0018}},
     false, 44},
};

// Turns one source into one package and hands it to the sink. A source that does not parse sets
// *error, which must not be null, and adds nothing for that page.
bool addLayout(const std::string& source, sysFileId id, const std::vector<klvtools::MenuPackageEntry>& extra,
               const MenuFileSink& add, std::string* error)
{
    std::vector<klvtools::MenuLayout> list;
    std::string why;
    if (!klvtools::menuLayoutParse(source, &list, &why)) {
        *error = "settings page layout: " + why;
        return false;
    }
    std::vector<klvtools::MenuPackageEntry> entries;
    for (const klvtools::MenuLayout& l : list)
        entries.push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    // Pictures go behind the layouts in the same package.
    for (const auto& e : extra)
        entries.push_back(e);
    char file[48];
    // The name is the file's index in hex, padded to three digits: an index of 738 gives
    // menu/screen2e2.bin.
    std::snprintf(file, sizeof file, "menu/screen%03x.bin", unsigned(sysFileIdIndex(id)));
    add(id, file, klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(entries)));
    return true;
}

// A 32 x 32 picture of one opaque colour, four bytes a pixel and 4096 in total. The record carries
// the index of the package it is made for, cut to 16 bits, so the index has to stay below 65536.
Bytes plainPicture(sysFileId id, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    constexpr int n = 32;
    Bytes px(std::size_t(n) * n * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return klvtools::writeImageRecord(std::uint16_t(sysFileIdIndex(id)), 32, n, n, Bytes(1024, 0), px);
}

}  // namespace

// The fixed-cursor page is tested by name first, since it has no entry in kPages. An unknown name
// gives an empty string rather than an error, so a caller that needs a page must pass one of these
// names exactly.
std::string sysPageLayoutSource(const std::string& name)
{
    if (name == "cursor_fixed")
        return cursorFixedSource();
    for (const Page& p : kPages)
        if (name == p.name)
            return pageSource(p);
    return {};
}

// Makes eight files when all goes well: five layout packages and three picture packages. It stops
// at the first layout that fails, and what the sink received before that is not taken back.
bool addSysPageFiles(const MenuFileSink& add, std::string* error)
{
    // A name here must be one that sysPageLayoutSource knows. A texture id of 0 means that no
    // picture package is written, and the colour of such an entry is not used.
    const struct {
        const char* name;
        sysFileId layouts, textures;
        std::uint8_t r, g, b;
    } files[] = {
        {"sys_sound", sysFileIdMenuSysSoundLayouts, sysFileIdMenuSysSoundTextures, 40, 90, 80},
        {"sys_other", sysFileIdMenuSysOtherLayouts, sysFileIdMenuSysOtherTextures, 70, 60, 100},
        {"sys_color", sysFileIdMenuSysColorLayouts, sysFileIdMenuSysColorTextures, 90, 50, 60},
        // The 2D page's picture is the system menu's (729).
        {"sys_2d", sysFileIdMenuSys2dData, 0, 0, 0, 0},
        {"cursor_fixed", sysFileIdMenuCursorFixedLayouts, 0, 0, 0, 0},
    };
    for (const auto& f : files) {
        // The fixed-cursor page has no picture package of its own: its
        // picture travels with its layout.
        std::vector<klvtools::MenuPackageEntry> extra;
        if (f.layouts == sysFileIdMenuCursorFixedLayouts)
            extra.push_back({"cursor_fixed.tex", plainPicture(f.layouts, 50, 60, 90)});
        if (!addLayout(sysPageLayoutSource(f.name), f.layouts, extra, add, error))
            return false;
        // The entry's name is the layout's name with ".tex" added, which for these pages is also
        // the texture name given in kPages. Renaming one without the other would part the layout
        // from its picture.
        if (f.textures != 0) {
            char file[48];
            std::snprintf(file, sizeof file, "menu/screen%03x.bin", unsigned(sysFileIdIndex(f.textures)));
            add(f.textures, file,
                klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(
                    {{std::string(f.name) + ".tex", plainPicture(f.textures, f.r, f.g, f.b)}})));
        }
    }
    return true;
}

namespace {

using Text = DataText;

// Each entry is an id and its wording in English, French, German, Italian, Spanish and Portuguese,
// in that order. Titles and labels are tied to the layouts above by id. The choices, such as
// 0x0006002A, and the help lines, such as 0x00CD0012, appear in no layout of this file, so
// dropping one raises no error here. Language names read the same in all six columns, each in its
// own language.
const Text kTexts[] = {
    // The sound page.
    {0x00060001, {"Sound settings", "Réglages du son", "Toneinstellungen", "Impostazioni audio", "Ajustes de sonido",
                  "Definições de som"}},
    {0x00060040, {"Sound", "Son", "Ton", "Audio", "Sonido", "Som"}},
    {0x00060041, {"Output", "Sortie", "Ausgabe", "Uscita", "Salida", "Saída"}},
    {0x00060042, {"Crowd", "Public", "Publikum", "Pubblico", "Público", "Público"}},
    {0x00060043, {"Commentary volume", "Volume des commentaires", "Kommentarlautstärke", "Volume del commento",
                  "Volumen de los comentarios", "Volume dos comentários"}},
    {0x00060044, {"Music volume", "Volume de la musique", "Musiklautstärke", "Volume della musica",
                  "Volumen de la música", "Volume da música"}},
    {0x00060045, {"Effects volume", "Volume des effets", "Effektlautstärke", "Volume degli effetti",
                  "Volumen de los efectos", "Volume dos efeitos"}},
    {0x0006002A, {"Stereo", "Stéréo", "Stereo", "Stereo", "Estéreo", "Estéreo"}},
    {0x00060029, {"Mono", "Mono", "Mono", "Mono", "Mono", "Mono"}},
    {0x00060028, {"Surround", "Surround", "Surround", "Surround", "Envolvente", "Surround"}},
    {0x00060026, {"Normal", "Normal", "Normal", "Normale", "Normal", "Normal"}},
    {0x00060025, {"Quiet", "Calme", "Leise", "Tranquillo", "Tranquilo", "Calmo"}},
    {0x0006002B, {"Loud", "Fort", "Laut", "Forte", "Fuerte", "Forte"}},
    {0x00CD0012, {"Switches the sound on or off.", "Active ou coupe le son.", "Schaltet den Ton ein oder aus.",
                  "Attiva o disattiva l'audio.", "Activa o desactiva el sonido.", "Liga ou desliga o som."}},
    {0x00CD0001, {"How the sound is put out.", "Mode de sortie du son.", "Wie der Ton ausgegeben wird.",
                  "Come viene emesso l'audio.", "Cómo se emite el sonido.", "Como o som é emitido."}},
    {0x00CD000C, {"How loud the crowd sounds.", "Intensité du public.", "Wie laut das Publikum ist.",
                  "Quanto è forte il pubblico.", "Lo fuerte que suena el público.", "O volume do público."}},
    {0x00CD0007, {"The commentary's volume.", "Le volume des commentaires.", "Die Lautstärke des Kommentars.",
                  "Il volume del commento.", "El volumen de los comentarios.", "O volume dos comentários."}},
    {0x00CD0008, {"The music's volume: press to change it with left and right.",
                  "Le volume de la musique : validez puis changez-le avec gauche et droite.",
                  "Die Musiklautstärke: bestätigen und mit links und rechts ändern.",
                  "Il volume della musica: conferma e cambialo con sinistra e destra.",
                  "El volumen de la música: pulsa y cámbialo con izquierda y derecha.",
                  "O volume da música: confirma e muda-o com esquerda e direita."}},
    {0x00CD0009, {"The effects' volume: press to change it with left and right.",
                  "Le volume des effets : validez puis changez-le avec gauche et droite.",
                  "Die Effektlautstärke: bestätigen und mit links und rechts ändern.",
                  "Il volume degli effetti: conferma e cambialo con sinistra e destra.",
                  "El volumen de los efectos: pulsa y cámbialo con izquierda y derecha.",
                  "O volume dos efeitos: confirma e muda-o com esquerda e direita."}},
    // The other settings page.
    {0x00310009, {"Other settings", "Autres réglages", "Weitere Einstellungen", "Altre impostazioni",
                  "Otros ajustes", "Outras definições"}},
    {0x00310040, {"Option 1", "Option 1", "Option 1", "Opzione 1", "Opción 1", "Opção 1"}},
    {0x00310041, {"Option 2", "Option 2", "Option 2", "Opzione 2", "Opción 2", "Opção 2"}},
    {0x000200E0, {"Auto", "Auto", "Auto", "Auto", "Auto", "Auto"}},
    {0x00CA0091, {"Sets option 1.", "Règle l'option 1.", "Stellt Option 1 ein.", "Imposta l'opzione 1.",
                  "Ajusta la opción 1.", "Define a opção 1."}},
    {0x00CA0009, {"Sets option 2.", "Règle l'option 2.", "Stellt Option 2 ein.", "Imposta l'opzione 2.",
                  "Ajusta la opción 2.", "Define a opção 2."}},
    // The colour page.
    {0x00310004, {"Colour settings", "Réglages des couleurs", "Farbeinstellungen", "Impostazioni colore",
                  "Ajustes de color", "Definições de cor"}},
    {0x00310042, {"Red", "Rouge", "Rot", "Rosso", "Rojo", "Vermelho"}},
    {0x00310043, {"Green", "Vert", "Grün", "Verde", "Verde", "Verde"}},
    {0x00310044, {"Blue", "Bleu", "Blau", "Blu", "Azul", "Azul"}},
    {0x00310045, {"Brightness", "Luminosité", "Helligkeit", "Luminosità", "Brillo", "Brilho"}},
    {0x00CE0036, {"Shifts the red of the picture.", "Décale le rouge de l'image.", "Verschiebt das Rot des Bildes.",
                  "Sposta il rosso dell'immagine.", "Desplaza el rojo de la imagen.", "Desloca o vermelho da imagem."}},
    {0x00CE0037, {"Shifts the green of the picture.", "Décale le vert de l'image.", "Verschiebt das Grün des Bildes.",
                  "Sposta il verde dell'immagine.", "Desplaza el verde de la imagen.", "Desloca o verde da imagem."}},
    {0x00CE0038, {"Shifts the blue of the picture.", "Décale le bleu de l'image.", "Verschiebt das Blau des Bildes.",
                  "Sposta il blu dell'immagine.", "Desplaza el azul de la imagen.", "Desloca o azul da imagem."}},
    {0x00CE0035, {"Makes the whole picture lighter or darker.", "Éclaircit ou assombrit toute l'image.",
                  "Macht das ganze Bild heller oder dunkler.", "Schiarisce o scurisce tutta l'immagine.",
                  "Aclara u oscurece toda la imagen.", "Clareia ou escurece toda a imagem."}},
    // The 2D page.
    {0x000F0000, {"2D display", "Affichage 2D", "2D-Anzeige", "Visualizzazione 2D", "Pantalla 2D", "Ecrã 2D"}},
    {0x000F0003, {"Narrow", "Étroit", "Schmal", "Stretto", "Estrecho", "Estreito"}},
    {0x000F0004, {"Wide", "Large", "Breit", "Largo", "Ancho", "Largo"}},
    {0x000F0005, {"Full", "Complet", "Voll", "Completo", "Completo", "Completo"}},
    {0x000F0007, {"Low", "Bas", "Niedrig", "Basso", "Bajo", "Baixo"}},
    {0x000F000F, {"(players only)", "(joueurs seuls)", "(nur Spieler)", "(solo giocatori)", "(solo jugadores)",
                  "(só jogadores)"}},
    {0x000F0010, {"Radar", "Radar", "Radar", "Radar", "Radar", "Radar"}},
    {0x000F0011, {"Home dots", "Points domicile", "Punkte Heim", "Punti casa", "Puntos locales", "Pontos casa"}},
    {0x000F0012, {"Away dots", "Points extérieur", "Punkte Gast", "Punti ospiti", "Puntos visitantes",
                  "Pontos fora"}},
    {0x000F0013, {"Name panels", "Noms", "Namensfelder", "Nomi", "Nombres", "Nomes"}},
    {0x000F0014, {"Gauges", "Jauges", "Anzeigen", "Indicatori", "Indicadores", "Indicadores"}},
    {0x000F0015, {"Level panels", "Niveaux", "Stufenfelder", "Livelli", "Niveles", "Níveis"}},
    {0x000F0016, {"Clock", "Horloge", "Uhr", "Orologio", "Reloj", "Relógio"}},
    {0x000F0017, {"Score board", "Tableau des scores", "Anzeigetafel", "Tabellone", "Marcador", "Marcador"}},
    {0x000F0018, {"Lamps", "Voyants", "Lampen", "Spie", "Luces", "Luzes"}},
    {0x0044000F, {"Red", "Rouge", "Rot", "Rosso", "Rojo", "Vermelho"}},
    {0x00440010, {"Orange", "Orange", "Orange", "Arancione", "Naranja", "Laranja"}},
    {0x00440011, {"Yellow", "Jaune", "Gelb", "Giallo", "Amarillo", "Amarelo"}},
    {0x00440012, {"Green", "Vert", "Grün", "Verde", "Verde", "Verde"}},
    {0x00440013, {"Cyan", "Cyan", "Cyan", "Ciano", "Cian", "Ciano"}},
    {0x00440014, {"Blue", "Bleu", "Blau", "Blu", "Azul", "Azul"}},
    {0x00440015, {"Purple", "Violet", "Lila", "Viola", "Morado", "Roxo"}},
    {0x00440016, {"Pink", "Rose", "Rosa", "Rosa", "Rosa", "Rosa"}},
    {0x00440017, {"White", "Blanc", "Weiß", "Bianco", "Blanco", "Branco"}},
    // 0x6C000E and 0x6C000F ("On", "Off") are the cursor page's texts;
    // 0x6C000A and 0x6C000B ("On", "Off") and 0x6C0038 (a default) are
    // the stadium page's.
    // The language page.
    {0x00090000, {"Language", "Langue", "Sprache", "Lingua", "Idioma", "Idioma"}},
    {0x0009000B, {"Menu language", "Langue des menus", "Menüsprache", "Lingua dei menu", "Idioma de los menús",
                  "Idioma dos menus"}},
    {0x00060007, {"Commentary language", "Langue des commentaires", "Kommentarsprache", "Lingua del commento",
                  "Idioma de los comentarios", "Idioma dos comentários"}},
    {0x00CD000B, {"The language of the menus.", "La langue des menus.", "Die Sprache der Menüs.",
                  "La lingua dei menu.", "El idioma de los menús.", "O idioma dos menus."}},
    {0x00CD000D, {"The language of the commentary.", "La langue des commentaires.", "Die Sprache des Kommentars.",
                  "La lingua del commento.", "El idioma de los comentarios.", "O idioma dos comentários."}},
    {0x00340040, {"English", "English", "English", "English", "English", "English"}},
    {0x00340041, {"Français", "Français", "Français", "Français", "Français", "Français"}},
    {0x00340042, {"Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch"}},
    {0x00340043, {"Italiano", "Italiano", "Italiano", "Italiano", "Italiano", "Italiano"}},
    {0x00340044, {"Español", "Español", "Español", "Español", "Español", "Español"}},
    {0x003400B6, {"Português", "Português", "Português", "Português", "Português", "Português"}},
    // The fixed-cursor page.
    {0x012B0081, {"Controller %d", "Manette %d", "Controller %d", "Controller %d", "Mando %d", "Comando %d"}},
    {0x012B0082, {" ", " ", " ", " ", " ", " "}},
};

}  // namespace

// The index is passed on as it comes, so the caller has to keep it within kDataLanguages.
std::vector<OverlayTextUnit> sysPageTextUnits(int language) { return textUnitsOf(kTexts, std::size(kTexts), language); }

}  // namespace datagen
