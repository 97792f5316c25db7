/*
 * Checks file access through the kit's file system, which works in whole sectors of 2048 bytes and
 * only reads. Paths go from a device to a file object, then to a stream or handle that does the
 * transfers; separate tests cover the registration of devices by name and the module that starts
 * and stops the file system. The calls return 0 for success, and sizes and flags come back through
 * pointers. File objects, streams and found devices are counted references that the tests release
 * themselves.
 */
#include <gtest/gtest.h>

#include "support/klvTestTempDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "zq/zqCriFileDevice.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"
#include "zq/zqModule.h"

namespace {

using klvtest::TempDir;

using klvtest::pattern;

using klvtest::writeText;

// Asks the host system directly, so the answer does not depend on the device being tested.
bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Sets up the kit's file system before creating the provider and its "ADX" device. At the end the
// device reference is given back before the provider it came from is deleted.
class zqCriFileDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::uint32_t flags = 0;
        zqCriSetupFileSystem(&flags);
        provider = zqCriFileDeviceCreate();
        device = provider->getDevice("ADX");
    }
    void TearDown() override
    {
        device->release();
        delete provider;
    }
    // The caller owns the returned reference and has to release it.
    zqFileObject* open(const std::string& path) { return device->open(path.c_str()); }

    TempDir dir;
    zqFileDeviceProvider* provider = nullptr;
    zqFileDevice* device = nullptr;
};

TEST_F(zqCriFileDeviceTest, SizesAreWholeSectors)
{
    writeText(dir / "f.bin", pattern(5000));
    zqFileObject* object = open(dir / "f.bin");
    ASSERT_NE(object, nullptr);
    std::uint64_t size = 0;
    EXPECT_EQ(object->getSize(&size), 0u);
    // 5000 bytes need three sectors, 3 x 2048 = 6144. Only getExactSize reports the real length.
    EXPECT_EQ(size, 6144u);
    EXPECT_EQ(object->getExactSize(&size), 0u);
    EXPECT_EQ(size, 5000u);
    zqFileAttributes attributes;
    // Filled with other values first, so the zeros expected below prove that getAttributes writes
    // these fields.
    attributes.flags = 77;
    attributes.lastWriteTime = 5;
    EXPECT_EQ(object->getAttributes(&attributes), 0u);
    EXPECT_EQ(attributes.size, 6144u);
    EXPECT_EQ(attributes.flags, 0u);
    EXPECT_EQ(attributes.lastWriteTime, 0u);
    EXPECT_EQ(attributes.creationTime, 0u);
    EXPECT_EQ(attributes.lastAccessTime, 0u);
    std::uint8_t present = 0;
    EXPECT_EQ(object->exists(&present), 0u);
    EXPECT_EQ(present, 1);
    // Changing attributes reports success, whereas opening for writing or updating gives no
    // stream.
    EXPECT_EQ(object->setAttributes(0x20), 0u);
    EXPECT_EQ(object->openWrite(), nullptr);
    EXPECT_EQ(object->openUpdate(), nullptr);
    object->release();

    // Opening a missing file still gives an object; the failure appears only when it is queried.
    // The outputs are then set to 0 instead of keeping old values.
    zqFileObject* missing = open(dir / "missing.bin");
    EXPECT_EQ(missing->getSize(&size), 1u);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(missing->getExactSize(&size), 1u);
    attributes.size = 9;
    EXPECT_EQ(missing->getAttributes(&attributes), 1u);
    EXPECT_EQ(attributes.size, 0u);
    present = 1;
    // The question itself succeeds even though the answer is no, so the result code must not be
    // taken for the answer.
    EXPECT_EQ(missing->exists(&present), 0u);
    EXPECT_EQ(present, 0);
    missing->release();
}

TEST_F(zqCriFileDeviceTest, DeviceKeepsKitPathsAndChangesNothing)
{
    // The cast reaches the stored path, in which forward slashes have become backslashes.
    auto* object = static_cast<zqCriFileObject*>(open("img/cv_0.img"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->path, "img\\cv_0.img");
    object->release();
    EXPECT_EQ(device->open(nullptr), nullptr);

    writeText(dir / "keep.bin", "abc");
    // These calls answer 0 but leave the disk as it was, so success here does not mean that
    // anything was done. The checks of the host's files below show it.
    EXPECT_EQ(device->remove((dir / "keep.bin").c_str()), 0u);
    EXPECT_EQ(device->removeTree(dir.path.c_str()), 0u);
    EXPECT_EQ(device->move((dir / "keep.bin").c_str(), (dir / "moved.bin").c_str()), 0u);
    EXPECT_EQ(device->makeDirectory((dir / "new").c_str(), 0), 0u);
    EXPECT_TRUE(exists(dir / "keep.bin"));
    EXPECT_FALSE(exists(dir / "moved.bin"));
    EXPECT_FALSE(exists(dir / "new"));
    EXPECT_EQ(device->openDirectory(dir.path.c_str()), nullptr);

    char buffer[8];
    // The result is the space needed with the terminator, 3 + 1 = 4, whether or not it fits. A
    // path needing 11 bytes leaves this 8-byte buffer as an empty string, and a null buffer of
    // size 0 just asks for the length.
    EXPECT_EQ(device->getFullPath("abc", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(device->getFullPath("abcdefghij", buffer, sizeof buffer), 11u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(device->getFullPath("abc", nullptr, 0), 4u);
    char16_t wide[8];
    // The wide form counts bytes, not characters: (2 + 1) x 2 = 6.
    EXPECT_EQ(device->getFullPathW(u"ab", wide, sizeof wide), 6u);
    EXPECT_EQ(wide[0], u'a');
}

TEST_F(zqCriFileDeviceTest, StreamsReadWholeSectors)
{
    std::string data = pattern(5000);
    writeText(dir / "f.bin", data);
    zqFileObject* object = open(dir / "f.bin");
    zqFileStream* s = object->openRead();
    ASSERT_NE(s, nullptr);
    // The buffer must have room for whole sectors: asking for 5000 bytes writes 6144, so a buffer
    // of 5000 would be overrun. The 1144 bytes after the data are zero.
    std::string buffer(6144, 0);
    std::uint32_t done = 0;
    EXPECT_EQ(s->transfer(buffer.data(), 5000, &done), 0u);
    EXPECT_EQ(done, 6144u);
    EXPECT_EQ(buffer.substr(0, 5000), data);
    EXPECT_EQ(buffer.substr(5000), std::string(1144, '\0'));
    std::uint8_t atEnd = 0;
    EXPECT_EQ(s->atEnd(&atEnd), 0u);
    EXPECT_EQ(atEnd, 1);
    // The next transfer goes on at the end, and fails there.
    std::uint64_t at = 0;
    EXPECT_EQ(s->tell(&at), 0u);
    EXPECT_EQ(at, 6144u);
    EXPECT_NE(s->transfer(buffer.data(), 2048, &done), 0u);
    // transferAt reads from a given sector.
    EXPECT_EQ(s->transferAt(buffer.data(), 2048, 2048, &done), 0u);
    EXPECT_EQ(done, 2048u);
    EXPECT_EQ(buffer.substr(0, 2048), data.substr(2048, 2048));
    // Positions must be whole sectors.
    std::uint64_t position = 2048;
    EXPECT_EQ(s->setPosition(&position), 0u);
    std::int64_t by = 1000;
    // From 2048 a step of 1000 would land at 3048, which is not a multiple of 2048, so it is
    // refused.
    EXPECT_NE(s->skip(&by, &position), 0u);
    s->release();

    // Chunked streams reposition before every chunk.
    std::string big = pattern(10000);
    writeText(dir / "big.bin", big);
    // Set before the file is opened, so the new object carries the chunk size on to its stream.
    device->setChunkSize(4096);
    zqFileObject* chunked = open(dir / "big.bin");
    EXPECT_EQ(chunked->getChunkSize(), 4096u);
    s = chunked->openRead();
    std::string whole(10240, 0);
    // 10000 bytes go as 4096, 4096 and 1808, and the last is rounded up to a sector of 2048, which
    // makes 10240.
    EXPECT_EQ(s->transfer(whole.data(), 10000, &done), 0u);
    EXPECT_EQ(done, 10240u);
    EXPECT_EQ(whole.substr(0, 10000), big);
    s->release();
    chunked->release();
    object->release();

    zqFileObject* missing = open(dir / "missing.bin");
    // A missing file even yields a stream; the error shows in the first transfer and then in
    // readStatus.
    s = missing->openRead();
    EXPECT_NE(s->transfer(buffer.data(), 2048, &done), 0u);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(s->readStatus(), 1u);
    s->release();
    missing->release();
}

TEST_F(zqCriFileDeviceTest, HandleSeeksInSectors)
{
    std::string data = pattern(3 * 2048);
    writeText(dir / "h.bin", data);
    zqCriFileHandle handle((dir / "h.bin").c_str(), zqStreamModeRead);
    EXPECT_EQ(handle.seek(4096, 0, nullptr), 0u);
    // An offset inside a sector is refused and the position stays at 4096, as the data read next
    // shows.
    EXPECT_EQ(handle.seek(1000, 0, nullptr), 1u);
    std::string buffer(2048, 0);
    std::uint32_t done = 0;
    // Even 100 bytes are read as a full sector, so the buffer must hold 2048.
    EXPECT_EQ(handle.read(buffer.data(), 100, &done), 0u);
    EXPECT_EQ(done, 2048u);
    EXPECT_EQ(buffer, data.substr(4096));
    std::uint8_t atEnd = 0;
    EXPECT_EQ(handle.isAtEnd(&atEnd), 0u);
    EXPECT_EQ(atEnd, 1);
    // Origin 2 counts from the end, so this stands one sector before it and clears the end state.
    EXPECT_EQ(handle.seek(-2048, 2, nullptr), 0u);
    EXPECT_EQ(handle.isAtEnd(&atEnd), 0u);
    EXPECT_EQ(atEnd, 0);
    // Writing to a read handle is refused but leaves its result code at 0. A handle opened for
    // writing already reports 1 after a refused read.
    EXPECT_EQ(handle.write("x", 1, &done), 1u);
    EXPECT_EQ(handle.resultCode(), 0u);
    EXPECT_EQ(handle.close(), 0u);
    EXPECT_FALSE(handle.isOpen());

    zqCriFileHandle writing((dir / "h.bin").c_str(), zqStreamModeWrite);
    EXPECT_EQ(writing.read(buffer.data(), 10, &done), 1u);
    EXPECT_EQ(writing.resultCode(), 1u);
}

TEST_F(zqCriFileDeviceTest, DevicesAreRegisteredByName)
{
    // Creating the stream device also registers it under its name, so it can be found without a
    // further call.
    zqCriStreamDevice* stream = zqCriStreamDeviceCreate(2);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->name, "kvstream2");
    zqFileDevice* found = zqFileDeviceFind("kvstream2");
    ASSERT_NE(found, nullptr);
    EXPECT_NE(dynamic_cast<zqCriFileDevice*>(found), nullptr);
    found->release();
    // Numbers past 9 get their whole name.
    zqCriStreamDevice* twelve = zqCriStreamDeviceCreate(12);
    EXPECT_EQ(twelve->name, "kvstream12");
    // One record per number: asking again registers the same one again.
    zqFileDeviceUnregister("kvstream2");
    // The same record comes back after its name was removed, so the pointer is shared between
    // callers and must not be deleted by them.
    EXPECT_EQ(zqCriStreamDeviceCreate(2), stream);
    found = zqFileDeviceFind("kvstream2");
    ASSERT_NE(found, nullptr);
    found->release();

    zqCriFileDeviceModule* module = zqCriFileDeviceModuleGet();
    EXPECT_EQ(module, zqCriFileDeviceModuleGet());
    // Starting the module is what registers "ADX"; the fixture's own device came straight from its
    // provider, not from the registry.
    EXPECT_EQ(module->start1(), 0u);
    found = zqFileDeviceFind("ADX");
    ASSERT_NE(found, nullptr);
    EXPECT_NE(dynamic_cast<zqCriFileDevice*>(found), nullptr);
    found->release();

    // Files of "ADX" open through the kit.
    writeText(dir / "adx.bin", "hello");
    // Goes by the registered name rather than through the fixture's device, and so depends on the
    // module started above.
    zqFileObject* object = zqFileOpen("ADX", (dir / "adx.bin").c_str());
    ASSERT_NE(object, nullptr);
    std::uint64_t size = 0;
    EXPECT_EQ(object->getExactSize(&size), 0u);
    EXPECT_EQ(size, 5u);
    object->release();
}

TEST_F(zqCriFileDeviceTest, KitModuleSetsUpAndEndsTheFileSystem)
{
    zqCriModule* module = zqCriModuleGet(nullptr);
    EXPECT_EQ(module, zqCriModuleGet(nullptr));
    zqModuleManager manager;
    EXPECT_EQ(module->attach(manager), 0u);
    // Attaching adds one listener for the start of a frame, which is then called by hand as the
    // manager would.
    EXPECT_EQ(manager.listeners(zqPhaseFrameBegin).size(), 1u);
    EXPECT_EQ(manager.listeners(zqPhaseFrameBegin)[0]->begin(0), 0u);

    writeText(dir / "k.bin", "abc");
    // Stopping ends the file system for the whole process, so opening fails even though the file
    // exists. It is started again below before the file is opened.
    EXPECT_EQ(module->stop7(), 0u);
    EXPECT_FALSE(pf::kitFsIsSetUp());
    EXPECT_EQ(zqCriOpen((dir / "k.bin").c_str()), nullptr);
    EXPECT_EQ(module->start1(), 0u);
    EXPECT_EQ(module->fileSystemFlags(), 0u);
    EXPECT_TRUE(pf::kitFsIsSetUp());
    pf::KitFile* f = zqCriOpen((dir / "k.bin").c_str());
    EXPECT_NE(f, nullptr);
    // The kit reports the exact length in bytes here, 3, not the size in whole sectors.
    EXPECT_EQ(zqCriGetFsize(f), 3);
    zqCriClose(f);
}

}  // namespace
