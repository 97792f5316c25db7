// The player parameter window: radar points, value texts, page sets,
// values of a member entry and the comparison arrows.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formWindowFixture.h"
#include "prg/formation/formPlayerParam.h"

namespace {

// Checks the parameter window in two layers. The plain tests feed hand-built 48-byte entries to
// the functions that turn ability bytes into radar points, values, texts and colours. The
// ParamWindow tests create real windows, send them key codes through input and read back the page
// type, row texts, arrows and refresh counters. Sounds reach this vector through recordSound,
// which keeps the slot number and drops the other argument.
std::vector<int> gSounds;
void recordSound(std::int32_t, std::int32_t slot) { gSounds.push_back(slot); }

// The point lies at centre + (end - centre) x (rating / 100) squared: a rating of 50 goes a
// quarter of the 100 units, to 35, and 30 goes 9 units, to 19. A negative rating stays on the
// centre; squaring -5 without a limit would give 10.25.
TEST(PlayerParam, RadarGrowsWithTheSquareOfTheRating)
{
    const float centre[2] = {10.0f, 20.0f}, end[2] = {110.0f, 20.0f};
    const struct {
        int rating;
        float x;
    } cases[] = {{50, 35.0f}, {100, 110.0f}, {0, 10.0f}, {30, 19.0f}, {-5, 10.0f}};
    for (const auto& c : cases) {
        float p[2];
        formRadarTarget(centre, end, c.rating, p);
        EXPECT_FLOAT_EQ(p[0], c.x) << c.rating;
        EXPECT_FLOAT_EQ(p[1], 20.0f);
    }
}

// The six radar categories from an entry's ability bytes (the low seven
// bits of each): 0 (3 x b2 + b16) / 4, 1 (5 x b10 + 2 x (3 x b24 + b14 +
// b12) + b19 + b20 + b16) / 18, 2 b5, 3 b3, 4 (4 x b4 + 2 x b17 + b22) / 7,
// 5 (b6 + 2 x (b7 + b11) + b8) / 6; 70 for any other category.
TEST(PlayerParam, RadarRatingsOfAnEntry)
{
    // The bytes are chosen so that the results are easy to follow: category 0 is (180 + 80) / 4 =
    // 65, category 4 is (280 + 70 + 14) / 7 = 52 and category 5 is (12 + 120 + 48) / 6 = 30.
    std::uint8_t entry[48] = {};
    entry[2] = 60;
    entry[16] = 0x80 | 80;  // the top bit is not part of the ability
    entry[10] = 90;
    entry[24] = 30;
    entry[14] = 40;
    entry[12] = 50;
    entry[19] = 20;
    entry[20] = 10;
    entry[5] = 77;
    entry[3] = 33;
    entry[4] = 70;
    entry[17] = 35;
    entry[22] = 14;
    entry[6] = 12;
    entry[7] = 24;
    entry[11] = 36;
    entry[8] = 48;
    const struct {
        int category;
        float rating;
    } cases[] = {{0, 65.0f},
                 {1, (450.0f + 2 * (90 + 40 + 50) + 20 + 10 + 80) / 18.0f},
                 {2, 77.0f},
                 {3, 33.0f},
                 {4, 52.0f},
                 {5, 30.0f},
                 {6, 70.0f},
                 {-1, 70.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(datmanRadarRating(entry, c.category), c.rating) << c.category;
    // A null entry gives 0, not the 70 of an unknown category.
    EXPECT_FLOAT_EQ(datmanRadarRating(nullptr, 2), 0.0f);
}

TEST(PlayerParam, ValueTextsAndColours)
{
    // Kind 4 is capped at 99 in the text and changes colour at 75, 80, 90 and 95, so the rows sit
    // on both sides of a limit. Kind 5 shows its value plus one, 7 as "8", but 9 gives "0".
    const struct {
        std::uint8_t kind, value;
        const char* text;
        std::uint8_t rgba[4];
    } cases[] = {
        {4, 100, "99", {240, 120, 96, 255}},  {4, 127, "99", {240, 120, 96, 255}}, {4, 95, "95", {240, 120, 96, 255}},
        {4, 94, "94", {248, 184, 48, 255}},   {4, 90, "90", {248, 184, 48, 255}},  {4, 80, "80", {240, 248, 48, 255}},
        {4, 79, "79", {176, 248, 0, 255}},    {4, 75, "75", {176, 248, 0, 255}},   {4, 74, "74", {248, 248, 248, 255}},
        {4, 7, "7", {248, 248, 248, 255}},    {5, 7, "8", {240, 120, 96, 255}},    {5, 6, "7", {248, 184, 48, 255}},
        {5, 5, "6", {248, 248, 248, 255}},    {5, 9, "0", {248, 248, 248, 255}},   {6, 0, " ", {248, 248, 248, 255}},
        {6, 180, "180", {248, 248, 248, 255}}, {7, 75, "75", {248, 248, 248, 255}}, {3, 12, "12", {248, 248, 248, 255}},
        {8, 1, "\xE2\x98\x85", {240, 248, 48, 255}}, {8, 0, "", {248, 248, 248, 255}},
        {9, 0, "C", {248, 248, 248, 255}},    {9, 1, "B", {240, 248, 48, 255}},    {9, 2, "A", {240, 120, 96, 255}},
        {10, 255, " ", {248, 248, 248, 255}}, {12, 0, "-", {248, 248, 248, 255}},  {13, 0, "", {248, 248, 248, 255}},
    };
    for (const auto& c : cases) {
        std::uint8_t rgba[4];
        formParamValue v{c.kind, c.value, 0};
        EXPECT_EQ(formParamText(v, rgba), c.text) << int(c.kind) << "/" << int(c.value);
        EXPECT_EQ(std::memcmp(rgba, c.rgba, 4), 0) << int(c.kind) << "/" << int(c.value);
    }
}

TEST(PlayerParam, SideValues)
{
    std::uint8_t e[48] = {};
    EXPECT_EQ(datmanPlayerSide(e), 0);  // a centre player
    e[1] = 4 << 4;                      // main position 4
    const struct {
        std::uint8_t pref, foot;
        int side;
    } cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 2}, {1, 1, 1}, {2, 0, 3}, {3, 0, 0}};
    // Preference 0 takes the side from the foot, 1 swaps it, 2 gives 3 for either foot and 3 gives
    // 0. The preference is kept in the top two bits of byte 29, hence the shift by 6.
    for (const auto& c : cases) {
        e[29] = std::uint8_t(c.pref << 6);
        e[0] = c.foot;
        EXPECT_EQ(datmanPlayerSide(e), c.side) << int(c.pref) << int(c.foot);
    }
    // The foot byte is still 0 from the last case, so the expected side 1 agrees with the first
    // row of the table, now reached through byte 9 instead of the main position.
    e[1] = 0;
    e[29] = 0;
    e[9] = 0x80;  // registered for code 8
    EXPECT_EQ(datmanPlayerSide(e), 1);
}

TEST(PlayerParam, ValuesOfAnEntryAndOfNone)
{
    std::uint8_t e[48] = {}, other[48] = {};
    e[1] = 3 << 4;
    e[2] = 0x80 | 85;  // 0x240000: 85, with the top bit of another field
    e[3] = 120;        // 0x240002: 120 shows as 99
    other[2] = 80;
    other[3] = 120;
    formParamValue v[25];
    formParamValues(2, e, nullptr, other, nullptr, v);
    EXPECT_EQ(v[0].kind, 0);
    EXPECT_EQ(v[0].value, 3);
    EXPECT_EQ(v[1].kind, 4);
    EXPECT_EQ(v[1].value, 85);
    // The difference is this entry's value minus the other's, 85 - 80, with the top bit left out
    // of the 85.
    EXPECT_EQ(v[1].difference, 5);
    EXPECT_EQ(v[2].difference, 0);
    std::uint8_t rgba[4];
    EXPECT_EQ(formParamText(v[2], rgba), "99");
    // Flags, grades and letters (page type 4).
    e[29] = 5 | (2 << 3);
    // Two bytes hold four values: the 5 and the 2 of byte 29 come back in rows 5 and 6, the 6 and
    // the 2 of byte 28 in rows 7 and 8. The top bit of byte 16 is the flag in row 9.
    e[28] = (6 << 3) | (2 << 6);
    e[16] = 0x80;
    formParamValues(4, e, nullptr, nullptr, nullptr, v);
    EXPECT_EQ(v[5].kind, 5);
    EXPECT_EQ(v[5].value, 5);
    EXPECT_EQ(v[6].value, 2);
    EXPECT_EQ(v[7].value, 6);
    EXPECT_EQ(v[8].kind, 9);
    EXPECT_EQ(v[8].value, 2);
    EXPECT_EQ(v[9].kind, 8);
    EXPECT_EQ(v[9].value, 1);
    EXPECT_EQ(v[10].value, 0);
    // The plate: height, weight, foot.
    e[40] = std::uint8_t(180 + 108);
    // The plate adds a fixed amount to the stored bytes: 60 reads as 75. For the height, 180 + 108
    // = 288 wraps to 32 in a byte and reads as 180 again.
    e[43] = 60;
    e[0] = 1;
    formParamValues(0, e, nullptr, nullptr, nullptr, v);
    EXPECT_EQ(v[0].value, 180);
    EXPECT_EQ(v[1].value, 75);
    EXPECT_EQ(v[2].value, 1);
    // Without an entry.
    formParamValues(2, nullptr, nullptr, nullptr, nullptr, v);
    EXPECT_EQ(v[0].kind, 0);
    EXPECT_EQ(v[0].value, 1);
    // Kind 12 is drawn as "-", so a missing entry shows a dash in this row rather than a number.
    EXPECT_EQ(v[10].kind, 12);
    formParamValues(4, nullptr, nullptr, nullptr, nullptr, v);
    EXPECT_EQ(v[8].kind, 12);
    EXPECT_EQ(v[9].kind, 8);
    EXPECT_EQ(v[10].kind, 8);
    formParamValues(0, nullptr, nullptr, nullptr, nullptr, v);
    EXPECT_EQ(v[2].kind, 10);
    EXPECT_EQ(v[2].value, 255);
    // The second record's values (page type 12): bytes 2 to 12.
    std::uint8_t second[14] = {0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 0};
    formParamValues(12, e, second, nullptr, nullptr, v);
    // Row r comes from byte r + 2 of the second record: row 0 is byte 2 and row 10 is byte 12.
    EXPECT_EQ(v[0].value, 11);
    EXPECT_EQ(v[10].value, 21);
}

class ParamWindow : public formtest::EditorWindows {
protected:
    // The vector is shared by the whole file, so it is emptied before each window test; otherwise
    // sounds of an earlier test would count in the comparisons.
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        gSounds.clear();
        formMenuSoundSinkSet(&recordSound);
    }
    // Takes the sink away before the base class clears up, so that later sounds no longer arrive
    // in recordSound.
    void TearDown() override
    {
        formMenuSoundSinkSet(nullptr);
        formtest::EditorWindows::TearDown();
    }
};

TEST_F(ParamWindow, PageSetsByFlags)
{
    // Flag 0x02 appends one page to the set, 12 or, together with 0x20, 18. When 0x10 and 0x20 are
    // both set, 0x10 decides and page 7 stands alone.
    const struct {
        std::uint8_t flags;
        std::vector<int> pages;
    } cases[] = {
        {0x00, {0, 1, 2, 3, 4, 5, 6}},  {0x02, {0, 1, 2, 3, 4, 5, 6, 12}}, {0x10, {7}},         {0x40, {8}},
        {0x30, {7}},                   {0x20, {15, 16, 17}},              {0x22, {15, 16, 17, 18}},
        {0x01, {14, 9, 10, 11}},       {0x03, {14, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<formParam> w(formParamCreate(0, c.flags));
        std::vector<int> got(w->pages, w->pages + w->pageCount);
        EXPECT_EQ(got, c.pages) << int(c.flags);
    }
}

TEST_F(ParamWindow, PagesTurnAndOnePageIsSilent)
{
    std::unique_ptr<formParam> one(formParamCreate(0, 0x10));
    // A lone page still answers 3 and refreshes when turned, but makes no sound.
    const int before = one->refreshes[0];
    EXPECT_EQ(one->input(0x2000), 3);
    EXPECT_GT(one->refreshes[0], before);
    EXPECT_TRUE(gSounds.empty());
    std::unique_ptr<formParam> w(formParamCreate(1, 0));
    // Turning wraps at both ends: back from the first of seven pages to type 6, then forward to 0.
    // The code 0x100 turns nothing and adds no sound, which leaves two in the list.
    EXPECT_EQ(w->input(0x1000), 3);
    EXPECT_EQ(w->pageType, 6);
    EXPECT_EQ(w->input(0x2000), 3);
    EXPECT_EQ(w->pageType, 0);
    EXPECT_EQ(w->input(0x100), 0);
    EXPECT_EQ(gSounds, (std::vector<int>{11, 11}));
    w->active = 0;
    EXPECT_EQ(w->input(0x2000), 0);
}

TEST_F(ParamWindow, ArrowsNeedAFirstPlayerAndTheSameRecordsRefreshNothing)
{
    std::uint8_t a[48] = {}, b[48] = {};
    a[2] = 70;
    b[2] = 80;
    b[3] = 10;
    a[3] = 20;
    std::unique_ptr<formParam> w(formParamCreate(0, 0));
    w->input(0x2000);
    w->input(0x2000);  // page type 2
    ASSERT_EQ(w->pageType, 2);
    w->enableSecond();
    // The second player is set while the first is missing, so there is nothing to compare and the
    // arrows stay 0.
    w->setSecond(b, nullptr);
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(w->rowArrow[r], 0) << r;
    w->setPlayer(0, a, nullptr);
    w->refreshColumn(1);
    // The arrow belongs to the second player: 1 where he is higher (80 against 70), -1 where he is
    // lower (10 against 20). In rowText the first index is the column, the second the row.
    EXPECT_EQ(w->rowArrow[1], 1);
    EXPECT_EQ(w->rowArrow[2], -1);
    EXPECT_EQ(w->rowText[1][1], "80");
    EXPECT_EQ(w->rowText[0][1], "70");
    const int before = w->refreshes[0];
    w->setPlayer(0, a, nullptr);
    EXPECT_EQ(w->refreshes[0], before);
    w->clearSecond();
    EXPECT_EQ(w->entries[1], nullptr);
    EXPECT_EQ(w->twoPlayer, 0);
}

}  // namespace
