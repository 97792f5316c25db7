// The computer player's think on a built match: the ball-player duties,
// the early stops, the marking kept at throw-ins and kick-offs, the
// pre-check's answers, the behaviour hand-over, the per-player order store
// and dispatcher, the pressure map and the small helpers they share.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiThink : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(match.build());
        m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        match.frame();  // the start applies the line-up
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = m->getPlayerRef(slot);
            ASSERT_NE(p, nullptr);
            ASSERT_NE(p->data, nullptr);
            p->data->setByte(24, 1);  // on the pitch
            p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
            p->st.active = 1;
            p->st.action = 0;
            p->st.controlKind = 2;
            p->st.speed = 0;
            p->st.ballDist = 4096;
            p->st.ballDistSq = 4096 * 4096;
            // Spread over the pitch, nobody near anybody.
            p->st.pos[0] = (slot <= 11 ? -1.0f : 1.0f) * static_cast<float>(1000 * (slot % 11));
            p->st.pos[2] = 0.0f;
            for (float& d : p->st.distSqTo)
                d = 9000.0f * 9000.0f;
            ASSERT_NE(squad(slot), nullptr) << slot;
            squad(slot)->aiRecord.behaviour = 0;
            squad(slot)->aiRecord.setFlagWord(0);
        }
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        for (gameCursor& c : m->cursors->cursor) {
            c.controller = 255;
            c.held = 0;
        }
        s = game::gameMatch();
        s->ballControllerId = 0xFF;
        s->ballHolderId = 0xFF;
        s->restartKind = 0;
        s->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        m->phase = 0;  // play on
        for (auto& pair : plShared().closeSupport)
            pair[0] = pair[1] = 255;
        plAiOrderClearAll();
    }
    void TearDown() override
    {
        match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    game::TeamPlayer* squad(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(m->getPlayerRef(slot)); }
    std::uint8_t sideOf(std::uint32_t slot) { return (m->getPlayerRef(slot)->st.playerId & 7) == 1 ? 1 : 0; }
    // A frame on which the staggered turn to think does not fall on `slot`.
    void offTurn(std::uint32_t slot)
    {
        const std::uint32_t n = gameAiStepFrames(22);
        ASSERT_GT(n, 1u);
        plShared().frameCounter = static_cast<std::int32_t>(slot % n + 1);
    }
    // Everybody but `slot` 7000 away across the pitch, standing.
    void clearAround(std::uint32_t slot)
    {
        game::Player* p = m->getPlayerRef(slot);
        p->st.pos[0] = 0.0f;
        p->st.pos[2] = 0.0f;
        for (std::uint32_t k = 1; k <= 22; ++k) {
            if (k == slot)
                continue;
            game::Player* q = m->getPlayerRef(k);
            q->st.pos[0] = static_cast<float>(k) * 100.0f - 1100.0f;
            q->st.pos[2] = 7000.0f;
            p->st.distSqTo[k] = q->st.pos[0] * q->st.pos[0] + 7000.0f * 7000.0f;
        }
    }
    void fillCosts(std::uint8_t side, std::uint8_t v)
    {
        for (std::uint8_t& c : m->teamWork[side]->octantCost)
            c = v;
    }
    gametest::Match match;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

// ------------------------------------------------------------ the think's early steps

TEST_F(AiThink, SecondBallPlayerDutiesEndBelow1024)
{
    game::TeamPlayer* p = squad(6);
    const std::uint8_t side = sideOf(6);
    m->cursors->ballPlayerPair(side)[1] = 6;
    p->aiRecord.behaviour = 55;  // the think stops right after the duties
    struct Case {
        std::int32_t dist;
        std::uint8_t action;
        bool duties;
    } cases[] = {{1023, 0, true}, {1024, 0, false}, {0, 0, true}, {1023, 7, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        fillCosts(side, 77);
        p->st.ballDist = c.dist;
        p->st.action = c.action;
        p->computerThink();
        // Well inside the pitch and nobody near: the map, once drawn, is
        // all free.
        EXPECT_EQ(m->teamWork[side]->octantCost[0], c.duties ? 0 : 77) << c.dist << " action " << int(c.action);
    }
    // The first ball player has them whatever his distance and action.
    m->cursors->ballPlayerPair(side)[1] = 255;
    m->cursors->ballPlayerPair(side)[0] = 6;
    fillCosts(side, 77);
    p->st.ballDist = 9000;
    p->st.action = 7;
    p->computerThink();
    EXPECT_EQ(m->teamWork[side]->octantCost[3], 0);
}

TEST_F(AiThink, Behaviour55StopsAfterTheDuties)
{
    game::TeamPlayer* p = squad(5);
    p->aiRecord.behaviour = 55;
    p->aiRecord.markTarget() = 16;
    p->aiRecord.urgency() = 2;
    p->st.stickInput = 0x30;
    p->st.buttonInput = 0x1000;
    p->st.action = 0;  // an action that would otherwise clear his marking
    p->computerThink();
    EXPECT_EQ(p->st.stickInput, 0x30u) << "input not cleared";
    EXPECT_EQ(p->st.buttonInput, 0x1000u);
    EXPECT_EQ(p->aiRecord.markTarget(), 16);
    EXPECT_EQ(p->aiRecord.urgency(), 2);
    EXPECT_EQ(p->aiRecord.behaviour, 55);
}

TEST_F(AiThink, MarkingKeptAtThrowInAndKickOffOnly)
{
    // A player with nothing to think about this frame: the think stops at
    // the pre-check, so only the action step touches his marking.
    game::TeamPlayer* p = squad(8);
    offTurn(8);
    struct Case {
        std::uint8_t restartKind;
        std::uint8_t action;
        bool kept;
    } cases[] = {{2, 0, true},  {7, 0, true},  {1, 0, false}, {0, 0, false}, {3, 24, false},
                 {0, 12, true}, {0, 16, true}, {0, 21, true},  {0, 43, true}};
    for (const Case& c : cases) {
        s->restartKind = c.restartKind;
        p->st.action = c.action;
        p->aiRecord.markTarget() = 17;
        p->aiRecord.urgency() = 1;
        p->aiRecord.setFlagWord(0);
        p->st.commandCopy = 0x80;
        p->computerThink();
        EXPECT_EQ(p->aiRecord.markTarget(), c.kept ? 17 : 0) << int(c.restartKind) << "/" << int(c.action);
        EXPECT_EQ(p->aiRecord.urgency(), c.kept ? 1 : 5) << int(c.restartKind) << "/" << int(c.action);
        EXPECT_EQ(p->st.stickInput, 0x80u) << "the last stick word repeated";
    }
}

TEST_F(AiThink, RunOptionAndStopActionsEndTheThink)
{
    game::TeamPlayer* p = squad(9);
    p->aiRecord.behaviour = 21;  // no handler: reset to 0 when reached
    p->st.stickInput = 0x10;
    for (std::uint8_t action : {53, 253}) {
        p->st.action = action;
        p->computerThink();
        EXPECT_EQ(p->st.stickInput, 0x10u) << int(action);
        EXPECT_EQ(p->aiRecord.behaviour, 21) << int(action);
    }
    p->setAction(7, 0);
    p->st.workBytes5[0] = 1;
    p->computerThink();
    EXPECT_EQ(p->aiRecord.behaviour, 21) << "a run with its option byte set";
    EXPECT_EQ(p->st.stickInput, 0x10u);
}

TEST_F(AiThink, IdsWithoutHandlerAreResetAtTheHandlerStep)
{
    game::TeamPlayer* p = squad(10);
    offTurn(10);
    p->st.action = 12;  // keeps his marking; no order serving
    for (std::uint32_t id : {21u, 25u, 26u, 27u, 30u, 34u, 35u, 38u, 42u, 43u, 44u, 46u, 50u, 54u, 56u, 200u, 255u}) {
        // The changed bit makes him think this frame.
        plAiSetBehaviour(p, static_cast<std::int32_t>(id));
        p->aiRecord.subStep = 3;
        p->computerThink();
        EXPECT_EQ(p->aiRecord.behaviour, 0) << id;
        EXPECT_EQ(p->aiRecord.subStep, 0) << id;
        EXPECT_TRUE(plAiTestFlag(p, 0)) << "re-planned next frame: " << id;
        EXPECT_EQ(plAiBehaviourHandlerOf(id), nullptr) << id;
    }
    // Every listed behaviour has its handler; 0 and 55 have none of their own.
    for (std::uint32_t id = 1; id <= 53; ++id) {
        const bool listed = !(id == 21 || (id >= 25 && id <= 27) || id == 30 || id == 34 || id == 35 || id == 38 ||
                              (id >= 42 && id <= 44) || (id >= 46 && id <= 50));
        EXPECT_EQ(plAiBehaviourHandlerOf(id) != nullptr, listed) << id;
    }
    EXPECT_EQ(plAiBehaviourHandlerOf(0), nullptr);
    EXPECT_EQ(plAiBehaviourHandlerOf(55), nullptr);
}

// ------------------------------------------------------------ the pre-check

TEST_F(AiThink, KeeperHoldingTheBallGivesBehaviour7)
{
    s->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    for (std::uint32_t slot : {3u, 14u}) {
        game::TeamPlayer* p = squad(slot);
        p->aiRecord.behaviour = 39;
        p->aiRecord.subStep = 2;
        p->aiRecord.markTarget() = slot < 12 ? 15 : 4;
        p->st.action = 12;
        EXPECT_EQ(plAiBehaviourPrecheck(p), 1) << slot;
        EXPECT_EQ(p->aiRecord.behaviour, 7);
        EXPECT_EQ(p->aiRecord.subStep, 0);
        EXPECT_EQ(p->aiRecord.markTarget(), 0);
        // Already in it: nothing restarts.
        p->aiRecord.subStep = 4;
        p->aiRecord.setFlagWord(0);
        EXPECT_EQ(plAiBehaviourPrecheck(p), 1);
        EXPECT_EQ(p->aiRecord.subStep, 4);
        EXPECT_FALSE(plAiTestFlag(p, 0));
        // The think drops his orders after that answer.
        ASSERT_EQ(plAiIssueFallBack(p), 1);
        p->computerThink();
        EXPECT_EQ(p->aiRecord.behaviour, 7);
        EXPECT_FALSE(plAiOrderHas(12, p)) << slot;
    }
}

TEST_F(AiThink, PrecheckAnswers)
{
    game::TeamPlayer* p = squad(4);
    const std::uint8_t side = sideOf(4);
    offTurn(4);

    // The first ball player: the chase while his side attacks, the meet
    // while it defends, the ball carrier while busy with the ball.
    m->cursors->ballPlayerPair(side)[0] = 4;
    s->gameSideLostBall[side] = 0;
    EXPECT_EQ(plAiBehaviourPrecheck(p), 1);
    EXPECT_EQ(p->aiRecord.behaviour, 14);
    s->gameSideLostBall[side] = 1;
    EXPECT_EQ(plAiBehaviourPrecheck(p), 1);
    EXPECT_EQ(p->aiRecord.behaviour, 37);
    p->st.action = 11;
    EXPECT_EQ(plAiBehaviourPrecheck(p), 1);
    EXPECT_EQ(p->aiRecord.behaviour, 12);
    // In action 24 his own tactic entries go; a team-mate's stay.
    gameAiTeam* t = m->teamWork[side];
    t->tacticEntries[1].type = 3;
    t->tacticEntries[1].ownerSlot = 4;
    t->tacticEntries[6].type = 2;
    t->tacticEntries[6].ownerSlot = 4;
    t->tacticEntries[2].type = 3;
    t->tacticEntries[2].ownerSlot = 5;
    p->st.action = 24;
    EXPECT_EQ(plAiBehaviourPrecheck(p), 1);
    EXPECT_EQ(t->tacticEntries[1].type, 0);
    EXPECT_EQ(t->tacticEntries[6].type, 0);
    EXPECT_EQ(t->tacticEntries[2].type, 3);
    t->tacticEntries[2] = gameAiTacticEntry{};
    p->st.action = 0;
    m->cursors->ballPlayerPair(side)[0] = 255;

    // Anybody else: on with a reason to think, else the last stick again.
    p->aiRecord.behaviour = 36;
    p->aiRecord.setFlagWord(0);
    p->st.commandCopy = 0x40;
    p->st.stickInput = 0;
    EXPECT_EQ(plAiBehaviourPrecheck(p), 2);
    EXPECT_EQ(p->st.stickInput, 0x40u);
    for (std::uint32_t bit : {0u, 2u, 3u}) {
        p->aiRecord.setFlagWord(1u << bit);
        EXPECT_EQ(plAiBehaviourPrecheck(p), 0) << bit;
    }
    p->aiRecord.setFlagWord(0);
    plShared().frameCounter = 4;  // his own staggered frame
    EXPECT_EQ(plAiBehaviourPrecheck(p), 0);
    offTurn(4);

    // With play stopped the set-piece behaviours hand over to marking.
    m->phase = 1;
    for (std::uint8_t b : {1, 2, 3}) {
        p->aiRecord.behaviour = b;
        p->aiRecord.markTarget() = 19;
        EXPECT_EQ(plAiBehaviourPrecheck(p), 0);
        EXPECT_EQ(p->aiRecord.behaviour, 39) << int(b);
        EXPECT_EQ(p->aiRecord.behaviourTarget(), 19);
    }
    p->aiRecord.behaviour = 2;
    p->aiRecord.markTarget() = 0;
    EXPECT_EQ(plAiBehaviourPrecheck(p), 0);
    EXPECT_EQ(p->aiRecord.behaviour, 2) << "nobody to mark";
    m->phase = 0;
}

TEST_F(AiThink, FrameFlagsAndStaggeredTurns)
{
    game::TeamPlayer* p = squad(7);
    p->aiRecord.setFlagWord(0x1F);
    p->aiRecord.behaviour = 39;
    plAiClearFrameFlags(p);
    EXPECT_EQ(p->aiRecord.flagWord(), 0x1Cu) << "bit 3 stays while marking";
    p->aiRecord.behaviour = 36;
    plAiClearFrameFlags(p);
    EXPECT_EQ(p->aiRecord.flagWord(), 0x14u);

    // Over N frames every player's staggered turn comes exactly once.
    p->aiRecord.setFlagWord(0);
    const std::uint32_t n = gameAiStepFrames(22);
    for (std::uint32_t slot : {2u, 7u, 13u, 22u}) {
        game::Player* q = m->getPlayerRef(slot);
        squad(slot)->aiRecord.setFlagWord(0);
        int turns = 0;
        for (std::uint32_t f = 100; f < 100 + n; ++f) {
            plShared().frameCounter = static_cast<std::int32_t>(f);
            turns += plAiNeedsThink(q);
        }
        EXPECT_EQ(turns, 1) << slot;
    }
}

// ------------------------------------------------------------ hand-over

TEST_F(AiThink, EndBehaviourFreesRoleSlotsAndFollowsTheRestart)
{
    game::TeamPlayer* p = squad(6);
    gameAiTeam* t = m->teamWork[sideOf(6)];
    p->aiRecord.behaviour = 17;
    t->roleSlot17[0] = 6;
    t->roleSlot17[2] = 6;
    t->roleSlot17[1] = 7;
    p->aiRecord.workWords[3] = 99;
    p->aiRecord.markTarget() = 18;
    p->aiRecord.setTargetOffset(0.0f, 300.0f);
    s->restartKind = 3;
    p->st.action = 0;
    plAiEndBehaviour(p);
    EXPECT_EQ(t->roleSlot17[0], 0);
    EXPECT_EQ(t->roleSlot17[2], 0);
    EXPECT_EQ(t->roleSlot17[1], 7) << "another player's entry stays";
    EXPECT_EQ(p->aiRecord.workWords[3], 0);
    EXPECT_EQ(p->aiRecord.markTarget(), 0);
    EXPECT_EQ(p->aiRecord.targetOffsetZ(), 0.0f);
    EXPECT_EQ(p->aiRecord.behaviour, 1) << "a corner gives behaviour 1 whatever the action";
    EXPECT_TRUE(plAiTestFlag(p, 0));

    struct Case {
        std::uint8_t kind;
        std::uint8_t behaviour;
    } restarts[] = {{1, 2}, {2, 3}, {3, 1}};
    for (const Case& c : restarts) {
        p->aiRecord.behaviour = 9;
        t->roleSlot9 = 6;
        p->aiRecord.subStep = 5;
        s->restartKind = c.kind;
        plAiEndBehaviour(p);
        EXPECT_EQ(p->aiRecord.behaviour, c.behaviour) << int(c.kind);
        EXPECT_EQ(p->aiRecord.subStep, 0);
        EXPECT_EQ(t->roleSlot9, 0);
    }
    // A slot held by somebody else is left alone.
    s->restartKind = 0;
    p->aiRecord.behaviour = 20;
    t->roleSlot20 = 8;
    plAiEndBehaviour(p);
    EXPECT_EQ(t->roleSlot20, 8);
    EXPECT_EQ(p->aiRecord.behaviour, 0) << "not running: no behaviour";
}

// ------------------------------------------------------------ orders

TEST_F(AiThink, OrderStoreIssuingAndLevels)
{
    game::TeamPlayer* a = squad(2);
    game::TeamPlayer* b = squad(3);
    const std::uint8_t side = sideOf(2);
    gameAiTeam* t = m->teamWork[side];
    a->aiRecord.setFlagWord(0);
    ASSERT_EQ(plAiIssueFallBack(a), 1);
    EXPECT_TRUE(plAiTestFlag(a, 0)) << "issuing re-plans the player";
    EXPECT_EQ(plAiIssueFallBack(a), 0) << "one entry of a kind per player";
    ASSERT_EQ(plAiIssueFallBack(b), 1);
    // Queued: the newer order keeps level 0, the older one is raised.
    EXPECT_EQ(plAiOrderFind(a, 12)->level, 1);
    EXPECT_EQ(plAiOrderFind(b, 12)->level, 0);
    EXPECT_EQ(plAiOrderMaxLevel(a), 1);
    EXPECT_EQ(plAiOrderCountOnSide(12, a), 2);
    EXPECT_EQ(plAiOrderFirstCode(b), 12);
    EXPECT_EQ(plAiOrderFind(a, 12)->startX, a->st.pos[0]);

    // A full store refuses.
    for (gameAiPlayerOrder& o : t->playerOrders)
        if (o.code == 0) {
            o.code = 5;
            o.slot = 11;
        }
    EXPECT_EQ(plAiOrderFreeEntry(a), nullptr);
    EXPECT_EQ(plAiIssueFallBack(squad(4)), 0);
    EXPECT_EQ(plAiOrderCountOnSide(5, a), 20);
    plAiOrderClearPlayer(squad(11));
    EXPECT_EQ(plAiOrderCountOnSide(5, a), 0);
    EXPECT_TRUE(plAiOrderHas(12, a));
    plAiOrderClearPlayer(a);
    EXPECT_FALSE(plAiOrderHas(12, a));
    EXPECT_TRUE(plAiOrderHas(12, b));
    plAiOrderClearAll();
    EXPECT_EQ(plAiOrderFirstCode(b), 0);
}

TEST_F(AiThink, FallBackLastsTwiceAsLongForATiredPlayer)
{
    game::TeamPlayer* p = squad(5);
    p->formationByte = 0;
    p->st.speedPenalty = 0;
    ASSERT_EQ(plAiIssueFallBack(p), 1);
    const std::int32_t fresh = plAiOrderFind(p, 12)->countdown;
    EXPECT_GT(fresh, 0);
    // Tired: a speed reduction of at least half of S(20).
    p->st.speedPenalty = static_cast<std::uint8_t>((gameAiStepFrames(20) + 1) / 2);
    plAiOrderClearAll();
    ASSERT_EQ(plAiIssueFallBack(p), 1);
    EXPECT_EQ(plAiOrderFind(p, 12)->countdown, 2 * fresh);
    p->st.speedPenalty = static_cast<std::uint8_t>(gameAiStepFrames(20) / 2 - 1);
    plAiOrderClearAll();
    ASSERT_EQ(plAiIssueFallBack(p), 1);
    EXPECT_EQ(plAiOrderFind(p, 12)->countdown, fresh);
}

TEST_F(AiThink, IssuersLevelsCountdownsAndFields)
{
    const std::int32_t f = static_cast<std::int32_t>(gameScaleFrames(60));
    game::TeamPlayer* p = squad(7);
    game::TeamPlayer* other = squad(8);
    struct Case {
        std::int32_t kind;
        bool raised;
        std::int32_t seconds;
        std::int32_t (*issueFor)(game::Player*);
    } cases[] = {
        {17, true, 3, [](game::Player* q) { return plAiIssueStandOff(q, 1); }},
        {17, false, 3, [](game::Player* q) { return plAiIssueStandOff(q, 0); }},
        {16, false, 3, plAiIssueCentreForward},
        {15, true, 3, [](game::Player* q) { return plAiIssueGoToPoint(q, 100.0f, -200.0f, 2); }},
        {14, true, 3, [](game::Player* q) { return plAiIssueGoalSide(q, 0x113); }},
        {11, false, 5, plAiIssueThroughRun},
        {8, true, 2, plAiIssueCurlRun},
        {6, false, 5, plAiIssueAttackRun},
        {5, false, 3, plAiIssueDropToLine},
        {4, true, 10, [](game::Player* q) { return plAiIssueWingRun(q, 9); }},
        {18, false, 2, plAiIssueHoldCourse},
    };
    for (const Case& c : cases) {
        plAiOrderClearAll();
        // Another player's order at level 0 first: a raised order goes
        // above it, a queued one below (the other is raised instead).
        ASSERT_EQ(plAiIssueDropToLine(other), 1);
        ASSERT_EQ(c.issueFor(p), 1) << c.kind;
        EXPECT_EQ(c.issueFor(p), 0) << "a second of kind " << c.kind;
        const gameAiPlayerOrder* e = plAiOrderFind(p, c.kind);
        ASSERT_NE(e, nullptr) << c.kind;
        EXPECT_EQ(e->countdown, c.seconds * f) << c.kind;
        EXPECT_EQ(e->level, c.raised ? 1 : 0) << c.kind;
        EXPECT_EQ(plAiOrderFind(other, 5)->level, c.raised ? 0 : 1) << c.kind;
        EXPECT_EQ(e->slot, 7);
    }

    // The fields of the kinds that carry some.
    plAiOrderClearAll();
    p->st.controlKind = 2;
    plAiIssueGoToPoint(p, 100.0f, -200.0f, 2);
    const gameAiPlayerOrder* go = plAiOrderFind(p, 15);
    EXPECT_FLOAT_EQ(plAiOrderTailFloat(go, 44), 100.0f);
    EXPECT_FLOAT_EQ(plAiOrderTailFloat(go, 48), -200.0f);
    EXPECT_EQ(plAiOrderTail32(go, 52), 2u);
    plAiIssueGoalSide(p, 0x113);
    EXPECT_EQ(plAiOrderTail32(plAiOrderFind(p, 14), 44), 0x13u) << "the low byte";
    p->st.moveDir = 0x1000;
    plAiIssueWingRun(p, 9);
    EXPECT_EQ(plAiOrderTail16(plAiOrderFind(p, 4), 48), 0x1000);
    EXPECT_EQ(plAiOrderFind(p, 4)->tail[6], 9);
    // Stand-off: straight away from the ball, limited to 8192 off his way.
    p->st.ballAngle = 0x8000;
    p->st.moveDir = 0x0800;
    plAiIssueStandOff(p, 0);
    EXPECT_EQ(plAiOrderTail16(plAiOrderFind(p, 17), 44), 0);
    plAiOrderClearAll();
    p->st.moveDir = 0x4000;
    plAiIssueStandOff(p, 0);
    EXPECT_EQ(plAiOrderTail16(plAiOrderFind(p, 17), 44), 0x2000);
    // Hold course: the way to his move target.
    p->st.pos[0] = 0.0f;
    p->st.pos[2] = 0.0f;
    p->st.targetX = -1000.0f;
    p->st.targetZ = 0.0f;
    plAiIssueHoldCourse(p);
    EXPECT_EQ(plAiOrderTail16(plAiOrderFind(p, 18), 44), 0x8000);

    // The order dash: only from urgency 5.
    p->st.speedPenalty = 10;
    p->st.stickInput = 0x20;
    p->aiRecord.urgency() = 4;
    plAiOrderDash(p);
    EXPECT_EQ(p->st.stickInput, 0x20u);
    p->aiRecord.urgency() = 5;
    plAiOrderDash(p);
    EXPECT_EQ(p->st.stickInput, 0x820u);
    EXPECT_EQ(p->st.workInt, 6280);
}

TEST_F(AiThink, KeepOffReplacesItsTargetAndItsCountdownFollowsPlay)
{
    const std::int32_t f = static_cast<std::int32_t>(gameScaleFrames(60));
    game::TeamPlayer* p = squad(7);
    game::Player* c = m->getPlayerRef(16);
    p->st.pos[0] = 0.0f;
    p->st.pos[2] = 0.0f;
    p->st.targetX = 2000.0f;
    p->st.targetZ = 0.0f;
    // The other player beyond the point, on the line to him: the point lies
    // within 0x2000 of his way to the player, so the order lasts 5 s.
    c->st.pos[0] = 4000.0f;
    c->st.pos[2] = 0.0f;
    ASSERT_EQ(plAiIssueGoToPoint(p, 1.0f, 2.0f, 0), 1);
    ASSERT_EQ(plAiIssueKeepOff(p, 16, -1.0f), 1);
    const gameAiPlayerOrder* e = plAiOrderFind(p, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(plAiOrderHas(15, p)) << "the go-to-point order gives way";
    EXPECT_EQ(e->tail[0], 16);
    EXPECT_FLOAT_EQ(plAiOrderTailFloat(e, 48), 2000.0f);
    EXPECT_FLOAT_EQ(plAiOrderTailFloat(e, 64), 2342.4f);
    EXPECT_EQ(e->countdown, 5 * f);
    EXPECT_EQ(plAiIssueKeepOff(p, 16, 500.0f), 0) << "the same player again";
    // Off the line: one second.
    c->st.pos[0] = 0.0f;
    c->st.pos[2] = 4000.0f;
    ASSERT_EQ(plAiIssueKeepOff(p, 17, 500.0f), 1);
    e = plAiOrderFind(p, 2);
    EXPECT_EQ(e->tail[0], 17) << "one kind-2 order, for the new player";
    EXPECT_FLOAT_EQ(plAiOrderTailFloat(e, 64), 500.0f);
    EXPECT_EQ(plAiOrderCountOnSide(2, p), 1);
    // Play stopped: S(21).
    plAiOrderClearAll();
    m->phase = 1;
    ASSERT_EQ(plAiIssueKeepOff(p, 16, 0.0f), 1);
    EXPECT_EQ(plAiOrderFind(p, 2)->countdown, static_cast<std::int32_t>(gameAiStepFrames(21)));
    EXPECT_EQ(plAiOrderFind(p, 2)->level, 1);
    m->phase = 0;
}

TEST_F(AiThink, ServeClearsEmptySlotsAndKeepsOthersPlayersOrders)
{
    game::TeamPlayer* p = squad(6);
    gameAiTeam* t = m->teamWork[sideOf(6)];
    // Codes on the clearing slots 0 and 9 (19 and 9) go at once and count
    // as nothing handled; another player's entry is not touched.
    t->playerOrders[3].code = 19;
    t->playerOrders[3].slot = 6;
    t->playerOrders[3].level = 2;
    t->playerOrders[7].code = 9;
    t->playerOrders[7].slot = 6;
    t->playerOrders[9].code = 19;
    t->playerOrders[9].slot = 7;
    t->playerOrders[12].code = -5;  // a damaged entry
    t->playerOrders[12].slot = 6;
    EXPECT_EQ(plAiOrderServe(p), 0);
    EXPECT_EQ(t->playerOrders[3].code, 0);
    EXPECT_EQ(t->playerOrders[7].code, 0);
    EXPECT_EQ(t->playerOrders[12].code, 0);
    EXPECT_EQ(t->playerOrders[9].code, 19);
    EXPECT_EQ(plAiOrderHandlerOf(19), nullptr);
    EXPECT_NE(plAiOrderHandlerOf(12), nullptr);
}

// ------------------------------------------------------------ pressure map

TEST_F(AiThink, PressureMapCones)
{
    game::TeamPlayer* p = squad(6);
    const std::uint8_t side = sideOf(6);
    const std::uint8_t other = side ^ 1;
    clearAround(6);
    fillCosts(side, 50);
    plAiPressureMap(p);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(m->teamWork[side]->octantCost[k], 0) << "nobody near: free " << k;

    // The other side's first ball player, standing 300 along +x (angle 0):
    // the octant toward him between 90 and 99, its neighbours lower, the
    // far side untouched.
    const std::uint32_t o = other == 0 ? 5 : 16;
    m->cursors->ballPlayerPair(other)[0] = static_cast<std::uint8_t>(o);
    game::Player* q = m->getPlayerRef(o);
    q->st.pos[0] = 300.0f;
    q->st.pos[2] = 0.0f;
    q->st.facing = 0x8000;  // facing him
    p->st.distSqTo[o] = 300.0f * 300.0f;
    p->st.angleTo[o] = 0;
    plAiPressureMap(p);
    const std::uint8_t* c = m->teamWork[side]->octantCost;
    EXPECT_GE(c[0], 90);
    EXPECT_LE(c[0], 99);
    EXPECT_GT(c[1], 0);
    EXPECT_LT(c[1], c[0]);
    EXPECT_EQ(c[1], c[7]);
    EXPECT_EQ(c[4], 0);

    // Beyond the last row he adds nothing; another opponent counts only
    // while p himself has the ball.
    p->st.distSqTo[o] = 5100.0f * 5100.0f;
    q->st.pos[0] = 5100.0f;
    plAiPressureMap(p);
    EXPECT_EQ(c[0], 0);
    m->cursors->ballPlayerPair(other)[0] = 255;
    const std::uint32_t r = other == 0 ? 7 : 18;
    game::Player* w = m->getPlayerRef(r);
    w->st.pos[0] = 0.0f;
    w->st.pos[2] = -700.0f;
    p->st.distSqTo[r] = 700.0f * 700.0f;
    p->st.angleTo[r] = 0x4000;
    p->st.distSqTo[o] = 100.0f * 100.0f;  // the nearest outfielder stands elsewhere
    q->st.pos[0] = 0.0f;
    q->st.pos[2] = 100.0f;
    p->st.angleTo[o] = 0xC000;
    plAiPressureMap(p);
    EXPECT_EQ(c[2], 0) << "not a watched opponent";
    s->ballControllerId = p->st.playerId;
    plAiPressureMap(p);
    EXPECT_GE(c[2], 80) << "in possession every opponent counts";
    for (int k = 0; k < 8; ++k)
        EXPECT_LE(c[k], 99);
}

// A goalkeeper who is his side's first ball player while his own chain
// steers him gets the ball player's duties done for him: the pressure map
// of his side is made round him (here nobody near: every direction free,
// where the old costs said 50), as for an outfield ball player.
TEST_F(AiThink, TheKeeperAsFirstBallPlayerGetsTheBallPlayersDuties)
{
    game::TeamPlayer* k = squad(1);
    const std::uint8_t side = sideOf(1);
    clearAround(1);
    fillCosts(side, 50);
    m->cursors->ballPlayerPair(side)[0] = 1;
    gameAiOffBallStep(k);
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ(m->teamWork[side]->octantCost[d], 0) << d;
}

TEST_F(AiThink, PressureMapLooksAheadAtWatchedOpponents)
{
    // The other side's first ball player 2000 along +x: coming at p he
    // weighs more than standing, going away less.
    game::TeamPlayer* p = squad(6);
    const std::uint8_t side = sideOf(6);
    const std::uint8_t other = side ^ 1;
    clearAround(6);
    const std::uint32_t o = other == 0 ? 5 : 16;
    m->cursors->ballPlayerPair(other)[0] = static_cast<std::uint8_t>(o);
    game::Player* q = m->getPlayerRef(o);
    q->st.pos[0] = 2000.0f;
    q->st.pos[2] = 0.0f;
    q->st.facing = 0x8000;
    p->st.distSqTo[o] = 2000.0f * 2000.0f;
    p->st.angleTo[o] = 0;
    const std::uint8_t* c = m->teamWork[side]->octantCost;
    std::int32_t costs[3] = {};
    const float speeds[3] = {-100.0f, 0.0f, 100.0f};
    for (int i = 0; i < 3; ++i) {
        q->st.vel[0] = speeds[i];
        plAiPressureMap(p);
        costs[i] = c[0];
    }
    EXPECT_GT(costs[0], costs[1]);
    EXPECT_GT(costs[1], costs[2]);
}

TEST_F(AiThink, PressureMapPitchEdges)
{
    game::TeamPlayer* p = squad(6);
    const std::uint8_t side = sideOf(6);
    const std::uint8_t* c = m->teamWork[side]->octantCost;
    clearAround(6);
    for (std::uint32_t k = 1; k <= 22; ++k)
        if (k != 6)
            m->getPlayerRef(k)->st.pos[0] = -9000.0f + 20.0f * static_cast<float>(k);
    p->st.speedPenalty = 0;
    struct Case {
        float x, z;
        std::int32_t speed;
        int octant;
        bool closed;
    } cases[] = {
        // Standing: 7193 less a sixth of 6400 from the touchline.
        {0.0f, 7300.0f, 0, 6, true},      {0.0f, 6100.0f, 0, 6, false},   {0.0f, -6130.0f, 0, 2, true},
        {0.0f, -6100.0f, 0, 2, false},
        // At speed the margin widens by a sixth of his speed.
        {0.0f, -5100.0f, 6400, 2, true},  {0.0f, -5100.0f, 0, 2, false},
        // The goal lines.
        {12000.0f, 0.0f, 0, 0, true},     {12000.0f, 0.0f, 0, 4, false},  {-12000.0f, 0.0f, 0, 4, true},
        {11500.0f, 0.0f, 0, 1, true},     {11000.0f, 0.0f, 0, 1, false},
    };
    for (const Case& k : cases) {
        p->st.pos[0] = k.x;
        p->st.pos[2] = k.z;
        p->st.speed = k.speed;
        plAiPressureMap(p);
        EXPECT_EQ(c[k.octant] == 99, k.closed) << k.x << "," << k.z << " speed " << k.speed << " octant " << k.octant;
    }
}

// ------------------------------------------------------------ helpers

TEST_F(AiThink, BlendsAndSteps)
{
    struct Case {
        float x, y, t, blend;
    } blends[] = {{10.0f, 20.0f, 50.0f, 15.0f}, {10.0f, 20.0f, -5.0f, 10.0f}, {10.0f, 20.0f, 120.0f, 20.0f},
                  {0.0f, 100.0f, 25.0f, 25.0f}};
    for (const Case& c : blends)
        EXPECT_FLOAT_EQ(gameAiBlend(c.x, c.y, c.t), c.blend) << c.t;
    EXPECT_FLOAT_EQ(gameAiBlendTenths(10.0f, 20.0f, 5.0f), 15.0f);
    EXPECT_FLOAT_EQ(gameAiBlendTenths(10.0f, 20.0f, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(gameAiBlendTenths(10.0f, 20.0f, 11.0f), 20.0f);
    EXPECT_FLOAT_EQ(gameAiStepToward(10.0f, 0.0f, 4.0f), 4.0f);
    EXPECT_FLOAT_EQ(gameAiStepToward(10.0f, 8.0f, 4.0f), 10.0f);
    EXPECT_FLOAT_EQ(gameAiStepToward(-10.0f, 0.0f, 4.0f), -4.0f);

    game::TeamPlayer* p = squad(2);
    plAiSetFlag(p, 2, 1);
    EXPECT_TRUE(plAiTestFlag(p, 2));
    plAiSetFlag(p, 4, 1);
    EXPECT_FALSE(plAiTestFlag(p, 4));
    EXPECT_EQ(p->aiRecord.flagWord() & 0x10u, 0u) << "bit 4 is not a behaviour flag";
    plAiSetFlag(p, 2, 0);
    EXPECT_FALSE(plAiTestFlag(p, 2));
}

TEST_F(AiThink, SideSearches)
{
    for (std::uint32_t slot = 2; slot <= 22; ++slot)
        if (slot != 12)
            m->getPlayerRef(slot)->st.active = 0;
    EXPECT_EQ(gameAiDeepestOutfielder(0), 1);
    EXPECT_EQ(gameAiDeepestOutfielder(1), 12);
    m->getPlayerRef(4)->st.active = 1;
    m->getPlayerRef(4)->st.pos[0] = 500.0f;
    m->getPlayerRef(6)->st.active = 1;
    m->getPlayerRef(6)->st.pos[0] = -200.0f;
    m->getPlayerRef(8)->st.active = 1;
    m->getPlayerRef(8)->st.pos[0] = -200.0f;
    EXPECT_EQ(gameAiDeepestOutfielder(0), 6) << "the lower number wins a tie";
    EXPECT_EQ(gameAiDeepestOutfielder(1), 12);

    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        m->getPlayerRef(slot)->formationByte = 40;
    m->getPlayerRef(9)->formationByte = 17;
    m->getPlayerRef(20)->formationByte = 17;
    EXPECT_EQ(gameAiPlayerWithPositionCode(3, 17), 9);
    EXPECT_EQ(gameAiPlayerWithPositionCode(14, 17), 20);
    EXPECT_EQ(gameAiPlayerWithPositionCode(14, 5), 0);
}

}  // namespace
