// The team settings a side plays with (its tactic bytes and their codings)
// and the team AI's small services: the tactics advice, the key player, the
// assist switch, the restart record's side flag, the settings received over
// the link and the two nearest-two variants of the pass.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"
#include "prg/game/player/pass/gamePlayerPassServices.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHolder.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiSideServices.h"
#include "prg/game/teamAi/gameAiSideValues.h"
#include "prg/game/teamAi/gameAiTactics.h"

namespace game {
std::uint8_t gameTeamPressingByte(std::uint8_t side);
}
struct gameAiTeamSettingsRecord {
    std::uint8_t t1[2] = {}, t2[2] = {}, t3[2] = {};
};
gameAiTeamSettingsRecord& gameAiTeamSettings();
void gameAiReassignSettings();

namespace {

class AiSideServices : public aitest::World {
protected:
    std::uint8_t* tactic(std::uint8_t side) { return m->teams[side]->teamSettings + kGameTeamTacticsAt; }
};

}  // namespace

TEST_F(AiSideServices, ANewSideStartsFromTheBuiltInTacticsRecord)
{
    // A bare team manager holds the strategy preset: fourteen bytes of 2 and
    // a 0 after them.
    game::TeamManager bare(1);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(bare.teamSettings[i], 2) << i;
    EXPECT_EQ(bare.teamSettings[14], 0);
    // A side the match creates, which no set-up has reached, holds the
    // built-in tactics record (not strategy bytes of 2, which would read as
    // rates of 2).
    const game::TeamManager* t = m->teams[1];
    ASSERT_NE(t, nullptr);
    const std::uint8_t expected[44] = {30, 30, 40, 50, 50, 50, 50, 50, 50, 50, 1, 40, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0,
                                       0,  0,  0,  0,  0,  0,  7,  7,  7,  0, 0,  0,  50, 50, 1, 1, 1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 44; ++i)
        EXPECT_EQ(t->teamSettings[i], expected[i]) << i;
}

TEST_F(AiSideServices, TheBuiltInRecordPlaysEverySettingAtItsMiddle)
{
    std::memcpy(tactic(0), std::vector<std::uint8_t>{30, 30, 40, 50, 50, 50, 50, 50, 50, 50, 1, 40}.data(), 12);
    std::memset(tactic(0) + 12, 0, 16);
    std::memset(tactic(0) + 31, 0, 3);
    tactic(0)[34] = tactic(0)[35] = 50;
    std::memset(tactic(0) + 36, 1, 5);
    EXPECT_EQ(gameAiAttackSetting(0), 50);
    EXPECT_EQ(gameAiPassStyleSetting(0), 50);
    EXPECT_EQ(gameAiPassStyleSettingNext(0), 50);
    EXPECT_EQ(gameAiSwitchPlaySetting(0), 50);
    EXPECT_EQ(gameAiThroughBallSetting(0), 50);
    EXPECT_EQ(gameAiForwardPassRate(0), 50);
    EXPECT_EQ(gameAiForwardRunRate(0), 50);
    EXPECT_EQ(gameAiForwardPassShift(0), 1);
    EXPECT_EQ(gameAiForwardRunStep(0), 1);
    EXPECT_EQ(gameAiHolderSetting(0), 40);
    EXPECT_EQ(gameAiPassRiskSetting(0), 50);
    EXPECT_EQ(gameAiTacticSliderA(0), 50);
    EXPECT_EQ(gameAiTacticSliderE(0), 50);
    EXPECT_EQ(gameAiTeamSetting(0, gameAiLineSettingId::lineSetting), 3);
    EXPECT_EQ(gameAiTeamSetting(0, gameAiLineSettingId::depthSetting), 50);
    EXPECT_EQ(gameAiTeamSetting(0, gameAiLineSettingId::lineHold), 1);
    EXPECT_EQ(gameAiWingSetting(0, 0), 50);
    EXPECT_EQ(gameAiWingSetting(0, 1), 50);
    EXPECT_EQ(game::gameTeamPressingByte(0), 1);
    EXPECT_EQ(game::gameTeamTackleStyle(0), 1);
    EXPECT_EQ(gameTeamKeeperStyle(p(1)), 1);
    EXPECT_EQ(gameSideTactic(0), 1);
    EXPECT_EQ(gameTeamKeeperThrowPercent(0), 50);
    EXPECT_EQ(gameAiTacticsAdvice(0), 0);
}

TEST_F(AiSideServices, EachSideReadsItsOwnBytesWithTheirCodings)
{
    std::uint8_t* t = tactic(1);
    t[3] = 80;     // attack
    t[4] = 70;     // short passing
    t[5] = 20;     // long passing
    t[11] = 25;    // holder
    t[31] = 0xF6;  // depth: 50 - 10
    t[32] = 100;   // pass risk: 150, at most 100
    t[16] = 0x9C;  // slider A: 50 - 100, at least 0
    t[20] = 20;    // line: 23, at most 13
    t[21] = 2;     // keeper style coded: 0
    t[22] = 1;     // tackle style coded: 2
    t[23] = 0;     // run after pass coded: 1
    t[24] = 130;   // throw share, at most 100
    t[35] = 64;    // second wing
    t[40] = 9;     // pressing out of range: 1
    t[38] = 2;     // depth shift
    EXPECT_EQ(gameAiAttackSetting(1), 80);
    EXPECT_EQ(gameAiPassStyleSetting(1), 70);
    EXPECT_EQ(gameAiPassStyleSettingNext(1), 20);
    EXPECT_EQ(gameAiHolderSetting(1), 25);
    EXPECT_EQ(gameAiTeamSetting(1, gameAiLineSettingId::depthSetting), 40);
    EXPECT_EQ(gameAiPassRiskSetting(1), 100);
    EXPECT_EQ(gameAiTacticSliderA(1), 0);
    EXPECT_EQ(gameAiTeamSetting(1, gameAiLineSettingId::lineSetting), 13);
    EXPECT_EQ(gameAiTeamSetting(1, gameAiLineSettingId::depthShift), 2);
    EXPECT_EQ(gameTeamKeeperStyle(p(12)), 0);
    EXPECT_EQ(game::gameTeamTackleStyle(1), 2);
    EXPECT_EQ(gameSideTactic(1), 1);
    t[23] = 1;
    EXPECT_EQ(gameSideTactic(1), 2);
    EXPECT_EQ(gameTeamKeeperThrowPercent(1), 100);
    EXPECT_EQ(gameAiWingSetting(1, 1), 64);
    EXPECT_EQ(game::gameTeamPressingByte(1), 1);
    t[40] = 0;
    EXPECT_EQ(game::gameTeamPressingByte(1), 0);
    // Side 0 untouched by side 1's bytes; a side outside 0..1 reads 0.
    EXPECT_NE(gameAiAttackSetting(0), 80);
    EXPECT_EQ(gameAiAttackSetting(2), 0);
}

TEST(AiTacticsAdvice, ByModeLeadAndClock)
{
    struct Case {
        std::uint8_t mode;
        std::int32_t lead, minutes;
        std::uint8_t advice;
    } cases[] = {
        {0, -2, 5, 0}, {3, -2, 5, 0},                                   // no advice
        {1, -1, 60, 1}, {1, 1, 60, 2}, {1, 0, 60, 0}, {1, -1, 5, 1},    // by the score alone
        {2, -1, 16, 1}, {2, -1, 15, 3}, {2, 2, 15, 4}, {2, 2, 40, 2}, {2, 0, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiTacticsAdviceFor(c.mode, c.lead, c.minutes), c.advice)
            << int(c.mode) << " " << c.lead << " " << c.minutes;
}

TEST_F(AiSideServices, TheAdviceFollowsTheScoreOfTheSide)
{
    tactic(0)[kGameTacticAdviceMode] = 1;
    m->teams[0]->scoreWord = 0;
    m->teams[1]->scoreWord = 2;
    EXPECT_EQ(gameAiTacticsAdvice(0), 1);
    tactic(1)[kGameTacticAdviceMode] = 0;
    EXPECT_EQ(gameAiTacticsAdvice(1), 0);  // side 1 asks for none
    tactic(1)[kGameTacticAdviceMode] = 1;
    EXPECT_EQ(gameAiTacticsAdvice(1), 2);
}

TEST_F(AiSideServices, KeyPlayerIsTheIndexInTheUpperBitsOfTheId)
{
    game::Player* q = p(16);
    tactic(1)[kGameTacticKeyPlayer] = static_cast<std::uint8_t>(q->st.playerId >> 3);
    EXPECT_TRUE(gameAiIsKeyPlayer(q));
    EXPECT_FALSE(gameAiIsKeyPlayer(p(17)));
    // The same index on the other side is not his side's key player.
    tactic(0)[kGameTacticKeyPlayer] = 0xFF;
    EXPECT_FALSE(gameAiIsKeyPlayer(p(5)));
    EXPECT_FALSE(gameAiIsKeyPlayer(nullptr));
}

TEST_F(AiSideServices, AssistSwitchOnlyForAComputerPlayerOfAPersonsSide)
{
    gameAiSideValuesOf().assistSwitch = 1;
    p(2)->st.controlKind = 0;  // the side's reference player at a pad
    p(6)->st.controlKind = 1;
    EXPECT_EQ(gameAiAssistTest(p(6)), 1);
    gameAiSideValuesOf().assistSwitch = 0;
    EXPECT_EQ(gameAiAssistTest(p(6)), 0);
    gameAiSideValuesOf().assistSwitch = 1;
    p(6)->st.controlKind = 2;
    EXPECT_EQ(gameAiAssistTest(p(6)), 0);
    p(6)->st.controlKind = 1;
    p(2)->st.controlKind = 1;  // the reference player in the same mode
    EXPECT_EQ(gameAiAssistTest(p(6)), 0);
    // The match set-up switches it.
    gameMatchSetup setup;
    setup.assistSwitch = 1;
    gameAiSideValuesOf().assistSwitch = 0;
    m->applyMatchSetup(&setup);
    EXPECT_EQ(gameAiSideValuesOf().assistSwitch, 1);
    setup.matchType = 2;
    m->applyMatchSetup(&setup);
    EXPECT_EQ(gameMatchTypeByte(), 2);
}

TEST_F(AiSideServices, RestartFlagAndPassClass)
{
    ms->restart.sideFlags[0] = 0;
    ms->restart.sideFlags[1] = 1;
    EXPECT_EQ(gameAiRestartFlagByte(0), 0);
    EXPECT_EQ(gameAiRestartFlagByte(1), 1);
    EXPECT_EQ(gameAiRestartFlagByte(2), 0);
    gameAiPassClassOf(p(7)) = 4;
    EXPECT_EQ(p(7)->passClass(0), 4);
}

TEST_F(AiSideServices, SettingsReceivedOverTheLinkTakeEffect)
{
    gameAiTeamSettingsRecord& r = gameAiTeamSettings();
    const gameAiTeamSettingsRecord saved = r;
    r.t3[0] = 3;
    r.t2[0] = 0x05;
    r.t3[1] = 9;     // beyond 4: 4
    r.t2[1] = 0xF2;  // only the four slot bits
    gameAiReassignSettings();
    EXPECT_EQ(ms->aiFrame.pushLevel[0], 3);
    EXPECT_EQ(ms->aiFrame.strategyActive[0], 0x05);
    EXPECT_EQ(ms->aiFrame.pushLevel[1], 4);
    EXPECT_EQ(ms->aiFrame.strategyActive[1], 0x02);
    r = saved;
}

TEST_F(AiSideServices, NearestTwoForThePass)
{
    clearPitch();
    senseAll();
    at(5, 1000.0f, 0.0f);
    at(8, 1400.0f, 0.0f);
    at(1, 900.0f, 0.0f);  // the keeper, nearest of all
    gameAiFindNearestTwoFrom(0, 1000.0f, 0.0f, 0);
    EXPECT_EQ(gameAiCandidatePair(0)[0], 5);
    EXPECT_EQ(gameAiCandidatePair(0)[1], 8);
    // With the flag the keeper counts: 100 from the point, before 8.
    gameAiFindNearestTwoFrom(0, 1000.0f, 0.0f, 1);
    EXPECT_EQ(gameAiCandidatePair(0)[0], 5);
    EXPECT_EQ(gameAiCandidatePair(0)[1], 1);
    // The nearest active: the passer's side where they stand, outfield only.
    at(14, 1000.0f, 0.0f);
    gameAiFindNearestActive(p(7), 1350.0f, 0.0f);
    EXPECT_EQ(gameAiCandidatePair(0)[0], 8);
    EXPECT_EQ(gameAiCandidatePair(0)[1], 5);
    gameAiFindNearestActive(p(20), 1050.0f, 0.0f);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 14);
}
