// Scene actions 75 (the walk to a restart place and the idle there) and 79
// (a player's reaction to the scene) on the generated motion catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

class DemoSceneReactions : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->castList, nullptr);
        scene = game::demoSceneStateOf();
        ASSERT_NE(scene, nullptr);
        a = cast(5);
        second = cast(1);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(second, nullptr);
        a->st.pos[0] = 0.0f;
        a->st.pos[2] = 0.0f;
        second->st.pos[0] = 3000.0f;
        second->st.pos[2] = 0.0f;
    }
    game::DemoPlayer* cast(int i) { return dynamic_cast<game::DemoPlayer*>(d->castList->cast[i]); }
    void play(game::DemoPlayer* p, std::int32_t motion) { p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0); }
    void runToEnd(game::DemoPlayer* p)
    {
        for (int i = 0; i < 2000 && !p->anime->isFinished(); ++i)
            p->anime->syncAndStep();
        ASSERT_TRUE(p->anime->isFinished());
    }
    // The actor turned `diff` (16-bit angle units) off the direction to the
    // second player.
    void offSecondBy(std::uint16_t diff)
    {
        const std::uint16_t to = a->angleToPoint(second->st.pos[0], second->st.pos[2]);
        a->st.facing = static_cast<std::uint16_t>(to - diff);
    }
    void setCalm(game::DemoPlayer* p, bool calm)
    {
        std::uint32_t w = p->data->word(game::SquadEntry::kAvailable) & ~0x1800u;
        p->data->setWord(game::SquadEntry::kAvailable, w | (calm ? 0x1000u : 0x0800u));
    }
    void react()
    {
        a->setAction(79, 0);
        demoSceneOwnerAction(a);
    }
    demoManager* d = nullptr;
    demoSceneState* scene = nullptr;
    game::DemoPlayer* a = nullptr;
    game::DemoPlayer* second = nullptr;
};

TEST_F(DemoSceneReactions, MotionsOutsideAScenePassToTheirMatchActions)
{
    struct Case {
        std::int32_t motion;
        std::uint8_t action;
        std::int32_t subState;  // -1: the halt's own
    };
    // Falls and pushes go back to the push reaction, 383 to the fall, 388
    // and 745 to the halt, anything else to the halt's start.
    const Case cases[] = {{298, 20, 3}, {365, 20, 3}, {571, 20, 3}, {746, 20, 3}, {383, 16, 1},
                          {388, 17, -1}, {745, 17, -1}, {447, 17, 0}, {1390, 17, 0}};
    for (const Case& c : cases) {
        play(a, c.motion);
        react();
        EXPECT_EQ(a->st.action, c.action) << c.motion;
        if (c.subState >= 0) {
            EXPECT_EQ(a->st.subState, c.subState) << c.motion;
        }
        if (c.action != 17) {
            EXPECT_EQ(a->anime->f.motionId, c.motion) << "starts no reaction";
        }
    }
}

TEST_F(DemoSceneReactions, AfterAFallInASceneTheReactionFollowsTheTurnToTheSecondPlayer)
{
    scene->sceneFlag = 1;
    setCalm(a, false);
    struct Case {
        std::uint16_t diff;
        std::int32_t motion;
    };
    // Whole degrees of diff x 360 / 65536: 8192 is 45, 8375 is 46, 19114
    // is 104, 19115 is 105.
    const Case cases[] = {{0, 1367},     {8192, 1367},  {8375, 1427},  {0x10000 - 8375, 1427},
                          {19114, 1427}, {19115, 1404}, {32768, 1404}, {0x10000 - 19115, 1404}};
    for (const Case& c : cases) {
        play(a, 298);
        offSecondBy(c.diff);
        react();
        EXPECT_EQ(a->st.action, 79) << c.diff;
        EXPECT_EQ(a->st.subState, 2) << c.diff;
        EXPECT_EQ(a->anime->f.motionId, c.motion) << c.diff;
    }
    // A calm character always takes 1427.
    setCalm(a, true);
    for (std::uint16_t diff : {std::uint16_t{0}, std::uint16_t{32768}}) {
        play(a, 746);
        offSecondBy(diff);
        react();
        EXPECT_EQ(a->anime->f.motionId, 1427) << diff;
    }
}

TEST_F(DemoSceneReactions, FreeKickSceneGreetingsByTheTurnToTheSecondPlayer)
{
    scene->sceneFlag = 1;
    scene->sceneType = 4;
    scene->principalSlot = 7;
    scene->attackingSide = 255;  // the principal does not attack
    game::DemoPlayer* p = cast(7);
    ASSERT_NE(p, nullptr);
    // The principal farther than the second player and off the pitch: the
    // walk target is his place held inside the lines.
    p->st.pos[0] = 15000.0f;
    p->st.pos[2] = -9000.0f;
    play(p, 447);
    setCalm(a, false);
    struct Case {
        std::uint16_t diff;
        std::int32_t motion;  // 0: the random branch (1446, 1447 or the walk-off)
    };
    // 24576 is exactly 135 degrees: the facing branch, 1442 for a player
    // who is not the principal; 8375 (46) takes the random branch.
    const Case cases[] = {{0, 1445}, {8000, 1445}, {24576, 1442}, {32768, 1442}, {8375, 0}, {24575, 0}};
    for (const Case& c : cases) {
        for (int round = 0; round < 30; ++round) {
            play(a, 820);
            a->anime->f.mirror = 0;
            offSecondBy(c.diff);
            const std::uint16_t facing = a->st.facing;
            const std::uint16_t to = a->angleToPoint(second->st.pos[0], second->st.pos[2]);
            a->st.targetX = a->st.targetZ = 0.0f;
            react();
            if (c.motion != 0) {
                EXPECT_EQ(a->anime->f.motionId, c.motion) << c.diff;
                EXPECT_EQ(a->st.subState, 2) << c.diff;
                EXPECT_EQ(a->st.targetFacing, to) << c.diff;
                // Turning toward smaller angles plays mirrored.
                EXPECT_EQ(a->anime->f.mirror, static_cast<std::uint16_t>(to - facing) > 0x8000 ? 1 : 0) << c.diff;
            } else if (a->st.subState == 2) {
                EXPECT_TRUE(a->anime->f.motionId == 1446 || a->anime->f.motionId == 1447) << a->anime->f.motionId;
            } else {
                // 1051: he keeps facing his way and walks off.
                EXPECT_EQ(a->st.subState, 1);
                EXPECT_EQ(a->anime->f.motionId, 820);
                EXPECT_EQ(a->st.targetFacing, facing);
                EXPECT_EQ(a->demo.moveKind, 4);
                EXPECT_EQ(a->demo.flags & 1u, 1u);
            }
            EXPECT_EQ(a->st.action, 79);
            EXPECT_FLOAT_EQ(a->st.targetX, 13465.0f) << c.diff;
            EXPECT_FLOAT_EQ(a->st.targetZ, -8729.0f) << c.diff;
            if (c.motion != 0)
                break;
        }
    }
    // The principal playing 1338 turns everybody to him with 1337; he keeps
    // his walk target.
    play(p, 1338);
    play(a, 1051);
    a->st.targetX = a->st.targetZ = 5.0f;
    react();
    EXPECT_EQ(a->anime->f.motionId, 1337);
    EXPECT_EQ(a->st.targetFacing, a->angleToPoint(p->st.pos[0], p->st.pos[2]));
    EXPECT_FLOAT_EQ(a->st.targetX, 5.0f);
}

TEST_F(DemoSceneReactions, TheAttackersTurnToTheTakerOrToTheirLine)
{
    scene->sceneFlag = 1;
    scene->sceneType = 4;
    scene->principalSlot = 7;
    game::DemoPlayer* p = cast(7);
    scene->attackingSide = p->st.side;
    p->st.pos[0] = 1000.0f;
    p->st.pos[2] = 0.0f;
    // The taker in 1472: everybody answers with 1473 facing where he faces.
    play(p, 1472);
    play(a, 820);
    a->st.facing = 0x1234;
    react();
    EXPECT_EQ(a->anime->f.motionId, 1473);
    EXPECT_EQ(a->st.targetFacing, 0x1234);
    // Otherwise the one who is not calm mostly faces his line with 1493.
    play(p, 447);
    setCalm(a, false);
    a->st.pos[2] = 4000.0f;
    // The second player is the farther one, deep in the penalty area.
    second->st.pos[0] = 12000.0f;
    int toLine = 0;
    for (int i = 0; i < 60; ++i) {
        play(a, 820);
        react();
        if (a->anime->f.motionId != 1493)
            continue;
        ++toLine;
        EXPECT_EQ(a->st.targetFacing, a->angleToPoint(0.0f, 4000.0f));
        // Held out of the penalty area, by a margin of 3 m to 5 m.
        EXPECT_LE(a->st.targetX, 9264.0f - 768.0f);
        EXPECT_GE(a->st.targetX, 9264.0f - 768.0f - 511.0f);
    }
    EXPECT_GT(toLine, 30);
    EXPECT_LT(toLine, 60);
}

TEST_F(DemoSceneReactions, TheWalkEndsInPlayOrHandsOverToTheBystanders)
{
    // Standing at his target with nothing to walk: the walk has arrived.
    struct Case {
        std::uint8_t phase;
        std::uint8_t action;
        std::uint16_t subState;
    };
    const Case cases[] = {{0, 0, 0}, {7, 0, 0}, {3, 72, 8}};
    for (const Case& c : cases) {
        scene->phase = c.phase;
        play(a, 447);
        a->st.speed = 0;
        a->setAction(79, 1);
        game::demoActorResetMove(a, 0);
        a->demo.moveKind = 4;
        a->st.targetX = a->st.pos[0];
        a->st.targetZ = a->st.pos[2];
        a->loopCount = 3;
        for (int i = 0; i < 200 && a->st.action == 79; ++i)
            demoSceneOwnerAction(a);
        EXPECT_EQ(a->st.action, c.action) << int(c.phase);
        EXPECT_EQ(a->st.subState, c.subState) << int(c.phase);
        if (c.action == 72) {
            EXPECT_EQ(a->loopCount, 0);
        }
    }
}

TEST_F(DemoSceneReactions, TheRepeatedStanceCountsDownThenTurnsAway)
{
    // 1051 goes back to its loop at its end while repeats are left; the
    // last one ends it and 826 starts.
    play(a, 1051);
    a->setAction(79, 1);
    a->loopCount = 2;
    std::set<int> counts;
    for (int i = 0; i < 4000 && a->st.subState == 1; ++i) {
        demoSceneOwnerAction(a);
        counts.insert(a->loopCount);
        if (a->st.subState == 1) {
            EXPECT_EQ(a->anime->f.motionId, 1051);
            a->anime->syncAndStep();
        }
    }
    EXPECT_EQ(counts, (std::set<int>{2, 1, 0}));
    EXPECT_EQ(a->anime->f.motionId, 826);
    EXPECT_EQ(a->st.subState, 2);
    EXPECT_EQ(a->st.action, 79);

    // For ever (255): only the principal leaves, and only once the second
    // player stands in a closing pose.
    scene->principalSlot = 5;
    play(second, 447);
    play(a, 1051);
    a->setAction(79, 1);
    a->loopCount = 255;
    for (int i = 0; i < 300; ++i) {
        demoSceneOwnerAction(a);
        a->anime->syncAndStep();
    }
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_EQ(a->loopCount, 255);
    play(second, 1510);
    demoSceneOwnerAction(a);
    EXPECT_EQ(a->st.subState, 2);
    EXPECT_EQ(a->anime->f.motionId, 826);
}

TEST_F(DemoSceneReactions, AfterTheReactionTheOthersWalkAndThePrincipalHandsOver)
{
    scene->principalSlot = 7;
    game::DemoPlayer* p = cast(7);
    p->st.pos[0] = -2000.0f;
    p->st.pos[2] = 1000.0f;
    // A bystander: a new walk toward the farther of the principal and the
    // second player (the second, 30 m off).
    second->st.pos[0] = 3000.0f;
    second->st.pos[2] = 0.0f;
    play(a, 1445);
    a->setAction(79, 2);
    runToEnd(a);
    demoSceneOwnerAction(a);
    EXPECT_EQ(a->st.action, 79);
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_EQ(a->demo.moveKind, 4);
    EXPECT_EQ(a->demo.flags, 1u);
    EXPECT_FLOAT_EQ(a->st.targetX, 3000.0f);
    EXPECT_FLOAT_EQ(a->st.targetZ, 0.0f);
    // The principal with flag bit 14: replays and faces the second player.
    scene->flagWord = 1u << 14;
    play(p, 1445);
    p->setAction(79, 2);
    runToEnd(p);
    demoSceneOwnerAction(p);
    EXPECT_EQ(p->st.action, 50);
    EXPECT_EQ(p->st.subState, 3);
    EXPECT_EQ(p->st.targetFacing, p->angleToPoint(3000.0f, 0.0f));
}

TEST_F(DemoSceneReactions, TheWalkFlagTable)
{
    struct Case {
        float px, pz, tx, tz;
        std::uint8_t flag;
    };
    const Case cases[] = {
        {0, 0, 0, 2559, 1},        {0, 2560, 0, 0, 0},        {0, 0, 0, 2560, 0},
        {-1100, 5000, -2000, 6000, 1}, {-1024, 5000, -2000, 6000, 0}, {1100, 5000, 2000, 6000, 1},
        {1024, 5000, 2000, 6000, 0},   {-2000, 5000, 2000, 6000, 0},
    };
    for (const Case& c : cases) {
        a->st.pos[0] = c.px;
        a->st.pos[2] = c.pz;
        a->st.targetX = c.tx;
        a->st.targetZ = c.tz;
        game::demoRestartWalkFlag(a);
        EXPECT_EQ(a->walkFlag, c.flag) << c.px << "," << c.pz << " -> " << c.tx << "," << c.tz;
    }
}

TEST_F(DemoSceneReactions, TheRestartWalkSetsUpFromTheTeamsPlace)
{
    // A restart kind outside 1..5 leaves the place as it is; the move
    // target still comes from it.
    scene->restartKind = 9;
    gameAiTeam* t = gameAiTeamOf((a->st.playerId & 7) == 1 ? 1 : 0);
    ASSERT_NE(t, nullptr);
    t->placePoint[0] = 1234.0f;
    t->placePoint[1] = -567.0f;
    a->lastIdleMotion = 1569;
    a->setAction(75, 0);
    demoSceneCharacterAction(a);
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_EQ(a->lastIdleMotion, 0);
    EXPECT_EQ(a->demo.flags, 0x9u);
    EXPECT_EQ(a->demo.moveKind, 4);
    EXPECT_FLOAT_EQ(a->st.targetX, 1234.0f);
    EXPECT_FLOAT_EQ(a->st.targetZ, -567.0f);
    float rx = 0.0f, rz = 0.0f;
    gameGetRestartPosition(&rx, &rz);
    EXPECT_FLOAT_EQ(a->restartX, rx);
    EXPECT_FLOAT_EQ(a->restartZ, rz);
    EXPECT_EQ(a->walkFlag, 1) << "(0, 0) and (1234, -567) both below z 2560";

    // Each restart kind places him by its own routine; the walk heads for
    // the place it leaves in his team's record.
    for (std::uint8_t kind = 1; kind <= 5; ++kind) {
        scene->restartKind = kind;
        scene->sceneType = 5;
        scene->recordedSlot = 14;
        a->setAction(75, 0);
        demoSceneCharacterAction(a);
        EXPECT_EQ(a->st.subState, 1) << int(kind);
        EXPECT_FLOAT_EQ(a->st.targetX, t->placePoint[0]) << int(kind);
        EXPECT_FLOAT_EQ(a->st.targetZ, t->placePoint[1]) << int(kind);
    }
}

TEST_F(DemoSceneReactions, TheRestartWalkArrivesAndIdlesWithoutRepeats)
{
    a->st.speed = 0;
    play(a, 447);
    a->setAction(75, 1);
    game::demoActorResetMove(a, 0);
    a->demo.moveKind = 4;
    a->st.targetX = a->st.pos[0];
    a->st.targetZ = a->st.pos[2];
    for (int i = 0; i < 200 && a->st.subState == 1; ++i)
        demoSceneCharacterAction(a);
    ASSERT_EQ(a->st.subState, 2);
    EXPECT_EQ(a->anime->f.motionId, 1461);
    EXPECT_EQ(a->st.action, 75);

    // The idle: 2 in 100 steps start an idle motion, never the last one.
    std::set<std::int32_t> seen;
    std::uint16_t last = 0;
    int picks = 0;
    for (int i = 0; i < 20000; ++i) {
        play(a, 1461);
        demoSceneCharacterAction(a);
        const std::int32_t m = a->anime->f.motionId;
        if (m == 1461)
            continue;
        ++picks;
        seen.insert(m);
        ASSERT_NE(m, last) << "twice in a row";
        EXPECT_EQ(a->lastIdleMotion, m);
        last = static_cast<std::uint16_t>(m);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{1390, 1569, 1572, 1573, 1574}));
    EXPECT_GT(picks, 300);
    EXPECT_LT(picks, 500);
}

}  // namespace

namespace {

TEST_F(DemoSceneReactions, TheCutScenePlayersDispatchRunsBothActions)
{
    // Action 75 from any other sub-state sets the walk up; action 79 on a
    // motion it has no reaction for hands the player to the halt.
    a->setAction(75, 7);
    a->dispatchAction();
    EXPECT_EQ(a->st.action, 75);
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_EQ(a->demo.moveKind, 4);
    play(a, 447);
    a->setAction(79, 0);
    a->dispatchAction();
    EXPECT_EQ(a->st.action, 17);
}

}  // namespace
