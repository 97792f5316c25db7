// Ball-zone classes: the band of the pitch in which the ball lies, seen
// from the side that has it, for every player once a frame; the ball point
// and the half tests they are measured on; the side that attacks; and the
// forward-or-hold test of a side.
#include <cstdint>
#include <cstdlib>

#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

// The side comes from the low three bits of the player id: 1 means side 1 and every other value
// side 0. The st.side byte that sideByteOk tests is not read here.
std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

bool restartAtSpot(const game::MatchState* s)
{
    // A missing match state gives kind 0, which is not in the list, so callers may pass null and
    // then take the path without a restart.
    const std::uint8_t k = s != nullptr ? s->restartKind : 0;
    return k == 1 || k == 2 || k == 3 || k == 6;
}

std::uint32_t pathStep(std::uint32_t n)
{
    // Clamping keeps the index on the path: a step beyond its end reads the last frame.
    return n < static_cast<std::uint32_t>(game::kBallPathFrames) ? n : game::kBallPathFrames - 1;
}

// The "x into a half" tests read the side byte: side 0 attacks +x.
bool sideByteOk(const game::Player* p) { return p != nullptr && p->st.side <= 1; }

// The mean of the ball point x and the ball's own x (the restart spot's
// while a restart waits there).
bool meanBallX(const game::Player* p, float* mean)
{
    game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (m == nullptr || m->ball == nullptr || !sideByteOk(p))
        return false;
    // In play, a ball at x -400 with its ball point at 1000 gives a mean of 300, so the ball
    // already counts for the half it is heading to. During a restart at the spot both values are
    // the spot's x, and the mean is the same.
    float x = 0.0f, z = 0.0f;
    plAiBallPoint(p, &x, &z);
    float b = m->ball->pos[0];
    if (restartAtSpot(s)) {
        float rz = 0.0f;
        gameGetRestartPosition(&b, &rz);
    }
    *mean = (x + b) * 0.5f;
    return true;
}

}  // namespace

void plAiBallPoint(const game::Player* player, float* x, float* z)
{
    *x = 0.0f;
    *z = 0.0f;
    // Both outputs are zeroed beforehand, so a missing manager, ball, state or player yields the
    // centre of the pitch. The sources below are tried in a fixed order: restart spot, held ball,
    // landing point, predicted path.
    game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (m == nullptr || m->ball == nullptr || s == nullptr || player == nullptr)
        return;
    const game::Ball* b = m->ball;
    if (restartAtSpot(s)) {
        gameGetRestartPosition(x, z);
        return;
    }
    if (b->touchKind == 1) {
        const std::uint8_t side = sideOf(player);
        *x = static_cast<float>(s->aiFrame.heldBallSpot[0]);
        // When the player's side has lost the ball, the point moves 1536 back against his
        // attacking direction. A spot at x 2000 becomes 464 for a side attacking +x and 3536 for
        // one attacking -x. The result therefore depends on which player is passed in.
        if (s->gameSideLostBall[side] == 1)
            *x -= static_cast<float>(player->st.attackDir < 0 ? -1536 : 1536);
        *z = static_cast<float>(s->aiFrame.heldBallSpot[1]);
        return;
    }
    // A kick with a stored landing point aims there.
    if (s->ballLandingPoint[0] != 0x7FFF) {
        *x = static_cast<float>(s->ballLandingPoint[0]);
        *z = static_cast<float>(s->ballLandingPoint[1]);
        return;
    }
    // An x of 0x7FFF marks that no landing point is stored. Only then is the point read from the
    // predicted path, some steps ahead of the present.
    const std::uint32_t n = pathStep(gameAiStepFrames(10));
    *x = b->pathX[n];
    *z = b->pathZ[n];
}

bool plAiBallInAttackHalf(const game::Player* player)
{
    float mean = 0.0f;
    if (!meanBallX(player, &mean))
        return false;
    // A mean of exactly 0 lies in neither half, and missing data also gives false. A false result
    // here therefore does not prove that the ball is in the own half.
    return player->st.attackDir >= 0 ? mean > 0.0f : mean < 0.0f;
}

bool plAiBallInOwnHalf(const game::Player* player)
{
    float mean = 0.0f;
    if (!meanBallX(player, &mean))
        return false;
    return player->st.attackDir >= 0 ? mean < 0.0f : mean > 0.0f;
}

bool plAiBallInOwnZone(const game::Player* player)
{
    if (!sideByteOk(player))
        return false;
    float x = 0.0f, z = 0.0f;
    plAiBallPoint(player, &x, &z);
    // Unlike the half tests, the zone tests use the ball point alone, without averaging in the
    // ball's own x. The (0, 0) that plAiBallPoint gives on missing data lies inside all the
    // limits, so they return false.
    return player->st.attackDir >= 0 ? x < -3008.0f : x > 3008.0f;
}

bool plAiBallInOwnMid(const game::Player* player)
{
    if (!sideByteOk(player))
        return false;
    float x = 0.0f, z = 0.0f;
    plAiBallPoint(player, &x, &z);
    // The limit is twice that of plAiBallInOwnZone, so whenever this test holds that one does too.
    // For a side attacking -x, a point at 3500 passes the zone test but not this one.
    return player->st.attackDir >= 0 ? x < -6016.0f : x > 6016.0f;
}

bool plAiBallInAttackMid(const game::Player* player)
{
    if (!sideByteOk(player))
        return false;
    float x = 0.0f, z = 0.0f;
    plAiBallPoint(player, &x, &z);
    // This is the deeper of the two attacking tests; gameAiBallInAttackZone already holds from
    // 3008.
    return player->st.attackDir >= 0 ? x > 6016.0f : x < -6016.0f;
}

bool gameAiBallInAttackZone(const game::Player* player)
{
    if (!sideByteOk(player))
        return false;
    float x = 0.0f, z = 0.0f;
    plAiBallPoint(player, &x, &z);
    return player->st.attackDir >= 0 ? x > 3008.0f : x < -3008.0f;
}

std::uint8_t gameAiAttackingSide()
{
    game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return 0;
    // When exactly one side is marked as having lost the ball, the other attacks, and neither the
    // holder nor the distances are looked at.
    if (s->gameSideLostBall[0] != s->gameSideLostBall[1])
        return s->gameSideLostBall[0] == 0 ? 0 : 1;
    std::uint8_t side = 0;
    if (gameIsPlayerId(&s->ballControllerId))
        if (const game::Player* h = gameGetPlayerById(&s->ballControllerId); h != nullptr)
            side = sideOf(h);
    // The two sides' ball players can overrule the holder's side found above. That happens only
    // when both exist, 255 meaning none, and at least one is closer than 1280. Equal distances go
    // to side 1.
    const std::uint8_t a = gameSideBallPlayer(0, 0), b = gameSideBallPlayer(1, 0);
    if (a != 255 && b != 255) {
        const game::Player* pa = gameAiPlayerOfSlot(a);
        const game::Player* pb = gameAiPlayerOfSlot(b);
        if (pa != nullptr && pb != nullptr && (pa->st.ballDist < 1280 || pb->st.ballDist < 1280)) {
            const auto da = static_cast<std::uint32_t>(pa->st.ballDistSq);
            const auto db = static_cast<std::uint32_t>(pb->st.ballDistSq);
            side = da < db ? 0 : 1;
        }
    }
    return side;
}

game::Player* gameAiDefendingFirstOutfielder()
{
    // Side 0 has slots 1 to 11 and side 1 slots 12 to 22. Slots 2 and 13 come right after each
    // side's first slot, so an attack by side 0 gives 13.
    return gameAiPlayerOfSlot(gameAiAttackingSide() == 0 ? 13 : 2);
}

std::uint8_t plAiRoleClass(const game::Player* player)
{
    const auto* tp = game::teamPlayerOf(player);
    // This reads what gameAiUpdateBallZoneClasses last stored and computes nothing itself. The 0
    // for a missing player is also a real band, so callers cannot tell the two apart.
    return tp != nullptr ? tp->ballZoneClass : 0;
}

std::uint8_t gameAiAttackZoneClass() { return plAiRoleClass(gameAiDefendingFirstOutfielder()); }

std::uint8_t gameAiBallZoneBand(float x, float z, bool attackHalf)
{
    const float ax = x < 0.0f ? -x : x;
    const float az = z < 0.0f ? -z : z;
    // Bands use the absolute x, so direction enters only through attackHalf. That flag rests on
    // the mean of two x values while x is the ball point alone, so the two can disagree near the
    // centre.
    if (ax >= 2304.0f && attackHalf)
        return 0;
    if (ax <= 2304.0f)
        return 1;
    // The wide, deep area must be tested before the plain x bands, which would otherwise claim it.
    // At x 8000, a z of 5000 gives 4 and a z of 1000 gives 3; at x 9000 and z 1000 the result is
    // 5.
    if (az >= 4392.0f && ax >= 7728.0f)
        return 4;
    if (ax <= 5632.0f)
        return 2;
    if (ax <= 8240.0f)
        return 3;
    return 5;
}

void gameAiUpdateBallZoneClasses()
{
    game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return;
    const bool held = gameIsPlayerId(&s->ballControllerId);
    game::Player* defender = gameAiDefendingFirstOutfielder();
    for (std::uint32_t n = 1; n <= 22; ++n) {
        auto* p = game::teamPlayerOf(m->getPlayerRef(n));
        // Players who are not active are skipped and keep the class they had.
        if (p == nullptr || !p->isActive())
            continue;
        // Most players measure from the defending side; the behaviours that
        // run forward measure from the other side's keeper and the ones that
        // press from themselves.
        game::Player* ref = defender;
        if (!held) {
            // Behaviours 37 and 41 lie inside the range 36 to 54, so they must be tested first to
            // stay with the defender. While a player controls the ball, behaviour is ignored and
            // everyone measures from the defender.
            const std::uint8_t b = p->aiRecord.behaviour;
            if (b == 37 || b == 41)
                ref = defender;
            else if (b >= 36 && b <= 54)
                ref = p;
            else if (b >= 8 && b <= 35)
                ref = gameAiPlayerOfSlot(sideOf(p) == 1 ? 1 : 12);
        }
        if (ref == nullptr)
            continue;
        float x = 0.0f, z = 0.0f;
        plAiBallPoint(ref, &x, &z);
        // The reference player matters twice: his side decides the shift for a lost ball, and his
        // attacking direction decides which half counts as the attacking one.
        p->ballZoneClass = gameAiBallZoneBand(x, z, plAiBallInAttackHalf(ref));
    }
}

// ------------------------------------------------------------ forward or hold

std::uint8_t gameAiPushForwardFor(const gameAiPushInputs& in)
{
    // The rules are tried from the top and the first that applies decides, so their order is part
    // of the result. The limit here is 4096 squared, as the input is a squared distance.
    if (in.ownGoalDistSq < 16777216u)
        return 1;
    if (in.pathX0 * static_cast<float>(in.attackDir) < -9008.0f)
        return 1;
    if (in.zoneClass == 4)
        return 1;
    // The pressing rhythm: two seconds of every window while the other side
    // has kept the ball long.
    if (in.otherPossessionTicks >= 64 || (in.ownPressingCountdown == 0 && in.otherPossessionTicks >= 48)) {
        // A rate of 0 is replaced by 60, because it would otherwise lead to a division by zero
        // below.
        const std::uint32_t fps = in.framesPerSecond != 0 ? in.framesPerSecond : 60;
        const std::uint32_t w = (in.ballInOwnHalf ? 7 : 10) * fps;
        // Integer division makes this true for the first two seconds of each window. At 60 frames
        // per second with the ball in the own half the window is 420 frames: frame 500 is 80 into
        // it and pushes, frame 560 is 140 in and falls through to the score rules.
        if ((in.frame % w) / fps <= 1)
            return 1;
    }
    const std::int32_t d = in.goalsOwn - in.goalsOther;
    const std::int32_t ss = in.strengthOwn, so = in.strengthOther;
    if (d >= 3)
        return 1;
    if (d == 0) {
        // At a level score this covers a side stronger by 20 or more, or weaker by 20 to 40. With
        // 300 against 330 it pushes; with 300 against 345, or with a gap under 20, the clock
        // decides.
        if (std::abs(ss - so) >= 20 && so - ss <= 40)
            return 1;
        if (in.period == 0)
            return in.minute <= 40 ? 1 : 0;
        if (in.period == 1)
            return in.minute <= 80 ? 1 : 0;
        return 0;
    }
    // From period 1 on, a two-goal lead is held unless the side is stronger by more than 50. In
    // period 0 the same lead goes on to the rules below.
    if (in.period >= 1 && d == 2)
        return ss - so > 50 ? 1 : 0;
    if (so - ss > 50)
        return d < 0 ? 1 : 0;
    if (in.someoneOut && d > 0)
        return 0;
    if (ss - so > 50)
        return 1;
    if (in.period == 0)
        return 1;
    // What remains is period 1 or later with strengths at most 50 apart: a side that is behind
    // pushes, and one leading by a goal holds.
    return d < 0 ? 1 : 0;
}

std::uint8_t plAiPushForward(game::Player* player)
{
    game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || player == nullptr)
        return 0;
    const std::uint8_t side = sideOf(player);
    const std::uint8_t other = side ^ 1;
    gameAiPushInputs in;
    in.ownGoalDistSq = static_cast<std::uint32_t>(player->st.ownGoalDistSq);
    in.pathX0 = m->ball != nullptr ? m->ball->pathX[0] : 0.0f;
    in.attackDir = player->st.attackDir < 0 ? -1 : 1;
    // The class comes from the last run of gameAiUpdateBallZoneClasses, so that update has to run
    // first for this frame's ball to count.
    in.zoneClass = plAiRoleClass(player);
    // If a side has no team record, the matching input keeps the default it has in
    // gameAiPushInputs.
    if (const gameAiTeam* t = gameAiTeamOf(side); t != nullptr)
        in.ownPressingCountdown = t->pressingCountdown;
    if (const gameAiTeam* t = gameAiTeamOf(other); t != nullptr)
        in.otherPossessionTicks = t->possessionTicks;
    in.ballInOwnHalf = plAiBallInOwnHalf(player);
    in.frame = gameAiTeamFrameCounter();
    in.framesPerSecond = gameScaleFrames(60);
    in.goalsOwn = m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
    in.goalsOther = m->teams[other] != nullptr ? m->teams[other]->scoreWord : 0;
    in.strengthOwn = gameAiSideStrength(side);
    in.strengthOther = gameAiSideStrength(other);
    in.someoneOut = gameAiSideHasOutPlayer(side);
    in.period = s->status.timer.period;
    in.minute = gameAiGameMinute();
    return gameAiPushForwardFor(in);
}
