// The goalkeeper's special-mode test reads the match's special-mode byte.
#include "prg_game/gameMatchFixture.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

namespace {

// Sets the mode byte in the match state, then checks the answer of the keeper's query, which takes
// no argument.
class KeeperSpecialMode : public gametest::StartedMatch {};

TEST_F(KeeperSpecialMode, OnlyModeOneIsTheSpecialMode)
{
    // Mode 2 shows that a nonzero byte is not enough.
    const struct {
        std::uint8_t mode;
        bool special;
    } kCases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : kCases) {
        ms->specialMode = c.mode;
        EXPECT_EQ(gameKeeperSpecialMode(), c.special) << int(c.mode);
    }
    // The loop leaves 2 in the byte.
    ms->specialMode = 0;
}

}  // namespace
