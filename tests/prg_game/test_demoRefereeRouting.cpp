// The restart code's special sub-state 4 without a designated player: the
// referee's incident names the two players of the scene, the first takes
// its centre (scene action 50), everybody but the second reacts around him
// (72) and the second keeps his action.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"

namespace {

class DemoRefereeRouting : public gametest::StartedMatch {};

TEST_F(DemoRefereeRouting, TheNamedPlayersTakeTheCentreAndTheReactions)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->referees, nullptr);
    // The match stopped for a foul: play is not on, so players may be
    // placed.
    gameSetPhase(m, 3);
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    ms->status.setByte(game::MatchStatus::kStoppageReason, kStoppageFoul);
    ms->specialMode = 1;
    ms->restart.specialSubState = 4;
    ms->restart.specialPlayer = 0;
    game::Player* offender = s.player(5);
    game::Player* victim = s.player(16);
    ASSERT_NE(offender, nullptr);
    ASSERT_NE(victim, nullptr);
    m->referees->foulRecord.bytes[game::refrec::kOffenderId] = offender->st.playerId;
    m->referees->foulRecord.bytes[game::refrec::kVictimId] = victim->st.playerId;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        if (game::Player* p = s.player(slot)) {
            p->restartMark = 0;
            p->setAction(7, 0);
        }
    gameDeadBallStep(m);
    // Only those the match lets go now are routed; the named two are.
    ASSERT_EQ(offender->restartMark, 1);
    ASSERT_EQ(victim->restartMark, 1);
    EXPECT_EQ(offender->st.action, 50);
    EXPECT_EQ(victim->st.action, 7) << "the second keeps his action";
    int reacting = 0;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = s.player(slot);
        if (p == nullptr || p == offender || p == victim || p->restartMark == 0)
            continue;
        EXPECT_EQ(p->st.action, 72) << slot;
        ++reacting;
    }
    EXPECT_GT(reacting, 0);
}

}  // namespace
