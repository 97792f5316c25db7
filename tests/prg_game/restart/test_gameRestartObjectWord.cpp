// The restart object's state word as the sync posting of the penalty
// stage's set-up sets it.
#include <gtest/gtest.h>

#include "prg/game/gameMatchState.h"
#include "prg_game/gameMatchFixture.h"

void gameRestartStateWordSet(std::uint32_t word);

namespace {

class RestartObjectWord : public gametest::StartedMatch {};

// The word lands in the current match's restart object and nowhere else:
// the listed players stay as they were.
TEST_F(RestartObjectWord, SetsTheStateOfTheCurrentRestartObject)
{
    ms->restart.object.stateFlag = 0;
    ms->restart.throwIn.data[14] = 7;
    gameRestartStateWordSet(3);
    EXPECT_EQ(ms->restart.object.stateFlag, 3);
    EXPECT_EQ(ms->restart.throwIn.data[14], 7);
}

}  // namespace
