// The demo window's camera work in a match: the close-up and the bench
// window play camera-work scripts on the window's own camera for display
// scene 513, while the match camera keeps its work, its view record and
// its script state.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoWindow.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraScriptCamera.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/env/sysFeatureWords.h"
#include "zq/zqCameraStack.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/demoWindowFixture.h"
#include "prg_game/gameTestSupport.h"

namespace {

using demotest::windowOf;

class DemoWindowCamera : public demotest::DemoWindowMatch {
protected:
    void SetUp() override
    {
        demotest::DemoWindowMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysFeatureWords& w = sysEnvFeatureWords();
        w.qualityMask = w.enabled = 0xFFFFFFFFu;
        ownScenes = dsSceneManagerGet() == nullptr;
        scenes = dsSceneManagerCreate();
        ASSERT_NE(scenes, nullptr);
        scene = scenes->createScene(kDemoWindowScene, 6);
        ASSERT_NE(scene, nullptr);
        // Ready: its picture has somewhere to go.
        scene->targetsCreated = 1;
    }
    void TearDown() override
    {
        if (scene != nullptr) {
            scene->targetsCreated = 0;
            scenes->destroyScene(kDemoWindowScene);
        }
        if (ownScenes)
            dsSceneManagerDestroy();
        demotest::DemoWindowMatch::TearDown();
    }
    static void send(demoWindow* w, std::int32_t code)
    {
        sysActorMessage m;
        m.code = code;
        w->handleMessage(&m);
    }
    bool ownScenes = false;
    dsSceneManager* scenes = nullptr;
    dsScene* scene = nullptr;
};

// A point in match units as the scene takes it: metres, height up.
zqVec3 inMetres(const float* p) { return {p[0] / 256.0f, -p[1] / 256.0f, p[2] / 256.0f}; }

float flatDistance(const zqVec3& a, const zqVec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

TEST_F(DemoWindowCamera, TheCloseUpFollowsItsPlayerOnTheWindowCameraAndLeavesTheMatchCameraAlone)
{
    gametest::SpreadMatch spread;
    ASSERT_TRUE(spread.start());
    gametest::Match& match = spread.match;
    ASSERT_NE(gameCameraScriptLibraryCurrent, nullptr);
    ASSERT_NE(gameCameraScriptLibraryCurrent->lookup(kDemoWindowCloseUpScript), nullptr);
    demoWindow* w = windowOf(match.manager);
    ASSERT_NE(w, nullptr);
    auto* dm = dynamic_cast<demoManager*>(match.manager);
    // Away from the centre spot, where a camera left alone would look;
    // his model stands there once a frame has run.
    game::Player* p = spread.at(5, 2560.0f, -1280.0f);
    ASSERT_NE(p, nullptr);
    match.frame();

    gameCameraView* const matchView = gameCameraView::current;
    const std::int32_t matchWorks = gameCameraDirector::state().clock.workCount;
    gameCameraScript::Inputs* const matchInputs = &gameCameraScript::inputs();
    const gameCameraWorkClock matchClock = gameCameraDirector::state().clock;
    // The match camera's lens step left the match view's pitch blend off
    // (a reset of a view record turns it on).
    ASSERT_NE(cameraStackGet(), nullptr);
    cameraStackGet()->setPitchBlendEnabled(false);
    float matchRail[gameCameraPosition::kCount];
    zqVec4 matchOffset[gameCameraPosition::kCount];
    std::uint8_t matchSubject[gameCameraPosition::kCount];
    for (int i = 0; i < gameCameraPosition::kCount; ++i) {
        matchRail[i] = gameCameraPosition::railSpeed[i];
        matchOffset[i] = gameCameraPosition::offset[i];
        matchSubject[i] = gameCameraPosition::subject[i];
    }
    // The match camera's fixed positions and clock as the window's work
    // must leave them.
    auto matchCameraKept = [&]() {
        EXPECT_EQ(cameraStackGet()->pitchBlendEnabled, 0);
        const gameCameraWorkClock& now = gameCameraDirector::state().clock;
        EXPECT_EQ(now.kind, matchClock.kind);
        EXPECT_EQ(now.workCount, matchClock.workCount);
        EXPECT_FLOAT_EQ(now.time, matchClock.time);
        for (int i = 0; i < gameCameraPosition::kCount; ++i) {
            EXPECT_FLOAT_EQ(gameCameraPosition::railSpeed[i], matchRail[i]) << i;
            EXPECT_FLOAT_EQ(gameCameraPosition::offset[i].y, matchOffset[i].y) << i;
            EXPECT_EQ(gameCameraPosition::subject[i], matchSubject[i]) << i;
        }
    };

    w->subject = 5;
    send(w, 0x300002B);
    ASSERT_TRUE(w->work.interpreter);
    gameCameraScriptCamera& c = *w->work.interpreter;
    EXPECT_EQ(scene->enabled, 1);
    EXPECT_EQ(scene->cam, &w->camera);
    EXPECT_EQ(dm->whistleCountdown, 150) << "2.5 s at 60 frames a second";
    // Script 2003 started a work on the window's own set, on its subject.
    EXPECT_EQ(c.view.mainSubject[0], p->st.slot);
    EXPECT_EQ(c.director.clock.workCount, 1);
    EXPECT_EQ(c.view.drawCamera, &c.working);
    EXPECT_EQ(c.view.sceneWord, 513u);
    // The match camera's set is back in place, its work count unchanged.
    EXPECT_EQ(gameCameraView::current, matchView);
    EXPECT_EQ(&gameCameraScript::inputs(), matchInputs);
    EXPECT_EQ(gameCameraDirector::state().clock.workCount, matchWorks);
    matchCameraKept();

    for (int i = 0; i < 90; ++i) {
        send(w, 0x300002C);
        // Every frame the scene's camera is in metres, height up, and looks
        // at the player: it never starts from the previous frame's metres
        // taken for match units.
        const zqVec3 eye = w->camera.position;
        const zqVec3 look = w->camera.getTarget();
        const zqVec3 at = inMetres(p->getPosition());
        const zqVec3 toLook{look.x - eye.x, look.y - eye.y, look.z - eye.z};
        const zqVec3 toPlayer{at.x - eye.x, at.y + 1.0f - eye.y, at.z - eye.z};
        const float lengths = std::sqrt(toLook.x * toLook.x + toLook.y * toLook.y + toLook.z * toLook.z) *
                              std::sqrt(toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y + toPlayer.z * toPlayer.z);
        ASSERT_GT(lengths, 0.0f);
        const float cosine = (toLook.x * toPlayer.x + toLook.y * toPlayer.y + toLook.z * toPlayer.z) / lengths;
        ASSERT_GT(eye.y, 0.5f) << "frame " << i << ": the camera stands above the grass";
        ASSERT_LT(flatDistance(eye, at), 80.0f) << "frame " << i;
        // Within 5 degrees of the player's chest.
        ASSERT_GT(cosine, std::cos(5.0f * 3.14159265f / 180.0f)) << "frame " << i;
    }
    matchCameraKept();
    EXPECT_GT(c.director.clock.time, 1.4f) << "90 frames of the window's own clock";
    EXPECT_EQ(gameCameraView::current, matchView);

    send(w, 0x300002D);
    EXPECT_EQ(scene->enabled, 0);
    EXPECT_EQ(dm->whistleCountdown, 0);
    EXPECT_EQ(w->subject, 0);
    EXPECT_EQ(c.director.clock.kind, 0) << "the window's work stopped";
    match.end();
}

// The window's timer is the demo manager's pause countdown: the match's
// frames step the close-up, and 2.5 s after it opened the manager closes it.
TEST_F(DemoWindowCamera, TheMatchStepsTheCloseUpAndClosesItAfterTwoAndAHalfSeconds)
{
    gametest::SpreadMatch spread;
    ASSERT_TRUE(spread.start());
    gametest::Match& match = spread.match;
    demoWindow* w = windowOf(match.manager);
    ASSERT_NE(w, nullptr);
    auto* dm = dynamic_cast<demoManager*>(match.manager);
    ASSERT_NE(dm, nullptr);
    ASSERT_NE(spread.at(5, 2560.0f, -1280.0f), nullptr);
    match.frame();
    w->subject = 5;
    send(w, 0x300002B);
    ASSERT_TRUE(w->work.interpreter);
    const gameCameraScriptCamera& c = *w->work.interpreter;
    ASSERT_EQ(scene->enabled, 1);
    const float opened = c.director.clock.time;
    for (int i = 0; i < 149; ++i)
        match.frame();
    EXPECT_EQ(scene->enabled, 1) << "one frame short of 2.5 s";
    EXPECT_EQ(w->subject, 5);
    EXPECT_EQ(dm->whistleCountdown, 1);
    // Every frame stepped the window's work: 149 frames of its clock.
    EXPECT_NEAR(c.director.clock.time - opened, 149.0f / 60.0f, 0.02f);
    match.frame();
    EXPECT_EQ(scene->enabled, 0);
    EXPECT_EQ(w->subject, 0);
    EXPECT_EQ(dm->whistleCountdown, 0);
    EXPECT_EQ(c.director.clock.kind, 0) << "the window's work stopped";
    match.end();
}

TEST_F(DemoWindowCamera, TheBenchWindowsCameraLooksAtTheShownCoach)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    ASSERT_TRUE(match.setUp());
    demoWindow* w = windowOf(match.manager);
    ASSERT_NE(w, nullptr);
    send(w, 0x3000027);
    ASSERT_TRUE(w->work.interpreter);
    gameCameraScriptCamera& c = *w->work.interpreter;
    game::Player* coach = w->services->coachPlayer(1);
    ASSERT_NE(coach, nullptr);
    EXPECT_EQ(c.subjectSlot, 23);
    EXPECT_EQ(c.view.extraSubject[0], coach);
    EXPECT_EQ(c.view.subjectActor(23), coach);
    // The camera's base point beside side 1's bench: (10 - 4.8677, 40 -
    // 39.15) m in match units.
    EXPECT_NEAR(c.view.aimPoint.x, (10.0f - 4.8677f) * 256.0f, 0.01f);
    EXPECT_NEAR(c.view.aimPoint.z, (40.0f - 39.15f) * 256.0f, 0.01f);
    EXPECT_EQ(scene->enabled, 1);
    // The coach is the work's main subject where he stands.
    EXPECT_EQ(c.view.mainSubject[0], 23);
    const zqVec4 at = c.view.subjectPosition(23);
    EXPECT_FLOAT_EQ(at.x, 2560.0f);
    EXPECT_FLOAT_EQ(at.z, 10240.0f);
    send(w, 0x300002A);
    EXPECT_EQ(scene->enabled, 0);
    match.end();
}

// The bench window steps its camera work only once its reactions start
// (state 3); until then the window shows the work's first frame, before the
// view has framed anyone. It looks at the shown coach where he stands, not
// at the pitch's origin, and from its third frame on the work aims itself.
TEST_F(DemoWindowCamera, TheBenchWindowLooksAtTheCoachBeforeItsReactionsStart)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    ASSERT_TRUE(match.setUp());
    demoWindow* w = windowOf(match.manager);
    ASSERT_NE(w, nullptr);
    send(w, 0x3000027);
    game::Player* coach = w->services->coachPlayer(1);
    ASSERT_NE(coach, nullptr);
    ASSERT_EQ(w->state, 0);
    // Side 1's bench at (10, 40) m; his chest 1 m above his feet.
    const auto looksAtCoach = [&](const char* when, zqVec3 eye, zqVec3 look) {
        const zqVec3 at = inMetres(coach->getPosition());
        EXPECT_FLOAT_EQ(at.x, 10.0f);
        EXPECT_FLOAT_EQ(at.z, 40.0f);
        const zqVec3 toLook{look.x - eye.x, look.y - eye.y, look.z - eye.z};
        const zqVec3 toChest{at.x - eye.x, at.y + 1.0f - eye.y, at.z - eye.z};
        const float lengths = std::sqrt(toLook.x * toLook.x + toLook.y * toLook.y + toLook.z * toLook.z) *
                              std::sqrt(toChest.x * toChest.x + toChest.y * toChest.y + toChest.z * toChest.z);
        ASSERT_GT(lengths, 0.0f) << when;
        const float cosine = (toLook.x * toChest.x + toLook.y * toChest.y + toLook.z * toChest.z) / lengths;
        EXPECT_GT(cosine, std::cos(5.0f * 3.14159265f / 180.0f)) << when;
    };
    looksAtCoach("at the open", w->camera.position, w->camera.getTarget());
    // States 0 to 2 leave the camera as it is.
    send(w, 0x3000029);
    looksAtCoach("in state 0", w->camera.position, w->camera.getTarget());
    // The work's own camera (match units) once it has run the frames that
    // state 3 steps.
    const cameraLookAt& working = w->work.interpreter->working;
    for (int i = 0; i < 4; ++i)
        w->services->workStep(&w->work);
    const zqVec3 eye = working.position, look = working.getTarget();
    looksAtCoach("after the work's set-up", inMetres(&eye.x), inMetres(&look.x));
    send(w, 0x300002A);
    match.end();
}

// A person is present to a camera while his active flag is set. The coach
// has no squad entry and a player off the pitch is in action 255; both are
// framed by their bones once active, and neither while inactive.
TEST_F(DemoWindowCamera, TheCoachAndAPlayerOffThePitchArePresentWhileActive)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    ASSERT_TRUE(match.setUp());
    demoWindow* w = windowOf(match.manager);
    ASSERT_NE(w, nullptr);
    send(w, 0x3000026);
    ASSERT_TRUE(w->work.interpreter);
    gameCameraScriptCamera& c = *w->work.interpreter;
    game::Player* coach = w->services->coachPlayer(0);
    ASSERT_NE(coach, nullptr);
    ASSERT_EQ(c.view.subjectActor(23), coach);
    EXPECT_EQ(coach->data, nullptr);
    coach->st.active = 0;
    EXPECT_FALSE(c.view.subjectPresent(23));
    coach->st.active = 1;
    EXPECT_TRUE(c.view.subjectPresent(23));

    game::Player* p = match.manager->getPlayerRef(5);
    ASSERT_NE(p, nullptr);
    gameCameraView& view = c.view;
    ASSERT_EQ(view.subjectActor(5), p);
    const std::uint8_t action = p->st.action, active = p->st.active;
    p->st.active = 1;
    p->st.action = 255;
    EXPECT_TRUE(view.subjectPresent(5));
    p->st.active = 0;
    EXPECT_FALSE(view.subjectPresent(5));
    p->st.active = active;
    p->st.action = action;
    send(w, 0x300002A);
    match.end();
}
