// Expressions and blinking: the hand and face poses picked from the player's
// own generator for each expression mode, and the eyelids closing over one
// tenth of a second in each player's own blink slots.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

// Layer-0 default numbers of face, left hand, right hand.
struct Picked {
    std::int32_t face, left, right;
};

// Starts a motion with a new id so that the player picks an expression.
Picked pick(anmPlayer& p, std::uint32_t mode)
{
    p.setExpression(mode);
    p.playById(p.currentId == 1 ? 2 : 1, 0.0f, false, 0.0f, 0, 1.0f / 60.0f);
    const auto& r = p.partInfo().records;
    return {r[0].layers[0].defaultNumber, r[1].layers[0].defaultNumber, r[2].layers[0].defaultNumber};
}

zqQuaternion localRotation(anmSkeleton* s, std::uint32_t bone)
{
    zqQuaternion q;
    sysMatrixToQuaternion(s->localMatrix(bone), &q);
    return q;
}

float gap(const zqQuaternion& a, const zqQuaternion& b)
{
    return 1.0f - std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}

}  // namespace

TEST(AnmExpression, BlinkTableHoldsTheScheduleFromSeedOne)
{
    anmPlayer p;
    const std::int16_t* t = anmPlayer::blinkTable();
    EXPECT_EQ(t[0], 374);
    EXPECT_EQ(t[1], 403);
    int blinks = 0;
    for (int k = 0; k < 1000; ++k) {
        ASSERT_GE(t[k], 0);
        ASSERT_LE(t[k], 600);
        blinks += t[k] < 15 ? 1 : 0;
    }
    EXPECT_GT(blinks, 0);
    // Another player refills it with the same contents.
    const std::int16_t before = t[999];
    anmPlayer q;
    EXPECT_EQ(t[999], before);
}

TEST(AnmExpression, FirstPickFromAFreshSeedFollowsTheTables)
{
    // From seed 1 the first step gives the hand pose 48; the second draws
    // the face pose by the mode.
    const struct {
        std::uint32_t mode;
        std::int32_t face;
    } cases[] = {{0, 72}, {1, 74}, {2, 24}, {3, 24}, {4, 18}, {7, 72}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        anmPlayer p;
        const Picked got = pick(p, c.mode);
        EXPECT_EQ(got.face, c.face);
        EXPECT_EQ(got.left, 48);
        EXPECT_EQ(got.right, 48);
    }
}

TEST(AnmExpression, PicksStayInsideTheirTables)
{
    const std::set<std::int32_t> hands{12, 13, 49, 50, 48, 58, 18};
    const std::set<std::int32_t> faces[5] = {
        {74, 69, 72}, {15, 74}, {38, 23, 16, 74, 24, 18}, {14, 16, 38, 74, 24, 18}, {24, 18}};
    anmPlayer p;
    for (std::uint32_t mode = 0; mode < 5; ++mode) {
        std::set<std::int32_t> seen;
        for (int i = 0; i < 400; ++i) {
            const Picked got = pick(p, mode);
            ASSERT_TRUE(faces[mode].count(got.face)) << "mode " << mode << " face " << got.face;
            ASSERT_TRUE(hands.count(got.left)) << got.left;
            ASSERT_EQ(got.left, got.right);
            seen.insert(got.face);
        }
        EXPECT_EQ(seen, faces[mode]) << "mode " << mode;
    }
    for (int i = 0; i < 2000; ++i)
        ASSERT_LT(p.random(2), 2u);
}

TEST(AnmExpression, SameMotionOrARunningBlendKeepsTheExpression)
{
    anmPlayer p;
    pick(p, 0);
    const std::uint32_t seed = p.seed;
    p.playById(p.currentId, 0.0f, false, 0.0f, 0, 1.0f / 60.0f);  // the same id again
    EXPECT_EQ(p.seed, seed);
}

TEST(AnmExpression, EyelidsCloseOverOneSlotOfTheBlinkClock)
{
    anmSkeletonModel model(true);
    anmPlayer p;
    p.attach(&model);
    anmSkeleton* face = model.partSkeleton(anmModel::kPartFace);
    ASSERT_NE(face, nullptr);
    const std::int16_t* table = anmPlayer::blinkTable();

    // This player's first blink slot and an open one.
    int shut = -1, open = -1;
    for (int t = 0; t < 1000 && (shut < 0 || open < 0); ++t) {
        int& first = table[((p.slot + 1) * 310 + t) % 1000] < 15 ? shut : open;
        if (first < 0)
            first = t;
    }
    ASSERT_GE(shut, 0);
    ASSERT_GE(open, 0);

    const float half = 0.20071286f;
    const zqQuaternion closed{std::sin(half), 0.0f, 0.0f, std::cos(half)};
    const struct {
        float clock;
        float amount;  // share of the way to closed
    } cases[] = {
        {(shut + 0.5f) / 10.0f, 1.0f},  {(shut + 0.25f) / 10.0f, 0.5f}, {(shut + 0.75f) / 10.0f, 0.5f},
        {(shut + 0.02f) / 10.0f, 0.04f}, {(open + 0.5f) / 10.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        for (std::uint32_t b : {10u, 11u}) {
            face->resetToRest();
            p.blinkClock = c.clock;
            p.blink();
            const zqQuaternion rest = face->rest(b)->rotation;
            const zqQuaternion target = anmQuatMultiply(closed, rest);
            zqQuaternion want;
            sysQuaternionSlerpLibrary(&want, &rest, &target, c.amount);
            EXPECT_LT(gap(localRotation(face, b), want), 1e-5f) << "bone " << b;
        }
    }
    // Bones beside the eyelids never move.
    face->resetToRest();
    p.blinkClock = (shut + 0.5f) / 10.0f;
    p.blink();
    EXPECT_LT(gap(localRotation(face, 9), face->rest(9)->rotation), 1e-6f);
    EXPECT_LT(gap(localRotation(face, 12), face->rest(12)->rotation), 1e-6f);
}
