// The marker's own judgements: whether the opponent he follows is about to
// get the ball, whether he should take up the mark the team AI assigned
// instead, whether he is the one to drop in front of a dangerous run, the
// fixed places at throw-ins and corners, and letting markers keep on a
// target who has just kicked.
#include <cstdint>

#include "prg/game/ai/gameAiBehaviour.h"
#include "prg/game/ai/gameAiMarkingSupport.h"
#include "prg/game/ai/gameAiTeam.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameReferee.h"

namespace {

float absf(float v) { return v < 0.0f ? -v : v; }

// A slot read from the AI block, which a snapshot may have filled with
// anything: only 1..22 name a player.
game::TeamPlayer* slotPlayer(std::int32_t slot)
{
    return slot >= 1 && slot <= 22 ? mk::at(static_cast<std::uint32_t>(slot)) : nullptr;
}

}  // namespace

std::int32_t plAiCountMatesWithin(game::Player* player, float r)
{
    if (player == nullptr)
        return 0;
    const std::uint32_t first = mk::firstSlot(mk::sideOf(player));
    std::int32_t n = 0;
    for (std::uint32_t k = first; k < first + 11; ++k) {
        const game::Player* q = mk::at(k);
        if (q == nullptr || q == player || !q->isActive())
            continue;
        if (player->st.distSqTo[k] < r)
            ++n;
    }
    return n;
}

bool plAiIsKickTarget(std::int32_t slot)
{
    const game::TeamPlayer* t = slotPlayer(slot);
    if (t == nullptr)
        return false;
    if (t->st.action == 11)
        return true;
    const std::uint32_t first = mk::firstSlot(mk::sideOf(t));
    for (std::uint32_t k = first; k < first + 11; ++k) {
        const game::Player* q = mk::at(k);
        if (q == nullptr || q == t || !q->isActive())
            continue;
        const std::uint8_t a = q->st.action;
        if ((a == 5 || a == 6 || a == 8) && q->st.targetSlot == slot)
            return true;
    }
    return false;
}

void plAiReleaseMarkers(std::int32_t slot)
{
    const game::TeamPlayer* c = slotPlayer(slot);
    if (c == nullptr)
        return;
    const std::uint32_t first = mk::firstSlot(static_cast<std::uint8_t>(mk::sideOf(c) ^ 1));
    for (std::uint32_t k = first; k < first + 11; ++k) {
        game::TeamPlayer* q = mk::at(k);
        if (q != nullptr && q->aiRecord.behaviour == 39 && q->aiRecord.behaviourTarget() == slot)
            plAiSetFlag(q, 3, 1);
    }
}

bool plAiIsDangerMarker(game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t side = mk::sideOf(player);
    const gameAiTeam* o = gameAiTeamOf(static_cast<std::uint8_t>(side ^ 1));
    if (o == nullptr || o->spaceAhead == 0 || o->goalPathOpen == 0)
        return false;
    // The marker of the most dangerous runner who is nearest the ball.
    const game::Player* best = nullptr;
    std::int32_t nearest = 13465;
    const std::uint32_t first = mk::firstOutfield(side);
    for (std::uint32_t k = first; k < first + 10; ++k) {
        game::TeamPlayer* q = mk::at(k);
        if (!mk::available(q))
            continue;
        const game::TeamPlayer* target = mk::at(mk::target(q));
        if (target == nullptr || target->threatLevel <= 98)
            continue;
        if (q->st.ballDist < nearest) {
            nearest = q->st.ballDist;
            best = q;
        }
    }
    return best == player;
}

bool plAiSwitchToAssignedMark(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return false;
    const std::uint8_t assigned = mk::target(p);
    const std::int32_t followed = p->aiRecord.behaviourTarget();
    if (assigned == 0 || assigned == followed)
        return false;
    const game::TeamPlayer* C = slotPlayer(followed);
    if (plAiIsKickTarget(followed))
        return false;
    const game::TeamPlayer* A = mk::at(assigned);
    // Leave a dangerous man only to a team-mate who has him close.
    if (C != nullptr && A != nullptr && C->threatLevel > 66 && A->threatLevel <= 66) {
        const std::uint8_t by = C->markedBy;
        if (by == 0 || by == p->st.slot || by > 22 || C->st.distSqTo[by] > 4194304.0f)
            return false;
    }
    const game::MatchState* s = game::gameMatch();
    const bool holderIsPlayer = s != nullptr && gameIsPlayerId(&s->ballControllerId);
    const bool firstBallPlayer = C != nullptr && mk::isFirstBallPlayer(C);
    if (!firstBallPlayer || holderIsPlayer) {
        if (mk::kind(p) != 4)
            return true;
        return plAiCountMatesWithin(p, 4194304.0f) > 0;
    }
    return false;
}

bool plAiMarkAtRestart(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return false;
    const std::uint8_t slot = mk::target(p);
    const game::TeamPlayer* T = mk::at(slot);
    if (slot == 0 || T == nullptr)
        return false;
    p->aiRecord.behaviourTarget() = slot;
    gameAiTeam* t = gameAiTeamOf(mk::sideOf(p));
    if (t == nullptr)
        return false;
    const float xT = mk::x(T), zT = mk::z(T);
    const float dT = mk::dirOf(T);
    float& X = t->placePoint[0];
    float& Z = t->placePoint[1];
    const std::uint8_t step = p->aiRecord.subStep;
    if (step == 2) {
        // Throw-in: goal-side of him, further off once the throw is deep in
        // the half this side attacks.
        float sx = 0.0f, sz = 0.0f;
        gameGetRestartPosition(&sx, &sz);
        const float d = mk::dirOf(p);
        const std::uint16_t a = T->angleToPoint(dT * 13465.0f, 0.0f);
        const std::int32_t r = (d * sx > d * 6176.0f ? 640 : 384) + T->st.speed / 8;
        X = xT + static_cast<float>(gameAngleX(a, r));
        Z = zT + static_cast<float>(gameAngleZ(a, r));
        return true;
    }
    if (step != 3)
        return false;
    // Corner: the centre backs leave a man who stays out by the flag.
    if (p->formationByte < 3 && absf(xT) > 10649.0f)
        return false;
    if (absf(xT) > 9264.0f) {
        float bx = 0.0f, bz = 0.0f;
        mk::ball(&bx, &bz);
        const std::uint16_t a = T->angleToPoint(bx, bz);
        X = xT + static_cast<float>(gameAngleX(a, 160));
        Z = zT + static_cast<float>(gameAngleZ(a, 160));
        Z += Z < 0.0f ? -256.0f : 256.0f;
        return true;
    }
    const std::uint16_t a = T->angleToPoint(dT * 13465.0f, 0.0f);
    X = xT + static_cast<float>(gameAngleX(a, 256));
    Z = zT + static_cast<float>(gameAngleZ(a, 256));
    return true;
}
