// The restart services the rest of the match asks of the restart code: the
// wait count, the two-man free kick, the set-piece kinds, the extra-time
// mode, the restart-taken flag, the referee's free-kick choice, the
// preparation before a set-up, the end of a restart whose taker has left
// his taking action, the stored aim of a person's restart pass and the
// field-object interface's own point.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/pass/gamePlayerPassCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameRestartServices.h"

void gameRestartPrepare(game::Manager* m);

namespace {

class RestartServices : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->eventQueue, nullptr);
        ASSERT_NE(m->ball, nullptr);
    }
    game::Player* p(std::uint32_t n) { return m->getPlayerRef(n); }
    game::Manager* m = nullptr;
};

TEST_F(RestartServices, TheWaitCountIsRaisedByOneAndCleared)
{
    ms->restartWait = 5;
    gameRestartWaitRaise();
    gameRestartWaitRaise();
    EXPECT_EQ(ms->restartWait, 7u);
    gameRestartWaitClear();
    EXPECT_EQ(ms->restartWait, 0u);
}

// Two men take a free kick in set-piece modes 1 and 2; the mode a free kick
// left behind does not make another restart a two-man free kick.
TEST_F(RestartServices, ATwoManFreeKickIsAFreeKickInModeOneOrTwo)
{
    const struct {
        std::uint8_t type;
        std::uint8_t mode;
        bool twoMen;
    } cases[] = {{kRestartFreeKick, 0, false}, {kRestartFreeKick, 1, true}, {kRestartFreeKick, 2, true},
                 {kRestartThrowIn, 1, false}, {kRestartCorner, 2, false}};
    for (const auto& c : cases) {
        ms->restartType = c.type;
        gameSetPieceSetMode(c.mode);
        EXPECT_EQ(gameRestartTwoManFreeKick(), c.twoMen) << int(c.type) << "/" << int(c.mode);
    }
}

TEST_F(RestartServices, FreeKicksThrowInsCornersAndGoalKicksAreSetPieces)
{
    // Kinds 0 none, 1 free kick, 2 throw-in, 3 corner, 4 penalty, 5 free kick
    // of the foul decision, 6 goal kick, 7 kick-off, 8 shoot-out kick.
    const bool expected[] = {false, true, true, true, false, false, true, false, false};
    for (std::uint8_t k = 0; k < 9; ++k) {
        ms->restartKind = k;
        EXPECT_EQ(gameRestartKindIsSetPiece(), expected[k]) << int(k);
    }
}

TEST_F(RestartServices, TheExtraTimeModeIsTheMatchSetting)
{
    for (std::uint32_t mode : {0u, 1u, 2u}) {
        ms->status.settings.extraTime = mode;
        EXPECT_EQ(game::gameExtraTimeMode(), mode);
    }
}

TEST_F(RestartServices, TheRestartIsTakenOnceItsKickFlagIsSet)
{
    ms->restart.restartKickFlag = 0;
    EXPECT_FALSE(game::gameRestartTakenFlag());
    ms->restart.restartKickFlag = 1;
    EXPECT_TRUE(game::gameRestartTakenFlag());
}

// The referee names the player of the preferred number; anything that is not
// a player number names nobody. The match manager holds no restart.
TEST_F(RestartServices, TheRefereeNamesThePreferredPlayerForTheFreeKick)
{
    const struct {
        std::uint8_t preferred;
        std::uint8_t named;
    } cases[] = {{7, 7}, {1, 1}, {22, 22}, {0, 255}, {23, 255}, {255, 255}};
    for (const auto& c : cases) {
        ms->restart.preferredNumber = c.preferred;
        EXPECT_EQ(gameRefereeFreeKickChoice(p(9)), c.named) << int(c.preferred);
    }
    EXPECT_FALSE(gameRestartHoldTest());
}

// Before the set-up the restart record starts afresh and nobody counts as
// sent to his dead-ball place.
TEST_F(RestartServices, ThePreparationClearsTheRestartRecord)
{
    game::RestartState& r = ms->restart.state;
    r.restartCount() = 2;
    r.kickTaken = 1;
    r.notificationSent = 1;
    for (std::uint32_t n = 1; n <= 22; ++n)
        p(n)->restartMark = 1;
    gameRestartPrepare(m);
    EXPECT_EQ(r.restartCount(), 0);
    EXPECT_EQ(r.kickTaken, 0);
    EXPECT_EQ(r.notificationSent, 0);
    for (std::uint32_t n = 1; n <= 22; ++n)
        EXPECT_EQ(p(n)->restartMark, 0) << n;
}

// Once the restart may be taken and its kick has been taken, a restart whose
// takers have left their taking actions ends (game event 6, once); a taker
// still in his taking action, or about to pass a ball that lies still, ends
// it himself.
TEST_F(RestartServices, ARestartEndsOnceItsTakersHaveLeftTheTakingActions)
{
    game::RestartFlow& f = ms->restart;
    game::Player* taker = p(9);
    game::Player* second = p(10);
    const struct {
        std::uint8_t allowed, taken;
        std::uint8_t takerAction, secondAction;
        std::int32_t ballSpeed;
        bool ends;
    } cases[] = {
        {0, 1, 27, 7, 0, false},     // not yet allowed
        {1, 0, 27, 7, 0, false},     // the kick not taken
        {1, 1, 48, 7, 0, false},     // the taker still in his free kick
        {1, 1, 27, 48, 0, false},    // the second taker still in it
        {1, 1, 44, 7, 0, false},     // a throw-in taker still throwing
        {1, 1, 5, 7, 0, false},      // about to pass the still ball
        {1, 1, 5, 7, 3000, true},    // the pass is played
        {1, 1, 27, 7, 0, true},      // he took the ball on in play
        {1, 1, 24, 7, 0, true},      // his kick missed the ball
        {1, 1, 0, 7, 2500, true},    // the ball was played and he runs on
    };
    for (const auto& c : cases) {
        f.standInPosted = 0;
        f.state.kickAllowed = c.allowed;
        f.state.kickTaken = c.taken;
        gameSetRestartTaker(0, taker->st.playerId);
        gameSetRestartTaker(1, second->st.playerId);
        taker->st.action = c.takerAction;
        second->st.action = c.secondAction;
        m->ball->speed = c.ballSpeed;
        const std::size_t before = m->eventQueue->pending();
        gameRestartEndStep(m);
        EXPECT_EQ(m->eventQueue->pending(), before + (c.ends ? 1 : 0))
            << int(c.takerAction) << "/" << int(c.secondAction) << " speed " << c.ballSpeed;
        if (c.ends) {
            // Once per set-up.
            gameRestartEndStep(m);
            EXPECT_EQ(m->eventQueue->pending(), before + 1);
        }
    }
}

// A throw-in is released, and its end posted, only on the machine of a LAN
// match that holds the ball token. On another machine the thrower keeps his
// throwing action through his motion and his walk back (over a second), so
// the restart there ends once the thrown ball has come: played on there
// alone, that second and more let the host judge a ball out of play while
// the other machine still stood at the throw.
TEST_F(RestartServices, AThrowInEndsOnTheMachineWithoutTheTokenOnceTheBallIsThrown)
{
    game::RestartFlow& f = ms->restart;
    game::Player* thrower = p(13);
    gameSyncStateRecord& sync = gameSyncState();
    const std::uint8_t token = sync.ballToken;
    const struct {
        std::uint8_t network, token;
        bool held, moving;
        bool ends;
    } cases[] = {
        {1, 0, true, false, false},   // the ball still in his hands
        {1, 0, false, true, true},    // thrown by the token holder, here now
        {1, 1, false, true, false},   // the token holder: his own release ends it
        {0, 0, false, true, false},   // one machine: his own release ends it
    };
    for (const auto& c : cases) {
        m->network = c.network;
        sync.ballToken = c.token;
        f.standInPosted = 0;
        f.state.kickAllowed = 1;
        f.state.kickTaken = 1;
        gameSetRestartTaker(0, thrower->st.playerId);
        gameSetRestartTaker(1, 255);
        thrower->st.action = 44;
        thrower->st.subState = 7;
        ms->ballHolderId = c.held ? thrower->st.playerId : gameNoneId;
        m->ball->speed = c.moving ? 12000 : 0;
        const std::size_t before = m->eventQueue->pending();
        gameRestartEndStep(m);
        EXPECT_EQ(m->eventQueue->pending(), before + (c.ends ? 1 : 0))
            << "network " << int(c.network) << " token " << int(c.token) << " held " << c.held;
    }
    m->network = 0;
    sync.ballToken = token;
}

// Any other restart's kick is struck on the machine that drives its taker
// (the token holder, for a keeper); another machine moves its copy of him
// only on his sync turns, so a long goal kick begun and struck between two
// turns never played there, nothing marked it taken, and that machine stood
// at the goal kick for good while the match played on at the token holder.
// There the kicked ball coming free of the taker ends it, unless his copy
// is in his kick itself, whose own strike ends it there.
TEST_F(RestartServices, AKickStruckOnTheTokenHolderEndsTheRestartOnTheOtherMachine)
{
    game::RestartFlow& f = ms->restart;
    game::Player* keeper = p(12);
    gameSyncStateRecord& sync = gameSyncState();
    std::uint8_t& owned = plShared().syncOwner[keeper->st.slot];
    const std::uint8_t token = sync.ballToken, ownedBefore = owned;
    const struct {
        std::uint8_t network, token, ownedHere, allowed;
        std::uint8_t action;
        std::uint16_t subState;
        bool held, moving;
        bool ends;
    } cases[] = {
        {1, 0, 0, 1, 45, 1, false, false, false},  // the ball still on its spot
        {1, 0, 0, 1, 45, 1, false, true, true},    // kicked at the token holder, here now
        {1, 0, 0, 1, 45, 5, false, true, true},    // his short pass asked, never marked here
        {1, 0, 0, 1, 130, 0, false, true, true},   // his copy moved on past the kick
        {1, 0, 0, 1, 48, 1, false, true, true},    // a free kick's taker still aiming here
        {1, 0, 0, 1, 47, 1, false, true, true},    // a corner's taker likewise
        {1, 0, 0, 1, 45, 2, false, true, false},   // his copy is striking: that ends it
        {1, 0, 0, 1, 48, 72, false, true, false},  // likewise a free kick's run-up
        {1, 0, 0, 1, 45, 1, true, true, false},    // the ball goes with him in his hands
        {1, 0, 0, 0, 45, 1, false, true, false},   // not yet let take it
        {1, 0, 1, 1, 45, 1, false, true, false},   // driven here: his own kick marks it taken
        {1, 1, 0, 1, 45, 1, false, true, false},   // the token holder's own ball
        {0, 0, 0, 1, 45, 1, false, true, false},   // one machine: his own kick marks it taken
    };
    for (const auto& c : cases) {
        m->network = c.network;
        sync.ballToken = c.token;
        owned = c.ownedHere;
        f.standInPosted = 0;
        f.state.kickAllowed = c.allowed;
        f.state.kickTaken = 0;
        gameSetRestartTaker(0, keeper->st.playerId);
        gameSetRestartTaker(1, 255);
        keeper->st.action = c.action;
        keeper->st.subState = c.subState;
        ms->ballHolderId = c.held ? keeper->st.playerId : gameNoneId;
        m->ball->speed = c.moving ? 9000 : 0;
        const std::size_t before = m->eventQueue->pending();
        gameRestartEndStep(m);
        EXPECT_EQ(m->eventQueue->pending(), before + (c.ends ? 1 : 0))
            << "network " << int(c.network) << " token " << int(c.token) << " owned here " << int(c.ownedHere)
            << " allowed " << int(c.allowed) << " taker " << int(c.action) << "/" << c.subState << " held "
            << c.held << " moving " << c.moving;
    }
    m->network = 0;
    sync.ballToken = token;
    owned = ownedBefore;
}

// While the restart's aim flag is set a person's restart pass keeps the
// direction the set-up stored: in the low 16 bits of the target point's z
// (free kick, corner, goal kick) or the kick direction (throw-in); not at a
// free kick whose restart object reads 3, nor at other restarts.
TEST_F(RestartServices, APersonsRestartPassKeepsTheStoredDirection)
{
    game::Player& t = *p(9);
    t.st.targetZ = 70000.0f;  // 70000 = 0x11170: low 16 bits 0x1170
    t.st.workWordA = 0x2345;
    ms->restart.object.stateFlag = 0;
    const struct {
        std::uint8_t flag, kind, objectState;
        bool kept;
        std::uint16_t aim;
    } cases[] = {
        {0, 1, 0, false, 0},     {1, 1, 0, true, 0x1170}, {1, 1, 3, false, 0},     {1, 2, 0, true, 0x2345},
        {1, 3, 0, true, 0x1170}, {1, 6, 0, true, 0x1170}, {1, 4, 0, false, 0},     {1, 7, 0, false, 0},
    };
    for (const auto& c : cases) {
        gameRestartAimFlag() = c.flag;
        ms->restartKind = c.kind;
        ms->restart.object.stateFlag = c.objectState;
        std::uint16_t aim = 0x7777;
        EXPECT_EQ(game::restartStoredAim(t, aim), c.kept) << int(c.flag) << "/" << int(c.kind);
        EXPECT_EQ(aim, c.kept ? c.aim : 0x7777) << int(c.kind);
    }
    gameRestartAimFlag() = 0;
}

// An object that names no point of its own stands at the origin.
TEST(FieldObject, TheInterfacesOwnPointIsTheOrigin)
{
    gameFieldObject o;
    float a[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    o.getPoint(1, a);
    for (float v : a)
        EXPECT_EQ(v, 0.0f);
    float b[4] = {5.0f, 6.0f, 7.0f, 8.0f};
    o.getSecondPoint(b);
    for (float v : b)
        EXPECT_EQ(v, 0.0f);
}

}  // namespace
