// The player's motion and position shortcuts: the default blend follows
// the motion being left, the mirror flag is kept, positions get w = 1.
#include <gtest/gtest.h>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerMotionShortcuts.h"
#include "prg/gameAnime/gameAnime.h"

TEST(gamePlayerMotionShortcuts, DefaultBlendByTheMotionLeft)
{
    game::Player p(0, 0, nullptr);
    gameAnime a;
    p.anime = &a;
    struct {
        std::int32_t current;
        std::int32_t mode;
    } cases[] = {{100, 2}, {2229, 2}, {2230, 0}, {2300, 0}};
    for (const auto& c : cases) {
        a.f.motionId = c.current;
        a.f.mirror = 1;
        gamePlayerSetMotionP(40, &p, 0.0f);
        EXPECT_EQ(a.f.motionId, 40) << c.current;
        EXPECT_EQ(a.f.blendMode, c.mode) << c.current;
        EXPECT_EQ(a.f.mirror, 1) << c.current;
    }
    a.f.mirror = 0;
    gamePlayerSetMotion(&a, 41, 0.0f, 8.0f);
    EXPECT_EQ(a.f.motionId, 41);
    EXPECT_EQ(a.f.blendMode, 2);
    EXPECT_EQ(a.f.mirror, 0);
    p.anime = nullptr;
    gamePlayerSetMotionP(42, &p, 0.0f);  // no channel: nothing happens
    EXPECT_EQ(a.f.motionId, 41);
}

TEST(gamePlayerMotionShortcuts, Positions)
{
    game::Player p(0, 0, nullptr);
    p.st.pos[3] = 7.0f;
    gamePlayerSetPosition(&p, 1.0f, -2.0f, 3.0f);
    EXPECT_FLOAT_EQ(p.st.pos[0], 1.0f);
    EXPECT_FLOAT_EQ(p.st.pos[1], -2.0f);
    EXPECT_FLOAT_EQ(p.st.pos[2], 3.0f);
    EXPECT_FLOAT_EQ(p.st.pos[3], 1.0f);
    const float v[3] = {4.0f, 5.0f, 6.0f};
    p.st.pos[3] = 9.0f;
    gamePlayerCopyPosition(v, &p);
    EXPECT_FLOAT_EQ(p.st.pos[0], 4.0f);
    EXPECT_FLOAT_EQ(p.st.pos[2], 6.0f);
    EXPECT_FLOAT_EQ(p.st.pos[3], 9.0f);  // only three floats
    gamePlayerResetMotionById(nullptr);   // no player: nothing happens
}
