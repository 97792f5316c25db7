// The body-contact reaction (action 16): a player knocked off his stride
// plays out the stumble or fall, may get up early and chase the ball, and
// hands over to the next action when the motion ends. A ball at his feet is
// knocked loose.
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

const anmMotion* motionRecord(const Player& p)
{
    return p.anime != nullptr ? anmArcEntry(static_cast<std::uint32_t>(p.anime->f.motionId)) : nullptr;
}

// A result of 0 stands for "no release frame" as well as for a missing channel or record;
// recoverEarly refuses to act on it.
std::int32_t releaseFrameOf(const Player& p)
{
    const anmMotion* r = motionRecord(p);
    return r != nullptr ? r->releaseFrame() : 0;
}

// The channel's blend track of the motion now playing has run out.
bool trackFinished(const Player& p)
{
    // The blend track must already hold the motion the channel names. Right after a motion change
    // the track can still carry the old id, and its finished state must not end the new motion.
    const gameAnime* c = p.anime;
    return c != nullptr && c->player != nullptr && c->player->currentId == static_cast<std::uint16_t>(c->f.motionId) &&
           c->isFinished();
}

bool humanHeld(const Player& p)
{
    const Manager* m = Manager::current();
    return m != nullptr && m->cursors != nullptr && m->cursors->isHumanPlayer(&p);
}

// The angle from the player to the ball's predicted point n game steps ahead.
std::uint16_t angleToBallAhead(Player& p, std::uint32_t ticks)
{
    const Ball* b = plMatchBall();
    if (b == nullptr)
        return p.st.ballAngle;
    // The look-ahead is clamped to the last stored path point, so a large frame scale cannot index
    // past the arrays.
    std::uint32_t n = gameScaleFrames(ticks);
    if (n >= sizeof(b->pathX) / sizeof(b->pathX[0]))
        n = sizeof(b->pathX) / sizeof(b->pathX[0]) - 1;
    return p.angleToPoint(b->pathX[n], b->pathZ[n]);
}

// The blend is the frame count divided by 60, so 4 frames give about 0.067. A channel that is not
// ready gets 0.001 with mode 0, in effect a straight cut.
void setBlend(gameAnime* c, std::int32_t frames)
{
    if (c == nullptr)
        return;
    if (c->isReady()) {
        c->f.blend = static_cast<float>(frames) / 60.0f;
        c->f.blendMode = 2;
    } else {
        c->f.blend = 0.001f;
        c->f.blendMode = 0;
    }
}

bool playing(const Player& p) { return p.st.action == 16; }

}  // namespace

// The posted point is where the present velocity carries him in 32 scaled frames; a player whose
// sync is owned elsewhere posts nothing.
void Player::targetAhead()
{
    if (!isSyncOwner())
        return;
    const float n = static_cast<float>(gameScaleFrames(32));
    postTargetPoint(st.pos[0] + n * st.vel[0], st.pos[2] + n * st.vel[2]);
}

std::int32_t Player::runToBallAfterRelease()
{
    if (!gameIsPlayOn() && st.action != 135)
        return 0;
    const anmMotion* r = motionRecord(*this);
    const std::int32_t R = r != nullptr ? r->releaseFrame() : 0;
    // A release frame of 0 or one at or past the motion's length leaves no frames to break out in.
    // The test for 0 also covers a null anime, since motionRecord then gives no record, so the
    // channel can be read after it.
    if (R == 0 || R >= anmArcEntryFrames(static_cast<std::uint32_t>(anime->f.motionId)))
        return 0;
    if (st.controlKind == 1 && gameComLevelSetting() < 2)
        return 0;
    // Strictly after the release frame: on that very frame the result is still 0, although
    // recoverEarly already lets it through.
    return plMotionFrame(anime) > R ? runToBallTarget() : 0;
}

// Does nothing until the track has run out, so the sub-states can call it each frame. The
// follow-up is then chosen in a fixed order: the saved action while play is on, the restart for
// its taker, a turn (action 24) when the ball ahead lies well off his facing, and otherwise action
// 1.
void Player::endContactReaction()
{
    if (!trackFinished(*this))
        return;
    plMotionReplay(anime);
    setBlend(anime, 4);
    st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(3));
    st.skillC = static_cast<std::uint8_t>(datmanScaleAbove(ability(4), 50));
    // 255 marks an empty saved action.
    if (gameIsPlayOn() && st.savedAction != 255) {
        resumeSavedAction();
        return;
    }
    if (gameRestartTakerSlot() == st.slot) {
        setAction(1, 0);
        return;
    }
    if (plAngleDiff8(angleToBallAhead(*this, 10), st.facing) > 40) {
        setAction(24, 16);
        return;
    }
    setAction(1, 0);
}

// Returns 1 only after it has set a new action, so a caller that gets 1 must not run
// endContactReaction as well. A finished track is refused here because that ending belongs to
// endContactReaction.
std::int32_t Player::recoverEarly(std::int32_t releaseFrame)
{
    const MatchState* s = gameMatch();
    if (!gameIsPlayOn() || s == nullptr || s->recoverLock != 0 || trackFinished(*this) || releaseFrame == 0 ||
        plMotionFrame(anime) < releaseFrame || st.kickClock <= static_cast<float>(gameScaleFrames(10)))
        return 0;
    // Both draws must come out false for him to get up. The number passed is 99 less the scaled
    // ability: a scaled value of 60 passes 39, one of 80 passes 19.
    if (gameRandomPercent(static_cast<std::uint16_t>(99 - datmanScaleAbove(ability(8), 50))))
        return 0;
    if (gameRandomPercent(static_cast<std::uint16_t>(99 - datmanScaleAbove(ability(4), 50))))
        return 0;
    // With the ball under another player's control he plays the motion out.
    if (gameIsPlayerId(&s->ballControllerId) && s->ballControllerId != st.playerId)
        return 0;
    const std::uint16_t g = plAngleDiff8(angleToBallAhead(*this, 10), st.facing);
    const anmMotion* r = motionRecord(*this);
    // Motions of class 20 can leave early only into the turn, and only for an angle difference of
    // 40 to 71. They never reach the run to the ball below.
    if (r != nullptr && r->classByte() == 20) {
        if (g >= 72 || g < 40)
            return 0;
        setAction(24, 16);
        return 1;
    }
    if (runToBallAfterRelease() != 1)
        return 0;
    st.skillC = static_cast<std::uint8_t>(datmanScaleAbove(ability(4), 50));
    setBlend(anime, 6);
    setAction(1, 0);
    return 1;
}

// Sub-state 64 returns early and skips the common end; the others go through it even when their
// branch has just set a new action.
void Player::doContactReaction()
{
    addStamina(-400);
    // Height and vertical speed are cleared before any motion step, which keeps him on the ground.
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    const std::uint16_t sub = st.subState;
    switch (sub) {
    case 1:
        stepMotion();
        endContactReaction();
        break;
    case 2: {
        stepMotion();
        const std::uint8_t o = gameSideBallPlayer(static_cast<std::uint8_t>(st.side ^ 1), 0);
        Manager* m = Manager::current();
        const Player* O = m != nullptr && o >= 1 && o <= 22 ? m->getPlayerRef(o) : nullptr;
        // 0x9000 is 192 squared, so the opponent must be within 0.75 m, running much the same way,
        // with the ball ahead of the run. He then turns toward the opponent's run by at most 2048
        // a frame, about 11 degrees.
        if (O != nullptr && st.distSqTo[o] <= static_cast<float>(0x9000) && plAngleDiff8(O->st.moveDir, st.moveDir) <= 56 &&
            plAngleDiff8(st.ballAngle, st.moveDir) <= 24)
            st.facing = plTurnToward(O->st.moveDir, st.facing, 2048);
        if (recoverEarly(releaseFrameOf(*this)) == 0)
            endContactReaction();
        break;
    }
    case 3: {
        stepMotion();
        const std::int32_t R = releaseFrameOf(*this);
        if (recoverEarly(R) != 0)
            break;
        decideNextAction(22);
        // decideNextAction may have moved him to another action; the old reaction must not then
        // end or resume on top of it.
        if (!playing(*this))
            break;
        // Before the release frame only the end of the motion can finish the reaction. From that
        // frame on he first tries to resume or challenge, and 0 means nothing came of it.
        if (plMotionFrame(anime) < R)
            endContactReaction();
        else if (tryResumeOrChallenge() == 0)
            endContactReaction();
        break;
    }
    case 64:
        stepMotion();
        st.contactState = 3;
        if (anime != nullptr && anime->isFinished()) {
            if (std::abs(st.pos[0]) >= 13465.0f) {
                // Carried over the goal line: the motion plays on and the
                // player walks back from there.
                plMotionReplay(anime);
                setBlend(anime, 4);
                st.speed = 0;
                setAction(253, 31);
            } else {
                endContactReaction();
            }
        }
        postSyncEvent(18);
        return;
    case 80: {
        Manager* m = Manager::current();
        const std::uint8_t t = st.targetSlot;
        const Player* T = m != nullptr && t >= 1 && t <= 22 ? m->getPlayerRef(t) : nullptr;
        if (anime != nullptr && anime->f.motionId == 460 && T != nullptr && T->st.speed < 3072 &&
            st.distSqTo[t] <= 65536.0f) {
            // While he is within 1 m of a slow target he brakes by 1024 a frame down to a floor of
            // 3072: 6000 becomes 4976, then 3952, then 3072. Contact drops him to the floor at
            // once.
            st.motionSpeed -= 1024;
            if (st.motionSpeed < 3072)
                st.motionSpeed = 3072;
            if (contactTest(T, 6)) {
                st.motionSpeed = 3072;
                const anmMotion* r = motionRecord(*this);
                const std::int32_t frame = plMotionFrame(anime);
                if ((r == nullptr || frame <= r->keyFrame()) && plAngleDiff8(T->st.moveDir, st.facing) >= 80) {
                    // Motion 660 is entered at half the present frame, rounded down, so frame 13
                    // goes to 6.
                    plloco::startBlend(anime, 660, static_cast<float>(frame / 2), 4);
                }
            }
        }
        stepMotion();
        if (recoverEarly(releaseFrameOf(*this)) == 0)
            endContactReaction();
        break;
    }
    default:
        reactToBody(this, nullptr);
        break;
    }

    // Common end.
    targetAhead();
    // The goal-frame guard only acts near a goal line.
    if (static_cast<std::int32_t>(std::abs(st.pos[0])) >= 13337)
        avoidGoalFrame();
    MatchState* s = gameMatch();
    Ball* b = plMatchBall();
    if (s != nullptr && b != nullptr && st.playerId == s->ballHolderId) {
        std::int32_t power = 0;
        // The faster he runs, the harder the ball is knocked, less a random part that grows with
        // skillA in steps of ten. At speed 4096 with skillA 75 the draw is bounded by 7 * 128 =
        // 896 and is taken from 6144.
        if (st.speed > 2048)
            power = st.speed - gameRandomBelow((st.skillA / 10) * 128) + 2048;
        else
            power = 3072 + static_cast<std::int32_t>(gameMatchRandom(0x800));
        const std::int32_t spread = static_cast<std::int32_t>(gameMatchRandom(0x2000));
        // The ball leaves up to 0x2000, or 45 degrees, to either side of his facing.
        const std::uint16_t dir =
            static_cast<std::uint16_t>(gameMatchRandom(2) != 0 ? st.facing + spread : st.facing - spread);
        const float lift = static_cast<float>(gameMatchRandom(16));
        b->kick(this, power, dir, lift);
        plAiDecideFromEvents(this);
        gameTeamWorkSet(0.0f);
        postBallSyncEvent(1);
    } else if (s != nullptr && st.playerId == s->ballControllerId && st.ballDist > 320) {
        gameBallHolderClear();
    }
    st.contactState = 3;
    ballTargetReach();
    updateKickPower();
    showKickPower(st.kickPower);
    if (humanHeld(*this)) {
        if (isOffBall() || st.kickClock >= static_cast<float>(gameScaleFrames(24)))
            updateBallChase();
        if (b != nullptr && s != nullptr && b->touchKind == 1 && st.kickClock <= 2.0f &&
            s->gameToucherLog[0] == st.slot)
            touchFollowUp();
    }
    postSyncEvent(18);
}

}  // namespace game
