// The goalkeeper's loose-ball race: with nobody holding the ball he races
// his interception point against the rival's (the opponent who gets there
// first) and the mate's, and goes for it, leaves it to the mate, holds his
// position or covers.
#include "prg/game/ball/gameBallContactCommon.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

using namespace gameKeeper;

namespace {

// One player's interception in the race.
struct Record {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t dist = 0;
    std::int32_t frame = 0;
    std::int32_t goalDist = 0;
};

float unitsPerFrame()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->clock.unitsPerFrame : 256.0f;
}

// The record from the AI ball point and the ball's frame byte; the point is
// also left in the scratch point.
void fill(Record& r, game::Player* p, const game::Player* keeper)
{
    const float* a = aiPoint();
    const game::Ball* b = ball();
    r.x = a[0];
    r.y = a[1];
    r.z = a[2];
    r.dist = p->distSqToPoint(a[0], a[2]);
    r.frame = b != nullptr ? b->targetFrame : 223;
    r.goalDist = gameSquaredDistanceInt(static_cast<float>(trunc(a[0])), static_cast<float>(trunc(a[2])),
                                        static_cast<float>(keeper->st.attackDir * -kGoalLine), 0.0f);
    scratch()[0] = a[0];
    scratch()[1] = a[2];
}

// Plans the player's point (his stored one when valid) and fills the record.
void plan(Record& r, game::Player* p, game::Player* keeper, std::int32_t approach, std::int32_t reach, bool store)
{
    if (!p->getBallTarget(keeper)) {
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
    const std::int32_t pc = v > 20 ? (v - 20) * 100 / 80 : 0;
    c += pc <= 50 ? 5 : pc <= 80 ? 2 : pc <= 90 ? 1 : pc <= 95 ? -1 : -2;
    return c;
}

// The goal-line clamp of the AI ball point (a and b along his attack
// direction, both negative).
void goalLineClamp(const game::Player* k, std::int32_t a, std::int32_t b)
{
    float* p = aiPoint();
    const float dir = static_cast<float>(k->st.attackDir);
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

void setFrameByte(std::int32_t f)
{
    if (game::Ball* b = ball(); b != nullptr)
        b->targetFrame = static_cast<std::uint8_t>(f < 0 ? 0 : f > 255 ? 255 : f);
}

bool inGroupA(game::Player* p) { return p->isInActionGroupA(); }

// The mate is clearly earlier (mode 0 then).
bool mateEarlier(game::Player* k, const Record& K, const Record& M)
{
    const game::Ball* b = ball();
    if (b == nullptr)
        return false;
    const std::int32_t dK = gameBallDistSqToPoint(trunc(K.x), trunc(K.z));
    const std::int32_t dM = gameBallDistSqToPoint(trunc(M.x), trunc(M.z));
    if ((b->speed > 2048 && k->st.ballDist > 768 && dM < dK && M.frame < K.frame &&
         (d8(b->dir, k->keeper.watchAngle) <= 64 || M.frame + frames(8) < K.frame)) ||
        (b->speed > 8192 && K.goalDist > 0x400000 && M.frame < K.frame + frames(10))) {
        k->keeper.mode = 0;
        return true;
    }
    return false;
}

// The race (the keeper wins it: 1).
std::int32_t raceWon(game::Player* k, std::int32_t fR, std::int32_t fK, float rx, std::int32_t kGoalDist,
                     game::Player* rival, bool inside)
{
    const game::Ball* b = ball();
    const std::int32_t s = skill(k);
    if (k->keeper.mode == 12)
        fR += frames(32);
    if (keeperSaveFlagCopy() == 3)
        fR += frames(32);
    if (holder() == rival)
        fK += frames(16);
    if (k->st.controlKind == 1 && k->st.slot != holderSlot() && gameComLevelSetting() <= 1 &&
        k->st.kickClock < static_cast<float>(gameScaleFrames(128)))
        return 0;
    if (k->keeper.countdown != 0 && k->st.action == 157)
        return 1;
    if (k->keeper.stepCount != 0)
        return 0;
    const std::int32_t speed = b != nullptr ? b->speed : 0;
    const std::int32_t skillFrames = static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(s > 0 ? s / 10 : 0)));
    if (fK < frames(16) || (inside && speed < 8192)) {
        if (frames(8) + skillFrames + fR > fK)
            return 1;
        if (d8(k->angleToOtherDiff(rival), 0) >= 48 && kGoalDist < 0x640000)
            return 1;
        if (speed < 8192 && (fK < fR || fK - fR < frames(16)))
            return 1;
        if (!inside)
            return 0;
        return fK < static_cast<std::int32_t>(gameScaleFrames(48)) ? 1 : 0;
    }
    if (fK < fR)
        return 1;
    if (static_cast<float>(k->st.attackDir) * rx > -static_cast<float>(kGoalLine) && frames(8) + skillFrames + fR < fK)
        return 0;
    if (!inside && b != nullptr && d8(b->dir, k->st.ballAngle) <= 96 &&
        rival->distSqToPoint(pathX(frames(8)), pathZ(frames(8))) <= 0x64000)
        return 0;
    if (gameAbsInt(fK - fR) < frames(4))
        return 1;
    if (k->st.action == 15 && gameAbsInt(fK - fR) < frames(12))
        return 1;
    const std::int32_t p = k->keeper.moveMode == 8 ? 0 : frames(8);
    if (skillFrames + fR > fK + p)
        return 1;
    if (fR < fK)
        return 0;
    return plMotionId(k->anime) == 780 ? 1 : 0;
}

// The choice when the race is lost.
void loseRace(game::Player* k, std::int32_t kFrame, std::int32_t mFrame, float rx, float rz, float kx, float kz,
              game::Player* rival, bool inside)
{
    game::Ball* b = ball();
    if (b == nullptr)
        return;
    const std::int32_t dir = k->st.attackDir;
    const std::uint8_t side = sideOf(k);
    if (k->keeper.stepCount != 0 && k->keeper.ballOnTarget == 0 && k->keeper.mode == 21) {
        setAiPoint(kx + static_cast<float>(dir * 256), kz);
        b->keeperState = 3;
        k->keeper.mode = 21;
        if (std::fabs(pathX(frames(16))) > static_cast<float>(kGoalLine) && !game::contact::isFreeForAction(k))
            k->setAction(24, 0);
        return;
    }
    const bool teamHolds = !k->isOffBall();
    if (b->touchKind == 11 || kFrame <= mFrame || (!teamHolds && (kFrame <= mFrame + frames(8) || mFrame >= frames(16)))) {
        const std::int32_t s = skill(k);
        if (inside && (catchFlag(side) == 1 || b->touchKind == 11) && b->speed > 8192 && s > 94 &&
            static_cast<float>(dir) * pathX(frames(20)) < static_cast<float>(dir) * gameAiSideLineX(side) &&
            d8(plAngleBetween(rx, rz, static_cast<float>(dir * -kGoalLine), 0.0f), b->dir) > 87) {
            k->keeper.mode = 12;
            return;
        }
        const std::uint32_t ks = k->st.slot < kGameSlots ? k->st.slot : 0;
        const std::int32_t d = d8(rival->st.goalAngle, rival->st.angleTo[ks]);
        const bool cover =
            d < 24 && (aiPoint()[1] >= -384.0f || k->distSqToPoint(rx, rz) <= 0x90000) &&
            (d < 16 || k->st.action == 130 || k->st.action == 157) &&
            (k->st.action != 130 || k->keeper.ballOnTarget != 0 || d8(rival->st.facing, rival->st.ballAngle) <= 32 ||
             (k->st.ballDist <= 4608 && (k->st.ballDist <= 2048 || gameAiGoalLaneOpen(side) != 0)) || d < 8);
        if (cover) {
            k->keeperCoverPosition(rival);
            return;
        }
    }
    k->keeper.mode = 0;
}

}  // namespace

namespace game {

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
        if (keeper.stayFrames > 2 * gameFps() || keeper.stayFrames < 0)
            keeper.stayFrames = 0;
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
    // 3.
    if (st.ballDist > 13465 || gameIsCursorPlayer(this) || t < static_cast<float>(frames(1)))
        return 1;
    // 4. A fast ball far out along the line he watches.
    if (st.action != 157 && b->speed > 0x3000 && std::fabs(b->pos[0]) < 4096.0f && d8(b->dir, keeper.watchAngle) <= 16)
        return 1;
    const std::int32_t c = stateClass(this);
    const std::int32_t v = b->speed;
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
        return sf(c + 16) - sf(d / 16) > t ? 1 : 0;
    }
    case 2:
        if (b->landingMarkerOn != 0 && (same || d8(b->dir, st.baseFacing) <= 32))
            return 2;
        [[fallthrough]];
    case 3:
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

std::int32_t Player::isHighBallNear()
{
    const Ball* b = ball();
    Player* L = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    if (b == nullptr)
        return 0;
    const float h = pathY(0);
    if (L != nullptr && h < -128.0f && d8(b->dir, L->st.ballAngle) > 71 && L->st.ballDist < 768)
        return 1;
    if (h > -320.0f && std::fabs(b->vspeed) < 7520.0f)
        return 0;
    return 1;
}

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

void Player::keeperLooseBall()
{
    Ball* b = ball();
    MatchState* ms = gameMatch();
    if (b == nullptr)
        return;
    float* point = aiPoint();
    const std::int32_t dir = st.attackDir;
    const std::uint8_t side = sideOf(this);
    const std::uint8_t other = static_cast<std::uint8_t>(side ^ 1);
    const std::int32_t s = skill(this);
    const std::int32_t stat = stature(this);
    Record K, R, M;
    if (keeper.ballOnTarget != 0)
        claimFlags(side) &= static_cast<std::uint8_t>(~1u);
    // 2. The watch gate.
    const std::int32_t gate = keeperWatchGate();
    if (gate == 2) {
        keeper.mode = 0;
        b->keeperState = 5;
        return;
    }
    if (gate == 1) {
        // 15. Watch.
        const std::int32_t d1 = d8(b->dir, st.ballAngle);
        std::int32_t d2 = 128;
        if (b->landingPoint[0] != static_cast<float>(0x7FFF))
            d2 = d8(angleToPoint(b->landingPoint[0], b->landingPoint[2]), st.ballAngle);
        keeper.mode = (d1 >= 32 && (d1 <= 112 || d2 <= 112) && st.kickClock >= static_cast<float>(frames(2)) &&
                       keeper.ballOnTarget == 0 && b->speed > 12288)
                          ? 0
                          : 7;
        return;
    }
    // 3. Inside his goal behind the line.
    if (static_cast<float>(dir) * st.pos[0] < -13529.0f && std::fabs(st.pos[2]) < 811.0f) {
        keeper.mode = 0;
        return;
    }
    // 4. A high ball is left to the high-ball claim; its evaluation is
    // the aerial plan's.
    if (isHighBallNear() == 1 && keeperHighBall() != 0)
        return;
    // 5.
    if (b->touchKind == 13 && d8(b->dir, st.baseFacing) <= 64)
        keeper.stepCount = static_cast<std::uint8_t>(frames(0));
    // 6. His ground record.
    {
        const bool outside = static_cast<float>(dir) * st.pos[0] > -9264.0f || std::fabs(st.pos[2]) > 5160.0f;
        std::int32_t f = 584;
        if (outside)
            f = 144;
        else if (b->touchKind == 4 && keeper.ballOnTarget != 0)
            f = 544;
        else if (st.speed < 6272 && b->speed < 16384 && distToOpponentLead() > 0x100000 &&
                 (std::fabs(pathX(frames(30) + frames(18))) < 11929.0f || std::fabs(st.pos[0]) < 11929.0f))
            f = 358;
        std::int32_t r = (-148 - stat) * f / 180;
        if (f == 584 && b->vspeed <= 0.0f)
            r = -48 - (stat + 148) * 584 / 180;
        if (ms != nullptr)
            ms->gameMotionContactPoint[1] = static_cast<float>(r);
        const bool valid = getBallTarget(this);
        if (st.ballDist < 384 || !valid || (keeper.wantedSpeed < 4096 && st.ballDist < 1024)) {
            findInterceptFrame(st.baseSpeed, 0, 0x100, r);
            b->probeFrame = b->targetFrame > frames(4) ? b->targetFrame - frames(4) : 1;
            const std::int32_t d = isqrt(static_cast<float>(distSqToPoint(point[0], point[2])));
            std::int32_t w = trunc(static_cast<float>(d) * unitsPerFrame() / static_cast<float>(b->probeFrame));
            if (d > 1024 && w < st.baseSpeed)
                w = st.baseSpeed;
            keeper.wantedSpeed = w;
            storeBallTarget();
        }
        fill(K, this, this);
    }
    if (K.frame >= 223) {
        setAiPoint(st.targetX, st.targetZ);
        if (st.action == 157)
            st.stickInput = kRushCmd;
        return;
    }
    // 7. The zone; a shot on goal inside it.
    const float vz = static_cast<float>(dir) * K.x;
    const bool inside = vz < static_cast<float>((b->touchKind == 4 ? 0 : 2048) - 9264 + 20 * s) &&
                        gameAbsInt(trunc(K.z)) < 2344 + 2 * s;
    if (inside && keeper.ballOnTarget != 0 && b->touchKind == 4) {
        setAiPoint(K.x, K.z);
        keeper.mode = 17;
        claimFlags(side) &= static_cast<std::uint8_t>(~1u);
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
        plAiPickNearestTwoToPoint(0, slotPlayer(other == 1 ? 12 : 1), px, pz, 1);
    }
    const std::uint8_t* oppPair = gameAiCandidatePair(other);
    Player* rival = keeperPickRival(oppPair != nullptr ? slotPlayer(oppPair[0]) : nullptr);
    if ((b->touchKind == 2 || b->touchKind == 3 || b->touchKind == 4 || b->touchKind == 8) &&
        st.kickClock <= static_cast<float>(gameScaleFrames(48)))
        rival = ballPlayer(other, 0);
    if (rival == nullptr) {
        keeper.mode = 0;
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
            mate = (!inGroupA(first) && second != nullptr) ? second : first;
        }
    }
    // 11. The rival's record.
    plan(R, rival, this, 0x100, -704, rival->st.action == 7);
    // 12. The mate takes it.
    if (keeperSaveFlagCopy() != 3 && mate != nullptr) {
        plan(M, mate, this, 160, -384, mate->st.action == 7);
        const bool boxM = static_cast<float>(dir) * M.x < -9264.0f && std::fabs(M.z) < 5160.0f;
        bool takes = true;
        if (gameAiGoalLaneOpen(side) != 0 && boxM && rival->st.ballDistSq < mate->st.ballDistSq &&
            d8(rival->st.goalAngle, rival->st.ballAngle) <= 48)
            takes = false;
        if (mate->st.action == 24 || mate->st.action == 16)
            takes = false;
        if (takes && d8(mate->angleToPoint(M.x, M.z), mate->st.facing) > 32 && M.dist > 0x10000)
            takes = false;
        const std::int32_t e = st.action == 157 ? 0 : 0x40000;
        if (takes && static_cast<std::int64_t>(K.dist) <= static_cast<std::int64_t>(M.dist) + e &&
            (boxM || M.frame >= K.frame))
            takes = false;
        if (takes) {
            keeper.mode = 0;
            if (st.action == 131 || st.action == 132 || (st.action == 17 && st.role == 0)) {
                setAiPoint(K.x, K.z);
                keeper.mode = 11;
            } else if (st.action == 157) {
                if (st.ownGoalDistSq < 0x900000 && d8(angleToOtherDiff(rival), 0) <= 4) {
                    if (keeper.stepCount != 0)
                        b->keeperState = 3;
                    setAiPoint(M.x, M.z);
                    keeper.mode = 11;
                } else {
                    keeperCoverPosition(rival);
                }
            }
            goalLineClamp(this, -13209, -kGoalLine);
            return;
        }
    }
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
    if (raceWon(this, R.frame, K.frame, R.x, K.goalDist, rival, inside) == 0) {
        claimFlags(side) &= static_cast<std::uint8_t>(~1u);
        loseRace(this, K.frame, M.frame, R.x, R.z, K.x, K.z, rival, inside);
        return;
    }
    std::int32_t bits = 0;
    if (mayHandleBall(0))
        bits |= 1;
    if (static_cast<float>(dir) * K.x < -5168.0f)
        bits |= 2;
    if (gameAbsInt(trunc(K.z)) < 5160)
        bits |= 4;
    if (keeper.countdown != 0 || static_cast<float>(dir) * R.x < -9520.0f || static_cast<float>(dir) * K.x <= -9520.0f)
        bits |= 8;
    const bool teamHolds = !isOffBall();
    if (bits != 15) {
        claimFlags(side) &= static_cast<std::uint8_t>(~1u);
        if (!teamHolds && b->speed >= 8704 && !isHolderTeamKeeper() && keeper.ballOnTarget == 0 &&
            static_cast<float>(dir) * R.x <= -static_cast<float>(kGoalLine) &&
            (d8(b->dir, keeper.watchAngle) <= 56 || std::fabs(K.z) > 3880.0f)) {
            const std::uint32_t rs = rival->st.slot < kGameSlots ? rival->st.slot : 0;
            if (st.distSqTo[rs] > static_cast<float>(0x400000) ||
                static_cast<float>(dir) * pathX(frames(10)) < -13337.0f) {
                keeper.stepCount = static_cast<std::uint8_t>(frames(16));
                keeper.mode = 0;
                return;
            }
        }
        if (inside && (!teamHolds || st.ballDist < 512 || keeper.mayHandle != 0)) {
            setAiPoint(K.x, K.z);
            setFrameByte(K.frame);
            b->keeperState = 0;
            keeper.mode = 18;
            keeperMateGiveWay(mate, 0);
            return;
        }
        keeper.mode = 0;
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
        findInterceptFrame(st.baseSpeed * 9 / 10, 0, 0x40, -320);
        storeBallTarget();
        keeper.mode = 20;
        keeperMateGiveWay(mate, 0);
        return;
    }
    // b is 15: deep in his own box and he may handle it.
    if (mateEarlier(this, K, M)) {
        loseRace(this, K.frame, M.frame, R.x, R.z, K.x, K.z, rival, inside);
        return;
    }
    if (keeper.countdown == frames(0))
        keeper.countdown = frames(16);
    if (st.kickClock > static_cast<float>(frames(32)) && (st.action == 157 || st.action == 130) && mate != nullptr) {
        std::int32_t g = 0;
        if (st.ballDist < 1024 && inGroupA(this) && st.kickClock > static_cast<float>(frames(12)) &&
            !(d8(b->dir, st.ballAngle) <= 120 && b->speed >= 512)) {
            const std::uint32_t ms2 = mate->st.slot < kGameSlots ? mate->st.slot : 0;
            if (st.distSqTo[ms2] > static_cast<float>(0x400000) || K.dist < 0x24000 ||
                (K.dist < st.baseSpeed / 24 - 3 * st.skillB + 640 && d8(st.facing, st.ballAngle) <= 16 &&
                 pathY(frames(18)) >= -192.0f))
                g = 1;
        }
        keeperMateGiveWay(mate, g);
    }
    setAiPoint(K.x, K.z);
    setFrameByte(K.frame);
    keeper.mode = 18;
    goalLineClamp(this, -13369, -13401);
}

}  // namespace game
