// The cut-scenes' notification records: sizes, header and payload bytes.
#include <gtest/gtest.h>

#include <vector>

#include "prg/demo/demoNotify.h"
#include "prg/game/records/gameNotify.h"

// Kind 26 carries nine little-endian words, one byte and three zero bytes: 36 + 1 + 3 = 40, and
// `bytes` is 60, so it counts 20 more than the payload. Kind 25 keeps the same difference: 4 + 1 +
// 1 + 2 = 8, giving 28.
TEST(DemoNotify, KindTwentySixAndTwentyFive)
{
    gameEventNotify m;
    const std::uint32_t v[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0x01020304};
    gameNotifyKind26(&m, v, 0xAB);
    EXPECT_EQ(m.code, 0x300000F);
    EXPECT_EQ(m.kind, 26u);
    EXPECT_EQ(m.klass, 3u);
    EXPECT_EQ(m.bytes, 60u);
    std::vector<std::uint8_t> want;
    for (int i = 0; i < 8; ++i)
        want.insert(want.end(), {std::uint8_t(i + 1), 0, 0, 0});
    want.insert(want.end(), {4, 3, 2, 1, 0xAB, 0, 0, 0});
    EXPECT_EQ(m.payload, want);

    gameNotifyKind25(&m, 0x00010203, 7, 9);
    EXPECT_EQ(m.kind, 25u);
    EXPECT_EQ(m.klass, 3u);
    EXPECT_EQ(m.bytes, 28u);
    EXPECT_EQ(m.payload, (std::vector<std::uint8_t>{3, 2, 1, 0, 7, 9, 0, 0}));
}
