// The root of a motion at a frame: its keys at even frames, the odd frames
// halfway, looping scene motions at half the key rate, mirrored and turned
// to the facing.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "prg/demo/demoActorRoot.h"
#include "prg/draw/anm/anmMotion.h"
#include "tools/lib/klvMotionWriter.h"

namespace {

// A motion whose root moves through hand-made keys (metres, one per 30 Hz
// frame).
struct RootMotion {
    RootMotion()
    {
        klvtools::MotionBlock b;
        b.id = 2300;
        klvtools::KeyChannel root;
        root.format = 4;
        root.target = 0;
        root.frames = {0, 1, 2, 3};
        klvtools::putVectorKey(root.keys, 0.0f, 1.0f, 0.0f);
        klvtools::putVectorKey(root.keys, 0.5f, 1.0f, 1.0f);
        klvtools::putVectorKey(root.keys, 1.5f, 0.5f, 3.0f);
        klvtools::putVectorKey(root.keys, 2.0f, 0.5f, 4.0f);
        klvtools::KeyChannel turn;
        turn.format = 1;
        turn.target = 1;
        turn.frames = {0, 3};
        klvtools::putQuaternionKey(turn.keys, 0, 0, 0, 1);
        klvtools::putQuaternionKey(turn.keys, 0, 0, 0, 1);
        b.keyFrames = klvtools::keyFrameBlock(3, {root, turn});
        bytes = klvtools::motionBlock(b);
        m = anmMotion::create(bytes.data(), bytes.size());
        if (m != nullptr)
            m->setData(bytes.data(), bytes.size());
    }
    ~RootMotion() { delete m; }
    std::vector<std::uint8_t> bytes;
    anmMotion* m = nullptr;
};

TEST(DemoRootSample, KeysInterpolatedMirroredAndTurned)
{
    RootMotion r;
    ASSERT_NE(r.m, nullptr);
    struct Case {
        bool looping;
        float frame;
        std::uint16_t angle;
        bool mirror;
        std::array<float, 3> want;
    };
    // Frame 3 reads halfway between keys 1 and 2: (1.0, 0.75, 2.0) m, in
    // match units (256, 192, 512). Facing +x (angle 0) puts the motion's
    // forward on +x and its right on -z, height up (negative y); facing
    // 0x4000 turns forward onto -z. A mirror negates the side. A looping
    // scene motion reads frame 6 as the others read frame 3.
    const Case cases[] = {
        {false, 0.0f, 0, false, {0.0f, -256.0f, 0.0f}},
        {false, 2.0f, 0, false, {256.0f, -256.0f, -128.0f}},
        {false, 3.0f, 0, false, {512.0f, -192.0f, -256.0f}},
        {false, 3.0f, 0, true, {512.0f, -192.0f, 256.0f}},
        {false, 3.0f, 0x4000, false, {-256.0f, -192.0f, -512.0f}},
        {true, 6.0f, 0, false, {512.0f, -192.0f, -256.0f}},
        // Past the last key the last key holds.
        {false, 40.0f, 0, false, {1024.0f, -128.0f, -512.0f}},
    };
    const float at[3] = {1000.0f, 0.0f, -2000.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " angle " << c.angle << " mirror " << c.mirror);
        float out[3];
        game::demoRootSampleIn(r.m, c.looping, c.frame, c.angle, c.mirror, 1.0f, nullptr, out);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], c.want[static_cast<std::size_t>(i)], 0.05f) << i;
        game::demoRootSampleIn(r.m, c.looping, c.frame, c.angle, c.mirror, 1.0f, at, out);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], c.want[static_cast<std::size_t>(i)] + at[i], 0.05f) << i;
    }
    // No motion, no root.
    float out[3] = {1, 1, 1};
    game::demoRootSampleIn(nullptr, false, 3.0f, 0, false, 1.0f, at, out);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(DemoRootSample, LoopingSceneMotions)
{
    for (int id : {1401, 1455, 1474, 1477, 1796, 2279, 2401, 2657})
        EXPECT_TRUE(game::demoIsLoopingSceneMotion(id)) << id;
    for (int id : {1400, 1478, 1934, 2229, 2280, 3420})
        EXPECT_FALSE(game::demoIsLoopingSceneMotion(id)) << id;
}

}  // namespace
