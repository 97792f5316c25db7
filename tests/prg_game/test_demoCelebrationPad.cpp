// The celebration steered from the scorer's pad (pattern 107): the stick
// walks him to a point 10 m ahead, three buttons start a motion each, a
// centred stick leaves him standing; an unplugged pad or locked input moves
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "prg_game/gameTestSupport.h"
#include "prg/demo/demoCelebration.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_system/test_sysPadFixture.h"

namespace {

// Drives the pad by hand: a test sets raw axes and buttons on the fake joystick, frame() carries
// them through the input module into the pad manager, and step() runs the celebration handler once
// on the player in slot 5. The match itself is not advanced in between.
class DemoCelebrationPad : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        settingsBuildDefaults(1280, 720, 1);
        pad = env.fake->addJoystick("Pad", 2, 12, 1);
        module = std::make_unique<zqInputModule>(false, env.app.get());
        ASSERT_EQ(module->start2(), 0u);
        sysPadManagerCreate(module.get());
        ASSERT_TRUE(spread.start());
        d = static_cast<demoManager*>(spread.match.manager);
        gameSetPhase(d, 5);
        d->focusSlot = 5;
        a = dynamic_cast<game::DemoPlayer*>(spread.at(5, 2000.0f, 1000.0f));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->anime, nullptr);
        // The action is entered at id 156, and one handler step takes it to 157, the id from which
        // the tests below start; an accepted button moves it on to 158.
        a->setAction(51, 156);
        frame();
        step();
        ASSERT_EQ(a->st.subState, 157);
    }
    // The pad manager was created with the module's raw pointer, so it goes before the module
    // does. The pad configuration, the suspension flag and the settings outlive the fixture and
    // are put back for the next test.
    void TearDown() override
    {
        spread.match.end();
        sysPadManagerDestroy();
        module.reset();
        sysPadConfig::release();
        sysPadSetInputSuspended(false);
        settingsBuildDefaults(1280, 720, 1);
        CatalogueArchives::TearDown();
    }
    // A zero is written as raw 32768, the middle of the 16-bit range; y is negated on its way to
    // axis 1.
    void stick(float x, float y)
    {
        env.fake->setAxis(pad, 0, x == 0.0f ? 32768u : padtest::rawAxis(x));
        env.fake->setAxis(pad, 1, y == 0.0f ? 32768u : padtest::rawAxis(-y));
    }
    // The pad layer's frame.
    void frame()
    {
        clock.advanceUs(16667);
        module->frameStep();
        sysPadManagerUpdate();
    }
    void step() { game::demoCelebrationHandler(a, a->st.subState); }
    // Measured on the ground plane only, in units of 256 to the metre: 10 m is 2560.
    float distToTarget() const
    {
        const float dx = a->st.targetX - a->st.pos[0];
        const float dz = a->st.targetZ - a->st.pos[2];
        return std::sqrt(dx * dx + dz * dz);
    }

    padtest::TestClock clock;
    padtest::InputApp env;
    std::unique_ptr<zqInputModule> module;
    pf::InputGuid pad{};
    gametest::SpreadMatch spread;
    demoManager* d = nullptr;
    game::DemoPlayer* a = nullptr;
};

}  // namespace

TEST_F(DemoCelebrationPad, TheStickSetsATargetTenMetresAhead)
{
    stick(0.9f, 0.0f);
    frame();
    step();
    EXPECT_NEAR(distToTarget(), 2560.0f, 2.0f);
    EXPECT_EQ(d->actors.ballResultPoint[0], a->st.targetX);
    EXPECT_EQ(d->actors.ballResultPoint[2], a->st.targetZ);
    // Kept before the second step overwrites the target. Comparing offsets from his position
    // checks that the two directions are opposite without fixing which way either one points.
    const float rightX = a->st.targetX - a->st.pos[0];
    const float rightZ = a->st.targetZ - a->st.pos[2];
    // The other way round on the stick: the other way round on the pitch.
    stick(-0.9f, 0.0f);
    frame();
    step();
    EXPECT_NEAR(a->st.targetX - a->st.pos[0], -rightX, 2.0f);
    EXPECT_NEAR(a->st.targetZ - a->st.pos[2], -rightZ, 2.0f);
    EXPECT_EQ(a->st.subState, 157);
}

TEST_F(DemoCelebrationPad, ButtonsStartTheirMotionsAndACentredStickStands)
{
    // A centred stick: he stands on his spot in 1390.
    stick(0.0f, 0.0f);
    frame();
    step();
    EXPECT_EQ(a->st.targetX, a->st.pos[0]);
    EXPECT_EQ(a->st.targetZ, a->st.pos[2]);
    EXPECT_EQ(a->anime->f.motionId, 1390);
    EXPECT_EQ(a->st.speed, 0);
    const std::pair<std::uint32_t, std::int32_t> buttons[] = {{1, 1764}, {3, 1858}, {0, 1666}};
    for (auto [button, motion] : buttons) {
        // The previous button left him in 158, so the id is set back by hand; the three motions
        // differ, so one left over from the round before cannot pass.
        a->st.subState = 157;
        env.fake->setButton(pad, button, true);
        frame();
        step();
        EXPECT_EQ(a->anime->f.motionId, motion) << "button " << button;
        EXPECT_EQ(a->st.subState, 158) << "button " << button;
        // The release gets a pad frame of its own, without a handler step, before the next button
        // goes down.
        env.fake->setButton(pad, button, false);
        frame();
    }
}

TEST_F(DemoCelebrationPad, AnUnpluggedPadOrLockedInputChangesNothing)
{
    // Round 0 locks the input with the pad plugged in; round 1 unlocks it and unplugs the pad, so
    // each cause is tested alone.
    for (int round = 0; round < 2; ++round) {
        stick(0.9f, 0.0f);
        env.fake->setButton(pad, 1, true);
        if (round == 0) {
            sysPadSetInputSuspended(true);
        } else {
            sysPadSetInputSuspended(false);
            env.fake->unplug(pad);
        }
        frame();
        frame();
        step();
        // The expected result is that of a centred stick: target on his own spot and motion 1390,
        // although stick and button 1 are held.
        EXPECT_EQ(a->st.targetX, a->st.pos[0]) << "round " << round;
        EXPECT_EQ(a->st.targetZ, a->st.pos[2]) << "round " << round;
        EXPECT_EQ(a->anime->f.motionId, 1390) << "round " << round;
        EXPECT_EQ(a->st.subState, 157) << "round " << round;
    }
}
