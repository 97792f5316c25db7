// The stadium commands through the draw-request actor on stadium 1 of the
// default data set, headless: each code's answer while the stadium is
// ready and while it is not, the per-frame draw settings and their
// application by the update control, the collision set from the data.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCollision.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPlacement.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stUpdateControl.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"

namespace {

class StadiumCommands : public sttest::StadiumManagerTest {
protected:
    // What a match's loading does: the set-up record, the build, then the
    // readiness query every frame.
    void buildThroughCommands(std::uint8_t stadium)
    {
        postBuild(stadium);
        EXPECT_EQ(manager->stadiumNo, stadium);
        ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return answer(kStCmdIsReady) == 1; }));
        EXPECT_EQ(manager->refusedFiles, 0u);
    }
    // One frame of the stadium scene: the update control applies the
    // settings.
    void frame() { manager->core->updateControl->update(); }
    stDrawSettings& settings() { return manager->core->updateControl->settings; }
};

std::uint8_t inside(float x, float z)
{
    stInsideRequest r;
    r.point[0] = x;
    r.point[2] = z;
    r.answer = 7;
    sysActorPostMessage(&r, dsRouterGet());
    return r.answer;
}

stPointRequest point(std::int32_t table, std::int32_t index)
{
    stPointRequest r;
    r.selector = table;
    r.index = index;
    r.point[1] = 9.0f;
    sysActorPostMessage(&r, dsRouterGet());
    return r;
}

TEST_F(StadiumCommands, QueriesAnswerFromTheReadyStadiumAndNeutrallyBefore)
{
    // Not ready: no stadium yet.
    EXPECT_EQ(answer(kStCmdIsReady), 0);
    EXPECT_EQ(answer(kStCmdIsReleased), 1);
    EXPECT_EQ(inside(500.0f, 0.0f), 1);  // every point counts as inside
    EXPECT_EQ(point(0, -1).answer, 0);
    stPointCountRequest count;
    count.count = 9;
    post(&count);
    EXPECT_EQ(count.answer, 0);
    EXPECT_EQ(count.count, 0);

    buildThroughCommands(1);
    EXPECT_EQ(answer(kStCmdIsReleased), 0);
    // The rectangle of halfLength x halfWidth (57 x 38), bounds inclusive.
    struct Case {
        float x, z;
        std::uint8_t inside;
    };
    for (const Case c : {Case{57.0f, 38.0f, 1}, Case{-57.0f, -38.0f, 1}, Case{57.0f, -38.0f, 1},
                         Case{-57.0f, 38.0f, 1}, Case{0.0f, 0.0f, 1}, Case{57.01f, 0.0f, 0}, Case{0.0f, -38.01f, 0},
                         Case{-60.0f, 40.0f, 0}, Case{NAN, 0.0f, 0}})
        EXPECT_EQ(inside(c.x, c.z), c.inside) << c.x << ", " << c.z;

    // The benches: five seats either side of the halfway line.
    for (std::int32_t table : {0, 1}) {
        stPointCountRequest n;
        n.selector = table;
        post(&n);
        EXPECT_EQ(n.answer, 1);
        EXPECT_EQ(n.count, 5);
        const float x = table == 0 ? -8.0f : 8.0f;
        const stPointRequest origin = point(table, -1);
        EXPECT_EQ(origin.answer, 1);
        EXPECT_FLOAT_EQ(origin.point[0], x);
        EXPECT_FLOAT_EQ(origin.point[1], 0.0f);
        EXPECT_FLOAT_EQ(origin.point[2], -37.5f);
        const stPointRequest seat = point(table, 4);
        EXPECT_EQ(seat.answer, 1);
        EXPECT_FLOAT_EQ(seat.point[0], x + 2.0f);
        // An index at or past the count, or below -1, is refused and the
        // record's point left as it was.
        for (std::int32_t bad : {5, 6, -2, -1000}) {
            const stPointRequest r = point(table, bad);
            EXPECT_EQ(r.answer, 0) << bad;
            EXPECT_FLOAT_EQ(r.point[1], 9.0f);
        }
    }
    // Any non-zero selector is table 1.
    EXPECT_FLOAT_EQ(point(7, -1).point[0], 8.0f);

    stHalfLineRequest line;
    post(&line);
    EXPECT_FLOAT_EQ(line.point[0], -57.0f);
    EXPECT_FLOAT_EQ(line.value, 57.0f);
    stModelRequest model;
    post(&model);
    EXPECT_EQ(model.model, manager->core->model);

    // A release: not ready at once, released once the manager has run.
    sysActorMessage release;
    release.code = kStCmdRelease;
    post(&release);
    EXPECT_EQ(answer(kStCmdIsReady), 0);
    EXPECT_EQ(answer(kStCmdIsReleased), 0);
    EXPECT_EQ(inside(500.0f, 0.0f), 1);
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [] { return answer(kStCmdIsReleased) == 1; }));
    EXPECT_EQ(point(0, -1).answer, 0);
}

TEST_F(StadiumCommands, DrawSettingsAreWrittenOnlyWhenReadyAndAppliedOnceAFrame)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    startFiles();
    stSetupRecord r;
    r.bytes[0] = 1;
    manager->setup(r);
    manager->requestBuild();
    manager->update();
    ASSERT_EQ(manager->status(), 1);
    // Sent while building: dropped.
    stDrawFlagsRequest hide;
    hide.flags = 2;
    hide.placement = 3;
    post(&hide);
    stPresetRequest key;
    key.flagsA = 0x10;
    post(&key);
    EXPECT_EQ(settings().scenes, 255);
    EXPECT_EQ(settings().staffPlacement, 255);
    EXPECT_TRUE(settings().keyList.empty());
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 2; }));
    EXPECT_EQ(settings().scenes, 255);
    EXPECT_EQ(manager->scenesOn, 1);

    // Motions 2..9 become kinds 1, 2, 3, 8, 5, 6, 7, 4; anything else 0.
    const std::uint8_t kinds[8] = {1, 2, 3, 8, 5, 6, 7, 4};
    for (std::int32_t v = 2; v <= 9; ++v) {
        stDrawFlagsRequest m;
        m.motionA = v;
        m.motionB = 11 - v;
        post(&m);
        EXPECT_EQ(settings().staffMotionA, kinds[v - 2]) << v;
        EXPECT_EQ(settings().staffMotionB, kinds[9 - v]) << v;
    }
    stDrawFlagsRequest odd;
    odd.motionA = 1;
    odd.motionB = 10;
    post(&odd);
    EXPECT_EQ(settings().staffMotionA, 0);
    EXPECT_EQ(settings().staffMotionB, 0);
    // Placements 1..7 are stored as 0..6 and asked of the staff renderer
    // as modes 0, 1, 2, 3, 5, 4, 6; 0 and 8 leave the setting.
    const std::int32_t modes[7] = {0, 1, 2, 3, 5, 4, 6};
    for (std::int32_t p = 1; p <= 7; ++p) {
        stDrawFlagsRequest m;
        m.placement = p;
        post(&m);
        EXPECT_EQ(settings().staffPlacement, p - 1);
        EXPECT_EQ(stStaffPlacementMode(settings().staffPlacement), modes[p - 1]);
    }
    for (std::int32_t p : {0, 8, -1}) {
        stDrawFlagsRequest m;
        m.placement = p;
        post(&m);
        EXPECT_EQ(settings().staffPlacement, 6) << p;
    }
    // Scene-flag word 1/2, control word 1/2 (inverted), loaded flags 4/8.
    stDrawFlagsRequest words;
    words.sceneFlag = 1;
    words.control = 2;
    words.flags = 8;
    post(&words);
    EXPECT_EQ(settings().sceneFlag, 1);
    EXPECT_EQ(settings().controlSwitch, 1);
    EXPECT_EQ(settings().loadedFlag, 0);

    // Flag 2 hides the scene in the update control's frame; the next frame
    // starts from the reset values, so nothing is applied again.
    post(&hide);
    EXPECT_EQ(manager->scenesOn, 1);
    frame();
    EXPECT_EQ(manager->scenesOn, 0);
    EXPECT_FLOAT_EQ(dsSceneFind(1)->fade, 0.0f);
    EXPECT_EQ(manager->sceneFlag, 1);
    EXPECT_EQ(manager->loaded, 0);
    EXPECT_EQ(settings().scenes, 255);
    EXPECT_EQ(settings().staffPlacement, 255);
    const std::uint32_t frames = manager->core->updateControl->framesApplied;
    manager->scenesOn = 1;
    frame();
    EXPECT_EQ(manager->scenesOn, 1);
    EXPECT_EQ(manager->core->updateControl->framesApplied, frames + 1);
    stDrawFlagsRequest show;
    show.flags = 1 | 4;
    post(&show);
    frame();
    EXPECT_EQ(manager->scenesOn, 1);
    EXPECT_FLOAT_EQ(dsSceneFind(1)->fade, 1.0f);
    EXPECT_EQ(manager->loaded, 1);

    // Not ready (a release asked for): the update control does nothing.
    manager->requestRelease();
    post(&show);
    EXPECT_EQ(settings().scenes, 255);
    frame();
    EXPECT_EQ(manager->core->updateControl->framesApplied, frames + 2);
}

TEST_F(StadiumCommands, ObjectKindsJetsPresetsAndCutSceneGroups)
{
    buildThroughCommands(1);
    struct Case {
        std::uint32_t flags, show, hide;
        std::uint32_t showMask, hideMask;
    };
    // Bit 31: the fixed kinds; bits 30 and 31 together as 31 alone; bit 30:
    // every kind hidden; otherwise the low 16 bits of the kinds as given.
    for (const Case c : {Case{0x80000000u, 0x1, 0x2, 0x8012, 0x7FED}, Case{0xC0000000u, 0x1, 0x2, 0x8012, 0x7FED},
                         Case{0x40000000u, 0x1, 0x2, 0, 0xFFFF}, Case{0x1u, 0x10020u, 0xFFFF0040u, 0x20, 0x40},
                         Case{0x2u, 0, 0, 0, 0}}) {
        settings().resetFrame();
        stObjectKindsRequest r;
        r.flags = c.flags;
        r.show = c.show;
        r.hide = c.hide;
        post(&r);
        EXPECT_EQ(settings().showMask, c.showMask) << std::hex << c.flags;
        EXPECT_EQ(settings().hideMask, c.hideMask) << std::hex << c.flags;
        EXPECT_EQ(settings().showPending, c.showMask != 0 ? 1 : 255) << std::hex << c.flags;
        EXPECT_EQ(settings().hidePending, c.hideMask != 0 ? 1 : 255) << std::hex << c.flags;
    }
    // Kinds are ORed in over a frame.
    settings().resetFrame();
    for (std::uint32_t k : {0x1u, 0x4u}) {
        stObjectKindsRequest r;
        r.show = k;
        post(&r);
    }
    EXPECT_EQ(settings().showMask, 0x5u);
    // A count past the three jets is cut to them (the stadium has no
    // object set yet, so nothing is re-aimed either way).
    const float points[9] = {1.0f, 2.0f, 3.0f};
    stObjectKindsRequest jets;
    jets.flags = 4;
    jets.count = 1000000;
    jets.points = points;
    post(&jets);

    // Presets: key 0 is taken as 1; mode 1 ORs the flag words in, any other
    // mode replaces them; a non-zero value replaces the entry's.
    stPresetRequest a;
    a.flagsA = 0x1;
    a.flagsB = 0x10;
    a.valueA = 5;
    post(&a);
    stPresetRequest b;
    b.key = 1;
    b.mode = 1;
    b.flagsA = 0x4;
    post(&b);
    stPresetRequest c;
    c.key = 3;
    c.mode = 2;
    c.flagsA = 0x2;
    c.valueB = 9;
    post(&c);
    ASSERT_EQ(settings().keyList.size(), 2u);
    const stPresetEntry* one = settings().find(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->flagsA, 0x5u);
    EXPECT_EQ(one->flagsB, 0x10u);
    EXPECT_EQ(one->valueA, 5u);
    stPresetRequest replace;
    replace.key = 1;
    replace.flagsA = 0x8;
    post(&replace);
    EXPECT_EQ(one->flagsA, 0x8u);
    EXPECT_EQ(one->flagsB, 0u);
    EXPECT_EQ(one->valueA, 5u);
    EXPECT_EQ(settings().find(3)->valueB, 9u);
    // The key list outlives the frame.
    frame();
    EXPECT_EQ(settings().keyList.size(), 2u);

    // Cut-scene groups: pairs of bits write 1 then 0; bits 10 and 11 move
    // objects 1 and 4.
    stDemoGroupsRequest g;
    g.flags = 0x1 | 0x8 | 0x10 | 0x200 | 0x400;
    g.position1[0] = 3.0f;
    post(&g);
    EXPECT_EQ(settings().demoActive[0], 1);
    EXPECT_EQ(settings().demoActive[1], 0);
    EXPECT_EQ(settings().demoActive[2], 1);
    EXPECT_EQ(settings().demoActive[3], 255);
    EXPECT_EQ(settings().demoActive[4], 0);
    EXPECT_EQ(settings().demoMove1, 1);
    EXPECT_FLOAT_EQ(settings().move1Pos[0], 3.0f);
    EXPECT_EQ(settings().demoMove4, 255);
    // A position that is not a finite number is not taken.
    stDemoGroupsRequest bad;
    bad.flags = 0x800;
    bad.position4[2] = INFINITY;
    post(&bad);
    EXPECT_EQ(settings().demoMove4, 255);

    // The side test: with sideSwitch 0, 1 when the value is not above 0.
    for (const float v : {-1.0f, 0.0f, 0.5f}) {
        stSideRequest s;
        s.value = v;
        post(&s);
        EXPECT_EQ(s.answer, v <= 0.0f ? 1 : 0) << v;
    }
    // The stadium flag byte.
    stFlagRequest flag;
    flag.value = 6;
    post(&flag);
    EXPECT_EQ(manager->stadiumFlag, 6);
}

TEST_F(StadiumCommands, TheBallBouncesOffTheDataWhileTheStadiumStandsAndOffTheDefaultAfter)
{
    buildThroughCommands(1);
    stCollisionSet* set = manager->core->layoutRecord;
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(stCollisionSet::current(), set);
    // One board quad a side, six step faces a stand.
    for (int l = 4; l < 8; ++l)
        EXPECT_EQ(set->list(l).size(), 1u) << l;
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(set->list(l).size(), 6u) << l;
    constexpr float r = stCollisionSet::kBallRadius;
    struct Case {
        float position[3], movement[3];
        std::int32_t answer;
        int axis;  // of the hit point checked
        float at;
    };
    const Case cases[] = {
        // Low, toward the end board at x = -57 (moved out from the origin
        // by halfLength), which grows by the ball's radius toward the pitch.
        {{-56.0f, 0.4f, 0.0f}, {-2.0f, 0.0f, 0.0f}, 1, 0, -57.0f + r},
        {{56.0f, 0.4f, 10.0f}, {2.0f, 0.0f, 0.0f}, 1, 0, 57.0f - r},
        // Toward the side board at z = +37.
        {{0.0f, 0.4f, 36.0f}, {0.0f, 0.0f, 2.0f}, 1, 2, 37.0f - r},
        {{0.0f, 0.4f, 36.5f}, {0.0f, 0.0f, 1.0f}, 1, 2, 37.0f - r},
        // Over the boards into the first step's front at z = -40.5.
        {{0.0f, 1.2f, -39.0f}, {0.0f, 0.0f, -2.0f}, 2, 2, -40.5f + r},
        // Down onto the top of the second step (3.5 high) of the +x stand.
        {{64.5f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, 2, 1, 3.5f + r},
        // A movement that ends exactly at the inflated face (t = 1) hits.
        {{-56.0f, 0.4f, 0.0f}, {-(1.0f - r), 0.0f, 0.0f}, 1, 0, -57.0f + r},
        // Short of the board; along the board's face; away from it; past
        // the end of the board (z = 31) through the gap at the corner.
        {{-56.0f, 0.4f, 0.0f}, {-0.5f, 0.0f, 0.0f}, 0, 0, 0.0f},
        {{-57.0f + r, 0.4f, 0.0f}, {0.0f, 0.0f, 2.0f}, 0, 0, 0.0f},
        {{-57.05f, 0.4f, 0.0f}, {2.0f, 0.0f, 0.0f}, 0, 0, 0.0f},
        {{-56.0f, 0.4f, 31.0f}, {-2.0f, 0.0f, 0.0f}, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        stCollideRequest q;
        for (int i = 0; i < 3; ++i) {
            q.position[i] = c.position[i];
            q.movement[i] = c.movement[i];
        }
        post(&q);
        EXPECT_EQ(q.answer, c.answer) << c.position[0] << ", " << c.position[1] << ", " << c.position[2] << " by "
                                      << c.movement[0] << ", " << c.movement[1] << ", " << c.movement[2];
        if (c.answer == 0 || q.answer == 0)
            continue;
        EXPECT_NEAR(q.hitPoint[c.axis], c.at, 1e-4f);
        // The unit direction mirrored at the face.
        const float len = std::sqrt(c.movement[0] * c.movement[0] + c.movement[1] * c.movement[1] +
                                    c.movement[2] * c.movement[2]);
        EXPECT_NEAR(q.reflected[c.axis], -c.movement[c.axis] / len, 1e-5f);
    }
    // x = 0 counts as the positive side: lists 7 and 3, not 4 and 0.
    stCollideRequest zero;
    zero.position[1] = 0.4f;
    zero.movement[0] = -60.0f;
    post(&zero);
    EXPECT_EQ(zero.answer, 0);
    zero.movement[0] = 60.0f;
    post(&zero);
    EXPECT_EQ(zero.answer, 1);
    // Floats that are not finite numbers are refused.
    stCollideRequest nan;
    nan.position[0] = NAN;
    nan.movement[0] = -100.0f;
    post(&nan);
    EXPECT_EQ(nan.answer, 0);

    sysActorMessage release;
    release.code = kStCmdRelease;
    post(&release);
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 0; }));
    EXPECT_EQ(manager->core->layoutRecord, nullptr);
    EXPECT_EQ(stCollisionSet::current(), nullptr);
    // The data's side board at z = +37 is gone; the default's stands at
    // +38, out of this movement's reach.
    stCollideRequest after;
    after.position[1] = 0.4f;
    after.position[2] = 36.5f;
    after.movement[2] = 1.0f;
    post(&after);
    EXPECT_EQ(after.answer, 0);
}

TEST_F(StadiumCommands, TheTrainingGroundHasItsFencesAndTheirPlacementTables)
{
    buildThroughCommands(0);
    const stCollisionSet* set = manager->core->layoutRecord;
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->list(4).empty());
    EXPECT_TRUE(set->list(7).empty());
    ASSERT_EQ(set->list(5).size(), 1u);
    // The fence at z = +40: 3 in its list, moved out by halfWidth 37.
    EXPECT_NEAR(set->list(5)[0].corner[0][2], 40.0f - stCollisionSet::kBallRadius, 1e-5f);
    EXPECT_EQ(set->list(2).size(), 1u);
    EXPECT_TRUE(stPlacementLoaded());
    EXPECT_EQ(stPlacementCount(0, 2), 2u);
}

}  // namespace
