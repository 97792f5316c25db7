#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRelocate.h"

namespace {

void expectQuatNear(const zqQuaternion& a, const zqQuaternion& b, float eps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
    EXPECT_NEAR(a.w, b.w, eps);
}

zqQuaternion unit(float x, float y, float z, float w)
{
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    return {x / n, y / n, z / n, w / n};
}

TEST(sysMath, QuaternionMatrixRoundTripInEveryBranch)
{
    // Identity-like (trace branch), and half turns about x, y and z, which
    // send the conversion into each largest-diagonal branch.
    const zqQuaternion cases[] = {
        unit(0.1f, 0.2f, 0.3f, 0.9f),
        unit(0.9f, 0.2f, -0.1f, 0.05f),
        unit(0.1f, -0.95f, 0.2f, 0.1f),
        unit(-0.2f, 0.1f, 0.97f, 0.05f),
        {1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const zqQuaternion& q : cases) {
        zqMatrix m;
        sysQuaternionToMatrix(&q, &m);
        EXPECT_EQ(m.m[3][3], 1.0f);
        EXPECT_EQ(m.m[3][0], 0.0f);
        EXPECT_EQ(m.m[0][3], 0.0f);
        zqQuaternion back;
        sysMatrixToQuaternion(&m, &back);
        // q and -q are the same rotation.
        const float sign = sysQuaternionDot(&q, &back) < 0.0f ? -1.0f : 1.0f;
        expectQuatNear({back.x * sign, back.y * sign, back.z * sign, back.w * sign}, q, 2e-6f);
    }
}

TEST(sysMath, QuaternionMatrixAgreesWithTheEngineRotations)
{
    const zqVec3 zAxis{0.0f, 0.0f, 1.0f};
    zqQuaternion q;
    sysQuaternionFromAxisAngle(&zAxis, 0.8f, &q);
    zqMatrix fromQ, rz;
    sysQuaternionToMatrix(&q, &fromQ);
    zqMatrixRotationZ(&rz, 0.8f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(fromQ.m[r][c], rz.m[r][c], 1e-6f);

    // Matrix with a translation row: only the rotation part is read.
    zqMatrixRotationY(&rz, -2.0f);
    rz.m[3][0] = 50.0f;
    zqQuaternion fromM;
    sysMatrixToQuaternion(&rz, &fromM);
    const zqVec3 yAxis{0.0f, 1.0f, 0.0f};
    sysQuaternionFromAxisAngle(&yAxis, -2.0f, &q);
    expectQuatNear(fromM, q, 2e-6f);

    zqVec3 v{1.0f, 0.0f, 0.0f};
    sysQuaternionFromAxisAngle(&zAxis, 3.14159274f / 2.0f, &q);
    sysVec3RotateByQuaternion(&v, &q, &v);  // in place: x turns to y
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
}

TEST(sysMath, SlerpEndsShortArcAndOppositeSigns)
{
    const zqQuaternion a = unit(0.0f, 0.0f, 0.0f, 1.0f);
    const zqQuaternion b = unit(0.0f, 1.0f, 0.0f, 1.0f);  // a quarter turn about y
    zqQuaternion o;
    sysQuaternionSlerp(&a, &b, &o, 0.0f);
    expectQuatNear(o, a, 1e-6f);
    sysQuaternionSlerp(&a, &b, &o, 1.0f);
    expectQuatNear(o, b, 1e-6f);
    sysQuaternionSlerp(&a, &b, &o, 0.5f);
    expectQuatNear(o, unit(0.0f, std::sin(3.14159265f / 8.0f), 0.0f, std::cos(3.14159265f / 8.0f)), 1e-6f);

    // Towards -b: the shorter arc is taken, so the result is the same rotation.
    const zqQuaternion nb{-b.x, -b.y, -b.z, -b.w};
    zqQuaternion p;
    sysQuaternionSlerp(&a, &nb, &p, 0.5f);
    expectQuatNear(p, o, 1e-6f);

    // q and -q: linear weights 0.5 and 0.5, the second negated: q itself.
    const zqQuaternion q = unit(0.3f, -0.2f, 0.5f, 0.7f);
    const zqQuaternion nq{-q.x, -q.y, -q.z, -q.w};
    sysQuaternionSlerp(&q, &nq, &o, 0.5f);
    EXPECT_EQ(o.x, q.x);
    EXPECT_EQ(o.y, q.y);
    EXPECT_EQ(o.z, q.z);
    EXPECT_EQ(o.w, q.w);
}

// At its ends a slerp weighs the ends 1 and 0 exactly: the answer is the end
// itself, bit for bit, and towards the far hemisphere the second end comes
// back negated onto the short arc.
TEST(sysMath, SlerpEndsAreExact)
{
    const zqQuaternion a = unit(0.0f, 0.0f, 0.0f, 1.0f);
    const zqQuaternion b = unit(0.0f, 1.0f, 0.0f, 1.0f);
    const zqQuaternion nb{-b.x, -b.y, -b.z, -b.w};
    const struct {
        const zqQuaternion* to;
        float t;
        zqQuaternion expect;
    } cases[] = {{&b, 0.0f, a}, {&b, 1.0f, b}, {&nb, 0.0f, a}, {&nb, 1.0f, b}, {&b, -0.0f, a}};
    for (const auto& c : cases) {
        zqQuaternion o;
        sysQuaternionSlerp(&a, c.to, &o, c.t);
        EXPECT_EQ(o.x, c.expect.x);
        EXPECT_EQ(o.y, c.expect.y);
        EXPECT_EQ(o.z, c.expect.z);
        EXPECT_EQ(o.w, c.expect.w);
    }
}

TEST(sysMath, LibrarySlerpSquadAndNormalize)
{
    const zqQuaternion a = unit(0.0f, 0.0f, 0.0f, 1.0f);
    const zqQuaternion b = unit(1.0f, 0.0f, 0.0f, 1.0f);
    const zqQuaternion c = unit(0.0f, 1.0f, 0.0f, 1.0f);
    const zqQuaternion d = unit(0.0f, 0.0f, 1.0f, 1.0f);
    zqQuaternion o, expect;
    EXPECT_EQ(sysQuaternionSlerpLibrary(&o, &a, &b, 0.5f), &o);
    sysQuaternionSlerp(&a, &b, &expect, 0.5f);
    expectQuatNear(o, expect, 1e-6f);

    // Squad at t = 0 and t = 1 leaves only the first pair's ends.
    sysQuaternionSquad(&o, &a, &b, &c, &d, 0.0f);
    expectQuatNear(o, a, 1e-6f);
    sysQuaternionSquad(&o, &a, &b, &c, &d, 1.0f);
    expectQuatNear(o, b, 1e-6f);
    // At t = 0.5: halfway between slerp(a, b) and slerp(c, d).
    zqQuaternion p, q;
    sysQuaternionSlerpLibrary(&p, &a, &b, 0.5f);
    sysQuaternionSlerpLibrary(&q, &c, &d, 0.5f);
    sysQuaternionSlerpLibrary(&expect, &p, &q, 0.5f);
    sysQuaternionSquad(&o, &a, &b, &c, &d, 0.5f);
    expectQuatNear(o, expect, 0.0f);

    zqQuaternion n{0.0f, 3.0f, 0.0f, 4.0f};
    sysQuaternionNormalize(&n, &n);
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);
    zqQuaternion z{0.0f, 0.0f, 0.0f, 0.0f};
    sysQuaternionNormalize(&z, &z);
    EXPECT_EQ(z.w, 0.0f);
}

TEST(sysMath, QuaternionBetweenCarriesAOntoB)
{
    const zqVec3 pairs[][2] = {
        {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, {0.0f, 0.6f, 0.8f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},   // already there
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},  // opposite
        {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},  // opposite, second axis
    };
    for (const auto& p : pairs) {
        zqQuaternion q;
        sysQuaternionBetween(&p[0], &p[1], &q);
        EXPECT_NEAR(sysQuaternionDot(&q, &q), 1.0f, 1e-6f);
        zqVec3 v;
        sysVec3RotateByQuaternion(&p[0], &q, &v);
        EXPECT_NEAR(v.x, p[1].x, 1e-6f);
        EXPECT_NEAR(v.y, p[1].y, 1e-6f);
        EXPECT_NEAR(v.z, p[1].z, 1e-6f);
    }
    // The opposite case picks its axis across b: (0, b.z, -b.y), else
    // (-b.z, 0, b.x).
    zqQuaternion q;
    const zqVec3 a{0.0f, 0.0f, 1.0f}, b{0.0f, 0.0f, -1.0f};
    sysQuaternionBetween(&a, &b, &q);
    EXPECT_EQ(q.y, -1.0f);
    EXPECT_EQ(q.w, 0.0f);
}

TEST(sysMath, SmallVectorHelpers)
{
    const zqVec3 a{1.0f, 2.0f, 3.0f}, b{4.0f, -5.0f, 6.0f};
    EXPECT_EQ(sysVec3Dot(&a, &b), 12.0f);
    zqVec3 o;
    sysVec3Scale(&a, -2.0f, &o);
    EXPECT_EQ(o.z, -6.0f);
    const zqQuaternion p{1, 2, 3, 4}, q{2, 0, 1, -1};
    EXPECT_EQ(sysQuaternionDot(&p, &q), 1.0f);
}

TEST(sysMath, AngleOfVector)
{
    struct Case {
        std::int32_t a, b;
        std::uint16_t angle;
    } cases[] = {
        {1, 0, 0}, {0, 1, 16384}, {-1, 0, 32768}, {1, 1, 8192},
        {0, -1, 49151},  // the float sum lands just below three quarters
        {-1, -1, 40960}, {1000, 0, 0}, {0, 0, 0},
        {1, -1, 57344},
        // A tiny negative angle: the float sum rounds up to a whole turn,
        // 65536, which the cut to 16 bits makes 0.
        {10000000, -1, 0}, {1000, -1, 65525},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAngleOfVector(c.a, c.b), c.angle) << c.a << ", " << c.b;
}

// The cheaper atan2 must round to the very float the library's does, for
// every vector the match can ask about: every whole vector of a small box,
// a sweep of whole vectors as long as the pitch (and beyond), vectors of
// float parts, and the zeros and non-finite parts it hands to the library.
TEST(sysMath, Atan2ForFloatRoundsToTheLibrarysFloat)
{
    long checked = 0, mismatched = 0;
    auto check = [&](double y, double x) {
        const double lib = std::atan2(y, x);
        const double ours = sysAtan2ForFloat(y, x);
        const float fl = static_cast<float>(lib), fo = static_cast<float>(ours);
        ++checked;
        const bool same = std::isnan(fl) ? std::isnan(fo) : std::memcmp(&fl, &fo, sizeof fl) == 0;
        const bool near = std::isnan(lib) ? std::isnan(ours) : std::fabs(lib - ours) <= 1e-12;
        if (!same || !near) {
            if (++mismatched <= 5)
                ADD_FAILURE() << "atan2(" << y << ", " << x << "): " << lib << " against " << ours;
        }
    };
    for (int a = -400; a <= 400; ++a)
        for (int b = -400; b <= 400; ++b)
            check(b, a);
    // Across and along a pitch of some 27,000 units, and past it.
    for (int a = -60000; a <= 60000; a += 7)
        for (const int b : {-54321, -27000, -13465, -4096, -1000, -255, -3, 1, 2, 77, 640, 5000, 13465, 26930, 60000})
            check(b, a), check(a, b);
    std::uint32_t r = 12345u;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(r)) / 65536.0f;  // -32768 .. 32768, with fractions
    };
    for (int i = 0; i < 200000; ++i) {
        const float y = next(), x = next();
        check(y, x);
    }
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (const double y : {0.0, -0.0, 1.0, -1.0, inf, -inf, nan, 1e-300, -1e300})
        for (const double x : {0.0, -0.0, 1.0, -1.0, inf, -inf, nan, 1e-300, -1e300})
            check(y, x);
    EXPECT_EQ(mismatched, 0) << "of " << checked;
}

TEST(sysMath, IntegerHelpers)
{
    EXPECT_EQ(sysAlignUp(0u, 16u), 0u);
    EXPECT_EQ(sysAlignUp(1u, 16u), 16u);
    EXPECT_EQ(sysAlignUp(32u, 32u), 32u);
    EXPECT_EQ(sysAlignUp(33u, 2048u), 2048u);
    EXPECT_EQ(sysAlign4(5u), 8u);
    EXPECT_EQ(sysAlign4(8u), 8u);
    EXPECT_EQ(sysByteSwap32(0x12345678u), 0x78563412u);

    const std::uint8_t good[] = {0x15, 0x05, 0x06, 0x20, 0xFF};
    const std::uint8_t old[] = {0x25, 0x11, 0x05, 0x20};
    const std::uint8_t mid[] = {0x05, 0x01, 0x06, 0x20};
    const std::uint8_t bad[] = {0x16, 0x05, 0x06, 0x20};
    EXPECT_TRUE(sysDataVersionValid(good, sizeof good));
    EXPECT_TRUE(sysDataVersionValid(old, sizeof old));
    EXPECT_TRUE(sysDataVersionValid(mid, sizeof mid));
    EXPECT_FALSE(sysDataVersionValid(bad, sizeof bad));
    EXPECT_FALSE(sysDataVersionValid(good, 3));  // too short to hold a stamp
    EXPECT_FALSE(sysDataVersionValid(nullptr, 4));
}

// ---- relocation --------------------------------------------------------------

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Three entries at offset 16: item 64 with second part 80, an empty entry
// whose second offset points far outside (it is never used), and item 96
// with second part 0.
std::vector<std::uint8_t> makeBlock()
{
    std::vector<std::uint8_t> b(128, 0);
    put32(b, 0, 3);
    put32(b, 4, 16);
    put32(b, 16, 64);
    put32(b, 20, 0xDEADBEEF);
    put32(b, 24, 80);
    put32(b, 28, 0);
    put32(b, 32, 7);
    put32(b, 36, 0xFFFFFFF0);
    put32(b, 40, 96);
    put32(b, 44, 42);
    put32(b, 48, 0);
    return b;
}

TEST(sysRelocate, AccessorsResolveOffsetsWithoutRewritingTheBlock)
{
    std::vector<std::uint8_t> b = makeBlock();
    const std::vector<std::uint8_t> original = b;
    sysRelocateHolder h;
    EXPECT_EQ(sysRelocateCount(&h), 0u);  // not done yet
    EXPECT_EQ(sysRelocateItem(&h, 0), nullptr);

    ASSERT_TRUE(sysRelocateBlock(b.data(), b.size(), &h));
    EXPECT_EQ(h.done, 1);
    EXPECT_EQ(b, original);
    EXPECT_EQ(sysRelocateCount(&h), 3u);
    EXPECT_EQ(sysRelocateItem(&h, 0), b.data() + 64);
    EXPECT_EQ(sysRelocateValue(&h, 0), 0xDEADBEEFu);
    EXPECT_EQ(sysRelocateSecond(&h, 0), b.data() + 80);
    EXPECT_EQ(sysRelocateItem(&h, 1), nullptr);  // empty entry
    EXPECT_EQ(sysRelocateSecond(&h, 1), nullptr);
    EXPECT_EQ(sysRelocateValue(&h, 1), 7u);
    EXPECT_EQ(sysRelocateItem(&h, 2), b.data() + 96);
    EXPECT_EQ(sysRelocateSecond(&h, 2), b.data());
    EXPECT_EQ(sysRelocateItem(&h, 3), nullptr);  // past the count
    EXPECT_EQ(sysRelocateValue(&h, 3), 0u);
    EXPECT_EQ(sysRelocateSecond(&h, 0xFFFFFFFFu), nullptr);

    // A second call through the same holder changes nothing, whatever it is
    // given.
    std::vector<std::uint8_t> other = makeBlock();
    EXPECT_TRUE(sysRelocateBlock(other.data(), other.size(), &h));
    EXPECT_EQ(sysRelocateItem(&h, 0), b.data() + 64);

    // The owner changing the header later still cannot lead a read outside.
    put32(b, 0, 1000);
    EXPECT_EQ(sysRelocateItem(&h, 999), nullptr);
    put32(b, 0, 3);
    put32(b, 40, 5000);
    EXPECT_EQ(sysRelocateItem(&h, 2), nullptr);
}

TEST(sysRelocate, DamagedBlocksAreRefused)
{
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"table offset past the end", 4, 129},
        {"table runs past the end", 4, 120},
        {"count runs past the end", 0, 10},
        {"count whose size wraps 32 bits", 0, 0x15555556},
        {"huge count", 0, 0xFFFFFFFF},
        {"huge table offset", 4, 0xFFFFFFFC},
        {"item offset at the end", 16, 128},
        {"item offset far outside", 40, 0x80000000},
        {"second offset outside", 24, 128},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b = makeBlock();
        put32(b, c.at, c.value);
        sysRelocateHolder h;
        EXPECT_FALSE(sysRelocateBlock(b.data(), b.size(), &h)) << c.what;
        EXPECT_EQ(h.done, 0) << c.what;
        EXPECT_EQ(sysRelocateCount(&h), 0u) << c.what;
        EXPECT_EQ(sysRelocateItem(&h, 0), nullptr) << c.what;
    }

    std::vector<std::uint8_t> b = makeBlock();
    sysRelocateHolder h;
    EXPECT_FALSE(sysRelocateBlock(nullptr, 128, &h));
    EXPECT_FALSE(sysRelocateBlock(b.data(), 7, &h));  // no room for the header
    EXPECT_EQ(h.done, 0);
    // A refused block leaves the holder free for a good one.
    EXPECT_TRUE(sysRelocateBlock(b.data(), b.size(), &h));

    // An empty table is fine, even right at the end.
    std::vector<std::uint8_t> empty(8, 0);
    put32(empty, 4, 8);
    sysRelocateHolder e;
    EXPECT_TRUE(sysRelocateBlock(empty.data(), empty.size(), &e));
    EXPECT_EQ(sysRelocateCount(&e), 0u);
}

}  // namespace
