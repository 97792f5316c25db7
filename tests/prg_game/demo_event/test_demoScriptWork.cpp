// Script work nodes: a child follows its parent's transform or one of its
// bones, the heading in degrees, the start record, and the root motion
// that carries and turns a node by its motion's keys and turn windows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prg/demo/demoScriptWork.h"

namespace {

struct Model : scriptWorkModel {
    void setRootPosition(float x, float y, float z) override
    {
        root[0] = x;
        root[1] = y;
        root[2] = z;
    }
    void setRootRotation(const scriptWorkQuat& q) override { rotation = q; }
    bool bone(std::int32_t index, scriptWorkVec* p, scriptWorkQuat* r) const override
    {
        if (index != 3)
            return false;
        *p = {0.0f, 1.0f, 0.0f, 1.0f};
        *r = {0.0f, 0.0f, 0.0f, 1.0f};
        return true;
    }
    std::int32_t subModelCount() const override { return 5; }
    void setLimbTarget(std::int32_t limb, const float t[4], float weight) override
    {
        limbs.push_back({limb, {t[0], t[1], t[2], t[3]}, weight});
    }
    void setLook(bool on, const float p[4]) override
    {
        looking = on;
        look[0] = p[0];
        look[1] = p[1];
        look[2] = p[2];
    }
    struct Limb {
        std::int32_t limb;
        float target[4];
        float weight;
    };
    std::vector<Limb> limbs;
    bool looking = false;
    float look[3] = {0, 0, 0};
    void setPartVisibleBits(std::uint32_t m) override { mask = m; }
    float root[3] = {0, 0, 0};
    scriptWorkQuat rotation;
    std::uint32_t mask = 0;
};

// A clock that advances as it is told.
struct Clock : scriptWorkAnimator {
    bool playing() const override { return true; }
    void advance(float s) override { t += s; }
    float time() const override { return t; }
    void start(const scriptWorkMotion*, float at) override
    {
        t = at;
        ++starts;
    }
    void refresh() override { ++refreshes; }
    float t = 0.0f;
    int starts = 0, refreshes = 0;
};

TEST(DemoScriptWork, TheHeadingIsDegreesInSixteenBits)
{
    Model m;
    demoScriptWork w(&m, nullptr);
    EXPECT_EQ(m.held, 1);
    const std::pair<std::int32_t, std::uint16_t> rows[] = {
        {90, 16384}, {45, 8192}, {180, 32768}, {1, 182}, {0x01000000 + 90, 16384}, {360, 0}};
    for (const auto& [degrees, units] : rows) {
        w.setHeading(degrees);
        EXPECT_EQ(w.heading, units) << degrees;
    }
}

TEST(DemoScriptWork, AChildFollowsItsParentOrOneOfItsBones)
{
    Model pm, cm;
    demoScriptWork parent(&pm, nullptr);
    parent.setPosition(1.0f, 0.0f, 0.0f);
    parent.setHeading(90);
    parent.computeTransform();
    // A quarter turn about the vertical: half the angle's sine on y.
    EXPECT_NEAR(parent.worldRotation.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(parent.worldRotation.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_FLOAT_EQ(pm.root[0], 256.0f);

    demoScriptWork child(&cm, nullptr);
    child.setPosition(0.0f, 0.0f, 1.0f);
    child.attach(&parent, -1);
    ASSERT_EQ(parent.children.size(), 1u);
    // One metre ahead of the parent, turned with it: +z becomes +x.
    EXPECT_NEAR(child.worldPosition.x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.worldPosition.z, 0.0f, 1e-5f);
    EXPECT_NEAR(child.worldRotation.y, parent.worldRotation.y, 1e-6f);
    // The parent moves: the child comes along.
    parent.setPosition(5.0f, 2.0f, 0.0f);
    parent.computeTransform();
    EXPECT_NEAR(child.worldPosition.x, 6.0f, 1e-5f);
    EXPECT_NEAR(child.worldPosition.y, 2.0f, 1e-5f);
    EXPECT_NEAR(cm.root[1], -512.0f, 1e-3f);

    // At bone 3 (one metre up in the parent's model): above it.
    child.attach(&parent, 3);
    EXPECT_EQ(parent.children.size(), 1u);
    EXPECT_NEAR(child.worldPosition.x, 6.0f, 1e-5f);
    EXPECT_NEAR(child.worldPosition.y, 3.0f, 1e-5f);
    // A node does not hang under its own child.
    parent.attach(&child, -1);
    EXPECT_EQ(parent.parent, nullptr);
}

TEST(DemoScriptWork, TheStartRecordPlacesTheNodeAndItsAbsenceKeepsIt)
{
    Model m;
    Clock c;
    demoScriptWork w(&m, &c);
    w.setPosition(3.0f, 0.0f, 4.0f);
    w.playSource(new scriptWorkMotion(), 0.5f);
    EXPECT_EQ(c.starts, 1);
    EXPECT_FLOAT_EQ(c.t, 0.5f);
    EXPECT_FLOAT_EQ(w.position.x, 3.0f);
    EXPECT_FLOAT_EQ(w.position.z, 4.0f);
    auto* s = new scriptWorkMotion();
    s->hasStart = true;
    s->start = {100.0f, 200.0f, 90.0f, 10.0f};
    s->info = 7;
    w.playSource(s, 0.0f);
    EXPECT_FLOAT_EQ(w.position.x, 38.5f);
    EXPECT_FLOAT_EQ(w.position.y, 3.85f);
    EXPECT_FLOAT_EQ(w.position.z, 77.0f);
    EXPECT_EQ(w.heading, 16384);
    EXPECT_EQ(w.info, 7u);
}

TEST(DemoScriptWork, RootKeysCarryTheNodeAndTurnWindowsTurnIt)
{
    Model m;
    Clock c;
    demoScriptWork w(&m, &c);
    auto* s = new scriptWorkMotion();
    s->turnType = 4;
    // Frames 0 to 10 at 30 a second: a quarter turn over 20 ticks (819 a
    // tick, truncated); a later window over the same ticks wins.
    s->turns = {{0, 10, 45.0f}, {0, 10, 90.0f}, {20, 25, -30.0f}};
    // Every tick one unit of share at a speed of 65536: one metre a tick
    // (share x speed / 65535 / 65536).
    s->rootKeys.assign(100, {0, 65535});
    s->speed = 65536.0f;
    w.playSource(s, 0.0f);
    w.update(0.0f);
    // Tick 1: the window is active (0 < 1 <= 20).
    EXPECT_EQ(w.heading, 819);
    for (int i = 1; i < 20; ++i)
        w.update(0.0f);
    EXPECT_EQ(w.heading, 20 * 819);
    // Ticks 21 to 40: nothing; 41 to 50: -30 degrees over 10 ticks.
    for (int i = 0; i < 20; ++i)
        w.update(0.0f);
    EXPECT_EQ(w.heading, 20 * 819);
    for (int i = 0; i < 10; ++i)
        w.update(0.0f);
    const std::int32_t back = static_cast<std::int32_t>(-30.0f * 65536.0f / 360.0f / 10.0f);
    EXPECT_EQ(w.heading, static_cast<std::uint16_t>(20 * 819 + 10 * back));
    // The path: fifty metres, each tick along the heading it had.
    double x = 0.0, z = 0.0;
    std::uint16_t h = 0;
    for (int tick = 1; tick <= 50; ++tick) {
        if (tick <= 20)
            h = static_cast<std::uint16_t>(h + 819);
        else if (tick > 40)
            h = static_cast<std::uint16_t>(h + back);
        const double a = double(h) * 6.283185307179586 / 65536.0;
        x += std::sin(a);
        z += std::cos(a);
    }
    EXPECT_NEAR(w.position.x, x, 1e-3);
    EXPECT_NEAR(w.position.z, z, 1e-3);
    EXPECT_NEAR(m.root[0], float(x) * 256.0f, 0.5f);
}

TEST(DemoScriptWork, KeyEventsAimTheLimbsAndLookKeysTheEyes)
{
    Model m;
    Clock c;
    demoScriptWork w(&m, &c);
    scriptWorkBase other;
    other.worldPosition = {1.0f, 2.0f, 3.0f, 1.0f};
    const scriptWorkRegistry registry{{9, &other}};
    w.registry = &registry;
    auto* s = new scriptWorkMotion();
    // Kind 2 aims limb 3 at object 9 (offset 2.56 up, a metre once divided), ramping
    // in from 1 s to 2 s, full to 3 s, out by 5 s.
    s->events = {{2, 9, 0, {0.0f, 2.56f, 0.0f}, 1.0f, 2.0f, 3.0f, 5.0f}};
    // Look at object 9 from frame 10 (tick 20), stop from frame 20.
    s->looks = {{10, 20, 9}, {20, -1, -1}};
    w.playSource(s, 0.0f);
    w.update(1.5f);
    ASSERT_EQ(m.limbs.size(), 1u);
    EXPECT_EQ(m.limbs[0].limb, 3);
    EXPECT_FLOAT_EQ(m.limbs[0].weight, 0.5f);
    EXPECT_FLOAT_EQ(m.limbs[0].target[0], 256.0f);
    EXPECT_NEAR(m.limbs[0].target[1], -3.0f * 256.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m.limbs[0].target[2], 768.0f);
    w.update(4.0f);
    EXPECT_FLOAT_EQ(m.limbs.back().weight, 0.5f);
    w.update(6.0f);
    EXPECT_EQ(m.limbs.size(), 2u);
    EXPECT_FALSE(m.looking);
    // Tick 20: the look at bone 16's point (0, 0.05, 0.1) from object 9.
    while (c.t * 60.0f < 19.5f)
        w.update(6.0f);
    EXPECT_TRUE(m.looking);
    EXPECT_EQ(w.lookFlags & 0x20u, 0x20u);
    EXPECT_NEAR(m.look[1], -2.05f * 256.0f, 1e-2f);
    EXPECT_NEAR(m.look[2], 3.1f * 256.0f, 1e-2f);
    while (c.t * 60.0f < 39.5f)
        w.update(6.0f);
    EXPECT_FALSE(m.looking);
    EXPECT_EQ(w.lookFlags & 0x20u, 0u);
}

TEST(DemoScriptWork, PartsShowAndHideByTheirCount)
{
    Model m;
    demoScriptWork w(&m, nullptr);
    w.setPartsVisible(true);
    EXPECT_EQ(m.mask, (5u << 28) | 0x1111111u);
    w.setPartsVisible(false);
    EXPECT_EQ(m.mask, 5u << 28);
}

}  // namespace
