// The retry data object: its input and sync rings, the index snapshot and
// the ring record with their packed forms, the slot lists of the
// registration, the retry header and the hang prompt.
#include "prg/game/records/gameRetryData.h"

#include <cstring>
#include <new>

#include "platform/pfMessageBox.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"

namespace {

// The saved head is 4 + 32 + 4 = 40 bytes. The packed head drops the two zero words and the spare
// word, which leaves 4 + 6 * 4 = 28.
constexpr std::uint32_t kRingHeader = 32;
constexpr std::uint32_t kRecordHead = 40;  // u32 32, the 32-byte header, a spare word
constexpr std::uint32_t kPackedHead = 28;  // u32 32 and the six numbers

// True when index read is one of the last n indices up to and including last. With n 780 and last
// 1000 it accepts 221 to 1000. The indices grow without being reduced to the ring size; callers
// take the modulo themselves.
bool inWindow(std::uint32_t read, std::uint32_t last, std::uint32_t n)
{
    // Signed 64-bit values let the lower bound go below zero while fewer than n records exist.
    // With last 10 and n 780 the bound is -770, so 0 to 10 pass; in unsigned arithmetic it would
    // wrap and refuse them all.
    const std::int64_t r = read, l = last;
    return l - static_cast<std::int64_t>(n) < r && r <= l;
}

// The input record's big-endian form: u32, u32, eight byte slots, then
// eight entries of four u32 and eight byte slots; the last two slots of
// the 432 bytes are zero.
void packInput(std::uint8_t* dst, const std::uint8_t* src)
{
    // Each byte value takes the first byte of a four-byte slot, so the clear supplies the three
    // bytes behind it as well as the tail. The entries end at 40 + 8 * 48 = 424, which leaves 8 of
    // the 432 bytes.
    std::memset(dst, 0, kRetryInputPacked);
    gamePutBe32(dst, gameLe32(src));
    gamePutBe32(dst + 4, gameLe32(src + 4));
    for (int i = 0; i < 8; ++i)
        dst[8 + 4 * i] = src[8 + i];
    for (int e = 0; e < 8; ++e) {
        // An entry grows from 24 to 48 bytes because its eight byte values become eight slots.
        // Entry 1 is read at 40 and written at 88.
        const std::uint8_t* s = src + 16 + 24 * e;
        std::uint8_t* d = dst + 40 + 48 * e;
        for (int w = 0; w < 4; ++w)
            gamePutBe32(d + 4 * w, gameLe32(s + 4 * w));
        for (int b = 0; b < 8; ++b)
            d[16 + 4 * b] = s[16 + b];
    }
}

// The inverse of packInput. It reads just the first byte of each slot and writes all 208 bytes of
// dst, so dst needs no clearing beforehand.
void unpackInput(std::uint8_t* dst, const std::uint8_t* src)
{
    gamePutLe32(dst, gameBe32(src));
    gamePutLe32(dst + 4, gameBe32(src + 4));
    for (int i = 0; i < 8; ++i)
        dst[8 + i] = src[8 + 4 * i];
    for (int e = 0; e < 8; ++e) {
        std::uint8_t* d = dst + 16 + 24 * e;
        const std::uint8_t* s = src + 40 + 48 * e;
        for (int w = 0; w < 4; ++w)
            gamePutLe32(d + 4 * w, gameBe32(s + 4 * w));
        for (int b = 0; b < 8; ++b)
            d[16 + b] = s[16 + 4 * b];
    }
}

}  // namespace

// ------------------------------------------------------------ rings

bool gameRetryData::lanMode() const
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->network != 0;
}

// Makes the rings on first need and leaves one that exists untouched, so it can run before each
// record or read. Success also means capacity is not zero, which the modulo in the callers relies
// on.
bool gameRetryData::allocate(bool withSync)
{
    if (capacity == 0 || capacity > kRetryMaxCapacity)
        return false;
    try {
        if (inputRing_.empty())
            inputRing_.assign(std::size_t(capacity) * kRetryInputSize, 0);
        if (withSync && syncRing_.empty())
            syncRing_.assign(std::size_t(capacity) * kRetryFrameSize, 0);
    } catch (const std::bad_alloc&) {
        // A ring that cannot be had records nothing and plays back nothing.
        return false;
    }
    return !inputRing_.empty() && (!withSync || !syncRing_.empty());
}

void gameRetryData::freeRings()
{
    // Swapping with an empty temporary gives the memory back, where clear() would keep it. An
    // empty vector is also the sign by which allocate knows that it must build the ring anew.
    std::vector<std::uint8_t>().swap(inputRing_);
    std::vector<std::uint8_t>().swap(syncRing_);
}

// The running index picks its slot by modulo: with capacity 780, index 1000 lies in slot 220. The
// pointer is valid until the rings are freed or replaced by a load.
const std::uint8_t* gameRetryData::inputAt(std::uint32_t i) const
{
    return inputRing_.empty() ? nullptr : inputRing_.data() + std::size_t(i % capacity) * kRetryInputSize;
}

const std::uint8_t* gameRetryData::syncAt(std::uint32_t i) const
{
    return syncRing_.empty() ? nullptr : syncRing_.data() + std::size_t(i % capacity) * kRetryFrameSize;
}

void gameRetryData::recordInput(const std::uint8_t* record)
{
    if (record == nullptr || !allocate(false))
        return;
    std::memcpy(inputRing_.data() + std::size_t(inputWrite % capacity) * kRetryInputSize, record, kRetryInputSize);
    // The last index names the record just stored and the write index the next free one. After
    // recording, the write index is therefore one past the window, and a read there fails at once.
    inputLast = inputWrite++;
}

// The write index doubles as the read index during playback, so a snapshot that puts it back to an
// earlier value is what makes old records play again.
bool gameRetryData::playInput(std::uint8_t* record)
{
    if (record == nullptr || !allocate(false))
        return false;
    if (inWindow(inputWrite, inputLast, capacity)) {
        std::memcpy(record, inputAt(inputWrite), kRetryInputSize);
        ++inputWrite;
        return true;
    }
    // Playback has run out. With last 1000 and the read index at 1001, the index goes back to
    // 1000, the caller's record replaces number 1000, and recordInput leaves last at 1000 and
    // write at 1001. Recording then goes on without a gap in the numbers.
    inputWrite = inputLast;
    state = kArmed;
    recordInput(record);
    return false;
}

void gameRetryData::recordSync(const std::uint8_t* frame)
{
    if (frame == nullptr || !allocate(true))
        return;
    std::memcpy(syncRing_.data() + std::size_t(syncWrite % capacity) * kRetryFrameSize, frame, kRetryFrameSize);
    syncLast = syncWrite++;
}

bool gameRetryData::playSync(std::uint8_t* frame)
{
    if (frame == nullptr || !allocate(true))
        return false;
    if (!inWindow(syncWrite, syncLast, capacity)) {
        // Unlike playInput this leaves the state alone and stores nothing; the next call reads the
        // last frame, since its index is inside the window again.
        syncWrite = syncLast;
        return false;
    }
    std::memcpy(frame, syncAt(syncWrite), kRetryFrameSize);
    ++syncWrite;
    return true;
}

void gameRetryData::onMatchMessage(std::int32_t code, std::uint32_t* wordAt12)
{
    if (code == 0x03000007)
        state = kArmed;
    else if (code == 0x03000009 && state == kIdle && wordAt12 != nullptr)
        *wordAt12 = 0;
}

// ------------------------------------------------------------ index snapshot

namespace {
// The two snapshot classes hold no pointer to the object that contains them, so they reach its
// rings and indices through the single global object.
gameRetryData& owner() { return gameRetryDataObject(); }
}  // namespace

// The size follows the mode at the time of the call, so an image must be saved, packed and loaded
// in the same mode to keep both words.
std::uint32_t gameRetryData::IndexSnapshot::size() const { return owner().lanMode() ? 8 : 4; }

void gameRetryData::IndexSnapshot::save(std::uint8_t* dst) const
{
    gamePutLe32(dst, owner().inputWrite);
    if (size() == 8)
        gamePutLe32(dst + 4, owner().syncWrite);
}

void gameRetryData::IndexSnapshot::load(std::uint32_t n, const std::uint8_t* src)
{
    if (src == nullptr)
        return;
    if (n >= 4)
        owner().inputWrite = gameLe32(src);
    // Both the image and the present mode must have the second word. An 8-byte image loaded
    // outside a LAN match sets the input index alone.
    if (n >= 8 && size() == 8)
        owner().syncWrite = gameLe32(src + 4);
}

void gameRetryData::IndexSnapshot::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    for (std::uint32_t i = 0; i < size(); i += 4)
        gamePutBe32(dst + i, gameLe32(src + i));
}

void gameRetryData::IndexSnapshot::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    for (std::uint32_t i = 0; i < size(); i += 4)
        gamePutLe32(dst + i, gameBe32(src + i));
}

// ------------------------------------------------------------ ring record

std::uint32_t gameRetryData::RingRecord::size() const
{
    const gameRetryData& d = owner();
    // With capacity 780 this gives 40 + 780 * 208 = 162280 bytes, or 40 + 780 * 4644 = 3622360 in
    // a LAN match.
    return kRecordHead + d.capacity * (kRetryInputSize + (d.lanMode() ? kRetryFrameSize : 0));
}

std::uint32_t gameRetryData::RingRecord::packedSize() const
{
    const gameRetryData& d = owner();
    return kPackedHead + d.capacity * (kRetryInputPacked + (d.lanMode() ? kRetryFramePacked : 0));
}

void gameRetryData::RingRecord::save(std::uint8_t* dst) const
{
    const gameRetryData& d = owner();
    std::memset(dst, 0, kRecordHead);
    gamePutLe32(dst, kRingHeader);
    // These land at offsets 4 to 32. The zeros at 20 and 32 hold places that carry no number, and
    // the spare word at 36 stays zero from the clear.
    const std::uint32_t numbers[8] = {d.capacity, d.state, d.inputWrite, d.inputLast, 0, d.syncWrite, d.syncLast, 0};
    for (int i = 0; i < 8; ++i)
        gamePutLe32(dst + 4 + 4 * i, numbers[i]);
    std::uint8_t* p = dst + kRecordHead;
    // Records are written in slot order, not by age. That is enough, because the saved indices and
    // the capacity find the same slots again after a load.
    for (std::uint32_t i = 0; i < d.capacity; ++i, p += kRetryInputSize) {
        const std::uint8_t* r = d.inputRing_.empty() ? nullptr : d.inputRing_.data() + std::size_t(i) * kRetryInputSize;
        // A ring not yet made is written as zeros, so the image has its full size() bytes either
        // way.
        if (r != nullptr)
            std::memcpy(p, r, kRetryInputSize);
        else
            std::memset(p, 0, kRetryInputSize);
    }
    if (!d.lanMode())
        return;
    for (std::uint32_t i = 0; i < d.capacity; ++i, p += kRetryFrameSize) {
        const std::uint8_t* f = d.syncRing_.empty() ? nullptr : d.syncRing_.data() + std::size_t(i) * kRetryFrameSize;
        if (f != nullptr)
            std::memcpy(p, f, kRetryFrameSize);
        else
            std::memset(p, 0, kRetryFrameSize);
    }
}

void gameRetryData::RingRecord::load(std::uint32_t n, const std::uint8_t* src)
{
    gameRetryData& d = owner();
    if (src == nullptr || n < kRecordHead || gameLe32(src) != kRingHeader)
        return;
    const std::uint32_t cap = gameLe32(src + 4);
    const bool lan = d.lanMode();
    // The capacity comes from the image and may be any 32-bit number, so the product is taken in
    // 64 bits; in 32 bits a large one could wrap to a small size and pass the length test.
    const std::uint64_t need =
        kRecordHead + std::uint64_t(cap) * (kRetryInputSize + (lan ? kRetryFrameSize : 0));
    if (cap == 0 || cap > kRetryMaxCapacity || n < need)
        return;
    // The state word at offset 8 is not taken from the image: whether the object records or plays
    // back is decided outside the record.
    const std::uint32_t kept = d.state;
    // The old rings must go before the capacity changes. allocate skips a ring that is not empty,
    // so a buffer of the old size would otherwise stay under the new modulo and the copies below.
    d.freeRings();
    d.capacity = cap;
    d.inputWrite = gameLe32(src + 12);
    d.inputLast = gameLe32(src + 16);
    d.syncWrite = gameLe32(src + 24);
    d.syncLast = gameLe32(src + 28);
    d.state = kept;
    if (!d.allocate(lan))
        return;
    std::memcpy(d.inputRing_.data(), src + kRecordHead, std::size_t(cap) * kRetryInputSize);
    if (lan)
        std::memcpy(d.syncRing_.data(), src + kRecordHead + std::size_t(cap) * kRetryInputSize,
                    std::size_t(cap) * kRetryFrameSize);
}

void gameRetryData::RingRecord::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    const gameRetryData& d = owner();
    gamePutBe32(dst, kRingHeader);
    const std::uint32_t at[6] = {4, 8, 12, 16, 24, 28};  // capacity, state, the four indices
    for (int i = 0; i < 6; ++i)
        gamePutBe32(dst + 4 + 4 * i, gameLe32(src + at[i]));
    // The loop is bound by the smaller of the image's capacity and the object's, since
    // packedSize() reckons with the object's. The header word still carries the image's own
    // number.
    const std::uint32_t cap = gameLe32(src + 4) <= d.capacity ? gameLe32(src + 4) : d.capacity;
    std::uint8_t* p = dst + kPackedHead;
    const std::uint8_t* s = src + kRecordHead;
    for (std::uint32_t i = 0; i < cap; ++i, p += kRetryInputPacked, s += kRetryInputSize)
        packInput(p, s);
    if (!d.lanMode())
        return;
    // A sync frame is already in a fixed byte order (its wire form): it
    // travels as it is, in a cell of the packed frame size.
    for (std::uint32_t i = 0; i < cap; ++i, p += kRetryFramePacked, s += kRetryFrameSize) {
        // The frame fills 4436 bytes of its 6936-byte cell and the other 2500 are cleared, so no
        // stale memory gets into the packed image.
        std::memcpy(p, s, kRetryFrameSize);
        std::memset(p + kRetryFrameSize, 0, kRetryFramePacked - kRetryFrameSize);
    }
}

void gameRetryData::RingRecord::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    const gameRetryData& d = owner();
    // The packed head has no place for the words at 20, 32 and 36; this clear gives them back as
    // zero.
    std::memset(dst, 0, kRecordHead);
    gamePutLe32(dst, kRingHeader);
    const std::uint32_t at[6] = {4, 8, 12, 16, 24, 28};
    for (int i = 0; i < 6; ++i)
        gamePutLe32(dst + at[i], gameBe32(src + 4 + 4 * i));
    // Only as many records as this object's ring holds are converted: the
    // buffers are of this object's sizes.
    const std::uint32_t cap = gameBe32(src + 4) <= d.capacity ? gameBe32(src + 4) : d.capacity;
    std::uint8_t* p = dst + kRecordHead;
    const std::uint8_t* s = src + kPackedHead;
    for (std::uint32_t i = 0; i < cap; ++i, s += kRetryInputPacked, p += kRetryInputSize)
        unpackInput(p, s);
    if (!d.lanMode())
        return;
    // The two strides differ: s steps over the padding of each cell while p moves by the bare
    // frame size.
    for (std::uint32_t i = 0; i < cap; ++i, s += kRetryFramePacked, p += kRetryFrameSize)
        std::memcpy(p, s, kRetryFrameSize);
}

// ------------------------------------------------------------ object, links

gameRetryData& gameRetryDataObject()
{
    // Made once and never deleted here, so the addresses of its two snapshots that are handed to
    // the recorders stay valid.
    static gameRetryData* object = [] {
        auto* d = new gameRetryData();
        // A rate of 60 gives 780 records.
        d->capacity = 3u * game::gameEnvironmentFrameRate() + 600u;
        return d;
    }();
    return *object;
}

void gameRetryDataAttach(gameRetryLink* link)
{
    if (link == nullptr)
        return;
    gameRetryData& d = gameRetryDataObject();
    d.index.retryId = kRetryDataSlot;
    for (gameRetryRecorder* r : link->recorders)
        if (r != nullptr) {
            // The recorders share the same two snapshots, so whichever of them loads changes the
            // one common object.
            r->slots[kRetryDataSlot] = &d.index;
            r->special[1] = &d.ring;
        }
}

// Besides 0, 1 and everything above 413, the numbers refused are 20, 89 to 221, 287, 295, 297 to
// 300, 305, 371, 389, 400, 401 and 409.
bool gameRetrySlotAccepted(std::uint32_t n)
{
    return (n >= 2 && n <= 19) || (n >= 21 && n <= 88) || (n >= 222 && n <= 286) || (n >= 288 && n <= 294) ||
           n == 296 || (n >= 301 && n <= 304) || (n >= 306 && n <= 370) || (n >= 372 && n <= 388) ||
           (n >= 390 && n <= 399) || (n >= 402 && n <= 408) || (n >= 410 && n <= 413);
}

void gameRetryUnregisterObject(snapshotBase* object) { gameRetryUnregister(object); }

void gameRetryHeaderFill(std::uint8_t out[kRetryHeaderSize], int month, int day, int hour, int minute,
                         const std::uint8_t modeBytes[4])
{
    std::memset(out, 0, kRetryHeaderSize);
    out[4] = static_cast<std::uint8_t>(month);
    out[5] = static_cast<std::uint8_t>(day);
    out[6] = static_cast<std::uint8_t>(hour);
    out[7] = static_cast<std::uint8_t>(minute);
    // Stored low byte first, so bytes 8 to 11 read 01 17 08 07.
    gamePutLe32(out + 8, 0x07081701u);
    // A default that must be set before the copy below: mode bytes, when given, cover 12 to 15 and
    // so replace it.
    out[14] = 1;
    if (modeBytes != nullptr)
        std::memcpy(out + 12, modeBytes, 4);
}

bool gameRetryHangPrompt()
{
    // The box has OK and Cancel for yes and no.
    return pf::messageBox("リトライファイルを保存しますか？", "ハングしました！", pf::MbOkCancel | pf::MbIconQuestion) ==
           pf::IdOk;
}
