/*
 * Builds the title screens' and top menu's data as layout text, flat pictures and texts in six
 * languages. Each layout is first written as source text, then parsed and turned into package
 * entries, and each finished package is compressed and handed to the caller's sink under its file
 * id. Layouts and pictures travel in separate packages and meet only by texture name, so a name
 * written in a layout header has to match the stem of a ".tex" entry. The same source functions
 * also serve callers that ask for a layout's text by name.
 */
#include "tools/datagen/datagenTitle.h"

#include <cstdio>
#include <map>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of one flat colour with its own (unused) palette, so that it
// is uploaded as a texture of its own.
Bytes flatPicture(std::uint16_t id, TitleColour c)
{
    // 32 x 32 pixels of four bytes each make 4096 bytes, which the loop below fills one pixel per
    // step of 4. Every pixel is opaque, so fading is left to the alpha of the key that draws the
    // picture.
    constexpr int n = 32;
    Bytes px(std::size_t(n) * n * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = 255;
    }
    return klvtools::writeImageRecord(id, 32, n, n, Bytes(1024, 0), px);
}

// A key of one quad over the whole 1280 x 720 screen in texture 0, at the
// given alpha.
std::string fullScreenKey(int alpha)
{
    // Coordinates run from the screen's centre, hence -640 to 640 and -360 to 360, and 0 to 4096
    // spans the whole texture on each axis. Only the alpha varies between keys; the white colour
    // leaves the picture's own colour as it is.
    return "key 0 0 0\npart 0 255 255 255 " + std::to_string(alpha) +
           " 0 0 0\nv -640 -360 0 0 0\nv 640 -360 0 4096 0\nv -640 360 0 0 4096\nv 640 360 0 4096 4096\n";
}

// Starts a new layout, so sources can be joined end to end and parsed as several layouts. It
// declares a single texture, which is the slot 0 that fullScreenKey draws with.
std::string header(const std::string& name, const std::string& texture)
{
    return "layout " + name + "\nversion 0x1001\ntexture " + texture + "\nfont wkm\n";
}

// Returns two layouts in one string. Key numbers count from 0 again after the second header, so
// "at 0 0" in the licence nodes means the licence's own quad and not the logo's.
std::string logoSource()
{
    // The maker's logo: one node that the logo window shows and hides.
    std::string s = header("title_zorvan", "title_logo") + fullScreenKey(255);
    s += "node 0 0\nat 0 0\n";
    // The licence: node 0 is shown; nodes 1 and 2 are built hidden.
    s += header("title_licence_00", "title_licence") + fullScreenKey(255);
    for (int n = 0; n < 3; ++n)
        s += "node 0 0\nat 0 0\n";
    return s;
}

std::string titleSource()
{
    // The title fades in with 0 (intro), holds with 4 (idle loop) and
    // fades out with 1 (exit).
    std::string s = header("title_main", "title_main") + fullScreenKey(0) + fullScreenKey(255);
    // Key 0 (alpha 0) stands at frame 0 and key 1 (alpha 255) at frame 30. Animation 1 plays the
    // same 30 frames backwards, so the exit starts from the full alpha that animation 4 holds.
    // Swapping the two fullScreenKey calls above would turn the fades round.
    s += "node 0 0\nat 0 0\nat 1 30\nanim 0 0 30\nanim 4 30 30\nanim 1 0 30 reverse\n";
    for (int id : {0, 1, 4})
        s += "animflag " + std::to_string(id) + " 1\n";
    return s;
}

std::string topSource()
{
    // Node 15 is the page root; the nodes before it are empty. Every item
    // animation (5 to 64) and the shown page's 65 exist, each a short
    // settle on the full key.
    std::string s = header("top_2d", "top_2d") + fullScreenKey(255);
    // A node's number is its place in the source: these fifteen take 0 to 14, which makes the next
    // one 15. Adding or removing one here would move the root.
    for (int n = 0; n < 15; ++n)
        s += "node 0 0\nat 0 0\n";
    // Both frames use key 0, so the picture looks the same throughout and the animations only take
    // up their six frames.
    s += "node 0 0\nat 0 0\nat 0 6\n";
    for (int id = 5; id <= 65; ++id)
        s += "anim " + std::to_string(id) + " 0 6\n";
    for (int id = 5; id <= 65; ++id)
        s += "animflag " + std::to_string(id) + " 1\n";
    return s;
}

// Parses the source and appends one entry per layout, named after it, such as "top_2d.opd". On a
// parse error it fills *error, which must not be null, and leaves *out as it was.
bool layoutPackage(const std::string& source, std::vector<klvtools::MenuPackageEntry>* out, std::string* error)
{
    std::vector<klvtools::MenuLayout> list;
    std::string why;
    if (!klvtools::menuLayoutParse(source, &list, &why)) {
        *error = "title layouts: " + why;
        return false;
    }
    for (const klvtools::MenuLayout& l : list)
        out->push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    return true;
}

using Text = DataText;

// Each row is a text unit's id and its strings in the order English, French, German, Italian,
// Spanish, Portuguese. A new row needs all six in that order.
const Text kTexts[] = {
    // The title's notices and their button.
    {0x00C80097, {"The settings were restored to their defaults.", "Les réglages ont été réinitialisés.",
                  "Die Einstellungen wurden zurückgesetzt.", "Le impostazioni sono state ripristinate.",
                  "Se han restablecido los ajustes.", "As definições foram repostas."}},
    {0x00C80098, {"The saved data could not be read.", "Les données sauvegardées sont illisibles.",
                  "Die gespeicherten Daten sind nicht lesbar.", "Impossibile leggere i dati salvati.",
                  "No se pueden leer los datos guardados.", "Não foi possível ler os dados gravados."}},
    {0x006C0078, {"OK", "OK", "OK", "OK", "Aceptar", "OK"}},
    // The top menu's help line of each item.
    {0x00C8000D, {"Play a match between two teams of your choice.", "Jouez un match entre deux équipes au choix.",
                  "Spiele ein Match zweier Mannschaften deiner Wahl.", "Gioca una partita tra due squadre a scelta.",
                  "Juega un partido entre dos equipos a elegir.", "Joga um jogo entre duas equipas à escolha."}},
    {0x00C80011, {"Play a season of matches.", "Jouez une saison de matchs.", "Spiele eine Saison.",
                  "Gioca una stagione di partite.", "Juega una temporada de partidos.", "Joga uma época de jogos."}},
    {0x00C8002E, {"Play a knock-out competition.", "Jouez une coupe à élimination.", "Spiele einen Pokal.",
                  "Gioca una coppa a eliminazione.", "Juega una copa eliminatoria.", "Joga uma taça a eliminar."}},
    {0x00C80027, {"Practise with your team.", "Entraînez-vous avec votre équipe.", "Trainiere mit deiner Mannschaft.",
                  "Allenati con la tua squadra.", "Entrena con tu equipo.", "Treina com a tua equipa."}},
    {0x00C80031, {"Change the game's settings.", "Modifiez les réglages du jeu.", "Ändere die Spieleinstellungen.",
                  "Modifica le impostazioni del gioco.", "Cambia los ajustes del juego.",
                  "Altera as definições do jogo."}},
    {0x00C80013, {"Edit teams and players.", "Modifiez équipes et joueurs.", "Bearbeite Mannschaften und Spieler.",
                  "Modifica squadre e giocatori.", "Edita equipos y jugadores.", "Edita equipas e jogadores."}},
    {0x00C80006, {"Watch saved replays.", "Regardez les ralentis sauvegardés.", "Sieh gespeicherte Wiederholungen an.",
                  "Guarda i replay salvati.", "Mira las repeticiones guardadas.", "Vê as repetições gravadas."}},
    {0x00C800C2, {"See records and statistics.", "Consultez records et statistiques.",
                  "Sieh Rekorde und Statistiken an.", "Consulta record e statistiche.", "Consulta récords y estadísticas.",
                  "Consulta recordes e estatísticas."}},
    {0x00C80096, {"Play with others on the network.", "Jouez avec d'autres en réseau.", "Spiele mit anderen im Netzwerk.",
                  "Gioca con altri in rete.", "Juega con otros en red.", "Joga com outros em rede."}},
    {0x00C800BC, {"Leave the game.", "Quittez le jeu.", "Verlasse das Spiel.", "Esci dal gioco.", "Sal del juego.",
                  "Sai do jogo."}},
    // The top menu's quit question.
    {0x012C0159, {"Quit the game?", "Quitter le jeu ?", "Spiel beenden?", "Uscire dal gioco?", "¿Salir del juego?",
                  "Sair do jogo?"}},
};

}  // namespace

std::string titleLayoutSource(const std::string& name)
{
    // Both names give the same text, holding both layouts, so a caller has to pick the wanted one
    // after parsing. An unknown name gives an empty string.
    if (name == "title_zorvan" || name == "title_licence_00")
        return logoSource();
    if (name == "title_main")
        return titleSource();
    if (name == "top_2d")
        return topSource();
    return "";
}

// Passes the three layout packages to the sink first, then the three picture packages. A layout
// that fails to parse stops the run before any picture is added, but packages already passed on
// are not taken back, so a caller should drop the whole set on false.
bool addTitleFiles(const MenuFileSink& add, std::string* error)
{
    const auto pack = [&add](sysFileId id, const std::vector<klvtools::MenuPackageEntry>& e) {
        char name[40];
        // The id is padded to at least seven hex digits: 0x12 would give "menu/title0000012.bin".
        // Even eight digits fit well within the 40 bytes.
        std::snprintf(name, sizeof name, "menu/title%07x.bin", unsigned(id));
        add(id, name, klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(e)));
    };
    // The file ids do not follow the screens' names closely: the logo and licence share
    // sysFileIdMenuTitleLogoLayouts, while sysFileIdMenuLogoLayouts holds the title itself. The
    // picture packages below are paired in the same way.
    const std::pair<sysFileId, std::string> layouts[] = {{sysFileIdMenuTitleLogoLayouts, logoSource()},
                                                         {sysFileIdMenuLogoLayouts, titleSource()},
                                                         {sysFileIdMenuTopBackLayouts, topSource()}};
    for (const auto& [id, source] : layouts) {
        // A fresh list for each file, since layoutPackage appends and would otherwise carry
        // earlier layouts into the next package.
        std::vector<klvtools::MenuPackageEntry> e;
        if (!layoutPackage(source, &e, error))
            return false;
        pack(id, e);
    }
    const auto index = [](sysFileId id) { return std::uint16_t(sysFileIdIndex(id)); };
    // Two entries, because this package serves both layouts of logoSource. Both pictures carry the
    // same id, taken from their file, so only their names tell them apart.
    pack(sysFileIdMenuTitleLogoTextures,
         {{"title_logo.tex", flatPicture(index(sysFileIdMenuTitleLogoTextures), kTitleLogoColour)},
          {"title_licence.tex", flatPicture(index(sysFileIdMenuTitleLogoTextures), kTitleLicenceColour)}});
    pack(sysFileIdMenuLogoTextures, {{"title_main.tex", flatPicture(index(sysFileIdMenuLogoTextures), kTitleMainColour)}});
    pack(sysFileIdMenuTopBackTextures, {{"top_2d.tex", flatPicture(index(sysFileIdMenuTopBackTextures), kTopMenuColour)}});
    return true;
}

std::vector<OverlayTextUnit> titleTextUnits(int language)
{
    return textUnitsOf(kTexts, std::size(kTexts), language);
}

}  // namespace datagen
