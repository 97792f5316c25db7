/*
 * Builds little-endian data files made of numbered blocks. Record functions pack one structure
 * into a fixed number of bytes, table functions such as rows() and datmanPlayerTable() join
 * records and fill the unused places with defaults, and the file functions hand the finished
 * blocks to datmanDataFile(), which adds the offset table. A block is found by its position, so
 * the order of the blocks in each file function is part of the format. Field offsets are written
 * out as numbers, so a changed size has to be followed through the record and the table that takes
 * it.
 */
#include "tools/lib/klvDatmanWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace klvtools {

namespace {

void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

// Like put16 above, this writes through a bare pointer with no bounds check; callers size the
// buffer first.
void put32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void putText(std::uint8_t* p, std::size_t size, const std::string& text)
{
    // Copies at most size - 1 bytes and writes no terminator, so the field must be zeroed
    // beforehand. A 16-byte field keeps 15 bytes of text. The cut is by bytes and can split a
    // multi-byte character.
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(p, text.data(), n);
}

// Rows of fixed size; missing rows take `fill`, rows of another size are
// refused.
Bytes rows(const std::vector<Bytes>& given, std::size_t count, std::size_t size, const Bytes& fill)
{
    if (given.size() > count)
        throw std::invalid_argument("datman writer: too many rows");
    Bytes out;
    out.reserve(count * size);
    for (std::size_t i = 0; i < count; ++i) {
        // Only rows past the end of `given` count as missing. An empty row in the middle is not
        // replaced by the fill but refused for its size.
        const Bytes& row = i < given.size() ? given[i] : fill;
        if (row.size() != size)
            throw std::invalid_argument("datman writer: row of the wrong size");
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

const std::uint8_t kDefaultAppearance[20] = {0x5B, 0x46, 0x01, 0x08, 0x0B, 0x00, 0x01, 0x00, 0x00, 0xE0,
                                             0x00, 0xA8, 0x00, 0x00, 0x00, 0xB4, 0x00, 0xB8, 0x00, 0x00};

}  // namespace

// The file starts with the block count and the table offset 8, then has 12 bytes per block:
// offset, size, 0. The first block begins at the next multiple of 16: with three blocks the table
// ends at 8 + 36 = 44 and the data starts at 48.
Bytes datmanDataFile(const std::vector<Bytes>& blocks)
{
    const std::uint32_t count = std::uint32_t(blocks.size());
    std::size_t offset = 8 + 12 * std::size_t(count);
    offset = (offset + 15) & ~std::size_t(15);
    Bytes out(offset, 0);
    put32(out.data(), count);
    put32(out.data() + 4, 8);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = out.size();
        // Taken anew in each round, because the insert and resize below can move the buffer and
        // leave an older pointer dangling.
        std::uint8_t* e = out.data() + 8 + 12 * i;
        // An empty block still points inside the file.
        put32(e, blocks[i].empty() ? 8 : std::uint32_t(at));
        put32(e + 4, std::uint32_t(blocks[i].size()));
        put32(e + 8, 0);
        out.insert(out.end(), blocks[i].begin(), blocks[i].end());
        // Pads the last block as well, so the file length is a multiple of 16. The table holds the
        // size without padding.
        out.resize((out.size() + 15) & ~std::size_t(15), 0);
    }
    return out;
}

DatmanPlayerFields::DatmanPlayerFields()
{
    std::fill(std::begin(abilities), std::end(abilities), std::uint8_t(70));
    // The default table covers only the first 20 bytes; the rest must be zero before single fields
    // are set.
    std::memset(appearance, 0, sizeof(appearance));
    std::memcpy(appearance, kDefaultAppearance, sizeof(kDefaultAppearance));
    appearance[54] = 1;
    // In the layout of setCode() this is code 111 in group 2: (2 << 9) | 111 = 0x046F.
    put16(appearance + 56, 0x046F);
}

void DatmanPlayerFields::setStature(std::uint8_t stature)
{
    // Replaces the low six bits and keeps the top two. Values above 63 wrap: 70 is stored as 6.
    appearance[0] = std::uint8_t((appearance[0] & 0xC0) | (stature & 0x3F));
}

void DatmanPlayerFields::setCode(std::uint16_t code9, std::uint8_t group)
{
    // Keeps the top two bits of the word at 56. The code takes bits 0 to 8 and the group bits 9 to
    // 13; larger values are cut to those widths.
    const std::uint32_t word = (appearance[56] | (appearance[57] << 8)) & 0xC000u;
    put16(appearance + 56, word | (code9 & 0x1FFu) | (std::uint32_t(group & 0x1F) << 9));
}

Bytes datmanDefaultAppearanceRecord()
{
    // One object: both ends of the range must point into the same array.
    const DatmanPlayerFields fields;
    return Bytes(fields.appearance, fields.appearance + 60);
}

// The record holds the id, two text fields, a few single values, 36 bytes of packed words from 72
// and 60 bytes of appearance from 108. Gaps between them stay zero.
Bytes datmanPlayerRecord(const DatmanPlayerFields& f)
{
    Bytes r(kDatmanPlayerRecordBytes, 0);
    put32(r.data(), f.id);
    putText(r.data() + 4, 46, f.name);
    putText(r.data() + 50, 16, f.shortName);
    put16(r.data() + 66, std::uint16_t(f.value66));
    r[68] = f.byte68;
    r[69] = f.byte69;
    std::uint8_t* a = r.data() + 72;
    a[0] = f.strongFoot & 1;
    a[1] = std::uint8_t((f.registeredType & 0xF) << 4);
    // n is the byte offset in the packed words, so ability 0 and flag bit 0 of topBits go to byte
    // 2, and ability 25 and bit 25 to byte 27.
    for (int n = 2; n <= 27; ++n) {
        // The limit of 99 keeps bit 7 free for the flag. An ability of 120 with its flag set is
        // stored as 99 | 0x80 = 0xE3.
        const std::uint8_t value = std::min<std::uint8_t>(f.abilities[n - 2], 99);
        a[n] = std::uint8_t(value | (((f.topBits >> (n - 2)) & 1) << 7));
    }
    // Each field is masked before the shift, so a value that is too large cannot spill into its
    // neighbour. w7Skills is already in place and contributes only bits 16 and 18 to 23.
    const std::uint32_t w7 = ((f.weakY & 7u) << 3) | ((f.conditionClass & 7u) << 8) | ((f.weakX & 7u) << 11) |
                             ((f.sideMode & 3u) << 14) | (f.w7Skills & 0x00FD0000u);
    put32(a + 28, w7);
    put32(a + 32, f.w8);
    std::memcpy(r.data() + 108, f.appearance, 60);
    return r;
}

Bytes datmanEmptyPlayerRecord(std::uint32_t id)
{
    DatmanPlayerFields f;
    f.id = id;
    // The default packed words: every ability 70, F(13) set, type 12.
    Bytes r = datmanPlayerRecord(f);
    const std::uint8_t words[36] = {0x00, 0xC0, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46,
                                    0x46, 0xC6, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46,
                                    0x46, 0x46, 0x46, 0x46, 0x9B, 0x1B, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00};
    // Replaces all 36 packed bytes, so of the record built above the id, the appearance and the
    // other fields outside this range remain.
    std::memcpy(r.data() + 72, words, 36);
    return r;
}

// The table is an empty record with id 0, the players by rising id, then filler records up to the
// full count. The id limits below keep real ids strictly between those two, so the ids never fall
// from one record to the next.
Bytes datmanPlayerTable(std::vector<Bytes> records)
{
    // One place is taken by the record with id 0.
    if (records.size() > kDatmanPlayerSearchedRecords - 1)
        throw std::invalid_argument("datman writer: too many players");
    for (const Bytes& r : records)
        if (r.size() != kDatmanPlayerRecordBytes || get32(r.data()) == 0 || get32(r.data()) >= kDatmanFillerPlayerId)
            throw std::invalid_argument("datman writer: bad player record");
    // Records with the same id are not refused; they keep their given order.
    std::stable_sort(records.begin(), records.end(),
                     [](const Bytes& a, const Bytes& b) { return get32(a.data()) < get32(b.data()); });
    Bytes out = datmanEmptyPlayerRecord(0);
    for (const Bytes& r : records)
        out.insert(out.end(), r.begin(), r.end());
    const Bytes filler = datmanEmptyPlayerRecord(kDatmanFillerPlayerId);
    while (out.size() < std::size_t(kDatmanPlayerTableRecords) * kDatmanPlayerRecordBytes)
        out.insert(out.end(), filler.begin(), filler.end());
    return out;
}

Bytes datmanRosterIds(const std::vector<DatmanRosterRow>& rowsIn)
{
    Bytes out(std::size_t(kDatmanRosterRowCount) * kDatmanRosterSlotCount * 4, 0);
    // Rows and slots beyond the table are dropped silently, unlike in rows(), which throws.
    // Missing ones keep the id 0.
    for (std::size_t r = 0; r < rowsIn.size() && r < kDatmanRosterRowCount; ++r)
        for (std::size_t s = 0; s < rowsIn[r].size() && s < kDatmanRosterSlotCount; ++s)
            put32(out.data() + (r * kDatmanRosterSlotCount + s) * 4, rowsIn[r][s].playerId);
    return out;
}

// Uses the same row and slot indices as datmanRosterIds(), with one byte per slot instead of four,
// so a shirt and its player share one position. Pass the same rows to both.
Bytes datmanRosterShirts(const std::vector<DatmanRosterRow>& rowsIn)
{
    Bytes out(std::size_t(kDatmanRosterRowCount) * kDatmanRosterSlotCount, 0);
    for (std::size_t r = 0; r < rowsIn.size() && r < kDatmanRosterRowCount; ++r)
        for (std::size_t s = 0; s < rowsIn[r].size() && s < kDatmanRosterSlotCount; ++s)
            out[r * kDatmanRosterSlotCount + s] = rowsIn[r][s].shirt;
    return out;
}

Bytes datmanPlayerFile(const Bytes& table, const Bytes& rosterIds, const Bytes& shirts)
{
    return datmanDataFile({table, rosterIds, shirts});
}

Bytes datmanPlayerAiFile(std::vector<DatmanPlayerAi> records)
{
    // Sorts the function's own copy by id. Equal ids stay in the order given.
    std::stable_sort(records.begin(), records.end(),
                     [](const DatmanPlayerAi& a, const DatmanPlayerAi& b) { return a.id < b.id; });
    // 28 bytes per record: the id and six 32-bit values. No records give one empty block, not a
    // file without blocks.
    Bytes block(records.size() * 28, 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        put32(block.data() + 28 * i, records[i].id);
        for (int v = 0; v < 6; ++v)
            put32(block.data() + 28 * i + 4 + 4 * v, std::uint32_t(records[i].values[v]));
    }
    return datmanDataFile({block});
}

// Two text fields of 70 bytes, each holding at most 69 bytes of text, then the value at 140 and
// two single bytes, 146 in all.
Bytes datmanTeamRecord(const std::string& name, const std::string& secondName, std::uint32_t value,
                       std::uint8_t byte144, std::uint8_t byte145)
{
    Bytes r(146, 0);
    putText(r.data(), 70, name);
    putText(r.data() + 70, 70, secondName);
    put32(r.data() + 140, value);
    r[144] = byte144;
    r[145] = byte145;
    return r;
}

Bytes datmanTeamEntry(const DatmanTeamEntry& e)
{
    Bytes r(24, 0);
    put16(r.data(), e.valueA);
    put16(r.data() + 2, e.word2);
    put16(r.data() + 4, e.valueB);
    put16(r.data() + 6, e.flags);
    put32(r.data() + 8, e.valueC);
    for (int i = 0; i < 3; ++i)
        put32(r.data() + 12 + 4 * i, e.colours[i]);
    return r;
}

// Fill for teams without a row of their own. It must stay 12 bytes long, or rows() throws in
// datmanTeamFile().
Bytes datmanTeamBytesDefault()
{
    return Bytes{0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 2, 0};
}

Bytes datmanTeamPair(std::uint16_t first, std::uint16_t second)
{
    Bytes r(4, 0);
    put16(r.data(), first);
    put16(r.data() + 2, second);
    return r;
}

std::uint32_t datmanColour555(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // Keeps the top five bits of each channel, red lowest, and sets bit 15. For 255, 128, 0 that
    // is 31 | (16 << 5) | 0x8000 = 0x821F.
    return std::uint32_t(r >> 3) | (std::uint32_t(g >> 3) << 5) | (std::uint32_t(b >> 3) << 10) | 0x8000u;
}

// Five parallel tables with one row per team: row i of each belongs to the same team. Short lists
// are filled up at the end, so a gap in the middle needs an explicit row.
Bytes datmanTeamFile(const std::vector<Bytes>& records, const std::vector<Bytes>& entries,
                     const std::vector<Bytes>& bytes12, const std::vector<Bytes>& pairs,
                     const std::vector<Bytes>& quads)
{
    return datmanDataFile({
        rows(records, kDatmanTeamRowCount, 146, Bytes(146, 0)),
        rows(entries, kDatmanTeamRowCount, 24, datmanTeamEntry(DatmanTeamEntry{})),
        rows(bytes12, kDatmanTeamRowCount, 12, datmanTeamBytesDefault()),
        rows(pairs, kDatmanTeamRowCount, 4, Bytes(4, 0)),
        rows(quads, kDatmanTeamRowCount, 4, Bytes(4, 0)),
    });
}

// Three rows of 10 bytes and two of 11 make 52, the row size that datmanDefaultFormFile() checks
// for.
Bytes datmanFileFormation(const DatmanFileFormation& f)
{
    Bytes r;
    r.insert(r.end(), f.codes, f.codes + 10);
    r.insert(r.end(), f.x, f.x + 10);
    r.insert(r.end(), f.y, f.y + 10);
    r.insert(r.end(), f.rowA, f.rowA + 11);
    r.insert(r.end(), f.rowB, f.rowB + 11);
    return r;
}

DatmanFileFormation datmanDefaultFileFormation()
{
    static const std::uint8_t kSpots[20] = {10, 72, 9, 52, 10, 32, 17, 62, 20, 41,
                                            25, 79, 28, 26, 34, 55, 43, 66, 39, 38};
    static const std::uint8_t kCodes[10] = {7, 3, 1, 14, 10, 16, 15, 26, 40, 36};
    DatmanFileFormation f;
    // kSpots holds x and y in turn, so entry 0 is at x 10, y 72 with code 7.
    for (int i = 0; i < 10; ++i) {
        f.codes[i] = kCodes[i];
        f.x[i] = kSpots[2 * i];
        f.y[i] = kSpots[2 * i + 1];
    }
    std::fill(std::begin(f.rowA), std::end(f.rowA), std::uint8_t(0));
    std::fill(std::begin(f.rowB), std::end(f.rowB), std::uint8_t(1));
    return f;
}

Bytes datmanTeamSettings(const std::uint8_t takers[6], std::uint8_t captain)
{
    // Byte 7 stays 0. `takers` arrives as a plain pointer, so the caller must supply six bytes.
    Bytes r(8, 0);
    std::memcpy(r.data(), takers, 6);
    r[6] = captain;
    return r;
}

// Settings, formations, tactics and the 16-byte records have a row for each full team; the extra
// formations and tactics are separate blocks with their own row count. Any list may be empty, and
// its block then consists of fill rows alone.
Bytes datmanDefaultFormFile(const std::vector<Bytes>& settings, const std::vector<Bytes>& formations,
                            const std::vector<Bytes>& extraFormations, const std::vector<Bytes>& tactics,
                            const std::vector<Bytes>& extraTactics, const std::vector<Bytes>& records16)
{
    const std::uint8_t takers[6] = {0, 0, 255, 0, 0, 0};
    const Bytes formation = datmanFileFormation(datmanDefaultFileFormation());
    const Bytes record16{2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 0};
    return datmanDataFile({
        rows(settings, kDatmanFullTeamCount, 8, datmanTeamSettings(takers, 0)),
        rows(formations, kDatmanFullTeamCount, 52, formation),
        rows(extraFormations, kDatmanExtraTeamCount, 52, formation),
        rows(tactics, kDatmanFullTeamCount, 44, Bytes(44, 0)),
        rows(extraTactics, kDatmanExtraTeamCount, 44, Bytes(44, 0)),
        rows(records16, kDatmanFullTeamCount, 16, record16),
    });
}

DatmanUniform::DatmanUniform()
{
    // The value datmanColour555() gives for black: only bit 15 set.
    std::fill(std::begin(colours), std::end(colours), 0x8000u);
}

Bytes datmanUniformRecord(const DatmanUniform& u)
{
    Bytes r(128, 0);
    std::memcpy(r.data(), u.pairs, 6);
    // The 23 colours run from 8 to 99, right up to the kit bytes at 100. Bytes 6 and 7 stay zero.
    for (int i = 0; i < 23; ++i)
        put32(r.data() + 8 + 4 * i, u.colours[i]);
    std::memcpy(r.data() + 100, u.kit, 20);
    r[120] = u.design;
    r[121] = u.templates[0];
    r[122] = u.templates[1];
    r[123] = u.ownColours;
    r[124] = u.byte124;
    r[125] = u.byte125;
    put16(r.data() + 126, u.field126);
    return r;
}

Bytes datmanUniformFile(const std::vector<Bytes>& sets, const std::vector<Bytes>& extraSets)
{
    Bytes fill;
    const Bytes record = datmanUniformRecord(DatmanUniform{});
    // One set is four records of 128 bytes, which gives the row size of 512 below. Callers pass
    // whole sets, not single records.
    for (int i = 0; i < 4; ++i)
        fill.insert(fill.end(), record.begin(), record.end());
    return datmanDataFile({rows(sets, kDatmanFullTeamCount, 512, fill), rows(extraSets, kDatmanExtraTeamCount, 512, fill)});
}

// Has no fixed row count and no fill, so the block size divided by 128 gives the number of
// templates.
Bytes datmanUniTemplateFile(const std::vector<Bytes>& templates)
{
    Bytes block;
    for (const Bytes& t : templates) {
        if (t.size() != 128)
            throw std::invalid_argument("datman writer: template of the wrong size");
        block.insert(block.end(), t.begin(), t.end());
    }
    return datmanDataFile({block});
}

Bytes datmanBlockListFile(const std::vector<Bytes>& blocks)
{
    return datmanDataFile(blocks);
}

Bytes datmanKeyList(const std::vector<std::uint32_t>& keys)
{
    // One word more than there are keys: the list ends with a zero word, and an empty list is just
    // that word.
    Bytes out((keys.size() + 1) * 4, 0);
    for (std::size_t i = 0; i < keys.size(); ++i)
        put32(out.data() + 4 * i, keys[i]);
    return out;
}

}  // namespace klvtools
