/*
 * Supplies the formation editor's layout, its placeholder pictures and its texts. The layout and
 * the pictures are returned as package entries, the pictures as coloured grids drawn by one
 * helper. Texts come from two sources: a table of bar-separated lines compiled into the program,
 * and a short list of help texts, each repeated over a range of topics. formationTextUnits picks
 * one language from both and groups the results by the upper 16 bits of the text id.
 */
#include "tools/datagen/datagenFormation.h"

#include <map>
#include <sstream>
#include <string>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvFormationLayout.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

// "ID|e|f|g|i|s|q" per line.
const char kTexts[] =
#include "tools/datagen/datagenFormationTexts.inc.h"
#include "tools/datagen/datagenFormationTextsField.inc.h"
#include "tools/datagen/datagenFormationTextsTactics.inc.h"
#include "tools/datagen/datagenFormationTextsSlots.inc.h"
#include "tools/datagen/datagenFormationTextsStored.inc.h"
    ;

// The help topics 2 to 38 (text 0x11E0007 + topic - 2) say what their
// page is for, by the kind of page.
struct HelpGroup {
    // Both ends are inclusive; a group for a single topic repeats its number, as 14 does.
    int first, last;
    // Same language order as the columns of kTexts, since one language index selects from both.
    const char* text[kDataLanguageCount];
};
// The ranges join without gaps or overlaps, so each topic from 2 to 38 gets exactly one text. A
// changed boundary must be matched in the neighbouring group.
const HelpGroup kHelpGroups[] = {
    {2, 13,
     {"This page sets the places and roles of the players in the formation.",
      "Cette page règle les places et les rôles des joueurs dans la formation.",
      "Hier legst du Plätze und Rollen der Spieler in der Formation fest.",
      "Questa pagina imposta posti e ruoli dei giocatori nella formazione.",
      "Esta página fija los puestos y funciones de los jugadores en la formación.",
      "Esta página define os lugares e as funções dos jogadores na formação."}},
    {14, 14,
     {"The team menu: change players, the formation, the tactics or the stored settings; choose Done to finish.",
      "Le menu équipe : joueurs, formation, tactique ou réglages enregistrés ; choisissez Terminé pour finir.",
      "Das Teammenü: Spieler, Formation, Taktik oder gespeicherte Einstellungen; mit Fertig beenden.",
      "Il menu squadra: giocatori, formazione, tattica o impostazioni salvate; scegli Fatto per finire.",
      "El menú del equipo: jugadores, formación, táctica o ajustes guardados; elige Listo para terminar.",
      "O menu da equipa: jogadores, formação, tática ou definições guardadas; escolha Concluído para terminar."}},
    {15, 21,
     {"The member list shows the squad: the first eleven start, the others wait on the bench.",
      "La liste montre l'effectif : les onze premiers commencent, les autres attendent sur le banc.",
      "Die Liste zeigt den Kader: die ersten elf beginnen, die anderen warten auf der Bank.",
      "La lista mostra la rosa: i primi undici giocano, gli altri attendono in panchina.",
      "La lista muestra la plantilla: los once primeros juegan, los demás esperan en el banquillo.",
      "A lista mostra o plantel: os primeiros onze jogam, os outros esperam no banco."}},
    {22, 30,
     {"This page sets the team's tactics and the strategies of the buttons.",
      "Cette page règle la tactique de l'équipe et les stratégies des boutons.",
      "Hier legst du Taktik und Tastenstrategien des Teams fest.",
      "Questa pagina imposta la tattica della squadra e le strategie dei tasti.",
      "Esta página fija la táctica del equipo y las estrategias de los botones.",
      "Esta página define a tática da equipa e as estratégias dos botões."}},
    {31, 38,
     {"This page keeps team settings to use again in later matches.",
      "Cette page garde des réglages d'équipe pour les matchs suivants.",
      "Hier bewahrst du Teameinstellungen für spätere Spiele auf.",
      "Questa pagina conserva impostazioni di squadra per le partite successive.",
      "Esta página guarda ajustes del equipo para próximos partidos.",
      "Esta página guarda definições da equipa para jogos seguintes."}},
};

// A picture of w x h cells of cw x ch pixels, each cell its own colour
// with a light edge.
klvtools::MenuPackageEntry cells(const char* name, int columns, int rows, int cw, int ch, int hue)
{
    // The drawn size follows from the grid: form_icon, with 4 x 8 cells of 58 x 32, is 232 x 256
    // pixels.
    const int w = columns * cw, h = rows * ch;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            // Cells are numbered down each column first. In form_icon the pixel (60, 40) lies in
            // column 1, row 1, so its cell is 1 * 8 + 1 = 9.
            const int cell = (x / cw) * rows + y / ch;
            const bool edge = x % cw == 0 || y % ch == 0 || x % cw == cw - 1 || y % ch == ch - 1;
            // The remainder keeps each channel between 40 and 239, so the edge value of 250 is
            // always lighter. Cell 9 with hue 60 gets red (60 + 477) % 200 + 40 = 177.
            p[0] = edge ? 250 : std::uint8_t((hue + cell * 53) % 200 + 40);
            p[1] = edge ? 250 : std::uint8_t((hue * 3 + cell * 97) % 200 + 40);
            p[2] = edge ? 250 : std::uint8_t((hue * 7 + cell * 31) % 200 + 40);
            p[3] = 255;
        }
    // Every picture's record carries this same id, so only the entry name and the position in the
    // list tell them apart.
    const std::uint16_t id = std::uint16_t(sysFileIdIndex(sysFileIdMenuEnvTextures));
    return {std::string(name) + ".tex",
            klvtools::writeImageRecord(id, 32, std::uint16_t(w), std::uint16_t(h), {}, pixels)};
}

}  // namespace

klvtools::MenuPackageEntry formationLayoutEntry()
{
    return {"formation.opd", klvtools::menuLayoutFile(klvtools::formationLayout())};
}

// The position in the returned list is the picture's number, so a new picture belongs at the end;
// one inserted earlier would shift the numbers after it.
std::vector<klvtools::MenuPackageEntry> formationTextureEntries()
{
    // 0 the markers (eight 32 x 32 cells), 1 the icon sheet (58 x 32 cells,
    // eight a column), 2 the button cells (four 60 x 18 cells at y 81), 3
    // the large field's arrows (a row of eight 16 x 16 cells) above its
    // marker and cursor (32 x 32), 4 the awareness badges (levels 0 to 2,
    // 32 x 32 in a row), 5 the direction cells (eight 17 x 17 in a row).
    return {cells("form_marker", 4, 2, 32, 32, 20), cells("form_icon", 4, 8, 58, 32, 60),
            cells("form_button", 4, 6, 60, 18, 110), cells("form_field", 8, 4, 16, 16, 150),
            cells("form_badge", 3, 1, 32, 32, 170), cells("form_direction", 8, 1, 17, 17, 150)};
}

std::vector<OverlayTextUnit> formationTextUnits(int language)
{
    // An index outside the table falls back to the first language, so the array accesses below
    // stay in range.
    if (language < 0 || language >= kDataLanguageCount)
        language = 0;
    std::map<std::uint16_t, OverlayTextUnit> units;
    // The id splits into unit and entry: 0x240058 goes to unit 0x24 as entry 0x58. Entries are
    // appended in the order they arrive, neither sorted nor checked for repeats, so an id given
    // twice appears twice.
    const auto put = [&](std::uint32_t id, const std::string& text) {
        OverlayTextUnit& u = units[std::uint16_t(id >> 16)];
        u.unit = std::uint16_t(id >> 16);
        u.entries.push_back({std::uint16_t(id & 0xFFFF), text});
    };
    std::istringstream in(kTexts);
    std::string line;
    while (std::getline(in, line)) {
        // The raw string starts with a line break right after its opening bracket, which yields an
        // empty first line.
        if (line.empty())
            continue;
        std::vector<std::string> f;
        std::string::size_type start = 0;
        // Cuts the line at each bar and keeps empty fields. The last field has no bar behind it,
        // so it is stored before the loop ends.
        for (;;) {
            const auto bar = line.find('|', start);
            f.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        // A line must hold the id and one text per language. Any other count drops the whole line
        // silently, so a text must not contain a bar itself.
        if (f.size() != 1 + kDataLanguageCount)
            continue;
        // Base 16 accepts the 0x prefix, but an id that is not a number throws. Field 0 is the id,
        // so language 1 reads field 2: "Attaque" for 0x240000.
        put(std::uint32_t(std::stoul(f[0], nullptr, 16)), f[std::size_t(1 + language)]);
    }
    // Topic 2 becomes 0x11E0007 and topic 38 becomes 0x11E002B. These entries follow those of unit
    // 0x11E that came from the table.
    for (const HelpGroup& g : kHelpGroups)
        for (int topic = g.first; topic <= g.last; ++topic)
            put(0x11E0007u + std::uint32_t(topic - 2), g.text[language]);
    std::vector<OverlayTextUnit> out;
    // The map yields the units in ascending order. Its contents can be moved out because it is not
    // read again.
    for (auto& [unit, u] : units)
        out.push_back(std::move(u));
    return out;
}

}  // namespace datagen
