/*
 * Walks one ordered list of fields in four directions: variables to a byte image, image back to
 * variables, and image to and from 4-byte cells. Each walk keeps a running offset that grows by
 * the field's width, so the order of the naming calls is the layout, and an image only fits a
 * record named in that same order. The packing pair works on the two buffers alone and leaves the
 * variables untouched.
 */
#include "prg/game/gameFieldRecord.h"

#include <cstring>

void gameFieldRecord::clearFields()
{
    fields_.clear();
    size_ = 0;
}

void gameFieldRecord::put(void* at, std::uint8_t width)
{
    fields_.push_back({at, width});
    // A byte, a 16-bit value and a float make 7 here, while packedSize() answers 12 for them.
    size_ += width;
}

void gameFieldRecord::add(std::uint32_t (*read)(), void (*give)(std::uint32_t))
{
    // Both are needed: save() tests only read and takeImage() only give, and a missing one would
    // send that walk to the null address.
    if (read == nullptr || give == nullptr)
        return;
    fields_.push_back({nullptr, 4, read, give});
    size_ += 4;
}

void gameFieldRecord::save(std::uint8_t* dst) const
{
    std::uint32_t at = 0;
    for (const Field& f : fields_) {
        if (f.read != nullptr) {
            gamePutLe32(dst + at, f.read());
        } else if (f.width == 1) {
            std::memcpy(dst + at, f.at, 1);
        } else if (f.width == 2) {
            std::uint16_t v;
            // The raw bits are copied, so signed values and floats share the unsigned path.
            std::memcpy(&v, f.at, 2);
            gamePutLe16(dst + at, v);
        } else {
            std::uint32_t v;
            std::memcpy(&v, f.at, 4);
            gamePutLe32(dst + at, v);
        }
        at += f.width;
    }
}

void gameFieldRecord::takeImage(const std::uint8_t* image)
{
    std::uint32_t at = 0;
    for (const Field& f : fields_) {
        if (f.give != nullptr) {
            f.give(gameLe32(image + at));
        } else if (f.width == 1) {
            std::memcpy(f.at, image + at, 1);
        } else if (f.width == 2) {
            const std::uint16_t v = gameLe16(image + at);
            std::memcpy(f.at, &v, 2);
        } else {
            const std::uint32_t v = gameLe32(image + at);
            std::memcpy(f.at, &v, 4);
        }
        at += f.width;
    }
}

void gameFieldRecord::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::uint32_t at = 0;
    std::uint8_t* cell = dst;
    for (const Field& f : fields_) {
        std::memset(cell, 0, 4);
        if (f.width == 1) {
            cell[0] = src[at];
        } else if (f.width == 2) {
            // 0x1234 lies in the image as 34 12 and becomes the cell 12 34 00 00.
            cell[0] = src[at + 1];
            cell[1] = src[at];
        } else {
            gamePutBe32(cell, gameLe32(src + at));
        }
        at += f.width;
        cell += 4;
    }
}

void gameFieldRecord::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::uint32_t at = 0;
    const std::uint8_t* cell = src;
    for (const Field& f : fields_) {
        if (f.width == 1) {
            dst[at] = cell[0];
        } else if (f.width == 2) {
            dst[at] = cell[1];
            dst[at + 1] = cell[0];
        } else {
            gamePutLe32(dst + at, gameBe32(cell));
        }
        at += f.width;
        cell += 4;
    }
}
