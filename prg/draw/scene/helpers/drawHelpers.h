#pragma once
// Small helpers other parts of the game use: a text turned into a newly
// made wide (16-bit) string, a holder of a program-wide unique id, a
// converter of a 256 x 256 picture of 1-5-5-5 texels into a 32-bit picture,
// and the render-state presets the screen-space picture objects run before
// and after they draw.
#include <cstddef>
#include <cstdint>
#include <vector>

class gpuImage;

// The text converted in the current locale into UTF-16 code units with a
// terminator; null when the locale cannot convert it (nothing stays
// allocated). Released with strWideFree.
char16_t* strToWideAlloc(const char* text);
void strWideFree(char16_t* text);

// Takes an id from the unique-id table (given back with zqFreeUniqueId).
struct zqUniqueIdHolder {
    zqUniqueIdHolder();
    std::int32_t id;
};

class gpuPicture1555 {
public:
    static constexpr std::uint32_t kSide = 256;
    static constexpr std::size_t kTexelBytes = std::size_t(kSide) * kSide * 4;
    // The source: a kind byte, then from its fourth byte on 65,536 32-bit
    // little-endian texel words. A source too short for them leaves every
    // texel 0.
    gpuPicture1555(const std::uint8_t* source, std::size_t size);
    virtual ~gpuPicture1555() = default;

    // Each texel through the target's writer: the 5-bit channels shifted
    // by three (31 gives 248), alpha 255 with bit 15 and 0 without.
    void convertTo(gpuImage& target) const;

    std::uint8_t kind = 0;
    // Low 16 bits used: bits 0-4 blue, 5-9 green, 10-14 red, 15 alpha.
    std::vector<std::uint32_t> texels;
};

// Before a flat screen picture draws: no depth test or writes, blend mode 0
// with blending on, no alpha test, no shaders, stage 0 clamped and linearly
// filtered.
void gpuOverlayPreDraw();
// After it: depth test and writes on, blending and alpha testing off, each
// group sent again at the next draw.
void gpuOverlayPostDraw();
