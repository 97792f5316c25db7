#pragma once
// Writer of texture packs and of the scene scripts they carry in entry 0.
//
// Unpacked pack (little-endian): u32 entry count at 0, u32 offset of the
// entry table at 4, the table (12 bytes an entry: u32 data offset, 0 for
// none; u32 data size; u32 offset of the zero-terminated name), then the
// names and the data. Every entry's data starts at a multiple of 16, so a
// script's aligned operands line up with the block's own alignment. The
// file is that block inside a compressed block (klvCompressedBlockWriter.h).
//
// Script encoding: every instruction is a 32-bit opcode at a multiple of 4,
// followed by its operands: b a signed byte, s a signed 16-bit value at an
// even offset, w an unsigned 32-bit value and f a float at a multiple of 4,
// z a zero-terminated text. Offsets (jumps, switch tables) count from the
// start of the script.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace klvtools {

struct TexturePackEntry {
    std::string name;
    std::vector<std::uint8_t> data;
    // False: the entry has no data (data offset 0).
    bool hasData = true;
};

// The unpacked pack.
std::vector<std::uint8_t> writeTexturePack(const std::vector<TexturePackEntry>& entries);
// The pack as a file: the unpacked pack in a deflated compressed block.
std::vector<std::uint8_t> writeTexturePackFile(const std::vector<TexturePackEntry>& entries);

// Assembler of scene scripts, with named labels for jumps and switch tables.
class PackScript {
public:
    PackScript& op(std::uint32_t code);
    PackScript& b(std::int32_t v);
    PackScript& s(std::int32_t v);
    PackScript& w(std::uint32_t v);
    PackScript& f(float v);
    PackScript& z(const std::string& text);
    // A w operand holding the offset of a label (bound before or after).
    PackScript& to(const std::string& label);
    // Binds the label to the current offset, aligned to 4 (the next
    // instruction's start).
    PackScript& label(const std::string& name);
    // The offset of a bound label.
    std::uint32_t at(const std::string& name) const;
    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    // The script with every label filled in; throws std::logic_error for a
    // label used but never bound.
    std::vector<std::uint8_t> bytes() const;

private:
    void align(std::size_t n);
    std::vector<std::uint8_t> bytes_;
    std::map<std::string, std::uint32_t> labels_;
    std::vector<std::pair<std::uint32_t, std::string>> fixups_;
};

}  // namespace klvtools
