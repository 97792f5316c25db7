// A match ended while a goal is being replayed: the match's end frees the
// live ball model and characters before the replay manager goes. The
// replay's channels hold a ball and characters of their own, and keep the
// live characters to put back: they must let go of the live ones first
// and end their own after; a release through a freed model is what the
// address-sanitizer build of this test shows otherwise.
#include <gtest/gtest.h>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg_game/match/wholeMatchFixture.h"

class ReplayEndsMidway : public gametest::WholeMatch {};

TEST_F(ReplayEndsMidway, AMatchEndedDuringAReplayLetsItsChannelsGoOfTheBallAndPlayersFirst)
{
    gametest::WholeMatchOptions o;
    o.seed = 20261214;
    o.matchLength = 10;
    o.frameLimit = 7000;
    int goalFrame = -1;
    bool replaying = false;
    o.afterFrame = [&](game::Manager* m, int frame) {
        if (frame == 300) {
            gametest::scriptGoalOnCue(m);
            goalFrame = frame;
        }
    };
    o.endAfter = [&](game::Manager* m, int) {
        game::ReplayManager* r = m->recordStore;
        if (goalFrame < 0 || r == nullptr)
            return false;
        auto* ball = dynamic_cast<game::ReplayBallChannel*>(r->channels[0]);
        auto* nine = dynamic_cast<game::ReplayPlayerChannel*>(r->channels[9]);
        if (ball == nullptr || nine == nullptr || ball->model == nullptr || nine->anime == nullptr)
            return false;
        // The channels hold characters and a ball of their own when the
        // match is ended: the live ones go first, the replay's after them.
        EXPECT_NE(ball->model, m->ball->model);
        EXPECT_NE(nine->anime, m->getPlayerRef(9)->anime);
        EXPECT_TRUE(nine->owned);
        replaying = true;
        return true;
    };
    const gametest::WholeMatchResult res = play(o);
    EXPECT_TRUE(replaying) << "no replay came after the goal: " << res.where;
    EXPECT_EQ(res.where, "ended by the test");
}
