// The taking up of a saved kick looks for opponents near the ball player:
// the holder running fast is held back from a kick while nobody presses
// him, and a pressed pass waits for its power while no opponent is near
// where the ball will be. Both must read the other side's players, for a
// player of either side.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

constexpr float kZ = -3000.0f;  // away from the line the other players stand on

class ResumeOpponents : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;  // open play
        for (gameCursor& c : spread.match.manager->cursors->cursor)
            c.controller = 0xFF;
        sysRandomSeed(&sysRandomProgram, 7);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // Sends every player but the ball player and the one standing by back
    // to the far line (earlier cases moved some).
    void clearAround(std::uint32_t keepA, std::uint32_t keepB)
    {
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (slot != keepA && slot != keepB)
                spread.at(slot, -9000.0f + 700.0f * static_cast<float>(slot), 6000.0f);
    }
    gametest::SpreadMatch spread;
    game::MatchState* s = nullptr;
};

struct Side {
    std::uint32_t player, mate, opponent;
};
// A side-0 player (slot 9) and a side-1 player (slot 20), each with a
// team-mate and an opponent to stand by him.
constexpr Side kSides[] = {{9, 10, 20}, {20, 19, 9}};

// The ball player runs at 5,120 with the ball his, in a ground pass motion
// before its contact frame: the kick is held back exactly when no opponent
// stands within 1.5 m. A team-mate at 1 m holds nothing back.
TEST_F(ResumeOpponents, TheFastHolderIsHeldBackOnlyWhileNoOpponentIsNearOnEitherSide)
{
    for (const Side side : kSides) {
        for (const bool opponentNear : {true, false}) {
            const std::uint32_t by = opponentNear ? side.opponent : side.mate;
            clearAround(side.player, by);
            game::Player* p = spread.at(side.player, 0.0f, kZ);
            spread.at(by, -256.0f, kZ);  // 1 m behind him
            p->st.facing = p->st.moveDir = 0;
            p->st.speed = 5120;
            spread.ballAt(64.0f, kZ);
            s->ballControllerId = p->st.playerId;
            p->anime->startMotionAt(224, 0.0f, false, 0.0f, 0);
            ASSERT_GT(plMotionContactFrame(p->anime), 0) << "the pass motion has its contact ahead";
            for (std::uint32_t slot = 1; slot <= 22; ++slot)
                plAiSense(spread.player(slot), 1);
            EXPECT_EQ(p->isKickBlocked(0), !opponentNear)
                << "slot " << side.player << (opponentNear ? ", an opponent" : ", a team-mate") << " 1 m away";
        }
    }
}

// A person holds the pass button for a saved pass, the ball lying 3 m ahead
// of him, his. The pass waits for its power (the press count goes up) while
// no opponent is within 1.5 m of the ball's point 6 steps ahead: an
// opponent 1 m behind the player, 4 m from the ball, lets it wait; one 1 m
// beyond the ball, 4 m from the player, plays it at once.
TEST_F(ResumeOpponents, APressedPassWaitsWhileNoOpponentIsNearWhereTheBallWillBe)
{
    struct Case {
        float opponentX;
        bool waits;
    };
    for (const Side side : kSides) {
        for (const Case c : {Case{-256.0f, true}, Case{768.0f + 256.0f, false}}) {
            clearAround(side.player, side.opponent);
            game::Player* p = spread.at(side.player, 0.0f, kZ);
            spread.at(side.opponent, c.opponentX, kZ);
            p->st.facing = p->st.moveDir = 0;
            p->st.speed = 0;
            p->st.controlKind = 0;
            spread.ballAt(768.0f, kZ);
            s->ballControllerId = p->st.playerId;
            p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            for (std::uint32_t slot = 1; slot <= 22; ++slot)
                plAiSense(spread.player(slot), 1);
            p->st.savedAction = 5;
            plact::kickKind(*p) = 0;
            plact::setKickFlag(*p, 0, 0);
            plact::setKickFlag(*p, 1, 0);
            p->st.stickInput = 0x4000;
            p->st.buttonInput = 0;
            p->tryResumeOrChallenge();
            EXPECT_EQ(plact::kickFlag(*p, 1), c.waits ? 1 : 0)
                << "slot " << side.player << ", the opponent at x " << c.opponentX;
        }
    }
}

}  // namespace
