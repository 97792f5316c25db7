/*
 * Drives the pf file functions on real files inside a temporary folder made afresh for each test.
 * Results are checked from outside, with plain streams, lstat and symlink, so a mistake in one pf
 * call is not hidden by another. The calls report success through their return value and the
 * reason for a failure through lastFileError, which the tests read right after the failing call.
 * The refusal cases also check that the contents on disk were left alone.
 */
#include <gtest/gtest.h>

#include "support/klvTestTempDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "platform/pfFile.h"

namespace {

using klvtest::TempDir;

using klvtest::writeText;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string
// as well, so use exists() where the difference matters.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// lstat looks at the name itself and does not follow links, so a symbolic link counts as existing
// even when its target is gone.
bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

TEST(pfFile, BackslashesReachTheDiskAsSlashes)
{
    TempDir dir;
    ::mkdir((dir / "sub").c_str(), 0777);
    writeText(dir / "sub/a.txt", "abc");
    // Mixes the folder's own slashes with backslashes, as one path.
    std::string engine = dir.path + "\\sub\\a.txt";
    EXPECT_EQ(pf::nativePath(engine.c_str()), dir / "sub/a.txt");
    pf::FileId f = pf::fileOpen(engine.c_str(), pf::kFileAccessRead, pf::kFileShareRead,
                                pf::FileCreation::OpenExisting);
    ASSERT_NE(f, pf::kInvalidFile);
    char buffer[8] = {};
    std::uint32_t done = 0;
    // Asking for 8 bytes of a 3-byte file is a success with a short count, not an error.
    EXPECT_TRUE(pf::fileRead(f, buffer, sizeof buffer, &done));
    EXPECT_EQ(done, 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_TRUE(pf::fileClose(f));
}

TEST(pfFile, OpenModesCreateTruncateAndKeep)
{
    TempDir dir;
    std::string p = dir / "f.bin";
    // Missing file: opening an existing one fails with "not found".
    EXPECT_EQ(pf::fileOpen(p.c_str(), pf::kFileAccessRead, pf::kFileShareRead,
                           pf::FileCreation::OpenExisting),
              pf::kInvalidFile);
    EXPECT_EQ(pf::lastFileError(), pf::kFileErrorNotFound);

    writeText(p, "0123456789");
    pf::FileId keep = pf::fileOpen(p.c_str(), pf::kFileAccessWrite, pf::kFileShareNone,
                                   pf::FileCreation::OpenAlways);
    ASSERT_NE(keep, pf::kInvalidFile);
    // Seeded with a value the seek cannot give, so the 2 below must have been written by the call.
    std::uint64_t at = 99;
    EXPECT_TRUE(pf::fileSeek(keep, 2, pf::kSeekBegin, &at));
    EXPECT_EQ(at, 2u);
    std::uint32_t done = 0;
    // OpenAlways kept the ten bytes, and the write replaces two of them at offset 2. The size
    // therefore stays 10 and "23" becomes "xy".
    EXPECT_TRUE(pf::fileWrite(keep, "xy", 2, &done));
    EXPECT_EQ(done, 2u);
    std::uint64_t size = 0;
    EXPECT_TRUE(pf::fileSize(keep, &size));
    EXPECT_EQ(size, 10u);
    pf::fileClose(keep);
    EXPECT_EQ(readText(p), "01xy456789");

    // CreateAlways on an existing file empties it at the open itself; nothing is written before
    // the close.
    pf::FileId trunc = pf::fileOpen(p.c_str(), pf::kFileAccessWrite, pf::kFileShareNone,
                                    pf::FileCreation::CreateAlways);
    ASSERT_NE(trunc, pf::kInvalidFile);
    pf::fileClose(trunc);
    EXPECT_EQ(readText(p), "");
}

TEST(pfFile, WritersAndOtherOpensExcludeEachOther)
{
    TempDir dir;
    std::string p = dir / "shared.bin";
    writeText(p, "data");
    pf::FileId r1 = pf::fileOpen(p.c_str(), pf::kFileAccessRead, pf::kFileShareRead,
                                 pf::FileCreation::OpenExisting);
    pf::FileId r2 = pf::fileOpen(p.c_str(), pf::kFileAccessRead, pf::kFileShareRead,
                                 pf::FileCreation::OpenExisting);
    ASSERT_NE(r1, pf::kInvalidFile);
    ASSERT_NE(r2, pf::kInvalidFile);  // readers share
    // A writer is refused while readers are open, and a refused truncating
    // open leaves the contents alone.
    EXPECT_EQ(pf::fileOpen(p.c_str(), pf::kFileAccessWrite, pf::kFileShareNone,
                           pf::FileCreation::CreateAlways),
              pf::kInvalidFile);
    EXPECT_EQ(pf::lastFileError(), pf::kFileErrorSharing);
    // The sharing check has to come before the truncation, or the refused open would already have
    // emptied the file.
    EXPECT_EQ(readText(p), "data");
    pf::fileClose(r1);
    pf::fileClose(r2);

    // Works now that both readers are closed, and keeps the file because of OpenAlways. While this
    // writer is open, the reader below is refused.
    pf::FileId w = pf::fileOpen(p.c_str(), pf::kFileAccessWrite, pf::kFileShareNone,
                                pf::FileCreation::OpenAlways);
    ASSERT_NE(w, pf::kInvalidFile);
    EXPECT_EQ(pf::fileOpen(p.c_str(), pf::kFileAccessRead, pf::kFileShareRead,
                           pf::FileCreation::OpenExisting),
              pf::kInvalidFile);
    // Size-only opens take no part in sharing.
    pf::FileId q = pf::fileOpen(p.c_str(), pf::kFileAccessNone, pf::kFileShareRead,
                                pf::FileCreation::OpenExisting);
    EXPECT_NE(q, pf::kInvalidFile);
    pf::fileClose(q);
    pf::fileClose(w);
}

TEST(pfFile, ReadOnlyFilesRefuseWritersAndRemoval)
{
    TempDir dir;
    std::string p = dir / "ro.txt";
    writeText(p, "keep");
    std::uint32_t attributes = 0;
    ASSERT_TRUE(pf::fileGetAttributes(p.c_str(), &attributes));
    // Only the read-only bit is tested, since other attribute bits may be set as well.
    EXPECT_EQ(attributes & pf::kFileAttrReadOnly, 0u);
    ASSERT_TRUE(pf::fileSetAttributes(p.c_str(), pf::kFileAttrReadOnly));
    ASSERT_TRUE(pf::fileGetAttributes(p.c_str(), &attributes));
    EXPECT_NE(attributes & pf::kFileAttrReadOnly, 0u);

    // The refusal must come before the truncation that CreateAlways asks for; the text is checked
    // below.
    EXPECT_EQ(pf::fileOpen(p.c_str(), pf::kFileAccessWrite, pf::kFileShareNone,
                           pf::FileCreation::CreateAlways),
              pf::kInvalidFile);
    EXPECT_EQ(pf::lastFileError(), pf::kFileErrorAccessDenied);
    // On POSIX systems removing a name depends on the folder's permissions, not the file's. The
    // delete therefore has to look at the read-only attribute itself.
    EXPECT_FALSE(pf::fileDelete(p.c_str()));
    EXPECT_EQ(readText(p), "keep");

    // Clearing the attribute makes the same delete succeed, so the attribute was what stopped it.
    ASSERT_TRUE(pf::fileSetAttributes(p.c_str(), 0));
    EXPECT_TRUE(pf::fileDelete(p.c_str()));
    EXPECT_FALSE(exists(p));
}

TEST(pfFile, InfoOfFilesAndFolders)
{
    TempDir dir;
    writeText(dir / "five", "12345");
    writeText(dir / ".hidden", "");
    pf::FileInfo info;
    ASSERT_TRUE(pf::fileGetInfo((dir / "five").c_str(), &info));
    EXPECT_EQ(info.size, 5u);
    EXPECT_EQ(info.attributes & pf::kFileAttrDirectory, 0u);
    // The constant is 1970 in Windows file time, which counts steps of 100 nanoseconds from 1601.
    // A time left in Unix seconds would fall far below it.
    EXPECT_GT(info.lastWriteTime, 116444736000000000ull);  // after 1970
    ASSERT_TRUE(pf::fileGetInfo(dir.path.c_str(), &info));
    EXPECT_NE(info.attributes & pf::kFileAttrDirectory, 0u);
    // No attribute was set on this file: the leading dot of its name is what makes it hidden.
    ASSERT_TRUE(pf::fileGetInfo((dir / ".hidden").c_str(), &info));
    EXPECT_NE(info.attributes & pf::kFileAttrHidden, 0u);
    EXPECT_FALSE(pf::fileGetInfo((dir / "missing").c_str(), &info));
    EXPECT_EQ(pf::lastFileError(), pf::kFileErrorNotFound);
}

TEST(pfFile, DeleteMoveAndFolders)
{
    TempDir dir;
    EXPECT_TRUE(pf::directoryCreate((dir / "d").c_str()));
    // A second creation is an error, not a silent success.
    EXPECT_FALSE(pf::directoryCreate((dir / "d").c_str()));
    EXPECT_EQ(pf::lastFileError(), pf::kFileErrorExists);
    EXPECT_FALSE(pf::fileDelete((dir / "d").c_str()));  // folders are not files

    writeText(dir / "a", "A");
    writeText(dir / "b", "B");
    // POSIX rename would replace the target, so the move has to refuse an existing name itself.
    EXPECT_FALSE(pf::fileMove((dir / "a").c_str(), (dir / "b").c_str()));  // no replacing
    EXPECT_EQ(readText(dir / "b"), "B");
    EXPECT_TRUE(pf::fileMove((dir / "a").c_str(), (dir / "c").c_str()));
    EXPECT_FALSE(exists(dir / "a"));
    EXPECT_EQ(readText(dir / "c"), "A");

    // One file inside is enough to make the plain directoryRemove fail; removing contents is left
    // to directoryRemoveTree.
    writeText(dir / "d/x", "");
    EXPECT_FALSE(pf::directoryRemove((dir / "d").c_str()));
    EXPECT_EQ(pf::lastFileError(), pf::kFileErrorNotEmpty);
}

TEST(pfFile, RemoveTreeNeverFollowsSymbolicLinks)
{
    TempDir dir;
    ASSERT_TRUE(pf::directoryCreate((dir / "outside").c_str()));
    writeText(dir / "outside/precious", "keep me");
    ASSERT_TRUE(pf::directoryCreate((dir / "tree").c_str()));
    ASSERT_TRUE(pf::directoryCreate((dir / "tree/sub").c_str()));
    writeText(dir / "tree/sub/file", "x");
    // One link leads to a folder, deep in the tree, and one to a file near its top. Both must be
    // removed as links, with their targets untouched.
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "tree/sub/link").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "outside/precious").c_str(), (dir / "tree/filelink").c_str()), 0);

    EXPECT_TRUE(pf::directoryRemoveTree((dir / "tree").c_str()));
    // The tree can only be gone if the links in it were removed too.
    EXPECT_FALSE(exists(dir / "tree"));
    EXPECT_EQ(readText(dir / "outside/precious"), "keep me");

    // A link given as the tree itself is not walked either.
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "alias").c_str()), 0);
    EXPECT_FALSE(pf::directoryRemoveTree((dir / "alias").c_str()));
    EXPECT_EQ(readText(dir / "outside/precious"), "keep me");

    // Nor through a trailing separator or a last "." / "..", which make the
    // system resolve the link behind the last name.
    for (const char* tail : {"alias/", "alias//", "alias\\", "alias/.", "alias/..", "alias/./"}) {
        // All the tails name the link or something reached through it. The backslash form is
        // included because paths are turned to slashes first.
        EXPECT_FALSE(pf::directoryRemoveTree((dir / tail).c_str())) << tail;
        EXPECT_EQ(readText(dir / "outside/precious"), "keep me") << tail;
    }
    // The refusals left the link itself in place as well.
    EXPECT_TRUE(exists(dir / "alias"));

    // A real folder named with a trailing separator is still removed.
    ASSERT_TRUE(pf::directoryCreate((dir / "plain").c_str()));
    writeText(dir / "plain/f", "x");
    EXPECT_TRUE(pf::directoryRemoveTree((dir / "plain/").c_str()));
    EXPECT_FALSE(exists(dir / "plain"));
}

TEST(pfFile, RemoveTreeStopsAtAReadOnlyFile)
{
    TempDir dir;
    ASSERT_TRUE(pf::directoryCreate((dir / "t").c_str()));
    writeText(dir / "t/locked", "L");
    ASSERT_TRUE(pf::fileSetAttributes((dir / "t/locked").c_str(), pf::kFileAttrReadOnly));
    EXPECT_FALSE(pf::directoryRemoveTree((dir / "t").c_str()));
    // The locked file stops the removal, so the folder around it stays too.
    EXPECT_TRUE(exists(dir / "t"));
    EXPECT_EQ(readText(dir / "t/locked"), "L");
}

TEST(pfFile, ListingSkipsDotEntries)
{
    TempDir dir;
    writeText(dir / "a", "1");
    writeText(dir / "b", "22");
    ASSERT_TRUE(pf::directoryCreate((dir / "c").c_str()));
    pf::FindData data;
    pf::FindHandle* find = pf::findFirst(dir.path.c_str(), &data);
    ASSERT_NE(find, nullptr);
    // findFirst already delivers the first entry, so its name goes in before the loop; starting
    // with findNext would lose it.
    std::set<std::string> names{data.name};
    while (pf::findNext(find, &data))
        names.insert(data.name);
    // Tells a listing that ran to its end from one that broke off. It is read before findClose so
    // that no other call comes between.
    EXPECT_EQ(pf::lastFileError(), pf::kFileErrorNoMoreFiles);
    EXPECT_TRUE(pf::findClose(find));
    // A set is compared because the file system gives entries in no fixed order.
    EXPECT_EQ(names, (std::set<std::string>{"a", "b", "c"}));

    ASSERT_TRUE(pf::directoryCreate((dir / "empty").c_str()));
    // With "." and ".." skipped, an empty folder has no first entry. The null handle means there
    // is nothing to close.
    EXPECT_EQ(pf::findFirst((dir / "empty").c_str(), &data), nullptr);
    EXPECT_EQ(pf::lastFileError(), pf::kFileErrorNoMoreFiles);
}

TEST(pfFile, TextConversions)
{
    std::string narrow;
    std::u16string wide;
    // The four characters take 1, 2, 3 and 4 bytes in UTF-8. The last one is a surrogate pair in
    // UTF-16, so both directions have to treat two units as one character.
    EXPECT_TRUE(pf::utf16ToUtf8(u"a\u00e9\u20ac\U0001F600", &narrow));
    EXPECT_EQ(narrow, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_TRUE(pf::utf8ToUtf16(narrow.c_str(), &wide));
    EXPECT_EQ(wide, u"a\u00e9\u20ac\U0001F600");
    // A high surrogate followed by an ordinary letter has no partner and stands for no character.
    const char16_t lone[] = {0xD800, 'x', 0};
    EXPECT_FALSE(pf::utf16ToUtf8(lone, &narrow));
    // In order: a lead byte with its second byte missing, an overlong form of zero, a byte that
    // UTF-8 does not use, and a surrogate encoded as if it were a character.
    for (const char* bad : {"\xc3", "\xc0\x80", "\xff", "\xed\xa0\x80"})
        EXPECT_FALSE(pf::utf8ToUtf16(bad, &wide)) << bad;
}

}  // namespace
