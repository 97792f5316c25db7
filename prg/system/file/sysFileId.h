#pragma once
// File ids and the names of the data archives. A file id is 32 bits: the
// archive kind in the top byte, the entry index of the kind's archive below.
//
// This header is shared by the game and the data builder (tools/), so that
// both name the archives and their entries the same way; it holds constants
// and constexpr helpers only.
#include <cstdint>

using sysFileId = std::uint32_t;

// Archive kinds. Kinds 2 and 3 exist once per language.
constexpr std::uint32_t sysFileKindCv0 = 0;       // "cv_0.img"
constexpr std::uint32_t sysFileKindCs = 1;        // "cs.img"
constexpr std::uint32_t sysFileKindRv = 2;        // "rv_<letter>.img"
constexpr std::uint32_t sysFileKindRs = 3;        // "rs_<letter>.img", the sound archive
constexpr std::uint32_t sysFileKindCv1 = 4;       // "cv_1.img"
constexpr std::uint32_t sysFileKindCount = 5;

constexpr std::uint32_t sysFileIndexMask = 0x00FFFFFFu;

constexpr std::uint32_t sysFileIdKind(sysFileId id) { return id >> 24; }
constexpr std::uint32_t sysFileIdIndex(sysFileId id) { return id & sysFileIndexMask; }
constexpr sysFileId sysFileIdMake(std::uint32_t kind, std::uint32_t index)
{
    return (kind << 24) | (index & sysFileIndexMask);
}

// Base names of the archives by kind.
constexpr const char* sysFileKindBaseNames[sysFileKindCount] = {"cv_0", "cs", "rv", "rs", "cv_1"};
constexpr bool sysFileKindPerLanguage(std::uint32_t kind)
{
    return kind == sysFileKindRv || kind == sysFileKindRs;
}
constexpr const char* sysFileImageExtension = ".img";

// Language letters by language index.
constexpr std::uint32_t sysFileLanguageCount = 11;
constexpr const char* sysFileLanguageLetters[sysFileLanguageCount] = {
    "e", "f", "g", "i", "s", "j", "k", "c", "u", "p", "q"};

// Language key of a patch entry that applies to a shared kind.
constexpr std::uint32_t sysFilePatchAnyLanguage = 0xFFFFFFFFu;

// Every archive entry is read in whole sectors of this size.
constexpr std::uint32_t sysFileSectorSize = 2048;
