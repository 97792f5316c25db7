#pragma once
// The replay data manager: the rings of frame records from which replays
// and highlights are played.
//
// Ring 0 is the live recording of the match (600 frames), ring 1 a shorter
// live recording (120 frames); at the lowest quality they hold 300 and 60.
// Rings 2 to 20 hold saved highlights, copied out of the live rings and
// kept deflated through the compression job queue while they are not
// played.
//
// Positions in older frames are stored as differences to the next newer
// frame, times 16; the newest frame of a ring, and the newest frame of every
// run of entries that follows an entry without data, hold absolute
// positions, so a difference never refers to an entry without data. A ring
// is decoded before it plays and encoded again afterwards.
//
// A ring position word holds the index in its low 16 bits and the ring size
// in its high 16 bits.
//
// Main thread only; only the deflating of a ring runs on the compression
// worker, which reads the ring's frames and writes its own output.
#include <cstdint>

#include "prg/system/replay/datmanReplayFrame.h"
#include "zq/zqMath.h"

struct sysCompressRecord;

constexpr std::uint32_t kDatmanReplayRings = 21;
constexpr std::uint32_t kDatmanReplayFirstSaved = 2;
constexpr std::uint32_t kDatmanReplayLiveFrames = 600;
constexpr std::uint32_t kDatmanReplayShortFrames = 120;

// Position words.
std::uint32_t datmanReplayPos(std::int32_t n, std::uint32_t size);
inline std::uint32_t datmanReplayPosIndex(std::uint32_t w) { return w & 0xFFFFu; }
inline std::uint32_t datmanReplayPosSize(std::uint32_t w) { return w >> 16; }
std::uint32_t datmanReplayPosForward(std::uint32_t w);
std::uint32_t datmanReplayPosBack(std::uint32_t w);

struct datmanReplayRing {
    sysCompressRecord* job = nullptr;  // while the ring is being packed
    std::uint8_t* frames = nullptr;    // size frame records, none while packed or empty
    std::uint8_t* packed = nullptr;    // deflate stream of the frames
    std::uint64_t packedSize = 0;
    std::uint8_t owned = 0;            // the frame and packed buffers belong to the ring
    std::uint8_t releasePending = 0;   // a release waited for the compression job
    std::uint32_t next = 0;            // position word: slot of the next frame
    std::uint32_t newest = 0;          // position word: the newest complete frame
    // Frame records the frames buffer holds; the ring's size never exceeds
    // it while frames are present.
    std::uint32_t frameCapacity = 0;
};

struct datmanReplayDataManager {
    std::int32_t useCount = 0;
    std::uint32_t currentRingNumber = 0;
    datmanReplayRing* currentRing = nullptr;
    datmanReplayRing rings[kDatmanReplayRings];
    // The replay record: the header, then ring 0's 600 frames.
    std::uint8_t record[kDatmanReplayRecordSize];
    // Ring 1's frames.
    std::uint8_t shortFrames[kDatmanReplayShortFrames * kDatmanReplayFrameSize];
};

// ---------------------------------------------------------------- manager

// The program-wide manager, or null.
datmanReplayDataManager* datmanReplayManager();
// Use count + 1, or a new program-wide manager.
datmanReplayDataManager* datmanReplayAcquire();
// Use count - 1; the last release destroys the rings and frees the manager.
void datmanReplayRelease();
void datmanReplayConstruct(datmanReplayDataManager* manager);
void datmanReplayReset(datmanReplayDataManager* manager);
// Clears the program-wide pointer and releases every ring; a compression
// job still queued is dropped, one running is waited for.
void datmanReplayDestroyRings(datmanReplayDataManager* manager);
// The first of rings 2 to 20 without frames and packed bytes; 21 for none.
std::uint32_t datmanReplayFindFreeRing(datmanReplayDataManager* manager);
// Copies a whole replay record (header and 600 frames, `size` bytes given)
// and sets ring 0 from its header. False, with nothing changed, for a
// record shorter than kDatmanReplayRecordSize.
bool datmanReplayLoadRecord(datmanReplayDataManager* manager, const std::uint8_t* record,
                            std::uint64_t size);
// Stores ring 0's next index in the header; the record to copy
// (kDatmanReplayRecordSize bytes).
const std::uint8_t* datmanReplaySaveRecord(datmanReplayDataManager* manager);
// Finishes the packing of rings 2 to 20; true while any is still busy.
bool datmanReplayPollPacking(datmanReplayDataManager* manager);
// Clears the saved rings whose release waited for their compression job.
void datmanReplayReleasePending(datmanReplayDataManager* manager);
// Copies the newest frames of ring a (at most maxFrames) into ring d, and
// with pack set packs ring a at once and ring d later.
bool datmanReplaySaveRing(datmanReplayDataManager* manager, std::uint32_t a, std::uint32_t d,
                          std::uint16_t maxFrames, bool pack);

// ---------------------------------------------------------------- frames

// The frame record at `index` of the ring; null without frames or for an
// index outside the ring.
std::uint8_t* datmanReplayFrame(datmanReplayRing* ring, std::uint32_t index);

// Own fields of the frame at next; then the previous frame's ball position
// becomes a difference to this one.
void datmanReplayWriteFrame(datmanReplayRing* ring, const zqVec3& position, const zqVec4& floats,
                            const zqMatrix& rotation, std::uint8_t stateCode,
                            std::uint8_t holderSlot, std::uint8_t flag);
// Actor entry e of the frame at next (stateBlock: 216 bytes, may be null
// when not recorded); then the previous frame's entry becomes a difference
// to this one when this one holds data.
void datmanReplayWriteEntry(datmanReplayRing* ring, std::uint32_t e, const zqVec3& position,
                            const std::uint8_t* stateBlock, bool recorded, std::uint16_t value16,
                            std::uint8_t byteValue);
void datmanReplaySetFrameInfo(datmanReplayRing* ring, std::uint16_t first16,
                              std::uint16_t second16, std::uint8_t byte1, std::uint8_t byte2,
                              std::uint8_t byte3);
// A ring over a caller's buffer of `size` frame records (the ring uses half
// of them at the lowest quality).
void datmanReplayRingInit(datmanReplayRing* ring, std::uint8_t* frames, std::uint32_t size);
// Gives a ring without frames its own buffer of count records (at least its
// size; all empty).
bool datmanReplayRingAllocate(datmanReplayRing* ring, std::uint32_t count);
bool datmanReplayRingHasFrames(datmanReplayRing* ring);
std::uint16_t datmanReplayCountFrames(datmanReplayRing* ring);
// On the current ring: from n back to the first frame that holds data.
std::uint32_t datmanReplaySeekBack(std::int32_t n);
// From n forward to the first frame that holds data (from next: the oldest).
std::uint32_t datmanReplaySeekForward(datmanReplayRing* ring, std::int32_t n);
void datmanReplayRingEncode(datmanReplayRing* ring);
void datmanReplayRingDecode(datmanReplayRing* ring);
// The newest count frames of source into destination, whose size becomes
// capacity (count is cut to capacity).
bool datmanReplayCopyRing(datmanReplayRing* destination, datmanReplayRing* source,
                          std::uint16_t count, std::uint16_t capacity);
// Deflates the ring's frames, on the compression worker when later is set.
void datmanReplayPack(datmanReplayRing* ring, bool later);
// Takes the result of a packing; true while the compression still runs.
bool datmanReplayFinishPack(datmanReplayRing* ring);
void datmanReplayUnpack(datmanReplayRing* ring);
// Frees the ring's own buffers; false (and releasePending set) while its
// compression job runs.
bool datmanReplayRingRelease(datmanReplayRing* ring);
void datmanReplayReleaseIfPending(datmanReplayRing* ring);

// True when the ring has packed bytes or its frame at next - 1 holds data.
bool datmanReplayIsValid(datmanReplayRing* ring);
// Releases the ring's own buffers and empties its frames; next and newest
// go to index 0. False while its compression job runs.
bool datmanReplayClear(datmanReplayRing* ring);

// The reset of the replay record's header belongs to the database; it is
// installed here (the header is left as it is without one).
void datmanReplaySetHeaderReset(void (*reset)(std::uint8_t* header));
