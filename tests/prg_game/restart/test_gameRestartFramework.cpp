// What every restart shares: who may walk to his dead-ball place, the
// dead-ball walk, the players let go once a placement stands, the camera
// mode of a restart, the parked players and each side's ball players.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Each test puts a started match into a chosen restart state by hand, calls one restart step
// directly and reads the result back from the players, cursors, camera or restart record. SetUp
// first detaches every cursor, so a pad or the computer holds a player only where a test says so.
// stopPlay and holdByPad write the stoppage and the pad links the steps read. The tests run no
// frames between calls, so what changes comes from the step called, and a second call in a test
// works on what the first one left.
class RestartFramework : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the match's manager is used.
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->cursors, nullptr);
        // Slots run from 1 to 22, so 255 holds nobody; controller 8 stands for a cursor no pad
        // drives, as against pad 0 in holdByPad.
        for (gameCursor& c : m->cursors->cursor) {
            c.held = 255;
            c.controller = 8;
        }
    }
    // A stoppage: play is off, the dead-ball phase runs.
    void stopPlay(std::uint8_t kind)
    {
        ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
        ms->status.setByte(game::MatchStatus::kStoppageReason, 3);
        ms->restartKind = kind;
        m->phase = 3;
    }
    // A person's pad holds the player.
    void holdByPad(int cursor, const game::Player* p)
    {
        // The cursor keeps the player's slot, not his playerId, which is what the restart taker is
        // set by. Writing held alone would leave controller at 8 and the player with the computer.
        m->cursors->cursor[cursor].held = p->st.slot;
        m->cursors->cursor[cursor].controller = 0;
        m->cursors->cursor[cursor].side = p->st.side;
    }
    game::Player* player(std::uint32_t n)
    {
        // ASSERT_NE works only in a function returning void, so a missing player is recorded as a
        // failure here and the pointer is returned all the same.
        game::Player* p = m->getPlayerRef(n);
        EXPECT_NE(p, nullptr);
        return p;
    }
    game::Manager* m = nullptr;
};

TEST_F(RestartFramework, TakingPartNeedsDataPresenceAndNoExclusion)
{
    game::Player* p = player(4);
    ASSERT_NE(p->data, nullptr);
    struct Case {
        // Either of the first two bytes is enough to take part, and either of the last two
        // overrules both: 0,1,0,0 takes part, while 1,1,0,1 does not.
        std::uint8_t inPlay, available, excluded, out;
        bool takesPart;
    } cases[] = {
        {1, 0, 0, 0, true},  {0, 1, 0, 0, true},  {0, 0, 0, 0, false},
        {1, 1, 1, 0, false}, {1, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        p->data->setByte(game::SquadEntry::kInPlay, c.inPlay);
        p->data->setByte(game::SquadEntry::kAvailable, c.available);
        p->data->setByte(game::SquadEntry::kLeavingA, c.excluded);
        p->data->setByte(game::SquadEntry::kLeavingB, c.out);
        EXPECT_EQ(p->checkDataState(), c.takesPart)
            << int(c.inPlay) << int(c.available) << int(c.excluded) << int(c.out);
    }
}

TEST_F(RestartFramework, WhoMayWalkToHisPlaceNow)
{
    stopPlay(2);
    game::Player* p = player(6);
    // Motion, height, speed and facing begin at values that do not hold him back, so the first row
    // answers 1 and each refusal below comes from what its row changes.
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    p->st.pos[1] = 0.0f;
    p->st.speed = 0;
    p->st.facing = p->st.moveDir = 0x1000;
    // The kind counts together with the action: the ready stand 130 is let go at kind 2 but not at
    // kind 5. Height is negative upwards, so -40 is a player off the ground.
    struct Case {
        const char* what;
        std::uint8_t action;
        std::uint8_t kind;
        std::int32_t speed;
        float height;
        std::int32_t want;
    } cases[] = {
        {"standing in the waiting action", 7, 2, 0, 0.0f, 1},
        {"a challenge goes on", 2, 2, 0, 0.0f, 0},
        {"off the pitch", 255, 2, 0, 0.0f, 0},
        {"a keeper's action", 140, 2, 0, 0.0f, 0},
        {"the keeper's ready stand at an offside free kick", 130, 5, 0, 0.0f, 0},
        {"the keeper's ready stand at a throw-in", 130, 2, 0, 0.0f, 1},
        {"still running out of action 24", 24, 2, 1200, 0.0f, 0},
        {"in the air", 7, 2, 0, -40.0f, 0},
    };
    for (const Case& c : cases) {
        p->setAction(c.action, 0);
        ms->restartKind = c.kind;
        // Speed and height are written on every pass; otherwise the 1200 of the running row would
        // carry over into the row after it.
        p->st.speed = c.speed;
        p->st.pos[1] = c.height;
        // The match's own answer: the cut-scene manager's override may
        // answer 2 for a player its scene takes over.
        EXPECT_EQ(m->game::Manager::classifyForScene(p), c.want) << c.what;
    }
    // Open play: nobody is walked anywhere.
    p->setAction(7, 0);
    // The last row left him at height -40, which alone gives 0. Back on the ground he matches the
    // first row, which answered 1, so the 0 below comes from open play.
    p->st.speed = 0;
    p->st.pos[1] = 0.0f;
    ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
    m->phase = 0;
    // Naming the class in the call goes round virtual dispatch, so an override in the running
    // manager is not asked.
    EXPECT_EQ(m->game::Manager::classifyForScene(p), 0);
}

TEST_F(RestartFramework, TheDeadBallWalkSendsEachPlayerOnce)
{
    stopPlay(2);  // a throw-in
    game::Player* kicker = player(3);   // still in the kick-off action
    game::Player* runner = player(5);   // sent already, chasing the ball
    game::Player* waiting = player(8);  // sent already, arrived and waiting
    game::Player* fresh = player(15);   // not sent yet, standing
    for (game::Player* p : {kicker, runner, waiting, fresh}) {
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->st.pos[1] = 0.0f;
        p->st.speed = 0;
        p->restartMark = 0;
    }
    // waiting and fresh share action 7 and differ in restartMark, so the mark decides who is still
    // to be sent. runner shows that a marked player in another action is sent again, from
    // sub-state 0.
    kicker->setAction(43, 17);
    runner->setAction(27, 3);
    runner->restartMark = 1;
    waiting->setAction(7, 0);
    waiting->restartMark = 1;
    fresh->setAction(7, 5);
    // A player the cut-scene takes over (class 2) walks in by its walk to a
    // restart (71), the others by the plain walk.
    const std::uint8_t freshWalk = m->classifyForScene(fresh) == 2 ? 71 : 253;
    gameDeadBallStep(m);
    EXPECT_EQ(kicker->st.action, 253) << "a taker of another kind of restart stands down";
    EXPECT_EQ(kicker->restartMark, 1);
    EXPECT_EQ(runner->st.action, 253);
    EXPECT_EQ(runner->st.subState, 0);
    EXPECT_EQ(waiting->st.action, 7) << "arrived players are left waiting";
    EXPECT_EQ(fresh->st.action, freshWalk);
    EXPECT_EQ(fresh->restartMark, 1);
    // The next frame leaves the walkers walking.
    fresh->setAction(253, 5);
    gameDeadBallStep(m);
    // Being sent afresh begins at sub-state 0, as it did for runner, so a surviving 5 shows the
    // walk was not started over.
    EXPECT_EQ(fresh->st.subState, 5);
}

TEST_F(RestartFramework, AfterTheKickOffPlacementPadPlayersAreLetGo)
{
    ms->restartKind = 7;
    game::Player* taker = player(20);
    game::Player* partner = player(19);
    game::Player* mate = player(17);
    game::Player* other = player(16);   // held by the computer
    game::Player* keeper = player(12);
    gameSetRestartTaker(0, taker->st.playerId);
    gameSetRestartTaker(1, partner->st.playerId);
    // All five start in action 43, so any other action afterwards means the player was let go.
    for (game::Player* p : {taker, partner, mate, other, keeper}) {
        p->setAction(43, 0);
        ASSERT_NE(p->data, nullptr);
        p->data->setByte(game::SquadEntry::kLeavingB, 0);
    }
    holdByPad(0, taker);
    holdByPad(1, partner);
    holdByPad(2, mate);
    holdByPad(3, keeper);
    // Only held is set; controller stays 8 from SetUp, which makes this the computer's player.
    m->cursors->cursor[4].held = other->st.slot;
    gameReleasePlayersAfterRestart();
    EXPECT_EQ(mate->st.action, 1);
    // Action 1 with sub-state 48 is the restart walk steered by a pad.
    EXPECT_EQ(mate->st.subState, 48);
    EXPECT_EQ(taker->st.action, 43);
    EXPECT_EQ(partner->st.action, 43);
    EXPECT_EQ(other->st.action, 43) << "the computer's players stay";
    EXPECT_EQ(keeper->st.action, 43) << "a kick-off lets only outfield players go";
    // A corner lets the attacking keeper go into his ready stand; a penalty
    // lets nobody go.
    ms->restartKind = 3;
    // The keeper is number 12, on side 1, so it is that side's flag that is cleared for the
    // corner.
    ms->restart.sideFlags[1] = 0;
    gameReleasePlayersAfterRestart();
    EXPECT_EQ(keeper->st.action, 130);
    // The kick-off call already moved him to action 1, so he goes back to 43 to show that the
    // penalty leaves him there.
    mate->setAction(43, 0);
    ms->restartKind = 4;
    gameReleasePlayersAfterRestart();
    EXPECT_EQ(mate->st.action, 43);
}

TEST_F(RestartFramework, TheCameraModeOfARestart)
{
    ASSERT_NE(m->camera, nullptr);
    game::Player* taker = player(9);
    gameSetRestartTaker(0, taker->st.playerId);
    m->phase = 7;
    struct Case {
        std::uint8_t kind;
        bool takerByPad;
        std::int32_t mode;
    } cases[] = {
        {7, false, 5}, {2, false, 2}, {1, false, 2}, {1, true, 7}, {3, true, 8}, {6, true, 9},
        {4, true, 20}, {4, false, 19},
    };
    // The cursors are emptied on each pass, or a pad given to the taker in one row would still
    // hold him in the next. Kind 1 shows the difference: mode 2 without a pad, 7 with one.
    for (const Case& c : cases) {
        for (gameCursor& k : m->cursors->cursor) {
            k.held = 255;
            k.controller = 8;
        }
        if (c.takerByPad)
            holdByPad(0, taker);
        ms->restartKind = c.kind;
        gameSetRestartCamera(m);
        EXPECT_EQ(m->camera->getMode(), c.mode) << "kind " << int(c.kind);
    }
    // While the dead-ball phase runs the camera follows play.
    m->phase = 3;
    ms->restartKind = 7;
    // Kind 7 without a pad gave mode 5 in phase 7; only the phase differs now, so the 2 comes from
    // the dead-ball phase.
    gameSetRestartCamera(m);
    EXPECT_EQ(m->camera->getMode(), 2);
}

TEST_F(RestartFramework, ParkedPlayersStandAtTheirTargets)
{
    game::Player* parked = player(10);
    game::Player* onPitch = player(11);
    // The parked player has both the far-off x and action 255; onPitch has neither and must keep
    // his action.
    parked->st.pos[0] = 32767.0f;
    parked->st.targetX = -2000.0f;
    parked->st.targetZ = 1500.0f;
    parked->st.speed = 3000;
    parked->setAction(255, 0);
    onPitch->st.pos[0] = 100.0f;
    onPitch->setAction(27, 0);
    gameStandDeadBallPlayers();
    EXPECT_FLOAT_EQ(parked->st.pos[0], -2000.0f);
    EXPECT_FLOAT_EQ(parked->st.pos[2], 1500.0f);
    EXPECT_EQ(parked->st.speed, 0);
    EXPECT_EQ(parked->st.action, 7);
    EXPECT_EQ(parked->anime->f.motionId, 447);
    EXPECT_EQ(onPitch->st.action, 27);
}

TEST_F(RestartFramework, TheOtherSidesBallPlayersAreTheNearestAheadTiesToTheLater)
{
    for (std::uint32_t n = 13; n <= 22; ++n) {
        game::Player* p = player(n);
        p->st.pos[0] = 8000.0f;
        // The line starts at z 6500 for number 13, over 10000 from the point, so none of these can
        // come before the three moved in below.
        p->st.pos[2] = static_cast<float>(n) * 500.0f;
        p->st.vel[0] = p->st.vel[2] = 0.0f;
        p->setAction(7, 0);
    }
    // Two equally near the point, one nearer by his run.
    player(14)->st.pos[0] = 1000.0f;
    player(14)->st.pos[2] = 0.0f;
    player(18)->st.pos[0] = -1000.0f;
    player(18)->st.pos[2] = 0.0f;
    player(21)->st.pos[0] = 1200.0f;
    player(21)->st.pos[2] = 0.0f;
    player(21)->st.vel[0] = -50.0f;  // 16 frames ahead: x 400
    gamePickRestartBallPlayers(0.0f, 0.0f);
    // Standing, 21 would be third at 1200; his run brings him 16 * 50 = 800 closer, to 400, ahead
    // of both at 1000.
    EXPECT_EQ(ms->restart.ballPlayers[1][0], 21);
    EXPECT_EQ(ms->restart.ballPlayers[1][1], 18) << "of two at 1000 the later slot";
    // A player throwing in is not a ball player.
    player(21)->setAction(44, 0);
    gamePickRestartBallPlayers(0.0f, 0.0f);
    // With 21 left out the two tied players fill both places, so the tie settles only their order.
    EXPECT_EQ(ms->restart.ballPlayers[1][0], 18);
    EXPECT_EQ(ms->restart.ballPlayers[1][1], 14);
}

}  // namespace

namespace {

TEST_F(RestartFramework, APlacementRecordIsAppliedToEveryActor)
{
    gameEventPlacementRequest r;
    gameBuildTeamEventRequest(&r, m->localPeer);
    r.currentCursor = 2;
    r.cursorSlots[2] = 9;
    r.cursorSlots[3] = 40;  // no such player: nobody held
    game::Player* moved = player(9);
    game::Player* same = player(10);
    moved->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    same->anime->startMotionAt(447, 12.0f, false, 0.0f, 0);
    // The frame is read back after the start, so the later check compares with what the motion
    // really holds. A restart of the motion would lose it.
    const float sameFrame = same->anime->f.frame;
    // Entries are indexed by slot and hold position x and z, target x and z, motion, action and
    // sub-state. Here the position and target differ, so a mix-up of the two would show.
    r.entries[9] = {-3000.0f, 1200.0f, -2900.0f, 1100.0f, 0, 7, 0};
    r.entries[10] = {-1000.0f, -500.0f, -1000.0f, -500.0f, 447, 253, 26};
    // A peer's entry with a position that is no number stays unapplied.
    r.entries[11] = {std::nanf(""), 0.0f, 0.0f, 0.0f, 447, 7, 0};
    // Read before the record is applied. A stored NaN would fail the later comparison too, since
    // it equals nothing.
    const float before11 = player(11)->st.pos[0];
    game::TeamPlayer* squad = teamPlayerOf(player(3));
    ASSERT_NE(squad, nullptr);
    // The step counter, the ball's word and the switch get values the placement has to change, so
    // the checks cannot pass on leftovers.
    squad->restartStep = 5;
    m->ball->restartWord = 9;
    plShared().playerStepSwitch = 0;
    ms->restartType = kRestartThrowIn;
    gameApplyRestartPlacement(m, &r);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(m->cursors->cursor[2].held, 9);
    EXPECT_EQ(m->cursors->cursor[3].held, 255);
    EXPECT_EQ(m->cursors->currentCursor[0], 2);
    EXPECT_FLOAT_EQ(moved->st.pos[0], -3000.0f);
    EXPECT_FLOAT_EQ(moved->st.pos[2], 1200.0f);
    EXPECT_FLOAT_EQ(moved->st.targetX, -2900.0f);
    EXPECT_EQ(moved->anime->f.motionId, 0) << "a different motion starts";
    EXPECT_EQ(moved->st.action, 7);
    EXPECT_EQ(same->anime->f.motionId, 447);
    EXPECT_FLOAT_EQ(same->anime->f.frame, sameFrame) << "the same motion is not restarted";
    EXPECT_EQ(same->st.action, 253);
    EXPECT_EQ(same->st.subState, 26);
    EXPECT_FLOAT_EQ(player(11)->st.pos[0], before11);
    EXPECT_EQ(squad->restartStep, 0u);
    EXPECT_EQ(m->ball->restartWord, 0u);
    EXPECT_EQ(plShared().playerStepSwitch, 1);
    EXPECT_EQ(m->subPhase, 16) << "any restart but a kick-off goes to the ready step";
    ms->restartType = kRestartKickOff;
    // The record is already marked handled, yet applying it again still sets the sub-phase: 16
    // becomes 14 for a kick-off.
    gameApplyRestartPlacement(m, &r);
    EXPECT_EQ(m->subPhase, 14);
}

}  // namespace
