// Motion handlers of the cut-scene characters.
#include "prg/demo/demoCharacterMotions.h"

#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// The scene's action sequencer takes a character back, and chooses his
// next action.
void demoSequencerFinish(game::DemoPlayer* actor);
void demoSequencerNextAction(game::DemoPlayer* actor);

namespace game {

namespace {

void turnStep(DemoPlayer* a)
{
    if (a->anime->f.motionId > 1933)
        demoActorTurnByMotionEx(a);
    else
        demoActorTurnByMotion(a);
}

float distSq(const DemoPlayer* a) { return a->distSqToPointF(a->st.targetX, a->st.targetZ); }

// The first range of the current motion: start and end (60 Hz).
void range(const gameAnime* ch, float* start, float* end)
{
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(ch->f.motionId));
    *start = m != nullptr ? static_cast<float>(m->startFrame()) : 0.0f;
    *end = m != nullptr && m->rangeEnd() > 0 ? static_cast<float>(m->rangeEnd())
                                             : static_cast<float>(anmArcEntryFrames(static_cast<std::uint32_t>(ch->f.motionId)));
}

void replay(gameAnime* ch)
{
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(ch->f.motionId));
    plMotionPlayAt(ch, m != nullptr ? m->nextMotion() : 0, m != nullptr ? m->nextTime() : 0);
}

}  // namespace

void demoActRunToTarget(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    turnStep(a);
    const float d = distSq(a);
    if (ch->isFinished()) {
        replay(ch);
        demoSequencerFinish(a);
        return;
    }
    std::uint8_t& loops = a->demo.bytes[kDemoLoopCounter];
    float start = 0.0f, end = 0.0f;
    range(ch, &start, &end);
    if (d > 6553600.0f && ch->isAtFrame(end)) {
        ch->setMotionAt(ch->f.motionId, start);
        ++loops;
    } else if (d < 6553600.0f && loops < 4 && ch->isAtRatio(7500.0f)) {
        ch->setMotionAt(2275, 0.0f);
        a->st.subState = 93;
    }
}

void demoActLoiter(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    demoManager* m = demoManager::instance();
    if (ch == nullptr)
        return;
    const std::uint16_t to = a->angleToPoint(a->st.targetX, a->st.targetZ);
    const std::uint16_t step = m != nullptr && a->st.slot == m->focusSlot
                                   ? 176
                                   : static_cast<std::uint16_t>(64 + sysRandomNext() % 48);
    a->st.facing = plTurnTowardScaled(step, a->st.facing, to);
    a->st.moveDir = plTurnTowardScaled(step, a->st.moveDir, to);
    std::uint8_t* c = a->demo.bytes;
    // At most one jump a frame.
    if (c[0] != 0 && (sysRandomNext() & 1) != 0 && ch->isAtFrame(132.0f)) {
        --c[0];
        ch->setFrame(34.0f);
    } else if (c[1] != 0 && (sysRandomNext() & 1) != 0 && ch->isAtFrame(270.0f)) {
        --c[1];
        ch->setFrame(214.0f);
    } else if (c[2] != 0 && ch->isAtFrame(318.0f)) {
        --c[2];
        ch->setFrame(34.0f);
    }
    turnStep(a);
    if (ch->isFinished()) {
        replay(ch);
        demoSequencerNextAction(a);
    }
}

void demoActLoopUntilNear(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    a->demo.bytes[kDemoLoopCounter] = 0;
    const float d = distSq(a);
    if (ch->f.motionId != 1746 || ch->isFinished()) {
        replay(ch);
        if (demoManager* m = demoManager::instance())
            m->sceneFlags |= 2u;
        demoSequencerFinish(a);
        return;
    }
    float start = 0.0f, end = 0.0f;
    range(ch, &start, &end);
    if (ch->isAtFrame(end) && d > 1638400.0f)
        ch->setMotionAt(1746, start);
}

void demoActSetFlagAndFinish(DemoPlayer* a)
{
    if (demoManager* m = demoManager::instance())
        m->sceneFlags |= 2u;
    demoSequencerFinish(a);
}

void demoWalkTargetNearGoal(DemoPlayer* a)
{
    const DemoPlayer* f = demoFocusPlayer();
    if (f == nullptr)
        return;
    const float s = f->st.attackDir < 0 ? -1.0f : 1.0f;
    const std::uint16_t b = f->st.attackDir < 0 ? 0x8000 : 0;
    // From the focus player toward the goal's centre.
    const std::uint16_t a0 = f->angleToPoint(s * 13465.0f, 0.0f);
    const bool left = static_cast<std::uint16_t>(a0 - b) < 32769;
    float x = 0.0f, z = 0.0f;
    if (s * f->st.pos[0] <= 0.0f) {
        const std::uint16_t a1 = left ? static_cast<std::uint16_t>(a0 + 1024) : static_cast<std::uint16_t>(a0 - 1024);
        x = f->st.pos[0] + static_cast<float>(gameAngleX(a1, 6400));
        z = f->st.pos[2] + static_cast<float>(gameAngleZ(a1, 6400));
    } else {
        const float px = f->st.pos[0] + static_cast<float>(gameAngleX(a0, 1792));
        const float pz = f->st.pos[2] + static_cast<float>(gameAngleZ(a0, 1792));
        std::uint16_t w = static_cast<std::uint16_t>(a0 - 0x4000);
        if (left)
            w = static_cast<std::uint16_t>(w - 0x8000);
        const std::int32_t len = f->st.pos[0] >= s * 7728.0f ? 2048 : 1536;
        x = px + static_cast<float>(gameAngleX(w, len));
        z = pz + static_cast<float>(gameAngleZ(w, len));
    }
    a->st.targetX = x;
    a->st.targetZ = z;
    a->st.targetFacing = a->angleToPoint(x, z);
}

}  // namespace game

void demoSceneKeyState(std::uint8_t* state, std::int32_t key)
{
    if (state != nullptr && *state == 1 && (key == 7 || key == 8))
        *state = key == 7 ? 2 : 3;
}
