/*
 * Drives save-game storage and the option block against a real temporary folder and checks both
 * the answers and the files on disk. A storage object takes one posted operation at a time and
 * gives its result through error(). Tests that call run() leave the work to the watcher thread and
 * poll until busy() clears, while those that call runHere() step an unlisted object on their own
 * thread. The option block test stands apart: it installs plain functions as hooks, and these
 * report through counters at file level.
 */
#include <gtest/gtest.h>

#include "support/klvTestWait.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "prg/system/storage/sysOptionBlock.h"
#include "prg/system/storage/sysStorage.h"
#include "prg/system/storage/sysStorageWatcher.h"
#include "prg/system/task/sysTaskRegistry.h"

namespace {

namespace fs = std::filesystem;
using klvtest::eventually;

class sysStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable string, and root_ is
        // taken only after the call.
        std::string pattern = (fs::temp_directory_path() / "klvsaveXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The save folder is only named here, not created. setFolder() creates it, and
        // MissingFolder relies on it being absent.
        folder_ = (root_ / "saves").string();
    }
    void TearDown() override
    {
        // The watcher goes first so that no operation is still using the folder when it is
        // deleted. It also closes storage that a test left listed after a failed ASSERT.
        sysStorageWatcherShutdown();
        sysTaskRegistry::stopAll();
        // With an error_code, remove_all reports a failure instead of throwing, so a leftover
        // folder cannot break the teardown.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // A storage object on the watcher's list.
    sysStorage* watched()
    {
        auto* storage = new sysStorage();
        EXPECT_EQ(storage->setFolder(folder_), 0);
        sysStorageWatcherAdd(storage);
        return storage;
    }

    // Posts an operation and waits (bounded) for the watcher to run it;
    // answers the error code.
    static std::uint32_t run(sysStorage* storage, std::uint32_t op, sysSaveItem* item = nullptr)
    {
        // The item goes in by pointer and a read fills it in place, so the caller must keep it
        // alive until busy() clears.
        EXPECT_TRUE(storage->post(op, item));
        EXPECT_TRUE(eventually([&] { return !storage->busy(); })) << "op " << op;
        return storage->error();
    }

    // Runs an operation on this thread.
    static std::uint32_t runHere(sysStorage* storage, std::uint32_t op, sysSaveItem* item = nullptr)
    {
        storage->post(op, item);
        // The step finishes the operation before it returns, so no waiting is needed. The object
        // must not be on the watcher's list, or two threads could step it.
        sysStorageStep(storage);
        EXPECT_FALSE(storage->busy());
        return storage->error();
    }

    static sysSaveItem item(const std::string& name, std::uint32_t size, std::uint8_t fill = 0)
    {
        sysSaveItem it;
        it.name = name;
        it.size = size;
        it.data.assign(size, 0);
        // The bytes count up from fill and wrap at 256: with fill 50, byte 205 is 255 and byte 206
        // is 0.
        for (std::uint32_t i = 0; i < size; ++i)
            it.data[i] = static_cast<std::uint8_t>(fill + i);
        return it;
    }

    // Puts a file in place without going through the storage, so its size and header can be
    // anything. The folder must exist already, since a failed open is not reported.
    void writeRaw(const std::string& name, const std::vector<char>& bytes)
    {
        std::ofstream out(fs::path(folder_) / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<std::string> namesOf(const sysStorage* storage)
    {
        std::vector<std::string> names;
        for (const sysStorageEntry& e : storage->entries)
            names.push_back(e.name);
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    std::string folder_;
};

TEST_F(sysStorageTest, WriteListReadAndRemoveThroughTheWatcher)
{
    sysStorage* storage = watched();
    EXPECT_EQ(sysStorageWatcherGet()->thread->registryIndex.load() != 0, true);

    sysSaveItem saved = item("slot0.sav", 300, 7);
    saved.setTitle(u"Cup final \u00e9");
    EXPECT_EQ(run(storage, kSysStorageOpWrite, &saved), kSysStorageOk);
    // A save file is a 256-byte header followed by the data, here 556 bytes.
    EXPECT_EQ(fs::file_size(fs::path(folder_) / "slot0.sav"), 256u + 300u);

    EXPECT_EQ(run(storage, kSysStorageOpList), kSysStorageOk);
    ASSERT_EQ(storage->entries.size(), 1u);
    EXPECT_EQ(storage->entries[0].name, "slot0.sav");
    EXPECT_EQ(storage->entries[0].header, saved.header);

    // The size matches the saved data, but the bytes start at 0 instead of 7, so the comparison
    // below passes only if the read really filled them.
    sysSaveItem loaded = item("slot0.sav", 300);
    EXPECT_EQ(run(storage, kSysStorageOpRead, &loaded), kSysStorageOk);
    EXPECT_EQ(loaded.data, saved.data);
    EXPECT_EQ(loaded.title(), u"Cup final \u00e9");
    EXPECT_EQ(storage->status, (std::array<std::uint32_t, 4>{}));

    // A second write replaces the file as a whole.
    sysSaveItem smaller = item("slot0.sav", 10, 1);
    EXPECT_EQ(run(storage, kSysStorageOpWrite, &smaller), kSysStorageOk);
    // 256 + 10. Had the old 556-byte file been written over in place, its tail would still be
    // there.
    EXPECT_EQ(fs::file_size(fs::path(folder_) / "slot0.sav"), 266u);

    // Removal goes by name: loaded still says 300 bytes while the file now holds 10.
    EXPECT_EQ(run(storage, kSysStorageOpRemove, &loaded), kSysStorageOk);
    EXPECT_FALSE(fs::exists(fs::path(folder_) / "slot0.sav"));
    EXPECT_EQ(run(storage, kSysStorageOpList), kSysStorageOk);
    EXPECT_TRUE(storage->entries.empty());

    sysStorageClose(storage);
    EXPECT_EQ(sysStorageWatcherGet()->thread->storageCount(), 0u);
}

TEST_F(sysStorageTest, ListingSkipsFoldersShortFilesAndFilteredNames)
{
    sysStorage* storage = watched();
    fs::create_directory(fs::path(folder_) / "sub");
    writeRaw("a.sav", std::vector<char>(256 + 4, 'a'));
    // Exactly one header and no data is still a save. The 100-byte file below is shorter than a
    // header and is left out.
    writeRaw("b.sav", std::vector<char>(256, 'b'));
    writeRaw("short", std::vector<char>(100, 's'));
    writeRaw(".klvtmp.abc123", std::vector<char>(300, 't'));  // a crashed write

    EXPECT_EQ(run(storage, kSysStorageOpList), kSysStorageOk);
    EXPECT_EQ(namesOf(storage), (std::vector<std::string>{"a.sav", "b.sav"}));

    // The filter is changed only between operations, after run() has seen busy() clear, so the
    // watcher is not listing at that moment.
    storage->filter = {"a.sav"};
    EXPECT_EQ(run(storage, kSysStorageOpList), kSysStorageOk);
    EXPECT_EQ(namesOf(storage), (std::vector<std::string>{"a.sav"}));

    // Not listed: cannot be read or removed.
    sysSaveItem b = item("b.sav", 0);
    // The size 0 fits the file, which is a bare header, so the filter alone is what makes this
    // fail.
    EXPECT_EQ(run(storage, kSysStorageOpRead, &b), kSysStorageFileError);
    EXPECT_EQ(run(storage, kSysStorageOpRemove, &b), kSysStorageDeleteError);
    EXPECT_TRUE(fs::exists(fs::path(folder_) / "b.sav"));

    // Names are compared exactly.
    sysSaveItem upper = item("A.sav", 4);
    // The size 4 would fit a.sav, so only the case of the name differs.
    EXPECT_EQ(run(storage, kSysStorageOpRead, &upper), kSysStorageFileError);
    sysSaveItem a = item("a.sav", 4);
    EXPECT_EQ(run(storage, kSysStorageOpRead, &a), kSysStorageOk);
    EXPECT_EQ(a.data, std::vector<std::uint8_t>(4, 'a'));
    sysStorageClose(storage);
}

TEST_F(sysStorageTest, MissingFolder)
{
    auto* storage = new sysStorage();
    // Set directly, because setFolder() would create the folder.
    storage->folder = folder_;  // never created
    sysSaveItem it = item("x.sav", 8);
    EXPECT_EQ(runHere(storage, kSysStorageOpWrite, &it), kSysStorageNoFolderWrite);
    // A refused write must not create the folder as a side effect.
    EXPECT_FALSE(fs::exists(folder_));
    EXPECT_EQ(runHere(storage, kSysStorageOpList), kSysStorageNoFolderList);
    EXPECT_EQ(runHere(storage, kSysStorageOpRead, &it), kSysStorageFileError);
    EXPECT_EQ(runHere(storage, kSysStorageOpRemove, &it), kSysStorageDeleteError);
    EXPECT_FALSE(sysStorageHasFreeSpace(folder_, 1));
    EXPECT_EQ(runHere(storage, kSysStorageOpReserve, &it), kSysStorageNoSpace);

    // Once the folder exists, the item that was refused above is written unchanged.
    EXPECT_EQ(runHere(storage, kSysStorageOpCreateFolder), kSysStorageOk);
    EXPECT_TRUE(fs::is_directory(folder_));
    EXPECT_EQ(runHere(storage, kSysStorageOpWrite, &it), kSysStorageOk);
    sysStorageClose(storage);
}

TEST_F(sysStorageTest, NamesThatLeaveTheFolderAreRefused)
{
    auto* storage = new sysStorage();
    ASSERT_EQ(storage->setFolder(folder_), 0);
    writeRaw("good.sav", std::vector<char>(300, 'g'));
    // A real folder beside the save folder, which "../elsewhere" would reach if the remove below
    // followed it.
    fs::create_directory(root_ / "elsewhere");
    // Two dots are refused anywhere, even in "x..y", which would stay inside the folder. A single
    // leading dot is fine, as ".hidden" shows further down.
    for (const char* name : {"../escape.sav", "/tmp/escape.sav", "sub/x.sav", "..", ".", "",
                             "a\\b", "x..y", "../elsewhere"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sysStorageNameValid(name));
        sysSaveItem it = item(name, 4);
        EXPECT_EQ(runHere(storage, kSysStorageOpWrite, &it), kSysStorageFileError);
        EXPECT_EQ(runHere(storage, kSysStorageOpRead, &it), kSysStorageFileError);
        EXPECT_EQ(runHere(storage, kSysStorageOpRemove, &it), kSysStorageDeleteError);
    }
    // This is where "../escape.sav" would have landed, counted from root_/saves.
    EXPECT_FALSE(fs::exists(root_ / "escape.sav"));
    EXPECT_TRUE(fs::is_directory(root_ / "elsewhere"));
    EXPECT_TRUE(sysStorageNameValid("good.sav"));
    EXPECT_TRUE(sysStorageNameValid(".hidden"));
    sysStorageClose(storage);
}

TEST_F(sysStorageTest, DamagedFilesAreNotTrusted)
{
    auto* storage = new sysStorage();
    ASSERT_EQ(storage->setFolder(folder_), 0);
    // One byte short of a 40-byte save, and one byte too long.
    writeRaw("cut.sav", std::vector<char>(256 + 39, 'c'));
    writeRaw("long.sav", std::vector<char>(256 + 41, 'l'));
    // A header without a terminator.
    writeRaw("title.sav", std::vector<char>(256 + 2, 'T'));
    // Lists first, so that the reads below fail because of the size and not because the name is
    // unlisted.
    EXPECT_EQ(runHere(storage, kSysStorageOpList), kSysStorageOk);

    for (const char* name : {"cut.sav", "long.sav"}) {
        sysSaveItem it = item(name, 40, 9);
        std::vector<std::uint8_t> before = it.data;
        // The data must be exactly as long as the item's size: 39 and 41 bytes are both refused
        // for 40.
        EXPECT_EQ(runHere(storage, kSysStorageOpRead, &it), kSysStorageFileError) << name;
        EXPECT_EQ(it.data, before);  // left as it was
    }

    sysSaveItem titled = item("title.sav", 2);
    EXPECT_EQ(runHere(storage, kSysStorageOpRead, &titled), kSysStorageOk);
    // The header holds 128 UTF-16 units, all filled with 'T'. The read zeroes the last one, bytes
    // 254 and 255, so the title ends after 127.
    EXPECT_EQ(titled.title().size(), 127u);
    EXPECT_EQ(titled.header[254], 0);
    EXPECT_EQ(titled.header[255], 0);

    // An item whose buffer is smaller than its size is not written.
    sysSaveItem lying = item("lying.sav", 10);
    // Claims 1000 bytes while the buffer holds 10. Writing by size alone would read past the end
    // of the vector.
    lying.size = 1000;
    EXPECT_EQ(runHere(storage, kSysStorageOpWrite, &lying), kSysStorageFileError);
    EXPECT_FALSE(fs::exists(fs::path(folder_) / "lying.sav"));
    sysStorageClose(storage);
}

TEST_F(sysStorageTest, AFailedWriteKeepsThePreviousSave)
{
    auto* storage = new sysStorage();
    ASSERT_EQ(storage->setFolder(folder_), 0);
    sysSaveItem good = item("keep.sav", 200, 3);
    ASSERT_EQ(runHere(storage, kSysStorageOpWrite, &good), kSysStorageOk);

    // The disk "fills up" part-way through the next write.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ ends the process by default. When it is ignored, a write over the limit fails with
    // an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The new file
    // would need 256 + 5000 bytes and so stops part-way.
    tight.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    sysSaveItem big = item("keep.sav", 5000, 50);
    std::uint32_t error = runHere(storage, kSysStorageOpWrite, &big);
    // Restored before any check runs, because the limit covers the whole process, including test
    // output sent to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, kSysStorageFileError);

    EXPECT_EQ(runHere(storage, kSysStorageOpList), kSysStorageOk);
    EXPECT_EQ(namesOf(storage), (std::vector<std::string>{"keep.sav"}));
    // Counts the folder's entries directly, since a listing leaves temporary names out and would
    // hide a leftover.
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(folder_)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u);  // no temporary file left behind
    sysSaveItem back = item("keep.sav", 200);
    EXPECT_EQ(runHere(storage, kSysStorageOpRead, &back), kSysStorageOk);
    EXPECT_EQ(back.data, good.data);
    sysStorageClose(storage);
}

TEST_F(sysStorageTest, StepCodesAndFreeSpace)
{
    auto* storage = new sysStorage();
    ASSERT_EQ(storage->setFolder(folder_), 0);
    // Stored directly, past post(), to show that the step drops an unknown code and leaves the
    // object free again.
    storage->operation.store(99);
    sysStorageStep(storage);
    EXPECT_EQ(storage->operation.load(), kSysStorageOpNone);
    EXPECT_EQ(runHere(storage, kSysStorageOpIdle), kSysStorageOk);
    EXPECT_TRUE(storage->post(kSysStorageOpList));
    EXPECT_FALSE(storage->post(kSysStorageOpList));  // one pending operation at a time
    sysStorageStep(storage);

    EXPECT_TRUE(sysStorageHasFreeSpace(folder_, 1));
    // 2^62 bytes is 4 EiB, more than any disk under test offers.
    EXPECT_FALSE(sysStorageHasFreeSpace(folder_, std::uint64_t{1} << 62));
    sysSaveItem small = item("s.sav", 16);
    EXPECT_EQ(runHere(storage, kSysStorageOpReserve, &small), kSysStorageOk);
    sysStorageClose(storage);
}

// Reports its own destruction through a bool, which must outlive the storage object that owns it.
class Flagged : public sysStorageOwner {
public:
    explicit Flagged(bool* deleted) : deleted_(deleted) {}
    ~Flagged() override { *deleted_ = true; }

private:
    bool* deleted_;
};

TEST_F(sysStorageTest, WatcherShutdownClosesItsStorageObjects)
{
    bool deleted = false;
    sysStorage* storage = watched();
    storage->owner = std::make_unique<Flagged>(&deleted);
    sysSaveItem it = item("w.sav", 8);
    EXPECT_EQ(run(storage, kSysStorageOpWrite, &it), kSysStorageOk);
    EXPECT_EQ(sysTaskRegistry::count(), 1u);
    // This closes the storage along with its owner, so the test does not call sysStorageClose.
    // TearDown shuts down once more, which must work with no watcher running.
    sysStorageWatcherShutdown();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(sysTaskRegistry::count(), 0u);
    // Closing nothing more: a later remove does not bring the watcher back.
    sysStorageWatcherRemove(nullptr);
    EXPECT_EQ(sysTaskRegistry::count(), 0u);
}

// ---------------------------------------------------------------- option block

std::uint32_t gStatus = 0;
// The hooks are plain functions and cannot capture anything, so the values they supply and the
// counts they keep live here.
std::uint64_t gSeconds = 0;
int gDatabaseWrites = 0;
int gDatabaseReads = 0;
int gPagesApplied = 0;

bool statusClock(std::uint32_t* status, std::uint64_t* seconds)
{
    *status = gStatus;
    *seconds = gSeconds;
    return true;
}
// Marks the buffer it is given, so the test can see that the hook ran on the very block being
// saved.
void databaseWrite(std::uint8_t* data, std::size_t) { data[0x100] = 0xDB; ++gDatabaseWrites; }
void databaseRead(const std::uint8_t*, std::size_t) { ++gDatabaseReads; }
void pagesApply(const std::uint8_t*, std::size_t) { ++gPagesApplied; }

TEST(sysOptionBlock, SaveLoadAndMerge)
{
    sysOptionBlockHooks hooks;
    hooks.statusClock = &statusClock;
    hooks.databaseWrite = &databaseWrite;
    hooks.databaseRead = &databaseRead;
    hooks.pagesApply = &pagesApply;
    sysOptionBlockSetHooks(hooks);
    std::vector<std::uint8_t> zero(kSysOptionBlockSize, 0);
    // Brings the shared option data to a known zero state. The load runs the hooks too, so the
    // counters are reset only afterwards.
    sysOptionBlockLoad(zero.data(), zero.size());
    gDatabaseWrites = gDatabaseReads = gPagesApplied = 0;

    // Any other size is ignored.
    std::vector<std::uint8_t> wrong(kSysOptionBlockSize - 1, 0x55);
    sysOptionBlockSave(wrong.data(), wrong.size());
    sysOptionBlockLoad(wrong.data(), wrong.size());
    sysOptionBlockMerge(wrong.data(), wrong.size());
    EXPECT_EQ(wrong, std::vector<std::uint8_t>(kSysOptionBlockSize - 1, 0x55));
    EXPECT_EQ(sysOptionData()[0x100], 0);
    // The counters only go up, so a sum of 0 means that none of the three hooks ran.
    EXPECT_EQ(gDatabaseWrites + gDatabaseReads + gPagesApplied, 0);

    gStatus = 3;
    gSeconds = 42;
    std::vector<std::uint8_t> saved(kSysOptionBlockSize);
    std::int64_t before = sysTimeNow();
    sysOptionBlockSave(saved.data(), saved.size());
    EXPECT_GE(sysOptionTimeStamp(saved.data()), before);
    // The seconds from the clock hook are filed under its status: 42 under 3. Index 99 answers 0.
    EXPECT_EQ(sysOptionPlayTime(saved.data(), 3), 42u);
    EXPECT_EQ(sysOptionPlayTime(saved.data(), 99), 0u);
    EXPECT_EQ(saved[0x100], 0xDB);
    EXPECT_EQ(gDatabaseWrites, 1);

    // Merge takes the slot only.
    std::vector<std::uint8_t> other(kSysOptionBlockSize, 0x77);
    sysOptionBlockMerge(other.data(), other.size());
    // Checks the first and last byte of the slot and the neighbour on each side, so a copy that is
    // off by one shows up.
    EXPECT_EQ(sysOptionData()[kSysOptionOffMergeSlot], 0x77);
    EXPECT_EQ(sysOptionData()[kSysOptionOffMergeSlot + kSysOptionMergeSlotSize - 1], 0x77);
    EXPECT_EQ(sysOptionData()[kSysOptionOffMergeSlot + kSysOptionMergeSlotSize], 0);
    EXPECT_EQ(sysOptionData()[kSysOptionOffMergeSlot - 1], 0);

    sysOptionBlockLoad(other.data(), other.size());
    EXPECT_EQ(sysOptionData()[0x2000], 0x77);
    // Exactly 1 since the reset, so neither the save nor the merge ran the two loading hooks.
    EXPECT_EQ(gDatabaseReads, 1);
    EXPECT_EQ(gPagesApplied, 1);

    // The option data and hooks outlive the test. Hooks go first, so the final zero load does not
    // call them.
    sysOptionBlockSetHooks({});
    sysOptionBlockLoad(zero.data(), zero.size());
}

}  // namespace
