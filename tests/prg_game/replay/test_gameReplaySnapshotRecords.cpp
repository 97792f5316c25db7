// The records of the store's match snapshot that the replay makes its own
// characters from: written from a match at their places in the header, and
// read back into the model request each character is dressed by, with the
// damaged records a saved replay may carry.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSummary.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

using Header = std::array<std::uint8_t, 3232>;

class SnapshotRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        ASSERT_TRUE(match.build());
        m = match.manager;
    }
    void TearDown() override
    {
        match.end();
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
    }
    datmanTeamInfo* info = nullptr;
    gametest::Match match;
    game::Manager* m = nullptr;
};

// The away side's line-up position 2 (channel 14, entry 13), a goalkeeper of
// the home side (channel 1), the referee and the second linesman land at
// the places worked out from the layout: player records from 160 in steps
// of 128, the officials byte at 2976, official records from 2977 in steps
// of 85.
TEST_F(SnapshotRecords, TheMatchsRecordsLandAtTheirPlacesAndDressTheCharactersAsRecorded)
{
    const game::Player* p = game::gameReplayCharacter(m, 13);
    ASSERT_NE(p, nullptr);
    const std::uint32_t squad = gameActorIndex(p->st.playerId);
    ASSERT_LT(squad, std::uint32_t(kDatmanRosterSlots));
    game::TeamManager* away = m->teams[1];
    ASSERT_NE(away, nullptr);
    std::uint8_t* looks = &away->squad[squad].image[game::SquadEntry::kAppearance];
    for (int i = 0; i < 60; ++i)
        looks[i] = static_cast<std::uint8_t>(0xA0 + i);
    std::uint8_t* shortName = &away->squad[squad].image[game::SquadEntry::kPlayerRecord + 50];
    std::memset(shortName, 0, 16);
    std::memcpy(shortName, "okonkwo", 7);
    std::uint8_t* personal = info->sides[1]->players[squad].personal;
    personal[kDatmanPersEmpty] = 0;
    std::memset(personal + kDatmanPersData, 0, 46);
    std::memcpy(personal + kDatmanPersData, "Okonkwo", 7);
    personal[kDatmanPersShirt] = 23;
    info->sides[1]->kitChoice = 3;
    game::RefereeManager* refs = m->referees;
    ASSERT_NE(refs, nullptr);
    refs->bodyVariant = 2;
    for (int i = 0; i < 60; ++i) {
        refs->officialData[0].appearance[i] = static_cast<std::uint8_t>(i + 1);
        refs->officialData[2].appearance[i] = static_cast<std::uint8_t>(200 - i);
    }
    m->ball->ballKind = 5;
    gameMatchSummary summary;
    // The away captain's line-up position in the summary's team block.
    summary.image[24 + 1484 + 11 * 128 + 69] = 4;
    summary.image[24 + 11 * 128 + 69] = 255;

    Header h{};
    // The team id the request writes first.
    datmanPut32(h.data() + 84, 299);
    game::gameReplayWriteSnapshotRecords(h.data(), m, &summary);

    EXPECT_EQ(h[1], 5) << "the ball kind";
    EXPECT_EQ(h[7] & 0x7F, 1) << "the sides in their own kits";
    EXPECT_EQ(h[88], 3) << "the away side's kit choice";
    EXPECT_EQ(h[157], 4) << "the away captain";
    EXPECT_EQ(h[81], 255) << "no home captain on the pitch";
    // Channel 14's record at 160 + 13 x 128 = 1824.
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(h[1824 + i], 0xA0 + i) << "looks byte " << i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&h[1884]), 8), std::string("OKONKWO\0", 8))
        << "the shirt name as printed";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&h[1900]), 8), std::string("Okonkwo\0", 8));
    EXPECT_EQ(h[1946], 23) << "the shirt number";
    EXPECT_EQ(h[1947], 0) << "an outfield player";
    EXPECT_EQ(h[1948], 1) << "present";
    EXPECT_EQ(h[160 + 123], 1) << "line-up position 0 is the goalkeeper";
    EXPECT_EQ(h[2976], 2) << "the officials' costume";
    EXPECT_EQ(h[2977], 1);
    EXPECT_EQ(h[2977 + 59], 60);
    EXPECT_EQ(h[2977 + 60], 1) << "the referee present";
    EXPECT_EQ(h[2977 + 170], 200) << "the second linesman's looks";
    EXPECT_EQ(h[2977 + 170 + 60], 1);

    // Back into the model request: the looks and the kit are the record's,
    // the name the model keeps is the channel's own copy.
    gameAnimeRequest request;
    char shirt[17] = {};
    ASSERT_TRUE(game::gameReplaySnapshotRequest(h.data(), 14, &request, shirt));
    EXPECT_EQ(request.appearance, h.data() + 1824);
    EXPECT_EQ(request.nameText, shirt);
    EXPECT_STREQ(shirt, "OKONKWO");
    EXPECT_EQ(request.keeper, 0u);
    EXPECT_EQ(request.team, 299u);
    ASSERT_NE(request.uniformChoice, nullptr);
    EXPECT_EQ(*static_cast<const std::uint8_t*>(request.uniformChoice), 3);
    gameAnimeRequest referee;
    ASSERT_TRUE(game::gameReplaySnapshotRequest(h.data(), 23, &referee, nullptr));
    EXPECT_EQ(referee.appearance, h.data() + 2977);
    EXPECT_EQ(referee.nameText, nullptr);
}

// What a saved record may carry: a shirt name without its end is cut at
// its field, a record not marked present dresses nobody, mode value 0 puts
// the sides in the substitute kits, and channels outside 1..25 are refused.
TEST(SnapshotRequest, DamagedOrEmptyRecordsAreReadSafely)
{
    Header h{};
    h[7] = 0x81;
    datmanPut32(h.data() + 8, 298);
    datmanPut32(h.data() + 84, 299);
    std::uint8_t* rec = h.data() + 160;  // channel 1
    std::memset(rec + 60, 'A', 16);
    rec[76] = 'B';  // the name field follows
    rec[123] = 1;
    rec[124] = 1;
    gameAnimeRequest request;
    char shirt[17];
    std::memset(shirt, 'x', sizeof shirt);
    ASSERT_TRUE(game::gameReplaySnapshotRequest(h.data(), 1, &request, shirt));
    EXPECT_STREQ(shirt, "AAAAAAAAAAAAAAAA");
    EXPECT_EQ(request.keeper, 1u);
    EXPECT_EQ(request.team, 298u);

    h[7] = 0x80;
    ASSERT_TRUE(game::gameReplaySnapshotRequest(h.data(), 1, &request, shirt));
    EXPECT_EQ(request.team, 0xd4u) << "the home substitute kit";
    h[160 + 128 * 11 + 124] = 1;
    ASSERT_TRUE(game::gameReplaySnapshotRequest(h.data(), 12, &request, shirt));
    EXPECT_EQ(request.team, 0xd5u) << "the away substitute kit";

    gameAnimeRequest untouched;
    for (std::uint32_t channel : {0u, 2u, 24u, 26u, 255u})
        EXPECT_FALSE(game::gameReplaySnapshotRequest(h.data(), channel, &untouched, shirt)) << channel;
    rec[124] = 7;
    EXPECT_FALSE(game::gameReplaySnapshotRequest(h.data(), 1, &untouched, shirt)) << "present is 1, not any byte";
    EXPECT_EQ(untouched.appearance, nullptr);
    EXPECT_FALSE(game::gameReplaySnapshotRequest(nullptr, 1, &untouched, shirt));
}

}  // namespace
