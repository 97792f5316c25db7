// Screen captures as BMP files: the headers, the row order, the byte order
// by device format, the row padding and the refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/klvTestTempDir.h"
#include "zq/zqCaptureBmp.h"
#include "zq/zqFileDevice.h"
#include "zq/zqLocalFileDevice.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps a local file provider registered as "CAPT" for as long as the object lives. The name is
// removed before the provider is deleted, so the registry at no time holds a dangling pointer.
struct CaptureDevice {
    CaptureDevice() : provider(zqLocalFileDeviceCreate()) { zqFileDeviceRegister("CAPT", provider); }
    ~CaptureDevice()
    {
        zqFileDeviceUnregister("CAPT");
        delete provider;
    }
    zqFileDeviceProvider* provider;
};

// A file that cannot be opened gives an empty result rather than an error, so callers check the
// size before indexing.
Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Builds the value byte by byte, so it does not depend on the host's byte order. The widening
// comes before the shifts, as a byte promoted to int could overflow when shifted by 24.
std::uint32_t le32(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

}  // namespace

TEST(CaptureBmp, TwoByTwoBottomRowFirstAndPadded)
{
    klvtest::TempDir dir;
    CaptureDevice device;
    // Top row: pixels (1,2,3,4) (5,6,7,8); bottom row (9,10,11,12) (13,14,15,16).
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const std::string path = dir.path + "/a.bmp";
    ASSERT_EQ(zqCaptureWriteBmp("CAPT", path.c_str(), pixels.data(), 2, 2, 8, 16), kZqCaptureWritten);
    const Bytes f = readFile(path);
    // A row of 2 x 3 = 6 bytes takes 8 in the file: 54 + 2 x 8.
    ASSERT_EQ(f.size(), 70u);
    EXPECT_EQ(f[0], 0x42);
    EXPECT_EQ(f[1], 0x4D);
    EXPECT_EQ(le32(f, 2), 70u);
    // The pixels start after a 14-byte file header and the 40-byte info header whose size is read
    // next.
    EXPECT_EQ(le32(f, 10), 54u);
    EXPECT_EQ(le32(f, 14), 40u);
    EXPECT_EQ(le32(f, 18), 2u);
    EXPECT_EQ(le32(f, 22), 2u);
    EXPECT_EQ(f[26] | f[27] << 8, 1);
    EXPECT_EQ(f[28] | f[29] << 8, 24);
    EXPECT_EQ(le32(f, 30), 0u);
    // The image size counts the padded rows alone, 2 x 8, without the headers.
    EXPECT_EQ(le32(f, 34), 16u);
    const Bytes rows(f.begin() + 54, f.end());
    EXPECT_EQ(rows, (Bytes{9, 10, 11, 13, 14, 15, 0, 0, 1, 2, 3, 5, 6, 7, 0, 0}));
}

TEST(CaptureBmp, ByteOrderByFormat)
{
    klvtest::TempDir dir;
    CaptureDevice device;
    const Bytes pixel = {0x11, 0x22, 0x33, 0x44};
    // Four distinct bytes show which are taken and in what order: 18 keeps the first three, 20 and
    // 22 reverse them, and 110 takes the last three backwards. Format 21 comes out black.
    struct Case {
        std::int32_t format;
        Bytes expected;
    } cases[] = {{18, {0x11, 0x22, 0x33}}, {20, {0x33, 0x22, 0x11}}, {22, {0x33, 0x22, 0x11}},
                 {110, {0x44, 0x33, 0x22}}, {21, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string path = dir.path + "/f" + std::to_string(c.format) + ".bmp";
        ASSERT_EQ(zqCaptureWriteBmp("CAPT", path.c_str(), pixel.data(), 1, 1, 4, c.format), kZqCaptureWritten);
        const Bytes f = readFile(path);
        ASSERT_EQ(f.size(), 58u);  // 3 bytes padded to 4
        EXPECT_EQ(Bytes(f.begin() + 54, f.begin() + 57), c.expected);
        EXPECT_EQ(f[57], 0);
    }
    // An unlisted format needs no pixels: a valid black picture.
    const std::string black = dir.path + "/black.bmp";
    // Three pixels take 9 bytes, padded to 12.
    EXPECT_EQ(zqCaptureWriteBmp("CAPT", black.c_str(), nullptr, 3, 1, 0, 7), kZqCaptureWritten);
    EXPECT_EQ(readFile(black).size(), 54u + 12u);
}

TEST(CaptureBmp, WideScreenRowsAndRefusals)
{
    EXPECT_EQ(zqCaptureBmpRowBytes(1366), 4100u);  // 4098 rounded up
    EXPECT_EQ(zqCaptureBmpRowBytes(1280), 3840u);
    EXPECT_EQ(zqCaptureBmpRowBytes(1), 4u);
    EXPECT_EQ(zqCaptureBmpRowBytes(0), 0u);

    klvtest::TempDir dir;
    CaptureDevice device;
    const Bytes pixels(16, 0);
    const std::string path = dir.path + "/r.bmp";
    // Null pixels are refused here because format 16 has to read them. The next call fails because
    // a pitch of 4 is shorter than a row of 2 x 4 = 8 bytes.
    EXPECT_EQ(zqCaptureWriteBmp("CAPT", path.c_str(), nullptr, 2, 2, 8, 16), kZqCaptureBadInput);
    EXPECT_EQ(zqCaptureWriteBmp("CAPT", path.c_str(), pixels.data(), 2, 2, 4, 16), kZqCaptureBadInput);
    EXPECT_EQ(zqCaptureWriteBmp("CAPT", path.c_str(), pixels.data(), 0, 2, 8, 16), kZqCaptureBadInput);
    // 40000 x 40000 pixels do not fit the header's 32-bit sizes.
    EXPECT_EQ(zqCaptureWriteBmp("CAPT", path.c_str(), pixels.data(), 40000, 40000, 160000, 16),
              kZqCaptureNoMemory);
    EXPECT_EQ(zqCaptureWriteBmp("NODEV", path.c_str(), pixels.data(), 2, 2, 8, 16), kZqCaptureNoFile);
    EXPECT_TRUE(readFile(path).empty());
}
