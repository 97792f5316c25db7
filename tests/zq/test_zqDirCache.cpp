/*
 * Checks a table that caches folder listings, so that a lookup for a file is answered from its
 * entries. Paths are first brought to one form with a closing "/", and an entry covers either its
 * own folder or, if recursive, the folders below it too. The tests need the file system layer to
 * be set up, and one of them shuts it down on purpose.
 */
#include <gtest/gtest.h>

#include "support/klvTestTempDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "zq/zqCriModule.h"
#include "zq/zqDirCache.h"

namespace {

using klvtest::TempDir;

// Gives each test a fresh folder data with one file in it and one in its subfolder sub.
class zqDirCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::uint32_t flags = 0;
        // Has to come before the first add, which fails while the layer is shut down.
        zqCriSetupFileSystem(&flags);
        ::mkdir((dir / "data").c_str(), 0777);
        ::mkdir((dir / "data/sub").c_str(), 0777);
        std::ofstream(dir / "data/a.img") << "a";
        std::ofstream(dir / "data/sub/b.img") << "b";
    }
    TempDir dir;
};

TEST_F(zqDirCacheTest, FoldersAreCachedOnceAfterNormalising)
{
    zqDirCacheTable table;
    std::string data = dir / "data";
    EXPECT_EQ(table.add(data.c_str(), false), 0u);
    // With or without the closing "/" it is the same folder, so the second add succeeds without a
    // new entry.
    EXPECT_EQ(table.add((data + "/").c_str(), false), 0u);
    EXPECT_EQ(table.entryCount(), 1u);
    ASSERT_NE(table.entry(0), nullptr);
    EXPECT_EQ(table.entry(0)->directory, data + "/");
    // The length counts the added "/".
    EXPECT_EQ(table.entry(0)->length, data.size() + 1);
    EXPECT_EQ(table.entry(0)->recursive, 0);

    // Non-recursive: the subfolder gets its own entry.
    EXPECT_EQ(table.add((data + "/sub").c_str(), false), 0u);
    EXPECT_EQ(table.entryCount(), 2u);

    EXPECT_TRUE(table.contains((data + "/a.img").c_str()));
    // Either kind of slash may separate the steps of a path that is looked up.
    EXPECT_TRUE(table.contains((data + "\\sub\\b.img").c_str()));
    EXPECT_FALSE(table.contains((data + "/c.img").c_str()));
    EXPECT_EQ(table.remove((data + "/sub/").c_str()), 0u);
    EXPECT_EQ(table.entryCount(), 1u);
    EXPECT_FALSE(table.contains((data + "/sub/b.img").c_str()));
}

TEST_F(zqDirCacheTest, RecursiveEntriesCoverSubfolders)
{
    zqDirCacheTable table;
    std::string data = dir / "data";
    EXPECT_EQ(table.add(data.c_str(), true), 0u);
    // The recursive entry already covers sub, so this add has nothing to do and still reports
    // success.
    EXPECT_EQ(table.add((data + "/sub").c_str(), false), 0u);
    EXPECT_EQ(table.entryCount(), 1u);
    EXPECT_TRUE(table.contains((data + "/sub/b.img").c_str()));
    // Removing the subfolder removes the entry that covers it.
    EXPECT_EQ(table.remove((data + "/sub").c_str()), 0u);
    EXPECT_EQ(table.entryCount(), 0u);
    // Nothing covers the folder any more, and removing it is still no error.
    EXPECT_EQ(table.remove((data + "/sub").c_str()), 0u);
}

TEST_F(zqDirCacheTest, FullTableAndKitRefusalsFail)
{
    zqDirCacheTable table;
    for (int i = 0; i < 17; ++i) {
        std::string folder = dir / ("f" + std::to_string(i));
        ::mkdir(folder.c_str(), 0777);
        // The table has 16 places: i from 0 to 15 fits, and the 17th folder is refused with 1.
        EXPECT_EQ(table.add(folder.c_str(), false), i < 16 ? 0u : 1u) << i;
    }
    EXPECT_EQ(table.entryCount(), 16u);

    zqDirCacheTable other;
    // A folder that cannot be listed must not use up a place.
    EXPECT_EQ(other.add((dir / "missing").c_str(), false), 1u);
    EXPECT_EQ(other.entryCount(), 0u);
    zqCriShutdownFileSystem();
    EXPECT_EQ(other.add((dir / "data").c_str(), false), 1u);
    EXPECT_NE(pf::kitFsLastError().find("ADXFIC_Create"), std::string::npos);
    std::uint32_t flags = 0;
    // Brings the layer back after the shutdown above.
    zqCriSetupFileSystem(&flags);

    zqDirCacheTableBase base;
    // The base class accepts an add but keeps nothing, so the lookup that follows finds no file.
    EXPECT_EQ(base.add("x", true), 0u);
    EXPECT_FALSE(base.contains("x"));
    EXPECT_EQ(zqDirCacheTableGet(), zqDirCacheTableGet());
}

TEST(zqDirCacheForms, NormalAndKitForms)
{
    EXPECT_EQ(zqDirCacheTable::normalise("./img"), "./img/");
    EXPECT_EQ(zqDirCacheTable::normalise("./img/"), "./img/");
    // Even an empty path gets its closing "/".
    EXPECT_EQ(zqDirCacheTable::normalise(""), "/");
    EXPECT_EQ(zqDirCacheTable::kitForm("./img/"), ".\\img\\");
    zqDirCacheTable::Entry e;
    e.directory = "data/";
    e.recursive = 0;
    EXPECT_TRUE(zqDirCacheTable::covers(e, "data/"));
    EXPECT_FALSE(zqDirCacheTable::covers(e, "data/sub/"));
    // The text of the whole entry has to match from the start: dat/ is shorter than data/, and
    // datb/ below has the same length but another letter.
    EXPECT_FALSE(zqDirCacheTable::covers(e, "dat/"));
    e.recursive = 1;
    EXPECT_TRUE(zqDirCacheTable::covers(e, "data/sub/"));
    EXPECT_FALSE(zqDirCacheTable::covers(e, "datb/"));
}

}  // namespace
