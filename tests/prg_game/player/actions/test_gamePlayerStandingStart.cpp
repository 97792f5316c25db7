// A player who stands on his ball: the stop of the dribble hands him to
// standing on it when the stick is let go, and with the stick held takes
// him on in the dribble's run from the stand; a freshly built player has no
// saved on-ball action to resume; with the stick held well off the ball he
// turns with it rather than stop over it frame after frame.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

constexpr std::uint32_t kStickAlongX = 0x20;  // the stick bits of angle 0

class StandingStart : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;  // open play
        for (gameCursor& c : spread.match.manager->cursors->cursor)
            c.controller = 0xFF;
        sysRandomSeed(&sysRandomProgram, 7);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    gametest::SpreadMatch spread;
    game::MatchState* s = nullptr;
};

TEST_F(StandingStart, AFreshPlayerHasNoSavedAction)
{
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        EXPECT_EQ(spread.player(slot)->st.savedAction, 255) << "slot " << slot;
}

// Standing (speed 0, the stand motion) with the ball 40 ahead at his feet in
// the dribble's stop: the brake stands him in action 0 at once; the held
// stick then starts the dribble's run from sub-state 0, the let-go stick
// leaves him standing on the ball.
TEST_F(StandingStart, TheStopOfTheDribbleGoesOnWithAHeldStick)
{
    struct Case {
        std::uint32_t stick;
        std::uint8_t action;
        std::uint16_t subState;
    };
    for (const Case c : {Case{kStickAlongX, 19, 0}, Case{0, 0, 0}}) {
        game::Player* p = spread.at(9, -6000.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.savedAction = 255;
        spread.ballAt(-5960.0f, 0.0f);
        spread.ball()->takeByPlayer(p);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(19, 24);
        p->st.stickBits = c.stick;
        plAiSense(p, 1);
        p->dispatchAction();
        EXPECT_EQ(p->st.action, c.action) << "stick " << c.stick;
        EXPECT_EQ(p->st.subState, c.subState) << "stick " << c.stick;
        EXPECT_EQ(s->ballControllerId, p->st.playerId) << "his ball either way";
    }
}

// The stick bits of the octant of a direction.
std::uint32_t stickBits(std::uint16_t angle)
{
    static const std::uint32_t bits[8] = {32, 48, 16, 144, 128, 192, 64, 96};
    return bits[static_cast<std::uint16_t>(angle + 4096) >> 13];
}

// He stands (speed 0, the stand motion) in the dribble's stop with the
// ball at his feet a little to his left, and the computer's stick points a
// quarter turn or more off the ball, behind him. The stop lets go of such a
// stick and stands him in action 0, and standing on the ball with the
// stick back takes the ball into the stop again: nothing in the two ends
// that, so he would switch between them every frame. Held for two
// seconds, the stick takes him out of the two: at most a couple of changes
// between them, and he turns with the ball (action 2).
TEST_F(StandingStart, AStickHeldWellOffTheBallDoesNotKeepHimStoppingOverIt)
{
    struct Case {
        std::int32_t stick;  // the stick's offset from his facing, in 1/256 turn
    };
    for (const Case c : {Case{-100}, Case{100}, Case{128}}) {
        SCOPED_TRACE(c.stick);
        game::Player* p = spread.at(9, -6000.0f, 0.0f);
        const std::uint16_t facing = 58524;
        p->st.facing = p->st.moveDir = facing;
        p->st.speed = 0;
        p->st.savedAction = 255;
        // The ball 120 off, 20/256 to the left of his facing.
        const auto toBall = static_cast<std::uint16_t>(facing - 20 * 256);
        spread.ballAt(-6000.0f + gameAngleXf(toBall, 120.0f), gameAngleZf(toBall, 120.0f));
        game::Ball* ball = spread.ball();
        ball->pos[1] = -28.0f;
        ball->takeByPlayer(p);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(19, 24);
        const auto stick = stickBits(static_cast<std::uint16_t>(facing + c.stick * 256));
        int changes = 0;
        std::uint8_t last = p->st.action;
        for (int f = 0; f < 120; ++f) {
            p->st.stickBits = stick;
            p->st.frameFlags = 0;
            p->st.kickClock = 600.0f;  // long his ball: the idle keeps his stick
            plAiSense(p, 1);
            p->dispatchAction();
            ball->frameUpdate();
            const std::uint8_t now = p->st.action;
            if ((last == 0 && now == 19) || (last == 19 && now == 0))
                ++changes;
            last = now;
        }
        EXPECT_LE(changes, 2);
        EXPECT_EQ(p->st.action, 2) << "he turns with the ball toward the stick";
    }
}

}  // namespace
