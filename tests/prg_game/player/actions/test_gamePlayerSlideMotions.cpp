// The slide tackles' motion data as the slide reads it: each slide the
// search starts is a slide (a foot on the grass, not a header), its contact
// is live at its contact frame with the foot at the height of a ball on
// the grass, the search sees the foot where the contact will find it, and a
// slide started at a still ball really plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/draw/anm/anmMotionIds.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

void plAiSetBehaviour(game::Player* player, std::uint8_t behaviour);

namespace {

// A ball lying on the grass: its centre one radius (0.109 m) up, y negated.
constexpr float kBallOnGrassY = -28.0f;

class SlideMotions : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSetBehaviour(s.player(n), 55);
        for (int side = 0; side < 2; ++side)
            s.match.manager->cursors->ballPlayerPair(side)[0] = s.match.manager->cursors->ballPlayerPair(side)[1] = 255;
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.controlKind = 0;
        p->st.kickClock = 60.0f;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = 255;
    }

    // The contact point of motion m at frame f for a player at the origin
    // facing along +x.
    void pointAt(std::int32_t m, std::int32_t f, bool mirror, float out[3])
    {
        p->motionContactPoint(m, f, 0, mirror ? 1 : 0);
        for (int i = 0; i < 3; ++i)
            out[i] = ms->gameMotionContactPoint[i] - p->st.pos[i];
    }

    game::Player* p = nullptr;
};

// The slides the search tries and the frames at which the slide tests
// them for a miss.
struct SlideRow {
    std::int32_t motion;
    std::int32_t missFrame;  // 60 Hz
};
constexpr SlideRow kSlides[] = {{877, 62}, {878, 48}, {879, 48}, {880, 70}, {881, 52},
                                {882, 64}, {883, 60}, {884, 60}, {924, 56}};

}  // namespace

TEST_F(SlideMotions, EachSlideHasItsFootOnTheGrassWhereItsDecisionsPlanIt)
{
    // The search plans every slide by its foot's point at the frames to the
    // contact of 883, 60 at the normal play speed; the slide decisions at a
    // ball look at frames 0 and 16. The contact must find the foot there:
    // at the ball's centre height (the contact allows 28), 1.2 to 1.8 m
    // ahead of the body and beside it on the foot's side. The foot is still
    // there when the slide tests for a miss.
    const std::int32_t n = plMotionFrameCount(60, game::gameFrameFactor());
    ASSERT_EQ(n, 60);
    for (const SlideRow& row : kSlides) {
        SCOPED_TRACE(row.motion);
        EXPECT_EQ(anmids::familyOf(static_cast<std::uint32_t>(row.motion)), anmids::kSlide);
        p->anime->startMotionAt(row.motion, 0.0f, false, 0.0f, 0);
        EXPECT_EQ(plMotionContactKind(p->anime), 19);
        EXPECT_EQ(plMotionContactFrame(p->anime), n);
        EXPECT_GT(plMotionFrames(row.motion), std::max(n + 8, row.missFrame));
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(mirror ? "mirrored" : "plain");
            float c[3];
            pointAt(row.motion, n, mirror, c);
            EXPECT_NEAR(c[1], kBallOnGrassY, 4.0f);
            EXPECT_GE(c[0], 1.2f * 256.0f);
            EXPECT_LE(c[0], 1.8f * 256.0f);
            EXPECT_GE(c[2] * (mirror ? 1.0f : -1.0f), 0.0f);
            EXPECT_LE(std::fabs(c[2]), 0.15f * 256.0f);
            for (std::int32_t f : {0, 16, row.missFrame}) {
                SCOPED_TRACE(f);
                float q[3];
                pointAt(row.motion, f, mirror, q);
                const float dx = q[0] - c[0], dy = q[1] - c[1], dz = q[2] - c[2];
                EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 4.0f);
            }
        }
    }
}

TEST_F(SlideMotions, ASlideStartedAtABallPlaysItAtItsContact)
{
    // A runner facing along +x slides at a ball on the grass ahead of him.
    // The distances are worked from the slides' timing: the foot meets the
    // ball 1.4 m (358) ahead of the body at frame 60, and the body runs at
    // the slide's speed until then, 61 frames of speed/256. So at 5000 a
    // ball 1549 ahead asks for about 5000, and at 1600 one 739 ahead for
    // about 1600; a ball rolling away at 2000 (7.8 a frame) from 1080 is
    // at 1549 at frame 60. The slide must play the ball at its contact
    // frame: the slider becomes its last toucher.
    struct Row {
        const char* what;
        std::int32_t motion;
        std::int32_t speed;
        float dist;
        float roll;  // the ball's travel a frame, along +x
    };
    const Row rows[] = {
        {"the standard slide at a still ball", 879, 5000, 1549.0f, 0.0f},
        {"the standard slide at a ball rolling away", 879, 5000, 1080.0f, 7.8125f},
        {"the low slide at a still ball", 877, 5000, 1549.0f, 0.0f},
        {"the block slide at a still ball", 924, 5000, 1549.0f, 0.0f},
        {"the block slide at a ball rolling away", 924, 5000, 1080.0f, 7.8125f},
        {"the slow-run slide at a still ball", 883, 1600, 739.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = p->st.motionSpeed = row.speed;
        for (float& v : p->st.vel)
            v = 0.0f;
        game::Ball* b = s.ball();
        auto rollTo = [&](int frame) {
            for (int i = 0; i < game::kBallPathFrames; ++i) {
                b->pathX[i] = row.dist + row.roll * static_cast<float>(frame + i);
                b->pathY[i] = kBallOnGrassY;
                b->pathZ[i] = 0.0f;
            }
            b->pos[0] = b->pathX[0];
            b->pos[1] = kBallOnGrassY;
            b->pos[2] = 0.0f;
        };
        s.ballAt(row.dist, 0.0f);
        rollTo(0);
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = 255;
        for (std::uint32_t k = 1; k <= 22; ++k)
            plAiSense(s.player(k), 1);
        game::SlideSearch r;
        p->slideSearchInit(r);
        ASSERT_TRUE(p->slideSearchSetup(p->st.slot, 0, r));
        r.motion = row.motion;
        r.relaxed = 0;
        ASSERT_TRUE(p->slideTryMotion(r)) << "the slide's speed is out of the runner's reach";
        ASSERT_EQ(plMotionId(p->anime), row.motion);
        ASSERT_EQ(p->st.action, 13);
        std::int32_t playedAt = -1;
        for (int f = 1; f <= 120 && p->st.action == 13 && playedAt < 0; ++f) {
            rollTo(f);
            p->anime->syncAndStep();
            p->plActSlideTackle();
            p->anime->syncPlayer();
            p->integrateMotion();
            if (ms->gameToucherLog[0] == p->st.slot)
                playedAt = plMotionFrame(p->anime);
        }
        EXPECT_EQ(playedAt, 60) << "the slider at " << p->st.pos[0] << ", " << p->st.pos[2];
    }
}
