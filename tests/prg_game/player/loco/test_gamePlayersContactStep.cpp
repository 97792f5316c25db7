// The players' contact step that the restart placement runs once by itself
// after it has put everybody in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"

namespace {

class PlayersContactStep : public gametest::StartedMatch {};

// Two standing team-mates of equal strength 20 apart overlap the 136 body
// range: each is pushed (136 - 20) / 2 + 2 = 60 with an even share, and a
// player standing still (run speed below 256) moves half of that, 30, away
// from the other. One run does it once: they end 80 apart on the same line
// and the hold-off countdown drops by exactly one.
TEST_F(PlayersContactStep, OneRunPushesOverlappingPlayersApartOnce)
{
    game::Player* a = s.at(3, 1000.0f, 0.0f);
    game::Player* b = s.at(4, 1020.0f, 0.0f);
    std::uint8_t even[48] = {};
    if (a->abilities != nullptr)
        std::memcpy(even, a->abilities, sizeof even);
    even[4] = 70;
    const std::uint8_t* keptA = a->abilities;
    const std::uint8_t* keptB = b->abilities;
    a->abilities = b->abilities = even;
    a->st.action = b->st.action = 7;
    a->st.jostleTime = 2;

    gamePlayersContactStep();

    EXPECT_FLOAT_EQ(a->st.pos[0], 970.0f);
    EXPECT_FLOAT_EQ(b->st.pos[0], 1050.0f);
    EXPECT_FLOAT_EQ(a->st.pos[2], 0.0f);
    EXPECT_FLOAT_EQ(b->st.pos[2], 0.0f);
    EXPECT_EQ(a->st.jostleTime, 1);
    a->abilities = keptA;
    b->abilities = keptB;
}

}  // namespace
