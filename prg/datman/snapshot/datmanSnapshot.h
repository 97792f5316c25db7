#pragma once
// Big-endian packing of the retry snapshots.
//
// Match objects that take part in retry snapshots save their state as a
// native image and can also pack it: every field goes, in declaration
// order, into the next fixed slot of a packed record, most significant byte
// first:
//   32-bit   a float or integer, 4 bytes (floats are moved bit for bit)
//   16-bit   2 bytes, then 2 zero bytes
//   8-bit    the byte, then 3 zero bytes
//   actor id 8 bytes: kind (id AND 7) as a 32-bit value, then the index
//            (id >> 3) and 3 zero bytes; the no-actor id is 8 bytes 0xFF
// Vectors, matrices, float pairs and groups of four 16-bit values are runs
// of these slots.
//
// The native image of an object is its state fields in declaration order
// at their natural alignment (32-bit fields on 4 bytes, 16-bit on 2, bytes
// and actor ids on 1), little-endian, the whole rounded up to the largest
// alignment: the image its save step writes. The record operations below
// read and write those images field by field; no struct is ever copied.
//
// Packing writes only the slots that fit whole into the destination and
// unpacking reads only the slots that lie whole within the source: a short
// image fills the fields it holds and leaves the others as they were, the
// bytes of a long image past the record are ignored. Neither reads or
// writes outside the sizes given.
#include <cstddef>
#include <cstdint>

#include "zq/zqMath.h"

// The actor id that stands for no actor.
constexpr std::uint8_t kDatmanNoActorId = 255;

// ---------------------------------------------------------------- slots

std::uint8_t* be32Out(std::uint8_t* destination, std::uint32_t value);
std::uint8_t* beF32Out(std::uint8_t* destination, float value);
std::uint8_t* be16Out(std::uint8_t* destination, std::uint16_t value);
std::uint8_t* be8Out(std::uint8_t* destination, std::uint8_t value);
std::uint32_t be32In(const std::uint8_t* source);
float beF32In(const std::uint8_t* source);
std::uint16_t be16In(const std::uint8_t* source);
std::uint8_t be8In(const std::uint8_t* source);

// Actor id, 8 bytes.
std::uint8_t* beActorIdOut(std::uint8_t* destination, std::uint8_t id);
std::uint8_t* beActorIdIn(const std::uint8_t* source, std::uint8_t* destination);

// Four floats, 16 bytes.
std::uint8_t* beSwapVec4Out(std::uint8_t* destination, zqVec4 v);
zqVec4* beSwapVec4In(const std::uint8_t* source, zqVec4* destination);

// Two floats, 8 bytes.
std::uint8_t* gameBePutFloat2(std::uint8_t* destination, float a, float b);
float* gameBeGetFloat2(const std::uint8_t* source, float* destination);
float* beFloat2In(const std::uint8_t* source, float* destination);

// 4 x 4 floats row by row, 64 bytes (the matrix record).
std::uint8_t* beMatrixOut(std::uint8_t* destination, zqMatrix m);
zqMatrix* beMatrixIn(const std::uint8_t* source, zqMatrix* destination);

// Four 16-bit values, 16 bytes.
std::uint8_t* beU16x4Out(std::uint8_t* destination, std::uint16_t a, std::uint16_t b,
                         std::uint16_t c, std::uint16_t d);
std::uint16_t* beU16x4In(const std::uint8_t* source, std::uint16_t* destination);

// ---------------------------------------------------------------- layouts

enum class beSlot : std::uint8_t {
    u32,      // 4-byte slot, 4-byte native field
    u16,      // 4-byte slot, 2-byte native field
    u8,       // 4-byte slot, 1-byte native field
    actorId,  // 8-byte slot, 1-byte native field
    skip,     // `count` packed bytes that hold no field of the object
};

struct beRun {
    beSlot slot;
    std::uint16_t count;
};

// A packed record: its runs of fields in declaration order, the size of the
// native image and of the packed record.
struct beLayout {
    const beRun* runs;
    std::uint32_t runCount;
    std::uint32_t nativeSize;
    std::uint32_t packedSize;
};

// Packs the native image `object` (layout.nativeSize bytes) into
// `destination` (capacity bytes). Answers destination.
std::uint8_t* beLayoutOut(const beLayout& layout, std::uint8_t* destination,
                          std::size_t capacity, const std::uint8_t* object);
// Unpacks `source` (size bytes) into the native image `object`. Answers
// object.
std::uint8_t* beLayoutIn(const beLayout& layout, std::uint8_t* object,
                         const std::uint8_t* source, std::size_t size);

// The records.
extern const beLayout kBeEntryLayout;        // match manager entry: 36 -> 44
extern const beLayout kBeRefereeLayout;      // referee: 12 -> 52
extern const beLayout kBeRefereeHeadLayout;  // its first 28 packed bytes
extern const beLayout kBeBallLayout;         // ball: 5656 -> 6308
extern const beLayout kBeActionLayout;       // player-action task: 24 -> 64
extern const beLayout kBeMatrixLayout;       // 64 -> 64
extern const beLayout kBeCameraALayout;      // 476 -> 504 (with 4 B and 3 C)
extern const beLayout kBeCameraBLayout;      // 44 -> 48
extern const beLayout kBeCameraCLayout;      // 60 -> 64
extern const beLayout kBeCameraDLayout;      // 108 -> 128
extern const beLayout kBeCameraELayout;      // 88 -> 88
extern const beLayout kBeCameraFLayout;      // 32 -> 32
extern const beLayout kBeCameraGLayout;      // 64 -> 64
extern const beLayout kBeCameraHLayout;      // 36 -> 36
extern const beLayout kBeCameraJLayout;      // 944 -> 1136
extern const beLayout kBeCameraKLayout;      // 24 -> 24
extern const beLayout kBeCameraLLayout;      // 28 -> 32
extern const beLayout kBeCameraMLayout;      // 64 -> 236 (only some slots read)

// ---------------------------------------------------------------- records
// Every operation answers its destination.

std::uint8_t* beEntryOut(std::uint8_t* destination, std::size_t capacity,
                         const std::uint8_t* entry);
std::uint8_t* beEntryIn(const std::uint8_t* source, std::size_t size, std::uint8_t* entry);

// The first 28 bytes of the referee record; the referee packs the rest.
std::uint8_t* beRefereeHeadOut(std::uint8_t* destination, std::size_t capacity,
                               const std::uint8_t* referee);
std::uint8_t* beRefereeIn(std::uint8_t* referee, const std::uint8_t* source, std::size_t size);

// Unpacking the ball reads every field but the last 32-bit one, which
// becomes 1.0.
std::uint8_t* beBallOut(std::uint8_t* destination, std::size_t capacity,
                        const std::uint8_t* ball);
std::uint8_t* beBallIn(std::uint8_t* ball, const std::uint8_t* source, std::size_t size);

std::uint8_t* beActionOut(std::uint8_t* destination, std::size_t capacity,
                          const std::uint8_t* task);
std::uint8_t* beActionIn(std::uint8_t* task, const std::uint8_t* source, std::size_t size);

// Camera records A to H are packed here; J and M are packed by the camera.
std::uint8_t* beCameraAOut(std::uint8_t* destination, std::size_t capacity,
                           const std::uint8_t* camera);
std::uint8_t* beCameraBOut(std::uint8_t* destination, std::size_t capacity,
                           const std::uint8_t* camera);
std::uint8_t* beCameraCOut(std::uint8_t* destination, std::size_t capacity,
                           const std::uint8_t* camera);
std::uint8_t* beCameraDOut(std::uint8_t* destination, std::size_t capacity,
                           const std::uint8_t* camera);
std::uint8_t* beCameraEOut(std::uint8_t* destination, std::size_t capacity,
                           const std::uint8_t* camera);
std::uint8_t* beCameraFOut(std::uint8_t* destination, std::size_t capacity,
                           const std::uint8_t* camera);
std::uint8_t* beCameraGOut(std::uint8_t* destination, std::size_t capacity,
                           const std::uint8_t* camera);
std::uint8_t* beCameraHOut(std::uint8_t* destination, std::size_t capacity,
                           const std::uint8_t* camera);
std::uint8_t* beCameraAIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraBIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraCIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraDIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraEIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraFIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraGIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraJIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraKIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
std::uint8_t* beCameraLIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);
// Reads the 32-bit slot at 0, the bytes at 4, 8, 12 and 16, the vectors at
// 84 and 148, the 32-bit slots at 164, 180, 196, 200 and 204 and the bytes
// at 228 and 232, in that order, into consecutive native fields.
std::uint8_t* beCameraMIn(std::uint8_t* camera, const std::uint8_t* source, std::size_t size);

// ---------------------------------------------------------------- interface

// An object with a native image and, optionally, a packed big-endian record
// made with the record operations above. The match's own retry interface is
// `snapshotBase` (prg/game/gameSnapshot.h); this one serves the database's
// records and keeps a name of its own so that the two never meet in a link.
class datmanSnapshotObject {
public:
    virtual ~datmanSnapshotObject();

    virtual std::uint32_t dataSize() const = 0;
    // Writes dataSize() bytes.
    virtual void save(std::uint8_t* image) = 0;
    // Takes an image of `size` bytes (short and long images as above).
    virtual void load(const std::uint8_t* image, std::size_t size) = 0;
    virtual void snapshotNote(std::uint32_t, std::uint32_t) {}
    virtual void snapshotTouch() {}
    virtual std::uint32_t packedSize() const;
    // Writes packedSize() bytes.
    virtual std::uint8_t* packBe(std::uint8_t* destination);
    virtual void unpackBe(const std::uint8_t* source, std::size_t size);

    // The slot under which the retry recorder registered the object.
    std::int32_t slotIndex = -1;
};
