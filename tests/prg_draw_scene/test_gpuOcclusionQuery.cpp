// Occlusion queries on the recording device: the order of the device calls
// around a counted draw, one read per query, the slots given back with
// their batch and around a device reset, and a device that makes none.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/scene/gpuOcclusionQuery.h"
#include "prg_draw_scene/dsSceneTestFixture.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"

namespace {

class Queries : public dstest::SceneDevice {
protected:
    void SetUp() override
    {
        SceneDevice::SetUp();
        shaderCreateEffectVertexFormats();
        backend.clearDraws();
    }
    void TearDown() override
    {
        shaderReleaseEffectVertexFormats();
        SceneDevice::TearDown();
    }
    // Index of the first log line starting with the text, or -1.
    long lineOf(const std::string& text) const
    {
        const auto& calls = backend.calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(text, 0) == 0)
                return long(i);
        return -1;
    }
    bool reset()
    {
        backend.loseDevice();
        backend.allowReset();
        return zqGpuResetDevice(&zqGpuDevice().params);
    }
    // A ring written in front of the eye.
    static void writeRing(dsRingBatch& ring)
    {
        zqMatrix view;
        zqMatrixIdentity(&view);
        ASSERT_TRUE(ring.write(view, {0.0f, 0.0f, -4.0f}, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu, nullptr));
    }
};

}  // namespace

TEST_F(Queries, QueryModeTwoMakesTwoSlotsAroundWhichADrawIsCounted)
{
    dsRingBatch plain(2, 4, false);
    EXPECT_EQ(plain.query(0), nullptr);
    EXPECT_EQ(backend.count("CreateQuery"), 0u);

    dsRingBatch ring(2, 4, false, 2);
    ASSERT_EQ(backend.count("CreateQuery"), 2u);
    ASSERT_NE(ring.query(0), nullptr);
    ASSERT_NE(ring.query(1), nullptr);
    EXPECT_EQ(ring.query(2), nullptr);
    gpuOcclusionQuery& q = *ring.query(0);
    ASSERT_TRUE(q.available());
    EXPECT_NE(q.handle, ring.query(1)->handle);
    // Nothing ended yet: no result, and the device is not asked.
    EXPECT_FALSE(q.read(nullptr));
    EXPECT_EQ(backend.count("GetQueryData"), 0u);

    writeRing(ring);
    backend.script.queryPixels = 37;
    backend.clearCalls();
    ASSERT_TRUE(q.begin());
    ASSERT_TRUE(ring.draw());
    ASSERT_TRUE(q.end());
    EXPECT_EQ(gpuOcclusionQueryResult(q), 37u);
    const std::string h = std::to_string(q.handle);
    const long begin = lineOf("IssueQuery " + h + " begin"), draw = lineOf("DrawPrimitive"),
               end = lineOf("IssueQuery " + h + " end"), read = lineOf("GetQueryData " + h);
    ASSERT_GE(begin, 0);
    EXPECT_LT(begin, draw);
    EXPECT_LT(draw, end);
    EXPECT_LT(end, read);
}

TEST_F(Queries, AResultIsReadFromTheDeviceOncePerQuery)
{
    gpuOcclusionQueryPair pair;
    ASSERT_TRUE(pair.available());
    gpuOcclusionQuery& q = pair.slots[1];
    const std::string get = "GetQueryData " + std::to_string(q.handle);

    // The result is taken at the end; two "not yet" answers are sat through.
    backend.script.queryPixels = 120;
    backend.script.queryPendingReads = 2;
    ASSERT_TRUE(q.begin());
    ASSERT_TRUE(q.end());
    backend.script.queryPixels = 5;
    std::uint32_t pixels = 0;
    ASSERT_TRUE(q.read(&pixels));
    EXPECT_EQ(pixels, 120u);
    EXPECT_EQ(backend.count(get), 3u);
    // Asked again: the same answer, the device not asked.
    EXPECT_EQ(gpuOcclusionQueryResult(q), 120u);
    EXPECT_EQ(backend.count(get), 3u);

    // The next query is read anew.
    backend.script.queryPendingReads = 0;
    backend.script.queryPixels = 0;
    ASSERT_TRUE(q.begin());
    ASSERT_TRUE(q.end());
    EXPECT_EQ(gpuOcclusionQueryResult(q), 0u);
    EXPECT_TRUE(q.read(&pixels));
    EXPECT_EQ(pixels, 0u);
    EXPECT_EQ(backend.count(get), 4u);

    // One query counts at a time: the other slot cannot begin meanwhile.
    ASSERT_TRUE(q.begin());
    EXPECT_FALSE(pair.slots[0].begin());
    EXPECT_FALSE(pair.slots[0].end());
    ASSERT_TRUE(q.end());
    EXPECT_TRUE(pair.slots[0].begin());
    EXPECT_TRUE(pair.slots[0].end());
}

TEST_F(Queries, ADeviceThatNeverAnswersOrIsLostGivesNoResult)
{
    gpuOcclusionQueryPair pair;
    gpuOcclusionQuery& q = pair.slots[0];
    const std::string get = "GetQueryData " + std::to_string(q.handle);
    backend.script.queryPixels = 9;
    backend.script.queryPendingReads = 0xFFFFFFFFu;
    ASSERT_TRUE(q.begin());
    ASSERT_TRUE(q.end());
    // Given up after the wait; the query is still asked at the next read.
    std::uint32_t pixels = 77;
    EXPECT_FALSE(q.read(&pixels));
    EXPECT_EQ(pixels, 77u);
    const std::size_t asked = backend.count(get);
    EXPECT_GT(asked, 1u);
    EXPECT_FALSE(q.read(&pixels));
    EXPECT_GT(backend.count(get), asked);

    backend.script.queryPendingReads = 0;
    ASSERT_TRUE(q.begin());
    ASSERT_TRUE(q.end());
    backend.loseDevice();
    EXPECT_FALSE(q.read(&pixels));
    backend.clearCalls();
    EXPECT_FALSE(q.read(&pixels));
    EXPECT_EQ(backend.count(get), 0u);
}

TEST_F(Queries, QueriesAreGivenBackBeforeAResetAndMadeAgainAfterIt)
{
    auto ring = std::make_unique<dsRingBatch>(0, 4, false, 2);
    gpuOcclusionQueryPair pair;
    const pf::GpuHandle before[3] = {ring->query(0)->handle, ring->query(1)->handle, pair.slots[0].handle};
    backend.script.queryPixels = 50;
    ASSERT_TRUE(pair.slots[0].begin());
    ASSERT_TRUE(pair.slots[0].end());
    ASSERT_TRUE(pair.slots[0].read(nullptr));

    backend.clearCalls();
    // The recording device refuses a reset while a query lives.
    ASSERT_TRUE(reset());
    const long resetLine = lineOf("Reset ");
    ASSERT_GE(resetLine, 0);
    for (pf::GpuHandle h : before) {
        EXPECT_FALSE(backend.isLive(h));
        const long released = lineOf("ReleaseQuery " + std::to_string(h));
        ASSERT_GE(released, 0) << h;
        EXPECT_LT(released, resetLine);
    }
    EXPECT_EQ(backend.count("CreateQuery"), 4u);
    EXPECT_GT(lineOf("CreateQuery"), resetLine);
    for (gpuOcclusionQuery* q : {ring->query(0), ring->query(1), &pair.slots[0], &pair.slots[1]}) {
        ASSERT_TRUE(q->available());
        EXPECT_TRUE(backend.isLive(q->handle));
        EXPECT_EQ(std::count(std::begin(before), std::end(before), q->handle), 0);
    }
    // The next query starts fresh: nothing to read until it has ended.
    EXPECT_FALSE(pair.slots[0].read(nullptr));

    // A batch's queries go with it, and its callbacks with them.
    const pf::GpuHandle gone[2] = {ring->query(0)->handle, ring->query(1)->handle};
    ring.reset();
    EXPECT_FALSE(backend.isLive(gone[0]));
    EXPECT_FALSE(backend.isLive(gone[1]));
    backend.clearCalls();
    ASSERT_TRUE(reset());
    EXPECT_EQ(backend.count("CreateQuery"), 2u);
}

TEST_F(Queries, WithoutDeviceQueriesTheSlotsStayUnavailableUntilAResetBringsThem)
{
    backend.script.queriesAvailable = false;
    dsRingBatch ring(1, 2, false, 2);
    EXPECT_FALSE(ring.createQueries());
    gpuOcclusionQuery& q = *ring.query(0);
    EXPECT_FALSE(q.available());
    EXPECT_FALSE(q.begin());
    EXPECT_FALSE(q.end());
    EXPECT_FALSE(q.read(nullptr));
    EXPECT_EQ(gpuOcclusionQueryResult(q), 0u);
    EXPECT_EQ(backend.count("IssueQuery"), 0u);

    backend.script.queriesAvailable = true;
    ASSERT_TRUE(reset());
    EXPECT_TRUE(ring.query(0)->available());
    EXPECT_TRUE(ring.query(1)->available());
}
