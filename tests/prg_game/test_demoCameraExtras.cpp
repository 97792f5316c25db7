// The camera extras: the row of five extra characters the director's
// cut-scene camera work stands before the camera.
#include "prg_game/gameMatchFixture.h"

#include <cstring>

#include "prg/demo/demoCameraExtras.h"
#include "prg/demo/demoExtraCharacter.h"
#include "prg/demo/demoExtras.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Worked by hand: D = direction x 800; base = P + D with y + 500; the
// vertical step D.y + 120; the sideways axis 200 along z when |D.z| < |D.x|
// (facing 0 or 0x8000 by D.x), else along x (0xC000 or 0x4000 by D.z).
TEST(DemoCameraExtras, TheRowFollowsTheViewsDirection)
{
    struct Case {
        float dir[3];
        float side[3];
        std::uint16_t facing;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 200.0f}, 0},
        {{-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 200.0f}, 0x8000},
        {{-0.6f, 0.0f, 0.8f}, {200.0f, 0.0f, 0.0f}, 0xC000},
        {{0.6f, 0.0f, -0.8f}, {200.0f, 0.0f, 0.0f}, 0x4000},
        // Equal parts: the axis lies along x.
        {{0.5f, 0.0f, 0.5f}, {200.0f, 0.0f, 0.0f}, 0xC000},
    };
    const float p[3] = {100.0f, -400.0f, -50.0f};
    for (const Case& c : cases) {
        const demoExtrasRow r = demoExtrasRowFor(p, c.dir);
        EXPECT_EQ(r.facing, c.facing);
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(r.side[k], c.side[k]);
    }
    const float ahead[3] = {1.0f, 0.0f, 0.0f};
    const demoExtrasRow r = demoExtrasRowFor(p, ahead);
    EXPECT_FLOAT_EQ(r.base[0], 900.0f);
    EXPECT_FLOAT_EQ(r.base[1], 100.0f);
    EXPECT_FLOAT_EQ(r.base[2], -50.0f);
    EXPECT_FLOAT_EQ(r.verticalStep, 120.0f);
    // Extra 2 (-1.0, 0.5): base + -1 x (0, 0, 200) + 0.5 x (800, 120, 0).
    float at[3];
    demoExtrasRowPoint(r, 2, at);
    EXPECT_FLOAT_EQ(at[0], 1300.0f);
    EXPECT_FLOAT_EQ(at[1], 160.0f);
    EXPECT_FLOAT_EQ(at[2], -250.0f);
    // Extra 0 (0.75, 0): only the sideways step.
    demoExtrasRowPoint(r, 0, at);
    EXPECT_FLOAT_EQ(at[0], 900.0f);
    EXPECT_FLOAT_EQ(at[2], 100.0f);
}

class DemoCameraExtrasInAMatch : public gametest::StartedMatch {
protected:
    // The test makes the numbered generators; they go again with it, so a
    // later test of the same run finds none, as it would alone.
    void SetUp() override
    {
        hadGenerators = sysRandomGenerator(0) != nullptr;
        StartedMatch::SetUp();
    }
    void TearDown() override
    {
        StartedMatch::TearDown();
        if (!hadGenerators)
            sysRandomShutdown();
    }
    bool hadGenerators = false;
};

TEST_F(DemoCameraExtrasInAMatch, TheDirectorsWorkStandsFiveExtrasBeforeTheCameraAndLetsThemGo)
{
    demoExtras* x = demoExtras::instance();
    ASSERT_NE(x, nullptr);
    gameCameraView* v = gameCameraView::current;
    ASSERT_NE(v, nullptr);
    const zqVec4 eye = v->eye, target = v->target;
    v->eye = {0.0f, -512.0f, 2560.0f, 1.0f};
    v->target = {0.0f, -512.0f, 0.0f, 1.0f};  // looking along -z

    sysRandomGet();
    sysRandomState matchBefore = *sysRandomGenerator(1);
    sysRandomState programBefore = sysRandomProgram;
    gameCameraCutsceneActorsStart();

    const float p[3] = {0.0f, -512.0f, 2560.0f};
    const float d[3] = {0.0f, 0.0f, -1.0f};
    const demoExtrasRow row = demoExtrasRowFor(p, d);
    EXPECT_EQ(row.facing, 0x4000);
    for (std::uint32_t i = 0; i < demoExtras::kCharacters; ++i) {
        auto* c = static_cast<demoExtraCharacter*>(x->character(i));
        ASSERT_NE(c, nullptr) << i;
        ASSERT_NE(c->player, nullptr);
        EXPECT_EQ(c->state, 2);
        float at[3];
        demoExtrasRowPoint(row, i, at);
        EXPECT_FLOAT_EQ(c->player->st.pos[0], at[0]) << i;
        EXPECT_FLOAT_EQ(c->player->st.pos[1], at[1]) << i;
        EXPECT_FLOAT_EQ(c->player->st.pos[2], at[2]) << i;
        EXPECT_EQ(c->player->st.facing, 0x4000);
        EXPECT_EQ(c->player->st.active, 1);
        ASSERT_NE(c->player->anime, nullptr);
        const std::int32_t m = c->player->anime->f.motionId;
        EXPECT_TRUE(m == 1613 || m == 1684 || m == 1722 || m == 1614 || m == 1616) << m;
    }
    // The camera's draws leave the match's generators alone.
    EXPECT_EQ(sysRandomNext(&matchBefore), sysRandomNext(sysRandomGenerator(1)));
    EXPECT_EQ(sysRandomNext(&programBefore), sysRandomNext());

    // A step ticks each extra's channel.
    auto* first = static_cast<demoExtraCharacter*>(x->character(0));
    const std::uint16_t ticks = first->player->anime->f.tickCount;
    const float t0 = first->player->anime->f.time;
    gameCameraCutsceneActorsStep();
    EXPECT_EQ(first->player->anime->f.tickCount, ticks + 1);
    EXPECT_GT(first->player->anime->f.time, t0);

    gameCameraCutsceneActorsRelease();
    for (std::uint32_t i = 0; i < demoExtras::kCharacters; ++i)
        EXPECT_EQ(x->characters[i], nullptr);
    v->eye = eye;
    v->target = target;
}

}  // namespace
