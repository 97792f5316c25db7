// Two markers near a loose ball lying still: the one who reaches it first
// runs to it instead of standing off it while the other marks him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class MarkLooseBall : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->restartKind = 0;
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            s.player(slot)->st.controlKind = 2;
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        sysRandomSeed(&sysRandomProgram, 75);
    }
    // Everyone else far from the play, standing.
    void clearTheField(std::initializer_list<std::uint32_t> keep)
    {
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            if (std::find(keep.begin(), keep.end(), slot) != keep.end())
                continue;
            const bool left = slot <= 11;
            const float x = left ? -12000.0f + 300.0f * static_cast<float>(slot)
                                 : 12000.0f - 300.0f * static_cast<float>(slot - 11);
            game::Player* p = s.at(slot, x, 7500.0f);
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
        }
    }
    game::Manager* m = nullptr;
};

TEST_F(MarkLooseBall, TheMarkerWhoIsNearerRunsToTheBall)
{
    s.match.screen->passUpdateDown = false;
    clearTheField({6, 16});
    s.ballAt(1000.0f, -2000.0f);
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    game::Player* a = s.at(6, 300.0f, -1100.0f);    // about 4.5 m from the ball
    game::Player* b = s.at(16, 2900.0f, -500.0f);   // about 9.5 m from it
    s.match.frame();
    // Each side's ball players: a leads side 0, b side 1.
    m->cursors->aiBallPairs[0][0] = a->st.slot;
    m->cursors->aiBallPairs[1][0] = b->st.slot;
    m->cursors->aiBallPairs[0][1] = m->cursors->aiBallPairs[1][1] = 255;
    ASSERT_EQ(gameSideBallPlayer(1, 0), b->st.slot);
    a->setAction(22, 1);
    a->st.speed = 0;
    a->st.kickClock = b->st.kickClock = 300.0f;  // the ball was played 5 s ago
    // The first frame plans the meeting points the ball-winning test reads.
    a->decideMarkSwitch();
    a->st.frameFlags = 0;
    a->decideMarkSwitch();
    const float dx = a->st.targetX - 1000.0f, dz = a->st.targetZ + 2000.0f;
    EXPECT_LE(std::sqrt(dx * dx + dz * dz), 256.0f)
        << "his point is his meeting point with the ball, not where he stands: (" << a->st.targetX << ", "
        << a->st.targetZ << ")";
}

}  // namespace
