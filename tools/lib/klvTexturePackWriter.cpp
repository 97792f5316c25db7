/*
 * Builds a pack in one growing byte vector: zeroed header and table first, then names, then data,
 * with each table field patched once the offset it holds is known. The script assembler works
 * likewise: label operands go out as zero words noted as fixups, which bytes() resolves at the
 * end. A finished script enters a pack as the data of an entry.
 */
#include "tools/lib/klvTexturePackWriter.h"

#include <cstring>
#include <stdexcept>

#include "tools/lib/klvBytes.h"
#include "tools/lib/klvCompressedBlockWriter.h"

namespace klvtools {

namespace {

void padTo(std::vector<std::uint8_t>& out, std::size_t n)
{
    while (out.size() % n != 0)
        out.push_back(0);
}

}  // namespace

std::vector<std::uint8_t> writeTexturePack(const std::vector<TexturePackEntry>& entries)
{
    const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
    // Three entries make a 36-byte table, so the first name lands at 8 + 36 = 44.
    std::vector<std::uint8_t> out(8 + 12 * std::size_t(count), 0);
    put32(out, 0, count);
    put32(out, 4, 8);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t nameAt = out.size();
        out.insert(out.end(), entries[i].name.begin(), entries[i].name.end());
        out.push_back(0);
        put32(out, 8 + 12 * i + 8, static_cast<std::uint32_t>(nameAt));
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const TexturePackEntry& e = entries[i];
        // A skipped entry keeps offset and size 0 from the zero fill. Empty data with hasData set
        // still gets a real offset, with size 0.
        if (!e.hasData)
            continue;
        padTo(out, 16);
        put32(out, 8 + 12 * i, static_cast<std::uint32_t>(out.size()));
        put32(out, 8 + 12 * i + 4, static_cast<std::uint32_t>(e.data.size()));
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    padTo(out, 16);
    return out;
}

std::vector<std::uint8_t> writeTexturePackFile(const std::vector<TexturePackEntry>& entries)
{
    return compressedBlockDeflate(writeTexturePack(entries));
}

void PackScript::align(std::size_t n)
{
    while (bytes_.size() % n != 0)
        bytes_.push_back(0);
}

PackScript& PackScript::op(std::uint32_t code) { return w(code); }

PackScript& PackScript::b(std::int32_t v)
{
    bytes_.push_back(static_cast<std::uint8_t>(v));
    return *this;
}

PackScript& PackScript::s(std::int32_t v)
{
    // After a single b the size is 1, so a zero goes in and the value starts at 2.
    align(2);
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

PackScript& PackScript::w(std::uint32_t v)
{
    align(4);
    const std::size_t at = bytes_.size();
    bytes_.resize(at + 4);
    put32(bytes_, at, v);
    return *this;
}

PackScript& PackScript::f(float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    return w(u);
}

PackScript& PackScript::z(const std::string& text)
{
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    return *this;
}

PackScript& PackScript::to(const std::string& name)
{
    // Aligning before the offset is noted makes it the very place w writes to; the align inside w
    // then adds nothing.
    align(4);
    fixups_.emplace_back(static_cast<std::uint32_t>(bytes_.size()), name);
    return w(0);
}

PackScript& PackScript::label(const std::string& name)
{
    align(4);
    // Binding a name again replaces its offset, also for operands written earlier, since names are
    // looked up in bytes().
    labels_[name] = static_cast<std::uint32_t>(bytes_.size());
    return *this;
}

std::uint32_t PackScript::at(const std::string& name) const
{
    const auto it = labels_.find(name);
    if (it == labels_.end())
        throw std::logic_error("script label not bound: " + name);
    return it->second;
}

std::vector<std::uint8_t> PackScript::bytes() const
{
    // Patches a copy, so the script can grow further and be asked for again.
    std::vector<std::uint8_t> out = bytes_;
    for (const auto& [where, name] : fixups_)
        put32(out, where, at(name));
    return out;
}

}  // namespace klvtools
