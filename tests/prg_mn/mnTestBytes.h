#pragma once
// Hand-laid bytes for the menu format tests: little-endian stores into a
// buffer that grows as needed.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace mntest {

using Bytes = std::vector<std::uint8_t>;

inline void at16(Bytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2, 0);
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

inline void at32(Bytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

inline void atStr(Bytes& b, std::size_t at, const std::string& s)
{
    if (b.size() < at + s.size() + 1)
        b.resize(at + s.size() + 1, 0);
    std::memcpy(b.data() + at, s.data(), s.size());
    b[at + s.size()] = 0;
}

}  // namespace mntest
