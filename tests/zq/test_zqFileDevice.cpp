/*
 * Checks file devices that are registered by name, the file objects opened through them, and their
 * queued requests. Opening a path looks up the device by the name in front of the colon and hands
 * it the rest. A synchronous call returns its result directly; a queued one runs on a worker,
 * where wait tells whether the request is over and readStatus tells how it ended. Devices, objects
 * and streams are counted references that the tests release themselves. The registry and the
 * device module are shared by the whole process, so tests take their names out again.
 */
#include <gtest/gtest.h>

#include "support/klvTestTempDir.h"

#include "support/klvTestWait.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"
#include "zq/zqLocalFileDevice.h"

namespace {

using klvtest::eventually;

using klvtest::TempDir;

// Appends without a separator, for the test that needs a backslash there.
std::string operator+(const TempDir& dir, const char* tail) { return dir.path + tail; }

// A fresh local device registered under a name for one test.
struct Registered {
    // Owns the provider from here on, whether it was passed in or created here because none was
    // given.
    explicit Registered(const char* name, zqFileDeviceProvider* p = nullptr)
        : name(name), provider(p ? p : zqLocalFileDeviceCreate())
    {
        zqFileDeviceRegister(name, provider);
    }
    ~Registered()
    {
        // The name goes first, so that the registry does not lead to a provider that is already
        // deleted.
        zqFileDeviceUnregister(name);
        delete provider;
    }
    // Just the pointer is kept, so the text must outlive this object; the tests pass literals.
    const char* name;
    zqFileDeviceProvider* provider;
};

using klvtest::writeText;

// A file that cannot be opened gives an empty text, just like an empty file.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

// A device whose operations are counted and scripted.
std::atomic<int> scriptedDestroyed{0};

// Requests run on a worker thread while the test reads the counters, so these are atomic.
// busyAnswers is a plain int and has to be set before the request that uses it starts.
class ScriptedDevice : public zqFileDevice {
public:
    ~ScriptedDevice() override { ++scriptedDestroyed; }
    std::uint32_t remove(const char*) override
    {
        // n is the number of this call, counted from 1. With busyAnswers at 5, calls 1 to 5 answer
        // busy and call 6 succeeds.
        int n = ++removes;
        return n <= busyAnswers ? zqFileResultBusy : zqFileResultOk;
    }
    std::uint32_t move(const char*, const char*) override
    {
        // Keeps the request running long enough for the caller to go on meanwhile. The count is
        // raised after the sleep, so moves tells finished moves.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++moves;
        return 0;
    }
    std::uint32_t getFullPathW(const char16_t*, char16_t*, std::uint32_t) override { return 0; }
    std::uint32_t getFullPath(const char*, char*, std::uint32_t) override { return 0; }
    void setChunkSize(std::uint32_t) override {}
    std::uint32_t getChunkSize() override { return 0; }

    std::atomic<int> removes{0};
    std::atomic<int> moves{0};
    int busyAnswers = 0;
};

TEST(zqFileDeviceRegistry, RegisterReplaceFindAndUnregister)
{
    zqFileDeviceProvider* first = zqLocalFileDeviceCreate();
    zqFileDeviceProvider* second = zqLocalFileDeviceCreate();
    zqFileDeviceRegister("TESTDEV", first);
    // Find hands out a reference that the caller has to release, also after the name has gone to
    // another provider.
    zqFileDevice* a = zqFileDeviceFind("TESTDEV");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(zqFileDeviceFind("testdev"), nullptr);  // names are case-sensitive

    zqFileDeviceRegister("TESTDEV", second);
    zqFileDevice* b = zqFileDeviceFind("TESTDEV");
    EXPECT_NE(a, b);
    // A device handed out before stays valid.
    zqFileObject* object = a->open("x");
    ASSERT_NE(object, nullptr);
    object->release();

    zqFileDeviceRegister("TESTDEV", nullptr);  // no provider: unregister
    EXPECT_EQ(zqFileDeviceFind("TESTDEV"), nullptr);
    zqFileDeviceUnregister("TESTDEV");  // missing: no change
    zqFileDeviceRegister(nullptr, first);
    // The devices are released before the providers they came from are deleted.
    a->release();
    b->release();
    delete first;
    delete second;
}

TEST(zqFileDeviceOpen, DeviceNamesAndPathsAreParsed)
{
    Registered local("LOCAL");
    // The text before the colon picks the device and is cut off, so the object sees just the path
    // after it.
    zqFileObject* o = zqFileOpenPath("LOCAL:img/a.bin");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(static_cast<zqLocalFileObject*>(o)->path, "img/a.bin");
    o->release();

    o = zqFileOpenPath("data/x.bin");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(static_cast<zqLocalFileObject*>(o)->path, "data/x.bin");
    o->release();

    // No ":" among the first nine characters: the whole text on "LOCAL".
    o = zqFileOpenPath("ABCDEFGHI:x");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(static_cast<zqLocalFileObject*>(o)->path, "ABCDEFGHI:x");
    o->release();

    EXPECT_EQ(zqFileOpenPath("NOSUCH:x"), nullptr);
    EXPECT_EQ(zqFileOpenPath(nullptr), nullptr);

    // A null and an empty device name both mean "LOCAL", while a null path is refused.
    for (const char* device : {static_cast<const char*>(nullptr), ""}) {
        o = zqFileOpen(device, "p");
        ASSERT_NE(o, nullptr);
        o->release();
    }
    EXPECT_EQ(zqFileOpen("LOCAL", nullptr), nullptr);
    EXPECT_EQ(zqFileOpen("UNKNOWN", "p"), nullptr);

    // The character 0x263A has no narrow form and becomes "_". Longer names are cut to eight
    // characters, as the next check shows.
    const char16_t wideName[] = {'L', 0x263A, 'O', 'C', 'A', 'L', 0};
    EXPECT_EQ(zqFileNarrowDeviceName(wideName), "L_OCAL");
    EXPECT_EQ(zqFileNarrowDeviceName(u"ABCDEFGHIJ"), "ABCDEFGH");
    // The wide open has to look for the narrowed name, so the device is registered under that one.
    Registered odd("L_OCAL");
    o = zqFileOpenDeviceW(wideName, u"w.bin");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(static_cast<zqLocalFileObject*>(o)->path, "w.bin");
    o->release();
}

TEST(zqFileDeviceOpen, FullPathsAskForTheSizeFirst)
{
    Registered local("LOCAL");
    char buffer[8] = {'z', 'z', 'z', 'z'};
    // The answer counts the closing zero, so "abc" needs 4. A buffer of 3 is too small: it gets an
    // empty text in place of its first z, and the size needed is still returned.
    EXPECT_EQ(zqFileGetFullPath("LOCAL", "abc", buffer, 3), 4u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(zqFileGetFullPath("LOCAL", "abc", buffer, 4), 4u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(zqFileGetFullPath("LOCAL", "abc", nullptr, 0), 4u);
    // 0 means that there is no such device, which differs from any real size, since even an empty
    // text needs its closing zero.
    EXPECT_EQ(zqFileGetFullPath("NOSUCH", "abc", nullptr, 0), 0u);

    char16_t wide[4];
    // The wide form counts bytes, not characters: two letters and the closing zero take 3 * 2 = 6.
    EXPECT_EQ(zqFileGetFullPathW("LOCAL", u"ab", wide, 6), 6u);
    EXPECT_EQ(std::u16string(wide), u"ab");

    // The text comes from new[] and belongs to the caller, as does the wide one below.
    char* full = zqFileAllocFullPath("LOCAL", "some/path");
    ASSERT_NE(full, nullptr);
    EXPECT_STREQ(full, "some/path");
    delete[] full;
    char16_t* fullW = zqFileAllocFullPathW(u"LOCAL", u"w/p");
    ASSERT_NE(fullW, nullptr);
    EXPECT_EQ(std::u16string(fullW), u"w/p");
    delete[] fullW;
}

TEST(zqPrefixFileDevice, JoinsBelowTheBaseAndRefusesEscapes)
{
    // The rules behind the table: separators come out as backslashes, one at the start of the path
    // is dropped, and none is doubled after the base. A step that is exactly ".." is refused even
    // where the path would stay below the base, as in a\..\b, but a name such as ..a that merely
    // contains dots is fine. A path with a drive name is refused as well.
    struct Case {
        const char* base;
        const char* path;
        bool ok;
        const char* joined;
    } cases[] = {
        {"C\\save", "sysPadConfig.bin", true, "C\\save\\sysPadConfig.bin"},
        {"C\\save", "/x/y", true, "C\\save\\x\\y"},
        {"C\\save\\", "a", true, "C\\save\\a"},
        {"", "a/b", true, "a\\b"},
        {"base", "a/../../etc", false, ""},
        {"base", "..", false, ""},
        {"base", "a\\..\\b", false, ""},
        {"base", "D:/z", false, ""},
        {"base", "..a/b..", true, "base\\..a\\b.."},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(zqPrefixJoin(c.base, c.path, &out), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(out, c.joined) << c.path;
        }
    }
    std::string out;
    EXPECT_FALSE(zqPrefixJoin("b", nullptr, &out));
}

TEST(zqPrefixFileDevice, WorksOnItsFolderOnly)
{
    TempDir dir;
    std::string base = dir / "save";
    ASSERT_EQ(::mkdir(base.c_str(), 0777), 0);
    // Lies next to the base folder, one step up, where a path with ".." would reach it.
    writeText(dir / "secret", "outside");
    zqFileDeviceProvider* provider = zqPrefixFileDeviceCreate(base.c_str());
    Registered reg("PREFIXT", provider);
    zqFileDevice* device = zqFileDeviceFind("PREFIXT");
    ASSERT_NE(device, nullptr);

    EXPECT_EQ(device->makeDirectory("sub", 0), 0u);
    EXPECT_TRUE(exists(base + "/sub"));
    zqFileObject* object = zqFileOpen("PREFIXT", "sub/file.bin");
    ASSERT_NE(object, nullptr);
    zqFileStream* out = object->openWrite();
    std::uint32_t done = 0;
    // transfer serves reading and writing and so takes a pointer that is not const. Writing just
    // reads from the buffer, which makes the cast of the literal harmless.
    EXPECT_EQ(out->transfer(const_cast<char*>("hello"), 5, &done), 0u);
    EXPECT_EQ(done, 5u);
    EXPECT_EQ(out->close(), 0u);
    out->release();
    object->release();
    // Read through the plain path, to see that the file really went below the base.
    EXPECT_EQ(readText(base + "/sub/file.bin"), "hello");

    // Escapes are refused, nothing outside is touched.
    EXPECT_EQ(zqFileOpen("PREFIXT", "../secret"), nullptr);
    EXPECT_EQ(device->remove("../secret"), zqFileResultFailed);
    EXPECT_EQ(device->removeTree(".."), zqFileResultFailed);
    // The source is fine here, so the refusal shows that the target of a move is checked too.
    EXPECT_EQ(device->move("sub/file.bin", "../stolen"), zqFileResultFailed);
    EXPECT_EQ(readText(dir / "secret"), "outside");
    EXPECT_FALSE(exists(dir / "stolen"));
    device->removeAsync("../secret");
    // No wait comes before this: the refusal has to be in the status as soon as the call returns.
    EXPECT_EQ(device->readStatus(), zqFileResultFailed);
    EXPECT_EQ(readText(dir / "secret"), "outside");

    // UTF-16 paths are not served and say so.
    EXPECT_EQ(device->removeW(u"sub/file.bin"), zqFileResultFailed);
    EXPECT_EQ(device->openW(u"sub/file.bin"), nullptr);

    EXPECT_EQ(device->removeTree("sub"), 0u);
    EXPECT_FALSE(exists(base + "/sub"));
    device->release();
}

TEST(zqLocalFileDevice, SynchronousAndQueuedFolderOperations)
{
    TempDir dir;
    Registered local("LOCAL");
    zqFileDevice* device = zqFileDeviceFind("LOCAL");
    ASSERT_NE(device, nullptr);

    std::uint32_t option = 7;
    device->makeDirectoryAsync((dir / "d").c_str(), &option);
    // wait answers 0 because the request is over, and that says nothing about its success.
    // Removing the missing file below gives 0 here as well, and just readStatus tells that it
    // failed.
    EXPECT_EQ(device->wait(), 0u);
    EXPECT_EQ(device->readStatus(), 0u);
    EXPECT_TRUE(exists(dir / "d"));

    writeText(dir / "a.txt", "A");
    device->moveAsync((dir / "a.txt").c_str(), (dir + "\\b.txt").c_str());
    std::uint32_t result = 99;
    // Called without a wait before it, and the file must have moved by the next lines, so this
    // call itself waits for the end and then stores the status in result.
    EXPECT_EQ(zqFileRequestResult(device, &result), 0u);
    EXPECT_EQ(result, 0u);
    EXPECT_FALSE(exists(dir / "a.txt"));
    EXPECT_EQ(readText(dir / "b.txt"), "A");

    device->removeAsync((dir / "missing").c_str());
    EXPECT_EQ(device->wait(), 0u);
    EXPECT_EQ(device->readStatus(), zqFileResultFailed);

    // Widens the folder's path character by character, which is right for plain ASCII names.
    device->removeAsyncW(std::u16string(u"").append(dir.path.begin(), dir.path.end()).append(u"/b.txt").c_str());
    EXPECT_EQ(device->wait(), 0u);
    EXPECT_EQ(device->readStatus(), 0u);
    EXPECT_FALSE(exists(dir / "b.txt"));

    writeText(dir / "d/inner", "x");
    // remove does not take a folder that still holds something; removeTree does.
    EXPECT_EQ(device->remove((dir / "d").c_str()), zqFileResultFailed);
    device->removeTreeAsync((dir / "d").c_str());
    EXPECT_EQ(device->wait(), 0u);
    EXPECT_EQ(device->readStatus(), 0u);
    EXPECT_FALSE(exists(dir / "d"));
    device->release();
}

TEST(zqFileDeviceRequests, OneRequestAtATimePerDevice)
{
    auto* device = new ScriptedDevice();
    // The first move sleeps for 30 ms, so it is still running when the second one is asked for.
    device->moveAsync("a", "b");
    device->moveAsync("c", "d");
    // The second call returned only after the first request had finished.
    EXPECT_GE(device->moves.load(), 1);
    EXPECT_EQ(device->wait(), 0u);
    EXPECT_EQ(device->moves.load(), 2);
    device->release();
}

TEST(zqFileDeviceRequests, ADeviceReleasedWhileItsRequestRunsGoesAwayAfterIt)
{
    // Earlier tests have destroyed devices too, so just the difference counts.
    int before = scriptedDestroyed.load();
    auto* device = new ScriptedDevice();
    device->moveAsync("a", "b");
    device->release();  // the request holds the last reference; its worker
                        // cannot wait for itself
    EXPECT_TRUE(eventually([&] { return scriptedDestroyed.load() == before + 1; }));
}

TEST(zqFileDeviceRequests, BusyAnswersAreRetriedUpToTheLimit)
{
    auto* device = new ScriptedDevice();
    device->busyAnswers = 1000;
    // A limit of 2 allows two more tries after the first, so remove is called 3 times. The last
    // answer, busy, then becomes the status.
    device->setRetryLimit(2);
    device->removeAsync("x");
    EXPECT_EQ(device->wait(), 0u);
    EXPECT_EQ(device->removes.load(), 3);
    EXPECT_EQ(device->readStatus(), zqFileResultBusy);

    // Reset after the wait, when no worker is counting any more.
    device->removes = 0;
    device->busyAnswers = 5;
    // Without a limit the request goes on until the device stops answering busy: five busy answers
    // and then success make 6 calls.
    device->setRetryLimit(zqFileRetryUnlimited);
    device->removeAsync("x");
    EXPECT_EQ(device->wait(), 0u);
    EXPECT_EQ(device->removes.load(), 6);
    EXPECT_EQ(device->readStatus(), 0u);

    device->removes = 0;
    device->setRetryLimit(0);  // the default: a busy answer is final
    device->busyAnswers = 1000;
    device->removeAsync("x");
    EXPECT_EQ(device->wait(), 0u);
    EXPECT_EQ(device->removes.load(), 1);
    device->release();
}

TEST(zqLocalFileObject, SizeExistsAndAttributes)
{
    TempDir dir;
    Registered local("LOCAL");
    writeText(dir / "empty", "");
    writeText(dir / "five", "12345");

    struct Case {
        std::string path;
        std::uint32_t answer;
        std::uint64_t size;
    } cases[] = {{dir / "missing", 1, 0}, {dir / "empty", 0, 0}, {dir / "five", 0, 5}};
    for (const Case& c : cases) {
        zqFileObject* o = zqFileOpen("LOCAL", c.path.c_str());
        ASSERT_NE(o, nullptr);
        // Starts at 77 so that a size of 0 proves the call wrote it, also for the missing file,
        // where the answer is 1.
        std::uint64_t size = 77;
        EXPECT_EQ(o->getSize(&size), c.answer) << c.path;
        EXPECT_EQ(size, c.size) << c.path;
        size = 77;
        // The worker writes through this pointer, so size has to stay alive until the wait is
        // over.
        o->getSizeAsync(&size);
        EXPECT_EQ(o->wait(), 0u);
        EXPECT_EQ(o->readStatus(), c.answer);
        EXPECT_EQ(size, c.size);
        o->release();
    }

    zqFileObject* folder = zqFileOpen("LOCAL", dir.path.c_str());
    std::uint8_t there = 0;
    // The return value tells whether the question could be answered, and there holds the answer. A
    // missing file, at the end of this test, also returns 0 and sets there to 0.
    EXPECT_EQ(folder->exists(&there), 0u);
    EXPECT_EQ(there, 1);
    zqFileAttributes attributes;
    folder->getAttributesAsync(&attributes);
    EXPECT_EQ(folder->wait(), 0u);
    EXPECT_EQ(folder->readStatus(), 0u);
    EXPECT_NE(attributes.flags & zqFileAttrFolder, 0u);
    folder->release();

    zqFileObject* five = zqFileOpen("LOCAL", (dir / "five").c_str());
    EXPECT_EQ(five->getAttributes(&attributes), 0u);
    EXPECT_EQ(attributes.size, 5u);
    EXPECT_EQ(attributes.flags, zqFileAttrReadable | zqFileAttrWritable);
    // Writable without readable makes the file read-only; it then resists
    // removal, alone and inside a tree.
    EXPECT_EQ(five->setAttributes(zqFileAttrWritable), 0u);
    EXPECT_EQ(five->getAttributes(&attributes), 0u);
    EXPECT_EQ(attributes.flags & zqFileAttrWritable, 0u);
    zqFileDevice* device = zqFileDeviceFind("LOCAL");
    EXPECT_EQ(device->remove((dir / "five").c_str()), zqFileResultFailed);
    // The read-only file stops the removal, and the folder that holds it has to stay as well.
    EXPECT_EQ(device->removeTree(dir.path.c_str()), zqFileResultFailed);
    EXPECT_TRUE(exists(dir / "five"));
    EXPECT_TRUE(exists(dir.path));
    // Makes the file writable again; the same remove that failed above now succeeds.
    five->setAttributesAsync(zqFileAttrReadable | zqFileAttrWritable | zqFileAttrArchive);
    EXPECT_EQ(five->wait(), 0u);
    EXPECT_EQ(five->readStatus(), 0u);
    EXPECT_EQ(device->remove((dir / "five").c_str()), 0u);
    five->release();
    device->release();

    zqFileObject* none = zqFileOpen("LOCAL", (dir / "nothing").c_str());
    there = 9;
    EXPECT_EQ(none->exists(&there), 0u);
    EXPECT_EQ(there, 0);
    none->release();
}

TEST(zqFileDeviceModule, StartRegistersTheDiskDevicesAndStopFinishesEverything)
{
    zqFileDeviceModule* module = zqFileDeviceModuleGet();
    ASSERT_EQ(module, zqFileDeviceModuleGet());
    EXPECT_EQ(module->start1(), 0u);
    for (const char* name : {"HOST0", "LOCAL"}) {
        zqFileDevice* d = zqFileDeviceFind(name);
        ASSERT_NE(d, nullptr) << name;
        d->release();
    }

    // A request that would answer "busy" for ever keeps its device's worker
    // going until the stop stage.
    auto* scripted = new ScriptedDevice();
    Registered reg("SCRIPTED", new zqFileDeviceStdProvider(scripted));
    // A reference of the test's own beside the provider's, so the device can still be used after
    // the stop and is released at the end.
    scripted->addRef();
    scripted->busyAnswers = 1 << 30;
    scripted->setRetryLimit(zqFileRetryUnlimited);
    scripted->removeAsync("x");
    // More than three calls show that the retries are under way before the stop is tried.
    EXPECT_TRUE(eventually([&] { return scripted->removes.load() > 3; }));
    // With a time of 0, wait just looks: 1 means that the request is still running.
    EXPECT_EQ(scripted->wait(0), 1u);

    // Ends the endless retries. The wait that follows returns since the request is over, and the
    // status tells that it was cancelled and not that the device was busy.
    EXPECT_EQ(module->stop7(), 0u);
    EXPECT_EQ(scripted->wait(), 0u);
    EXPECT_EQ(scripted->readStatus(), zqFileResultCancelled);

    // After the stop nothing runs any more, and nothing waits for it.
    scripted->moveAsync("a", "b");
    EXPECT_EQ(scripted->wait(0), 0u);
    // The move was not even started, since the count is still 0, and its request counts as
    // finished at once.
    EXPECT_EQ(scripted->moves.load(), 0);
    EXPECT_EQ(scripted->readStatus(), zqFileResultCancelled);
    zqFileObject* o = zqFileOpen("LOCAL", "/nonexistent-klv-file");
    ASSERT_NE(o, nullptr);
    std::uint64_t size = 5;
    o->getSizeAsync(&size);
    // Objects follow the same rule as devices, and so does the stream below, whose synchronous
    // transfer returns the cancelled result directly.
    EXPECT_EQ(o->wait(0), 0u);
    EXPECT_EQ(o->readStatus(), zqFileResultCancelled);
    zqFileStream* s = o->openRead();
    char buffer[4];
    std::uint32_t done = 0;
    EXPECT_EQ(s->transfer(buffer, 4, &done), zqFileResultCancelled);
    s->release();
    o->release();
    scripted->release();

    // The devices of the module stay registered; later tests bring their own.
    zqFileDeviceUnregister("HOST0");
    zqFileDeviceUnregister("LOCAL");
}

}  // namespace
