/*
 * Checks the lookup of translated texts by a text id and the current language, along with the
 * helpers around it: conversion to wide strings, the in-memory stream buffer and the reading of
 * the user's locale. Resources are laid out byte by byte, passed through a memory_streambuf and an
 * istream to zqTextTableLoad, and read back through zqTextTableGet. The chosen language is shared
 * state like the tables, so each test that reads texts sets it after loading and before the first
 * lookup. Tables stay loaded from one test to the next, which is why a unit number must not be
 * reused across tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pfUser.h"
#include "zq/zqMemoryStreamBuf.h"
#include "zq/zqTextTable.h"

namespace {

// One language's texts for one unit. An empty country makes a table without country, which the
// selection rules treat differently from a table of another country.
struct Table {
    std::string language;
    std::string country;
    std::uint16_t unit;
    std::vector<std::pair<std::uint16_t, std::string>> texts;
};

// Writes the low byte first whatever the host's byte order; 920 (0x0398) becomes 98 03. Bits above
// the sixteenth are dropped.
void put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// Codes take four bytes: shorter ones are filled with zeros, longer ones are cut. A four-letter
// code such as "engl" fills the field and has no terminating zero.
void putCode(std::string& out, const std::string& code)
{
    for (std::size_t i = 0; i < 4; ++i)
        out += i < code.size() ? code[i] : '\0';
}

// Lays out a "STRD" resource by hand, independently of the data tools.
std::string buildStrd(const std::vector<Table>& tables)
{
    // Collects the data of all tables first, because the directory that precedes it in the
    // resource needs their offsets. Each table contributes its 8-byte text records and then its
    // block of texts.
    std::string data;
    std::vector<std::uint32_t> offsets;
    for (const Table& t : tables) {
        // Offsets count from the start of the data area, not from the start of the resource.
        offsets.push_back(static_cast<std::uint32_t>(data.size()));
        std::string block;
        for (const auto& [number, text] : t.texts) {
            put16(data, number);
            // The length leaves out the terminating zero, although the zero is stored after the
            // text. The offset written next is relative to this table's own text block.
            put16(data, static_cast<std::uint32_t>(text.size()));
            put32(data, static_cast<std::uint32_t>(block.size()));
            block += text;
            block += '\0';
        }
        // Rounds the block up to a multiple of 16: "en-GB" with its zero is 6 bytes and becomes
        // 16, while a block of exactly 16 stays as it is.
        block.resize((block.size() + 15) / 16 * 16, '\0');
        data += block;
    }
    // The header is 16 bytes with the table count at offset 8. Each directory entry is also 16
    // bytes: language, country, data offset at 8, unit at 12 and text count at 14. The damage test
    // patches these positions by number, so a change here must be carried over there.
    std::string out = "STRD";
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(tables.size()));
    put32(out, 0);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        putCode(out, tables[i].language);
        putCode(out, tables[i].country);
        put32(out, offsets[i]);
        put16(out, tables[i].unit);
        put16(out, static_cast<std::uint32_t>(tables[i].texts.size()));
    }
    return out + data;
}

bool load(const std::string& bytes)
{
    memory_streambuf buf(bytes.data(), bytes.size());
    std::istream in(&buf);
    return zqTextTableLoad(in);
}

// Turns a null result into a visible marker. Building a std::string from null is undefined, and
// the marker also keeps a missing text apart from an empty one.
std::string get(std::uint16_t unit, std::uint16_t entry)
{
    const char* t = zqTextTableGet(zqTextIdMake(unit, entry));
    return t ? t : "<null>";
}

// Every test uses its own units: the table set is program-wide.
TEST(zqTextTable, TextIdPacksUnitAndEntry)
{
    // The unit fills the upper 16 bits and the entry the lower: 920 is 0x0398 and 84 is 0x0054.
    EXPECT_EQ(zqTextIdMake(920, 84), 0x03980054u);
    EXPECT_EQ(zqTextIdUnit(0x03980054u), 920);
    EXPECT_EQ(zqTextIdEntry(0x03980054u), 84);
}

TEST(zqTextTable, LanguageSelectionRules)
{
    // Unit 1: English first, then French of France, German without country.
    // Unit 2: French of France first, then French without country.
    ASSERT_TRUE(load(buildStrd({
        {"en", "GB", 1, {{1, "en-GB"}}},
        {"fr", "FR", 1, {{1, "fr-FR"}}},
        {"de", "", 1, {{1, "de"}}},
        {"fr", "FR", 2, {{1, "fr-FR"}}},
        {"fr", "", 2, {{1, "fr"}}},
        {"en", "US", 2, {{1, "en-US"}}},
    })));

    struct Case {
        const char* language;
        const char* country;
        std::uint16_t unit;
        const char* expected;
    };
    // The order of preference is language with country, then the language without country, then
    // any table of that language, then the unit's first table. In unit 2 the French table of
    // France is loaded before the one without country, so "fr" for Canada shows that the rule
    // outranks load order.
    const Case cases[] = {
        {"en", "GB", 1, "en-GB"},  // exact
        {"fr", "CA", 1, "fr-FR"},  // only a French table of another country
        {"fr", "CA", 2, "fr"},     // the French table without country wins
        {"fr", "FR", 2, "fr-FR"},  // exact beats country-less
        {"fr", nullptr, 2, "fr"},     // no country matches the country-less table
        {"fr", nullptr, 1, "fr-FR"},  // no country: any French table
        {"en", nullptr, 2, "en-US"},
        {"de", "AT", 1, "de"},
        {"nl", "NL", 1, "en-GB"},  // no Dutch: the unit's first table
        {"nl", "NL", 2, "fr-FR"},
        {nullptr, nullptr, 1, "en-GB"},
        {"EN", "gb", 1, "en-GB"},  // language lower-cased, country upper-cased
    };
    for (const Case& c : cases) {
        // The call succeeds even for null codes and for a language that no table has; the fallback
        // happens in the choice of table.
        EXPECT_TRUE(zqTextTableSetLanguage(c.language, c.country));
        EXPECT_EQ(get(c.unit, 1), c.expected)
            << (c.language ? c.language : "null") << "_" << (c.country ? c.country : "null") << " unit " << c.unit;
    }
}

// The table is chosen per unit, not per text. Once French is chosen, an entry it lacks gives null
// and is not looked up in English.
TEST(zqTextTable, MissingTextsAreNull)
{
    ASSERT_TRUE(load(buildStrd({
        {"en", "GB", 10, {{1, "one"}, {2, "two"}}},
        {"fr", "FR", 10, {{1, "un"}}},
    })));
    zqTextTableSetLanguage("fr", "FR");
    EXPECT_EQ(get(10, 1), "un");
    // English has entry 2; the chosen French table does not.
    EXPECT_EQ(zqTextTableGet(zqTextIdMake(10, 2)), nullptr);
    // A unit without tables, while others exist.
    EXPECT_EQ(zqTextTableGet(zqTextIdMake(11, 1)), nullptr);
}

TEST(zqTextTable, LongCodesKeepTheirFirstFourCharacters)
{
    ASSERT_TRUE(load(buildStrd({
        {"en", "GB", 20, {{1, "short"}}},
        {"engl", "GBRX", 20, {{1, "four"}}},
    })));
    // Both arguments are cut to four characters and brought to the stored case: "English" becomes
    // "engl" and "gbrxyz" becomes "GBRX". The match is with the second table, not with "en".
    zqTextTableSetLanguage("English", "gbrxyz");
    EXPECT_EQ(get(20, 1), "four");
}

TEST(zqTextTable, ReloadReplacesTheSameTableAndKeepsOrder)
{
    ASSERT_TRUE(load(buildStrd({
        {"en", "GB", 30, {{1, "old"}, {2, "gone"}}},
        {"fr", "FR", 30, {{1, "vieux"}}},
    })));
    // A table is identified by language, country and unit. Loading it again swaps the whole table,
    // so entry 2 disappears instead of surviving from the old one, but its place in the unit's
    // order is kept for the fallback.
    ASSERT_TRUE(load(buildStrd({{"en", "GB", 30, {{1, "new"}}}})));
    zqTextTableSetLanguage("en", "GB");
    EXPECT_EQ(get(30, 1), "new");
    EXPECT_EQ(zqTextTableGet(zqTextIdMake(30, 2)), nullptr);
    // English stays the unit's first table.
    zqTextTableSetLanguage("nl", "NL");
    EXPECT_EQ(get(30, 1), "new");
    zqTextTableSetLanguage("fr", "FR");
    EXPECT_EQ(get(30, 1), "vieux");
}

TEST(zqTextTable, TextsKeepBytesAndEmptyTexts)
{
    ASSERT_TRUE(load(buildStrd({
        {"es", "ES", 40, {{0, ""}, {7, "\xC2\xBFSalir?"}, {65535, "Line one\nline \"two\""}}},
    })));
    zqTextTableSetLanguage("es", "ES");
    // An empty text is found and is not null; the helper would otherwise return its marker.
    // Entries 0 and 65535 are the ends of the 16-bit range.
    EXPECT_EQ(get(40, 0), "");
    EXPECT_EQ(get(40, 7), "\xC2\xBFSalir?");
    EXPECT_EQ(get(40, 65535), "Line one\nline \"two\"");
}

TEST(zqTextTable, DamagedResourcesLoadNothing)
{
    ASSERT_TRUE(load(buildStrd({{"en", "GB", 50, {{1, "kept"}}}})));
    // The first table has the same identity as the one already loaded. If a damaged resource were
    // taken in part, unit 50 would read "first" instead of "kept", so the checks below show that a
    // load is all or nothing.
    const std::string good = buildStrd({
        {"en", "GB", 50, {{1, "first"}}},
        {"fr", "FR", 51, {{1, "second"}, {2, "third"}}},
    });

    auto patched32 = [&](std::size_t off, std::uint32_t v) {
        std::string s = good;
        for (int i = 0; i < 4; ++i)
            s[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto patched16 = [&](std::size_t off, std::uint16_t v) {
        std::string s = good;
        s[off] = static_cast<char>(v & 0xFF);
        s[off + 1] = static_cast<char>(v >> 8);
        return s;
    };
    const std::size_t dataBase = 16 + 2 * 16;
    // Table 2's data is two 8-byte records plus a 16-byte block ("second" and "third" with their
    // zeros are 13 bytes, padded). The resource has 104 bytes, so the offset is 104 - 48 - 32 =
    // 24.
    const std::size_t secondData = good.size() - dataBase - (2 * 8 + 16);  // offset of table 2's data

    // Two cases need care. A count of 0xFFFFFFFF times 16, plus the header, wraps to 0 in 32-bit
    // arithmetic, so the size check has to survive that. A length of 5 for "second" ends on the
    // letter d, where the terminating zero must be.
    const std::pair<const char*, std::string> damaged[] = {
        {"wrong magic", "STRX" + good.substr(4)},
        {"empty", ""},
        {"header only", good.substr(0, 10)},
        {"directory beyond the end", patched32(8, 1000)},
        {"huge table count", patched32(8, 0xFFFFFFFFu)},
        {"data offset beyond the end", patched32(16 + 8, 0x7FFFFFF0u)},
        {"text count beyond the end", patched16(16 + 14, 5000)},
        {"text offset beyond the block", patched32(dataBase + secondData + 4, 0x10000)},
        {"text length beyond the block", patched16(dataBase + secondData + 8 + 2, 0xFFFF)},
        {"cut in the last text block", good.substr(0, good.size() - 16)},
        {"text without its terminating zero", patched16(dataBase + secondData + 2, 5)},
    };
    for (const auto& [what, bytes] : damaged) {
        EXPECT_FALSE(load(bytes)) << what;
        zqTextTableSetLanguage("en", "GB");
        EXPECT_EQ(get(50, 1), "kept") << what;
        EXPECT_EQ(zqTextTableGet(zqTextIdMake(51, 1)), nullptr) << what;
    }
}

TEST(zqTextTable, MissingPadAtTheEndIsTolerated)
{
    std::string bytes = buildStrd({{"en", "GB", 60, {{1, "abc"}}}});
    // Only the padding may be absent. The terminating zero is still there, and cutting into the
    // text itself is refused by the damage test.
    bytes.resize(bytes.size() - 12);  // "abc\0" is all that is left of the block
    ASSERT_TRUE(load(bytes));
    zqTextTableSetLanguage("en", "GB");
    EXPECT_EQ(get(60, 1), "abc");
}

TEST(zqTextTable, TextToWide)
{
    EXPECT_EQ(zqTextToWide(nullptr), L"");
    EXPECT_EQ(zqTextToWide("Quit?"), L"Quit?");
    // Covers sequences of two, three and four bytes. The last character is expected as one
    // element, which needs a wchar_t wider than 16 bits.
    EXPECT_EQ(zqTextToWide("\xC2\xBFSalir? \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              std::wstring(L"\u00BFSalir? \u00E9\u20AC") + static_cast<wchar_t>(0x1F600));
    // Malformed sequences become U+FFFD, one for each bad run.
    const std::pair<const char*, std::wstring> bad[] = {
        {"a\xFF" "b", L"a\uFFFDb"},
        {"a\xC3", L"a\uFFFD"},                 // cut at the end
        {"\xC0\xAF", L"\uFFFD\uFFFD"},         // overlong lead
        {"\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},  // overlong three-byte form
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xE2\x82" "x", L"\uFFFDx"},
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    // What counts as one run depends on where the sequence breaks. E2 82 is a valid beginning, so
    // together it gives one replacement; 80 cannot follow E0, so each of those three bytes gives
    // its own.
    for (const auto& [in, expected] : bad)
        EXPECT_EQ(zqTextToWide(in), expected);

    const std::string longText(3000, 'a');
    EXPECT_EQ(zqTextToWide(longText.c_str()).size(), 2048u);
    std::string twoByte;
    for (int i = 0; i < 2100; ++i)
        twoByte += "\xC3\xA9";
    // The limit of 2048 counts characters of the result, not bytes of input: 2100 two-byte
    // characters still fill it, where a byte limit would stop at 1024.
    EXPECT_EQ(zqTextToWide(twoByte.c_str()), std::wstring(2048, L'\u00E9'));
}

TEST(zqMemoryStreamBuf, SeeksInsideTheBlockOnly)
{
    const char data[] = "0123456789";
    memory_streambuf buf(data, 10);
    std::istream in(&buf);

    EXPECT_EQ(buf.pubseekoff(0, std::ios_base::end, std::ios_base::in), 10);
    EXPECT_EQ(buf.pubseekoff(-3, std::ios_base::end, std::ios_base::in), 7);
    EXPECT_EQ(buf.sgetc(), '7');
    // Relative to 7, since sgetc looks at a character without moving past it.
    EXPECT_EQ(buf.pubseekoff(-2, std::ios_base::cur, std::ios_base::in), 5);
    EXPECT_EQ(buf.sgetc(), '5');
    // Outside the block: refused, the position stays.
    EXPECT_EQ(buf.pubseekoff(6, std::ios_base::cur, std::ios_base::in), -1);
    EXPECT_EQ(buf.pubseekoff(-1, std::ios_base::beg, std::ios_base::in), -1);
    EXPECT_EQ(buf.sgetc(), '5');

    EXPECT_EQ(buf.pubseekpos(0, std::ios_base::in), 0);
    EXPECT_EQ(buf.pubseekpos(9, std::ios_base::in), 9);
    EXPECT_EQ(buf.sgetc(), '9');
    // Position 10, the end, is refused here although pubseekoff accepted it above. The last
    // position pubseekpos takes is that of the last byte.
    EXPECT_EQ(buf.pubseekpos(10, std::ios_base::in), -1);
    EXPECT_EQ(buf.pubseekpos(-1, std::ios_base::in), -1);
    EXPECT_EQ(buf.sgetc(), '9');

    // The put position moves on its own and nothing can be written.
    EXPECT_EQ(buf.pubseekoff(4, std::ios_base::beg, std::ios_base::out), 4);
    EXPECT_EQ(buf.sgetc(), '9');
    EXPECT_EQ(buf.sputc('x'), std::char_traits<char>::eof());

    in.seekg(2);
    char two[3] = {};
    in.read(two, 2);
    EXPECT_EQ(std::string(two), "23");
}

TEST(zqUserLanguage, LocaleNamesAndLanguageIds)
{
    const std::pair<const char*, pf::UserLocale> names[] = {
        {"fr_CA.UTF-8", {"fr", "CA"}},
        {"de_DE@euro", {"de", "DE"}},
        {"pt", {"pt", ""}},
        {"C", {"en", ""}},
        {"POSIX", {"en", ""}},
        {"C.UTF-8", {"en", ""}},
        {"", {"en", ""}},
        {"1234", {"en", ""}},
    };
    // The language stands before the underscore and the country after it; whatever follows a dot
    // or an at sign is dropped. Names that give no language, such as "C", "1234" or an empty one,
    // yield English without a country.
    for (const auto& [name, expected] : names) {
        const pf::UserLocale l = pf::parseLocaleName(name);
        EXPECT_EQ(l.language, expected.language) << name;
        EXPECT_EQ(l.country, expected.country) << name;
    }

    const std::pair<const char*, std::uint16_t> ids[] = {
        {"en", 0x09}, {"fr", 0x0C}, {"de", 0x07}, {"it", 0x10},
        {"es", 0x0A}, {"pt", 0x16}, {"ja", 0x11}, {"xx", 0x00},
    };
    for (const auto& [iso, id] : ids)
        EXPECT_EQ(pf::primaryLanguageId(iso), id) << iso;

    // The environment decides, LC_ALL first.
    const char* saved = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the pointer from getenv. The optional also
    // remembers whether the variable was set at all, so that it can be removed again instead of
    // being left empty.
    const std::optional<std::string> keep = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("LC_ALL", "it_IT.UTF-8", 1);
    EXPECT_EQ(zqUserLanguageId(), 0x10);
    EXPECT_EQ(pf::userLocale().country, "IT");
    if (keep)
        setenv("LC_ALL", keep->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
