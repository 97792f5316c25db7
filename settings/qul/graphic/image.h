#pragma once
// The support library's images: a device-independent bitmap in memory that
// reads and writes bitmap files, reads and writes pixels as colours and
// copies one image into another with conversion.
#include <cstdint>
#include <istream>
#include <iosfwd>
#include <vector>

#include "settings/qul/refrence_counter.h"

namespace qul::graphic {

// Blue, green, red, alpha; colours read from an image have alpha 255.
struct colour {
    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;
    std::uint8_t a = 0;

    std::uint32_t value() const
    {
        return std::uint32_t{b} | (std::uint32_t{g} << 8) | (std::uint32_t{r} << 16) | (std::uint32_t{a} << 24);
    }
    bool operator==(const colour&) const = default;
};

class surface : public refrence_counter {};

class image : public surface {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int bits_per_pixel() const = 0;
    virtual colour get_pixel(int x, int y) const = 0;
    virtual void set_pixel(int x, int y, colour c) = 0;
    virtual int palette_size() const = 0;
    virtual colour get_palette(int index) const = 0;
    virtual void set_palette(int index, colour c) = 0;
    virtual int get_index(int x, int y) const = 0;
    virtual void set_index(int x, int y, int index) = 0;
    virtual void fill(colour c) = 0;
    virtual void copy_from(const image& source) = 0;
    virtual int nearest_index(colour c) const = 0;
    virtual bool create(int width, int height, int bits) = 0;
};

class image_file : public image {
public:
    virtual bool load(std::istream& in) = 0;
    virtual bool save(std::ostream& out) const = 0;
    virtual void clear() = 0;
};

// Depths 1, 4 and 8 bits (with a palette of 2, 16 or 256 entries), 16 bits
// (5-5-5), 24 and 32 bits. Rows are stored bottom row first, each padded to
// a multiple of 4 bytes; y counts from the top.
class image_dib : public image_file {
public:
    // Larger bitmaps are refused when read: the settings program's pictures
    // are a few hundred pixels wide.
    static constexpr int kMaxSide = 4096;

    int width() const override { return width_; }
    int height() const override { return height_; }
    int bits_per_pixel() const override { return bits_; }
    colour get_pixel(int x, int y) const override;
    void set_pixel(int x, int y, colour c) override;
    int palette_size() const override { return static_cast<int>(palette_.size()); }
    colour get_palette(int index) const override;
    void set_palette(int index, colour c) override;
    int get_index(int x, int y) const override;
    void set_index(int x, int y, int index) override;
    void fill(colour c) override;
    void copy_from(const image& source) override;
    int nearest_index(colour c) const override;
    bool create(int width, int height, int bits) override;
    bool load(std::istream& in) override;
    bool save(std::ostream& out) const override;
    void clear() override;

    bool empty() const { return pixels_.empty(); }
    // The bytes of a row, y from the top (for drawing); null outside.
    const std::uint8_t* row(int y) const;

private:
    std::size_t stride() const;
    std::uint8_t* at(int x, int y);
    const std::uint8_t* at(int x, int y) const;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    int bits_ = 0;
    std::vector<colour> palette_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace qul::graphic
