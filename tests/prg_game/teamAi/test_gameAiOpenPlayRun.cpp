// Sixty seconds of open play with side 0 on the ball: a scripted carrier
// keeps it at his feet in midfield while both computer sides think, with
// the clock's stop flag set as in a running match, and the off-ball players
// of both sides take the runs and shapes their teams hand out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

namespace {

std::set<std::string>* gReached = nullptr;
void noteReached(const char* name)
{
    if (gReached != nullptr)
        gReached->insert(name);
}

// A four-one-three-two: the four-four-two with one central midfielder
// dropped in front of the back four as the holding midfielder (code 10).
void giveHoldingMidfielder(game::TeamManager* t)
{
    gametest::giveFourFourTwo(t);
    std::uint8_t* b = &t->teamSettings[game::kGameFormationBlocksAt];
    // Line-up position 7 (the right central midfielder): deeper and central.
    b[2 * 7 - 1] = 16;
    b[2 * 7] = 52;
    b[21 + 7] = 10;
}

class OpenPlayRun : public gametest::RestartMatch {
protected:
    void shapeTeam(game::TeamManager* t) override { giveHoldingMidfielder(t); }
    void SetUp() override
    {
        gametest::RestartMatch::SetUp();
        if (HasFatalFailure())
            return;
        padsOff = true;
    }
};

TEST_F(OpenPlayRun, SideZeroHoldsTheBallForAMinute)
{
    sysRandomSeed(&sysRandomProgram, 41u);
    std::set<std::string> reached;
    gReached = &reached;
    zqUnbuiltWatcher().store(&noteReached);

    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    // The carrier: side 0's player 7, held by the script, not the computer.
    game::Player* c = m->getPlayerRef(7);
    const float d = c->st.attackDir < 0 ? -1.0f : 1.0f;
    const float carrierX = -1500.0f * d;
    auto hold = [&] {
        c->st.controlKind = 0;
        c->st.pos[0] = carrierX;
        c->st.pos[2] = 500.0f;
        c->st.speed = 0;
        c->st.facing = c->st.moveDir = d > 0 ? 0 : 0x8000;
        m->ball->pos[0] = carrierX + d * 40.0f;
        m->ball->pos[2] = 500.0f;
        m->ball->takeByPlayer(c);
        s->ballHolderId = s->ballControllerId = c->st.playerId;
    };
    hold();
    ASSERT_TRUE(m->isStopFlagSet()) << "play runs as in a match";

    float startX[23] = {}, maxX[23] = {};
    for (std::uint32_t n = 1; n <= 22; ++n)
        startX[n] = maxX[n] = d * m->getPlayerRef(n)->st.pos[0];
    const int fps = static_cast<int>(s->clock.fps != 0 ? s->clock.fps : 60);
    int notOpen = 0;
    for (int f = 0; f < 60 * fps; ++f) {
        hold();
        runUntil([] { return false; }, 1);
        if (!openPlay())
            ++notOpen;
        for (std::uint32_t n = 1; n <= 22; ++n) {
            maxX[n] = std::max(maxX[n], d * m->getPlayerRef(n)->st.pos[0]);
        }
    }
    zqUnbuiltWatcher().store(nullptr);
    gReached = nullptr;
    EXPECT_EQ(notOpen, 0) << "the ball never left side 0, so play never stopped";
    EXPECT_EQ(game::teamPlayerOf(c)->aiRecord.behaviour, 12) << "the carrier keeps the carrier behaviour";

    // Side 0 goes forward round its carrier: at least two of its outfield
    // players run 3000 (about 12 m) or more beyond where they started.
    int forward = 0;
    for (std::uint32_t n = 2; n <= 11; ++n)
        if (n != 7 && maxX[n] >= startX[n] + 3000.0f)
            ++forward;
    EXPECT_GE(forward, 2);

    // No behaviour handler, order handler or role check the think runs is
    // a placeholder, except the first ball player's chase of the ball (14),
    // which is still one.
    for (const std::string& r : reached) {
        if (r.find("plAiBehChaseBall") != std::string::npos)
            continue;
        for (const char* handler : {"plAiBeh", "plAiOrder", "plAiWingPlay", "gameAiRoleCheck", "gameAiRoleHandOut"})
            EXPECT_EQ(r.find(handler), std::string::npos) << r;
    }
    match.end();
}

}  // namespace
