// The helpers that read the database or both team managers, the list walks
// and the cursors' packed images.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <list>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(GameValueClasses, ClassBytesFollowTheInjuryDurations)
{
    // Kind 0 (factor 0.9), grade 5: lengths 3, 4 and 5 last 27, 81 and 162
    // days; kind 8 (factor 1.0), grade 2 length 4 lasts 15. The elapsed
    // steps shorten only what is left.
    struct Case {
        std::uint8_t kind, grade, length, elapsed;
        std::uint8_t whole, left;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},  // no injury
        {8, 2, 4, 0, 1, 1},  // 15 days: up to 20 is class 1
        {8, 3, 4, 0, 1, 1},  // exactly 20 days: still class 1
        {0, 5, 3, 0, 2, 2},  // 27 days
        {0, 5, 5, 2, 2, 2},  // 162 whole, 27 left
        {8, 3, 4, 2, 1, 0},  // two steps left: 0 days
        {8, 4, 5, 1, 2, 2},  // 90 whole, 30 left
        {8, 4, 5, 2, 2, 1},  // 10 left
        {40, 5, 5, 0, 0, 0}, // a kind outside the table counts as none
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, kDatmanPersonalSize> r{};
        r[kDatmanImpairKind] = c.kind;
        r[kDatmanImpairGrade] = c.grade;
        r[kDatmanImpairLength] = c.length;
        r[kDatmanImpairElapsed] = c.elapsed;
        r[17] = r[18] = 0xEE;
        EXPECT_EQ(gamePlayerValueClasses(r.data()), c.left) << int(c.kind) << "/" << int(c.grade);
        EXPECT_EQ(r[18], c.whole);
        EXPECT_EQ(r[17], c.left);
        EXPECT_EQ(r[19], 0);  // nothing else written
    }
    EXPECT_EQ(gamePlayerValueClasses(nullptr), 0);
}

TEST(GameValueClasses, TwentyIsClassOneAndTwentyOneClassTwo)
{
    // Kind 12 has the factor 1.1: grade 3 length 4 is 20 x 1.1 = 22.
    std::array<std::uint8_t, kDatmanPersonalSize> r{};
    r[kDatmanImpairKind] = 8;
    r[kDatmanImpairGrade] = 3;
    r[kDatmanImpairLength] = 4;
    ASSERT_EQ(datmanImpairDuration(r.data(), false), 20);
    gamePlayerValueClasses(r.data());
    EXPECT_EQ(r[18], 1);
    r[kDatmanImpairKind] = 12;
    ASSERT_EQ(datmanImpairDuration(r.data(), false), 22);
    gamePlayerValueClasses(r.data());
    EXPECT_EQ(r[18], 2);
}

struct Item {
    std::uint32_t state = 0;
    std::uint32_t key = 0;
};

TEST(GameListWalks, AllInStateTwoAndFindByKey)
{
    Item a{2, 10}, b{2, 11}, c{1, 12}, d{2, 11};
    std::list<Item*> all2 = {&a, &b, &d};
    std::list<Item*> mixed = {&a, &c, &b};
    std::vector<Item*> empty;
    EXPECT_EQ(gameListAllState2(all2), 1);
    EXPECT_EQ(gameListAllState2(mixed), 2);
    EXPECT_EQ(gameListAllState2(empty), 1);
    EXPECT_EQ(gameListFind(all2, 11u), &b);  // the first of two
    EXPECT_EQ(gameListFind(mixed, 12u), &c);
    EXPECT_EQ(gameListFind(mixed, 99u), nullptr);
    EXPECT_EQ(gameListFind(empty, 10u), nullptr);
}

TEST(GameTeamFlags, EitherSideAndTheTwoLegSums)
{
    EXPECT_FALSE(gameAnyTeamFlag());  // no match
    EXPECT_EQ(gameLegGoalDifference(true, true, true, false, false), 0);
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    EXPECT_FALSE(gameAnyTeamFlag());
    m->teams[1]->specialFlag = 1;
    EXPECT_TRUE(gameAnyTeamFlag());
    m->teams[1]->specialFlag = 0;
    EXPECT_FALSE(gameAnyTeamFlag());

    // Without a second leg the first-leg goals are 0: a level score breaks
    // the tie by counting side 1's goals twice.
    m->teams[0]->scoreWord = 2;
    m->teams[1]->scoreWord = 1;
    EXPECT_EQ(gameLegGoalDifference(true, true, true, false, false), 1);
    EXPECT_EQ(gameLegGoalDifference(false, true, true, false, false), 1);
    m->teams[1]->scoreWord = 2;
    EXPECT_EQ(gameLegGoalDifference(true, true, true, false, false), -2);
    EXPECT_EQ(gameLegGoalDifference(true, true, true, true, true), -2);
    // The second away flag alone falls back to the plain difference.
    EXPECT_EQ(gameLegGoalDifference(true, true, true, false, true), 0);
    EXPECT_EQ(gameLegGoalDifference(true, false, true, false, false), 0);
    match.end();
}

TEST(GameCursorEntry, PacksEveryByteIntoACellOfItsOwn)
{
    gameCursor c;
    c.mode = 2;
    c.controller = 1;
    c.side = 0;
    c.busyWord = 0x0A0B0C0D;
    c.held = 9;
    c.padExcluded = 1;
    Bytes img(gameCursor::kSize, 0);
    c.save(img.data());
    Bytes packed(c.packedSize(), 0xCD);
    ASSERT_EQ(packed.size(), 144u);
    c.packBigEndian(packed.data(), img.data());
    Bytes golden(144, 0);
    const std::uint8_t values[35] = {2, 0, 0, 0, 1, 0, 0, 255, 0x0D, 0x0C, 0x0B, 0x0A, 255, 255, 255, 0, 0, 0,
                                     0, 0, 255, 255, 0, 0, 0, 9, 255, 255, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 35; ++i)
        golden[4 * i] = values[i];
    EXPECT_EQ(packed, golden);

    Bytes back(gameCursor::kSize, 0x77);
    c.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, img);
}

TEST(GameCursorManager, PacksItsFiftyOneBytesAsCells)
{
    game::CursorManager cm;
    cm.currentCursor[0] = 3;
    cm.takerCursor = 5;
    cm.lockTimer[1][10] = 44;
    cm.lastCursor[1][10] = 9;
    Bytes img(game::CursorManager::kSize, 0);
    cm.save(img.data());
    Bytes packed(cm.packedSize(), 0xCD);
    cm.packBigEndian(packed.data(), img.data());
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 12), (Bytes{3, 0, 0, 0, 255, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(packed[4 * 24], 44);  // the last lock timer, state byte 24
    EXPECT_EQ(packed[4 * 50], 9);   // the last state byte
    EXPECT_EQ(packed[4 * 50 + 1], 0);
    Bytes back(img.size(), 0);
    cm.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, img);
}

TEST(GameSquadEntryReset, TakesTheDatabasesDefaultAppearance)
{
    game::SquadEntry e;
    e.image.fill(0xAA);
    e.reset();
    std::uint8_t expected[60] = {};  // the default sets a bit of byte 54 over what is there
    datmanDefaultAppearance(expected);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(e.image[game::SquadEntry::kAppearance + i], expected[i]) << i;
}

}  // namespace
