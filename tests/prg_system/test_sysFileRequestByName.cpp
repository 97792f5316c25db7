// Named file requests: a program-chosen name is bound, tagged with the
// named-request kind and read; a request in progress refuses a new name.
#include <gtest/gtest.h>

#include "prg/system/file/sysFileRequestByName.h"
#include "test_sysFileFixture.h"

using namespace sysfiletest;
using klvtest::eventually;

using sysFileRequestByNameTest = FileLayer;

TEST_F(sysFileRequestByNameTest, ANamedFileIsReadUnderTheNamedKind)
{
    ASSERT_TRUE(writeFile("img/pick.bin", klvtools::compressedBlockDeflate(bytesOf("pick", 8))));
    start();
    sysFileRequest r;
    ASSERT_TRUE(sysFileRequestStartByName(&r, "./img/pick.bin"));
    // 0x04000001: archive kind 4, entry 1.
    EXPECT_EQ(r.fileId, 0x04000001u);
    EXPECT_EQ(r.source, sysFileRequest::kSourceNamed);
    EXPECT_STREQ(r.name, "./img/pick.bin");
    ASSERT_TRUE(eventually([&] { return isDone(r); }));
    EXPECT_FALSE(r.failed());
    ASSERT_EQ(r.dataSize, 32u);
    EXPECT_EQ(std::vector<std::uint8_t>(r.data, r.data + r.dataSize), bytesOf("pick", 8));
    r.releaseBuffer();

    // A finished request may be started again on another name.
    ASSERT_TRUE(writeFile("img/next.bin", klvtools::compressedBlockDeflate(bytesOf("next", 2))));
    ASSERT_TRUE(sysFileRequestStartByName(&r, "./img/next.bin"));
    ASSERT_TRUE(eventually([&] { return isDone(r); }));
    EXPECT_EQ(r.dataSize, 8u);
    r.releaseBuffer();

    EXPECT_FALSE(sysFileRequestStartByName(nullptr, "./img/pick.bin"));
}

TEST_F(sysFileRequestByNameTest, ARequestInProgressKeepsItsFile)
{
    writeAllArchives(4);
    start();
    pf::kitFsHoldReads(true);
    auto* busy = new Probe("busy");
    ASSERT_TRUE(busy->setup(sysFileIdMake(0, 1)));
    ASSERT_TRUE(busy->startRead());
    ASSERT_TRUE(eventually([&] { return busy->readState() == sysFileRequest::kReading; }));
    EXPECT_FALSE(sysFileRequestStartByName(busy, "./img/pick.bin"));
    EXPECT_EQ(busy->fileId, sysFileIdMake(0, 1));
    EXPECT_EQ(busy->name, nullptr);
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] { return isDone(*busy); }));
    delete busy;
}
