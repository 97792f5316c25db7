// The demo manager's queries to the running scene objects: the answers of a
// scene below the manager, and zero without one.
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoSceneQuery.h"

namespace {

// A scene object that answers the queries.
class SceneStandIn : public sysActor {
public:
    // Answers by writing into the message itself, which the sender reads back after sending. The
    // code decides which message type the pointer is cast to, so a branch may only cover codes
    // sent with that type.
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg == nullptr)
            return true;
        if (msg->code == demoSceneQuery::kCode) {
            auto* q = static_cast<demoSceneQuery*>(msg);
            // The three cue answers differ, so a manager query that returned the wrong field would
            // fail.
            q->cue = 1028;
            q->cueAlt = 8;
            q->cueByte = 3;
        } else if (msg->code == 0x06050006 || msg->code == 0x06050008 || msg->code == 0x06050009) {
            // The answer is the low digit of the code, 0x06050008 giving 8, which ties each of the
            // three notify queries to its own message code.
            static_cast<demoSceneByteQuery*>(msg)->answer = static_cast<std::uint8_t>(msg->code & 0xF);
        }
        return true;
    }
};

// The zero answers are checked first, while no scene has been attached; the same six queries are
// then repeated with one below the manager.
TEST(DemoQueries, TheRunningSceneAnswersElseZero)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    auto* d = static_cast<demoManager*>(match.manager);
    EXPECT_EQ(d->sceneCue(), 0);
    EXPECT_EQ(d->sceneCueAlt(), 0);
    EXPECT_EQ(d->sceneCueCamera(), 0);
    EXPECT_EQ(d->sceneNotify8(), 0);
    EXPECT_EQ(d->sceneNotify9(), 0);
    EXPECT_EQ(d->sceneNotify6(), 0);
    auto* scene = new SceneStandIn;
    sysActor::attachTo(d, scene);
    EXPECT_EQ(d->sceneCue(), 1028);
    EXPECT_EQ(d->sceneCueAlt(), 8);
    EXPECT_EQ(d->sceneCueCamera(), 3);
    EXPECT_EQ(d->sceneNotify8(), 8);
    EXPECT_EQ(d->sceneNotify9(), 9);
    EXPECT_EQ(d->sceneNotify6(), 6);
}

}  // namespace

#include "prg/demo/demoSceneView.h"
#include "prg/system/env/sysEnv.h"

namespace {

// Switching stores the old view in the manager and restoring puts it back, leaving -1 as the mark
// that nothing is saved. The functions take no manager, so the match has to be built first.
TEST(DemoSceneView, TheViewIsSwitchedAndPutBackAndTheOwnerHearsNotices)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    auto* d = static_cast<demoManager*>(match.manager);
    sysEnv* env = sysEnv::get();
    ASSERT_NE(env, nullptr);
    // Taken before the switch, because the expected value is whatever view the match started with,
    // not a fixed number.
    const std::int32_t before = env->viewType;
    demoViewSwitch();
    EXPECT_EQ(env->viewType, 3);
    EXPECT_EQ(d->savedViewType, before);
    demoViewRestore();
    EXPECT_EQ(env->viewType, before);
    EXPECT_EQ(d->savedViewType, -1);
    // A network match of mode 1 keeps its view.
    d->network = 1;
    demoViewSwitch();
    EXPECT_EQ(env->viewType, before);
    // Cleared again so that the notice below is sent under the same conditions as the first
    // switch.
    d->network = 0;

    demoOwnerNotice(5);
    // The notice reaches the screen that owns the match as one message with this code.
    EXPECT_EQ(match.screen->count(0x0300003F), 1);
}

}  // namespace

#include "prg/demo/demoExtras.h"

namespace {

// The steps build on each other: the index checks need a group with no props made yet, and the
// final release has to come last because it empties the slots read before it.
TEST(DemoExtras, PropsByTypeAndTheChoices)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    demoExtras* x = demoExtras::instance();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(static_cast<demoManager*>(match.manager)->extras, x);
    // The second choice follows the first: (first + 1) & 3, modulo 3.
    EXPECT_LT(x->choices[0], 3);
    // First choices 0, 1 and 2 give 1, 2 and 0, so the second choice stays below 3 and differs
    // from the first.
    EXPECT_EQ(x->choices[1], ((x->choices[0] + 1) & 3) % 3);
    EXPECT_LT(x->choices[2], 4);
    EXPECT_EQ(x->value, -1);
    // Props count the props of their type already made.
    demoProp* a = x->makeProp(0, 7);
    // The index counts within a type, not by slot: the second prop of type 7 gets 1, while the
    // first of type 9 in slot 2 gets 0.
    demoProp* b = x->makeProp(1, 7);
    demoProp* c = x->makeProp(2, 9);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(b->index, 1);
    EXPECT_EQ(c->index, 0);
    EXPECT_EQ(x->prop(1), b);
    EXPECT_EQ(x->prop(30), a);  // outside the group: slot 0
    // Making a prop is stricter than looking one up: a slot outside the group gives null here, not
    // slot 0.
    EXPECT_EQ(x->makeProp(30, 7), nullptr);
    EXPECT_TRUE(x->ready());
    // Releasing everything empties both groups.
    EXPECT_TRUE(x->canEnd());
    for (std::uint32_t i = 0; i < demoExtras::kProps; ++i)
        EXPECT_EQ(x->prop(i), nullptr);
}

}  // namespace


#include "prg/draw/scene/dsBoot.h"

// The fields are first set to values other than the expected ones, so the checks pass only if the
// init writes them itself.
TEST(DemoSceneView, TheEffectsRequestAsksForSceneOneWithEverythingOff)
{
    dsDrawRequest r;
    r.code = 7;
    r.param = 99;
    r.sceneId = 4;
    r.switches[0] = r.switches[1] = r.switches[2] = 1;
    dsLayerRequestInit(&r);
    EXPECT_EQ(r.code, 0x02010002);
    EXPECT_EQ(r.param, 0u);
    EXPECT_EQ(r.force, 1);
    EXPECT_EQ(r.sceneId, 1);
    // The OR is zero only when all three switches are zero.
    EXPECT_EQ(r.switches[0] | r.switches[1] | r.switches[2], 0);
}

#include "prg/demo/demoActorPlace.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// A running referee scene: its status and the cues it hears.
class RefereeSceneStandIn : public sysActor {
public:
    // Plays both directions: it fills in the status when queried and records the cues it is sent.
    // Other codes are accepted without effect.
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg == nullptr)
            return true;
        if (msg->code == demoSceneQuery::kCode)
            static_cast<demoSceneQuery*>(msg)->status = status;
        else if (msg->code == 0x6040007)
            cues.push_back(static_cast<std::int32_t>(msg->param));
        return true;
    }
    // The test changes this between calls to move the referee's side point.
    std::uint8_t status = 0;
    // Kept in order of arrival, so the test can check order as well as values.
    std::vector<std::int32_t> cues;
};

class DemoQueriesInAMatch : public gametest::StartedMatch {};

// The side point lies on the line from the focus actor to the referee, and the scene's status
// decides how far along it is.
TEST_F(DemoQueriesInAMatch, TheRefereeSidePointAndTheCameraCue)
{
    auto* d = static_cast<demoManager*>(s.match.manager);
    ASSERT_NE(d->castList, nullptr);
    // Outside a kind-1 scene with no incident actor the focus is slot 1.
    game::Player* f = d->castList->cast[1];
    // Slot 0 is the referee, the far end of the line.
    game::Player* r = d->castList->cast[0];
    ASSERT_TRUE(f != nullptr && r != nullptr);
    f->st.pos[0] = 1000.0f, f->st.pos[2] = -200.0f;
    r->st.pos[0] = 2000.0f, r->st.pos[2] = 800.0f;
    auto* scene = new RefereeSceneStandIn;
    sysActor::attachTo(d, scene);
    float p[4];
    ASSERT_TRUE(game::demoRefereeSidePoint(p));
    // Status 0 gives the middle: x = (1000 + 2000) / 2 and z = (-200 + 800) / 2 = 300.
    EXPECT_FLOAT_EQ(p[0], 1500.0f);  // half way
    EXPECT_FLOAT_EQ(p[2], 300.0f);
    // The point is worked out afresh on each call, so the new status takes effect without another
    // setup step.
    scene->status = 0x20;
    ASSERT_TRUE(game::demoRefereeSidePoint(p));
    // x = 1000 + 0.8 * 1000 = 1800 and z = -200 + 0.8 * 1000 = 600.
    EXPECT_FLOAT_EQ(p[0], 1800.0f);  // 0.8 of the way
    EXPECT_FLOAT_EQ(p[2], 600.0f);
    game::Player* a = d->castList->cast[7];
    // Sets the actor's target to the same point, still with status 0x20 in force.
    game::demoActorTargetRefereeSide(a);
    EXPECT_FLOAT_EQ(a->st.targetX, 1800.0f);
    EXPECT_FLOAT_EQ(a->st.targetZ, 600.0f);

    game::demoCameraCue(1040);
    game::demoCameraCue(16);
    EXPECT_EQ(scene->cues, (std::vector<std::int32_t>{1040, 16}));
}

}  // namespace
