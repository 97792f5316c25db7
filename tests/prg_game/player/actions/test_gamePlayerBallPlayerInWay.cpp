// Whether the other side's ball player stands on the line from a player to
// the ball: within 48/256 of a turn of it, and nearer than the ball or
// within 288 (1.125 m).
#include <gtest/gtest.h>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class BallPlayerInWay : public gametest::StartedMatch {};

TEST_F(BallPlayerInWay, AngleAndDistanceToTheOpposingBallPlayer)
{
    game::Manager* m = s.match.manager;
    game::Player* p = s.at(6, 0.0f, 0.0f);
    game::Player* o = s.at(15, 0.0f, 0.0f);
    ASSERT_NE(m->cursors, nullptr);
    struct Row {
        const char* what;
        std::uint8_t lead;        // the other side's first ball player
        std::uint16_t angleToO;   // the ball lies at angle 0x4000
        float distSqToO;
        std::int32_t distSqToBall;
        bool expected;
    };
    const Row rows[] = {
        {"straight on the line, nearer than the ball", 15, 0x4000, 250000.0f, 262144, true},
        {"on the line, beyond the ball and far", 15, 0x4000, 300000.0f, 262144, false},
        {"beyond the ball but within 288", 15, 0x4000, 82943.0f, 40000, true},
        {"exactly 288 away, beyond the ball", 15, 0x4000, 82944.0f, 40000, false},
        {"47/256 off the line", 15, 0x4000 + 47 * 256, 10000.0f, 262144, true},
        {"48/256 off the line", 15, 0x4000 + 48 * 256, 10000.0f, 262144, false},
        {"48/256 off on the other side", 15, 0x4000 - 48 * 256, 10000.0f, 262144, false},
        {"no ball player on the other side", 255, 0x4000, 10000.0f, 262144, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m->cursors->ballPlayerPair(1)[0] = r.lead;
        p->st.ballAngle = 0x4000;
        p->st.ballDistSq = r.distSqToBall;
        p->st.angleTo[o->st.slot] = r.angleToO;
        p->st.distSqTo[o->st.slot] = r.distSqToO;
        EXPECT_EQ(p->isBallPlayerInWay(), r.expected);
    }
    // The own side's ball player is never in the way.
    m->cursors->ballPlayerPair(1)[0] = 255;
    m->cursors->ballPlayerPair(0)[0] = 7;
    game::Player* mate = s.at(7, 0.0f, 0.0f);
    p->st.angleTo[mate->st.slot] = 0x4000;
    p->st.distSqTo[mate->st.slot] = 100.0f;
    EXPECT_FALSE(p->isBallPlayerInWay());
}

}  // namespace
