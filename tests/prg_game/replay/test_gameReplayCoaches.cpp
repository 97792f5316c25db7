// The replay's head coaches: where their set-up puts the props beside the
// benches (the stadium's answers), and
// that a prop still loading holds the replay back until it is ready.
#include <gtest/gtest.h>

#include <vector>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/camera/gameMatchHelpers.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"

namespace {

// The stadium: each side's bench has a number of reference points and
// answers a point for an index.
struct Stadium {
    std::int32_t counts[2] = {0, 0};
    bool answers = true;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
};
Stadium& stadium()
{
    static Stadium s;
    return s;
}
bool stadiumCommand(sysActorMessage* m)
{
    Stadium& st = stadium();
    if (m->code == kStCmdPointCount) {
        auto* q = static_cast<stPointCountRequest*>(m);
        q->count = st.counts[q->selector & 1];
        q->answer = st.answers ? 1 : 0;
    } else if (m->code == kStCmdPoint) {
        auto* q = static_cast<stPointRequest*>(m);
        st.asked.push_back({q->selector, q->index});
        q->point[0] = 10.0f * static_cast<float>(q->index) + static_cast<float>(q->selector);
        q->point[1] = 0.0f;
        q->point[2] = -37.5f;
        q->answer = st.answers ? 1 : 0;
    }
    return true;
}

// A prop that reports ready when told to.
class Prop : public gameTeamProp {
public:
    void refreshAppearance() override {}
    void setShown(bool) override {}
    void requestFiles() override { ++requests; }
    bool isReady() override { return ready; }
    void build() override { ++builds; }
    bool release() override { return true; }
    bool ready = false;
    int requests = 0, builds = 0;
};

struct Coaches : ::testing::Test {
    void SetUp() override
    {
        stadium() = Stadium{};
        dsRouterMake();
        dsRouterSetStadium(stadiumCommand);
        r.coachModels[0] = props[0] = new Prop();
        r.coachModels[1] = props[1] = new Prop();
        props[1]->side = 1;
    }
    void TearDown() override
    {
        dsRouterSetStadium(nullptr);
        dsRouterFree();
    }
    game::ReplayManager r;
    Prop* props[2] = {};
};

TEST_F(Coaches, ThePropsTakeTheirPoseFromTheBenchCountAndStandAtThePointOfIt)
{
    // Side 0: 7 points give pose 3; without the pose flag the point asked
    // is 0. Side 1: 40 points give pose 20, held at 11; with the flag the
    // point asked is 2 x 11 - 1 = 21.
    stadium().counts[0] = 7;
    stadium().counts[1] = 40;
    props[1]->flag = 1;
    gameReplayCoachSetup(&r);
    EXPECT_EQ(props[0]->count, 3);
    EXPECT_EQ(props[1]->count, 11);
    ASSERT_EQ(stadium().asked.size(), 2u);
    EXPECT_EQ(stadium().asked[0], std::make_pair(0, 0));
    EXPECT_EQ(stadium().asked[1], std::make_pair(1, 21));
    // The place is the answer's x and z (metres).
    EXPECT_FLOAT_EQ(props[0]->values[0], 0.0f);
    EXPECT_FLOAT_EQ(props[1]->values[0], 211.0f);
    EXPECT_FLOAT_EQ(props[1]->values[1], -37.5f);
    EXPECT_EQ(props[0]->builds, 1);
    EXPECT_EQ(props[1]->builds, 1);
}

TEST_F(Coaches, AnUnansweredBenchLeavesThePropWhereItWasButStillBuildsIt)
{
    stadium().answers = false;
    props[0]->values[0] = 5.0f;
    gameReplayCoachSetup(&r);
    EXPECT_TRUE(stadium().asked.empty());
    EXPECT_EQ(props[0]->count, 0);
    EXPECT_FLOAT_EQ(props[0]->values[0], 5.0f);
    EXPECT_EQ(props[0]->builds, 1);
}

TEST_F(Coaches, APropStillLoadingHoldsTheReplayBackAndTheReleaseTakesBoth)
{
    gameReplayCoachesLoad(&r);
    EXPECT_EQ(props[0]->requests, 1);
    EXPECT_EQ(props[1]->requests, 1);
    props[0]->ready = true;
    EXPECT_FALSE(gameReplayCoachesReady(&r));
    props[1]->ready = true;
    EXPECT_TRUE(gameReplayCoachesReady(&r));
    EXPECT_TRUE(gameReplayReleaseCoaches(&r));
    EXPECT_EQ(r.coachModels[0], nullptr);
    EXPECT_EQ(r.coachModels[1], nullptr);
    // Nothing left: ready, and nothing more to release.
    EXPECT_TRUE(gameReplayCoachesReady(&r));
    EXPECT_TRUE(gameReplayReleaseCoaches(&r));
}

}  // namespace
