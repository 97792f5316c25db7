#pragma once
// Software image: pixels kept in memory for the graphics code to read and
// write one pixel at a time.
#include <cstdint>
#include <vector>

class gpuSoftImage {
public:
    enum Kind : std::uint8_t {
        kPaletted8 = 0,  // 8 bits per pixel with a 1024-byte palette
        kRgb1555 = 1,    // 16 bits per pixel, 1-5-5-5
        kRgb24 = 2,      // 24 bits per pixel
        kArgb32 = 3,     // 32 bits per pixel
    };

    // Kind from the bit depth: 16 -> 1-5-5-5, 24 -> 24-bit, 32 -> 32-bit,
    // anything else 8-bit paletted.
    gpuSoftImage(int bitsPerPixel, std::uint16_t width, std::uint16_t height, bool palette);
    virtual ~gpuSoftImage();  // gives the unique id back

    gpuSoftImage(const gpuSoftImage&) = delete;
    gpuSoftImage& operator=(const gpuSoftImage&) = delete;

    // Colour bytes are blue, green, red, alpha. Kinds without accessors of
    // their own, and pixels outside the image, read as four zero bytes and
    // ignore writes.
    virtual void getPixel(std::uint8_t out[4], int x, int y) const;
    virtual void setPixel(int x, int y, const std::uint8_t in[4]);

    static int bytesPerPixel(Kind kind);

    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> palette;
    std::uint16_t width = 0;  // also the row stride in pixels
    std::uint16_t height = 0;
    Kind kind = kPaletted8;
    std::uint32_t uniqueId = 0;

protected:
    std::uint8_t* pixelAt(int x, int y);
    const std::uint8_t* pixelAt(int x, int y) const;
};

// A 24-bit image of the given size with its own unique id; the pixels are
// copied from `source` (width * height * 3 bytes) when it is given.
gpuSoftImage* gpuSoftImageCreate24(std::uint16_t width, std::uint16_t height, const std::uint8_t* source);
