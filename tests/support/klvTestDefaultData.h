#pragma once
// The default data set the build made (the data builder's archives below
// KLV_DEFAULT_IMG_REL, relative to the test program's folder). Tests read it from there instead of generating it again:
// an archive is read once per test program, and a test that needs one in
// its own "img/" folder gets a copy.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

#include "prg/system/file/sysFileId.h"

namespace klvtest {

using Bytes = std::vector<std::uint8_t>;

inline std::string defaultImgFolder()
{
    static const std::string folder = [] {
        std::error_code e;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", e);
        return e ? std::string(KLV_DEFAULT_IMG_REL) : (self.parent_path() / KLV_DEFAULT_IMG_REL).string();
    }();
    return folder;
}

// The whole archive file (empty when it cannot be read).
inline const Bytes& defaultArchive(const std::string& name)
{
    static std::map<std::string, Bytes> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::ifstream in(defaultImgFolder() + "/" + name, std::ios::binary);
        Bytes bytes;
        if (in)
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        it = cache.emplace(name, std::move(bytes)).first;
    }
    return it->second;
}

// Copies a built archive to `to` (by default "img/<name>" below the working
// folder). False when the built one is missing or the copy fails.
inline bool copyDefaultArchive(const std::string& name, const std::string& to = {})
{
    std::error_code e;
    const std::filesystem::path target = to.empty() ? "img/" + name : to;
    std::filesystem::copy_file(defaultImgFolder() + "/" + name, target,
                               std::filesystem::copy_options::overwrite_existing, e);
    return !e;
}

// The built archives a match reads as it is set up, copied to "img/": the
// motion catalogue (cv_0) and the models (cv_1, the ball's model data among
// them).
inline bool copyMatchArchives()
{
    return copyDefaultArchive("cv_0.img") && copyDefaultArchive("cv_1.img");
}

// Entry `index` of an archive image as it is stored (checked against the
// image's size; empty when out of range).
inline Bytes archiveEntry(const Bytes& image, std::uint32_t index)
{
    auto u32 = [&image](std::size_t at) {
        return std::uint32_t(image[at]) | std::uint32_t(image[at + 1]) << 8 | std::uint32_t(image[at + 2]) << 16 |
               std::uint32_t(image[at + 3]) << 24;
    };
    if (image.size() < 8 || std::memcmp(image.data(), "AFS", 4) != 0 || index >= u32(4))
        return {};
    const std::size_t field = 8 + std::size_t(index) * 8;
    if (field + 8 > image.size())
        return {};
    const std::uint64_t offset = u32(field), size = u32(field + 4);
    if (offset + size > image.size())
        return {};
    return Bytes(image.begin() + std::ptrdiff_t(offset), image.begin() + std::ptrdiff_t(offset + size));
}

// A compressed block unpacked (empty when it does not unpack): a 16-byte
// header {2 bytes, method (0 stored, 1 zlib), 5 bytes, packed size,
// unpacked size}, then the data.
inline Bytes unpacked(const Bytes& block)
{
    if (block.size() < 16)
        return {};
    auto u32 = [&block](std::size_t at) {
        return std::uint32_t(block[at]) | std::uint32_t(block[at + 1]) << 8 | std::uint32_t(block[at + 2]) << 16 |
               std::uint32_t(block[at + 3]) << 24;
    };
    const std::uint32_t packed = u32(8), size = u32(12);
    if (packed > block.size() - 16)
        return {};
    if (block[2] == 0)
        return Bytes(block.begin() + 16, block.begin() + 16 + std::ptrdiff_t(packed));
    if (block[2] != 1)
        return {};
    Bytes out(size);
    uLongf produced = size;
    if (uncompress(out.data(), &produced, block.data() + 16, packed) != Z_OK || produced != size)
        return {};
    return out;
}

// A file of the built data set by its id, unpacked (empty when missing).
inline Bytes defaultFile(sysFileId id)
{
    const std::uint32_t kind = sysFileIdKind(id);
    if (kind >= sysFileKindCount)
        return {};
    std::string name = sysFileKindBaseNames[kind];
    if (sysFileKindPerLanguage(kind))
        name += std::string("_") + sysFileLanguageLetters[0];
    name += sysFileImageExtension;
    return unpacked(archiveEntry(defaultArchive(name), sysFileIdIndex(id)));
}

}  // namespace klvtest
