// The match values the cut-scene hooks read of the match rules: the scene
// block, the cursor block, the stoppage's situation byte, the ask for a ball
// at rest after a goal and each side's standing. A match starts with none
// of them, and the hooks follow each one. And the team AI's scene mask that
// the time-up scene sets.
#include "prg_game/gameMatchFixture.h"

#include "prg/demo/demoActorMood.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoTimeUp.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/teamAi/gameAiSideValues.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DemoMatchValues : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->ball, nullptr);
    }
    // A player who has come to a stop in the plain dead-ball walk (action
    // 253), facing the way he moved: ready for a scene by the walk's action
    // code alone.
    game::Player* walker(std::uint32_t slot, float x, float z)
    {
        game::Player* p = d->getPlayerRef(slot);
        EXPECT_NE(p, nullptr);
        if (p == nullptr || p->anime == nullptr)
            return nullptr;
        p->anime->startMotionAt(1058, 0.0f, false, 0.0f, 0);
        p->st.pos[0] = x;
        p->st.pos[2] = z;
        p->st.speed = 0;
        p->setAction(253, 0);
        p->st.facing = p->st.moveDir = 0x4000;
        return p;
    }
    demoManager* d = nullptr;
};

// The values of a new match, and the restart resets clearing the
// stoppage's own two.
TEST_F(DemoMatchValues, AMatchStartsWithNoneOfThem)
{
    EXPECT_EQ(ms->sceneBlock, 0);
    EXPECT_EQ(ms->cursorBlockId, gameNoneId);
    EXPECT_EQ(ms->situationByte, 0);
    EXPECT_EQ(ms->restartBallAtRest, 0);
    EXPECT_EQ(ms->sideStanding[0], 0);
    EXPECT_EQ(ms->sideStanding[1], 0);
    EXPECT_FALSE(demoSceneBlockFlag());
    EXPECT_EQ(demoCursorBlockPlayer(), nullptr);
    EXPECT_EQ(demoSituationByte(), 0);
    EXPECT_FALSE(demoGoalRestartBallAtRest());
    EXPECT_FALSE(demoSideStandingTest(0));
    EXPECT_FALSE(demoSideStandingTest(1));

    ms->situationByte = 8;
    ms->restartBallAtRest = 1;
    gameRestartStateClear();
    EXPECT_EQ(ms->situationByte, 0);
    EXPECT_EQ(ms->restartBallAtRest, 0);

    // A cursor block on a player names that player; one on an id that
    // names nobody (the ball's) names nobody.
    game::Player* p = d->getPlayerRef(7);
    ASSERT_NE(p, nullptr);
    ms->cursorBlockId = p->st.playerId;
    EXPECT_EQ(demoCursorBlockPlayer(), p);
    ms->cursorBlockId = kGameBallId;
    EXPECT_EQ(demoCursorBlockPlayer(), nullptr);
}

// While the scene block is set no scene takes anybody over: neither a
// walker nor the referee is ready, and a ball watcher under a restart scene
// is not taken either; the match keeps its own answer.
TEST_F(DemoMatchValues, TheSceneBlockRefusesEveryone)
{
    game::Player* p = walker(4, -2000.0f, 1500.0f);
    ASSERT_NE(p, nullptr);
    game::Player* ref = d->getPlayerRef(0);
    ASSERT_NE(ref, nullptr);
    ref->setAction(224, 0);
    ref->st.speed = 0;
    // A ball watcher with a role: the ball 10 m ahead of him, lying still.
    game::Player* w = walker(9, 3000.0f, -1000.0f);
    ASSERT_NE(w, nullptr);
    w->st.role = 3;
    s.ballAt(3000.0f, 1560.0f);
    w->st.facing = w->st.moveDir = w->angleToPoint(3000.0f, 1560.0f);
    d->currentKind = 2;

    EXPECT_TRUE(d->sceneWantsPlayer(p));
    EXPECT_TRUE(d->sceneWantsPlayer(ref));
    EXPECT_TRUE(demoBallWatch(d, w));

    ms->sceneBlock = 1;
    EXPECT_FALSE(d->sceneWantsPlayer(p));
    EXPECT_FALSE(d->sceneWantsPlayer(ref));
    EXPECT_FALSE(d->sceneAlsoWantsPlayer(p));
    EXPECT_FALSE(demoBallWatch(d, w));
    EXPECT_EQ(d->classifyForScene(p), d->game::Manager::classifyForScene(p));
    EXPECT_EQ(d->classifyForScene(w), d->game::Manager::classifyForScene(w));
}

// The player the cursor block holds stays where he is; another walker, and
// the referee, are ready as before.
TEST_F(DemoMatchValues, TheCursorBlockedPlayerStays)
{
    game::Player* held = walker(4, -2000.0f, 1500.0f);
    game::Player* free = walker(5, 2000.0f, 1500.0f);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(free, nullptr);
    game::Player* ref = d->getPlayerRef(0);
    ASSERT_NE(ref, nullptr);
    ref->setAction(224, 0);
    ref->st.speed = 0;
    ASSERT_TRUE(d->sceneWantsPlayer(held));

    ms->cursorBlockId = held->st.playerId;
    EXPECT_FALSE(d->sceneWantsPlayer(held));
    EXPECT_TRUE(d->sceneWantsPlayer(free));
    EXPECT_TRUE(d->sceneWantsPlayer(ref));
    ms->cursorBlockId = gameNoneId;
    EXPECT_TRUE(d->sceneWantsPlayer(held));
}

// A keyed motion of the loaded set (a second key, with room for the frames
// just past it: 2v < f < 2v + 4 frame steps, v the key's 30 Hz value) that
// reads as class 24 while the fixture lives: its class byte (header byte 3)
// is changed in the loaded archive and put back afterwards. The default
// data's class-24 motions carry no keys.
struct KeyedClass24Motion {
    KeyedClass24Motion()
    {
        anmManager* mgr = anmManager::instance();
        for (std::uint32_t id = 1; id < 4000 && at == nullptr; ++id) {
            const anmMotion* m = anmArcEntry(id);
            if (m == nullptr || m->boneListCount() <= 1)
                continue;
            const std::int32_t key = m->boneListValue(1) / 2;
            if (key <= 0 || anmArcEntryFrames(id) <= 2 * key + 4)
                continue;
            for (std::uint32_t slot = 0; slot < 8 && at == nullptr; ++slot) {
                anmMotionArchive* a = mgr->archive(slot);
                if (a == nullptr)
                    continue;
                for (std::uint32_t i = 0; i < a->count(); ++i) {
                    if (a->motions[i] != m)
                        continue;
                    at = static_cast<std::uint8_t*>(sysRelocateItem(&a->pack.holder, i));
                    was = at[3];
                    at[3] = 24;
                    if (m->classByte() != 24) {
                        at[3] = was;
                        at = nullptr;
                        continue;
                    }
                    motion = static_cast<std::int32_t>(id);
                    v = key;
                    break;
                }
            }
        }
    }
    ~KeyedClass24Motion()
    {
        if (at != nullptr)
            at[3] = was;
    }
    std::uint8_t* at = nullptr;
    std::uint8_t was = 0;
    std::int32_t motion = -1;
    std::int32_t v = 0;
};

// The goal-side test of a goalkeeper who has just played a key of his
// motion, standing where his mirrored motion fits his quarter and facing
// the line through the pitch's centre: the match's situation byte 8 keeps
// him out, 15 keeps him out unless he takes the restart, any other lets him
// in.
TEST_F(DemoMatchValues, TheSituationByteDecidesTheGoalSideTest)
{
    KeyedClass24Motion keyed;
    ASSERT_GE(keyed.motion, 0) << "the loaded set has a keyed motion";
    const std::int32_t motion = keyed.motion;
    const std::int32_t v = keyed.v;
    game::Player* k = d->getPlayerRef(12);
    ASSERT_NE(k, nullptr);
    ASSERT_NE(k->anime, nullptr);
    // x > 0 and z > 0: the mirrored quarter.
    k->st.pos[0] = 9000.0f;
    k->st.pos[2] = 2000.0f;
    k->st.speed = 0;
    k->st.role = 0;
    k->setAction(7, 0);
    k->anime->startMotionAt(motion, 0.0f, true, 0.0f, 0);
    k->anime->f.frameStep = 1.0f;
    k->anime->setFrame(static_cast<float>(2 * v) + 1.0f);
    k->st.facing = static_cast<std::uint16_t>(k->angleToPoint(0.0f, 2000.0f) + 0x100);
    d->ball->touchKind = 4;
    ms->status.setByte(0, 2);
    gameSetRestartTaker(0, gameNoneId);

    struct Case {
        std::uint8_t situation;
        bool taker;
        bool wanted;
    } cases[] = {
        {0, false, true}, {3, false, true}, {8, false, false}, {8, true, false}, {15, false, false}, {15, true, true},
    };
    for (const Case& c : cases) {
        ms->situationByte = c.situation;
        gameSetRestartTaker(0, c.taker ? k->st.playerId : gameNoneId);
        EXPECT_EQ(d->sceneAlsoWantsPlayer(k), c.wanted)
            << "situation " << int(c.situation) << (c.taker ? ", the taker" : "");
    }
    gameSetRestartTaker(0, gameNoneId);
    // The motion goes back to its own class before the player lets go of it.
    k->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
}

// The mood of a player in a goal scene whose side's score is level: 2 when
// his side's standing favours it; else 1 (no decisive goal in a match that
// may end drawn, no pattern 14).
TEST_F(DemoMatchValues, TheStandingLiftsTheMoodOfALevelSide)
{
    game::DemoPlayer* a = static_cast<game::DemoPlayer*>(d->getPlayerRef(4));
    game::DemoPlayer* b = static_cast<game::DemoPlayer*>(d->getPlayerRef(15));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->st.side, 0);
    ASSERT_EQ(b->st.side, 1);
    ASSERT_NE(d->teams[0], nullptr);
    ASSERT_NE(d->teams[1], nullptr);
    d->teams[0]->scoreWord = d->teams[1]->scoreWord = 1;
    ms->status.setByte(1, 2);  // the goal scene's mode state
    ms->restartType = 0;
    d->goalScene.pattern = 0;

    EXPECT_EQ(game::demoPlayerMood(a), 1);
    EXPECT_EQ(game::demoPlayerMood(b), 1);
    ms->sideStanding[1] = 1;
    EXPECT_FALSE(game::demoMoodFactsOf(a).standing);
    EXPECT_TRUE(game::demoMoodFactsOf(b).standing);
    EXPECT_EQ(game::demoPlayerMood(a), 1);
    EXPECT_EQ(game::demoPlayerMood(b), 2);
    // A side trailing by one goal gets nothing from its standing.
    d->teams[1]->scoreWord = 0;
    EXPECT_EQ(game::demoPlayerMood(b), 1);
}

// The time-up scene takes every player over: its start sets all eight of
// the team AI's scene mask bits, which a new match has clear.
TEST_F(DemoMatchValues, TheTimeUpSetsEveryTeamAiMaskBit)
{
    EXPECT_EQ(ms->teamAiMask, 0);
    gameSetPhase(d, 5);
    d->state.events.mask[0] = 0;
    d->state.events.mask[1] = 1u << (33 - 32);  // half time
    d->subPhase = 0;
    d->mayJudge();
    ASSERT_EQ(d->currentKind, 15);
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(d);
    ASSERT_NE(t, nullptr);
    t->run(d);  // state 0
    ASSERT_EQ(d->phaseWork[0], 1);
    EXPECT_EQ(ms->teamAiMask, 0xFF);
}

}  // namespace

// ------------------------------------------------------------ the goal's restart

namespace {

struct GoalSceneEnd {
    ~GoalSceneEnd() { gametest::setFrameRate(60); }
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
    // A goal of side 0's player in slot 5 (incident type 0); the scorer at
    // the centre line ends the scene at once.
    bool playToEnd(std::uint8_t matchType, std::uint8_t ask)
    {
        gametest::setFrameRate(30);
        if (!m.start())
            return false;
        d = static_cast<demoManager*>(m.match.manager);
        gameSetPhase(d, 5);
        d->state.events.mask[0] = 1u << 0;
        d->state.events.mask[1] = 0;
        d->subPhase = 0;
        d->mayJudge();
        if (d->currentKind != 0)
            return false;
        d->focusSlot = 5;
        gameAiSideValuesOf().matchType = matchType;
        d->state.restartBallAtRest = ask;
        for (int f = 0; f < 600 && d->currentKind == 0; ++f) {
            m.at(5, 500.0f, 0.0f);
            d->mayJudge();
        }
        return d->currentKind != 0;
    }
};

}  // namespace

// After the goal the ball lies at rest with nobody holding it only in a
// match type above 1 whose restart asks for it; otherwise side 1's keeper
// (slot 12) restarts with the ball.
TEST(DemoGoalRestart, TheBallLiesAtRestOnlyWhenTheMatchAsks)
{
    struct Case {
        std::uint8_t matchType, ask;
        bool atRest;
    } cases[] = {{2, 1, true}, {3, 1, true}, {1, 1, false}, {0, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "match type " << int(c.matchType) << ", ask " << int(c.ask));
        GoalSceneEnd t;
        ASSERT_TRUE(t.playToEnd(c.matchType, c.ask));
        const game::MatchState* s = game::gameMatch();
        ASSERT_NE(s, nullptr);
        if (c.atRest) {
            EXPECT_EQ(s->ballHolderId, gameNoneId);
            EXPECT_EQ(s->ballControllerId, gameNoneId);
            ASSERT_NE(t.m.ball(), nullptr);
            EXPECT_EQ(t.m.ball()->pos[1], -28.0f);
            EXPECT_EQ(t.m.ball()->state, 0);
        } else {
            const game::Player* keeper = t.m.player(12);
            ASSERT_NE(keeper, nullptr);
            EXPECT_EQ(s->ballHolderId, keeper->st.playerId);
            EXPECT_EQ(s->ballControllerId, keeper->st.playerId);
        }
    }
}
