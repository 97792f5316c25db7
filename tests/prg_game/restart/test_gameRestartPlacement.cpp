// The placement of the 22 players for a restart: the frames it simulates
// for the kind of restart, worked by hand from the run speeds (6400 and
// 8448 at 60 frames a second: 25 and 33 units a frame).
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"

namespace {

class RestartPlacement : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_EQ(ms->clock.fps, 60);
        // Everybody stands on his target, far from the spot at (0, -9049):
        // nothing needs simulating unless a case puts someone elsewhere.
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = m->getPlayerRef(n);
            ASSERT_NE(p, nullptr);
            p->st.active = 1;
            p->st.pos[0] = p->st.targetX = (n <= 11 ? -1.0f : 1.0f) * (6000.0f + 300.0f * static_cast<float>(n % 11));
            p->st.pos[2] = p->st.targetZ = 3000.0f - 400.0f * static_cast<float>(n % 11);
        }
        ms->stoppageSpot[0] = 0.0f;
        ms->stoppageSpot[2] = -8800.0f;
        taker = m->getPlayerRef(5);
        taker->st.pos[0] = taker->st.targetX = 0.0f;
        taker->st.pos[2] = taker->st.targetZ = -9049.0f;
        gameSetRestartTaker(0, taker->st.playerId);
        ms->restart.sideFlagsMirror[0] = 0;
        ms->restart.sideFlagsMirror[1] = 1;
    }
    // The frames one placement simulated.
    std::uint32_t place(std::uint8_t type, std::uint8_t kind)
    {
        ms->restartType = type;
        ms->restartKind = kind;
        ms->restart.placeNext = 1;
        const std::uint32_t before = ms->restart.readyFrames;
        EXPECT_EQ(gameRestartPlacePlayers(m), 1);
        return ms->restart.readyFrames - before;
    }
    game::Manager* m = nullptr;
    game::Player* taker = nullptr;
};

TEST_F(RestartPlacement, AThrowInWaitsForItsChosenPlayersLessThirtyTwoFrames)
{
    // The spot is (0, -9049). The AI lists the thrower's team-mates that
    // take part; here only 7, 2500 up the touch line, who needs 100 frames
    // at 25 a frame: 68 are simulated.
    game::Player* mate = m->getPlayerRef(7);
    mate->st.pos[0] = mate->st.targetX = 0.0f;
    mate->st.pos[2] = mate->st.targetZ = -9049.0f + 2500.0f;
    mate->data->setByte(game::SquadEntry::kInPlay, 1);
    mate->formationByte = 12;
    EXPECT_EQ(place(kRestartThrowIn, 2), 68u);
    EXPECT_EQ(ms->restart.throwIn.data[14], 7);
    // Nobody listed: only the thrower's run-up to the spot (33 a frame) is
    // simulated: 1060 away 32 frames, 100 away 3, 1160 away 35; on the spot
    // nothing.
    mate->data->setByte(game::SquadEntry::kInPlay, 0);
    taker->st.pos[2] = taker->st.targetZ = -9049.0f + 1060.0f;
    EXPECT_EQ(place(kRestartThrowIn, 2), 32u);
    EXPECT_EQ(ms->restart.throwIn.data[14], 255);
    taker->st.pos[2] = taker->st.targetZ = -9049.0f + 100.0f;
    EXPECT_EQ(place(kRestartThrowIn, 2), 3u);
    taker->st.pos[2] = -9049.0f + 1160.0f;
    EXPECT_EQ(place(kRestartThrowIn, 2), 35u);
    taker->st.pos[2] = taker->st.targetZ = -9049.0f;
    EXPECT_EQ(place(kRestartThrowIn, 2), 0u);
}

TEST_F(RestartPlacement, AGoalKickSimulatesAtLeastThreeAndAHalfSeconds)
{
    ms->stoppageSpot[0] = -13440.0f;
    ms->stoppageSpot[2] = 500.0f;
    taker->st.attackDir = 1;
    taker->st.pos[0] = taker->st.targetX = -12217.0f;
    taker->st.pos[2] = taker->st.targetZ = 2088.0f;
    EXPECT_EQ(place(kRestartGoalKick, 6), 210u);
    // A player in the taker's own penalty area needs 300 frames to leave it.
    game::Player* p = m->getPlayerRef(14);
    p->st.pos[0] = -9264.0f - 7500.0f / 2.0f;  // 3750 inside: 150 frames to the line
    p->st.pos[2] = 0.0f;
    p->st.targetX = -1000.0f;
    p->st.targetZ = 0.0f;
    const std::uint32_t frames = place(kRestartGoalKick, 6);
    EXPECT_GE(frames, 210u);
    EXPECT_FALSE(std::fabs(p->st.pos[2]) < 5160.0f && std::fabs(p->st.pos[0]) > 9264.0f) << "he left the area";
}

TEST_F(RestartPlacement, AFreeKickClearsTenMetresOrThreeWithoutItsCeremony)
{
    ms->stoppageSpot[0] = 2000.0f;
    ms->stoppageSpot[2] = 0.0f;
    taker->st.pos[0] = taker->st.targetX = 2000.0f;
    taker->st.pos[2] = taker->st.targetZ = 100.0f;
    // An opponent 1000 from the ball whose target is 3000 away: round 1
    // alone puts him 2560 out when his target lies that way.
    game::Player* p = m->getPlayerRef(16);
    p->st.pos[0] = 3000.0f;
    p->st.pos[2] = 0.0f;
    p->st.targetX = 6000.0f;
    p->st.targetZ = 0.0f;
    const std::uint32_t frames = place(kRestartFreeKick, 4);
    EXPECT_GE(std::hypot(p->st.pos[0] - 2000.0f, p->st.pos[2]), 2560.0f - 25.0f);
    EXPECT_GT(frames, 0u);
}

// At a throw-in the markers are the marking set-up's: a defender whose mark
// (the marking byte the set-up writes) is one of the throw-in record's
// listed players follows him in behaviour 39, sub-step 2; one who marks an
// unlisted player keeps the throw-in behaviour. A behaviour's work word
// that happens to hold a listed number makes nobody a marker.
TEST_F(RestartPlacement, AThrowInsMarkersOfItsListedPlayersFollowThem)
{
    // Every attacker but the thrower is a threat, so the set-up gives the
    // five nearest the spot a marker each; every defender may mark.
    for (std::uint32_t n = 1; n <= 22; ++n) {
        auto* t = static_cast<game::TeamPlayer*>(m->getPlayerRef(n));
        t->threatLevel = n >= 2 && n <= 11 && n != 5 ? 99 : 0;
        if (n >= 13)
            t->st.role = 12;
        t->aiRecord.behaviourTarget() = 0;
        t->data->setByte(game::SquadEntry::kInPlay, 1);
        t->formationByte = n == 1 || n == 12 ? 0 : 12;
    }
    place(kRestartThrowIn, 2);
    const auto listed = [&](std::uint8_t k) {
        return k >= 1 && k <= 22 &&
               (ms->restart.throwIn.data[14] == k || ms->restart.throwIn.data[15] == k ||
                ms->restart.throwIn.data[16] == k);
    };
    int markersOfListed = 0, markersOfOthers = 0;
    for (std::uint32_t n = 13; n <= 22; ++n) {
        auto* t = static_cast<game::TeamPlayer*>(m->getPlayerRef(n));
        const std::uint8_t marked = t->aiRecord.markTarget();
        if (listed(marked)) {
            ++markersOfListed;
            EXPECT_EQ(t->aiRecord.behaviour, 39) << n;
            EXPECT_EQ(t->aiRecord.subStep, 2) << n;
        } else {
            markersOfOthers += marked != 0 ? 1 : 0;
            EXPECT_EQ(t->aiRecord.behaviour, 3) << n;
        }
    }
    EXPECT_GE(markersOfListed, 1);
    EXPECT_GE(markersOfOthers, 1);
    EXPECT_EQ(markersOfListed + markersOfOthers, 5);
}

// A throw-in's marker of a listed player walks to his marking place: goal-
// side of his man, on the line from him to the goal he attacks, 640 away
// (the markers attack toward -x, d = -1, and with the spot at x 0,
// d x 0 > d x 6176: the far distance; the man stands still). In the
// match mode that leaves the marking alone (4) the markers keep the targets
// the throw-in placement gave them.
TEST_F(RestartPlacement, AThrowInsMarkersGoGoalSideOfTheirMen)
{
    for (const std::int8_t mode : {std::int8_t{0}, std::int8_t{4}}) {
        ms->clock.modeByte1 = mode;
        for (std::uint32_t n = 1; n <= 22; ++n) {
            auto* t = static_cast<game::TeamPlayer*>(m->getPlayerRef(n));
            t->threatLevel = n >= 2 && n <= 11 && n != 5 ? 99 : 0;
            if (n >= 13)
                t->st.role = 12;
            t->st.speed = 0;
            t->aiRecord.behaviourTarget() = 0;
            t->data->setByte(game::SquadEntry::kInPlay, 1);
            t->formationByte = n == 1 || n == 12 ? 0 : 12;
        }
        place(kRestartThrowIn, 2);
        int checked = 0;
        for (std::uint32_t n = 13; n <= 22; ++n) {
            auto* t = static_cast<game::TeamPlayer*>(m->getPlayerRef(n));
            if (t->aiRecord.behaviour != 39)
                continue;
            ASSERT_LT(t->st.attackDir, 0) << n;
            const game::Player* man = m->getPlayerRef(t->aiRecord.markTarget());
            ASSERT_NE(man, nullptr) << n;
            const float gx = man->st.attackDir < 0 ? -13465.0f : 13465.0f;
            const float dx = gx - man->st.targetX, dz = -man->st.targetZ;
            const float len = std::hypot(dx, dz);
            const float ex = man->st.targetX + 640.0f * dx / len, ez = man->st.targetZ + 640.0f * dz / len;
            const float off = std::hypot(t->st.targetX - ex, t->st.targetZ - ez);
            if (mode == 0)
                EXPECT_LE(off, 2.0f) << n << " marks " << int(t->aiRecord.markTarget());
            else
                EXPECT_GT(off, 2.0f) << n << " marks " << int(t->aiRecord.markTarget());
            ++checked;
        }
        EXPECT_GE(checked, 1) << "mode " << int(mode);
    }
}

}  // namespace
