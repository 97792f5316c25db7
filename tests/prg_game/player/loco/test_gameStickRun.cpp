// A player a person steers: pad input from the fake input back end becomes
// the match's command words, the idle player's next-action decision starts
// the free run, and he runs where the stick points (as the camera turns
// it) until the stick is let go, when he stops and stands idle again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_system/test_sysPadFixture.h"
#include "zq/zqUnbuilt.h"

namespace {

std::set<std::string>& reached()
{
    static std::set<std::string> names;
    return names;
}
void note(const char* operation) { reached().insert(operation); }

gamePadCameraView gView;
gamePadCameraView viewSource() { return gView; }

constexpr std::uint32_t kSlot = 7;

// The match on the motion catalogue, a pad on the fake input back end, and
// one player held by that pad's cursor.
class StickRun : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        settingsBuildDefaults(1280, 720, 1);
        pad = env.fake->addJoystick("Pad", 2, 12, 1);
        module = std::make_unique<zqInputModule>(false, env.app.get());
        ASSERT_EQ(module->start2(), 0u);
        sysPadManagerCreate(module.get());
        gView = {};
        gamePadSetCameraSource(&viewSource);

        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        gameSetTopState(m, 2);
        gameSetPhase(m, 0);
        game::gameMatch()->status.setByte(game::MatchStatus::kStoppageActive, 0);
        // Everybody else stands on a spot of his own far from the runner,
        // the ball lies far away.
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = spread.player(slot);
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
        }
        spread.ballAt(11000.0f, -7000.0f);
        runner = spread.at(kSlot, 0.0f, 0.0f);
        runner->st.targetX = runner->st.targetZ = 0.0f;
        runner->st.controlKind = 0;
        runner->setAction(0, 0);
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        gameCursor& c = m->cursors->cursor[0];
        c.controller = 0;
        c.mode = 0;
        c.side = runner->st.side;
        c.held = static_cast<std::uint8_t>(kSlot);
        c.padRecord = 0;
        zqUnbuiltWatcher().store(&note);
        reached().clear();
    }
    void TearDown() override
    {
        zqUnbuiltWatcher().store(nullptr);
        spread.match.end();
        gamePadSetCameraSource(nullptr);
        sysPadManagerDestroy();
        module.reset();
        sysPadConfig::release();
        sysPadSetInputSuspended(false);
        settingsBuildDefaults(1280, 720, 1);
        CatalogueArchives::TearDown();
    }
    // The stick pushed to (x, y), y up; (0, 0) lets it go.
    void stick(float x, float y)
    {
        env.fake->setAxis(pad, 0, x == 0.0f ? 32768u : padtest::rawAxis(x));
        env.fake->setAxis(pad, 1, y == 0.0f ? 32768u : padtest::rawAxis(-y));
    }
    // One frame: the pad layer, then the match.
    void frame()
    {
        clock.advanceUs(16667);
        module->frameStep();
        sysPadManagerUpdate();
        spread.match.frame();
    }

    padtest::TestClock clock;
    padtest::InputApp env;
    std::unique_ptr<zqInputModule> module;
    pf::InputGuid pad{};
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::Player* runner = nullptr;
};

TEST_F(StickRun, RunsWhereTheStickPointsAndStopsWhenItIsLetGo)
{
    struct Case {
        const char* name;
        float x, y;            // the push, y up
        std::uint8_t view;     // the camera's view type
        std::uint16_t heading; // where he runs on the pitch
    } cases[] = {
        {"right", 0.9f, 0.0f, 0, 0x0000},
        {"up", 0.0f, 0.9f, 0, 0x4000},
        {"left", -0.9f, 0.0f, 0, 0x8000},
        {"down", 0.0f, -0.9f, 0, 0xC000},
        // A camera turned a quarter: up on the stick runs along +x.
        {"up, turned camera", 0.0f, 0.9f, 10, 0x0000},
    };
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gView.viewType = c.view;
        // Standing idle where he is.
        stick(0.0f, 0.0f);
        for (int i = 0; i < 20; ++i)
            frame();
        ASSERT_EQ(runner->st.action, 0) << "idle, sub-state " << runner->st.subState;
        const float x0 = runner->st.pos[0], z0 = runner->st.pos[2];

        stick(c.x, c.y);
        std::vector<std::uint8_t> actions;
        for (int i = 0; i < 90; ++i) {
            frame();
            if (actions.empty() || actions.back() != runner->st.action)
                actions.push_back(runner->st.action);
        }
        EXPECT_EQ(actions.front(), 1) << "the first pushed frame starts the free run";
        EXPECT_EQ(actions.size(), 1u) << "and he keeps running";
        EXPECT_EQ(runner->st.subState, 1);
        EXPECT_GT(runner->st.speed, 3000);
        const float dx = runner->st.pos[0] - x0, dz = runner->st.pos[2] - z0;
        const float moved = std::sqrt(dx * dx + dz * dz);
        EXPECT_GT(moved, 1024.0f) << "more than 4 m in a second and a half";
        const auto way = gameAngleOfVector(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(-dz));
        EXPECT_LE(plAngleDiff8(way, c.heading), 12) << "ran along " << way;
        EXPECT_LE(plAngleDiff8(runner->st.facing, c.heading), 8) << "faces " << runner->st.facing;

        // Let go: he slows, stops and stands idle.
        stick(0.0f, 0.0f);
        int frames = 0;
        while (frames < 180 && !(runner->st.action == 0 && runner->st.speed == 0)) {
            frame();
            ++frames;
        }
        EXPECT_LT(frames, 180) << "action " << int(runner->st.action) << " sub-state " << runner->st.subState
                               << " speed " << runner->st.speed;
        const float xs = runner->st.pos[0], zs = runner->st.pos[2];
        for (int i = 0; i < 30; ++i)
            frame();
        EXPECT_EQ(runner->st.action, 0);
        EXPECT_EQ(runner->st.speed, 0);
        EXPECT_FLOAT_EQ(runner->st.pos[0], xs) << "stays where he stopped";
        EXPECT_FLOAT_EQ(runner->st.pos[2], zs);
        // Back near the start for the next push.
        runner->st.pos[0] = runner->st.pos[2] = 0.0f;
    }
    // A player without the ball never asks for the with-ball start of a
    // run (still to come): his run is the built locomotion's.
    for (const std::string& name : reached())
        EXPECT_EQ(name.find("startMotion913"), std::string::npos) << name;
}

// Near a touch line a push over it runs along the line; straight out it
// stops the run.
TEST_F(StickRun, TheTouchLineKeepsTheStickRunOnThePitch)
{
    struct Case {
        std::uint16_t push;
        std::uint16_t want;
    } cases[] = {
        {0xC000, 0xC000},  // straight out over the line at +z: kept, and the stick word cleared
        {0xE000, 0x0000},  // slanting out: along the line toward +x
        {0xA000, 0x8000},  // slanting out the other way: toward -x
        {0x4000, 0x4000},  // back in: straight in
        {0x2000, 0x4000},  // in at a slant: straight in
    };
    runner->st.pos[0] = 0.0f;
    runner->st.pos[2] = 8900.0f;
    for (const Case& c : cases) {
        game::gameMatch()->plSteerOverride = plAngleToPadBits(c.push);
        EXPECT_EQ(runner->clampRunDirection(c.push), c.want) << c.push;
        EXPECT_EQ(game::gameMatch()->plSteerOverride != 0, c.push != 0xC000) << c.push;
    }
    // In the middle of the pitch every direction stays.
    runner->st.pos[2] = 0.0f;
    for (std::uint16_t a : {0x0000, 0x1234, 0xC000, 0x8000})
        EXPECT_EQ(runner->clampRunDirection(a), a);
    // Near a goal line the same rule along x.
    runner->st.pos[0] = -13600.0f;
    EXPECT_EQ(runner->clampRunDirection(0x8000), 0x8000);
    EXPECT_EQ(game::gameMatch()->plSteerOverride, 0u);
    EXPECT_EQ(runner->clampRunDirection(0x6000), 0x4000) << "slanting over the goal line runs along it";
}

}  // namespace
