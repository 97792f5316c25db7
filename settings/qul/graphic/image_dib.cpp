/*
 * Keeps bitmap pictures in memory in the row layout of a BMP file, so that load and save move the
 * pixel bytes as one block. create sets size, depth, palette and zeroed pixels together, and load
 * goes through it before filling them, so these members agree with one another. Pixel access turns
 * coordinates into a byte address; depths up to 8 bits add a step through the palette, where
 * nearest_index picks the entry for a colour. An image without pixels reads as default colours and
 * ignores writes.
 */
#include "settings/qul/graphic/image.h"

#include <algorithm>
#include <array>

namespace qul::graphic {

namespace {

constexpr std::uint16_t kBmpMagic = 0x4D42;  // "BM"
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Values of the header's compression field that load accepts: plain pixels, or pixels described by
// colour masks, the latter at 16 and 32 bits only.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

// create lets no other depth through, so the switches on bits_ meet only these values once pixels
// exist.
bool validDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool readBytes(std::istream& in, void* dst, std::size_t n)
{
    // A short read counts as a failure, so a file that ends too early is refused.
    in.read(static_cast<char*>(dst), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
}

bool read16(std::istream& in, std::uint16_t& v)
{
    std::uint8_t b[2];
    if (!readBytes(in, b, 2))
        return false;
    // Built lowest byte first, whatever the machine's own byte order: the file bytes 42 4D give
    // 0x4D42.
    v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool read32(std::istream& in, std::uint32_t& v)
{
    std::uint8_t b[4];
    if (!readBytes(in, b, 4))
        return false;
    v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

void write16(std::ostream& out, std::uint32_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(b, 2);
}

void write32(std::ostream& out, std::uint32_t v)
{
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.write(b, 4);
}

}  // namespace

std::size_t image_dib::stride() const
{
    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 words, so 16 bytes.
    return ((static_cast<std::size_t>(width_) * static_cast<std::size_t>(bits_) + 31) / 32) * 4;
}

const std::uint8_t* image_dib::row(int y) const
{
    if (pixels_.empty() || y < 0 || y >= height_)
        return nullptr;
    // The top row lies last in the buffer: with a height of 10, y = 0 starts at stride() * 9. The
    // pointer is good only until create, load or clear changes the buffer.
    return pixels_.data() + stride() * static_cast<std::size_t>(height_ - 1 - y);
}

// Checks nothing; callers test pixels_ and inside first. Below 8 bits several pixels share the
// returned byte: at 4 bits, x = 3 gives 12 / 8 = byte 1.
std::uint8_t* image_dib::at(int x, int y)
{
    return pixels_.data() + stride() * static_cast<std::size_t>(height_ - 1 - y) +
           static_cast<std::size_t>(x) * static_cast<std::size_t>(bits_) / 8;
}

const std::uint8_t* image_dib::at(int x, int y) const
{
    return pixels_.data() + stride() * static_cast<std::size_t>(height_ - 1 - y) +
           static_cast<std::size_t>(x) * static_cast<std::size_t>(bits_) / 8;
}

void image_dib::clear()
{
    width_ = height_ = bits_ = 0;
    palette_.clear();
    pixels_.clear();
}

bool image_dib::create(int width, int height, int bits)
{
    // The old picture goes before the arguments are checked, so a refused call leaves the image
    // empty.
    clear();
    if (!validDepth(bits) || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    width_ = width;
    height_ = height;
    bits_ = bits;
    if (bits <= 8) {
        const int entries = 1 << bits;
        palette_.resize(static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i) {
            // A grey ramp in steps of 255, 17 or 1 for 2, 16 or 256 entries. The division leaves
            // no remainder, so the last entry is full white.
            const auto v = static_cast<std::uint8_t>(i * (255 / (entries - 1)));
            palette_[static_cast<std::size_t>(i)] = colour{v, v, v, 0};
        }
    }
    pixels_.assign(stride() * static_cast<std::size_t>(height), 0);
    return true;
}

colour image_dib::get_palette(int index) const
{
    if (index < 0 || index >= palette_size())
        return {};
    return palette_[static_cast<std::size_t>(index)];
}

void image_dib::set_palette(int index, colour c)
{
    if (index >= 0 && index < palette_size())
        palette_[static_cast<std::size_t>(index)] = c;
}

int image_dib::get_index(int x, int y) const
{
    if (pixels_.empty() || !inside(x, y) || bits_ > 8)
        return 0;
    const std::uint8_t* p = at(x, y);
    switch (bits_) {
    case 8: return *p;
    case 4: return (x % 2 == 0) ? (*p >> 4) : (*p & 0x0F);
    // The leftmost of eight pixels is the top bit: x = 10 lies in byte 1 and is shifted by 7 - 2 =
    // 5.
    case 1: return (*p >> (7 - x % 8)) & 1;
    default: return 0;
    }
}

void image_dib::set_index(int x, int y, int index)
{
    if (pixels_.empty() || !inside(x, y) || bits_ > 8)
        return;
    std::uint8_t* p = at(x, y);
    // Below 8 bits the byte is read, changed and written back, so the pixels sharing it keep their
    // values. Surplus bits of index are cut off: 17 stores 1 at 4 bits.
    switch (bits_) {
    case 8: *p = static_cast<std::uint8_t>(index); break;
    case 4:
        if (x % 2 == 0)
            *p = static_cast<std::uint8_t>((*p & 0x0F) | ((index & 0x0F) << 4));
        else
            *p = static_cast<std::uint8_t>((*p & 0xF0) | (index & 0x0F));
        break;
    case 1: {
        const int bit = 7 - x % 8;
        *p = static_cast<std::uint8_t>((*p & ~(1 << bit)) | ((index & 1) << bit));
        break;
    }
    default: break;
    }
}

colour image_dib::get_pixel(int x, int y) const
{
    if (pixels_.empty() || !inside(x, y))
        return {};
    const std::uint8_t* p = at(x, y);
    colour c;
    switch (bits_) {
    case 1:
    case 4:
    case 8:
        c = get_palette(get_index(x, y));
        break;
    case 16: {
        // Five bits per channel, scaled by 8: full intensity reads back as 31 * 8 = 248, not 255.
        // The top bit is ignored.
        const unsigned v = static_cast<unsigned>(p[0] | (p[1] << 8));
        c.b = static_cast<std::uint8_t>((v & 0x1F) * 8);
        c.g = static_cast<std::uint8_t>(((v >> 5) & 0x1F) * 8);
        c.r = static_cast<std::uint8_t>(((v >> 10) & 0x1F) * 8);
        break;
    }
    default:  // 24 and 32
        c.b = p[0];
        c.g = p[1];
        c.r = p[2];
        break;
    }
    // Replaces the alpha of a palette entry too; only a position outside the image answers alpha
    // 0.
    c.a = 255;
    return c;
}

void image_dib::set_pixel(int x, int y, colour c)
{
    if (pixels_.empty() || !inside(x, y))
        return;
    std::uint8_t* p = at(x, y);
    switch (bits_) {
    case 1:
    case 4:
    case 8:
        set_index(x, y, nearest_index(c));
        break;
    case 16: {
        // Each channel keeps its upper five bits, so 200 and 207 both store 25. The top bit
        // records whether alpha was non-zero.
        unsigned v = (c.b >> 3) | ((c.g >> 3) << 5) | ((c.r >> 3) << 10);
        if (c.a != 0)
            v |= 0x8000;
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        break;
    }
    case 24:
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
        break;
    case 32:
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
        p[3] = 0;
        break;
    default: break;
    }
}

void image_dib::fill(colour c)
{
    if (pixels_.empty())
        return;
    if (bits_ <= 8) {
        // One palette search serves the whole picture; set_pixel would repeat it for each pixel.
        const int index = nearest_index(c);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                set_index(x, y, index);
        return;
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            set_pixel(x, y, c);
}

int image_dib::nearest_index(colour c) const
{
    // An exact match must agree in alpha as well; the first of several equal entries wins.
    const std::uint32_t want = c.value();
    for (std::size_t i = 0; i < palette_.size(); ++i)
        if (palette_[i].value() == want)
            return static_cast<int>(i);
    int best = 0;
    // This is 4 * 255 * 255, the largest distance possible. With the strict comparison below, the
    // earliest of equally near entries is kept, and an empty palette answers 0.
    long bound = 260100;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const colour& e = palette_[i];
        const long db = long{e.b} - c.b, dg = long{e.g} - c.g, dr = long{e.r} - c.r, da = long{e.a} - c.a;
        const long d = db * db + dg * dg + dr * dr + da * da;
        if (d < bound) {
            bound = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void image_dib::copy_from(const image& source)
{
    const int w = std::min(width_, source.width());
    const int h = std::min(height_, source.height());
    // If the source's palette fits, it replaces the first entries here and indices are copied
    // unchanged, so no colour is approximated. Copying 256 colours into 16 fails this test and
    // goes pixel by pixel through nearest_index. Either way the size and depth of this image stay.
    if (palette_size() > 0 && source.palette_size() > 0 && source.palette_size() <= palette_size()) {
        for (int i = 0; i < source.palette_size(); ++i)
            set_palette(i, source.get_palette(i));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                set_index(x, y, source.get_index(x, y));
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set_pixel(x, y, source.get_pixel(x, y));
}

bool image_dib::load(std::istream& in)
{
    clear();
    // File offsets are counted from here, so the bitmap may begin in the middle of a stream.
    const std::streampos start = in.tellg();
    if (start == std::streampos(-1))
        return false;
    auto seek = [&](std::uint64_t offset) {
        in.clear();
        return static_cast<bool>(in.seekg(start + static_cast<std::streamoff>(offset)));
    };

    std::uint16_t magic = 0, reserved = 0, planes = 0, bitCount = 0;
    std::uint32_t fileSize = 0, dataOffset = 0, infoSize = 0, compression = 0, imageSize = 0, xRes = 0,
                  yRes = 0, used = 0, important = 0, rawWidth = 0, rawHeight = 0;
    if (!read16(in, magic) || magic != kBmpMagic)
        return false;
    if (!read32(in, fileSize) || !read16(in, reserved) || !read16(in, reserved) || !read32(in, dataOffset))
        return false;
    if (!read32(in, infoSize) || !read32(in, rawWidth) || !read32(in, rawHeight) || !read16(in, planes) ||
        !read16(in, bitCount) || !read32(in, compression) || !read32(in, imageSize) || !read32(in, xRes) ||
        !read32(in, yRes) || !read32(in, used) || !read32(in, important))
        return false;

    // Everything that sizes an allocation is checked before it is made: a
    // damaged header must not ask for gigabytes or read outside the file.
    const auto width = static_cast<std::int32_t>(rawWidth);
    const auto height = static_cast<std::int32_t>(rawHeight);
    if (infoSize < kInfoHeaderSize || infoSize > 1024 || !validDepth(bitCount))
        return false;
    if (compression != kRgb && !(compression == kBitFields && (bitCount == 16 || bitCount == 32)))
        return false;
    // A negative height, the BMP mark for top row first, is refused too, since row and at count on
    // the bottom row coming first.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    if (!create(width, height, bitCount))
        return false;

    bool convert565 = false;
    if (bitCount <= 8) {
        std::uint32_t entries = 2;
        // A count of 0 stands for the full table of the depth; at 1 bit the header's count is
        // ignored.
        if (bitCount > 1)
            entries = used != 0 ? used : (1u << bitCount);
        // A count too large for the depth is not read and the grey ramp from create stays. After a
        // smaller count, the remaining entries keep the ramp.
        if (entries <= static_cast<std::uint32_t>(palette_size())) {
            if (!seek(kFileHeaderSize + infoSize))
                return clear(), false;
            for (std::uint32_t i = 0; i < entries; ++i) {
                std::uint8_t e[4];
                if (!readBytes(in, e, 4))
                    return clear(), false;
                palette_[i] = colour{e[0], e[1], e[2], e[3]};
            }
        }
    } else if (bitCount == 16 && compression == kBitFields) {
        std::uint32_t red = 0, green = 0, blue = 0;
        // The masks come right after the first 40 header bytes, whether infoSize is 40 or more, so
        // infoSize plays no part here.
        if (!seek(kFileHeaderSize + kInfoHeaderSize) || !read32(in, red) || !read32(in, green) ||
            !read32(in, blue))
            return clear(), false;
        convert565 = red == 0xF800 && green == 0x07E0;
    }

    // The length comes from the buffer create made, not from the header's imageSize.
    if (!seek(dataOffset) || !readBytes(in, pixels_.data(), pixels_.size()))
        return clear(), false;
    if (convert565) {
        for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
            std::uint8_t* r = pixels_.data() + stride() * y;
            for (std::size_t x = 0; x < static_cast<std::size_t>(width_); ++x) {
                const unsigned old = static_cast<unsigned>(r[2 * x] | (r[2 * x + 1] << 8));
                // Turns 5-6-5 into the 5-5-5 that pixel access expects. Red and green move down
                // one bit and green loses its lowest: 0x07E0 becomes 0x03F0, masked to 0x03E0.
                const unsigned v = ((old >> 1) & 0x7FE0) | (old & 0x1F);
                r[2 * x] = static_cast<std::uint8_t>(v);
                r[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            }
        }
    }
    return true;
}

bool image_dib::save(std::ostream& out) const
{
    if (pixels_.empty())
        return false;
    const bool masks = bits_ == 16 || bits_ == 32;
    // Pixels follow the headers and the palette or masks: 54 + 4 * 256 = 1078 at 8 bits, 54 + 12 =
    // 66 at 16 or 32 bits, 54 at 24.
    std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize;
    if (bits_ <= 8)
        dataOffset += 4 * static_cast<std::uint32_t>(palette_.size());
    else if (masks)
        dataOffset += 12;
    const auto pixelBytes = static_cast<std::uint32_t>(pixels_.size());
    write16(out, kBmpMagic);
    write32(out, dataOffset + pixelBytes);
    write16(out, 0);
    write16(out, 0);
    write32(out, dataOffset);
    write32(out, kInfoHeaderSize);
    write32(out, static_cast<std::uint32_t>(width_));
    write32(out, static_cast<std::uint32_t>(height_));
    write16(out, 1);
    write16(out, static_cast<std::uint32_t>(bits_));
    write32(out, masks ? kBitFields : kRgb);
    write32(out, pixelBytes);
    write32(out, 0);
    write32(out, 0);
    write32(out, bits_ <= 8 ? static_cast<std::uint32_t>(palette_.size()) : 0);
    write32(out, 0);
    if (bits_ <= 8) {
        for (const colour& e : palette_) {
            const char b[4] = {static_cast<char>(e.b), static_cast<char>(e.g), static_cast<char>(e.r), 0};
            out.write(b, 4);
        }
    } else if (bits_ == 16) {
        // The 5-5-5 masks; load does not take them for 5-6-5 and so leaves the pixels unconverted.
        write32(out, 0x7C00);
        write32(out, 0x03E0);
        write32(out, 0x001F);
    } else if (bits_ == 32) {
        write32(out, 0xFF0000);
        write32(out, 0x00FF00);
        write32(out, 0x0000FF);
    }
    out.write(reinterpret_cast<const char*>(pixels_.data()), static_cast<std::streamsize>(pixels_.size()));
    // A failed stream stays failed, so this single test covers the earlier writes as well.
    return static_cast<bool>(out);
}

}  // namespace qul::graphic
