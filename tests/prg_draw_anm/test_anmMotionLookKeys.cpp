// The look keys of a scene motion and its own key value, kept after the
// match marks of the extra block: read in 60 Hz frames, and never past the
// record's own size.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/draw/anm/anmMotionLookKeys.h"
#include "test_anmFixture.h"
#include "tools/lib/klvMotionMarks.h"

using klvtools::MotionBytes;

namespace {

// Builds a motion around the given extra block, or around none at all for nullopt. A failed
// setData deletes the motion and leaves m null, so one null check in a test covers both creation
// and binding. The bytes stay in the struct for as long as the motion uses them.
struct Bound {
    MotionBytes bytes;
    anmMotion* m = nullptr;
    explicit Bound(const std::optional<MotionBytes>& extra)
    {
        klvtools::MotionBlock b = anmtest::motion(2300, 60);
        b.extra = extra;
        bytes = klvtools::motionBlock(b);
        m = anmMotion::create(bytes.data(), bytes.size());
        if (m != nullptr && m->setData(bytes.data(), bytes.size()) != 0) {
            delete m;
            m = nullptr;
        }
    }
    ~Bound() { delete m; }
};

// Reads as many keys as the count promises and expects each of those reads to succeed, so a count
// larger than the readable keys fails here.
std::vector<anmLookKey> keysOf(const anmMotion* m)
{
    std::vector<anmLookKey> out;
    for (std::int32_t i = 0; i < anmMotionLookKeyCount(m); ++i) {
        anmLookKey k;
        EXPECT_TRUE(anmMotionLookKey(m, i, &k));
        out.push_back(k);
    }
    return out;
}

}  // namespace

TEST(AnmMotionLookKeys, KeysAndOwnValueAfterTheMarks)
{
    // Marks first (their fields stay readable), then value 7 and three keys:
    // stored frames 5, 12 and 30 are 60 Hz frames 10, 24 and 60.
    Bound b(klvtools::motionMarks({3, 0, 9}, 7, {{5, -3}, {12, 2}, {30, -1}}));
    ASSERT_NE(b.m, nullptr);
    EXPECT_EQ(anmMotionOwnKeyValue(b.m), 7);
    const std::vector<anmLookKey> keys = keysOf(b.m);
    ASSERT_EQ(keys.size(), 3u);
    const std::int32_t frames[] = {10, 24, 60}, kinds[] = {-3, 2, -1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(keys[i].frame, frames[i]) << i;
        EXPECT_EQ(keys[i].kind, kinds[i]) << i;
    }
    anmLookKey k;
    // Valid indices are 0 to 2 here; the one just past the end and a negative one are both
    // refused.
    EXPECT_FALSE(anmMotionLookKey(b.m, 3, &k));
    EXPECT_FALSE(anmMotionLookKey(b.m, -1, &k));
    // The marks before the keys are where they were.
    const std::uint8_t* e = b.m->extra();
    // The marks are 16-bit values, low byte first, from byte 4 on: the first, 3, is at 4 and the
    // third, 9, at 8.
    EXPECT_EQ(e[4] | e[5] << 8, 3);
    EXPECT_EQ(e[8] | e[9] << 8, 9);
}

TEST(AnmMotionLookKeys, ShortOrForeignRecordsGiveNoMoreThanTheyHold)
{
    // The two keys of a full record: {4, -2} and {8, 1}.
    const MotionBytes full = klvtools::motionMarks({}, 5, {{4, -2}, {8, 1}});
    const std::uint32_t at = anmfmt::kLookKeysAt;
    // Changes only the size the record states in bytes 2 and 3; the key bytes stay in place. A
    // reader that ignored the stated size would still find both keys and fail the short cases.
    auto withSize = [&](std::uint32_t size) {
        MotionBytes r = full;
        r[2] = std::uint8_t(size);
        r[3] = std::uint8_t(size >> 8);
        return r;
    };
    // The count follows the own value, at + 2, and the keys start at + 4 with 4 bytes each.
    auto withCount = [&](std::uint32_t n) {
        MotionBytes r = full;
        r[at + 2] = std::uint8_t(n);
        r[at + 3] = std::uint8_t(n >> 8);
        return r;
    };
    MotionBytes foreign = full;
    foreign[0] = 2;
    MotionBytes negative = full;
    negative[at] = 0xFE;
    negative[at + 1] = 0xFF;  // -2: no value of its own
    // The number of keys is the smaller of the stated count and what the size has room for. A size
    // of at + 4 + 6 holds one whole key and half of the next, so 1; a count of 9 with room for 8
    // bytes gives 2. A negative own value reads as -1 but leaves the keys readable.
    struct Case {
        std::string what;
        std::optional<MotionBytes> extra;
        std::int32_t value;
        std::size_t keys;
    } cases[] = {
        {"no extra block", std::nullopt, -1, 0},
        {"marks only", klvtools::motionMarks({1, 2}), -1, 0},
        {"another record version", foreign, -1, 0},
        {"size covers the value only", withSize(at + 2), 5, 0},
        {"size ends inside key 1", withSize(at + 4 + 6), 5, 1},
        {"size larger than the keys", withSize(at + 4 + 8 + 40), 5, 2},
        {"count larger than the keys", withCount(9), 5, 2},
        {"count 0", withCount(0), 5, 0},
        {"negative own value", negative, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bound b(c.extra);
        // A short or foreign record must not stop the motion from binding; only the look keys are
        // reduced.
        ASSERT_NE(b.m, nullptr);
        EXPECT_EQ(anmMotionOwnKeyValue(b.m), c.value);
        const std::vector<anmLookKey> keys = keysOf(b.m);
        ASSERT_EQ(keys.size(), c.keys);
        if (c.keys >= 1) {
            EXPECT_EQ(keys[0].frame, 8);
            EXPECT_EQ(keys[0].kind, -2);
        }
        if (c.keys >= 2) {
            EXPECT_EQ(keys[1].frame, 16);
            EXPECT_EQ(keys[1].kind, 1);
        }
    }
    // Both readers accept a null motion and answer as if it had no extra block.
    EXPECT_EQ(anmMotionOwnKeyValue(nullptr), -1);
    EXPECT_EQ(anmMotionLookKeyCount(nullptr), 0);
}
