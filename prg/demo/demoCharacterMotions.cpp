// Motion handlers of the cut-scene characters.
#include "prg/demo/demoCharacterMotions.h"

#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoPredict.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "zq/zqNode.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// The scene's action sequencer takes a character back, and chooses his
// next action.
void demoSequencerFinish(game::DemoPlayer* actor);
// Declared at global scope, outside namespace game; the definition has to sit there too, or the
// link fails.
void demoSequencerNextAction(game::DemoPlayer* actor);
// The goal scene's run-in: whether the character may wander, and the step
// that moves his target while he does.
bool demoWanderTest(game::DemoPlayer* actor);
void demoWanderStep(game::DemoPlayer* actor);

namespace game {

namespace {

// Motions from 1934 up turn through the Ex variant, lower numbers through the plain one.
void turnStep(DemoPlayer* a)
{
    if (a->anime->f.motionId > 1933)
        demoActorTurnByMotionEx(a);
    else
        demoActorTurnByMotion(a);
}

// Squared distance to the target; callers compare it with squared limits, such as 6553600 for 2560
// units.
float distSq(const DemoPlayer* a) { return a->distSqToPointF(a->st.targetX, a->st.targetZ); }

// The first range of the current motion: start and end (60 Hz).
void range(const gameAnime* ch, float* start, float* end)
{
    const anmMotion* m = anmArcEntry(static_cast<std::uint32_t>(ch->f.motionId));
    *start = m != nullptr ? static_cast<float>(m->startFrame()) : 0.0f;
    *end = m != nullptr && m->rangeEnd() > 0 ? static_cast<float>(m->rangeEnd())
                                             : static_cast<float>(anmArcEntryFrames(static_cast<std::uint32_t>(ch->f.motionId)));
}

// Moves the channel on to the follow-up motion and time that the current entry names; with no
// entry, to motion 0 at time 0.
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
    // The follow-up motion is started before the sequencer takes the character, and the return
    // keeps the loop tests below off that new motion.
    if (ch->isFinished()) {
        replay(ch);
        demoSequencerFinish(a);
        return;
    }
    std::uint8_t& loops = a->demo.bytes[kDemoLoopCounter];
    float start = 0.0f, end = 0.0f;
    range(ch, &start, &end);
    // Beyond 2560 units the end of the range jumps back to its start, and each jump is counted.
    // Nearer than that, a character with fewer than four loops changes to motion 2275 and step 93
    // at ratio 7500; with four or more he plays the motion out and finishes above.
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
    // The focus slot turns with a fixed step of 176; the others draw a new step each frame, at
    // most 64 + 47 = 111, so they turn more slowly and unevenly.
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
    // Cleared on each frame, so a later demoActRunToTarget starts counting its loops from zero.
    a->demo.bytes[kDemoLoopCounter] = 0;
    const float d = distSq(a);
    // Any motion other than 1746 counts as done at once: scene flag 2 is set and the character
    // goes back to the sequencer.
    if (ch->f.motionId != 1746 || ch->isFinished()) {
        replay(ch);
        if (demoManager* m = demoManager::instance())
            m->sceneFlags |= 2u;
        demoSequencerFinish(a);
        return;
    }
    float start = 0.0f, end = 0.0f;
    range(ch, &start, &end);
    // 1638400 is 1280 squared. Within that distance the jump is left out, so the motion runs past
    // its range to its end and the branch above finishes the action.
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
    // s and b mirror the pitch, so one set of tests serves both attack directions.
    const float s = f->st.attackDir < 0 ? -1.0f : 1.0f;
    const std::uint16_t b = f->st.attackDir < 0 ? 0x8000 : 0;
    // From the focus player toward the goal's centre.
    const std::uint16_t a0 = f->angleToPoint(s * 13465.0f, 0.0f);
    // Angles are 16-bit with 65536 to a full turn, and the subtraction wraps. With attackDir
    // negative and a0 = 0x9000 the difference is 0x1000, which is below 32769, so left is true.
    const bool left = static_cast<std::uint16_t>(a0 - b) < 32769;
    float x = 0.0f, z = 0.0f;
    // In the half he defends, or on the halfway line, the target lies 6400 units from the focus
    // player, 1024 angle units (about 5.6 degrees) off the line to the goal.
    if (s * f->st.pos[0] <= 0.0f) {
        const std::uint16_t a1 = left ? static_cast<std::uint16_t>(a0 + 1024) : static_cast<std::uint16_t>(a0 - 1024);
        x = f->st.pos[0] + static_cast<float>(gameAngleX(a1, 6400));
        z = f->st.pos[2] + static_cast<float>(gameAngleZ(a1, 6400));
    } else {
        const float px = f->st.pos[0] + static_cast<float>(gameAngleX(a0, 1792));
        const float pz = f->st.pos[2] + static_cast<float>(gameAngleZ(a0, 1792));
        // A quarter turn off the goal line: a0 - 0x4000, or a0 + 0x4000 for left, since taking
        // away another half turn wraps. For a0 = 0x1000 and left, w goes from 0xD000 to 0x5000.
        std::uint16_t w = static_cast<std::uint16_t>(a0 - 0x4000);
        if (left)
            w = static_cast<std::uint16_t>(w - 0x8000);
        const std::int32_t len = f->st.pos[0] >= s * 7728.0f ? 2048 : 1536;
        x = px + static_cast<float>(gameAngleX(w, len));
        z = pz + static_cast<float>(gameAngleZ(w, len));
    }
    a->st.targetX = x;
    a->st.targetZ = z;
    // Measured from the walking actor's own position, not from the focus player's.
    a->st.targetFacing = a->angleToPoint(x, z);
}

void demoActTouchline(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    turnStep(a);
    const std::int32_t motion = ch->f.motionId;
    // Only these two motions choose a new target; during 1654 and 1798 the old one stays.
    if (motion == 1652 || motion == 1653) {
        if (a->st.subState == 63) {
            // Beyond 5160 in z, and still nearer the halfway line than the target, step 64 ends
            // the wandering; the loops of 1652 and 1653 below need step 63, so they stop as well.
            if (std::fabs(a->st.pos[2]) > 5160.0f && std::fabs(a->st.pos[0]) < std::fabs(a->st.targetX))
                a->st.subState = 64;
            else if (demoWanderTest(a))
                demoWanderStep(a);
        } else if (std::fabs(a->st.pos[0]) <= 12441.0f && std::fabs(a->st.pos[2]) <= 7705.0f) {
            demoActorHome(a, &a->st.targetX, &a->st.targetZ);
        } else {
            a->st.targetX = 0.0f;
            a->st.targetZ = 0.0f;
        }
    }
    float start = 0.0f, end = 0.0f;
    range(ch, &start, &end);
    // Taken after the target may have moved, so the choice of motion below goes by this frame's
    // target.
    const std::uint16_t to = a->angleToPoint(a->st.targetX, a->st.targetZ);
    // Up to 4096 units, a sixteenth of a turn (22.5 degrees), counts as facing the target.
    const bool facesTarget = plAngleDiff(to, a->st.facing) < 4097;
    switch (motion) {
    case 1652:
        if (ch->isFinished()) {
            plMotionReplay(ch);
            return;
        }
        // Facing the target, the motion is left to run past its range and finish; otherwise it
        // loops or turns. With facing 0x5000 and target angle 0x1000 the difference is 0x4000, so
        // side is true: a mirrored stride loops, an unmirrored one goes to 1798.
        if (a->st.subState == 63 && ch->isAtFrame(end)) {
            if (facesTarget)
                return;
            // The stride goes on while its mirror already turns toward the
            // target; else the turn motion.
            const bool side = static_cast<std::uint16_t>(a->st.facing - to) < 32769;
            if ((ch->f.mirror != 0) == side)
                ch->setMotionAt(1652, start);
            else
                ch->setMotionAt(1798, 0.0f);
        }
        return;
    case 1653:
        if (ch->isFinished()) {
            plMotionReplay(ch);
            demoSequencerFinish(a);
            return;
        }
        // Outside step 63 nothing loops, so 1653 plays to its end and the character goes back to
        // the sequencer.
        if (a->st.subState == 63) {
            if (ch->isAtFrame(end))
                ch->setMotionAt(1653, start);
            else if (ch->isAtRatio(9090.0f) && !facesTarget)
                ch->setMotionAt(1652, 0.0f);
        }
        return;
    case 1654:
        if (ch->isFinished())
            plMotionReplay(ch);
        return;
    case 1798:
        if (ch->isFinished()) {
            plMotionReplay(ch);
            // The turn ends on the other foot side: with the mirror flipped, the side test in 1652
            // can pick the loop where it picked the turn before.
            ch->f.mirror = ch->f.mirror != 0 ? 0 : 1;
        }
        return;
    default:
        return;
    }
}

void demoApproachFocus(DemoPlayer* a, std::uint16_t subState, float fraction)
{
    // Without a partner nothing is changed, not even subState, so the actor stays in his present
    // step.
    const DemoPlayer* p = demoFocusPartner();
    if (a == nullptr || p == nullptr)
        return;
    const std::int32_t c = demoDistanceClass(p, a);
    if (c != 0) {
        demoActorResetMove(a, static_cast<std::uint8_t>(c));
        // fraction is the weight of the actor's own position. With 0.25, own x 1000 and partner x
        // 2000, the target is 250 + 1500 = 1750; with 1 it is where he stands.
        a->st.targetX = fraction * a->st.pos[0] + (1.0f - fraction) * p->st.pos[0];
        a->st.targetZ = fraction * a->st.pos[2] + (1.0f - fraction) * p->st.pos[2];
    } else {
        // Close by: a walking step, turning to face the partner's front.
        demoActorResetMove(a, 1);
        a->demo.faceX = p->st.pos[0] + static_cast<float>(gameAngleX(p->st.facing, 256));
        a->demo.faceZ = p->st.pos[2] + static_cast<float>(gameAngleZ(p->st.facing, 256));
        a->st.targetX = a->st.pos[0] + static_cast<float>(gameAngleX(a->st.facing, 256));
        a->st.targetZ = a->st.pos[2] + static_cast<float>(gameAngleZ(a->st.facing, 256));
    }
    a->demo.flags |= 4u;
    a->demo.moveKind = 4;
    a->st.subState = subState;
}

std::int32_t demoRunUpContactFrame(std::int32_t motion)
{
    // Other motions give 0, so demoRunUpBallHold then acts on frame 0 but on no later one.
    return motion == 2309 ? 88 : motion == 2310 ? 116 : 0;
}

void demoRunUpBallHold(DemoPlayer* a, std::int32_t frame)
{
    Manager* m = Manager::current();
    Ball* ball = m != nullptr ? m->ball : nullptr;
    if (a == nullptr || a->anime == nullptr || ball == nullptr)
        return;
    const std::int32_t motion = a->anime->f.motionId;
    // The contact frame itself still holds the ball; for motion 2309 that is 88, and from 89 on
    // the ball is left alone.
    if (frame > demoRunUpContactFrame(motion))
        return;
    float p[3];
    demoMotionHandPoint(a, motion, static_cast<float>(frame), a->st.facing, a->anime->f.mirror != 0, p);
    ball->pos[0] = p[0];
    ball->pos[1] = p[1];
    ball->pos[2] = p[2];
    ball->pos[3] = 1.0f;
    ball->state = 5;
}

void demoPlaceAtRestart(DemoPlayer* a)
{
    demoManager* m = demoManager::instance();
    gameAnime* ch = a != nullptr ? a->anime : nullptr;
    if (ch == nullptr || m == nullptr)
        return;
    // Any non-zero kind becomes 1, which keeps the index into the motion table within 0 and 1.
    const std::uint8_t kind = m->restartKickKind != 0 ? 1 : 0;
    const std::int32_t b = m->restartKickFrame;
    const std::int32_t motion = kDemoRestartMotions[kind];
    ch->setMotionAt(motion, 0.0f);
    const float d = a->st.attackDir < 0 ? -1.0f : 1.0f;
    a->st.facing = a->angleToPoint(d * 13465.0f, 0.0f);
    a->st.moveDir = a->st.facing;
    ch->f.mirror = (a->ability(0) & 1) != 0 ? 1 : 0;
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    // Starts short of the restart point, against the attack direction: for x = 0 and kind 0 that
    // is -384 when d is 1 and +384 when d is -1.
    a->st.pos[0] = x - d * (kind == 0 ? 384.0f : 464.0f);
    a->st.pos[1] = 0.0f;
    a->st.pos[2] = z;
    a->st.pos[3] = 1.0f;
    const std::int32_t contact = demoRunUpContactFrame(motion);
    // The ball is fixed at the earlier of contact and the wanted frame, and only then is the actor
    // placed for b. With contact 88 and b = 100 the ball is set from frame 88 while the actor goes
    // on to 100; with b = 50 both use 50.
    const std::int32_t f = contact < b ? contact : b;
    if (f != 0)
        demoPlaceAtPredicted(a, f);
    demoRunUpBallHold(a, f);
    ch->setFrame(static_cast<float>(b));
    if (b != 0)
        demoPlaceAtPredicted(a, b);
    a->st.subState = 1;
}

std::uint8_t demoPickPlayerAction72(DemoPlayer* a, std::uint8_t side)
{
    demoManager* m = demoManager::instance();
    if (a == nullptr || m == nullptr)
        return 0;
    std::uint8_t slot = demoNextFreeMate(a, side);
    // Slot 0 and slots past the end are replaced by slot 1, so a return of 0 only means that the
    // actor or the manager was missing.
    if (slot < 1 || slot >= kGameSlots)
        slot = 1;
    if (Player* p = m->getPlayerRef(slot))
        p->setAction(72, 3);
    // The message goes out with the chosen slot even when getPlayerRef gave no player to set the
    // action on.
    sysActorMessage note;
    note.code = 0x6040006;
    note.param = slot;
    note.force = 1;
    zqNode::sendMessageEx(m, true, note.code, &note);
    return slot;
}

}  // namespace game

void demoSceneKeyState(std::uint8_t* state, std::int32_t key)
{
    // Only state 1 reacts: key 7 makes it 2 and key 8 makes it 3. After that further keys are
    // ignored until the state is 1 again.
    if (state != nullptr && *state == 1 && (key == 7 || key == 8))
        *state = key == 7 ? 2 : 3;
}
