// Recorded command lists: a list plays the same device calls as the direct
// calls it stands for; inline data and its skip record; cached sampler
// states; storage that grows keeps its records and data; storage that does
// not grow refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "tools/lib/klvShaderWriter.h"
#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqMath.h"

namespace {

// Sets up the GPU layer on a backend that records calls, with one shader and a small vertex and
// index buffer, and takes it all down after each test so that no cached state reaches the next
// one.
class GpuCommandList : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        // The recording backend has to be in place before the device is created, so that the
        // device's calls end up in it.
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqShaderObjectDesc d;
        d.source = "#version 330 core\nuniform vec4 vc[256];\nvoid main() { gl_Position = vc[0]; }\n";
        // One constant for each kind of setter under test: a vector, a matrix, a number and a
        // sampler.
        d.constants = {{"tint", kZqRegisterFloat4, false, 10, 1, 4},
                       {"world", kZqRegisterFloat4, true, 12, 4, 4},
                       {"count", kZqRegisterInt4, false, 1, 1, 1},
                       {"envMap", kZqRegisterSampler, false, 2, 1, 1}};
        const std::vector<std::uint8_t> blob = klvtools::writeShaderObject(d);
        shader = zqGpuCreateVertexShader(blob.data(), static_cast<std::uint32_t>(blob.size()));
        ASSERT_NE(shader, nullptr);
        tint.reset(shader->findConstant("tint"));
        world.reset(shader->findConstant("world"));
        count.reset(shader->findConstant("count"));
        env.reset(shader->findConstant("envMap"));
        // 192 bytes, which is 16 vertices at the stride of 12 used by the draws; the index buffer
        // holds twelve 16-bit indices.
        vb = zqGpuCreateVertexBuffer(1, 12 * 16);
        ib = zqGpuCreateIndexBuffer(1, 2 * 12, pf::kGpuIndex16);
        ASSERT_NE(vb, nullptr);
        ASSERT_NE(ib, nullptr);
        std::vector<std::uint8_t> bytes(12 * 16, 7);
        vb->fill(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        const std::uint16_t idx[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
        ib->fill(idx, sizeof idx);
        startFrame();
    }
    void TearDown() override
    {
        // The constants were looked up in the shader, so they go before it, and the buffers and
        // shader go before the shutdown. The backend is taken away last, once nothing calls it any
        // more.
        tint.reset();
        world.reset();
        count.reset();
        env.reset();
        vb->release();
        ib->release();
        shader->release();
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    // Gives each pass the same starting state. Restoring the defaults may itself call the device,
    // so the records are cleared after it and not before.
    void startFrame()
    {
        zqGpuRestoreDefaultState();
        backend.clearCalls();
        backend.clearDraws();
    }

    pf::GpuRecordingBackend backend;
    zqGpuVertexShader* shader = nullptr;
    std::unique_ptr<zqGpuShaderConstant> tint, world, count, env;
    zqGpuVertexBuffer* vb = nullptr;
    zqGpuIndexBuffer* ib = nullptr;
};

// Every element differs, for example row 2, column 3 is 23, so a matrix sent transposed cannot
// pass for one sent as it is.
zqMatrix sampleMatrix()
{
    zqMatrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = static_cast<float>(r * 10 + c);
    return m;
}

}  // namespace

TEST_F(GpuCommandList, PlaysTheSameCallsAsTheDirectDraws)
{
    zqGpuVertexFormat* format = zqGpuPredefinedVertexFormat(1);
    const zqVec4 colour{0.5f, 0.25f, 1.0f, 1.0f};
    zqMatrix m = sampleMatrix();
    const float registers[8] = {1, 2, 3, 4, 5, 6, 7, 8};

    // Directly.
    zqGpuBindVertexShader(shader);
    zqGpu::setStreamSource(0, vb->handle(), 0, 12);
    zqGpu::setIndices(ib->handle());
    zqGpuSetCullMode(2);
    zqGpuSetBlendOn();
    zqGpuSetAlphaRef(128);
    zqGpuSetAlphaTest(1);
    zqGpuSetDepthFunc(3);
    zqGpuSetDepthWrite(0);
    // Goes straight to the backend: eight floats are two registers of four, starting at register
    // 20.
    backend.setVertexShaderConstantF(20, registers, 2);
    tint->setVector(&colour);
    world->setMatrix(&m);
    world->setMatrixTransposed(&m);
    count->setInt(3);
    count->setFloat(2.5f);
    count->setBool(true);
    env->setFilter(3, 2);
    env->setAddress(0, 2);
    env->setSamplerState(8, 1);
    zqGpu::setSamplerState(1, 4, 1);
    zqGpu::setSamplerState(1, 0, 1);
    zqGpuDrawIndexed(format, zqGpuTriangleList, 8, 12, 0, 0);
    zqGpu::drawPrimitive(format, zqGpuTriangleStrip, 6, 2);
    // Copies, because startFrame() below clears the backend's own records.
    const std::vector<std::string> direct = backend.calls();
    const auto directDraws = backend.draws();

    // Recorded, then played.
    startFrame();
    zqGpuCommandBuffer list(64);  // small: it must grow on the way
    // The records follow the direct calls above one for one and in the same order, since the two
    // call lists are compared as a whole. Some recorders take their arguments in another order,
    // and buffers are passed as objects, not as handles.
    ASSERT_TRUE(list.vertexShader(shader));
    ASSERT_TRUE(list.streamSource(vb, 0, 12, 0));
    ASSERT_TRUE(list.indices(ib));
    ASSERT_TRUE(list.cullMode(2));
    ASSERT_TRUE(list.blend(true));
    ASSERT_TRUE(list.alphaRef(128));
    ASSERT_TRUE(list.alphaTest(true));
    ASSERT_TRUE(list.depthFunc(3));
    ASSERT_TRUE(list.depthWrite(false));
    ASSERT_TRUE(list.vertexConstants(registers, 20, 2));
    ASSERT_TRUE(list.callVector(tint.get(), &colour));
    ASSERT_TRUE(list.callMatrix(world.get(), &m));
    ASSERT_TRUE(list.callMatrixTransposed(world.get(), &m));
    ASSERT_TRUE(list.callInt(count.get(), 3));
    ASSERT_TRUE(list.callFloat(count.get(), 2.5f));
    ASSERT_TRUE(list.callBool(count.get(), true));
    ASSERT_TRUE(list.callFilter(env.get(), 3, 2));
    ASSERT_TRUE(list.callAddress(env.get(), 0, 2));
    ASSERT_TRUE(list.callSamplerState(env.get(), 8, 1));
    ASSERT_TRUE(list.samplerFilter(1, 4, 1));
    ASSERT_TRUE(list.samplerAddress(1, 0, 1));
    // Has no direct counterpart; the equal call lists show that it plays as nothing.
    ASSERT_TRUE(list.nop());
    ASSERT_TRUE(list.drawIndexed(format, zqGpuTriangleList, 8, 12, 0, 0));
    ASSERT_TRUE(list.draw(format, zqGpuTriangleStrip, 6, 2));
    ASSERT_TRUE(list.end());
    // The list started with 64 bytes, so this proves that it grew and that the comparison below
    // covers records moved by the growth.
    EXPECT_GT(list.capacity, 64);
    // What was recorded no longer depends on the caller's memory: the
    // matrix sets read the copy made while recording.
    m = zqMatrix{};
    zqGpuPlayCommands(&list);
    // Two empty call lists would also be equal, so the direct pass must have recorded something.
    ASSERT_FALSE(direct.empty());
    EXPECT_EQ(backend.calls(), direct);
    // The loop below indexes both lists by the direct count, so a different number of draws has to
    // stop the test here.
    ASSERT_EQ(backend.draws().size(), directDraws.size());
    for (std::size_t i = 0; i < directDraws.size(); ++i) {
        EXPECT_EQ(backend.draws()[i].vertices, directDraws[i].vertices);
        EXPECT_EQ(backend.draws()[i].indices, directDraws[i].indices);
        EXPECT_EQ(backend.draws()[i].primitives, directDraws[i].primitives);
    }
}

TEST_F(GpuCommandList, InlineDataSitsBehindASkipRecord)
{
    // Storage handed in by the caller has a fixed size, unlike that of the list in the previous
    // test, which grows.
    alignas(16) std::uint8_t storage[256];
    zqGpuCommandBuffer list(storage, sizeof storage);
    ASSERT_TRUE(list.cullMode(1));   // 8 bytes
    ASSERT_TRUE(list.alphaTest(true));  // 4 more: write end 12
    ASSERT_TRUE(list.nop());            // 16 more: write end 28, 12 past a multiple of 16
    list.clear();
    ASSERT_TRUE(list.alphaTest(true));  // write end 4
    std::uint8_t* before = list.writeEnd;
    auto* data = static_cast<std::uint8_t*>(list.reserveData(20));
    ASSERT_NE(data, nullptr);
    // The skip record starts at byte 4 and the data at byte 24, which is 8 past a multiple of 16.
    // The 20 data bytes end at 44, and the record runs on to byte 56, hence its length of 52.
    EXPECT_EQ(data - before, 20);
    EXPECT_EQ(list.writeEnd - before, 52);
    // The record opens with its command and its whole length, header and padding included, which
    // is what lets play step over the data to the next record.
    std::uint32_t words[2];
    std::memcpy(words, before, 8);
    EXPECT_EQ(words[0], static_cast<std::uint32_t>(zqGpuCmdSkip));
    EXPECT_EQ(words[1], 52u);
    EXPECT_EQ((data - list.start) % 16, 8);

    // Storage that does not grow refuses what does not fit, unchanged.
    const std::size_t used = list.used();
    EXPECT_EQ(list.grow(16), nullptr);
    EXPECT_EQ(list.reserveData(1024), nullptr);
    EXPECT_EQ(list.used(), used);
    // Asks for far more than the 200 bytes left. The calls that no longer fit must fail without
    // moving the write end past the storage.
    for (int i = 0; i < 100; ++i)
        list.nop();
    EXPECT_LE(list.used(), sizeof storage);
    EXPECT_FALSE(list.nop());
}

TEST_F(GpuCommandList, CachedSamplerStatesAndASingleDrawOnACleanBlock)
{
    zqGpuCommandBuffer list;
    // The same filter is recorded twice, but only one call reaches the device, as the second would
    // change nothing.
    list.samplerFilter(0, 4, 2);
    list.samplerFilter(0, 4, 2);
    list.end();
    zqGpuPlayCommands(&list);
    EXPECT_EQ(backend.count("SetSamplerState"), 1u);

    // The frame's start leaves the block applied: one draw flushes nothing.
    zqGpuFlushRenderState(&zqGpuRenderState);
    backend.clearCalls();
    list.clear();
    list.draw(zqGpuPredefinedVertexFormat(1), zqGpuTriangleList, 3, 0);
    list.end();
    zqGpuPlayCommands(&list);
    EXPECT_EQ(backend.count("SetRenderState"), 0u);
    EXPECT_EQ(backend.count("DrawPrimitive"), 1u);
    // Play stops at the end record: what follows it is not played.
    list.clear();
    list.end();
    list.draw(zqGpuPredefinedVertexFormat(1), zqGpuTriangleList, 3, 0);
    // The draw of the play before is still on record; without this clear the count below would be
    // 1 even if play stopped at the end record.
    backend.clearCalls();
    zqGpuPlayCommands(&list);
    EXPECT_EQ(backend.count("DrawPrimitive"), 0u);
}
