#pragma once
// A squad source for the team management tests: squad entries, the team's
// line-up, ratings (a player's skill for the role's group, scaled by the
// fitness), aptitudes, zone statistics and match scores all set by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/teamAi/gameAiTeamWork.h"
#include "prg_game/gameTestSupport.h"
#include "prg/system/utility/sysRandom.h"
#include "prg/game/teamAi/gameAiSquad.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"

namespace aiplan {

struct FakeSquad {
    gameAiSquadMember member[2][32];
    std::int32_t skill[2][32][13] = {};
    std::uint8_t aptitude[2][32][13] = {};
    gameAiLineup team[2];
    bool hasTeam = true;
    std::int32_t zoneCounts[2][48] = {};
    std::int32_t zoneValues[2][48] = {};
    float score[2][32] = {};
    std::uint32_t playerCounter[2][32] = {};
    std::uint32_t teamCounter[2] = {};
    std::uint8_t squadLimit = 255;
    std::uint8_t quota = 255;
};

inline FakeSquad& fake()
{
    static FakeSquad f;
    return f;
}

inline std::uint8_t groupOf(std::uint8_t role) { return static_cast<std::uint8_t>(datmanPositionGroup(role)); }

inline const gameAiSquadSource& fakeSource()
{
    static const gameAiSquadSource s = {
        [](std::uint8_t side, std::uint8_t p, gameAiSquadMember* out) {
            *out = fake().member[side & 1][p & 31];
            return out->present;
        },
        [](std::uint8_t side, gameAiLineup* out) {
            *out = fake().team[side & 1];
            return fake().hasTeam;
        },
        [](const gameAiCoachParams&, std::uint8_t side, std::uint8_t p, std::uint8_t role, const std::uint32_t*,
           std::int32_t fitness) { return fake().skill[side & 1][p & 31][groupOf(role)] * fitness / 100; },
        [](const gameAiCoachParams&, std::uint8_t side, std::uint8_t p, std::uint8_t role, std::int32_t fitness) {
            return fake().skill[side & 1][p & 31][groupOf(role)] * fitness / 100;
        },
        [](std::uint8_t group, std::uint8_t side, std::uint8_t p) {
            return group > 12 ? std::uint8_t{9} : fake().aptitude[side & 1][p & 31][group];
        },
        [](std::uint8_t side, std::uint8_t p, std::uint8_t group) {
            return group > 12 ? std::uint8_t{9} : fake().aptitude[side & 1][p & 31][group];
        },
        [](const std::uint8_t roles[11], const std::uint8_t*, const std::uint8_t*, std::uint32_t out[11][3]) {
            for (int i = 0; i < 11; ++i)
                gameAiRoleMasks(groupOf(roles[i]), out[i]);
        },
        [](std::uint8_t side, std::int32_t out[48]) { std::memcpy(out, fake().zoneCounts[side & 1], sizeof(std::int32_t) * 48); },
        [](std::uint8_t side, std::int32_t out[48]) { std::memcpy(out, fake().zoneValues[side & 1], sizeof(std::int32_t) * 48); },
        [](std::uint8_t side, std::uint8_t p) { return fake().score[side & 1][p & 31]; },
        []() { return 60.0f; },
        [](std::uint8_t side, std::uint8_t p) { return fake().playerCounter[side & 1][p & 31]; },
        [](std::uint8_t side) { return fake().teamCounter[side & 1]; },
        []() { return fake().squadLimit; },
        []() { return fake().quota; },
    };
    return s;
}

// The default formation's roles (0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36):
// keeper, three centre backs, holding and wide midfielders, an attacking
// midfielder and two forwards. Squad index i stands in slot i; everybody is
// fit, in the match and rated 50 for his own group, 20 elsewhere, with
// aptitude 9 for his own group and 2 elsewhere, and plays as expected
// (match rating 60).
inline void fillDefaultSquad(std::uint8_t side)
{
    FakeSquad& f = fake();
    gameAiLineup& l = f.team[side];
    for (std::uint8_t i = 0; i < 32; ++i)
        l.order[i] = i;
    datmanSetDefaultFormation(l.form);
    for (std::uint8_t p = 0; p < 32; ++p) {
        gameAiSquadMember m;
        m.present = true;
        m.inMatch = 1;
        m.staminaNow = 10000;
        m.staminaMax = 10000;
        m.form = 3;
        m.keeperFlag = 0;
        m.outfieldBits = 1;
        m.sidePreference = 2;
        f.member[side][p] = m;
        f.score[side][p] = 60.0f;  // the reference rating: a score of 0
        const std::uint8_t own = p <= 10 ? groupOf(l.role(p)) : 255;
        for (std::uint8_t g = 0; g < 13; ++g) {
            f.skill[side][p][g] = g == own ? 50 : 20;
            f.aptitude[side][p][g] = g == own ? 9 : 2;
        }
    }
    f.member[side][0].keeperFlag = 1;
    f.member[side][0].outfieldBits = 0;
}

class PlanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSquad();
        gameAiSetSquadSource(&fakeSource());
    }
    static void resetSquad()
    {
        fake() = FakeSquad{};
        fillDefaultSquad(0);
        fillDefaultSquad(1);
    }
    void TearDown() override { gameAiSetSquadSource(nullptr); }
    // A plan of side 0 loaded from the fake team with fresh status.
    gameAiTeamPlan loaded(std::uint8_t side = 0)
    {
        gameAiTeamPlan p(side);
        gameAiPlanLoadFromTeam(p);
        gameAiPlanRefreshStatus(p);
        p.control = 1;
        p.setSubstitutionsOn(true);
        p.setReshapeOn(true);
        return p;
    }
};

// Moves the program's generator on until its next draw modulo 100 is below
// the chance, so that the next percentage roll passes.
inline void passNextRoll(std::uint32_t chance)
{
    for (;;) {
        sysRandomState copy = sysRandomProgram;
        if (sysRandomNext(&copy) % 100u < chance)
            return;
        sysRandomNext();
    }
}

// The same over a started match, whose clock gives the game minute.
class PlanMatchTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        ASSERT_TRUE(match.start());
        setClock(60, 1, true);
    }
    // The clock at a minute of a period, running or stopped.
    void setClock(std::uint8_t minute, std::int8_t period, bool running)
    {
        game::MatchTimer& t = game::gameMatch()->status.timer;
        t.period = period;
        t.stopped = running ? 0 : 1;
        t.startMinute = minute;
        t.periodFrames = t.remainingFrames = 1000;
    }
    gametest::SpreadMatch match;
};

}  // namespace aiplan
