// A shot struck at 20,000 past a defender in a running computer match set up
// at the middle level: the loose-ball decision blocks the kicker when he
// faces the defender from 1.5 to 8 m, inside the kick's strike window; the
// block plays its motion and hands on; a shot at his body is stopped by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

std::int32_t gameComLevelSetting();

namespace {

struct Row {
    const char* what;
    float gap;     // the defender this far nearer his goal than the kicker
    float across;  // and this far off the shot's line
    bool blocks;   // he starts the block of the kick
    bool meets;    // the ball meets him
};

class BlockShotMatch : public gametest::StartedMatch, public ::testing::WithParamInterface<Row> {};

TEST_P(BlockShotMatch, AShotPastADefender)
{
    // Side 1's kicker (slot 16) stands 6000 into side 0's half with the ball
    // at his feet, facing side 0's goal, and plays the shot motion 238 (its
    // contact frame C = 20; an opponent reads the strike from frame 7 to
    // C + 3 = 23). At its contact frame the ball leaves his foot at 20,000
    // straight at the goal. Side 0's defender (slot 5) stands `gap` nearer
    // his goal and `across` off the shot's line, facing the kicker. The
    // block at the kicker needs the kicker facing him (within 32/256 turn:
    // 256 across at 1024 is 10/256), the two more than 1.5 m apart (squared
    // 147456) and less than 8 m (4194304):
    //   4 m ahead, 1 m off:  1024^2 + 256^2 = 1114112   -> blocks;
    //   7 m ahead, 0.5 m off: 1792^2 + 128^2 = 3227648  -> blocks;
    //   10 m ahead, 1 m off: 2560^2 + 256^2 = 6619136   -> too far;
    //   1 m ahead, 1 m off:  256^2 + 256^2 = 131072     -> too close.
    // Facing each other (facings 128/256 apart, not within 48) he takes one
    // of the three block reactions 6, 691, 692 (sub-states 203..205). The
    // ball meets only the body it runs into (within 72 of it): straight at
    // him it does, 1 m off it does not.
    const Row row = GetParam();
    gameMatchSetup setup;
    setup.comLevelSetting = 3;
    s.match.manager->applyMatchSetup(&setup);
    ASSERT_EQ(gameComLevelSetting(), 3);
    s.match.screen->passUpdateDown = false;
    sysRandomSeed(&sysRandomProgram, 20000);
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.controlKind = 2;
    for (gameCursor& cur : s.match.manager->cursors->cursor)
        cur.controller = 0xFF;

    game::Player* p = s.player(5);
    game::Player* k = s.player(16);
    ASSERT_EQ(p->st.attackDir, 1);
    const float kx = -6000.0f;
    s.at(16, kx, 0.0f);
    k->st.facing = k->st.moveDir = 0x8000;
    k->st.speed = 0;
    s.at(5, kx - row.gap, row.across);
    p->st.facing = p->st.moveDir = 0;
    p->st.speed = 0;
    game::Ball* b = s.ball();
    s.ballAt(kx - 64.0f, 0.0f);
    b->pos[1] = -28.0f;
    b->touchKind = 0;
    ms->ballHolderId = ms->ballControllerId = k->st.playerId;
    ms->gameToucherLog[0] = k->st.slot;
    k->anime->startMotionAt(238, 0.0f, false, 0.0f, 0);
    k->setAction(4, 32);  // the motion plays; the test strikes the ball
    ASSERT_EQ(plMotionKey(k->anime), 20);

    int kicked = -1, blockedAt = -1, inBlock = 0, longest = 0, met = -1;
    std::int32_t kickerFrameAtBlock = -1, metSpeed = 0;
    for (int f = 0; f < 90; ++f) {
        if (kicked < 0 && plMotionFrame(k->anime) >= 20) {
            kicked = f;
            ms->ballHolderId = ms->ballControllerId = 0xFF;
            b->kick(k, 20000, 0x8000, 0.0f);
            b->touchKind = 4;
            ms->gameToucherLog[0] = k->st.slot;
        }
        s.match.frame();
        if (p->st.action == 12) {
            if (blockedAt < 0) {
                blockedAt = f;
                kickerFrameAtBlock = plMotionFrame(k->anime);
                EXPECT_GE(p->st.subState, 203);
                EXPECT_LE(p->st.subState, 205);
            }
            longest = std::max(longest, ++inBlock);
        } else {
            inBlock = 0;
        }
        if (kicked >= 0 && met < 0 && ms->gameToucherLog[0] == p->st.slot) {
            met = f;
            metSpeed = b->speed;
        }
    }
    ASSERT_GE(kicked, 0);
    if (row.blocks) {
        ASSERT_GE(blockedAt, 0) << "no block of the kick";
        EXPECT_GE(kickerFrameAtBlock, 7);
        EXPECT_LE(kickerFrameAtBlock, 23) << "the block came after the strike window";
        EXPECT_LE(longest, 60) << "stayed in the block past its motion";
        EXPECT_NE(p->st.action, 12);
    } else {
        EXPECT_LT(blockedAt, 0) << "blocked at kicker frame " << kickerFrameAtBlock;
    }
    if (row.meets) {
        ASSERT_GE(met, 0) << "the ball passed him";
        EXPECT_LT(metSpeed, 20000);
    } else {
        EXPECT_TRUE(met < 0 || met > kicked + 20) << "met at frame " << met;
    }
}

const Row kRows[] = {
    {"4 m ahead, 1 m off the line", 1024.0f, 256.0f, true, false},
    {"4 m ahead, in the line", 1024.0f, 0.0f, true, true},
    {"7 m ahead, half a metre off", 1792.0f, 128.0f, true, false},
    {"10 m ahead, 1 m off", 2560.0f, 256.0f, false, false},
    {"1 m ahead, 1 m off", 256.0f, 256.0f, false, false},
};

INSTANTIATE_TEST_SUITE_P(Shots, BlockShotMatch, ::testing::ValuesIn(kRows));

}  // namespace
