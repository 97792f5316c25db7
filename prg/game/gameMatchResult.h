#pragma once
// Who has won, whether the match needs another period, the added time of a
// period and the referee's time-up judgement (the moment he ends a period
// whose time has run out).
#include <cstdint>

#include "prg/game/gameTypes.h"

// What the competition in play says about this match. A missing record
// leaves every flag clear.
struct gameCompetitionRules {
    bool exists = false;
    std::uint8_t kind = 0;          // 2: a tie that may have two legs
    std::uint8_t typeBits = 0;      // low three bits
    std::uint8_t twoLeg = 0;
    std::uint8_t secondLeg = 0;
    std::int16_t firstLegGoals[2] = {0, 0};
    std::uint8_t awayGoals = 0;
    std::uint8_t awayGoalsExtraTime = 0;
    std::uint8_t homeBias = 0;      // the referee favours side 0
    std::uint8_t tieEvaluation = 0; // a tie may be evaluated by gameTieAdvances
    // The second leg of a two-legged tie.
    bool isSecondLeg() const { return exists && kind == 2 && twoLeg != 0 && secondLeg != 0; }
};
// The current competition record as the result rules read it.
gameCompetitionRules gameCompetitionRead();

// 0 side 0 wins, 1 side 1 wins, 2 a draw.
std::int32_t gameMatchWinnerByScore();
std::int32_t gameMatchWinnerTwoLeg(const gameCompetitionRules& rules);
std::int32_t gameMatchWinnerTwoLeg();
std::int32_t gameMatchWinner();
// True when the match needs no further period.
bool gameMatchIsDecided();
// The period to play after `period`: 1..4, or 5 when the match is over.
std::int32_t gameNextPeriod(std::int32_t period);
// Whether `side` advances from a tie (the competition entry of `key`) with
// `own` goals against `other` in the second leg.
bool gameTieAdvances(std::int32_t key, std::int32_t side, std::int16_t own, std::int16_t other);
bool gameTieAdvances(const gameCompetitionRules& rules, std::int32_t side, std::int16_t own, std::int16_t other);
// Computes, stores and answers the added time of the current period
// (frames).
std::uint16_t gameComputeAddedTime();
std::uint16_t gameComputeAddedTime(const gameCompetitionRules& rules);
// Situation k (0 ordinary play, 1..8 the out kinds): true to end the period
// now.
bool gameCanEndPeriod(std::int32_t k);
bool gameCanEndPeriod(const gameCompetitionRules& rules, std::int32_t k);
// Posts the end-of-period judgement when gameCanEndPeriod(0) agrees.
bool gameCheckTimeUp(game::Manager* m);

// ---- What the result rules read of the neighbouring services.
// The database's competition entry of a key (kind byte first, then a flag
// byte), none when unknown.
const std::uint8_t* datmanCompetitionEntry(std::int32_t key);
// The database's own evaluation of a tie of a kind other than 2.
bool datmanTieEvaluate(std::int32_t index, std::int32_t goalsA, std::int32_t goalsB, std::int32_t order);
// The competition record's home-bias flag, type bits and tie-evaluation
// flag (asked only while a record exists).
std::uint8_t datmanHomeBias();
std::uint8_t datmanCompetitionTypeBits();
std::uint8_t datmanTieEvaluationFlag();
// Per side: the team AI's attack-mode flag.
std::uint8_t gameAiAttackMode(std::int32_t side);
// The player number who touched the ball last before it went out.
std::uint8_t gameOutToucher();
