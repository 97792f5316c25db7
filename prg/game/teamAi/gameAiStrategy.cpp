// Push level and strategies of a side: the controller buttons that change
// them, the activation of a strategy slot, the phase flags that mirror the
// active set, and the computer's step rule for the push level.
#include <cstdint>

#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"

namespace {

constexpr std::uint32_t kModifier = 0x100;
constexpr std::uint32_t kLevelUp = 0x1000000;
constexpr std::uint32_t kLevelDown = 0x2000000;
// The strategy buttons of slots 1..4.
constexpr std::uint32_t kSlotButtons[4] = {0x100000, 0x200000, 0x800000, 0x400000};

gameAiFrameGlobals* globals()
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? &s->aiFrame : nullptr;
}

std::uint32_t padPressed(const game::MatchState* s, std::uint8_t pad) { return s->padRecords[pad][0]; }
bool modifierHeld(const game::MatchState* s, std::uint8_t pad) { return pad <= 4 && (s->padRecords[pad][2] & kModifier) != 0; }

// The tactics notice of the match display: busy while one waits to be shown.
bool noticeBusy(const game::MatchState* s) { return s->tacticsChange[0] != 0; }
void postNotice(game::MatchState* s, std::uint8_t kind, std::uint8_t side, std::uint8_t value)
{
    s->tacticsChange[0] = 1;
    s->tacticsChange[1] = kind;
    s->tacticsChange[2] = side;
    s->tacticsChange[3] = value;
}
constexpr std::uint8_t kStrategyNotice = 7;

// Calls `press` for the pads that speak for the side: its own pad, or else
// (unless the computer has both choices) every cursor's pad of the side.
template <class Press>
void walkPads(std::uint8_t side, Press press)
{
    game::Manager* m = game::Manager::current();
    gameAiFrameGlobals* g = globals();
    if (g->sidePad[side] < 8) {
        press(g->sidePad[side]);
        return;
    }
    if ((g->tacticsControl[side][0] & 1u) != 0 || m == nullptr || m->cursors == nullptr)
        return;
    for (const gameCursor& c : m->cursors->cursor)
        if (c.controller < 8 && c.side == side)
            press(c.controller);
}

// Whether alternative formation k (1 or 2) of the side holds anything.
bool alternativeSetUp(const game::TeamManager* t, std::uint32_t k)
{
    if (t == nullptr || k >= game::kGameFormationBlockCount)
        return false;
    const std::uint8_t* block = t->teamSettings + game::kGameFormationBlocksAt + game::kGameFormationBlockSize * k;
    for (std::uint32_t i = 0; i < game::kGameFormationBlockSize; ++i)
        if (block[i] != 0)
            return true;
    return false;
}

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

}  // namespace

std::uint8_t gameAiPushLevel(std::uint8_t side)
{
    const gameAiFrameGlobals* g = globals();
    return g != nullptr && side < 2 ? g->pushLevel[side] : 0;
}

std::uint8_t gameAiStrategyActive(std::uint8_t side)
{
    const gameAiFrameGlobals* g = globals();
    return g != nullptr && side < 2 ? g->strategyActive[side] : 0;
}

void gameAiPushButtonsStep()
{
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    if (s == nullptr || g == nullptr || noticeBusy(s))
        return;
    for (std::uint8_t side = 0; side < 2; ++side) {
        if (g->tacticsControl[side][1] == 4)
            continue;
        walkPads(side, [side](std::uint8_t pad) { gameAiPushButton(pad, side); });
    }
}

std::uint8_t gameAiPushButton(std::uint8_t pad, std::uint8_t side)
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    if (s == nullptr || g == nullptr || side > 1 || !modifierHeld(s, pad))
        return 0;
    const std::uint32_t pressed = padPressed(s, pad);
    std::uint8_t& level = g->pushLevel[side];
    std::uint8_t kind = 0;
    if ((pressed & kLevelDown) != 0) {
        if (level > 0)
            --level;
        kind = 5;
    } else if ((pressed & kLevelUp) != 0) {
        if (level < 4)
            ++level;
        kind = 6;
    } else {
        return 0;
    }
    g->modifierUsed[pad] = 1;
    if (m != nullptr && (m->phase == 0 || m->phase == 7))
        postNotice(s, kind, side, level);
    return 1;
}

void gameAiStrategyButtonsStep()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    if (m == nullptr || s == nullptr || g == nullptr)
        return;
    if (!noticeBusy(s))
        for (std::uint8_t side = 0; side < 2; ++side)
            if ((g->tacticsControl[side][2] & 3u) != 2)
                walkPads(side, [side](std::uint8_t pad) { gameAiStrategyButton(pad, side); });
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        bool ten = false, eleven = false;
        for (int j = 0; j < 4; ++j) {
            t->phaseFlags[j] = (g->strategyActive[side] & (1u << j)) != 0 ? g->strategySlots[side][j] : 0;
            ten = ten || t->phaseFlags[j] == 10;
            eleven = eleven || t->phaseFlags[j] == 11;
        }
        game::TeamManager* team = m->teams[side];
        std::uint8_t use = 0;
        if (eleven && alternativeSetUp(team, 2))
            use = 2;
        if (ten && alternativeSetUp(team, 1))
            use = 1;
        // The team rebuilds its formation only when the strategies change
        // the one in use, so a formation chosen in the menus stands until a
        // strategy asks for another.
        if (use != g->strategyFormation[side] && team != nullptr) {
            g->strategyFormation[side] = use;
            gameTeamSetFormationIndex(team, use);
            gameTeamApplyFormationBlock(team);
        }
    }
}

void gameAiStrategyButton(std::uint8_t pad, std::uint8_t side)
{
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    if (s == nullptr || g == nullptr || side > 1 || pad > 4)
        return;
    const std::uint8_t before = g->strategyActive[side];
    const auto toggle = [g, side](std::uint8_t bit) {
        if ((g->strategyActive[side] & bit) != 0)
            g->strategyActive[side] = static_cast<std::uint8_t>(g->strategyActive[side] & ~bit);
        else
            gameAiActivateStrategy(side, bit);
    };
    switch (g->tacticsControl[side][2] & 3u) {
    case 0:
        if (modifierHeld(s, pad)) {
            const std::uint32_t pressed = padPressed(s, pad);
            for (int j = 0; j < 4; ++j) {
                if ((pressed & kSlotButtons[j]) != 0) {
                    toggle(static_cast<std::uint8_t>(1u << j));
                    break;
                }
            }
        }
        break;
    case 1:
        // One button: the modifier pressed and let go again without a
        // push-level change toggles slot 1.
        if (modifierHeld(s, pad)) {
            g->strategyLatch[pad] = 1;
        } else {
            if (g->strategyLatch[pad] != 0 && g->modifierUsed[pad] == 0)
                toggle(1);
            g->strategyLatch[pad] = 0;
            g->modifierUsed[pad] = 0;
        }
        break;
    default:
        break;
    }
    if (g->strategyActive[side] != before)
        postNotice(s, kStrategyNotice, side, g->strategyActive[side]);
}

// The match keeps its strategy codes apart from the team settings, and takes
// them afresh at every restart set-up. No set-up writes the tactics control
// record or the side's pad: a zero record leaves a person's side its buttons
// and the computer its own choices for the sides it holds, and with no pad
// of its own every cursor pad of the side speaks for it.
void gameAiLoadStrategySlots()
{
    const game::Manager* m = game::Manager::current();
    gameAiFrameGlobals* g = globals();
    if (m == nullptr || g == nullptr)
        return;
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m->teams[side];
        for (int j = 0; j < 4; ++j) {
            const std::uint8_t code = t != nullptr ? t->teamSettings[kGameTacticStrategySlots + j] : 0;
            g->strategySlots[side][j] = code <= 11 ? code : 0;
        }
    }
}

void gameAiActivateStrategy(std::uint8_t side, std::uint8_t bit)
{
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    if (s == nullptr || g == nullptr || side > 1)
        return;
    int slot = -1;
    for (int j = 0; j < 4; ++j)
        if (bit == (1u << j))
            slot = j;
    if (slot < 0)
        return;
    const std::uint8_t code = g->strategySlots[side][slot];
    g->strategyActive[side] = static_cast<std::uint8_t>(g->strategyActive[side] | bit);
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
        g->trapCountdown[side] = 0;
        break;
    case 9: {
        // The defence steps up from open play (kind 0), the kick-off (7)
        // and the ordinary restarts, never at a penalty or a foul-spot kick.
        const std::uint8_t k = s->restartKind;
        if (k == 0 || k == 1 || k == 2 || k == 3 || k == 6 || k == 7)
            g->trapCountdown[side] = static_cast<std::uint8_t>(gameScaleFrames(120));
        break;
    }
    default:
        break;
    }
}

std::uint8_t gameAiStepPushLevel(game::Player* player, std::uint8_t requested)
{
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    if (s == nullptr || g == nullptr || player == nullptr)
        return 0;
    const std::uint8_t side = sideOf(player);
    std::uint8_t& level = g->pushLevel[side];
    const std::uint8_t b = requested > 4 ? 4 : requested;
    if (s->gameSideLostBall[side] != 0) {
        if (b < level)
            --level;
    } else if (b > level) {
        ++level;
    }
    return level;
}

std::uint8_t gameAiPushLevelWanted(std::uint32_t share, std::uint8_t timeClass, std::uint8_t scoreClass, std::uint8_t advice)
{
    static constexpr std::uint8_t table[3][3][3] = {
        {{2, 2, 3}, {2, 2, 3}, {2, 2, 3}},
        {{1, 2, 3}, {2, 3, 3}, {2, 3, 4}},
        {{0, 1, 2}, {1, 2, 3}, {3, 4, 4}},
    };
    const std::uint8_t shareClass = share < 55 ? 0 : share < 65 ? 1 : 2;
    std::int32_t level = table[timeClass > 2 ? 2 : timeClass][scoreClass > 2 ? 2 : scoreClass][shareClass];
    static constexpr std::uint8_t byAdvice[5] = {255, 3, 1, 4, 0};
    if (advice >= 1 && advice <= 4)
        level = byAdvice[advice];
    const std::uint32_t other = share > 100 ? 0 : 100 - share;
    if (share >= 90)
        ++level;
    if (other >= 80)
        --level;
    if (other >= 90)
        --level;
    return static_cast<std::uint8_t>(level < 0 ? 0 : level);
}
