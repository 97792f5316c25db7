#pragma once
// The retry data object: the rings of the last few seconds of per-step
// input records and (in a LAN match) sync frames that a retry plays back,
// its index snapshot in recorder slot 288 and its ring record in special
// slot 1 of both recorders; the retry header and the hang prompt.
#include <cstdint>
#include <vector>

#include "prg/game/gameSnapshot.h"

constexpr std::uint32_t kRetryInputSize = 208;
constexpr std::uint32_t kRetryInputPacked = 432;
constexpr std::uint32_t kRetryFrameSize = 4436;
constexpr std::uint32_t kRetryFramePacked = 6936;
constexpr std::uint32_t kRetryDataSlot = 288;
constexpr std::uint32_t kRetryHeaderSize = 280;
// The largest ring a loaded record may ask for: ten seconds of 60 steps
// and the 600 spare steps, a little above anything the match makes.
constexpr std::uint32_t kRetryMaxCapacity = 1800;

class gameRetryData {
public:
    enum State : std::uint32_t { kIdle = 0, kArmed = 1, kInput = 2, kInputAndSync = 3 };

    // The ring header (the two ring pointers are not part of the numbers).
    std::uint32_t capacity = 0;
    std::uint32_t state = kIdle;
    std::uint32_t inputWrite = 0, inputLast = 0;
    std::uint32_t syncWrite = 0, syncLast = 0;

    // The input ring: record at the write index, or (playback) the record
    // at the read index when it lies in the window of the last n records;
    // outside it the read index goes back to the last record written, the
    // object is armed and the record given is recorded instead. False when
    // nothing was copied out.
    void recordInput(const std::uint8_t* record);
    bool playInput(std::uint8_t* record);
    // The same for sync frames; a read outside the window only moves the
    // read index back.
    void recordSync(const std::uint8_t* frame);
    bool playSync(std::uint8_t* frame);

    // The match messages the object hears: 0x03000007 arms it; 0x03000009
    // has its word at byte 12 cleared while the object is idle.
    void onMatchMessage(std::int32_t code, std::uint32_t* wordAt12);

    const std::uint8_t* inputAt(std::uint32_t index) const;
    const std::uint8_t* syncAt(std::uint32_t index) const;
    bool lanMode() const;
    void freeRings();

    // The index snapshot (slot 288): the input write index, and in a LAN
    // match the sync write index.
    class IndexSnapshot : public snapshotBase {
    public:
        std::uint32_t size() const override;
        void save(std::uint8_t* dst) const override;
        void load(std::uint32_t n, const std::uint8_t* src) override;
        std::uint32_t packedSize() const override { return size(); }
        void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
        void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    } index;

    // The ring record (special slot 1): u32 32, the ring header, a spare
    // word, the n input records, then in a LAN match the n sync frames.
    class RingRecord : public snapshotBase {
    public:
        std::uint32_t size() const override;
        void save(std::uint8_t* dst) const override;
        // A record whose sizes do not agree with its header, or that asks
        // for a ring above kRetryMaxCapacity, is refused (nothing changes).
        void load(std::uint32_t n, const std::uint8_t* src) override;
        std::uint32_t packedSize() const override;
        void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
        void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    } ring;

private:
    bool allocate(bool withSync);
    std::vector<std::uint8_t> inputRing_, syncRing_;
};

// The program's one retry data object (made on first use with the ring
// capacity of the environment's step rate).
gameRetryData& gameRetryDataObject();
// Enters the data object into a new link's recorders: slot 288 and special
// slot 1.
void gameRetryDataAttach(gameRetryLink* link);

// The slot numbers gameRetryRegister accepts.
bool gameRetrySlotAccepted(std::uint32_t slot);

// The retry header: the template stamped with the local time, and the
// link's copy with the manager's four mode bytes.
void gameRetryHeaderFill(std::uint8_t out[kRetryHeaderSize], int month, int day, int hour, int minute,
                         const std::uint8_t modeBytes[4]);

// The hang prompt: asks whether to save a retry file (true: yes).
bool gameRetryHangPrompt();

namespace game {
class Manager;
}

// The manager's input record of a frame (208 bytes): u32 play time in ms,
// u32 the number of pad records carried (5), u8[8] the pad record each of
// the eight cursors reads, then eight entries of 24 bytes: pad records 0..4
// (their four command words, then the two stick words as eight bytes),
// entries 5..7 zero.
void gameRetryInputBuild(const game::Manager* m, std::uint8_t out[kRetryInputSize]);
// Writes an input record back: the pad records it carries and the play
// time.
void gameRetryInputTake(game::Manager* m, const std::uint8_t in[kRetryInputSize]);
// The frame's input hand-off: records the frame's pads and play time in the
// retry data object's ring, or (playing back) replaces them with the ring's;
// in playback the start time follows the replayed play time.
void gameRetryInputHandOff(game::Manager* m);
