// The drawn cup tie's shoot-out with its scenes: the starters wait in scene
// action 73, each kick has its line on the halfway line and the reactions
// after it, the end celebration plays, and phase 1 ends with the winner;
// the same seed gives the same shoot-out. The end plays the staged
// celebration of a computer side's motion sets.
#include <set>
#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg/draw/anm/anmArc.h"
#include "support/klvTestWait.h"

namespace {

using game::ShootoutState;

struct ShootoutRun {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    int waitingSeen = 0;
    std::set<int> kickScenes;  // kicks whose line stood in action 74 at the strike
    int reactionsAfterKicks = 0;
    bool celebrationSeen = false;
    int kicks = 0;
    int winner = -1;
    std::uint8_t finalPhase = 0;
    void mix(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) {
            hash ^= (v >> (8 * i)) & 0xFFu;
            hash *= 0x100000001b3ull;
        }
    }
};

class ShootoutScenes : public gametest::StartedMatch {
protected:
    ShootoutRun play(gametest::SpreadMatch& sm, std::uint32_t seed)
    {
        ShootoutRun out;
        sysRandomSeed(&sysRandomProgram, seed);
        game::Manager* mg = sm.match.manager;
        game::MatchState& st = *game::gameMatch();
        ShootoutState& r = st.shootout;
        for (game::TeamManager* t : mg->teams) {
            for (int i = 0; i < kGameSquadSize; ++i)
                t->order[i] = static_cast<std::uint8_t>(i);
            t->scoreWord = 1;
        }
        st.result.penaltiesEnabled = 1;
        st.result.shootOutGoals[0] = st.result.shootOutGoals[1] = 0;
        st.status.timer.period = 3;
        mg->topState = 2;
        mg->phase = 5;
        mg->subPhase = 0;
        game::gameSituationNote note;
        note.code = 40;
        game::EventRegister::instance()->post(note);
        if (!mg->periodEndStep() || mg->phase != 1) {
            ADD_FAILURE() << "no shoot-out";
            return out;
        }
        const bool scores[] = {true, true, true, false, true, false, true};
        std::size_t kick = 0;
        bool staged = false;
        for (int frame = 0; frame < 40000 && mg->phase == 1; ++frame) {
            if (mg->subPhase == 3)
                for (std::uint32_t n = 1; n <= 22; ++n)
                    if (game::Player* p = mg->getPlayerRef(n))
                        out.waitingSeen += p->st.action == 73 ? 1 : 0;
            if (mg->subPhase == 11)
                for (std::uint32_t n = 1; n <= 22; ++n)
                    if (game::Player* p = mg->getPlayerRef(n))
                        if (p->st.action == 74 && p->st.subState >= 12)
                            ++out.reactionsAfterKicks;
            if (mg->subPhase == 12 && r[demoShootoutBytes::kLeadSlot] != 0 && r[demoShootoutBytes::kLeadSlot] != 255)
                out.celebrationSeen = true;
            if (mg->subPhase == 10 && r[ShootoutState::kResult] == 255 && kick < std::size(scores)) {
                // The line stands in the kick scene while the kick is taken.
                int lined = 0;
                for (std::uint32_t n = 1; n <= 22; ++n)
                    if (game::Player* p = mg->getPlayerRef(n))
                        if (n != r[ShootoutState::kKicker] && n != r[ShootoutState::kKeeper] && p->st.action == 74 &&
                            p->st.subState != 0)
                            ++lined;
                if (lined >= 15)
                    out.kickScenes.insert(static_cast<int>(kick));
                game::Ball* b = mg->ball;
                b->speed = 20000;
                if (scores[kick]) {
                    b->netMode = 1;
                    b->lineCrossPoint[0] = -13500.0f;
                    b->pos[0] = -13500.0f;
                } else {
                    b->netMode = 0;
                    b->pos[0] = -13500.0f;
                    b->pos[2] = 1400.0f;
                }
                gameShootoutStep(mg);
                ++kick;
                b->netMode = 0;
                b->lineCrossPoint[0] = 0.0f;
                continue;
            }
            // The loads finish on the file threads: the frames wait for them
            // as a running game's would.
            if (mg->subPhase == 1 || mg->subPhase == 5 || mg->subPhase == 8) {
                klvtest::eventually([] { return anmArcEntryReady(5); });
                if (demoExtras* x = demoExtras::instance())
                    klvtest::eventually([x] { return x->ready(); });
            }
            // The staged celebration of a computer side's sets.
            if (mg->subPhase == 12 && !staged) {
                staged = true;
                klvtest::eventually([] { return anmArcRequire(5, anmArcMotionSet(113)); });
                klvtest::eventually([] { return anmArcEntryReady(5); });
            }
            gameShootoutStep(mg);
            if ((frame & 15) == 0)
                for (std::uint32_t n = 0; n <= 22; ++n)
                    if (game::Player* p = mg->getPlayerRef(n)) {
                        out.mix(p->st.action);
                        out.mix(p->st.subState);
                        out.mix(static_cast<std::uint32_t>(static_cast<std::int32_t>(p->st.pos[0])));
                        out.mix(static_cast<std::uint32_t>(static_cast<std::int32_t>(p->st.pos[2])));
                        out.mix(p->anime != nullptr ? static_cast<std::uint32_t>(p->anime->f.motionId) : 0u);
                    }
        }
        for (std::uint8_t b : r.bytes)
            out.mix(b);
        out.kicks = static_cast<int>(kick);
        out.winner = gameMatchWinnerByScore();
        out.finalPhase = mg->phase;
        return out;
    }
};

TEST_F(ShootoutScenes, TheDrawnTiePlaysWaitingKicksAndTheCelebration)
{
    const ShootoutRun a = play(s, 77);
    ASSERT_EQ(a.finalPhase, 5) << "the shoot-out did not end";
    EXPECT_EQ(a.kicks, 7);
    EXPECT_EQ(a.winner, 0);
    EXPECT_GT(a.waitingSeen, 0) << "nobody waited in scene action 73";
    EXPECT_EQ(a.kickScenes.size(), 7u) << "every kick has its line";
    EXPECT_GT(a.reactionsAfterKicks, 0) << "nobody reacted to a kick";
    EXPECT_TRUE(a.celebrationSeen) << "no celebration lead at the end";
    EXPECT_FALSE(gameShootoutFlag());

    // A second match played from the same seed gives the same shoot-out.
    s.match.end();
    gametest::SpreadMatch again;
    ASSERT_TRUE(again.start());
    const ShootoutRun b = play(again, 77);
    EXPECT_EQ(b.hash, a.hash);
    EXPECT_EQ(b.kicks, a.kicks);
}

}  // namespace
