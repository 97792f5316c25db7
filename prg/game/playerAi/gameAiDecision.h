#pragma once
// The player AI's decision record: the current decision and its history.
// Match-wide: it lives in the match's state and is reset with it.
#include <cstdint>
#include <cstring>

#include "prg/game/gameSnapshot.h"

// One touch of the ball: 56 bytes, kept as its little-endian image so that
// the readers of single bytes see the same cells. Header: kind (32-bit) at
// 0, slot 4, contactType 5, pathBits 6, x y z (floats) 8 12 16, frame 20,
// run 24, facing (16-bit) 28; the 24-byte payload by kind at 32.
struct gameAiDecisionEntry {
    std::uint8_t kind = 0;
    std::uint8_t bytes[55] = {};

    static constexpr std::uint32_t kPayload = 32;
    std::uint8_t* raw() { return &kind; }
    const std::uint8_t* raw() const { return &kind; }
    void clear() { std::memset(raw(), 0, 56); }

    std::uint8_t u8(std::uint32_t at) const { return at < 56 ? raw()[at] : 0; }
    void setU8(std::uint32_t at, std::uint32_t v)
    {
        if (at < 56)
            raw()[at] = static_cast<std::uint8_t>(v);
    }
    std::uint16_t u16(std::uint32_t at) const
    {
        return at + 2 <= 56 ? static_cast<std::uint16_t>(raw()[at] | raw()[at + 1] << 8) : 0;
    }
    void setU16(std::uint32_t at, std::uint32_t v)
    {
        setU8(at, v);
        setU8(at + 1, v >> 8);
    }
    std::int32_t s32(std::uint32_t at) const
    {
        if (at + 4 > 56)
            return 0;
        const std::uint8_t* b = raw() + at;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
    }
    void setS32(std::uint32_t at, std::int32_t v)
    {
        for (std::uint32_t i = 0; i < 4; ++i)
            setU8(at + i, static_cast<std::uint32_t>(v) >> (8 * i));
    }
    float f32(std::uint32_t at) const
    {
        const auto bits = static_cast<std::uint32_t>(s32(at));
        float f = 0.0f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    void setF32(std::uint32_t at, float v)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        setS32(at, static_cast<std::int32_t>(bits));
    }

    // Header fields.
    std::int32_t kindValue() const { return s32(0); }
    void setKind(std::int32_t k) { setS32(0, k); }
    std::uint8_t slot() const { return u8(4); }
    void setSlot(std::uint8_t s) { setU8(4, s); }
    std::uint8_t contactType() const { return u8(5); }
    std::uint8_t pathBits() const { return u8(6); }
    float x() const { return f32(8); }
    float y() const { return f32(12); }
    float z() const { return f32(16); }
    std::uint32_t frame() const { return static_cast<std::uint32_t>(s32(20)); }
    std::int32_t run() const { return s32(24); }
    std::uint16_t facing() const { return u16(28); }
    // Payload cells (offsets from the payload's start).
    std::uint8_t p8(std::uint32_t at) const { return u8(kPayload + at); }
    void setP8(std::uint32_t at, std::uint32_t v) { setU8(kPayload + at, v); }
    std::uint16_t p16(std::uint32_t at) const { return u16(kPayload + at); }
    void setP16(std::uint32_t at, std::uint32_t v) { setU16(kPayload + at, v); }
    std::int32_t p32(std::uint32_t at) const { return s32(kPayload + at); }
    void setP32(std::uint32_t at, std::int32_t v) { setS32(kPayload + at, v); }
    float pf(std::uint32_t at) const { return f32(kPayload + at); }
    void setPf(std::uint32_t at, float v) { setF32(kPayload + at, v); }
};

// Payload cells by kind.
namespace aidec {
// Kinds.
constexpr std::int32_t kPass = 1, kClearance = 2, kShot = 3, kOnBall = 4, kContact = 5, kTouch = 6, kKeeper = 7,
                       kShotFollow = 9, kRegain = 10, kRestart = 11, kKickOff = 12, kUntargeted = 13,
                       kIntercept = 15, kNone = 16;
// Header bits of pathBits.
constexpr std::uint8_t kLowPath = 0x01, kMidPath = 0x02, kHighPath = 0x04, kSideOne = 0x20;
// Pass (kind 1).
constexpr std::uint32_t kPassTarget = 0, kPassType = 1, kPassZero8 = 2, kClosestStep = 3, kPassZero16 = 4,
                        kPassHeading = 6, kTargetDistSq = 8, kLaneBits = 12, kPassSpeed = 16;
// Clearance (kind 2).
constexpr std::uint32_t kClearSub = 0, kClearLanding = 4, kChallenged = 8;
// Shot (kind 3).
constexpr std::uint32_t kShotSub = 0, kKeeperState = 4, kShotBits = 5, kGoalView = 6, kBounces = 7,
                        kGoalHeading = 8, kShotHeading = 10, kGoalDistSq = 12, kOpponentDistSq = 16, kShotSpeed = 20;
// On-ball (kind 4).
constexpr std::uint32_t kOnBallSub = 0, kOpponent = 1, kHeldFacing = 2, kOpponentX = 4, kOpponentZ = 6,
                        kOnBallBits = 8, kHolderFeint = 9, kOnBallSpeed = 12;
// Contact (kind 5).
constexpr std::uint32_t kContactValue = 0, kContactLevel = 1, kContactBall = 4;
// Keeper play (kind 7) and the touch after a shot (kind 9).
constexpr std::uint32_t kKeeperSub = 0, kKeeperLevel = 1, kKeeperValue = 4, kKeeperHeading = 8, kKeeperBits = 10;
// Regain (kind 10), match restart (kind 11), interception (kind 15).
constexpr std::uint32_t kRegainSub = 0, kSpace = 1, kRegainBits = 2, kRestartSub = 0, kRestartBits = 1;
}  // namespace aidec

// The record takes part in the retry snapshots: its save image (1204
// bytes) holds state, commitDelay, bounceCount and flags (little-endian
// words at 0, 4, 8, 12), the current entry at 16, history entries 0..19 at
// 72, bounceFlag as a word at 1192 and eight reserved zero bytes; its packed
// image (7244 bytes) gives every field a big-endian word of its own, the
// payload by the entry's kind.
struct gameAiDecision : public snapshotBase {
    static constexpr std::uint32_t kSize = 1204;
    static constexpr std::uint32_t kPackedSize = 7244;
    static constexpr std::uint32_t kEntryImage = 344;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    // A short image restores what it covers; a longer one is cut.
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    std::uint32_t snapshotTag = 293;
    std::uint32_t state = 0;
    std::uint32_t commitDelay = 0;
    std::int32_t bounceCount = 0;
    std::uint32_t flags = 0;  // also called flagWord
    gameAiDecisionEntry current;
    gameAiDecisionEntry history[20];
    std::uint8_t bounceFlag = 0;
    // The event list's reference value, which the highlights' follow-up
    // watch compares the current event's value with. Nothing sets it, so it
    // stays 0; it is not part of the record's images.
    std::int32_t referenceValue = 0;
    // Zero the current entry and the history; flags bit 1 marks the clear.
    void clearAll()
    {
        current.clear();
        for (gameAiDecisionEntry& e : history)
            e.clear();
        flags |= 2u;
        bounceCount = 0;
    }
    // Every field as at a new match; the recorder slot stays.
    void resetForMatch()
    {
        const std::uint32_t id = retryId;
        *this = gameAiDecision{};
        retryId = id;
    }

    // Setters of the current decision (each under the commit gate).
    void reset();              // kind 16
    void setKickOff();         // kind 12
    void setUntargetedKick();  // kind 13
    void setMatchRestart(std::int32_t reason, const char* text);  // text may be null
    // Once per frame at the end of the ball's update.
    void commit();
    void stepFlags();  // bit 0: a decision was taken this frame
    // Hands the record to both retry recorders (tag 293).
    void registerSnapshot();

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The packed image of a record, and the record from a packed image (fields
// the image does not carry keep their values).
void gameAiDecisionPackImage(const gameAiDecision& record, std::uint8_t* image);
void gameAiDecisionUnpackImage(gameAiDecision& record, const std::uint8_t* image);

// The record of the match (null without one).
gameAiDecision* gameAiDecisionRecord();
// Decisions are written on this machine: no match manager, a local match,
// or the host of a network match.
bool gameAiDecisionGate();
