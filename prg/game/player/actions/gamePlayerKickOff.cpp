// Action 43, the kick-off: the taker waits for the referee's permission,
// plays the ball sideways to his partner and runs off; the partner waits
// for play to be on and goes for the ball; everyone else waits in his own
// half until open play.
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// The computer's press, 0x4000, lies inside this mask, so a person's kick and the computer's pass
// the same test in state 17.
constexpr std::uint32_t kPassOrShoot = 0xF000;

// The blend is chosen by the motion being left, not the one being started: an id of 2230 or more
// gives 1.0 and 0, a lower one 3.0 and 2. The mirror side is kept.
void startDefaultBlend(gameAnime* c, std::int32_t motion)
{
    if (c == nullptr)
        return;
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(motion, 0.0f, c->f.mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
}

float keyFrameOf(std::int32_t motion)
{
    // A motion without an entry gives 0, so the caller's test for being past the key frame holds
    // as soon as the motion has moved on at all.
    const anmMotion* rec = anmArcEntry(static_cast<std::uint32_t>(motion));
    return rec != nullptr ? static_cast<float>(rec->keyFrame()) : 0.0f;
}

std::uint8_t waitCount(std::uint32_t fps)
{
    // The remainder 0 to 2 plus 2 makes a wait of 2, 3 or 4 seconds in frames: 120, 180 or 240 at
    // 60 fps. The result is a byte, so fps has to stay below 64 for the longest wait to fit.
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(gameCrtRand()) % 3u + 2u) * fps);
}

// A waiting motion that ends starts again with a fresh wait.
void loopWait(Player& p, std::int32_t waiting, std::int32_t idle, std::uint32_t fps)
{
    gameAnime* c = p.anime;
    if (c == nullptr)
        return;
    if (c->f.motionId == waiting && p.st.waitTimer == 0) {
        startDefaultBlend(c, idle);
        c->setBlend(4, 2);
    } else if (c->f.motionId == idle && c->isFinished()) {
        plMotionReplay(c);
        c->setBlend(4, 2);
        p.st.waitTimer = waitCount(fps);
    }
}

}  // namespace

// The taker goes through states 17, 33, 20, 18 and 19 and ends in action 7. State 32 waits for
// open play and state 0 for phase 0.
void Player::actKickOff()
{
    MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (s == nullptr || m == nullptr)
        return;
    const std::uint32_t fps = gameFps();
    RestartState& r = s->restart.state;
    setHeadLook(0);
    switch (st.subState) {
    case 0:
        setHeadLook(5);
        if (anime != nullptr)
            anime->loopMotion();
        loopWait(*this, 2035, 2036, fps);
        if (m->phase == 0) {
            if (anime != nullptr)
                anime->stopBlend();
            setAction(7, 0);
        }
        return;
    case 17: {
        loopWait(*this, 1989, 2021, fps);
        // The count runs before permission is given too, so a computer's player whose 1.5 s are
        // already over passes on the first permitted frame.
        ++s->restart.waitFrames;
        const bool owner = isSyncOwner();
        // The computer passes after 1.5 s. Its press is decided afresh each
        // frame: a set-up that starts the wait again (the kick-off waits on
        // the camera's data) must not find an old press still held.
        if (owner && st.controlKind != 0)
            st.buttonInput = s->restart.waitFrames > 3 * fps / 2 ? 0x4000 : 0;
        // At 60 fps the computer's limit is 90, so its press first shows on frame 91. The press
        // just posts the event and moves on to 33; the ball is not touched yet.
        if (r.kickAllowed != 0 && owner && ((st.buttonInput | st.stickInput) & kPassOrShoot) != 0) {
            gamePostRestartEvent();
            st.subState = 33;
        }
        return;
    }
    case 33:
        if (r.kickTaken != 0)
            st.subState = 20;
        return;
    case 20:
        // Outside camera mode 5 the fade has to start first. If it can't, the state stays 20 and
        // the next frame tries again.
        if (m->camera == nullptr || m->camera->getMode() != 5) {
            if (!gameFadeStart(2, m, 0.5f))
                return;
            gameFadeSetParam(0.1f);
            gameResumeAfterKickOff(m);
        }
        // Motion and contact state are set before the fall-through, because state 18 steps this
        // motion in the same frame.
        if (anime != nullptr)
            anime->startMotionAt(1984, 0.0f, anime->f.mirror != 0, 0.0f, 0);
        st.contactState = 0;
        st.subState = 18;
        postSyncEvent(2);
        [[fallthrough]];
    case 18: {
        setEyeLook(0);
        if (anime != nullptr && anime->isAtKeyFrame() && m->ball != nullptr) {
            Ball& b = *m->ball;
            b.spin = 1280;
            b.curl = 0;
            // 0x3800 is 78.75 degrees of a 65536-unit turn, so the ball goes almost square but
            // still slightly forward of baseFacing.
            b.launch(this, static_cast<std::uint16_t>(st.baseFacing + 0x3800), 5120, 0.0f, true);
            b.state = 4;
            // The players' AI records the touch as the kick-off pass.
            m->state.aiDecision.setKickOff();
            setBallTouchTiming(this);
            b.setLastToucher(12);
            gameTeamWorkSet(static_cast<float>(gameScaleFrames(4)));
            postBallSyncEvent(1);
            gameEventRequest end;
            gameEventBuildHeader(&end, m->localPeer, 6);
            end.tag = 1;
            zqEventPostCopy(end);
            const std::uint8_t partner = gameRestartTaker(1);
            const std::uint8_t slot = gameRestartSlotOfId(partner);
            if (m->cursors != nullptr && slot >= 1 && slot <= 22)
                m->cursors->request(m->getPlayerRef(slot), 1);
            if (Player* ref = m->getPlayerRef(0); ref != nullptr && ref->anime != nullptr) {
                // The 16-bit cast wraps the difference, so one comparison tells on which side the
                // kick direction lies. The mirror is set first because the start below passes it
                // on.
                ref->anime->f.mirror = static_cast<std::uint16_t>(st.baseFacing - ref->st.facing) <= 0x8000 ? 1 : 0;
                ref->anime->startMotionAt(1991, 0.0f, ref->anime->f.mirror != 0, 6.0f, 2);
                ref->st.turnRate = static_cast<std::int16_t>(ref->turnPerFrame(90));
                ref->st.subState = 52;
            }
        }
        stepMotion();
        // Until the key frame is passed he keeps his facing; after it he turns by up to 640 units,
        // about 3.5 degrees, a frame and picks up speed.
        if (anime != nullptr && anime->currentFrame() > keyFrameOf(anime->f.motionId)) {
            st.facing = plTurnToward(st.baseFacing, st.facing, 640);
            st.moveDir = st.baseFacing;
            accelerate(6400, st.speedPenalty + 32);
        }
        if (anime != nullptr && anime->isFinished()) {
            st.heldFacing = st.moveDir;
            plMotionReplayBlend(anime);
            st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(32));
            st.subState = 19;
        }
        return;
    }
    case 19:
        setEyeLook(2);
        updateLocomotion(st.moveDir, st.ballAngle, 4864, 1024);
        if (st.waitTimer == 0) {
            // The target lies a further 32 scaled frames along the present velocity and is stored
            // before the action changes.
            const float n = static_cast<float>(gameScaleFrames(32));
            st.targetX = st.pos[0] + st.vel[0] * n;
            st.targetZ = st.pos[2] + st.vel[2] * n;
            setAction(7, 0);
        }
        return;
    case 32:
        if (anime != nullptr && anime->f.motionId == 1993 && anime->isFinished()) {
            if (specialWait() == 3) {
                anime->setFrame(0.0f);
                specialWait() = 0;
            } else {
                anime->setFrame(0.0f);
                ++specialWait();
            }
        }
        if (gameIsPlayOn()) {
            // The id test keeps motion 447 from being started afresh on each frame of open play.
            if (anime != nullptr && anime->f.motionId != 447) {
                startDefaultBlend(anime, 447);
                anime->setBlend(8, 2);
            }
            if (decideGoForBall() != 0)
                postSyncEvent(2);
        }
        return;
    default: return;
    }
}

}  // namespace game
