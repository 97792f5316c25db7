#pragma once
// Small steps that every goal-celebration handler shares: the scorer and the
// scene records, motion starts and tests, the move set-up and the end of a
// celebration. Used only by the celebration handlers' own sources.
#include <cmath>
#include <cstdint>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoCelebration.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/gameTeamManager.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game::celebration {

// Squared distances in (1/256 m)^2.
constexpr float sq(float metres) { return (256.0f * metres) * (256.0f * metres); }

inline demoManager* manager() { return demoManager::instance(); }
inline DemoPlayer* scorer() { return demoCastFocus(manager()); }
inline demoCelebrationGroupRecord& group() { return demoCelebrationGroup(); }

inline float d2(float ax, float az, float bx, float bz)
{
    const float dx = ax - bx;
    const float dz = az - bz;
    return dx * dx + dz * dz;
}
inline float d2(const Player* a, const Player* b) { return d2(a->st.pos[0], a->st.pos[2], b->st.pos[0], b->st.pos[2]); }
inline float d2Target(const Player* a) { return d2(a->st.pos[0], a->st.pos[2], a->st.targetX, a->st.targetZ); }
inline std::uint16_t dirTo(const Player* a, const Player* b) { return a->angleToPoint(b->st.pos[0], b->st.pos[2]); }
inline std::uint16_t diff(std::uint16_t a, std::uint16_t b) { return plAngleDiff(a, b); }
// The point lies counter-clockwise of the direction: (angle - dir) mod 65536
// is at most 32768.
inline bool ccw(std::uint16_t angle, std::uint16_t dir) { return static_cast<std::uint16_t>(angle - dir) <= 32768; }

inline std::int32_t motionOf(const Player* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }
inline bool mirrorOf(const Player* p) { return p->anime != nullptr && p->anime->f.mirror != 0; }
inline void setMirror(Player* p, bool on)
{
    if (p->anime != nullptr)
        p->anime->f.mirror = on ? 1 : 0;
}
inline float frameOf(const Player* p) { return p->anime != nullptr ? static_cast<float>(p->anime->f.frame) : 0.0f; }
inline bool atFrame(const Player* p, float frame) { return p->anime != nullptr && p->anime->isAtFrame(frame); }
inline bool atRatio(const Player* p, float ratio) { return p->anime != nullptr && p->anime->isAtRatio(ratio); }

// The default blend: 3 frames in mode 2 below motion 2230, else 1 frame in
// mode 0.
inline void startDefault(Player* p, std::int32_t motion, float frame = 0.0f)
{
    if (p->anime == nullptr)
        return;
    const bool match = p->anime->f.motionId < 2230;
    p->anime->startMotionAt(motion, frame, mirrorOf(p), match ? 3.0f : 1.0f, match ? 2 : 0);
}
inline void startBlend(Player* p, std::int32_t motion, float frames, std::int32_t mode = 2, float frame = 0.0f)
{
    if (p->anime != nullptr)
        p->anime->startMotionAt(motion, frame, mirrorOf(p), frames, mode);
}
// The channel's blend toward its motion restarts from its present angle.
inline void blendRestart(Player* p, float rate = 1.0f / 6.0f)
{
    if (p->anime == nullptr)
        return;
    p->anime->f.baseAngle = p->anime->f.angle;
    const bool bound = p->anime->isReady();
    p->anime->f.blend = bound ? rate : 0.001f;
    p->anime->f.blendMode = bound ? 2 : 0;
}
inline void turn(DemoPlayer* a)
{
    if (motionOf(a) > 1933)
        demoActorTurnByMotionEx(a);
    else
        demoActorTurnByMotion(a);
}
inline bool finished(const Player* p) { return p->anime == nullptr || p->anime->isFinished(); }
// The motion the animator names next, at its own time (the loop of a held
// celebration, or the stand or stride after a one-shot).
inline void restartLoop(Player* p)
{
    if (p->anime != nullptr)
        plMotionReplay(p->anime);
}

// Loop start, loop key and hug frames of the actor's current motion (60 Hz;
// 0 when the motion has none).
inline const anmMotion* motionRecord(const Player* p)
{
    const std::int32_t m = motionOf(p);
    return m >= 0 ? anmArcEntry(static_cast<std::uint32_t>(m)) : nullptr;
}
inline float loopStartFrame(const Player* p)
{
    const anmMotion* r = motionRecord(p);
    return r != nullptr ? static_cast<float>(r->startFrame()) : 0.0f;
}
inline float loopKeyFrame(const Player* p)
{
    const anmMotion* r = motionRecord(p);
    return r != nullptr ? static_cast<float>(r->rangeEnd()) : 0.0f;
}
inline float hugFrameOf(const Player* p)
{
    const anmMotion* r = motionRecord(p);
    return r != nullptr ? static_cast<float>(r->keyFrame()) : 0.0f;
}

inline void setUp(DemoPlayer* a, std::uint8_t gait, std::uint32_t flags, std::uint8_t kind, std::uint8_t animMode)
{
    demoActorResetMove(a, gait);
    a->demo.flags |= flags;
    a->demo.moveKind = kind;
    a->demo.sceneBytes[7] = animMode;
}
inline void move(DemoPlayer* a) { demoActorMoveTo(a, a->st.targetX, a->st.targetZ); }
inline void homeTarget(DemoPlayer* a) { demoActorHome(a, &a->st.targetX, &a->st.targetZ); }

// Whether the pattern's motions and the scene's models are there, as the
// scene settled it at the start of this step: asking the slot in the middle
// of a step would answer by how far the file threads have got.
inline bool sceneReady() { return demoGoalSceneOf() != nullptr && demoCelebrationSetReady(); }
inline std::uint32_t fps() { return demoFps(); }

// Per-actor bytes of the celebrations.
inline std::uint8_t& hugFlag(DemoPlayer* a) { return a->demo.sceneBytes[3]; }
inline std::uint8_t& groupPos(DemoPlayer* a) { return a->demo.sceneBytes[4]; }
inline std::uint8_t& hugNext(DemoPlayer* a) { return a->demo.sceneBytes[5]; }
inline std::uint8_t& partnerSlot(DemoPlayer* a) { return a->demo.sceneBytes[2]; }
inline std::uint8_t& anchored(DemoPlayer* a) { return a->st.contactState; }
inline std::uint8_t& loopCounter(DemoPlayer* a, int i) { return a->demo.bytes[i]; }
inline std::uint8_t& waitSeconds(DemoPlayer* a) { return a->demo.bytes[3]; }
inline std::uint8_t& waitFrames(DemoPlayer* a) { return a->demo.bytes[4]; }
inline std::uint8_t& waitByte(DemoPlayer* a) { return a->demo.bytes[6]; }

// ---- the common steps of the scorer's handlers

inline bool isPattern(std::uint8_t p, std::initializer_list<std::uint8_t> list)
{
    for (std::uint8_t q : list)
        if (q == p)
            return true;
    return false;
}

inline bool noTurn(const demoGoalScene& gs) { return (gs.flags & 0x08u) != 0; }
inline std::uint32_t turnFlag(const demoGoalScene& gs) { return noTurn(gs) ? 0u : 0x20u; }

inline void earlyEnd(demoGoalScene& gs) { gs.flags |= 0x02u; }

inline bool onPitch(const DemoPlayer* a)
{
    return !(std::fabs(a->st.pos[0]) > 13465.0f && a->demo.moveStatus == 4) && !(std::fabs(a->st.pos[2]) > 8729.0f);
}

inline void cutShort(DemoPlayer* a, demoGoalScene& gs)
{
    earlyEnd(gs);
    demoCelebrationEndRun(a);
}

inline void startRun(DemoPlayer* a, const demoGoalScene& gs, std::uint8_t gait)
{
    a->st.targetX = gs.targetX;
    a->st.targetZ = gs.targetZ;
    setUp(a, gait, turnFlag(gs), 1, 1);
}


// The scorer's hug: his hug point, the motion by the approach class.
inline void hug(DemoPlayer* f, demoGoalScene& gs, std::int32_t motion)
{
    demoCelebrationGroupRecord& g = group();
    const std::uint8_t k = g.approachClass < 6 ? g.approachClass : 0;
    demoHugPointStore(f);
    setMirror(f, g.sideFlag != 0);
    f->st.facing = f->st.moveDir;
    startDefault(f, motion);
    blendRestart(f);
    demoGroupHugPoint(f, k, static_cast<float>(g.slotFrames[k]));
    g.hugState = 2;
    gs.phase = 2;
}

// Stride start: the celebration motion starts at the wanted ratio of the
// stride, half a cycle later when the stride's mirror differs from the
// wanted one.
inline bool strideStart(DemoPlayer* a, demoGoalScene& gs, std::int32_t motion, std::int32_t r, bool h, float within)
{
    if (a->demo.moveStatus != 4 || d2Target(a) >= within)
        return false;
    const std::int32_t ratio = demoStrideStartRatio(r, mirrorOf(a), h);
    if (!atRatio(a, static_cast<float>(ratio)))
        return false;
    gs.phase = 2;
    startDefault(a, motion);
    setMirror(a, h);
    return true;
}

inline void homeTurnAtRetarget(DemoPlayer* a)
{
    const std::int32_t t = demoMotionRetargetFrame(a);
    if (t != 0 && atFrame(a, static_cast<float>(t))) {
        homeTarget(a);
        a->st.targetFacing = a->angleToPoint(a->st.targetX, a->st.targetZ);
    }
}

inline bool playerByte0(const DemoPlayer* a)
{
    return a->data != nullptr && (a->data->byte(SquadEntry::kPlayerRecord + 0) & 1u) != 0;
}
inline bool playerByte45(const DemoPlayer* a) { return a->data != nullptr && a->data->byte(SquadEntry::kPlayerRecord + 45) != 0; }

}  // namespace game::celebration
