// The passer once his kick has gone: a ball nobody controls, or one the
// other side has, sends him back to his ball chase; his own side's ball
// leaves him be.
#include <gtest/gtest.h>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// The chase update marks its frame in this bit of the frame flags.
constexpr std::uint32_t kChaseLooked = 0x40000u;

class PassReplan : public gametest::StartedMatch {};

TEST_F(PassReplan, TheKickGoneHeChasesALooseOrLostBallOnly)
{
    game::Player* passer = s.at(5, 0.0f, 0.0f);
    game::Player* mate = s.at(6, 2000.0f, 0.0f);
    game::Player* opponent = s.at(16, 3000.0f, 0.0f);
    struct Case {
        const char* what;
        std::uint8_t controller;  // the ball controller's id (255 none)
        bool looks;
    };
    const Case cases[] = {
        {"loose", 255, true},
        {"the other side's", opponent->st.playerId, true},
        {"a team-mate's", mate->st.playerId, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.ballAt(1000.0f, 0.0f);
        ms->ballControllerId = c.controller;
        passer->st.frameFlags = 0;
        passer->replanAfterKick();
        EXPECT_EQ((passer->st.frameFlags & kChaseLooked) != 0, c.looks);
    }
}

}  // namespace
