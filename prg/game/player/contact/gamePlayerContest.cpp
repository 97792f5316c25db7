// The contest questions of the kick and reception starters: may the player
// strike the ball now, is his way to a point of the ball's path clear, does
// he win that point against the nearest opponent, which of three motions
// meets the ball's height, does he leave a touch motion, should he step
// aside for a slow goalkeeper in front, and the first-time shot at a loose
// ball near the attacked goal.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Answers whether and how the player may go for the ball. The path questions clamp a frame number
// into the ball's stored path and compare squared distances there; the shot test adds angles,
// abilities and projected movement. Searches for other players leave their result in a candidate
// pair per side, so the pair is read right after the search. Stepping aside for the goalkeeper and
// claiming the ball also start an action and post sync event 3, and the two shot functions change
// a field of the player's state when they succeed.
std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }

// Slots up to 11 give side 0, higher ones side 1. The value indexes the candidate pairs, and ^ 1
// turns it into the opponents' side.
std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

std::int32_t mirrorOf(const Player& p) { return p.anime != nullptr ? p.anime->f.mirror : 0; }

// Each axis is cut to whole units before squaring, so gaps of 3.9 and 4.2 count as 3 and 4 and
// give 25.
std::int64_t truncDistSq(float x1, float z1, float x2, float z2)
{
    const std::int64_t dx = plcTrunc(x1 - x2), dz = plcTrunc(z1 - z2);
    return dx * dx + dz * dz;
}

// From the player's position after n frames at his present velocity to ball
// point n.
std::int64_t aheadDistSq(const Player& p, const Ball& b, std::int32_t n)
{
    // The clamp applies to the ball alone: for n past the end of the path the ball stays at its
    // last point while the player is still projected the full n frames.
    const std::int32_t k = pathIdx(n);
    const float x = p.st.pos[0] + static_cast<float>(n) * p.st.vel[0];
    const float z = p.st.pos[2] + static_cast<float>(n) * p.st.vel[2];
    return truncDistSq(x, z, b.pathX[k], b.pathZ[k]);
}

bool keeperHoldsBall()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->status.byte(MatchStatus::kKeeperHolds) != 0;
}

// The contact kinds of the motions from which a player may claim the ball
// for a cut-scene.
bool claimsFromKind(const Player& p)
{
    const std::int32_t k = plMotionContactKind(p.anime);
    // Without the lower bound a negative kind would pass as one of 0 to 4.
    return (k >= 0 && k <= 4) || k == 13;
}

std::uint32_t opposingKeeperSlot(const Player& p) { return p.st.slot >= 1 && p.st.slot <= 11 ? 12 : 1; }

}  // namespace

bool Player::mayStrikeBall()
{
    const MatchState* s = gameMatch();
    const Ball* b = plcBall();
    if (s == nullptr || b == nullptr)
        return false;
    const float K = st.kickClock;
    if (gameIsPlayerId(&s->ballControllerId) && getBallAction() != 65 && !plcIsPossessor(*this))
        return false;
    // Comes before the wait for touch kind 13, so near his own goal line he may strike from
    // plcT(16) on although that wait lasts until plcT(24).
    if (K >= static_cast<float>(plcT(16)) && isBallNearOwnGoalLine() != 0)
        return true;
    if (b->touchKind == 13 && K < static_cast<float>(plcT(24)))
        return false;
    // A ball held by a player or goalkeeper ends in the refusal below. A free ball needs plcT(16)
    // on the clock, and the tests inside stretch that to plcT(24), or to plcT(48) after a fast
    // touch of kind 4.
    if (!gameIsPlayerId(&s->ballHolderId) && !keeperHoldsBall() && K >= static_cast<float>(plcT(16))) {
        const bool theyPlayedLast = isOffBall();
        if (theyPlayedLast && K < static_cast<float>(plcT(24)))
            return false;
        if (!theyPlayedLast && b->touchKind == 4 && K < static_cast<float>(plcT(48)) && b->speed > 20480)
            return false;
        return true;
    }
    return false;
}

bool Player::isWayToPathPointClear(std::int32_t n, std::int32_t mode)
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return true;
    const std::int32_t k = pathIdx(n);
    const float px = b->pathX[k], pz = b->pathZ[k];
    const std::uint8_t own = sideOf(*this), other = own ^ 1;
    const auto blocks = [&](const Player* o) {
        if (o == nullptr || o == this)
            return false;
        // 65536 is 256 squared: somebody this near the point blocks it whatever his direction.
        if (o->distSqToPoint(px, pz) <= 65536)
            return true;
        const std::int64_t d = std::llround(st.distSqTo[o->st.slot]);
        // Farther from the point he blocks if he is nearer than the ball and close to its
        // direction. The angle window drops from 16 to 8 once he is 512 units away.
        const std::int32_t window = d < 262144 ? 16 : 8;
        return d < st.ballDistSq && plcD8(st.angleTo[o->st.slot], st.ballAngle) <= window;
    };
    plAiPickNearestTwoOfSide(this, other, 0);
    if (blocks(plcPlayerAt(gameAiCandidatePair(other)[0])))
        return false;
    // Mode 2 leaves the team-mate out, so just the opponent can block.
    if (mode != 2) {
        gameAiPickFirstTwoInOrder(own, 0);
        // With no team-mate in the pair the search answers the player himself.
        const std::int32_t mate = otherCandidate();
        if (mate != st.slot && blocks(plcPlayerAt(static_cast<std::uint32_t>(mate))))
            return false;
    }
    return true;
}

bool Player::winsPathPoint(std::int32_t n)
{
    if (plcIsPossessor(*this))
        return true;
    const Ball* b = plcBall();
    if (b == nullptr)
        return false;
    const std::int32_t k = pathIdx(n);
    const float px = b->pathX[k], pz = b->pathZ[k];
    const std::uint8_t other = sideOf(*this) ^ 1;
    gameAiFindNearestTwo(other, px, pz, 0x81, 1);
    const Player* o = plcPlayerAt(gameAiCandidatePair(other)[0]);
    if (o == nullptr)
        return true;
    const std::int32_t dO = o->distSqToPoint(px, pz);
    // An opponent in action 16 or 20 who is over 320 units from the point (102400 squared) is left
    // out of the contest, even if he is nearer.
    if ((o->st.action == 16 || o->st.action == 20) && dO > 102400)
        return true;
    // A tie goes to this player.
    return distSqToPoint(px, pz) <= dO;
}

bool Player::hasOpponentNearPathPoint(std::int32_t n, std::uint16_t angle, std::int32_t width, std::int32_t rangeSq)
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return false;
    const std::int32_t k = pathIdx(n);
    const std::uint8_t other = sideOf(*this) ^ 1;
    // Clamping before the cast keeps a width of 260 from wrapping to 4.
    gameAiFindNearestTwoInCone(other, b->pathX[k], b->pathZ[k], angle,
                               static_cast<std::uint8_t>(std::clamp(width, 0, 255)), rangeSq);
    return gameAiCandidatePair(other)[0] != 255;
}

std::uint16_t Player::closestHeightMotion(std::int32_t n)
{
    const Ball* b = plcBall();
    const float h = b != nullptr ? b->pathY[pathIdx(n)] : 0.0f;
    std::uint16_t best = 923;
    std::int32_t bestGap = INT_MAX;
    for (const std::uint16_t m : {923, 928, 926}) {
        // The result lands in the shared contact point and is read back at once. After the loop
        // that point belongs to 926, whichever motion is returned.
        motionContactPoint(m, 0, st.facing, mirrorOf(*this));
        const std::int32_t gap = plcTrunc(std::fabs(static_cast<float>(plcTrunc(plcContactPoint()[1])) - h));
        // Gaps of 10.2 and 10.9 both become 10, and on a tie the earlier motion in the order 923,
        // 928, 926 stays.
        if (gap < bestGap) {
            bestGap = gap;
            best = m;
        }
    }
    return best;
}

bool Player::isLeavingTouch()
{
    const std::int32_t m = plMotionId(anime);
    // These four motions hold him until their last 12 frames: with a length of 40, frames below 28
    // answer no at once.
    if ((m == 54 || m == 57 || m == 88 || m == 716) && plMotionFrame(anime) < plMotionLength(anime) - 12)
        return false;
    if (st.speed > 4864)
        return true;
    return plcD8(st.facing, st.ballAngle) > 48;
}

bool Player::avoidKeeperAhead()
{
    if (st.speed < 3840)
        return false;
    const std::uint32_t q = opposingKeeperSlot(*this);
    const Player* k = plcPlayerAt(q);
    if (k == nullptr || !k->isActive() || k->st.action == 255)
        return false;
    // The goalkeeper must be almost straight ahead, at most 288 units away (82944 squared) and
    // slow.
    if (plcD8(st.angleTo[q], st.moveDir) >= 24 || std::llround(st.distSqTo[q]) > 82944 || k->st.speed >= 2048)
        return false;
    setAction(24, 7);
    // The timer field is one byte, hence the cap at 255.
    st.waitTimer = static_cast<std::uint8_t>(std::min(plcT(16), 255));
    postSyncEvent(3);
    return true;
}

bool Player::claimBallFirst()
{
    // The ball must be within 3072 units, and a player slower than 4864 needs it within 768:
    // 589825 is 768 squared plus one, so exactly 768 passes.
    if (!(st.ballDistSq < 9437184 && plAngleDiff(st.ballAngle, st.facing) <= 4096 &&
          (st.speed >= 4864 || st.ballDistSq < 589825) && claimsFromKind(*this)))
        return false;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const Player* o = plcPlayerAt(slot);
        if (o == nullptr || o == this || o->st.action == 251 || !claimsFromKind(*o))
            continue;
        // Just a strictly nearer rival denies the claim; players already in action 251 were passed
        // over above.
        if (o->st.ballDistSq < st.ballDistSq)
            return false;
    }
    setAction(251, 0);
    postSyncEvent(3);
    return true;
}

void Player::bodyPartPos(std::int32_t part, float* out)
{
    // Without an animation the caller gets three zeros.
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (anime != nullptr)
        anime->bodyPartPos(part, p);
    for (int i = 0; i < 3; ++i)
        out[i] = p[i];
}

std::uint16_t Player::clearShotAngle(std::int32_t x, std::int32_t z)
{
    const std::uint16_t e = gameBallAngleToPoint(static_cast<float>(x), static_cast<float>(z));
    const std::int32_t s16 = datmanScaleAbove(ability(16), 30);
    const bool pad = st.controlKind == 0;
    const bool strong = gameAiComLevel(this) >= 4;
    std::int32_t w = 0;
    // For a computer player below level 4 with s16 = 60 the cone is 6 wide when the goalkeeper is
    // occupied and 18 when he is not.
    if (isOpposingKeeperOccupied())
        w = pad ? 8 : strong ? 6 : 8 - s16 / 30;
    else
        w = pad ? 24 : strong ? 15 : 24 - s16 / 10;
    const std::int32_t d = distSqToPoint(static_cast<float>(st.attackDir * 13721), static_cast<float>(z));
    if (hasOpponentNearPathPoint(8, e, w, d))
        return 0;
    st.workWords[1] = static_cast<std::uint32_t>(z);
    // Zero is the answer for a blocked shot, so a real angle of 0 is returned as 1.
    return e == 0 ? 1 : e;
}

bool Player::hasShotChance()
{
    const MatchState* s = gameMatch();
    const Ball* b = plcBall();
    if (s == nullptr || b == nullptr)
        return false;
    // The positive answers go through here and clear kickFlag; a negative one leaves it as it was.
    const auto shoot = [this] {
        st.kickFlag = 0;
        return true;
    };
    const float dir = static_cast<float>(st.attackDir);
    const std::uint16_t e = gameBallAngleToPoint(dir * 13465.0f, 0.0f);
    const std::int32_t g = plcD8(e, st.ballAngle);
    const std::int32_t bz = std::abs(static_cast<std::int32_t>(std::lround(b->pos[2])));
    const std::int32_t s25 = datmanScaleAbove(ability(25), 40);

    // 1.
    if (gameAiComLevel(this) <= 0 || st.controlKind == 0 || gameIsPlayerId(&s->ballControllerId) ||
        b->landingMarkerOn != 0 || dir * st.pos[0] < 9264.0f)
        return false;
    // 2. Only the one of his side who gets to the ball first.
    const std::uint32_t f1 = gameSideBallPlayer(sideOf(*this), 0);
    // A player who is not first may still go on if he is no farther from the ball's point at
    // plcT(8) than the first.
    if (f1 != st.slot) {
        const Player* F1 = plcPlayerAt(f1);
        const std::int32_t k8 = pathIdx(plcT(8));
        if (F1 != nullptr &&
            distSqToPoint(b->pathX[k8], b->pathZ[k8]) > F1->distSqToPoint(b->pathX[k8], b->pathZ[k8]))
            return false;
    }
    // 3-4.
    if (g >= 96)
        return false;
    // With s25 = 50 the limit is 939 + 1280 = 2219; wider than that he must already face the goal
    // roughly.
    if (bz > 939 + s25 * 256 / 10 && plcD8(angleToPoint(dir * 13465.0f, 0.0f), st.facing) > 48)
        return false;
    // 5. Far from the ball he must be closing on it.
    if (st.ballDistSq > 1048576 && aheadDistSq(*this, *b, plcT(10)) > st.ballDistSq)
        return false;
    // 6. A low ball far out with nobody in the way is better taken on.
    if (b->pathY[0] > -160.0f && std::fabs(b->vspeed) < 3760.0f) {
        // With s16 = 50 and the ability bit clear, reach is 50 + 144 = 194, which the factor 256
        // below turns into 3104 units; the bit adds another 256.
        const std::int64_t reach =
            datmanScaleAbove(ability(16), 30) + 16 * (9 + static_cast<std::int32_t>(abilities != nullptr ? abilities[30] & 1 : 0));
        if (static_cast<std::int64_t>(st.goalDistSq) > reach * reach * 256 &&
            gameAiIsDirectionClearFor(10240, b->goalAngle, this, 4194304.0f) &&
            gameAiIsDirectionClearFor(14336, b->goalAngle, this, 1638400.0f) && !plAiOpponentWithin(this, 262144.0f))
            return false;
    }
    // 7. Close to the opposing goalkeeper: at once.
    if (std::llround(st.distSqTo[opposingKeeperSlot(*this)]) < 589824)
        return shoot();
    // 8-9. He meets the ball within ten frames.
    if (st.ballDist > 1536)
        return false;
    bool meets = false;
    for (std::int32_t i = 0; i < plcT(10) && !meets; ++i)
        meets = aheadDistSq(*this, *b, i) < 147456;
    if (!meets)
        return false;
    // 10-13.
    if (plcD8(st.baseFacing, e) < 48) {
        // A scaled ability of 59 gives 3880 - 40 * 25 = 2880. Failing this test is not a refusal;
        // the later tests still decide.
        if (g <= 32 && bz <= 3880 - (99 - datmanScaleAbove(ability(17), 30)) * 25)
            return shoot();
    } else if (g > 48) {
        return false;
    }
    if (bz > 2344 + 16 * s25)
        return false;
    if (plcD8(b->goalAngle, st.facing) >= 32 && !(std::fabs(st.pos[0]) > 10288.0f))
        return false;
    if (st.speed != 0)
        return shoot();
    return false;
}

}  // namespace game
