// String units and texts by id.
#include <gtest/gtest.h>

#include "prg/mn/mnStr.h"
#include "prg_mn/mnTestBytes.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

using mntest::at16;
using mntest::at32;
using mntest::atStr;
using mntest::Bytes;

// Unit 5: entries 3 ("first"), 3 ("second"), 9 (no text). Laid by hand.
Bytes handUnit()
{
    Bytes b;
    at32(b, 0, 3);
    at16(b, 4, 5);
    at16(b, 8, 3);
    at32(b, 16, 44);
    at16(b, 20, 3);
    at32(b, 28, 50);
    at16(b, 32, 9);
    at32(b, 40, 0);
    atStr(b, 44, "first");
    atStr(b, 50, "second");
    return b;
}

class MenuTexts : public ::testing::Test {
protected:
    void SetUp() override { mnStrDataUnitManagerCreate(); }
    void TearDown() override { mnStrDataUnitManagerDestroy(); }
};

TEST_F(MenuTexts, LookUpByIdWithTheSharedNoString)
{
    const Bytes b = handUnit();
    mnStrDataUnit* u = mnStrUnitLoad(b.data(), "unit5.str", b.size());
    ASSERT_NE(u, nullptr);
    EXPECT_STREQ(u->name, "unit5");
    EXPECT_STREQ(mnStrGet(0x00050003), "first");  // the first of two entries 3
    // Not found, no unit, no text: the one shared object, compared by address.
    for (std::uint32_t id : {0x00050004u, 0x00060003u, 0x00050009u, 0x00000003u})
        EXPECT_EQ(mnStrGet(id), kMnNoString) << std::hex << id;
    EXPECT_STREQ(kMnNoString, "No String");

    // The writer's unit under another name is found by its number.
    const Bytes w = klvtools::menuStringUnit(7, {{1, "one"}, {0xFFFF, "last"}});
    mnStrDataUnit* seven = mnStrUnitLoad(w.data(), "seven", w.size());
    ASSERT_NE(seven, nullptr);
    EXPECT_STREQ(mnStrGet(0x0007FFFF), "last");
    EXPECT_EQ(mnStrUnitFind(mnStrDataUnitManagerGet(), 0x10007), seven);  // low 16 bits

    // A second load of a name counts up; releases take it away at 0.
    EXPECT_EQ(mnStrUnitLoad(b.data(), "unit5", b.size()), u);
    mnStrUnitRelease(u);
    EXPECT_STREQ(mnStrGet(0x00050003), "first");
    mnStrUnitRelease(u);
    EXPECT_EQ(mnStrGet(0x00050003), kMnNoString);
    mnStrUnitRelease(seven);
    EXPECT_EQ(mnStrUnitCount(), 0u);
}

TEST_F(MenuTexts, DamagedUnitsAreRefused)
{
    const Bytes good = handUnit();
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(mnStrUnitLoad(good.data(), "cut", n), nullptr) << n << " bytes";
    Bytes past = good;
    at32(past, 16, 5000);
    EXPECT_EQ(mnStrUnitLoad(past.data(), "past", past.size()), nullptr);
    Bytes count = good;
    at32(count, 0, 0x20000000u);  // 12 x count wraps 32 bits
    EXPECT_EQ(mnStrUnitLoad(count.data(), "count", count.size()), nullptr);
    Bytes open = good;
    open.back() = '!';  // the last text runs off the end
    EXPECT_EQ(mnStrUnitLoad(open.data(), "open", open.size()), nullptr);
    EXPECT_EQ(mnStrUnitCount(), 0u);
}

}  // namespace
