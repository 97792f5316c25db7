// The facing turn of a game frame: the motion's turn per 1/60 s times the
// frame factor, truncated.
#include <gtest/gtest.h>

#include "prg/game/player/object/gamePlayerMotionTurn.h"

TEST(gameMotionTurn, ScalesTheMotionsTurnByTheFrameFactor)
{
    struct Case {
        std::int32_t turn;
        float factor;  // 60 / fps
        std::int32_t expected;
    };
    const Case cases[] = {
        {100, 1.0f, 100}, {7, 1.0f, 7}, {-546, 1.0f, -546},  // 60 fps
        {100, 2.0f, 200}, {7, 2.0f, 14}, {-546, 2.0f, -1092},  // 30 fps
        {100, 1.2f, 120}, {7, 1.2f, 8},                       // 50 fps: 8.4 truncated
        {-7, 1.2f, -8},                                        // toward zero
        {0, 2.0f, 0},                                          // outside the turning section
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameMotionTurnScaled(c.turn, c.factor), c.expected) << c.turn << " x " << c.factor;
}
