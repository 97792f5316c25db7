// Whether a defender tries a body technique against the opponent who has
// or is about to play the ball: the target and its gates, then the
// technique starters in a fixed order; the first that starts wins.
#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/contact/gamePlayerBlockTarget.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Decides whether a defender goes for the opponent on or near the ball and hands over to the first
// technique that will start. selectBlockTechnique has pickBlockTarget fill a plBlockTarget on the
// stack, then works through the starters with two ball gates between them. The record may be used
// only after a true return, since one refusal comes after its first fields are written.
// isShoulderToShoulder works on the same record and needs slot, angle and distSq already set.
constexpr std::int32_t k2m = 262144;  // (2 m)^2 in 1/256 m

std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

// The ball's predicted point n frames ahead, clamped to the path.
std::int32_t pathIndex(std::int32_t n)
{
    // Negative counts read the first path point, counts past the end the last one.
    return n < 0 ? 0 : (n >= static_cast<std::int32_t>(kBallPathFrames) ? static_cast<std::int32_t>(kBallPathFrames) - 1 : n);
}

std::int32_t distSqToBallAt(const Player& p, const Ball& b, std::int32_t n)
{
    const std::int32_t i = pathIndex(n);
    return p.distSqToPoint(b.pathX[i], b.pathZ[i]);
}

// 0 stands for no animation or no motion entry, and matches none of the kinds pickBlockTarget
// tests for.
std::int32_t motionKind(const Player& p)
{
    const anmMotion* r = p.anime != nullptr ? anmArcEntry(static_cast<std::uint32_t>(p.anime->f.motionId)) : nullptr;
    return r != nullptr ? r->classByte() : 0;
}

bool validSlot(std::uint8_t s) { return s >= 1 && s <= 22; }

}  // namespace

// Returns true as soon as one starter succeeds, so the order is the priority: moving a call
// changes which block he makes when several would pass.
bool Player::selectBlockTechnique()
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return false;
    if (m->network != 0 && !isSyncOwner())
        return false;
    plBlockTarget record;
    if (!pickBlockTarget(&record))
        return false;
    const Ball& b = *m->ball;
    // Either point within 512 units is enough, 4 or 8 scaled frames ahead; both have to be farther
    // off to refuse.
    if (distSqToBallAt(*this, b, F(4)) >= k2m && distSqToBallAt(*this, b, F(8)) >= k2m)
        return false;
    Player* T = plact::playerAt(record.slot);
    if (T == nullptr)
        return false;

    if (tryBlockPokeHolder(&record))
        return true;
    // 102400 is 320 * 320, so the step in is tried only with the opponent at least 320 units away.
    if (record.distSq >= 102400 && tryBlockStepIn(T->st.slot, 0))
        return true;
    if (tryBlockTurnReach())
        return true;
    if (tryBlockLegOut(&record))
        return true;

    // Gate A: the ball runs fast straight at a player who is nearer to it
    // than the target: he plays it rather than the man.
    const std::int32_t ballOff = plAngleDiff8(b.dir, st.ballAngle);
    if (st.ballDist < T->st.ballDist && b.speed > 4096 && ballOff >= 112)
        return false;

    if (tryBlockStretch(&record))
        return true;
    if (tryBlockRunReach())
        return true;
    if (tryBlockBodyCharge(&record))
        return true;

    // Gate B: the shoulder charge only against a ball that comes his way,
    // or a slow one with the two facing alike.
    if (ballOff > 64 && (b.speed >= 1024 || plAngleDiff8(T->st.facing, st.facing) > 32))
        return false;
    return tryBlockShoulderCharge(&record);
}

bool Player::pickBlockTarget(void* out)
{
    auto* record = static_cast<plBlockTarget*>(out);
    const Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (record == nullptr || m == nullptr || m->ball == nullptr || s == nullptr)
        return false;
    const Ball& b = *m->ball;
    if (b.touchKind == 11 || !isOffBall())
        return false;
    const std::uint8_t own = st.side != 0 ? 1 : 0;
    const std::uint8_t other = own ^ 1;
    const std::uint8_t leadSlot = gameSideBallPlayer(other, 0);
    Player* A = validSlot(leadSlot) ? plact::playerAt(leadSlot) : nullptr;
    const std::int32_t ballOff = plAngleDiff8(b.dir, st.ballAngle);
    // An id of 0xFF, or one whose low three bits exceed 1, counts as no controller, and the target
    // then comes from the opposing side's lead player.
    const bool controlled = s->ballControllerId != 0xFF && (s->ballControllerId & 7u) <= 1;

    // A pass running off along the lead opponent's line with the way to
    // it shut: nothing to block.
    if (!controlled && A != nullptr && plAngleDiff8(A->st.facing, st.ballAngle) <= 48 && ballOff <= 48 &&
        isBallPathBlocked(0) != 0)
        return false;

    // A team-mate close by already blocks in the same line.
    plAiPickNearestTwoOfSide(this, own, 0);
    std::uint8_t mate = gameSideBallPlayer(own, 0);
    if (mate == st.slot)
        mate = gameSideBallPlayer(own, 1);
    if (validSlot(mate) && mate != st.slot) {
        Player* B = plact::playerAt(mate);
        if (B != nullptr && static_cast<std::int32_t>(st.distSqTo[mate]) <= 409600 && B->st.action == 12) {
            const std::int32_t kind = motionKind(*B);
            // The team-mate counts only up to 2 frames past his motion's key frame; after that his
            // block no longer holds this player back.
            if ((kind == 8 || kind == 9 || kind == 10 || kind == 18) &&
                plAngleDiff8(B->st.ballAngle, st.ballAngle) < 48 && plAngleDiff8(st.angleTo[mate], st.ballAngle) < 24 &&
                plMotionFrame(B->anime) <= plMotionKey(B->anime) + 2)
                return false;
        }
    }

    const std::int32_t own0 = plMotionId(anime);
    if (own0 == 843 || own0 == 845)
        return false;

    Player* T = nullptr;
    if (controlled) {
        std::uint8_t id = s->ballControllerId;
        const std::uint8_t slot = gamePlayerNumberOfId(&id);
        T = validSlot(slot) ? plact::playerAt(slot) : nullptr;
        if (T == nullptr)
            return false;
    } else {
        T = A;
        if (T == nullptr)
            return false;
        // Without a controller the lead opponent must be within 384 units of the ball 10 scaled
        // frames ahead, or run at 6400 or more with ballOff above 64.
        if (distSqToBallAt(*T, b, F(10)) >= 147456 && (T->st.speed < 6400 || ballOff <= 64))
            return false;
    }
    const bool isController = controlled && T->st.playerId == s->ballControllerId;
    if (!isController && T->st.action != 16 && T->isInMotionGroupC())
        return false;
    // Refuses a player more than 512 units nearer the ball than the target: 300 against 900 fails,
    // as 812 is below 900.
    if (st.ballDist + 512 < T->st.ballDist)
        return false;

    const std::uint8_t t = T->st.slot;
    if (!validSlot(t))
        return false;
    record->slot = t;
    record->angle = st.angleTo[t];
    record->distSq = static_cast<std::int32_t>(st.distSqTo[t]);

    if (st.speed > 6400 && st.kickClock <= static_cast<float>(F(4)) && plAngleDiff8(st.facing, st.ballAngle) >= 24)
        return false;

    // Set from the general test first; motion 89 with the ball coming at him overrides it below.
    record->contest = canChallengeHolder(T, st.ballDist) ? 1 : 0;
    const std::int32_t tm = plMotionId(T->anime);
    record->targetKick = (tm == 111 || tm == 531 || tm == 969) ? 1 : 0;
    if (tm == 89 && ballOff >= 120)
        record->contest = 1;

    // An ability term of 10 with a frame factor of 1 gives 920 / 1000 = 0.92.
    record->speedFactor = static_cast<float>(900 + 2 * datmanScaleAbove(ability(3), 20)) * gameFrameFactor() / 1000.0f;
    // Comes last because it reads slot, angle and distSq back from the record.
    record->shoulder = isShoulderToShoulder(record) ? 1 : 0;
    return true;
}

bool Player::isShoulderToShoulder(void* in)
{
    const auto* record = static_cast<const plBlockTarget*>(in);
    const Manager* m = Manager::current();
    if (record == nullptr || m == nullptr || m->ball == nullptr)
        return false;
    const Player* T = plact::playerAt(record->slot);
    if (T == nullptr)
        return false;
    // He must run at 2048 or more, with the opponent at most 1152 faster, the ball within 512
    // units of the opponent and the two players within 312 units, squared as 97344.
    if (st.speed < 2048 || T->st.speed - st.speed > 1152 || T->st.ballDistSq > k2m || record->distSq > 97344)
        return false;
    if (plAngleDiff8(T->st.facing, st.facing) >= 52)
        return false;
    // Keeps 41 to 65, so the opponent has to be beside him, roughly 58 to 91 degrees off his
    // facing.
    const std::int32_t d = plAngleDiff8(record->angle, st.facing);
    if (d <= 40 || d >= 66)
        return false;
    // The ball 8 scaled frames ahead must also lie almost straight along his run.
    const std::int32_t i = pathIndex(F(8));
    return plAngleDiff8(angleToPoint(m->ball->pathX[i], m->ball->pathZ[i]), st.moveDir) < 16;
}

}  // namespace game
