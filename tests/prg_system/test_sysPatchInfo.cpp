/*
 * Checks the table that redirects file ids to loose files below img, first alone and then through
 * the running file layer. The table tests build contents with PatchInfoWriter and install them
 * into a local table, so a lookup needs no file. The loader tests put the contents in
 * img/pinfo.img and step the loader until it fills the shared table, which request setup consults.
 * A redirect therefore reaches just the requests set up after the loader has finished.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "prg/system/file/sysFileName.h"
#include "test_sysFileFixture.h"
#include "tools/lib/klvPatchInfoWriter.h"

using namespace sysfiletest;
using klvtest::eventually;

namespace {

constexpr std::uint32_t kAny = klvtools::PatchInfoWriter::kAnyLanguage;

// The table gets a raw buffer from sysAlignedAlloc, not the vector's memory. Nothing here frees
// that buffer, whether install accepts or refuses the content.
bool installContent(sysFilePatchTable& table, const std::vector<std::uint8_t>& content)
{
    auto* copy = static_cast<std::uint8_t*>(sysAlignedAlloc(content.size()));
    std::memcpy(copy, content.data(), content.size());
    return table.install(copy, static_cast<std::uint32_t>(content.size()));
}

std::string redirectOf(sysFilePatchTable& table, sysFileId id)
{
    std::string path;
    return table.find(id, &path) ? path : "(none)";
}

// Calls the load step once per "frame" until it is done; the number of
// calls, or -1 when it never finished.
int runLoader()
{
    // Counting starts at 1 and includes the finishing call, so a loader with nothing to read gives
    // 1. The sleeps make the limit at least two seconds of waiting for the background read.
    for (int calls = 1; calls <= 2000; ++calls) {
        if (sysFilePatchLoadStep(sysFilePatchTableGet()))
            return calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

}  // namespace

// The check goes by whole path components: "./img/../settings.dat" climbs out and is refused,
// while in "./img/..a.bin" the dots merely begin a file name. Backslashes count as separators, a
// doubled slash is accepted, and a path that ends in a slash names no file.
TEST(sysPatchInfoPaths, OnlyPathsBelowImgAreAllowed)
{
    struct Case {
        const char* path;
        bool allowed;
    } cases[] = {
        {"./img/patch/a.bin", true},
        {"img/a.bin", true},
        {".\\img\\patch\\a.bin", true},
        {"./img/sub//a.bin", true},
        {"./img/..a.bin", true},
        {"/etc/passwd", false},
        {"../img/a.bin", false},
        {"./img/../settings.dat", false},
        {"./img/sub/../../x", false},
        {".\\img\\..\\x", false},
        {"./img/", false},
        {"./img/sub/", false},
        {"./imgx/a.bin", false},
        {"C:/img/a.bin", false},
        {"./img/C:a.bin", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sysFilePatchPathAllowed(c.path), c.allowed) << (c.path ? c.path : "null");
}

using sysPatchInfoTest = FileLayer;

TEST_F(sysPatchInfoTest, LookupsFollowKindsLanguagesAndTableOrder)
{
    start();  // for the language indices of kinds 2 and 3
    klvtools::PatchInfoWriter w;
    w.add(kAny, sysFileIdMake(1, 5), "./img/p/one.bin");
    w.add(kAny, sysFileIdMake(1, 5), "./img/p/second.bin");  // the first wins
    w.add(3, sysFileIdMake(2, 7), "./img/p/rv3.bin");
    w.add(kAny, sysFileIdMake(2, 8), "./img/p/never.bin");   // kind 2 needs a language
    w.add(2, sysFileIdMake(0, 9), "./img/p/never2.bin");     // kind 0 needs the any key
    w.add(kAny, sysFileIdMake(4, 1), "../outside.bin");      // refused on its own
    w.add(kAny, sysFileIdMake(4, 2), "/etc/passwd");
    w.add(kAny, sysFileIdMake(4, 3), "./img/p/four.bin");
    sysFilePatchTable table;
    // Install succeeds although two paths lie outside img. Such entries are dropped one by one, so
    // (4, 3), added after them, must still be found.
    ASSERT_TRUE(installContent(table, w.content()));

    EXPECT_EQ(redirectOf(table, sysFileIdMake(1, 5)), "./img/p/one.bin");
    EXPECT_EQ(redirectOf(table, sysFileIdMake(1, 6)), "(none)");
    EXPECT_EQ(redirectOf(table, sysFileIdMake(2, 7)), "(none)");  // language 0
    // The table is not installed again. The language is compared at lookup, so the entry stored
    // under key 3 starts to match once kind 2 is switched from 0 to 3.
    sysFileSelectImages(2, 3);
    EXPECT_EQ(redirectOf(table, sysFileIdMake(2, 7)), "./img/p/rv3.bin");
    EXPECT_EQ(redirectOf(table, sysFileIdMake(3, 7)), "(none)");  // kind 3 has its own
    EXPECT_EQ(redirectOf(table, sysFileIdMake(2, 8)), "(none)");
    EXPECT_EQ(redirectOf(table, sysFileIdMake(0, 9)), "(none)");
    EXPECT_EQ(redirectOf(table, sysFileIdMake(4, 1)), "(none)");
    EXPECT_EQ(redirectOf(table, sysFileIdMake(4, 2)), "(none)");
    EXPECT_EQ(redirectOf(table, sysFileIdMake(4, 3)), "./img/p/four.bin");
    EXPECT_EQ(redirectOf(table, 0x05000005), "(none)");

    // No entries: nothing is redirected.
    sysFilePatchTable empty;
    ASSERT_TRUE(installContent(empty, klvtools::PatchInfoWriter().content()));
    EXPECT_EQ(redirectOf(empty, sysFileIdMake(1, 5)), "(none)");
}

TEST_F(sysPatchInfoTest, DamagedContentIsRefusedWhole)
{
    std::vector<std::uint8_t> good;
    {
        klvtools::PatchInfoWriter w;
        w.add(kAny, sysFileIdMake(1, 5), "./img/p/one.bin");
        good = w.content();
    }
    // Overwrites four bytes at an offset of a copy of the good content, lowest byte first: 5000 is
    // 0x1388 and becomes 88 13 00 00. The good content itself stays intact for the next case.
    auto withWord = [&](std::size_t at, std::uint32_t v) {
        std::vector<std::uint8_t> c = good;
        for (int i = 0; i < 4; ++i)
            c[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        return c;
    };
    // The content ends with the path's closing zero. Without it, a reader looking for the end of
    // the string would run past the buffer.
    std::vector<std::uint8_t> unterminated = good;
    unterminated.pop_back();
    // The large values aim at 32-bit overflow. A count of 0x40000000 times any entry size
    // divisible by four wraps to 0, and 0xFFFFFFF0 plus 16 wraps to 0 too, so a bounds check done
    // in 32 bits would let both through.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> content;
    } cases[] = {
        {"shorter than its header", {1, 0, 0}},
        {"count past the end", withWord(0, 2)},
        {"huge count", withWord(0, 0x40000000)},
        {"table past the end", withWord(4, 0xFFFFFFF0u)},
        {"path offset past the end", withWord(16, 5000)},
        {"path without its end", unterminated},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, so that an earlier install cannot influence the lookup.
        // Unlike a bad path, which costs one entry, damaged structure must leave nothing loaded.
        sysFilePatchTable table;
        EXPECT_FALSE(installContent(table, c.content)) << c.what;
        EXPECT_FALSE(table.loaded()) << c.what;
        EXPECT_EQ(redirectOf(table, sysFileIdMake(1, 5)), "(none)") << c.what;
    }
}

TEST_F(sysPatchInfoTest, TheLoaderRedirectsRequestsToLooseFiles)
{
    writeArchive(1, "cs.img", 3);
    ASSERT_EQ(::mkdir("img/p", 0755), 0);
    // The loose file is a compressed block, like the data the layer normally reads. The bytes
    // compared below are the unpacked ones.
    ASSERT_TRUE(writeFile("img/p/two.bin", klvtools::compressedBlockDeflate(bytesOf("patched", 40))));
    klvtools::PatchInfoWriter w;
    w.add(kAny, sysFileIdMake(1, 2), "./img/p/two.bin");
    w.add(kAny, sysFileIdMake(1, 3), "./img/../outside.bin");
    ASSERT_TRUE(w.save("img/pinfo.img"));
    start();

    // Set up before the patch information arrives: not redirected.
    Probe before;
    // The source is chosen in setup. This request keeps the archive, while the same id set up
    // after the loader has finished gets the loose file.
    ASSERT_TRUE(before.setup(sysFileIdMake(1, 2)));
    EXPECT_EQ(before.source, sysFileRequest::kSourceArchive);

    int calls = runLoader();
    ASSERT_GT(calls, 1);  // the read takes at least one more step
    EXPECT_TRUE(sysFilePatchTableGet()->loaded());
    // The finished loader must not leave its own read request behind in the shared table.
    EXPECT_EQ(sysFilePatchTableGet()->request, nullptr);

    Probe p;
    ASSERT_TRUE(p.setup(sysFileIdMake(1, 2)));
    EXPECT_EQ(p.source, sysFileRequest::kSourceNamed);
    ASSERT_NE(p.name, nullptr);
    EXPECT_STREQ(p.name, "./img/p/two.bin");
    ASSERT_TRUE(p.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(p); }));
    EXPECT_EQ(p.got, bytesOf("patched", 40));

    // A refused entry behaves as if it were absent: the request falls back to the archive and
    // still delivers that file's payload.
    Probe refused;
    ASSERT_TRUE(refused.setup(sysFileIdMake(1, 3)));
    EXPECT_EQ(refused.source, sysFileRequest::kSourceArchive);
    ASSERT_TRUE(refused.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(refused); }));
    EXPECT_EQ(refused.got, payloadFor(1, 3));
}

TEST_F(sysPatchInfoTest, AMissingOrDamagedFileEndsTheLoaderWithoutRedirects)
{
    writeArchive(1, "cs.img", 2);
    start();
    EXPECT_EQ(runLoader(), 1);  // no file: done at the first step
    EXPECT_FALSE(sysFilePatchTableGet()->loaded());
    Probe p;
    ASSERT_TRUE(p.setup(sysFileIdMake(1, 2)));
    EXPECT_EQ(p.source, sysFileRequest::kSourceArchive);

    // A pinfo.img that is no compressed block: the load fails once and the
    // loader still ends.
    ASSERT_TRUE(writeFile("img/pinfo.img", bytesOf("garbage", 10)));
    // Any positive count will do here, because runLoader reports a loader that never ends as -1.
    int calls = runLoader();
    EXPECT_GT(calls, 0);
    EXPECT_FALSE(sysFilePatchTableGet()->loaded());
}
