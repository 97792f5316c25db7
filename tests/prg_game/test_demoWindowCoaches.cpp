// The head coaches' figures of the demo window in a match: made when the
// bench window opens, only while its switch is on, standing at their
// benches, and what
// the window's game services do with them; the window's gate with the
// match's demonstration byte.
#include <gtest/gtest.h>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoWindow.h"
#include "prg/demo/demoWindowCoaches.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysFeatureWords.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/demoWindowFixture.h"
#include "prg_game/gameTestSupport.h"

namespace {

using demotest::windowOf;

class DemoWindowCoaches : public demotest::DemoWindowMatch {
protected:
    // The window switch: bit 0x8000000 of both display option words (the
    // graphics feature words).
    void setSwitch(bool on, int word = 0)
    {
        sysFeatureWords& w = sysEnvFeatureWords();
        w.qualityMask = w.enabled = 0xFFFFFFFFu;
        if (!on)
            (word == 0 ? w.qualityMask : w.enabled) &= ~kDemoWindowSwitchBit;
    }
};

}  // namespace

TEST_F(DemoWindowCoaches, WithoutTheSwitchAMatchHasNoCoachFigures)
{
    for (int word = 0; word < 2; ++word) {
        SCOPED_TRACE(word);
        setSwitch(false, word);
        gametest::Match match;
        ASSERT_TRUE(match.build());
        demoWindow* w = windowOf(match.manager);
        ASSERT_NE(w, nullptr);
        w->services->makeCoaches();
        EXPECT_EQ(w->coaches[0], nullptr);
        EXPECT_EQ(w->coaches[1], nullptr);
        EXPECT_FALSE(w->services->coachExists(0));
        EXPECT_FALSE(w->services->coachExists(1));
        // A side without a coach has no reaction to wait for.
        EXPECT_TRUE(w->services->coachMotionFinished(0));
        match.end();
    }
}

TEST_F(DemoWindowCoaches, TheBenchWindowMakesBothCoachesAtTheirBenchesForItToMove)
{
    setSwitch(true);
    gametest::Match match;
    ASSERT_TRUE(match.build());
    demoWindow* w = windowOf(match.manager);
    ASSERT_NE(w, nullptr);
    demoWindowServices& s = *w->services;
    // None until the bench window first asks for them; then once.
    EXPECT_EQ(w->coaches[0], nullptr);
    EXPECT_EQ(w->coaches[1], nullptr);
    s.makeCoaches();
    demoWindowCoachFigure* const made[2] = {w->coaches[0], w->coaches[1]};
    s.makeCoaches();
    EXPECT_EQ(w->coaches[0], made[0]);
    EXPECT_EQ(w->coaches[1], made[1]);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        demoWindowCoachFigure* f = w->coaches[side];
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->owner, w);
        ASSERT_NE(f->body, nullptr);
        ASSERT_NE(f->body->anime, nullptr);
        // A scene extra's id above every extra's: kind 4, index 30 + side.
        EXPECT_EQ(f->body->st.playerId, gameMakeActorId(4, std::uint8_t(30 + side)));
        EXPECT_EQ(s.coachPlayer(side), f->body);
        // Hidden until the bench window makes him active; at the bench
        // place (metres x 256), facing along the touch line.
        EXPECT_EQ(f->body->st.active, 0);
        EXPECT_FLOAT_EQ(f->body->st.pos[0], side == 0 ? -2560.0f : 2560.0f);
        EXPECT_FLOAT_EQ(f->body->st.pos[1], 128.0f);
        EXPECT_FLOAT_EQ(f->body->st.pos[2], 10240.0f);
        EXPECT_EQ(f->body->st.facing, 0x4000);
        EXPECT_EQ(f->variant, 1);
    }

    // What the bench window does with a coach.
    game::Player* coach = s.coachPlayer(0);
    EXPECT_EQ(s.coachMotion(0), 447) << "a fresh channel stands";
    s.coachSetHeadings(0, 0x1234);
    EXPECT_EQ(coach->st.facing, 0x1234);
    EXPECT_EQ(coach->st.moveDir, 0x1234);
    s.coachStartMotion(0, kDemoWindowBenchMotion, 0.0f);
    EXPECT_EQ(s.coachMotion(0), kDemoWindowBenchMotion);
    EXPECT_FLOAT_EQ(s.coachFrame(0), 0.0f);
    s.coachStartMotion(0, kDemoWindowFirstReaction, 30.0f);
    EXPECT_EQ(s.coachMotion(0), kDemoWindowFirstReaction);
    EXPECT_FLOAT_EQ(s.coachFrame(0), 30.0f) << "motion time x 60";
    s.coachSetActive(0, true);
    EXPECT_EQ(coach->st.active, 1);
    EXPECT_EQ(coach->anime->f.visible, 1);
    s.coachSetActive(0, false);
    EXPECT_EQ(coach->st.active, 0);
    EXPECT_EQ(coach->anime->f.visible, 0);
    coach->st.speed = 900;
    const float point[3] = {512.0f, 0.0f, -768.0f};
    s.coachPlace(0, point);
    EXPECT_FLOAT_EQ(coach->st.pos[0], 512.0f);
    EXPECT_FLOAT_EQ(coach->st.pos[2], -768.0f);
    EXPECT_EQ(coach->st.speed, 0);
    s.selectVariant(1, 0);
    EXPECT_EQ(w->coaches[1]->variant, 0);
    EXPECT_EQ(w->coaches[0]->variant, 1);
    s.selectVariant(1, 1);
    EXPECT_EQ(w->coaches[1]->variant, 1);
    match.end();
}

// The window's gate reads the match's own demonstration byte: with the
// switch on and scene 513 there, only the title's demonstration match keeps
// the window shut.
TEST_F(DemoWindowCoaches, TheDemonstrationMatchKeepsTheWindowShut)
{
    setSwitch(true);
    const bool ownScenes = dsSceneManagerGet() == nullptr;
    dsSceneManager* scenes = dsSceneManagerCreate();
    ASSERT_NE(scenes, nullptr);
    ASSERT_NE(scenes->createScene(kDemoWindowScene, 3), nullptr);
    {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        demoWindow* w = windowOf(match.manager);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->services->modeByte(), 0);
        EXPECT_TRUE(w->available());
        match.manager->demonstrationMode = 4;
        EXPECT_EQ(w->services->modeByte(), 4);
        EXPECT_FALSE(w->available());
        match.end();
    }
    scenes->destroyScene(kDemoWindowScene);
    if (ownScenes)
        dsSceneManagerDestroy();
}
