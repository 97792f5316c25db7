#pragma once
// The engine's text table: the texts shown before and outside the menus
// (start-up warnings, error boxes, the close question), loaded from a "STRD"
// resource that holds text units in several languages, and looked up by a
// 32-bit text id for the chosen language.
#include <cstdint>
#include <istream>
#include <string>

// Text id: unit * 65536 + entry (unit 920, entry 84 is 0x03980054).
using zqTextId = std::uint32_t;

constexpr zqTextId zqTextIdMake(std::uint16_t unit, std::uint16_t entry)
{
    return (static_cast<zqTextId>(unit) << 16) | entry;
}
constexpr std::uint16_t zqTextIdUnit(zqTextId id) { return static_cast<std::uint16_t>(id >> 16); }
constexpr std::uint16_t zqTextIdEntry(zqTextId id) { return static_cast<std::uint16_t>(id & 0xFFFF); }

// Reads a "STRD" table from the stream (read from its start) into the
// program-wide table set; a (unit, language, country) already loaded has its
// texts replaced. A stream that is not a "STRD" table, or whose directory,
// entries or texts lie outside it, loads nothing and answers false.
bool zqTextTableLoad(std::istream& stream);

// Chooses the language (first four characters, lower-cased) and country
// (first four, upper-cased) of later look-ups; null leaves that part unset.
// Always answers true.
bool zqTextTableSetLanguage(const char* language, const char* country);

// The zero-terminated UTF-8 text of the id in the current language, or null
// when the unit has no table or the chosen table lacks the entry (callers
// show an empty string).
const char* zqTextTableGet(zqTextId id);

// A table text as a wide string for message boxes: UTF-8 decoded, at most
// 2048 characters (longer texts are cut), a malformed sequence becomes
// U+FFFD; null gives an empty string.
std::wstring zqTextToWide(const char* text);

// The primary language number of the user's locale (0x09 English, 0x0C
// French, ...), masked to 10 bits.
std::uint16_t zqUserLanguageId();
