// Short seeded matches of two computer sides whose squads are rated alike
// (they differ only in their ids and names), played with the squads in
// either order. A side's slot half, its end or its kick-off must not decide
// the match: the goals follow the squads, and with squads alike neither side
// may take the lion's share.
//
// The matches are three minutes long (about 15,600 frames each, some seven
// and a half seconds of one core apiece, a minute and a half in all): ten
// seeds, each in one squad order from a fixed table, so that both orders
// are played without playing every seed twice. Every match starts from a fresh AI match memory,
// so that the result does not hang on which tests ran before. Matches this
// short see few goals; the shots carry most of the signal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "support/klvTestWait.h"

namespace {

struct Result {
    bool fullTime = false;
    int goals[2] = {0, 0};  // by side
    int shots[2] = {0, 0};
};

class SideFairness : public anmtest::CatalogueArchives {
protected:
    static constexpr std::uint8_t kMinutes = 3;

    // One match from its start to full time; with `swapped` side 0 plays
    // the squad side 1 gets otherwise (its ids and names), and side 1 side
    // 0's.
    Result play(std::uint32_t seed, bool swapped)
    {
        Result r;
        gameAiMemoryObject() = gameAiMatchMemory{};
        gameMatchSeedAll(seed);
        gametest::Match match;
        match.screen->passUpdateDown = false;
        if (swapped)
            match.shapePlayer = [](int side, int i, klvtools::DatmanPlayerFields& f) {
                const int other = 1 - side;
                f.id = static_cast<std::uint32_t>(1000 * (other + 1) + i);
                f.name = "Player " + std::to_string(other) + "-" + std::to_string(i);
            };
        if (!match.build())
            return r;
        for (game::TeamManager* t : match.manager->teams)
            gametest::giveFourFourTwo(t);
        game::gameMatch()->status.settings.matchLength = kMinutes;
        // A pad on each side, both handed to the computer: with pad 0 alone
        // (the cursor manager's start) side 0 alone would have a cursor the
        // computer drives, and its held player would play otherwise than
        // any player of side 1.
        const std::uint8_t pads[8] = {0, 1, 255, 255, 255, 255, 255, 255};
        match.manager->cursors->setPadSides(pads);
        if (!match.setUp())
            return r;
        game::Manager* m = match.manager;
        auto computerAtEveryPad = [m] {
            for (gameCursor& c : m->cursors->cursor)
                if (c.controller < 8)
                    c.controller = 8;
        };
        computerAtEveryPad();
        // Both halves and their added time, the kick-offs and the break,
        // with room for a match whose goals and stoppages hold its clock
        // for long (seed 4 takes 25,316 frames): a hang guard, no more.
        const int limit = 4 * static_cast<int>(game::gamePeriodFrames(kMinutes, 0)) +
                          4 * static_cast<int>(game::gamePeriodFrames(1, 0));
        for (int frame = 0; frame < limit; ++frame) {
            // A restart's motion archive is read by the file threads: the
            // wait stays outside the match's frames.
            if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
                anmManager* a = anmManager::peek();
                klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
            }
            // A cut-scene's motion set in slot 5 (a goal's celebration asks for
            // its pattern's) likewise: the scene counts a set as there from the
            // step after it asked, and this wait makes that step the same in
            // every run of the match.
            if (m->phase == 5)
                klvtest::eventually([] { return anmArcEntryReady(5); });
            match.frame();
            computerAtEveryPad();
            if (m->runState == 0 && game::gameMatch()->clock.endFlag != 0) {
                r.fullTime = true;
                break;
            }
        }
        for (int side = 0; side < 2; ++side) {
            r.goals[side] = m->teams[side]->scoreWord;
            r.shots[side] = gameTeamStats(side).header.shots;
        }
        match.end();
        return r;
    }
};

// The chance that a fair coin tossed a + b times splits at least as
// unevenly as a to b, either way round. A split less likely than one in a
// hundred is taken as one side favoured: 8-0, 10-0, 12-1 or 17-3 are, 9-1
// or 16-4 are not, and no split of seven or fewer can be.
double fairChance(int a, int b)
{
    const int n = a + b, hi = a > b ? a : b;
    double tail = 0.0, c = 1.0;  // c: n choose k
    for (int k = 0; k <= n; ++k) {
        if (k >= hi)
            tail += c;
        c = c * (n - k) / (k + 1);
    }
    const double p = 2.0 * tail / std::pow(2.0, n);
    return p < 1.0 ? p : 1.0;
}

TEST_F(SideFairness, GoalsFollowTheSquadsNotTheSide)
{
    // Seed and squad order: the odd seeds with the squads as they come, the
    // even ones swapped.
    int bySide[2] = {0, 0}, bySquad[2] = {0, 0}, shotsBySide[2] = {0, 0};
    std::ostringstream log;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const bool swapped = seed % 2 == 0;
        const Result r = play(seed, swapped);
        ASSERT_TRUE(r.fullTime) << "seed " << seed << " stopped short of full time";
        for (int side = 0; side < 2; ++side) {
            bySide[side] += r.goals[side];
            bySquad[swapped ? 1 - side : side] += r.goals[side];
            shotsBySide[side] += r.shots[side];
        }
        log << "seed " << seed << (swapped ? " swapped" : "") << ": " << r.goals[0] << "-" << r.goals[1]
            << " (shots " << r.shots[0] << "-" << r.shots[1] << ")\n";
    }
    log << "goals by side " << bySide[0] << "-" << bySide[1] << ", by squad " << bySquad[0] << "-" << bySquad[1]
        << ", shots by side " << shotsBySide[0] << "-" << shotsBySide[1];
    // The split is worth reading when the test passes, too.
    std::printf("%s\n", log.str().c_str());
    SCOPED_TRACE(log.str());
    EXPECT_GE(fairChance(bySide[0], bySide[1]), 0.01) << "the goals follow the side";
    EXPECT_GE(fairChance(bySquad[0], bySquad[1]), 0.01) << "one of two squads rated alike takes the goals";
    EXPECT_GE(fairChance(shotsBySide[0], shotsBySide[1]), 0.01) << "the shots follow the side";
}

}  // namespace
