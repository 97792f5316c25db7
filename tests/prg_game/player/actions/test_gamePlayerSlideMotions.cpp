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

    // Starts slide m for a runner at the origin facing along +x at the
    // given speed, whose run left him turning to `wantDir`, at a ball on
    // the grass whose place at frame f is path(f); plays the slide and
    // answers the motion frame at which he played the ball (-1: never).
    template <class Path>
    std::int32_t playedAt(std::int32_t m, std::int32_t speed, std::uint16_t wantDir, Path path)
    {
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.wantDir = wantDir;
        p->st.speed = p->st.motionSpeed = speed;
        for (float& v : p->st.vel)
            v = 0.0f;
        game::Ball* b = s.ball();
        auto rollTo = [&](int frame) {
            for (int i = 0; i < game::kBallPathFrames; ++i) {
                path(frame + i, &b->pathX[i], &b->pathZ[i]);
                b->pathY[i] = kBallOnGrassY;
            }
            b->pos[0] = b->pathX[0];
            b->pos[1] = kBallOnGrassY;
            b->pos[2] = b->pathZ[0];
        };
        float x0 = 0.0f, z0 = 0.0f;
        path(0, &x0, &z0);
        s.ballAt(x0, z0);
        rollTo(0);
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = 255;
        for (std::uint32_t k = 1; k <= 22; ++k)
            plAiSense(s.player(k), 1);
        game::SlideSearch r;
        p->slideSearchInit(r);
        EXPECT_TRUE(p->slideSearchSetup(p->st.slot, 0, r));
        r.motion = m;
        r.relaxed = 0;
        if (!p->slideTryMotion(r)) {
            ADD_FAILURE() << "the slide's speed is out of the runner's reach";
            return -1;
        }
        EXPECT_EQ(plMotionId(p->anime), m);
        EXPECT_EQ(p->st.action, 13);
        // The frame the slide starts in ends with his move, as in a match.
        p->anime->syncPlayer();
        p->integrateMotion();
        for (int f = 1; f <= 120 && p->st.action == 13; ++f) {
            rollTo(f);
            p->anime->syncAndStep();
            p->plActSlideTackle();
            p->anime->syncPlayer();
            p->integrateMotion();
            if (ms->gameToucherLog[0] == p->st.slot)
                return plMotionFrame(p->anime);
        }
        ADD_FAILURE() << "the slider at " << p->st.pos[0] << ", " << p->st.pos[2] << " facing " << p->st.facing;
        return -1;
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
    // ball 1.4 m (358) ahead of the body at frame 60. The slow-run slide
    // and the block run at the slide's speed until then, 61 frames of
    // speed/256: at 5000 a ball 1549 ahead asks for about 5000, and at 1600
    // one 739 ahead for about 1600; a ball rolling away at 2000 (7.8 a
    // frame) from 1080 is at 1549 at frame 60. The standard and the low
    // slide slow on the grass, their travel to the contact 27.4 frames of
    // full speed: at 5000 the body covers 535, so a ball 893 ahead asks
    // for about 5000, and one rolling away at 1000 (3.9 a frame) from 659
    // is there at frame 60. The slide must play the ball at its contact
    // frame: the slider becomes its last toucher.
    struct Row {
        const char* what;
        std::int32_t motion;
        std::int32_t speed;
        float dist;
        float roll;  // the ball's travel a frame, along +x
    };
    const Row rows[] = {
        {"the standard slide at a still ball", 879, 5000, 893.0f, 0.0f},
        {"the standard slide at a ball rolling away", 879, 5000, 659.0f, 3.90625f},
        {"the low slide at a still ball", 877, 5000, 893.0f, 0.0f},
        {"the block slide at a still ball", 924, 5000, 1549.0f, 0.0f},
        {"the block slide at a ball rolling away", 924, 5000, 1080.0f, 7.8125f},
        {"the slow-run slide at a still ball", 883, 1600, 739.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(playedAt(row.motion, row.speed, 0, [&](int f, float* x, float* z) {
                      *x = row.dist + row.roll * static_cast<float>(f);
                      *z = 0.0f;
                  }),
                  60);
    }
}

TEST_F(SlideMotions, ASlideAtABallRollingAcrossTurnsOntoTheLineItWasPlannedOn)
{
    // The ball rolls across the runner's path at 2000 (7.8 a frame) and
    // will be 16.9 degrees (3072) off his facing at frame 60, on either
    // side; the slide's direction is that far off his facing, and the
    // direction the run left him turning to points behind him. The slide
    // must turn him onto the line its contact was planned on, or his foot
    // lands 100 to the side of the ball. The meeting distances are those
    // of the test above: 1549 for the block, 893 for the standard slide.
    struct Row {
        const char* what;
        std::int32_t motion;
        float dist;   // from the runner to the ball at frame 60
        float side;   // +1: the ball comes from his left (-z), -1: his right
    };
    const Row rows[] = {
        {"the block slide, the ball coming from his left", 924, 1549.0f, 1.0f},
        {"the block slide, the ball coming from his right", 924, 1549.0f, -1.0f},
        {"the standard slide, the ball coming from his left", 879, 893.0f, 1.0f},
        {"the standard slide, the ball coming from his right", 879, 893.0f, -1.0f},
    };
    const float c = std::cos(3072.0f * 3.14159265f / 32768.0f), sn = std::sin(3072.0f * 3.14159265f / 32768.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Angles run x = cos, z = -sin: a point at +3072 lies at -z.
        const float mx = row.dist * c, mz = -row.side * row.dist * sn;
        EXPECT_EQ(playedAt(row.motion, 5000, 0x8000, [&](int f, float* x, float* z) {
                      *x = mx;
                      *z = mz + row.side * 7.8125f * static_cast<float>(f - 60);
                  }),
                  60);
    }
}

TEST_F(SlideMotions, ABodyMetByASlidePastItsContactGoesDown)
{
    // A slide that has passed its contact (frame 60) brings down the
    // opponent its body meets, however the challenge's roll stands; before
    // it, a roll far below any chance leaves him only pushed.
    for (auto [frame, down] : {std::pair{40.0f, false}, {59.0f, false}, {60.0f, true}, {70.0f, true}}) {
        SCOPED_TRACE(frame);
        game::Player* o = s.at(16, 100.0f, 0.0f);
        o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        o->setAction(1, 0);
        o->st.contactState = 0;
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(879, frame, false, 0.0f, 0);
        p->setAction(13, 1);
        p->contactRoll(o, p, -500, 0);
        // A fall is a contact reaction (16), a push a stumble (20).
        EXPECT_EQ(o->st.action, down ? 16 : 20);
    }
}
