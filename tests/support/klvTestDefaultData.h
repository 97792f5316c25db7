#pragma once
// The default data set the build made (the data builder's archives below
// KLV_DEFAULT_IMG). Tests read it from there instead of generating it again:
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

#include "prg/system/file/sysCompress.h"
#include "prg/system/file/sysFileName.h"

namespace klvtest {

using Bytes = std::vector<std::uint8_t>;

inline std::string defaultImgFolder() { return KLV_DEFAULT_IMG; }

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

// A compressed block unpacked (empty when it does not unpack).
inline Bytes unpacked(const Bytes& block)
{
    std::uint32_t size = 0;
    void* data = sysCompressUnpack(block.data(), block.size(), &size);
    if (data == nullptr)
        return {};
    const auto* p = static_cast<const std::uint8_t*>(data);
    Bytes out(p, p + size);
    sysAlignedFree(data);
    return out;
}

}  // namespace klvtest
