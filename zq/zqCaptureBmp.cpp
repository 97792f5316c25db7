/*
 * Builds a whole 24-bit BMP image in one zero-filled block and sends it to a file device with a
 * single transfer. The arguments are checked first, then the file and its write stream are opened,
 * and only then is the block allocated, so a failed allocation has to close and release the
 * stream. The source bytes for blue, green and red come from an order chosen by the format code; a
 * code without one leaves the pixel area zero, which is black. Nothing is kept between calls.
 */
#include "zq/zqCaptureBmp.h"

#include <cstring>
#include <memory>
#include <new>

#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"

namespace {

constexpr std::uint32_t kHeaderBytes = 54;

// BMP fields are little-endian. Storing byte by byte makes the result independent of the
// processor's byte order: 24 is stored as 0x18, 0x00.
void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// The source byte for B, G and R of a format; false for a format whose
// pixels are written black.
bool channels(std::int32_t format, int out[3])
{
    switch (format) {
    case 16:
    case 18:
        out[0] = 0, out[1] = 1, out[2] = 2;
        return true;
    case 20:
    case 22:
        out[0] = 2, out[1] = 1, out[2] = 0;
        return true;
    case 110:
        out[0] = 3, out[1] = 2, out[2] = 1;
        return true;
    default:
        return false;
    }
}

}  // namespace

std::uint32_t zqCaptureBmpRowBytes(std::int32_t width)
{
    if (width <= 0)
        return 0;
    // 1366 pixels take 4098 bytes; adding 3 and clearing the low two bits gives 4100.
    return (std::uint32_t(width) * 3u + 3u) & ~3u;
}

std::int32_t zqCaptureWriteBmp(const char* device, const char* path, const std::uint8_t* pixels,
                               std::int32_t width, std::int32_t height, std::int32_t rowPitch,
                               std::int32_t format)
{
    int order[3];
    const bool converted = channels(format, order);
    // Without a conversion the pixels are never read, so pointer and pitch matter only for the
    // known formats. The 64-bit product keeps width x 4 from overflowing.
    if (width <= 0 || height <= 0 || (converted && (pixels == nullptr || rowPitch < 0 ||
                                                   std::int64_t(rowPitch) < std::int64_t(width) * 4)))
        return kZqCaptureBadInput;
    const std::uint64_t rowBytes = zqCaptureBmpRowBytes(width);
    const std::uint64_t imageBytes = rowBytes * std::uint64_t(height);
    // The header's size fields are 32-bit.
    if (imageBytes + kHeaderBytes > 0xFFFFFFFFull)
        return kZqCaptureNoMemory;

    zqFileObject* object = zqFileOpen(device, path);
    if (object == nullptr)
        return kZqCaptureNoFile;
    zqFileStream* stream = object->openWrite();
    object->release();
    if (stream == nullptr)
        return kZqCaptureNoStream;

    const std::size_t total = std::size_t(imageBytes + kHeaderBytes);
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[total]);
    if (!block) {
        stream->close();
        stream->release();
        return kZqCaptureNoMemory;
    }
    std::uint8_t* b = block.get();
    std::memset(b, 0, total);
    b[0] = 0x42;
    b[1] = 0x4D;
    put32(b + 2, std::uint32_t(total));
    put32(b + 10, kHeaderBytes);
    put32(b + 14, 40);
    put32(b + 18, std::uint32_t(width));
    // A positive height tells readers that the rows run bottom up, so it must agree with the row
    // order of the loop below.
    put32(b + 22, std::uint32_t(height));
    put16(b + 26, 1);
    put16(b + 28, 24);
    put32(b + 34, std::uint32_t(imageBytes));
    if (converted)
        for (std::int32_t y = 0; y < height; ++y) {
            // File row 0 is the last source row: at height 3, y = 0, 1, 2 reads rows 2, 1, 0.
            // Stepping by rowPitch skips whatever follows the pixels of a row.
            const std::uint8_t* src = pixels + std::size_t(height - 1 - y) * std::size_t(rowPitch);
            std::uint8_t* dst = b + kHeaderBytes + std::size_t(y) * rowBytes;
            for (std::int32_t x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    dst[3 * x + c] = src[4 * x + order[c]];
        }
    std::uint32_t done = 0;
    const std::uint32_t answer = stream->transfer(b, std::uint32_t(total), &done);
    // The close comes even after a failed transfer, and its own answer counts towards success, as
    // does a short byte count.
    const std::uint32_t closed = stream->close();
    stream->release();
    return answer == zqFileResultOk && closed == zqFileResultOk && done == total ? kZqCaptureWritten
                                                                                 : kZqCaptureWriteFailed;
}
