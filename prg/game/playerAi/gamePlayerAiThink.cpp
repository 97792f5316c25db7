// The think of a computer-driven player, once a frame: his ball-player
// duties, the clean input words, a behaviour that fits the team's
// situation, the staggered role-position refresh, his pending orders and
// finally the handler of his behaviour.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace {

game::TeamPlayer* squad(game::Player* p) { return p != nullptr ? game::teamPlayerOf(p) : nullptr; }
std::uint8_t aiSide(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

bool sideDefends(const game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    // Without a match state the side counts as attacking.
    return s != nullptr && s->gameSideLostBall[aiSide(p)] != 0;
}

bool keeperHoldsBall()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->status.byte(game::MatchStatus::kKeeperHolds) != 0;
}

// The player's staggered frame: every N frames, spread by slot (N never
// below 1).
bool staggeredFrame(const game::Player* p)
{
    std::uint32_t n = gameAiStepFrames(22);
    if (n == 0)
        n = 1;
    return p->st.slot % n == gameAiTeamFrameCounter() % n;
}

// The previous frame's stick word again, written only when it differs.
void repeatStick(game::Player* p)
{
    // The think clears the stick before the pre-check; on a frame without a new decision this puts
    // the last word back, so his movement input does not drop out between thinks.
    if (p->st.stickInput != p->st.commandCopy)
        p->st.stickInput = p->st.commandCopy;
}

void wingLeft(game::Player* p) { plAiBehWideRunA(p); }
void wingRight(game::Player* p) { plAiBehWideRunB(p); }

// Behaviour id -> handler. Id 0 is the hand-over's (run by the think before
// the handler step) and 55 never reaches the handler step: neither has one
// here. Null entries are ids without a behaviour.
constexpr plAiBehaviourHandler kHandlers[56] = {
    nullptr,                 // 0
    plAiBehCornerKick,       // 1
    plAiBehFreeKick,         // 2
    plAiBehThrowIn,          // 3
    plAiBehGoalKick,         // 4
    plAiBehShootOut,         // 5
    plAiBehPenaltyKick,      // 6
    plAiBehKeeperBallShape,  // 7
    plAiBehAttackShape,      // 8
    wingLeft,                // 9
    wingRight,               // 10
    plAiBehHoldLine,         // 11
    plAiBehBallCarrier,      // 12
    plAiBehRunMaker,         // 13
    plAiBehChaseBall,        // 14
    plAiBehStrikerRun,       // 15
    plAiBehCoverMate,        // 16
    plAiBehSupportAngle,     // 17
    plAiBehRunBehind,        // 18
    plAiBehBallSupport,      // 19
    plAiBehHoldingMid,       // 20
    nullptr,                 // 21
    plAiBehOverlap,          // 22
    plAiBehBoxFront,         // 23
    plAiBehWideChannel,      // 24
    nullptr,                 // 25
    nullptr,                 // 26
    nullptr,                 // 27
    plAiBehForwardRun,       // 28
    plAiBehWideDefender,     // 29
    nullptr,                 // 30
    plAiBehSweeper,          // 31
    plAiBehEdgeOfBox,        // 32
    plAiBehPlayOffMarker,    // 33
    nullptr,                 // 34
    nullptr,                 // 35
    plAiBehCover,            // 36
    plAiBehMeet,             // 37
    nullptr,                 // 38
    plAiBehMark,             // 39
    plAiBehHold,             // 40
    plAiBehEngage,           // 41
    nullptr,                 // 42
    nullptr,                 // 43
    nullptr,                 // 44
    plAiBehGuardBall,        // 45
    nullptr,                 // 46
    nullptr,                 // 47
    nullptr,                 // 48
    nullptr,                 // 49
    nullptr,                 // 50
    plAiBehDeepCover,        // 51
    plAiBehGuardGoal,        // 52
    plAiBehScreen,           // 53
    nullptr,                 // 54
    nullptr,                 // 55
};

// The tail of the pre-check: the role steps of the behaviour and, at a
// restart, a set-piece behaviour handed over to marking.
std::int32_t precheckTail(game::TeamPlayer* p)
{
    game::gamePlayerAiRecord& ai = p->aiRecord;
    if (ai.behaviour >= 8 && ai.behaviour <= 35)
        gameAiRoleCheck(p);
    // Read after the role check, so a behaviour set there is the one tested. Behaviours 4 to 7 and
    // 40 pass through untouched.
    const std::uint8_t b = ai.behaviour;
    if (b >= 1 && b <= 3) {
        if (ai.markTarget() != 0) {
            plAiSetBehaviour(p, 39);
            ai.behaviourTarget() = ai.markTarget();
        }
    } else if (b != 40 && b >= 36 && b <= 54) {
        gameAiRoleHandOut(p);
    }
    return 0;
}

}  // namespace

plAiBehaviourHandler plAiBehaviourHandlerOf(std::uint32_t id) { return id < 56 ? kHandlers[id] : nullptr; }

void plAiClearFrameFlags(game::Player* player)
{
    game::TeamPlayer* p = squad(player);
    if (p == nullptr)
        return;
    // Bits 0 and 1 are cleared for everyone, while bit 3 stays for a player in behaviour 39. A
    // word of 11 becomes 8 there and 0 elsewhere. A bit left standing keeps the word non-zero, so
    // plAiNeedsThink goes on answering 1.
    std::uint32_t clear = 3u;
    if (p->aiRecord.behaviour != 39)
        clear |= 8u;
    p->aiRecord.setFlagWord(p->aiRecord.flagWord() & ~clear);
}

void plAiRefreshRolePosition(game::Player* player)
{
    game::TeamPlayer* p = squad(player);
    gameAiTeam* t = p != nullptr ? gameAiTeamOf(aiSide(p)) : nullptr;
    if (t == nullptr)
        return;
    if (!sideDefends(p))
        plAiRolePositionTarget(p, 0);
    else
        plAiDefensiveRolePosition(p);
    // The position step's result is taken from the team record's placePoint, which the whole side
    // shares, so it must be copied before another player's step runs.
    p->aiRecord.setHome(t->placePoint[0], t->placePoint[1]);
}

// The answer steers plAiThink: 0 carries on normally, 1 means a behaviour was imposed and his
// pending orders are cleared, 2 ends his think for this frame. The order of the tests gives the
// priority: a keeper holding the ball, a stopped match, the first ball player, then the supporting
// players and the rest.
std::int32_t plAiBehaviourPrecheck(game::Player* player)
{
    game::TeamPlayer* p = squad(player);
    if (p == nullptr)
        return 2;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    if (keeperHoldsBall()) {
        plAiChangeBehaviour(p, 7);
        plAiClearMarking(p);
        return 1;
    }
    // Out of play nobody is staggered: every call takes the role steps.
    if (!gameIsPlayOn())
        return precheckTail(p);

    const std::uint8_t side = aiSide(p);
    if (p->st.slot == gameSideBallPlayer(side, 0)) {
        // Busy with the ball he is its carrier (12); otherwise he goes to meet it (37) when his
        // side has lost it and chases it (14) when it has not.
        const std::int32_t id = plAiBallBusy(p) ? 12 : sideDefends(p) ? 37 : 14;
        plAiChangeBehaviour(p, id);
        if (p->st.action == 24)
            gameAiClearOwnTacticEntries(p);
        return 1;
    }
    if (p->st.slot == gameSideBallPlayer(side, 1) || p->isDesignatedSlot()) {
        // Either test is asked for its effect as well, so both run in turn
        // only while the first answers false.
        if (p->situationEvalL() != 0 || p->situationEvalM() != 0) {
            // Behaviour 0 has no handler; plAiThink passes it to plAiEndBehaviour later in the
            // same frame.
            plAiChangeBehaviour(p, 0);
            plAiClearMarking(p);
            ai.urgency() = 5;
            return 1;
        }
        if (sideDefends(p) && plAiEngageTest(p) != 0) {
            plAiChangeBehaviour(p, 41);
            plAiClearMarking(p);
            ai.urgency() = 5;
            return 1;
        }
        if (plAiNeedsThink(p) != 0)
            return precheckTail(p);
        repeatStick(p);
        return 2;
    }
    if (plAiNeedsThink(p) != 0 || plAiTestFlag(p, 0) || plAiTestFlag(p, 2) || plAiTestFlag(p, 3))
        return precheckTail(p);
    repeatStick(p);
    return 2;
}

void plAiThink(game::Player* player)
{
    game::TeamPlayer* p = squad(player);
    if (p == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    plState& st = p->st;

    // Another machine drives him: only the situation test runs here.
    const game::Manager* m = game::Manager::current();
    // The slot limit guards the syncOwner lookup. The situation test is called for its effect
    // alone, as its answer is dropped.
    if (m != nullptr && m->network != 0 && st.slot < kGameSlots && plShared().syncOwner[st.slot] == 0) {
        p->situationEvalL();
        return;
    }

    const std::uint8_t side = aiSide(p);
    const bool first = st.slot == gameSideBallPlayer(side, 0);
    // The unsigned cast turns a negative distance into a huge one, so that fails the test too.
    // 1024 is 4 m.
    const bool secondNear = st.slot == gameSideBallPlayer(side, 1) && st.action != 7 &&
                            static_cast<std::uint32_t>(st.ballDist) < 1024u;
    if (first || secondNear) {
        plAiPressureMap(p);
        gameAiRatePassReceivers(p);
    }
    // Leaves before the input words are cleared, so his stick and buttons are not reset; the early
    // returns in the switch below do the same.
    if (ai.behaviour == 55)
        return;

    switch (st.action) {
    case 7:
        if (st.workBytes5[0] != 0)
            return;
        break;
    case 12: case 16: case 21: case 43: case 163:
        break;
    case 53: case 253:
        return;
    default: {
        // A throw-in or kick-off keeps the marking as it stands.
        const game::MatchState* s = game::gameMatch();
        const std::uint8_t kind = s != nullptr ? s->restartKind : 0;
        if (kind != 2 && kind != 7) {
            plAiClearMarking(p);
            ai.urgency() = 5;
        }
        break;
    }
    }

    // The first ball player is left out even when he is also the designated slot.
    if (!first && (st.slot == gameSideBallPlayer(side, 1) || p->isDesignatedSlot()))
        gameAiSupportPressStep(p);

    // Must come before the pre-check, which may write the stick word again, and before the
    // handlers, which then start from empty input.
    if (st.stickInput != 0)
        st.stickInput = 0;
    if (st.buttonInput != 0)
        st.buttonInput = 0;

    const std::int32_t r = plAiBehaviourPrecheck(p);
    if (r == 1)
        plAiOrderClearPlayer(p);
    else if (r == 2)
        return;
    else if (!plAiTestFlag(p, 0) && st.action == 7)
        gameAiRunningPlayerStep(p);

    // Placed after the pre-check, which still reads these bits, and before the orders and the
    // handler, so a bit that plAiSetBehaviour raises there lasts to the next think.
    plAiClearFrameFlags(p);
    // plAiNeedsThink uses the same slot and counter test, so on the frame that refreshes his home
    // position the pre-check does not end the think with 2.
    if (gameIsPlayOn() && staggeredFrame(p))
        plAiRefreshRolePosition(p);
    // A non-zero answer takes the place of the behaviour's handler for this frame.
    if ((st.action == 7 || st.action == 163) && plAiOrderServe(p) != 0)
        return;
    if (ai.behaviour == 0)
        plAiEndBehaviour(p);

    // Read only now because plAiEndBehaviour may have chosen the next behaviour; if it is still 0,
    // there is nothing to run this frame.
    const std::uint8_t id = ai.behaviour;
    if (id == 0)
        return;
    // An id without a handler, such as 21, drops back to 0. The flag raised with it makes
    // plAiNeedsThink answer 1 next time, and a behaviour still at 0 then goes to plAiEndBehaviour.
    if (const plAiBehaviourHandler h = plAiBehaviourHandlerOf(id))
        h(p);
    else
        plAiSetBehaviour(p, 0);
}

namespace game {

void Player::computerThink() { plAiThink(this); }

}  // namespace game
