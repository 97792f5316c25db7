// The match players' channels: a player model once the shared appearance
// loads exist (a model of skeletons before), dressed by appearance
// requests, and made anew only when the player changes between outfield
// and goal.
#include <gtest/gtest.h>

#include "prg_draw_pm/plTestFixture.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plWork.h"
#include "prg/game/player/object/gamePlayerMotionShortcuts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/gameAnime/gameAnimeJudge.h"

namespace {

class PlayerChannel : public pltest::AppearanceTest {};

TEST_F(PlayerChannel, ModelKindFollowsTheSharedLoads)
{
    startWith({{1, pltest::Bytes(4, 0)}});
    gameAnime* before = gameAnimeChannelNew(nullptr);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(dynamic_cast<plWork*>(before->model), nullptr);
    // A request to a model of skeletons dresses nothing and changes nothing.
    gameAnimeRequest r;
    r.keeper = 1;
    gameAnimeApplyRequest(before, &r);
    delete before;

    plManager::instance();
    gameAnime* channel = gameAnimeChannelNew(nullptr);
    ASSERT_NE(channel, nullptr);
    auto* work = dynamic_cast<plWork*>(channel->model);
    ASSERT_NE(work, nullptr);
    // The request: appearance (number 9 in byte 55), name, keeper flag.
    std::uint8_t record[56] = {};
    record[0] = 32;  // 180 cm
    record[55] = 9;
    r.appearance = record;
    r.nameText = "NINE";
    r.nameValue = 2;
    r.keeper = 0;
    r.numberSwitch = 1;
    gameAnimeApplyRequest(channel, &r);
    EXPECT_EQ(work->keeperFlag, 0);
    EXPECT_EQ(work->number, 9);
    EXPECT_STREQ(work->name, "NINE");
    EXPECT_EQ(work->nameValue, 2);
    EXPECT_EQ(work->data->height, 180);
    delete channel;
}

TEST_F(PlayerChannel, RebuiltOnlyWhenTheKeeperStateChanges)
{
    startWith({{1, pltest::Bytes(4, 0)}});
    plManager::instance();
    gameAnime* channel = gameAnimeChannelNew(nullptr);
    ASSERT_NE(channel, nullptr);
    auto* first = dynamic_cast<plWork*>(channel->model);
    ASSERT_NE(first, nullptr);
    gameAnimeRequest r;
    r.keeper = 0;
    gameAnimeApplyRequest(channel, &r);

    // Not ready yet: nothing happens, whatever the request.
    r.keeper = 1;
    gameAnimeRebuildForRequest(channel, &r);
    EXPECT_EQ(channel->model, first);
    EXPECT_EQ(first->keeperFlag, 0);

    channel->f.ready = 1;
    // The same keeper state: the model stays.
    r.keeper = 0;
    gameAnimeRebuildForRequest(channel, &r);
    EXPECT_EQ(channel->model, first);
    EXPECT_EQ(channel->f.ready, 1);

    // Into goal: a new model with the request applied and its parts reset;
    // the channel binds it at its next readiness test.
    r.keeper = 1;
    gameAnimeRebuildForRequest(channel, &r);
    auto* keeper = dynamic_cast<plWork*>(channel->model);
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->keeperFlag, 1);
    EXPECT_EQ(keeper->state, 1u);
    EXPECT_EQ(channel->f.ready, 0);
    delete channel;
}

TEST_F(PlayerChannel, HandPropsSetAndClearTheHeldItemFlag)
{
    startWith({{1, pltest::Bytes(4, 0)}});
    plManager::instance();
    gameAnime* channel = gameAnimeChannelNew(nullptr);
    ASSERT_NE(channel, nullptr);
    // A player model carries no hand props: nothing happens.
    gameAnimeHidePropsHands(channel);
    ASSERT_TRUE(gameAnimeNewJudgeModel(channel, nullptr, 0));
    auto* judge = dynamic_cast<mdlHumanJudge*>(channel->model);
    ASSERT_NE(judge, nullptr);
    gameAnimeHidePropsHands(channel);
    EXPECT_EQ(judge->heldItemFlag, 1);
    gameAnimeShowPropInHand(channel, true);
    EXPECT_EQ(judge->heldItemFlag, 0);
    delete channel;
    EXPECT_FALSE(gamePlayerModelHidden(nullptr));
}

}  // namespace
