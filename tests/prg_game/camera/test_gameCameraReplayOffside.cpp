// The offside replay's camera: the fixed point it frames beside the line of
// the referee's last judgement (worked by hand from the judged player's and
// the official's recorded places), what it reads of the referee and of the
// played ring, and a judgement it cannot read starting nothing.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg_game/gameTestSupport.h"
#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg/system/replay/datmanReplayFrame.h"

namespace {

gameCameraOffsideFacts facts(float lineX, float playerX, float playerZ, float officialZ)
{
    gameCameraOffsideFacts f;
    f.valid = true;
    f.lineX = lineX;
    f.playerX = playerX;
    f.playerZ = playerZ;
    f.officialZ = officialZ;
    return f;
}

}  // namespace

TEST(ReplayCameraOffside, TheFixedPointBesideTheLine)
{
    // z = clamp((player z + official z) / 2, +-6169), e = (z + 8729) / 17458,
    // h = (1 - e) x 640 + 640, x = line - sign(player x) x h.
    struct Case {
        const char* what;
        gameCameraOffsideFacts f;
        float x, z;
    } cases[] = {
        // z 5450: e = 14179 / 17458, h = 760.2062.
        {"attack toward +x, near the official's touch line", facts(9000, 9300, 2000, 8900), 8239.794f, 5450.0f},
        // (-6000 - 8900) / 2 = -7450 is held at -6169: e = 2560 / 17458,
        // h = 1186.1520; the player stands at -x, so the point lies on the
        // +x side of the line.
        {"attack toward -x, far side clamped", facts(-9100, -9500, -6000, -8900), -7913.848f, -6169.0f},
        // A player on the halfway line counts as +x; z 0 gives h 960.
        {"player at x 0", facts(0, 0, 0, 0), -960.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const zqVec3 p = gameCameraReplayOffsidePoint(c.f);
        EXPECT_NEAR(p.x, c.x, 0.01f) << c.what;
        EXPECT_NEAR(p.z, c.z, 0.01f) << c.what;
        EXPECT_FLOAT_EQ(p.y, 448.0f) << c.what;
    }
}

TEST(ReplayCameraOffside, TheFirstFrameSetsTheInputsAndThePoint)
{
    gameCameraView& v = *gameCameraView::current;
    gameCameraReplay cam;
    cam.setType(23);
    gameCameraOffsideFacts f = facts(9000, 9300, 2000, 8900);
    f.ballNegative = true;
    gameCameraReplayOffsideStartWith(&cam, f);
    const gameCameraScript::Inputs& in = gameCameraScript::inputs();
    EXPECT_EQ(in.subjects[1], 28) << "the fixed point is the subject";
    EXPECT_EQ(in.startFlags, 512u) << "the replayed ball lies at negative x";
    // The view keeps its fixed points on the ground.
    EXPECT_NEAR(v.fixedPoint.lower[0], 8239.794f, 0.01f);
    EXPECT_FLOAT_EQ(v.fixedPoint.lower[1], 0.0f);
    EXPECT_NEAR(v.fixedPoint.lower[2], 5450.0f, 0.01f);

    f.ballNegative = false;
    gameCameraReplayOffsideStartWith(&cam, f);
    EXPECT_EQ(gameCameraScript::inputs().startFlags, 0u);

    // A judgement it cannot read leaves inputs and point as they were.
    gameCameraScript::inputs().subjects[1] = 7;
    gameCameraOffsideFacts none;
    gameCameraReplayOffsideStartWith(&cam, none);
    gameCameraReplayOffsideFrameWith(&cam, none);
    EXPECT_EQ(gameCameraScript::inputs().subjects[1], 7);
    EXPECT_NEAR(v.fixedPoint.lower[0], 8239.794f, 0.01f);
    v.resetAll();
}

namespace {

// A match whose referee judged the player of slot 9 offside at frame 120
// of a played ring.
class OffsideRing : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->referees, nullptr);
        judged = m->getPlayerRef(9);
        ASSERT_NE(judged, nullptr);
        ASSERT_LT(judged->recordSlot(), 22);
        store = datmanReplayAcquire();
        ASSERT_NE(store, nullptr);
        ring = &store->rings[0];
        size = static_cast<std::int32_t>(datmanReplayPosSize(ring->next));
        ASSERT_GT(size, 200);
        for (std::int32_t i = 0; i < size; ++i)
            datmanReplayResetFrame(datmanReplayFrame(ring, static_cast<std::uint32_t>(i)));
        std::uint8_t* marked = datmanReplayFrame(ring, 120);
        datmanReplaySetBallPosition(marked, zqVec3{7000.0f, -28.0f, 100.0f});
        datmanReplaySetEntryPosition(marked, judged->recordSlot(), zqVec3{9300.0f, 0.0f, 2000.0f});
        datmanReplaySetEntryPosition(marked, 24, zqVec3{0.0f, 0.0f, 8900.0f});
        datmanReplaySetBallPosition(datmanReplayFrame(ring, 150), zqVec3{-500.0f, -28.0f, 0.0f});
        r = new game::ReplayManager();
        r->headPos = datmanReplayPos(150, static_cast<std::uint32_t>(size));
        r->startPos = datmanReplayPos(100, static_cast<std::uint32_t>(size));
        r->endPos = datmanReplayPos(200, static_cast<std::uint32_t>(size));
        game::RefereeManager& ref = *m->referees;
        ref.offsideRecord.bytes[game::refrec::kFlaggedSlot] = 9;
        game::refrec::set16(ref.offsideRecord, game::refrec::kReplayMark, 120);
        game::refrec::setF(ref.offsideRecord, game::refrec::kOffsideLine, 9000.0f);
    }
    void TearDown() override
    {
        delete r;
        if (store != nullptr) {
            datmanReplayClear(&store->rings[0]);
            datmanReplayRelease();
        }
        StartedMatch::TearDown();
    }
    game::Manager* m = nullptr;
    game::Player* judged = nullptr;
    datmanReplayDataManager* store = nullptr;
    datmanReplayRing* ring = nullptr;
    std::int32_t size = 0;
    game::ReplayManager* r = nullptr;
};

}  // namespace

TEST_F(OffsideRing, ReadsTheJudgementAndItsRecordedFrame)
{
    const gameCameraOffsideFacts f = gameCameraReplayOffsideRead(r, m);
    ASSERT_TRUE(f.valid);
    EXPECT_FLOAT_EQ(f.lineX, 9000.0f);
    EXPECT_FLOAT_EQ(f.playerX, 9300.0f);
    EXPECT_FLOAT_EQ(f.playerZ, 2000.0f);
    EXPECT_FLOAT_EQ(f.officialZ, 8900.0f);
    EXPECT_TRUE(f.ballNegative) << "the ball of the current frame (150), not of the marked one";
    const zqVec3 p = gameCameraReplayOffsidePoint(f);
    EXPECT_NEAR(p.x, 8239.794f, 0.01f);
    EXPECT_NEAR(p.z, 5450.0f, 0.01f);
}

TEST_F(OffsideRing, AJudgementItCannotReadGivesNothing)
{
    game::RefereeManager& ref = *m->referees;
    EXPECT_FALSE(gameCameraReplayOffsideRead(nullptr, m).valid);
    EXPECT_FALSE(gameCameraReplayOffsideRead(r, nullptr).valid);
    struct Case {
        const char* what;
        std::uint8_t slot;
        std::uint32_t mark;
    } cases[] = {
        {"nobody judged", 0, 120},
        {"a slot past the players", 23, 120},
        {"a mark outside the ring", 9, 0xFFFF},
        {"a frame without data", 9, 121},
    };
    for (const Case& c : cases) {
        ref.offsideRecord.bytes[game::refrec::kFlaggedSlot] = c.slot;
        game::refrec::set16(ref.offsideRecord, game::refrec::kReplayMark, c.mark);
        EXPECT_FALSE(gameCameraReplayOffsideRead(r, m).valid) << c.what;
    }
    // The marked frame lacks the official's entry.
    ref.offsideRecord.bytes[game::refrec::kFlaggedSlot] = 9;
    game::refrec::set16(ref.offsideRecord, game::refrec::kReplayMark, 120);
    datmanReplaySetEntryPosition(datmanReplayFrame(ring, 120), 24, zqVec3{kDatmanReplayMarker, 0.0f, 0.0f});
    EXPECT_FALSE(gameCameraReplayOffsideRead(r, m).valid);
}
