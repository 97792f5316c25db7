/*
 * Checks how paths and node numbers are routed through mounted file systems, and how the device
 * file system reads real files asynchronously. The mount tests use a file system whose files only
 * remember who opened them and with which text, so opened() can tell where a request ended up. The
 * device tests start a read, wait by polling isBusy() or by calling finish(), and only then look
 * at the buffer and count.
 */
#include <gtest/gtest.h>

#include "support/klvTestLocalDevice.h"
#include "support/klvTestTempDir.h"

#include "support/klvTestWait.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "zq/zqFileDevice.h"
#include "zq/zqFileSystem.h"
#include "zq/zqFileStream.h"

namespace {

using klvtest::eventually;

using klvtest::TempDir;

using klvtest::FreshLocal;

// A file system that records what it was asked to open.
class RecordingFs : public zqFileSystem {
public:
    // Holds the file system that was reached and the text it received. The transfer methods do
    // nothing, as the mount tests never read.
    class Marker : public zqFile {
    public:
        Marker(RecordingFs* owner, std::string what) : owner(owner), what(std::move(what)) {}
        void read(void*, std::uint32_t, std::uint64_t, std::uint32_t*) override {}
        void write(const void*, std::uint32_t, std::uint64_t, std::uint32_t*) override {}
        bool isBusy() override { return false; }
        std::uint32_t finish() override { return 0; }
        RecordingFs* owner;
        std::string what;
    };

    zqDirectory* openDirectory(const char*) override { return nullptr; }
    zqDirectory* openDirectoryByNode(std::uint32_t) override { return nullptr; }
    // Accepts any path, so a null result in a test comes from the routing and not from this class.
    zqFile* openFile(const char* path) override { return new Marker(this, path); }
    zqFile* openFileByNode(std::uint32_t node) override
    {
        if (node != servesNode)
            return nullptr;
        return new Marker(this, "#" + std::to_string(node));
    }
    zqDirectory* openRoot() override { return nullptr; }
    // A number no test asks for, so a file system serves no node until a test sets this.
    std::uint32_t servesNode = 0xFFFFFFFF;
};

// Takes over the file: owner and text are copied into the result before the delete. A null file
// gives {nullptr, ""}.
std::pair<RecordingFs*, std::string> opened(zqFile* file)
{
    auto* marker = dynamic_cast<RecordingFs::Marker*>(file);
    if (!marker)
        return {nullptr, ""};
    auto result = std::make_pair(marker->owner, marker->what);
    delete file;
    return result;
}

TEST(zqFileSystemMounts, PathsGoToTheMountThatNamesTheirFirstComponent)
{
    RecordingFs x, target, deeper;
    x.mounts.push_back({"data", &target});
    target.mounts.push_back({"more", &deeper});

    EXPECT_EQ(opened(zqFileSystemOpenFile(&x, "data/x.bin")), std::make_pair(&target, std::string("/x.bin")));
    // The whole first component has to match: "database" begins with "data" but stays with x,
    // which gets the path uncut.
    EXPECT_EQ(opened(zqFileSystemOpenFile(&x, "database/x.bin")),
              std::make_pair(&x, std::string("database/x.bin")));
    // The mount name alone leaves no path to open inside the target, so the result is null even
    // though x would accept any path itself.
    EXPECT_EQ(zqFileSystemOpenFile(&x, "data"), nullptr);
    EXPECT_EQ(opened(zqFileSystemOpenFile(&x, "data/more/y")),
              std::make_pair(&target, std::string("/more/y")));
    // The rest keeps its leading "/", which is no mount name.
    EXPECT_EQ(opened(zqFileSystemOpenFile(&target, "more/z")), std::make_pair(&deeper, std::string("/z")));

    // Mounts without a target, or with an empty name, are passed over;
    // mounts that point at each other still end.
    RecordingFs loopA, loopB;
    loopA.mounts.push_back({"", &loopB});
    // The search must go on after a mount that has the right name but no target, or the usable "b"
    // behind it would not be found.
    loopA.mounts.push_back({"b", nullptr});
    loopA.mounts.push_back({"b", &loopB});
    loopB.mounts.push_back({"a", &loopA});
    EXPECT_EQ(opened(zqFileSystemOpenFile(&loopA, "b/a/f")), std::make_pair(&loopB, std::string("/a/f")));
}

TEST(zqFileSystemMounts, NodesAreLookedUpInTheMountsFirst)
{
    RecordingFs top, first, second;
    top.mounts.push_back({"one", &first});
    top.mounts.push_back({"two", &second});
    // top could serve node 7 itself, yet second gets the request, because the mounts are asked
    // before their owner.
    top.servesNode = 7;
    second.servesNode = 7;
    EXPECT_EQ(opened(zqFileSystemOpenFileByNode(&top, 7)).first, &second);
    // Now both mounts serve the node and the one listed first wins.
    first.servesNode = 7;
    EXPECT_EQ(opened(zqFileSystemOpenFileByNode(&top, 7)).first, &first);
    EXPECT_EQ(zqFileSystemOpenFileByNode(&top, 8), nullptr);

    RecordingFs a, b;
    a.mounts.push_back({"b", &b});
    b.mounts.push_back({"a", &a});
    EXPECT_EQ(zqFileSystemOpenFileByNode(&a, 1), nullptr);  // a loop ends
}

TEST(zqDeviceFileSystem, DirectoriesBuildTheirPathsAsGiven)
{
    zqDeviceFileSystem fs;
    EXPECT_EQ(fs.deviceName, "LOCAL");
    auto* root = static_cast<zqDeviceDirectory*>(fs.openRoot());
    EXPECT_EQ(root->path, "/");
    // The path is the parent's path, a "/" and the name, with nothing tidied up: "/" and "a" give
    // "//a".
    auto* a = static_cast<zqDeviceDirectory*>(root->openSubdirectory("a"));
    EXPECT_EQ(a->path, "//a");
    EXPECT_EQ(root->fileCount(), 0u);
    EXPECT_STREQ(root->name(), "");
    EXPECT_EQ(root->openFileAt(0), nullptr);
    delete a;
    delete root;
    EXPECT_EQ(fs.openFileByNode(1), nullptr);
}

TEST(zqDeviceFileSystem, FilesReadAsynchronously)
{
    TempDir dir;
    FreshLocal local;
    std::string data(5000, 0);
    // The values repeat only every 256 bytes, so a read that starts a few bytes off gives
    // different data.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 13);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is opened for reading.
    std::ofstream(dir / "f.bin", std::ios::binary) << data;

    zqDeviceFileSystem fs;
    zqJobQueue* queue = fs.jobQueue();
    EXPECT_NE(queue, nullptr);
    // jobQueue() hands out a reference that the caller has to give back.
    queue->release();

    zqDirectory* folder = fs.openDirectory(dir.path.c_str());
    zqFile* file = folder->openFile("f.bin");
    // The file must not depend on the folder that opened it, so the folder goes first.
    delete folder;
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isValid());
    EXPECT_EQ(file->size(), 5000u);

    std::vector<char> buffer(3000);
    std::uint32_t got = 0;
    // Returns nothing itself: buffer and got are filled later and must stay alive until the read
    // is finished, whose result comes from finish().
    file->read(buffer.data(), 3000, 1000, &got);
    EXPECT_TRUE(eventually([&] { return !file->isBusy(); }));
    EXPECT_EQ(file->finish(), 0u);
    EXPECT_EQ(got, 3000u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), data.substr(1000, 3000));

    // Two reads without polling in between share one stream, one after the
    // other.
    std::uint32_t first = 0, second = 0;
    std::vector<char> b1(10), b2(10);
    file->read(b1.data(), 10, 0, &first);
    auto* stream = static_cast<zqDeviceFile*>(file)->readStream;
    // Offset 4990 plus 10 bytes ends exactly at the file's 5000.
    file->read(b2.data(), 10, 4990, &second);
    EXPECT_EQ(static_cast<zqDeviceFile*>(file)->readStream, stream);
    // Called without polling, so it has to wait for both queued reads; both counts are checked
    // right after it.
    EXPECT_EQ(file->finish(), 0u);
    EXPECT_EQ(first, 10u);
    EXPECT_EQ(second, 10u);
    EXPECT_EQ(std::string(b2.begin(), b2.end()), data.substr(4990));

    // The file was opened for reading: a write moves nothing, sets the count from 5 to 0 and
    // leaves a failed status.
    std::uint32_t written = 5;
    file->write(b1.data(), 10, 0, &written);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(file->status(), zqFileResultFailed);
    delete file;

    // A missing file still gives an object, with size 0 and a failed status. Reading from it goes
    // the usual way and fails at finish().
    zqFile* missing = fs.openFile((dir / "missing").c_str());
    EXPECT_EQ(missing->size(), 0u);
    EXPECT_EQ(missing->storedStatus(), zqFileResultFailed);
    missing->read(b1.data(), 10, 0, &first);
    EXPECT_TRUE(eventually([&] { return !missing->isBusy(); }));
    EXPECT_EQ(missing->finish(), zqFileResultFailed);
    delete missing;

    zqDeviceFileSystem nowhere("NODEVICE");
    zqFile* orphan = nowhere.openFile("x");
    EXPECT_FALSE(orphan->isValid());
    orphan->read(b1.data(), 10, 0, &first);
    // Without a device there is nothing to wait for, so the file is idle at once and no polling is
    // needed, but finish() still reports the failure.
    EXPECT_FALSE(orphan->isBusy());
    EXPECT_EQ(orphan->finish(), zqFileResultFailed);
    delete orphan;
    EXPECT_EQ(nowhere.jobQueue(), nullptr);
}

}  // namespace
