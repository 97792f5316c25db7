// Cut-scene actors among the cast: the nearest free team-mate and keeping
// the players apart.
#include "prg/demo/demoActorCast.h"

#include <cmath>

#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

// The match's first replay object is armed once (gameReplayPending.cpp);
// starting the store's recording again from its start is left to the
// stoppage's presentation, which starts and stops the live recording.
void gameHighlightArmIncident(game::Manager* m);

namespace game {

namespace {

// Answers questions about the scene's cast and moves its members apart, working on the stored
// positions, facings and slots of the players. Cast members are reached by slot through the
// demoManager instance, and the lookups give null or 255 when there is nobody to return.
// demoKeepApart writes positions directly, so a pair tested later sees the pushes made for earlier
// pairs. The home place feeds the same left-side test that callers can use for any point.
bool onPitch(const Player* p) { return std::fabs(p->st.pos[0]) <= 13465.0f && std::fabs(p->st.pos[2]) <= 8729.0f; }

bool anchored(const Player* p) { return p->st.contactState == 255; }

// Free for a scene: active, in play and in none of the scene's own actions.
bool freeFor(const Player* p, std::uint8_t kind)
{
    // Both the stored active flag and isActive() must hold, whichever scene kind asks.
    if (p->st.active == 0 || !p->isActive())
        return false;
    const std::uint8_t a = p->st.action;
    if (kind == 1) {
        if (a == 50 || a == 70 || a == 79)
            return false;
        if (a == 72)
            return p->st.subState == 1 || p->st.subState == 8 || p->st.subState == 9;
        return true;
    }
    // demoNextFreeMate calls this for kinds 1 and 10, so this line answers for kind 10.
    return a != 78;
}

}  // namespace

std::uint8_t demoNextFreeMate(const Player* actor, std::uint8_t side)
{
    // The side is checked here because it indexes nearBySide below.
    demoManager* m = demoManager::instance();
    if (actor == nullptr || m == nullptr || side > 1)
        return 255;
    const std::uint8_t kind = m->currentKind;
    for (std::uint8_t slot : actor->st.nearBySide[side]) {
        if (slot < 1 || slot >= kGameSlots)
            continue;
        const Player* p = m->getPlayerRef(slot);
        if (p == nullptr)
            continue;
        // Kinds other than 1 and 10 skip the freeness test and take the first entry that has a
        // player.
        if ((kind != 1 && kind != 10) || freeFor(p, kind))
            return slot;
    }
    return 255;
}

void demoKeepApart()
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr)
        return;
    const Player* focus = demoFocusPlayer();
    const float step = 512.0f / gameFrameFactor();
    for (std::uint32_t i = 1; i < kGameSlots; ++i) {
        Player* a = m->castList->cast[i];
        if (a == nullptr || a->st.active == 0 || !onPitch(a))
            continue;
        // Starting at i + 1 visits each pair once; otherwise a close pair would be pushed twice in
        // a call.
        for (std::uint32_t j = i + 1; j < kGameSlots; ++j) {
            Player* b = m->castList->cast[j];
            if (b == nullptr || b->st.active == 0 || !onPitch(b) || (anchored(a) && anchored(b)))
                continue;
            // A player who stays gets no push, so the other one makes the whole way alone and the
            // pair parts by one step instead of two.
            const bool aStays = anchored(a) || a == focus;
            const bool bStays = anchored(b) || b == focus;
            const float limit = aStays || bStays ? 416.0f : 208.0f;
            const float dx = a->st.pos[0] - b->st.pos[0];
            const float dz = a->st.pos[2] - b->st.pos[2];
            const float d2 = dx * dx + dz * dz;
            if (d2 >= limit * limit)
                continue;
            // Two players on one spot part along x.
            const float d = std::sqrt(d2);
            // The unit vector points from b to a. With dx 120 and dz 160, d is 200, under 208, so
            // a moves by 0.6 and 0.8 of the step and b by the opposite.
            const float ux = d > 0.0f ? dx / d : 1.0f;
            const float uz = d > 0.0f ? dz / d : 0.0f;
            if (!aStays) {
                a->st.pos[0] += ux * step;
                a->st.pos[2] += uz * step;
            }
            if (!bStays) {
                b->st.pos[0] -= ux * step;
                b->st.pos[2] -= uz * step;
            }
        }
    }
}

bool demoActorTargetOnLeft(const Player* actor, float x, float z)
{
    // The 16-bit cast wraps the difference: angle 100 less facing 65000 gives 636, so left.
    // Straight ahead (0) and straight behind (32768) count as left too.
    return static_cast<std::uint16_t>(actor->angleToPoint(x, z) - actor->st.facing) < 32769;
}

void demoActorHome(const Player* actor, float* x, float* z)
{
    // An attack direction of 0 is treated like a positive one.
    const float d = actor->st.attackDir < 0 ? -1.0f : 1.0f;
    const std::uint8_t slot = actor->st.slot;
    if (slot == 1 || slot == 12) {
        *x = -12057.0f * d;
        *z = 0.0f;
        return;
    }
    const Manager* m = Manager::current();
    const TeamManager* team = m != nullptr && actor->st.side <= 1 ? m->teams[actor->st.side] : nullptr;
    // Slots 1 to 11 and 12 to 22 both map to places 0 to 10: slot 13 gives 12 % 11 = 1. Without a
    // team record the home place is the centre, (0, 0).
    const std::uint32_t index = slot >= 1 && slot < kGameSlots ? (slot - 1u) % 11u : 0u;
    *x = team != nullptr ? d * static_cast<float>(team->kickOffPositions[index][0]) : 0.0f;
    *z = team != nullptr ? d * static_cast<float>(team->kickOffPositions[index][1]) : 0.0f;
}

bool demoHomeSide(const Player* actor)
{
    float x = 0.0f, z = 0.0f;
    demoActorHome(actor, &x, &z);
    return demoActorTargetOnLeft(actor, x, z);
}

void demoArmIncidentReplay() { gameHighlightArmIncident(Manager::current()); }

DemoPlayer* demoCastFocus(demoManager* m)
{
    if (m == nullptr || m->castList == nullptr)
        return nullptr;
    // The cast gives null as well when the slot holds a player who is not a DemoPlayer.
    return dynamic_cast<DemoPlayer*>(m->castList->cast[m->focusSlot < kGameSlots ? m->focusSlot : 1]);
}

DemoPlayer* demoCastAt(demoManager* m, std::uint32_t slot)
{
    if (m == nullptr || m->castList == nullptr || slot >= kGameSlots)
        return nullptr;
    return dynamic_cast<DemoPlayer*>(m->castList->cast[slot]);
}

std::uint32_t demoFps()
{
    const std::uint32_t f = gameFps();
    return f != 0 ? f : 30;
}

void demoCarryHeldBall(DemoPlayer* a)
{
    Manager* m = Manager::current();
    MatchState* s = gameMatch();
    // The holder is matched by player id, not by slot, and nothing happens when another player has
    // the ball.
    if (m != nullptr && s != nullptr && m->ball != nullptr && a->st.playerId == s->ballHolderId) {
        m->ball->kick(a, a->st.speed / 2, a->st.facing, 0.0f);
        if (m->network == 0)
            if (gameAiDecision* d = gameAiDecisionRecord())
                d->reset();
    }
}

float demoDistSq(const Player* a, const Player* b)
{
    const float dx = a->st.pos[0] - b->st.pos[0];
    const float dz = a->st.pos[2] - b->st.pos[2];
    return dx * dx + dz * dz;
}

}  // namespace game
