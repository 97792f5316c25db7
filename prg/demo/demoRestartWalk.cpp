// Scene action 75: a player walks to his place for the coming restart and
// idles there until the scene hands him back.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

constexpr std::uint16_t kIdleMotions[5] = {1390, 1569, 1574, 1572, 1573};
constexpr std::int32_t kStandMotion = 1461;

std::uint8_t sideOf(const Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

Player* slotPlayer(std::uint32_t slot)
{
    Manager* m = Manager::current();
    return m != nullptr && slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
}

// The free-kick placement needs the side of the kick's taker: the match's
// designated player in a type-4 scene (unless it is this one), the recorded
// player in a type-5 scene.
void placeForFreeKick(DemoPlayer* a, const demoSceneState& s)
{
    const Player* taker = nullptr;
    if (s.sceneType == 4) {
        const MatchState* ms = gameMatch();
        taker = ms != nullptr ? slotPlayer(ms->restart.specialPlayer) : nullptr;
        if (taker == a)
            taker = nullptr;
    } else if (s.sceneType == 5) {
        taker = slotPlayer(s.recordedSlot);
    }
    if (taker != nullptr)
        plAiPlaceRestart1(a, sideOf(taker));
}

void setUp(DemoPlayer* a)
{
    a->lastIdleMotion = 0;
    demoActorResetMove(a, 1);
    a->demo.flags |= 0x1u | 0x8u;
    a->demo.moveKind = 4;
    const demoSceneState* s = demoSceneStateOf();
    switch (s != nullptr ? s->restartKind : 0) {
    case 1: plAiPlaceRestart2(a); break;
    case 2: plAiPlaceRestart6(a); break;
    case 3: plAiPlaceRestart3(a); break;
    case 4: placeForFreeKick(a, *s); break;
    case 5: plAiPlaceRestart4(a); break;
    default: break;  // the place stays as it was
    }
    if (const gameAiTeam* t = gameAiTeamOf(sideOf(a))) {
        a->st.targetX = t->placePoint[0];
        a->st.targetZ = t->placePoint[1];
    }
    gameGetRestartPosition(&a->restartX, &a->restartZ);
    demoRestartWalkFlag(a);
    a->st.subState = 1;
}

void walkToPlace(DemoPlayer* a)
{
    demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
    if (a->demo.moveStatus != 6 || a->anime == nullptr)
        return;
    demoStartMotion(kStandMotion, a, 0.0f);
    a->st.subState = 2;
}

void idle(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    demoActorTurnStep(a);
    ch->loopMotion();
    if (ch->f.motionId != kStandMotion) {
        demoActorRestartSourceMotion(a);
        return;
    }
    if (sysRandomNext() % 100 >= 2)
        return;
    // Never the same idle motion twice in a row.
    std::uint16_t pool[5];
    std::uint32_t n = 0;
    for (std::uint16_t m : kIdleMotions)
        if (m != a->lastIdleMotion)
            pool[n++] = m;
    const std::uint16_t pick = pool[sysRandomNext() % n];
    demoStartMotion(pick, a, 0.0f);
    a->lastIdleMotion = pick;
}

}  // namespace

void demoRestartWalkFlag(DemoPlayer* a)
{
    const float px = a->st.pos[0], pz = a->st.pos[2];
    const float tx = a->st.targetX, tz = a->st.targetZ;
    const bool near = pz < 2560.0f && tz < 2560.0f;
    const bool left = (px > tx ? px : tx) < -1024.0f;
    const bool right = (px < tx ? px : tx) > 1024.0f;
    a->walkFlag = near || left || right ? 1 : 0;
}

}  // namespace game

void demoSceneCharacterAction(game::DemoPlayer* actor)
{
    switch (actor->st.subState) {
    case 1: game::walkToPlace(actor); break;
    case 2: game::idle(actor); break;
    default: game::setUp(actor); break;
    }
}
