// The tests the computer ball holder asks while he carries the ball: give
// it up at once when pressed and tired in his own half, whether the moment
// calls for a pass the way he is about to go, whether his think goes on
// after the trap step has stopped him, and whether the ball can go back to
// his own goalkeeper.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/plAiHolderCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

using namespace hold;

namespace {

// The player named by a slot byte of the match's toucher log (entry 0 the
// ball holder, 1 the event's second player).
std::uint8_t toucherSlot(int i)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->gameToucherLog[i] : 0;
}

// The present line-up player of the side nearest the attacked goal (a
// strictly smaller distance wins), null when none.
game::Player* sideNearestToGoal(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    game::Player* best = nullptr;
    for (std::uint32_t n = firstSlot(side); n < firstSlot(side) + 11; ++n) {
        game::Player* q = slotPlayer(n);
        if (q == nullptr || !q->inTeamMask())
            continue;
        if (best == nullptr || q->st.goalDistSq < best->st.goalDistSq)
            best = q;
    }
    return best;
}

}  // namespace

bool plAiPassOpening(game::Player* p)
{
    if (p == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const std::uint8_t f = gameSideBallPlayer(side ^ 1, 0);
    if (validSlot(f)) {
        const game::Player* F = slotPlayer(f);
        if (F != nullptr && F->st.ballDistSq < p->st.ballDistSq && diff(F->st.ballAngle, p->st.ballAngle) < 0x4000)
            return false;
    }
    if (!plAiBallInOwnMid(p))
        return false;
    if (plAiFatigueClass(p) < 3)
        return false;
    game::Player* R = sideNearestToGoal(p);
    if (R == nullptr || static_cast<float>(R->st.goalDistSq) > sq(13465.0f))
        R = slotPlayer(side == 0 ? 12 : 1);
    if (near(p, 768.0f))
        return true;
    return !clearSq(p, angTo(p, R), 0x1000, sq(1536.0f));
}

bool plAiPassSituation(game::Player* p, std::uint16_t dir)
{
    if (p == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* t = team(p);
    if (t == nullptr)
        return false;
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float dx = d * x;
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing;
    const std::int32_t L = t->comLevel;
    // 1. The way ahead is open.
    if (dir != 0xFFFF) {
        const std::int32_t m = p->st.role == 0 ? 40 : 50 - (99 - sa(p, 10, 40)) / 10;
        if (cost(p, dir) < m && cost(p, static_cast<std::uint16_t>(dir + 0x2000)) < m + 10 &&
            cost(p, static_cast<std::uint16_t>(dir - 0x2000)) < m + 10)
            return false;
    }
    // 2.
    if (plAiBallInAttackHalf(p) || (p->st.action == 14 && p->st.subState == 192))
        return false;
    // 3. A fast ball arriving in his own box.
    const game::Ball* b = ball();
    if (!holds(p) && gamePenaltyAreaSide(static_cast<std::int32_t>(x), static_cast<std::int32_t>(z)) == -static_cast<int>(d) &&
        p->st.kickClock < 40.0f && b != nullptr && b->speed > 0x5000)
        return true;
    // 4.
    if (dx < -9264.0f && near(p, 1024.0f) && !plAiHasRatedTeamMate(p))
        return true;
    // 5. A goalkeeper with his way out blocked.
    if (isKeeperSlot(p) && dx < -8112.0f && absf(z) < 2600.0f && diff(base, facing) <= 0x3000) {
        if (!clearSq(p, facing, 0x3000, sq(4096.0f)) || !clearSq(p, facing, 0x5000, sq(2048.0f)))
            return true;
    }
    // 6. Running at the nearer touch line, facing back.
    if (absf(z) > 7065.0f && diff(base, facing) > 0x4800) {
        const std::uint16_t touch = z >= 0.0f ? 0xC000 : 0x4000;
        if (diff(facing, touch) < 0x2800)
            return false;
    }
    // 7.
    const std::int32_t c = plAiCarrierClosedDown(p);
    // 8.
    if (dx < -7472.0f && L < 3 && near(p, 768.0f))
        return true;
    // 9. Deep in his own end.
    if (dx < -9264.0f) {
        if (L < 3) {
            const float w = possession() ? 0.0f : 512.0f;
            if (!clearSq(p, base, 0x3000, sq(w + 1536.0f)) || !clearSq(p, base, 0x5000, sq(w + 1152.0f)) ||
                !clearSq(p, base, 0x8000, sq(w + 768.0f)))
                return true;
        } else if (c == 2) {
            return true;
        }
    }
    // 10. The side's last man, facing back.
    if (t->ballPlayerFacesBack != 0 && plAiBallInOwnMid(p) && absf(x - offsideLine(side)) < 512.0f) {
        if (L < 3 || c == 2)
            return true;
        const std::int32_t h = (p->ability(40) + 148) * 96 / 180;
        if (b != nullptr && b->pos[1] < -static_cast<float>(h) && diff(dir, facing) > 0x2800)
            return true;
    }
    // 11.
    if (!plAiBallInOwnZone(p))
        return false;
    if (!holds(p) && gameSideBallPlayer(side, 0) != p->st.slot && gameSideBallPlayer(side, 1) != p->st.slot)
        return false;
    std::uint8_t holder = toucherSlot(0);
    if (!validSlot(holder))
        holder = 1;
    if ((holder >= 12 ? 1 : 0) != side)
        return false;
    if (L < 3) {
        if (!near(p, 512.0f))
            return false;
    } else if (c == 0) {
        return false;
    }
    // 12. The ball is going out.
    if (b == nullptr)
        return false;
    if (p->getBallTarget(p) && b->targetFrame < 224) {
        const plBallPathPoint q = plBallPathAt(b->targetFrame);
        return absf(q.x) > 13209.0f || absf(q.z) > 8473.0f;
    }
    const plBallPathPoint q = plBallPathAt(E(1));
    const float bx = b->pos[0], bz = b->pos[2];
    return (absf(bx) > 13209.0f && absf(q.x) > absf(bx)) || (absf(bz) > 8473.0f && absf(q.z) > absf(bz));
}

bool plAiStopTest(game::Player* p)
{
    if (p == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* t = team(p);
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing;
    const float x = p->st.pos[0], z = p->st.pos[2];
    const bool keeper = isKeeperSlot(p);
    // 1.
    if (keeper) {
        if (!clearSq(p, facing, 0x3000, sq(4096.0f)) || near(p, 2048.0f))
            return true;
        if (diff(base, facing) <= 0x2000 && (toucherSlot(1) == p->st.slot || toucherSlot(2) == p->st.slot))
            return true;
    }
    // 2. A holder weak at his own level always plays it away.
    if (gameAiComLevel(p) <= 1)
        return true;
    // 3.
    const bool open = clearSq(p, base, 0x1E00, sq(2560.0f)) && !near(p, 1280.0f);
    // 4.
    if (keeper && diff(facing, base) < 0x4000 && absf(x) < 9264.0f)
        return true;
    // 5. At his own goal, turned toward it.
    if (static_cast<float>(p->st.ownGoalDistSq) < 881721.0f && diff(facing, base) >= 0x6000)
        return true;
    // 6., 7.
    if (open)
        return false;
    if (plAiCountInConeCore(p, base, 0x3800, sq(512.0f), 2) != 0)
        return false;
    // 8.
    if (keeper && diff(base, facing) < 0x4000)
        return true;
    // 9., 10.
    if (absf(x) > 8240.0f && absf(z) < 2856.0f && near(p, 1024.0f))
        return true;
    if (absf(x) > 9264.0f && absf(z) < 6681.0f && diff(base, facing) < 0x4200 && near(p, 2560.0f))
        return true;
    // 11.
    if (p->st.action == 14 && absf(x) > 7216.0f && absf(z) < 5160.0f && t != nullptr &&
        diff(t->carrierStickAngle, facing) > 0x2800 && !clearSq(p, base, 0x1E00, sq(2048.0f)))
        return true;
    const std::uint32_t since = t != nullptr ? t->framesSinceKick : 0;
    // 12.
    if (diff(base, facing) < 0x3000 && (near(p, 512.0f) || !clearSq(p, base, 0x1E00, sq(2304.0f)))) {
        const std::uint32_t lim = gameScaleFrames(static_cast<std::uint32_t>(sa(p, 25, 40) / 3)) + game::gameFps();
        if (since > lim)
            return true;
        if (plAiBallInOwnMid(p) && near(p, 1280.0f))
            return true;
        if (near(p, 1536.0f) && p->st.action == 14 && absf(x - offsideLine(side)) < 256.0f)
            return true;
    }
    // 13.
    if (diff(base, facing) <= 0x4000) {
        if (near(p, 1024.0f) && dirOf(p) * x < -6192.0f)
            return true;
        if (since > gameScaleFrames(256) && t != nullptr && t->ballPlayerFacesBack == 0 && p->st.action != 2)
            return true;
    }
    return false;
}

bool plAiKeeperBackPassTest(game::Player* p)
{
    if (p == nullptr)
        return false;
    const game::Ball* b = ball();
    game::Player* K = ownKeeper(p);
    if (b == nullptr || K == nullptr)
        return false;
    const std::uint16_t base = p->st.baseFacing, facing = p->st.facing;
    // 1. The ball runs ahead of him, away from his goal.
    if (!possession() && diff(b->dir, base) < 0x4000 && diff(p->st.ballAngle, base) < 0x4000)
        return false;
    // 2.
    if (b->pos[1] < -256.0f)
        return false;
    const float k = dSq(p, K);
    const std::uint16_t a = angTo(p, K);
    // 3. The clean back pass.
    if (static_cast<float>(p->st.ownGoalDistSq) >= 16777216.0f && gameAiBallLowCentral() && near(p, 2048.0f) &&
        plAiBallInOwnMid(p) && !K->teamAiQueryB() && K->st.action != 157) {
        if (k > 1048576.0f && k < 84934656.0f && diff(a, facing) < 0x3800 && clearSq(p, a, 0x2000, 1.25f * k) &&
            clearSq(p, a, 0x3000, sq(2048.0f)))
            return true;
    }
    // 4. Somebody better to pass to.
    const std::uint8_t side = sideOf(p);
    for (std::uint32_t n = outfieldFirst(side); n < outfieldFirst(side) + 10; ++n) {
        game::Player* q = slotPlayer(n);
        if (active(q) && rating(q) >= 50)
            return false;
    }
    // 5., 6.
    bool f = near(p, 2048.0f) && facesBack(p);
    if (plAiInOwnPenaltyAreaById(p))
        f = false;
    if (!plAiBallInOwnMid(p) || !f)
        return false;
    // 7.
    return k > 1048576.0f && k < 91750400.0f && diff(a, facing) < 0x4000 && clearSq(p, a, 0x2000, 1.25f * k);
}
