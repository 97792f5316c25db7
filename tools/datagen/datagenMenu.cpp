/*
 * Turns layout sources, text lists and generated pictures into compressed menu files and hands
 * each to a sink with its id and name. Layout text is parsed and written as .opd entries; entries
 * are gathered into a package block, which is then deflated. Texts start from one common file,
 * take in the generated texts of a language and become .str entries grouped by package.
 * addMenuFiles makes the main set and checks the texts of all languages against the two fonts,
 * while addLanguageTextFiles makes just two text packages for one language. A failure returns
 * false with a message in error.
 */
#include "tools/datagen/datagenMenu.h"
#include "tools/datagen/datagenSysPages.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "prg/system/file/sysFileIds.h"
#include "tools/datagen/datagenFont.h"
#include "tools/datagen/datagenFormation.h"
#include "tools/datagen/datagenOverlayTexts.h"
#include "tools/datagen/datagenPause.h"
#include "tools/datagen/datagenPlayerSetting.h"
#include "tools/datagen/datagenStadiumSelect.h"
#include "tools/datagen/datagenSysMenu.h"
#include "tools/datagen/datagenTeamSelect.h"
#include "tools/datagen/datagenTitle.h"
#include "tools/datagen/datagenUniform.h"
#include "tools/lib/klvGlyphCheck.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sets error only when the file can't be opened, and then leaves out untouched.
bool readText(const std::string& path, std::string* out, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    *out = s.str();
    return true;
}

// path serves only to label the error message; the layouts come from text. Parsing finishes before
// the first entry is appended, so a failed parse leaves out as it was, and a good one adds to what
// out already holds.
bool sourceLayouts(const std::string& text, const std::string& path, std::vector<klvtools::MenuPackageEntry>* out,
                   std::string* error)
{
    std::string why;
    std::vector<klvtools::MenuLayout> list;
    if (!klvtools::menuLayoutParse(text, &list, &why)) {
        *error = path + ": " + why;
        return false;
    }
    for (const klvtools::MenuLayout& l : list)
        out->push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    return true;
}

// Does for a file what sourceLayouts does for a string. Entries are named after the layouts, not
// the file, so one source file can yield several .opd entries.
bool layouts(const std::string& path, std::vector<klvtools::MenuPackageEntry>* out, std::string* error)
{
    std::string text, why;
    if (!readText(path, &text, error))
        return false;
    std::vector<klvtools::MenuLayout> list;
    if (!klvtools::menuLayoutParse(text, &list, &why)) {
        *error = path + ": " + why;
        return false;
    }
    for (const klvtools::MenuLayout& l : list)
        out->push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    return true;
}

// A 64 x 64 picture of four tinted quarters with a light border, so that
// the parts that sample it show where they lie.
Bytes picture(std::uint16_t id, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    constexpr int n = 64;
    Bytes pixels(std::size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixels lie row by row with four bytes each, so x = 2, y = 1 starts at byte (64 + 2)
            // * 4 = 264.
            std::uint8_t* p = &pixels[(std::size_t(y) * n + std::size_t(x)) * 4];
            const bool edge = x == 0 || y == 0 || x == n - 1 || y == n - 1;
            // The quarters get 0, 24, 48 and 72 added, counted left to right and then down. With r
            // = 40 the red values are 40, 64, 88 and 112; the min below stops a bright tint from
            // wrapping round in the byte.
            const int shade = ((x / 32) + (y / 32) * 2) * 24;
            p[0] = edge ? 255 : std::uint8_t(std::min(255, r + shade));
            p[1] = edge ? 255 : std::uint8_t(std::min(255, g + shade));
            p[2] = edge ? 255 : std::uint8_t(std::min(255, b + shade));
            p[3] = 255;
        }
    return klvtools::writeImageRecord(id, 32, n, n, {}, pixels);
}

// "package ID", "unit N NAME", then "ID text" lines.
struct TextUnitSource {
    std::uint16_t unit = 0;
    // Empty as long as no unit is open; the flush in readTexts relies on this.
    std::string name;
    std::vector<std::pair<std::uint16_t, std::string>> entries;
};
using TextSources = std::map<sysFileId, std::vector<TextUnitSource>>;

// Reads the text list line by line, carrying the current package and unit along as state. Units
// are added to out as they close, so after a failure out may already hold some of them.
bool readTexts(const std::string& path, TextSources* out, std::string* error)
{
    std::string text;
    if (!readText(path, &text, error))
        return false;
    std::istringstream in(text);
    std::string line;
    sysFileId package = 0;
    TextUnitSource current;
    int lineNo = 0;
    // Files the open unit under the current package and starts a blank one. Without a name there
    // is no unit to file, so entries that stand before a first "unit" line are dropped.
    auto flush = [&]() {
        if (!current.name.empty())
            (*out)[package].push_back(current);
        current = TextUnitSource();
    };
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            // Only a '#' in the first column marks a comment. A line of nothing but spaces isn't
            // skipped: it has no number to read, so stoul throws and the file is rejected.
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream w(line);
            std::string first;
            w >> first;
            if (first == "package") {
                // The flush must come before package changes, or the last unit of the old package
                // would be filed under the new one.
                flush();
                std::string v;
                w >> v;
                package = sysFileId(std::stoul(v, nullptr, 0));
            } else if (first == "unit") {
                flush();
                std::string v;
                w >> v >> current.name;
                // Base 0 lets stoul take decimal, hexadecimal with 0x and octal with a leading 0:
                // "0x3F" is unit 63 and "010" is 8. The number has to fit 16 bits, as the cast
                // keeps no more.
                current.unit = std::uint16_t(std::stoul(v, nullptr, 0));
            } else {
                std::string rest;
                std::getline(w, rest);
                // Spaces between id and text are dropped, while those inside and after the text
                // stay. An id on its own is valid and gives an empty text.
                const auto start = rest.find_first_not_of(' ');
                current.entries.push_back({std::uint16_t(std::stoul(first, nullptr, 0)),
                                           start == std::string::npos ? "" : rest.substr(start)});
            }
        }
    } catch (const std::exception& e) {
        *error = path + ": line " + std::to_string(lineNo) + ": " + e.what();
        return false;
    }
    // The last unit has no following line to close it.
    flush();
    return true;
}

// The overlay texts of a language go into the unit of their number where
// the common texts have one, else into a unit of their own in the common
// language texts.
void mergeOverlayTexts(TextSources* sources, int language)
{
    // The order of these lists matters: when two of them hold the same unit and id, the later one
    // wins, because the merge below overwrites.
    std::vector<OverlayTextUnit> all = overlayTextUnits(language);
    for (OverlayTextUnit& u : pauseTextUnits(language))
        all.push_back(std::move(u));
    for (OverlayTextUnit& t : titleTextUnits(language))
        all.push_back(std::move(t));
    for (OverlayTextUnit& t : uniformTextUnits(language))
        all.push_back(std::move(t));
    for (OverlayTextUnit& t : playerSettingTextUnits(language))
        all.push_back(std::move(t));
    for (OverlayTextUnit& t : stadiumTextUnits(language))
        all.push_back(std::move(t));
    for (OverlayTextUnit& t : teamSelectTextUnits(language))
        all.push_back(std::move(t));
    for (OverlayTextUnit& t : formationTextUnits(language))
        all.push_back(std::move(t));
    for (OverlayTextUnit& t : sysMenuTextUnits(language))
        all.push_back(std::move(t));
    for (OverlayTextUnit& t : sysPageTextUnits(language))
        all.push_back(std::move(t));
    for (const OverlayTextUnit& o : all) {
        // The search is made anew for each overlay unit, so it also finds units added by an
        // earlier pass. If several packages hold the number, the first in id order is used.
        TextUnitSource* target = nullptr;
        for (auto& [package, units] : *sources)
            for (TextUnitSource& u : units)
                if (u.unit == o.unit && target == nullptr)
                    target = &u;
        if (target == nullptr) {
            // Creates the package if the common texts have none. Two overlay units numbered 63
            // thus end up in a single "game_unit063".
            auto& units = (*sources)[sysFileIdMenuLangTexts];
            char name[32];
            std::snprintf(name, sizeof name, "game_unit%03u", unsigned(o.unit));
            units.push_back({o.unit, name, {}});
            // push_back can move the units, so the pointer is taken afterwards and used only until
            // the next round.
            target = &units.back();
        }
        for (const auto& e : o.entries) {
            // A generated text takes the place of a common one of its id.
            bool replaced = false;
            for (auto& have : target->entries)
                if (have.first == e.first && !replaced) {
                    // The text is replaced in place, so the entry keeps its position in the unit;
                    // ids not found are appended at the end.
                    have.second = e.second;
                    replaced = true;
                }
            if (!replaced)
                target->entries.push_back(e);
        }
    }
}

// The layout of a transition archive in the source form: `nodes` nodes,
// the root of each display form holding the capture node as its child (or
// being it). Every node fades a full-screen quad in with animation 0 over
// 20 frames, holds with 4 and fades out with 1.
std::string transitionSource(std::uint32_t index, int nodes, int rootWide, int root43, int capWide, int cap43)
{
    // rootWide and root43 are the root nodes of the two display forms, capWide and cap43 their
    // capture nodes. A capture index of -1 matches no node, so that form has no capture.
    char name[32];
    // Worked out from the index alone, so an archive keeps its colour from run to run: 0x415 gives
    // 145, 155, 205. The moduli hold r and g below 200 and b below 220, inside a byte.
    std::snprintf(name, sizeof name, "trans%03x", unsigned(index));
    // A colour of its own for each archive, so that kinds can be told apart.
    const int r = 40 + int(index * 37 % 160), g = 40 + int(index * 71 % 160), b = 60 + int(index * 13 % 160);
    std::string s = "layout " + std::string(name) + "\nversion 0x1001\ntexture KV00\nfont wkm\n";
    // Appends one part of 1280 by 720 units centred on the origin. A plain cover keeps its texture
    // coordinates at 0, while the picture form runs them from 0 to 4096 across the quad.
    const auto quad = [&](int red, int green, int blue, int alpha, bool picture) {
        s += "part 0 " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue) + " " +
             std::to_string(alpha) + " 0 0 0\n";
        const int u1 = picture ? 4096 : 0, v1 = picture ? 4096 : 0;
        s += "v -640 -360 0 0 0\n";
        s += "v 640 -360 0 " + std::to_string(u1) + " 0\n";
        s += "v -640 360 0 0 " + std::to_string(v1) + "\n";
        s += "v 640 360 0 " + std::to_string(u1) + " " + std::to_string(v1) + "\n";
    };
    // Keys 0, 1: the cover, clear and opaque; 2, 3: the captured picture;
    // 4: empty (nodes no display form uses).
    s += "key 0 0 100\n";
    // Nodes refer to keys by number, so the order of these five blocks is fixed: "at 2 0" below
    // means the third one.
    quad(r, g, b, 0, false);
    s += "key 0 0 100\n";
    quad(r, g, b, 255, false);
    s += "key 0 0 110\n";
    quad(255, 255, 255, 0, true);
    s += "key 0 0 110\n";
    quad(255, 255, 255, 255, true);
    s += "key 0 0 0\n";
    for (int n = 0; n < nodes; ++n) {
        // A node can be both root and capture, as with 0x432, where nodes 0 and 1 are each both.
        const bool capture = n == capWide || n == cap43;
        const bool root = n == rootWide || n == root43;
        s += "node 0 0\n";
        // Nodes outside both display forms still have to be written, or the numbers of those after
        // them would shift. They get the empty key and no animation.
        if (!root && !capture) {
            s += "at 4 0\n";
            continue;
        }
        // Capture is tested first, so a node that is both shows the picture and not the tinted
        // cover. Either way the clear key stands at frame 0 and the opaque one at frame 20.
        s += capture ? "at 2 0\nat 3 20\n" : "at 0 0\nat 1 20\n";
        // Animation 4 starts and ends on frame 20, which holds the opaque state; animation 1 runs
        // the opening frames backwards.
        s += "anim 0 0 20\nanim 4 20 20\nanim 1 0 20 reverse\n";
        const int child = n == rootWide ? capWide : (n == root43 ? cap43 : -1);
        // A node that is its own capture must not become its own child, and -1 means there is none
        // to link. With 8 nodes, root 3 links to 2 and root 7 to 6.
        if (child >= 0 && child != n)
            s += "child " + std::to_string(child) + " 65535\n";
    }
    return s;
}

// A stand-in layout for a screen package whose screen comes later: one
// tinted panel with the animations every window plays (0 open, 4 hold, 1
// close, 5 and 6 the states).
std::string panelSource(const std::string& name, const std::string& texture, int r, int g, int b)
{
    std::string s = "layout " + name + "\nversion 0x1001\ntexture " + texture + "\nfont wkm\n";
    // Makes key 0 invisible and key 1 nearly opaque, with the same shape, so that going from one
    // to the other changes only the alpha.
    for (int alpha : {0, 230}) {
        s += "key 0 0 0\npart 0 " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
             std::to_string(alpha) + " 0 0 0\n";
        s += "v -400 -220 0 0 0\nv 400 -220 0 4096 0\nv -400 220 0 0 4096\nv 400 220 0 4096 4096\n";
    }
    // Frame 0 uses the clear key and frame 10 the visible one. Animations 4, 5 and 6 all rest on
    // frame 10, so the two states look the same as the open panel.
    s += "node 0 0\nat 0 0\nat 1 10\nanim 0 0 10\nanim 4 10 10\nanim 1 0 10 reverse\nanim 5 10 10\nanim 6 10 10\n";
    return s;
}

using MenuPackSink =
    std::function<void(sysFileId id, const std::string& name, const std::vector<klvtools::MenuPackageEntry>& e)>;

// The screens' packages: the system settings and system menu from their
// sources under data/menu/, pictures for the texture packages and stand-in
// panels for the layouts of screens that come later.
bool addScreenPackages(const std::string& folder, const MenuPackSink& pack, std::string* error)
{
    using Entries = std::vector<klvtools::MenuPackageEntry>;
    // The system settings and the system menu, from their sources.
    const std::pair<sysFileId, const char*> sources[] = {
        {sysFileIdMenuSysCursorLayouts, "sys_cursor"}, {sysFileIdMenuSysKeyConLayouts, "sys_keycon"},
        {sysFileIdMenuSystemLayouts, "bg_system"}};
    for (const auto& [id, name] : sources) {
        Entries e;
        // The controller pages' layouts are generated.
        const std::string generated = sysMenuLayoutSource(id);
        // A package with a generated source uses that, and its name serves only as a label for
        // errors. An empty string means that the layouts are read from the .layout file.
        if (!generated.empty() ? !sourceLayouts(generated, name, &e, error)
                               : !layouts(folder + "/" + name + ".layout", &e, error))
            return false;
        // Goes into the same package as the system layouts, so it has to be appended before pack
        // takes the entries.
        if (id == sysFileIdMenuSystemLayouts && !appendBgExhibition(&e, error))
            return false;
        char file[48];
        std::snprintf(file, sizeof file, "menu/screen%03x.bin", unsigned(sysFileIdIndex(id)));
        pack(id, file, e);
    }
    const std::tuple<sysFileId, const char*, std::uint8_t, std::uint8_t, std::uint8_t> pictures[] = {
        {sysFileIdMenuSysCursorTextures, "sys_cursor.tex", 40, 60, 110},
        {sysFileIdMenuSysKeyConTextures, "sys_keycon.tex", 40, 70, 120},
        {sysFileIdMenuSystemTextures, "sys_system.tex", 30, 50, 90},
        {sysFileIdMenuEnvTextures, "env_setting.tex", 30, 70, 50},
        {sysFileIdMenuFlowTextures, "exhibition.tex", 60, 40, 90},
        {sysFileIdMenuSelectTextures, "select.tex", 50, 50, 100},
        {sysFileIdMenuTeamTextures, "team_select.tex", 40, 80, 60},
        {sysFileIdMenuUniformATextures, "uniform_a.tex", 80, 40, 40}};
    for (const auto& [id, name, r, g, b] : pictures) {
        char file[48];
        // These names carry the whole id in at least seven hex digits, where the layout packages
        // use only the index part.
        std::snprintf(file, sizeof file, "menu/screen%07x.bin", unsigned(id));
        // The entry name is the texture's name, and the image record inside gets the index part of
        // the package id.
        Entries e = {{name, picture(std::uint16_t(sysFileIdIndex(id)), r, g, b)}};
        // The formation editor's pictures share the environment page's package.
        if (id == sysFileIdMenuEnvTextures)
            for (klvtools::MenuPackageEntry& t : formationTextureEntries())
                e.push_back({t.name, std::move(t.data)});
        pack(id, file, e);
    }
    // The layouts of the screens that come later: a stand-in panel each,
    // named after its package.
    const std::pair<sysFileId, const char*> panels[] = {
        {sysFileIdMenuTeamLayouts, "team_select"}};
    for (const auto& [id, name] : panels) {
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        // The layout is called "pkg_team_select" while its texture is plain "team_select". The
        // source goes through the same parser as the hand-written layouts, so a mistake in
        // panelSource shows up here as an error.
        if (!klvtools::menuLayoutParse(panelSource(std::string("pkg_") + name, name, 40, 50, 80), &list, &why)) {
            *error = std::string(name) + ": " + why;
            return false;
        }
        Entries e;
        for (const klvtools::MenuLayout& l : list)
            e.push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
        char file[48];
        std::snprintf(file, sizeof file, "menu/screen%03x.bin", unsigned(sysFileIdIndex(id)));
        pack(id, file, e);
    }
    return true;
}

}  // namespace

// Makes one package for each index from the first to the last transition id, both included. It
// stops at the first failure, with earlier archives already passed to add.
bool addTransitionFiles(const MenuFileSink& add, std::string* error)
{
    for (std::uint32_t index = sysFileIdIndex(sysFileIdTransFirst); index <= sysFileIdIndex(sysFileIdTransLast);
         ++index) {
        // Node shapes of the kinds' table: the full-screen fades have a
        // wide and a 4:3 root (each its own capture node, or none for the
        // first loading fade); the wipes keep roots 3 and 7 or 4 and 9 with
        // their capture nodes one below.
        std::string src;
        // The arguments after the node count are the wide root, the 4:3 root and then their
        // capture nodes. Here root and capture coincide, so both nodes show the captured picture
        // and have no children.
        if (index == 0x432 || index == 0x41C)
            src = transitionSource(index, 2, 0, 1, 0, 1);
        else if (index == 0x415)
            src = transitionSource(index, 2, 0, 1, -1, -1);
        else if (index >= 0x425 && index <= 0x429 && index != 0x426)
            src = transitionSource(index, 8, 3, 7, 2, 6);
        else
            src = transitionSource(index, 10, 4, 9, 3, 8);
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        if (!klvtools::menuLayoutParse(src, &list, &why)) {
            *error = "transition " + std::to_string(index) + ": " + why;
            return false;
        }
        std::vector<klvtools::MenuPackageEntry> entries;
        for (const klvtools::MenuLayout& l : list)
            entries.push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
        // The name must match the "texture KV00" line that transitionSource writes.
        entries.push_back({"KV00", picture(std::uint16_t(index), 20, 20, 30)});
        char name[40];
        std::snprintf(name, sizeof name, "menu/trans%03x.bin", unsigned(index));
        // The loop counts plain indices, so the full file id is put together again here.
        add(sysFileIdMake(sysFileKindCv0, index), name,
            klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(entries)));
    }
    return true;
}

// Adds the text units of one language to out by package, and a label with each text to texts
// unless that is null. language indexes kDataLanguages unchecked, so it must be a valid number.
// Nothing is cleared first: a map used for two languages would hold both.
bool menuTextPackages(const std::string& folder, int language,
                      std::map<sysFileId, std::vector<klvtools::MenuPackageEntry>>* out,
                      std::vector<std::pair<std::string, std::string>>* texts, std::string* error)
{
    TextSources sources;
    // The common texts are the same file for all languages; only the units merged in next depend
    // on language.
    if (!readTexts(folder + "/texts_e.txt", &sources, error))
        return false;
    mergeOverlayTexts(&sources, language);
    for (const auto& [package, units] : sources)
        for (const TextUnitSource& u : units) {
            (*out)[package].push_back({u.name + ".str", klvtools::menuStringUnit(u.unit, u.entries)});
            if (texts != nullptr)
                for (const auto& [id, text] : u.entries) {
                    char label[48];
                    // Unit and id together form the text's number: unit 0x3F with id 0x1A reads
                    // "text 0x003F001A". The language in brackets tells apart texts that share a
                    // number.
                    std::snprintf(label, sizeof label, "text 0x%04X%04X (%s)", unsigned(u.unit), unsigned(id),
                                  kDataLanguages[language]);
                    texts->push_back({label, text});
                }
        }
    return true;
}

// The ids and file names are the same for all languages, and the same as in addMenuFiles, so it is
// up to add to keep the languages apart.
bool addLanguageTextFiles(const std::string& folder, int language, const MenuFileSink& add, std::string* error)
{
    std::map<sysFileId, std::vector<klvtools::MenuPackageEntry>> units;
    if (!menuTextPackages(folder, language, &units, nullptr, error))
        return false;
    // The [] lookup yields an empty list if the sources have no such package, and the file is
    // written all the same.
    add(sysFileIdMenuLangTexts, "menu/lang001.bin",
        klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(units[sysFileIdMenuLangTexts])));
    add(sysFileIdMenuCommonTexts, "menu/lang004.bin",
        klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(units[sysFileIdMenuCommonTexts])));
    return true;
}

// Files reach add while later steps can still fail, so what the sink has received is a full set
// only if this returns true. The glyph check and both fonts come last.
bool addMenuFiles(const std::string& folder, const MenuFileSink& add, std::string* error)
{
    // Takes the path shared by the packages: entries to a block, block to deflate, result to add.
    // It holds add by reference and is used only during this call.
    const MenuPackSink pack = [&add](sysFileId id, const std::string& name,
                                     const std::vector<klvtools::MenuPackageEntry>& e) {
        add(id, name, klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(e)));
    };
    std::vector<klvtools::MenuPackageEntry> stage1, stage2a, stage2b, mixed;
    // The || chain stops at the first source that fails, which keeps that one's message in error.
    if (!layouts(folder + "/common_stage1.layout", &stage1, error) ||
        !layouts(folder + "/common_stage2.layout", &stage2a, error) ||
        !layouts(folder + "/common_stage2b.layout", &stage2b, error) ||
        !layouts(folder + "/mixed736.layout", &mixed, error))
        return false;
    std::map<sysFileId, std::vector<klvtools::MenuPackageEntry>> units;
    std::vector<std::pair<std::string, std::string>> allTexts;
    // Language 0 supplies the texts that are packed below.
    if (!menuTextPackages(folder, 0, &units, &allTexts, error))
        return false;
    // The other languages are built only to collect their texts for the glyph check; their units
    // are thrown away at the end of each round.
    for (int language = 1; language < kDataLanguageCount; ++language) {
        std::map<sysFileId, std::vector<klvtools::MenuPackageEntry>> other;
        if (!menuTextPackages(folder, language, &other, &allTexts, error))
            return false;
    }

    pack(sysFileIdMenuStage1Layouts, "menu/common997.bin", stage1);
    pack(sysFileIdMenuStage2LayoutsA, "menu/common737.bin", stage2a);
    pack(sysFileIdMenuStage2LayoutsB, "menu/common726.bin", stage2b);
    pack(sysFileIdMenuStage1Textures, "menu/common998.bin", {{"loading_parts.tex", picture(998, 40, 90, 160)}});
    pack(sysFileIdMenuStage2Textures, "menu/common727.bin", {{"cmn_parts.tex", picture(727, 30, 120, 60)}});
    pack(sysFileIdMenuLangTextures, "menu/lang043.bin", {{"lang_common.tex", picture(43, 120, 40, 40)}});
    // The mixed package: its texture is the entry named "KV00".
    mixed.insert(mixed.begin(), {"KV00", picture(736, 16, 16, 16)});
    // The package ends up with its texture first, then the layouts and last the text units filed
    // under this package.
    for (const auto& u : units[sysFileIdMenuStage2Mixed])
        mixed.push_back(u);
    pack(sysFileIdMenuStage2Mixed, "menu/common736.bin", mixed);
    pack(sysFileIdMenuLangTexts, "menu/lang001.bin", units[sysFileIdMenuLangTexts]);
    pack(sysFileIdMenuCommonTexts, "menu/lang004.bin", units[sysFileIdMenuCommonTexts]);

    // Uses the same pack as above, whereas the transitions take add directly and do their own
    // packing.
    if (!addScreenPackages(folder, pack, error))
        return false;

    if (!addTransitionFiles(add, error))
        return false;
    // The two fonts from DejaVu Sans: "wkm" regular, "wkb" bold with the
    // icons.
    klvtools::MenuFont wkm, wkb;
    // Both fonts must exist before the check, since a text is tested against the two together.
    if (!trueTypeFont(dejavuPath(false), 20, false, &wkm, error) ||
        !trueTypeFont(dejavuPath(true), 24, true, &wkb, error))
        return false;
    // Every text of every language must find its glyphs in a font.
    for (const auto& [label, text] : allTexts)
        if (!klvtools::textGlyphsPresent({&wkm, &wkb}, label, text, error))
            return false;
    // Fonts are deflated as bare font files, without a package block around them. They are added
    // only once all texts have passed.
    add(sysFileIdMenuFontWkm, "menu/wkm.fnt", klvtools::compressedBlockDeflate(klvtools::menuFontFile(wkm)));
    add(sysFileIdMenuFontWkb, "menu/wkb.fnt", klvtools::compressedBlockDeflate(klvtools::menuFontFile(wkb)));
    return true;
}

}  // namespace datagen
