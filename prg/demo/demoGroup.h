#pragma once
// The four demo group slots (a place, a leader and up to eight members each)
// and the small retry snapshot objects of the cut-scene system: the group
// slots themselves, the hug point table and the demo manager's queue copy.
#include <cstdint>

#include "prg/game/gameSnapshot.h"

class demoManager;
namespace game {
class DemoPlayer;
}

constexpr std::uint8_t kDemoGroupSlots = 4;
constexpr std::uint8_t kDemoGroupMembers = 8;
constexpr std::uint8_t kDemoNoMember = 255;

// One group slot. Its save image is the slot's bytes from offset 8 on:
// point table 4, place 96/100, angle 104, in use 108, group byte 109, group
// value 110, members 112, hold frames 120, group word 136, flag 140.
class demoGroupSlot : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 148;
    static constexpr std::uint32_t kPackedSize = 212;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void clear();

    std::uint32_t kindWord = 0;
    float points[7][3] = {};  // members 1..7: x, height, z (1/256 m)
    float placeX = 0.0f;
    float placeZ = 0.0f;
    std::uint16_t placeAngle = 0;
    std::uint8_t inUse = 0;
    std::uint8_t groupByte = 0;
    std::uint8_t groupValue = 0;
    std::uint8_t members[kDemoGroupMembers] = {};  // member 0 the leader; 255 empty
    std::uint16_t holdFrames[kDemoGroupMembers] = {};
    std::uint32_t groupWord = 0;
    std::uint8_t groupFlag = 0;

protected:
    void takeImage(const std::uint8_t* img) override;
};

// The hug point table: 24 points of three floats (72 words).
class demoHugTable : public snapshotBase {
public:
    static constexpr std::uint32_t kWords = 72;
    static constexpr std::uint32_t kSize = 288;
    static constexpr std::uint32_t kPackedSize = 412;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    float words[kWords] = {};

protected:
    void takeImage(const std::uint8_t* img) override;
};

// The demo manager's second copy of its queue state (its layout: current
// kind, finished, position, 19 queue slots, focus and second slot, 22
// active bytes, ...), plus a 16-bit value. Save image: the 64 bytes, then
// the 16-bit little-endian.
class demoQueueCopy : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 66;
    static constexpr std::uint32_t kPackedSize = 264;
    demoQueueCopy();
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    std::uint32_t kindWord = 0;
    std::uint8_t bytes[64] = {};
    std::uint16_t value = 0;

protected:
    void takeImage(const std::uint8_t* img) override;
};

// The group slots of the current demo manager; null without one or for a
// number outside 1..4.
demoGroupSlot* demoGroup(std::uint8_t group);
// Base of the four slots (for the retry registrations).
demoGroupSlot* demoGroupBase();

void demoGroupTake(std::uint8_t group, game::DemoPlayer* actor, std::uint8_t value);
void demoGroupAddSecond(std::uint8_t group, game::DemoPlayer* actor, std::uint16_t frame);
// Index 0..7 of the actor among the members; 8 when absent.
std::uint8_t demoGroupMemberIndex(std::uint8_t group, const game::DemoPlayer* actor);
std::uint8_t demoGroupLeader(std::uint8_t group);
void demoGroupPlace(std::uint8_t group, float* x, float* z, std::uint16_t* angle);
void demoGroupSetPlace(std::uint8_t group, std::uint16_t angle, float x, float z);
std::uint32_t demoGroupWord(std::uint8_t group);
void demoGroupSetWord(std::uint8_t group, std::uint32_t word);
std::uint8_t demoGroupByte(std::uint8_t group);
void demoGroupSetByte(std::uint8_t group, std::uint8_t value);
std::uint8_t demoGroupInUse(std::uint8_t group);
void demoGroupSetInUse(std::uint8_t group, std::uint8_t value);
std::uint8_t demoGroupFlag(std::uint8_t group);
void demoGroupSetFlag(std::uint8_t group);
// 1..4, 0 when all slots are taken.
std::uint8_t demoGroupFirstFree();
void demoGroupClear(std::uint8_t group);
void demoGroupClearAll();
