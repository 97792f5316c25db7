// The free-kick taker (action 48): the aim and the choice of kick, the
// decision published to every machine, the run-up and the kick (a shot, a
// lofted kick or cross, or a ground pass), the two-man free kick with its
// partner's tap and dummy run, and the quick free kick taken before the
// set-up is over. The goal-kick and corner set-ups reach the same kick
// steps.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/system/utility/sysRandom.h"

// A step machine in runFreeKick carries a set-piece taker, and where there is one his partner,
// from aiming to the struck ball, one update at a time, with subState as the program counter. The
// chosen kick, aim, power and direction are kept on the player between updates, and the kick and
// aim words also serve as the x and z of a pass target. The two men of a two-man kick drive each
// other by writing the other's subState and wait timer. Helpers pick a motion, match its contact
// frame to the ball and post the event that ends the restart. The quick free kick enters through
// its own steps and shares the pass-target helpers.
std::int32_t gameComLevelSetting();
std::int32_t gameFreeKickShotMotionOf(game::Player* p);

namespace game {
std::int32_t gameFreeKickShotMotion(Player* p);
std::int32_t gameSetPiecePassMotion(Player* p);
std::int32_t gameSetPieceLoftMotion(Player* p);
}  // namespace game

// The kick is made: the restart ends (game event 6), as every restart
// taker's kick ends it.
void gameSetPiecePostKickNotice()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    // Tag 1 goes with event 6 under the local peer's header. The struck, missed and partner-played
    // endings in this file all come through here, so a change to the event affects all of them.
    gameEventRequest end;
    gameEventBuildHeader(&end, m->localPeer, 6);
    end.tag = 1;
    zqEventPostCopy(end);
}

namespace game {

namespace {

using namespace plsp;

constexpr float kGoalX = 13465.0f;

inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
// Ability values up to 50 count as 0 and the rest are doubled: 75 gives 50 and 99 gives 98.
inline std::int32_t scale50(std::int32_t v) { return v <= 50 ? 0 : (v - 50) * 2; }

std::uint8_t restartType()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartType : 0;
}
std::uint8_t restartKind()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? s->restartKind : 0;
}
bool isFreeKick() { return restartType() == kRestartFreeKick; }
std::uint8_t takerMode() { return gameSetPieceByte(kSetPieceTakerMode); }

void startDefault(gameAnime* c, std::int32_t motion, float frame, bool mirrored)
{
    if (c == nullptr)
        return;
    // The motion being left decides the last two start values, so its id has to be read before
    // startMotionAt replaces it. Callers may pass a null anime, which makes the call do nothing.
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(motion, frame, mirrored, late ? 1.0f : 3.0f, late ? 0 : 2);
}

void cameraMode(std::int32_t mode)
{
    Manager* m = Manager::current();
    // The mode is set only when it differs, which lets steps ask for the same camera on every
    // update without setting it again.
    if (m != nullptr && m->camera != nullptr && m->camera->getMode() != mode)
        m->camera->setMode(mode);
}

// The restart tables name players by id, so the id is turned into a slot first; a slot outside 1
// to 22 gives null and callers must test for it.
Player* playerOfId(std::uint8_t id)
{
    const std::uint8_t slot = gameRestartSlotOfId(id);
    return slot >= 1 && slot <= 22 ? plcPlayerAt(slot) : nullptr;
}

// Slots 1 to 11 face the keeper in slot 12, and any other slot gets slot 1.
Player* opposingKeeper(const Player& p) { return plcPlayerAt(p.st.slot >= 1 && p.st.slot <= 11 ? 12 : 1); }

void loop(Player& p)
{
    if (p.anime != nullptr)
        p.anime->loopMotion();
    p.updateMotionSpeed();
}

void look(Player& p, std::int32_t head, std::int32_t eye)
{
    p.setHeadLook(head);
    p.setEyeLook(eye);
}

std::int32_t motionKey(const Player& p)
{
    const std::int32_t k = plMotionKey(p.anime);
    return k;
}

std::int32_t frameNow(const Player& p) { return plMotionFrame(p.anime); }

// The kick clock of every match actor.
void clocksSet(float v) { gameTeamWorkSet(v); }
void clocksAdd(float v) { gameTeamWorkAdd(v); }

float dist(float ax, float az, float bx, float bz) { return std::sqrt(gameSquaredDistance(ax, az, bx, bz)); }

// Direction a of a shot: from the ball 16 frames ahead to the aim point
// with two takers, the aim of a person, the computer's aim point.
std::uint16_t shotDirection(Player& p)
{
    if (takerMode() == 1 || takerMode() == 2) {
        // With two takers the ball may already be rolling from the partner's tap, so the shot is
        // aimed from where the ball will be rather than from where it is.
        const plBallPathPoint b = plBallPathAt(plcT(16));
        return plAngleBetween(b.x, b.z, p.st.targetX, p.st.targetZ);
    }
    return p.st.controlKind == 0 ? u16(aim(p)) : aimPointAngle(p);
}

// A lofted kick whose motion is over (or left) with the ball still lying
// dead never met it. Nobody else will take the kick (a partner stands by
// for it), so the restart ends here as a struck kick ends it, and the ball
// is played from where it lies.
void endMissedKick()
{
    const Ball* b = plMatchBall();
    // The play-on test keeps the end event from being posted for a restart that is already over,
    // and the speed test leaves a struck ball alone.
    if (b != nullptr && b->speed == 0 && !gameIsPlayOn())
        gameSetPiecePostKickNotice();
}

// Times the current motion so that its contact frame k meets the ball,
// turning the facing toward `to` over the frames left. The timing is asked
// for frame k itself: the ball lies still, and the re-timing of a running
// touch motion measures the travel still to come up to that frame (asked
// for the frames left, it measured the travel back to an earlier frame,
// none, and the taker stood while his foot swung at the air).
void retimeToGoal(Player& p, std::int32_t k)
{
    const float gx = static_cast<float>(p.st.attackDir) * kGoalX;
    const std::uint16_t to = p.angleToPoint(gx, 0.0f);
    // The turn is spread over the updates still to come before k, which
    // are not the motion's frames when it plays at another step.
    const float step = p.anime != nullptr ? p.anime->f.frameStep : 1.0f;
    // At least 1, because at or past frame k the count could reach zero and it is the divisor of
    // the turn below.
    const std::int32_t left = std::max(1, plMotionFrameCount(k - frameNow(p), step));
    p.setMotionToBallFrame(to, k, k);
    // The cast to 16 signed bits picks the shorter way round: from facing 0xF000 to 0x1000 the
    // difference is +0x2000, which over 16 updates is 512 per update.
    p.st.turnRate = static_cast<std::int16_t>(static_cast<std::int16_t>(u16(to - p.st.facing)) / left);
}

// The run-up speed's per-frame step value (see runFreeKick).
float runUpStepValue()
{
    const MatchState* s = gameMatch();
    // 256 is used without a running clock, so the speed formulas never multiply by zero.
    return s != nullptr && s->clock.unitsPerFrame > 0.0f ? s->clock.unitsPerFrame : 256.0f;
}

// The run-up and shot motions that need no choice of their own.
bool inList(std::int32_t m, std::initializer_list<std::int32_t> l) { return std::find(l.begin(), l.end(), m) != l.end(); }

// The taker and partner of a two-man free kick.
Player* partnerOf() { return playerOfId(gameRestartTaker(1)); }
Player* takerOf() { return playerOfId(gameRestartTaker(0)); }

// The partner of a two-man free kick stands at the ball in the free-kick
// action until the taker's routine moves him; only a touch of the ball
// (a trap, then his own play) takes him out of it before then. The ball is
// then in play: the restart ends, and the taker gives up his routine
// instead of waiting for a partner who will never run or tap.
bool partnerPlayedTheBall(Player& taker)
{
    Player* q = partnerOf();
    // This holds only for the man listed as first taker while a different partner has left action
    // 48. On true the taker's action has already been changed, so the caller must leave its step
    // at once.
    if (q == nullptr || q == &taker || q->st.action == 48 || takerOf() != &taker)
        return false;
    gameSetPiecePostKickNotice();
    look(taker, 1, 1);
    taker.setAction(1, 0);
    return true;
}

// The action code written directly: the step count is cleared on a change.
void setActionCode(Player& p, std::uint8_t action, std::uint16_t sub)
{
    // This bypasses setAction, so nothing but the action, its sub-step and, on a change, the step
    // counter is touched. Motion, speed and aim carry on into the new action.
    if (p.st.action != action)
        p.st.actionStep = 0;
    p.st.action = action;
    p.st.subState = sub;
}

}  // namespace

void Player::actFreeKick()
{
    // The highlight store counts the frames from the free kick on while the
    // ball is still the kick's (a scene kept meanwhile is a free kick's).
    if (HighlightDataManager* h = gameHighlightStore(Manager::current()))
        h->freeKickCount = 1;
    runFreeKick();
}

// The per-frame step value the run-up speed is scaled by is the match
// clock's units per frame (256 at 60 frames a second), as the timing of a
// motion to the ball uses: the motion distance counts frames in 256ths, so
// with the plain frame factor the needed speed came out 256 times too slow
// and the taker of a lofted kick never reached the ball.
void Player::runFreeKick()
{
    MatchState* s = gameMatch();
    Manager* m = Manager::current();
    Ball* ball = plMatchBall();
    // Without match, manager or ball the update is dropped whole and subState stays as it is.
    if (s == nullptr || m == nullptr || ball == nullptr)
        return;
    const std::uint32_t fps = gameFps();
    // Before the step: the ball point 4 frames ahead and the ball angle.
    {
        const plBallPathPoint b4 = plBallPathAt(plcT(4));
        m->actors.ballResultPoint[0] = b4.x;
        m->actors.ballResultPoint[2] = b4.z;
        storeBallTarget();
        // The angle is refreshed before the switch because the lofted run-up measures its kick
        // direction and approach against it.
        st.ballAngle = angleToPoint(ball->pos[0], ball->pos[2]);
    }
    // Steps set this to ask for the power display. It is judged once after the switch, so a step
    // that returns early skips both the display and the closing sync event.
    bool gauge = false;
    const bool person = st.controlKind == 0;
    const std::uint8_t side = plcSideIndex(*this);

    // The usual path is 1 aim, 55 charge and publish, 71 wait, 72 share out the roles, 2 start the
    // run-up. From there a shot goes 7 then 8, a lofted kick 16 then 17, a pass 32 or 33, and the
    // special approach 6. Steps 54 to 63 serve the two men of a two-man kick, and 67, 69, 70 and
    // 73 the quick one.
    switch (st.subState) {
    // ---------------------------------------------------------------- aiming
    case 1: {
        look(*this, 5, 1);
        s->restart.ballPlayers[side][0] = st.slot;
        // The computer's taker does not even count waiting time while either input hold is set; a
        // person's aiming goes on.
        if (!person && (s->clock.inputHoldA != 0 || s->clock.inputHoldB != 0))
            break;
        ++s->restart.waitFrames;
        if (person) {
            std::int32_t a = aim(*this);
            if ((st.stickInput & 0x80) != 0)
                a += 32;
            if ((st.stickInput & 0x20) != 0)
                a -= 32;
            // The offset from kickDir is taken as a signed 16-bit value so that it survives the
            // wrap at 0. It is held to 0x1800 each way, about 34 degrees, and at 32 units an
            // update the limit is reached after 192 updates from the centre.
            const auto off = static_cast<std::int16_t>(u16(a) - kickDir(*this));
            aim(*this) = u16(kickDir(*this) + std::clamp<std::int32_t>(off, -0x1800, 0x1800));
        }
        loop(*this);
        // Aiming and looping run on every machine, but only the sync owner goes on to decide, and
        // only once the kick is allowed.
        if (s->restart.state.kickAllowed == 0 || !isSyncOwner())
            break;
        if (!person) {
            // The computer lets one and a half seconds pass before it decides, 90 counted frames
            // at 60 a second.
            if (s->restart.waitFrames < 3 * fps / 2)
                break;
            decideSetPieceKick();
        }
        if (runUpStep(*this) > 0)
            --runUpStep(*this);
        // Power starts again from 8 and the old choice is cleared before asking, so nothing from
        // an earlier pass through this step leaks into the new kick.
        st.kickPower = 8;
        setPieceKick = 0;
        const std::int32_t c = chooseSetPieceKick();
        // The returned code is not the setPieceKick number: 2 prepares a shot here, while later
        // steps know the shot as setPieceKick 4.
        switch (c) {
        case 2:
            if (!person)
                aimFreeKickShot();
            else
                prepareFreeKickShot();
            st.subState = 55;
            break;
        case 3:
            if (!person) {
                const float gx = static_cast<float>(st.attackDir) * kGoalX;
                // Within 8192 units of the goal the computer aims at a point on the pitch's centre
                // line, 10649 out toward that goal. Further away it aims at its target player, and
                // with no valid target the aim stays as it was.
                if (gameSquaredDistance(ball->pos[0], ball->pos[2], gx, 0.0f) < 8192.0f * 8192.0f)
                    aim(*this) = angleToPoint(static_cast<float>(st.attackDir) * 10649.0f, 0.0f);
                else if (Player* t = st.targetSlot >= 1 && st.targetSlot <= 22 ? plcPlayerAt(st.targetSlot) : nullptr)
                    aim(*this) = angleToPoint(t->st.pos[0], t->st.pos[2]);
                loftDir = u16(aim(*this));
            }
            st.subState = 55;
            break;
        case 0:
        case 1:
        case 5:
        case 6:
        case 7:
            st.subState = 55;
            break;
        default:
            // Nothing chosen: the kick is asked again next frame.
            setPieceKick = 0;
            break;
        }
        break;
    }
    case 55: {
        look(*this, 0, 2);
        loop(*this);
        if (person) {
            gauge = true;
            // A person stays in this step until the charging reports that it is done; the
            // computer's power is already settled and passes straight through.
            if (!chargeSetPieceKick())
                break;
        }
        gameEventWordsRequest r;
        gameMakeFreeKickDecidedRequest(&r, m->localPeer);
        const std::uint8_t kind = kickKind(*this);
        // The lofted direction is sent for kicks 1 and 2 and the pass direction for kick 1;
        // otherwise they go out as 0.
        gameFreeKickDecidedFill(&r, st.stickInput, static_cast<std::uint32_t>(setPieceKick),
                                setPieceKick == 1 || setPieceKick == 2 ? loftDir : 0, u16(aim(*this)),
                                setPieceKick == 1 ? passDir : 0, kind, st.kickPower);
        gamePostEventRequest48(r);
        st.subState = 71;
        break;
    }
    case 71:
        // The step does nothing but keep a person's power display up; it waits for subState to be
        // changed after the posted decision.
        gauge = person;
        break;
    case 72: {
        look(*this, 0, 2);
        loop(*this);
        if (person)
            gameFreeKickAimPoint(this);
        cameraMode(10);
        // A run-up is allowed by default. Only the swap of takers below takes it back, and step 2
        // then starts a standing kick instead.
        gameSetSetPieceByte(kSetPieceRunUpOk, 1);
        Player* q = partnerOf();
        const std::uint8_t mode = takerMode();
        // A lone taker, or any restart other than a free kick, has no roles to share out and goes
        // straight to the kick.
        if (!isFreeKick() || (mode != 1 && mode != 2) || q == nullptr) {
            st.subState = 2;
            break;
        }
        if (partnerPlayedTheBall(*this))
            break;
        const std::uint8_t kind = kickKind(*this);
        // Kind 13 makes the partner tap the ball first. The power moves over to him, both wait
        // timers are cleared, and the taker either begins his style 2 approach or waits in step 59
        // for the tap to release him.
        if (kind == 13) {
            setPieceKick = 0;
            q->st.kickPower = st.kickPower;
            st.kickPower = 0;
            q->st.waitTimer = 0;
            st.waitTimer = 0;
            if (q->st.action != 48)
                q->setAction(48, 61);
            // Written in either case, since a partner already in action 48 does not go through
            // setAction.
            q->st.subState = 61;
            if (kickStyle == 2)
                startStyle2RunUp();
            else
                st.subState = 59;
        } else if ((setPieceKick == 1 || setPieceKick == 2) && kind != 4 && kind != 8 &&
                   (st.stickInput & 0x400) != 0) {
            // The two exchange places in the restart record. This man then stands in 57, and with
            // the run-up flag cleared the new taker kicks from a stand.
            gameRestartSwapTakers();
            startDefault(anime, 447, 0.0f, anime != nullptr && anime->f.mirror != 0);
            if (anime != nullptr)
                anime->setBlend(4, 2);
            st.speed = 0;
            gameSetSetPieceByte(kSetPieceRunUpOk, 0);
            st.subState = 57;
        } else {
            const bool tap = kickStyle == 2 || mode == 2;
            const std::int32_t motion = tap ? 1944 : 1947;
            const bool turnLeft = u16(q->angleToPoint(st.pos[0], st.pos[2]) - q->st.facing) <= 0x8000;
            startDefault(q->anime, motion, 0.0f, motion == 1947 && turnLeft);
            // Style 2 implies the tap motion, so its partner waits 40 + 10 = 50 frames. Mode 2
            // without style 2 waits 10, and motion 1947 starts at once. The scaled count is capped
            // at 255 to fit the byte timer.
            std::int32_t wait = kickStyle == 2 ? 40 : 0;
            if (motion == 1944)
                wait += 10;
            q->st.waitTimer = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, gameScaleFrames(static_cast<std::uint32_t>(wait))));
            q->st.motionSpeed = 0;
            q->st.speed = 0;
            if (q->st.action != 48)
                q->setAction(48, 62);
            q->st.subState = 62;
            // With motion 1944 the taker carries on immediately; with 1947 he stays in 59 until
            // the partner's own step 62 moves him on.
            st.subState = tap ? 2 : 59;
        }
        break;
    }
    case 2: {
        look(*this, 0, 2);
        cameraMode(10);
        gauge = true;
        s->restart.waitFrames = 0;
        st.speed = 0;
        // The mirror flag is set to the strong foot before it is read below, so the motion picked
        // from here is played on that foot.
        if (anime != nullptr)
            anime->f.mirror = static_cast<std::uint16_t>(plcStrongFoot(*this));
        const bool runUp = gameSetPieceByte(kSetPieceRunUpOk) != 0;
        const bool mirrored = anime != nullptr && anime->f.mirror != 0;
        // Style 2 has its own approach for everything but the pass, which always uses the pass
        // motions.
        if (kickStyle == 2 && setPieceKick != 1) {
            startStyle2RunUp();
            break;
        }
        switch (setPieceKick) {
        case 1:
            // 32 is the pass that waits for the ball to come into reach. A run-up motion of
            // contact kind 5 or 6 carries its own contact frame, so it goes to 33, where the ball
            // is played at that frame.
            st.subState = 32;
            if (runUp) {
                startDefault(anime, gameSetPiecePassMotion(this), 0.0f, mirrored);
                if (anime != nullptr)
                    anime->setBlend(8, 2);
                const std::int32_t ck = plMotionContactKind(anime);
                if (ck == 5 || ck == 6)
                    st.subState = 33;
            }
            break;
        case 2:
        case 3:
            // With a run-up he goes to 16, which still has to fit a kick to the ball. A standing
            // kick is already the kick motion, so that step is skipped and 17 follows.
            if (runUp) {
                startDefault(anime, kickKind(*this) == 4 ? gameSetPiecePassMotion(this) : gameSetPieceLoftMotion(this),
                             0.0f, mirrored);
                if (anime != nullptr)
                    anime->setBlend(8, 2);
                st.subState = 16;
            } else {
                startStandingKick();
                // His kick from a stand turns toward the kick's direction,
                // not a turn target left from his walk to the spot.
                st.wantDir = kickDir(*this);
                st.subState = 17;
            }
            break;
        case 4:
            if (runUp) {
                startDefault(anime, gameFreeKickShotMotion(this), 0.0f, mirrored);
                if (anime != nullptr)
                    anime->setBlend(8, 2);
                st.subState = 7;
            } else {
                startStandingKick();
                st.wantDir = kickDir(*this);
                st.subState = 8;
            }
            break;
        default:
            // No kick chosen: the approach takes him to the ball.
            startStyle2RunUp();
            break;
        }
        break;
    }
    // ---------------------------------------------------------------- run-up and kick
    case 6: {
        if (endSetPiecePractice())
            return;
        chooseSetPieceKick();
        chargeSetPieceKick();
        turnSetPieceAim();
        gauge = true;
        const std::int32_t motion = plMotionId(anime);
        if (isFreeKick() && (takerMode() == 1 || takerMode() == 2) && kickKind(*this) == 13) {
            // The further he is from the tapped ball, the further ahead he aims: at 1024 units the
            // lead is 3 * 4 = 12 frames before scaling to the frame rate.
            const std::int32_t n = 3 * (st.ballDist / 256);
            const plBallPathPoint b = plBallPathAt(static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(std::max(0, n)))));
            kickDir(*this) = angleToPoint(b.x, b.z);
        }
        bool handedOver = false;
        if (motion == 1957) {
            // From frame 120 motion 1957 gives way to 854 with the mirroring reversed. handedOver
            // stays false in that update and turns true in the next, when 1957 is no longer
            // playing.
            if (frameNow(*this) >= 120 && anime != nullptr) {
                startDefault(anime, 854, 20.0f, anime->f.mirror == 0);
                anime->setBlend(4, 2);
            }
        } else {
            handedOver = true;
        }
        stepSetPieceApproach();
        const std::int32_t f = frameNow(*this);
        switch (setPieceKick) {
        case 0:
            // With no kick chosen by the time he is within 768 units, he leaves the set piece for
            // action 27. The return is needed because the rest of the update belongs to action 48.
            if (st.ballDist < 768) {
                setAction(27, 0);
                postSyncEvent(3);
                return;
            }
            break;
        case 2:
            if (handedOver) {
                setActionCode(*this, 8, 8);
            } else if (f >= 140) {
                cameraMode(10);
                const std::int32_t F = plcT(16);
                if (!person && st.targetSlot >= 1 && st.targetSlot <= 22)
                    if (Player* t = plcPlayerAt(st.targetSlot))
                        st.kickPower = static_cast<std::uint8_t>(std::min<std::int32_t>(
                            255, static_cast<std::int32_t>(dist(st.pos[0], st.pos[2], t->st.pos[0], t->st.pos[2])) * 8 / 1024));
                const std::uint16_t f0 = st.facing;
                startDefault(anime, 201, 0.0f, anime != nullptr && anime->f.mirror != 0);
                if (anime != nullptr)
                    anime->setBlend(8, 2);
                setMotionToBallFrame(st.facing, 16, F);
                kickDir(*this) = st.facing;
                st.turnRate = static_cast<std::int16_t>(static_cast<std::int16_t>(u16(st.facing - f0)) / std::max(1, F));
                st.subState = 17;
            }
            break;
        case 4:
            if (handedOver) {
                setActionCode(*this, 4, 1);
            } else if (f >= 140) {
                const std::int32_t F = plcT(16);
                cameraMode(10);
                startDefault(anime, 238, 0.0f, anime != nullptr && anime->f.mirror != 0);
                if (anime != nullptr)
                    anime->setBlend(4, 2);
                setMotionToBallFrame(st.facing, 16, F);
                st.motionSpeed = st.speed;
                const bool mirrored = anime != nullptr && anime->f.mirror != 0;
                if ((!mirrored && (st.stickInput & 0x20) != 0) || (mirrored && (st.stickInput & 0x80) != 0)) {
                    const float* cp = plcContactPoint();
                    const std::uint16_t side90 = u16(st.facing + ((st.stickInput & 0x20) != 0 ? -0x4000 : 0x4000));
                    const float cx = cp[0] + static_cast<float>(gameAngleX(side90, 24));
                    const float cz = cp[2] + static_cast<float>(gameAngleZ(side90, 24));
                    st.moveDir = plAngleBetween(cx, cz, ball->pos[0], ball->pos[2]);
                }
                kickDir(*this) = st.facing;
                st.subState = 8;
            }
            break;
        default:
            if (handedOver) {
                cameraMode(10);
                st.subState = 32;
            } else if (f >= plMotionRelease(anime) && plMotionRelease(anime) > 0 && anime != nullptr) {
                startDefault(anime, 854, 20.0f, anime->f.mirror != 0);
                anime->setBlend(4, 2);
                cameraMode(10);
                st.subState = 32;
            }
            break;
        }
        break;
    }
    case 7: {
        look(*this, 0, 2);
        gauge = true;
        chargeSetPieceKick();
        turnSetPieceAim();
        stepSetPieceApproach();
        if (endSetPiecePractice())
            return;
        const std::int32_t motion = plMotionId(anime);
        // These motions already contain the kick, so there is no shot motion to choose and the
        // contact step takes over directly.
        if (inList(motion, {1940, 1941, 1942, 1952, 1953, 1956, 1958, 1961})) {
            st.subState = 8;
        } else if (motion == 1954) {
            // 1954 is the lead-in: when it has finished 1953 follows, and since that is in the
            // list above the next update moves on to step 8.
            if (anime != nullptr && anime->isFinished()) {
                startDefault(anime, 1953, 0.0f, anime->f.mirror != 0);
                st.turnRate = static_cast<std::int16_t>(turnPerFrame(23));
            }
        } else if (motion == 1955 || motion == 1959) {
            // These run-ups hold their pace until the re-time mark, where
            // they are timed to meet the ball at the contact frame.
            if (frameNow(*this) >= plMotionRetimeFrameOf(motion)) {
                retimeToGoal(*this, motionKey(*this));
                st.subState = 8;
            }
        } else {
            const std::uint16_t a = shotDirection(*this);
            // The shot motion depends on how far the shot turns from his facing, from 236 for the
            // widest angle down to the straight ones. Nearly straight ahead, 238 is used for a
            // fast or distant shot; otherwise a side-on motion is taken with the direction shifted
            // by 4550 units, about 25 degrees, to the side given by the strong foot.
            const std::int32_t d = d8(a, st.facing);
            std::int32_t q;
            const bool style1 = kickStyle == 1;
            const float gx = static_cast<float>(st.attackDir) * kGoalX;
            const bool left = plcStrongFoot(*this) != 0;
            std::uint16_t dirAfter = st.facing;
            if (d >= 80)
                q = 236;
            else if (d >= 48)
                q = 248;
            else if (d >= 16)
                q = style1 ? 431 : 247;
            else if (gameSetPieceShared().shotSpeed > 256 ||
                     gameSquaredDistance(st.pos[0], st.pos[2], gx, 0.0f) >= 10240.0f * 10240.0f)
                q = 238;
            else {
                q = style1 ? 1943 : 244;
                dirAfter = u16(st.facing + (left ? -4550 : 4550));
                st.speed = st.speed * 9 / 10;
            }
            const float f = motionSpeedFactor();
            const std::int32_t kq = plMotionKeyFrameOf(q);
            // Later start frames leave less time to contact: with a key frame of 20 at normal step
            // they leave 20, 18, 16, 14 and 12 updates. The first that fits the ball is started,
            // and if none does the approach goes on and all five are tried again next time.
            for (std::int32_t j : {0, 2, 4, 6, 8}) {
                const std::int32_t nf = plMotionFrameCount(kq - j, f);
                if (situationEvalA(u16(q), plcStrongFoot(*this), j, nf, a, st.topSpeed, f, 0) == 0)
                    continue;
                startDefault(anime, q, static_cast<float>(j), plcStrongFoot(*this) != 0);
                if (anime != nullptr)
                    anime->setBlend(4, 2);
                gameSetPieceShared().contactFrame = static_cast<std::uint8_t>(std::clamp(nf, 0, 255));
                kickDir(*this) = dirAfter;
                // The shot motions turn him toward his turn target up to the
                // contact, where they are timed to meet the ball facing a.
                st.wantDir = a;
                setMotionToBallFrame(a, kq, nf);
                st.subState = 8;
                break;
            }
        }
        break;
    }
    case 8: {
        const std::int32_t motion = plMotionId(anime);
        const std::int32_t k = motionKey(*this);
        const std::uint8_t before = st.action;
        stepMotion();
        // Stepping the motion can itself change the action; the rest of the step must not run for
        // a player who has left it.
        if (st.action != before)
            return;
        const std::int32_t f = frameNow(*this);
        // The aim can still be turned until 6 frames before contact, whereas power keeps charging
        // right up to it.
        if (f <= k - 6) {
            turnSetPieceAim();
            if (endSetPiecePractice())
                return;
        }
        if (f < k) {
            gauge = true;
            chargeSetPieceKick();
        }
        if (f > k + 6)
            look(*this, 1, 1);
        if (anime != nullptr && anime->isAtKeyFrame()) {
            const bool own = motion == 262 || motion == 732 || motion == 733;
            // Motions 262, 732 and 733 keep the direction fixed when they were started; the others
            // read the aim afresh at contact.
            std::uint16_t a = own ? kickDir(*this) : shotDirection(*this);
            if (ball->speed == 0)
                ball->dir = a;
            // The spread shrinks with ability 19: 2038 units at 50 or less, 2038 - 18 * 50 = 1138
            // at 75, and 274 at 99. It is left out only for the computer at level 4 or above.
            if (person || gameComLevelSetting() < 4)
                a = u16(a + gameRandomSigned(std::max(0, 2038 - 18 * scale50(ability(19)))));
            kickKind(*this) = 0;
            motionContactPoint(motion, k, st.facing, anime->f.mirror);
            const float* cp = plcContactPoint();
            // The foot must be within 256 units of the ball for a strike. The speed is adjusted
            // first because strikeShot takes the shared shot speed as its argument.
            if (gameSquaredDistance(cp[0], cp[2], ball->pos[0], ball->pos[2]) <= 256.0f * 256.0f &&
                situationEvalE(1) != 0) {
                adjustFreeKickShotSpeed();
                strikeShot(gameSetPieceShared().shotSpeed, a, 0);
            }
            ball->restartByte = 8;
            s->restart.restartKickFlag = 1;
            // Posted outside the strike test, so the restart ends at the key frame even when the
            // foot did not reach the ball.
            gameSetPiecePostKickNotice();
        }
        if (gameIsPlayOn() && isKickReady()) {
            if (anime != nullptr)
                anime->setBlend(6, 2);
            setAction(1, 0);
        } else {
            checkMotionEnd();
        }
        break;
    }
    case 16: {
        look(*this, 0, 2);
        turnSetPieceAim();
        gauge = true;
        stepSetPieceApproach();
        chargeSetPieceKick();
        if (endSetPiecePractice())
            return;
        const std::int32_t motion = plMotionId(anime);
        // As with the shot, run-ups that include their own kick go straight to the contact step.
        if (inList(motion, {1935, 1940, 1941, 1942, 1952, 1953, 1961, 1962})) {
            st.subState = 17;
            break;
        }
        if (motion == 1955 || motion == 1959) {
            if (frameNow(*this) >= plMotionRetimeFrameOf(motion)) {
                retimeToGoal(*this, motionKey(*this));
                st.subState = 17;
            }
            break;
        }
        if (!person && st.targetSlot >= 1 && st.targetSlot <= 22)
            if (Player* t = plcPlayerAt(st.targetSlot))
                st.kickPower = static_cast<std::uint8_t>(std::min<std::int32_t>(
                    255, static_cast<std::int32_t>(dist(st.pos[0], st.pos[2], t->st.pos[0], t->st.pos[2])) * 8 / 1024));
        const std::int32_t d = d8(loftDir, st.ballAngle);
        const bool kickLeft = u16(loftDir - st.ballAngle) <= 0x8000;
        std::int32_t q;
        std::uint16_t approach = st.ballAngle;
        // Restart kind 3 has a fixed motion. Otherwise a wide turn from the ball line picks 698 or
        // 10 and brings him in at an angle shifted to the side of the kick, by 0x2000 or 0x1000.
        // Flatter turns are split by power: below 32 gives 15 and, nearly straight, below 76 gives
        // 201 and the rest 403.
        if (restartKind() == 3)
            q = 1934;
        else if (d >= 96) {
            q = 698;
            approach = u16(st.ballAngle + (kickLeft ? 0x2000 : -0x2000));
        } else if (d >= 48) {
            q = 10;
            approach = u16(st.ballAngle + (kickLeft ? 0x1000 : -0x1000));
        } else if (st.kickPower < 32)
            q = 15;
        else if (d >= 16)
            q = 431;
        else
            q = st.kickPower < 76 ? 201 : 403;
        const std::int32_t k = plMotionKeyFrameOf(q);
        const std::int32_t mir = kickLeft ? 1 : 0;
        motionContactPoint(q, k, approach, mir);
        const float* cp = plcContactPoint();
        const plBallPathPoint bk = plBallPathAt(k);
        // D is the gap between where the foot would be at contact if he stayed put and where the
        // ball will be then, which is what the run has to cover.
        const float D = dist(cp[0], cp[2], bk.x, bk.z);
        // A motion that does not travel cannot bring him to the ball.
        const std::int32_t travel = plMotionDistance(q, 0.0f, k, 1.0f);
        if (travel <= 0)
            break;
        // The speed that covers D within the motion's travel: with 256 units per frame, D = 512
        // and travel = 16384 it is 512 * 65536 / 16384 = 2048.
        const auto needed = static_cast<std::int32_t>(D * runUpStepValue() * 256.0f / static_cast<float>(travel));
        // While more speed is needed than he has, he is still too far out and keeps approaching. A
        // taker with no speed skips the test, since he would never come closer by waiting.
        if (needed > st.speed && st.speed > 0)
            break;
        startDefault(anime, q, 0.0f, mir != 0);
        if (anime != nullptr)
            anime->setBlend(6, 2);
        st.turnRate = static_cast<std::int16_t>(static_cast<std::int16_t>(u16(approach - st.facing)) / (k + 1));
        // The kick motions turn him toward his turn target up to the
        // contact: it is the approach, not a direction left from his walk.
        st.wantDir = approach;
        // His speed is set to exactly the needed value, slowing him if he ran faster, so that the
        // foot arrives at frame k and not before.
        st.speed = st.motionSpeed = needed;
        kickDir(*this) = approach;
        // He moves along the line from the foot's contact point to the ball, not along his facing,
        // so that the foot rather than the body ends up at the ball.
        st.moveDir = plAngleBetween(cp[0], cp[2], ball->pos[0], ball->pos[2]);
        st.subState = 17;
        break;
    }
    case 17: {
        const std::int32_t k = motionKey(*this);
        const std::int32_t f0 = frameNow(*this);
        if (f0 < k)
            look(*this, 0, 2);
        else
            look(*this, 1, 1);
        const std::uint8_t before = st.action;
        stepMotion();
        if (st.action != before) {
            // The motion ended the action before this step reached its contact test, so a ball
            // still lying dead has to be dealt with here, ahead of the return.
            endMissedKick();
            return;
        }
        const std::int32_t f = frameNow(*this);
        if (f <= k - 6) {
            turnSetPieceAim();
            if (endSetPiecePractice())
                return;
        }
        gauge = true;
        if (f < k)
            chargeSetPieceKick();
        if (anime != nullptr && anime->isAtKeyFrame() && situationEvalE(1) != 0) {
            if (!person) {
                const bool deep = ball->pos[0] * static_cast<float>(st.attackDir) > 4096.0f;
                const bool valid = st.targetSlot >= 1 && st.targetSlot <= 22;
                // The computer crosses when that was the choice, when the ball is more than 4096
                // units into the attacking half, or when it has no valid target. Otherwise it
                // plays a lofted kick.
                if (setPieceKick == 3 || deep || !valid) {
                    st.targetSlot = static_cast<std::uint8_t>(chooseCrossTarget());
                    actionSpeed(*this) = st.speed;
                    executeCross();
                } else {
                    Player* t = plcPlayerAt(st.targetSlot);
                    const float dd = t != nullptr ? dist(st.pos[0], st.pos[2], t->st.pos[0], t->st.pos[2]) : 0.0f;
                    // Power is measured to the old target before the receiver is picked again
                    // along his facing. It is capped at 128, reached at 16384 units.
                    st.kickPower = static_cast<std::uint8_t>(std::min(128, static_cast<std::int32_t>(dd) * 8 / 1024));
                    st.targetSlot = static_cast<std::uint8_t>(pickPassReceiver(st.facing));
                    kickKind(*this) = 0;
                    kickLofted();
                }
            } else {
                st.targetSlot = 0;
                // Kind 4 is kept; any other kind is replaced by the stick at contact, 6 for bit
                // 0x10, 7 for bit 0x40 and 5 for neither. With both bits held 0x10 wins.
                if (kickKind(*this) != 4)
                    kickKind(*this) = (st.stickInput & 0x10) != 0 ? 6 : (st.stickInput & 0x40) != 0 ? 7 : 5;
                kickTargetZ(*this) = static_cast<float>(u16(aim(*this)));
                setSetPieceCurl(u16(aim(*this)));
                kickLofted();
                const float gx = static_cast<float>(st.attackDir) * kGoalX;
                Player* K = opposingKeeper(*this);
                // The kick clocks are retimed only for a kick from within 7168 units of the goal
                // centre that the opposing keeper's test finds on target.
                if (K != nullptr && gameSquaredDistance(st.pos[0], st.pos[2], gx, 0.0f) <= 7168.0f * 7168.0f &&
                    K->isBallOnTarget() != 0)
                    retimeKickClocks();
                if (ball->speed >= 0x7000)
                    scaleCurlBySpeed(ball->speed, static_cast<std::int32_t>(ball->vspeed / -188.0f));
                // Predicted again after the curl may have been scaled, so that the stored path
                // belongs to the ball as it now flies.
                ball->predictPath(kBallPathFrames);
                m->actors.ballResultPoint[0] = std::trunc(m->actors.ballResultPoint[0]);
                m->actors.ballResultPoint[2] = std::trunc(m->actors.ballResultPoint[2]);
            }
            if (restartKind() == 3)
                ball->setLastToucher(3);
            Player* K = opposingKeeper(*this);
            // The keeper's ball angle plus half a turn is the direction from the ball to him. A
            // kick aimed almost straight at him from within 7168 units adds 8 frames to the
            // clocks.
            if (K != nullptr && gameSquaredDistance(K->st.pos[0], K->st.pos[2], ball->pos[0], ball->pos[2]) <= 7168.0f * 7168.0f &&
                d8(u16(K->st.ballAngle + 0x8000), u16(aim(*this))) <= 4)
                clocksAdd(static_cast<float>(plcT(8)));
            if (ball->cameraBallMode != 0)
                ball->notifyCamera();
            gameSetPiecePostKickNotice();
            kickDir(*this) = st.facing;
            postBallSyncEvent(1);
        }
        if (anime != nullptr && anime->isFinished())
            endMissedKick();
        // The normal exit: once the motion is over and the ball is no longer his, he leaves for
        // action 24.
        if (anime != nullptr && anime->isFinished() && !plcIsHolder(*this)) {
            plMotionReplayBlend(anime);
            setAction(24, 0);
        } else if (anime != nullptr && anime->isFinished() && ball->speed == 0) {
            // The motion ended without meeting the ball: he gives the kick
            // up rather than stand in it for ever.
            setAction(24, 0);
        }
        break;
    }
    case 32: {
        look(*this, 1, 1);
        stepSetPieceApproach();
        chargeSetPieceKick();
        gauge = true;
        if (endSetPiecePractice())
            return;
        if (ballPlayHelperD(plcT(16)) != 0) {
            chooseSetPieceReceiver();
            // startPass can overwrite the kick and aim words. If it did not take, judged by the
            // action staying the same, they are put back so the next update tries the same pass
            // again.
            const std::int32_t keptKick = setPieceKick, keptAim = aim(*this);
            const std::uint8_t before = st.action;
            startPass();
            if (st.action != before) {
                if (Player* K = opposingKeeper(*this))
                    K->st.countG = static_cast<std::uint8_t>(std::min<std::uint32_t>(fps, 255));
                if (st.targetSlot >= 1 && st.targetSlot <= 22)
                    if (Player* r = plcPlayerAt(st.targetSlot))
                        r->notifyPassReceiver(this);
                postSyncEvent(2);
                clocksAdd(static_cast<float>(plcT(4)));
                return;
            }
            setPieceKick = keptKick;
            aim(*this) = keptAim;
        }
        break;
    }
    case 33: {
        if (restartKind() == 6)
            cameraMode(10);
        const std::int32_t k = motionKey(*this);
        const std::int32_t f = frameNow(*this);
        if (f < k)
            look(*this, 0, 2);
        else
            look(*this, 1, 1);
        stepSetPieceApproach();
        chargeSetPieceKick();
        gauge = true;
        const std::int32_t motion = plMotionId(anime);
        if (motion >= 1965 && motion <= 1967 && f == plMotionRecover(anime)) {
            const bool mirrored = anime != nullptr && anime->f.mirror != 0;
            // At the recover frame of motions 1965 to 1967 he is turned 0x800, about 11 degrees,
            // off his base facing to the side given by the mirroring. The remaining frames are
            // kept at 1 or more because they divide the turn.
            const std::uint16_t to = u16(st.baseFacing + (mirrored ? 0x800 : -0x800));
            setMotionToBallFrame(to, k, std::max(1, k - f));
            st.turnRate = static_cast<std::int16_t>(static_cast<std::int16_t>(u16(to - st.facing)) / std::max(1, k - f));
        }
        if (anime != nullptr && anime->isAtKeyFrame()) {
            // A goal kick, or a free kick in mode 3, already has its target point in the kick and
            // aim words; the others choose one now.
            if (!(restartType() == kRestartGoalKick || (isFreeKick() && takerMode() == 3)))
                setQuickPassTarget();
            // From here both words are pitch coordinates, x and z, and no longer a kick number and
            // an angle. The direction must be worked out before kickSetPiecePass, which launches
            // along loftDir.
            loftDir = angleToPoint(static_cast<float>(setPieceKick), static_cast<float>(aim(*this)));
            kickSetPiecePass();
            if (restartType() == kRestartGoalKick)
                ball->touchKind = 7;
            // The free kick is made: the restart ends as after any kick.
            if (isFreeKick())
                gameSetPiecePostKickNotice();
            clocksAdd(static_cast<float>(plcT(4)));
            st.contactState = 3;
            postBallSyncEvent(1);
            postSyncEvent(2);
        }
        if (f == k + 2)
            followUpPass(this);
        if (anime != nullptr && anime->isFinished() && !plcIsHolder(*this)) {
            plMotionReplay(anime);
            anime->setBlend(4, 2);
            // After a released free kick he stays in this action and moves to 66, where he may
            // play on with the ball; otherwise he leaves for action 24.
            if (isFreeKick() && gameSetPieceByte(kSetPieceKickReleased) != 0) {
                st.speed = 0;
                st.subState = 66;
            } else {
                setAction(24, 0);
            }
        } else if (anime != nullptr && anime->isFinished() && ball->speed == 0) {
            setAction(24, 0);
        }
        break;
    }
    case 66:
        if (gameIsCursorPlayer(this) && m->cursors != nullptr)
            m->cursors->request(this, 2);
        // He turns and starts a run only while he holds the ball in phase 0; once either fails he
        // goes to action 0.
        if (plcHolderSlot() == st.slot && m->phase == 0) {
            if (canStartRun() != 0)
                startTurn(st.ballAngle);
        } else {
            setAction(0, 0);
        }
        break;
    // ---------------------------------------------------------------- two takers
    case 54: {
        look(*this, 3, 1);
        loop(*this);
        Player* t = takerOf();
        // The partner waits for the taker to come within 896 units. He then moves opposite to his
        // facing, so he backs off without turning away from the ball.
        if (t != nullptr && t != this && t->st.action == 48 && t->st.ballDist < 896) {
            startDefault(anime, 1, 8.0f, anime != nullptr && anime->f.mirror != 0);
            if (anime != nullptr)
                anime->setBlend(6, 2);
            st.speed = 0;
            st.moveDir = u16(st.facing + 0x8000);
            updateMotionSpeed();
            st.subState = 56;
        }
        break;
    }
    case 56:
        updateMotionSpeed();
        // Motion 1 is cut at frame 36, while other motions play to their end. Both lead to the
        // standing motion 447.
        if ((plMotionId(anime) == 1 && frameNow(*this) >= 36) ||
            (plMotionId(anime) != 1 && anime != nullptr && anime->isFinished())) {
            startDefault(anime, 447, 0.0f, anime != nullptr && anime->f.mirror != 0);
            if (anime != nullptr)
                anime->setBlend(4, 2);
            st.speed = 0;
            st.subState = 57;
        }
        break;
    case 57:
        loop(*this);
        // He stands until the restart kind is no longer 1 and then returns to action 1.
        if (restartKind() != 1) {
            look(*this, 1, 1);
            setAction(1, 0);
        }
        break;
    case 59:
        if (isFreeKick() && partnerPlayedTheBall(*this))
            break;
        // The waiting taker can still change his choice and power. He has no exit of his own here:
        // the partner's step 61 sends him to 63 after a tap, or step 62 to 2 after a dummy run.
        chooseSetPieceKick();
        chargeSetPieceKick();
        look(*this, 1, 1);
        loop(*this);
        gauge = true;
        break;
    case 61: {
        Player* t = takerOf();
        // If the record names this player as the taker, the man he plays to is the other entry.
        if (t == this)
            t = partnerOf();
        if (st.waitTimer != 0) {
            look(*this, 1, 1);
            loop(*this);
            break;
        }
        if (plMotionId(anime) != 1948) {
            startDefault(anime, 1948, 0.0f, anime != nullptr && anime->f.mirror != 0);
            if (anime != nullptr)
                anime->setBlend(4, 2);
            cameraMode(10);
        }
        stepMotion();
        const std::int32_t k = motionKey(*this);
        if (frameNow(*this) >= k && t != nullptr)
            headLookTarget = t;
        if (anime != nullptr && anime->isAtKeyFrame()) {
            // The tap is a fixed kick: 104 >> 3 is 13, giving spin -1280 - 13 * 48 = -1904 and
            // speed 13 * 176 + 1536 = 3824. In mode 1 it leaves 13 * 320 = 4160 units, about 23
            // degrees, to the side of his facing.
            st.kickPower = 104;
            ball->curl = 0;
            ball->spin = -1280 - (104 >> 3) * 48;
            std::uint16_t dir = st.facing;
            if (takerMode() == 1)
                dir = u16(dir + (anime->f.mirror != 0 ? -1 : 1) * (104 >> 3) * 320);
            ball->launch(this, dir, (104 >> 3) * 176 + 1536, 0.0f, false);
            plAiSetPassDecision(this, 1, st.targetSlot, 11);
            setBallTouchTiming(this);
            ball->contactDelay = static_cast<std::uint8_t>(plcT(8));
            if (Player* K = opposingKeeper(*this))
                K->st.countG = static_cast<std::uint8_t>(std::min<std::uint32_t>(fps, 255));
            ball->touchKind = 1;
            postBallSyncEvent(1);
            plAiReleaseMarkers(st.targetSlot);
            // The path is predicted after the launch because the taker's next steps read the
            // ball's future positions from it.
            ball->predictPath(100);
            gameSetPiecePostKickNotice();
            clocksSet(0.0f);
            // The tap releases the taker into 63, after 12 frames for styles 3, 4 and 6 and at
            // once for the others. A style 2 taker is left alone, as he began his own approach in
            // step 72.
            if (t != nullptr && t->kickStyle != 2) {
                const std::uint32_t ks = t->kickStyle;
                t->st.waitTimer = static_cast<std::uint8_t>(ks == 3 || ks == 4 || ks == 6 ? plcT(12) : 0);
                t->st.subState = 63;
            }
            if (m->referees != nullptr)
                m->referees->judge();
        }
        if (frameNow(*this) >= k && m->cursors != nullptr)
            m->cursors->request(this, 2);
        if (anime != nullptr && anime->isFinished()) {
            startDefault(anime, 447, 0.0f, anime->f.mirror != 0);
            anime->setBlend(4, 2);
            st.speed = 0;
            st.subState = 60;
        }
        break;
    }
    case 60:
        if (m->cursors != nullptr)
            m->cursors->request(this, 2);
        // He keeps asking for the cursor until another player holds the ball, and then goes to
        // action 7.
        if (gameIsPlayerId(&s->ballHolderId) && plcHolderSlot() != st.slot)
            setAction(7, 0);
        break;
    case 62: {
        if (st.waitTimer != 0)
            break;
        st.motionSpeed = static_cast<std::int32_t>(gameFrameFactor() * 256.0f);
        st.contactState = 3;
        stepMotion();
        const std::int32_t motion = plMotionId(anime);
        Player* t = takerOf();
        if (motion == 1947) {
            const bool ended = anime != nullptr && anime->isFinished();
            // From frame 28, or at the end of a shorter run, the partner moves a taker waiting in
            // 59 on to his kick. Only the sync owner does it, and the event posted for the taker
            // follows at once.
            if ((frameNow(*this) >= 28 || ended) && t != nullptr && t->st.action == 48 && t->st.subState == 59 &&
                isSyncOwner()) {
                t->st.subState = 2;
                t->postSyncEvent(65);
            }
            if (ended) {
                plMotionReplay(anime);
                st.subState = 56;
            }
        } else if (anime != nullptr && anime->isFinished()) {
            plMotionReplay(anime);
            setAction(0, 0);
        }
        break;
    }
    case 63: {
        chooseSetPieceKick();
        chargeSetPieceKick();
        gauge = true;
        if (plMotionId(anime) != 106) {
            loop(*this);
            if (st.waitTimer == 0) {
                const plBallPathPoint b = plBallPathAt(plcT(40));
                startDefault(anime, 106, 16.0f, anime != nullptr && anime->f.mirror == 0);
                if (anime != nullptr)
                    anime->setBlend(8, 2);
                // He is turned at a stroke toward where the tapped ball will be 40 frames on, so
                // the run meets it instead of chasing it.
                st.facing = st.moveDir = st.targetFacing = angleToPoint(b.x, b.z);
                st.speed = 0;
                runUpStep(*this) = 0;
            }
        } else {
            // The run gains 256 a frame from a start of 3072: 12 * 256, then 13 * 256 = 3328 and
            // so on. The counter stops at 255 so that its byte does not wrap.
            st.speed = (runUpStep(*this) + 12) * 256;
            if (runUpStep(*this) < 255)
                ++runUpStep(*this);
            // The kick is not offered until the blend into the run is over; the computer decides
            // at that moment, with the ball already moving.
            if (anime != nullptr && anime->getBlendLeft() <= 0.0f) {
                if (!person)
                    decideSetPieceKick();
                st.subState = 58;
            }
        }
        break;
    }
    case 58: {
        gauge = true;
        chooseSetPieceKick();
        chargeSetPieceKick();
        stepSetPieceApproach();
        // Once he is within 288 units there is no room left to start a kick motion, so he takes
        // the ball on in action 27.
        if (st.ballDist < 288) {
            setAction(27, 0);
            postSyncEvent(3);
            return;
        }
        switch (setPieceKick) {
        // After a tap the ball is live, so passes and lofted kicks go on in their ordinary
        // actions. In mode 1 the shot stays in this routine and joins step 7, while in the other
        // modes it too is handed over.
        case 1: setActionCode(*this, kickKind(*this) == 1 ? 6 : 5, 0); break;
        case 2: setActionCode(*this, 8, 8); break;
        case 4:
            if (takerMode() == 1) {
                if (!person)
                    aimFreeKickShot();
                else
                    prepareFreeKickShot();
                st.subState = 7;
            } else {
                setActionCode(*this, 4, 1);
                runUpStep(*this) = 0;
            }
            break;
        default: break;
        }
        break;
    }
    // ---------------------------------------------------------------- quick free kick
    case 70:
        // The start is tried on each update where onBallStep returns 0; a refusal leaves subState
        // alone, so it is simply tried again.
        if (onBallStep(0) == 0) {
            startQuickFreeKick();
        }
        break;
    case 67: {
        st.contactState = 0;
        stepMotion();
        checkQuickPass();
        if (anime != nullptr && anime->isAtKeyFrame() && situationEvalE(1) != 0) {
            ball->spin = 0;
            ball->curl = 0;
            // Spin and curl are cleared and the ball is launched with no speed, so this touch
            // brings it to rest rather than kicking it.
            ball->launch(this, st.facing, 0, 0.0f, true);
            ball->predictPath(100);
        }
        if (anime != nullptr && anime->isFinished()) {
            gameEventWordsRequest r;
            const std::uint8_t t = st.targetSlot;
            // The request carries whether a receiver is set, and the target point read from the
            // kick and aim words as x and z.
            gameMakeQuickFreeKickRequest(&r, m->localPeer, t >= 1 && t <= 22 ? 1 : 0, st.slot, t,
                                         static_cast<float>(setPieceKick), static_cast<float>(aim(*this)));
            gamePostEventRequest44(r);
            startDefault(anime, 202, 0.0f, anime->f.mirror != 0);
            anime->setBlend(4, 2);
            st.speed = 0;
            st.subState = 73;
        }
        break;
    }
    case 73: {
        stepMotion();
        const std::int32_t motion = plMotionId(anime);
        if (motion == 202 || motion == 447) {
            loop(*this);
            st.speed = 0;
        } else if (anime != nullptr && anime->isFinished()) {
            startDefault(anime, 447, 0.0f, anime->f.mirror != 0);
            anime->setBlend(4, 2);
        }
        break;
    }
    case 69: {
        stepMotion();
        checkQuickPass();
        const std::uint8_t t = st.targetSlot;
        // As soon as a receiver exists the pass is requested and the update ends; without one he
        // keeps looking until the motion runs out.
        if (t >= 1 && t <= 22) {
            gameEventWordsRequest r;
            gameMakeQuickPassRequest(&r, m->localPeer, st.slot, t, plInputDirection(this));
            gamePostEventRequest44(r);
            st.subState = 73;
            return;
        }
        if (anime != nullptr && anime->isFinished())
            setAction(0, 0);
        break;
    }
    case 49:
        break;
    default: {
        // Any other step ends the action.
        if (st.role == 0 && s->specialMode != 0) {
            st.waitX = static_cast<std::int16_t>(std::lround(st.targetX));
            st.waitZ = static_cast<std::int16_t>(std::lround(st.targetZ));
            setAction(163, 0);
        } else {
            setAction(7, 0);
        }
        st.subState = 0;
        break;
    }
    }

    // After the step.
    if (st.action != 48)
        return;
    // The display is dropped after a released free kick, for a player without the cursor whose
    // clock has reached 16 frames, and for goal kicks. What remains is shown only for the listed
    // first taker.
    if ((isFreeKick() && gameSetPieceByte(kSetPieceKickReleased) != 0) ||
        (!gameIsCursorPlayer(this) && st.kickClock >= static_cast<float>(plcT(16))) ||
        restartType() == kRestartGoalKick)
        gauge = false;
    if (gauge && gameRestartSlotOfId(gameRestartTaker(0)) == st.slot)
        showKickPower(st.kickPower);
    postSyncEvent(69);
    ballTargetReach();
}

// Kick-clock retiming for a lofted free kick heading for goal: the clocks
// tell the players when the ball will arrive.
void Player::retimeKickClocks()
{
    Ball* ball = plMatchBall();
    if (ball == nullptr)
        return;
    const Manager* m = Manager::current();
    const std::int32_t c = m != nullptr && m->randomSwitch != nullptr ? gameRandomBelow(2) : 0;
    // A faster kick starts the clock lower: at speed 0x7000 it is 2 - 7 = -5, or -4 when the
    // random draw adds one.
    clocksSet(static_cast<float>(c + 2 - ball->speed / 4096));
    const std::int32_t sk = 99 - datmanScaleAbove(ability(18), 30);
    Player* K = opposingKeeper(*this);
    const std::int32_t d =
        K != nullptr ? static_cast<std::int32_t>(std::sqrt(std::max(0.0f, st.distSqTo[K->st.slot]))) : 0;
    // The better ability 18, the smaller sk and the nearer the limit. With sk = 20 it is 3372, and
    // a keeper 5068 away takes 1696 / 848 = 2 off the clock.
    if (d > 15 * sk + 3072)
        clocksAdd(static_cast<float>((d - 15 * sk - 3072) / (-4 * (192 + sk))));
    clocksAdd(10.0f);
    // The sum is scaled to the frame rate only after all the parts are in, and a negative one
    // counts as 0. The example of -5 and -2 ends at 3 once the 10 is added.
    clocksSet(static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(std::max(0.0f, st.kickClock)))));
    ball->touchKind = 4;
}

// The set-piece pass kick of the ground-pass families (the quick free
// kick's pass, the timed kick toward a point): the ball goes along the
// lofted direction toward the point held in the kick and aim words, as a
// ground pass at the speed the kick-speed search gives for that distance
// (at least 1 m), kept between 0x1000 and 0x8000.
void Player::kickSetPiecePass()
{
    Ball* ball = plMatchBall();
    if (ball == nullptr)
        return;
    const float tx = static_cast<float>(setPieceKick), tz = static_cast<float>(aim(*this));
    const auto d = static_cast<std::int32_t>(dist(ball->pos[0], ball->pos[2], tx, tz));
    // The direction is taken as it stands in loftDir and only the distance comes from the point,
    // so the caller has to set both for the same target.
    const std::int32_t speed = kickSpeedToPoint(1, this, loftDir, std::max(d, 256), 0, -28.0f);
    ball->launch(this, loftDir, std::clamp(speed, 0x1000, 0x8000), 0.0f, false);
    setBallTouchTiming(this);
    ball->setLastToucher(2);
}

// ------------------------------------------------------------ quick free kick

bool Player::startQuickFreeKick()
{
    Ball* ball = plMatchBall();
    MatchState* s = gameMatch();
    if (ball == nullptr || s == nullptr || anime == nullptr)
        return false;
    std::int32_t motion = 1174, start = 0;
    std::int32_t k = plMotionKeyFrameOf(motion);
    plBallPathPoint bp = plBallPathAt(k);
    motionContactPoint(motion, k, angleToPoint(bp.x, bp.z), plcStrongFoot(*this));
    const float* cp = plcContactPoint();
    std::uint16_t h = plAngleBetween(cp[0], cp[2], bp.x, bp.z);
    // If the ball lies too far off his facing for motion 1174, motion 621 is tried from frame 8,
    // and the ball is looked up 8 frames earlier to match.
    if (d8(h, st.facing) >= 96) {
        motion = 621;
        start = 8;
        k = plMotionKeyFrameOf(motion);
        bp = plBallPathAt(std::max(0, k - 8));
        motionContactPoint(motion, k, angleToPoint(bp.x, bp.z), plcStrongFoot(*this));
        cp = plcContactPoint();
        h = plAngleBetween(cp[0], cp[2], bp.x, bp.z);
    }
    const float D = dist(cp[0], cp[2], bp.x, bp.z);
    const std::int32_t travel = plMotionDistance(motion, static_cast<float>(start), k, 1.0f);
    if (travel <= 0)
        return false;
    const auto needed = static_cast<std::int32_t>(D * runUpStepValue() * 256.0f / static_cast<float>(travel));
    // The chosen motion must point within 48 of his facing and need less speed than he already
    // has. Returning false changes nothing on the player, so he runs on and it is tried again.
    if (d8(h, st.facing) > 48 || needed >= st.speed)
        return false;
    float sx = 0.0f, sz = 0.0f;
    gameGetRestartPosition(&sx, &sz);
    // The ball must be less than 1024 units from the restart position with nobody close by.
    // Otherwise the quick taker is cleared and he goes to action 253; true is returned because the
    // attempt has been dealt with.
    if (gameSquaredDistance(sx, sz, bp.x, bp.z) >= 1024.0f * 1024.0f || gameIsQuickKickPathBlocked(this, bp.x, bp.z)) {
        gameSetPieceShared().quickTakerSlot = 255;
        setAction(253, 0);
        return true;
    }
    startDefault(anime, motion, static_cast<float>(start), plcStrongFoot(*this) != 0);
    anime->setBlend(start / 2, 2);
    st.speed = st.motionSpeed = needed;
    st.facing = plShared().motionChoiceDir != 0 ? plShared().motionChoiceDir : st.facing;
    st.moveDir = h;
    st.contactState = 255;
    st.targetSlot = 0;
    gameSetSetPieceByte(kSetPieceQuickKickFlag, 1);
    setActionCode(*this, 48, 67);
    return true;
}

void Player::checkQuickPass()
{
    const MatchState* s = gameMatch();
    std::int32_t kind = -1;
    // Button 0x4000 asks for kind 0 and wins over 0x1000, which asks for kind 1.
    if (plInputDirection(this) != 0 || st.controlKind == 0) {
        if ((st.buttonInput & 0x4000) != 0)
            kind = 0;
        else if ((st.buttonInput & 0x1000) != 0)
            kind = 1;
    }
    // Each computer player gets a chance on one frame in four, when the frame count and his slot
    // agree modulo 4 (slot 6 on frames 2, 6, 10), and then takes it 15 times in 100.
    if (st.controlKind != 0 && s != nullptr && (st.slot % 4) == (static_cast<std::uint32_t>(plShared().frameCounter) % 4) && gameRandomPercent(15))
        kind = 0;
    if (kind < 0)
        return;
    kickKind(*this) = static_cast<std::uint8_t>(kind);
    setQuickPassTarget();
}

void Player::setQuickPassTarget()
{
    const std::int32_t r = chooseSetPieceReceiver();
    // A found receiver is told of the pass and his position, cut to whole units, becomes the
    // target. With none the target is passLength away from the taker along loftDir.
    if (r >= 1 && r <= 254) {
        if (Player* q = plcPlayerAt(static_cast<std::uint32_t>(r))) {
            q->notifyPassReceiver(this);
            setPieceKick = static_cast<std::int32_t>(q->st.pos[0]);
            aim(*this) = static_cast<std::int32_t>(q->st.pos[2]);
        }
        return;
    }
    setPieceKick = static_cast<std::int32_t>(st.pos[0] + static_cast<float>(gameAngleX(loftDir, passLength(*this))));
    aim(*this) = static_cast<std::int32_t>(st.pos[2] + static_cast<float>(gameAngleZ(loftDir, passLength(*this))));
}

}  // namespace game

bool gameIsQuickKickPathBlocked(game::Player* player, float x, float z)
{
    if (player == nullptr)
        return false;
    for (std::uint8_t side = 0; side < 2; ++side) {
        // The pair is read straight after each side's search, since the search is run again for
        // the other side.
        gameAiFindNearestTwo(side, x, z, 0, 0);
        const std::uint8_t* pair = gameAiCandidatePair(side);
        if (pair == nullptr)
            continue;
        for (int i = 0; i < 2; ++i) {
            game::Player* q = pair[i] >= 1 && pair[i] <= 22 ? game::plcPlayerAt(pair[i]) : nullptr;
            if (q == nullptr || q == player)
                continue;
            // 147457 is 384 squared plus one, so a player exactly 384 units from the taker or from
            // the point still blocks. Teammates count as well as opponents; only the taker himself
            // is left out.
            if (gameSquaredDistance(q->st.pos[0], q->st.pos[2], player->st.pos[0], player->st.pos[2]) < 147457.0f ||
                gameSquaredDistance(q->st.pos[0], q->st.pos[2], x, z) < 147457.0f)
                return true;
        }
    }
    return false;
}
