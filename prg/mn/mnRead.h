#pragma once
// Little-endian reads of menu data files with their bounds: `has` answers
// whether a range lies inside the data (64-bit sums, so no offset or count
// can wrap), and the reads are only used on ranges that passed it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class mnRead {
public:
    mnRead(const std::uint8_t* data, std::size_t size) : d_(data), n_(data ? size : 0) {}

    bool has(std::uint64_t at, std::uint64_t length) const { return at <= n_ && length <= n_ - at; }
    std::uint8_t u8(std::uint64_t at) const { return d_[at]; }
    std::uint16_t u16(std::uint64_t at) const { return std::uint16_t(d_[at] | (d_[at + 1] << 8)); }
    std::int16_t s16(std::uint64_t at) const { return std::int16_t(u16(at)); }
    std::uint32_t u32(std::uint64_t at) const
    {
        return std::uint32_t(d_[at]) | (std::uint32_t(d_[at + 1]) << 8) | (std::uint32_t(d_[at + 2]) << 16) |
               (std::uint32_t(d_[at + 3]) << 24);
    }
    float f32(std::uint64_t at) const
    {
        const std::uint32_t bits = u32(at);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // A NUL-terminated string starting inside the data and ending before
    // its end.
    bool str(std::uint64_t at, std::string* out) const
    {
        if (at >= n_)
            return false;
        const void* end = std::memchr(d_ + at, 0, n_ - at);
        if (end == nullptr)
            return false;
        out->assign(reinterpret_cast<const char*>(d_ + at),
                    static_cast<const std::uint8_t*>(end) - (d_ + at));
        return true;
    }
    const std::uint8_t* at(std::uint64_t offset) const { return d_ + offset; }
    std::size_t size() const { return n_; }

private:
    const std::uint8_t* d_;
    std::size_t n_;
};
