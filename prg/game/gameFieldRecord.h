#pragma once
// A snapshot record over values that live in several places: every value
// is named once (where it is and how wide), and the record saves them in
// the order named, little-endian, one after the other with no gaps; its
// packed image gives each value its own 4-byte big-endian cell (a byte in
// the cell's first byte, a 16-bit value high byte first in the first two,
// a 32-bit value or float whole). Loads are tolerant: a shorter image
// changes only the values it covers, a longer one is cut. A value that is
// not a variable of the match (what another subsystem holds for it) is
// named by the two functions that read it and give it back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/game/gameSnapshot.h"

class gameFieldRecord : public snapshotBase {
public:
    std::uint32_t size() const override { return size_; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return 4 * static_cast<std::uint32_t>(fields_.size()); }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // Forgets every value (a new match names them again).
    void clearFields();
    void add(std::uint8_t& v) { put(&v, 1); }
    void add(std::int8_t& v) { put(&v, 1); }
    void add(std::uint16_t& v) { put(&v, 2); }
    void add(std::int16_t& v) { put(&v, 2); }
    void add(std::uint32_t& v) { put(&v, 4); }
    void add(std::int32_t& v) { put(&v, 4); }
    void add(float& v) { put(&v, 4); }
    template <typename T, std::size_t N>
    void add(T (&values)[N])
    {
        for (T& v : values)
            add(v);
    }
    // A 32-bit value read at save and handed to `give` at load.
    void add(std::uint32_t (*read)(), void (*give)(std::uint32_t));
    std::uint32_t fieldCount() const { return static_cast<std::uint32_t>(fields_.size()); }
    // Run after a restore has loaded every record (none: nothing).
    void (*afterRestore)() = nullptr;
    void onRestored() override
    {
        if (afterRestore != nullptr)
            afterRestore();
    }

protected:
    void takeImage(const std::uint8_t* image) override;

private:
    struct Field {
        void* at;
        std::uint8_t width;  // 1, 2 or 4
        std::uint32_t (*read)() = nullptr;  // with give: a value held elsewhere
        void (*give)(std::uint32_t) = nullptr;
    };
    void put(void* at, std::uint8_t width);
    std::vector<Field> fields_;
    std::uint32_t size_ = 0;
};
