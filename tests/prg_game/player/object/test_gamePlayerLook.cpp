// Where the players look: head and eye modes turned into the look
// controller's targets and limits, looks at another player's face, the
// presentation's look hold and choices, and the hands' holds on an
// opponent.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// Each test puts one player, his animation channel and the ball into a known state, calls a single
// look or hold method, and reads the result back. The chosen mode is kept in the channel's fields,
// while the on/off bits, target points, limits and rates are in the animation player's headLook,
// which ctl reaches. Hold times, facing and held ids are in the player's st. Several tests carry
// state from one step into the next, so the order of their blocks matters. The two constants are
// the headLook flag bits for the head and the eyes.
constexpr std::uint32_t kHeadBit = 0x08, kEyeBit = 0x20;

class Look : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        // The archives come first: the match's players need the motion catalogue for their
        // channels.
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
    }
    // Hands out a player whose channel and animation player exist, since the tests go through
    // both. It returns a value, so gtest's ASSERT macros, which need a void function, cannot be
    // used here.
    game::Player* ready(std::uint32_t slot)
    {
        game::Player* p = m.player(slot);
        EXPECT_NE(p, nullptr);
        EXPECT_NE(p->anime, nullptr);
        EXPECT_NE(p->anime->player, nullptr);
        return p;
    }
    static anmHeadLook& ctl(game::Player* p) { return p->anime->player->headLook; }
    gametest::SpreadMatch m;
};

TEST_F(Look, HeadModesSetTargetsLimitsAndKeepAWatchedPlayerOrPoint)
{
    game::Player* p = ready(3);
    game::Player* other = ready(15);
    // Attacking toward -x puts the goal that mode 5 looks at on x = -13465, as checked further
    // down.
    p->st.attackDir = -1;
    m.ballAt(1000.0f, -2000.0f);
    // A limit of -9 marks one the call must leave unwritten. Modes 4, 5 and 6 survive a request
    // for 1 or 2: {5, 2, 5} asks for the ball but stays on the goal and refreshes only limits 0
    // and 2. Request 0 does end a look, and 7 is stored but switches the head bit off.
    struct Case {
        std::int32_t before, request, stored;
        bool bit;
        float limits[3];
    } cases[] = {
        {0, 1, 1, true, {1.0472f, -0.4363f, 0.0f}},
        {0, 2, 2, true, {1.0472f, -0.4363f, 0.0f}},
        {4, 1, 4, true, {-9, -9, -9}},
        {5, 2, 5, true, {1.0472f, -9, 0.0f}},
        {6, 1, 6, true, {1.3963f, -9, 0.0f}},
        {0, 3, 3, true, {1.2217f, -9, 0.3491f}},
        {0, 5, 5, true, {1.0472f, -9, 0.0f}},
        {3, 0, 0, false, {-9, -9, -9}},
        {1, 7, 7, false, {-9, -9, -9}},
    };
    for (const Case& c : cases) {
        p->headLookTarget = other;
        p->anime->f.headLook = c.before;
        // The bit starts opposite to what the row expects, so a call that never touched it would
        // fail.
        ctl(p).flags = c.bit ? 0 : kHeadBit;
        for (float& l : ctl(p).headLimits)
            l = -9.0f;
        p->setHeadLook(c.request);
        EXPECT_EQ(p->anime->f.headLook, c.stored) << c.before << " " << c.request;
        EXPECT_EQ((ctl(p).flags & kHeadBit) != 0, c.bit) << c.request;
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(ctl(p).headLimits[i], c.limits[i]) << c.request << " limit " << i;
    }
    // The ball for modes 1 to 3, the attacked goal for mode 5.
    p->anime->f.headLook = 0;
    p->setHeadLook(1);
    EXPECT_FLOAT_EQ(ctl(p).headTarget.x, 1000.0f);
    EXPECT_FLOAT_EQ(ctl(p).headTarget.z, -2000.0f);
    // Back to mode 0 first, so that the request for 5 starts from the state the table has already
    // covered.
    p->setHeadLook(0);
    p->setHeadLook(5);
    EXPECT_FLOAT_EQ(ctl(p).headTarget.x, -13465.0f);
    EXPECT_FLOAT_EQ(ctl(p).headTarget.y, -324.0f);
    EXPECT_FLOAT_EQ(ctl(p).headTarget.z, 0.0f);
    // Mode 6 without a target player: beside the ball, at head height.
    p->st.targetSlot = 0;
    p->setHeadLook(6);
    EXPECT_FLOAT_EQ(ctl(p).headTarget.y, -460.8f);
    // Only x and z count here. The first ratio shows that target and ball are equally far from the
    // player; given that, the dot product over the squared ball distance is the cosine of the
    // turn, 1.9199 radians or 110 degrees, about -0.342.
    const float dx = ctl(p).headTarget.x - p->st.pos[0], dz = ctl(p).headTarget.z - p->st.pos[2];
    const float bx = 1000.0f - p->st.pos[0], bz = -2000.0f - p->st.pos[2];
    EXPECT_NEAR((dx * dx + dz * dz) / (bx * bx + bz * bz), 1.0f, 1e-4f) << "turned, not moved nearer";
    EXPECT_NEAR((dx * bx + dz * bz) / (bx * bx + bz * bz), std::cos(1.9199f), 1e-3f);
    // stopHeadLook: mode 0 and a hold of 128.
    p->stopHeadLook();
    EXPECT_EQ(p->headLookMode(), 0);
    EXPECT_EQ(p->st.lookHoldTime, 128);
}

TEST_F(Look, EyeModeOneFollowsTheHeadModeAndTheBallOnlyInFront)
{
    game::Player* p = ready(4);
    p->st.facing = 0;  // toward +x
    // With the head in mode 0 the eyes stay off, even with the ball in front. In modes 1 and 3
    // they take the ball, but not one straight behind. In mode 5 they share the head's target, so
    // the ball behind him makes no difference.
    struct Case {
        std::int32_t head;
        float ballX, ballZ;
        bool bit;
        bool onBall;  // else on the head's target
    } cases[] = {
        {0, p->st.pos[0] + 2000.0f, p->st.pos[2], false, false},
        {3, p->st.pos[0] + 2000.0f, p->st.pos[2], true, true},
        {1, p->st.pos[0] + 2000.0f, p->st.pos[2] + 1000.0f, true, true},
        {1, p->st.pos[0] - 2000.0f, p->st.pos[2], false, false},  // behind him
        {5, p->st.pos[0] - 2000.0f, p->st.pos[2], true, false},
    };
    for (const Case& c : cases) {
        m.ballAt(c.ballX, c.ballZ);
        // Cleared directly for each row, because a goal look left in place would outlive a request
        // for mode 1.
        p->anime->f.headLook = 0;
        if (c.head != 0)
            p->setHeadLook(c.head);
        // Bit and target are spoiled before the call, so nothing left by the previous row can pass
        // for a result.
        ctl(p).flags &= ~kEyeBit;
        ctl(p).eyeTarget = {-1.0f, -1.0f, -1.0f};
        p->setEyeLook(1);
        EXPECT_EQ((ctl(p).flags & kEyeBit) != 0, c.bit) << c.head << " " << c.ballX;
        if (!c.bit)
            continue;
        if (c.onBall) {
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.x, c.ballX);
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.z, c.ballZ);
            EXPECT_FLOAT_EQ(ctl(p).eyeLimits[0], 0.2618f);
        } else {
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.x, ctl(p).headTarget.x);
            EXPECT_FLOAT_EQ(ctl(p).eyeTarget.z, ctl(p).headTarget.z);
        }
    }
    // The eye rates by action, after every call.
    for (std::uint8_t action : {std::uint8_t(2), std::uint8_t(25), std::uint8_t(0), std::uint8_t(7)}) {
        p->st.action = action;
        // Mode 0 switches the eyes off, yet the rates are still written: 0.3 for actions 2 and 25,
        // 0.1 for the other two tried.
        p->setEyeLook(0);
        EXPECT_FLOAT_EQ(ctl(p).eyeRates[0], action == 2 || action == 25 ? 0.3f : 0.1f) << int(action);
        EXPECT_FLOAT_EQ(ctl(p).eyeRates[1], 1.0f);
        EXPECT_EQ(ctl(p).flags & kEyeBit, 0u);
    }
    // Straight ahead: 2560 along the facing from the head.
    p->anime->glanceKind = 0;
    // The facing is still 0 from the start of the test, so the whole 2560 falls on x and z stays
    // level with the head bone.
    p->setEyeLook(3);
    float head[4];
    p->anime->bonePos(16, head);
    EXPECT_NE(ctl(p).flags & kEyeBit, 0u);
    EXPECT_NEAR(ctl(p).eyeTarget.x - head[0], 2560.0f, 1.0f);
    EXPECT_NEAR(ctl(p).eyeTarget.z - head[2], 0.0f, 1.0f);
}

TEST_F(Look, LookingAtAPlayerAimsAtHisFaceWhenHisChannelIsShown)
{
    game::Player* p = ready(2);
    game::Player* other = ready(20);
    other->anime->f.visible = 1;
    ctl(p).flags = 0;
    p->lookAtPlayer(other);
    EXPECT_EQ(p->headLookTarget, other);
    EXPECT_EQ(p->headLookMode(), 4);
    ASSERT_NE(ctl(p).flags & kHeadBit, 0u);
    float head[4];
    other->anime->bonePos(16, head);
    // Measured on the ground plane only; a height difference between face and bone does not enter
    // the 51 units.
    const float dx = ctl(p).headTarget.x - head[0], dz = ctl(p).headTarget.z - head[2];
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 51.0f, 1.5f) << "51 units along the look bone's heading";
    // The eyes alike.
    p->eyeLookAtPlayer(other);
    EXPECT_EQ(p->eyeLookTarget, other);
    EXPECT_EQ(p->anime->f.eyeLook, 4);
    EXPECT_NE(ctl(p).flags & kEyeBit, 0u);
    // A hidden channel: only the mode and the target player are stored.
    game::Player* hidden = ready(21);
    hidden->anime->f.visible = 0;
    ctl(p).flags = 0;
    // The flags were cleared just before, so a head bit found afterwards could only come from this
    // call.
    p->lookAtPlayer(hidden);
    EXPECT_EQ(p->headLookTarget, hidden);
    EXPECT_EQ(p->headLookMode(), 4);
    EXPECT_EQ(ctl(p).flags & kHeadBit, 0u);
    // Nobody to look at changes nothing.
    p->lookAtPlayer(nullptr);
    // The earlier target stays: a null player does not clear the look.
    EXPECT_EQ(p->headLookTarget, hidden);
}

TEST_F(Look, LookHoldCountsDownAndEndsWhenTheBallLeavesHisSight)
{
    game::Player* p = ready(6);
    game::Player* other = ready(18);
    p->st.active = 1;
    p->headLookTarget = other;
    m.ballAt(5000.0f, 0.0f);  // seen from the centre at angle 0
    p->st.facing = p->st.moveDir = 0;
    p->st.lookHoldTime = 0;
    // A hold of 0 becomes 255 after one step, and the step still returns 0.
    EXPECT_EQ(p->stepLookHold(), 0);
    EXPECT_EQ(p->st.lookHoldTime, 255);
    p->st.lookHoldTime = 129;
    EXPECT_EQ(p->stepLookHold(), 0);
    EXPECT_EQ(p->st.lookHoldTime, 128);
    p->setAction(7, 0);
    EXPECT_EQ(p->stepLookHold(), 1) << "a hold of 128 ends in a standing or running action";
    p->setAction(24, 0);
    // The hold is still 128 here; only the action differs from the step before, which returned 1.
    EXPECT_EQ(p->stepLookHold(), 0);
    // Below 128: watches his target while the ball stays in his sight.
    p->st.lookHoldTime = 10;
    p->stepLookHold();
    EXPECT_EQ(p->st.lookHoldTime, 9);
    EXPECT_EQ(p->headLookMode(), 4);
    // 0x6000 is 135 degrees where 0x10000 is a full turn, so he now faces well away from the ball.
    // The hold then drops from 9 straight to 0 instead of counting down to 8.
    p->st.facing = 0x6000;
    p->stepLookHold();
    EXPECT_EQ(p->st.lookHoldTime, 0);
}

TEST_F(Look, FreeLookWatchesTheGoalWhenTheBallIsInTheAttackZone)
{
    game::Player* p = ready(7);
    p->st.attackDir = 1;
    p->st.facing = p->st.moveDir = 0;
    m.ballAt(6000.0f, 0.0f);
    p->anime->f.headLook = 0;
    p->chooseFreeLook();
    EXPECT_EQ(p->st.lookHoldTime, 30);
    EXPECT_EQ(p->headLookMode(), 5);
    // In his own half: not the goal.
    m.ballAt(-6000.0f, 0.0f);
    // Turned half round toward -x, the side the ball is now on.
    p->st.facing = p->st.moveDir = 0x8000;
    p->anime->f.headLook = 0;
    p->st.lookHoldTime = 0;
    p->chooseFreeLook();
    // Only the goal look is ruled out; which other mode gets chosen is left open.
    EXPECT_NE(p->headLookMode(), 5);
}

TEST_F(Look, SquadLookRunsOnlyWithTheSideSwitchAndFindsTheLookAtMate)
{
    // The squad look belongs to TeamPlayer, and static_cast checks nothing at run time, so the
    // slot used must hold a squad player.
    auto* p = static_cast<game::TeamPlayer*>(ready(3));
    game::Player* mate = ready(9);
    mate->anime->f.visible = 1;
    p->setOwnerPlayer(p);
    p->lookAtSlot = mate->st.slot;
    plShared().lookSwitch[p->st.side] = 0;
    p->headLookTarget = nullptr;
    p->st.lookHoldTime = 0;
    // With the switch off neither the target nor the hold time may change, although a visible mate
    // is already named in lookAtSlot.
    p->chooseLook(true);
    EXPECT_EQ(p->headLookTarget, nullptr) << "the side's look switch is off";
    EXPECT_EQ(p->st.lookHoldTime, 0);
    plShared().lookSwitch[p->st.side] = 1;
    p->chooseLook(false);
    EXPECT_EQ(p->headLookTarget, mate);
    EXPECT_EQ(p->st.lookHoldTime, 30);
    EXPECT_EQ(p->headLookMode(), 4);
    // The switch is in shared state that outlasts this player, so it is put back. The checks above
    // are non-fatal, so this line is reached even when one fails.
    plShared().lookSwitch[p->st.side] = 0;
}

TEST_F(Look, HandHoldFollowsTheHeldPlayerAndLetsGo)
{
    game::Player* p = ready(5);
    game::Player* held = ready(16);
    p->st.facing = 0;
    // Sets the hold up afresh before each check, because an update that ends it leaves 0xFF in
    // holdIds.
    auto grip = [&](std::uint8_t state) {
        p->setHold(0, held->st.playerId, 0);
        p->anime->handGrip[0] = 2;
        p->anime->handState[0] = state;
    };
    // Beyond 192 units the hold ends.
    float part[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    held->anime->bodyPartPos(0, part);
    grip(0);
    // With z equal, the distance is the x offset alone: 200 is past the 192 limit, and the 150
    // used next is inside it.
    p->st.pos[0] = part[0] - 200.0f;
    p->st.pos[2] = part[2];
    p->updateHold(0, 0);
    EXPECT_EQ(p->st.holdIds[0], 0xFF);
    grip(0);
    p->st.pos[0] = part[0] - 150.0f;
    p->updateHold(0, 0);
    EXPECT_EQ(p->st.holdIds[0], held->st.playerId) << "within 192 it holds on";
    // Without the grip the hold ends.
    grip(0);
    // He still stands 150 units away, so distance cannot be what ends the hold this time.
    p->anime->handGrip[0] = 0;
    p->updateHold(0, 0);
    EXPECT_EQ(p->st.holdIds[0], 0xFF);
    // Nothing held: nothing happens.
    p->st.holdPull = 7.0f;
    // The hold ended just above, so the 7 is a marker that an update without a held player must
    // leave alone.
    p->updateHold(0, 0);
    EXPECT_FLOAT_EQ(p->st.holdPull, 7.0f);
}

TEST_F(Look, HoldPullGrowsToItsLimitWhilePulling)
{
    game::Player* p = ready(5);
    game::Player* held = ready(16);
    // The player stands 100 units from the held body point.
    float part[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    held->anime->bodyPartPos(0, part);
    p->st.pos[0] = part[0] - 100.0f;
    p->st.pos[2] = part[2];
    p->setHold(0, held->st.playerId, 0);
    p->anime->handGrip[0] = 2;
    // State 1 makes the hand pull; the hold test above used 0.
    p->anime->handState[0] = 1;
    // Twelve updates are enough to reach the limit of 38.4. The loop stops early if the hold is
    // lost, and the assertion after it reports that case before the pull is compared.
    for (int i = 0; i < 12 && p->st.holdIds[0] != 0xFF; ++i)
        p->updateHold(0, 0);
    ASSERT_NE(p->st.holdIds[0], 0xFF);
    EXPECT_FLOAT_EQ(p->st.holdPull, 38.4f);
    // The mark is set on the held player, not on the one pulling.
    EXPECT_EQ(held->modelFlags, 255);
}

}  // namespace
