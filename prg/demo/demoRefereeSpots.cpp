// The players' places around a referee scene and after it.
#include "prg/demo/demoRefereeSpots.h"

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"

bool demoSceneSideTest();

namespace game {

namespace {

// The penalty spots the players gather round when the incident is a
// penalty: the spot of the goal at -x for side 0's restart, else +x.
constexpr float kPenaltySpotX = 10649.0f;
// The point beyond the touch line at the half-way line where a player who
// may not play on walks off.
constexpr float kWalkOffZ = 10009.0f;

std::uint8_t sideOfId(std::uint8_t id) { return gameActorKind(id) == 1 ? 1 : 0; }

bool unavailable(const Player* p)
{
    return p->data != nullptr && (p->data->byte(65) >= 2 || p->data->byte(66) >= 1);
}

void targetTeamPoint(Player* p, std::uint8_t side)
{
    if (const gameAiTeam* t = gameAiTeamOf(side))
        plAiSetTarget(p, t->placePoint[0], t->placePoint[1]);
}

float clampAbs(float v, float limit) { return v > limit ? limit : (v < -limit ? -limit : v); }

}  // namespace

void demoActorRestartSpot(DemoPlayer* actor, std::uint8_t side)
{
    Manager* m = Manager::current();
    if (actor == nullptr || m == nullptr)
        return;
    const std::uint32_t slot = actor->st.slot >= 1 && actor->st.slot <= 22 ? actor->st.slot : 1;
    Player* p = m->getPlayerRef(slot);
    if (p == nullptr)
        return;
    const std::uint8_t own = sideOfId(p->st.playerId);
    if (unavailable(actor)) {
        actor->restartSpot[0] = 0.0f;
        actor->restartSpot[1] = kWalkOffZ;
        plAiSetTarget(p, 0.0f, kWalkOffZ);
        return;
    }
    if (!actor->isActive()) {
        actor->restartSpot[0] = actor->restartSpot[1] = 0.0f;
        return;
    }
    if (demoSceneSideTest()) {
        // A penalty: the players take their places of the penalty kick.
        plAiPlaceRestart4(p);
        actor->restartSpot[0] = side == 0 ? kPenaltySpotX : -kPenaltySpotX;
        actor->restartSpot[1] = 0.0f;
    } else {
        plAiPlaceRestart1(p, side);
        gameGetRestartPosition(&actor->restartSpot[0], &actor->restartSpot[1]);
    }
    targetTeamPoint(p, own);
}

void demoActorClearScene(DemoPlayer* actor)
{
    DemoPlayer* f = demoFocusPlayer();
    const DemoPlayer* r = demoCastActor(0);
    if (actor == nullptr || actor == f || actor == r)
        return;
    const DemoPlayer* partner = demoFocusPartner();
    demoActorRestartSpot(actor, partner != nullptr ? sideOfId(partner->st.playerId) : 0);
    if (demoSceneAreaContains(actor)) {
        // Away from the nearer of the two, the referee on a tie.
        const Player* from = (f != nullptr && (r == nullptr || demoDistSq(actor, f) < demoDistSq(actor, r)))
                                 ? static_cast<const Player*>(f)
                                 : r;
        if (from != nullptr) {
            const std::uint16_t a = from->angleToPoint(actor->st.pos[0], actor->st.pos[2]);
            actor->st.targetX = actor->st.pos[0] + gameAngleXf(a, 1280.0f);
            actor->st.targetZ = actor->st.pos[2] + gameAngleZf(a, 1280.0f);
        }
    }
    float limit = 13465.0f;
    if (demoSceneSideTest())
        limit = 9264.0f - static_cast<float>(768 + sysRandomNext() % 512);
    actor->st.targetX = clampAbs(actor->st.targetX, limit);
    actor->st.targetZ = clampAbs(actor->st.targetZ, 8729.0f);
}

std::uint8_t demoIncidentRestartSide()
{
    const std::uint8_t taker = gameRestartTaker(0);
    if (taker != gameNoneId && taker != kGameBallId)
        return sideOfId(taker);
    if (const DemoPlayer* p = demoFocusPartner())
        return sideOfId(p->st.playerId);
    return 0;
}

}  // namespace game
