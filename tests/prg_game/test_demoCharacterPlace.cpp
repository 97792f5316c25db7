// Cut-scene characters placed and sent by their handlers: the restart
// kick's taker, the approach to the partner, the bystander picked for a
// referee scene, the touchline runs and the ceremony figure's props.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoCeremony.h"
#include "prg/demo/demoCharacterMotions.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoPredict.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/task/sysActor.h"
#include "zq/zqUnbuilt.h"

namespace {

std::vector<std::string>* gReached = nullptr;
void noteReached(const char* name)
{
    if (gReached != nullptr)
        gReached->push_back(name);
}

// No placeholder may stand in for what these handlers do.
class DemoCharacterPlace : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        d->phase = 5;
        d->currentKind = 1;
        d->focusSlot = 20;
        d->secondSlot = 21;
        gReached = &reached;
        zqUnbuiltWatcher().store(&noteReached);
    }
    void TearDown() override
    {
        zqUnbuiltWatcher().store(nullptr);
        gReached = nullptr;
        for (const std::string& n : reached)
            ADD_FAILURE() << "placeholder reached: " << n;
        gametest::StartedMatch::TearDown();
    }
    std::vector<std::string> reached;
    game::DemoPlayer* actor(std::uint32_t slot, float x, float z)
    {
        return static_cast<game::DemoPlayer*>(s.at(slot, x, z));
    }
    demoManager* d = nullptr;
};

// Collects what the demo manager is told.
class Listener : public sysActor {
public:
    explicit Listener(std::int32_t code) : code(code) {}
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == code)
            values.push_back(static_cast<int>(m->param));
        return true;
    }
    std::int32_t code;
    std::vector<int> values;
};

}  // namespace

TEST_F(DemoCharacterPlace, TheKickTakerStandsBehindTheSpot)
{
    game::DemoPlayer* a = actor(9, 0.0f, 0.0f);
    static const std::uint8_t leftFooted[48] = {1};
    a->abilities = leftFooted;
    a->st.attackDir = -1;
    ms->restartKind = 1;  // a free kick: the stoppage spot itself
    ms->stoppageSpot[0] = -7000.0f;
    ms->stoppageSpot[2] = 1500.0f;
    d->restartKickKind = 0;
    d->restartKickFrame = 0;
    a->anime->f.mirror = 0;
    game::demoPlaceAtRestart(a);
    EXPECT_EQ(a->anime->f.motionId, 2309);
    EXPECT_EQ(a->anime->f.mirror, 1) << "the stronger foot";
    // Toward the goal at -x: angle 0x8000; 384 back toward +x.
    EXPECT_EQ(a->st.facing, 0x8000);
    EXPECT_EQ(a->st.moveDir, 0x8000);
    EXPECT_EQ(a->st.pos[0], -7000.0f + 384.0f);
    EXPECT_EQ(a->st.pos[1], 0.0f);
    EXPECT_EQ(a->st.pos[2], 1500.0f);
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_EQ(s.ball()->state, 5) << "the ball waits at his foot";

    // The long run-up from its frame 40: the channel stands there, and the
    // taker where the motion has carried him, which the prediction tells
    // from the same start.
    d->restartKickKind = 1;
    d->restartKickFrame = 40;
    a->st.attackDir = 1;
    ms->stoppageSpot[2] = 0.0f;
    a->anime->startMotionAt(2310, 0.0f, true, 0.0f, 0);
    a->st.facing = a->st.moveDir = 0;
    a->st.pos[0] = -7000.0f - 464.0f;
    a->st.pos[2] = 0.0f;
    float x = 0.0f, z = 0.0f;
    game::demoPredictMotionEndPos(a, 40, &x, &z);
    game::demoPlaceAtRestart(a);
    EXPECT_EQ(a->anime->f.motionId, 2310);
    EXPECT_EQ(a->st.facing, 0);
    EXPECT_FLOAT_EQ(a->anime->currentFrame(), 40.0f);
    EXPECT_EQ(a->anime->f.frame, 40);
    EXPECT_NEAR(a->st.pos[0], x, 1.0f);
    EXPECT_NEAR(a->st.pos[2], z, 1.0f);
}

TEST_F(DemoCharacterPlace, ApproachTheFocusPartner)
{
    game::DemoPlayer* partner = actor(21, 1000.0f, 0.0f);
    partner->st.facing = 0x4000;  // along -z
    game::DemoPlayer* a = actor(8, 3000.0f, 0.0f);  // 2000 (7.8 m) away: class 1
    a->st.facing = 0;
    game::demoApproachFocus(a, 17, 0.25f);
    EXPECT_EQ(a->demo.gaitClass, 1);
    EXPECT_FLOAT_EQ(a->st.targetX, 0.25f * 3000.0f + 0.75f * 1000.0f);
    EXPECT_FLOAT_EQ(a->st.targetZ, 0.0f);
    EXPECT_EQ(a->demo.flags & 4u, 4u);
    EXPECT_EQ(a->demo.moveKind, 4);
    EXPECT_EQ(a->st.subState, 17);
    // Farther than 12 m: class 3.
    a->st.pos[0] = 1000.0f + 3073.0f;
    game::demoApproachFocus(a, 17, 0.5f);
    EXPECT_EQ(a->demo.gaitClass, 3);
    // Close by: a metre ahead of himself, facing a metre in front of the
    // partner.
    a->st.pos[0] = 2000.0f;
    game::demoApproachFocus(a, 18, 0.5f);
    EXPECT_EQ(a->st.targetX, 2256.0f);
    EXPECT_EQ(a->st.targetZ, 0.0f);
    EXPECT_NEAR(a->demo.faceX, 1000.0f, 1.0f);
    EXPECT_NEAR(a->demo.faceZ, -256.0f, 1.0f);
    EXPECT_EQ(a->st.subState, 18);
}

TEST_F(DemoCharacterPlace, ABystanderIsPickedAndAnnounced)
{
    auto* heard = new Listener(0x6040006);
    sysActor::attachTo(d, heard);
    game::DemoPlayer* a = actor(2, 0.0f, 0.0f);
    const std::uint8_t side = a->st.side;
    const std::uint8_t order[11] = {6, 4, 5, 7, 8, 9, 10, 11, 1, 2, 3};
    std::copy(std::begin(order), std::end(order), a->st.nearBySide[side]);
    d->getPlayerRef(6)->st.action = 50;
    EXPECT_EQ(game::demoPickPlayerAction72(a, side), 4);
    EXPECT_EQ(d->getPlayerRef(4)->st.action, 72);
    EXPECT_EQ(d->getPlayerRef(4)->st.subState, 3);
    // Nobody free: slot 1 is taken.
    for (std::uint8_t s : order)
        d->getPlayerRef(s)->st.action = 79;
    EXPECT_EQ(game::demoPickPlayerAction72(a, side), 1);
    EXPECT_EQ(d->getPlayerRef(1)->st.action, 72);
    EXPECT_EQ(heard->values, (std::vector<int>{4, 1}));
}

TEST_F(DemoCharacterPlace, TouchlineRuns)
{
    game::DemoPlayer* a = actor(7, 3000.0f, 6000.0f);
    a->st.facing = 0;
    // Near the goal area in the wandering sub-state: 64.
    a->anime->startMotionAt(1652, 10.0f, false, 0.0f, 0);
    a->st.subState = 63;
    a->st.targetX = -4000.0f;
    a->st.targetZ = 0.0f;
    game::demoActTouchline(a);
    EXPECT_EQ(a->st.subState, 64);
    // Otherwise on the pitch: back to his place.
    float hx = 0.0f, hz = 0.0f;
    game::TeamManager* t = d->teams[a->st.side];
    hx = static_cast<float>(t->kickOffPositions[6][0]) * (a->st.attackDir < 0 ? -1.0f : 1.0f);
    hz = static_cast<float>(t->kickOffPositions[6][1]) * (a->st.attackDir < 0 ? -1.0f : 1.0f);
    a->anime->startMotionAt(1653, 10.0f, false, 0.0f, 0);
    game::demoActTouchline(a);
    EXPECT_EQ(a->st.targetX, hx);
    EXPECT_EQ(a->st.targetZ, hz);
    // Off it: toward the centre.
    a->st.pos[2] = 7800.0f;
    game::demoActTouchline(a);
    EXPECT_EQ(a->st.targetX, 0.0f);
    EXPECT_EQ(a->st.targetZ, 0.0f);
    // The turn motion swaps the stride's mirror when it ends.
    a->anime->startMotionAt(1798, 0.0f, false, 0.0f, 0);
    ASSERT_NE(a->anime->player, nullptr);
    for (int i = 0; i < 2000 && !a->anime->isFinished(); ++i) {
        a->anime->syncAndStep();
        anmPlayerUpdater::instance()->flush();
        anmPlayerUpdater::instance()->endFrame();
    }
    ASSERT_TRUE(a->anime->isFinished());
    game::demoActTouchline(a);
    EXPECT_EQ(a->anime->f.mirror, 1);
}

TEST_F(DemoCharacterPlace, CeremonyPropsComeAndGoOnTheirFrames)
{
    auto* cues = new Listener(0x6040007);
    sysActor::attachTo(d, cues);
    game::DemoCeremony& c = d->ceremony;
    game::demoPropTrophy(true);
    game::demoPropPair(true, 1);
    game::demoPropMedal(true, 3);
    game::demoPropMedal(true, 4);  // no such medal
    game::demoPropPair(true, 2);   // nor pair
    EXPECT_EQ(c.propBits, (1u << 24) | (1u << 22) | (1u << 15));
    game::demoPropMedal(true, 0);
    game::demoPropsClear();
    EXPECT_EQ(c.propBits, 0u);

    // Both sides in 2453: side 1's medal (17) at frame 30, its pair (22) at
    // 50, side 0's pair (23) gone at 50 too, the trophy at 60.
    c.medalOn[0] = 20;
    c.medalOff[0] = 40;
    c.pairOn[0] = 10;
    c.pairOff[0] = 50;
    c.medalOn[1] = 30;
    c.medalOff[1] = 90;
    c.pairOn[1] = 50;
    c.pairOff[1] = 95;
    c.trophyOn = 60;
    c.trophyOff = 100;
    game::DemoPlayer* figure = actor(20, 0.0f, 0.0f);
    figure->anime->startMotionAt(2453, 10.0f, false, 0.0f, 0);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(c.propBits, 1u << 23);
    figure->anime->setFrame(30.0f);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(c.propBits, (1u << 23) | (1u << 17));
    figure->anime->setFrame(50.0f);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(c.propBits, (1u << 22) | (1u << 17));
    figure->anime->setFrame(60.0f);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(c.propBits, (1u << 24) | (1u << 22) | (1u << 17));
    // 2453 ends the scene at once: one cue a call.
    EXPECT_EQ(cues->values, (std::vector<int>{8, 8, 8, 8}));

    // Another ceremony motion: only the ceremony's side.
    c.propBits = 0;
    c.side = 0;
    c.endFrame = 70;
    figure->anime->startMotionAt(2359, 30.0f, false, 0.0f, 0);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(c.propBits, 0u) << "side 1's medal frame is not side 0's";
    figure->anime->setFrame(10.0f);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(c.propBits, 1u << 23);
    EXPECT_EQ(cues->values.size(), 4u) << "2359 ends at the ceremony's end frame";
    figure->anime->setFrame(70.0f);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(cues->values.size(), 5u);
    // A motion of the old set: only the first medal of the side.
    c.propBits = 0;
    figure->anime->startMotionAt(1405, 20.0f, false, 0.0f, 0);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(c.propBits, 1u << 18);
    figure->anime->setFrame(10.0f);
    game::demoCeremonyPropTiming(figure);
    EXPECT_EQ(c.propBits, 1u << 18) << "the pair is not switched";
}

TEST_F(DemoCharacterPlace, PredictionChoosesTheWalkTargetOnlyOnItsCopy)
{
    // 2275 chooses a new walk target at its frame 91 (92 less one at full
    // speed): beside the focus player's goal. The prediction runs through
    // that frame and leaves the actor's own target as it was.
    game::DemoPlayer* focus = actor(20, 6000.0f, 1000.0f);
    focus->st.attackDir = 1;
    game::DemoPlayer* a = actor(9, 0.0f, 0.0f);
    a->anime->startMotionAt(2275, 80.0f, false, 0.0f, 0);
    a->st.targetX = 123.0f;
    a->st.targetZ = 456.0f;
    a->st.targetFacing = 0x1234;
    game::demoPredictMotionEnd(a, 100);
    EXPECT_EQ(a->st.targetX, 123.0f);
    EXPECT_EQ(a->st.targetZ, 456.0f);
    EXPECT_EQ(a->st.targetFacing, 0x1234);
    // The same walk target set for real lies elsewhere.
    game::demoWalkTargetNearGoal(a);
    EXPECT_NE(a->st.targetX, 123.0f);
}
