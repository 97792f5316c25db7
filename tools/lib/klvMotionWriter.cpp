/*
 * Builds the pieces of motion data as growing little-endian byte vectors: key frame blocks, marks
 * records, contact entries and frame tables, the motion block that carries such pieces, and the
 * archive and part set that hold finished blocks. Where an offset is not known in advance, its
 * field is reserved as zeros and patched once the target's position is reached. Offsets count from
 * the start of the block, group or record they belong to, so a finished block can be copied into a
 * container unchanged.
 */
#include "tools/lib/klvMotionWriter.h"
#include "tools/lib/klvMotionMarks.h"

#include "prg/draw/anm/anmMotionFormat.h"

#include <cstring>
#include <stdexcept>

namespace klvtools {

namespace {

void put8(MotionBytes& b, std::uint32_t v) { b.push_back(std::uint8_t(v)); }
void put16(MotionBytes& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(MotionBytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}
void putF(MotionBytes& b, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, v);
}
// Overwrites bytes that are already there and never grows the vector, so the field must have been
// reserved first.
void set16(MotionBytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
void set32(MotionBytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}
// Pads relative to the start of this vector. The alignment carries over into a container only if
// the block is placed at a multiple of 4 there, as motionArchive and partSet do.
void align4(MotionBytes& b)
{
    while (b.size() % 4)
        b.push_back(0);
}

}  // namespace

void putQuaternionKey(MotionBytes& keys, float x, float y, float z, float w)
{
    putF(keys, x);
    putF(keys, y);
    putF(keys, z);
    putF(keys, w);
}

void putVectorKey(MotionBytes& keys, float x, float y, float z)
{
    putF(keys, x);
    putF(keys, y);
    putF(keys, z);
}

MotionBytes keyFrameBlock(std::uint32_t frameValue, const std::vector<KeyChannel>& channels,
                          std::uint32_t coordinateKind)
{
    MotionBytes b;
    put32(b, 0xFF010001u);
    put32(b, frameValue);
    put32(b, 0);
    put32(b, 0);
    // The size of the block header and so the position of the track group: six words, or seven
    // when the item's offset is present.
    const std::uint32_t group = coordinateKind ? 28 : 24;
    put32(b, group);
    if (coordinateKind)
        put32(b, 0);  // the item's offset, set below
    put32(b, 0);
    // Track group: tag, 0, then the record offsets and a 0.
    put32(b, 0xFF010002u);
    put32(b, 0);
    // Behind the group's two words come one offset per channel and a closing 0, then the records.
    // For two channels without an item, the group is at 24 and the first record at 24 + 8 + 12 =
    // 44, so the stored offsets are 20 and 36.
    const std::uint32_t firstRecord = group + 8 + 4 * std::uint32_t(channels.size() + 1);
    for (std::size_t i = 0; i < channels.size(); ++i)
        put32(b, firstRecord + 16 * std::uint32_t(i) - group);
    put32(b, 0);
    const std::size_t records = b.size();
    // All records are reserved before any key data is appended, which keeps them contiguous. They
    // are addressed by index, because the inserts below may reallocate the vector.
    b.resize(records + 16 * channels.size(), 0);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const KeyChannel& c = channels[i];
        const std::size_t r = records + 16 * i;
        align4(b);
        const std::size_t keys = b.size();
        b.insert(b.end(), c.keys.begin(), c.keys.end());
        align4(b);
        const std::size_t frames = b.size();
        for (std::uint16_t f : c.frames)
            put16(b, f);
        b[r] = c.format;
        set16(b, r + 4, std::uint32_t(c.frames.size()));
        b[r + 6] = c.target;
        b[r + 7] = c.stride;
        // Key and frame offsets count from the channel's own record, not from the group. The frame
        // list starts on a multiple of 4 even when the key bytes end unevenly.
        set32(b, r + 8, std::uint32_t(keys - r));
        set32(b, r + 12, std::uint32_t(frames - r));
    }
    align4(b);
    // The coordinate item goes behind all the channel data, and only now is its position known for
    // the word reserved at 20.
    if (coordinateKind) {
        set32(b, 20, std::uint32_t(b.size()));
        put32(b, 0xFF010003u);
        put32(b, coordinateKind);
        put32(b, 0);
    }
    return b;
}

MotionBytes motionMarks(const std::vector<std::uint16_t>& marks, std::optional<std::int16_t> ownKey,
                        const std::vector<MotionLookKey>& keys)
{
    if (marks.size() > anmfmt::kMarkFieldCount)
        throw std::invalid_argument("more marks than the record has fields");
    MotionBytes b;
    // The stored size covers the look part only when ownKey is set: 4 bytes for the value and the
    // count, plus the keys. Without ownKey the keys are ignored.
    const std::size_t size = anmfmt::kMarksSize + (ownKey ? 4 + anmfmt::kLookKeySize * keys.size() : 0);
    put16(b, anmfmt::kMarksVersion);
    put16(b, std::uint32_t(size));
    for (std::uint32_t i = 0; i < anmfmt::kMarkFieldCount; ++i)
        put16(b, i < marks.size() ? marks[i] : 0);
    if (ownKey) {
        put16(b, std::uint16_t(*ownKey));
        put16(b, std::uint32_t(keys.size()));
        for (const MotionLookKey& k : keys) {
            put16(b, k.frame);
            put16(b, std::uint16_t(k.kind));
        }
    }
    return b;
}

MotionBytes motionContact(float a, float b, float c, const MotionBytes& tail, bool format17)
{
    MotionBytes e;
    putF(e, a);
    putF(e, b);
    // The tail fills bytes 8 to 15: a shorter one is padded with zeros, a longer one cut to eight
    // bytes. The third float follows at 16, which exists only in the 20-byte entry.
    e.resize(format17 ? 16 : 20, 0);
    for (std::size_t i = 0; i < tail.size() && i < 8; ++i)
        e[8 + i] = tail[i];
    MotionBytes f;
    putF(f, c);
    if (format17) {
        // The third float of a 16-byte entry would lie beyond it: only the
        // first two are written.
        return e;
    }
    std::memcpy(e.data() + 16, f.data(), 4);
    return e;
}

// The leading count is the number of pairs, not bytes: three pairs give 3 and then six bytes.
MotionBytes compactFrameTable(const std::vector<std::array<std::uint8_t, 2>>& pairs)
{
    MotionBytes b;
    put16(b, std::uint32_t(pairs.size()));
    for (const auto& p : pairs) {
        put8(b, p[0]);
        put8(b, p[1]);
    }
    return b;
}

MotionBytes wideFrameTable(const std::vector<std::array<std::uint16_t, 2>>& entries)
{
    MotionBytes b;
    put16(b, std::uint32_t(entries.size()));
    for (const auto& e : entries) {
        put16(b, e[0]);
        put16(b, e[1]);
    }
    return b;
}

MotionBytes motionBlock(const MotionBlock& m)
{
    // The fixed 64-byte header. A section that is not given keeps offset 0, which cannot be
    // mistaken for a real one, because the sections start at 64 or later.
    MotionBytes b(64, 0);
    b[0] = m.loop;
    b[1] = m.flags;
    b[2] = m.kindCode;
    b[3] = m.classByte;
    b[4] = m.blend;
    b[5] = m.kick;
    b[6] = std::uint8_t(m.swing);
    b[7] = m.support;
    b[8] = m.byte8;
    b[9] = m.turnKind;
    b[11] = m.format;
    set16(b, 12, m.trackedBone);
    set16(b, 14, m.id);
    set16(b, 16, std::uint16_t(m.turnDegrees));
    set16(b, 18, m.contactFlags);
    set16(b, 20, m.nextMotion);
    set16(b, 22, m.nextTime);
    set16(b, 24, m.recover);
    set16(b, 26, m.release);
    set16(b, 28, m.windowFirst);
    set16(b, 30, m.windowLast);
    set16(b, 32, m.subFirst);
    set16(b, 34, m.subSecond);
    set16(b, 36, m.key);
    set16(b, 38, m.baseSpeed);
    const bool f17 = m.format == 17;
    const bool old = m.format == 17 || m.format == 18;

    // Starts a section: pads, then stores the current end of the block in the header field.
    // Offsets have 16 bits, hence the exception. Only the start of a section is limited, so the
    // last one may run past 65535. It must be called before the section's first byte is appended.
    auto place = [&b](std::size_t field) {
        align4(b);
        if (b.size() > 0xFFFF)
            throw std::length_error("motion table beyond 65535 bytes");
        set16(b, field, std::uint32_t(b.size()));
    };
    // Writes a count and then the first `values` numbers of each entry. Format 17 keeps two
    // numbers of table A, so two entries take 10 bytes there instead of 14.
    auto triples = [&](std::size_t field, const std::vector<std::array<std::int16_t, 3>>& t, int values) {
        place(field);
        put16(b, std::uint32_t(t.size()));
        for (const auto& e : t)
            for (int i = 0; i < values; ++i)
                put16(b, std::uint16_t(e[i]));
    };
    if (m.tableA)
        triples(40, *m.tableA, f17 ? 2 : 3);
    if (m.frameRanges)
        triples(42, *m.frameRanges, 3);
    if (m.ranges)
        triples(44, *m.ranges, 3);
    if (m.contacts) {
        place(46);
        put16(b, std::uint32_t(m.contacts->size()));
        put16(b, 0);
        for (const MotionBytes& c : *m.contacts) {
            MotionBytes e = c;
            // Forces each entry to the stride of the format, padding or cutting it, because the
            // entries carry no size of their own.
            e.resize(f17 ? 16 : 20, 0);
            b.insert(b.end(), e.begin(), e.end());
        }
    }
    if (m.extra) {
        place(48);
        b.insert(b.end(), m.extra->begin(), m.extra->end());
    }
    if (m.timeline) {
        place(50);
        b.insert(b.end(), m.timeline->begin(), m.timeline->end());
    }
    if (m.frameTable) {
        place(54);
        b.insert(b.end(), m.frameTable->begin(), m.frameTable->end());
    }
    // Field 56 serves two kinds of data: points for formats 17 and 18, effects for the others. The
    // list that does not suit the format is ignored.
    if (!old && m.effects) {
        place(56);
        put16(b, std::uint32_t(m.effects->size()));
        put16(b, 0);
        for (const MotionEffect& e : *m.effects) {
            for (float f : e.f)
                putF(b, f);
            for (std::int16_t v : e.v)
                put16(b, std::uint16_t(v));
            put8(b, e.b[0]);
            put8(b, e.b[1]);
            put8(b, e.b[2]);
            put8(b, e.flag);
        }
    }
    if (old && m.points) {
        place(56);
        put16(b, std::uint32_t(m.points->size()));
        for (const MotionPoint& p : *m.points) {
            for (std::int16_t v : p.v)
                put16(b, std::uint16_t(v));
            put8(b, p.b[0]);
            put8(b, p.b[1]);
        }
    }
    if (m.tableB) {
        place(58);
        put16(b, std::uint32_t(m.tableB->size()));
        for (const auto& e : *m.tableB) {
            put16(b, std::uint16_t(e[0]));
            put16(b, std::uint16_t(e[1]));
        }
    }
    if (m.subRanges) {
        place(60);
        put16(b, std::uint32_t(m.subRanges->size()));
        for (const MotionSubRange& s : *m.subRanges) {
            put16(b, s.first);
            put16(b, s.second);
            put8(b, s.third);
            // A filler byte that makes each entry six bytes long, so the 16-bit values of the next
            // one stay on even positions.
            put8(b, 0);
        }
    }
    if (m.boneList) {
        place(62);
        put16(b, std::uint32_t(m.boneList->size()));
        for (std::int16_t v : *m.boneList)
            put16(b, std::uint16_t(v));
    }
    // Placed last although its field lies between the others: key frame data of any size then
    // cannot push another section's start beyond the 16-bit limit.
    if (m.keyFrames) {
        place(52);
        b.insert(b.end(), m.keyFrames->begin(), m.keyFrames->end());
    }
    align4(b);
    return b;
}

MotionBytes motionArchive(const std::vector<std::optional<MotionBytes>>& entries, const std::vector<std::string>& names)
{
    MotionBytes b;
    const std::uint32_t n = std::uint32_t(entries.size());
    put32(b, n);
    put32(b, 8);
    b.resize(8 + 12 * std::size_t(n), 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        // A missing entry keeps its zeroed table record, so the entries after it keep their
        // indices.
        if (!entries[i])
            continue;
        // 0 can stand for no name, since the table always lies before the first name. For a single
        // entry with a three-letter name, the name is at 20 and the data at 24.
        std::uint32_t name = 0;
        if (i < names.size() && !names[i].empty()) {
            name = std::uint32_t(b.size());
            b.insert(b.end(), names[i].begin(), names[i].end());
            b.push_back(0);
        }
        align4(b);
        const std::uint32_t at = std::uint32_t(b.size());
        b.insert(b.end(), entries[i]->begin(), entries[i]->end());
        set32(b, 8 + 12 * std::size_t(i), at);
        set32(b, 12 + 12 * std::size_t(i), std::uint32_t(entries[i]->size()));
        // An entry without a name gets the position of its data here instead of 0. The size stored
        // before it excludes the alignment padding.
        set32(b, 16 + 12 * std::size_t(i), name ? name : at);
    }
    align4(b);
    return b;
}

MotionBytes partSet(const std::vector<PartItem>& items)
{
    MotionBytes b;
    const std::uint32_t n = std::uint32_t(items.size());
    put32(b, n);
    b.resize(4 + 8 * std::size_t(n), 0);
    // Names follow the n offsets in cells of four bytes: at most three characters are copied and
    // the last byte stays 0. For two items the offsets are at 4 and 8, the names at 12 and 16, and
    // the first data at 20.
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < 3 && c < items[i].name.size(); ++c)
            b[4 + 4 * std::size_t(n) + 4 * i + c] = std::uint8_t(items[i].name[c]);
    for (std::uint32_t i = 0; i < n; ++i) {
        align4(b);
        set32(b, 4 + 4 * std::size_t(i), std::uint32_t(b.size()));
        b.insert(b.end(), items[i].bytes.begin(), items[i].bytes.end());
    }
    align4(b);
    return b;
}

}  // namespace klvtools
