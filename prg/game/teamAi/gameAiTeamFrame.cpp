// The team AI frame: what the team layer does for both sides once per match
// frame, before the perception pass and before any player thinks, and the
// small per-frame steps it owns (the ageing, the AI ball point, the
// selection count, the facing test).
#include <cstdint>

#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

namespace {

// Runs the team layer of the AI for both sides once per match frame and spreads the heavier tasks
// over twenty and ten frames by the remainder of the frame counter. gameAiTeamFrame drives it:
// ageing and the ball point come first, then ball-player selection, team shape, marking, the
// scheduled tasks and last the strategy countdown. The steps share the frame globals held inside
// the match state and the two gameAiTeam records. The small getters hand out what the latest frame
// stored there, and give 0 when there is no match.
gameAiFrameGlobals* globals()
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? &s->aiFrame : nullptr;
}

bool keeperHoldsBall(const game::MatchState* s)
{
    return s != nullptr && s->status.byte(game::MatchStatus::kKeeperHolds) != 0;
}

// The player in possession, when a player of either side is.
game::Player* possessor(game::MatchState* s)
{
    // The id is tested before the lookup, so an id that names no player gives null here and never
    // reaches gameGetPlayerById.
    if (s == nullptr || !gameIsPlayerId(&s->ballControllerId))
        return nullptr;
    return gameGetPlayerById(&s->ballControllerId);
}

// Clamps a frame offset to the last index of the ball path: an offset equal to kBallPathFrames
// reads entry kBallPathFrames - 1.
std::uint32_t pathStep(std::uint32_t n)
{
    return n < static_cast<std::uint32_t>(game::kBallPathFrames) ? n : game::kBallPathFrames - 1;
}

// The side's ballPlayerFacesBack from its first ball player: set when his
// facing lies more than 0x4800 off his base facing.
void facingTest()
{
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        // Cleared before the test, so a side whose player cannot be found ends at 0 and keeps no
        // old result. A difference of exactly 0x4800 also leaves 0.
        t->ballPlayerFacesBack = 0;
        const game::Player* p = gameAiPlayerOfSlot(gameSideBallPlayer(side, 0));
        if (p != nullptr && plAngleDiff(p->st.facing, p->st.baseFacing) > 0x4800)
            t->ballPlayerFacesBack = 1;
    }
}

// Takes the frame counter mod 20; slots without a case do nothing. Frame 34 gives slot 14 and
// updates the defensive line, while the same frame runs slot 4 of the ten-frame tasks.
void twentyFrameTask(std::uint32_t slot)
{
    switch (slot) {
    case 2: gameAiTaskNearBallOrders(); break;
    case 4: gameAiMarkWideAttackers(); break;
    case 8: gameAiApplyPresetMarks(); break;
    case 10: gameAiAssignMarkers(); break;
    case 14: gameAiUpdateDefensiveLine(); break;
    case 18: gameAiRoleTask52(); break;
    default: break;
    }
}

void tenFrameTasks(std::uint32_t slot)
{
    switch (slot) {
    case 0:
        gameAiRoleTask28();
        break;
    case 1:
        gameAiLineBiasTask();
        gameAiRoleTask20And53();
        gameAiRoleTask15();
        break;
    case 2:
        gameAiUpdateAttackState();
        break;
    case 3:
        gameAiUpdateRunOn();
        gameAiRoleTask9To11();
        facingTest();
        break;
    case 4: {
        gameAiRoleTask23();
        gameAiFrameGlobals* g = globals();
        // The counts are made for all 22 slots in one go, so a reader of gameAiOpenMates may see a
        // value up to ten frames old. Entry 0 is not written.
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = game::Manager::current()->getPlayerRef(n);
            if (g != nullptr && p != nullptr)
                g->openMates[n] = gameAiCountOpenMates(p);
        }
        break;
    }
    case 5:
        gameAiRoleTask22();
        break;
    case 6:
        gameAiRoleTask31();
        gameAiRoleTask51();
        gameAiSlot6TaskC();
        gameAiBuildOccupancyGrid();
        break;
    case 7:
        gameAiRoleTask13();
        gameAiSlot7TaskB();
        gameAiSlot7TaskC();
        break;
    case 8:
        gameAiRoleTask19();
        gameAiRefreshFitnessSlowdown();
        break;
    default:
        gameAiRoleTask29();
        gameAiCooldownTask();
        gameAiRoleTask45();
        break;
    }
}

}  // namespace

gameAiTeam* gameAiTeamOf(std::uint8_t side)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && side < 2 ? m->teamWork[side] : nullptr;
}

game::Player* gameAiPlayerOfSlot(std::uint32_t slot)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return nullptr;
    return m->getPlayerRef(slot == 0 || slot > 22 ? 1 : slot);
}

float gameAiBallPointX()
{
    const gameAiFrameGlobals* g = globals();
    return g != nullptr ? g->ballPoint[0] : 0.0f;
}

float gameAiBallPointZ()
{
    const gameAiFrameGlobals* g = globals();
    return g != nullptr ? g->ballPoint[1] : 0.0f;
}

std::uint16_t gameAiSelectTurnCount(std::uint8_t side)
{
    const gameAiFrameGlobals* g = globals();
    return g != nullptr && side < 2 ? g->selectTurnCount[side] : 0;
}

std::uint8_t gameAiOpenMates(std::uint32_t slot)
{
    const gameAiFrameGlobals* g = globals();
    return g != nullptr && slot <= 22 ? g->openMates[slot] : 0;
}

void gameAiUpdateBallPoint()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    // A non-null g also proves the match state, since it points into it; that is why s is used
    // below without a test of its own.
    if (m == nullptr || m->ball == nullptr || g == nullptr)
        return;
    game::Ball* b = m->ball;
    if (b->touchKind == 1 && gameBallTrajLen() > 1) {
        g->ballPoint[0] = static_cast<float>(g->heldBallSpot[0]);
        g->ballPoint[1] = static_cast<float>(g->heldBallSpot[1]);
    } else if (possessor(s) != nullptr || s->ballLandingPoint[0] == 0x7FFF) {
        // With a player in possession, or with 0x7FFF as the landing point, the point is taken a
        // few frames ahead on the path. pathStep keeps the index inside it.
        const std::uint32_t n = pathStep(gameAiStepFrames(4));
        g->ballPoint[0] = b->pathX[n];
        g->ballPoint[1] = b->pathZ[n];
    } else {
        // The call has to come first: the point is read from ballResultPoint after it, entry 0 as
        // x and entry 2 as z.
        b->findPathFrame(-512, 0);
        g->ballPoint[0] = m->actors.ballResultPoint[0];
        g->ballPoint[1] = m->actors.ballResultPoint[2];
    }
}

void gameAiSetHeldBallSpot(std::int32_t x, std::int32_t z)
{
    if (gameAiFrameGlobals* g = globals(); g != nullptr) {
        g->heldBallSpot[0] = x;
        g->heldBallSpot[1] = z;
    }
}

void gameAiAgeTactics()
{
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        for (gameAiTacticEntry& e : t->tacticEntries) {
            if (e.type == 0)
                continue;
            if (e.timer > 0)
                --e.timer;
            ++e.age;
            // An entry goes in the same frame its timer reaches 0: a timer of 3 lasts through two
            // ageings and is wiped by the third. A negative timer is neither lowered nor wiped, so
            // such an entry just grows older.
            if (e.timer == 0)
                e = gameAiTacticEntry{};
        }
    }
}

void plAiOrderAge()
{
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        for (gameAiPlayerOrder& o : t->playerOrders) {
            if (o.code == 0)
                continue;
            if (o.countdown > 0)
                --o.countdown;
            ++o.age;
            if (o.countdown != 0)
                continue;
            // The player must be marked before the order is wiped, because the wipe also clears
            // the slot that names him. Bit 0 is added and the other flag bits are kept.
            if (auto* p = game::teamPlayerOf(gameAiPlayerOfSlot(o.slot)); p != nullptr)
                p->aiRecord.setFlagWord(p->aiRecord.flagWord() | 1u);
            o = gameAiPlayerOrder{};
        }
    }
}

void gameAiTeamFrame()
{
    game::Manager* m = game::Manager::current();
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    if (m == nullptr || g == nullptr)
        return;
    // Read once at the top, so a phase change made by one of the steps below does not alter this
    // frame's schedule.
    const bool openPlay = m->phase == 0;
    const std::uint32_t frame = gameAiTeamFrameCounter();

    if (openPlay)
        gameAiStaminaStep();
    gameAiAgeTactics();
    plAiOrderAge();
    gameAiLostMoveStep();
    gameAiUpdateBallPoint();

    // One side's ball players a frame: side 0 on odd frames.
    const std::uint8_t side = (frame & 1u) != 0 ? 0 : 1;
    gameAiSelectBallPlayers(side == 0 ? 2 : 13);
    // The side selected this frame counts up, stopping at 255 so that the byte cannot wrap, and
    // the other side returns to 0. On frame 7 side 0 is raised and side 1 cleared.
    if (g->selectTurnCount[side] != 255)
        ++g->selectTurnCount[side];
    g->selectTurnCount[side ^ 1] = 0;

    // playTicks moves one step per twenty frames in every phase and stops at 255, which it reaches
    // from 0 after 5,100 frames.
    if (frame % 20 == 0)
        for (std::uint8_t k = 0; k < 2; ++k)
            if (gameAiTeam* t = gameAiTeamOf(k); t != nullptr && t->playTicks != 255)
                ++t->playTicks;

    gameAiFindCloseSupport(2);
    gameAiFindCloseSupport(13);
    gameAiUpdateAttackTimers();
    gameAiUpdateTeamShape();
    gameAiUpdateShapeValues();
    gameAiUpdateBallZoneClasses();
    for (std::uint8_t k = 0; k < 2; ++k)
        if (gameAiTeam* t = gameAiTeamOf(k); t != nullptr && t->holdCount > 0)
            --t->holdCount;
    gameAiLinkMarkers();
    gameAiUpdateThreatLevels();

    if (openPlay && !keeperHoldsBall(s))
        twentyFrameTask(frame % 20);

    // A person's ball holder has his team-mates rated here; the computer's
    // are rated by their own think.
    if (game::Player* holder = possessor(s); holder != nullptr && holder->st.controlKind == 0)
        gameAiRatePassReceivers(holder);
    gameAiFollowDecision();
    // Not bound to open play, unlike the twenty-frame task above, so these go on during restarts
    // and while a keeper holds the ball.
    tenFrameTasks(frame % 10);

    gameTeamWorkAdd(1.0f);
    gameAiPushButtonsStep();
    gameAiStrategyButtonsStep();
    gameAiStrategyTimerStep();
}

void gameAiTeamUpdate() { gameAiTeamFrame(); }

void gameAiStrategyTimerStep()
{
    game::MatchState* s = game::gameMatch();
    gameAiFrameGlobals* g = globals();
    if (s == nullptr || g == nullptr)
        return;
    for (std::uint8_t side = 0; side < 2; ++side) {
        const gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        // The countdown drops once for each of the first four flags that holds 9: with two such
        // flags, 3 becomes 1 and then 0. The test inside the loop stops it at 0.
        for (int j = 0; j < 4; ++j)
            if (t->phaseFlags[j] == 9 && g->trapCountdown[side] > 0)
                --g->trapCountdown[side];
        // The strategy stays on while both the countdown and gameSideLostBall are non-zero; either
        // one at zero lets the bits be cleared.
        if (g->trapCountdown[side] != 0 && s->gameSideLostBall[side] != 0)
            continue;
        // Clears the bit that belongs to each flag holding 9 and leaves the rest: a 9 in flag 2
        // removes bit value 4.
        for (int j = 0; j < 4; ++j)
            if (t->phaseFlags[j] == 9)
                g->strategyActive[side] &= static_cast<std::uint8_t>(~(1u << j));
    }
}

// Counts the team-mates no opponent screens. An opponent screens a mate when he is nearer to the
// player than the mate is and lies close enough to the same direction, with a wider angle allowed
// the nearer he stands.
std::uint8_t gameAiCountOpenMates(game::Player* player)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || player == nullptr)
        return 0;
    const plState& s = player->st;
    const std::uint8_t own = (s.playerId & 7) == 1 ? 1 : 0;
    // Each slot's side once (2: nobody active there), not once per mate.
    std::uint8_t sideOf[23];
    // Entry 0 stays unset, so every loop over this array has to start at 1.
    for (std::uint32_t n = 1; n <= 22; ++n) {
        const game::Player* q = m->getPlayerRef(n);
        sideOf[n] = q == nullptr || !q->isActive() ? 2 : (q->st.playerId & 7) == 1 ? 1 : 0;
    }
    std::uint8_t open = 0;
    for (std::uint32_t mate = 1; mate <= 22; ++mate) {
        if (sideOf[mate] != own || m->getPlayerRef(mate) == player)
            continue;
        bool screened = false;
        for (std::uint32_t opp = 1; opp <= 22 && !screened; ++opp) {
            if (sideOf[opp] == 2 || sideOf[opp] == own)
                continue;
            const float d = s.distSqTo[opp];
            // An opponent just as far away as the mate, or farther, cannot screen him.
            if (!(d < s.distSqTo[mate]))
                continue;
            // The distances are squared, so the limits are squared too. An opponent 300 units away
            // falls in the 256 to 512 band and screens within 0x6000; at 3,000 units the starting
            // 0x1000 stands.
            std::uint16_t w = 0x1000;
            if (d < 256.0f * 256.0f)
                w = 0x8000;
            else if (d < 512.0f * 512.0f)
                w = 0x6000;
            else if (d < 768.0f * 768.0f)
                w = 0x4000;
            else if (d < 1280.0f * 1280.0f)
                w = 0x3000;
            else if (d < 2560.0f * 2560.0f)
                w = 0x1800;
            screened = plAngleDiff(s.angleTo[opp], s.angleTo[mate]) <= w;
        }
        if (!screened)
            ++open;
    }
    return open;
}
