#include "tools/datagen/datagenPlayerSetting.h"

#include <cstdio>
#include <map>

#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The layout's source, built line by line; keys are counted as made and
// parts are plain colours.
struct Src {
    std::string s;
    int keys = 0;
    void line(const std::string& l) { s += l + "\n"; }
    int key(int x, int y, int w, int h, int r, int g, int b, int a, unsigned textId = 0xFFFFFFFFu, int depth = 0)
    {
        char buf[160];
        std::snprintf(buf, sizeof buf, "key %d %d %d", x, y, depth);
        line(buf);
        if (w > 0 && h > 0) {
            std::snprintf(buf, sizeof buf, "part 0 %d %d %d %d 0 0 0", r, g, b, a);
            line(buf);
            std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 0 0\nv 0 %d 0 0 0\nv %d %d 0 0 0", w, h, w, h);
            line(buf);
        }
        // A deeper object is drawn first: a text stands one step nearer
        // than its quad, which would cover it.
        if (textId != 0xFFFFFFFFu) {
            std::snprintf(buf, sizeof buf, "text 0 %u 16 8 -1 %d 32", textId, w > 32 ? w - 32 : w);
            line(buf);
        }
        return keys++;
    }
    // A root's key: it stays at the centre (its children's keys are placed
    // from it) and its quad and title are set off to (x, y).
    int panel(int x, int y, int w, int h, int r, int g, int b, int a, unsigned textId)
    {
        char buf[160];
        line("key 0 0 0");
        std::snprintf(buf, sizeof buf, "part 0 %d %d %d %d %d %d 0", r, g, b, a, x, y);
        line(buf);
        std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 0 0\nv 0 %d 0 0 0\nv %d %d 0 0 0", w, h, w, h);
        line(buf);
        std::snprintf(buf, sizeof buf, "text 0 %u %d %d -1 %d 32", textId, x + 16, y + 8, w - 32);
        line(buf);
        return keys++;
    }
    void node() { line("node 0 0"); }
    void at(int k, int frame) { line("at " + std::to_string(k) + " " + std::to_string(frame)); }
    void anim(int id, int from, int to, const char* extra = "")
    {
        line("anim " + std::to_string(id) + " " + std::to_string(from) + " " + std::to_string(to) + extra);
    }
    void child(int n) { line("child " + std::to_string(n) + " 65535"); }
};

// A row's place on the screen: x of side 0, the middle and side 1. Every
// part is placed from the root, which stays at the centre, so the page
// keeps within the 960 units across that a 4:3 window shows.
constexpr int kRowX[3] = {-450, -150, 150};
constexpr int kRowW = 300, kRowH = 84;
constexpr int kRowColour[4][3] = {{40, 90, 200}, {200, 60, 60}, {60, 160, 80}, {190, 150, 40}};

}  // namespace

std::string playerSettingLayoutSource()
{
    Src s;
    s.line("layout player_setting\nversion 0x1001\ntexture plain\nfont wkm");
    // Root keys: the panel clear and shown, with the title and the side
    // headings. Depths add up from parent to child and the deeper is drawn
    // first: the headings and rows stand nearer than the panel, which
    // shows through only around them, and a row's parts nearer than it.
    const int clear = s.panel(-470, -340, 940, 680, 16, 22, 40, 0, 0x000C0019u);
    const int shown = s.panel(-470, -340, 940, 680, 16, 22, 40, 225, 0x000C0019u);
    const int heading0 = s.key(kRowX[0], -280, kRowW, 40, 30, 60, 150, 255, 0x00C90001u, -1);
    const int heading1 = s.key(kRowX[2], -280, kRowW, 40, 150, 40, 40, 255, 0x00C90002u, -1);
    // Per row: the panel at its three places, then its parts.
    struct RowKeys {
        int place[3], present, missing, markOff, markOn, arrowOff[2], arrowOn[2], cursor, settingsPanel, levels[11];
    };
    RowKeys rk[4];
    for (int n = 0; n < 4; ++n) {
        const int y = -200 + n * 110;
        const int* c = kRowColour[n];
        for (int p = 0; p < 3; ++p)
            rk[n].place[p] = s.key(kRowX[p], y, kRowW, kRowH, c[0], c[1], c[2], 255, 0, -2);
        rk[n].present = s.key(kRowW - 28, 8, 20, 20, 90, 230, 110, 255, 0xFFFFFFFFu, -1);
        rk[n].missing = s.key(kRowW - 28, 8, 20, 20, 90, 90, 90, 255, 0xFFFFFFFFu, -1);
        rk[n].markOff = s.key(kRowW - 28, kRowH - 28, 20, 20, 250, 210, 40, 0, 0xFFFFFFFFu, -1);
        rk[n].markOn = s.key(kRowW - 28, kRowH - 28, 20, 20, 250, 210, 40, 255, 0xFFFFFFFFu, -1);
        for (int a = 0; a < 2; ++a) {
            const int x = a == 0 ? -26 : kRowW + 6;
            rk[n].arrowOff[a] = s.key(x, 26, 20, 32, 240, 240, 240, 0, 0xFFFFFFFFu, -1);
            rk[n].arrowOn[a] = s.key(x, 26, 20, 32, 240, 240, 240, 255, 0xFFFFFFFFu, -1);
        }
        rk[n].cursor = s.key(-4, -4, kRowW + 8, kRowH + 8, 255, 255, 255, 90, 0xFFFFFFFFu, -1);
        rk[n].settingsPanel = s.key(0, kRowH, kRowW, 24, 20, 20, 30, 230, 0xFFFFFFFFu, -1);
        for (int level = 0; level <= 10; ++level)
            rk[n].levels[level] = s.key(4, kRowH + 4, 4 + level * 30, 16, 120, 200, 240, 255, 0xFFFFFFFFu, -1);
    }
    // Nodes: 0 the root; rows at 1 + 7n, each followed by its six parts
    // (device look, lead mark, left arrow, right arrow, cursor, settings);
    // 29 and 30 the headings.
    s.node();
    s.at(clear, 0);
    s.at(shown, 10);
    s.anim(0, 0, 10);
    s.anim(1, 0, 10, " reverse");
    s.anim(2, 0, 10);
    s.anim(3, 0, 10, " reverse");
    s.anim(4, 10, 10);
    s.anim(37, 10, 10);
    s.anim(38, 10, 10);
    for (int n = 0; n < 4; ++n)
        s.child(1 + 7 * n);
    s.child(29);
    s.child(30);
    for (int n = 0; n < 4; ++n) {
        const int base = 1 + 7 * n;
        s.node();
        s.at(rk[n].place[0], 0);
        s.at(rk[n].place[1], 10);
        s.at(rk[n].place[2], 20);
        s.anim(7, 0, 0);
        s.anim(8, 10, 10);
        s.anim(9, 20, 20);
        s.anim(11, 0, 20);
        s.anim(12, 0, 20, " reverse");
        for (int k = 1; k <= 6; ++k)
            s.child(base + k);
        // The device look.
        s.node();
        s.at(rk[n].present, 0);
        s.at(rk[n].missing, 10);
        s.anim(27, 0, 0);
        s.anim(26, 10, 10);
        // The lead mark.
        s.node();
        s.at(rk[n].markOff, 0);
        s.at(rk[n].markOn, 10);
        s.anim(28, 10, 10);
        s.anim(29, 10, 10);
        s.anim(22, 0, 10);
        s.anim(24, 0, 10);
        s.anim(23, 0, 10, " reverse");
        s.anim(25, 0, 10, " reverse");
        // The two arrows.
        for (int a = 0; a < 2; ++a) {
            s.node();
            s.at(rk[n].arrowOff[a], 0);
            s.at(rk[n].arrowOn[a], 10);
            s.anim(6, 0, 0);
            s.anim(5, 10, 10);
        }
        // The cursor.
        s.node();
        s.at(rk[n].cursor, 0);
        // The settings part: the level bar, one frame per level.
        s.node();
        for (int level = 0; level <= 10; ++level)
            s.at(rk[n].levels[level], level * 10);
        s.anim(5, 0, 0);
        for (int level = 0; level <= 10; ++level)
            s.anim(41 + level, level * 10, level * 10);
        for (int level = 3; level <= 9; ++level)
            s.anim(58 - (level - 3), level * 10, level * 10);
        (void)base;
    }
    s.node();
    s.at(heading0, 0);
    s.node();
    s.at(heading1, 0);
    return s.s;
}

bool addPlayerSettingFiles(const MenuFileSink& add, std::string* error)
{
    std::vector<klvtools::MenuLayout> list;
    std::string why;
    if (!klvtools::menuLayoutParse(playerSettingLayoutSource(), &list, &why)) {
        *error = "player_setting: " + why;
        return false;
    }
    std::vector<klvtools::MenuPackageEntry> entries;
    for (const klvtools::MenuLayout& l : list)
        entries.push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    add(sysFileIdMenuPlayerSettingLayouts, "menu/screen3f0.bin",
        klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(entries)));
    // A picture of its own, so that the package holds what a texture
    // package holds.
    constexpr int n = 32;
    Bytes px(std::size_t(n) * n * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = 30;
        px[i + 1] = 45;
        px[i + 2] = 90;
        px[i + 3] = 255;
    }
    const Bytes picture = klvtools::writeImageRecord(std::uint16_t(sysFileIdIndex(sysFileIdMenuPlayerSettingTextures)),
                                                     32, n, n, Bytes(1024, 0), px);
    add(sysFileIdMenuPlayerSettingTextures, "menu/screen3f1.bin",
        klvtools::compressedBlockDeflate(klvtools::menuPackageBlock({{"player_setting.tex", picture}})));
    return true;
}

namespace {

using Text = DataText;

const Text kTexts[] = {
    {0x00C90001, {"Home side", "Équipe à domicile", "Heimseite", "Squadra di casa", "Equipo local", "Equipa da casa"}},
    {0x00C90002, {"Away side", "Équipe à l'extérieur", "Gastseite", "Squadra ospite", "Equipo visitante",
                  "Equipa visitante"}},
    {0x00C90009, {"Move your controller to the side you want to play. Pressing outward on a side makes you its "
                  "lead player.",
                  "Placez votre manette du côté de l'équipe que vous voulez jouer. Poussez vers l'extérieur pour "
                  "en devenir le joueur principal.",
                  "Bewege deinen Controller auf die Seite, die du spielen willst. Nach außen drücken macht dich "
                  "zum Hauptspieler dieser Seite.",
                  "Sposta il controller dalla parte che vuoi giocare. Premendo verso l'esterno diventi il "
                  "giocatore principale di quella parte.",
                  "Mueve tu mando al lado con el que quieres jugar. Pulsa hacia fuera para ser el jugador "
                  "principal de ese lado.",
                  "Move o teu comando para o lado com que queres jogar. Carrega para fora para seres o jogador "
                  "principal desse lado."}},
    {0x00C90015, {"Controllers that play a side stay with it during the match.",
                  "Les manettes qui jouent une équipe y restent pendant le match.",
                  "Controller, die eine Seite spielen, bleiben während des Spiels bei ihr.",
                  "I controller che giocano una squadra restano con essa durante la partita.",
                  "Los mandos que juegan con un equipo se quedan con él durante el partido.",
                  "Os comandos que jogam com uma equipa ficam com ela durante o jogo."}},
    {0x00C90016, {"Only the lead players' sides are fixed in this match.",
                  "Seuls les côtés des joueurs principaux sont fixés dans ce match.",
                  "In diesem Spiel sind nur die Seiten der Hauptspieler festgelegt.",
                  "In questa partita sono fissate solo le parti dei giocatori principali.",
                  "En este partido solo están fijados los lados de los jugadores principales.",
                  "Neste jogo só os lados dos jogadores principais estão fixos."}},
    {0x00C90013, {"Play with these controller settings?", "Jouer avec ces réglages de manettes ?",
                  "Mit diesen Controllereinstellungen spielen?", "Giocare con queste impostazioni dei controller?",
                  "¿Jugar con estos ajustes de mandos?", "Jogar com estas definições de comandos?"}},
    {0x00C90014, {"No controller plays a side. Put yours on the home side?",
                  "Aucune manette ne joue une équipe. Placer la vôtre à domicile ?",
                  "Kein Controller spielt eine Seite. Deinen auf die Heimseite setzen?",
                  "Nessun controller gioca una squadra. Mettere il tuo con la squadra di casa?",
                  "Ningún mando juega con un equipo. ¿Poner el tuyo en el equipo local?",
                  "Nenhum comando joga com uma equipa. Pôr o teu na equipa da casa?"}},
    {0x006C0030, {"Back", "Retour", "Zurück", "Indietro", "Atrás", "Voltar"}},
    {0x0001002B, {"Decide", "Valider", "Bestätigen", "Conferma", "Aceptar", "Confirmar"}},
    {0x006C0098, {"Cursor settings", "Réglages du curseur", "Cursoreinstellungen", "Impostazioni cursore",
                  "Ajustes del cursor", "Definições do cursor"}},
    {0x006C0084, {"Discard the changes?", "Annuler les modifications ?", "Änderungen verwerfen?",
                  "Annullare le modifiche?", "¿Descartar los cambios?", "Descartar as alterações?"}},
    {0x006C0006, {"Yes", "Oui", "Ja", "Sì", "Sí", "Sim"}},
    {0x006C0007, {"No", "Non", "Nein", "No", "No", "Não"}},
};

}  // namespace

std::vector<OverlayTextUnit> playerSettingTextUnits(int language)
{
    return textUnitsOf(kTexts, std::size(kTexts), language);
}

}  // namespace datagen
