// The computer's slide decisions: a sliding tackle at the carrier, at the
// opponent about to reach a free ball or in front of the own goal, and a
// slide at a free ball ahead of the player.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

// Declared by hand at global scope, so its return type and parameter must be kept in step with the
// definition; the compiler can't check them here.
float gameAiSideLineX(std::uint8_t side);

namespace game {

namespace {

std::int32_t F(std::int32_t n) { return plact::frames(n); }
// Keeps a look-ahead frame inside the ball path arrays. A frame past the end reads the last
// sample, a negative one reads sample 0.
std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }
// Slots run from 1 to 22, and 0 is no player. Slots 1 to 11 belong to side 0, 12 to 22 to side 1.
bool validSlot(std::uint32_t s) { return s >= 1 && s <= 22; }
std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
Player* at(std::uint32_t slot) { return validSlot(slot) ? plact::playerAt(slot) : nullptr; }
// Squares in 64 bits, so that field distances don't overflow 32-bit integers.
std::int64_t sq(std::int64_t v) { return v * v; }
std::uint16_t bodyAngle(const Player& p) { return p.anime != nullptr ? p.anime->getBodyAngle() : p.st.facing; }

// Gives the ball holder of either side, without checking whose player he is. Null when there is no
// match state or the holder id names no player.
Player* teamHolder()
{
    const MatchState* s = gameMatch();
    if (s == nullptr || !gameIsPlayerId(&s->ballHolderId))
        return nullptr;
    return gameGetPlayerById(&s->ballHolderId);
}

std::int64_t intDistSq(float ax, float az, float bx, float bz)
{
    return sq(plcTrunc(ax - bx)) + sq(plcTrunc(az - bz));
}

// Multiplying x by attackDir puts the player's own goal on the negative side whichever way he
// plays. With attackDir -1, x 10000 becomes -10000 and counts as inside.
bool inOwnPenaltyZone(const Player& p, float x, float z)
{
    return static_cast<float>(p.st.attackDir) * x < -9264.0f && std::fabs(z) < 5160.0f;
}

// A roll with p percent; p of 0 or less never succeeds.
bool roll(std::int32_t p) { return p > 0 && gameRandomPercent(static_cast<std::uint16_t>(std::min(p, 65535))); }

// The speed that counts as a full run for this player: a speedPenalty of 10 lowers it from 6400 to
// 6280.
std::int32_t fullRun(const Player& p) { return 6400 - 12 * static_cast<std::int32_t>(p.st.speedPenalty); }

std::int32_t comLevel() { return gameComLevelSetting(); }

void startTackle(Player& q)
{
    q.setAction(13, 0);
    q.postSyncEvent(3);
}

// The tackle at O after the free-ball tests: action 13 and the start step
// at once.
std::uint8_t startAt(Player& q, const Player& O)
{
    q.setAction(13, 0);
    // The opponent's slot goes in here, while decideSlideAtBall passes 0.
    Player::slideStartStep(O.st.slot, &q);
    return 1;
}

}  // namespace

// Returns 1 when a tackle was started or slidePokeTest accepted one, otherwise 0. The common tests
// come first, then the goal-mouth case, then either the carrier branch or the free-ball branch.
// Several tests draw random numbers, so moving one changes how many draws are made.
std::uint8_t Player::decideSlideTackle()
{
    const Ball* b = plact::ball();
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return 0;
    SlideSearch rec;
    slideSearchInit(rec);

    // 2: the partner already slides at the same ball close by.
    const std::uint8_t side = sideOf(*this);
    const std::uint8_t first = gameSideBallPlayer(side, 0);
    // P is the other one of the side's two ball players: the second if this player is the first,
    // otherwise the first.
    const Player* P = at(first == st.slot ? gameSideBallPlayer(side, 1) : first);
    if (P != nullptr && P != this && st.distSqTo[P->st.slot] <= 384.0f * 384.0f &&
        plAngleDiff8(P->st.ballAngle, st.ballAngle) <= 32 && P->st.action == 13)
        return 0;
    // A person slides with his own button; the cursor the computer steers
    // its side with holds the very player nearest the ball, and counted
    // here it kept him from ever deciding a tackle.
    const Manager* mgr = Manager::current();
    if (mgr != nullptr && mgr->cursors != nullptr && mgr->cursors->isPlayerLocked(this))
        return 0;
    const bool mark = teamEntryMark();
    // Draws from 0 to 49 out of 100 end the decision, so with the mark set about half the attempts
    // are dropped here.
    if (mark && sysRandomNext() % 100u < 50u)
        return 0;
    if (!(st.kickClock > static_cast<float>(F(32)) && st.speed >= 4352 && plAngleDiff8(st.moveDir, st.facing) <= 24))
        return 0;

    // 6: ratings and the tackle readiness.
    const std::int32_t rA = datmanScaleAbove(ability(3), 20);
    const std::int32_t rB = datmanScaleAbove(ability(25), 40);
    const std::int32_t style = gameTeamTackleStyle(side);
    // h is the readiness used below: a higher h lengthens the carrier reach and lowers the angles
    // asked for. With rB 70 and style 0 it is 120, which period 0 halves to 60.
    std::int32_t h = style == 0 ? rB + 50 : style == 2 ? rB / 2 : rB;
    const MatchState* ms = s;
    if (ms->status.timer.period == 0)
        h /= 2;
    // Capped after the halving, so h / 10 is at most 9 in the angle limits below.
    h = std::min(h, 99);
    const std::int32_t level = comLevel();
    // L shrinks as the level rises, 3 at level 2 and 1 at level 4. It sets the goal-mouth limits
    // and how far ahead the run-in is projected.
    const std::int32_t L = 5 - level;
    if (level <= 1 && st.action != 65)
        return 0;

    // 7-10: the opposing lead and the ball at f.
    Player* O = at(gameSideBallPlayer(side ^ 1, 0));
    if (O == nullptr)
        return 0;
    // f is the frame count for 16 motion frames at this player's own motion speed. The ball is
    // judged where its path has it at f, not where it is now.
    const std::int32_t f = plMotionFrameCount(16, motionSpeedFactor());
    const std::int32_t fi = pathIdx(f);
    const float Bx = b->pathX[fi], By = b->pathY[fi], Bz = b->pathZ[fi];
    const std::uint16_t aB = angleToPoint(Bx, Bz);
    if (plAngleDiff8(st.angleTo[O->st.slot], aB) >= 88)
        return 0;
    const std::uint16_t aO = O->angleToPoint(Bx, Bz);
    const std::int64_t dq = distSqToPoint(Bx, Bz);
    const std::int64_t dO = O->distSqToPoint(Bx, Bz);
    // Heights are negative upwards, so this drops a ball more than 160 up.
    if (By < -160.0f)
        return 0;
    if (mark && plAngleDiff8(O->st.facing, st.facing) <= 96)
        return 0;
    // Fills rec, which slidePokeTest reads in the carrier branch, so it has to stay ahead of that
    // call.
    if (!slideSearchSetup(st.slot, O->st.slot, rec))
        return 0;

    Player* H = teamHolder();
    // Goal-mouth slide.
    if (level >= 2 && H == nullptr && first == st.slot) {
        const float low = static_cast<float>(-scaleByStature(96));
        // The x of the own goal: -13465 for attackDir 1, 13465 for -1.
        const float gx = static_cast<float>(-st.attackDir * 13465);
        // The opponent is carried forward f frames at his present velocity, to compare him with
        // the ball at the same moment.
        const float ox = O->st.pos[0] + O->st.vel[0] * static_cast<float>(f);
        const float oz = O->st.pos[2] + O->st.vel[2] * static_cast<float>(f);
        const std::uint16_t toO = angleToPoint(ox, oz);
        // The opponent must be the nearer one to a low ball close to the own goal, and be running
        // at it. The distance and angle limits tighten with the level: the reach is 688 at level 2
        // and 656 at level 4.
        if (b->pathY[0] > low && By > low && intDistSq(Bx, Bz, gx, 0.0f) <= sq(3584) &&
            intDistSq(ox, oz, Bx, Bz) <= sq(512) && dO < dq && dq >= sq(384) && plAngleDiff8(aO, O->st.moveDir) <= 8 &&
            plAngleDiff8(aB, toO) >= 28 && dq <= sq(16 * L + 640) &&
            static_cast<std::int32_t>(plAngleDiff(O->st.moveDir, toO)) > (64 - L) * 256) {
            startTackle(*this);
            return 1;
        }
    }

    // Each path in this block returns. A held ball with touchKind 5 goes to the free-ball branch
    // instead, where the second committed case needs H.
    if (H != nullptr && b->touchKind != 5) {
        // Carrier branch.
        if (O->keeperBallFrame() <= F(8))
            return 0;
        const std::int32_t i16 = pathIdx(F(16));
        // An early tackle that skips the frame spacing and the chance rolls below.
        if (level >= 3 && O->st.speed >= 6400 && !plAiInPenaltyAreaAt(this, side ^ 1) &&
            plAngleDiff8(b->dir, aB) >= 32 && distSqToPointF(b->pathX[i16], b->pathZ[i16]) <= 640.0f * 640.0f &&
            st.speed >= 6400 && prefersHeader(aB, 16) != 0) {
            startTackle(*this);
            return 1;
        }
        if (st.action != 65) {
            // Outside action 65 the decision is taken only on every F(5)th frame. The lower bound
            // of 1 keeps the remainder from dividing by zero.
            const std::int32_t every = std::max(F(5), 1);
            if (plShared().frameCounter % every != 0)
                return 0;
        }
        // In the own penalty zone a tackle needs bit 8 of ability 30 or a lucky roll: rA 60 gives
        // 20 percent, rA 40 or less none. The roll stands before the zone test, so it's drawn
        // outside the zone too.
        if ((ability(30) & 8) == 0 && !roll(rA - 40) && inOwnPenaltyZone(*this, st.pos[0], st.pos[2]))
            return 0;
        // The reach grows with readiness: 612 units at h 50, 710 at the cap of 99.
        if (static_cast<std::int64_t>(st.ballDistSq) > sq(2 * h + 512))
            return 0;
        if (level >= 3 && st.controlKind == 1) {
            const std::int32_t p = (level >= 4 && rA >= 85) ? 100 : rA;
            if (H->keeperBallFrame() >= F(16) && roll(p) && static_cast<std::int64_t>(st.ballDistSq) >= sq(256) &&
                slidePokeTest(rec))
                return 1;
        }
        // Both starts above need level 3, so up to level 2 a carrier is never tackled in this
        // branch.
        if (level <= 2)
            return 0;
        const float ballAx = b->pos[0] * static_cast<float>(st.attackDir);
        // M is the percent chance to go on. It doubles when the ball is deep on the own side,
        // since a tackle there is worth more risk: 10 to 20 at level 3, 20 to 40 above.
        std::int32_t M = level == 3 ? (ballAx < -4096.0f ? 20 : 10) : (ballAx < -4096.0f ? 40 : 20);
        if (mark)
            M /= 2;
        const std::int32_t i8 = pathIdx(F(8));
        if (inOwnPenaltyZone(*this, b->pathX[i8], b->pathZ[i8]))
            M /= 2;
        // Replaces the chance whatever the halvings above made of it.
        if (teamMateSliding())
            M = 10;
        if (!roll(M))
            return 0;

        // Run-in geometry.
        const std::int32_t j = std::max(f - L - 6, 0);
        const std::int32_t ji = pathIdx(j);
        const float qx = st.pos[0] + st.vel[0] * static_cast<float>(j), qz = st.pos[2] + st.vel[2] * static_cast<float>(j);
        const float hx = H->st.pos[0] + H->st.vel[0] * static_cast<float>(j);
        const float hz = H->st.pos[2] + H->st.vel[2] * static_cast<float>(j);
        const std::uint16_t aQ = plAngleBetween(qx, qz, b->pathX[ji], b->pathZ[ji]);
        // The angle between holder and ball as seen from the run-in point. A wide one means the
        // ball lies clear of his body.
        const std::int32_t al = plAngleDiff8(plAngleBetween(qx, qz, hx, hz), aQ);
        const std::int64_t an = distSqToPoint(b->pathX[ji], b->pathZ[ji]);
        const std::int32_t lo = gameAngleX(plAngleDiff(aQ, b->dir),
                                           plcTrunc(std::sqrt(static_cast<float>(st.ballDistSq))));
        const std::int32_t p4 = plAngleDiff8(H->st.ballAngle, st.ballAngle);
        const float dH = st.distSqTo[H->st.slot];
        const std::int32_t h10 = h / 10;
        // The squared limits on an put the ball strictly between 256 and 512 units away.
        if (dH > 160.0f * 160.0f && an >= 65537 && an <= 262143 && lo >= -384) {
            // The clearance asked for grows with lo. With h 80, h10 is 8, so lo 100 needs al above
            // 48, lo 200 above 52 and lo 300 above 56; a negative lo needs none.
            bool E = false;
            if (lo < 0)
                E = true;
            else if (lo <= 127)
                E = al > 56 - h10;
            else if (lo <= 255)
                E = al > 60 - h10;
            else
                E = al > 64 - h10;
            // From h 41 up the right side is negative, so the p4 test holds for any angle.
            if (E && p4 > 40 - h) {
                startTackle(*this);
                return 1;
            }
        }
        // At the touch line.
        const float bz = std::fabs(b->pos[2]);
        // A second chance when the carrier runs at full speed near the touch line with this player
        // on the inside. distToOpponentLead is compared with 416 squared, so it's taken as a
        // squared distance.
        if (!(dH > 160.0f * 160.0f && H->st.speed >= fullRun(*this) && bz > 7705.0f && std::fabs(st.pos[2]) < bz &&
              std::fabs(H->st.pos[2]) - 224.0f > std::fabs(st.pos[2]) && distToOpponentLead() < 416 * 416))
            return 0;
        if (lo < -384 || lo == 0)
            return 0;
        // Same scheme as above with lower angles: at h 80, lo 100 needs al above only 40. The
        // distance window on an isn't asked for here.
        bool Fok = false;
        if (lo < 0)
            Fok = true;
        else if (lo <= 127)
            Fok = al > 48 - h10;
        else if (lo <= 255)
            Fok = al > 56 - h10;
        else
            Fok = al > 60 - h10;
        if (Fok && p4 > 40 - h) {
            startTackle(*this);
            return 1;
        }
        return 0;
    }

    // Free-ball branch.
    if (std::fabs(st.pos[0] - gameAiSideLineX(side)) <= 1024.0f)
        return 0;
    const Player* Fp = at(first);
    // Leaves the ball to the first ball player if he is nearer to it now, or stands within 384 of
    // the ball point.
    if (Fp != nullptr && Fp != this &&
        (st.ballDistSq > Fp->st.ballDistSq || intDistSq(Fp->st.pos[0], Fp->st.pos[2], Bx, Bz) <= sq(384)))
        return 0;
    const std::int64_t bd = st.ballDistSq;
    // A committed player may skip the long geometry test at the end. This case has the opponent
    // nearer to the ball but well off the line to it.
    bool committed = plSideBallClaim[plcSideIndex(*this)] == 1 && O->st.ballDistSq < st.ballDistSq &&
                     plAngleDiff8(st.facing, st.ballAngle) <= 12 && st.distSqTo[O->st.slot] >= 192.0f * 192.0f &&
                     bd >= sq(384) && bd <= sq(704) && plAngleDiff8(st.angleTo[O->st.slot], aB) >= 16 &&
                     plAngleDiff8(st.angleTo[O->st.slot], aB) <= 56 && plAngleDiff8(O->st.facing, st.ballAngle) >= 80;
    if (!committed && b->touchKind == 5 && level >= 3 && !plAiInAttackedPenaltyArea(this) && bd > sq(320) &&
        bd < sq(704) && H != nullptr && plAngleDiff8(bodyAngle(*H), st.facing) >= 81)
        committed = true;
    if (!committed && plAiInAttackedPenaltyArea(this) && situationEvalB(f, 192 * 192) != 0)
        return 0;
    if (By < static_cast<float>(-scaleByStature(96)))
        return 0;
    // The result lands in a shared buffer read through plcContactPoint, so read it before the next
    // motionContactPoint call.
    motionContactPoint(883, 16, aB, plcStrongFoot(*this));
    const float* C = plcContactPoint();
    const float cdx = C[0] - Bx, cdz = C[2] - Bz;
    // The speed that would cover the gap between contact point and ball in time. Dividing by f + 1
    // avoids a zero divisor when f is 0.
    const std::int32_t v = plcTrunc(static_cast<float>(plcTrunc(std::sqrt(cdx * cdx + cdz * cdz))) * plcSpeedScale() /
                                    static_cast<float>(f + 1));
    // Refuses when the player is more than 2048 too fast and would overrun the ball: v 3000 with
    // speed 5100 fails.
    if (v + 2048 < st.speed)
        return 0;
    const std::int32_t k = plAngleDiff8(aB, st.moveDir);
    if (k >= 9 && st.speed > 5888 - 12 * static_cast<std::int32_t>(st.speedPenalty)) {
        const std::int32_t n1 = pathIdx(f + 1);
        // If the ball will lie closer to the running direction one frame later, waiting gives the
        // better slide.
        if (k >= 32 || plAngleDiff8(angleToPoint(b->pathX[n1], b->pathZ[n1]), st.moveDir) < k)
            return 0;
    }
    const std::int32_t dOl = plcTrunc(std::sqrt(st.distSqTo[O->st.slot]));
    if (plAngleDiff8(aB, st.facing) > 32)
        return 0;
    const float ex = st.pos[0] - O->st.pos[0], ez = st.pos[2] - O->st.pos[2];
    const std::int32_t e = plcTrunc(std::sqrt(ex * ex + ez * ez));
    std::int32_t W = 64 - e / 32;
    // Holds W at 24 across this band: e 1600 gives 24 instead of 14.
    if (e / 32 >= 40 && e / 32 <= 64)
        W = 24;
    if (plAngleDiff8(aB, st.moveDir) > 32)
        return 0;
    // A slower player away from his own goal needs the opponent within 512 and a speed above 4352.
    if (st.speed <= 5760 && static_cast<std::int64_t>(st.ownGoalDistSq) >= sq(3584)) {
        if (intDistSq(st.pos[0], st.pos[2], O->st.pos[0], O->st.pos[2]) > sq(512) || st.speed <= 4352)
            return 0;
    }
    if (plAngleDiff8(O->st.ballAngle, bodyAngle(*O)) >= 48)
        return 0;
    // Only a run faster than needed, with v also under top speed by more than 128, uses the
    // shortcut. Otherwise the normal tests decide.
    if (committed && v < st.speed && v < st.topSpeed - 128)
        return startAt(*this, *O);
    std::int32_t X = plAngleDiff8(aB, st.angleTo[O->st.slot]);
    // An opponent facing well away from the ball line gets X 64, which meets the X >= 32 and X >
    // 24 terms below. At h 80 the limit is 64, or 74 in the own zone.
    if (plAngleDiff8(aB, O->st.facing) >= 72 - h / 10 + (inOwnPenaltyZone(*this, st.pos[0], st.pos[2]) ? 10 : 0))
        X = 64;
    const std::int32_t d = plcTrunc(std::sqrt(static_cast<float>(dq)));
    const std::int32_t oq = plAngleDiff8(O->st.facing, st.facing);
    // Each bracket is a demand with its exemptions. With d 500 and dOl 400, the W demand is waived
    // because dOl is at least 256, and at speed 5760 the reach limit is 744. The one-in-ten draw
    // is made only if the terms before it passed.
    const bool ok = d >= 304 && (d >= 384 || plAngleDiff8(aB, st.moveDir) < 32) && dOl <= 640 &&
                    (X >= W + 8 || dOl >= 256 || d <= 384) && (X >= 32 || d <= dOl + 128) &&
                    (oq >= 24 || X > 24 || d <= dOl) && O->st.ballDist >= 224 - oq &&
                    (d >= dOl || !plAiBallInAttackHalf(this) ||
                     (gameTeamWorkFlag(side ^ 1) == 0 && st.speed <= O->st.speed)) &&
                    (!plAiInPenaltyAreaAt(this, side ^ 1) || sysRandomNext() % 10u == 0) &&
                    d < st.speed / 16 + 384 && std::abs(d - dOl) <= 256;
    if (!ok)
        return 0;
    return startAt(*this, *O);
}

// Returns 1 once the player's action was changed, otherwise 0. It first rules out balls better run
// down, then checks that the slide motion can meet the ball, and last asks for a reason to slide.
// A nonzero loose skips the first test on balls far from goal.
std::uint8_t Player::decideSlideAtBall(std::int32_t loose)
{
    Ball* b = plact::ball();
    Manager* mgr = Manager::current();
    if (b == nullptr || mgr == nullptr)
        return 0;
    if (b->keeperState != 0)
        return 0;
    if (loose == 0 && static_cast<std::int64_t>(st.goalDistSq) > sq(3072) && plAngleDiff8(b->dir, st.facing) <= 16) {
        if (b->speed < 8192 || st.speed < fullRun(*this) || distSqToPointF(b->pathX[0], b->pathZ[0]) < 384.0f * 384.0f)
            return 0;
    }
    if (st.kickClock <= 16.0f || st.slot == plcHolderSlot() || situationEvalB(17, 64 * 64) != 0)
        return 0;
    const std::uint8_t side = sideOf(*this);
    const Player* O = at(gameSideBallPlayer(side ^ 1, 0));
    // The opponent is practically at the ball while this player is still far from it.
    if (O != nullptr && st.ballDist > 640 && O->st.ballDist < 320)
        return 0;
    const float factor = motionSpeedFactor();
    const std::int32_t f = plMotionFrameCount(16, factor);
    const std::int32_t fi = pathIdx(f), fn = pathIdx(f + 1);
    const float Bx = static_cast<float>(plcTrunc(b->pathX[fi])), Bz = static_cast<float>(plcTrunc(b->pathZ[fi]));
    if (teamHolder() != nullptr || b->pathY[fi] < static_cast<float>(-scaleByStature(160)))
        return 0;
    const std::uint16_t aB = angleToPoint(Bx, Bz);
    const std::uint16_t aN = angleToPoint(b->pathX[fn], b->pathZ[fn]);
    // A ball coming at the player moves almost opposite to aB, so the second test leaves it alone.
    if (plAngleDiff8(st.ballAngle, aB) >= 96 || plAngleDiff8(b->dir, aB) >= 96)
        return 0;
    const std::int32_t k = plAngleDiff8(aB, st.moveDir), k2 = plAngleDiff8(aN, st.moveDir);
    if (st.speed > 4352 && k > 8 && k > k2)
        return 0;
    const std::int64_t dB = distSqToPoint(Bx, Bz);
    const std::int64_t dN = distSqToPoint(b->pathX[fn], b->pathZ[fn]);
    const std::int32_t g = plAngleDiff8(st.goalAngle, aB);
    if (plAngleDiff8(aB, st.facing) >= 24)
        return 0;
    // The nearest distance worth a slide: speed 5120 gives 552. With the limit of 1152 below, it
    // forms the window for dB.
    const std::int32_t R = st.speed / 128 + 512;
    if (dB < sq(R))
        return 0;
    if (dB > dN && k > k2)
        return 0;
    // K is the first slot of the other side.
    Player* K = at(st.slot <= 11 ? 12 : 1);
    if (dB > sq(1152) || (K != nullptr && K->distSqToPoint(Bx, Bz) <= 768 * 768))
        return 0;
    const std::int32_t slowRun = 5376 - 12 * static_cast<std::int32_t>(st.speedPenalty);
    if (g <= 48 && st.speed < slowRun && dB > sq(R + 16) && dB > sq(640))
        return 0;
    if (static_cast<float>(st.attackDir) * st.pos[0] > 0.0f) {
        // The large value keeps a missing K from counting as near, so the goal distance decides.
        const float dK = K != nullptr ? st.distSqTo[K->st.slot] : 3.0e9f;
        const float nearest = std::min(static_cast<float>(st.goalDistSq), dK);
        if (nearest > 4096.0f * 4096.0f &&
            !(Bx * static_cast<float>(st.attackDir) >= 9008.0f && std::fabs(Bz) <= 2856.0f))
            return 0;
    }
    if (gameSideBallPlayer(side, 0) == st.slot || st.role == 0)
        findInterceptFrame(st.topSpeed, 0, 128, -scaleByStature(420));
    const float Tx = mgr->actors.ballResultPoint[0], Tz = mgr->actors.ballResultPoint[2];
    const std::int64_t dT = distSqToPoint(Tx, Tz);
    // Facing is already known to be under 24 off, so this takes effect only from speed 4608, where
    // the limit drops to 23.
    if (dT > dB && plAngleDiff8(aB, st.facing) >= 32 - st.speed / 512)
        return 0;
    // Up to U the ball counts as close, and the demands on speed and angle in the next distance
    // test are waived.
    const std::int64_t U = std::max(sq(scaleByStature(576)), sq(R + 16));
    if (plAngleDiff8(st.moveDir, st.facing) >= 16)
        return 0;
    if (dB > U && (plAngleDiff8(st.moveDir, aB) < 4 || st.speed < slowRun || b->speed < 5120))
        return 0;
    if (b->pathSpeed[fi] <= 10240 && dB > sq(R + 64) && dB > sq(640))
        return 0;
    motionContactPoint(924, 16, aB, 0);
    const float Cx = plcContactPoint()[0], Cz = plcContactPoint()[2];
    // Frame search: how many motion frames bring the ball onto the run line.
    std::int32_t c = 1;
    std::uint16_t a0 = aB;
    // Steps back from 16 motion frames for as long as the ball lies nearer the running direction
    // at the shorter count. If 15 is better and 14 is not, c goes 1, 2, 1 and the slide is timed
    // for 15.
    for (std::int32_t n = 15; n >= 12; --n) {
        const std::int32_t ni = pathIdx(plMotionFrameCount(n, factor));
        const std::uint16_t aK = angleToPoint(b->pathX[ni], b->pathZ[ni]);
        if (plAngleDiff8(a0, st.moveDir) <= plAngleDiff8(aK, st.moveDir)) {
            c -= 1;
            break;
        }
        c += 1;
        a0 = aK;
    }
    const std::int32_t i = plMotionFrameCount(16 - c, factor);
    const std::int32_t ii = pathIdx(i);
    const float vx = Cx - b->pathX[ii], vz = Cz - b->pathZ[ii];
    const std::int32_t v =
        plcTrunc(static_cast<float>(plcTrunc(std::sqrt(vx * vx + vz * vz))) * plcSpeedScale() / static_cast<float>(i + 1));
    // Half the overrun margin of the tackle, 1024 instead of 2048.
    if (v + 1024 < st.speed)
        return 0;
    const std::int32_t sT = plcTrunc(std::sqrt(static_cast<float>(dT)));
    const std::int32_t sB = plcTrunc(std::sqrt(static_cast<float>(dB)));
    // Worth sliding when the result point is over 384 farther off than the ball point. The allowed
    // distance grows with the angle between ball direction and facing: 10 gives 592.
    bool start = sT > sB + 384 && sB < 8 * plAngleDiff8(b->dir, st.facing) + 512;
    if (!start && sB < 1024)
        start = Bx * static_cast<float>(st.attackDir) >= 13401.0f || Tx * static_cast<float>(st.attackDir) >= 13401.0f;
    if (!start) {
        const std::int32_t sK =
            K != nullptr ? plcTrunc(std::sqrt((K->st.pos[0] - Bx) * (K->st.pos[0] - Bx) + (K->st.pos[2] - Bz) * (K->st.pos[2] - Bz)))
                         : 0x7FFFFFFF;
        start = (K != nullptr && sT + 384 > sK) || prefersHeader(st.facing, f) != 0 || situationEvalB(17, 256 * 256) != 0;
    }
    if (!start)
        return 0;
    clearBallTarget();
    setAction(68, 0);
    // Slot 0 is no player, as this slide has no opponent to name. The action is set first, and
    // this step may still replace it.
    slideStartStep(0, this);
    // The player has left his action either way (into the slide, or into
    // the chase when no slide motion fits): the caller must not start
    // another action in this frame.
    return 1;
}

}  // namespace game
