// The kick scene's set-ups and the end celebration of the shoot-out: the
// line on the halfway line with one team's group, the kicker behind the
// ball and the goalkeeper on his line, the kicks' motion sets, the kinds
// that loop without chaining, the celebration motions' placement records
// as the game reads them, and the staged and end-flag gatherings.
#include <cmath>
#include <set>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutKick.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"
#include "support/klvTestWait.h"

namespace {

using game::DemoPlayer;
using game::ShootoutState;
namespace B = demoShootoutBytes;

class ShootoutKickAndEnd : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        m->topState = 2;
        m->phase = 1;
        m->subPhase = 7;
        gameShootoutResetGroup();
    }
    DemoPlayer* player(std::uint32_t slot) { return dynamic_cast<DemoPlayer*>(m->getPlayerRef(slot)); }
    ShootoutState& r() { return ms->shootout; }
    void kick(std::uint8_t kicker, std::uint8_t keeper)
    {
        r()[ShootoutState::kKicker] = kicker;
        r()[ShootoutState::kKeeper] = keeper;
    }
    // Archive slot 5 holds the set of that place in the set table.
    void holdSet(std::uint32_t index)
    {
        ASSERT_TRUE(klvtest::eventually([index] { return anmArcRequire(5, anmArcMotionSet(index)); }));
        ASSERT_TRUE(klvtest::eventually([] { return anmArcEntryReady(5); }));
        ASSERT_EQ(demoShootoutMotionSet(), index);
    }
    std::int32_t motion(const DemoPlayer* p) { return p->anime->f.motionId; }
    game::Manager* m = nullptr;
};

TEST_F(ShootoutKickAndEnd, TheLineUpPlacesEveryoneButTheTakers)
{
    kick(9, 12);
    DemoPlayer* kicker = player(9);
    DemoPlayer* keeper = player(12);
    kicker->st.pos[0] = 111.0f;
    kicker->st.pos[2] = 222.0f;
    keeper->st.pos[0] = 333.0f;
    kicker->setAction(54, 24);
    keeper->setAction(54, 24);
    for (int run = 0; run < 20; ++run) {
        demoShootoutLineUp();
        EXPECT_EQ(kicker->st.pos[0], 111.0f);
        EXPECT_EQ(kicker->st.pos[2], 222.0f);
        EXPECT_EQ(keeper->st.pos[0], 333.0f);
        EXPECT_EQ(kicker->st.action, 54);
        EXPECT_EQ(keeper->st.action, 54);
        int grouped[2] = {0, 0}, k28[2] = {0, 0};
        for (std::uint32_t t = 0; t < 2; ++t) {
            std::vector<std::uint8_t> kinds;
            for (std::uint32_t pos = 0; pos < kGameLineUp; ++pos) {
                DemoPlayer* p = dynamic_cast<DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(m->teams[t], pos));
                if (p == kicker || p == keeper)
                    continue;
                const float dir = static_cast<float>(p->st.attackDir);
                EXPECT_EQ(p->st.action, 74);
                if (p->st.role == 0) {
                    EXPECT_EQ(p->st.pos[0], -12953.0f);
                    EXPECT_EQ(p->st.pos[2], -dir * 5160.0f);
                    EXPECT_EQ(p->demo.sceneKind, 8);
                    continue;
                }
                const std::uint8_t k = p->demo.sceneKind;
                kinds.push_back(k);
                if (k == 24 || k == 25 || k == 26) {
                    ++grouped[t];
                    continue;  // moved beside the line
                }
                k28[t] += k == 28 ? 1 : 0;
                EXPECT_TRUE(k == 8 || k == 36 || k == 28) << int(k);
                EXPECT_LE(p->st.pos[0], 0.0f);
                EXPECT_GT(p->st.pos[0], -1792.0f);
                const float row = 768.0f + static_cast<float>(((p->st.slot - 1) % 11) * 256);
                EXPECT_LE(std::fabs(-dir * p->st.pos[2] - row), 255.0f) << int(p->st.slot);
                EXPECT_EQ(p->st.facing, 32768);
            }
            // A group is the team's first three placed outfield players.
            if (grouped[t] != 0) {
                ASSERT_GE(kinds.size(), 3u);
                EXPECT_EQ(kinds[0], 24);
                EXPECT_EQ(kinds[1], 25);
                EXPECT_EQ(kinds[2], 26);
            }
        }
        EXPECT_TRUE((grouped[0] == 3) != (grouped[1] == 3)) << grouped[0] << " " << grouped[1];
        EXPECT_EQ(grouped[0] == 3 ? k28[0] : k28[1], 0) << "the grouped team gets no kind 28";
        EXPECT_LE(k28[0] + k28[1], 3);
    }
}

TEST_F(ShootoutKickAndEnd, TheKickerPlacesTheBallAndTheKeeperStandsOnHisLine)
{
    kick(9, 12);
    game::Ball* b = m->ball;
    const float bx = b->pos[0], bz = b->pos[2];
    demoShootoutPrepareKick();
    DemoPlayer* kicker = player(9);
    DemoPlayer* keeper = player(12);
    EXPECT_EQ(kicker->st.pos[0], bx + 544.0f);
    EXPECT_EQ(kicker->st.pos[2], bz);
    EXPECT_EQ(kicker->st.facing, 32768);
    EXPECT_EQ(motion(kicker), 2309);
    EXPECT_EQ(kicker->st.action, 74);
    EXPECT_EQ(kicker->st.subState, 1);
    EXPECT_EQ(keeper->st.pos[0], -13305.0f);
    EXPECT_EQ(keeper->st.pos[2], 0.0f);
    EXPECT_TRUE(motion(keeper) == 2552 || motion(keeper) == 2553) << motion(keeper);
    EXPECT_EQ(keeper->st.subState, 2);
    // The ball is put down on its spot from frame 88 of 2309.
    b->state = 0;
    kicker->anime->setFrame(80.0f);
    demoShootoutPlaceBall(kicker);
    EXPECT_EQ(b->state, 0);
    kicker->anime->setFrame(88.0f);
    demoShootoutPlaceBall(kicker);
    EXPECT_EQ(b->state, 5);
    EXPECT_EQ(b->pos[0], bx);
    EXPECT_EQ(b->pos[3], 1.0f);
    // The goalkeeper's stance ends the scene before the kick.
    r()[B::kMayEnd] = 0;
    for (int i = 0; i < 2000 && r()[B::kMayEnd] == 0; ++i) {
        keeper->anime->syncAndStep();
        demoShootoutStep(keeper);
    }
    EXPECT_EQ(r()[B::kMayEnd], 1);
}

TEST_F(ShootoutKickAndEnd, TheKicksMotionSets)
{
    kick(9, 12);
    std::set<std::uint32_t> kicker, keeper;
    for (int i = 0; i < 30; ++i) {
        demoShootoutLoadKickerSet();
        kicker.insert(r()[B::kAskedSet]);
        demoShootoutLoadKeeperSet();
        keeper.insert(r()[B::kAskedSet]);
    }
    // Both sides have a person's controller here: side 0's kicker is on the
    // stadium's side.
    EXPECT_EQ(kicker, (std::set<std::uint32_t>{110, 112}));
    EXPECT_EQ(keeper, (std::set<std::uint32_t>{110, 111}));
    kick(20, 1);
    for (int i = 0; i < 10; ++i) {
        demoShootoutLoadKickerSet();
        EXPECT_EQ(r()[B::kAskedSet], 110) << "side 1's kicker";
    }
    demoShootoutLoadEndSet();
    EXPECT_EQ(anmArcMotionSet(r()[B::kAskedSet]), 180u);
}

TEST_F(ShootoutKickAndEnd, GroupAndLineKindsLoopWithoutChaining)
{
    kick(9, 12);
    DemoPlayer* p = player(4);
    for (std::uint8_t kind : {24, 25, 26, 28, 36}) {
        p->demo.sceneKind = kind;
        demoShootoutSetKind(p);
        ASSERT_EQ(p->st.subState, 12);
        for (int i = 0; i < 600; ++i) {
            p->anime->syncAndStep();
            demoShootoutStep(p);
        }
        EXPECT_EQ(p->st.subState, 13) << int(kind);
        EXPECT_EQ(p->demo.sceneKind, kind);
        EXPECT_EQ(p->loopCount, 255);
    }
}

// The placement records of the celebration motions in the default data,
// read back by the game: joiner row k stands on alternate sides, 2.5 then
// 4.0 to the side, 1.5 then 0.5 forward, turned 150 degrees, and starts his
// held motion at the lead's frame 2 x (20 + 5k).
TEST_F(ShootoutKickAndEnd, TheCelebrationMotionsCarryTheirPlacementRecords)
{
    DemoPlayer* p = player(4);
    struct Case {
        std::int32_t motion;
        float a, b;
        std::uint16_t n;
        std::int16_t degrees;
    } cases[] = {
        {2516, -2.5f, 1.5f, 20, 150},  {2522, 2.5f, 1.5f, 25, -150}, {2528, -4.0f, 0.5f, 30, 150},
        {2535, 4.0f, 0.5f, 35, -150},  {2537, -2.5f, 1.5f, 20, 150}, {2548, 4.0f, 0.5f, 35, -150},
        {2520, 0.0f, 0.0f, 0, 0},      {2544, 0.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        game::DemoSyncRecord rec;
        ASSERT_TRUE(game::demoSyncRecordOf(p, c.motion, &rec)) << c.motion;
        EXPECT_EQ(rec.x, c.a) << c.motion;
        EXPECT_EQ(rec.z, c.b) << c.motion;
        EXPECT_EQ(rec.frame, c.n) << c.motion;
        EXPECT_EQ(rec.angle, c.degrees) << c.motion;
    }
}

TEST_F(ShootoutKickAndEnd, TheStagedCelebrationGathersBothTeamsInTurn)
{
    holdSet(113);
    kick(9, 12);
    r()[ShootoutState::kResult] = 1;  // the last kick was scored: side 0's kicker leads
    demoShootoutEndBegin();
    const std::uint32_t fps = game::gameFps();
    EXPECT_FALSE(demoShootoutEndStep());
    // Stage 0: the first present outfield player of side 1 leads, four of
    // his team-mates join; the goalkeeper is shown, never listed.
    const std::uint8_t lead0 = r()[B::kLeadSlot];
    ASSERT_GE(lead0, 12);
    EXPECT_NE(player(lead0)->st.role, 0);
    EXPECT_EQ(motion(player(lead0)), 2531);
    ASSERT_EQ(r()[B::kListCount], 4);
    for (std::uint32_t i = 0; i < 4; ++i) {
        DemoPlayer* j = player(r()[B::kList + i]);
        ASSERT_NE(j, nullptr);
        EXPECT_GE(j->st.slot, 12);
        EXPECT_NE(j->st.role, 0);
        EXPECT_EQ(motion(j), 2532 + static_cast<std::int32_t>(i));
        EXPECT_EQ(j->st.subState, 11);
        EXPECT_EQ(j->st.active, 1);
    }
    EXPECT_EQ(player(12)->st.active, 1) << "the goalkeeper is shown";
    EXPECT_EQ(player(3)->st.active, 0) << "side 0 is hidden in stage 0";
    EXPECT_EQ(r()[B::kStage], 1);
    // Stage 1 after five seconds: the kicker with his team (the set-113 rows).
    ms->phaseFrames = 5 * fps - 1;
    EXPECT_FALSE(demoShootoutEndStep());
    EXPECT_EQ(r()[B::kStage], 1);
    ms->phaseFrames = 5 * fps;
    EXPECT_FALSE(demoShootoutEndStep());
    EXPECT_EQ(r()[B::kStage], 2);
    EXPECT_EQ(ms->phaseFrames, 0u);
    EXPECT_EQ(r()[B::kLeadSlot], 9);
    EXPECT_EQ(motion(player(9)), 2539);
    ASSERT_EQ(r()[B::kListCount], 4);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(motion(player(r()[B::kList + i])), 2540 + static_cast<std::int32_t>(i));
    EXPECT_EQ(player(lead0)->st.active, 0);
    // Stage 2 after four: the goalkeeper of the kick alone.
    ms->phaseFrames = 4 * fps;
    EXPECT_FALSE(demoShootoutEndStep());
    EXPECT_EQ(r()[B::kLeadSlot], 12);
    EXPECT_EQ(motion(player(12)), 2530);
    EXPECT_EQ(r()[B::kListCount], 0);
    // Over three seconds later.
    ms->phaseFrames = 3 * fps - 1;
    EXPECT_FALSE(demoShootoutEndStep());
    ms->phaseFrames = 3 * fps;
    EXPECT_TRUE(demoShootoutEndStep());
}

TEST_F(ShootoutKickAndEnd, AShortTeamGivesAShorterListAndTheEndFlagGatheringFollowsTheSet)
{
    holdSet(114);
    kick(9, 12);
    r()[ShootoutState::kResult] = 0;  // missed: the goalkeeper of the kick leads
    // Only two of side 1's outfield players are still there.
    for (std::uint32_t slot = 15; slot <= 22; ++slot)
        player(slot)->data->setByte(game::SquadEntry::kAvailable, 1);
    demoShootoutEndBegin();
    r()[B::kStage] = 1;
    ms->phaseFrames = 5 * game::gameFps();
    demoShootoutEndStep();
    EXPECT_EQ(r()[B::kLeadSlot], 12);
    EXPECT_EQ(motion(player(12)), 2544);
    EXPECT_EQ(r()[B::kListCount], 2);
    EXPECT_EQ(motion(player(r()[B::kList])), 2545);
    EXPECT_EQ(motion(player(r()[B::kList + 1])), 2546);
    EXPECT_EQ(r()[B::kList + 2], 255);
    // With a staged set the end-flag gathering leaves everyone as he is.
    DemoPlayer* p = player(4);
    const std::int32_t before = motion(p);
    demoShootoutEndGather(player(9));
    EXPECT_EQ(motion(p), before);
    EXPECT_EQ(r()[B::kLeadSlot], 12);

    // With set 110 the staged step answers false at once and the end-flag
    // gathering takes the lead's team: four joiners on the set-110 rows,
    // each placed beside the lead by his motion's record.
    holdSet(110);
    r()[B::kStage] = 0;
    EXPECT_FALSE(demoShootoutEndStep());
    EXPECT_EQ(r()[B::kStage], 0);
    DemoPlayer* lead = player(9);
    lead->st.pos[0] = -2000.0f;
    lead->st.pos[2] = 1000.0f;
    lead->st.facing = 0;
    demoShootoutEndGather(lead);
    EXPECT_EQ(r()[B::kLeadSlot], 9);
    EXPECT_EQ(motion(lead), 2520);
    EXPECT_EQ(lead->st.subState, 10);
    ASSERT_EQ(r()[B::kListCount], 4);
    for (std::uint32_t i = 0; i < 4; ++i) {
        DemoPlayer* j = player(r()[B::kList + i]);
        ASSERT_NE(j, nullptr);
        EXPECT_LE(j->st.slot, 11);
        EXPECT_NE(j->st.role, 0);
        EXPECT_EQ(motion(j), 2521 + static_cast<std::int32_t>(i));
        game::DemoSyncRecord rec;
        ASSERT_TRUE(game::demoSyncRecordOf(j, motion(j), &rec));
        const float d = std::hypot(j->st.pos[0] - lead->st.pos[0], j->st.pos[2] - lead->st.pos[2]);
        EXPECT_NEAR(d, 100.0f * std::hypot(rec.x, rec.z), 1.0f) << int(j->st.slot);
    }
    EXPECT_EQ(player(1)->st.active, 1) << "the goalkeeper is shown";
    EXPECT_EQ(player(15)->st.active, 0) << "the other team is hidden";
}

TEST_F(ShootoutKickAndEnd, WithoutAnyoneOfTheOtherTeamTheLeadsTeamGathersAtOnce)
{
    holdSet(115);
    kick(9, 12);
    r()[ShootoutState::kResult] = 1;
    for (std::uint32_t slot = 13; slot <= 22; ++slot)
        player(slot)->data->setByte(game::SquadEntry::kAvailable, 1);
    demoShootoutEndBegin();
    EXPECT_FALSE(demoShootoutEndStep());
    EXPECT_EQ(r()[B::kStage], 2) << "stage 0 formed no group and stage 1 followed";
    EXPECT_EQ(r()[B::kLeadSlot], 9);
    EXPECT_EQ(motion(player(9)), 2544);
    EXPECT_EQ(r()[B::kListCount], 4);
    // Stage 2 with set 115: the kicker with two team-mates.
    ms->phaseFrames = 4 * game::gameFps();
    demoShootoutEndStep();
    EXPECT_EQ(motion(player(9)), 2536);
    EXPECT_EQ(player(9)->st.subState, 11);
    ASSERT_EQ(r()[B::kListCount], 2);
    EXPECT_EQ(motion(player(r()[B::kList])), 2537);
    EXPECT_EQ(motion(player(r()[B::kList + 1])), 2538);
}

TEST_F(ShootoutKickAndEnd, TheKickerAsksForTheSceneWhenHisGoalWouldDecideIt)
{
    kick(9, 12);
    // Side 0 leads 3-0 after five kicks: one more goal decides it.
    r()[ShootoutState::kKicks] = 5;
    ms->result.shootOutGoals[0] = 3;
    ms->result.shootOutGoals[1] = 0;
    int asked = 0;
    for (int i = 0; i < 400; ++i)
        asked += demoShootoutKickerFlag() ? 1 : 0;
    EXPECT_GT(asked, 60);
    EXPECT_LT(asked, 140) << "one kick in four asks";
    // Nothing to decide and a kicker of low ability never asks.
    r()[ShootoutState::kKicks] = 0;
    ms->result.shootOutGoals[0] = 0;
    player(9)->data->setWord(game::SquadEntry::kWorkingAbility + 32, 0);
    for (int i = 0; i < 200; ++i)
        ASSERT_FALSE(demoShootoutKickerFlag());
}

}  // namespace
