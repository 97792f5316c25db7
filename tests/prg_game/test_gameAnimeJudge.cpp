// The officials' channels take a judge figure once the shared appearance
// loads exist; a match run without them keeps its model of skeletons.
#include <gtest/gtest.h>

#include "prg_draw_pm/plTestFixture.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/gameAnime/gameAnimeJudge.h"

namespace {

class JudgeChannel : public pltest::AppearanceTest {};

TEST_F(JudgeChannel, TakesAJudgeFigureOnlyWithTheSharedLoads)
{
    startWith({{1, pltest::Bytes(4, 0)}});
    gameAnime* channel = gameAnimeChannelNew(nullptr);
    ASSERT_NE(channel, nullptr);
    anmModel* skeletons = channel->model;
    EXPECT_FALSE(gameAnimeNewJudgeModel(channel, nullptr, 2));
    EXPECT_EQ(channel->model, skeletons);

    plManager::instance();
    channel->f.mayBind = 1;
    std::uint8_t record[56] = {};
    record[0] = 40;  // (188 - 148)
    ASSERT_TRUE(gameAnimeNewJudgeModel(channel, record, 2));
    auto* judge = dynamic_cast<mdlHumanJudge*>(channel->model);
    ASSERT_NE(judge, nullptr);
    EXPECT_EQ(judge->variant, 2u);
    EXPECT_EQ(judge->data->height, 188);
    // The channel may bind: the figure's loads have started, in its
    // costume 448 + variant.
    EXPECT_EQ(judge->state, 1u);
    EXPECT_EQ(judge->costumeFile(), 450u);
    // Asked again, the channel keeps the figure it has.
    EXPECT_TRUE(gameAnimeNewJudgeModel(channel, record, 0));
    EXPECT_EQ(channel->model, judge);
    delete channel;
}

}  // namespace
