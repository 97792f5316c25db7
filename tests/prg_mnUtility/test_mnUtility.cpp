// The match name textures' texts and look-ups, and the ball choice.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mnUtility/mnBallChoice.h"
#include "prg/mnUtility/mnGameTex.h"

namespace {

TEST(GameTex, MembersWithoutANameGetTheirSideAndNumber)
{
    ASSERT_EQ(datmanTeamInfoGet(), nullptr);
    EXPECT_EQ(mnGameTexMemberName(0, 7), "name[HOME:07]");
    EXPECT_EQ(mnGameTexMemberName(1, 0), "name[AWAY:00]");
    EXPECT_EQ(mnGameTexMemberName(1, 31), "name[AWAY:31]");
    // 0xFFFF is the team id reported when there is no side record to read it from.
    EXPECT_EQ(mnGameTexTeamId(0), 0xFFFF);
}

TEST(GameTex, NamesComeFromTheSideRecordsPlayerEntries)
{
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    datmanSideRecord* home = datmanSideRecordOf(0);
    ASSERT_NE(home, nullptr);
    std::uint8_t* p = home->players[3].personal;
    // The copy below brings no terminator, so the field is cleared first and the zeros after the
    // 11 letters end the name.
    std::memset(p + kDatmanPersData, 0, 46);
    std::memcpy(p + kDatmanPersData, "Tomas Reval", 11);
    p[kDatmanPersEmpty] = 0;
    EXPECT_EQ(mnGameTexMemberName(0, 3), "Tomas Reval");
    // A name that fills its whole field is cut at the field's end.
    std::memset(p + kDatmanPersData, 'x', 46);
    EXPECT_EQ(mnGameTexMemberName(0, 3), std::string(46, 'x'));
    // The unknown-name byte: the label text.
    p[kDatmanPersEmpty] = 1;
    EXPECT_EQ(mnGameTexMemberName(0, 3), mnStrGet(0x0044000B));
    // Here the unknown-name byte is 0 but the name is empty, which gives the numbered text again
    // and not the label of the case above.
    std::memset(home->players[4].personal + kDatmanPersData, 0, 46);
    home->players[4].personal[kDatmanPersEmpty] = 0;
    EXPECT_EQ(mnGameTexMemberName(0, 4), "name[HOME:04]");
    home->givenTeamId = 17;
    EXPECT_EQ(mnGameTexTeamId(0), 17);
    // The shared pointer is cleared before the record is destroyed. Otherwise it would dangle, and
    // the first test, which expects no team info, would depend on the order of the tests.
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
}

TEST(GameTex, TextureIndexesPickMembersAndLabels)
{
    mnGameTex t;
    // These pointers are made-up addresses that are compared but not followed. Slots 0 to 3 stand
    // for the labels and 4 to 67 for two sides of 32 members, so side 1, member 31 is 4 + 32 + 31
    // = 67.
    mnTexHandle* fake[4 + 64];
    for (std::size_t i = 0; i < 68; ++i)
        fake[i] = reinterpret_cast<mnTexHandle*>(0x1000 + 16 * i);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 32; ++i)
            t.members[s][i] = fake[4 + s * 32 + i];
    for (int i = 0; i < 4; ++i)
        t.labels[i] = fake[i];
    // Indexes 0 to 31 pick a member, and 32 to 34 pick labels 0 to 2 whatever the side, as {5, 34}
    // shows. The rest falls to label 3: an index from 35 up, or a member index with a side above
    // 1.
    struct Case {
        std::uint32_t side, index;
        mnTexHandle* want;
    } cases[] = {{0, 0, fake[4]},  {1, 31, fake[67]}, {0, 32, fake[0]}, {1, 33, fake[1]}, {5, 34, fake[2]},
                 {0, 40, fake[3]}, {2, 0, fake[3]},   {0, 35, fake[3]}};
    for (const Case& c : cases)
        EXPECT_EQ(t.texture(c.side, c.index), c.want) << c.side << " " << c.index;
}

// The width is the smallest power of two that holds the text, and at least 2. An exact power stays
// as it is (256.0 gives 256), while anything above it doubles (257.0 gives 512).
TEST(GameTex, TeamNameTextureWidths)
{
    const std::pair<float, std::uint32_t> cases[] = {{0.0f, 2},   {2.0f, 2},     {2.5f, 4},     {4.0f, 4},
                                                     {5.0f, 8},   {255.9f, 256}, {256.0f, 256}, {257.0f, 512}};
    for (const auto& [w, want] : cases)
        EXPECT_EQ(mnGameTexTeamNameWidth(w), want) << w;
}

TEST(GameTex, TheObjectIsMadeAgainOnlyForOtherTeams)
{
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    datmanSideRecordOf(0)->givenTeamId = 3;
    datmanSideRecordOf(1)->givenTeamId = 8;
    mnGameTex* t = mnGameTexGet();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->teamIds[0], 3);
    EXPECT_EQ(t->teamIds[1], 8);
    EXPECT_EQ(mnGameTexGet(), t);
    // Only the away id changes. The refresh has to return the same pointer, so t can still be read
    // for the new id.
    datmanSideRecordOf(1)->givenTeamId = 9;
    EXPECT_EQ(mnGameTexRefresh(), t);
    EXPECT_EQ(t->teamIds[1], 9);
    // Peek is used for the check because it reports the current object without making one, as Get
    // did above.
    mnGameTexDestroy();
    EXPECT_EQ(mnGameTexPeek(), nullptr);
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
}

// Creates the managers that the pull-down list needs and takes them down in exactly the reverse
// order.
class Balls : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        list = mnPullDownHCreate(nullptr, 0xFFFF);
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // The ball code remembers the list it filled, so it has to let go of it before the list is
        // deleted.
        mnBallForgetPullDown(list);
        delete list;
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }
    mnPullDownH* list = nullptr;
};

// Rows and keys part ways at the end of the short list: rows 0 to 10 hold the keys of the same
// number, but row 11 holds key 12, the random ball.
TEST_F(Balls, TheShortListOffersTwelveEntriesWithoutKeyEleven)
{
    fillBallList(list);
    EXPECT_EQ(mnBallPullDown(), list);
    EXPECT_EQ(list->entryCount, 12);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(list->strings[i], ballName(std::uint8_t(i))) << i;
    EXPECT_EQ(list->strings[11], mnStrGet(kMnBallRandomText));
    // Key 11 is not offered: selecting it selects key 0.
    selectBall(false, list, 5);
    EXPECT_EQ(chosenBall(list, false), 5);
    selectBall(false, list, 11);
    EXPECT_EQ(list->cursorRow(), 0);
    selectBall(false, list, 12);
    EXPECT_EQ(list->cursorRow(), 11);
    EXPECT_EQ(chosenBall(list, false), 12);
    // With the first argument true, key 11 is expected at row 11 and does not fall back to row 0.
    selectBall(true, list, 11);
    EXPECT_EQ(list->cursorRow(), 11);
}

TEST_F(Balls, TheRandomBallResolvesToKeysZeroToTen)
{
    std::set<std::uint8_t> seen;
    for (std::uint32_t r = 0; r < 200; ++r) {
        // Unsigned multiplication wraps, so the 200 inputs are spread over the 32-bit range.
        // Between them they must reach all 11 keys.
        const std::uint8_t k = mnBallKeyOfEntry(11, true, r * 2654435761u);
        EXPECT_LE(k, 10);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 11u);
    fillBallList(list);
    selectBall(false, list, 12);
    // The caller supplies no random number here, so the draw is repeated and only the two keys
    // that must not come out are checked.
    for (int i = 0; i < 50; ++i) {
        const std::uint8_t k = chosenBall(list, true);
        EXPECT_NE(k, 11);
        EXPECT_NE(k, 12);
    }
    // Without resolving, row 11 keeps its own key 12 and the number passed in has no effect.
    EXPECT_EQ(mnBallKeyOfEntry(11, false, 7), 12);
}

TEST_F(Balls, NamesAndTheCounter)
{
    // A key outside the table, such as 200, takes the name of key 0.
    EXPECT_STREQ(ballName(200), ballName(0));
    EXPECT_EQ(ballName(12), mnStrGet(kMnBallRandomText));
    EXPECT_LT(std::strlen(ballName(3)), 128u);
    fillBallList(list);
    mnTextNode text(nullptr, 0xFFFF);
    // Rows count from 0 but the text counts from 1, so row 11 of twelve entries reads "12 / 12".
    showBallCounter(nullptr, 0, &text);
    EXPECT_EQ(text.str.text, "1 / 12");
    showBallCounter(nullptr, 11, &text);
    EXPECT_EQ(text.str.text, "12 / 12");
}

}  // namespace
