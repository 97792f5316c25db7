#pragma once
// A whole match, computer against computer, from the match's own start (top
// state 0) to full time, run headless and seeded. Every frame is checked
// against the rules any match must keep (22 players, valid ids, a known
// phase, everyone on or near the pitch, nobody stuck in one action), and
// the placeholders the match reaches are counted, so that a run that stops
// early says where and why.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "prg_draw_anm/test_anmCatalogueFixture.h"

class sysActor;
namespace game {
class Manager;
}

namespace gametest {

struct WholeMatchOptions {
    std::uint32_t seed = 1;
    std::uint8_t matchLength = 10;  // minutes: 18,000 frames a half at 60 fps
    // Frames before the run gives up (a match that never reaches full time).
    // Frames with a replay on screen do not count: the match stands still
    // meanwhile, and a goal's replays alone last most of a minute.
    int frameLimit = 60000;
    // The longest one replay may stay on screen; longer is a broken rule,
    // and its frames beyond count against the limit again.
    int replayLimit = 6000;
    // The longest the ball may lie still in open play with nobody going to
    // it (frames in which the match ran); longer is a broken rule.
    int stillLimit = 600;
    // The AI match memory every run starts from (its saved block); empty:
    // the memory is left as it is.
    std::vector<std::uint8_t> memory;
    // Print a line at each phase change and, when the run stops early, the
    // state of the match and of every player.
    bool diagnose = false;
    // With diagnose: one line a frame for this slot (1..22; 0 none).
    int traceSlot = 0;
    // Every slot's line at this one frame (0 for none).
    int traceFrame = 0;
    // With diagnose: go on checking after the first broken rule and print
    // each later one (a slot's id, stuck or off-pitch report at most once every
    // ten seconds), so that one run shows the breaks behind the first.
    bool everyBreak = false;
    // Called after every frame with the frame's number: a test's scripted
    // incidents and its own looks at the match.
    std::function<void(game::Manager*, int)> afterFrame;
    // Asked after afterFrame: true ends the match there as the game ends it
    // at its close (each child asked in turn, the tree then deleted); the
    // result then holds only the frames played and `where`.
    std::function<bool(game::Manager*, int)> endAfter;
    // Called once the match is built, before its set-up, with the actor the
    // match hangs under (a test's own listeners of the match go there).
    std::function<void(game::Manager*, sysActor*)> afterBuild;
};

struct WholeMatchResult {
    bool fullTime = false;  // run state 0 with the end flag set
    int frames = 0;        // every frame played, replays included
    int replayFrames = 0;  // those with a replay on screen
    int score[2] = {0, 0};
    std::vector<std::uint8_t> eventLog;  // the log's snapshot bytes
    // The ball's position at every 60th frame.
    std::vector<std::array<float, 3>> ballTrail;
    // The first broken rule, with the frame it broke at; empty: none.
    std::string violation;
    // Stoppages entered and restarts that put the ball back in play.
    int stoppages = 0;
    int restarts = 0;
    // Placeholder name -> times reached.
    std::map<std::string, long> unbuilt;
    // The statistics blocks differ from their rebuild from the log (what
    // differs; empty when they agree).
    std::string statsMismatch;
    // Where the match stood when the run ended.
    std::string where;
};

class WholeMatch : public anmtest::CatalogueArchives {
protected:
    WholeMatchResult play(const WholeMatchOptions& options);
};

// The AI match memory's saved block as it stands now.
std::vector<std::uint8_t> wholeMatchMemoryBlock();

// A goal on cue for a test's afterFrame, the one the display tests ask the
// game for: side 0's number 9 strikes hard from a metre and a half out
// toward the inside of the post away from the keeper.
void scriptGoalOnCue(game::Manager* m);

}  // namespace gametest
