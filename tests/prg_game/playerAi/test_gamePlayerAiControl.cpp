// The computer side of the control scan on a built match: the close-support
// pair, who must think this frame (else he repeats his stick word, mode
// 11), the behaviour setters, the ball-busy test and the goalkeeper's
// control source.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiControl : public anmtest::CatalogueArchives {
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
            ASSERT_TRUE(p->isLoaded());
            ASSERT_NE(p->data, nullptr);
            p->data->setByte(24, 1);  // on the pitch
            ASSERT_TRUE(p->isActive()) << slot;
            p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
            p->st.active = 1;
            p->st.action = 0;
            p->st.controlKind = 2;
            p->st.ballDistSq = 0x100000;  // 4 m from the ball
            ASSERT_NE(squad(slot), nullptr) << slot;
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
    }
    void TearDown() override
    {
        match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    game::TeamPlayer* squad(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(m->getPlayerRef(slot)); }
    std::uint8_t sideOf(std::uint32_t slot) { return (m->getPlayerRef(slot)->st.playerId & 7) == 1 ? 1 : 0; }
    // A frame on which nobody's staggered turn to think falls on `slot`.
    void offTurn(std::uint32_t slot)
    {
        const std::uint32_t n = gameAiStepFrames(22);
        ASSERT_GT(n, 1u);
        plShared().frameCounter = static_cast<std::int32_t>(slot % n + 1);
    }
    gametest::Match match;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

TEST_F(AiControl, CloseSupportPairNearestTwoWithinTwoMetres)
{
    const std::uint8_t side = sideOf(2);
    m->getPlayerRef(3)->st.ballDistSq = 0x20000;
    m->getPlayerRef(4)->st.ballDistSq = 0x10000;
    m->getPlayerRef(5)->st.ballDistSq = 0x3FFFF;
    m->getPlayerRef(6)->st.ballDistSq = 0x40000;  // exactly 2 m: not taken
    m->getPlayerRef(7)->st.ballDistSq = 0x100;    // the lead ball player
    m->getPlayerRef(8)->st.ballDistSq = 0x200;
    m->getPlayerRef(8)->st.active = 0;            // off the pitch
    m->cursors->ballPlayerPair(side)[0] = 7;
    gameAiFindCloseSupport(2);
    EXPECT_EQ(gameAiCloseSupportSlot(side, 0), 4);
    EXPECT_EQ(gameAiCloseSupportSlot(side, 1), 3);
    // Ties keep the player found first; a third nearer player pushes the
    // first into second place.
    m->getPlayerRef(3)->st.ballDistSq = 0x10000;
    gameAiFindCloseSupport(2);
    EXPECT_EQ(gameAiCloseSupportSlot(side, 0), 3);
    EXPECT_EQ(gameAiCloseSupportSlot(side, 1), 4);
    // Nobody within 2 m: both entries none.
    for (std::uint32_t slot = 2; slot <= 11; ++slot)
        m->getPlayerRef(slot)->st.ballDistSq = 0x40000;
    gameAiFindCloseSupport(2);
    EXPECT_EQ(gameAiCloseSupportSlot(side, 0), 255);
    EXPECT_EQ(gameAiCloseSupportSlot(side, 1), 255);
    // The other side's pair is its own; bad sides and indices read none.
    m->getPlayerRef(15)->st.ballDistSq = 0x100;
    gameAiFindCloseSupport(13);
    EXPECT_EQ(gameAiCloseSupportSlot(sideOf(13), 0), 15);
    EXPECT_EQ(gameAiCloseSupportSlot(2, 0), 255);
    EXPECT_EQ(gameAiCloseSupportSlot(0, 2), 255);
}

TEST_F(AiControl, WhoMustThinkThisFrame)
{
    game::TeamPlayer* p = squad(6);
    game::Player* q = p;
    p->st.pos[0] = 1000.0f;
    p->st.pos[2] = 0.0f;
    offTurn(6);
    EXPECT_EQ(plAiNeedsThink(q), 0);
    EXPECT_FALSE(gamePlayerIsLeadOrTaker(q));
    EXPECT_EQ(q->controlMode(), 11) << "nothing to do: the last stick word is kept";

    // His staggered frame: once in N frames by his slot.
    plShared().frameCounter = static_cast<std::int32_t>(6 + gameAiStepFrames(22));
    EXPECT_EQ(plAiNeedsThink(q), 1);
    EXPECT_EQ(q->controlMode(), 10);
    offTurn(6);

    // A behaviour flag, a pending order of his own (another's does not count).
    p->aiRecord.setFlagWord(4);
    EXPECT_EQ(plAiNeedsThink(q), 1);
    p->aiRecord.setFlagWord(0);
    gameAiTeam* team = m->teamWork[sideOf(6)];
    ASSERT_NE(team, nullptr);
    team->playerOrders[3].code = 15;
    team->playerOrders[3].slot = 7;
    EXPECT_EQ(plAiOrderFirstCode(q), 0);
    EXPECT_EQ(plAiNeedsThink(q), 0);
    team->playerOrders[5].code = 12;
    team->playerOrders[5].slot = 6;
    team->playerOrders[9].code = 17;
    team->playerOrders[9].slot = 6;
    EXPECT_EQ(plAiOrderFirstCode(q), 12) << "the first in index order";
    EXPECT_EQ(plAiNeedsThink(q), 1);
    team->playerOrders[5] = gameAiPlayerOrder{};
    team->playerOrders[9] = gameAiPlayerOrder{};

    // Running (action 7): the entry sub-state, and arriving within 1 m
    // squared plus his arrival allowance while still moving.
    q->setAction(7, 0);
    EXPECT_EQ(plAiNeedsThink(q), 1);
    q->setAction(7, 5);
    q->st.targetX = 1000.0f + 255.0f;
    q->st.targetZ = 0.0f;
    q->st.speed = 2000;
    q->st.actionWork[4] = 0;
    EXPECT_EQ(plAiNeedsThink(q), 1) << "255 away: within 256";
    q->st.targetX = 1000.0f + 256.0f;
    EXPECT_EQ(plAiNeedsThink(q), 0) << "exactly 256 away is not below";
    q->st.actionWork[4] = 1000;
    EXPECT_EQ(plAiNeedsThink(q), 1) << "the allowance widens the radius";
    q->st.speed = 0;
    EXPECT_EQ(plAiNeedsThink(q), 0) << "standing still is not arriving";
    q->setAction(0, 0);

    // His side's ball players and close-support pair are always driven.
    const std::uint8_t side = sideOf(6);
    for (int which = 0; which < 2; ++which) {
        m->cursors->ballPlayerPair(side)[which] = 6;
        EXPECT_TRUE(gamePlayerIsLeadOrTaker(q)) << which;
        EXPECT_EQ(q->controlMode(), 10);
        m->cursors->ballPlayerPair(side)[which] = 255;
    }
    q->st.ballDistSq = 0x100;
    gameAiFindCloseSupport(sideOf(6) == sideOf(2) ? 2 : 13);
    ASSERT_EQ(gameAiCloseSupportSlot(side, 0), 6);
    EXPECT_TRUE(gamePlayerIsLeadOrTaker(q));
    EXPECT_EQ(q->controlMode(), 10);
    EXPECT_FALSE(gamePlayerIsLeadOrTaker(m->getPlayerRef(sideOf(6) == sideOf(2) ? 13 : 2)));
}

TEST_F(AiControl, BehaviourSettersAndTheOwnSetPiece)
{
    game::TeamPlayer* p = squad(9);
    p->aiRecord.behaviour = 8;
    p->aiRecord.subStep = 3;
    p->aiRecord.setFlagWord(0x10);
    plAiChangeBehaviour(p, 8);
    EXPECT_EQ(p->aiRecord.subStep, 3) << "the same behaviour runs on";
    EXPECT_EQ(p->aiRecord.flagWord(), 0x10u);
    plAiChangeBehaviour(p, 37);
    EXPECT_EQ(p->aiRecord.behaviour, 37);
    EXPECT_EQ(p->aiRecord.subStep, 0);
    EXPECT_EQ(p->aiRecord.flagWord(), 0x11u) << "the changed bit joins the others";
    p->aiRecord.subStep = 4;
    plAiSetBehaviour(p, 37);
    EXPECT_EQ(p->aiRecord.subStep, 0) << "set always restarts it";
    // The flag word sits at byte 68 of the block, little-endian.
    EXPECT_EQ(p->aiRecord.rest[12], 0x11);
    EXPECT_EQ(p->aiRecord.rest[13], 0);

    // Own set piece: behaviour 1 or 2 while his side attacks.
    const std::uint8_t side = sideOf(9);
    for (std::uint8_t b : {1, 2, 3}) {
        p->aiRecord.behaviour = b;
        s->gameSideLostBall[side] = 0;
        EXPECT_EQ(plAiInOwnSetPiece(p), b != 3) << int(b);
        s->gameSideLostBall[side] = 1;
        EXPECT_FALSE(plAiInOwnSetPiece(p)) << int(b);
    }
}

TEST_F(AiControl, BallBusy)
{
    game::Player* p = m->getPlayerRef(10);
    struct Case {
        std::uint8_t action;
        bool busy;
    } cases[] = {{2, true},  {5, true},  {6, true},  {11, true}, {14, true}, {19, true},
                 {25, true}, {64, true}, {0, false}, {7, false}, {1, false}, {24, false}};
    for (const Case& c : cases) {
        p->st.action = c.action;
        EXPECT_EQ(plAiBallBusy(p), c.busy) << int(c.action);
    }
    // Action 1 is busy while he owns a tactic entry.
    gameAiTeam* team = m->teamWork[sideOf(10)];
    team->tacticEntries[4].type = 5;
    team->tacticEntries[4].ownerSlot = 10;
    p->st.action = 1;
    EXPECT_EQ(gameAiPlayerEntryType(p), 5);
    EXPECT_TRUE(plAiBallBusy(p));
    team->tacticEntries[4] = gameAiTacticEntry{};
    // In possession only the holder is busy, whatever his action.
    p->st.action = 7;
    s->ballControllerId = p->st.playerId;
    EXPECT_TRUE(plAiBallBusy(p));
    p->st.action = 2;
    s->ballControllerId = m->getPlayerRef(11)->st.playerId;
    EXPECT_FALSE(plAiBallBusy(p));
    // A player a controller holds is never busy for the computer.
    s->ballControllerId = p->st.playerId;
    p->st.controlKind = 0;
    EXPECT_FALSE(plAiBallBusy(p));
    // Low and central: in possession, or a low ball that hardly rises.
    EXPECT_TRUE(gameAiBallLowCentral());
    s->ballControllerId = 0xFF;
    m->ball->pathY[0] = -100.0f;
    m->ball->vspeed = -3007.0f;
    EXPECT_TRUE(gameAiBallLowCentral());
    m->ball->vspeed = 3008.0f;
    EXPECT_FALSE(gameAiBallLowCentral());
    m->ball->vspeed = 0.0f;
    m->ball->pathY[0] = -256.0f;
    EXPECT_FALSE(gameAiBallLowCentral());
}

TEST_F(AiControl, KeeperControlSource)
{
    game::TeamPlayer* k = squad(12);
    game::Player* keeper = k;
    const std::uint8_t side = sideOf(12);
    auto source = [&] {
        std::int32_t answer = -1;
        keeper->keeperControlSource(&answer);
        return answer;
    };
    // Nothing special: the keeper's own chain with behaviour 37.
    EXPECT_EQ(source(), 0);
    // A cursor holds him and a pad drives him.
    m->cursors->cursor[2].held = 12;
    keeper->st.controlKind = 0;
    EXPECT_EQ(source(), 4);
    m->cursors->cursor[2].held = 0;
    EXPECT_EQ(source(), 0) << "a pad keeper without a cursor";
    // The computer's keeper busy with the ball, unless he holds it in his
    // hands.
    keeper->st.controlKind = 2;
    s->ballControllerId = keeper->st.playerId;
    EXPECT_EQ(source(), 2);
    s->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    EXPECT_EQ(source(), 0);
    s->status.setByte(game::MatchStatus::kKeeperHolds, 0);
    s->ballControllerId = 0xFF;
    // A corner with his restart role 253 while play is stopped.
    const std::uint8_t phase = m->phase;
    m->phase = 1;
    ASSERT_FALSE(gameIsPlayOn());
    s->restartType = 3;
    k->aiRecord.restartRole() = 253;
    EXPECT_EQ(source(), 1);
    s->restartType = 2;
    EXPECT_EQ(source(), 0) << "a throw-in";
    m->phase = phase;
    s->restartType = 3;
    if (gameIsPlayOn()) {
        EXPECT_EQ(source(), 0) << "play on";
    }
    k->aiRecord.restartRole() = 0;
    s->restartType = 0;
    // Running in his own set piece.
    keeper->st.action = 7;
    k->aiRecord.behaviour = 2;
    s->gameSideLostBall[side] = 0;
    EXPECT_EQ(source(), 1);
    keeper->st.action = 163;
    EXPECT_EQ(source(), 1);
    k->aiRecord.behaviour = 0;
    keeper->st.action = 0;
    // His side's first ball player: the team-AI steps, or in the chase
    // action (27) the computer think.
    m->cursors->ballPlayerPair(side)[0] = 12;
    EXPECT_EQ(source(), 3);
    keeper->st.action = 27;
    // Chasing while well away from the ball: not busy with it.
    keeper->st.ballDist = 4000;
    EXPECT_EQ(source(), 1);
    keeper->st.controlKind = 0;
    EXPECT_EQ(source(), 3);
    keeper->st.controlKind = 2;
    keeper->st.action = 0;
    m->cursors->ballPlayerPair(side)[0] = 255;
    // A network match replaying a held input.
    m->network = 1;
    keeper->st.inputHoldTime = 3;
    keeper->st.workInt = 4000;
    EXPECT_EQ(source(), 5);
    keeper->st.workInt = 255;
    EXPECT_EQ(source(), 0);
    keeper->st.workInt = 4000;
    keeper->st.inputHoldTime = 0;
    EXPECT_EQ(source(), 0);
    m->network = 0;
}

}  // namespace

// The freeze: a computer player who must think stops thinking (mode 11)
// only while the match is paused (the clock record's pause flag), never
// because play is running (its stop flag is 1 exactly then). In match mode
// 7 the pause flag counts only with mode byte B 2.
TEST_F(AiControl, OnlyThePauseFreezesAThinkingPlayer)
{
    game::Player* q = squad(6);
    m->cursors->ballPlayerPair(sideOf(6))[0] = 6;  // always driven
    struct Case {
        std::uint8_t stop, pause, mode, modeB;
        std::int32_t controlMode;
    } cases[] = {
        {1, 0, 0, 0, 10},  // play running: he thinks
        {0, 0, 0, 0, 10},  // play stopped for a restart: he still thinks
        {1, 1, 0, 0, 11},  // paused
        {0, 1, 0, 0, 11},
        {1, 1, 7, 0, 10},  // mode 7: the pause counts only with B 2
        {1, 1, 7, 1, 10},
        {1, 1, 7, 2, 11},
    };
    const std::uint8_t mode = m->state.status.byte(0), modeB = m->state.status.byte(1);
    for (const Case& c : cases) {
        m->state.clock.stopFlag = c.stop;
        m->state.clock.pauseFlag = c.pause;
        m->state.status.setByte(0, c.mode);
        m->state.status.setByte(1, c.modeB);
        EXPECT_EQ(q->controlMode(), c.controlMode)
            << int(c.stop) << " " << int(c.pause) << " " << int(c.mode) << " " << int(c.modeB);
    }
    m->state.status.setByte(0, mode);
    m->state.status.setByte(1, modeB);
    m->state.clock.pauseFlag = 0;
}

// The orders given in open play end with it: the restart set-up's player AI
// reset clears every order of both sides (a ten-second forward run would
// otherwise carry its player past his restart place).
TEST_F(AiControl, TheRestartResetClearsEveryOrder)
{
    game::Player* a = squad(6);
    game::Player* b = squad(17);
    m->teamWork[sideOf(6)]->playerOrders[2].code = 4;
    m->teamWork[sideOf(6)]->playerOrders[2].slot = 6;
    m->teamWork[sideOf(17)]->playerOrders[7].code = 15;
    m->teamWork[sideOf(17)]->playerOrders[7].slot = 17;
    ASSERT_EQ(plAiOrderFirstCode(a), 4);
    ASSERT_EQ(plAiOrderFirstCode(b), 15);
    plAiRestartReset();
    EXPECT_EQ(plAiOrderFirstCode(a), 0);
    EXPECT_EQ(plAiOrderFirstCode(b), 0);
}
