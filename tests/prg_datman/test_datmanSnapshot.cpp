// Big-endian packing of the retry snapshots: slot encodings, record layouts,
// short and long images.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "prg/datman/snapshot/datmanSnapshot.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(std::size_t n, std::uint32_t seed)
{
    Bytes v(n);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : v) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = std::uint8_t(x);
    }
    return v;
}

Bytes bytes(std::initializer_list<int> list)
{
    Bytes v;
    for (int b : list)
        v.push_back(std::uint8_t(b));
    return v;
}

Bytes slice(const std::uint8_t* p, std::size_t n) { return Bytes(p, p + n); }

}  // namespace

TEST(datmanSnapshot, SlotEncodingsAreBigEndianWithZeroPadding)
{
    std::uint8_t s[8];
    std::memset(s, 0xAA, sizeof s);
    beF32Out(s, 1.0f);
    EXPECT_EQ(slice(s, 4), bytes({0x3F, 0x80, 0x00, 0x00}));
    be16Out(s, 0x1234);
    EXPECT_EQ(slice(s, 4), bytes({0x12, 0x34, 0x00, 0x00}));
    be8Out(s, 0x7F);
    EXPECT_EQ(slice(s, 4), bytes({0x7F, 0x00, 0x00, 0x00}));
    be32Out(s, 0x01020304u);
    EXPECT_EQ(slice(s, 4), bytes({1, 2, 3, 4}));

    beActorIdOut(s, 0x1A);  // kind 2, index 3
    EXPECT_EQ(slice(s, 8), bytes({0, 0, 0, 2, 3, 0, 0, 0}));
    beActorIdOut(s, kDatmanNoActorId);
    EXPECT_EQ(slice(s, 8), Bytes(8, 0xFF));
    std::uint8_t id = 0;
    EXPECT_EQ(*beActorIdIn(s, &id), 255);

    // Every actor id survives the round trip; 255 is the no-actor id.
    for (int v = 0; v < 256; ++v) {
        beActorIdOut(s, std::uint8_t(v));
        std::uint8_t back = 0;
        beActorIdIn(s, &back);
        EXPECT_EQ(back, v);
    }
    // A damaged id keeps the kind bits and the index, cut to 8 bits; only a
    // full 0xFF pair is the no-actor id.
    Bytes odd = bytes({0x12, 0x34, 0x56, 0x7D, 0x41, 9, 9, 9});
    beActorIdIn(odd.data(), &id);
    EXPECT_EQ(id, std::uint8_t(5 | (0x41 << 3)));
    Bytes half = bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0xFF, 0xFF, 0xFF});
    beActorIdIn(half.data(), &id);
    EXPECT_EQ(id, std::uint8_t(7 | (1 << 3)));
}

TEST(datmanSnapshot, FloatsAndGroupsRoundTripBitForBit)
{
    const float awkward[] = {0.0f, -0.0f, 1.0f, -2.5f, std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::infinity(),
                             std::bit_cast<float>(0x7FA00001u),  // a NaN with a payload
                             32767.0f};
    std::uint8_t s[64];
    for (float f : awkward) {
        beF32Out(s, f);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(beF32In(s)), std::bit_cast<std::uint32_t>(f));
    }
    EXPECT_EQ(be32In(be32Out(s, 0xDEADBEEFu)), 0xDEADBEEFu);
    EXPECT_EQ(be16In(be16Out(s, 0xBEEF)), 0xBEEF);
    EXPECT_EQ(be8In(be8Out(s, 0xEE)), 0xEE);

    zqVec4 v{1.5f, -0.0f, std::bit_cast<float>(0x7FA00001u), 3.0f}, w{};
    beSwapVec4Out(s, v);
    EXPECT_EQ(slice(s, 4), bytes({0x3F, 0xC0, 0, 0}));
    beSwapVec4In(s, &w);
    EXPECT_EQ(std::memcmp(&v, &w, sizeof v), 0);

    float pair[2] = {};
    gameBePutFloat2(s, 0.5f, -1.0f);
    EXPECT_EQ(slice(s, 8), bytes({0x3F, 0, 0, 0, 0xBF, 0x80, 0, 0}));
    beFloat2In(s, pair);
    EXPECT_EQ(pair[0], 0.5f);
    EXPECT_EQ(pair[1], -1.0f);
    gameBeGetFloat2(s, pair);
    EXPECT_EQ(pair[1], -1.0f);

    zqMatrix m{}, back{};
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = float(i) + 0.25f;
    beMatrixOut(s, m);
    // Row by row: element (1, 2) sits in slot 6.
    EXPECT_EQ(beF32In(s + 24), 6.25f);
    beMatrixIn(s, &back);
    EXPECT_EQ(std::memcmp(&m, &back, sizeof m), 0);

    std::uint16_t four[4] = {};
    beU16x4Out(s, 1, 0x0203, 0xFFFF, 0x8000);
    EXPECT_EQ(slice(s, 16),
              bytes({0, 1, 0, 0, 2, 3, 0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0, 0, 0}));
    beU16x4In(s, four);
    EXPECT_EQ(four[1], 0x0203);
    EXPECT_EQ(four[3], 0x8000);
}

TEST(datmanSnapshot, EveryRecordRoundTrips)
{
    struct Case {
        const char* name;
        const beLayout* layout;
        std::uint32_t nativeSize, packedSize;
    };
    const Case cases[] = {
        {"entry", &kBeEntryLayout, 36, 44},      {"referee", &kBeRefereeLayout, 12, 52},
        {"ball", &kBeBallLayout, 5656, 6308},    {"action", &kBeActionLayout, 24, 64},
        {"matrix", &kBeMatrixLayout, 64, 64},    {"camera A", &kBeCameraALayout, 476, 504},
        {"camera B", &kBeCameraBLayout, 44, 48}, {"camera C", &kBeCameraCLayout, 60, 64},
        {"camera D", &kBeCameraDLayout, 108, 128}, {"camera E", &kBeCameraELayout, 88, 88},
        {"camera F", &kBeCameraFLayout, 32, 32}, {"camera G", &kBeCameraGLayout, 64, 64},
        {"camera H", &kBeCameraHLayout, 36, 36}, {"camera J", &kBeCameraJLayout, 944, 1136},
        {"camera K", &kBeCameraKLayout, 24, 24}, {"camera L", &kBeCameraLLayout, 28, 32},
        {"camera M", &kBeCameraMLayout, 64, 236},
    };
    std::uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.layout->nativeSize, c.nativeSize);
        ASSERT_EQ(c.layout->packedSize, c.packedSize);
        // Packing a native image, unpacking it over another image and
        // packing again gives the same bytes: every field made the trip.
        Bytes native = randomBytes(c.nativeSize, seed++);
        Bytes packed(c.packedSize, 0xEE);
        beLayoutOut(*c.layout, packed.data(), packed.size(), native.data());
        Bytes other = randomBytes(c.nativeSize, seed++);
        beLayoutIn(*c.layout, other.data(), packed.data(), packed.size());
        Bytes again(c.packedSize, 0x55);
        beLayoutOut(*c.layout, again.data(), again.size(), other.data());
        EXPECT_EQ(again, packed);
        // No 0xEE filler survives: every packed byte was written.
        std::size_t filler = 0;
        for (std::size_t i = 0; i + 4 <= packed.size(); ++i)
            if (std::memcmp(&packed[i], "\xEE\xEE\xEE\xEE", 4) == 0)
                ++filler;
        EXPECT_EQ(filler, 0u);
    }

    // The named operations use the same records.
    Bytes native = randomBytes(24, 99), packed(64), a(64), back(24, 0);
    beActionOut(packed.data(), packed.size(), native.data());
    beLayoutOut(kBeActionLayout, a.data(), a.size(), native.data());
    EXPECT_EQ(packed, a);
    beActionIn(back.data(), packed.data(), packed.size());
    beActionOut(a.data(), a.size(), back.data());
    EXPECT_EQ(packed, a);
    // The action task's actor id (native byte 17) is the 8-byte slot at 40.
    native[17] = 0x1A;
    beActionOut(packed.data(), packed.size(), native.data());
    EXPECT_EQ(slice(&packed[40], 8), bytes({0, 0, 0, 2, 3, 0, 0, 0}));
}

TEST(datmanSnapshot, BallRecordFollowsTheTableAndRestartsItsLastValue)
{
    Bytes ball(5656, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            ball[at + i] = std::uint8_t(v >> (8 * i));
    };
    // Native offsets of a few runs (natural alignment) and their slots.
    ball[364] = 0xA1;        // 3 x 8-bit at packed 364
    put32(368, 0x01020304);  // 3 x 32-bit at packed 376
    ball[5560] = 0x1A;       // actor id at packed 6204
    ball[5561] = 0xB2;       // 8-bit at packed 6212
    put32(5564, 0x0A0B0C0D); // 23 x 32-bit at packed 6216
    put32(5652, std::bit_cast<std::uint32_t>(2.0f));  // the last field
    Bytes packed(6308, 0);
    beBallOut(packed.data(), packed.size(), ball.data());
    EXPECT_EQ(packed[364], 0xA1);
    EXPECT_EQ(be32In(&packed[376]), 0x01020304u);
    EXPECT_EQ(slice(&packed[6204], 8), bytes({0, 0, 0, 2, 3, 0, 0, 0}));
    EXPECT_EQ(packed[6212], 0xB2);
    EXPECT_EQ(be32In(&packed[6216]), 0x0A0B0C0Du);
    EXPECT_EQ(beF32In(&packed[6304]), 2.0f);

    // Unpacked and packed again: the same bytes but the last slot, which
    // then holds 1.0.
    Bytes full = randomBytes(5656, 7), image(6308);
    beBallOut(image.data(), image.size(), full.data());
    Bytes restored(5656, 0);
    beBallIn(restored.data(), image.data(), image.size());
    Bytes again(6308);
    beBallOut(again.data(), again.size(), restored.data());
    EXPECT_EQ(slice(again.data(), 6304), slice(image.data(), 6304));
    EXPECT_EQ(slice(&again[6304], 4), bytes({0x3F, 0x80, 0, 0}));
}

TEST(datmanSnapshot, ShortAndLongImagesAreTakenFieldByField)
{
    Bytes entry = randomBytes(36, 3);
    Bytes packed(44);
    beEntryOut(packed.data(), packed.size(), entry.data());

    // A short image fills only the fields whose slots it holds whole.
    Bytes target(36, 0x5A);
    beEntryIn(packed.data(), 10, target.data());
    EXPECT_EQ(target[0], entry[0]);
    EXPECT_EQ(target[1], entry[1]);
    EXPECT_EQ(slice(&target[4], 32), Bytes(32, 0x5A));
    // A long image: the bytes past the record are ignored.
    Bytes longer = packed;
    longer.resize(200, 0x77);
    Bytes fromLong(36, 0);
    beEntryIn(longer.data(), longer.size(), fromLong.data());
    Bytes repacked(44);
    beEntryOut(repacked.data(), repacked.size(), fromLong.data());
    EXPECT_EQ(repacked, packed);
    // Nothing at all.
    Bytes untouched(36, 0x5A);
    beEntryIn(packed.data(), 0, untouched.data());
    EXPECT_EQ(untouched, Bytes(36, 0x5A));

    // Packing into a short destination writes whole slots only and nothing
    // past the capacity.
    Bytes out(44, 0xCC);
    beEntryOut(out.data(), 14, entry.data());
    EXPECT_EQ(slice(out.data(), 12), slice(packed.data(), 12));
    EXPECT_EQ(slice(&out[12], 32), Bytes(32, 0xCC));

    // The ball's last field restarts at 1.0 even from an empty image.
    Bytes ball = randomBytes(5656, 4), before = ball;
    beBallIn(ball.data(), packed.data(), 0);
    EXPECT_EQ(slice(ball.data(), 5652), slice(before.data(), 5652));
    float last;
    std::memcpy(&last, &ball[5652], 4);
    EXPECT_EQ(last, 1.0f);
}

TEST(datmanSnapshot, RefereeHeadAndCameraRecordM)
{
    // The head is the first 28 bytes; the referee's own pack writes the rest.
    Bytes referee = bytes({0x09, 0, 0x34, 0x12, 0x78, 0x56, 0x1A, 255, 0x44, 0x0B, 0x66, 0x07});
    Bytes packed(52, 0xEE);
    beRefereeHeadOut(packed.data(), packed.size(), referee.data());
    EXPECT_EQ(slice(packed.data(), 28),
              bytes({9, 0, 0, 0, 0x12, 0x34, 0, 0, 0x56, 0x78, 0, 0,
                     0, 0, 0, 2, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(slice(&packed[28], 24), Bytes(24, 0xEE));
    be8Out(&packed[28], 0x44);
    beActorIdOut(&packed[32], 0x0B);
    be8Out(&packed[40], 0x66);
    beActorIdOut(&packed[44], 0x07);
    Bytes back(12, 0);
    beRefereeIn(back.data(), packed.data(), packed.size());
    EXPECT_EQ(back, referee);

    // Record M: only the named slots are read, into consecutive fields.
    Bytes m(236, 0xEE);
    be32Out(&m[0], 0x10203040);
    for (int i = 0; i < 4; ++i)
        be8Out(&m[4 + 4 * i], std::uint8_t(i + 1));
    beSwapVec4Out(&m[84], zqVec4{1, 2, 3, 4});
    beSwapVec4Out(&m[148], zqVec4{5, 6, 7, 8});
    const int words[] = {164, 180, 196, 200, 204};
    for (int i = 0; i < 5; ++i)
        beF32Out(&m[words[i]], float(10 + i));
    be8Out(&m[228], 0x71);
    be8Out(&m[232], 0x72);
    Bytes camera(64, 0);
    beCameraMIn(camera.data(), m.data(), m.size());
    std::uint32_t w0;
    std::memcpy(&w0, &camera[0], 4);
    EXPECT_EQ(w0, 0x10203040u);
    EXPECT_EQ(slice(&camera[4], 4), bytes({1, 2, 3, 4}));
    float f[13];
    std::memcpy(f, &camera[8], sizeof f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f[i], float(i + 1));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f[8 + i], float(10 + i));
    EXPECT_EQ(camera[60], 0x71);
    EXPECT_EQ(camera[61], 0x72);
}

namespace {

// A small object with a native image and no packed record of its own.
class PlainObject : public datmanSnapshotObject {
public:
    std::uint8_t state[6] = {1, 2, 3, 4, 5, 6};
    std::uint32_t dataSize() const override { return 6; }
    void save(std::uint8_t* image) override { std::memcpy(image, state, 6); }
    void load(const std::uint8_t* image, std::size_t size) override
    {
        std::memcpy(state, image, size < 6 ? size : 6);
    }
};

}  // namespace

TEST(datmanSnapshot, BaseInterfacePacksTheNativeImage)
{
    PlainObject a;
    EXPECT_EQ(a.packedSize(), 6u);
    std::uint8_t image[6] = {};
    a.packBe(image);
    EXPECT_EQ(slice(image, 6), bytes({1, 2, 3, 4, 5, 6}));
    PlainObject b;
    std::uint8_t other[6] = {9, 8, 7, 6, 5, 4};
    b.unpackBe(other, 3);
    EXPECT_EQ(slice(b.state, 6), bytes({9, 8, 7, 4, 5, 6}));
    datmanSnapshotObject* base = new PlainObject();
    delete base;  // through the interface
}
