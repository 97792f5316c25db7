// The set-piece poses the restart scene starts its focus player in (the
// taker with the ball in his hands, the trio of a free kick's wall set-up,
// the pair of a goal kick), and their steps of the walk-in.
#include "prg/demo/demoRestartPoses.h"

#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Angles are 16-bit here with 65536 to the full turn, so 25 * 65536 / 360 = 4551.11.
constexpr float kPoseTurn = 4551.11f;  // 25 degrees

// Without an animation channel this gives motion 0, which matches none of the motion numbers
// tested below.
std::int32_t motionOf(const Player* p) { return p->anime != nullptr ? p->anime->f.motionId : 0; }
float frameOf(const Player* p) { return p->anime != nullptr ? p->anime->currentFrame() : 0.0f; }

// Zero counts as positive, so a place exactly on an axis still gets a full offset instead of none.
float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

void startBlend8(DemoPlayer* a, std::int32_t motion)
{
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, 0.0f, a->anime->f.mirror != 0, 8.0f, 2);
}

void setMirror(DemoPlayer* a, bool mirror)
{
    if (a->anime != nullptr)
        a->anime->f.mirror = mirror ? 1 : 0;
}

bool mirrorOf(const DemoPlayer* a) { return a->anime != nullptr && a->anime->f.mirror != 0; }

// The step counter is cleared only when the actor comes from another action; an actor already in
// 71 changes sub-state and keeps his step. The old action has to be looked at before setAction is
// called.
void enter71(DemoPlayer* a, std::uint8_t sub)
{
    if (a->st.action != 71)
        a->st.actionStep = 0;
    a->setAction(71, sub);
}

// The referee's pose at a restart: at his target, facing his turn target,
// standing in his restart motion.
void refereeRestartPose()
{
    demoManager* m = demoManager::instance();
    Player* r = m != nullptr && m->castList != nullptr ? m->castList->cast[0] : nullptr;
    if (r == nullptr)
        return;
    r->setAction(224, 53);
    r->st.pos[0] = r->st.targetX;
    r->st.pos[2] = r->st.targetZ;
    r->st.facing = r->st.targetDir2;
    r->st.speed = 0;
    if (r->anime != nullptr) {
        // The referee's own restart stand when the data has it, else the
        // match's.
        const std::int32_t motion = anmArcEntry(2032) != nullptr ? 2032 : 665;
        r->anime->startMotionAt(motion, 0.0f, r->anime->f.mirror != 0, 1.0f, 0);
        // Written after startMotionAt so that these are the blend values left on the channel when
        // the pose begins.
        r->anime->f.blend = 0.001f;
        r->anime->f.blendMode = 0;
    }
}

// The nearest team-mates of the actor, first and second of his side's
// distance-sorted list.
DemoPlayer* teamMate(DemoPlayer* a, std::uint32_t i)
{
    Manager* m = Manager::current();
    // The side indexes nearBySide, so a value above 1 must be turned away before the row is read.
    if (m == nullptr || a->st.side > 1 || i >= 11)
        return nullptr;
    const std::uint8_t* row = a->st.nearBySide[a->st.side];
    // Counts usable team-mates, not list positions. With the row 5, 0, 9, 12 and the actor in slot
    // 5, i = 0 gives slot 9 and i = 1 gives slot 12, provided both hold a DemoPlayer.
    std::uint32_t found = 0;
    for (std::uint32_t k = 0; k < 11; ++k) {
        const std::uint8_t slot = row[k];
        if (slot < 1 || slot > 22)
            continue;
        auto* p = dynamic_cast<DemoPlayer*>(m->getPlayerRef(slot));
        if (p == nullptr || p == a)
            continue;
        if (found++ == i)
            return p;
    }
    return nullptr;
}

// Ball and player both start from the restart position; the player is then shifted by an offset
// that belongs to the motion drawn, and turned 25 degrees off the straight line to z = 0.
// Sub-state 7 lets demoRestartPoseStep carry the ball in his hands from there.
void poseTaker(DemoPlayer* a)
{
    Manager* m = Manager::current();
    float sx = 0.0f, sz = 0.0f;
    gameGetRestartPosition(&sx, &sz);
    if (m != nullptr && m->ball != nullptr)
        m->ball->placeAt(sx, sz);
    a->st.pos[0] = sx;
    a->st.pos[2] = sz;
    const bool mirror = a->data != nullptr && (a->data->byte(SquadEntry::kPlayerRecord) & 1u) != 0;
    setMirror(a, mirror);
    a->st.speed = 0;
    const bool first = (sysRandomNext() & 1u) == 0;
    const std::int32_t motion = first ? 2309 : 2310;
    demoStartMotion(motion, a, 0.0f);
    // The shift goes towards x = 0 but away from z = 0. From (1000, 2000) motion 2309 gives (872,
    // 2384) and motion 2310 gives (840, 2464).
    a->st.pos[0] -= signOf(a->st.pos[0]) * (first ? 128.0f : 160.0f);
    a->st.pos[2] += signOf(a->st.pos[2]) * (first ? 384.0f : 464.0f);
    // The point looked at shares his own x, so this must follow the shift above.
    const std::uint16_t toLine = a->angleToPoint(a->st.pos[0], 0.0f);
    const float turn = mirror ? kPoseTurn : -kPoseTurn;
    // The sum is made in signed integers and then wraps into 16 bits: 1000 - 4551 = -3551 becomes
    // 61985. Casting a negative float straight to an unsigned type would be undefined.
    const auto facing = static_cast<std::uint16_t>(static_cast<std::int32_t>(toLine) + static_cast<std::int32_t>(turn));
    a->st.facing = facing;
    a->st.moveDir = facing;
    if (a->anime != nullptr) {
        a->anime->setFrame(0.0f);
        a->anime->f.blend = 0.001f;
        a->anime->f.blendMode = 0;
    }
    enter71(a, 7);
    refereeRestartPose();
}

// The taker's motion is played ahead on his channel to its end, with his
// turns and position checks, from a snapshot of his animation player; then
// his place, facing and the channel are put back as they were before. The
// play-ahead is bounded by the motion's length (at most a minute of frames).
void playAheadAndRestore(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr || ch->player == nullptr)
        return;
    // The player takes the motion just started before its snapshot, so that
    // the snapshot holds the pose's first frame.
    ch->syncPlayer();
    std::uint8_t snapshot[anmPlayerStateSize];
    const std::size_t size = ch->player->snapshot(snapshot);
    // The loop below moves and turns the actor himself, not just his animation, so these are kept
    // apart from the player's snapshot.
    const float x = a->st.pos[0], z = a->st.pos[2];
    const std::uint16_t facing = a->st.facing, moveDir = a->st.moveDir;
    constexpr std::uint32_t kMostFrames = 3600;
    for (std::uint32_t i = 0; i < kMostFrames && !ch->isFinished(); ++i) {
        demoActorTurnByMotion(a);
        a->validatePosition();
        ch->syncAndStep();
    }
    a->st.pos[0] = x;
    a->st.pos[2] = z;
    a->st.facing = facing;
    a->st.moveDir = moveDir;
    // The model is moved along with the actor, so that it does not stay where the play-ahead left
    // it.
    if (ch->model != nullptr)
        mdlSetPosition(ch->model, zqVec4{x, a->st.pos[1], z, 1.0f});
    ch->f.baseAngle = facing;
    ch->f.angle = facing;
    ch->readBackPlayer(snapshot, static_cast<std::uint32_t>(size), false);
}

void poseTrio(DemoPlayer* a)
{
    plAiSense(a, 1);
    demoStartMotion(2479, a, 0.0f);
    const float x = a->st.pos[0], z = a->st.pos[2];
    std::uint16_t facing = 0;
    bool mirror = false;
    // The facing depends on the quarter of the pitch: 247.5 or 112.5 degrees for x >= 0, 292.5 or
    // 67.5 for x < 0, the first of each for z >= 0. The motion is mirrored where x and z have the
    // same sign, zero counting as positive.
    if (x >= 0.0f)
        z >= 0.0f ? (facing = 0xB000, mirror = true) : (facing = 20480, mirror = false);
    else
        z >= 0.0f ? (facing = 0xD000, mirror = false) : (facing = 0x3000, mirror = true);
    a->st.facing = facing;
    a->st.moveDir = facing;
    setMirror(a, mirror);
    a->st.contactState = 255;
    enter71(a, 8);
    // One helper of the trio: wordB is the motion he changes to after his run, the next three
    // place him relative to the focus player, and n is half the focus motion's frame at which he
    // changes.
    struct Mate {
        std::uint16_t wordB;
        float side, forward, degrees;
        std::int32_t n;
    };
    // Twice n must agree with the frames tested in demoRestartPoseStep: 2 * 4 = 8 for motion 2478
    // and 2 * 22 = 44 for 2480.
    static constexpr Mate kMates[2] = {{2478, 6.282f, 2.667f, -105.0f, 4}, {2480, 12.373f, 7.007f, -115.0f, 22}};
    for (std::uint32_t i = 0; i < 2; ++i) {
        DemoPlayer* t = teamMate(a, i);
        if (t == nullptr)
            continue;
        const Mate& k = kMates[i];
        t->st.contactState = 255;
        setMirror(t, mirror);
        // Kept for demoRestartPoseStep, which reads it back to know which motion ends this
        // player's run.
        t->demo.words[1] = k.wordB;
        t->st.speed = 4352;
        demoActorOffsetTarget(t, a, k.side, k.forward, k.degrees, 0, mirror);
        if (t->anime != nullptr)
            t->anime->startMotionAt(1336, 10.0f, mirror, 3.0f, 2);
        // Back along his way by the frames of his run the motion's lead-in
        // takes at his play speed.
        const float speed = t->anime != nullptr && t->anime->f.frameStep > 0.0f ? t->anime->f.frameStep : 1.0f;
        // At a play speed of 1 the second helper gets 44 frames, at 2 only 22, since the focus
        // motion's frames then pass twice as fast.
        const float frames = 2.0f * static_cast<float>(k.n) / speed;
        // At 60 frames a second this is 4352 / 60 = 72.5 units, so 44 frames put him about 3191
        // units back. A frame rate of zero falls back to 60 to avoid the division by zero.
        const float perFrame = static_cast<float>(t->st.speed) / static_cast<float>(demoFrameRate() > 0 ? demoFrameRate() : 60);
        t->st.pos[0] -= frames * perFrame * static_cast<float>(gameAngleX(t->st.moveDir, 256)) / 256.0f;
        t->st.pos[2] -= frames * perFrame * static_cast<float>(gameAngleZ(t->st.moveDir, 256)) / 256.0f;
        enter71(t, 8);
    }
    playAheadAndRestore(a);
}

void posePair(DemoPlayer* a)
{
    plAiSense(a, 1);
    // Starting at frame 126 with one loop owed makes the motion run to its end and begin again
    // before demoRestartPoseStep lets it go on to 2277.
    demoStartMotion(1487, a, 126.0f);
    a->loopCount = 1;
    a->st.contactState = 255;
    enter71(a, 9);
    // With no team-mate found the focus player does his part alone.
    if (DemoPlayer* t = teamMate(a, 0)) {
        t->st.contactState = 255;
        setMirror(t, mirrorOf(a));
        demoActorOffsetTarget(t, a, 0.351f, -11.401f, 0.0f, 0, mirrorOf(a));
        demoStartMotion(2278, t, 0.0f);
        enter71(t, 9);
    }
}

}  // namespace

void demoRestartPose(DemoPlayer* focus, std::uint8_t kind)
{
    if (focus == nullptr || kind == 8)
        return;
    // The restart scene's loadStep comes here for kinds 4, 5 and 6, so there the last branch
    // serves kind 4.
    if (kind == 5)
        poseTrio(focus);
    else if (kind == 6)
        posePair(focus);
    else
        poseTaker(focus);
}

void demoRestartPoseStep(DemoPlayer* a)
{
    demoActorTurnStep(a);
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    const std::int32_t motion = ch->f.motionId;
    const float frame = ch->currentFrame();
    switch (a->st.subState) {
    case 7:
        // The ball follows the hand only up to these frames; from then on this step leaves its
        // position and state alone.
        if ((motion == 2309 && frame < 88.0f) || (motion == 2310 && frame < 116.0f)) {
            Manager* m = Manager::current();
            if (m != nullptr && m->ball != nullptr) {
                float p[3] = {};
                demoMotionHandPoint(a, motion, frame, a->st.facing, ch->f.mirror != 0, p);
                m->ball->pos[0] = p[0];
                m->ball->pos[1] = p[1];
                m->ball->pos[2] = p[2];
                m->ball->state = 5;
            }
        }
        break;
    case 8: {
        ch->loopMotion();
        // Only the helpers still running go further; the focus player's 2479 and a helper's final
        // motion just loop.
        if (motion != 1336)
            break;
        demoManager* dm = demoManager::instance();
        const Player* f = dm != nullptr && dm->castList != nullptr && dm->focusSlot < kGameSlots
                              ? dm->castList->cast[dm->focusSlot]
                              : nullptr;
        if (f == nullptr || motionOf(f) != 2479)
            break;
        const std::uint16_t b = a->demo.words[1];
        // The focus player's frame is the shared clock. Testing >= tolerates skipped frames, and
        // the change happens once because the motion is then no longer 1336.
        if ((b == 2478 && frameOf(f) >= 8.0f) || (b == 2480 && frameOf(f) >= 44.0f))
            startBlend8(a, b);
        break;
    }
    case 9: {
        if (motion == 1487) {
            const anmMotion* rec = anmArcEntry(1487);
            const float loop = rec != nullptr ? static_cast<float>(rec->rangeEnd()) : 0.0f;
            // A missing record gives loop = 0 and fails this test, so rec is not null when its
            // start frame is read. On the first pass frame 128 is ignored because loopCount is
            // still 1; after the rewind it is 0 and frame 128 starts 2277.
            if (a->loopCount > 0 && loop > 0.0f && ch->isAtFrame(loop - 1.0f)) {
                ch->setFrame(static_cast<float>(rec->startFrame()));
                --a->loopCount;
            } else if (a->loopCount == 0 && ch->isAtFrame(128.0f)) {
                demoStartMotion(2277, a, 0.0f);
            }
        } else if ((motion == 2277 || motion == 2278) && ch->isFinished()) {
            // Both players of the pair end here, the focus player from 2277 and his mate from
            // 2278. Each gets his restart place as target, and sub-state 4 takes him out of the
            // poses handled by this switch.
            demoActorRestartSourceMotion(a);
            demoRestartTarget(a);
            demoActorResetMove(a, 3);
            a->demo.flags |= 0x01;
            a->st.subState = 4;
        }
        break;
    }
    default: break;
    }
}

}  // namespace game
