// The demo manager's pause step in front of the match ticker, and the
// cut-scene player's dispatch: the scorer's live reaction to a shot that is
// sure to go in.
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class Listener : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr && (msg->code == 0x0300002C || msg->code == 0x0300002D))
            seen.push_back({msg->code, static_cast<std::int32_t>(msg->param)});
        return true;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
};

}  // namespace

TEST(DemoTick, PauseStepWhistlesOnceWhenTheCountdownRunsOut)
{
    struct Case {
        std::uint8_t phase, countdown;
        std::vector<std::int32_t> codes;  // one per frame
    };
    const Case cases[] = {
        {0, 0, {0x0300002C, 0x0300002C}},
        {0, 2, {0x0300002C, 0x0300002D, 0x0300002C}},
        {1, 3, {0x0300002D, 0x0300002C}},  // the shoot-out whistles at once, and only once
    };
    for (const Case& c : cases) {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        auto* d = static_cast<demoManager*>(match.manager);
        auto* child = new Listener();
        sysActor::attachTo(d, child);
        gameSetPhase(d, c.phase);
        d->whistleCountdown = c.countdown;
        for (std::size_t f = 0; f < c.codes.size(); ++f)
            d->tick();
        ASSERT_EQ(child->seen.size(), c.codes.size()) << int(c.phase) << "/" << int(c.countdown);
        for (std::size_t f = 0; f < c.codes.size(); ++f) {
            EXPECT_EQ(child->seen[f].first, c.codes[f]) << "frame " << f;
            EXPECT_EQ(child->seen[f].second, 1);
        }
        EXPECT_EQ(d->whistleCountdown, 0);
    }
}

namespace {

// A match in open play whose cast member 5 has just struck a shot that
// crosses the goal line at frame 15.
struct GoalBound {
    bool setUp()
    {
        if (!m.start())
            return false;
        d = demoManager::instance();
        if (d == nullptr || d->castList == nullptr)
            return false;
        actor = static_cast<game::DemoPlayer*>(d->castList->cast[5]);
        if (actor == nullptr || actor->anime == nullptr)
            return false;
        actor->setAction(0, 0);
        actor->anime->f.motionId = 0;
        game::gameMatch()->ballHolderId = actor->st.playerId;
        game::Player* keeper = d->castList->cast[actor->st.side == 1 ? 1 : 12];
        keeper->st.pos[0] = 0.0f;
        ball().state = 4;
        // A shot that crosses the line at frame `crossing`, on the ground, in
        // the middle of the goal.
        shoot(15);
        return true;
    }
    game::Ball& ball() { return *m.match.manager->ball; }
    void shoot(int crossing)
    {
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            ball().pathX[i] = 13465.0f + 100.0f * static_cast<float>(i - crossing);
            ball().pathY[i] = 0.0f;
            ball().pathZ[i] = 0.0f;
        }
    }
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
    game::DemoPlayer* actor = nullptr;
};

}  // namespace

TEST(DemoGoalBound, TheScorerOfASureGoalStartsHisReaction)
{
    GoalBound t;
    ASSERT_TRUE(t.setUp());
    EXPECT_TRUE(game::demoGoalBoundShot(t.actor));
    // Once in scene action 51 he is not asked again.
    t.actor->setAction(51, 154);
    EXPECT_FALSE(game::demoGoalBoundShot(t.actor));
}

TEST(DemoGoalBound, ConditionsThatRuleTheReactionOut)
{
    struct Case {
        const char* what;
        void (*change)(GoalBound*);
    };
    const Case cases[] = {
        {"crossing at frame 29 still counts", [](GoalBound*) {}},
        {"crossing only at frame 30", [](GoalBound* t) { t->shoot(30); }},
        {"ball not in a shot state", [](GoalBound* t) { t->ball().state = 2; }},
        {"cut-scene phase", [](GoalBound* t) { gameSetPhase(t->m.match.manager, 5); }},
        {"shoot-out phase", [](GoalBound* t) { gameSetPhase(t->m.match.manager, 1); }},
        {"another player on the ball", [](GoalBound*) { game::gameMatch()->ballHolderId = 0xFF; }},
        {"over the bar", [](GoalBound* t) { t->ball().pathY[15] = -753.0f; }},
        {"wide of the post", [](GoalBound* t) { t->ball().pathZ[15] = 824.0f; }},
        {"moving away from the line",
         [](GoalBound* t) {
             for (int i = 0; i < game::kBallPathFrames; ++i)
                 t->ball().pathX[i] = 13000.0f - 10.0f * static_cast<float>(i);
         }},
        {"keeper behind the ball", [](GoalBound* t) { t->d->castList->cast[t->actor->st.side == 1 ? 1 : 12]->st.pos[0] = 20000.0f; }},
        {"a defender exactly one metre from the crossing",
         [](GoalBound* t) {
             game::Player* p = t->d->castList->cast[20];
             p->st.pos[0] = t->ball().pathX[15] - 256.0f;
             p->st.pos[2] = 0.0f;
         }},
        // Action 7 counts as ready for a scene (facing his way); a duel does
        // not.
        {"actor busy in another action", [](GoalBound* t) { t->actor->setAction(12, 1); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        GoalBound t;
        ASSERT_TRUE(t.setUp());
        if (i == 0)
            t.shoot(29);
        c.change(&t);
        EXPECT_EQ(game::demoGoalBoundShot(t.actor), i == 0) << c.what;
    }
}
