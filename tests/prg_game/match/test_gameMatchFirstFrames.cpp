// A match's first frames do not depend on what the animation did before it
// in the same process: figures posed and gone in the frame the match is
// built in (a scene's cast at its end) leave their slots free, and the
// match's players who take those slots are posed from the first frame on,
// as in a fresh process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "prg_game/match/wholeMatchFixture.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

using Frames = std::vector<std::vector<std::uint32_t>>;

void put(std::vector<std::uint32_t>& row, float v)
{
    std::uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    row.push_back(u);
}

class MatchFirstFrames : public gametest::WholeMatch {
protected:
    // The first frames of the seeded match: every player's place and body
    // bones, and the ball.
    Frames play(int frames)
    {
        Frames out;
        gametest::WholeMatchOptions o;
        o.seed = 3;
        o.afterFrame = [&](game::Manager* m, int) {
            std::vector<std::uint32_t> row;
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                const game::Player* p = m->getPlayerRef(slot);
                anmPlayer* a = p != nullptr && p->anime != nullptr ? p->anime->player : nullptr;
                anmSkeleton* s = a != nullptr ? a->skeleton() : nullptr;
                if (s == nullptr)
                    continue;
                for (int k = 0; k < 3; ++k)
                    put(row, p->st.pos[k]);
                for (std::uint32_t b = 0; b < anmPlayer::kBodyBones; ++b)
                    if (const zqMatrix* w = s->worldMatrix(b))
                        for (int r = 0; r < 4; ++r)
                            for (int c = 0; c < 4; ++c)
                                put(row, w->m[r][c]);
            }
            for (int k = 0; k < 3; ++k)
                put(row, m->ball->pos[k]);
            out.push_back(row);
        };
        o.endAfter = [&](game::Manager*, int frame) { return frame + 1 >= frames; };
        WholeMatch::play(o);
        return out;
    }
};

TEST_F(MatchFirstFrames, FiguresGoneInTheFrameTheMatchIsBuiltLeaveItsFirstFramesAlone)
{
    const Frames fresh = play(3);
    ASSERT_EQ(fresh.size(), 3u);

    // A scene's cast in its last frame: each figure posed by the updater,
    // then every one of them gone before the frame ends.
    {
        std::vector<std::unique_ptr<anmSkeletonModel>> models;
        std::vector<std::unique_ptr<anmPlayer>> cast;
        for (int i = 0; i < 16; ++i) {
            models.push_back(std::make_unique<anmSkeletonModel>(true));
            cast.push_back(std::make_unique<anmPlayer>());
            cast.back()->attach(models.back().get());
            cast.back()->playById(0, 0.0f, false, 0.0f, 0, 1.0f / 60.0f);
            anmPlayerUpdater::instance()->enqueue(cast.back().get());
        }
        EXPECT_EQ(cast.front()->slot, 0u);
        anmPlayerUpdater::instance()->flush();
        cast.clear();
    }

    const Frames later = play(3);
    ASSERT_EQ(later.size(), fresh.size());
    for (std::size_t f = 0; f < fresh.size(); ++f)
        EXPECT_EQ(later[f], fresh[f]) << "frame " << f;
}

}  // namespace
