// The walk over a ball player's tactic entries: newest level first, each
// entry through the dispatcher of its type, the handler's answer deciding
// whether the entry stays and whether the walk goes on.
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

// Runs a player's tactic entries for one step and reports whether they, or input already set on
// him, have taken charge of him. gameAiRunTacticEntries walks the side's shared entry table by
// level, dispatch picks the runner by entry type, and the runner picks a handler from its table by
// subKind. The handler's number travels back the same way and decides what happens to the entry;
// only the pass runner may replace it.
std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
// Slots 12 to 22 are side 1; every other number, 0 included, counts as side 0.
std::uint8_t sideOfSlot(std::uint32_t slot) { return slot >= 12 && slot <= 22 ? 1 : 0; }

// The position in the table is the subKind, so rows can't be reordered. The length must match the
// count that the runner passes to gameAiTacticRow, which holds for the other tables too.
const gameAiTacticHandler kStickRows[11] = {
    gameAiStickGoalDrive, gameAiStickRun,      gameAiStickZigZag, gameAiStickTakeOn,
    gameAiStickHoldCourse, gameAiStickBurstDribble, gameAiStickFreeRun, gameAiStickGoPast,
    gameAiStickWideRun,   gameAiStickRun,      gameAiStickRun,
};

// Kinds 9 and 10 share the handler of kind 0, 11 that of 4 and 12 that of 3.
const gameAiTacticHandler kPassRows[13] = {
    gameAiPassPlay,   gameAiPassOneTwo,  gameAiPassWithTrick,   gameAiPassWhenReady, gameAiPassOrShot,
    gameAiPassReturn, gameAiPassBack,    gameAiPassLineUp,      gameAiPassFindPartner, gameAiPassPlay,
    gameAiPassPlay,   gameAiPassOrShot,  gameAiPassWhenReady,
};

const gameAiTacticHandler kShotRows[5] = {
    gameAiShotDrive, gameAiShotOnSight, gameAiShotNow, gameAiShotRunIn, gameAiShotCutIn,
};

// The index is the same k for which gameAiAddMoveTactic sets timer and side flag, so both must
// change together.
const gameAiTacticHandler kMoveRows[19] = {
    gameAiMoveFeintCut,   gameAiMoveSideTurn, gameAiMoveKickFeint, gameAiMoveSideStep,   gameAiMoveDrift,
    gameAiHoldDashReceive, gameAiMoveSpin,    gameAiHoldControlTurn, gameAiHoldStopAndGo, gameAiHoldAngledRun,
    gameAiHoldLookAround, gameAiMoveTurnBack, gameAiMoveShield,    gameAiHoldSprint,     gameAiHoldCarry,
    gameAiHoldStepOver,   gameAiMoveGoalTurn, gameAiHoldDribbleOn, gameAiHoldSideCut,
};

const gameAiRunHandler kRunRows[10] = {
    gameAiRunToGoal,    gameAiRunWide,    gameAiRunFlank,    gameAiRunOverlap,  gameAiRunBack,
    gameAiRunIntoSpace, gameAiRunCounter, gameAiRunStraight, gameAiRunKnockOn,  gameAiRunClearOrHold,
};

std::int32_t dispatch(game::Player* p, gameAiTacticEntry* e)
{
    switch (e->type) {
    case 1: return gameAiRunTactic1(p, e);
    case 2: return gameAiRunPassTactic(p, e);
    case 3: return gameAiRunShotTactic(p, e);
    case 4: return gameAiRunMoveTactic(p, e);
    case 5: return gameAiRunTactic5(p, e);
    case 6: return gameAiRunTactic6(p, e);
    // An unknown type gets the answer 1, which makes the walk clear the entry.
    default: return gameAiTacticNone(p, e);
    }
}

}  // namespace

std::int32_t gameAiTacticNone(game::Player*, gameAiTacticEntry*) { return 1; }

std::int32_t gameAiRunTactic1(game::Player* p, gameAiTacticEntry* e)
{
    return kStickRows[gameAiTacticRow(e->subKind, 11)](p, e);
}

std::int32_t gameAiRunPassTactic(game::Player* p, gameAiTacticEntry* e)
{
    // The handler runs before the possession check, so it has already acted when its answer is
    // replaced.
    const std::int32_t answer = kPassRows[gameAiTacticRow(e->subKind, 13)](p, e);
    // A pass plan ends once the other side has the ball, whatever its
    // handler made of the frame.
    const game::MatchState* s = game::gameMatch();
    if (s != nullptr && gameIsPlayerId(&s->ballControllerId)) {
        std::uint32_t slot = gamePlayerNumberOfId(&s->ballControllerId);
        if (slot == 0 || slot > 22)
            slot = 1;
        // With owner slot 5 and the ball at slot 14, the sides differ and the entry is cleared.
        // This also overrides an answer of 3 or 4, so the walk goes on.
        if (sideOfSlot(slot) != sideOfSlot(e->ownerSlot))
            return 1;
    }
    return answer;
}

std::int32_t gameAiRunShotTactic(game::Player* p, gameAiTacticEntry* e)
{
    return kShotRows[gameAiTacticRow(e->subKind, 5)](p, e);
}

std::int32_t gameAiRunMoveTactic(game::Player* p, gameAiTacticEntry* e)
{
    return kMoveRows[gameAiTacticRow(e->subKind, 19)](p, e);
}

// These handlers also get the squared distance from the point where the entry was made.
std::int32_t gameAiRunTactic5(game::Player* p, gameAiTacticEntry* e)
{
    return kRunRows[gameAiTacticRow(e->subKind, 10)](p, p->distSqToPointF(e->startX, e->startZ), e);
}

std::int32_t gameAiRunTactic6(game::Player* p, gameAiTacticEntry* e) { return gameAiType6Handler(p, e); }

std::int32_t gameAiRunTacticEntries(game::Player* player)
{
    if (player == nullptr)
        return 0;
    gameAiTeam* t = gameAiTeamOf(sideOf(player));
    if (t == nullptr)
        return 0;
    std::int32_t result = 0;
    const std::uint8_t slot = player->st.slot;
    bool stopped = false;
    // The top level is read once, so an entry added at a higher level during the walk waits for
    // the next call. The level is signed so that the loop can end below 0.
    for (std::int32_t level = gameAiTopTacticLevel(player); level >= 0 && !stopped; --level) {
        for (gameAiTacticEntry& e : t->tacticEntries) {
            if (e.type == 0 || e.ownerSlot != slot || e.level != level)
                continue;
            const std::int32_t answer = dispatch(player, &e);
            // 1 and 4 clear the entry, 2 and 3 keep it and report control, and 3 and 4 also end
            // the walk. Any other answer keeps the entry without reporting anything.
            if (answer == 1 || answer == 4)
                e = gameAiTacticEntry{};
            if (answer == 2)
                result = 1;
            if (answer == 3 || answer == 4) {
                result = 1;
                stopped = true;
                break;
            }
        }
    }
    // Even without such an answer the result is 1 if the player still has a tactic type or stick
    // or button input is set.
    if (gameAiPlayerTacticType(player) != 0 || player->st.stickInput != 0 || player->st.buttonInput != 0)
        result = 1;
    return result;
}
