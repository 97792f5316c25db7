// The goalkeeper's loose-ball race: with nobody holding the ball he races
// his interception point against the rival's (the opponent who gets there
// first) and the mate's, and goes for it, leaves it to the mate, holds his
// position or covers.
#include <algorithm>

#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

using namespace gameKeeper;

namespace {

using Record = game::KeeperIntercept;

// Turns distance and speed into frames: time is distance * units / speed. With the fallback of
// 256, which applies when there is no match state, 650 units at speed 6400 take 26 frames.
float unitsPerFrame()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->clock.unitsPerFrame : 256.0f;
}

// The record from the AI ball point and the ball's frame byte; the point is
// also left in the scratch point.
void fill(Record& r, game::Player* p, const game::Player* keeper)
{
    // The AI ball point and the ball's frame byte are shared, so they must still hold this
    // player's plan when the record is filled. A plan for someone else in between would put that
    // player's point into the record.
    const float* a = aiPoint();
    const game::Ball* b = ball();
    r.x = a[0];
    r.y = a[1];
    r.z = a[2];
    r.dist = p->distSqToPoint(a[0], a[2]);
    // With no ball the frame is 223, the value from which keeperLooseBall treats a point as out of
    // reach.
    r.frame = b != nullptr ? b->targetFrame : 223;
    // Measured to the centre of the keeper's own goal line even when the record belongs to a rival
    // or a mate, so the goalDist values of different players can be compared.
    r.goalDist = gameSquaredDistanceInt(static_cast<float>(trunc(a[0])), static_cast<float>(trunc(a[2])),
                                        static_cast<float>(keeper->st.attackDir * -kGoalLine), 0.0f);
    scratch()[0] = a[0];
    scratch()[1] = a[2];
}

// Plans the player's point (his stored one when valid) and fills the record.
void plan(Record& r, game::Player* p, game::Player* keeper, std::int32_t approach, std::int32_t reach, bool store)
{
    if (!p->getBallTarget(keeper)) {
        // When store is false the new plan stays in the shared AI point and frame byte alone, and
        // the next plan made there replaces it.
        p->findInterceptFrame(p->st.baseSpeed, 0, approach, reach);
        if (store)
            p->storeBallTarget();
    }
    fill(r, p, keeper);
}

// The keeper's reaction frames by the ball and his ability.
std::int32_t stateClass(const game::Player* k)
{
    const game::Ball* b = ball();
    std::int32_t c = b != nullptr && b->touchKind == 11 ? b->speed / 2048 : 0;
    const std::int32_t v = k->ability(27);
    // Ability 60 gives 50 and so 5 extra frames, 61 gives 51 and 2, and 97 gives 96 and -2. The
    // total can therefore be negative, which the frame scaling in keeperWatchGate has to allow
    // for.
    const std::int32_t pc = v > 20 ? (v - 20) * 100 / 80 : 0;
    c += pc <= 50 ? 5 : pc <= 80 ? 2 : pc <= 90 ? 1 : pc <= 95 ? -1 : -2;
    return c;
}

// Ability 27 above 20 as a percentage.
std::int32_t ability27Percent(const game::Player* k)
{
    const std::int32_t v = k->ability(27);
    return v > 20 ? (v - 20) * 100 / 80 : 0;
}

// The goal-line clamp of the AI ball point (a and b along his attack
// direction, both negative).
void goalLineClamp(const game::Player* k, std::int32_t a, std::int32_t b)
{
    float* p = aiPoint();
    const float dir = static_cast<float>(k->st.attackDir);
    // Multiplying by the attack direction puts his own goal at negative X for both sides. A point
    // no deeper than a is left alone; a deeper one is moved to his own depth, held between b and
    // a. With a = -13209 and b = -13401, a point at -13500 becomes -13300 if he stands at -13300,
    // and -13209 if he stands at -12000. Z is not changed.
    if (dir * p[0] >= static_cast<float>(a))
        return;
    const float own = k->st.pos[0] * dir;
    if (own > static_cast<float>(a))
        p[0] = dir * static_cast<float>(a);
    else if (own < static_cast<float>(b))
        p[0] = dir * static_cast<float>(b);
    else
        p[0] = k->st.pos[0];
}

// Stores a frame number in the ball's byte, held to 0..255; without the upper limit 300 would wrap
// to 44 and look like an early arrival.
void setFrameByte(std::int32_t f)
{
    if (game::Ball* b = ball(); b != nullptr)
        b->targetFrame = static_cast<std::uint8_t>(f < 0 ? 0 : f > 255 ? 255 : f);
}

// Drops bit 0 of the side's claim byte and keeps the other bits. keeperCommitCheck sets the bit
// when it plans a claim and reads it on later passes to stay with that claim.
void clearClaim(const game::Player* k) { claimFlags(sideOf(k)) &= static_cast<std::uint8_t>(~1u); }

bool inGroupA(game::Player* p) { return p->isInActionGroupA(); }

// Ball speed at a frame of its predicted path; with no ball it is 0, so the tests for a fast ball
// fail.
std::int32_t pathSpeedAt(std::int32_t n)
{
    const game::Ball* b = ball();
    return b != nullptr ? b->pathSpeed[plBallPathIndex(n)] : 0;
}

// The speed / distance / 11929 test both of the keeper's records share
// for the reach factor 358.
bool slowReachTest(game::Player* k, std::int32_t speedLimit, std::int32_t ballFaster, bool ballAbove)
{
    const game::Ball* b = ball();
    if (b == nullptr)
        return false;
    // The two callers ask opposite questions: the aerial record wants a ball faster than its
    // limit, the ground record a slower one.
    const bool ballOk = ballAbove ? b->speed > ballFaster : b->speed < ballFaster;
    // The X test uses absolute values, so it looks at the distance from the middle of the pitch
    // and not at which end the ball or the keeper is.
    return k->st.speed < speedLimit && k->distToOpponentLeadAhead(frames(18) + frames(20)) > 0x100000 && ballOk &&
           (std::fabs(pathX(frames(30) + frames(18))) < 11929.0f || std::fabs(k->st.pos[0]) < 11929.0f);
}

// After a new plan of the keeper's own point: the arrival step is brought
// forward by frames(4) and the wanted speed follows from it.
void wantedSpeedFromPlan(game::Player* k)
{
    game::Ball* b = ball();
    if (b == nullptr)
        return;
    const float* point = aiPoint();
    // The floor of 1 keeps the division below from dividing by zero when the plan is four frames
    // away or less.
    b->probeFrame = b->targetFrame > frames(4) ? b->targetFrame - frames(4) : 1;
    const std::int32_t d = isqrt(static_cast<float>(k->distSqToPoint(point[0], point[2])));
    // The speed that covers the distance in the shortened time: 650 units in 26 frames at 256
    // units per frame gives 6400.
    std::int32_t w = trunc(static_cast<float>(d) * unitsPerFrame() / static_cast<float>(b->probeFrame));
    // Beyond 1024 units he runs at no less than his base speed; closer in, a slower approach is
    // kept. There is no upper limit here, so a late plan can ask for more than his base speed.
    if (d > 1024 && w < k->st.baseSpeed)
        w = k->st.baseSpeed;
    k->keeper.wantedSpeed = w;
}

}  // namespace

namespace game {

// Fills K with the keeper's own meeting point for a ball in the air. It picks a reach height from
// the situation, plans with it if no stored target is valid, and leaves the AI ball point and
// frame byte on his plan, where keeperLooseBall reads them next.
void Player::keeperAerialRecord(KeeperIntercept& K)
{
    Ball* b = ball();
    MatchState* ms = gameMatch();
    if (b == nullptr)
        return;
    const float dir = static_cast<float>(st.attackDir);
    const std::int32_t stat = stature(this);
    // 1. The reach factor.
    std::int32_t f = 584;
    // Far enough out, or with a shot close to him, the ball's speed alone chooses between the two
    // larger factors. His speed penalty lowers that limit: a penalty of 10 moves it from 6400 to
    // 6280.
    if (dir * st.pos[0] > -9264.0f || (b->touchKind == 4 && keeper.ballOnTarget != 0 && st.ballDist < 6144))
        f = b->speed < 6400 - 12 * st.speedPenalty ? 584 : 544;
    else if (slowReachTest(this, 6272 - 12 * st.speedPenalty, 10240, true))
        f = 358;
    // Heights are negative upward, so a larger factor means a higher reach. With a stature of 32
    // the factor comes out unchanged: 584 gives -584 and 358 gives -358.
    std::int32_t r = (-148 - stat) * f / 180;
    // 2. A fast ball along the line he watches that will pass nearer his
    // goal than he stands: reach low.
    const float gx = dir * -static_cast<float>(kGoalLine);
    // The ball has to be nearer the goal centre than he is by a margin of 0x6400 in squared
    // distance, so a ball about level with him does not trigger the low reach.
    if (d8(b->dir, keeper.watchAngle) <= 32 && b->speed > st.baseSpeed * 9 / 10 &&
        gameBallDistSqToPoint(trunc(gx), 0) < distSqToPoint(gx, 0.0f) - 0x6400)
        r = -384;
    if (ms != nullptr)
        ms->gameMotionContactPoint[1] = static_cast<float>(r);
    // 3.
    if (!getBallTarget(this)) {
        // The reach matters to the plan just when a new one is made; a valid stored target keeps
        // the height it was planned with. The wanted speed is taken right after planning because
        // it reads the AI point and frame byte the plan leaves.
        findInterceptFrame(st.baseSpeed, 0, 0x100, r);
        wantedSpeedFromPlan(this);
        storeBallTarget();
    }
    fill(K, this, this);
}

// Returns 1 once he has settled on the ball, with situationMode 14, 15 or 16 telling how, and 0 to
// let the duel with the rival decide. Step 4 moves the AI ball point to the drop point, so after a
// late 0 that point is no longer K's.
std::int32_t Player::keeperClaimHighBall(const KeeperIntercept& K)
{
    Ball* b = ball();
    if (b == nullptr)
        return 0;
    const std::int32_t dir = st.attackDir;
    const float fdir = static_cast<float>(dir);
    const std::uint8_t side = sideOf(this);
    const std::int32_t s = skill(this);
    const std::int32_t stat = stature(this);
    Player* mate = ballPlayer(side, 0);
    const std::int32_t g = isqrt(static_cast<float>(distSqToPoint(K.x, K.z)));
    // 1. The zones.
    const bool A = fdir * K.x < static_cast<float>(20 * s - 11312) && gameAbsInt(trunc(K.z)) < 2344 + 2 * s;
    const bool B = fdir * K.x < -9520.0f && std::fabs(K.z) < 5032.0f;
    // 2. A shot coming at him.
    if (b->touchKind == 4 && d8(b->dir, st.ballAngle) > 79 && keeper.ballOnTarget != 0 && keeper.mayHandle != 0 &&
        (std::fabs(b->pos[0]) > 13721.0f || st.ballDist < 6144)) {
        // Already on the spot but facing well away from the line he watches, he does not settle
        // here.
        if (g < 192 && d8(keeper.watchAngle, st.baseFacing) >= 64)
            return 0;
        clearClaim(this);
        // The point has to be set before the clamp, which edits the AI ball point in place. Frame
        // 0 then marks the arrival as immediate.
        setAiPoint(K.x, K.z);
        goalLineClamp(this, -13209, -13401);
        setFrameByte(0);
        keeper.situationMode = 14;
        keeperMateGiveWay(mate, B ? 1 : 0);
        return 1;
    }
    // 3. The ball comes down at him.
    if (keeper.stepCount == 0 && keeper.mayHandle != 0 && B && keeper.countdown == 0 &&
        (g < 512 || (fdir * K.x < -13081.0f && std::fabs(K.z) < 1475.0f))) {
        setAiPoint(K.x, K.z);
        setFrameByte(K.frame);
        keeper.situationMode = 15;
        goalLineClamp(this, -13209, -13401);
        // The mate is told to give way just when the keeper is nearer the ball than he is, within
        // 1024 units, and some time has passed on the kick clock.
        if (g < 256 && st.kickClock > static_cast<float>(frames(32)) && mate != nullptr &&
            st.ballDistSq < mate->st.ballDistSq && st.ballDist < 1024 && (st.action == 157 || st.action == 130))
            keeperMateGiveWay(mate, 1);
        clearClaim(this);
        return 1;
    }
    // 4. The drop point and his arrival estimate.
    const std::int32_t frameP = b->findPathFrame(32 - (stat + 148) * 688 / 180, 0);
    const float Px = aiPoint()[0], Pz = aiPoint()[2];
    const std::int32_t d = isqrt(static_cast<float>(distSqToPoint(Px, Pz)));
    const float u = unitsPerFrame();
    // He is assumed to run at 90 percent of base speed, and the minimum of 1 keeps the divisions
    // below defined.
    const float v = static_cast<float>(std::max(1, st.baseSpeed * 90 / 100));
    // Running time plus the time for 160 more units. With a base speed of 6400, 256 units per
    // frame and d = 2880, that is 128 + 7 = 135 frames.
    std::int32_t e = trunc(static_cast<float>(trunc(static_cast<float>(d) * u / v)) + 160.0f * u / v);
    if (e < 0)
        e = 0;
    // Not yet running, he pays a starting delay, reduced by a tenth of the drop time, so a ball
    // that hangs longer costs him less.
    if (st.action != 157)
        e += frames(12) - static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(std::max(0, frameP / 10))));
    // From here e is biased rather than measured: a lower value makes the claim in step 6 easier.
    // Style 2 comes out sooner, and style 0 holds back when the drop point is near his goal.
    const std::int32_t style = gameTeamKeeperStyle(this);
    const std::int32_t pc = ability27Percent(this);
    if (style == 2)
        e -= frames(8);
    else if (style == 0 && fdir * Px <= -12057.0f)
        e += frames(16);
    // The percentage passes 86 from ability 90 upward, so such a keeper is more reserved about a
    // ball dropping within 80 frames unless his style is 2.
    if (style != 2 && pc > 86 && frameP < 80)
        e += frames(8);
    // The cost of turning: a difference of 64 between his movement and the direction of the drop
    // point adds 16 frames.
    e += d8(st.moveDir, angleToPoint(Px, Pz)) / 4;
    // Below ability 60 he misjudges by the length of the drop: too eager when it is over 86
    // frames, too late otherwise.
    if (pc < 50)
        e += frameP > 86 ? -frames(10) : frames(10);
    // 5. Whether the mate should give way.
    std::int32_t ok = (d < 320 || d / (frameP + 1) <= 6656) &&
                              (distSqToPoint(pathX(frames(16)), pathZ(frames(16))) <= 0x40000 || b->speed < 12288 ||
                               keeper.ballOnTarget == 0)
                          ? 1
                          : 0;
    // 6. The claim.
    if ((keeper.mayHandle != 0 && A && e <= frameP) || (keeper.situationMode == 16 && keeper.holdFrames != 0)) {
        // Half the estimate, set just when none is running, so a repeated claim does not restart
        // it: e = 40 gives 20.
        if (keeper.holdFrames == 0)
            keeper.holdFrames = static_cast<std::uint8_t>(std::clamp(e / 2, 0, 255));
        b->keeperState = 1;
        const float lim = fdir * -13337.0f;
        // The target is kept from going deeper than -13337, so he does not follow a dropping ball
        // further back than that.
        setAiPoint(fdir * Px < -13337.0f ? lim : Px, Pz);
        setFrameByte(frameP);
        if (st.ballDist >= 1024)
            ok = 0;
        keeperMateGiveWay(mate, ok);
        keeper.situationMode = 16;
        return 1;
    }
    return 0;
}

// Fills R with the earlier of two opponents, the ball leader and the first candidate of his side.
// With no leader it gets frame 255 and the largest distance, so no comparison can find this rival
// earlier or nearer.
void Player::rivalAerialRecord(KeeperIntercept& R)
{
    const std::uint8_t other = static_cast<std::uint8_t>(sideOf(this) ^ 1);
    Player* L = ballPlayer(other, 0);
    if (L == nullptr) {
        R = KeeperIntercept{};
        R.frame = 255;
        R.dist = 0x7FFFFFFF;
        return;
    }
    Record rl;
    plan(rl, L, this, 0x100, -704, L->st.action == 7);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* C = pair != nullptr ? slotPlayer(pair[0]) : nullptr;
    if (C != nullptr && C != L) {
        Record rc;
        plan(rc, C, this, 0x300, -704, false);
        // The candidate must be strictly earlier; a tie goes to the leader. On this return the AI
        // ball point and frame byte stay on the candidate's plan, matching the record returned.
        if (rc.frame < rl.frame) {
            R = rc;
            return;
        }
    }
    // L's record: his point goes back into the AI ball point and the
    // scratch point, and his frame into the ball's frame byte.
    float* a = aiPoint();
    // Planning the candidate has overwritten the shared point. The restore has to be complete
    // before fill, which reads both the point and the frame byte back.
    a[0] = rl.x;
    a[1] = rl.y;
    a[2] = rl.z;
    setFrameByte(rl.frame);
    fill(R, L, this);
}

// Returns 1 when the duel settles what he does this pass, and 0 when the ground race should go on.
// It returns 1 on each path after the timing test, whether or not he takes up a covering position.
std::int32_t Player::keeperAerialDuel(const KeeperIntercept& R, const KeeperIntercept& K, Player* L)
{
    const Ball* b = ball();
    const float fdir = static_cast<float>(st.attackDir);
    if (b == nullptr || fdir * K.x < -static_cast<float>(kGoalLine))
        return 0;
    // In mode 15 he must be much earlier: arriving at 40 with a handicap of 32, he needs the rival
    // to arrive after 72.
    const std::int32_t x = keeper.situationMode == 15 ? frames(32) : 0;
    // This stays in force if the next test returns 0; if he goes on, K's point replaces it.
    if (R.dist < K.dist)
        setAiPoint(R.x, R.z);
    if (!(K.frame + x < R.frame && L != nullptr && angleToOtherDiff(L) < 48))
        return 0;
    setAiPoint(K.x, K.z);
    keeper.situationMode = 0;
    // The rival's ball is out of the keeper's reach and the keeper is far
    // from it.
    const std::int32_t reach = (-148 - stature(this)) * 688 / 180;
    // Heights are negative upward, so the smaller Y means the rival meets the ball above the
    // keeper's reach; 768 units away he cannot affect it, and mode 0 stands.
    if (R.y < static_cast<float>(reach) && distSqToPoint(R.x, R.z) >= 768 * 768)
        return 1;
    st.waitTimer = static_cast<std::uint8_t>(frames(2));
    const bool rushing = st.action == 157;
    // A keeper already running gets a smaller radius and a wider angle.
    const std::int32_t limit = rushing ? 2048 : 3072;
    const std::int32_t angle = rushing ? 48 : 32;
    if (distSqToPoint(K.x, K.z) < limit * limit && st.ownGoalDistSq < 0x240000)
        return 1;
    // He covers unless the ball is off target and the rival faces clearly away from its direction.
    // Covering also replaces the wait timer set above.
    if (!(keeper.ballOnTarget == 0 && d8(L->st.baseFacing, b->dir) > angle)) {
        keeperCoverPosition(L);
        keeper.stepCount = static_cast<std::uint8_t>(frames(0));
        st.waitTimer = static_cast<std::uint8_t>(frames(0));
    }
    return 1;
}

// Fills K with the keeper's meeting point for a low ball, replacing whatever the aerial steps left
// in it. Like the aerial version it ends with the AI ball point and frame byte on his plan.
void Player::keeperGroundRecord(KeeperIntercept& K)
{
    Ball* b = ball();
    MatchState* ms = gameMatch();
    if (b == nullptr)
        return;
    const float dir = static_cast<float>(st.attackDir);
    const std::int32_t stat = stature(this);
    const bool outside = dir * st.pos[0] > -9264.0f || std::fabs(st.pos[2]) > 5160.0f;
    std::int32_t f = 584;
    // Outside his box the reach drops to foot height: with a stature of 32, -144 instead of -584.
    if (outside)
        f = 144;
    else if (b->touchKind == 4 && keeper.ballOnTarget != 0)
        f = 544;
    else if (slowReachTest(this, 6272, 16384, false))
        f = 358;
    std::int32_t r = (-148 - stat) * f / 180;
    // A ball that is level or rising gets 48 more units of reach, so the same keeper goes from
    // -584 to -632.
    if (f == 584 && b->vspeed <= 0.0f)
        r = -48 - (stat + 148) * 584 / 180;
    if (ms != nullptr)
        ms->gameMotionContactPoint[1] = static_cast<float>(r);
    const bool valid = getBallTarget(this);
    // Even a valid target is planned again when the ball is within 384 units, or within 1024 while
    // his wanted speed is low, because a stored plan goes stale fastest close to the ball.
    if (st.ballDist < 384 || !valid || (keeper.wantedSpeed < 4096 && st.ballDist < 1024)) {
        findInterceptFrame(st.baseSpeed, 0, 0x100, r);
        wantedSpeedFromPlan(this);
        storeBallTarget();
    }
    fill(K, this, this);
}

// Plans for another player and leaves the AI ball point on him. A null player leaves the record
// untouched, so the caller has to test for that.
void Player::fillInterceptRecord(KeeperIntercept& R, Player* p)
{
    if (p == nullptr)
        return;
    plan(R, p, this, 0x100, -704, p->st.action == 7);
}

// Returns 1 when the keeper should leave the ball to his mate. M is filled before the tests, since
// keeperLooseBall goes on using it after a 0.
std::int32_t Player::keeperMateTakes(KeeperIntercept& M, Player* mate, Player* rival, const KeeperIntercept& K)
{
    Ball* b = ball();
    if (b == nullptr || mate == nullptr)
        return 0;
    const float fdir = static_cast<float>(st.attackDir);
    const std::uint8_t side = sideOf(this);
    // 1.
    plan(M, mate, this, 160, -384, mate->st.action == 7);
    const bool boxM = fdir * M.x < -9264.0f && std::fabs(M.z) < 5160.0f;
    // 2-4.
    if (boxM && rival != nullptr && rival->st.ballDistSq < mate->st.ballDistSq &&
        d8(rival->st.goalAngle, rival->st.ballAngle) <= 48 && gameAiGoalLaneOpen(side) != 0)
        return 0;
    if (mate->st.action == 24 || mate->st.action == 16)
        return 0;
    // The mate would have to turn too far, and at more than 256 units from his point he cannot
    // make up for it.
    if (d8(mate->angleToPoint(M.x, M.z), mate->st.facing) > 32 && M.dist > 0x10000)
        return 0;
    // A standing keeper gets 0x40000 of squared distance in his favour. With K.dist 0x50000 and
    // M.dist 0x20000 the sum is 0x60000, so a mate meeting the ball in the box does not get it.
    // The sum is in 64 bits because adding to a dist near 0x7FFFFFFF would overflow 32.
    const std::int64_t e = st.action == 157 ? 0 : 0x40000;
    if (static_cast<std::int64_t>(K.dist) <= static_cast<std::int64_t>(M.dist) + e && (boxM || M.frame >= K.frame))
        return 0;
    // 5. The mate takes the ball.
    keeper.situationMode = 0;
    if (st.action == 131 || st.action == 132 || (st.action == 17 && st.role == 0)) {
        setAiPoint(K.x, K.z);
        keeper.situationMode = 11;
    } else if (st.action == 157) {
        // A running keeper keeps going when he is within 3072 units of his goal and almost in line
        // with the rival, now toward the mate's point; otherwise he drops into cover.
        if (st.ownGoalDistSq < 0x900000 && rival != nullptr && angleToOtherDiff(rival) <= 4) {
            if (keeper.stepCount != 0)
                b->keeperState = 3;
            setAiPoint(M.x, M.z);
            keeper.situationMode = 11;
        } else if (rival != nullptr) {
            keeperCoverPosition(rival);
        }
    }
    // 6.
    goalLineClamp(this, -13209, -kGoalLine);
    return 1;
}

// Returns 1 when the keeper should go for the ball. The tests run from strongest to weakest and
// the first that fits decides, so moving one changes the result. It works on frames and goal
// distance and does not read the dist weights added by the caller.
std::int32_t Player::keeperRaceWon(const KeeperIntercept& R, Player* rival, const KeeperIntercept& K, bool inside)
{
    const Ball* b = ball();
    const std::int32_t s = skill(this);
    std::int32_t fR = R.frame, fK = K.frame;
    // 1.
    if (keeper.situationMode == 12)
        fR += frames(32);
    if (keeperSaveFlagCopy() == 3)
        fR += frames(32);
    if (rival != nullptr && holder() == rival)
        fK += frames(16);
    // 2. A computer keeper at the lowest levels waits.
    if (st.controlKind == 1 && gameComLevelSetting() <= 1 && st.slot != holderSlot() &&
        st.kickClock < static_cast<float>(gameScaleFrames(128)))
        return 0;
    // 3.
    if (keeper.countdown != 0 && st.action == 157)
        return 1;
    if (keeper.stepCount != 0)
        return 0;
    const std::int32_t speed = b != nullptr ? b->speed : 0;
    const std::int32_t skillFrames = static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(s > 0 ? s / 10 : 0)));
    const std::int32_t rivalAngle = rival != nullptr ? angleToOtherDiff(rival) : 0;
    // 4. He is close to his point, or a slow ball inside his zone.
    if (fK < frames(16) || (inside && speed < 8192)) {
        // Skill buys time: at skill 80 the margin is 8 + 8 scaled frames, so against a rival at 20
        // he still goes when his own arrival is 35, but not at 36.
        if (frames(8) + skillFrames + fR > fK)
            return 1;
        if (rivalAngle >= 48 && K.goalDist < 0x640000)
            return 1;
        if (speed < 8192 && (fK < fR || fK - fR < frames(16)))
            return 1;
        if (!inside)
            return 0;
        return fK < static_cast<std::int32_t>(gameScaleFrames(48)) ? 1 : 0;
    }
    // 5.
    if (fK < fR)
        return 1;
    const float fdir = static_cast<float>(st.attackDir);
    if (fdir * R.x > -static_cast<float>(kGoalLine) && frames(8) + skillFrames + fR < fK)
        return 0;
    if (!inside && b != nullptr && rival != nullptr && d8(b->dir, st.ballAngle) <= 96 &&
        rival->distSqToPoint(pathX(frames(8)), pathZ(frames(8))) <= 0x64000)
        return 0;
    if (gameAbsInt(fK - fR) < frames(4))
        return 1;
    if (st.action == 15 && gameAbsInt(fK - fR) < frames(12))
        return 1;
    // Outside move mode 8 he has to beat the skill margin by eight more frames.
    const std::int32_t p = keeper.moveMode == 8 ? 0 : frames(8);
    if (skillFrames + fR > fK + p)
        return 1;
    if (fR < fK)
        return 0;
    return plMotionId(anime) == 780 ? 1 : 0;
}

// Chooses what he does after losing the race: keep stepping away (mode 21), wait for a likely
// second chance (mode 12), cover the rival, or hold with mode 0. It also serves when
// keeperMateEarlier gives the ball to the mate after the race was won.
void Player::keeperLoseRace(Player* rival, bool inside, const KeeperIntercept& K, const KeeperIntercept& M,
                            const KeeperIntercept& R)
{
    Ball* b = ball();
    if (b == nullptr)
        return;
    const std::int32_t dir = st.attackDir;
    const std::uint8_t side = sideOf(this);
    // 1. Still stepping away from a ball that goes past.
    if (keeper.stepCount != 0 && keeper.ballOnTarget == 0 && keeper.situationMode == 21) {
        setAiPoint(K.x + static_cast<float>(dir * 256), K.z);
        b->keeperState = 3;
        keeper.situationMode = 21;
        // The ball's path crosses a goal line within 16 frames, so he goes into action 24 unless
        // he is already free to act.
        if (std::fabs(pathX(frames(16))) > static_cast<float>(kGoalLine) && !game::contact::isFreeForAction(this))
            setAction(24, 0);
        return;
    }
    // 2.
    const bool teamHolds = !isOffBall();
    // If the mate is clearly earlier and the ball is not of touch kind 11, the rival is no concern
    // and the code falls through to mode 0.
    if (rival != nullptr &&
        (b->touchKind == 11 || K.frame <= M.frame || (!teamHolds && (K.frame <= M.frame + frames(8) || M.frame >= frames(16))))) {
        const std::int32_t s = skill(this);
        if (inside && (catchFlag(side) == 1 || b->touchKind == 11) && b->speed > 8192 && s > 94 &&
            static_cast<float>(dir) * pathX(frames(20)) < static_cast<float>(dir) * gameAiSideLineX(side) &&
            d8(plAngleBetween(R.x, R.z, static_cast<float>(dir * -kGoalLine), 0.0f), b->dir) > 87) {
            // keeperRaceWon reads this mode on the next pass and adds 32 frames to the rival, so
            // he is then quicker to go.
            keeper.situationMode = 12;
            return;
        }
        // The slot indexes a fixed table, so a value outside it falls back to entry 0.
        const std::uint32_t ks = st.slot < kGameSlots ? st.slot : 0;
        const std::int32_t d = d8(rival->st.goalAngle, rival->st.angleTo[ks]);
        // The smaller the angle d between the rival's line to goal and his line to the keeper, the
        // fewer other conditions are asked: 24 or more rules cover out, and below 8 the last group
        // is met by the angle alone.
        const bool cover =
            d < 24 && (aiPoint()[1] >= -384.0f || distSqToPoint(R.x, R.z) <= 0x90000) &&
            (d < 16 || st.action == 130 || st.action == 157) &&
            (st.action != 130 || keeper.ballOnTarget != 0 || d8(rival->st.facing, rival->st.ballAngle) <= 32 ||
             (st.ballDist <= 4608 && (st.ballDist <= 2048 || gameAiGoalLaneOpen(side) != 0)) || d < 8);
        if (cover) {
            keeperCoverPosition(rival);
            return;
        }
    }
    // 3.
    keeper.situationMode = 0;
}

// Runs after a won race deep in his box. It returns 1 when it has settled his action, and 0 when
// the caller should finish; flag then tells whether a new plan for the claim is waiting in the AI
// ball point.
std::int32_t Player::keeperCommitCheck(Player* rival, const KeeperIntercept& K, const KeeperIntercept& R,
                                       std::int32_t& flag)
{
    Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float fdir = static_cast<float>(st.attackDir);
    const float u = unitsPerFrame();
    // The rival's running time at speed 6656: a squared distance of 0x100000 is 1024 units, which
    // at 256 units per frame is 39 frames.
    const std::int32_t eR = trunc(static_cast<float>(isqrt(static_cast<float>(R.dist))) * u / 6656.0f);
    // 1. Deep in his area with the ball coming at him: no commitment.
    if (-static_cast<float>(kGoalLine) < fdir * K.x && fdir * K.x < -9264.0f && keeper.mayHandle != 0 &&
        d8(b->dir, st.ballAngle) <= 64)
        return 0;
    // 2. Whether to look at a side-step.
    bool pass = false;
    if (keeper.ballOnTarget != 0 && (R.goalDist <= 0x640000 || K.goalDist <= 0x640000))
        pass = true;
    else if ((K.dist < 0x6400 && d8(b->dir, keeper.watchAngle) > 112) ||
             (holderSlot() >= 1 && holderSlot() <= 22 && (holderSlot() > 11 ? 1 : 0) == sideOf(this) && keeper.mayHandle != 0) ||
             eR <= R.frame - frames(8))
        pass = true;
    // 3.
    if (pass && (R.frame <= frames(16) || (claimFlags(sideOf(this)) & 1) == 0)) {
        clearClaim(this);
        goalLineClamp(this, -13209, -13401);
        return 0;
    }
    // 4. A fast ball going past him: step away.
    if (d8(b->dir, keeper.watchAngle) < 112 && keeper.wantedSpeed > 5888 && d8(b->dir, st.baseFacing) >= 96) {
        const bool rBehind = fdir * R.x < -static_cast<float>(kGoalLine);
        // Starting the step needs a ball faster than 3072, but continuing it just more than 2047,
        // so he does not stop and start as the ball slows.
        if (pathSpeedAt(K.frame) > (keeper.stepCount != 0 ? 2047 : 3072) && pathSpeedAt(R.frame) > 5120 && rBehind) {
            b->keeperState = 3;
            keeper.stepCount = static_cast<std::uint8_t>(frames(16));
            keeper.countdown = frames(16);
            keeper.stepDelay = static_cast<std::uint8_t>(frames(8));
            keeper.situationMode = 21;
            const std::uint16_t a = angleToPoint(R.x, R.z);
            float* p = aiPoint();
            // Moves the target 640 units opposite to the direction of the rival's point, which
            // takes him out of the ball's way.
            p[0] -= static_cast<float>(gameAngleX(a, 640));
            p[2] -= static_cast<float>(gameAngleZ(a, 640));
            clearClaim(this);
            return 1;
        }
        if (!rBehind && pathSpeedAt(R.frame) > 5120) {
            goalLineClamp(this, -13209, -13401);
            keeper.stepCount = static_cast<std::uint8_t>(frames(4));
            keeper.countdown = frames(16);
            keeper.stepDelay = static_cast<std::uint8_t>(frames(8));
            keeper.situationMode = 21;
            clearClaim(this);
            return 1;
        }
    }
    // 5. Plan the claim.
    const std::int32_t reach =
        (keeper.mayHandle == 0 && !mayHandleBall(0)) ? -256 : 64 - (stature(this) + 148) * 584 / 180;
    // Measured again because the caller has already added its weights to K.dist.
    const std::int32_t dNow = distSqToPoint(K.x, K.z);
    const std::int32_t runTime = trunc(static_cast<float>(isqrt(static_cast<float>(dNow))) * u / 6656.0f);
    const bool close = !(K.dist < dNow && gameAbsInt(runTime - K.frame) >= frames(2));
    std::int32_t speed = 6400;
    std::int32_t kind = 8;
    // With the rival no more than 16 frames behind, or the point well out, he runs at 95 percent
    // of base speed: 7600 for 8000. With more time he uses the fixed 6400 and kind 8 or 9.
    if ((R.frame - K.frame <= frames(16) || fdir * K.x > -9776.0f) && close) {
        speed = st.baseSpeed * 95 / 100;
        kind = 0;
    } else {
        b->keeperState = 2;
        if (st.ballDist < 2048 && distToOpponentLead() > 0x900000 && d8(b->dir, keeper.watchAngle) >= 96)
            kind = 9;
    }
    findInterceptFrame(speed, kind, 0x40, reach);
    claimFlags(sideOf(this)) |= 1;
    // Tells the caller to keep the point just planned instead of going back to K's.
    flag = 1;
    // 6. A point behind his goal line while the ball is not on target.
    if (keeper.ballOnTarget == 0 && fdir * aiPoint()[0] < -static_cast<float>(kGoalLine)) {
        goalLineClamp(this, -13209, -13401);
        b->keeperState = 3;
        keeper.situationMode = 21;
        return 1;
    }
    (void)rival;
    return 0;
}

// A last check after the race is won: returns 1 if the mate gets there first, in which case the
// caller treats the race as lost.
std::int32_t Player::keeperMateEarlier(const KeeperIntercept& K, const KeeperIntercept& M)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    // Both distances are from the ball and not from the players, so this asks whose point comes
    // first along its way.
    const std::int32_t dK = gameBallDistSqToPoint(trunc(K.x), trunc(K.z));
    const std::int32_t dM = gameBallDistSqToPoint(trunc(M.x), trunc(M.z));
    if ((b->speed > 2048 && st.ballDist > 768 && dM < dK && M.frame < K.frame &&
         (d8(b->dir, keeper.watchAngle) <= 64 || M.frame + frames(8) < K.frame)) ||
        (b->speed > 8192 && K.goalDist > 0x400000 && M.frame < K.frame + frames(10))) {
        keeper.situationMode = 0;
        return 1;
    }
    return 0;
}

}  // namespace game

namespace game {

// Decides whether the race is run at all: 0 runs it, 1 makes the keeper watch, 2 makes him drop
// the matter with mode 0. Without a ball it answers 1.
std::int32_t Player::keeperWatchGate()
{
    Ball* b = ball();
    if (b == nullptr)
        return 1;
    const float t = st.kickClock;
    const bool same = st.slot == holderSlot();
    // 1. The watching countdown.
    if (st.ballDist > 10240)
        keeper.stayFrames = 0;
    if (keeper.stayFrames != 0) {
        --keeper.stayFrames;
        // A value beyond two seconds is not taken as a real countdown and is cleared.
        if (keeper.stayFrames > 2 * gameFps() || keeper.stayFrames < 0)
            keeper.stayFrames = 0;
        // A new touch of kind 2, 4 or 11 ends the wait early, so he can react to it.
        if (b->touchKind != 2 && b->touchKind != 4 && b->touchKind != 11)
            return 1;
        keeper.stayFrames = 0;
    }
    // 2. Dead ball.
    if (!gameIsPlayOn()) {
        const MatchState* s = gameMatch();
        if (matchPhase() == 1)
            return 1;
        if (s != nullptr && s->restartType == 4 && s->restartWaitSlot != 255)
            return 1;
    }
    // 3. A person's cursor on him leaves the ball to the person. The cursor
    // the computer steers its side with sits on whichever of its players is
    // nearest the ball, so it holds him just when a loose ball lies by him:
    // counted here, he only watched it and nobody played it.
    if (st.ballDist > 13465 || personCursorHolds(this) || t < static_cast<float>(frames(1)))
        return 1;
    // 4. A fast ball far out along the line he watches.
    if (st.action != 157 && b->speed > 0x3000 && std::fabs(b->pos[0]) < 4096.0f && d8(b->dir, keeper.watchAngle) <= 16)
        return 1;
    const std::int32_t c = stateClass(this);
    const std::int32_t v = b->speed;
    // Negative counts become 0 before the conversion; as unsigned they would turn into huge waits.
    auto sf = [](std::int32_t n) { return static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(n < 0 ? 0 : n))); };
    switch (b->touchKind) {
    case 1: {
        if (same) {
            if (t <= static_cast<float>(frames(32)))
                return 2;
            Player* lead = ballPlayer(sideOf(this), 0);
            if (lead == nullptr || keeperBallFrame() + frames(8) >= lead->keeperBallFrame())
                return 2;
        }
        if (!isOffBall() && st.ballDist > 5120)
            return 1;
        const std::int32_t d = d8(b->dir, static_cast<std::uint16_t>(st.baseFacing + 0x8000));
        // He watches until his reaction time has passed. With c = 5 and the ball 64 off the line
        // straight at him, that is 21 less 4 scaled frames, so 17.
        return sf(c + 16) - sf(d / 16) > t ? 1 : 0;
    }
    case 2:
        if (b->landingMarkerOn != 0 && (same || d8(b->dir, st.baseFacing) <= 32))
            return 2;
        [[fallthrough]];
    case 3:
        // Faster shots take longer to read: with c = 2 and speed 16384 he waits 2 + 14 + 2 = 18
        // scaled frames.
        if (keeper.ballOnTarget != 0 && gameLastKickKind() == 21 && t >= sf(c + 14 + v / 8192))
            return 0;
        if (st.ballDist < 3072)
            return 0;
        if (st.ballDist > 3072 && t < sf(c + 20 + v / 8192))
            return 1;
        if (t < sf(c + 40))
            return gameKeeperBallChaseTest(this) ? 0 : 1;
        return t < sf(c + 28) ? 1 : 0;
    case 4:
        return t < sf(c + 14 + v / 8192) ? 1 : 0;
    case 5: case 11:
        if (same)
            return 0;
        return t < sf(c + 20) ? 1 : 0;
    case 6:
        // Far from the ball and early after the touch, this kind falls through to the next, where
        // his own touch answers 2.
        if (st.ballDist < 512 || t >= static_cast<float>(frames(32)))
            return 0;
        [[fallthrough]];
    case 7: case 8:
        return same ? 2 : 0;
    case 12:
        return 1;
    default:
        return 0;
    }
}

// Decides whether the aerial steps run. Heights are negative upward.
std::int32_t Player::isHighBallNear()
{
    const Ball* b = ball();
    Player* L = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    if (b == nullptr)
        return 0;
    const float h = pathY(0);
    // With an opponent within 768 units and the ball coming at him, 128 units of height is enough;
    // otherwise it takes 320, or a fast vertical speed at a lower height.
    if (L != nullptr && h < -128.0f && d8(b->dir, L->st.ballAngle) > 71 && L->st.ballDist < 768)
        return 1;
    if (h > -320.0f && std::fabs(b->vspeed) < 7520.0f)
        return 0;
    return 1;
}

// Picks the opponent to race: the candidate passed in, unless the second candidate or the ball
// leader arrives earlier. The shared frame byte is rewritten for each one tested, so the first
// frame is saved in fC for comparison.
Player* Player::keeperPickRival(Player* C)
{
    const std::uint8_t other = static_cast<std::uint8_t>(sideOf(this) ^ 1);
    Player* L = ballPlayer(other, 0);
    if (C == nullptr)
        return L;
    Ball* b = ball();
    Record rc;
    plan(rc, C, this, 0x100, -704, false);
    const std::int32_t fC = rc.frame;
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* C2 = pair != nullptr ? slotPlayer(pair[1]) : nullptr;
    if (C2 != nullptr && b != nullptr) {
        C2->getBallTarget(this);
        const std::int32_t f2 = b->targetFrame;
        // A second candidate later than 208 frames is considered just when the first is not nearer
        // the ball than he is.
        const bool allowed = f2 <= 208 || !(C->st.ballDistSq < C2->st.ballDistSq);
        if (allowed && C2 != C && C2->st.action != 7 && f2 < fC)
            return C2;
    }
    if (L != nullptr && L->st.action != 7 && L != C && b != nullptr) {
        L->getBallTarget(this);
        if (b->targetFrame < fC)
            return L;
    }
    return C;
}

// Runs the whole decision for one pass. Its result is left in the AI ball point, situationMode and
// the ball's keeperState. Nearly every step overwrites the shared point, so the branches that end
// the pass set the point they want last.
void Player::keeperLooseBall()
{
    Ball* b = ball();
    MatchState* ms = gameMatch();
    if (b == nullptr)
        return;
    const std::int32_t dir = st.attackDir;
    const float fdir = static_cast<float>(dir);
    const std::uint8_t side = sideOf(this);
    const std::uint8_t other = static_cast<std::uint8_t>(side ^ 1);
    // 1.
    const std::int32_t s = skill(this);
    KeeperIntercept K, R, M;
    if (keeper.ballOnTarget != 0)
        clearClaim(this);
    // 2. The watch gate.
    const std::int32_t gate = keeperWatchGate();
    if (gate == 2) {
        keeper.situationMode = 0;
        b->keeperState = 5;
        return;
    }
    if (gate == 1) {
        // 15. Watch.
        const std::int32_t d1 = d8(b->dir, st.ballAngle);
        // 128 is the widest difference, so with no landing point (X of 0x7FFF) the landing test
        // counts as pointing away from him.
        std::int32_t d2 = 128;
        if (b->landingPoint[0] != static_cast<float>(0x7FFF))
            d2 = d8(angleToPoint(b->landingPoint[0], b->landingPoint[2]), st.ballAngle);
        // Mode 0 instead of watching needs a fast ball, off target, whose direction and landing
        // point do not both lie nearly opposite his line to it.
        keeper.situationMode = (d1 >= 32 && (d1 <= 112 || d2 <= 112) && st.kickClock >= static_cast<float>(frames(2)) &&
                       keeper.ballOnTarget == 0 && b->speed > 12288)
                          ? 0
                          : 7;
        return;
    }
    // 3. Inside his goal behind the line.
    if (fdir * st.pos[0] < -13529.0f && std::fabs(st.pos[2]) < 811.0f) {
        keeper.situationMode = 0;
        return;
    }
    // 4. A high ball.
    if (isHighBallNear() == 1) {
        keeperAerialRecord(K);
        // No usable meeting point in the air, so he goes back to his waiting point.
        if (b->targetFrame >= 223) {
            setAiPoint(static_cast<float>(st.waitX), static_cast<float>(st.waitZ));
            return;
        }
        if (keeperClaimHighBall(K) == 1)
            return;
        Player* L = ballPlayer(other, 0);
        if (L != nullptr) {
            markedSlot = L->st.slot;
            keeper.markKind = 5;
        }
        // Done after his own claim has been tried, because planning the rival moves the AI ball
        // point away from the keeper's plan.
        rivalAerialRecord(R);
        if (keeperAerialDuel(R, K, L) == 1)
            return;
    }
    // 5.
    if (b->touchKind == 13 && d8(b->dir, st.baseFacing) <= 64)
        keeper.stepCount = static_cast<std::uint8_t>(frames(0));
    // 6. His ground record.
    keeperGroundRecord(K);
    if (b->targetFrame >= 223) {
        setAiPoint(st.targetX, st.targetZ);
        if (st.action == 157)
            st.stickInput = kRushCmd;
        return;
    }
    // 7. The zone; a shot on goal inside it.
    const bool inside = fdir * K.x < static_cast<float>((b->touchKind == 4 ? 0 : 2048) - 9264 + 20 * s) &&
                        gameAbsInt(trunc(K.z)) < 2344 + 2 * s;
    if (inside && keeper.ballOnTarget != 0 && b->touchKind == 4) {
        setAiPoint(K.x, K.z);
        keeper.situationMode = 17;
        clearClaim(this);
        goalLineClamp(this, -13369, -13401);
        return;
    }
    // 8-9. The rival.
    {
        float px = pathX(frames(10)), pz = pathZ(frames(10));
        if (b->pathLength >= 2 && ms != nullptr) {
            px = static_cast<float>(ms->kickTarget[0]);
            pz = static_cast<float>(ms->kickTarget[1]);
        }
        // Writes the other side's candidate pair, which the next lines read; the search starts
        // from the first slot of that side, 12 or 1.
        plAiPickNearestTwoToPoint(0, slotPlayer(other == 1 ? 12 : 1), px, pz, 1);
    }
    const std::uint8_t* oppPair = gameAiCandidatePair(other);
    Player* rival = keeperPickRival(oppPair != nullptr ? slotPlayer(oppPair[0]) : nullptr);
    // Soon after a kick of these kinds the opposing ball leader is used instead of the predicted
    // choice.
    if ((b->touchKind == 2 || b->touchKind == 3 || b->touchKind == 4 || b->touchKind == 8) &&
        st.kickClock <= static_cast<float>(gameScaleFrames(48)))
        rival = ballPlayer(other, 0);
    if (rival == nullptr) {
        // Nobody on the other side to race: the keeper holds his position.
        keeper.situationMode = 0;
        return;
    }
    markedSlot = rival->st.slot;
    keeper.markKind = 5;
    // 10. The mate.
    plAiPickNearestTwoToPoint(0, this, K.x, K.z, 0);
    Player* mate = nullptr;
    {
        const std::uint8_t* pair = gameAiCandidatePair(side);
        Player* first = pair != nullptr ? slotPlayer(pair[0]) : nullptr;
        Player* second = pair != nullptr ? slotPlayer(pair[1]) : nullptr;
        if (first == nullptr) {
            mate = ballPlayer(side, 0);
            if (mate == this)
                mate = ballPlayer(side, 1);
        } else {
            // The nearest mate is passed over when he is not in action group A and there is a
            // second one.
            mate = (!inGroupA(first) && second != nullptr) ? second : first;
        }
    }
    // 11. The rival's record.
    fillInterceptRecord(R, rival);
    // 12. The mate takes it.
    if (keeperSaveFlagCopy() != 3 && keeperMateTakes(M, mate, rival, K) == 1)
        return;
    // 13. Weights.
    if (s >= 50)
        R.dist += (s - 50) * (s - 50) * 8;
    else if (st.action != 157)
        K.dist += (50 - s) * (50 - s) * 8;
    if (st.action == 157)
        R.dist += 0x10000;
    if (st.slot == holderSlot())
        R.dist += 0x40000;
    if (st.action != 157 && !inside)
        K.dist += 0x100000;
    // 14. The race.
    if (keeperRaceWon(R, rival, K, inside) == 0) {
        clearClaim(this);
        keeperLoseRace(rival, inside, K, M, R);
        return;
    }
    std::int32_t bits = 0;
    if (mayHandleBall(0))
        bits |= 1;
    if (fdir * K.x < -5168.0f)
        bits |= 2;
    if (gameAbsInt(trunc(K.z)) < 5160)
        bits |= 4;
    // A running countdown keeps this bit set, so a run in progress is not dropped because the
    // points drift out of the deep zone.
    if (keeper.countdown != 0 || fdir * R.x < -9520.0f || fdir * K.x <= -9520.0f)
        bits |= 8;
    const bool teamHolds = !isOffBall();
    // He commits fully just when he may handle the ball, the point is deep and central enough, and
    // the fourth bit is set; with one bit missing he picks a lesser action below.
    if (bits != 15) {
        clearClaim(this);
        if (!teamHolds && b->speed >= 8704 && !isHolderTeamKeeper() && keeper.ballOnTarget == 0 &&
            fdir * R.x <= -static_cast<float>(kGoalLine) &&
            (d8(b->dir, keeper.watchAngle) <= 56 || std::fabs(K.z) > 3880.0f)) {
            const std::uint32_t rs = rival->st.slot < kGameSlots ? rival->st.slot : 0;
            // The rival is more than 2048 units away, or the ball is about to reach the goal line,
            // so he stays out of it for 16 frames.
            if (st.distSqTo[rs] > static_cast<float>(0x400000) || fdir * pathX(frames(10)) < -13337.0f) {
                keeper.stepCount = static_cast<std::uint8_t>(frames(16));
                keeper.situationMode = 0;
                return;
            }
        }
        if (inside && (!teamHolds || st.ballDist < 512 || keeper.mayHandle != 0)) {
            setAiPoint(K.x, K.z);
            setFrameByte(K.frame);
            b->keeperState = 0;
            keeper.situationMode = 18;
            keeperMateGiveWay(mate, 0);
            return;
        }
        keeper.situationMode = 0;
        // The mate is nearer than both of them, within a margin of 0x10000 against the keeper, and
        // free to play it, so he covers the rival instead.
        if (R.dist > M.dist && M.dist < K.dist + 0x10000 && st.slot != holderSlot() && mate != nullptr &&
            mate->st.action != 24 && mate->st.action != 16) {
            if (teamHolds)
                keeper.stepCount = static_cast<std::uint8_t>(frames(16));
            keeper.wantedSpeed = 4352;
            keeperCoverPosition(rival);
            return;
        }
        if (st.ballDist > 5120) {
            if (teamHolds)
                keeper.stepCount = static_cast<std::uint8_t>(frames(16));
            keeperCoverPosition(rival);
            return;
        }
        b->keeperState = 1;
        // Nobody else is better placed: he goes at nine tenths of his base speed. The store has to
        // follow at once, while the plan is still in the shared point.
        findInterceptFrame(st.baseSpeed * 9 / 10, 0, 0x40, -320);
        storeBallTarget();
        keeper.situationMode = 20;
        keeperMateGiveWay(mate, 0);
        return;
    }
    // b is 15: deep in his own box and he may handle it.
    std::int32_t flag = 0;
    if (keeperCommitCheck(rival, K, R, flag) == 1)
        return;
    if (keeperMateEarlier(K, M) == 1) {
        keeperLoseRace(rival, inside, K, M, R);
        return;
    }
    // Starts the run's countdown once. While it lasts, keeperRaceWon lets a keeper in action 157
    // go on without racing again.
    if (keeper.countdown == frames(0))
        keeper.countdown = frames(16);
    if (st.kickClock > static_cast<float>(frames(32)) && (st.action == 157 || st.action == 130) && mate != nullptr) {
        std::int32_t g = 0;
        if (st.ballDist < 1024 && inGroupA(this) && st.kickClock > static_cast<float>(frames(12)) &&
            !(d8(b->dir, st.ballAngle) <= 120 && b->speed >= 512)) {
            const std::uint32_t ms2 = mate->st.slot < kGameSlots ? mate->st.slot : 0;
            // The mate is asked to give way if he is more than 2048 units off, or the keeper is
            // within 384 units of his point, or he faces a low ball almost within reach.
            if (st.distSqTo[ms2] > static_cast<float>(0x400000) || K.dist < 0x24000 ||
                (K.dist < st.baseSpeed / 24 - 3 * st.skillB + 640 && d8(st.facing, st.ballAngle) <= 16 &&
                 pathY(frames(18)) >= -192.0f))
                g = 1;
        }
        keeperMateGiveWay(mate, g);
    }
    if (flag == 0) {
        // The steps above may have moved the shared point, so K's is put back. With flag set the
        // AI ball point holds the plan made by keeperCommitCheck, and writing K over it would lose
        // that.
        setAiPoint(K.x, K.z);
        setFrameByte(K.frame);
        keeper.situationMode = 18;
    } else {
        keeper.situationMode = 19;
    }
    goalLineClamp(this, -13369, -13401);
}

}  // namespace game
