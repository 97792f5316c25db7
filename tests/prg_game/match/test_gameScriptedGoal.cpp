// The goal on cue that the display tests ask for with KLV_SCRIPT_GOAL: side
// 0's number 9 scores, and the goal scene celebrates him.
#include <gtest/gtest.h>

#include "prg_game/match/wholeMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameScriptedGoal.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// Plays one seeded match while a per-frame callback steps through three stages: the cue, the goal
// scene and the return to play. Each stage stores its frame number in a variable that starts at
// -1, which opens the next stage and keeps its own from running twice. The gathered values are
// compared once the match is over.
class ScriptedGoal : public gametest::WholeMatch {};

TEST_F(ScriptedGoal, SideZerosNumberNineScoresAndTheSceneIsHis)
{
    gametest::WholeMatchOptions o;
    o.seed = 7;
    o.matchLength = 10;
    o.frameLimit = 2400;
    int shotFrame = -1, sceneFrame = -1, playOnFrame = -1;
    int scoreBefore[2] = {0, 0}, scoreAfter[2] = {0, 0};
    unsigned sceneFocus = 0, celebrating = 0;
    float scorerX = 0.0f, attack = 0.0f;
    o.afterFrame = [&](game::Manager* m, int frame) {
        auto* d = dynamic_cast<demoManager*>(m);
        // A failure here leaves only the callback, not the test.
        ASSERT_NE(d, nullptr);
        if (shotFrame < 0 && frame >= 300 && m->topState == 2 && m->phase == 0) {
            shotFrame = frame;
            // The scores must be read before the goal is scripted, as the final checks count from
            // them.
            scoreBefore[0] = m->teams[0]->scoreWord;
            scoreBefore[1] = m->teams[1]->scoreWord;
            attack = m->getPlayerRef(9)->st.attackDir;
            gameScriptGoal(m);
            return;
        }
        if (shotFrame < 0)
            return;
        if (sceneFrame < 0 && d->currentKind == 0) {
            sceneFrame = frame;
            sceneFocus = d->focusSlot;
        }
        if (sceneFrame >= 0 && playOnFrame < 0 && d->currentKind == 0 && d->phaseWork[0] == 2) {
            unsigned n = 0;
            for (std::uint32_t slot = 1; slot <= 22; ++slot)
                if (const game::Player* p = m->getPlayerRef(slot))
                    n += p->st.action == 51 ? 1 : 0;
            // Keeps the highest count of any one frame, while scorerX below ends up with the last
            // frame's value.
            celebrating = n > celebrating ? n : celebrating;
            scorerX = m->getPlayerRef(9)->st.pos[0];
        }
        // The cue was given in this same state, so a scene must have been seen first.
        if (sceneFrame >= 0 && playOnFrame < 0 && m->topState == 2 && m->phase == 0) {
            playOnFrame = frame;
            scoreAfter[0] = m->teams[0]->scoreWord;
            scoreAfter[1] = m->teams[1]->scoreWord;
        }
    };
    const gametest::WholeMatchResult res = play(o);
    ASSERT_GE(shotFrame, 0) << res.where;
    ASSERT_GE(sceneFrame, 0) << "no goal scene\n" << res.where;
    EXPECT_EQ(sceneFocus, 9u);
    // Everybody who takes part celebrates (scene action 51) while the scene
    // plays, the scorer in the half he attacks.
    EXPECT_GE(celebrating, 20u);
    // Equal signs mean the attacked half: -3000 with direction -1 gives 3000.
    EXPECT_GT(scorerX * attack, 0.0f);
    ASSERT_GE(playOnFrame, 0) << "play never went on after the scene\n" << res.where;
    EXPECT_EQ(scoreAfter[0], scoreBefore[0] + 1);
    EXPECT_EQ(scoreAfter[1], scoreBefore[1]);
}

}  // namespace
