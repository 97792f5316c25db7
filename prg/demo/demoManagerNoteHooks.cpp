// The demo manager's answers to the stoppage's note hooks: whether the
// dead-ball wait notes a moment a cut-scene can show (the taker's kick, the
// referee's player walking in, a throw-in's bystander). Most of them look at
// one frame of the wait (half a second, one or two seconds in) and then
// roll a chance, so the same stoppage does not always give the same scene.
// None of them answers in a network match: the peers could not agree on the
// draws.
#include <cmath>

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

std::int32_t demoInterludeStepOf(const sysActor* o);

namespace {

// The restart kinds the hooks look for.
constexpr std::uint8_t kThrowIn = 2;
constexpr std::uint8_t kCorner = 3;
constexpr std::uint8_t kFoulFreeKick = 5;
constexpr std::uint8_t kGoalKick = 6;

// The walk-in's closing motions all lie above this id.
constexpr std::int32_t kWalkInMotions = 1306;

std::int32_t motionOf(const game::Player* p)
{
    return p != nullptr && p->anime != nullptr ? p->anime->f.motionId : -1;
}

// The restart kind of the stoppage (gameRestartKind), set when the stoppage
// is decided; the special mode's state is the status block's byte 1.
std::uint8_t restartKind(const demoManager* m) { return m->state.restartKind; }
std::uint8_t specialState(const demoManager* m) { return m->state.status.byte(1); }
bool holdClear(const demoManager* m) { return m->state.start.restartHold == 0; }

// Frames since the stoppage's phase began (the note hooks are asked while
// its wait runs), against a part of a second.
std::uint32_t frames(const demoManager* m) { return m->state.phaseFrames; }
std::uint32_t halfSecond() { return game::gameFps() / 2; }
std::uint32_t oneSecond() { return game::gameFps(); }

game::Player* byId(std::uint8_t id) { return gameGetPlayerById(&id); }
game::Player* taker() { return byId(gameRestartTaker(0)); }
game::Player* sideZeroControlled(const demoManager* m) { return byId(m->state.selectionCurrent[0]); }

// The referee's player of the stoppage (the slot he designates).
game::Player* refereesPlayer() { return gameRefereeDesignatedPlayer(); }

bool ruleBit(demoManager* m, game::Player* p, std::int32_t bit)
{
    return p != nullptr && m->referees != nullptr && m->referees->isOffsideCategory(p, 0, bit);
}

// The player is in the walk-in to the restart and already plays its
// closing motion.
bool walkingIn(const game::Player* p) { return p != nullptr && p->st.action == 71 && motionOf(p) > kWalkInMotions; }

std::uint8_t slotByte(const std::uint8_t (&bytes)[kGameSlots], const game::Player* p)
{
    return p != nullptr && p->st.slot < kGameSlots ? bytes[p->st.slot] : 0;
}

}  // namespace

bool demoManager::wantsNote4()
{
    if (network != 0)
        return false;
    game::Player* p = sideZeroControlled(this);
    if (p == nullptr)
        return false;
    const game::MatchState& s = state;
    const bool paired = slotByte(s.playerPairing, p) == 4;
    // Unpaired players get a small chance at once, paired ones a larger one;
    // everyone else a third chance, and only a player of high enough grade.
    if (!(sysRandomNext() % 100 <= 10 && !paired) && !(sysRandomNext() % 100 <= 40 && paired)) {
        if (sysRandomNext() % 100 > 30)
            return false;
        if (p->data == nullptr || ((p->data->word(game::SquadEntry::kAvailable) >> 8) & 7u) < 6u)
            return false;
    }
    if (demoSceneBlockFlag() || s.secondHold != 0 || s.thirdHold != 0)
        return false;
    // A player with the strong-foot bit clear where the spot's x and z share
    // a sign, one with it set where they do not; never the goalkeeper.
    const bool sameSign = (s.stoppageSpot[0] < 0.0f) == (s.stoppageSpot[2] < 0.0f);
    const bool leftFooted = p->abilities != nullptr && (p->abilities[0] & 1u) != 0;
    return p->st.role != 0 && leftFooted != sameSign;
}

bool demoManager::wantsNote8()
{
    if (network != 0 || frames(this) != halfSecond() || !holdClear(this) || specialState(this) != 5)
        return false;
    return walkingIn(refereesPlayer()) && sysRandomNext() % 10 < 4;
}

bool demoManager::wantsNote9()
{
    if (network != 0 || gameFadeIsBusy() || frames(this) != halfSecond() || !holdClear(this))
        return false;
    const std::uint32_t r = sysRandomNext() % 100;
    if (r >= 20 || specialState(this) != 5 || demoSceneBlockFlag())
        return false;
    return ruleBit(this, refereesPlayer(), 2);
}

bool demoManager::wantsNote10()
{
    const game::MatchState& s = state;
    if (restartKind(this) != kFoulFreeKick || frames(this) < halfSecond() || s.foulFlagS != 0 ||
        s.foulFlagF == 0 || demoRefereeStateByte() == 4)
        return false;
    game::Player* p = refereesPlayer();
    return p != nullptr && p->st.action != 71 && ruleBit(this, p, 0) && !ruleBit(this, p, 4);
}

bool demoManager::wantsNote5()
{
    if (network != 0 || frames(this) != oneSecond() || !holdClear(this) || restartKind(this) != kGoalKick)
        return false;
    return motionOf(taker()) == 1487;
}

bool demoManager::wantsNote6()
{
    if (network != 0 || frames(this) != oneSecond() || !holdClear(this) || restartKind(this) != kCorner)
        return false;
    game::Player* t = taker();
    if (t == nullptr)
        return false;
    if (motionOf(t) == 1465)
        return true;
    if (t->st.role != 0 || sysRandomNext() % 10 > 2)
        return false;
    // The touch kind before the ball's present one.
    return ball != nullptr && ball->kindHistory[0] == 9;
}

bool demoManager::wantsNote2()
{
    if (network != 0)
        return false;
    const game::MatchState& s = state;
    // Only a spot low and near the goal's middle (height grows upward as y
    // falls).
    if (s.stoppageSpot[1] < -1136.0f || std::fabs(s.stoppageSpot[2]) > 2856.0f)
        return false;
    if (frames(this) != 2 * oneSecond() || !holdClear(this) || ball == nullptr || ball->touchKind != 7)
        return false;
    game::Player* t = taker();
    if (t == nullptr)
        return false;
    return walkingIn(game::demoCastAt(this, t->st.slot)) && sysRandomNext() % 10 < 8;
}

game::Player* demoManager::pickNote3Player()
{
    const game::MatchState& s = state;
    if (network != 0 || frames(this) != oneSecond() || !holdClear(this) || s.secondHold != 0 ||
        restartKind(this) != kThrowIn)
        return nullptr;
    game::Player* t = taker();
    game::Player* controlled = sideZeroControlled(this);
    // The cast's slots 1..22 are the two line-ups in order, side 0 first.
    for (std::uint32_t slot = 1; slot < kGameSlots; ++slot) {
        game::DemoPlayer* a = game::demoCastAt(this, slot);
        if (a == nullptr || !walkingIn(a) || a->demo.moveStatus != 2 || a == t || a == controlled || a->st.role == 0)
            continue;
        return sysRandomNext() % 10 < 3 ? a : nullptr;
    }
    return nullptr;
}

bool demoManager::wantsNote45()
{
    const game::MatchState& s = state;
    if (network != 0 || frames(this) != halfSecond() || !holdClear(this) || s.specialMode == 0 ||
        specialState(this) != 4 || referees == nullptr)
        return false;
    const std::int32_t motion = motionOf(byId(referees->foulRecord.bytes[game::refrec::kVictimId]));
    if (!((motion >= 1406 && motion <= 1408) || motion == 1414 || motion == 1422 || motion == 1441))
        return false;
    if (sysRandomNext() % 10 >= 4 || demoRefereeStateByte() != 1)
        return false;
    // The interlude must be idle (step 0, or no interlude at all).
    if (demoInterludeStepOf(kind18Player) > 0 || s.restart.pauseMenuOpen == 1)
        return false;
    return std::fabs(s.stoppageSpot[0]) >= 6732.5f || slotByte(s.playerFlag, sideZeroControlled(this)) == 1;
}
