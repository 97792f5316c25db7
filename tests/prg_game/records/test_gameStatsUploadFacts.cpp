// The statistics upload of a built match names the computer's skill level
// (the low byte of the level setting) and, big-endian, the team id each side
// was set up from.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/records/gameStatsUpload.h"

namespace {

TEST(StatsUploadFacts, TheUploadNamesTheSkillLevelAndBothTeamIds)
{
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    info->sides[0]->givenTeamId = 0x0123;
    info->sides[1]->givenTeamId = 298;
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::MatchState* st = game::gameMatch();
    ASSERT_NE(st, nullptr);
    st->aiFrame.comLevelSetting = 4;
    const auto buf = gameStatsUploadBuild();
    ASSERT_TRUE(buf);
    EXPECT_EQ(buf[16], 4);
    EXPECT_EQ(buf[24], 0x01);
    EXPECT_EQ(buf[25], 0x23);
    EXPECT_EQ(buf[28], 298 >> 8);
    EXPECT_EQ(buf[29], 298 & 0xFF);
    s.match.end();
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
}

}  // namespace
