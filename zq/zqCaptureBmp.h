#pragma once
// Screen captures as 24-bit BMP files: a 14-byte file header, a 40-byte
// information header and the pixel rows bottom row first, three bytes per
// pixel in the order B, G, R, each row padded with zeros to a multiple of
// four bytes (as every BMP reader expects, widths such as 1366 included).
#include <cstdint>

enum : std::int32_t {
    kZqCaptureWritten = 0,
    kZqCaptureNoFile = 1,     // the file cannot be opened
    kZqCaptureNoStream = 2,   // no write stream
    kZqCaptureNoMemory = 3,   // the file image cannot be made (too large, or no memory)
    kZqCaptureBadInput = 4,   // no pixels, a size below 1 or a row pitch below width x 4
    kZqCaptureWriteFailed = 5,
};

// The bytes of one file row: width x 3 rounded up to a multiple of 4.
std::uint32_t zqCaptureBmpRowBytes(std::int32_t width);

// Writes the capture of `width` x `height` source pixels (4 bytes each,
// rows `rowPitch` bytes apart, top row first) to the file. The bytes taken
// from each source pixel follow the device format code: 16 and 18 take
// bytes 0, 1, 2; 20 and 22 bytes 2, 1, 0; 110 bytes 3, 2, 1; any other
// format writes black pixels (and needs no pixels).
std::int32_t zqCaptureWriteBmp(const char* device, const char* path, const std::uint8_t* pixels,
                               std::int32_t width, std::int32_t height, std::int32_t rowPitch,
                               std::int32_t format);
