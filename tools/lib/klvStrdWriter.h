#pragma once
// Writer of the "STRD" text table resource and reader of its text source.
//
// Resource layout (little-endian): "STRD", 0, table count N, 0; N directory
// entries {language[4], country[4], data offset from the end of the
// directory, unit (16 bits), text count M (16 bits)}; then per table M text
// entries {entry number (16), length without the zero (16), offset in the
// text block (32)} and the text block of zero-terminated UTF-8 texts padded
// to a multiple of 16 bytes.
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace klvtools {

struct StrdTable {
    std::string language;  // up to four characters, lower case ("en")
    std::string country;   // up to four characters, upper case ("GB"), may be empty
    std::uint16_t unit = 0;
    std::vector<std::pair<std::uint16_t, std::string>> texts;  // entry number, UTF-8 text
};

// The resource bytes of the tables, in the given table order; the texts of
// a table are laid out by entry number. Throws std::invalid_argument for a
// code longer than four characters, a duplicate entry, a text holding a zero
// byte or longer than 65535 bytes, or more than 65535 texts in a table.
std::vector<std::uint8_t> writeStrd(const std::vector<StrdTable>& tables);

// Reads a text source:
//   # comment                 (and blank lines) are ignored
//   unit 920                  the unit of the tables that follow
//   table en GB               starts a table (the country may be left out)
//   84 "The video card ..."   one text: everything between the first and the
//                             last double quote; \n is a line break, \\ a
//                             backslash
// Every table of a unit must hold the same entry numbers as its first table,
// and the texts must be valid UTF-8. Throws std::runtime_error naming the
// line of the first fault.
std::vector<StrdTable> readStrdSource(std::istream& in, const std::string& name);

}  // namespace klvtools
