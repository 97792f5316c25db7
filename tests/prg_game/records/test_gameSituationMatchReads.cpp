// The situation observer's reads of the match: the player AI's decision
// record and the special-mode byte.
#include <gtest/gtest.h>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameSituationHooks.h"
#include "prg_game/gameTestSupport.h"

namespace {

TEST(GameSituationMatchReads, NewestDecisionEntryFlagsAndSpecialMode)
{
    const gameSituationObserveView& v = gameSituationObserveDefault();
    EXPECT_EQ(v.aiFlags(), 0u);  // no match
    EXPECT_EQ(v.firstAiEvent(), nullptr);
    EXPECT_EQ(v.firstAiEventPlayer(), 255);

    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::MatchState* ms = game::gameMatch();
    ASSERT_NE(ms, nullptr);
    gameAiDecision& d = ms->aiDecision;
    d.history[0].clear();
    d.flags = 5;
    EXPECT_EQ(v.aiFlags(), 5u);
    EXPECT_EQ(v.firstAiEvent(), nullptr);  // an empty entry holds no event
    EXPECT_EQ(v.firstAiEventPlayer(), 255);

    d.history[0].setKind(3);
    d.history[0].setSlot(14);
    ASSERT_EQ(v.firstAiEvent(), d.history[0].raw());
    const game::Player* p = s.player(14);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(v.firstAiEventPlayer(), p->st.playerId);
    EXPECT_EQ(gameActorKind(v.firstAiEventPlayer()), 1);  // a second-team player
    d.history[0].setSlot(255);
    EXPECT_EQ(v.firstAiEventPlayer(), 255);

    ms->specialMode = 1;
    EXPECT_EQ(v.specialMode(), 1);
    ms->specialMode = 0;
    EXPECT_EQ(v.specialMode(), 0);
}

}  // namespace
