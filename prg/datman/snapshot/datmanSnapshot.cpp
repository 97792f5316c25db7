/*
 * Converts saved object state between two byte forms: a compact little-endian native image and a
 * packed record of fixed big-endian slots. Small helpers write or read one slot. Above them a
 * table of runs describes each record, and forEachField walks such a table while it keeps the
 * native and the packed offset in step. beLayoutOut and beLayoutIn share that walk, so one table
 * serves both directions and a change to it moves both. The named record functions just pick a
 * table, apart from beBallIn, which then overwrites one field.
 */
#include "prg/datman/snapshot/datmanSnapshot.h"

#include <bit>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/snapshot/datmanBeBytes.h"

// ---------------------------------------------------------------- slots

std::uint8_t* be32Out(std::uint8_t* destination, std::uint32_t value)
{
    // The slot helpers do no bounds check: the caller must have room for the slot. They hand back
    // destination itself, not the next free position, so the caller advances on its own.
    datmanPutBe32(destination, value);
    return destination;
}

std::uint8_t* beF32Out(std::uint8_t* destination, float value)
{
    // The bit pattern passes through the integer slot unchanged, so 1.0f is stored as 3F 80 00 00
    // and nothing is rounded.
    return be32Out(destination, std::bit_cast<std::uint32_t>(value));
}

std::uint8_t* be16Out(std::uint8_t* destination, std::uint16_t value)
{
    datmanPutBe16(destination, value);
    // The value fills the front of the slot, not its low end: 0x1234 becomes 12 34 00 00, which
    // be32In would read as 0x12340000. A slot must therefore be read with the width it was written
    // with.
    destination[2] = 0;
    destination[3] = 0;
    return destination;
}

std::uint8_t* be8Out(std::uint8_t* destination, std::uint8_t value)
{
    destination[0] = value;
    destination[1] = 0;
    destination[2] = 0;
    destination[3] = 0;
    return destination;
}

std::uint32_t be32In(const std::uint8_t* source) { return datmanBe32(source); }
float beF32In(const std::uint8_t* source) { return std::bit_cast<float>(datmanBe32(source)); }
// The 16-bit and 8-bit readers take the front of the slot and ignore the padding, so nonzero
// padding goes unnoticed.
std::uint16_t be16In(const std::uint8_t* source) { return datmanBe16(source); }
std::uint8_t be8In(const std::uint8_t* source) { return source[0]; }

std::uint8_t* beActorIdOut(std::uint8_t* destination, std::uint8_t id)
{
    // This test has to come before the split, or 255 would be stored as kind 7 and index 31, like
    // an ordinary id.
    if (id == kDatmanNoActorId) {
        datmanPutBe32(destination, 0xFFFFFFFFu);
        datmanPutBe32(destination + 4, 0xFFFFFFFFu);
        return destination;
    }
    // Id 29 has kind 29 & 7 = 5 and index 29 >> 3 = 3, which gives 00 00 00 05 03 00 00 00.
    datmanPutBe32(destination, id & 7u);
    destination[4] = std::uint8_t(id >> 3);
    destination[5] = 0;
    destination[6] = 0;
    destination[7] = 0;
    return destination;
}

std::uint8_t* beActorIdIn(const std::uint8_t* source, std::uint8_t* destination)
{
    std::uint32_t w = datmanBe32(source);
    // Both words must be all ones to mean no actor. Otherwise the parts are joined again, as in 5
    // | (3 << 3) = 29. Index bits above the fifth are lost in the narrowing to 8 bits, and bytes 5
    // to 7 matter only to this test.
    if (w == 0xFFFFFFFFu && datmanBe32(source + 4) == 0xFFFFFFFFu)
        *destination = kDatmanNoActorId;
    else
        *destination = std::uint8_t((w & 7u) | (std::uint32_t(source[4]) << 3));
    return destination;
}

std::uint8_t* beSwapVec4Out(std::uint8_t* destination, zqVec4 v)
{
    beF32Out(destination, v.x);
    beF32Out(destination + 4, v.y);
    beF32Out(destination + 8, v.z);
    beF32Out(destination + 12, v.w);
    return destination;
}

zqVec4* beSwapVec4In(const std::uint8_t* source, zqVec4* destination)
{
    destination->x = beF32In(source);
    destination->y = beF32In(source + 4);
    destination->z = beF32In(source + 8);
    destination->w = beF32In(source + 12);
    return destination;
}

std::uint8_t* gameBePutFloat2(std::uint8_t* destination, float a, float b)
{
    beF32Out(destination, a);
    beF32Out(destination + 4, b);
    return destination;
}

float* gameBeGetFloat2(const std::uint8_t* source, float* destination)
{
    destination[0] = beF32In(source);
    destination[1] = beF32In(source + 4);
    return destination;
}

float* beFloat2In(const std::uint8_t* source, float* destination)
{
    return gameBeGetFloat2(source, destination);
}

std::uint8_t* beMatrixOut(std::uint8_t* destination, zqMatrix m)
{
    // A row is four 4-byte slots, so row r starts at byte 16 * r and row 3 ends at byte 64.
    for (int r = 0; r < 4; ++r)
        beSwapVec4Out(destination + 16 * r, zqVec4{m.m[r][0], m.m[r][1], m.m[r][2], m.m[r][3]});
    return destination;
}

zqMatrix* beMatrixIn(const std::uint8_t* source, zqMatrix* destination)
{
    for (int r = 0; r < 4; ++r) {
        zqVec4 row;
        beSwapVec4In(source + 16 * r, &row);
        destination->m[r][0] = row.x;
        destination->m[r][1] = row.y;
        destination->m[r][2] = row.z;
        destination->m[r][3] = row.w;
    }
    return destination;
}

std::uint8_t* beU16x4Out(std::uint8_t* destination, std::uint16_t a, std::uint16_t b,
                         std::uint16_t c, std::uint16_t d)
{
    // Each 16-bit value takes a whole 4-byte slot, hence the step of 4 and not 2.
    be16Out(destination, a);
    be16Out(destination + 4, b);
    be16Out(destination + 8, c);
    be16Out(destination + 12, d);
    return destination;
}

std::uint16_t* beU16x4In(const std::uint8_t* source, std::uint16_t* destination)
{
    for (int i = 0; i < 4; ++i)
        destination[i] = be16In(source + 4 * i);
    return destination;
}

// ---------------------------------------------------------------- layouts

namespace {

// Gives the width of a field in the native image, which also serves as its alignment. A skip gives
// 0 because it has no native counterpart.
constexpr std::uint32_t nativeWidth(beSlot s)
{
    switch (s) {
    case beSlot::u32: return 4;
    case beSlot::u16: return 2;
    case beSlot::u8:
    case beSlot::actorId: return 1;
    case beSlot::skip: return 0;
    }
    return 0;
}

// Gives the packed bytes for one unit of a run. A skip counts single bytes, so {S, 64} covers 64
// bytes while {B, 4} covers 16.
constexpr std::uint32_t packedWidth(beSlot s)
{
    return s == beSlot::actorId ? 8 : s == beSlot::skip ? 1 : 4;
}

// Rounds v up to a multiple of a: alignUp(5, 4) is 8 and alignUp(8, 4) stays 8. An a of 0 returns
// v and avoids a division by zero.
constexpr std::uint32_t alignUp(std::uint32_t v, std::uint32_t a) { return a ? (v + a - 1) / a * a : v; }

// Adds up the fields as naturally aligned members. One alignment per run is enough, since fields
// of equal width follow each other without gaps. For kEntryRuns the two bytes end at 2, the six
// words run from 4 to 28, the two 16-bit fields end at 32 and the last word at 36. The final
// rounding shows in kCameraMRuns, whose fields end at 62 and whose size is 64.
template <std::size_t N>
constexpr std::uint32_t nativeSizeOf(const beRun (&runs)[N])
{
    std::uint32_t offset = 0, largest = 1;
    for (const beRun& r : runs) {
        std::uint32_t w = nativeWidth(r.slot);
        if (w == 0)
            continue;
        offset = alignUp(offset, w);
        offset += w * r.count;
        if (w > largest)
            largest = w;
    }
    return alignUp(offset, largest);
}

// Slots follow each other directly in the packed record, so no alignment enters this sum.
template <std::size_t N>
constexpr std::uint32_t packedSizeOf(const beRun (&runs)[N])
{
    std::uint32_t size = 0;
    for (const beRun& r : runs)
        size += packedWidth(r.slot) * r.count;
    return size;
}

// The layout keeps a pointer to the runs and not a copy, so the array must outlive it. The tables
// here have static storage.
template <std::size_t N>
constexpr beLayout makeLayout(const beRun (&runs)[N])
{
    return beLayout{runs, std::uint32_t(N), nativeSizeOf(runs), packedSizeOf(runs)};
}

constexpr beSlot W = beSlot::u32;
constexpr beSlot H = beSlot::u16;
constexpr beSlot B = beSlot::u8;
constexpr beSlot A = beSlot::actorId;
constexpr beSlot S = beSlot::skip;

// Run order is the format itself: moving or resizing a run shifts the packed offset of what
// follows and can shift the native one. Neighbouring runs of one kind act like a single longer
// run.
constexpr beRun kEntryRuns[] = {{B, 2}, {W, 6}, {H, 2}, {W, 1}};
constexpr beRun kRefereeRuns[] = {{B, 1}, {H, 2}, {A, 1}, {A, 1},
                                  {B, 1}, {A, 1}, {B, 1}, {A, 1}};
// Must stay equal to the first five runs of kRefereeRuns, so that its fields have the same offsets
// on both sides as in the full record.
constexpr beRun kRefereeHeadRuns[] = {{B, 1}, {H, 2}, {A, 1}, {A, 1}};
// The table ends in a run of words, so the native image has no tail padding. beBallIn relies on
// this to find the last field 4 bytes before the end.
constexpr beRun kBallRuns[] = {
    {W, 91}, {B, 3},  {W, 3},   {B, 2},   {H, 2},   {W, 2},   {H, 5},  {B, 7},  {H, 1},
    {B, 1},  {H, 1},  {B, 3},   {W, 4},   {H, 1},   {W, 1},   {B, 20}, {H, 12}, {W, 10},
    {B, 10}, {W, 4},  {W, 224}, {W, 672}, {H, 224}, {W, 227}, {H, 1},  {B, 2},  {H, 1},
    {B, 1},  {W, 7},  {B, 1},   {H, 1},   {B, 3},   {W, 4},   {A, 1},  {B, 1},  {W, 23},
};
constexpr beRun kActionRuns[] = {{B, 4}, {W, 1}, {B, 3}, {W, 1}, {B, 1}, {A, 1}, {B, 3}, {H, 1}};
constexpr beRun kMatrixRuns[] = {{W, 16}};
// Camera sub-records B and C, and record A which holds four B and three C.
#define KLV_CAMERA_B {W, 3}, {H, 3}, {W, 6}
#define KLV_CAMERA_C {W, 2}, {H, 2}, {W, 10}, {H, 1}, {W, 1}
constexpr beRun kCameraBRuns[] = {KLV_CAMERA_B};
constexpr beRun kCameraCRuns[] = {KLV_CAMERA_C};
// The sub-records can be written out flat because each starts with a word and has a native size
// that is a multiple of 4 (44 and 60). Flat and nested offsets then agree: 120 + 4 * 44 + 3 * 60 =
// 476.
constexpr beRun kCameraARuns[] = {{W, 30},     KLV_CAMERA_B, KLV_CAMERA_B, KLV_CAMERA_B,
                                  KLV_CAMERA_B, KLV_CAMERA_C, KLV_CAMERA_C, KLV_CAMERA_C};
#undef KLV_CAMERA_B
#undef KLV_CAMERA_C
constexpr beRun kCameraDRuns[] = {{B, 4}, {W, 24}, {H, 4}};
constexpr beRun kCameraERuns[] = {{W, 3}, {B, 1}, {W, 18}};
constexpr beRun kCameraFRuns[] = {{W, 8}};
constexpr beRun kCameraGRuns[] = {{W, 16}};
constexpr beRun kCameraHRuns[] = {{W, 9}};
constexpr beRun kCameraJRuns[] = {{B, 7}, {H, 1},  {W, 24}, {H, 1}, {W, 1},
                                  {B, 1}, {W, 17}, {B, 58}, {W, 174}};
constexpr beRun kCameraKRuns[] = {{W, 6}};
constexpr beRun kCameraLRuns[] = {{W, 2}, {H, 2}, {W, 4}};
// Skips advance the packed offset only. One word and four bytes end at packed 20, and skipping 64
// leads to 84 for the next words, while in the native image those words follow at offset 8.
constexpr beRun kCameraMRuns[] = {{W, 1},  {B, 4}, {S, 64}, {W, 4}, {S, 48}, {W, 4},
                                  {W, 1},  {S, 12}, {W, 1}, {S, 12}, {W, 3}, {S, 20},
                                  {B, 1},  {B, 1}};

// A table edit that changes one of these sizes stops the build. The checks cover sizes, not order:
// two swapped runs can still give the same totals.
static_assert(packedSizeOf(kEntryRuns) == 44 && nativeSizeOf(kEntryRuns) == 36);
static_assert(packedSizeOf(kRefereeRuns) == 52 && packedSizeOf(kRefereeHeadRuns) == 28);
static_assert(packedSizeOf(kBallRuns) == 6308 && nativeSizeOf(kBallRuns) == 5656);
static_assert(packedSizeOf(kActionRuns) == 64 && nativeSizeOf(kActionRuns) == 24);
static_assert(packedSizeOf(kCameraARuns) == 504 && packedSizeOf(kCameraBRuns) == 48 &&
              packedSizeOf(kCameraCRuns) == 64 && packedSizeOf(kCameraDRuns) == 128 &&
              packedSizeOf(kCameraERuns) == 88 && packedSizeOf(kCameraFRuns) == 32 &&
              packedSizeOf(kCameraGRuns) == 64 && packedSizeOf(kCameraHRuns) == 36 &&
              packedSizeOf(kCameraJRuns) == 1136 && packedSizeOf(kCameraKRuns) == 24 &&
              packedSizeOf(kCameraLRuns) == 32 && packedSizeOf(kCameraMRuns) == 236);
// Record A is its own fields followed by whole sub-records.
static_assert(nativeSizeOf(kCameraARuns) ==
              120 + 4 * nativeSizeOf(kCameraBRuns) + 3 * nativeSizeOf(kCameraCRuns));

// Walks the fields of a layout, calling f(slot, nativeOffset, packedOffset)
// for each field (skipped bytes give no call).
template <class F>
void forEachField(const beLayout& layout, F f)
{
    // For kEntryRuns the calls begin with native 0, packed 0, then 1 and 4. Before the words
    // native is raised from 2 to 4 while packed is already 8, so the third call gets 4 and 8.
    std::uint32_t native = 0, packed = 0;
    for (std::uint32_t i = 0; i < layout.runCount; ++i) {
        const beRun& r = layout.runs[i];
        if (r.slot == beSlot::skip) {
            packed += r.count;
            continue;
        }
        std::uint32_t nw = nativeWidth(r.slot), pw = packedWidth(r.slot);
        // This must be the same alignment rule as in nativeSizeOf, or the offsets would no longer
        // fit the nativeSize stored in the layout.
        native = alignUp(native, nw);
        for (std::uint32_t k = 0; k < r.count; ++k) {
            f(r.slot, native, packed);
            native += nw;
            packed += pw;
        }
    }
}

}  // namespace

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be local to this source. Their values are constant expressions,
// so they are ready before any dynamic initialisation runs.
const beLayout kBeEntryLayout = makeLayout(kEntryRuns);
const beLayout kBeRefereeLayout = makeLayout(kRefereeRuns);
const beLayout kBeRefereeHeadLayout = makeLayout(kRefereeHeadRuns);
const beLayout kBeBallLayout = makeLayout(kBallRuns);
const beLayout kBeActionLayout = makeLayout(kActionRuns);
const beLayout kBeMatrixLayout = makeLayout(kMatrixRuns);
const beLayout kBeCameraALayout = makeLayout(kCameraARuns);
const beLayout kBeCameraBLayout = makeLayout(kCameraBRuns);
const beLayout kBeCameraCLayout = makeLayout(kCameraCRuns);
const beLayout kBeCameraDLayout = makeLayout(kCameraDRuns);
const beLayout kBeCameraELayout = makeLayout(kCameraERuns);
const beLayout kBeCameraFLayout = makeLayout(kCameraFRuns);
const beLayout kBeCameraGLayout = makeLayout(kCameraGRuns);
const beLayout kBeCameraHLayout = makeLayout(kCameraHRuns);
const beLayout kBeCameraJLayout = makeLayout(kCameraJRuns);
const beLayout kBeCameraKLayout = makeLayout(kCameraKRuns);
const beLayout kBeCameraLLayout = makeLayout(kCameraLRuns);
const beLayout kBeCameraMLayout = makeLayout(kCameraMRuns);

std::uint8_t* beLayoutOut(const beLayout& layout, std::uint8_t* destination,
                          std::size_t capacity, const std::uint8_t* object)
{
    if (!destination || !object)
        return destination;
    // forEachField makes no call for skipped bytes, so they are cleared in a pass of their own.
    // Here capacity cuts off single bytes, whereas a field is written whole or not at all.
    std::uint32_t packed = 0;
    // Bytes that hold no field are zero, like the padding of every slot.
    for (std::uint32_t i = 0; i < layout.runCount; ++i) {
        if (layout.runs[i].slot == beSlot::skip) {
            for (std::uint32_t k = 0; k < layout.runs[i].count; ++k)
                if (packed + k < capacity)
                    destination[packed + k] = 0;
        }
        packed += packedWidth(layout.runs[i].slot) * layout.runs[i].count;
    }
    forEachField(layout, [&](beSlot slot, std::uint32_t n, std::uint32_t p) {
        // With a capacity of 10 the entry record gets its first two slots; the third needs bytes 8
        // to 11 and is left out. The return ends just this call, but later slots lie further on
        // and fail the same test.
        if (std::size_t(p) + packedWidth(slot) > capacity)
            return;
        const std::uint8_t* field = object + n;
        switch (slot) {
        case beSlot::u32: be32Out(destination + p, datmanLe32(field)); break;
        case beSlot::u16: be16Out(destination + p, datmanLe16(field)); break;
        case beSlot::u8: be8Out(destination + p, *field); break;
        case beSlot::actorId: beActorIdOut(destination + p, *field); break;
        case beSlot::skip: break;
        }
    });
    return destination;
}

std::uint8_t* beLayoutIn(const beLayout& layout, std::uint8_t* object,
                         const std::uint8_t* source, std::size_t size)
{
    if (!object || !source)
        return object;
    forEachField(layout, [&](beSlot slot, std::uint32_t n, std::uint32_t p) {
        // A slot cut off by size leaves its native field as it was, and native padding is not
        // written at all. A caller that needs every byte defined must fill object beforehand.
        if (std::size_t(p) + packedWidth(slot) > size)
            return;
        std::uint8_t* field = object + n;
        switch (slot) {
        case beSlot::u32: datmanPut32(field, be32In(source + p)); break;
        case beSlot::u16: datmanPut16(field, be16In(source + p)); break;
        case beSlot::u8: *field = be8In(source + p); break;
        case beSlot::actorId: beActorIdIn(source + p, field); break;
        case beSlot::skip: break;
        }
    });
    return object;
}

// ---------------------------------------------------------------- records

std::uint8_t* beEntryOut(std::uint8_t* destination, std::size_t capacity,
                         const std::uint8_t* entry)
{
    return beLayoutOut(kBeEntryLayout, destination, capacity, entry);
}

std::uint8_t* beEntryIn(const std::uint8_t* source, std::size_t size, std::uint8_t* entry)
{
    return beLayoutIn(kBeEntryLayout, entry, source, size);
}

std::uint8_t* beRefereeHeadOut(std::uint8_t* destination, std::size_t capacity,
                               const std::uint8_t* referee)
{
    // Takes a pointer to the whole referee image but reads just its first 8 bytes, which hold the
    // fields of the head.
    return beLayoutOut(kBeRefereeHeadLayout, destination, capacity, referee);
}

std::uint8_t* beRefereeIn(std::uint8_t* referee, const std::uint8_t* source, std::size_t size)
{
    return beLayoutIn(kBeRefereeLayout, referee, source, size);
}

std::uint8_t* beBallOut(std::uint8_t* destination, std::size_t capacity, const std::uint8_t* ball)
{
    return beLayoutOut(kBeBallLayout, destination, capacity, ball);
}

std::uint8_t* beBallIn(std::uint8_t* ball, const std::uint8_t* source, std::size_t size)
{
    if (!ball)
        return ball;
    // Every field but the last is read back; the last restarts at 1.0.
    beLayoutIn(kBeBallLayout, ball, source, size);
    // Runs for any ball that is not null, even if source is null or too short. The offset is 5656
    // - 4 = 5652.
    datmanPut32(ball + kBeBallLayout.nativeSize - 4, std::bit_cast<std::uint32_t>(1.0f));
    return ball;
}

std::uint8_t* beActionOut(std::uint8_t* destination, std::size_t capacity,
                          const std::uint8_t* task)
{
    return beLayoutOut(kBeActionLayout, destination, capacity, task);
}

std::uint8_t* beActionIn(std::uint8_t* task, const std::uint8_t* source, std::size_t size)
{
    return beLayoutIn(kBeActionLayout, task, source, size);
}

// X is pasted into both names, so KLV_CAMERA_OUT(A) defines beCameraAOut, which uses
// kBeCameraALayout.
#define KLV_CAMERA_OUT(X)                                                                   \
    std::uint8_t* beCamera##X##Out(std::uint8_t* destination, std::size_t capacity,         \
                                   const std::uint8_t* camera)                              \
    {                                                                                       \
        return beLayoutOut(kBeCamera##X##Layout, destination, capacity, camera);            \
    }
#define KLV_CAMERA_IN(X)                                                                    \
    std::uint8_t* beCamera##X##In(std::uint8_t* camera, const std::uint8_t* source,         \
                                  std::size_t size)                                         \
    {                                                                                       \
        return beLayoutIn(kBeCamera##X##Layout, camera, source, size);                      \
    }
// The two lists differ and must match the header's declarations: H has just a packing function
// here, while J, K, L and M have just an unpacking one.
KLV_CAMERA_OUT(A)
KLV_CAMERA_OUT(B)
KLV_CAMERA_OUT(C)
KLV_CAMERA_OUT(D)
KLV_CAMERA_OUT(E)
KLV_CAMERA_OUT(F)
KLV_CAMERA_OUT(G)
KLV_CAMERA_OUT(H)
KLV_CAMERA_IN(A)
KLV_CAMERA_IN(B)
KLV_CAMERA_IN(C)
KLV_CAMERA_IN(D)
KLV_CAMERA_IN(E)
KLV_CAMERA_IN(F)
KLV_CAMERA_IN(G)
KLV_CAMERA_IN(J)
KLV_CAMERA_IN(K)
KLV_CAMERA_IN(L)
KLV_CAMERA_IN(M)
#undef KLV_CAMERA_OUT
#undef KLV_CAMERA_IN

// ---------------------------------------------------------------- interface

datmanSnapshotObject::~datmanSnapshotObject() = default;

// This default belongs with the default packBe, which writes dataSize() bytes through save. A
// class with a packed record of its own has to override the size and both conversions together.
std::uint32_t datmanSnapshotObject::packedSize() const { return dataSize(); }

std::uint8_t* datmanSnapshotObject::packBe(std::uint8_t* destination)
{
    // Without a packed record the packed form is the native image itself.
    if (destination)
        save(destination);
    return destination;
}

void datmanSnapshotObject::unpackBe(const std::uint8_t* source, std::size_t size)
{
    // The source is taken as a native image here, the counterpart of the default packBe. A null
    // source leaves the object unchanged.
    if (source)
        load(source, size);
}
