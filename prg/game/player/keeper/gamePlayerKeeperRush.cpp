// The goalkeeper coming out: whether he now plays the ball as an outfield
// player would (takes it at his feet, challenges, or runs the ball-contact
// decisions), and the stand-off order that keeps a team-mate or the lead
// opponent out of his way.
#include <algorithm>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"

using namespace gameKeeper;

namespace {

bool inOwnBox(const game::Player* k, float x, float z)
{
    return x * static_cast<float>(k->st.attackDir) <= -static_cast<float>(kBoxDepth) &&
           std::fabs(z) <= static_cast<float>(kBoxHalfWidth);
}

// The stand-off order: one second in action 24, sub-state 7.
void standOff(game::Player* x)
{
    x->st.waitTimer = game::gameFps();
    x->keeper.stepCount = game::gameFps();
    storeAction(x, 24, 7);
}

std::int32_t distSq(const game::Player* from, const game::Player* to)
{
    const std::uint32_t s = to->st.slot < kGameSlots ? to->st.slot : 0;
    return trunc(from->st.distSqTo[s]);
}

bool contactKindAllows(game::Player* p)
{
    const std::int32_t kind = plMotionContactKind(p->anime);
    return (kind >= 0 && kind <= 4) || kind == 13;
}

}  // namespace

namespace game {

std::int32_t Player::keeperRushDecision(Player* L, std::int32_t d)
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr)
        return 0;
    const std::int32_t dir = st.attackDir;
    const std::uint8_t side = sideOf(this);
    Player* h = holder();
    // A still ball at his feet where he may not handle it: nobody else comes
    // for it while he stands by it (the opponents leave a slow ball to a
    // keeper within a metre of it), so it is his to play.
    const bool stillAtFeet = keeper.mayHandle == 0 && h == nullptr && b->speed == 0 && st.ballDist < 160;
    auto goForBall = [&]() -> std::int32_t {
        st.savedAction = 65;
        if (tryResumeOrChallenge() != 0)
            return 1;
        // When no clearance can be started at such a ball (one behind him
        // or at his heel), the saved clearance would also shut out every
        // other way of playing it, and he would stand by it for good: he
        // plays it as an outfield player then. He still means to clear it
        // when nothing starts.
        if (stillAtFeet)
            st.savedAction = 255;
        const std::uint16_t a = gameKeeperFrameRecordHelper(this, 0x100000, st.facing);
        static const std::uint32_t codes[8] = {0x20, 0x30, 0x10, 0x90, 0x80, 0xC0, 0x40, 0x60};
        if (s != nullptr)
            s->plSteerOverride = codes[((a + 0x1000) & 0xE000) >> 13];
        const std::int32_t r = decideGoForBall();
        if (r == 0 && stillAtFeet && st.savedAction == 255)
            st.savedAction = 65;
        return r;
    };
    // 1. The ball in his hands where he may not handle it.
    if (keeper.mayHandle == 0 && h == this) {
        storeAction(this, 65, 0);
        return 1;
    }
    // 2. The ball rolling into his goal while he is out of his box.
    const std::int32_t f16 = frames(16);
    if (!inOwnBox(this, st.pos[0], st.pos[2]) && pathX(f16) * static_cast<float>(dir) < -static_cast<float>(kGoalLine) &&
        std::fabs(pathZ(f16)) < static_cast<float>(kPost) && decideLooseBall(st.ballAngle) != 0)
        return 1;
    // 3.
    if (b->keeperState == 2 && st.speed < 3072)
        return 0;
    if (b->pos[0] * static_cast<float>(dir) < -13497.0f)
        return 0;
    if (h != nullptr && catchFlag(side) == 0)
        return 0;
    // 4-5.
    if (st.savedAction == 10 || st.savedAction == 65)
        return goForBall();
    const float* p = aiPoint();
    const bool pointOut = p[0] * static_cast<float>(dir) > -9264.0f || std::fabs(p[2]) >= 5160.0f;
    {
        const float f = static_cast<float>(f16);
        const std::int32_t dx = trunc(st.pos[0] + st.vel[0] * f) - trunc(p[0]);
        const std::int32_t dz = trunc(st.pos[2] + st.vel[2] * f) - trunc(p[2]);
        if (pointOut && static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dz) * dz <= 0x24000)
            return goForBall();
    }
    // 6-7. Handling allowed: stay with the box.
    if (keeper.mayHandle != 0 && gameKeeperDrawnOutOfBox(this) == 0 && gameAbsInt(trunc(pathX(frames(8)))) >= kBoxDepth)
        return 0;
    if (keeper.mayHandle != 0) {
        const float f = static_cast<float>(f16);
        if (inOwnBox(this, pathX(f16) + st.vel[0] * f, pathZ(f16) + st.vel[2] * f))
            return 0;
    }
    // 8. With no opponent near he waits for the ball, except for one lying
    // still at his feet that he may not handle.
    if ((distToOpponentLead() >= 0x400000 && !stillAtFeet) || b->keeperState == 2 || (claimFlags(side) & 1) != 0)
        return 0;
    // 9.
    if (d < 0x40000)
        return goForBall();
    // 10. The challenge test.
    const std::int32_t fK = keeperBallFrame();
    const std::int32_t fL = L != nullptr ? L->keeperBallFrame() : 255;
    const float Px = pathX(f16), Py = pathY(f16), Pz = pathZ(f16);
    bool c = false;
    if (distSqToPoint(Px, Pz) < 0x90000) {
        if (fL - fK <= 2 * frames(3))
            c = true;
        if (h == nullptr) {
            const std::int32_t u = trunc(std::fabs(pathX(frames(8))) - 9264.0f);
            if (u <= 256 && (gameKeeperDrawnOutOfBox(this) != 0 || std::fabs(st.pos[2]) > 5160.0f ||
                             st.pos[0] * static_cast<float>(dir) > -9264.0f || distToOpponentLeadAhead(f16) < 0x40000))
                c = true;
        }
        if (keeper.mayHandle == 0)
            c = true;
        if (d8(st.facing, keeper.watchAngle) > 40)
            c = false;
    }
    // 11.
    if (h != nullptr && !isOffBall())
        return 0;
    if (!c)
        return 0;
    // 12. Challenge the player about to reach the ball.
    const float reach = static_cast<float>((-148 - stature(this)) * 96 / 180);
    if (L != nullptr && keeper.mayHandle == 0 && h != nullptr && Py > reach && d8(L->st.facing, st.facing) > 32 &&
        ((Px + static_cast<float>(gameAngleX(st.moveDir, 256))) * static_cast<float>(dir) > -9264.0f || std::fabs(Pz) > 5160.0f) &&
        gameAbsInt(fK - fL) <= 2 * frames(5)) {
        if (L->st.speed <= 1664 && selectBlockTechnique())
            return 1;
        setAction(13, 0);
        return 1;
    }
    return goForBall();
}

void Player::keeperMateGiveWay(Player* M, std::int32_t f)
{
    Ball* b = ball();
    if (b == nullptr)
        return;
    const std::uint8_t side = sideOf(this);
    Player* O = ballPlayer(static_cast<std::uint8_t>(side ^ 1), 0);
    Player* N = ballPlayer(side, 1);
    // Gate.
    if (O != nullptr && (keeperBallFrame() > O->keeperBallFrame() || st.ballDistSq > O->st.ballDistSq))
        return;
    if (st.role != 0)
        return;
    {
        float bone[4] = {};
        getPoint(1, bone);
        if (d8(st.ballAngle, angleToPoint(bone[0], bone[2])) >= 96)
            return;
    }
    const std::uint8_t a = st.action;
    const std::int32_t motion = plMotionId(anime);
    if (a != 10 && a != 65 && a != 130 && a != 135 && a != 136 && a != 137 && a != 145 && a != 157 && motion != 780 &&
        motion != 781 && motion != 782)
        return;
    // Team-mate order.
    Player* T = M;
    if (holder() == nullptr && st.kickClock < static_cast<float>(frames(32)))
        f = 0;
    if (N != nullptr && N->st.action != 24 && (T == nullptr || distSq(this, N) < distSq(this, T)))
        T = N;
    if (T != nullptr && T->st.action == 24 && N != nullptr)
        T = N;
    const std::int32_t w = std::min(d8(b->dir, keeper.watchAngle), d8(b->dir, st.moveDir));
    if (T != nullptr && O != nullptr && f == 0 && st.ballDist < 512 && distSq(this, T) < distSq(this, O) &&
        st.ballDistSq < O->st.ballDistSq) {
        if (b->speed < 6144 && w >= 96)
            f = 1;
        if (b->speed < 3584 && st.kickClock >= static_cast<float>(frames(32)) && distToOpponentLead() >= 0x100000)
            f = 1;
    }
    bool order = T != nullptr && T != this && !plSideKeeperCommitted(this) && !gamePlayerInMotionGroupC(T) && taker() != T;
    if (order && f != 1) {
        const bool nearer = st.ballDistSq < T->st.ballDistSq ||
                            (w >= 96 && b->speed > 6144 && d8(T->st.facing, st.facing) >= 96 &&
                             st.ballDistSq < distSq(this, T));
        order = st.ballDist < 768 && distSq(this, T) <= 0x190000 && holder() != T && (st.ballDist < 256 || w >= 96) &&
                nearer;
    }
    if (order) {
        if (T->st.action == 2 && !(a == 135 || T->st.ballDist > 256))
            order = false;
        if (T->st.action == 24)
            order = false;
        if (!contactKindAllows(T))
            order = false;
        if (d8(T->st.ballAngle, st.ballAngle) <= 48 && d8(b->dir, st.ballAngle) <= 48 && st.ballDistSq > T->st.ballDistSq)
            order = false;
        if (d8(b->dir, T->st.moveDir) >= 96) {
            const float x8 = pathX(frames(8)), z8 = pathZ(frames(8));
            if (T->distSqToPoint(x8, z8) <= 0x24000 && distSqToPoint(x8, z8) >= 0x24000)
                order = false;
        }
        if (a == 137) {
            const std::uint32_t ks = st.slot < kGameSlots ? st.slot : 0;
            if (d8(T->st.angleTo[ks], T->st.moveDir) >= 24)
                order = false;
        }
    }
    if (order)
        standOff(T);
    // Opponent order.
    if (a == 10 || O == nullptr)
        return;
    bool g = true;
    if (st.ballDist > 256 && T != nullptr && (d8(T->st.facing, st.facing) < 80 || d8(b->dir, keeper.watchAngle) < 64))
        g = false;
    const float x8 = pathX(frames(8)), z8 = pathZ(frames(8));
    if (!(st.ballDist < 384 && distSq(this, O) <= 0x90000 && g && !plKeeperCommitted(this) &&
          st.ballDistSq < O->st.ballDistSq && distSqToPoint(x8, z8) < O->distSqToPoint(x8, z8)))
        return;
    if ((O->st.action == 2 || O->st.action == 19 || O->st.action == 24 || O->st.action == 25) && taker() != this)
        return;
    if (!contactKindAllows(O))
        return;
    standOff(O);
}

}  // namespace game
