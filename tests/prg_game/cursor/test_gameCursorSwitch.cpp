// The cursors' step: which player a switch takes in the situations of play
// (ball ahead, ball behind, a pass in flight, a set piece), the switch
// button, the forced switch and the automatic follow; and the re-seating
// after the controllers changed.
#include <gtest/gtest.h>

#include <initializer_list>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace {

struct Placed {
    std::uint8_t number;
    float x, z;
    std::uint8_t action = 1;
};

class CursorStep : public ::testing::Test {
public:
    // The situations of the switching table.
    void ballAheadDefending();
    void ballBehindDefending();
    void ballAheadAttacking();
    void passInFlightAttacking();
    void freeKickAttacking();
    void throwInDefending();

protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        cm = m->cursors;
        ASSERT_NE(cm, nullptr);
        s = &m->state;
        reset();
    }
    // No cursor in use, nobody on the scene, a loose ball at the centre.
    void reset()
    {
        for (int i = 0; i < 8; ++i) {
            gameCursor& c = cm->cursor[i];
            c.controller = c.side = c.next = 255;
            c.mode = 3;
            c.held = 255;
            c.keeperSwitch = 0;
            c.request = c.requestTimer = c.holdTimer = 0;
            c.prevController = c.prevSide = c.prevHeld = 255;
            c.prevMode = 0;
        }
        for (int side = 0; side < 2; ++side)
            for (int n = 0; n < 11; ++n) {
                cm->lockTimer[side][n] = 0;
                cm->lastCursor[side][n] = 255;
            }
        cm->switchCount[0] = cm->switchCount[1] = 0;
        cm->keyPad[0] = cm->keyPad[1] = 255;
        for (auto& record : s->padRecords)
            for (std::uint32_t& w : record)
                w = 0;
        s->restartKind = 0;
        s->restartType = 0;
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        s->status.data[game::MatchStatus::kRestartTakers] = 0xFF;
        s->status.data[game::MatchStatus::kRestartTakers + 1] = 0xFF;
        s->clock.stepCount = 0;
        // Everybody off the scene: each case places the players it needs.
        for (std::uint8_t n = 1; n <= 22; ++n) {
            game::Player* p = player(n);
            p->st.active = 0;
            p->st.action = 1;
            p->st.subState = 0;
            p->st.attackDir = static_cast<std::int16_t>(n <= 11 ? 1 : -1);
            p->st.controlKind = 0;
            p->st.pos[0] = p->st.pos[2] = 0.0f;
            p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
        }
        looseBall(0.0f, 0.0f);
    }
    game::Player* player(std::uint8_t n) { return m->getPlayerRef(n); }
    void person(int i, std::uint8_t side, std::uint8_t mode, std::uint8_t held, std::uint8_t controller)
    {
        gameCursor& c = cm->cursor[i];
        c.controller = controller;
        c.side = side;
        c.mode = mode;
        c.held = held;
        cm->relink();
        cm->updateCurrentCursors();
    }
    void place(std::initializer_list<Placed> list)
    {
        for (const Placed& e : list) {
            game::Player* p = player(e.number);
            p->st.active = 1;
            p->st.action = e.action;
            p->st.pos[0] = e.x;
            p->st.pos[2] = e.z;
        }
    }
    // A ball lying at the point, nobody's, nothing in the air.
    void looseBall(float x, float z)
    {
        game::Ball* b = m->ball;
        b->pos[0] = x;
        b->pos[2] = z;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x;
            b->pathZ[i] = z;
        }
        b->touchKind = 0;
        b->pathLength = 0;
        b->landingMarkerOn = 0;
        b->targetFrame = 255;
        s->ballLandingPoint[0] = 32767;
        s->ballControllerId = s->ballHolderId = 0xFF;
        s->gameToucherLog[0] = 0;
    }
    // The ball at a player's feet.
    void ballWith(std::uint8_t number, float x, float z)
    {
        looseBall(x, z);
        s->ballControllerId = s->ballHolderId = player(number)->st.playerId;
        s->gameToucherLog[0] = number;
    }
    // A pass by `passer` in the air toward the point.
    void passInFlight(std::uint8_t passer, float fromX, float fromZ, float toX, float toZ)
    {
        looseBall(fromX, fromZ);
        m->ball->touchKind = 1;
        m->ball->pathLength = 40;
        m->ball->landingMarkerOn = 1;
        s->ballLandingPoint[0] = static_cast<std::int32_t>(toX);
        s->ballLandingPoint[1] = static_cast<std::int32_t>(toZ);
        s->gameToucherLog[0] = passer;
    }
    void takers(std::uint8_t first)
    {
        s->status.data[game::MatchStatus::kRestartTakers] = player(first)->st.playerId;
    }
    // One step that serves cursor 0 (and the others of even index).
    void stepEven()
    {
        s->clock.stepCount = 2;
        cm->update();
    }

    gametest::Match match;
    game::Manager* m = nullptr;
    game::CursorManager* cm = nullptr;
    game::MatchState* s = nullptr;
};

// The switch asked for by the action code or the button: who gets cursor 0
// (side 0 attacks toward +x) from player 2 in each situation.
TEST_F(CursorStep, SwitchPicksThePlayerTheSituationWants)
{
    struct Case {
        const char* what;
        void (CursorStep::*set)();
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"ball ahead, an opponent has it: the team-mate goal-side of the ball, not the nearer one beyond it",
         &CursorStep::ballAheadDefending, 4},
        {"ball behind, an opponent has it: the covering defender though farther than the one left behind",
         &CursorStep::ballBehindDefending, 5},
        {"ball ahead at a team-mate's feet, two persons on the side: the runner ahead of the ball",
         &CursorStep::ballAheadAttacking, 6},
        {"pass in flight from a team-mate, two persons on the side: the player where it will land",
         &CursorStep::passInFlightAttacking, 3},
        {"set piece, free kick to side 0: the taker is left to his cursor, the nearest other takes it",
         &CursorStep::freeKickAttacking, 3},
        {"set piece, throw-in against side 0: the marker goal-side of the ball", &CursorStep::throwInDefending, 7},
    };
    for (const Case& c : cases) {
        reset();
        (this->*c.set)();
        cm->request(player(2), 2);
        ASSERT_EQ(cm->cursor[0].request, 2) << c.what;
        stepEven();
        EXPECT_EQ(cm->cursor[0].held, c.expected) << c.what;
        EXPECT_EQ(cm->cursor[0].request, 0) << c.what;
        EXPECT_EQ(cm->cursor[0].requestTimer, m->state.clock.frames(40)) << c.what;
        // The player left behind cannot be taken straight back by this cursor.
        EXPECT_GE(cm->lockTimer[0][1], 3) << c.what;
        EXPECT_EQ(cm->lastCursor[0][1], 0) << c.what;
    }
}

// Side 0 defends: opponent 15 carries the ball at x 2000, ahead of player 2.
void CursorStep::ballAheadDefending()
{
    person(0, 0, 3, 2, 0);
    place({{2, 0.0f, 0.0f}, {3, 3000.0f, 0.0f}, {4, 1200.0f, 300.0f}, {15, 2050.0f, 0.0f}});
    ballWith(15, 2000.0f, 0.0f);
}

void CursorStep::ballBehindDefending()
{
    person(0, 0, 3, 2, 0);
    place({{2, 0.0f, 0.0f}, {3, -1000.0f, 0.0f}, {5, -3200.0f, 200.0f}, {15, -2050.0f, 0.0f}});
    ballWith(15, -2000.0f, 0.0f);
}

void CursorStep::ballAheadAttacking()
{
    person(0, 0, 3, 2, 0);
    person(1, 0, 3, 9, 1);
    place({{2, -1500.0f, 0.0f}, {9, 0.0f, 0.0f}, {3, -1000.0f, 0.0f}, {6, 1400.0f, 0.0f}});
    ballWith(9, 0.0f, 0.0f);
}

void CursorStep::passInFlightAttacking()
{
    person(0, 0, 3, 2, 0);
    person(1, 0, 3, 9, 1);
    place({{2, -3000.0f, 0.0f}, {9, -2000.0f, 0.0f}, {3, 2600.0f, 300.0f}, {6, 1000.0f, -2000.0f}});
    passInFlight(9, -2000.0f, 0.0f, 3000.0f, 0.0f);
}

void CursorStep::freeKickAttacking()
{
    person(0, 0, 3, 2, 0);
    person(1, 0, 3, 9, 1);
    s->restartKind = 1;
    s->restartType = 4;
    takers(8);
    place({{2, -3000.0f, 0.0f}, {9, 4000.0f, 2000.0f}, {8, 4000.0f, 0.0f}, {3, 3500.0f, -600.0f},
           {6, 2000.0f, -2500.0f}});
    ballWith(8, 4000.0f, 0.0f);
}

void CursorStep::throwInDefending()
{
    person(0, 0, 3, 2, 0);
    s->restartKind = 2;
    s->restartType = 1;
    takers(20);
    place({{2, 2000.0f, 0.0f}, {3, 1700.0f, 8400.0f}, {7, -300.0f, 8000.0f}, {20, 0.0f, 9300.0f, 24}});
    ballWith(20, 0.0f, 9300.0f);
}

// What the player the switch hands over does next: at a restart he waits for
// the kick where his run takes him; in open play a player rising for a
// header or winding up a kick is let off it; with the keeper holding the
// ball he waits.
TEST_F(CursorStep, TheNewPlayerIsToldWhatToDo)
{
    freeKickAttacking();
    game::Player* p3 = player(3);
    p3->st.vel[0] = 10.0f;
    p3->st.vel[2] = -5.0f;
    cm->request(player(2), 2);
    stepEven();
    ASSERT_EQ(cm->cursor[0].held, 3);
    EXPECT_EQ(p3->st.action, 1);
    EXPECT_EQ(p3->st.subState, 0x30);
    const float ahead = m->state.clock.frames(20);
    EXPECT_FLOAT_EQ(p3->st.targetX, 3500.0f + ahead * 10.0f);
    EXPECT_FLOAT_EQ(p3->st.targetZ, -600.0f - ahead * 5.0f);

    struct Case {
        const char* what;
        std::uint8_t action;
        std::uint16_t subState;
        bool keeperHolds;
        std::uint8_t wantAction;
        std::uint16_t wantSub;
    } cases[] = {
        {"action 5 in its 0x80 sub-states", 5, 0x81, false, 27, 0},
        {"action 10, sub-state 1, no dash held", 10, 1, false, 27, 0},
        {"action 40, sub-state 2: left alone", 40, 2, false, 40, 2},
        {"the keeper holds the ball: wait", 4, 0, true, 1, 0x30},
        {"an ordinary action: left alone", 4, 0, false, 4, 0},
    };
    for (const Case& c : cases) {
        reset();
        ballAheadDefending();
        player(4)->st.action = c.action;
        player(4)->st.subState = c.subState;
        s->status.setByte(game::MatchStatus::kKeeperHolds, c.keeperHolds ? 1 : 0);
        cm->request(player(2), 2);
        stepEven();
        ASSERT_EQ(cm->cursor[0].held, 4) << c.what;
        EXPECT_EQ(player(4)->st.action, c.wantAction) << c.what;
        EXPECT_EQ(player(4)->st.subState, c.wantSub) << c.what;
    }
}

// A player a cursor let go of a moment ago is passed over by that cursor,
// not by another; with the extra-step mode the button stays deaf for its
// value.
TEST_F(CursorStep, ReleasedPlayersAreLockedForTheirOwnCursor)
{
    struct Case {
        const char* what;
        std::uint8_t lock, lastCursor;
        std::uint8_t expected;
    } cases[] = {
        {"locked by this cursor: the next best", 5, 0, 3},
        {"locked by another cursor: still taken", 5, 1, 4},
        {"a lock about to end", 2, 0, 4},
    };
    for (const Case& c : cases) {
        reset();
        ballAheadDefending();
        cm->lockTimer[0][3] = static_cast<std::uint8_t>(c.lock + 1);  // the step lowers it first
        cm->lastCursor[0][3] = c.lastCursor;
        s->status.settings.extraStepMode = 2;
        cm->request(player(2), 2);
        stepEven();
        EXPECT_EQ(cm->cursor[0].held, c.expected) << c.what;
        EXPECT_EQ(cm->cursor[0].holdTimer, 2) << c.what;
    }
    s->status.settings.extraStepMode = 0;
}

// A pass in the air: the nearest request takes the player nearest where it
// will land (moving players counted where they will be); the automatic
// follow waits until the ball has come down.
TEST_F(CursorStep, PassInFlight)
{
    person(0, 0, 4, 2, 0);
    place({{2, -4000.0f, 0.0f}, {3, 2900.0f, 1000.0f}, {4, 2400.0f, -1800.0f}, {20, -2000.0f, 0.0f}});
    // Player 4 runs toward the landing point: in eight steps he is nearer
    // than player 3, who stands.
    player(4)->st.vel[0] = 60.0f;
    player(4)->st.vel[2] = 200.0f;
    passInFlight(20, -2000.0f, 0.0f, 3000.0f, 0.0f);
    cm->request(player(2), 0);
    ASSERT_EQ(cm->cursor[0].request, 1);
    stepEven();
    EXPECT_EQ(cm->cursor[0].held, 4);
    EXPECT_EQ(cm->cursor[0].requestTimer, m->state.clock.frames(20));

    // The automatic follow of a mode-4 cursor does nothing while the ball
    // is in the air ...
    cm->cursor[0].held = 2;
    cm->cursor[0].requestTimer = 0;
    cm->cursor[0].request = 0;
    stepEven();
    EXPECT_EQ(cm->cursor[0].held, 2);
    // ... and follows it once it has bounced, loose, far from player 2.
    m->ball->landingMarkerOn = 0;
    cm->cursor[0].requestTimer = 0;
    stepEven();
    EXPECT_EQ(cm->cursor[0].held, 3);
    EXPECT_EQ(cm->cursor[0].holdTimer, m->state.clock.fps / 4);
    EXPECT_EQ(cm->cursor[0].requestTimer, m->state.clock.frames(4));
}

// The automatic follow of the ball (mode 4 follows always, mode 3 only a
// loose ball close by).
TEST_F(CursorStep, AutomaticFollow)
{
    struct Case {
        const char* what;
        std::uint8_t mode;
        std::uint8_t heldAction;
        float heldX;
        std::uint8_t controller;  // 0: a loose ball
        float ballX;
        std::uint8_t expected;
    } cases[] = {
        {"a team-mate gets the ball: the cursor goes to him", 4, 1, -6000.0f, 3, 2000.0f, 3},
        {"loose ball: the nearest team-mate, not the keeper in his own half", 4, 1, -3000.0f, 0, -9000.0f, 4},
        {"the held player within 2 m of the ball keeps the cursor", 4, 1, -3000.0f, 3, -2800.0f, 2},
        {"the held player in a header jump keeps the cursor", 4, 11, -6000.0f, 3, 2000.0f, 2},
        {"mode 3 does not follow a ball at a player's feet", 3, 1, -6000.0f, 3, 2000.0f, 2},
        {"mode 3 does not follow a loose ball more than 1 m from him", 3, 1, -3000.0f, 0, -9000.0f, 2},
    };
    for (const Case& c : cases) {
        reset();
        person(0, 0, c.mode, 2, 0);
        place({{2, c.heldX, 0.0f, c.heldAction}, {1, -9100.0f, 0.0f}, {4, -9800.0f, 500.0f}});
        if (c.controller != 0) {
            place({{c.controller, c.ballX, 0.0f}});
            ballWith(c.controller, c.ballX, 0.0f);
        } else {
            looseBall(c.ballX, 0.0f);
        }
        stepEven();
        EXPECT_EQ(cm->cursor[0].held, c.expected) << c.what;
        // A search that ran delays the next; a mode-3 cursor without a loose
        // ball did not search.
        EXPECT_EQ(cm->cursor[0].requestTimer, c.mode == 4 ? m->state.clock.frames(4) : 0) << c.what;
    }
}

// Only the cursors of the step's parity are served.
TEST_F(CursorStep, CursorsAreServedEveryOtherStep)
{
    person(0, 0, 3, 2, 0);
    place({{2, 0.0f, 0.0f}, {3, 1200.0f, 0.0f}, {15, 2050.0f, 0.0f}});
    ballWith(15, 2000.0f, 0.0f);
    cm->request(player(2), 2);
    s->clock.stepCount = 1;
    cm->update();
    EXPECT_EQ(cm->cursor[0].held, 2);
    EXPECT_EQ(cm->cursor[0].request, 2) << "kept for the next step";
    s->clock.stepCount = 2;
    cm->update();
    EXPECT_EQ(cm->cursor[0].held, 3);
}

// A held player who leaves the pitch area loses the cursor on its next
// service without a button; a mode-1 cursor stays; a restart's taker keeps
// it at the touchline.
TEST_F(CursorStep, ForcedSwitchOffThePitch)
{
    struct Case {
        const char* what;
        std::uint8_t mode;
        std::uint8_t kind;
        bool heldIsTaker;
        float x, z;
        bool forced;
    } cases[] = {
        {"open play beyond the goal line", 3, 0, false, 13600.0f, 0.0f, true},
        {"open play inside", 3, 0, false, 13500.0f, 0.0f, false},
        {"open play beyond the touchline", 2, 0, false, 0.0f, -9250.0f, true},
        {"mode 1 is never forced", 1, 0, false, 13600.0f, 0.0f, false},
        {"throw-in taker at the touchline", 3, 2, true, 0.0f, 9300.0f, false},
        {"another player there at a throw-in", 3, 2, false, 0.0f, 9300.0f, true},
        {"penalty: never", 3, 4, false, 13600.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        reset();
        person(0, 0, c.mode, 2, 0);
        place({{2, c.x, c.z}, {3, 1000.0f, 0.0f}});
        s->restartKind = c.kind;
        takers(c.heldIsTaker ? 2 : 11);
        ballWith(15, 0.0f, 0.0f);
        player(15)->st.active = 1;
        stepEven();
        // A forced request leaves the button deaf for framesTable[12] and is
        // served at the same service.
        if (c.forced) {
            EXPECT_EQ(cm->cursor[0].holdTimer, m->state.clock.frames(12)) << c.what;
            EXPECT_EQ(cm->cursor[0].held, 3) << c.what;
        } else {
            EXPECT_EQ(cm->cursor[0].held, 2) << c.what;
        }
    }
}

// The button: a press asks for a switch; a dribbler close to the ball does
// not switch; the second press is ignored while the hold timer runs.
TEST_F(CursorStep, SwitchButton)
{
    person(0, 0, 3, 2, 0);
    place({{2, 0.0f, 0.0f}, {3, -1200.0f, 0.0f}, {15, 2100.0f, 0.0f}});
    ballWith(2, 100.0f, 0.0f);  // player 2 dribbles
    s->padRecords[0][0] = 0x400;
    s->clock.stepCount = 1;  // cursor 0 is not served: only the button is read
    cm->update();
    EXPECT_EQ(cm->cursor[0].request, 0) << "on the ball, within 2 m: no switch";
    EXPECT_EQ(cm->switchCount[0], 0);

    // He loses it: in an action he cannot be switched away from, a press
    // asks.
    ballWith(15, 2000.0f, 0.0f);
    player(2)->st.action = 7;
    cm->update();
    EXPECT_EQ(cm->cursor[0].request, 2);
    EXPECT_EQ(cm->switchCount[0], 1);
    s->clock.stepCount = 2;
    cm->update();
    EXPECT_EQ(cm->cursor[0].held, 3);
    EXPECT_EQ(cm->switchCount[0], 2) << "the second step's press counts too";

    // The hand-over of a request type 1 makes the button deaf for a quarter
    // of a second.
    cm->request(player(2), 1);
    ASSERT_EQ(cm->cursor[0].held, 2);
    const int q = m->state.clock.fps / 4;
    ASSERT_EQ(cm->cursor[0].holdTimer, q);
    s->clock.stepCount = 3;
    for (int k = 0; k < q; ++k) {
        cm->update();
        EXPECT_EQ(cm->cursor[0].request, 0) << k;
    }
    EXPECT_EQ(cm->cursor[0].holdTimer, 0);
    cm->update();
    EXPECT_EQ(cm->cursor[0].request, 2);

    // Every 30 steps the count falls by one, cut to 10 first.
    cm->switchCount[0] = 14;
    s->padRecords[0][0] = 0;
    s->clock.stepCount = 30;
    cm->update();
    EXPECT_EQ(cm->switchCount[0], 9);
}

// The keeper combination of a cursor with keeperSwitch: a defending side's
// switch goes straight to the goalkeeper.
TEST_F(CursorStep, KeeperCombinationTakesTheGoalkeeper)
{
    person(0, 0, 3, 2, 0);
    cm->cursor[0].keeperSwitch = 1;
    place({{1, -13000.0f, 0.0f}, {2, 0.0f, 0.0f}, {3, -100.0f, 0.0f}, {15, 2050.0f, 0.0f}});
    ballWith(15, 2000.0f, 0.0f);
    s->padRecords[0][2] = 0x10400;
    cm->request(player(2), 2);
    stepEven();
    EXPECT_EQ(cm->cursor[0].held, 1);
}

// Locks keep a released player from the cursor that let him go, and wear
// off one a step.
TEST_F(CursorStep, LocksWearOff)
{
    person(0, 0, 3, 2, 0);
    cm->lockTimer[0][3] = 2;
    cm->lockTimer[1][0] = 1;
    s->clock.stepCount = 1;
    cm->update();
    EXPECT_EQ(cm->lockTimer[0][3], 1);
    EXPECT_EQ(cm->lockTimer[1][0], 0);
    cm->update();
    EXPECT_EQ(cm->lockTimer[0][3], 0);
}

// Re-seating after the controllers changed: a controller that moved to the
// other side takes that side's free player nearest the ball; a cursor that
// kept its controller and side takes back what it held; the ball's
// controller is given a cursor of his side.
TEST_F(CursorStep, ReseatAfterTheControllersChanged)
{
    place({{3, 0.0f, 0.0f}, {7, 500.0f, 0.0f}, {14, 3000.0f, 0.0f}, {16, 1000.0f, 500.0f}, {18, 400.0f, 0.0f},
           {20, 5000.0f, 0.0f}});
    looseBall(600.0f, 0.0f);
    // Before: controller 0 on side 0 holding 3, controller 1 on side 0
    // holding 7.
    for (int i = 0; i < 2; ++i) {
        gameCursor& c = cm->cursor[i];
        c.prevController = static_cast<std::uint8_t>(i);
        c.prevSide = 0;
        c.prevHeld = i == 0 ? 3 : 7;
        c.prevMode = 3;
    }
    // After: controller 0 stays; controller 1 plays side 1 now.
    person(0, 0, 3, 5, 0);
    person(1, 1, 3, 7, 1);
    cm->reseat();
    EXPECT_EQ(cm->cursor[0].held, 3) << "same controller, same side: what it held";
    EXPECT_EQ(cm->cursor[1].held, 18) << "side 1's player nearest the ball";
    EXPECT_EQ(player(18)->st.controlKind, 0);
    EXPECT_EQ(player(7)->st.controlKind, 0) << "a person still plays side 0";

    // Player 14 has the ball in open play: he is given side 1's cursor,
    // though another stands nearer the ball's point.
    ballWith(14, 500.0f, 0.0f);
    cm->reseat();
    EXPECT_EQ(cm->cursor[1].held, 14);
    EXPECT_EQ(cm->cursor[0].held, 3);

    // A controller that was a mode-1 one and now switches freely is seated
    // anew.
    cm->cursor[0].prevMode = 1;
    looseBall(-100.0f, 0.0f);
    cm->reseat();
    EXPECT_EQ(cm->cursor[0].held, 3) << "nearest of side 0";
    place({{2, -150.0f, 0.0f}});
    cm->reseat();
    EXPECT_EQ(cm->cursor[0].held, 2);
}

// A fixed (mode-0) cursor keeps its squad player; another cursor that would
// take him back is seated anew.
TEST_F(CursorStep, ReseatGivesWayToAFixedCursor)
{
    place({{3, 0.0f, 0.0f}, {5, 900.0f, 0.0f}, {6, 2500.0f, 0.0f}});
    looseBall(1000.0f, 0.0f);
    gameCursor& fixed = cm->cursor[2];
    fixed.squadIndexSetting = static_cast<std::uint8_t>(player(5)->st.playerId >> 3);
    person(2, 0, 0, 255, 2);
    cm->cursor[0].prevController = 0;
    cm->cursor[0].prevSide = 0;
    cm->cursor[0].prevHeld = 5;
    cm->cursor[0].prevMode = 3;
    person(0, 0, 3, 5, 0);
    ASSERT_NE(player(5)->anime, nullptr) << "only a player with a motion channel is bound";
    cm->reseat();
    EXPECT_EQ(fixed.held, 5);
    EXPECT_EQ(cm->cursor[0].held, 3) << "the nearest free player but the fixed cursor's";
}

// At a free kick the re-seating gives the taker a person's cursor, sends
// the players the cursors hold to wait for the kick and the others to run
// free.
TEST_F(CursorStep, ReseatAtAFreeKick)
{
    place({{3, 0.0f, 0.0f}, {8, 4000.0f, 0.0f}, {5, 1000.0f, 0.0f}, {14, 3000.0f, 0.0f}});
    looseBall(4000.0f, 0.0f);
    for (int i = 0; i < 2; ++i) {
        gameCursor& c = cm->cursor[i];
        c.prevController = static_cast<std::uint8_t>(i);
        c.prevSide = 0;
        c.prevHeld = i == 0 ? 3 : 5;
        c.prevMode = 3;
    }
    person(0, 0, 3, 3, 0);
    person(1, 0, 3, 5, 1);
    s->restartKind = 1;
    s->restartType = 4;
    takers(8);
    cm->reseat();
    EXPECT_EQ(cm->cursor[0].held, 8) << "the first person's cursor of his side takes the taker";
    EXPECT_EQ(cm->cursor[1].held, 5);
    EXPECT_EQ(cm->takerCursor, 0);
    EXPECT_EQ(cm->cursor[0].heldAtRestart, 8);
    EXPECT_EQ(player(5)->st.action, 1);
    EXPECT_EQ(player(5)->st.subState, 0x30) << "held: waits for the kick";
    EXPECT_EQ(player(3)->st.action, 7) << "let go: runs free";
    EXPECT_EQ(player(14)->st.action, 7);
    EXPECT_EQ(player(8)->st.action, 1) << "the taker is left alone";
    EXPECT_EQ(player(8)->st.subState, 0);
}

}  // namespace
