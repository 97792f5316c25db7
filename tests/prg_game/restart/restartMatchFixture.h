#pragma once
// The fixture of the whole-match restart tests: both sides in a four-four-two,
// the computer at every pad, and the helpers that script a stoppage (a ball
// rolled out, a foul) and run frames until something holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace game {
class Manager;
class Player;
class TeamManager;
}  // namespace game

namespace gametest {

// A four-four-two in the side's first formation block, with the set-piece
// takers the default data set names for it.
void giveFourFourTwo(game::TeamManager* t);

class RestartMatch : public anmtest::CatalogueArchives {
protected:
    // Derived fixtures call this first and stop on a fatal failure.
    void SetUp() override;

    // Frames until `done` holds or `limit` frames have run. The cut-scenes a
    // stoppage queues count as played at once, and a restart's motion
    // archive, read by the file threads, is waited for outside the count.
    // With `padsOff` the pads are handed back to the computer after every
    // frame, whatever a restart's cursor reset gave the first cursor.
    bool runUntil(const std::function<bool()>& done, int limit);
    // As runUntil, but the frames a replay is on screen (the match stands
    // still) do not count against the limit; the replays may take at most
    // a minute of frames beside it.
    bool runUntilPlayed(const std::function<bool()>& done, int limit);
    // The line-up each side gets before the match is set up (the
    // four-four-two unless a fixture changes it).
    virtual void shapeTeam(game::TeamManager* t) { giveFourFourTwo(t); }
    // The seed of the match's random stream, set once the match is set up.
    virtual std::uint32_t streamSeed() const { return 1; }
    bool openPlay() const;
    // The restart's taker, or none.
    game::Player* taker() const;
    // The ball rolling loose from (x, z), last touched by player `toucher`.
    void roll(float x, float z, std::uint16_t dir, std::uint32_t toucher);
    // A foul of `defender` at (x, z) on `attacker`.
    void foul(std::uint32_t attacker, std::uint32_t defender, float x, float z);

    gametest::Match match;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    int frames = 0;
    // Frames run while a replay was on screen.
    int replayFrames = 0;
    bool padsOff = false;
};

}  // namespace gametest
