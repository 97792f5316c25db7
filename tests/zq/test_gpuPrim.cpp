// Render-target sets with their manager, and the alternating vertex buffer
// pairs, on the recording backend.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "zq/gpuPrim.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuVertex.h"

namespace {

// Gives each test a fresh device on a recording backend, so that device calls and draws can be
// counted. The order matters: the backend is installed before the device layer starts, and the
// manager is created once the device exists.
class GpuPrim : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gpuPrimManagerCreate();
        zqGpuFrameIndex[0] = 0;
        // Setup itself makes device calls; dropping them lets each test count from zero.
        backend.clearCalls();
        backend.clearDraws();
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the manager goes while the device still exists, and the
        // backend is unhooked last because it is a member of this fixture and dies with it.
        gpuPrimManagerDestroy();
        // The lookup is a global, so a test that set it would otherwise pass it on to the next
        // one.
        gpuPrimShaderLookup = nullptr;
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    // Counts both kinds of call that can clear a target, so the tests need not know which one was
    // chosen.
    std::size_t clears() const { return backend.count("Clear") + backend.count("ColorFill"); }
    pf::GpuRecordingBackend backend;
};

// Gives each technique and level its own recognisable handle, as long as level stays below 10:
// technique 512 at level 0 is 1000 + 5120 = 6120.
pf::GpuHandle fakeShader(std::uint32_t technique, std::uint32_t level)
{
    return 1000 + technique * 10 + level;
}

}  // namespace

// A device clear has one colour for all targets, so a set whose targets need different colours is
// painted with a full-screen quad instead.
TEST_F(GpuPrim, DifferentClearColoursTakeTheQuad)
{
    gpuPrimShaderLookup = fakeShader;
    zqGpuSurface* a = zqGpuCreateColorSurface(32, 32, 16, 0);
    zqGpuSurface* b = zqGpuCreateColorSurface(32, 32, 16, 0);
    ASSERT_TRUE(a && b);
    gpuPrimManager* m = gpuPrimManagerGet();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->pool.size(), gpuPrimManager::kInitialPool);

    gpuPrim set;
    gpuPrim::begin(&set);
    EXPECT_EQ(m->sets.size(), 1u);
    set.setTarget(0, a);
    set.setTarget(1, b);
    // Targets 0 and 1 set bits 0 and 1, which makes 3.
    EXPECT_EQ(set.targetMask, 3);
    EXPECT_EQ(set.targetCount, 2);
    set.setClearAll(3, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
    EXPECT_EQ(set.needsQuadClear, 0);
    set.clearColours[1][0] = 0.0f;
    set.clearColours[1][2] = 1.0f;  // blue
    set.baseColours[1][0] = 0.0f;
    set.baseColours[1][2] = 1.0f;
    // The colours were written straight into the fields, so the flags derived from them are stale
    // until recount runs.
    set.recount();
    EXPECT_EQ(set.sameColours, 0);
    EXPECT_EQ(set.needsQuadClear, 1);

    gpuPrim::bind(&set);
    EXPECT_EQ(m->current, &set);
    // Each bind that sets up targets takes the next pool entry: this one used entry 0, the second
    // bind below uses entry 1.
    EXPECT_EQ(m->poolIndex, 1u);
    // The device clear gets no colour bit; the quad paints both colours.
    EXPECT_EQ(m->pool[0]->clearMask, 0u);
    EXPECT_EQ(zqGpuBoundTarget(1), b);
    EXPECT_EQ(clears(), 0u);
    ASSERT_EQ(backend.draws().size(), 1u);
    const auto& quad = backend.draws()[0];
    EXPECT_EQ(quad.type, pf::gpuprim::TriangleFan);
    // A fan of four corners is two triangles; 12 floats at a stride of 12 bytes are those four
    // corners.
    EXPECT_EQ(quad.primitives, 2u);
    EXPECT_EQ(quad.vertexShader, fakeShader(512, 0));
    EXPECT_EQ(quad.pixelShader, fakeShader(516, 0));
    // A full-screen quad of bare positions.
    const float corners[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    ASSERT_EQ(quad.vertices.size(), sizeof corners);
    EXPECT_EQ(std::memcmp(quad.vertices.data(), corners, sizeof corners), 0);
    EXPECT_EQ(quad.stride, 12u);
    EXPECT_EQ(backend.count("SetPixelShaderConstantF 0"), 1u);
    EXPECT_EQ(zqGpuRenderState.depthEnable, 1);

    // Same colours: the device clears both targets itself.
    set.setClearAll(3, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
    // Forgets the first quad, so that an empty list proves the second bind drew none.
    backend.clearDraws();
    gpuPrim::bind(&set);
    EXPECT_EQ(m->pool[1]->clearMask, 3u);
    EXPECT_TRUE(backend.draws().empty());
    EXPECT_GT(clears(), 0u);

    // One target never needs the quad.
    gpuPrim single;
    gpuPrim::begin(&single);
    single.setTarget(0, a);
    single.setClearFirst(0, 0.2f, 0.3f, 0.4f, 1.0f, 1.0f, 1);
    // Slot 1 has no target here, so its different colour must not count.
    single.clearColours[1][0] = 0.9f;
    single.recount();
    EXPECT_EQ(single.needsQuadClear, 0);

    gpuPrim::end(&single);
    gpuPrim::end(&set);
    EXPECT_TRUE(m->sets.empty());
    EXPECT_EQ(m->current, nullptr);  // the bound set went
    // Resetting starts the pool over and drops the surfaces its entries name, which is why it
    // comes before the two surfaces are released.
    m->resetPool();
    EXPECT_EQ(m->poolIndex, 0u);
    EXPECT_EQ(m->pool[0]->color[0], nullptr);
    a->release();
    b->release();
}

// Follows the manager's stack of clear values, which saves at most four entries, and the sets that
// copy those values while followsManager is set.
TEST_F(GpuPrim, BindingNullAndTheClearStack)
{
    gpuPrimManager* m = gpuPrimManagerGet();
    // Nothing bound yet: the default targets come back, nothing is cleared.
    gpuPrim::bind(nullptr);
    EXPECT_EQ(clears(), 0u);
    EXPECT_EQ(m->current, nullptr);
    // Now null is current: the manager's values clear (mask 0: nothing).
    m->pushClear(0.0f, 1.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(m->values.mask, 1);
    backend.clearCalls();
    gpuPrim::bind(nullptr);
    // The colour is packed as alpha, red, green, blue: (0, 1, 0) with alpha 1 becomes 0xff00ff00.
    EXPECT_EQ(backend.count("Clear 1 0xff00ff00"), 1u);

    gpuPrim follower;
    gpuPrim::begin(&follower);
    // A set takes over the manager's current clear values when it begins, here the mask 1 from the
    // push above.
    EXPECT_EQ(follower.clearMask, 1);
    follower.followsManager = 1;
    follower.setClearMask(0);  // kept: it follows the manager
    EXPECT_EQ(follower.clearMask, 1);
    for (int i = 0; i < 3; ++i)
        m->pushClear(0.1f * static_cast<float>(i), 0.0f, 0.0f, 1.0f, 0.5f);
    // One push before and three in the loop fill the stack, and the follower has taken the latest
    // red, 0.1 * 2 = 0.2.
    EXPECT_EQ(m->savedCount, 4);
    EXPECT_FLOAT_EQ(follower.clearColours[0][0], 0.2f);
    // A fifth push only counts; its pop only uncounts.
    m->pushClear(9.0f, 9.0f, 9.0f, 9.0f, 9.0f);
    // The count runs past the four slots so that pushes and pops stay paired: the extra push
    // leaves the values at 0.2, and so does its pop.
    EXPECT_EQ(m->savedCount, 5);
    EXPECT_FLOAT_EQ(m->values.colour[0], 0.2f);
    m->popClear();
    EXPECT_EQ(m->savedCount, 4);
    EXPECT_FLOAT_EQ(m->values.colour[0], 0.2f);
    m->popClear();
    EXPECT_FLOAT_EQ(follower.clearColours[0][0], 0.1f);
    // Three more pops undo the two remaining loop pushes' levels and the first push, which brings
    // back the starting values: red 0.5 and mask 0.
    for (int i = 0; i < 3; ++i)
        m->popClear();
    EXPECT_EQ(m->savedCount, 0);
    EXPECT_FLOAT_EQ(m->values.colour[0], 0.5f);
    EXPECT_EQ(m->values.mask, 0);
    // A pop on an empty stack changes nothing; the count does not go below 0.
    m->popClear();
    EXPECT_EQ(m->savedCount, 0);

    // clearDefault clears the default targets with the values given.
    backend.clearCalls();
    m->clearDefault(0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(backend.count("Clear 1 0xff0000ff"), 1u);
    EXPECT_EQ(m->savedCount, 0);
    gpuPrim::end(&follower);

    // Followers take only the colours 1..3 from setClear.
    gpuPrim f;
    gpuPrim::begin(&f);
    f.followsManager = 1;
    f.setClear(0.7f, 0.0f, 0.0f, 0.0f, 0.3f);
    // Slot 0 and the depth belong to the manager while the set follows it, so they keep 0.0 and
    // 1.0 instead of taking 0.7 and 0.3.
    EXPECT_EQ(f.clearColours[0][0], 0.0f);
    EXPECT_FLOAT_EQ(f.clearColours[3][0], 0.7f);
    EXPECT_EQ(f.clearDepth, 1.0f);
    gpuPrim::end(&f);
}

// A set keeps pointers to surface objects, not device handles, so it can be bound again after a
// reset without being rebuilt.
TEST_F(GpuPrim, SetsSurviveAReset)
{
    zqGpuSurface* colour = zqGpuCreateColorSurface(32, 32, 16, 0);
    zqGpuSurface* depth = zqGpuCreateDepthSurface(32, 32, 6, 0);
    ASSERT_TRUE(colour && depth);
    gpuPrim set;
    gpuPrim::begin(&set);
    set.setTarget(0, colour);
    set.setDepthTarget(depth);
    // A depth target is marked by bit 0x10 of the mask but is not part of targetCount, which
    // counts colour targets.
    EXPECT_EQ(set.targetMask & 0x10, 0x10);
    EXPECT_EQ(set.targetCount, 1);
    set.setClear(0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    gpuPrim::bind(&set);
    const pf::GpuHandle before = colour->handle();
    EXPECT_EQ(zqGpuBoundTarget(0), colour);

    // The set is unbound and the pool emptied before the device is lost, so neither still names
    // the surfaces during the reset.
    gpuPrim::bind(nullptr);
    gpuPrimManagerGet()->resetPool();
    backend.loseDevice();
    backend.allowReset();
    ASSERT_TRUE(zqGpuResetDevice(&zqGpuDevice().params));
    EXPECT_NE(colour->handle(), pf::kGpuNone);
    // The surface object is the same but its device handle is new, so a handle copied before a
    // reset must not be used after it.
    EXPECT_NE(colour->handle(), before);

    backend.clearCalls();
    gpuPrim::bind(&set);
    EXPECT_EQ(zqGpuBoundTarget(0), colour);
    // The recorded call must carry the new handle, which shows that bind reads it afresh from the
    // surface.
    EXPECT_EQ(backend.count("SetRenderTarget 0 " + std::to_string(colour->handle())), 1u);
    gpuPrim::bind(nullptr);
    gpuPrim::end(&set);
    gpuPrimManagerGet()->resetPool();
    colour->release();
    depth->release();
}

// The frame index picks the buffer of the pair to write: index 0 uses buffer 0 and index 1 uses
// buffer 1, so successive frames do not write to the same one.
TEST_F(GpuPrim, BufferPairsAlternateAndSurviveAReset)
{
    gpuPrimBuffer* p = gpuPrimBufferCreate28(6);
    ASSERT_NE(p, nullptr);
    // 6 vertices of 28 bytes are 168 bytes for each buffer of the pair.
    EXPECT_EQ(p->byteSize, 168u);
    EXPECT_EQ(p->stride, 28u);
    EXPECT_EQ(p->format, zqGpuPredefinedVertexFormat(12));
    EXPECT_EQ(p->format->vertexSize, 28u);
    ASSERT_TRUE(p->buffer(0) && p->buffer(1));

    void* first = p->lock();
    ASSERT_NE(first, nullptr);
    p->unlock();
    EXPECT_EQ(p->lastUsed, 0u);
    zqGpuFrameIndex[0] = 1;
    ASSERT_NE(p->lock(), nullptr);
    p->unlock();
    EXPECT_EQ(p->lastUsed, 1u);
    // Two locks under two frame indices must have reached each device buffer once.
    EXPECT_EQ(backend.count("LockBuffer " + std::to_string(p->buffer(0)->handle())), 1u);
    EXPECT_EQ(backend.count("LockBuffer " + std::to_string(p->buffer(1)->handle())), 1u);

    std::vector<std::uint8_t> bytes(p->byteSize, 0x5A);
    zqGpuFrameIndex[0] = 0;
    ASSERT_TRUE(p->fill(bytes.data()));
    EXPECT_EQ(p->lastUsed, 0u);
    // The stream gets the buffer written last, so fill or lock comes before setStream.
    p->setStream();
    EXPECT_EQ(zqGpuBindings.stream[0].buffer, p->buffer(0)->handle());
    EXPECT_EQ(zqGpuBindings.stream[0].stride, 28u);
    backend.clearDraws();
    EXPECT_EQ(p->draw(zqGpuTriangleList, 6), pf::kGpuOk);
    ASSERT_EQ(backend.draws().size(), 1u);
    // Draw takes a vertex count: 6 vertices of a triangle list are 2 primitives.
    EXPECT_EQ(backend.draws()[0].primitives, 2u);

    const pf::GpuHandle old = p->buffer(1)->handle();
    backend.loseDevice();
    backend.allowReset();
    ASSERT_TRUE(zqGpuResetDevice(&zqGpuDevice().params));
    EXPECT_NE(p->buffer(1)->handle(), old);
    zqGpuFrameIndex[0] = 1;
    EXPECT_NE(p->lock(), nullptr);
    p->unlock();

    gpuPrimBuffer* q = gpuPrimBufferCreate20(4);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->format->vertexSize, 20u);
    // Release drops the two device buffers but not the pair object: lock then answers null, fill
    // answers false, and the pair must still be destroyed.
    q->release();
    EXPECT_EQ(q->buffer(0), nullptr);
    EXPECT_EQ(q->lock(), nullptr);
    EXPECT_FALSE(q->fill(bytes.data()));
    gpuPrimBufferDestroy(q);
    gpuPrimBufferDestroy(p);
    EXPECT_EQ(gpuPrimBufferCreate20(0), nullptr);
    // 0x10000000 vertices of 28 bytes are 0x1C0000000 bytes, more than 32 bits can hold, so the
    // size is refused, as is a count of 0.
    EXPECT_EQ(gpuPrimBufferCreate28(0x10000000u), nullptr);
    // Destroyed pairs must leave no vertex buffer on the device layer's list, whether or not they
    // were released first.
    EXPECT_EQ(zqGpuListedVertexBuffers(), 0u);
}
