#pragma once
// The penalty shoot-out (match phase 1): its state record, the decision
// rule, the marks the scenes read, the choice of kicker and goalkeeper for
// each kick and the judgement of a kick.
#include <array>
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

namespace game {

// The shoot-out state (31 bytes, packed 124: every byte in its own
// big-endian word; retry slot 408). The mode byte beside it is not part of
// the image.
class ShootoutState : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 31;
    static constexpr std::uint32_t kPackedSize = 124;
    static constexpr std::uint32_t kRetrySlot = 408;

    // Bytes of the image.
    static constexpr std::uint32_t kSubStep = 0;       // sub-step of sub-phases 1 and 5
    static constexpr std::uint32_t kCleared1 = 1;
    static constexpr std::uint32_t kEndScene = 2;      // the end scene is asked for
    static constexpr std::uint32_t kKickScene = 3;     // cleared per kick
    static constexpr std::uint32_t kMarks = 5;         // 5 and 6: per side 0..3
    static constexpr std::uint32_t kFastForward = 7;
    static constexpr std::uint32_t kRotation = 9;      // 9 and 10: per side the next kicker's index
    static constexpr std::uint32_t kKicks = 11;        // kicks taken, both sides
    static constexpr std::uint32_t kEligible = 12;     // kickers per side (the smaller count)
    static constexpr std::uint32_t kResult = 14;       // 255 undecided, 1 scored, else missed
    static constexpr std::uint32_t kSceneRequest = 16; // 255 not known yet, 0 none
    static constexpr std::uint32_t kMayStart = 17;
    static constexpr std::uint32_t kKicker = 18;       // player number of the kicker
    static constexpr std::uint32_t kKeeper = 19;       // player number of the goalkeeper
    static constexpr std::uint32_t kChoice = 20;       // the random choice of the start
    static constexpr std::uint32_t kEndData = 21;      // 21..23
    static constexpr std::uint32_t kKickPhase = 29;    // cleared per kick
    static constexpr std::uint32_t kKickCount2 = 30;   // cleared per kick

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    // Up to 31 bytes; what a short image does not cover becomes 0.
    void load(std::uint32_t n, const std::uint8_t* src) override;
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // Everything to 0 (the registration stays).
    void clear();

    std::uint8_t& operator[](std::uint32_t i) { return bytes[i < kSize ? i : kSize - 1]; }
    std::uint8_t operator[](std::uint32_t i) const { return i < kSize ? bytes[i] : 0; }

    std::array<std::uint8_t, kSize> bytes{};
    // 1 while the shoot-out runs (the keepers and the records ask for it).
    std::uint8_t modeByte = 0;
    // Frames the current kick has been watched (the judgement gives up on
    // a ball that never settles).
    std::uint32_t watchFrames = 0;
};

}  // namespace game

// The current match's shoot-out state (null without a match).
game::ShootoutState* gameShootoutState();

// Decided after k kicks (byte 11) with a and b the two sides' shoot-out
// goals (the step passes side 1's as a and side 0's as b).
bool gameShootoutIsDecided(std::int16_t a, std::int16_t b);
// The same rule for a given kick count.
bool gameShootoutIsDecidedAt(std::uint32_t kicks, std::int16_t a, std::int16_t b);
// After each kick: the two sides' marks (0 none, 1 leading, 2 level after a
// pair, 3 was level and fell behind).
void gameShootoutUpdateMarks();
// The kicking side's next kicker and the other side's goalkeeper.
void gameShootoutChooseKickers();
// The ball on its spot and both line-ups back in their waiting stance.
void gameShootoutResetGroup();
bool gameShootoutSideAhead(std::int32_t side);
bool gameShootoutSideLeads(std::int32_t side);
// The kick in flight judged: 1 in the goal at negative x, 0 missed (saved,
// wide, or the ball comes to rest or is held); 255 while undecided. A
// scored kick counts a shoot-out goal for the kicker's side.
std::uint8_t gameShootoutJudgeKick();
// Set while the shoot-out runs.
bool gameShootoutFlag();
// The goalkeeper's stance motion while he waits for a shoot-out kick.
std::int32_t gameShootoutKeeperMotion();
