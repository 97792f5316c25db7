#pragma once
// The time-up scene (cut-scene kind 15): the end of a period. The referee
// blows, every player turns to his own reaction in scene action 46 by how
// his side came out of the match, the result is announced, and the scene
// hands the match back (half time) or ends it (full time). Played by a child
// actor of the demo manager, whose state the actors of action 46 read.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/system/task/sysActor.h"
#include "prg/system/utility/sysRandom.h"

class demoManager;

namespace game {
class DemoPlayer;
}

class demoTimeUpPlayer : public sysActor, public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 40;
    static constexpr std::uint32_t kPackedSize = 40;
    static constexpr std::uint32_t kRetryEntry = 393;
    // The follow-up mark of a scene whose players react (modes 0 and 1).
    static constexpr std::int32_t kFollowUpMark = 117;
    // The owner's answer to the result message.
    static constexpr std::int32_t kOwnerAnswer = 0x06005002;
    // The longest a state waits for the owner, a replay or a transition
    // before it goes on without it.
    static constexpr std::uint32_t kWaitSeconds = 5;

    static demoTimeUpPlayer* create();

    bool handleMessage(sysActorMessage* message) override;
    // One frame of kind 15, by the match's step byte.
    void run(demoManager* m);
    // The players may play their reactions and pair up.
    bool isFollowUp() const { return ready != 0 && followUpMark == kFollowUpMark; }

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // ---- the 40 bytes of the image, in this order
    std::int32_t mode = 0;            // 0..6; 2..6 the result displays 1..5
    std::int32_t result[2] = {};      // per side 0..8
    std::int32_t standCase[2] = {};   // per side 0..4
    std::int32_t followUpMark = 0;    // 117 or 0
    std::uint16_t frameCount = 0;
    std::uint16_t duration = 0;       // frames
    std::uint16_t startFrame = 0;     // frames
    std::uint8_t humanSide = 2;       // the one side a person plays, else 2
    std::uint8_t specialPlayer = 0;
    std::uint8_t announcedSide = 2;
    std::uint8_t ready = 0;
    std::uint8_t chosenSlot = 0;      // the player who fetches the ball; 0 none
    std::uint8_t skip = 0;
    std::uint8_t ownerAnswer = 0;
    std::uint8_t sent = 0;
    // Frames the current state has waited (not part of the image).
    std::uint32_t waitFrames = 0;
    // A LAN match's generator as the scene found it (see start).
    sysRandomState savedRandom{};
    std::uint8_t randomSaved = 0;

protected:
    void takeImage(const std::uint8_t* img) override;

private:
    void setUp(demoManager* m);
    void start(demoManager* m);
    bool cast(demoManager* m);
    void fadeOut(demoManager* m);
    bool waitedTooLong(const char* what);
};

// The kind-15 player of the demo manager (null without one).
demoTimeUpPlayer* demoTimeUpPlayerOf(const demoManager* m);
snapshotBase* demoTimeUpSnapshot(sysActor* a);

// ---- the set-up's rules
// The stand case of a side's result in a match of the given kind.
std::int32_t demoTimeUpStandCase(std::int32_t result, std::uint8_t matchKind);
// The display kind of a result (6 for results 1..3 once the special-player
// flag is set).
std::int32_t demoTimeUpDisplayKind(std::int32_t result, bool special);
// The scene mode and the announced side from the two display kinds, the
// human side (2: none or both), the winner (2 a draw) and the competition
// query.
void demoTimeUpChooseMode(bool decided, std::uint8_t human, const std::int32_t display[2], std::int32_t winner,
                          std::int32_t* mode, std::uint8_t* announced);
// The scene's length in seconds by its mode and side 0's stand case.
std::uint32_t demoTimeUpSeconds(std::int32_t mode, std::int32_t standCase0);
// A side's result code: 0 while the match goes on, else 1 draw, 2 won,
// 3 lost (winner 0, 1 or 2 for a draw).
std::int32_t demoTimeUpResultCode(bool over, std::int32_t winner, std::uint8_t side);

// ---- scene action 46
// One frame of an actor in scene action 46, by his demo action id.
void demoTimeUpStep(game::DemoPlayer* actor);
// The match camera's close-shot hint for the player in that slot.
std::int32_t demoTimeUpCameraHint(std::uint8_t slot);
// The movement type of a side's result code (13..22, 0 for others).
std::uint8_t demoTimeUpMoveKind(std::int32_t result);
// A reaction motion for a side's result code from a draw.
std::uint16_t demoTimeUpReaction(std::int32_t result, std::uint32_t draw);
// The stand target of an actor for a stand case (x, z in 1/256 m).
void demoTimeUpStandTarget(const game::DemoPlayer* actor, std::int32_t standCase, float* x, float* z);
// The whistle of the referee's whistle motion is at his mouth.
bool demoTimeUpWhistleInMouth(const game::DemoPlayer* referee);

// ---- the pairs and groups of ids 32-38
//
// A time-up group plays one group motion per member around a place on the
// pitch. Its members' table is carried by the leader's group motion in the
// motion data: its contact table holds one 20-byte entry per member, the
// leader's first, little-endian:
//   +0  f32  where the member stands to the group's place, to the side
//   +4  f32  and forward along the place's angle (hundreds of 1/256 m)
//   +8  u16  cue frame: the leader's frame (60 Hz) at which the member
//            starts his motion; 0 starts him when the block starts
//   +10 u16  the member's group motion
//   +12 s16  the member's facing from the leader's, in degrees
//   +14 u16  frame count: the frames of his motion the group holds him
//            (the group slot's hold frame)
//   +16 f32  0
// A group kind names the leader's motion and the gait of the members'
// approach.
struct demoTimeUpMember {
    float side = 0.0f, ahead = 0.0f;  // 1/256 m
    std::uint16_t cue = 0;
    std::uint16_t motion = 0;
    std::int16_t degrees = 0;
    std::uint16_t frames = 0;
};
constexpr std::uint8_t kDemoTimeUpGroupKinds = 1;
// The leader's group motion of a kind (0 for none).
std::uint16_t demoTimeUpGroupMotion(std::uint8_t kind);
// Member k of a kind's table, read from the leader's motion; false when the
// motion, the entry or the member's own motion is missing.
bool demoTimeUpGroupMember(std::uint8_t kind, std::uint8_t k, demoTimeUpMember* out);
// The pair finder of step 1: takes a free group slot for the actor and his
// partner when the scene lets them pair up; true when it did.
bool demoTimeUpPairFinder(game::DemoPlayer* actor);
// Ids 32-38: the steps of a member of a time-up group.
void demoTimeUpGroupStep(game::DemoPlayer* actor);
