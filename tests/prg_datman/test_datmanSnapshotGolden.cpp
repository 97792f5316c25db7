// Golden bytes for every packed snapshot record: a native image whose
// fields all differ, and the packed bytes worked out by hand from the
// record's published table. A round trip alone would accept a packer and an
// unpacker that agree on a wrong field order; these would not.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

#include "prg/datman/snapshot/datmanSnapshot.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::initializer_list<int> list)
{
    Bytes v;
    for (int b : list)
        v.push_back(std::uint8_t(b));
    return v;
}

// `count` bytes counting up from `first` (wrapping past 0xFF).
Bytes counting(int first, int count)
{
    Bytes v;
    for (int i = 0; i < count; ++i)
        v.push_back(std::uint8_t(first + i));
    return v;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes v;
    for (const Bytes& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// A native image written field by field in declaration order: each field at
// its natural alignment, little-endian, the whole rounded up to the largest
// alignment. Gaps are filled with the byte asked for, so that an image
// unpacked over a filled buffer (unpacking never writes gaps) compares whole.
class Native {
public:
    Native& u8(std::uint8_t v) { return add(1, v); }
    Native& u16(std::uint16_t v) { return add(2, v); }
    Native& u32(std::uint32_t v) { return add(4, v); }
    Native& f32(float v) { return add(4, std::bit_cast<std::uint32_t>(v)); }
    // `count` 32-bit fields whose big-endian bytes count up from `first`.
    Native& u32Counting(int first, int count)
    {
        for (int i = 0; i < count; ++i) {
            Bytes b = counting(first + 4 * i, 4);
            u32((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) |
                (std::uint32_t(b[2]) << 8) | b[3]);
        }
        return *this;
    }
    Bytes image(std::uint8_t gap) const
    {
        Bytes v;
        std::size_t largest = 1;
        for (const Field& f : fields_) {
            while (v.size() % f.width)
                v.push_back(gap);
            for (std::size_t i = 0; i < f.width; ++i)
                v.push_back(std::uint8_t(f.value >> (8 * i)));
            largest = std::max(largest, f.width);
        }
        while (v.size() % largest)
            v.push_back(gap);
        return v;
    }
    // Replaces the value of the last field (the ball's restarted value).
    void setLast(std::uint32_t v) { fields_.back().value = v; }

private:
    struct Field {
        std::size_t width;
        std::uint32_t value;
    };
    Native& add(std::size_t width, std::uint32_t v)
    {
        fields_.push_back({width, v});
        return *this;
    }
    std::vector<Field> fields_;
};

// For the long records: the runs of the table, each opened at the packed
// offset the table gives (checked as the record is written), both images
// built side by side. Field k of a run takes a value made from a running
// field number, so no two fields of the record hold the same value.
class Record {
public:
    Record& at(std::size_t offset)
    {
        EXPECT_EQ(packed_.size(), offset) << "run opened at the wrong offset";
        return *this;
    }
    Record& w(int n)
    {
        for (int i = 0; i < n; ++i) {
            std::uint32_t v = (++fields_) * 0x9E3779B1u ^ 0x5A5A5A5Au;
            native_.u32(v);
            put({int(v >> 24), int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)});
        }
        return *this;
    }
    Record& h(int n)
    {
        for (int i = 0; i < n; ++i) {
            std::uint16_t v = std::uint16_t(0x8000 | ++fields_);
            native_.u16(v);
            put({v >> 8, v & 0xFF, 0, 0});
        }
        return *this;
    }
    Record& b(int n)
    {
        for (int i = 0; i < n; ++i) {
            std::uint8_t v = std::uint8_t(++bytes_ * 0x9D);
            native_.u8(v);
            put({v, 0, 0, 0});
        }
        return *this;
    }
    // An actor id of kind 2, index 3.
    Record& id()
    {
        native_.u8(0x1A);
        put({0, 0, 0, 2, 3, 0, 0, 0});
        return *this;
    }
    Native& native() { return native_; }
    const Bytes& packed() const { return packed_; }

private:
    void put(std::initializer_list<int> list)
    {
        for (int v : list)
            packed_.push_back(std::uint8_t(v));
    }
    Native native_;
    Bytes packed_;
    std::uint32_t fields_ = 0;
    std::uint32_t bytes_ = 0;
};

using PackFn = std::function<std::uint8_t*(std::uint8_t*, std::size_t, const std::uint8_t*)>;
using UnpackFn = std::function<std::uint8_t*(std::uint8_t*, const std::uint8_t*, std::size_t)>;

// Packs the image and compares with the golden bytes; unpacks the golden
// bytes over two differently filled buffers and compares with the image.
void expectGolden(const beLayout& layout, const PackFn& pack, const UnpackFn& unpack,
                  const Native& native, const Bytes& golden)
{
    ASSERT_EQ(golden.size(), layout.packedSize);
    ASSERT_EQ(native.image(0).size(), layout.nativeSize);
    if (pack) {
        Bytes image = native.image(0xEE);
        Bytes out(golden.size(), 0xEE);
        pack(out.data(), out.size(), image.data());
        EXPECT_EQ(out, golden);
    }
    for (std::uint8_t fill : {0x00, 0xFF}) {
        Bytes back(layout.nativeSize, fill);
        unpack(back.data(), golden.data(), golden.size());
        EXPECT_EQ(back, native.image(fill)) << "unpacked over 0x" << std::hex << int(fill);
    }
}

}  // namespace

TEST(datmanSnapshotGolden, MatchManagerEntry)
{
    Native n;
    n.u8(0x01).u8(0x02).u32Counting(0x03, 6).u16(0x1B1C).u16(0x1D1E).u32(0x1F202122);
    Bytes golden = cat({bytes({0x01, 0, 0, 0, 0x02, 0, 0, 0}),  // 0: 2 x 8-bit
                        counting(0x03, 24),                     // 8: 6 x 32-bit
                        bytes({0x1B, 0x1C, 0, 0, 0x1D, 0x1E, 0, 0}),  // 32: 2 x 16-bit
                        bytes({0x1F, 0x20, 0x21, 0x22})});            // 40: 32-bit
    expectGolden(
        kBeEntryLayout, beEntryOut,
        [](std::uint8_t* e, const std::uint8_t* s, std::size_t n) { return beEntryIn(s, n, e); },
        n, golden);
}

TEST(datmanSnapshotGolden, Referee)
{
    Native n;
    // 0xF9: kind 1, index 31; 0x2D: kind 5, index 5.
    n.u8(0x01).u16(0x0203).u16(0x0405).u8(0x1A).u8(0xFF).u8(0x06).u8(0x2D).u8(0x07).u8(0xF9);
    Bytes golden = bytes({
        0x01, 0, 0, 0,                                   // 0: 8-bit
        0x02, 0x03, 0, 0, 0x04, 0x05, 0, 0,              // 4: 2 x 16-bit
        0, 0, 0, 2, 3, 0, 0, 0,                          // 12: actor id
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 20: actor id (none)
        0x06, 0, 0, 0,                                   // 28: 8-bit
        0, 0, 0, 5, 5, 0, 0, 0,                          // 32: actor id
        0x07, 0, 0, 0,                                   // 40: 8-bit
        0, 0, 0, 1, 31, 0, 0, 0,                         // 44: actor id
    });
    expectGolden(kBeRefereeLayout, nullptr, beRefereeIn, n, golden);

    // The head writes the first 28 bytes and nothing after them.
    Bytes image = n.image(0xEE);
    Bytes out(52, 0xEE);
    beRefereeHeadOut(out.data(), out.size(), image.data());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 28), Bytes(golden.begin(), golden.begin() + 28));
    EXPECT_EQ(Bytes(out.begin() + 28, out.end()), Bytes(24, 0xEE));
    EXPECT_EQ(kBeRefereeHeadLayout.packedSize, 28u);
}

TEST(datmanSnapshotGolden, ActionTask)
{
    Native n;
    n.u8(0x01).u8(0x02).u8(0x03).u8(0x04).u32(0x05060708).u8(0x09).u8(0x0A).u8(0x0B);
    n.u32(0x0C0D0E0F).u8(0x10).u8(0x2D).u8(0x11).u8(0x12).u8(0x13).u16(0x1415);
    Bytes golden = bytes({
        0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0x04, 0, 0, 0,  // 0: 4 x 8-bit
        0x05, 0x06, 0x07, 0x08,                                      // 16: 32-bit
        0x09, 0, 0, 0, 0x0A, 0, 0, 0, 0x0B, 0, 0, 0,                 // 20: 3 x 8-bit
        0x0C, 0x0D, 0x0E, 0x0F,                                      // 32: 32-bit
        0x10, 0, 0, 0,                                               // 36: 8-bit
        0, 0, 0, 5, 5, 0, 0, 0,                                      // 40: actor id
        0x11, 0, 0, 0, 0x12, 0, 0, 0, 0x13, 0, 0, 0,                 // 48: 3 x 8-bit
        0x14, 0x15, 0, 0,                                            // 60: 16-bit
    });
    expectGolden(kBeActionLayout, beActionOut, beActionIn, n, golden);
}

TEST(datmanSnapshotGolden, Matrix)
{
    Native n;
    n.u32Counting(0x01, 16);
    Bytes golden = counting(0x01, 64);
    expectGolden(
        kBeMatrixLayout,
        [](std::uint8_t* d, std::size_t c, const std::uint8_t* o) {
            return beLayoutOut(kBeMatrixLayout, d, c, o);
        },
        [](std::uint8_t* o, const std::uint8_t* s, std::size_t n) {
            return beLayoutIn(kBeMatrixLayout, o, s, n);
        },
        n, golden);

    // The matrix helpers write the same record, row by row.
    Bytes image = n.image(0);
    zqMatrix m{};
    for (int i = 0; i < 16; ++i) {
        std::uint32_t v = std::uint32_t(image[4 * i]) | std::uint32_t(image[4 * i + 1]) << 8 |
                          std::uint32_t(image[4 * i + 2]) << 16 |
                          std::uint32_t(image[4 * i + 3]) << 24;
        m.m[i / 4][i % 4] = std::bit_cast<float>(v);
    }
    Bytes out(64, 0xEE);
    beMatrixOut(out.data(), m);
    EXPECT_EQ(out, golden);
    zqMatrix back{};
    beMatrixIn(golden.data(), &back);
    EXPECT_EQ(std::memcmp(&back, &m, sizeof m), 0);
}

TEST(datmanSnapshotGolden, CameraSmallRecords)
{
    {
        SCOPED_TRACE("B");
        Native n;
        n.u32Counting(0x01, 3).u16(0x0D0E).u16(0x0F10).u16(0x1112).u32Counting(0x13, 6);
        Bytes golden = cat({counting(0x01, 12),                         // 0: 3 x 32-bit
                            bytes({0x0D, 0x0E, 0, 0, 0x0F, 0x10, 0, 0,  // 12: 3 x 16-bit
                                   0x11, 0x12, 0, 0}),
                            counting(0x13, 24)});                       // 24: 6 x 32-bit
        expectGolden(kBeCameraBLayout, beCameraBOut, beCameraBIn, n, golden);
    }
    {
        SCOPED_TRACE("C");
        Native n;
        n.u32Counting(0x01, 2).u16(0x090A).u16(0x0B0C).u32Counting(0x0D, 10).u16(0x3536);
        n.u32(0x3738393A);
        Bytes golden = cat({counting(0x01, 8),                                   // 0
                            bytes({0x09, 0x0A, 0, 0, 0x0B, 0x0C, 0, 0}),         // 8
                            counting(0x0D, 40),                                  // 16
                            bytes({0x35, 0x36, 0, 0, 0x37, 0x38, 0x39, 0x3A})});  // 56, 60
        expectGolden(kBeCameraCLayout, beCameraCOut, beCameraCIn, n, golden);
    }
    {
        SCOPED_TRACE("D");
        Native n;
        n.u8(0x01).u8(0x02).u8(0x03).u8(0x04).u32Counting(0x05, 24);
        n.u16(0x6566).u16(0x6768).u16(0x696A).u16(0x6B6C);
        Bytes golden = cat({bytes({0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0x04, 0, 0, 0}),
                            counting(0x05, 96),  // 16: 24 x 32-bit
                            bytes({0x65, 0x66, 0, 0, 0x67, 0x68, 0, 0,  // 112: 4 x 16-bit
                                   0x69, 0x6A, 0, 0, 0x6B, 0x6C, 0, 0})});
        expectGolden(kBeCameraDLayout, beCameraDOut, beCameraDIn, n, golden);
    }
    {
        SCOPED_TRACE("E");
        Native n;
        n.u32Counting(0x01, 3).u8(0x0D).u32Counting(0x0E, 18);
        Bytes golden = cat({counting(0x01, 12), bytes({0x0D, 0, 0, 0}),  // 0, 12
                            counting(0x0E, 72)});                        // 16: 18 x 32-bit
        expectGolden(kBeCameraELayout, beCameraEOut, beCameraEIn, n, golden);
    }
    {
        SCOPED_TRACE("L");
        Native n;
        n.u32Counting(0x01, 2).u16(0x090A).u16(0x0B0C).u32Counting(0x0D, 4);
        Bytes golden = cat({counting(0x01, 8), bytes({0x09, 0x0A, 0, 0, 0x0B, 0x0C, 0, 0}),
                            counting(0x0D, 16)});
        expectGolden(kBeCameraLLayout, nullptr, beCameraLIn, n, golden);
    }
    // F, G, H and K are runs of 32-bit slots.
    struct Words {
        const char* name;
        const beLayout* layout;
        int count;
        PackFn pack;
        UnpackFn unpack;
    };
    const Words words[] = {
        {"F", &kBeCameraFLayout, 8, beCameraFOut, beCameraFIn},
        {"G", &kBeCameraGLayout, 16, beCameraGOut, beCameraGIn},
        {"H", &kBeCameraHLayout, 9, beCameraHOut, nullptr},
        {"K", &kBeCameraKLayout, 6, nullptr, beCameraKIn},
    };
    for (const Words& c : words) {
        SCOPED_TRACE(c.name);
        Native n;
        n.u32Counting(0x01, c.count);
        UnpackFn unpack = c.unpack;
        if (!unpack) {
            const beLayout* layout = c.layout;
            unpack = [layout](std::uint8_t* o, const std::uint8_t* s, std::size_t size) {
                return beLayoutIn(*layout, o, s, size);
            };
        }
        expectGolden(*c.layout, c.pack, unpack, n, counting(0x01, 4 * c.count));
    }
}

TEST(datmanSnapshotGolden, CameraRecordA)
{
    Record r;
    r.at(0).w(30);
    for (std::size_t i = 0; i < 4; ++i) {  // four sub-records B
        std::size_t b = 120 + 48 * i;
        r.at(b).w(3).at(b + 12).h(3).at(b + 24).w(6);
    }
    for (std::size_t i = 0; i < 3; ++i) {  // three sub-records C
        std::size_t c = 312 + 64 * i;
        r.at(c).w(2).at(c + 8).h(2).at(c + 16).w(10).at(c + 56).h(1).at(c + 60).w(1);
    }
    r.at(504);
    expectGolden(kBeCameraALayout, beCameraAOut, beCameraAIn, r.native(), r.packed());
}

TEST(datmanSnapshotGolden, CameraRecordJ)
{
    Record r;
    r.at(0).b(7).at(28).h(1).at(32).w(24).at(128).h(1).at(132).w(1).at(136).b(1);
    r.at(140).w(17).at(208).b(58).at(440).w(174).at(1136);
    expectGolden(kBeCameraJLayout, nullptr, beCameraJIn, r.native(), r.packed());
}

TEST(datmanSnapshotGolden, CameraRecordMReadsOnlyItsSlots)
{
    // Every byte the unpacking must not read holds 0xEE; the native fields
    // are the read slots in order.
    Bytes golden(236, 0xEE);
    auto put = [&](std::size_t at, Bytes v) { std::copy(v.begin(), v.end(), golden.begin() + at); };
    put(0, {0x01, 0x02, 0x03, 0x04});
    put(4, {0x05, 0, 0, 0});
    put(8, {0x06, 0, 0, 0});
    put(12, {0x07, 0, 0, 0});
    put(16, {0x08, 0, 0, 0});
    put(84, counting(0x09, 16));
    put(148, counting(0x19, 16));
    put(164, counting(0x29, 4));
    put(180, counting(0x2D, 4));
    put(196, counting(0x31, 12));
    put(228, {0x3D, 0, 0, 0});
    put(232, {0x3E, 0, 0, 0});
    Native n;
    n.u32(0x01020304).u8(0x05).u8(0x06).u8(0x07).u8(0x08).u32Counting(0x09, 8);
    n.u32Counting(0x29, 1).u32Counting(0x2D, 1).u32Counting(0x31, 3).u8(0x3D).u8(0x3E);
    expectGolden(kBeCameraMLayout, nullptr, beCameraMIn, n, golden);
}

TEST(datmanSnapshotGolden, Ball)
{
    Record r;
    r.at(0).w(91).at(364).b(3).at(376).w(3).at(388).b(2).at(396).h(2).at(404).w(2);
    r.at(412).h(5).at(432).b(7).at(460).h(1).at(464).b(1).at(468).h(1).at(472).b(3);
    r.at(484).w(4).at(500).h(1).at(504).w(1).at(508).b(20).at(588).h(12).at(636).w(10);
    r.at(676).b(10).at(716).w(4).at(732).w(224).at(1628).w(672).at(4316).h(224);
    r.at(5212).w(227).at(6120).h(1).at(6124).b(2).at(6132).h(1).at(6136).b(1);
    r.at(6140).w(7).at(6168).b(1).at(6172).h(1).at(6176).b(3).at(6188).w(4);
    r.at(6204).id().at(6212).b(1).at(6216).w(23).at(6308);

    // Packing writes every field; unpacking reads every field but the last,
    // which restarts at 1.0.
    Bytes image = r.native().image(0xEE);
    Bytes out(6308, 0xEE);
    beBallOut(out.data(), out.size(), image.data());
    EXPECT_EQ(out, r.packed());
    Native restarted = r.native();
    restarted.setLast(std::bit_cast<std::uint32_t>(1.0f));
    expectGolden(kBeBallLayout, nullptr, beBallIn, restarted, r.packed());
}
