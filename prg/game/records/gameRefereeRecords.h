#pragma once
// The referee event records of a stoppage's fouls, cards and shoot-out
// kicks, built from a copy of the match's 48 event flags; the toucher
// search and the rebuild of the two last-touch records after a load.
#include <cstdint>

#include "prg/game/records/gameRecords.h"

namespace game {
class Manager;
}

// A copy of the event flags: flags 0-31 in word 0, 32-47 in bits 0-15 of
// word 1, and the ten player pairs (X, Y) they name.
struct gameEventFlagCopy {
    std::uint32_t mask[2] = {0, 0};
    std::uint8_t x[10] = {};
    std::uint8_t y[10] = {};

    bool test(int flag) const;
    void clear(int flag);
    int pair(int flag) const;
    // Flags 11-18 name X first; every other flag names Y first.
    std::uint8_t first(int flag) const;
    std::uint8_t second(int flag) const;
};
// The copy of the current match's flags (all clear without a match).
gameEventFlagCopy gameEventFlagsNow();

// Type 2: a foul of `offender` on `fouled` (match actor numbers).
std::int32_t gameRefereeFoulRecord(game::Manager* m, gameRefereeEventRecord* rec, std::uint8_t offender,
                                   std::uint8_t fouled, gameEventFlagCopy* flags);
// Type 3: the card flags of one player.
std::int32_t gameRefereeCardRecord(game::Manager* m, gameRefereeEventRecord* rec, std::uint8_t player,
                                   gameEventFlagCopy* flags);
// Type 11: a shoot-out kick by `kicker`; scored when the result byte is 1.
std::int32_t gameRefereeShootOutRecord(game::Manager* m, gameRefereeEventRecord* rec, const gameBallTouchList& list,
                                       std::uint8_t kicker, std::uint8_t result);
// True when `actor` touched the ball since the newest penalty kick.
bool gameRefereeToucherSearch(const gameBallTouchList& list, std::uint8_t actor);
// Each side's last-touch record from the touch list, oldest to newest.
void gameRefereeLastTouchRebuild(const gameBallTouchList& list);
// The side of a match actor number (1..11 side 0, 12..22 side 1; -1 none).
int gameActorSide(std::uint8_t actor);
// The offender and the fouled player of a foul stoppage (match actor
// numbers; 0 none): the players of the foul flags' pair; when no foul flag
// names an offender, those of the referee's foul record. The notes give an
// ordinary foul (foul kind 0, from the contact score) no foul flag, and its
// foul would otherwise reach neither the log nor the statistics.
void gameStoppageFoulPlayers(game::Manager* m, const gameEventFlagCopy& flags, std::uint8_t* offender,
                             std::uint8_t* fouled);
