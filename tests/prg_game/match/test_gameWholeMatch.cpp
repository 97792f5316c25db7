// A seeded match of two computer sides from the match's own start to full
// time, played twice in one process: the second run, started after the
// first with the same seed and the same AI match memory, must repeat the
// first exactly. Along the way every frame keeps the rules any match keeps,
// every stoppage ends in a restart taken, the statistics agree with their
// rebuild from the event log, and only placeholders of work that is still
// to come are reached.
//
// With KLV_WHOLE_MATCH_DIAGNOSE set in the environment the runs print each
// change of phase and, when a run stops short of full time, where it stood.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "prg_game/match/wholeMatchFixture.h"

namespace {

using gametest::WholeMatchOptions;
using gametest::WholeMatchResult;

// The work still to come whose placeholders a whole match may reach: the
// aerial and first-time play, the penalty shoot-out and the computer's team
// management, the network sync records, and the services of later rounds
// (camera, cut-scenes, replays and highlights, the model layer, the pause
// and menu screens). Matched on the operation's name.
bool allowedUnbuilt(const std::string& name)
{
    static const char* const kLater[] = {
        // aerial and first-time play
        "Aerial", "aerial", "Volley", "volley", "Header", "header", "OneTouch", "oneTouch",
        // the shoot-out and the computer's team management
        "Shootout", "ShootOut", "shootOut", "gameAiTeamManagement",
        // network sync records and snapshots
        "Sync", "sync",
        // later services
        "gameCamera", "demo", "gameReplay", "gameHighlight", "gameAnime", "makeRecordStore", "gamePauseMenu",
        "gameMatchMenu", "gameDisplay", "gameRestartPresentation",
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
        o.seed = 20261214;
        o.matchLength = 10;
        // Two halves of 18,000 frames, their added time and the breaks.
        o.frameLimit = 45000;
        o.diagnose = std::getenv("KLV_WHOLE_MATCH_DIAGNOSE") != nullptr;
        return o;
    }
};

// Runs while the match does not yet reach full time (see the diagnose
// switch above for where it stops).
TEST_F(WholeMatchTest, DISABLED_TwoRunsWithOneSeedPlayTheSameMatchToFullTime)
{
    WholeMatchOptions o = options();
    o.memory = gametest::wholeMatchMemoryBlock();
    const WholeMatchResult first = play(o);
    ASSERT_TRUE(first.fullTime) << "stopped after " << first.frames << " frames: " << first.where;
    EXPECT_EQ(first.violation, "");
    EXPECT_GE(first.stoppages, 2) << "the two kick-offs at least";
    EXPECT_EQ(first.restarts, first.stoppages) << "every stoppage ends in a restart taken";
    EXPECT_EQ(first.statsMismatch, "");
    for (const auto& [name, count] : first.unbuilt)
        EXPECT_TRUE(allowedUnbuilt(name)) << name << " reached " << count << " times";

    const WholeMatchResult second = play(o);
    ASSERT_TRUE(second.fullTime) << "stopped after " << second.frames << " frames: " << second.where;
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.score[0], first.score[0]);
    EXPECT_EQ(second.score[1], first.score[1]);
    EXPECT_TRUE(second.eventLog == first.eventLog) << "the event logs differ";
    ASSERT_EQ(second.ballTrail.size(), first.ballTrail.size());
    for (std::size_t i = 0; i < first.ballTrail.size(); ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(second.ballTrail[i][k], first.ballTrail[i][k]) << "second " << i << ", axis " << k;
}

}  // namespace
