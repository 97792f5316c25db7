// The computer's team management in a whole match: a player of a computer
// side hurt in open play is replaced by the computer itself at a stoppage,
// with nobody entering the change from a menu.
//
// A three-minute match (some ten seconds of one core): the injury is made
// twenty seconds into open play of the first half, and the ball is put out
// for a throw-in so that a stoppage follows at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "prg_game/match/wholeMatchFixture.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"

namespace {

class ComputerSubstitution : public gametest::WholeMatch {};

// Whether squad index q stands among the side's eleven.
bool inTheEleven(const game::TeamManager* t, std::uint8_t q)
{
    for (int p = 0; p < 11; ++p)
        if (t->order[p] == q)
            return true;
    return false;
}

TEST_F(ComputerSubstitution, AHurtPlayerIsReplacedByTheComputer)
{
    gametest::WholeMatchOptions o;
    o.seed = 7;
    o.matchLength = 3;
    o.frameLimit = 30000;
    o.diagnose = std::getenv("KLV_WHOLE_MATCH_DIAGNOSE") != nullptr;
    int hurtAt = -1, replacedAt = -1;
    std::uint8_t hurt = 255;
    int openFrames = 0;
    o.afterFrame = [&](game::Manager* m, int frame) {
        game::TeamManager* t = m->teams[1];
        if (hurt != 255) {
            if (replacedAt < 0 && !inTheEleven(t, hurt))
                replacedAt = frame;
            return;
        }
        if (!(m->topState == 2 && m->phase == 0) || m->state.status.timer.period != 0 || ++openFrames < 1200)
            return;
        using namespace game::injuryData;
        game::Player* p = m->getPlayerRef(20);
        game::SquadEntry* e = p->data;
        std::uint8_t* r = &e->image[kRecord];
        r[kDatmanImpairKind] = 8;
        r[kDatmanImpairGrade] = 2;
        r[kDatmanImpairLength] = 4;
        r[kDatmanImpairElapsed] = 0;
        e->setByte(kOnPitch, 1);
        e->setByte(kClassSecondary, 10);
        e->setWord(kInjuryTime, 0);
        // His squad index: the line-up place whose entry he plays with.
        hurt = t->order[8];
        for (int q = 0; q < 11; ++q)
            if (&t->squad[t->order[q]] == e)
                hurt = t->order[q];
        // The ball out over the touch line, last touched by side 0.
        game::Ball& ball = *m->ball;
        ball.pos[0] = 1000.0f;
        ball.pos[1] = -28.0f;
        ball.pos[2] = 8600.0f;
        ball.dir = 0xC000;
        ball.speed = 4000;
        ball.vspeed = 0.0f;
        ball.state = 2;
        ball.touchKind = 0;
        m->state.ballControllerId = m->state.ballHolderId = 0xFF;
        ball.touchHistoryPush(7);
        m->state.restartType = kRestartThrowIn;
        hurtAt = frame;
    };
    const gametest::WholeMatchResult r = play(o);
    ASSERT_TRUE(r.fullTime) << "stopped after " << r.frames << " frames: " << r.where;
    ASSERT_GE(hurtAt, 0) << "the injury was never made";
    std::printf("[substitution] hurt at frame %d, replaced at frame %d\n", hurtAt, replacedAt);
    EXPECT_GE(replacedAt, 0) << "the computer never replaced its hurt player";
}

}  // namespace
