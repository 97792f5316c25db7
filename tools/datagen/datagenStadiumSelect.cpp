#include "tools/datagen/datagenStadiumSelect.h"

#include <cstdio>
#include <map>

#include "prg/system/file/sysFileIds.h"
#include "tools/datagen/datagenFormation.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kPictures[15] = {"sta_x01", "sta_x02", "sta_x04", "sta_x06", "sta_x08",
                                       "sta_x09", "sta_x10", "sta_x11", "sta_x13", "sta_x15",
                                       "sta_x19", "sta_x30", "sta_x31", "sta_x32", "sta_x33"};

// A picture of one colour (its own unused palette, so that each is a
// texture of its own).
Bytes flatPicture(std::uint16_t id, int r, int g, int b)
{
    constexpr int n = 32;
    Bytes px(std::size_t(n) * n * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = std::uint8_t(r);
        px[i + 1] = std::uint8_t(g);
        px[i + 2] = std::uint8_t(b);
        px[i + 3] = 255;
    }
    return klvtools::writeImageRecord(id, 32, n, n, Bytes(1024, 0), px);
}

// The colour of stadium picture k: a band of hues, so that neighbours on
// the carousel differ on the screen.
void pictureColour(int k, int* r, int* g, int* b)
{
    *r = 40 + (k * 53) % 200;
    *g = 60 + (k * 97) % 180;
    *b = 50 + (k * 31) % 190;
}

struct Src {
    std::string s;
    int keys = 0;
    void line(const std::string& l) { s += l + "\n"; }
    // A key holding one quad of texture `tex` (or none when w or h is 0).
    int key(int x, int y, int w, int h, int tex, int r, int g, int b, int a, const std::vector<std::string>& more = {})
    {
        return keyAt(x, y, 0, 0, w, h, tex, r, g, b, a, more);
    }
    // A root's key: it stays at the centre, where the page places it, so
    // that its children are placed from there; its quad is set off to
    // (x, y) (its texts are placed from the key).
    int rootKey(int x, int y, int w, int h, int tex, int r, int g, int b, int a,
                const std::vector<std::string>& more = {})
    {
        return keyAt(0, 0, x, y, w, h, tex, r, g, b, a, more);
    }
    int keyAt(int x, int y, int px, int py, int w, int h, int tex, int r, int g, int b, int a,
              const std::vector<std::string>& more)
    {
        char buf[200];
        std::snprintf(buf, sizeof buf, "key %d %d 0", x, y);
        line(buf);
        if (w > 0 && h > 0) {
            std::snprintf(buf, sizeof buf, "part %d %d %d %d %d %d %d 0", tex, r, g, b, a, px, py);
            line(buf);
            std::snprintf(buf, sizeof buf, "v 0 0 0 0 0\nv %d 0 0 4096 0\nv 0 %d 0 0 4096\nv %d %d 0 4096 4096", w, h,
                          w, h);
            line(buf);
        }
        for (const std::string& m : more)
            line(m);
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

std::string text(unsigned id, int x, int y, int w, int h)
{
    char buf[96];
    // One step nearer than the key's quad, which would cover it.
    std::snprintf(buf, sizeof buf, "text 0 %u %d %d -1 %d %d", id, x, y, w, h);
    return buf;
}

// The cells' part of the browser key: nine pictures in texture slots 1-9,
// 120 apart with the fifth in the middle, with the counter (text 0) and
// the stadium's name (text 1) under them. Seven show at rest; the two
// outer ones wait unseen beyond them and fade in as the row slides by `dx`
// towards them, while the picture that leaves at the other end fades out,
// so the row keeps within the 960 units across that a 4:3 window shows.
constexpr int kCellStep = 120, kCellWidth = 110;

std::vector<std::string> cells(int dx, int unseen0, int unseen1)
{
    std::vector<std::string> out;
    char buf[160];
    for (int i = 0; i < 9; ++i) {
        const int x = -kCellWidth / 2 + (i - 4) * kCellStep + dx;
        const int alpha = i == unseen0 || i == unseen1 ? 0 : 255;
        std::snprintf(buf, sizeof buf, "part %d 255 255 255 %d 0 0 0", i + 1, alpha);
        out.push_back(buf);
        std::snprintf(buf, sizeof buf, "v %d -70 0 0 0\nv %d -70 0 4096 0\nv %d 50 0 0 4096\nv %d 50 0 4096 4096", x,
                      x + kCellWidth, x, x + kCellWidth);
        out.push_back(buf);
    }
    out.push_back(text(0, -100, 70, 200, 32));
    out.push_back(text(0, -320, 110, 640, 36));
    return out;
}

}  // namespace

std::vector<std::string> stadiumPictureNames()
{
    std::vector<std::string> names;
    for (const char* p : kPictures)
        names.push_back(p);
    return names;
}

std::string stadiumSelectLayoutSource()
{
    // Nodes: 0 the root (0/2 in, 1/3 out, 4 held); 1 the browser (7 slides
    // forward, 8 back, 9 rests); 2 the sky, innermost under the browser
    // (10 to 14); 3 the heading; 4 the conditions panel (5 in, 6 out) with
    // its four rows 5 to 8.
    Src s;
    s.line("layout stadium_select\nversion 0x1001\ntexture stadium_select");
    for (int i = 1; i <= 9; ++i)
        s.line("texture sta_x01");
    s.line("font wkm");
    const int clear = s.rootKey(-640, -360, 1280, 720, 0, 20, 40, 60, 0);
    const int shown = s.rootKey(-640, -360, 1280, 720, 0, 20, 40, 60, 255);
    const int rest = s.key(0, 0, 0, 0, 0, 0, 0, 0, 0, cells(0, 0, 8));
    const int forward = s.key(0, 0, 0, 0, 0, 0, 0, 0, 0, cells(-kCellStep, 0, 1));
    const int back = s.key(0, 0, 0, 0, 0, 0, 0, 0, 0, cells(kCellStep, 7, 8));
    static const int skies[5][3] = {{120, 180, 240}, {240, 160, 80}, {40, 40, 110}, {150, 150, 160}, {90, 90, 100}};
    int sky[5];
    for (int i = 0; i < 5; ++i)
        sky[i] = s.key(-640, -300, 1280, 60, 0, skies[i][0], skies[i][1], skies[i][2], 255);
    const int heading = s.key(-640, -360, 1280, 56, 0, 10, 20, 50, 230, {text(0x00020144, 180, 12, 600, 32)});
    // The conditions panel is a root of its own: it stays at the centre
    // with its quad and texts set off to its top-left corner (-320, -140),
    // so its rows are placed from the centre.
    std::vector<std::string> panelTexts;
    for (int r = 0; r < 4; ++r)
        panelTexts.push_back(text(0x00020140u + unsigned(r), -290, -110 + 60 * r, 260, 32));
    for (int r = 0; r < 4; ++r)
        panelTexts.push_back(text(0, -20, -110 + 60 * r, 300, 32));
    const int panelOff = s.rootKey(-320, -140, 640, 280, 0, 30, 30, 70, 0, panelTexts);
    const int panelOn = s.rootKey(-320, -140, 640, 280, 0, 30, 30, 70, 240, panelTexts);
    int rows[4];
    for (int r = 0; r < 4; ++r)
        rows[r] = s.key(-310, -116 + 60 * r, 620, 44, 0, 60, 80, 140, 160);
    // 0 root
    s.node();
    s.at(clear, 0);
    s.at(shown, 10);
    s.anim(0, 0, 10);
    s.anim(1, 0, 10, " reverse");
    s.anim(2, 0, 10);
    s.anim(3, 0, 10, " reverse");
    s.anim(4, 10, 10);
    s.child(1);
    s.child(3);
    // 1 browser
    s.node();
    s.at(rest, 0);
    s.at(forward, 8);
    s.at(rest, 9);
    s.at(back, 17);
    s.anim(7, 0, 8);
    s.anim(8, 9, 17);
    s.anim(9, 0, 0);
    s.child(2);
    // 2 sky
    s.node();
    for (int i = 0; i < 5; ++i)
        s.at(sky[i], i);
    for (int i = 0; i < 5; ++i)
        s.anim(10 + i, i, i);
    // 3 heading
    s.node();
    s.at(heading, 0);
    // 4 conditions panel and 5-8 its rows
    s.node();
    s.at(panelOff, 0);
    s.at(panelOn, 8);
    s.anim(5, 0, 8);
    s.anim(6, 0, 8, " reverse");
    for (int r = 0; r < 4; ++r)
        s.child(5 + r);
    for (int r = 0; r < 4; ++r) {
        s.node();
        s.at(rows[r], 0);
    }
    s.line("animflag 7 1\nanimflag 8 1");
    return s.s;
}

std::string envSettingLayoutSource()
{
    // Nodes: 0 the screen (0 in, 1 out, 4 held); 1 the page root (5 held);
    // 2 group 0 with rows 5-11, 3 group 1 with rows 12-14, 4 the leave
    // button; a row rests with 5 and is focused with 6; the stadium row
    // (node 11) holds the stadium counter (node 15), which plays 7 + the
    // stadium's id (7 to 19).
    Src s;
    s.line("layout env_setting_ex\nversion 0x1001\ntexture env_setting\nfont wkm");
    const int clear = s.rootKey(-640, -360, 1280, 720, 0, 30, 70, 50, 0);
    const int shown = s.rootKey(-640, -360, 1280, 720, 0, 30, 70, 50, 230);
    const int page = s.key(0, 0, 0, 0, 0, 0, 0, 0, 0, {text(0x00020145, -400, -340, 600, 32)});
    // The groups stand one under the other below the heading, with the
    // leave button under the second at the right, all within the 960
    // units across that a 4:3 window shows.
    const int group0 = s.key(-470, -300, 940, 7 * 56 + 16, 0, 20, 40, 40, 200);
    const int group1 = s.key(-470, 120, 940, 3 * 56 + 16, 0, 20, 40, 40, 200);
    const auto row = [&s](int y, unsigned label, bool focus) {
        const std::vector<std::string> t = {text(label, 20, 10, 380, 32), text(0, 440, 10, 340, 32)};
        return s.key(8, y, 924, 48, 0, focus ? 200 : 50, focus ? 150 : 70, focus ? 40 : 90, 255, t);
    };
    int rest[10], focus[10];
    for (int i = 0; i < 10; ++i) {
        const int y = i < 7 ? 8 + 56 * i : 8 + 56 * (i - 7);
        rest[i] = row(y, 0x00020146u + unsigned(i), false);
        focus[i] = row(y, 0x00020146u + unsigned(i), true);
    }
    // The stadium counter: one colour mark per stadium id (0-12) and the
    // "n / 12" text.
    int counter[13];
    for (int id = 0; id <= 12; ++id)
        counter[id] = s.key(800, 10, 12, 28, 0, 60 + 15 * id, 200 - 10 * id, 120, 255, {text(0, 16, 0, 90, 28)});
    const std::vector<std::string> ok = {text(0x006C0078, 20, 6, 160, 32)};
    const int leaveRest = s.key(270, 310, 200, 44, 0, 50, 70, 90, 255, ok);
    const int leaveFocus = s.key(270, 310, 200, 44, 0, 200, 150, 40, 255, ok);
    // 0 screen
    s.node();
    s.at(clear, 0);
    s.at(shown, 10);
    s.anim(0, 0, 10);
    s.anim(1, 0, 10, " reverse");
    s.anim(2, 0, 10);
    s.anim(3, 0, 10, " reverse");
    s.anim(4, 10, 10);
    s.child(1);
    // 1 page root
    s.node();
    s.at(page, 0);
    s.anim(5, 0, 0);
    s.child(2);
    s.child(3);
    s.child(4);
    // 2 and 3 the groups
    s.node();
    s.at(group0, 0);
    for (int i = 0; i < 7; ++i)
        s.child(5 + i);
    s.node();
    s.at(group1, 0);
    for (int i = 0; i < 3; ++i)
        s.child(12 + i);
    // 4 the leave button
    s.node();
    s.at(leaveRest, 0);
    s.at(leaveFocus, 1);
    s.anim(5, 0, 0);
    s.anim(6, 1, 1);
    // 5-14 the rows
    for (int i = 0; i < 10; ++i) {
        s.node();
        s.at(rest[i], 0);
        s.at(focus[i], 1);
        s.anim(5, 0, 0);
        s.anim(6, 1, 1);
        if (i == 6)
            s.child(15);
    }
    // 15 the stadium counter under the stadium row
    s.node();
    for (int id = 0; id <= 12; ++id)
        s.at(counter[id], id);
    for (int id = 0; id <= 12; ++id)
        s.anim(7 + id, id, id);
    return s.s;
}

namespace {

bool layoutEntries(const std::string& source, std::vector<klvtools::MenuPackageEntry>* out, std::string* error)
{
    std::vector<klvtools::MenuLayout> list;
    std::string why;
    if (!klvtools::menuLayoutParse(source, &list, &why)) {
        *error = "stadium pages' layouts: " + why;
        return false;
    }
    for (const klvtools::MenuLayout& l : list)
        out->push_back({l.name + ".opd", klvtools::menuLayoutFile(l)});
    return true;
}

}  // namespace

bool addStadiumSelectFiles(const MenuFileSink& add, std::string* error)
{
    const auto pack = [&add](sysFileId id, const std::vector<klvtools::MenuPackageEntry>& e) {
        char name[48];
        std::snprintf(name, sizeof name, "menu/stadium%07x.bin", unsigned(id));
        add(id, name, klvtools::compressedBlockDeflate(klvtools::menuPackageBlock(e)));
    };
    std::vector<klvtools::MenuPackageEntry> stadium, env;
    if (!layoutEntries(stadiumSelectLayoutSource(), &stadium, error) ||
        !layoutEntries(envSettingLayoutSource(), &env, error))
        return false;
    pack(sysFileIdMenuUniformBLayouts, stadium);
    // The formation editor's layout shares the environment page's package.
    env.push_back(formationLayoutEntry());
    pack(sysFileIdMenuEnvLayouts, env);
    const std::uint16_t index = std::uint16_t(sysFileIdIndex(sysFileIdMenuUniformBTextures));
    std::vector<klvtools::MenuPackageEntry> pictures = {{"stadium_select.tex", flatPicture(index, 20, 40, 60)}};
    for (int k = 0; k < 15; ++k) {
        int r, g, b;
        pictureColour(k, &r, &g, &b);
        pictures.push_back({std::string(kPictures[k]) + ".tex", flatPicture(index, r, g, b)});
    }
    pack(sysFileIdMenuUniformBTextures, pictures);
    return true;
}

namespace {

using Text = DataText;

const Text kTexts[] = {
    // Condition 0 (time of day), 1 (season), 2 (weather), 3 (sky); the
    // random entry of every list.
    {0x00020000, {"Day", "Jour", "Tag", "Giorno", "Día", "Dia"}},
    {0x00020134, {"Evening", "Soir", "Abend", "Sera", "Tarde", "Tarde"}},
    {0x00020001, {"Night", "Nuit", "Nacht", "Notte", "Noche", "Noite"}},
    {0x000200B4, {"Random", "Aléatoire", "Zufällig", "Casuale", "Aleatorio", "Aleatório"}},
    {0x00020003, {"Summer", "Été", "Sommer", "Estate", "Verano", "Verão"}},
    {0x00020004, {"Winter", "Hiver", "Winter", "Inverno", "Invierno", "Inverno"}},
    {0x00020008, {"Fine", "Beau temps", "Schön", "Sereno", "Despejado", "Bom tempo"}},
    {0x00020009, {"Rain", "Pluie", "Regen", "Pioggia", "Lluvia", "Chuva"}},
    {0x006C0038, {"Stadium default", "Selon le stade", "Wie im Stadion", "Come lo stadio", "Según el estadio",
                  "Como o estádio"}},
    {0x0002012D, {"Clear", "Dégagé", "Klar", "Limpido", "Claro", "Limpo"}},
    {0x0002012E, {"Hazy", "Voilé", "Dunstig", "Velato", "Brumoso", "Enevoado"}},
    {0x0002012F, {"Cloudy", "Nuageux", "Bewölkt", "Nuvoloso", "Nublado", "Nublado"}},
    {0x00020130, {"Dark", "Sombre", "Dunkel", "Scuro", "Oscuro", "Escuro"}},
    // The stadium page's footer.
    {0x0002011E, {"Choose the stadium", "Choisissez le stade", "Wähle das Stadion", "Scegli lo stadio",
                  "Elige el estadio", "Escolhe o estádio"}},
    // The conditions panel's row names and the stadium page's heading.
    {0x00020140, {"Time of day", "Heure", "Tageszeit", "Orario", "Hora", "Hora"}},
    {0x00020141, {"Season", "Saison", "Jahreszeit", "Stagione", "Estación", "Estação"}},
    {0x00020142, {"Weather", "Météo", "Wetter", "Meteo", "Tiempo", "Tempo"}},
    {0x00020143, {"Sky", "Ciel", "Himmel", "Cielo", "Cielo", "Céu"}},
    {0x00020144, {"Stadium", "Stade", "Stadion", "Stadio", "Estadio", "Estádio"}},
    // The environment page's heading and row names.
    {0x00020145, {"Match settings", "Réglages du match", "Spieleinstellungen", "Impostazioni partita",
                  "Ajustes del partido", "Definições do jogo"}},
    {0x00020146, {"Loading guide", "Guide de chargement", "Ladehilfe", "Guida al caricamento", "Guía de carga",
                  "Guia de carregamento"}},
    {0x00020147, {"Match length", "Durée du match", "Spieldauer", "Durata partita", "Duración", "Duração"}},
    {0x00020148, {"Extra time", "Prolongation", "Verlängerung", "Supplementari", "Prórroga", "Prolongamento"}},
    {0x00020149, {"Home condition", "Forme (domicile)", "Form (Heim)", "Forma (casa)", "Forma (local)",
                  "Forma (casa)"}},
    {0x0002014A, {"Away condition", "Forme (extérieur)", "Form (Gast)", "Forma (ospiti)", "Forma (visitante)",
                  "Forma (fora)"}},
    {0x0002014B, {"Presentation", "Présentation", "Präsentation", "Presentazione", "Presentación", "Apresentação"}},
    {0x0002014C, {"Stadium", "Stade", "Stadion", "Stadio", "Estadio", "Estádio"}},
    {0x0002014D, {"Penalties", "Tirs au but", "Elfmeterschießen", "Rigori", "Penaltis", "Penáltis"}},
    {0x0002014E, {"Injuries", "Blessures", "Verletzungen", "Infortuni", "Lesiones", "Lesões"}},
    {0x0002014F, {"Level", "Niveau", "Stufe", "Livello", "Nivel", "Nível"}},
    // Entries of the environment page.
    {0x006C000A, {"On", "Oui", "An", "Sì", "Sí", "Sim"}},
    {0x006C000B, {"Off", "Non", "Aus", "No", "No", "Não"}},
    {0x00020112, {"Off", "Non", "Aus", "No", "No", "Não"}},
    {0x00020113, {"Guide 1", "Guide 1", "Hilfe 1", "Guida 1", "Guía 1", "Guia 1"}},
    {0x00020114, {"Guide 2", "Guide 2", "Hilfe 2", "Guida 2", "Guía 2", "Guia 2"}},
    {0x00020115, {"Guide 3", "Guide 3", "Hilfe 3", "Guida 3", "Guía 3", "Guia 3"}},
    {0x00020116, {"Guide 4", "Guide 4", "Hilfe 4", "Guida 4", "Guía 4", "Guia 4"}},
    {0x0002000B, {"5 min", "5 min", "5 Min.", "5 min", "5 min", "5 min"}},
    {0x0002000C, {"10 min", "10 min", "10 Min.", "10 min", "10 min", "10 min"}},
    {0x0002000D, {"15 min", "15 min", "15 Min.", "15 min", "15 min", "15 min"}},
    {0x0002000E, {"20 min", "20 min", "20 Min.", "20 min", "20 min", "20 min"}},
    {0x0002000F, {"25 min", "25 min", "25 Min.", "25 min", "25 min", "25 min"}},
    {0x00020010, {"30 min", "30 min", "30 Min.", "30 min", "30 min", "30 min"}},
    {0x0002005E, {"Random", "Aléatoire", "Zufällig", "Casuale", "Aleatoria", "Aleatória"}},
    {0x0002005F, {"Excellent", "Excellente", "Hervorragend", "Ottima", "Excelente", "Excelente"}},
    {0x00020060, {"Good", "Bonne", "Gut", "Buona", "Buena", "Boa"}},
    {0x00020061, {"Normal", "Normale", "Normal", "Normale", "Normal", "Normal"}},
    {0x00020062, {"Poor", "Faible", "Schwach", "Scarsa", "Baja", "Fraca"}},
    {0x00020063, {"Bad", "Mauvaise", "Schlecht", "Pessima", "Mala", "Má"}},
    {0x000200DC, {"Beginner", "Débutant", "Anfänger", "Principiante", "Principiante", "Principiante"}},
    {0x000200DD, {"Easy", "Facile", "Leicht", "Facile", "Fácil", "Fácil"}},
    {0x000200DE, {"Normal", "Normal", "Normal", "Normale", "Normal", "Normal"}},
    {0x0002004A, {"Hard", "Difficile", "Schwer", "Difficile", "Difícil", "Difícil"}},
    {0x0002004B, {"Very hard", "Très difficile", "Sehr schwer", "Molto difficile", "Muy difícil", "Muito difícil"}},
    {0x0002004C, {"Expert", "Expert", "Experte", "Esperto", "Experto", "Perito"}},
    {0x0002004D, {"Legend", "Légende", "Legende", "Leggenda", "Leyenda", "Lenda"}},
    {0x00CA00A4, {"Switch the match presentation on or off.", "Active ou désactive la présentation du match.",
                  "Schaltet die Spielpräsentation ein oder aus.", "Attiva o disattiva la presentazione della partita.",
                  "Activa o desactiva la presentación del partido.", "Liga ou desliga a apresentação do jogo."}},
};

}  // namespace

std::vector<OverlayTextUnit> stadiumTextUnits(int language)
{
    return textUnitsOf(kTexts, std::size(kTexts), language);
}

}  // namespace datagen
