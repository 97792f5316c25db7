// Texture file requests and giving requests up: a finished request is
// deleted at once, a queued one is taken out and deleted, one in a file
// thread's hands goes to the clean-up.
#include <gtest/gtest.h>

#include "prg/system/file/texFileRequest.h"
#include "test_sysFileFixture.h"

using namespace sysfiletest;
using klvtest::eventually;

using texFileRequestTest = FileLayer;

TEST_F(texFileRequestTest, ANamedTextureFileLoadsAndAFinishedRequestIsDeletedAtOnce)
{
    ASSERT_TRUE(writeFile("img/face.bin", klvtools::compressedBlockDeflate(bytesOf("face", 40))));
    start();
    auto* r = new texFileRequest("./img/face.bin");
    EXPECT_EQ(r->block, nullptr);
    EXPECT_EQ(r->texture, nullptr);
    ASSERT_TRUE(eventually([&] { return isDone(*r); }));
    EXPECT_FALSE(r->failed());
    ASSERT_EQ(r->dataSize, 160u);
    EXPECT_EQ(std::vector<std::uint8_t>(r->data, r->data + r->dataSize), bytesOf("face", 40));
    EXPECT_TRUE(sysFileRequestIsCancelled(r));
    EXPECT_EQ(sysFileRequestDispose(r), 1);
    EXPECT_TRUE(sysFileControlPeek()->dropped.empty());
    EXPECT_EQ(sysFileRequestDispose(nullptr), 0);
    EXPECT_FALSE(sysFileRequestIsCancelled(nullptr));
}

TEST_F(texFileRequestTest, ARequestInFlightGoesToTheCleanUpAndAQueuedOneIsDeleted)
{
    writeAllArchives(4);
    start();
    pf::kitFsHoldReads(true);
    auto* inFlight = new Probe("in flight");
    Probe next("next");  // the thread may already hold the next in line
    auto* queued = new Probe("queued");
    for (Probe* p : {inFlight, &next, queued}) {
        ASSERT_TRUE(p->setup(sysFileIdMake(0, 1)));
        ASSERT_TRUE(p->startRead());
    }
    ASSERT_TRUE(eventually([&] { return inFlight->readState() == sysFileRequest::kReading; }));
    EXPECT_FALSE(sysFileRequestIsCancelled(inFlight));
    EXPECT_FALSE(sysFileRequestIsCancelled(queued));
    // The queued one is taken out and deleted here.
    EXPECT_EQ(sysFileRequestDispose(queued), 1);
    // The one being read is left to the clean-up.
    EXPECT_EQ(sysFileRequestDispose(inFlight), 2);
    EXPECT_EQ(sysFileControlPeek()->dropped.size(), 1u);
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] {
        sysFileCleanup(sysFileControlPeek());
        return sysFileControlPeek()->dropped.empty();
    }));
    ASSERT_TRUE(eventually([&] { return isDone(next); }));
}
