// The ball holder's pass decisions, the runner bands of the through-ball
// family, the nearer-receiver picker, and the first-touch decisions (the
// receive choice's 4 m limit and the waits by level).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "prg_game/playerAi/plAiHolderWorld.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHolder.h"
#include "prg/game/teamAi/gameAiMarking.h"

namespace {

using HolderPasses = aitest::HolderWorld;

TEST_F(HolderPasses, PassKindAboveFourIsNeverAPass)
{
    game::Player* q = holdAt(8, 11000.0f, 4000.0f, 0);
    sync();
    EXPECT_FALSE(plAiTryPassKind(q, 5));
    EXPECT_FALSE(plAiTryPassKind(q, 200));
    EXPECT_EQ(passEntry(8), nullptr);
}

// While the side holds the ball back, a pass request that names a team-mate
// blocks one try and is cleared by it; a cleared request (0, as a new
// side's record starts) or none (255) blocks nothing, so the direct pass
// tries twice and the second try finds the receiver. Team-mate 9 stands
// 3 m straight ahead, rated 90; the holder is the side's rated ball player.
TEST_F(HolderPasses, AHoldBlocksATryOnlyWhileARequestNamesAMate)
{
    struct Case {
        std::uint8_t hold, request;
        bool first, second;
        std::uint8_t after;
    };
    const Case cases[] = {
        {5, 0, true, true, 0},     // a cleared request: nothing pending
        {5, 255, true, true, 0},   // no request
        {5, 7, false, true, 0},    // a named request: one try blocked, cleared
        {5, 22, false, true, 0},
        {0, 7, true, true, 0},     // no hold: the picks run (and clear it)
    };
    for (const Case& c : cases) {
        clearPitch();
        clearEntries();
        game::Player* q = holdAt(8, 0.0f, 0.0f, 0);
        s.ballAt(60.0f, 0.0f);  // at his feet, ahead of him
        at(9, 3000.0f, 0.0f);
        rate(9, 1, 90);
        team(0).ratedBallPlayer = 8;
        sync();
        team(0).holdCount = c.hold;
        team(0).passRequestSlot = c.request;
        const std::string what = "hold " + std::to_string(c.hold) + ", request " + std::to_string(c.request);
        EXPECT_EQ(gameAiTryPass(q, 0, 80, 0x2000) != 0, c.first) << what;
        EXPECT_EQ(team(0).passRequestSlot, c.after) << what;
        if (!c.first) {
            EXPECT_EQ(passEntry(8), nullptr) << what;
            EXPECT_EQ(gameAiTryPass(q, 0, 80, 0x2000) != 0, c.second) << what;
        }
        EXPECT_EQ(partner(passEntry(8)), 9) << what;
    }
}

// The square pass into the box (kind 4, pressed): of the team-mates who
// qualify, the last in slot order gets the ball, not the nearest.
TEST_F(HolderPasses, SquarePassIntoTheBoxTakesTheLastQualifyingMate)
{
    game::Player* q = holdAt(8, 11000.0f, 4000.0f, 0);
    at(13, 11500.0f, 4500.0f);  // presses the holder
    at(9, 10500.0f, 1500.0f);
    at(10, 10000.0f, 1000.0f);
    rate(9, 1, 40);
    rate(10, 4, 40);
    sync();
    ASSERT_TRUE(plAiTryPassKind(q, 4));
    const gameAiTacticEntry* e = passEntry(8);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->subKind, 10);
    EXPECT_EQ(partner(e), 10);
    // Unpressed, with the goal lane clear, kind 4 does not pass.
    clearEntries();
    at(13, 0.0f, -8000.0f);
    sync();
    EXPECT_FALSE(plAiTryPassKind(q, 4));
    // A mate whose pass class is neither forward nor wide does not count.
    at(13, 11500.0f, 4500.0f);
    rate(10, 0, 40);
    sync();
    ASSERT_TRUE(plAiTryPassKind(q, 4));
    EXPECT_EQ(partner(passEntry(8)), 9);
}

// The pass to a runner: a forward or wide receiver's band goes by his
// rating from the highest threshold down (above 80 the third band, above
// 50 the second, above 20 the first); a backward receiver needs above 80
// and takes the first band. Each band has its own limit across (4096,
// 3584, 3072). The random switch is off and the runner holds the
// set-piece role that lets his roll pass.
TEST_F(HolderPasses, RunnerPassBandsFromTheHighestDown)
{
    RandomOff off(m);
    struct Case {
        std::uint8_t cls, rating;
        float z;
        bool expected;
    };
    const Case cases[] = {
        {1, 85, 3800.0f, true},  {1, 60, 3800.0f, false}, {1, 30, 3800.0f, false},
        {1, 85, 3300.0f, true},  {4, 60, 3300.0f, true},  {1, 30, 3300.0f, false},
        {1, 30, 2000.0f, true},  {1, 20, 2000.0f, false}, {0, 85, 3300.0f, false},
        {0, 85, 2000.0f, true},  {0, 60, 2000.0f, false},
    };
    game::TeamManager* tm = m->teams[0];
    ASSERT_NE(tm, nullptr);
    for (const Case& c : cases) {
        clearPitch();
        clearEntries();
        game::Player* q = holdAt(8, 6000.0f, 0.0f, 0);
        at(10, 8000.0f, c.z);
        tm->setPieceAssignments[0] = {gameActorIndex(p(10)->st.playerId), 3, 50};
        ai(8)->ballZoneClass = 0;
        rate(10, c.cls, c.rating);
        sync();
        ASSERT_NE(plAiRunToGoalOpen(p(10)), 0) << "the runner's way to goal is open";
        EXPECT_EQ(plAiTryRunnerPass(q), c.expected)
            << "class " << int(c.cls) << " rating " << int(c.rating) << " across " << c.z;
        if (c.expected) {
            EXPECT_EQ(passEntry(8)->subKind, 0);
            EXPECT_EQ(partner(passEntry(8)), 10);
        }
    }
}

// A nearer team-mate on the way to the receiver: at least 1024 from the
// passer and from the receiver, and within the allowed angle (0x1400 up to
// 2048 away, narrowing to 0xD00 at 3072).
TEST_F(HolderPasses, CloserReceiverOnTheWay)
{
    struct Case {
        float x, z;
        std::uint8_t expected;
    };
    // The passer at the centre, the receiver 6000 ahead on the axis.
    const Case cases[] = {
        {2000.0f, 0.0f, 9},      // straight on the way
        {800.0f, 0.0f, 0},       // nearer than 1024 to the passer
        {5300.0f, 0.0f, 0},      // within 1024 of the receiver
        {1500.0f, 700.0f, 9},    // 0x1400 allowed below 2048: 25 degrees off is 0x1200
        {2032.5f, 800.0f, 9},    // 2184 away the allowed angle has narrowed to 0x1312; 21 degrees is 0xF47
        {2900.0f, 1000.0f, 0},   // about 0xD00 allowed there; 19 degrees off is 0xD88
        {4000.0f, 500.0f, 9},    // 7 degrees off, 0xD00 allowed
    };
    for (const Case& c : cases) {
        clearPitch();
        game::Player* q = at(8, 0.0f, 0.0f);
        at(10, 6000.0f, 0.0f);
        at(9, c.x, c.z);
        rate(9, 1, 50);
        rate(10, 1, 50);
        sync();
        EXPECT_EQ(plAiCloserReceiver(q, 10), c.expected) << c.x << ", " << c.z;
    }
    EXPECT_EQ(plAiCloserReceiver(p(8), 0), 0) << "no receiver";
    EXPECT_EQ(plAiCloserReceiver(p(8), 23), 0) << "no receiver";
}

// The receive choice: a ball more than 4 m away (at the present path
// point) is out of reach even when its path runs through the player.
TEST_F(HolderPasses, ChooseReceiveFourMetreLimit)
{
    struct Case {
        float bx;
        float step;  // how far the path comes toward the player each step
        std::int32_t expected;
    };
    // 100 a step from 1200 passes within 384 of him by step 9; from 1000 by
    // step 7; a ball lying still at 1000 never comes.
    const Case cases[] = {{1200.0f, 100.0f, -1}, {1000.0f, 100.0f, 0}, {1000.0f, 0.0f, -1}};
    for (const Case& c : cases) {
        game::Player* q = at(9, 0.0f, 0.0f);
        s.ballAt(c.bx, 0.0f);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            const float x = c.bx - c.step * static_cast<float>(i);
            s.ball()->pathX[i] = x > -2000.0f ? x : -2000.0f;
            s.ball()->pathZ[i] = 0.0f;
        }
        sync();
        EXPECT_EQ(plAiChooseReceive(q, c.bx, 0.0f), c.expected) << c.bx << " coming " << c.step;
    }
}

// A defender in his own box with an opponent close plays the arriving ball
// first time (a clearance, 3), but only once the ball was last played
// longer ago than the wait of his level: for a defending side's player
// the longer of gameFramesAtStep (16 - 2L) and (24 - 2L).
TEST_F(HolderPasses, FirstTouchDefendWaitsByLevel)
{
    struct Case {
        std::int32_t level;
        float sinceBallPlayed;
        std::int32_t expected;
    };
    const Case cases[] = {{0, 24.0f, 0}, {0, 25.0f, 3}, {5, 14.0f, 0}, {5, 15.0f, 3}, {3, 18.0f, 0}, {3, 19.0f, 3}};
    for (const Case& c : cases) {
        clearPitch();
        ms->aiFrame.comLevelSetting = c.level;
        game::Player* q = at(15, 11000.0f, 0.0f);  // side 1 defends the +x goal
        q->st.facing = 0x8000;
        q->st.action = 27;
        q->st.kickClock = c.sinceBallPlayed;
        at(9, 10000.0f, 0.0f);
        s.ballAt(9000.0f, 0.0f);
        sync();
        plBallTargetEntry* e = plBallTargetOf(q->st.playerId, q->st.slot);
        e->ownFlag = 1;
        e->ownPoint[0] = 10900.0f;
        e->ownPoint[1] = -28.0f;
        e->ownPoint[2] = 0.0f;
        e->ownFrame = 20;
        e->stamp = plShared().frameCounter;
        EXPECT_EQ(plAiFirstTouchDefend(q), c.expected) << "level " << c.level << " after " << c.sinceBallPlayed;
    }
}

// Whether a player takes an arriving ball on at all reads his own level,
// the match's setting moved by his ability byte 10: at setting 1 a player
// of ability 40 is at level 0 and lets it come (0), while one of ability
// 100 is at level 2. Here, everything else favours taking it on: 2465
// short of the goal he faces, nothing in the way, finishing 100 (byte 17
// scaled above 30), so the shot range (100 / 5) x 256 + 20 = 5140 covers
// the goal; the ball rolls at him from 900 ahead, 100 a step, and the point
// he aims at lies straight toward goal: 1.
TEST_F(HolderPasses, ChooseReceiveReadsThePlayersOwnLevel)
{
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        std::int32_t expected;
    };
    const Case cases[] = {{1, 40, 0}, {1, 100, 1}, {2, 40, 1}, {0, 100, 0}};
    static std::uint8_t abilities[48] = {};
    abilities[17] = 100;
    for (const Case& c : cases) {
        clearPitch();
        ms->aiFrame.comLevelSetting = c.setting;
        abilities[10] = c.ability10;
        game::Player* q = at(9, 11000.0f, 0.0f);
        q->st.facing = q->st.moveDir = 0;
        const std::uint8_t* kept = q->abilities;
        q->abilities = abilities;
        s.ballAt(11900.0f, 0.0f);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            const float x = 11900.0f - 100.0f * static_cast<float>(i);
            s.ball()->pathX[i] = x > -2000.0f ? x : -2000.0f;
            s.ball()->pathZ[i] = 0.0f;
        }
        sync();
        EXPECT_EQ(plAiChooseReceive(q, 12000.0f, 0.0f), c.expected)
            << "setting " << c.setting << ", ability " << int(c.ability10);
        q->abilities = kept;
    }
}

}  // namespace
