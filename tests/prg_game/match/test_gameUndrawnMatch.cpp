// A match that nothing draws skips the animation whose only use is the
// picture (the players' cloth and chain). The same seeded stretch of a
// match, played once with its figures animated as drawn ones and once as
// the headless run animates them, must go the same way frame for frame:
// every player's place, facing, action and body bones, and the ball.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "prg_game/match/wholeMatchFixture.h"
#include "prg/draw/anm/anmClothRing.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

using gametest::WholeMatchOptions;

struct Stretch {
    // Per frame: the words of every player's state and body bones and of
    // the ball, in one row.
    std::vector<std::vector<std::uint32_t>> frames;
    int drawnModels = 0, undrawnModels = 0;
    // Slot 1's cloth: how often a ring point moved from one frame to the next.
    int clothMoves = 0;
    int openPlayFrames = 0;
};

void put(std::vector<std::uint32_t>& row, float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    row.push_back(u);
}

class UndrawnMatch : public gametest::WholeMatch {
protected:
    Stretch play(bool drawn)
    {
        Stretch run;
        gameAnimeSetUndrawnAsDrawn(drawn);
        std::vector<float> lastCloth;
        WholeMatchOptions o;
        o.seed = 3;
        o.afterFrame = [&](game::Manager* m, int) {
            std::vector<std::uint32_t> row;
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                const game::Player* p = m->getPlayerRef(slot);
                if (p == nullptr)
                    continue;
                for (int k = 0; k < 3; ++k)
                    put(row, p->st.pos[k]);
                row.push_back(p->st.facing);
                row.push_back(p->st.action);
                row.push_back(p->st.subState);
                anmPlayer* a = p->anime != nullptr ? p->anime->player : nullptr;
                anmSkeleton* s = a != nullptr ? a->skeleton() : nullptr;
                for (std::uint32_t b = 0; s != nullptr && b < anmPlayer::kBodyBones; ++b)
                    if (const zqMatrix* w = s->worldMatrix(b))
                        for (int r = 0; r < 4; ++r)
                            for (int c = 0; c < 4; ++c)
                                put(row, w->m[r][c]);
                if (slot == 1 && a != nullptr && a->clothRing(0) != nullptr) {
                    std::vector<float> cloth;
                    for (const anmSimPoint& q : a->clothRing(0)->points)
                        cloth.insert(cloth.end(), {q.position.x, q.position.y, q.position.z});
                    if (!lastCloth.empty() && cloth != lastCloth)
                        ++run.clothMoves;
                    lastCloth = cloth;
                }
            }
            for (int k = 0; k < 3; ++k)
                put(row, m->ball->pos[k]);
            run.frames.push_back(row);
            if (m->topState == 2 && m->phase == 0)
                ++run.openPlayFrames;
        };
        o.endAfter = [&](game::Manager* m, int frame) {
            if (frame + 1 < 4000)
                return false;
            for (std::uint32_t slot = 1; slot <= 22; ++slot)
                if (const game::Player* p = m->getPlayerRef(slot); p != nullptr && p->anime != nullptr &&
                                                                  p->anime->model != nullptr)
                    ++(p->anime->model->drawn ? run.drawnModels : run.undrawnModels);
            return true;
        };
        WholeMatch::play(o);
        gameAnimeSetUndrawnAsDrawn(false);
        return run;
    }
};

TEST_F(UndrawnMatch, GoesAsTheDrawnMatchFrameForFrame)
{
    const Stretch drawn = play(true);
    const Stretch undrawn = play(false);
    EXPECT_EQ(drawn.drawnModels, 22);
    EXPECT_EQ(undrawn.undrawnModels, 22);
    // The drawn figures' cloth swings; the undrawn ones' is left alone.
    EXPECT_GT(drawn.clothMoves, 1000);
    EXPECT_EQ(undrawn.clothMoves, 0);
    // The stretch reaches open play, so that the players run and meet the ball.
    EXPECT_GT(drawn.openPlayFrames, 600);
    ASSERT_EQ(drawn.frames.size(), undrawn.frames.size());
    ASSERT_EQ(drawn.frames.size(), 4000u);
    for (std::size_t f = 0; f < drawn.frames.size(); ++f)
        ASSERT_EQ(drawn.frames[f], undrawn.frames[f]) << "frame " << f;
}

}  // namespace
