// A seeded match of two computer sides from the match's own start to full
// time, played twice in one process: the second run, started after the
// first with the same seed and the same AI match memory, must repeat the
// first exactly. Along the way every frame keeps the rules any match keeps,
// every stoppage ends in a restart taken, the statistics agree with their
// rebuild from the event log, and only placeholders of work that is still
// to come are reached.
//
// With KLV_WHOLE_MATCH_DIAGNOSE set in the environment the runs print each
// change of phase and, when a run stops short of full time or breaks a
// rule, where it stood; KLV_WHOLE_MATCH_EVERY_BREAK=1 goes on and prints
// the later broken rules too; KLV_WHOLE_MATCH_SEED=<n> plays another seed;
// KLV_WHOLE_MATCH_TRACE=<slot> adds a line a frame
// for one player and KLV_WHOLE_MATCH_FRAME=<n> a line for every player at
// frame n.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "prg_game/match/wholeMatchFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "support/klvTestFoundationNames.h"

namespace {

using gametest::WholeMatchOptions;
using gametest::WholeMatchResult;

// The work still to come whose placeholders a whole match may reach: the
// aerial and first-time play, the penalty shoot-out and the team sheet's
// announcement of the computer's changes, the network sync records, and the
// services of later rounds (camera, cut-scenes, replays and highlights, the
// model layer, the pause and menu screens). Matched on the operation's name.
bool allowedUnbuilt(const std::string& name)
{
    static const char* const kLater[] = {
        // the aerial pass's preparation
        "prepareAerialPass",
        // the shoot-out, and the team sheet that announces the computer's
        // changes
        "Shootout", "ShootOut", "shootOut", "gameAiPlanAnnounceChange",
        // network sync records and snapshots
        "Sync", "sync",
        // later services
        "gameCamera", "demo", "gameReplay", "gameHighlight", "gameAnime", "makeRecordStore", "gamePauseMenu",
        "gameMatchMenu", "gameDisplay", "gameRestartPresentation",
        // the record store's pause summary and score words, kept for the
        // highlight show
        "gameRecordStore",
        // the in-match menu's formation view, told when the computer
        // reshapes a side (the captain's mark is the model's: gameAnime)
        "formTakeLineup", "formSetMember",
        // the free kick's ceremony step of the restart actions, reached at
        // the second set-up of each free kick
        "gameRestartCeremonyStep",
    };
    for (const char* k : kLater)
        if (name.find(k) != std::string::npos)
            return true;
    return false;
}

class WholeMatchTest : public gametest::WholeMatch {
protected:
    WholeMatchOptions options()
    {
        WholeMatchOptions o;
        o.seed = 20261215;
        o.matchLength = 10;
        // Two halves of 18,000 frames, with room for their added time, the
        // stoppages and the breaks; a match past this has stopped somewhere.
        o.frameLimit = 54000;
        o.diagnose = std::getenv("KLV_WHOLE_MATCH_DIAGNOSE") != nullptr;
        o.everyBreak = std::getenv("KLV_WHOLE_MATCH_EVERY_BREAK") != nullptr;
        if (const char* slot = std::getenv("KLV_WHOLE_MATCH_TRACE"))
            o.traceSlot = std::atoi(slot);
        if (const char* frame = std::getenv("KLV_WHOLE_MATCH_FRAME"))
            o.traceFrame = std::atoi(frame);
        if (const char* seed = std::getenv("KLV_WHOLE_MATCH_SEED"))
            o.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
        return o;
    }
};

// The same seed and the same AI match memory give the same match, however
// far it gets: the second run, started after the first, repeats it frame
// for frame. Both runs' statistics agree with their rebuild from the log.
TEST_F(WholeMatchTest, TwoRunsWithOneSeedPlayTheSameMatch)
{
    WholeMatchOptions o = options();
    o.memory = gametest::wholeMatchMemoryBlock();
    const WholeMatchResult first = play(o);
    EXPECT_EQ(first.statsMismatch, "");
    const WholeMatchResult second = play(o);
    EXPECT_EQ(second.statsMismatch, "");
    EXPECT_EQ(second.fullTime, first.fullTime);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.score[0], first.score[0]);
    EXPECT_EQ(second.score[1], first.score[1]);
    EXPECT_EQ(second.stoppages, first.stoppages);
    EXPECT_TRUE(second.eventLog == first.eventLog) << "the event logs differ";
    ASSERT_EQ(second.ballTrail.size(), first.ballTrail.size());
    for (std::size_t i = 0; i < first.ballTrail.size(); ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(second.ballTrail[i][k], first.ballTrail[i][k]) << "second " << i << ", axis " << k;
}

// Full time is reached, every frame keeps the rules (the ball among them:
// it never lies still in open play for ten seconds with nobody going to
// it), every stoppage ends in a restart taken, and only work still to come
// is reached as placeholders (the diagnose switch above shows where a run
// breaks them). Three seeds, so that no one chosen match stands for all.
class WholeMatchSeeds : public WholeMatchTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(WholeMatchSeeds, TheMatchKeepsItsRulesToFullTime)
{
    WholeMatchOptions o = options();
    if (std::getenv("KLV_WHOLE_MATCH_SEED") == nullptr)
        o.seed = GetParam();
    // The replay recorder stops at full time.
    int endFrames = 0, recordedAfterEnd = 0;
    o.afterFrame = [&](game::Manager* m, int) {
        if (game::gameMatch()->clock.endFlag == 0)
            return;
        ++endFrames;
        if (m->recorder != nullptr && m->recorder->active != 0)
            ++recordedAfterEnd;
    };
    const WholeMatchResult r = play(o);
    ASSERT_TRUE(r.fullTime) << "stopped after " << r.frames << " frames: " << r.where;
    EXPECT_GT(endFrames, 0);
    EXPECT_EQ(recordedAfterEnd, 0) << "the recorder still ran after full time";
    EXPECT_EQ(r.violation, "");
    EXPECT_GE(r.stoppages, 2) << "the two kick-offs at least";
    EXPECT_EQ(r.restarts, r.stoppages) << "every stoppage ends in a restart taken";
    EXPECT_EQ(r.statsMismatch, "");
    for (const auto& [name, count] : r.unbuilt) {
        EXPECT_TRUE(allowedUnbuilt(name)) << name << " reached " << count << " times";
        // The cameras, models, scenes and services the match stands on are
        // built, whatever the later work above may still reach.
        EXPECT_EQ(klvtest::klvFoundationNamed(name), nullptr) << name << " reached " << count << " times";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeMatchSeeds, ::testing::Values(20261215u, 1u, 2u));

}  // namespace
