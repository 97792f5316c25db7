// Scene motions started against a partner, placed by their sync records,
// with the lead-in that brings the actor onto his place at the sync frame;
// repeats, loop jumps, the walk kept off the scene's centre and the look.
#include "prg/demo/demoActorSync.h"

#include <cstring>

#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// Starts scene motions on an actor and places him against a partner from the motion's sync record,
// which gives offset, angle and meeting frame. For a running start it then shifts him back along
// his run, so that he reaches that place on the sync frame. The motion to play at the meeting
// waits in demo.words[1], where 0 means none, and demoActorStartPendingMotion begins it once the
// partner's frame gets there. The loop functions share loopCount, which a scene start clears, so
// repeats have to be set after the start.
bool demoSceneSideTest();

namespace game {

namespace {

constexpr std::int32_t kSourceMotion = 3419;
// Sync motions from this id up are placed by the record of the motion the actor is playing,
// because they are passed on as kSourceMotion. Their lead-in still looks up the id itself.
constexpr std::int32_t kPlacedBySource = 3219;

DemoPlayer* demo(Player* p) { return static_cast<DemoPlayer*>(p); }

// The channel must exist; both callers test it first.
void sceneStart(Player* actor)
{
    actor->st.active = 1;
    actor->anime->f.ready = 1;
    DemoPlayer* d = demo(actor);
    d->loopCount = 0;
    d->noTargetByte = 255;
    d->demoStateByte = 254;
}

float f32At(const std::uint8_t* p)
{
    // Building the value byte by byte reads it as little-endian and needs no alignment of p.
    const std::uint32_t b = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                            (std::uint32_t(p[3]) << 24);
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

// The motion's end and loop frames (60 Hz): its first range, the end
// falling back to the motion's length.
void loopFrames(const gameAnime* ch, std::int32_t* end, std::int32_t* loop)
{
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(ch->f.motionId));
    *loop = m != nullptr ? m->startFrame() : 0;
    *end = m != nullptr && m->rangeEnd() > 0 ? m->rangeEnd() : anmArcEntryFrames(static_cast<std::uint32_t>(ch->f.motionId));
}

}  // namespace

// Only the first contact entry is read: x and z as floats at bytes 0 and 4, the frame at 8, the
// angle at 10. On false, out is left as it was.
bool demoSyncRecordOf(const Player* actor, std::int32_t motion, DemoSyncRecord* out)
{
    const anmMotion* m = nullptr;
    if (motion >= kSourceMotion)
        m = actor != nullptr && actor->anime != nullptr ? static_cast<const anmMotion*>(actor->anime->motionRecord)
                                                        : nullptr;
    else if (motion >= 0)
        m = anmArcEntry(static_cast<std::uint32_t>(motion));
    const std::uint8_t* c = m != nullptr && m->contactCount() > 0 ? m->contact(0) : nullptr;
    if (c == nullptr)
        return false;
    out->x = f32At(c);
    out->z = f32At(c + 4);
    out->frame = static_cast<std::uint16_t>(c[8] | (c[9] << 8));
    // Passing through 16 bits keeps the sign: bytes A6 FF make 65446, which is -90 degrees.
    out->angle = static_cast<std::int16_t>(static_cast<std::uint16_t>(c[10] | (c[11] << 8)));
    return true;
}

void demoActorStartMotion(Player* actor, Player* reference, std::int32_t motion, std::uint8_t mirror)
{
    gameAnime* ch = actor != nullptr ? actor->anime : nullptr;
    if (ch == nullptr)
        return;
    ch->setMotionAt(motion, 0.0f);
    // This must come before sceneStart, which sets ready to 1; afterwards the test could no longer
    // tell whether the channel had been ready.
    if (ch->f.ready != 0 && ch->player != nullptr)
        ch->player->resetTrack();
    ch->f.blend = 0.001f;
    ch->f.blendMode = 0;
    sceneStart(actor);
    actor->st.speed = 0;
    // Drops a motion left waiting by an earlier synced start, which would otherwise replace this
    // one later.
    demo(actor)->demo.words[1] = 0;
    if (reference == actor || reference == nullptr || reference->anime == nullptr) {
        ch->f.mirror = mirror != 0 ? 1 : 0;
        return;
    }
    // With a partner his mirror wins and the argument is ignored. It is copied before the
    // placement, which reads the actor's own mirror flag.
    ch->f.mirror = reference->anime->f.mirror;
    demoActorPlaceBySyncMotion(motion, actor, reference);
}

void demoActorStartMotionSynced(std::int32_t motion, float startFrame, std::int32_t syncMotion, Player* actor,
                                Player* reference, std::int32_t runSpeed)
{
    gameAnime* ch = actor != nullptr ? actor->anime : nullptr;
    if (ch == nullptr)
        return;
    ch->setMotionAt(motion, startFrame);
    sceneStart(actor);
    // The speed has to be set before the lead-in, which works out the distance from it.
    actor->st.speed = runSpeed;
    demo(actor)->demo.words[1] = static_cast<std::uint16_t>(syncMotion);
    if (reference != nullptr && reference->anime != nullptr)
        ch->f.mirror = reference->anime->f.mirror;
    demoActorPlaceBySyncMotion(syncMotion >= kPlacedBySource ? kSourceMotion : syncMotion, actor, reference);
    DemoSyncRecord r;
    // Without a sync record there is no lead-in and he starts from the placed position.
    if (demoSyncRecordOf(actor, syncMotion, &r))
        demoActorPlaceLeadIn(r.frame, actor);
}

// Changes only the channel: speed, repeats and a pending motion stay as they are, unlike the two
// starts above.
void demoActorStartMotionAt(std::int32_t motion, Player* actor, float startFrame)
{
    if (actor != nullptr && actor->anime != nullptr)
        actor->anime->setMotionAt(motion, startFrame);
}

bool demoActorStartPendingMotion(Player* actor, const Player* reference)
{
    DemoPlayer* d = demo(actor);
    const std::int32_t pending = d->demo.words[1];
    if (pending == 0)
        return true;
    DemoSyncRecord r;
    // Pending ids outside 2230 to 3419 have no frame to wait for and start at once.
    const bool hasRecord = pending >= 2230 && pending <= kSourceMotion && demoSyncRecordOf(actor, pending, &r);
    // Records count 30 frames a second and the channel 60, so a record frame of 45 holds the start
    // until the partner's frame 90.
    if (hasRecord && reference != nullptr && reference->anime != nullptr &&
        reference->anime->f.frame < 2 * static_cast<std::int32_t>(r.frame))
        return false;
    if (actor->anime != nullptr)
        actor->anime->setMotionAt(pending, 0.0f);
    // Cleared even when the actor has no channel, so the next call returns true and a waiting
    // caller is not held for ever.
    d->demo.words[1] = 0;
    return false;
}

// A motion without a record counts as reached, so that nobody waits on it.
bool demoActorSyncFrameReached(const Player* actor, std::int32_t motion)
{
    DemoSyncRecord r;
    if (!demoSyncRecordOf(actor, motion, &r))
        return true;
    return actor->anime != nullptr && actor->anime->f.frame >= 2 * static_cast<std::int32_t>(r.frame);
}

void demoActorPlaceBySyncMotion(std::int32_t motion, Player* actor, const Player* reference)
{
    DemoSyncRecord r;
    if (actor == nullptr || reference == nullptr || !demoSyncRecordOf(actor, motion, &r))
        return;
    const bool mirror = actor->anime != nullptr && actor->anime->f.mirror != 0;
    demoActorOffsetTarget(actor, reference, r.x, r.z, static_cast<float>(r.angle), 0, mirror);
}

void demoActorLeadInPoint(const Player* actor, std::int32_t n, float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = actor->st.pos[i];
    // A stopped channel counts as one frame a tick.
    const float play = actor->anime != nullptr && actor->anime->f.frameStep > 0.0f ? actor->anime->f.frameStep : 1.0f;
    // The number of ticks the lead-in takes. With n = 15 and a play of 1 that is 30 ticks; at 60
    // fps the scale is 256, so a speed component of 512 moves the start 30 * 512 / 256 = 60 units
    // back.
    const float h = static_cast<float>(2 * n) / play;
    const float scale = 256.0f * static_cast<float>(gameFps()) / 60.0f;
    out[0] = actor->st.pos[0] - h * static_cast<float>(gameAngleX(actor->st.moveDir, actor->st.speed)) / scale;
    out[2] = actor->st.pos[2] - h * static_cast<float>(gameAngleZ(actor->st.moveDir, actor->st.speed)) / scale;
}

void demoActorPlaceLeadIn(std::int32_t n, Player* actor)
{
    float p[4];
    demoActorLeadInPoint(actor, n, p);
    for (int i = 0; i < 4; ++i)
        actor->st.pos[i] = p[i];
}

// The count falls only when the motion wraps. With 2 left it wraps twice, still returns true on
// the second wrap, and returns false from the next call.
bool demoActorLoopCount(Player* actor)
{
    DemoPlayer* d = demo(actor);
    if (d->loopCount == 0 || actor->anime == nullptr)
        return false;
    std::int32_t end = 0, loop = 0;
    loopFrames(actor->anime, &end, &loop);
    if (actor->anime->isAtFrame(static_cast<float>(end))) {
        demoActorJumpToLoopFrame(actor);
        if (d->loopCount != 255)
            --d->loopCount;
    }
    return true;
}

void demoActorJumpToLoopFrame(Player* actor)
{
    if (actor->anime == nullptr)
        return;
    std::int32_t end = 0, loop = 0;
    loopFrames(actor->anime, &end, &loop);
    // Time in seconds and the whole frame are two views of one position and must change together:
    // loop frame 30 gives 0.5 s and frame 30.
    actor->anime->f.time = static_cast<float>(loop) / 60.0f;
    actor->anime->f.frame = static_cast<std::int32_t>(static_cast<float>(loop) + 0.5f);
}

void demoActorAvoidTarget(Player* actor)
{
    demoManager* m = demoManager::instance();
    const Player* focus = demoFocusPlayer();
    const Player* referee = m != nullptr && m->castList != nullptr ? m->castList->cast[0] : nullptr;
    if (focus == nullptr || referee == nullptr)
        return;
    const std::uint16_t b = actor->angleToPoint(actor->st.targetX, actor->st.targetZ);
    // The bearings run from the focus player and the referee to the actor, so they point straight
    // away from them.
    const std::uint16_t c = focus->angleToPoint(actor->st.pos[0], actor->st.pos[2]);
    const std::uint16_t d = referee->angleToPoint(actor->st.pos[0], actor->st.pos[2]);
    // Only the bearing nearer to the walk is avoided; on a tie it is the referee's.
    const std::uint16_t h = demoAngleDiffDeg(b, c) >= demoAngleDiffDeg(b, d) ? d : c;
    if (plAngleDiff(b, h) > 5460)
        return;
    const std::int32_t dist = actor->distToPointInt(actor->st.targetX, actor->st.targetZ);
    // Pushes the walk to the side it already leans to, about 30 degrees off. With h = 10000, b =
    // 8000 wraps past 32768 and gives 4539, while b = 12000 gives 15461.
    const std::uint16_t way =
        static_cast<std::uint16_t>(b - h) > 32768 ? static_cast<std::uint16_t>(h - 5461) : static_cast<std::uint16_t>(h + 5461);
    demoActorSetTargetAround(dist, way, actor, actor);
    float limit = 13465.0f;
    if (demoSceneSideTest())
        limit = 9264.0f - static_cast<float>(768 + sysRandomNext() % 512);
    auto clamp = [](float v, float l) { return v > l ? l : (v < -l ? -l : v); };
    // Clamping comes last, so the target ends inside the limits wherever the turned walk pointed.
    actor->st.targetX = clamp(actor->st.targetX, limit);
    actor->st.targetZ = clamp(actor->st.targetZ, 8729.0f);
}

void demoActorLookAt(Player* actor, Player* other)
{
    if (other == nullptr) {
        actor->setHeadLook(0);
        return;
    }
    if (actor->anime != nullptr && other->anime != nullptr)
        actor->lookAtPlayer(other);
    // The eye look is switched on even when a missing channel kept the head from following.
    actor->setEyeLook(1);
}

}  // namespace game
