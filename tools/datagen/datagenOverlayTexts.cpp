/*
 * Turns tables of translated strings into the string units of one language. A 32-bit text id is
 * split into a unit (high half) and an entry (low half), and a map keyed by the unit gathers rows
 * that lie far apart in a table and puts the units in ascending order. overlayTextUnits does this
 * for the table here and then joins the units of resultTextUnits to them; textUnitsOf does it for
 * a table the caller passes in. Both read a language index out of range as 0, and neither keeps
 * state between calls.
 */
#include "tools/datagen/datagenOverlayTexts.h"

#include <map>

#include "tools/datagen/datagenResult.h"

namespace datagen {

namespace {

// One row of the table below, its strings in the column order of kDataLanguages. All six have to
// be filled in: a column left out would be a null pointer, and a std::string is built from
// whichever column is asked for.
struct Text {
    std::uint32_t id;
    const char* text[kDataLanguageCount];  // e, f, g, i, s, q
};

// Names of the commentary pairs are invented people: the same in every
// language.
const Text kTexts[] = {
    // The key configuration's button names (codes 8 to 19), which the
    // loading screen's controller guide shows.
    {0x0005001F, {"Button 1", "Bouton 1", "Taste 1", "Tasto 1", "Botón 1", "Botão 1"}},
    {0x0005001E, {"Button 2", "Bouton 2", "Taste 2", "Tasto 2", "Botón 2", "Botão 2"}},
    {0x00050008, {"Button 3", "Bouton 3", "Taste 3", "Tasto 3", "Botón 3", "Botão 3"}},
    {0x00050009, {"Button 4", "Bouton 4", "Taste 4", "Tasto 4", "Botón 4", "Botão 4"}},
    {0x00050019, {"Button 5", "Bouton 5", "Taste 5", "Tasto 5", "Botón 5", "Botão 5"}},
    {0x00050015, {"Button 6", "Bouton 6", "Taste 6", "Tasto 6", "Botón 6", "Botão 6"}},
    {0x00050017, {"Button 7", "Bouton 7", "Taste 7", "Tasto 7", "Botón 7", "Botão 7"}},
    {0x00050018, {"Button 8", "Bouton 8", "Taste 8", "Tasto 8", "Botón 8", "Botão 8"}},
    {0x0005001D, {"Button 9", "Bouton 9", "Taste 9", "Tasto 9", "Botón 9", "Botão 9"}},
    {0x0005001A, {"Button 10", "Bouton 10", "Taste 10", "Tasto 10", "Botón 10", "Botão 10"}},
    {0x0005001B, {"Button 11", "Bouton 11", "Taste 11", "Tasto 11", "Botón 11", "Botão 11"}},
    {0x0005001C, {"Button 12", "Bouton 12", "Taste 12", "Tasto 12", "Botón 12", "Botão 12"}},
    // The name textures' labels.
    {0x000A0009, {"Computer", "Ordinateur", "Computer", "Computer", "Ordenador", "Computador"}},
    {0x0044000B, {"No name", "Sans nom", "Ohne Namen", "Senza nome", "Sin nombre", "Sem nome"}},
    {0x000B003F, {"Team", "Équipe", "Mannschaft", "Squadra", "Equipo", "Equipa"}},
    // The random ball.
    {0x006C003A, {"Random", "Aléatoire", "Zufällig", "Casuale", "Aleatorio", "Aleatória"}},
    // The replay panel, its footer help and footer item.
    {0x000B002B, {"Replay", "Ralenti", "Wiederholung", "Replay", "Repetición", "Repetição"}},
    {0x000B0088, {"Follow player", "Suivre le joueur", "Spieler folgen", "Segui giocatore", "Seguir al jugador",
                  "Seguir jogador"}},
    {0x000B0089, {"Free camera", "Caméra libre", "Freie Kamera", "Telecamera libera", "Cámara libre", "Câmara livre"}},
    {0x000B002A, {"Target", "Cible", "Ziel", "Obiettivo", "Objetivo", "Alvo"}},
    {0x006C001E, {"Replay controls", "Commandes du ralenti", "Wiederholungssteuerung", "Comandi del replay",
                  "Controles de repetición", "Controlos da repetição"}},
    {0x000A00C9, {"Skip", "Passer", "Überspringen", "Salta", "Saltar", "Saltar"}},
    // The information board: the number banner and the line of two texts.
    {0x000A0096, {"+%d min", "+%d min", "+%d Min.", "+%d min", "+%d min", "+%d min"}},
    {0x000B004A, {"%s: %s", "%s : %s", "%s: %s", "%s: %s", "%s: %s", "%s: %s"}},
    {0x00670005, {"Attack", "Attaque", "Angriff", "Attacco", "Ataque", "Ataque"}},
    {0x00670006, {"Defence", "Défense", "Abwehr", "Difesa", "Defensa", "Defesa"}},
    {0x00670007, {"Counter-attack", "Contre-attaque", "Konter", "Contropiede", "Contraataque", "Contra-ataque"}},
    {0x00670008, {"Pressing", "Pressing", "Pressing", "Pressing", "Presión", "Pressão"}},
    {0x00670009, {"Wing play", "Jeu sur les ailes", "Flügelspiel", "Gioco sulle fasce", "Juego por las bandas",
                  "Jogo pelas alas"}},
    {0x0067000A, {"Through the centre", "Jeu dans l'axe", "Spiel durch die Mitte", "Gioco centrale",
                  "Juego por el centro", "Jogo pelo centro"}},
    {0x0067000B, {"Long balls", "Jeu long", "Lange Bälle", "Palle lunghe", "Balones largos", "Bolas longas"}},
    {0x0067000C, {"Short passing", "Passes courtes", "Kurzpassspiel", "Passaggi corti", "Pases cortos",
                  "Passes curtos"}},
    // The entrance board: the match title and the commentary panel.
    {0x00360000, {"Exhibition Match", "Match amical", "Freundschaftsspiel", "Amichevole", "Partido amistoso",
                  "Jogo amigável"}},
    {0x0036005E, {"Commentary", "Commentaires", "Kommentar", "Telecronaca", "Comentarios", "Comentários"}},
    {0x00360014, {"Arno Velling", "Arno Velling", "Arno Velling", "Arno Velling", "Arno Velling", "Arno Velling"}},
    {0x00360015, {"Tibor Maske", "Tibor Maske", "Tibor Maske", "Tibor Maske", "Tibor Maske", "Tibor Maske"}},
    {0x00360016, {"Coren Ashby", "Coren Ashby", "Coren Ashby", "Coren Ashby", "Coren Ashby", "Coren Ashby"}},
    {0x00360017, {"Pell Durrant", "Pell Durrant", "Pell Durrant", "Pell Durrant", "Pell Durrant", "Pell Durrant"}},
    {0x00360018, {"Émile Vautrain", "Émile Vautrain", "Émile Vautrain", "Émile Vautrain", "Émile Vautrain",
                  "Émile Vautrain"}},
    {0x00360019, {"Lucien Ferrat", "Lucien Ferrat", "Lucien Ferrat", "Lucien Ferrat", "Lucien Ferrat",
                  "Lucien Ferrat"}},
    {0x0036001A, {"Jörg Halbritter", "Jörg Halbritter", "Jörg Halbritter", "Jörg Halbritter", "Jörg Halbritter",
                  "Jörg Halbritter"}},
    {0x0036001B, {"Till Osswald", "Till Osswald", "Till Osswald", "Till Osswald", "Till Osswald", "Till Osswald"}},
    {0x0036001C, {"Nereo Calvisi", "Nereo Calvisi", "Nereo Calvisi", "Nereo Calvisi", "Nereo Calvisi",
                  "Nereo Calvisi"}},
    {0x0036001D, {"Ivo Santarel", "Ivo Santarel", "Ivo Santarel", "Ivo Santarel", "Ivo Santarel", "Ivo Santarel"}},
    {0x0036001E, {"Íñigo Barrenal", "Íñigo Barrenal", "Íñigo Barrenal", "Íñigo Barrenal", "Íñigo Barrenal",
                  "Íñigo Barrenal"}},
    {0x0036001F, {"Ramón Ucedo", "Ramón Ucedo", "Ramón Ucedo", "Ramón Ucedo", "Ramón Ucedo", "Ramón Ucedo"}},
    {0x00360067, {"João Valadim", "João Valadim", "João Valadim", "João Valadim", "João Valadim", "João Valadim"}},
    {0x00360068, {"Tomé Arrais", "Tomé Arrais", "Tomé Arrais", "Tomé Arrais", "Tomé Arrais", "Tomé Arrais"}},
};

}  // namespace

// Goes once through the rows and files each under its unit. Within a unit the entries keep the
// order of the table and are not sorted, and an id that occurs twice gives two entries. A count of
// 0 gives an empty vector.
std::vector<OverlayTextUnit> textUnitsOf(const DataText* texts, std::size_t count, int language)
{
    // The index goes straight into t.text below, so it has to lie in 0 to 5 before the loop: -1 or
    // 6 becomes 0, the English column.
    if (language < 0 || language >= kDataLanguageCount)
        language = 0;
    std::map<std::uint16_t, OverlayTextUnit> units;
    for (std::size_t i = 0; i < count; ++i) {
        const DataText& t = texts[i];
        // Makes an empty unit at the first row that names it and finds the same one again later.
        // The id 0x000B002B, for example, goes to unit 0x000B as entry 0x002B.
        OverlayTextUnit& u = units[std::uint16_t(t.id >> 16)];
        u.unit = std::uint16_t(t.id >> 16);
        u.entries.push_back({std::uint16_t(t.id & 0xFFFF), t.text[language]});
    }
    std::vector<OverlayTextUnit> out;
    // The walk in key order gives the ascending units. The values are moved out because the map is
    // dropped on return.
    for (auto& [unit, u] : units)
        out.push_back(std::move(u));
    return out;
}

// Files the rows of kTexts first, so in a unit that both sources fill the table's entries come
// before those of the result pages. Nothing here compares entries: an id given by both would stand
// twice.
std::vector<OverlayTextUnit> overlayTextUnits(int language)
{
    if (language < 0 || language >= kDataLanguageCount)
        language = 0;
    std::map<std::uint16_t, OverlayTextUnit> units;
    for (const Text& t : kTexts) {
        // Rows of one unit need not be neighbours: unit 0x000B comes up for the team label, the
        // replay panel and the information board, and all of these land in one OverlayTextUnit.
        OverlayTextUnit& u = units[std::uint16_t(t.id >> 16)];
        u.unit = std::uint16_t(t.id >> 16);
        u.entries.push_back({std::uint16_t(t.id & 0xFFFF), t.text[language]});
    }
    // The result and shoot-out order pages' texts join the same units.
    for (OverlayTextUnit& r : resultTextUnits(language)) {
        // The unit may be new or may already hold rows of kTexts. Its number is therefore set in
        // either case, and the entries are appended, since assigning the list would lose the rows
        // filed above.
        OverlayTextUnit& u = units[r.unit];
        u.unit = r.unit;
        for (auto& e : r.entries)
            u.entries.push_back(std::move(e));
    }
    std::vector<OverlayTextUnit> out;
    for (auto& [unit, u] : units)
        out.push_back(std::move(u));
    return out;
}

}  // namespace datagen
