#pragma once
// The cut-scene player: a squad player (or an official's body) that the
// cut-scenes can direct. Every player of a match is one.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace game {

// The 72 demo fields behind the squad player's part. Their save image has
// this order with natural alignment (offsets in the comments); the packed
// form gives each field (each byte of the two byte tables too) a 4-byte cell.
struct DemoFields {
    std::uint8_t sceneKind = 0;       // 0
    std::uint32_t flags = 0;          // 4: movement option bits 0-7, scene bits above
    std::uint8_t moveKind = 0;        // 8: 0..22
    std::uint16_t gaitMotion = 0;     // 10
    std::uint16_t targetMotion = 0;   // 12: 0 none
    std::uint16_t closingMotion = 0;  // 14
    std::uint16_t motionA = 0;        // 16: previous arrival motion
    std::uint16_t motionB = 0;        // 18
    std::uint8_t gaitClass = 0;       // 20: 0..6
    std::uint8_t pendingGait = 0;     // 21: 7 none
    std::uint8_t gaitVariant = 0;     // 22
    std::uint8_t moveStep = 0;        // 23: 0..7
    std::uint8_t stepCounter = 0;     // 24
    std::uint8_t mirrorRequest = 0;   // 25
    std::uint8_t moveStatus = 0;      // 26
    float faceX = 0.0f;               // 28
    float faceZ = 0.0f;               // 32
    std::int32_t distanceValue = 0;   // 36
    std::int32_t focusDistance = 0;   // 40
    std::uint16_t words[4] = {};      // 44: a..d (b: action 71's value, d: angle to a stored point)
    std::uint8_t bytes[8] = {};       // 52
    // 60: [1] pitch-zone bits, [3] hug flag, [4] group position, [6] demo
    // group slot, [7] animation mode (1..4), [8] arrival counter.
    std::uint8_t sceneBytes[10] = {};
    std::uint8_t startDelay = 0;  // 70: 0..19 frames
};

// Size of the demo part and the save image of the whole cut-scene player.
constexpr std::uint32_t kDemoFieldsSize = 72;
constexpr std::uint32_t kDemoSnapshotSize = 708;
constexpr std::uint32_t kDemoPackedSize = 1228;
void demoFieldsWrite(const DemoFields& f, std::uint8_t* dst);
void demoFieldsRead(DemoFields& f, const std::uint8_t* src);

// A hold of the actor's current motion on a partner: the point `offset`
// (1/256 m) in the frame of the partner's bone is where the actor's hand or
// body (by `kind`, 0..3) goes. The scenes that start paired motions fill
// them; they are no part of the snapshot.
struct DemoPartnerLink {
    const gameAnime* partner = nullptr;
    std::uint32_t bone = 0;
    float offset[3] = {};
    std::uint8_t kind = 0;
};
constexpr std::uint32_t kDemoPartnerLinks = 4;

class DemoPlayer : public TeamPlayer {
public:
    DemoPlayer(std::uint8_t side, std::uint8_t index, SquadEntry* entry);
    ~DemoPlayer() override;
    void postUpdate() override;      // 14: held partners
    void dispatchAction() override;  // 16: scene actions, else the base
    // Officials refuse to be built when their creation check fails.
    bool creationCheck() override { return true; }

    std::uint32_t size() const override { return kDemoSnapshotSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override;
    std::uint32_t packedSize() const override { return kDemoPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    DemoFields demo;
    // Direction toward the actor's current path point, written by the
    // path-following scene steps (not part of the snapshot).
    std::uint16_t pathDirection = 0;
    DemoPartnerLink links[kDemoPartnerLinks];
    std::uint8_t linkCount = 0;
    // Set by every scene motion start: the motion's remaining repeats (255
    // for ever), and the no-target-player and demo state bytes (255, 254).
    std::uint8_t loopCount = 0;
    std::uint8_t noTargetByte = 0;
    std::uint8_t demoStateByte = 0;
    // The scene reactions' kind (0..11, 255 none) and the mode the actor
    // returns in after a walk.
    std::uint8_t reactionKind = 255;
    std::uint8_t returnMode = 0;
    // The walk to a restart place (action 75): the last idle motion drawn,
    // the match's restart position and the walk flag.
    std::uint16_t lastIdleMotion = 0;
    float restartX = 0.0f;
    float restartZ = 0.0f;
    std::uint8_t walkFlag = 0;
    // Where the actor stands at the coming restart (x, z), kept by the
    // referee scenes (demoActorRestartSpot).
    float restartSpot[2] = {};
    // Set once the injury scene has posted the outcome of his injury, and
    // cleared when a new injury brings him down: a player carried off after
    // it lies again with the lying-time test, which must not settle it twice.
    std::uint8_t injurySettled = 0;
};

// True when the actor struck a shot that is sure to go in and may react to
// it now (the dispatch then starts his live goal reaction).
bool demoGoalBoundShot(DemoPlayer* actor);
// One frame of a scene action (46, 50, 51, 70-76, 78, 79, 225, 226).
void demoSceneAction(DemoPlayer* actor, std::uint8_t code);
// The actor's animator: its key count and key 1's frame value (30 Hz);
// false when it has no keyed motion.
bool demoAnimatorKeyOne(DemoPlayer* actor, std::int32_t* keys, std::int32_t* frameValue);
// Keeps the actor's hands or body on the partners its motion holds.
void demoHoldPartners(DemoPlayer* actor);

}  // namespace game
