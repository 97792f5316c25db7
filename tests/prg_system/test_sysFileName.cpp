/*
 * Exercises the string, path, allocation and disc-registration helpers through their public
 * functions, with no file layer started. The conversion tests go from UTF-8 to UTF-16 and back,
 * and give back each returned string with sysAlignedFree. The path test works on a real temporary
 * directory that it removes at the end. The disc test puts a recording cache and a recording
 * observer in place of real ones, then calls the captured callbacks by hand, so its steps depend
 * on their order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "prg/system/file/sysFileName.h"

namespace {

TEST(sysFileName, StringConversions)
{
    char16_t* empty = sysToWideString("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    sysAlignedFree(empty);
    // Null and malformed UTF-8 both give null, while an empty string gives an allocated terminator
    // that must still be freed.
    EXPECT_EQ(sysToWideString(nullptr), nullptr);
    EXPECT_EQ(sysToWideString("\xff"), nullptr);

    // Nine UTF-8 bytes become six UTF-16 units: the accented letter takes two bytes and the euro
    // sign three, but one unit each.
    char16_t* wide = sysToWideString("Caf\xc3\xa9/\xe2\x82\xac");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 16, 0u);
    EXPECT_EQ(std::u16string(wide), u"Caf\u00e9/\u20ac");
    char* narrow = sysToNarrowString(wide);
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow, "Caf\xc3\xa9/\xe2\x82\xac");
    sysAlignedFree(wide);
    sysAlignedFree(narrow);
    // A low surrogate with no high surrogate before it is not a character, so the whole conversion
    // fails.
    const char16_t lone[] = {0xDC00, 0};
    EXPECT_EQ(sysToNarrowString(lone), nullptr);

    EXPECT_EQ(sysCompareWideNarrow(u"abc", "abc"), 0);
    EXPECT_EQ(sysCompareWideNarrow(u"abd", "abc"), 1);
    EXPECT_EQ(sysCompareWideNarrow(u"\u00e9", "\xc3\xa9"), 0);
    EXPECT_EQ(sysCompareWideNarrow(u"ab", "abc"), -1);
}

TEST(sysFileName, PackedCharacters)
{
    // The packed form holds the UTF-8 bytes with the first one highest: E2 82 AC is 0xE282AC and
    // decodes to U+20AC.
    struct Case {
        std::uint32_t packed;
        char16_t unit;
    } cases[] = {{0x41, u'A'}, {0xC3A9, u'\u00e9'}, {0xE282AC, u'\u20ac'}};
    for (const Case& c : cases) {
        EXPECT_EQ(sysToWideChar(c.packed), c.unit) << std::hex << c.packed;
        EXPECT_EQ(sysToNarrowChar(c.unit), c.packed) << std::hex << c.packed;
    }
    EXPECT_EQ(sysToWideChar(0xC300A9), u'\u00e9');  // zero bytes are skipped
    EXPECT_EQ(sysToWideChar(0), 0);
    EXPECT_EQ(sysToWideChar(0xC3), 0);            // an incomplete character
    EXPECT_EQ(sysToWideChar(0xF09F9880), 0);      // needs two units
    EXPECT_EQ(sysToWideChar(0x4142), 0);          // two characters
    EXPECT_EQ(sysToNarrowChar(0xD800), 0u);
}

TEST(sysFileName, PathsAndFileInformation)
{
    char* back = sysPathToBackslashes("./img/cv_0.img");
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back, ".\\img\\cv_0.img");
    sysAlignedFree(back);
    sysAlignedFree(nullptr);

    // mkdtemp overwrites the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/klv_sysfile_XXXXXX";
    std::string dir = ::mkdtemp(pattern);
    std::string file = dir + "/data.bin";
    // The temporary stream closes at the end of the statement, so all five bytes are written
    // before the stat.
    std::ofstream(file, std::ios::binary) << "12345";
    sysFileInfo info;
    ASSERT_TRUE(sysFileStat(file.c_str(), &info));
    EXPECT_EQ(info.size, 5u);
    EXPECT_TRUE(S_ISREG(info.mode));
    EXPECT_GT(info.modifyTime, 0);
    EXPECT_TRUE(sysFileExists(dir.c_str()));
    std::string backslashed = dir + "\\data.bin";
    EXPECT_TRUE(sysFileExists(backslashed.c_str()));
    EXPECT_FALSE(sysFileExists((dir + "/missing").c_str()));
    EXPECT_FALSE(sysFileExists(nullptr));
    (void)std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(sysFileName, Allocation)
{
    auto* zero = static_cast<std::uint8_t*>(sysAllocZeroArray(10, 3));
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(zero) % 16, 0u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(zero[i], 0);
    sysAlignedFree(zero);
    // (2^63 - 1) * 4 does not fit in a 64-bit size, and the answer must be null, not a block of
    // the wrapped size.
    EXPECT_EQ(sysAllocZeroArray(static_cast<std::size_t>(-1) / 2, 4), nullptr);
}

// Keeps duplicates and removes one match per call, so a directory added twice shows up in the
// entry list.
class FakeCache : public sysDirCacheTarget {
public:
    std::uint32_t add(const char* directory, bool recursive) override
    {
        entries.push_back(directory);
        lastRecursive = recursive;
        return 0;
    }
    std::uint32_t remove(const char* directory) override
    {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (*it == directory) {
                entries.erase(it);
                break;
            }
        }
        return 0;
    }
    std::vector<std::string> entries;
    // Starts true so that a false afterwards can only have come from add.
    bool lastRecursive = true;
};

std::vector<std::pair<void (*)(), void (*)()>> observerPairs;

bool addPair(void (*first)(), void (*second)())
{
    observerPairs.emplace_back(first, second);
    return true;
}

TEST(sysFileDisc, DataRootIsKeptOnceInTheCacheTable)
{
    FakeCache cache;
    sysFileDiscSetCacheTable(&cache);
    sysFileDiscSetObserver(&addPair);
    // Emptied before the first flag request, so the single pair counted below comes from the two
    // calls that follow.
    observerPairs.clear();

    std::uint8_t* flag = sysFileDiscFlagGet();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(*flag, 0);
    EXPECT_EQ(sysFileDiscFlagGet(), flag);
    ASSERT_EQ(observerPairs.size(), 1u);
    observerPairs[0].first();
    EXPECT_EQ(*flag, 1);

    sysFileDiscRenew();
    sysFileDiscRenew();
    EXPECT_EQ(cache.entries, std::vector<std::string>{"./img/"});
    EXPECT_FALSE(cache.lastRecursive);
    observerPairs[0].second();  // the observer's renewal
    EXPECT_EQ(cache.entries, std::vector<std::string>{"./img/"});
    sysFileDiscMount();
    EXPECT_EQ(cache.entries.size(), 1u);
    sysFileDiscUnmount();
    EXPECT_TRUE(cache.entries.empty());
    EXPECT_FALSE(sysFileDiscRegistered());
    sysFileDiscUnmount();
    EXPECT_TRUE(cache.entries.empty());

    sysFileDiscRelease();
    // The cache is local to this test, so the pointer to it must not outlive the test body.
    sysFileDiscSetCacheTable(nullptr);
    sysFileDiscSetObserver(nullptr);
}

}  // namespace
