// The goalkeeper's special actions: which handler each code runs, the
// shared first step, the countdown, the fall-back of a code nothing
// handles, and the restart slots the player code reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerSpecial.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

TEST(SpecialDispatch, CodesRunTheirHandlersAndNothingElse)
{
    const std::map<std::uint32_t, std::string> want = {
        {129, "actKeeperHold"},   {130, "actKeeperReady"},   {131, "actKeeperComeOut"},
        {132, "actKeeperGround"}, {135, "keeperJumpStep"},   {136, "actKeeperGather"},
        {137, "keeperDiveStep"},  {138, "keeperBlockStep"},  {140, "keeperReactStep"},
        {143, "keeperDiveClaimStep"}, {144, "keeperReactStep"}, {145, "keeperCatchStep"},
        {146, "actKeeperThrow"},  {147, "keeperRushStep"},   {148, "actKeeperPunt"},
        {149, "actKeeperCarry"},  {150, "actKeeperStep"},    {151, "actKeeperRelease"},
        {157, "actKeeperReady"},  {158, "actKeeperGetSet"},  {163, "actKeeperReady"},
        {173, "keeperReactStep"},
    };
    for (std::uint32_t code = 0; code < 256; ++code) {
        const char* name = gamePlayerSpecialHandlerName(code);
        const auto it = want.find(code);
        if (it == want.end())
            EXPECT_EQ(name, nullptr) << "code " << code;
        else
            EXPECT_STREQ(name, it->second.c_str()) << "code " << code;
    }
}

class Special : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        k = m.player(12);
        ASSERT_NE(k, nullptr);
        ASSERT_NE(k->anime, nullptr);
        ASSERT_NE(k->anime->player, nullptr);
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
};

TEST_F(Special, FirstStepClearsTheLookOnlyForTheSaveAndRunCodes)
{
    const std::uint8_t clears[] = {131, 132, 136, 137, 138, 140, 143, 144, 147, 158, 173};
    for (std::uint32_t code = 129; code <= 173; ++code) {
        k->st.action = static_cast<std::uint8_t>(code);
        k->anime->f.headLook = -3;
        k->specialActionPrestep();
        const bool cleared = std::find(std::begin(clears), std::end(clears), code) != std::end(clears);
        EXPECT_EQ(k->anime->f.headLook, cleared ? 0 : -3) << "code " << code;
    }
    // Without an animator there is no controller to clear.
    gameAnime* a = k->anime;
    k->anime = nullptr;
    k->st.action = 137;
    k->specialActionPrestep();
    k->anime = a;
}

TEST_F(Special, CountdownRunsDownToZeroAndUnhandledCodesFallBackToReady)
{
    struct Case {
        std::uint8_t action, waitBefore, actionAfter, waitAfter;
    } cases[] = {
        {133, 5, 130, 4},  // a keeper code nothing handles: back to the ready action
        {172, 0, 130, 0},  // ... and the countdown stays at 0
        {200, 1, 200, 0},  // outside the keeper codes: kept, only the countdown moves
        {28, 0, 28, 0},
    };
    for (const Case& c : cases) {
        k->st.action = c.action;
        k->st.subState = 9;
        k->specialWait() = c.waitBefore;
        k->dispatchSpecialAction();
        EXPECT_EQ(k->st.action, c.actionAfter) << int(c.action);
        EXPECT_EQ(k->specialWait(), c.waitAfter) << int(c.action);
        if (c.actionAfter != c.action) {
            EXPECT_EQ(k->st.subState, 0) << int(c.action);
        }
    }
}

TEST_F(Special, RestartTakerSlotFollowsTheStatusTaker)
{
    game::MatchState* s = game::gameMatch();
    ASSERT_NE(s, nullptr);
    const game::Player* p = m.player(7);
    ASSERT_NE(p, nullptr);
    struct Case {
        std::uint8_t id, slot;
    } cases[] = {
        {gameNoneId, 255},
        {kGameBallId, 0},
        {gameMakeActorId(3, 1), 0},  // not a player's id
        {p->st.playerId, 7},
        {k->st.playerId, 12},
    };
    for (const Case& c : cases) {
        s->status.setByte(game::MatchStatus::kRestartTakers, c.id);
        EXPECT_EQ(gameRestartTakerSlot(), c.slot) << int(c.id);
    }
    // The partner byte beside it does not count.
    s->status.setByte(game::MatchStatus::kRestartTakers, gameNoneId);
    s->status.setByte(game::MatchStatus::kRestartTakers + 1, p->st.playerId);
    EXPECT_EQ(gameRestartTakerSlot(), 255);
}

TEST_F(Special, FreeKickWaitSlotKeepsPlayOnAndStartsAsNone)
{
    game::MatchState* s = game::gameMatch();
    ASSERT_NE(s, nullptr);
    auto fresh = std::make_unique<game::MatchState>();
    fresh->restartWaitSlot = 3;
    fresh->reset();
    EXPECT_EQ(fresh->restartWaitSlot, 255);
    // Play stopped for a free kick: play goes on for the players only while
    // the kick waits on someone.
    gameSetPhase(m.match.manager, 1);
    ASSERT_FALSE(gameIsPlayOn());
    s->restartType = 4;
    EXPECT_EQ(gamePlayMode(), 2);
    s->restartWaitSlot = 5;
    EXPECT_EQ(gamePlayMode(), 0);
    s->restartType = 3;
    EXPECT_EQ(gamePlayMode(), 2);
}

TEST_F(Special, DesignatedSlotsAreTheSidesCloseSupport)
{
    plShared().closeSupport[0][0] = 4;
    plShared().closeSupport[0][1] = 255;
    plShared().closeSupport[1][0] = 255;
    plShared().closeSupport[1][1] = 15;
    // The status taker is not what makes a player designated.
    game::gameMatch()->status.setByte(game::MatchStatus::kRestartTakers, m.player(5)->st.playerId);
    const std::pair<std::uint32_t, bool> cases[] = {{4, true}, {5, false}, {15, true}, {16, false}};
    for (const auto& [slot, designated] : cases)
        EXPECT_EQ(m.player(slot)->isDesignatedSlot(), designated) << slot;
}

}  // namespace
