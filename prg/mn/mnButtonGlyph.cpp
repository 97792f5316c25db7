#include "prg/mn/mnButtonGlyph.h"

#include <cstring>

#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnPadKeyConfig.h"
#include "prg/mn/mnSystem.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

// The private-use glyphs of the menu font, by button type ("" for the word
// types). Type 16 is two glyphs.
const char* const kGlyphs[kMnGlyphTypeCount] = {
    "\xEE\x80\x89",  // 0  U+E009
    "\xEE\x80\x88",  // 1  U+E008
    "\xEE\x80\x82",  // 2  U+E002
    "\xEE\x80\x80",  // 3  U+E000
    "\xEE\x80\x81",  // 4  U+E001
    "\xEE\x80\x83",  // 5  U+E003
    "\xEE\x80\x86",  // 6  U+E006
    "\xEE\x80\x84",  // 7  U+E004
    "\xEE\x80\x87",  // 8  U+E007
    "\xEE\x80\x85",  // 9  U+E005
    "",              // 10 word
    "",              // 11 word
    "\xEE\x80\x8A",  // 12 U+E00A
    "\xEE\x80\x8B",  // 13 U+E00B
    "\xEE\x80\x8C",  // 14 U+E00C
    "\xEE\x80\x8D",  // 15 U+E00D
    "\xEE\x80\x85\xEE\x80\x84",  // 16 U+E005 U+E004
    "",              // 17 word
    "",              // 18 word
    "",              // 19 word
    "\xEE\x80\x87",  // 20 U+E007
    "\xEE\x80\x85",  // 21 U+E005
    "\xEE\x80\x85",  // 22 U+E005
    "",              // 23 as type 4
    "",              // 24 as type 3
};
std::uint32_t gGlyphLength[kMnGlyphTypeCount] = {};

constexpr std::uint32_t kLangCount = 11;
// Rows: types 10, 11, 17, 18, 19. Columns: the language index of the menu
// texts. The left stick button in column 7 is our own word, built like the
// right one's.
const char* const kWords[5][kLangCount] = {
    {"left stick button", "stick analogique gauche", "linke Stick-Taste", "pulsante levetta sinistro",
     "botón de stick izquierdo", "左スティックボタン", "왼쪽 스틱 단추", "左摇杆按钮", "left stick button",
     "left stick button", "manípulo analógico esquerdo"},
    {"right stick button", "stick analogique droit", "rechte Stick-Taste", "pulsante levetta destro",
     "botón de stick derecho", "右スティックボタン", "오른쪽 스틱 단추", "右摇杆按钮", "right stick button",
     "right stick button", "manípulo analógico direito"},
    {"left stick", "LS", "linker Stick", "sinistra levetta", "stick izquierdo", "左スティック", "왼쪽 스틱", "左摇杆",
     "left stick", "left stick", "manípulo analógico esquerdo"},
    {"right stick", "RS", "rechter Stick", "destra levetta", "stick derecho", "右スティック", "오른쪽 스틱", "右摇杆",
     "right stick", "right stick", "manípulo analógico direito"},
    {"directional pad", "bouton multidirectionnel", "Steuerkreuz", "tasto direzionale", "mando de dirección",
     "方向パッド", "방향 패드", "方向键", "directional pad", "directional pad", "botão direccional"},
};
std::uint32_t gWordLength[5][kLangCount] = {};

std::int32_t wordRow(std::int32_t type)
{
    switch (type) {
    case 10: return 0;
    case 11: return 1;
    case 17: return 2;
    case 18: return 3;
    case 19: return 4;
    default: return -1;
    }
}

// Button types by character.
constexpr std::uint8_t kCharTable[52] = {0,  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 18, 19, 23, 24, 6,
                                         7,  8, 9, 5, 2, 0, 6, 7, 2, 4, 3,  4,  5,  2,  7,  9,  0,  0,
                                         15, 7, 14, 6, 7, 9, 7, 6, 5, 2, 2,  5,  2,  24, 23, 5};

// Button types by key code.
constexpr std::uint8_t kCodeTable[24] = {0, 11, 11, 1, 12, 15, 13, 14, 8, 9, 6, 7,
                                         2, 3,  4,  5, 2,  3,  4,  5,  3, 4, 5, 2};

constexpr std::uint8_t kSecondRowCodes[8] = {8, 9, 10, 11, 16, 17, 18, 19};
constexpr std::size_t kFirstRowAt = 15;
constexpr std::size_t kSecondRowAt = 23;

std::uint32_t answer(const mnGlyphEntry& e, const char** text)
{
    *text = e.text;
    return e.length;
}

std::uint32_t charCallback(std::uint8_t c, char base, const char** text)
{
    *text = nullptr;
    const std::int32_t i = std::int32_t(c) - std::int32_t(std::uint8_t(base));
    if (i < 0 || i >= std::int32_t(sizeof kCharTable))
        return 0;
    return answer(mnGlyphForType(kCharTable[i]), text);
}

// The code of function f in one row of the record; f itself when the row
// does not hold it.
std::int32_t rowCode(const std::uint8_t* record, bool second, std::int32_t f)
{
    if (record != nullptr)
        for (std::int32_t s = 0; s < 8; ++s)
            if (record[(second ? kSecondRowAt : kFirstRowAt) + std::size_t(s)] == f)
                return second ? kSecondRowCodes[s] : 8 + s;
    return f;
}

// Functions 8 to 15 are looked for in the first row, 16 to 19 in the
// second; any other is its own code.
std::int32_t lookupCode(const std::uint8_t* record, std::int32_t f)
{
    if (f >= 8 && f <= 15)
        return rowCode(record, false, f);
    if (f >= 16 && f <= 19)
        return rowCode(record, true, f);
    return f;
}

mnGlyphEntry codeGlyph(std::int32_t code)
{
    if (code < 0 || code >= std::int32_t(sizeof kCodeTable))
        return {"", 0};
    return mnGlyphForType(kCodeTable[code]);
}

// What a letter asks for: a row and function, a lookup, or a button type.
enum Kind : std::uint8_t { kNone, kFirst, kSecond, kLookup, kType, kLookupThenFirst };
struct KeyAsk {
    Kind kind;
    std::int8_t value;
};

constexpr KeyAsk kFirstCallback[20] = {
    {kFirst, 13},  {kFirst, 14},  {kFirst, 10},  {kFirst, 10},  {kFirst, 11}, {kSecond, 17}, {kSecond, 19},
    {kSecond, 18}, {kLookup, 9},  {kLookup, 9},  {kType, 1},    {kLookupThenFirst, 9},       {kSecond, 16},
    {kSecond, 16}, {kLookup, 9},  {kFirst, 12},  {kSecond, 16}, {kNone, 0},  {kNone, 0},   {kLookup, 9},
};
constexpr KeyAsk kSecondCallback[20] = {
    {kFirst, 13},  {kFirst, 14},  {kFirst, 15},  {kFirst, 12}, {kSecond, 17}, {kSecond, 18}, {kSecond, 19},
    {kSecond, 16}, {kFirst, 10},  {kFirst, 11},  {kLookup, 9}, {kLookup, 8},  {kType, 17},   {kType, 18},
    {kType, 17},   {kType, 11},   {kType, 18},   {kNone, 0},   {kNone, 0},    {kNone, 0},
};

char gJoined[32];

}  // namespace

mnGlyphEntry mnGlyphForType(std::int32_t type)
{
    if (type < 0 || type >= kMnGlyphTypeCount)
        return {"", 0};
    if (type == 23)
        return mnGlyphForType(4);
    if (type == 24)
        return mnGlyphForType(3);
    const std::int32_t row = wordRow(type);
    if (row >= 0) {
        std::uint32_t lang = mnLanguage().rv;
        if (lang >= kLangCount)
            lang = 0;
        const char* w = kWords[row][lang];
        const std::uint32_t n = gWordLength[row][lang];
        return {w, n != 0 ? n : std::uint32_t(std::strlen(w))};
    }
    const std::uint32_t n = gGlyphLength[type];
    return {kGlyphs[type], n != 0 ? n : std::uint32_t(std::strlen(kGlyphs[type]))};
}

const char* mnGlyphWord(std::int32_t type, std::uint32_t lang)
{
    const std::int32_t row = wordRow(type);
    if (row < 0)
        return nullptr;
    return kWords[row][lang < kLangCount ? lang : 0];
}

std::uint32_t mnGlyphCharA(std::uint8_t c, const char** text) { return charCallback(c, 'a', text); }
std::uint32_t mnGlyphCharR(std::uint8_t c, const char** text) { return charCallback(c, 'R', text); }
std::uint32_t mnGlyphCharI(std::uint8_t c, const char** text) { return charCallback(c, 'I', text); }
std::uint32_t mnGlyphCharQ(std::uint8_t c, const char** text) { return charCallback(c, '?', text); }
std::uint32_t mnGlyphChar1(std::uint8_t c, const char** text) { return charCallback(c, '1', text); }

mnGlyphEntry mnGlyphForFunction(const std::uint8_t* record, std::int32_t f) { return codeGlyph(lookupCode(record, f)); }

std::uint32_t mnGlyphForKey(const std::uint8_t* record, std::int32_t which, std::uint8_t letter, const char** text)
{
    *text = nullptr;
    if (letter < 'a' || letter > 't')
        return 0;
    const KeyAsk ask = (which == 0 ? kFirstCallback : kSecondCallback)[letter - 'a'];
    switch (ask.kind) {
    case kFirst: return answer(codeGlyph(rowCode(record, false, ask.value)), text);
    case kSecond: return answer(codeGlyph(rowCode(record, true, ask.value)), text);
    case kLookup: return answer(codeGlyph(lookupCode(record, ask.value)), text);
    case kType: return answer(mnGlyphForType(ask.value), text);
    case kLookupThenFirst: {
        const mnGlyphEntry a = codeGlyph(lookupCode(record, ask.value));
        const mnGlyphEntry b = codeGlyph(rowCode(record, false, 11));
        if (a.length + b.length >= sizeof gJoined)
            return 0;
        std::memcpy(gJoined, a.text, a.length);
        std::memcpy(gJoined + a.length, b.text, b.length);
        gJoined[a.length + b.length] = 0;
        *text = gJoined;
        return a.length + b.length;
    }
    case kNone:
    default: return 0;
    }
}

namespace {

const std::uint8_t* keyRecord()
{
    std::int32_t port = mnPadKeyConfigSlot;
    if (port == 16) {
        const sysPadController* current = sysPadManagerFindPad(0, kSysPadClassMain);
        port = current != nullptr ? current->padNumber : 255;
    }
    return port >= 0 && port < 4 ? slOptionLiveKeyRecord(port) : nullptr;
}

}  // namespace

std::uint32_t mnGlyphKeyFirst(std::uint8_t letter, const char** text) { return mnGlyphForKey(keyRecord(), 0, letter, text); }
std::uint32_t mnGlyphKeySecond(std::uint8_t letter, const char** text)
{
    return mnGlyphForKey(keyRecord(), 1, letter, text);
}

// The key callbacks read the same slot as the menu pad input: the one the
// last key configuration page edited.
void mnGlyphSetKeyPort(std::int32_t port) { mnPadKeyConfigSlot = port; }
std::int32_t mnGlyphKeyPort() { return mnPadKeyConfigSlot; }

void mnGlyphInit()
{
    for (std::int32_t t = 0; t < kMnGlyphTypeCount; ++t)
        gGlyphLength[t] = std::uint32_t(std::strlen(kGlyphs[t]));
    for (std::int32_t r = 0; r < 5; ++r)
        for (std::uint32_t l = 0; l < kLangCount; ++l)
            gWordLength[r][l] = std::uint32_t(std::strlen(kWords[r][l]));
    // The font layer's table is indexed by escape letter j, k, l, p, n, o, q.
    gMnFontInsert[0] = &mnGlyphCharA;      // j
    gMnFontInsert[1] = &mnGlyphCharR;      // k
    gMnFontInsert[2] = &mnGlyphKeySecond;  // l
    gMnFontInsert[3] = &mnGlyphCharI;      // p
    gMnFontInsert[4] = &mnGlyphKeyFirst;   // n
    gMnFontInsert[5] = &mnGlyphCharQ;      // o
    gMnFontInsert[6] = &mnGlyphChar1;      // q
}
