// A channel made with its motion object, and the held item of a figure
// that carries one.
#include <gtest/gtest.h>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

TEST(GameAnimeMotionObject, MadeWithAModelAndAPlayerAndCarriesItems)
{
    EXPECT_FALSE(gameAnimeCreateMotionObject(nullptr));
    gameAnime* channel = gameAnimeCreateWithMotionObject();
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(channel->model, nullptr);
    EXPECT_NE(channel->player, nullptr);

    // Item index 3 is held as 3 + 199; the item given is bound.
    const int board = 0, flag = 0;
    channel->startMotionHold(3, &board);
    EXPECT_EQ(channel->model->heldItem, 202u);
    EXPECT_EQ(channel->model->itemIndex, 3u);
    EXPECT_EQ(channel->model->item, &board);
    // Motion 1578 from frame 0; leaving a match motion (below 2230) blends
    // in mode 2, leaving a cut-scene motion in mode 0.
    EXPECT_EQ(channel->f.motionId, 1578);
    EXPECT_EQ(channel->f.frame, 0);
    EXPECT_EQ(channel->f.blendMode, 2);
    channel->f.motionId = 2230;
    channel->startMotionHold(3, nullptr);
    EXPECT_EQ(channel->f.blendMode, 0);
    // Without an item the binding stays; the values follow the index.
    channel->startMotionHold(0, nullptr);
    EXPECT_EQ(channel->model->heldItem, 199u);
    EXPECT_EQ(channel->model->itemIndex, 0u);
    EXPECT_EQ(channel->model->item, &board);
    channel->startMotionHold(1, &flag);
    EXPECT_EQ(channel->model->item, &flag);

    // Making it again replaces the motion object.
    ASSERT_TRUE(gameAnimeCreateMotionObject(channel));
    EXPECT_EQ(channel->model->heldItem, 0u);
    channel->release();
    delete channel;
    anmArcBoundPlayers = 0;
}

}  // namespace
