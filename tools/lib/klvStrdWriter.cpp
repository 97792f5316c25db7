/*
 * Carries texts from a line-based source to the binary resource: readStrdSource parses and checks
 * the source into tables, and writeStrd turns tables into bytes. The two meet only in StrdTable,
 * so writeStrd checks code lengths, duplicates and text sizes itself and also accepts tables built
 * elsewhere. It does not check UTF-8 or that the tables of a unit match; only the reader does.
 */
#include "tools/lib/klvStrdWriter.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace klvtools {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Pads with zeros to four bytes: "en" becomes 65 6E 00 00. A code of four characters has no
// terminator.
void putCode(std::vector<std::uint8_t>& out, const std::string& code)
{
    if (code.size() > 4)
        throw std::invalid_argument("STRD: language or country code longer than four characters: " + code);
    for (std::size_t i = 0; i < 4; ++i)
        out.push_back(i < code.size() ? static_cast<std::uint8_t>(code[i]) : 0);
}

// Checks the bytes without decoding them. The lead byte sets how many bytes must follow; 80 to C1
// and F5 to FF cannot start a character.
bool validUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        int more;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            // Only the first following byte has a narrower range. After E0 and F0 this bars
            // overlong forms, after ED the surrogates, and after F4 values above U+10FFFF. So E0
            // 80 80 fails, while E0 A0 80 passes.
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        ++i;
        for (int k = 0; k < more; ++k, ++i) {
            // The text ended in the middle of a character.
            if (i >= s.size())
                return false;
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < (k == 0 ? lo : 0x80) || c > (k == 0 ? hi : 0xBF))
                return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> writeStrd(const std::vector<StrdTable>& tables)
{
    // Table data first, so the directory can point into it.
    std::vector<std::uint8_t> data;
    std::vector<std::uint32_t> offsets;
    for (const StrdTable& table : tables) {
        // The directory holds the count in 16 bits, so a larger one would be cut off.
        if (table.texts.size() > 0xFFFF)
            throw std::invalid_argument("STRD: more than 65535 texts in one table");
        // Sorts a copy, since the caller's tables are const and may be in any order.
        auto texts = table.texts;
        std::stable_sort(texts.begin(), texts.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // After sorting, equal numbers are neighbours, so one pass finds every duplicate.
        for (std::size_t i = 1; i < texts.size(); ++i)
            if (texts[i].first == texts[i - 1].first)
                throw std::invalid_argument("STRD: entry " + std::to_string(texts[i].first) +
                                            " given twice in unit " + std::to_string(table.unit));

        // Taken before this table's entries are added, and relative to the end of the directory,
        // so the directory's size does not matter here.
        offsets.push_back(static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> block;
        for (const auto& [number, text] : texts) {
            if (text.size() > 0xFFFF)
                throw std::invalid_argument("STRD: text longer than 65535 bytes");
            if (text.find('\0') != std::string::npos)
                throw std::invalid_argument("STRD: text holds a zero byte");
            put16(data, number);
            put16(data, static_cast<std::uint16_t>(text.size()));
            // The offset is the block's size before the text goes in. Texts "ab" and "c" get
            // offsets 0 and 3, as the zero after "ab" counts here but not in the stored length.
            put32(data, static_cast<std::uint32_t>(block.size()));
            block.insert(block.end(), text.begin(), text.end());
            block.push_back(0);
        }
        // Pads the text block alone, not the entries before it. A table with the one text "ab"
        // takes 8 + 16 = 24 bytes, so the next table's offset is 24.
        block.resize((block.size() + 15) & ~std::size_t{15}, 0);
        data.insert(data.end(), block.begin(), block.end());
    }

    std::vector<std::uint8_t> out;
    out.reserve(16 + 16 * tables.size() + data.size());
    for (char c : {'S', 'T', 'R', 'D'})
        out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(tables.size()));
    put32(out, 0);
    // Directory entries must follow the order in which the data was built, because offsets[i]
    // belongs to tables[i].
    for (std::size_t i = 0; i < tables.size(); ++i) {
        putCode(out, tables[i].language);
        putCode(out, tables[i].country);
        put32(out, offsets[i]);
        put16(out, tables[i].unit);
        put16(out, static_cast<std::uint16_t>(tables[i].texts.size()));
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<StrdTable> readStrdSource(std::istream& in, const std::string& name)
{
    std::vector<StrdTable> tables;
    bool haveUnit = false;
    std::uint16_t unit = 0;
    std::map<std::uint16_t, std::set<std::uint16_t>> unitEntries;  // of each unit's first table
    // Entry numbers of the current table only; the same number may appear again in the next table.
    std::set<std::uint16_t> seen;
    std::string line;
    int lineNo = 0;

    // Always throws, and the parsing below depends on that: nothing after a failed check guards
    // against the bad value.
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": " + what);
    };
    // Compares the last table with the first one of its unit. It must run before a new table is
    // pushed, as it looks at tables.back().
    auto finishTable = [&] {
        if (tables.empty())
            return;
        const StrdTable& t = tables.back();
        std::set<std::uint16_t> numbers;
        for (const auto& entry : t.texts)
            numbers.insert(entry.first);
        // emplace stores the set only if the unit is new; otherwise it leaves the first table's
        // set alone and hands it back for the comparison.
        auto [it, first] = unitEntries.emplace(t.unit, numbers);
        if (!first && it->second != numbers)
            fail("table " + t.language + " " + t.country + " of unit " + std::to_string(t.unit) +
                 " does not hold the same entries as the unit's first table");
    };

    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;

        if (first == "unit") {
            long value = -1;
            std::string rest;
            // The last read must fail: a further word on the line, as in "unit 920 x", is an
            // error.
            if (!(words >> value) || value < 0 || value > 0xFFFF || (words >> rest))
                fail("expected: unit <0..65535>");
            unit = static_cast<std::uint16_t>(value);
            haveUnit = true;
        } else if (first == "table") {
            std::string language, country, rest;
            // A missing country makes the inner read fail, which is accepted and leaves the
            // country empty; only a third word is an error.
            if (!(words >> language) || (words >> country && (words >> rest)))
                fail("expected: table <language> [<country>]");
            if (!haveUnit)
                fail("table before any unit");
            if (language.size() > 4 || country.size() > 4)
                fail("language and country codes have at most four characters");
            finishTable();
            StrdTable t;
            t.language = language;
            t.country = country;
            t.unit = unit;
            tables.push_back(std::move(t));
            seen.clear();
        } else {
            if (tables.empty())
                fail("text before any table");
            std::size_t used = 0;
            long number = -1;
            try {
                number = std::stol(first, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The whole word must be a number: for "84x" stol uses 2 of 3 characters. If stol
            // throws, used is 0, which never equals the size of a word that was read.
            if (used != first.size() || number < 0 || number > 0xFFFF)
                fail("expected an entry number 0..65535");
            const std::size_t open = line.find('"');
            const std::size_t close = line.rfind('"');
            // A line with a single quote finds it from both ends, so open equals close. Quotes
            // inside the text need no escape, since only the outermost two count.
            if (open == std::string::npos || close == open)
                fail("the text must stand between double quotes");
            const std::string raw = line.substr(open + 1, close - open - 1);
            std::string text;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] != '\\') {
                    text += raw[i];
                    continue;
                }
                if (i + 1 >= raw.size())
                    fail("a backslash ends the text");
                // Steps over the escaped character too, so two backslashes followed by n give a
                // backslash and an n, not a line break.
                const char c = raw[++i];
                if (c == 'n')
                    text += '\n';
                else if (c == '\\')
                    text += '\\';
                else
                    fail(std::string("unknown escape \\") + c);
            }
            if (!validUtf8(text))
                fail("the text is not valid UTF-8");
            // The limit applies after the escapes are resolved, to the bytes that would be stored.
            if (text.size() > 0xFFFF)
                fail("text longer than 65535 bytes");
            const auto entry = static_cast<std::uint16_t>(number);
            if (!seen.insert(entry).second)
                fail("entry " + std::to_string(entry) + " given twice in this table");
            tables.back().texts.emplace_back(entry, std::move(text));
        }
    }
    // No table line follows the last table, so it is compared here.
    finishTable();
    return tables;
}

}  // namespace klvtools
