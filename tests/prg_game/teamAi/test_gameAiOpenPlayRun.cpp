// Sixty seconds of open play with side 0 on the ball: a scripted carrier
// keeps it at his feet, first in midfield, then walking up into the third
// he attacks, while both computer sides think, with the clock's stop flag
// set as in a running match. The team decisions name side 0's runners, the
// off-ball players take the runs and shapes their teams hand out, and the
// side without the ball keeps its back four between the ball and its goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <set>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqUnbuilt.h"

namespace {

std::set<std::string>* gReached = nullptr;
void noteReached(const char* name)
{
    if (gReached != nullptr)
        gReached->insert(name);
}

// A four-one-three-two: the four-four-two with one central midfielder
// dropped in front of the back four as the holding midfielder (code 10).
void giveHoldingMidfielder(game::TeamManager* t)
{
    gametest::giveFourFourTwo(t);
    std::uint8_t* b = &t->teamSettings[game::kGameFormationBlocksAt];
    // Line-up position 7 (the right central midfielder): deeper and central.
    b[2 * 7 - 1] = 16;
    b[2 * 7] = 52;
    b[21 + 7] = 10;
}

// Each squad player registered for the place he plays in that line-up (the
// aptitude flag of its position group, either side of the pitch), so that
// his drive to attack (condition from ability 23 and his fit for the role)
// is a real player's and not the zero of a forward played at the back.
void registerForPlace(int, int index, klvtools::DatmanPlayerFields& f)
{
    // Position groups of squad indices 0..10 in the line-up above.
    static const std::uint8_t kGroup[11] = {0, 4, 3, 3, 4, 6, 5, 5, 6, 11, 11};
    if (index > 10)
        return;
    const std::uint8_t g = kGroup[index];
    // The flag of group g is the top bit of ability byte 2 (keeper) or g + 1.
    const int byte = g == 0 ? 2 : g + 1;
    f.topBits = 1u << (byte - 2);
    f.sideMode = 2;
}

class OpenPlayRun : public gametest::RestartMatch {
protected:
    void shapeTeam(game::TeamManager* t) override { giveHoldingMidfielder(t); }
    void SetUp() override
    {
        match.shapePlayer = registerForPlace;
        gametest::RestartMatch::SetUp();
        if (HasFatalFailure())
            return;
        padsOff = true;
    }
};

TEST_F(OpenPlayRun, SideZeroHoldsTheBallForAMinute)
{
    // The team's tables draw their runners by chance: this stream names each
    // kind within the minute (41 did until the linesmen, shown at every
    // match now, began drawing from the same stream; 42 until the keeper's
    // walk to his kick-off place took the normal dead-ball pace, which sets
    // him off in another turn and moves every draw after it).
    sysRandomSeed(&sysRandomProgram, 45u);
    std::set<std::string> reached;
    gReached = &reached;
    zqUnbuiltWatcher().store(&noteReached);

    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    // The carrier: side 0's player 7, held by the script, not the computer.
    game::Player* c = m->getPlayerRef(7);
    const float d = c->st.attackDir < 0 ? -1.0f : 1.0f;
    float carrierX = -1500.0f * d;
    auto hold = [&] {
        c->st.controlKind = 0;
        c->st.pos[0] = carrierX;
        c->st.pos[2] = 500.0f;
        c->st.speed = 0;
        c->st.facing = c->st.moveDir = d > 0 ? 0 : 0x8000;
        m->ball->pos[0] = carrierX + d * 40.0f;
        m->ball->pos[2] = 500.0f;
        m->ball->takeByPlayer(c);
        s->ballHolderId = s->ballControllerId = c->st.playerId;
    };
    hold();
    ASSERT_TRUE(m->isStopFlagSet()) << "play runs as in a match";

    float startX[23] = {}, maxX[23] = {};
    for (std::uint32_t n = 1; n <= 22; ++n)
        startX[n] = maxX[n] = d * m->getPlayerRef(n)->st.pos[0];
    const int fps = static_cast<int>(s->clock.fps != 0 ? s->clock.fps : 60);
    int notOpen = 0;
    // The behaviours side 0's team decisions named a player for, and those
    // its outfield players were in.
    std::set<int> named, taken;
    int holdingFrames = 0, holdingAhead = 0;
    // The least distance goal-side of the ball of side 1's back four, save
    // one who goes for the ball (chase 14, meet 37, back-up 41) or presses
    // it (51).
    float goalSide = 1e9f, offPitch = -1e9f;
    for (int f = 0; f < 60 * fps; ++f) {
        // Twenty seconds in midfield, twenty walking up to 5000 and twenty
        // there, inside the attacked third (beyond 3008).
        if (f >= 20 * fps && f < 40 * fps)
            carrierX = d * (-1500.0f + 6500.0f * static_cast<float>(f - 20 * fps) / static_cast<float>(20 * fps));
        hold();
        runUntil([] { return false; }, 1);
        if (!openPlay())
            ++notOpen;
        for (std::uint32_t n = 1; n <= 22; ++n)
            maxX[n] = std::max(maxX[n], d * m->getPlayerRef(n)->st.pos[0]);

        const gameAiTeam* t = gameAiTeamOf(0);
        for (auto [field, id] : {std::pair{t->roleSlot9, 9}, {t->roleSlot10, 10}, {t->roleSlot13, 13},
                                 {t->roleSlot15, 15}, {t->roleSlot20, 20}})
            if (field >= 2 && field <= 11)
                named.insert(id);
        const float ballX = d * m->ball->pos[0];
        for (std::uint32_t n = 2; n <= 11; ++n) {
            const game::Player* q = m->getPlayerRef(n);
            const int b = game::teamPlayerOf(q)->aiRecord.behaviour;
            taken.insert(b);
            if (b == 20) {
                ++holdingFrames;
                if (d * q->st.pos[0] > ballX)
                    ++holdingAhead;
            }
        }
        for (std::uint32_t n = 13; n <= 16; ++n) {
            const game::Player* q = m->getPlayerRef(n);
            const int b = game::teamPlayerOf(q)->aiRecord.behaviour;
            if (b != 14 && b != 37 && b != 41 && b != 51)
                goalSide = std::min(goalSide, d * q->st.pos[0] - ballX);
        }
        for (std::uint32_t n = 12; n <= 22; ++n) {
            const game::Player* q = m->getPlayerRef(n);
            offPitch = std::max({offPitch, std::fabs(q->st.pos[0]) - 13465.0f, std::fabs(q->st.pos[2]) - 8729.0f});
        }
    }
    zqUnbuiltWatcher().store(nullptr);
    gReached = nullptr;
    EXPECT_EQ(notOpen, 0) << "the ball never left side 0, so play never stopped";
    EXPECT_EQ(game::teamPlayerOf(c)->aiRecord.behaviour, 12) << "the carrier keeps the carrier behaviour";

    // The tables chose a wing runner, a support runner, a box runner and a
    // holding midfielder (the last two need the ball in the attacked third).
    EXPECT_TRUE(named.count(9) != 0 || named.count(10) != 0) << "a wing runner";
    EXPECT_EQ(named.count(15), 1u) << "a support runner";
    EXPECT_EQ(named.count(13), 1u) << "a box runner";
    EXPECT_EQ(named.count(20), 1u) << "a holding midfielder";
    // ... and the wing runner, the support runner and the holding
    // midfielder took up what they were named for.
    EXPECT_TRUE(taken.count(9) != 0 || taken.count(10) != 0);
    EXPECT_EQ(taken.count(15), 1u);
    EXPECT_EQ(taken.count(20), 1u);
    // The holding midfielder never goes past the ball.
    EXPECT_GT(holdingFrames, 0);
    EXPECT_EQ(holdingAhead, 0);

    // Side 0 goes forward round its carrier: at least two of its outfield
    // players run 3000 (about 12 m) or more beyond where they started.
    int forward = 0;
    for (std::uint32_t n = 2; n <= 11; ++n)
        if (n != 7 && maxX[n] >= startX[n] + 3000.0f)
            ++forward;
    EXPECT_GE(forward, 2);

    // Side 1 keeps its back four between the ball and its goal, and nobody
    // of it leaves the pitch.
    EXPECT_GT(goalSide, 0.0f);
    EXPECT_LE(offPitch, 0.0f) << "nobody of side 1 leaves the pitch";

    // No behaviour handler, order handler or role check the think runs is
    // a placeholder.
    for (const std::string& r : reached) {
        for (const char* handler : {"plAiBeh", "plAiOrder", "plAiWingPlay", "gameAiRoleCheck", "gameAiRoleHandOut"})
            EXPECT_EQ(r.find(handler), std::string::npos) << r;
    }
    match.end();
}

}  // namespace
