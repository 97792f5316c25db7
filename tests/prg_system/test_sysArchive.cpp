/*
 * Checks how archive images are named, found, opened and read through the file layer, and how the
 * memory registry owns its blocks. Tests built on FileLayer write their archives under "img/"
 * first and call start() afterwards, because the archives are opened there. Most then read ids
 * with load(), which drives a Probe request to its end. The stored payloads spell out kind,
 * language and index, so a matching read also proves which archive and entry the data came from.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileName.h"
#include "test_sysFileFixture.h"
#include "zq/zqDirCache.h"
#include "zq/zqFileSystem.h"

using namespace sysfiletest;
using klvtest::eventually;

namespace {

// Takes ownership of the text: it is copied and then freed, so a caller has nothing left to
// release. Null becomes "(null)", which lets a missing name be compared like any other string.
std::string takeText(char* text)
{
    std::string s = text ? text : "(null)";
    sysAlignedFree(text);
    return s;
}

// Reads an id to the end; the data, or "(failed)".
std::vector<std::uint8_t> load(sysFileId id)
{
    // The fixed texts keep a request that did not start, a wait that ran out and a failed read
    // apart in the test output. The result is a copy, since the probe releases its buffer when it
    // goes out of scope.
    Probe p;
    if (!p.setup(id) || !p.startRead())
        return bytesOf("(not started)");
    if (!eventually([&] { return isDone(p); }))
        return bytesOf("(not done)");
    return p.failed() ? bytesOf("(failed)") : p.got;
}

}  // namespace

TEST(sysArchiveNames, ImageNamesByKindAndLanguage)
{
    struct Case {
        std::uint32_t kind, language;
        const char* name;
    } cases[] = {
        {0, 0, "cv_0.img"}, {1, 5, "cs.img"},     {2, 1, "rv_f.img"}, {3, 0, "rs_e.img"},
        {4, 0, "cv_1.img"}, {2, 10, "rv_q.img"},  {3, 6, "rs_k.img"}, {5, 0, "(null)"},
        {2, 11, "(null)"},  {0xFFFFFFFF, 0, "(null)"},
    };
    // The language picks the letter for kinds 2 and 3 (1 gives "f", 10 gives "q"), while kind 1
    // yields "cs.img" even with language 5. Kind 5 and language 11 lie just past the named ones
    // and give null.
    for (const Case& c : cases)
        EXPECT_EQ(takeText(sysFileImageName(c.kind, c.language)), c.name) << c.kind << "/" << c.language;

    static_assert(sysFileIdKind(sysFileIdDbPlayerAi) == 4 && sysFileIdIndex(sysFileIdDbPlayerAi) == 0x16);
    // The kind fills the top byte and the index the low 24 bits. Index 0x1234567 needs 25 bits, so
    // its top bit is cut off, leaving 0x234567, and cannot spill into the kind.
    static_assert(sysFileIdMake(2, 0x1234567) == 0x02234567);
}

using sysArchiveTest = FileLayer;

TEST_F(sysArchiveTest, ArchivesAreFoundBelowImgAndMissingKindsHaveNone)
{
    writeArchive(0, "cv_0.img", 2);
    writeArchive(2, "rv_e.img", 2, "e");
    writeArchive(3, "rs_f.img", 2, "f");  // not the language in force
    // The name is right but the content is not, so kind 1 covers a refused file, while kind 4
    // covers one that does not exist.
    ASSERT_TRUE(writeFile("img/cs.img", bytesOf("not an archive", 200)));
    start();

    sysFileImageDirectory* dir = sysFileImageDirectoryGet();
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(dir->rows[0].searchFolders, std::vector<std::string>{"./img/"});
    EXPECT_EQ(dir->rows[0].imageFiles, std::vector<std::string>{"./img/cv_0.img"});
    EXPECT_EQ(dir->rows[2].imageFiles, std::vector<std::string>{"./img/rv_e.img"});
    EXPECT_TRUE(dir->rows[3].imageFiles.empty());
    EXPECT_TRUE(dir->rows[4].imageFiles.empty());
    EXPECT_EQ(takeText(sysFileFindImage(0, "cv_0.img")), "./img/cv_0.img");
    EXPECT_EQ(takeText(sysFileFindImage(0, "none.img")), "(null)");

    EXPECT_TRUE(sysFileArchiveExists(0));
    EXPECT_FALSE(sysFileArchiveExists(1));  // refused: not an AFS file
    EXPECT_TRUE(sysFileArchiveExists(2));
    EXPECT_FALSE(sysFileArchiveExists(3));
    EXPECT_FALSE(sysFileArchiveExists(4));

    EXPECT_EQ(load(sysFileIdMake(0, 2)), payloadFor(0, 2));
    EXPECT_EQ(load(sysFileIdMake(3, 1)), bytesOf("(failed)"));
}

TEST_F(sysArchiveTest, ShutdownTakesTheDataRootOutOfTheDirectoryCache)
{
    writeArchive(0, "cv_0.img", 2);
    zqDirCacheTable* cache = zqDirCacheTableGet();
    auto cached = [&] {
        for (std::uint32_t i = 0; i < zqDirCacheTable::kSlots; ++i)
            if (cache->entry(i) && cache->entry(i)->directory == "./img/")
                return true;
        return false;
    };
    ASSERT_FALSE(cached());
    // Counting before start() lets the last check notice any extra entry left behind, not just the
    // one for this folder.
    const std::uint32_t before = cache->entryCount();
    start();  // opening the archives already mounts "./img/"
    EXPECT_TRUE(cached());
    sysFileShutdown(sysFileControlPeek());
    EXPECT_FALSE(cached());
    EXPECT_EQ(cache->entryCount(), before);
}

TEST_F(sysArchiveTest, LanguageSelectionReopensTheLanguageArchive)
{
    writeArchive(2, "rv_e.img", 2, "e");
    writeArchive(2, "rv_f.img", 2, "f");
    writeArchive(3, "rs_e.img", 1, "e");
    start();
    EXPECT_EQ(sysFileLanguageIndex(2), 0u);
    EXPECT_EQ(load(sysFileIdMake(2, 1)), payloadFor(2, 1, "e"));

    sysFileSelectImages(2, 1);
    EXPECT_EQ(sysFileLanguageIndex(2), 1u);
    EXPECT_EQ(sysFileImageDirectoryGet()->rows[2].imageFiles,
              std::vector<std::string>{"./img/rv_f.img"});
    // Both archives hold an entry 1, and only the language letter in the payload shows that the
    // old archive is no longer the one being read.
    EXPECT_EQ(load(sysFileIdMake(2, 1)), payloadFor(2, 1, "f"));
    EXPECT_EQ(load(sysFileIdMake(3, 1)), payloadFor(3, 1, "e"));  // kind 3 keeps its own

    // The same language again: the recorded file is opened once more.
    sysFileSelectImages(2, 1);
    EXPECT_TRUE(sysFileArchiveExists(2));

    // A language without an archive leaves the kind without one.
    sysFileSelectImages(2, 5);
    EXPECT_FALSE(sysFileArchiveExists(2));
    EXPECT_EQ(load(sysFileIdMake(2, 1)), bytesOf("(failed)"));
}

TEST_F(sysArchiveTest, EntriesComeFromTheNameDirectoryOrAnyIndexWithoutOne)
{
    {
        // With a name directory only named indices have entries.
        klvtools::AfsArchiveBuilder builder;
        builder.addFile("a.bin", klvtools::compressedBlockStored(bytesOf("named")));
        // This data takes index 2 and is really in the archive, yet reading it must fail because
        // the name directory does not list it.
        builder.addUnnamed(klvtools::compressedBlockStored(bytesOf("unnamed")));
        ASSERT_TRUE(builder.save("img/cv_0.img"));
    }
    {
        // Entry 0 shorter than 4 bytes: no directory, every index is there.
        klvtools::AfsWriter writer;
        writer.add({1, 2});
        writer.add(klvtools::compressedBlockDeflate(bytesOf("plain one", 30)));
        writer.add(klvtools::compressedBlockStored(bytesOf("plain two", 300)));
        ASSERT_TRUE(writer.save("img/cs.img"));
    }
    start();
    EXPECT_EQ(load(sysFileIdMake(0, 1)), bytesOf("named"));
    EXPECT_EQ(load(sysFileIdMake(0, 2)), bytesOf("(failed)"));
    EXPECT_EQ(load(sysFileIdMake(1, 1)), bytesOf("plain one", 30));
    EXPECT_EQ(load(sysFileIdMake(1, 2)), bytesOf("plain two", 300));
    EXPECT_EQ(load(sysFileIdMake(1, 3)), bytesOf("(failed)"));

    zqFile* entry = sysFileArchiveEntry(1, 2);
    ASSERT_NE(entry, nullptr);
    // The block is a 16-byte header plus 9 characters stored 300 times, 2716 bytes in all. size()
    // gives the larger 4096, so only exactSize() tells where the data ends.
    EXPECT_EQ(entry->exactSize(), 16u + 9 * 300);
    EXPECT_EQ(entry->size(), 4096u);
    // The entry is handed over to the caller, who has to delete it.
    delete entry;
    EXPECT_EQ(sysFileArchiveEntry(1, 3), nullptr);
    EXPECT_EQ(sysFileArchiveEntry(9, 1), nullptr);
}

TEST(sysArchiveMemory, RegistryOwnsReplacesAndClearsItsBlocks)
{
    sysFileMemoryRegistry registry;
    auto block = [](std::uint8_t fill) {
        auto* p = static_cast<std::uint8_t*>(sysAlignedAlloc(8));
        std::memset(p, fill, 8);
        return p;
    };
    registry.add(0x04000001, block(1), 8);
    registry.add(0x00000005, block(2), 8);
    // The block still has 8 bytes; passing 4 shows that the registry keeps the size it was told,
    // and makes the replacement visible in both size and content.
    registry.add(0x04000001, block(3), 4);  // replaces (and frees) the first
    const sysFileMemoryEntry* e = registry.find(0x04000001);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->size, 4u);
    EXPECT_EQ(e->data[0], 3);
    EXPECT_EQ(registry.find(0x04000002), nullptr);
    registry.clear();
    EXPECT_EQ(registry.find(0x00000005), nullptr);
    registry.add(0x7, block(4), 8);  // the destructor frees what is left
}
