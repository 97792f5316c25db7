/*
 * Answers questions about one motion by reading its data block in place, byte by byte. create
 * picks the generation from the format byte, and setData then binds the block once: it records
 * where the tables lie, decodes the key frames, converts units where needed and sorts the
 * timeline. The accessors afterwards work from those recorded offsets and give a fixed fallback
 * when the data or an entry is absent. The block is neither copied nor freed here, and binding may
 * write to it, so it must stay valid and writable for as long as the motion uses it.
 */
#include "prg/draw/anm/anmMotion.h"

#include <cstring>

#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/draw/anm/anmPartMotion.h"

namespace {

// Low byte first, whatever the machine's own order or the pointer's alignment: bytes 0x34, 0x12
// read as 0x1234.
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t get32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned first; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

float getFloat(const std::uint8_t* p)
{
    const std::uint32_t v = get32(p);
    float f;
    // Copying the bits avoids reading an integer object through a float pointer, which the
    // language does not allow.
    std::memcpy(&f, &v, 4);
    return f;
}

void putFloat(std::uint8_t* p, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

int generationOf(std::uint8_t format)
{
    if (format == 17 || format == 18)
        return 0;
    if (format == 19 || format == 20)
        return 1;
    if (format == 21 || format == 22)
        return 2;
    // No motion has generation -1, so create refuses such a block and setData does not bind it.
    return -1;
}

// The kind of the key-frame block's coordinate item, 0 when it has none.
std::uint32_t coordinateKind(const std::uint8_t* root, std::size_t size)
{
    // From byte 16 the root lists 32-bit block offsets, relative to the root and ended by a zero.
    // The first block with the wanted tag decides, and its kind is the word after the tag.
    for (std::size_t at = 16; at + 4 <= size; at += 4) {
        const std::uint32_t block = get32(root + at);
        if (block == 0)
            break;
        // The first test must come first: it keeps `size - block` from wrapping. The second leaves
        // room for the tag and the kind.
        if (block > size || size - block < 8)
            return 0;
        if (get32(root + block) == 0xFF010003u)
            return get32(root + block + 4);
    }
    return 0;
}

}  // namespace

anmMotion* anmMotion::create(const std::uint8_t* block, std::size_t size)
{
    // The format byte itself must lie inside the block before it is read.
    if (!block || size <= anmfmt::kOffFormat)
        return nullptr;
    const int gen = generationOf(block[anmfmt::kOffFormat]);
    return gen < 0 ? nullptr : new anmMotion(std::uint8_t(gen));
}

anmMotion* anmMotion::createForKeyFrames(const zqAnimData* keyFrames)
{
    if (!keyFrames)
        return nullptr;
    // Generation 2 is only nominal here: data_ stays null, so the tables are empty and the header
    // reads give their no-data values.
    auto* m = new anmMotion(2);
    // The key frames belong to the caller, so the destructor must not destroy them, and they must
    // outlive this motion. The cast below only lets the shared field hold them.
    m->ownsKeyFrames_ = false;
    m->anim_ = const_cast<zqAnimData*>(keyFrames);
    return m;
}

anmMotion::~anmMotion()
{
    // The timeline's part motions were read into this object, so they are released with it even
    // when the key frames are borrowed.
    anmPartSetFree(&ownParts_);
    if (ownsKeyFrames_)
        zqAnimDataDestroy(anim_);
}

std::uint16_t anmMotion::u16(std::uint32_t off) const { return data_ ? get16(data_ + off) : 0; }

anmMotion::Table anmMotion::readTable(std::uint32_t headerOffset, std::uint32_t entriesAt, std::uint32_t entrySize) const
{
    Table t;
    // The header holds a 16-bit offset to a signed 16-bit count, and the entries start `entriesAt`
    // bytes after that count's first byte. An offset of 0 means the table is absent.
    const std::uint32_t at = get16(data_ + headerOffset);
    if (at == 0 || std::size_t{at} + entriesAt > size_)
        return t;
    const std::int32_t count = std::int16_t(get16(data_ + at));
    // An empty table keeps its start and entry size, while an absent one has both at 0; entry()
    // answers null for either.
    if (count <= 0)
        return {at + entriesAt, 0, entrySize};
    // The product is taken in 64 bits so that it cannot wrap. With 96 bytes left, four entries of
    // 24 fit and a count of 5 is refused.
    if (std::uint64_t(count) * entrySize > size_ - at - entriesAt)
        return t;  // runs off the block: treated as absent
    return {at + entriesAt, count, entrySize};
}

int anmMotion::setData(std::uint8_t* block, std::size_t size)
{
    // A motion is bound once; a later call changes nothing and still answers 0.
    if (data_)
        return 0;
    if (!block || size < anmfmt::kHeaderSize)
        return -1;
    // A block of another generation is not bound although the result is 0, so hasData() is what
    // tells whether binding took place.
    if (generationOf(block[anmfmt::kOffFormat]) != gen_)
        return 0;
    // These must be set before the tables are read, since readTable and convertUnits work through
    // them.
    data_ = block;
    size_ = size;
    const bool old = gen_ == 0;
    // Format 17 has the shorter entries, 4 bytes here and 16 for contacts, even against 18 of the
    // same generation.
    tableA_ = readTable(anmfmt::kOffTableA, 2, block[anmfmt::kOffFormat] == 17 ? 4 : 6);
    frameRanges_ = readTable(anmfmt::kOffFrameRanges, 2, 6);
    ranges_ = readTable(anmfmt::kOffRanges, 2, 6);
    contacts_ = readTable(anmfmt::kOffContacts, 4, block[anmfmt::kOffFormat] == 17 ? 16 : 20);
    // The same header offset leads to 10-byte points in generation 0 and to 24-byte effects later,
    // so only one of the two tables is ever filled.
    if (old)
        points_ = readTable(anmfmt::kOffEffects, 2, 10);
    else
        effects_ = readTable(anmfmt::kOffEffects, 4, 24);
    tableB_ = readTable(anmfmt::kOffTableB, 2, 4);
    if (!old)
        subRanges_ = readTable(anmfmt::kOffSubRanges, 2, 6);
    if (gen_ == 2)
        boneList_ = readTable(anmfmt::kOffBoneList, 2, 2);
    auto plain = [&](std::uint32_t off) {
        const std::uint32_t at = get16(block + off);
        // Only the start is checked for these three. Their readers get the bytes left in the block
        // and must keep within them.
        return at != 0 && at < size ? at : 0u;
    };
    extra_ = plain(anmfmt::kOffExtra);
    timeline_ = plain(anmfmt::kOffTimeline);
    frameTable_ = plain(anmfmt::kOffFrameTable);

    const std::uint32_t keys = get16(block + anmfmt::kOffKeyFrames);
    if (keys != 0) {
        // Key frames are optional, but an offset that is present must lead to this tag. On failure
        // the header and tables stay bound while keyFrames() is null.
        if (std::size_t{keys} + 4 > size || get32(block + keys) != 0xFF010001u)
            return -1;
        anim_ = zqAnimDataCreate(block + keys, size - keys);
        if (!anim_)
            return -1;
        keyBlock_ = block + keys;
        // The tables hold lengths in the old unit only when the key frames have this coordinate
        // kind, so the two are converted together or not at all.
        if (coordinateKind(keyBlock_, size - keys) == 21)
            convertUnits();
    }
    if (timeline_ != 0) {
        std::uint8_t* t = block + timeline_;
        const std::size_t bytes = size - timeline_;
        // Sorts in place inside the caller's block, before anyone can ask for the timeline.
        anmSortTimeline(t, bytes);
        // The timeline's own part motions: a part set at the u32 offset at 4.
        if (bytes >= 8) {
            // The offset counts from the timeline's start, not the block's, and 0 means there is
            // no part set.
            const std::uint32_t own = get32(t + 4);
            if (own != 0 && own < bytes)
                anmPartSetRead(t + own, bytes - own, &ownParts_);
        }
    }
    return 0;
}

void anmMotion::convertUnits()
{
    std::uint8_t& format = data_[anmfmt::kOffFormat];
    if (gen_ != 0) {
        // Formats 19 and 21 convert once, then say so in the format byte:
        // a block shared by several motions is converted only once.
        if (format != 19 && format != 21)
            return;
        // 19 becomes 20 and 21 becomes 22, which stay in the same generation, so another motion
        // made for this block still binds to it.
        format = std::uint8_t(format + 1);
    }
    // A stored 77.0 becomes 2.0.
    const float k = 38.5f;
    for (std::int32_t a = 0; a < contacts_.count; ++a) {
        std::uint8_t* e = data_ + contacts_.start + std::size_t(a) * contacts_.entrySize;
        // A 16-byte entry holds only the first two values; the third would be
        // the next entry's first.
        const std::uint32_t offs[3] = {0, 4, 16};
        for (std::uint32_t o : offs)
            if (o + 4 <= contacts_.entrySize)
                putFloat(e + o, getFloat(e + o) / k);
    }
    // In generation 0 this table is empty, so the loop does nothing. Elsewhere only the three
    // leading floats are scaled; the frames and bytes from offset 12 on are left alone.
    for (std::int32_t a = 0; a < effects_.count; ++a) {
        std::uint8_t* e = data_ + effects_.start + std::size_t(a) * 24;
        for (std::uint32_t o = 0; o < 12; o += 4)
            putFloat(e + o, getFloat(e + o) / k);
    }
}

const std::uint8_t* anmMotion::entry(const Table& t, std::int32_t a) const
{
    // Every table accessor passes through here, so a negative or too large index gives null
    // instead of a read outside the table.
    if (!data_ || t.start == 0 || a < 0 || a >= t.count)
        return nullptr;
    return data_ + t.start + std::size_t(a) * t.entrySize;
}

bool anmMotion::isFlagged() const { return u8(anmfmt::kOffLoop) != 0; }

std::uint8_t anmMotion::kind() const
{
    // Without data the code reads as 0, which is also a valid index into the map, hence the
    // separate test for data below.
    const std::uint8_t code = u8(anmfmt::kOffKind);
    // Codes past the table are not in the data; they answer their own value.
    return data_ ? (code < 19 ? anmfmt::kKindMap[code] : code) : 0;
}

std::uint8_t anmMotion::blendFrames() const { return u8(anmfmt::kOffBlend); }
std::uint8_t anmMotion::supportDefault() const { return u8(anmfmt::kOffSupport); }

std::int32_t anmMotion::rangeField(int field) const
{
    const std::uint8_t* e = entry(frameRanges_, 0);
    // The three values of an entry are signed 16-bit numbers, two bytes apart: field 2 sits at
    // byte 4, and a stored -5 answers -10.
    return e ? std::int32_t(std::int16_t(get16(e + 2 * field))) * 2 : 0;
}

std::int32_t anmMotion::startFrame() const { return rangeField(0); }
std::int32_t anmMotion::recoverFrame() const { return u16(anmfmt::kOffRecover) * 2; }
std::int32_t anmMotion::releaseFrame() const { return u16(anmfmt::kOffRelease) * 2; }
std::int32_t anmMotion::rangeEnd() const { return rangeField(1); }
std::int32_t anmMotion::rangeLimit() const { return rangeField(2); }
std::uint16_t anmMotion::subSecondDefault() const { return u16(anmfmt::kOffSubSecond); }
std::uint16_t anmMotion::subFirstDefault() const { return u16(anmfmt::kOffSubFirst); }
std::int32_t anmMotion::keyFrame() const { return u16(anmfmt::kOffKey) * 2; }
std::uint16_t anmMotion::contactFlags() const { return u16(anmfmt::kOffContactFlags); }
std::uint8_t anmMotion::kickFlags() const { return u8(anmfmt::kOffKick); }
std::uint8_t anmMotion::flags() const { return u8(anmfmt::kOffFlags); }
std::uint8_t anmMotion::classByte() const { return u8(anmfmt::kOffClass); }
std::int32_t anmMotion::windowFirst() const { return u16(anmfmt::kOffWindowFirst) * 2; }
std::int32_t anmMotion::windowLast() const { return u16(anmfmt::kOffWindowLast) * 2; }
// The byte is reinterpreted as signed, so 0xFF answers -1.
std::int8_t anmMotion::swing() const { return std::int8_t(u8(anmfmt::kOffSwing)); }
std::uint8_t anmMotion::byte8() const { return u8(anmfmt::kOffByte8); }
std::uint16_t anmMotion::baseSpeed() const { return u16(anmfmt::kOffBaseSpeed); }
std::uint8_t anmMotion::turnKind() const { return u8(anmfmt::kOffTurnKind); }
std::int16_t anmMotion::turnDegrees() const { return std::int16_t(u16(anmfmt::kOffTurnDegrees)); }
std::uint16_t anmMotion::nextMotion() const { return u16(anmfmt::kOffNextMotion); }
std::uint16_t anmMotion::nextTime() const { return u16(anmfmt::kOffNextTime); }
std::uint16_t anmMotion::trackedBone() const { return u16(anmfmt::kOffTrackedBone); }
// Tests for data itself, because u16 would answer 0, which could not be told from a stored id of
// 0.
std::uint16_t anmMotion::motionId() const { return data_ ? u16(anmfmt::kOffId) : anmfmt::kNoMotion; }

const std::uint8_t* anmMotion::timeline() const { return timeline_ ? data_ + timeline_ : nullptr; }
// Counts to the end of the block, so it is an upper bound for reading and not the timeline's own
// length.
std::size_t anmMotion::timelineBytes() const { return timeline_ ? size_ - timeline_ : 0; }
const std::uint8_t* anmMotion::frameTable() const { return frameTable_ ? data_ + frameTable_ : nullptr; }
std::size_t anmMotion::frameTableBytes() const { return frameTable_ ? size_ - frameTable_ : 0; }
std::int32_t anmMotion::frameRangeCount() const { return frameRanges_.count; }
const std::uint8_t* anmMotion::frameRange(std::int32_t a) const { return entry(frameRanges_, a); }
std::int32_t anmMotion::rangeCount() const { return ranges_.count; }
const std::uint8_t* anmMotion::range(std::int32_t a) const { return entry(ranges_, a); }
std::int32_t anmMotion::contactCount() const { return contacts_.count; }
const std::uint8_t* anmMotion::contact(std::int32_t a) const { return entry(contacts_, a); }
std::int32_t anmMotion::tableACount() const { return tableA_.count; }
const std::uint8_t* anmMotion::tableA(std::int32_t a) const { return entry(tableA_, a); }
std::int32_t anmMotion::tableAEntrySize() const { return std::int32_t(tableA_.entrySize); }
std::int32_t anmMotion::pointCount() const { return gen_ == 0 ? points_.count : 0; }
const std::uint8_t* anmMotion::point(std::int32_t a) const { return gen_ == 0 ? entry(points_, a) : nullptr; }

bool anmMotion::pointFields(std::int32_t a, std::int32_t frames[4], std::int32_t bytes[2]) const
{
    // When there is no such entry, the output arrays are left as they were.
    const std::uint8_t* e = point(a);
    if (!e)
        return false;
    for (int k = 0; k < 4; ++k)
        frames[k] = std::int32_t(std::int16_t(get16(e + 2 * k))) * 2;
    // These two are signed: a byte of 0xFE answers -2, where effectByte gives 254 for the same
    // entry.
    bytes[0] = std::int8_t(e[8]);
    bytes[1] = std::int8_t(e[9]);
    return true;
}

// Generation 0 presents its points as effects, so callers can walk either kind with the same
// accessors.
std::int32_t anmMotion::effectCount() const { return gen_ == 0 ? points_.count : effects_.count; }

float anmMotion::effectFloat(std::int32_t a, int k) const
{
    const std::uint8_t* e = gen_ == 0 ? nullptr : entry(effects_, a);
    return e && k >= 0 && k < 3 ? getFloat(e + 4 * k) : 0.0f;
}

std::uint8_t anmMotion::effectByte22(std::int32_t a) const
{
    // Points have no such byte and answer 255, while a missing effect in later generations answers
    // 0.
    if (gen_ == 0)
        return 255;
    const std::uint8_t* e = entry(effects_, a);
    return e ? e[22] : 0;
}

std::int32_t anmMotion::effectFrame(std::int32_t a, int k) const
{
    if (k < 0 || k > 3)
        return 0;
    const std::uint8_t* e = gen_ == 0 ? entry(points_, a) : entry(effects_, a);
    if (!e)
        return 0;
    // The four frames start an entry in generation 0 and follow the three floats later: k = 2
    // reads byte 4 or byte 16.
    return std::int32_t(std::int16_t(get16(e + (gen_ == 0 ? 0 : 12) + 2 * k))) * 2;
}

std::uint8_t anmMotion::effectByte(std::int32_t a, int k) const
{
    if (k < 0 || k > 1)
        return 0;
    const std::uint8_t* e = gen_ == 0 ? entry(points_, a) : entry(effects_, a);
    // The pair sits at bytes 8 and 9 of a point, or 20 and 21 of an effect.
    return e ? e[(gen_ == 0 ? 8 : 20) + k] : 0;
}

std::uint8_t anmMotion::effectFlag(std::int32_t a) const
{
    const std::uint8_t* e = gen_ == 0 ? nullptr : entry(effects_, a);
    // Only the lowest bit of byte 23 is the flag; the other bits are dropped.
    return e ? (e[23] & 1u) : 0;
}

// Generation 0 has no table, so the header's default values count as its single sub-range.
std::int32_t anmMotion::subRangeCount() const { return gen_ == 0 ? 1 : subRanges_.count; }

std::uint16_t anmMotion::subRangeFirst(std::int32_t a) const
{
    // With no table entries the header value answers for any index, even a negative one. The two
    // accessors below fall back the same way.
    if (gen_ == 0 || subRanges_.count == 0)
        return subFirstDefault();
    const std::uint8_t* e = entry(subRanges_, a);
    return e ? get16(e) : 0;
}

std::uint16_t anmMotion::subRangeSecond(std::int32_t a) const
{
    if (gen_ == 0 || subRanges_.count == 0)
        return subSecondDefault();
    const std::uint8_t* e = entry(subRanges_, a);
    return e ? get16(e + 2) : 0;
}

std::uint8_t anmMotion::subRangeThird(std::int32_t a) const
{
    if (gen_ == 0 || subRanges_.count == 0)
        return supportDefault();
    const std::uint8_t* e = entry(subRanges_, a);
    return e ? e[4] : 0;
}

std::int32_t anmMotion::tableBCount() const { return tableB_.count; }
const std::uint8_t* anmMotion::tableB(std::int32_t a) const { return entry(tableB_, a); }
std::int32_t anmMotion::boneListCount() const { return gen_ == 2 ? boneList_.count : 0; }

std::int32_t anmMotion::boneListValue(std::int32_t a) const
{
    const std::uint8_t* e = gen_ == 2 ? entry(boneList_, a) : nullptr;
    // The fallback cannot be mistaken for an entry: doubled values are even, and 0xFFFF is odd.
    return e ? std::int32_t(std::int16_t(get16(e))) * 2 : 0xFFFF;
}

const std::uint8_t* anmMotion::extra() const { return extra_ ? data_ + extra_ : nullptr; }
std::size_t anmMotion::extraBytes() const { return extra_ ? size_ - extra_ : 0; }

bool anmMotion::isPlain() const
{
    // A motion over borrowed key frames has no header that could make it an exception.
    if (!data_)
        return true;
    if (isFlagged() && startFrame() != 0)
        return false;
    const std::uint8_t c = classByte();
    // keyFrame() is already doubled, so this catches stored values below 5: a stored 4 gives 8 and
    // fails, a stored 5 gives 10 and passes.
    if ((c == 5 || c == 6) && keyFrame() < 10)
        return false;
    // For this class a recover value of 0 is enough to make the motion not plain.
    if (c == 7 && recoverFrame() == 0)
        return false;
    return true;
}
