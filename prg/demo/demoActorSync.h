#pragma once
// Scene motions started on cut-scene actors against a partner: the sync
// record of a motion says where the actor stands to the partner and at
// which frame their motions meet.
#include <cstdint>

namespace game {

class Player;

struct DemoSyncRecord {
    float x = 0.0f, z = 0.0f;   // offset from the partner (x 100 in position units)
    std::uint16_t frame = 0;    // sync frame, 30 a second
    std::int16_t angle = 0;     // degrees from the partner's facing
};

// The sync record of a motion (ids from 3419 up: of the actor's current
// motion); false when it has none.
bool demoSyncRecordOf(const Player* actor, std::int32_t motion, DemoSyncRecord* out);
void demoActorStartMotion(Player* actor, Player* reference, std::int32_t motion, std::uint8_t mirror);
void demoActorStartMotionSynced(std::int32_t motion, float startFrame, std::int32_t syncMotion, Player* actor,
                                Player* reference, std::int32_t runSpeed);
void demoActorStartMotionAt(std::int32_t motion, Player* actor, float startFrame);
// True at once when nothing is pending; else false while the reference has
// not reached the pending motion's sync frame, and false in the tick that
// starts it.
bool demoActorStartPendingMotion(Player* actor, const Player* reference);
bool demoActorSyncFrameReached(const Player* actor, std::int32_t motion);
void demoActorPlaceBySyncMotion(std::int32_t motion, Player* actor, const Player* reference);
void demoActorPlaceLeadIn(std::int32_t n, Player* actor);
// Where the actor must start to reach his position in 2n frames of his
// run speed along his movement direction (x, z; y and w unchanged).
void demoActorLeadInPoint(const Player* actor, std::int32_t n, float out[4]);
// While repeats remain: at the motion's end frame it jumps back to its
// loop frame (255 repeats for ever). False when none remain.
bool demoActorLoopCount(Player* actor);
void demoActorJumpToLoopFrame(Player* actor);
// Keeps the actor's walk at least 30 degrees off the line from the focus
// player (or the referee) through him.
void demoActorAvoidTarget(Player* actor);
// The actor's head follows the other (none: looks nowhere).
void demoActorLookAt(Player* actor, Player* other);

}  // namespace game
