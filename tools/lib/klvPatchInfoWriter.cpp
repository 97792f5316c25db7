/*
 * Collects entries in memory and serialises them on request. content() measures everything first,
 * then fills the table and the path area side by side; write() wraps that content in a compressed
 * block, and save() puts the block on disk.
 */
#include "tools/lib/klvPatchInfoWriter.h"

#include <fstream>

#include "tools/lib/klvCompressedBlockWriter.h"

namespace klvtools {

namespace {

void putLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    // Shifting out the lowest byte first gives little-endian output whatever the host's byte
    // order.
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

void PatchInfoWriter::add(std::uint32_t languageKey, std::uint32_t fileId, const std::string& path)
{
    entries_.push_back(Entry{languageKey, fileId, path});
}

std::vector<std::uint8_t> PatchInfoWriter::content() const
{
    const std::size_t table = 8;
    // One entry with the path "a/b" puts the paths at 20 and makes the total 24, its zero byte
    // included.
    std::size_t pathsAt = table + 12 * entries_.size();
    std::size_t total = pathsAt;
    for (const Entry& e : entries_)
        total += e.path.size() + 1;
    std::vector<std::uint8_t> out(total, 0);
    putLe32(out, 0, static_cast<std::uint32_t>(entries_.size()));
    putLe32(out, 4, static_cast<std::uint32_t>(table));
    // Runs through the path area while the table is filled; each step must match the size() + 1
    // counted above, so that it ends exactly at total.
    std::size_t at = pathsAt;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        putLe32(out, table + 12 * i, e.languageKey);
        putLe32(out, table + 12 * i + 4, e.fileId);
        putLe32(out, table + 12 * i + 8, static_cast<std::uint32_t>(at));
        for (char c : e.path)
            out[at++] = static_cast<std::uint8_t>(c);
        out[at++] = 0;
    }
    return out;
}

std::vector<std::uint8_t> PatchInfoWriter::write(bool deflate) const
{
    return deflate ? compressedBlockDeflate(content()) : compressedBlockStored(content());
}

bool PatchInfoWriter::save(const std::string& path, bool deflate) const
{
    std::vector<std::uint8_t> bytes = write(deflate);
    // Binary mode keeps bytes that look like line ends from being translated on Windows; trunc
    // replaces an existing file.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace klvtools
