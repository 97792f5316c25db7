#pragma once
// Button glyph texts: menu texts name controller buttons through escape
// sequences that the font layer hands to seven insertion callbacks (one
// per escape letter). Five of them map a character to a button type, two
// follow the current key configuration of a port to the button that
// performs a game function. A button type gives a private-use glyph of the
// menu font or, for the sticks and the directional pad, a word in the menu
// language.
#include <cstdint>

struct mnGlyphEntry {
    const char* text;
    std::uint32_t length;
};

constexpr std::int32_t kMnGlyphTypeCount = 25;

// The entry of a button type: its glyph, the word of the menu language for
// types 10, 11 and 17 to 19, the glyph of type 4 or 3 for types 23 and 24;
// any other type gives an empty entry.
mnGlyphEntry mnGlyphForType(std::int32_t type);

// The word of a word type (10, 11, 17, 18, 19) in language column `lang`
// (0 to 10; any other column reads column 0); null for other types.
const char* mnGlyphWord(std::int32_t type, std::uint32_t lang);

// The character callbacks: table[c - base] with bases 'a', 'R', 'I', '?'
// and '1'; a character outside the 52-entry table inserts nothing.
std::uint32_t mnGlyphCharA(std::uint8_t c, const char** text);
std::uint32_t mnGlyphCharR(std::uint8_t c, const char** text);
std::uint32_t mnGlyphCharI(std::uint8_t c, const char** text);
std::uint32_t mnGlyphCharQ(std::uint8_t c, const char** text);
std::uint32_t mnGlyphChar1(std::uint8_t c, const char** text);

// The key callbacks (escape letters 'n' and 'l'): the glyph of the button
// that the key configuration of the key-configuration port gives the game
// function the letter names.
std::uint32_t mnGlyphKeyFirst(std::uint8_t letter, const char** text);
std::uint32_t mnGlyphKeySecond(std::uint8_t letter, const char** text);

// The same on a given 36-byte key record (null: no record, so no function
// is found and each is its own code). `which` 0 the first, 1 the second
// callback. A function id not found that is 24 or more inserts nothing.
std::uint32_t mnGlyphForKey(const std::uint8_t* record, std::int32_t which, std::uint8_t letter, const char** text);

// The glyph of the button that performs game function f under the record
// (functions 8 to 15 are looked for in its first row, 16 to 19 in its
// second; a function not found is its own key code). A key code of 24 or
// more gives an empty entry.
mnGlyphEntry mnGlyphForFunction(const std::uint8_t* record, std::int32_t f);

// The controller port whose key configuration the key callbacks read (the
// menus' key-configuration slot, mnPadKeyConfigSlot); 16 (the default)
// means the port of the current device.
void mnGlyphSetKeyPort(std::int32_t port);
std::int32_t mnGlyphKeyPort();

// Computes the entry lengths and fills the font layer's insertion table.
void mnGlyphInit();

// The live key-configuration record of a port (0 to 3) in the option data;
// null without one.
const std::uint8_t* slOptionLiveKeyRecord(std::int32_t port);
