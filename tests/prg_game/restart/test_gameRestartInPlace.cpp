// Whole matches, computer against computer: after a scripted stoppage of
// each kind every player reaches his place for the restart (within 1 m of
// his move target, waiting or walking there; a defender marking at a
// throw-in, half-way from where he set off to his man) within 10 s of the
// whistle, and once the referee lets it be taken the restart is taken and
// play goes on. The throw-ins and corners are also played on streams where
// players once ran past their places and never settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "support/klvTestWait.h"

namespace {

enum class Stoppage { ThrowIn, GoalKick, Corner, FreeKick, Penalty };

struct Kind {
    Stoppage stoppage;
    std::uint8_t restartType;
    std::uint32_t seed = 1;  // the match's random stream
};

std::string kindName(const ::testing::TestParamInfo<Kind>& info)
{
    static const char* const kNames[] = {"ThrowIn", "GoalKick", "Corner", "FreeKick", "Penalty"};
    std::string name = kNames[static_cast<int>(info.param.stoppage)];
    if (info.param.seed != 1)
        name += "Seed" + std::to_string(info.param.seed);
    return name;
}

class RestartInPlace : public gametest::RestartMatch, public ::testing::WithParamInterface<Kind> {
protected:
    std::uint32_t streamSeed() const override { return GetParam().seed; }
    // In his place: within 1 m of his move target, walking or waiting
    // there (the taker in his restart action, a keeper in his ready action
    // or facing a penalty, and a wall member in the wall count as placed
    // too).
    bool inPlace(const game::Player* p) const
    {
        const std::uint8_t a = p->st.action;
        // A keeper in his ready action waits at the wait point the restart
        // gave him; his move target is free for others to use meanwhile.
        const bool keeperWaits = a == 163 && p->st.role == 0;
        const float tx = keeperWaits ? static_cast<float>(p->st.waitX) : p->st.targetX;
        const float tz = keeperWaits ? static_cast<float>(p->st.waitZ) : p->st.targetZ;
        const float dx = p->st.pos[0] - tx, dz = p->st.pos[2] - tz;
        if (dx * dx + dz * dz > 256.0f * 256.0f)
            return false;
        const bool taker = p->st.playerId == gameRestartTaker(0);
        // The goalkeeper facing a penalty waits in his stance (49).
        const bool penaltyKeeper = a == 49 && p->st.role == 0;
        // A player a pad holds (the throw-in hands the first cursor to pad
        // 0) is walked by his pad in the restart walk (1, 48); an idle pad
        // keeps him where he stands.
        const bool padWalk = a == 1 && p->st.subState == 48;
        return a == 7 || a == 253 || a == 163 || a == 53 || penaltyKeeper || padWalk ||
               (taker && gameIsRestartTakingAction(a));
    }
    // A defender who marks at a throw-in has no place of his own: his point
    // stands a few metres goal-side of his man and goes where his man goes.
    // At a throw-in the marking set-up lists every attacker who poses any
    // threat and gives each the defender who costs least, however far away
    // he stands; the placement puts the defenders in their zones, and only
    // then do the marks send them off, the ones whose men the thrower aims
    // at and the others alike. Nor does the throw wait for them. So he need
    // not get there within the 10 s: he counts as placed once he has closed
    // half of the gap he had when he set off after his man.
    bool marksAtTheThrowIn(const game::Player* p) const
    {
        const game::TeamPlayer* t = game::teamPlayerOf(p);
        const std::int32_t man = t != nullptr ? t->aiRecord.workWords[2] : 0;  // the man he follows
        return t != nullptr && t->aiRecord.behaviour == 39 && t->aiRecord.subStep == 2 && man >= 1 && man <= 22;
    }
    static float gap(const game::Player* p)
    {
        return std::hypot(p->st.pos[0] - p->st.targetX, p->st.pos[2] - p->st.targetZ);
    }
};

TEST_P(RestartInPlace, EveryPlayerReachesHisPlaceWithinTenSeconds)
{
    const Kind kind = GetParam();
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);
    // The side attacking +x and the side defending it.
    const std::uint32_t attacker = m->getPlayerRef(2)->st.attackDir > 0 ? 2 : 13;
    const std::uint32_t defender = attacker == 2 ? 13 : 2;
    if (kind.stoppage == Stoppage::ThrowIn) {
        // A person plays the throwing side, and the throw-in's set-up hands
        // his cursor to the thrower, who waits for a button: a computer
        // thrower would keep his receivers on the move between their offer
        // points, and their markers after them, with no place to reach.
        gameCursor& pad = m->cursors->cursor[0];
        pad.controller = 0;
        pad.side = attacker == 2 ? 0 : 1;
        pad.mode = 3;
        m->cursors->relink();
    }
    switch (kind.stoppage) {
    case Stoppage::ThrowIn: roll(2000.0f, 8500.0f, 0xC000, attacker); break;
    case Stoppage::GoalKick: roll(13300.0f, 3000.0f, 0, attacker); break;
    case Stoppage::Corner: roll(13300.0f, 3000.0f, 0, defender); break;
    case Stoppage::FreeKick: foul(attacker + 3, defender + 3, 8345.0f, 0.0f); break;  // 20 m out
    case Stoppage::Penalty: foul(attacker + 3, defender + 3, 11500.0f, 1000.0f); break;
    }
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300)) << "the stoppage is entered";
    const int whistle = frames;
    int reached[23];
    for (int& r : reached)
        r = -1;
    // A marker's gap to his man's point when he set off after him.
    float setOff[23];
    for (float& g : setOff)
        g = -1.0f;
    runUntil(
        [&] {
            // Nobody takes the restart: the players keep to their places.
            // The permission comes once, and a free-kick taker who has
            // waited long enough decides in that very frame: his count of
            // frames waited is held back too.
            if (m->phase == 7 && m->subPhase == 16)
                s->restart.state.kickAllowed = 0;
            if (m->phase == 7 && s->restartType == kRestartFreeKick)
                s->restart.waitFrames = 0;
            if (m->phase == 7)
                for (std::uint32_t n = 1; n <= 22; ++n) {
                    const game::Player* p = m->getPlayerRef(n);
                    if (reached[n] >= 0)
                        continue;
                    if (inPlace(p)) {
                        reached[n] = frames - whistle;
                    } else if (marksAtTheThrowIn(p)) {
                        if (setOff[n] < 0.0f)
                            setOff[n] = gap(p);
                        else if (gap(p) <= setOff[n] / 2.0f)
                            reached[n] = frames - whistle;
                    }
                }
            return false;
        },
        600);
    EXPECT_EQ(s->restartType, kind.restartType);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        EXPECT_GE(reached[n], 0) << "player " << n << " is in his place within 10 s";
        EXPECT_LE(reached[n], 600) << "player " << n;
    }
    // Let it be taken: the permission comes, the computer takes it (a
    // penalty after his 3.75 s wait and run-up; the pad a restart hands to
    // its taker goes back to the computer) and play goes on.
    padsOff = true;
    const int released = frames;
    if (m->phase == 7 && m->subPhase == 16)
        s->restart.state.kickAllowed = 1;
    EXPECT_TRUE(runUntil([&] { return openPlay(); }, 900))
        << "taken within 15 s: phase " << int(m->phase) << "/" << int(m->subPhase) << " after "
        << frames - released << " frames";
    match.end();
}

// A free kick 20 m straight out in front of goal: the defending side's wall
// of five forms in the match (wall size 5 for at most 25 m out and less
// than 4136 off the middle), its members in the wall action, 9.4 m from
// the ball and 140.8 apart on one line.
class FreeKickWallMatch : public gametest::RestartMatch {};

TEST_F(FreeKickWallMatch, AFreeKickTwentyMetresOutFormsAWallOfFive)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);
    const std::uint32_t attacker = m->getPlayerRef(2)->st.attackDir > 0 ? 2 : 13;
    const std::uint32_t defender = attacker == 2 ? 13 : 2;
    const std::uint32_t firstDefender = defender == 2 ? 1 : 12;
    const float bx = 8345.0f;
    foul(attacker + 3, defender + 3, bx, 0.0f);
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300));
    const auto members = [&] {
        int n = 0;
        for (std::uint32_t k = firstDefender; k < firstDefender + 11; ++k)
            n += m->getPlayerRef(k)->st.action == 53 ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(runUntil(
        [&] {
            if (m->phase == 7 && m->subPhase == 16)
                s->restart.state.kickAllowed = 0;
            return members() == 5;
        },
        600))
        << "a wall forms";
    EXPECT_EQ(s->restartKind, 1);
    // Once the placement stands the wall is recounted from the defenders
    // who stand in it: the list holds them in number order.
    std::vector<const game::Player*> wall;
    for (std::uint32_t i = 0; i < 10; ++i) {
        const std::uint8_t n = gameWallListAt(i);
        if (i >= 5) {
            EXPECT_EQ(n, 255) << i;
            continue;
        }
        ASSERT_GE(n, firstDefender) << i;
        ASSERT_LT(n, firstDefender + 11) << i;
        if (i >= 1) {
            EXPECT_GT(n, gameWallListAt(i - 1)) << i;
        }
        const game::Player* w = m->getPlayerRef(n);
        EXPECT_EQ(w->st.action, 53) << int(n);
        wall.push_back(w);
    }
    // The line runs from its first place, 9.4 m from the ball toward the
    // aim point, at right angles to that direction: the first place is the
    // one nearest the ball (its neighbour lies sqrt(2406.4^2 + 140.8^2) =
    // 2410.5 away).
    const game::Player* end = wall[0];
    for (const game::Player* w : wall)
        if (std::hypot(w->st.pos[0] - bx, w->st.pos[2]) < std::hypot(end->st.pos[0] - bx, end->st.pos[2]))
            end = w;
    std::sort(wall.begin(), wall.end(), [end](const game::Player* a, const game::Player* b) {
        return std::hypot(a->st.pos[0] - end->st.pos[0], a->st.pos[2] - end->st.pos[2]) <
               std::hypot(b->st.pos[0] - end->st.pos[0], b->st.pos[2] - end->st.pos[2]);
    });
    for (std::size_t i = 0; i < wall.size(); ++i) {
        const game::Player* w = wall[i];
        const float gap = std::hypot(w->st.pos[0] - end->st.pos[0], w->st.pos[2] - end->st.pos[2]);
        EXPECT_NEAR(gap, 140.8f * static_cast<float>(i), 2.0f * static_cast<float>(i) + 1.0f) << i;
        if (i >= 1) {
            // At right angles to the line from the ball to the first member.
            const float ax = end->st.pos[0] - bx, az = end->st.pos[2];
            const float wx = w->st.pos[0] - end->st.pos[0], wz = w->st.pos[2] - end->st.pos[2];
            EXPECT_NEAR((ax * wx + az * wz) / (std::hypot(ax, az) * gap), 0.0f, 0.02f) << i;
        }
    }
    EXPECT_NEAR(std::hypot(end->st.pos[0] - bx, end->st.pos[2]), 2406.4f, 2.0f);
    match.end();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RestartInPlace,
                         ::testing::Values(Kind{Stoppage::ThrowIn, kRestartThrowIn},
                                           Kind{Stoppage::GoalKick, kRestartGoalKick},
                                           Kind{Stoppage::Corner, kRestartCorner},
                                           Kind{Stoppage::FreeKick, kRestartFreeKick},
                                           Kind{Stoppage::Penalty, kRestartPenalty}),
                         kindName);

// Streams on which a player at a throw-in was carried past his place by a
// course he held and never settled, and on which a corner once left a
// player turning round and round on the spot. A stream whose course has
// moved (the match drew differently before the stoppage) is followed by
// its neighbour: 22 stands in for 21.
INSTANTIATE_TEST_SUITE_P(Streams, RestartInPlace,
                         ::testing::Values(Kind{Stoppage::ThrowIn, kRestartThrowIn, 7},
                                           Kind{Stoppage::ThrowIn, kRestartThrowIn, 14},
                                           Kind{Stoppage::ThrowIn, kRestartThrowIn, 22},
                                           Kind{Stoppage::Corner, kRestartCorner, 23},
                                           Kind{Stoppage::Corner, kRestartCorner, 28}),
                         kindName);

}  // namespace
