// The defending side's edits of a free kick's wall (add, remove and the
// buttons that ask for them), the goal kick's partner and whether a
// substitution is due, with values worked by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/restart/gameWallEvents.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

class WallEdits : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        taker = m->getPlayerRef(5);
        ASSERT_NE(taker, nullptr);
        gameSetRestartTaker(0, taker->st.playerId);
        ms->restartType = kRestartFreeKick;
        ms->restartKind = 1;
        for (std::uint32_t i = 0; i < kGameWallSlots; ++i)
            gameSetSetPieceByte(kGameWallSlotFirst + i, 255);
        gameSetSetPieceByte(kGameWallSlotFirst + kGameWallSlots, 0x5A);  // the byte after the wall
        wall = gameAiTeamOf(1);
        ASSERT_NE(wall, nullptr);
        wall->wallCount = 0;
        m->subPhase = 4;
    }
    std::uint8_t slot(std::uint32_t i) const { return gameSetPieceByte(kGameWallSlotFirst + i); }
    game::Manager* m = nullptr;
    game::Player* taker = nullptr;
    gameAiTeam* wall = nullptr;
};

TEST_F(WallEdits, AddingTakesTheNextCandidateAndNeverPastTheTenPlaces)
{
    gameAddWallPlayer();
    gameAddWallPlayer();
    // The taker is number 5, so the wall is made of the other side's
    // outfield players 13..22, two different ones.
    EXPECT_EQ(wall->wallCount, 2);
    EXPECT_GE(slot(0), 13);
    EXPECT_LE(slot(0), 22);
    EXPECT_GE(slot(1), 13);
    EXPECT_LE(slot(1), 22);
    EXPECT_NE(slot(0), slot(1));
    EXPECT_EQ(slot(2), 255);
    EXPECT_EQ(m->subPhase, 19) << "the wall forms again after an edit";

    for (int i = 0; i < 12; ++i)
        gameAddWallPlayer();
    EXPECT_LE(wall->wallCount, kGameWallSlots);
    EXPECT_EQ(gameSetPieceByte(kGameWallSlotFirst + kGameWallSlots), 0x5A) << "nothing written past the wall";
    for (std::uint32_t i = 0; i < wall->wallCount; ++i)
        for (std::uint32_t j = i + 1; j < wall->wallCount; ++j)
            EXPECT_NE(slot(i), slot(j)) << "a player stands in the wall once";
}

TEST_F(WallEdits, RemovingTakesTheShortestMemberTheEarlierOnATie)
{
    struct Case {
        std::uint8_t stature[3];  // of numbers 14, 15, 16 (height 148 + stature cm)
        std::uint8_t left[2];     // the wall afterwards
    };
    const Case cases[] = {
        {{32, 22, 22}, {14, 16}},  // 15 and 16 tie at 170 cm: 15 goes
        {{10, 22, 40}, {15, 16}},
        {{40, 40, 5}, {14, 15}},
    };
    std::uint8_t blocks[3][128] = {};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            blocks[i][40] = c.stature[i];
            m->getPlayerRef(14 + i)->abilities = blocks[i];
            gameSetSetPieceByte(kGameWallSlotFirst + i, static_cast<std::uint8_t>(14 + i));
        }
        wall->wallCount = 3;
        m->subPhase = 4;
        gameRemoveWallPlayer();
        EXPECT_EQ(slot(0), c.left[0]);
        EXPECT_EQ(slot(1), c.left[1]);
        EXPECT_EQ(slot(2), 255);
        EXPECT_EQ(wall->wallCount, 2);
        EXPECT_EQ(m->subPhase, 19);
    }

    // Outside a free kick nobody is taken out.
    gameSetSetPieceByte(kGameWallSlotFirst + 2, 16);
    wall->wallCount = 3;
    ms->restartKind = 2;
    gameRemoveWallPlayer();
    EXPECT_EQ(slot(2), 16);
    EXPECT_EQ(wall->wallCount, 3);
}

TEST_F(WallEdits, TheDefendersButtonsAskForAnEditTheTakersForTheQuickStart)
{
    ASSERT_NE(m->cursors, nullptr);
    m->drainEvents();
    m->restartPending = 0;
    ms->restartRequested = 0;
    ms->restart.defendingSide[0] = 0;
    ms->restart.defendingSide[1] = 1;
    game::Player* defender = m->getPlayerRef(14);
    for (auto& c : m->cursors->cursor) {
        c.held = 0;
        c.controller = 255;
    }
    m->cursors->cursor[0].held = 14;
    m->cursors->cursor[0].controller = 0;
    const std::size_t before = m->eventQueue->pending();

    // Removing from an empty wall and pressing without the held button ask
    // for nothing.
    defender->st.stickInput = 0x100;
    defender->st.buttonInput = 0x40;
    gameReadWallInput();
    defender->st.stickInput = 0;
    defender->st.buttonInput = 0x10;
    gameReadWallInput();
    EXPECT_EQ(m->eventQueue->pending(), before);

    // Held 0x100 with 0x10 pressed: the request goes round the queue and
    // the wall grows by one.
    defender->st.stickInput = 0x100;
    gameReadWallInput();
    EXPECT_EQ(m->eventQueue->pending(), before + 1);
    m->drainEvents();
    EXPECT_EQ(wall->wallCount, 1);
    EXPECT_EQ(m->subPhase, 19);

    // The taker's side: 0x800 pressed and 0x400 held near goal start the
    // kick at once (sub-phase 18).
    m->cursors->cursor[0].held = 5;
    m->restartPending = 0;
    taker->st.padIndex = 0;
    taker->st.stickInput = 0x400;
    taker->st.buttonInput = 0x800;
    const float goalX = static_cast<float>(taker->st.attackDir) * 13465.0f;
    m->ball->pos[0] = goalX - static_cast<float>(taker->st.attackDir) * 9000.0f;
    m->ball->pos[2] = 0.0f;
    gameReadWallInput();
    m->drainEvents();
    EXPECT_EQ(m->subPhase, 18);
    // 45 m out it is an ordinary free kick.
    m->restartPending = 0;
    m->subPhase = 4;
    m->ball->pos[0] = goalX - static_cast<float>(taker->st.attackDir) * 11520.0f;
    gameReadWallInput();
    m->drainEvents();
    EXPECT_EQ(m->subPhase, 4);
}

class GoalKickPartner : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ms->restartType = 2;
        ms->restartKind = 6;
        ms->stoppageSpot[0] = -13440.0f;
        ms->stoppageSpot[2] = 500.0f;  // the spot (-12217, 2088)
        gameSetRestartTaker(0, m->getPlayerRef(1)->st.playerId);
        gameSetRestartTaker(1, gameNoneId);
        // Every formation place far away but three, given where they stand
        // on the pitch (the table is turned by the attack direction).
        game::TeamManager* t = m->teams[0];
        const std::int16_t dir = m->getPlayerRef(2)->st.attackDir < 0 ? -1 : 1;
        for (auto& place : t->kickOffPositions) {
            place[0] = static_cast<std::int16_t>(9000 * dir);
            place[1] = 0;
        }
        place(t, 5, -10000, 2000, dir);  // 88² + 2217²
        place(t, 8, -10000, 2176, dir);  // the same
        place(t, 9, -11000, 4000, dir);  // 1912² + 1217²: farther
    }
    static void place(game::TeamManager* t, int number, int x, int z, std::int16_t dir)
    {
        t->kickOffPositions[number - 1][0] = static_cast<std::int16_t>(x * dir);
        t->kickOffPositions[number - 1][1] = static_cast<std::int16_t>(z * dir);
    }
    std::uint8_t partnerNumber()
    {
        std::uint8_t id = gameRestartTaker(1);
        return id == gameNoneId ? 0 : gamePlayerNumberOfId(&id);
    }
    game::Manager* m = nullptr;
};

TEST_F(GoalKickPartner, TheNearestFormationPlaceWinsTheFirstOnATie)
{
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    ASSERT_EQ(x, -12217.0f);
    ASSERT_EQ(z, 2088.0f);
    gamePickGoalKickPartner();
    EXPECT_EQ(partnerNumber(), 5);

    // A player who takes no part is passed over.
    m->getPlayerRef(5)->data->setByte(game::SquadEntry::kLeavingA, 1);
    gamePickGoalKickPartner();
    EXPECT_EQ(partnerNumber(), 8);

    // Nobody taking part leaves the partner as it was.
    for (std::uint32_t n = 2; n <= 11; ++n)
        m->getPlayerRef(n)->data->setByte(game::SquadEntry::kLeavingA, 1);
    gamePickGoalKickPartner();
    EXPECT_EQ(partnerNumber(), 8);
}

TEST_F(GoalKickPartner, TheOtherSidesTakerLooksAmongItsOwnOutfieldPlayers)
{
    gameSetRestartTaker(0, m->getPlayerRef(12)->st.playerId);
    gamePickGoalKickPartner();
    const std::uint8_t n = partnerNumber();
    EXPECT_GE(n, 13);
    EXPECT_LE(n, 22);
}

class SubstitutionDue : public gametest::StartedMatch {};

TEST_F(SubstitutionDue, WhenChangesWaitExceptAtAKickOffWithNoTimeLeft)
{
    game::Manager* m = s.match.manager;
    struct Case {
        std::uint8_t kind;
        std::uint32_t framesLeft;
        std::uint8_t pending;
        std::uint8_t request;
        bool due;
    };
    const Case cases[] = {
        {6, 0, 0, 0, false}, {6, 0, 1, 0, true},  {6, 0, 0, 1, true},
        {7, 100, 1, 0, true}, {7, 0, 1, 1, false}, {7, 100, 0, 0, false},
    };
    for (const Case& c : cases) {
        ms->restartKind = c.kind;
        ms->status.timer.remainingFrames = c.framesLeft;
        m->teams[1]->subsPending = c.pending;
        ms->restart.substitutionRequest = c.request;
        EXPECT_EQ(gameSubstitutionCheck(m), c.due) << int(c.kind) << " " << c.framesLeft;
    }
    m->teams[1]->subsPending = 0;
}

class LinesmanSignals : public gametest::StartedMatch {};

TEST_F(LinesmanSignals, TheLinesmanOfTheBallsHalfOrTouchLineSignalsTheStoppage)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->referees, nullptr);
    game::Linesman* const* l = m->referees->linesmen;
    ASSERT_NE(l[0], nullptr);
    ASSERT_NE(l[1], nullptr);
    struct Case {
        std::uint8_t reason, outKind;
        float x, z;  // the ball (out of play) or the foul spot
        int linesman;
        std::uint8_t signal;
    };
    const Case cases[] = {
        {3, 3, 13600.0f, 1000.0f, 1, 4},   // over the goal line: goal kick
        {3, 5, -13600.0f, 1000.0f, 0, 3},  // corner
        {3, 1, 2000.0f, -8800.0f, 0, 2},   // over the touch line at negative z
        {3, 2, -2000.0f, 8800.0f, 1, 1},
        {4, 0, 0.0f, 0.0f, -1, 0},         // a foul in the middle: nobody
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 2; ++i) {
            l[i]->signalKind = 0;
            l[i]->body->st.subState = 0;
        }
        ms->status.setByte(game::MatchStatus::kStoppageReason, c.reason);
        ms->outKind = c.outKind;
        m->ball->pos[0] = c.x;
        m->ball->pos[2] = c.z;
        ms->stoppageSpot[0] = c.x;
        ms->stoppageSpot[2] = c.z;
        gameLinesmanStoppageSignal(m);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(l[i]->signalKind, i == c.linesman ? c.signal : 0)
                << int(c.reason) << "/" << int(c.outKind) << " linesman " << i;
    }
}

}  // namespace

namespace {

class SetPieceTakerPick : public gametest::StartedMatch {};

TEST_F(SetPieceTakerPick, TheDesignatedTakerWhileHeIsAvailableElseAStarterInHisPlace)
{
    game::Manager* m = s.match.manager;
    game::TeamManager* t = m->teams[0];
    ASSERT_NE(t, nullptr);
    const std::uint8_t designated = t->order[4];
    t->setPieceTakers[1] = designated;
    EXPECT_EQ(datmanPickSetPieceTaker(t, 1), designated);

    // Out of the match: one of the other available starters takes it.
    t->squad[designated].setByte(16, 1);
    const std::uint8_t other = datmanPickSetPieceTaker(t, 1);
    EXPECT_NE(other, designated);
    bool starter = false;
    for (int p = 0; p < 11; ++p)
        starter = starter || t->order[p] == other;
    EXPECT_TRUE(starter);
    EXPECT_EQ(t->squad[other].byte(16), 0);
    t->squad[designated].setByte(16, 0);

    // A class past the six has no taker.
    EXPECT_EQ(datmanPickSetPieceTaker(t, 6), 255);
}

}  // namespace
