// The demo companion: its colour copy, its flags on attaching and the
// placement it builds.
#include "prg_game/gameMatchFixture.h"

#include <cmath>
#include <cstring>

#include "prg/demo/demoCompanion.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "support/klvTestWait.h"

namespace {

TEST(DemoCompanion, ColourListEntries)
{
    const float table[2][4] = {{0.2f, 0.4f, 0.6f, 1.0f}, {0.1f, 0.1f, 0.1f, 0.5f}};
    struct Case {
        std::int8_t index;
        float alphaInTable;  // written into entry 0 (negative: as the table is)
        float expected[4];
    };
    const float pa = 0.8f;
    const Case cases[] = {
        {0, 1.0f, {0.2f, 0.4f, 0.6f, 1.0f}},
        {0, 0.6f, {0.2f, 0.4f, 0.6f, 0.6f}},   // the bounds are kept
        {0, 1.4f, {0.2f, 0.4f, 0.6f, 1.4f}},
        {0, 1.5f, {1.0f, 1.0f, 1.0f, 1.0f}},   // out of 0.6..1.4: all 1.0
        {1, -1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},  // entry 1's alpha 0.5
        {2, -1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},  // past the table: white
        {-1, -1.0f, {1.0f, 1.0f, 1.0f, pa}},
        {-2, -1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {-3, -1.0f, {pa, pa, pa, pa}},
    };
    for (const Case& c : cases) {
        float t[2][4];
        std::memcpy(t, table, sizeof t);
        if (c.alphaInTable >= 0.0f)
            t[0][3] = c.alphaInTable;
        float out[4];
        demoCompanionColour(c.index, t, 2, pa, out);
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(out[k], c.expected[k]) << int(c.index) << " " << c.alphaInTable << " " << k;
    }
}

class DemoCompanionInAMatch : public gametest::StartedMatch {};

TEST_F(DemoCompanionInAMatch, AttachFlagsAndThePlacementThatFollows)
{
    game::Player* p = s.player(3);
    game::Player* q = s.player(4);
    ASSERT_TRUE(p != nullptr && q != nullptr);

    demoCompanion c;
    c.colourIndex = {0, -2, -3};
    c.attach(p);
    EXPECT_EQ(c.flags, 0x16);  // attached, follow, colour copy pending
    EXPECT_EQ(c.attached, p);
    ASSERT_EQ(c.materialColour.size(), 3u);
    // Exactly "attached" with the same player: nothing changes.
    c.flags = demoCompanion::kAttached;
    c.attach(p);
    EXPECT_EQ(c.flags, demoCompanion::kAttached);
    c.attach(q);
    EXPECT_EQ(c.flags, 0x16);

    // Following: yaw = facing x 2 pi / 65536 + pi / 2; position in metres,
    // y turned up.
    p->st.pos[0] = 512.0f;
    p->st.pos[1] = -256.0f;
    p->st.pos[2] = -1024.0f;
    p->st.facing = 0x4000;
    p->st.active = 1;
    c.clearFlags();
    c.attach(p);
    c.place();
    EXPECT_NEAR(c.yaw, 3.14159265f, 1e-5f);
    EXPECT_FLOAT_EQ(c.position[0], 2.0f);
    EXPECT_FLOAT_EQ(c.position[1], 1.0f);
    EXPECT_FLOAT_EQ(c.position[2], -4.0f);
    EXPECT_EQ(c.visible, 1);
    p->st.active = 0;
    c.place();
    EXPECT_EQ(c.visible, 0);

    // A fixed placement wins and, attached, is raised by the stature.
    const float rot[4] = {0.0f, 1.5f, 0.0f, 0.0f};
    const float pos[4] = {10.0f, 0.0f, -3.0f, 1.0f};
    demoCompanion f;
    f.setFixed(rot, pos);
    EXPECT_EQ(f.flags, demoCompanion::kFixed);
    f.attach(p);
    EXPECT_EQ(f.flags, 0x25);  // fixed, attached, raise
    f.place();
    const float raise = (static_cast<float>(p->ability(40) + 148) - 180.0f) * 0.01f;
    EXPECT_FLOAT_EQ(f.yaw, 1.5f);
    EXPECT_FLOAT_EQ(f.position[0], 10.0f);
    EXPECT_FLOAT_EQ(f.position[1], raise);
    EXPECT_FLOAT_EQ(f.position[2], -3.0f);

    // Keep: the placement becomes the fixed one and every flag goes.
    c.clearFlags();
    c.attach(p);
    c.setKeep();
    c.place();
    EXPECT_EQ(c.flags, 0);
    EXPECT_FLOAT_EQ(c.fixedPosition[0], 2.0f);
    EXPECT_FLOAT_EQ(c.fixedPosition[2], -4.0f);
    EXPECT_NEAR(c.fixedRotation[1], 3.14159265f, 1e-5f);
}

TEST_F(DemoCompanionInAMatch, AnimationFollowsThePlayersFrameOrItsOwnStep)
{
    game::Player* p = s.player(3);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    demoCompanion c;
    c.attach(p);
    p->anime->f.frame = 40;
    p->anime->f.mirror = 1;
    c.play(7, 10.0f, false, 0.0f);
    EXPECT_FLOAT_EQ(c.frame, 50.0f);  // shifted by the player's frame
    EXPECT_EQ(c.mirror, 1);           // the player's mirror
    p->anime->f.frame = 41;
    c.step();
    EXPECT_FLOAT_EQ(c.frame, 51.0f);
    c.play(7, -100.0f, false, 0.0f);
    EXPECT_FLOAT_EQ(c.frame, 0.0f);  // negative counts as 0

    // Alone: its own frame step.
    demoCompanion alone;
    alone.play(7, 10.0f, true, 0.0f);
    EXPECT_EQ(alone.mirror, 1);
    EXPECT_GT(alone.frameStep, 0.0f);
    const float before = alone.frame;
    alone.step();
    EXPECT_FLOAT_EQ(alone.frame, before + alone.frameStep);
    // Their motion's read ends before they go, as frames would pass in the
    // game: one given up while it is read cannot let go of it.
    EXPECT_TRUE(klvtest::eventually([&] { return mdlPropIsLoaded(&c.model) && mdlPropIsLoaded(&alone.model); }));
}

}  // namespace

#include "prg/demo/demoCelebrationProp.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoGoalScene.h"

namespace {

TEST(DemoCelebrationProp, CornersByTheTargetsSigns)
{
    struct Case {
        float tx, tz, x, z;
        std::uint32_t entry;
    };
    const Case cases[] = {
        {100.0f, -100.0f, 13465.0f, -8729.0f, 2}, {100.0f, 100.0f, 13465.0f, 8729.0f, 3},
        {-100.0f, 100.0f, -13465.0f, 8729.0f, 1}, {-100.0f, -100.0f, -13465.0f, -8729.0f, 0},
        // On an axis: the last corner.
        {100.0f, 0.0f, -13465.0f, -8729.0f, 0},   {0.0f, 100.0f, -13465.0f, -8729.0f, 0},
    };
    for (const Case& c : cases) {
        float x = 0.0f, z = 0.0f;
        std::uint32_t e = 9;
        demoCelebrationCorner(c.tx, c.tz, &x, &z, &e);
        EXPECT_EQ(x, c.x) << c.tx << " " << c.tz;
        EXPECT_EQ(z, c.z) << c.tx << " " << c.tz;
        EXPECT_EQ(e, c.entry) << c.tx << " " << c.tz;
    }
}

class DemoCelebrationPropInAMatch : public gametest::StartedMatch {};

TEST_F(DemoCelebrationPropInAMatch, ChosenModelAndItsPlacements)
{
    demoCelebrationPropChoose(1);
    demoProp* p = demoCelebrationProp();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, 5);
    EXPECT_EQ(p->model.modelFile, 423u);
    // A prop given up while its model is still being read cannot let go of
    // it at once; in the game frames pass between two choices and the read
    // has ended.
    EXPECT_TRUE(klvtest::eventually([&] { return p->query(); }));
    demoCelebrationPropChoose(0);
    p = demoCelebrationProp();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, 2);
    EXPECT_EQ(p->model.modelFile, 426u);
    EXPECT_TRUE(klvtest::eventually([&] { return p->query(); }));
    demoCelebrationPropChoose(2);
    EXPECT_EQ(demoCelebrationProp()->model.modelFile, 424u);
    demoCelebrationPropChoose(3);  // nothing
    p = demoCelebrationProp();
    EXPECT_EQ(p->model.modelFile, 424u);

    // The corner: fixed placement in metres, no turn, shown.
    game::Player* a = s.player(5);
    a->st.targetX = 500.0f;
    a->st.targetZ = 300.0f;
    demoCelebrationPropPlace(3, a);
    EXPECT_EQ(p->flags & demoCompanion::kFixed, demoCompanion::kFixed);
    EXPECT_FLOAT_EQ(p->fixedPosition[0], 13465.0f / 256.0f);
    EXPECT_FLOAT_EQ(p->fixedPosition[2], 8729.0f / 256.0f);
    EXPECT_FLOAT_EQ(p->fixedRotation[1], 0.0f);
    EXPECT_EQ(p->visible, 1);

    // The touch line by the goal scene's point: yaw 0 for z >= 0, -pi
    // (wrapped: pi in magnitude) for z < 0.
    demoGoalScene* g = demoGoalSceneOf();
    ASSERT_NE(g, nullptr);
    g->targetX = -10.0f;
    g->targetZ = 0.0f;
    p->clearFlags();
    demoCelebrationPropPlace(0, nullptr);
    EXPECT_FLOAT_EQ(p->fixedPosition[0], -10098.75f / 256.0f);
    EXPECT_FLOAT_EQ(p->fixedPosition[2], 8985.0f / 256.0f);
    EXPECT_NEAR(p->fixedRotation[1], 0.0f, 1e-5f);
    g->targetX = 10.0f;
    g->targetZ = -1.0f;
    p->clearFlags();
    demoCelebrationPropPlace(0, nullptr);
    EXPECT_FLOAT_EQ(p->fixedPosition[0], 10098.75f / 256.0f);
    EXPECT_FLOAT_EQ(p->fixedPosition[2], -8985.0f / 256.0f);
    EXPECT_NEAR(std::fabs(p->fixedRotation[1]), 3.14159265f, 1e-5f);

    // On the actor: flags cleared, then attached.
    demoCelebrationPropPlace(1, a);
    EXPECT_EQ(p->attached, a);
    EXPECT_EQ(p->flags & demoCompanion::kFollow, demoCompanion::kFollow);
    EXPECT_EQ(p->flags & demoCompanion::kFixed, 0);
    // The animation steps only once played.
    EXPECT_EQ(p->animating, 0);
    demoCelebrationPropPlay(false, 7, 0.0f);
    EXPECT_EQ(p->animating, 1);
}

}  // namespace

#include "prg/draw/pm/plWork.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"

namespace {

// Attached to a player who wears a player model, the companion copies the
// colours of his kit by its colour list: an opaque kit colour as it is, a
// kit colour without the opaque flag (alpha 0, outside 0.6..1.4) as white,
// and -1 as white with his alpha (a player model is opaque: 1).
TEST_F(DemoCompanionInAMatch, ColourCopyFromThePlayersKit)
{
    game::Player* p = s.player(3);
    ASSERT_TRUE(p != nullptr && p->anime != nullptr);
    plWork work;
    work.uniform.partColour[0] = 0x8000u | 31u | (0u << 5) | (16u << 10);
    work.uniform.partColour[1] = 0x001Fu;
    anmModel* own = p->anime->model;
    p->anime->model = &work;

    demoCompanion c;
    c.colourIndex = {0, 1, -1, -3};
    c.attach(p);
    p->anime->model = own;
    ASSERT_EQ(c.materialColour.size(), 4u);
    const float want[4][4] = {{1.0f, 0.0f, 16.0f / 31.0f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(c.materialColour[i][k], want[i][k]) << i << " " << k;

    // A player animated by skeletons only (a match without graphics) has no
    // colour table: the copied entries stay white.
    demoCompanion d;
    d.colourIndex = {0};
    d.attach(p);
    ASSERT_EQ(d.materialColour.size(), 1u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d.materialColour[0][k], 1.0f);
}

std::vector<stCornerFlagRequest> gCornerRequests;

bool recordCornerRequest(sysActorMessage* m)
{
    if (m->code == kStCmdCornerFlag)
        gCornerRequests.push_back(*static_cast<stCornerFlagRequest*>(m));
    return true;
}

// The corner placement hides the flag of its corner through the stadium's
// corner-flag command, whose kinds name corner 2 by 1, 1 by 2, 3 by 3 and 0
// by 0; the put-back after the scene shows it again, and only it.
TEST_F(DemoCompanionInAMatch, TheCornerPropHidesThatCornersFlagUntilThePutBack)
{
    const bool ownRouter = dsRouterGet() == nullptr;
    dsRouterMake();
    dsRouterSetStadium(recordCornerRequest);
    demoCelebrationPropChoose(0);
    game::Player* a = s.player(5);
    ASSERT_NE(a, nullptr);
    struct Case {
        float tx, tz;
        std::int32_t kind;
    };
    const Case cases[] = {{100.0f, -100.0f, 1}, {100.0f, 100.0f, 3}, {-100.0f, 100.0f, 2}, {-100.0f, -100.0f, 0}};
    for (const Case& c : cases) {
        gCornerRequests.clear();
        a->st.targetX = c.tx;
        a->st.targetZ = c.tz;
        demoCelebrationPropPlace(3, a);
        ASSERT_EQ(gCornerRequests.size(), 1u) << c.tx << " " << c.tz;
        EXPECT_EQ(gCornerRequests[0].value, 0);
        EXPECT_EQ(gCornerRequests[0].kind, c.kind);
        EXPECT_EQ(gCornerRequests[0].force, 1);
        gCornerRequests.clear();
        demoStadiumRestoreCornerFlags();
        ASSERT_EQ(gCornerRequests.size(), 1u);
        EXPECT_EQ(gCornerRequests[0].value, 1);
        EXPECT_EQ(gCornerRequests[0].kind, c.kind);
        // Nothing is hidden any more.
        gCornerRequests.clear();
        demoStadiumRestoreCornerFlags();
        EXPECT_TRUE(gCornerRequests.empty());
    }
    dsRouterSetStadium(nullptr);
    if (ownRouter)
        dsRouterFree();
}

}  // namespace
