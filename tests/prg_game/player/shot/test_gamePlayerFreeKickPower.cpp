// A computer's free-kick power from the ball's curl, the kick kind and the
// computer's shot side in the set-piece record, and the tighter curl that
// the side's marked player (the captain) gets more often.
#include <gtest/gtest.h>

#include <set>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/player/shot/gamePlayerTeamKicker.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class FreeKickPower : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        for (auto& a : abilities)
            a = 60;
        for (auto& a : abilities2)
            a = 60;
        p = m.player(9);
        ASSERT_NE(p, nullptr);
        p->abilities = abilities;
        p->abilities2 = abilities2;
        p->st.attackDir = 1;
        p->st.action = 48;
    }
    // The ball `d` short of the attacked goal centre (13465, 0), with a
    // curl divisor.
    void ballShortOfGoal(float d, std::uint16_t curl)
    {
        m.ballAt(13465.0f - d, 0.0f);
        m.ball()->curl = curl;
    }
    game::TeamManager* team() { return m.match.manager->teams[(p->st.playerId & 7u) == 1 ? 1 : 0]; }
    gametest::SpreadMatch m;
    game::Player* p = nullptr;
    std::uint8_t abilities[48] = {};
    std::uint8_t abilities2[48] = {};
};

// v starts at 7 for a curl divisor up to 64 and at 6 above 80, less 1;
// a kick of kind 2 keeps at least 5, any other at least 7 less the curl
// side, and gets 1 more from 0x1500 out. The power is 8v.
TEST_F(FreeKickPower, TheCurlTheKindAndTheShotSideSetThePower)
{
    struct Case {
        std::uint8_t kind;
        std::uint16_t curl;
        std::uint8_t curlSide;
        float d;
        std::int32_t want;
    };
    const Case cases[] = {
        {0, 60, 0, 2000.0f, 56},   // 6, raised to 7 - 0
        {0, 60, 0, 6000.0f, 64},   // 7 and 1 more beyond 0x1500
        {0, 60, 1, 2000.0f, 48},   // 6, at least 6
        {0, 100, 1, 2000.0f, 48},  // 5, raised to 6
        {0, 100, 2, 2000.0f, 40},  // 5, at least 5
        {0, 100, 2, 6000.0f, 48},  // 5 and 1 more
        {0, 60, 2, 2000.0f, 48},   // 6 stands
        {2, 60, 0, 2000.0f, 48},   // kind 2: 6, the curl side not weighed
        {2, 100, 0, 6000.0f, 40},  // kind 2: 5, no distance step
    };
    for (const Case& c : cases) {
        ballShortOfGoal(c.d, c.curl);
        plshot::kickKind(*p) = c.kind;
        gameSetSetPieceByte(kSetPieceCurlSide, c.curlSide);
        gameSetSetPieceByte(kSetPieceFarPostFlag, 0);
        EXPECT_EQ(p->computeAiKickPower(), c.want)
            << "kind " << int(c.kind) << " curl " << c.curl << " side " << int(c.curlSide) << " d " << c.d;
    }
}

// With the shot flipped to the far post a kind-2 kick loses one step on
// a coin toss, never below 5: from 6 it gives 48 or 40, from 5 always 40.
TEST_F(FreeKickPower, AFarPostKindTwoKickIsSometimesSofter)
{
    plshot::kickKind(*p) = 2;
    gameSetSetPieceByte(kSetPieceFarPostFlag, 1);
    ballShortOfGoal(2000.0f, 60);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(p->computeAiKickPower());
    EXPECT_EQ(seen, (std::set<std::int32_t>{40, 48}));
    ballShortOfGoal(2000.0f, 100);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(p->computeAiKickPower(), 40);
    // The flag means nothing to another kind: 6 raised to 7.
    plshot::kickKind(*p) = 0;
    ballShortOfGoal(2000.0f, 60);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(p->computeAiKickPower(), 56);
}

// The marked player is the side's captain, by squad index.
TEST_F(FreeKickPower, TheMarkedPlayerIsTheCaptain)
{
    ASSERT_NE(team(), nullptr);
    const std::uint8_t own = static_cast<std::uint8_t>(p->st.playerId >> 3);
    team()->captain = own;
    EXPECT_TRUE(game::plIsTeamKicker(*p));
    team()->captain = static_cast<std::uint8_t>((own + 1) % 32);
    EXPECT_FALSE(game::plIsTeamKicker(*p));
    // A player of the other side with the same squad index is not marked
    // by this side's captain.
    game::Player* q = m.player(20);
    ASSERT_NE(q, nullptr);
    game::TeamManager* other = m.match.manager->teams[(q->st.playerId & 7u) == 1 ? 1 : 0];
    ASSERT_NE(other, team());
    other->captain = static_cast<std::uint8_t>((q->st.playerId >> 3) + 1);
    team()->captain = static_cast<std::uint8_t>(q->st.playerId >> 3);
    EXPECT_FALSE(game::plIsTeamKicker(*q));
}

// Ability 20 at 100 always lets the curler try for more; with ability 26
// at 60 only the marked player's 10 more can win the tighter start 94.
// Curl = start - 100 x 10 / 99 - (126 / 2) mod 64 = start - 73, then in a
// free kick (ability 19 at 50) + a draw below curl x 20 / 109: start 98
// gives 25..28, start 94 gives 21..23.
TEST_F(FreeKickPower, OnlyTheMarkedPlayerWinsTheTighterCurl)
{
    abilities[20] = 100;
    abilities[26] = 60;
    abilities[19] = 50;
    abilities2[20] = 126;
    m.ballAt(0.0f, 0.0f);
    ASSERT_NE(team(), nullptr);
    const std::uint8_t own = static_cast<std::uint8_t>(p->st.playerId >> 3);

    team()->captain = static_cast<std::uint8_t>((own + 1) % 32);
    for (int i = 0; i < 300; ++i) {
        p->setCurlAmount();
        EXPECT_GE(m.ball()->curl, 25);
        EXPECT_LE(m.ball()->curl, 28);
    }

    team()->captain = own;
    int tight = 0;
    for (int i = 0; i < 300; ++i) {
        p->setCurlAmount();
        const std::uint16_t c = m.ball()->curl;
        EXPECT_TRUE((c >= 21 && c <= 23) || (c >= 25 && c <= 28)) << c;
        if (c <= 23)
            ++tight;
    }
    // A one-in-ten chance over 300 tries.
    EXPECT_GT(tight, 0);
    EXPECT_LT(tight, 100);
}

// A computer's shot power reads the shooter's own level: the match's
// setting, one less for ability byte 10 at 69 or below, one more at 95 or
// above. The ball lies 8000 short of the goal centre, so d' = 5952.
class ShotPowerByOwnLevel : public FreeKickPower {
protected:
    void shootWithKeeperAt(std::uint32_t kd)
    {
        p->st.action = 4;
        ballShortOfGoal(8000.0f, 0);
        game::Player* k = plshot::opposingKeeper(*p);
        ASSERT_NE(k, nullptr);
        p->st.distSqTo[k->st.slot] = static_cast<float>(kd);
    }
    void level(std::int32_t setting, std::uint8_t ability10)
    {
        game::gameMatch()->aiFrame.comLevelSetting = setting;
        abilities[10] = ability10;
    }
};

// The keeper far (beyond 0x900000): P = 8 * 5952 / (0x480 - r) + 16 plus
// 40 or 41, r below 256, so 97 to 110. Only at an own level of 0 or 1 do
// the refinements move it: abilities of 60 give s16 = 42, so 58 % of the
// shots become 8 or P + 40, and the rest may gain up to 24.
TEST_F(ShotPowerByOwnLevel, TheWeakShootersRefinementsComeWithHisOwnLevel)
{
    shootWithKeeperAt(0x1000000);
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        bool refined;  // own level in the note
    };
    const Case cases[] = {
        {1, 100, false},  // 1 + 1 = 2
        {2, 40, true},    // 2 - 1 = 1
        {2, 70, false},   // stays 2
        {3, 40, false},   // 3 - 1 = 2
    };
    for (const Case& c : cases) {
        level(c.setting, c.ability10);
        bool outside = false;
        for (int i = 0; i < 60; ++i) {
            const std::int32_t P = p->computeAiKickPower();
            outside = outside || P < 97 || P > 110;
        }
        EXPECT_EQ(outside, c.refined) << "setting " << c.setting << ", ability " << int(c.ability10);
    }
}

// The keeper within 0x900000 and a sure finisher (byte 18 at 100, byte 17
// at 30): P = 5952 / 2048 + 8 + 0, 8 or 16, so 10, 18 or 26, with 16 more
// at an own level of 4 and 24 more at 5 while nobody holds the ball.
TEST_F(ShotPowerByOwnLevel, TheStrongShootersBonusComesWithHisOwnLevel)
{
    shootWithKeeperAt(0x200000);
    abilities[18] = 100;
    abilities[17] = 30;
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        std::set<std::int32_t> want;
    };
    const Case cases[] = {
        {4, 40, {10, 18, 26}},   // 4 - 1 = 3
        {3, 100, {26, 34, 42}},  // 3 + 1 = 4
        {4, 100, {34, 42, 50}},  // 4 + 1 = 5
        {5, 40, {34, 42, 50}},   // the setting 5 is 5 whatever the ability
    };
    for (const Case& c : cases) {
        level(c.setting, c.ability10);
        std::set<std::int32_t> seen;
        for (int i = 0; i < 60; ++i)
            seen.insert(p->computeAiKickPower());
        EXPECT_EQ(seen, c.want) << "setting " << c.setting << ", ability " << int(c.ability10);
    }
}

}  // namespace
