// Small services of the team AI that the player code, the pass and the link
// ask: the tactics advice, the re-assignment of settings received over the
// link, the assist switch, the run-after-pass team byte, the key player, the
// pass class of a player, the restart record's side flag and two variants
// of the nearest-two search.
#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/pass/gamePlayerPassServices.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiSideServices.h"
#include "prg/game/teamAi/gameAiSideValues.h"
#include "prg/game/teamAi/gameAiTactics.h"

namespace {

std::uint8_t sideOfPlayer(const game::Player* p) { return static_cast<std::uint8_t>(p->st.side & 1u); }

std::int32_t goalsOf(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && side < 2 && m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
}

std::int32_t minutesLeft()
{
    const game::MatchState* s = game::gameMatch();
    const std::uint32_t fps = game::gameFps() != 0 ? game::gameFps() : 60u;
    return s != nullptr ? static_cast<std::int32_t>(s->status.timer.remainingFrames / (60u * fps)) : 0;
}

}  // namespace

// ------------------------------------------------------------ tactics advice

std::uint8_t gameAiTacticsAdviceFor(std::uint8_t mode, std::int32_t lead, std::int32_t minutesLeft)
{
    if (mode != 1 && mode != 2)
        return 0;
    // The last quarter of an hour of a match played by the clock asks for
    // the extremes: all forward when behind, all back when ahead.
    const bool late = mode == 2 && minutesLeft <= 15;
    if (lead < 0)
        return late ? 3 : 1;
    if (lead > 0)
        return late ? 4 : 2;
    return 0;
}

std::uint8_t gameAiTacticsAdvice(std::uint8_t side)
{
    if (side > 1)
        return 0;
    return gameAiTacticsAdviceFor(gameTeamTacticByte(side, kGameTacticAdviceMode), goalsOf(side) - goalsOf(side ^ 1),
                                  minutesLeft());
}

// ------------------------------------------------------------ settings over the link

struct gameAiTeamSettingsRecord {
    std::uint8_t t1[2] = {}, t2[2] = {}, t3[2] = {};
};
gameAiTeamSettingsRecord& gameAiTeamSettings();

// Built to the least its callers need: the pair a peer sends for a side is
// its push level (T3) and its set of active strategy slots (T2); both take
// effect here, and the next strategy step rewrites the side's phase flags
// from the set.
void gameAiReassignSettings()
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    const gameAiTeamSettingsRecord& t = gameAiTeamSettings();
    for (int side = 0; side < 2; ++side) {
        s->aiFrame.pushLevel[side] = t.t3[side] > 4 ? 4 : t.t3[side];
        s->aiFrame.strategyActive[side] = static_cast<std::uint8_t>(t.t2[side] & 0x0Fu);
    }
}

// ------------------------------------------------------------ assist switch

std::int32_t gameAiAssistTest(game::Player* player)
{
    const game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (player == nullptr || m == nullptr || s == nullptr || player->st.controlKind != 1)
        return 0;
    // The side's reference player is its number 2 (13), the one the phase
    // tactics ask whether the side is the computer's.
    const game::Player* ref = m->getPlayerRef(sideOfPlayer(player) == 0 ? 2u : 13u);
    if (ref == nullptr || ref->st.controlKind == 1)
        return 0;
    return gameAiSideValuesOf().assistSwitch;
}

// ------------------------------------------------------------ team bytes

// Built to the least its callers need: the run after a pass reads the
// side's three-way run setting, kept among its tactic bytes.
std::uint8_t gameSideTactic(std::uint8_t side)
{
    return side > 1 ? 1 : gameTeamTacticThreeWayCoded(side, kGameTacticRunAfterPass);
}

bool gameAiIsKeyPlayer(const game::Player* player)
{
    if (player == nullptr)
        return false;
    return gameTeamTacticByte(sideOfPlayer(player), kGameTacticKeyPlayer) == (player->st.playerId >> 3);
}

std::uint8_t gameAiRestartFlagByte(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && side <= 1 ? s->restart.sideFlags[side] : 0;
}

namespace game {
// The class the receiver rating keeps for the player: 1 forward, 4 wide,
// 0 backward. The argument is not used.
std::uint16_t Player::passClass(std::int32_t) { return gameAiPassClassOf(this); }
}  // namespace game

// ------------------------------------------------------------ searches

// Built to the least its callers need: the side's two nearest to the point
// 16 frames ahead, the keeper only with the flag; with fewer than two the
// search's start slot fills the pair.
void gameAiFindNearestTwoFrom(std::uint8_t side, float x, float z, std::int32_t flag)
{
    gameAiFindNearestTwo(side & 1u, x, z, flag != 0 ? 1 : 0, 0);
}

// Built to the least its callers need: the player's side's two nearest
// active outfield players to the point where they stand now.
void gameAiFindNearestActive(game::Player* player, float x, float z)
{
    if (player == nullptr)
        return;
    gameAiFindNearestTwoStatic(sideOfPlayer(player), x, z);
}
