// The computer's choice of a side's push level and strategies when a phase
// is set up: the push level from the score, the clock and the pass-style
// setting; the strategies slot by slot from chances that depend on whether
// the side attacks or defends.
#include <cstdint>
#include <cstdlib>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Any value other than 1 in the low three bits counts as side 0, so the result can index the
// two-side arrays without a check.
std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

gameAiFrameGlobals* globals()
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? &s->aiFrame : nullptr;
}

bool defends(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->gameSideLostBall[side] != 0;
}

bool randomOn()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

std::int32_t goalsOf(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && side < 2 && m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
}

std::int32_t leadOf(std::uint8_t side) { return goalsOf(side) - goalsOf(side ^ 1); }

std::int32_t minutesLeft()
{
    const game::MatchState* s = game::gameMatch();
    // A frame rate of 0 falls back to 60 to avoid dividing by zero. The result is in whole
    // minutes: at 60 frames a second, 9000 frames give 2.
    const std::uint32_t fps = game::gameFps() != 0 ? game::gameFps() : 60u;
    return s != nullptr ? static_cast<std::int32_t>(s->status.timer.remainingFrames / (60u * fps)) : 0;
}

std::int32_t period()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->status.timer.period : 0;
}

// Option bytes A, B and C of the formation in use.
std::uint8_t optionByte(std::uint8_t side, std::uint32_t which)
{
    const game::Manager* m = game::Manager::current();
    const game::TeamManager* t = m != nullptr && side < 2 ? m->teams[side] : nullptr;
    return t != nullptr ? t->teamSettings[kGameTeamCurrentOptionsAt + which] : 0;
}

// Looks at the mirrored phaseFlags rather than strategyActive, so a strategy switched on in this
// set-up is not seen until gameAiStrategyButtonsStep has run.
bool activeEntry(std::uint8_t side, std::uint8_t a, std::uint8_t b)
{
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return false;
    for (std::uint8_t code : t->phaseFlags)
        if (code == a || code == b)
            return true;
    return false;
}

// Gives 0 to 99, so a chance of 15 is met by 0 to 14. With no random switch the draw is 0, which
// takes every chance above 0 and still refuses a chance of 0.
std::uint32_t draw100() { return randomOn() ? sysRandomNext() % 100u : 0u; }

}  // namespace

// ------------------------------------------------------------ push level

std::uint8_t gameAiPushTimeClass(std::int32_t matchPeriod, std::int32_t minutes)
{
    if (matchPeriod <= 0)
        return 0;
    if (matchPeriod == 1)
        return minutes < 35 ? 1 : 2;
    return 2;
}

// Ahead, level and behind become 0, 1 and 2, the middle index of the table in
// gameAiPushLevelWanted.
std::uint8_t gameAiPushScoreClass(std::int32_t lead) { return lead > 0 ? 0 : lead == 0 ? 1 : 2; }

// During play the level moves by one step at most toward the wanted one. In a stoppage the score
// first shifts the target, then the level goes all the way if the step rule allows that direction.
std::uint8_t gameAiSettlePushLevel(game::Player* player, std::uint8_t wanted, std::int32_t lead, bool playOn)
{
    if (player == nullptr)
        return 0;
    if (playOn)
        return gameAiStepPushLevel(player, wanted);
    const bool defending = defends(sideOf(player));
    // Behind and attacking, a wanted 0 becomes 2 and a wanted 3 becomes 4; ahead and defending, 3
    // becomes 2 and 0 stays 0.
    std::int32_t l = wanted;
    if (lead < 0 && !defending)
        l = l + 1 < 2 ? 2 : l + 1;
    else if (lead > 0 && defending)
        l = l > 0 ? l - 1 : 0;
    const std::uint8_t target = static_cast<std::uint8_t>(l);
    std::uint8_t level = 0;
    // Levels run from 0 to 4, so four steps cover the longest way. gameAiStepPushLevel caps a
    // target above 4, and it only lowers for a side that lost the ball and only raises otherwise,
    // so extra steps change nothing.
    for (int i = 0; i < 4; ++i)
        level = gameAiStepPushLevel(player, target);
    return level;
}

void gameAiChoosePushLevel(game::Player* player)
{
    const gameAiFrameGlobals* g = globals();
    if (player == nullptr || g == nullptr)
        return;
    const std::uint8_t side = sideOf(player);
    std::uint32_t a = gameAiPassStyleSetting(side);
    std::uint32_t d = gameAiPassStyleSettingNext(side);
    // Control values 1 and 3 replace the team's settings with a share of 0 or 100. A share of 0
    // costs two levels in gameAiPushLevelWanted, one of 100 adds one.
    if (g->tacticsControl[side][1] == 1) {
        a = 0;
        d = 100;
    } else if (g->tacticsControl[side][1] == 3) {
        a = 100;
        d = 0;
    }
    // Settings of 60 and 20 give a share of 75. When both are 0 the divisor becomes 1 and the
    // share 0.
    const std::uint32_t f = a * 100u / (a + d != 0 ? a + d : 1u);
    const std::int32_t lead = leadOf(side);
    const std::uint8_t wanted = gameAiPushLevelWanted(f, gameAiPushTimeClass(period(), minutesLeft()),
                                                      gameAiPushScoreClass(lead), gameAiTacticsAdvice(side));
    // The returned level can be dropped because gameAiStepPushLevel has already written it to the
    // side's pushLevel.
    gameAiSettlePushLevel(player, wanted, lead, gameIsPlayOn());
}

// ------------------------------------------------------------ strategies

std::uint8_t gameAiCompareFormation(std::uint8_t side, std::uint8_t k)
{
    const game::Manager* m = game::Manager::current();
    const game::TeamManager* t = m != nullptr && side < 2 ? m->teams[side] : nullptr;
    // Block 0 is the main formation itself, so only the alternatives can be compared.
    if (t == nullptr || k == 0 || k >= game::kGameFormationBlockCount)
        return 0;
    const std::uint8_t* main = t->teamSettings + game::kGameFormationBlocksAt;
    const std::uint8_t* alt = main + game::kGameFormationBlockSize * k;
    // Per position code the players of the alternative less those of the
    // main formation; codes beyond 40 (team data is not trusted) count for
    // nothing.
    std::int32_t gain[41] = {};
    for (std::uint32_t p = 0; p < 11; ++p) {
        // A code held by three players in the alternative and two in the main formation ends at 1;
        // a player who keeps his code cancels out.
        if (alt[21 + p] <= 40)
            ++gain[alt[21 + p]];
        if (main[21 + p] <= 40)
            --gain[main[21 + p]];
    }
    const auto sum = [&gain](std::uint32_t from, std::uint32_t to) {
        std::int32_t n = 0;
        for (std::uint32_t c = from; c <= to; ++c)
            n += gain[c];
        return n;
    };
    // The bands are tested from the front backwards and the first one that differs decides. 1
    // means the alternative puts more players forward, 2 fewer.
    if (const std::int32_t n = sum(29, 40); n != 0)
        return n > 0 ? 1 : 2;
    if (const std::int32_t n = sum(17, 29); n != 0)
        return n > 0 ? 1 : 2;
    // The answers swap here: more players among the low codes make the alternative the more
    // defensive one.
    if (const std::int32_t n = sum(1, 9); n != 0)
        return n > 0 ? 2 : 1;
    // Reached only when the three bands above balance. Fewer players on these wide codes give 5,
    // while a mere swap such as 8 for 9 leaves the sum at 0 and gives 0.
    const std::int32_t wide = gain[8] + gain[9] + gain[15] + gain[16] + gain[22] + gain[23] + gain[29] + gain[30];
    if (wide < 0)
        return 5;
    if (wide == 0)
        return 0;
    if (gain[22] > 0 && gain[29] > 0)
        return 3;
    if (gain[23] > 0 && gain[30] > 0)
        return 4;
    return 0;
}

// Returns a chance out of 100 that gameAiChooseStrategies compares with draw100; 0 rules the code
// out.
std::uint8_t gameAiStrategyChanceAttack(std::uint8_t code, game::Player* player)
{
    if (player == nullptr)
        return 0;
    const std::uint8_t side = sideOf(player);
    const std::uint8_t push = gameAiPushLevel(side);
    // The half of the pitch across it on the side's left as it attacks.
    const bool positiveHalf = player->st.attackDir >= 0 ? player->st.pos[2] > 0.0f : player->st.pos[2] <= 0.0f;
    switch (code) {
    case 1: return static_cast<std::uint8_t>(2 * push + 8);
    case 2:
        // Codes 2, 3 and 4 exclude one another here: while a rival is active the chance is 0.
        // Otherwise push levels 0 to 4 give 10 to 18 on the matching half and a flat 2 on the
        // other.
        if (activeEntry(side, 3, 4))
            return 0;
        return positiveHalf ? static_cast<std::uint8_t>(2 * push + 10) : 2;
    case 3:
        if (activeEntry(side, 2, 4))
            return 0;
        return !positiveHalf ? static_cast<std::uint8_t>(2 * push + 10) : 2;
    case 4: case 5: return 2;
    case 6: {
        if (!plAiBallInAttackHalf(player))
            return 1;
        const game::Manager* m = game::Manager::current();
        const float bx = m != nullptr && m->ball != nullptr ? m->ball->pos[0] : 0.0f;
        return (bx < 0.0f ? -bx : bx) < 4488.3335f ? 2 : 3;
    }
    case 7: return optionByte(side, 0) != 0 ? 10 : 15;
    case 8: return optionByte(side, 2) != 0 ? 10 : 15;
    case 9: return optionByte(side, 1) != 0 ? 1 : 2;
    case 10: case 11: {
        // Codes 10 and 11 ask for alternative formations 1 and 2, so the chance depends on how
        // that formation differs from the main one. The wing and wide differences count only for a
        // side that is behind.
        const bool behind = leadOf(side) < 0;
        switch (gameAiCompareFormation(side, code == 10 ? 1 : 2)) {
        case 1: return gameAiCompareSideValues(side) == 0 ? 1 : 0;
        case 2: return plAiPushForward(player) != 0 && gameAiCompareSideValues(side) != 1 ? 0 : 1;
        case 3: return behind ? static_cast<std::uint8_t>(gameAiWingSetting(side, 0) / 10) : 0;
        case 4: return behind ? static_cast<std::uint8_t>(gameAiWingSetting(side, 1) / 10) : 0;
        case 5: return behind ? gameAiAttackSetting(side) : 0;
        default: return 0;
        }
    }
    default: return 0;
    }
}

// The arguments stand in the opposite order to gameAiStrategyChanceAttack. A side that has not
// lost the ball gets 0 for every code.
std::uint8_t gameAiStrategyChanceDefend(game::Player* player, std::uint8_t code)
{
    if (player == nullptr)
        return 0;
    const std::uint8_t side = sideOf(player);
    if (!defends(side))
        return 0;
    switch (code) {
    case 1: case 2: case 3: case 6: return 1;
    case 7: return optionByte(side, 0) != 0 ? 15 : 20;
    case 8: {
        const std::int32_t w = optionByte(side, 2) == 0 ? 1 : 0;
        const std::int32_t m = minutesLeft();
        const std::int32_t lead = leadOf(side);
        const std::int32_t p = period();
        // In period 1 with minutesLeft at 35 the bound is 10 / 5 = 2, so a lead of 3 cuts the
        // chance from 15 or 20 to 1 or 2.
        if ((p == 1 && lead > std::abs(45 - m) / 5) || (p > 1 && lead > std::abs(15 - m) / 5))
            return static_cast<std::uint8_t>(w + 1);
        return static_cast<std::uint8_t>(5 * w + 15);
    }
    case 9: {
        const gameAiTeam* other = gameAiTeamOf(side ^ 1);
        if ((other != nullptr && other->goalPathOpen != 0) || gameAiPushLevel(side) == 0)
            return 0;
        return optionByte(side, 1) == 0 ? 2 : 1;
    }
    default: return 0;
    }
}

// Computes all four chances before it changes strategyActive, then clears what no longer fits and
// draws for each slot. The strategySlots must be loaded first, since the chances are read from
// their codes.
void gameAiChooseStrategies(game::Player* player, bool all)
{
    gameAiFrameGlobals* g = globals();
    if (player == nullptr || g == nullptr)
        return;
    const std::uint8_t side = sideOf(player);
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    // Slot 1 is the computer's only when it has both choices or the side
    // has no strategy buttons.
    const bool slotOne = all || (g->tacticsControl[side][2] & 3u) == 2;
    std::uint8_t chance[4] = {};
    if (defends(side)) {
        for (int j = 0; j < 4; ++j)
            chance[j] = gameAiStrategyChanceDefend(player, g->strategySlots[side][j]);
        const std::int32_t p = period();
        const std::int32_t left = std::abs((p == 1 ? 45 : 15) - minutesLeft()) / 5;
        for (int j = 0; j < 4; ++j) {
            const std::uint8_t code = t->phaseFlags[j];
            // Losing the ball ends codes 1 to 6, while 7 and 9 to 11 stay on. Code 8 ends on the
            // lead: in period 2 with minutesLeft at 5, left is 2 and a lead of 3 drops it.
            const bool off = (code >= 1 && code <= 6) || (code == 8 && p >= 1 && left < leadOf(side));
            if (off && (j != 0 || slotOne))
                g->strategyActive[side] = static_cast<std::uint8_t>(g->strategyActive[side] & ~(1u << j));
        }
    } else {
        for (int j = 0; j < 4; ++j)
            chance[j] = gameAiStrategyChanceAttack(g->strategySlots[side][j], player);
        // An attacking side with a strategy already on keeps its set in about four set-ups out of
        // five, and without the random switch it does so every time.
        if ((g->strategyActive[side] & 0x0Fu) != 0 && !(randomOn() && sysRandomNext() % 5u == 3u))
            return;
    }
    // Each slot has its own draw, so one set-up can switch on several. Drawing a slot that is
    // already on leaves its bit set but runs gameAiActivateStrategy again, which can reset
    // trapCountdown.
    for (int j = slotOne ? 0 : 1; j < 4; ++j)
        if (draw100() < chance[j])
            gameAiActivateStrategy(side, static_cast<std::uint8_t>(1u << j));
}

// ------------------------------------------------------------ phase set-up

void gameAiPhaseTactics()
{
    gameAiFrameGlobals* g = globals();
    if (g == nullptr)
        return;
    // Over the network each copy knows only its own pads, so which players
    // the computer holds differs from copy to copy: there the side is not
    // told the computer's by them (the copies' draws and levels would part),
    // and only the control record hands the choices over.
    // Each set-up takes the slots afresh from the team settings, so a
    // change made there between two stoppages counts from the next one.
    gameAiLoadStrategySlots();
    const game::Manager* m = game::Manager::current();
    const bool linked = m != nullptr && m->network != 0;
    for (std::uint8_t side = 0; side < 2; ++side) {
        // The side speaks through its first outfield player; he counts as
        // the computer's while no pad drives him.
        game::Player* p = gameAiPlayerOfSlot(side == 0 ? 2u : 13u);
        if (p == nullptr)
            continue;
        const std::uint8_t* r = g->tacticsControl[side];
        const bool computerAlone = !linked && p->st.controlKind == 1 && g->sidePad[side] >= 8;
        // The first byte's low bit hands over all four slots. Otherwise a non-zero choice in the
        // third byte gives the computer slots 2 to 4, and slot 1 as well when it is 2.
        if (computerAlone || (r[0] & 1u) != 0)
            gameAiChooseStrategies(p, true);
        else if ((r[2] & 3u) != 0)
            gameAiChooseStrategies(p, false);
        // The push level comes after the strategies, so their chances use the level from before
        // this set-up; swapping the two would change the odds.
        if (computerAlone || (r[0] & 1u) != 0 || r[1] != 0)
            gameAiChoosePushLevel(p);
    }
}
