// A restart of a set-piece kind (a free kick, a throw-in, a corner, a goal
// kick) asks the highlight store to watch it as it is set up, with the
// store's least weight; the request outlasts the restart's end (the watch
// runs after a free kick's shot) and the next set-up takes it back; a
// penalty asks nothing.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/player/gamePlayer.h"

namespace {

class RestartHighlightRequest : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = m->getPlayerRef(n);
            ASSERT_NE(p, nullptr);
            p->st.active = 1;
            p->st.pos[0] = p->st.targetX = (n <= 11 ? -1.0f : 1.0f) * (3000.0f + 300.0f * static_cast<float>(n % 11));
            p->st.pos[2] = p->st.targetZ = 3000.0f - 400.0f * static_cast<float>(n % 11);
        }
        game::Player* taker = m->getPlayerRef(5);
        taker->st.attackDir = 1;
        gameSetRestartTaker(0, taker->st.playerId);
        gameSetRestartTaker(1, gameNoneId);
        ms->stoppageSpot[0] = 6000.0f;
        ms->stoppageSpot[2] = 3000.0f;
        for (std::uint32_t i = 13; i <= 22; ++i)
            gameSetSetPieceByte(i, 0);
        h = game::gameHighlightStore(m);
        ASSERT_NE(h, nullptr);
    }
    game::Manager* m = nullptr;
    game::HighlightDataManager* h = nullptr;
};

TEST_F(RestartHighlightRequest, ASetPieceAsksTheStoreToWatchItUntilTheNextSetUp)
{
    struct Case {
        const char* name;
        std::uint8_t type, kind;
        bool asks;
    };
    // The set-up types and the restart kinds the stoppage stores with them.
    const Case cases[] = {
        {"free kick", kRestartFreeKick, 1, true},
        {"corner", kRestartCorner, 3, true},
        {"throw-in", kRestartThrowIn, 2, true},
        {"goal kick", kRestartGoalKick, 6, true},
        {"penalty", kRestartPenalty, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A request left over from the last set piece.
        h->setPieceFlag = 1;
        h->setPieceImportance = 0;
        ms->restart.state.restartCount() = 0;
        ms->restartType = c.type;
        ms->restartKind = c.kind;
        gameSetupRestart(m);
        EXPECT_EQ(h->setPieceFlag, c.asks ? 1 : 0);
        EXPECT_EQ(h->setPieceImportance, c.asks ? 1 : 0);
        gameResetAfterRestartEvent(m);
        EXPECT_EQ(h->setPieceFlag, c.asks ? 1 : 0) << "the request outlasts the restart";
    }
}

}  // namespace
