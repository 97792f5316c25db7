// The computer level a match is set up at reaches every reader of the
// match's level setting, and a new match starts from its own set-up.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameMatchState.h"

std::int32_t gameComLevelSetting();

namespace {

TEST(MatchComLevel, TheSetUpLevelIsTheMatchsLevelSetting)
{
    const std::int32_t levels[] = {0, 2, 5};
    for (std::int32_t level : levels) {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        // Nothing chosen yet: the match state starts at 0.
        EXPECT_EQ(gameComLevelSetting(), 0);
        gameMatchSetup r;
        EXPECT_EQ(r.comLevelSetting, 3) << "the menus' record starts at the middle level";
        r.comLevelSetting = level;
        match.manager->applyMatchSetup(&r);
        EXPECT_EQ(gameComLevelSetting(), level);
        EXPECT_EQ(match.manager->state.aiFrame.comLevelSetting, level);
    }
}

}  // namespace
