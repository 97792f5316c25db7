#pragma once
// The choice of a goal's celebration pattern (0..117): the three class
// pickers, the candidate lists with their admission tests, the scorer's own
// registered celebrations, the pattern's motion archive and prop, and the
// number of team-mates that run to the scorer.
#include <cstdint>

namespace game {
class Player;
}

constexpr std::uint8_t kDemoNoPattern = 118;
constexpr std::uint32_t kDemoNoArchive = 139;

// What the choice knows of the goal, gathered once per goal so that the
// rules themselves stay plain.
struct demoCelebrationFacts {
    std::int32_t difference = 0;     // scorer's side minus the other (unclamped)
    std::uint8_t style = 0;          // celebration style 0..3
    std::uint8_t matchType = 0;      // 0 may end drawn; 1..3 must be decided
    bool firstGoal = false;          // the two scores add up to 1
    bool threeGoals = false;         // the scorer's goals in this match are 3
    std::uint8_t picker = 0;         // 0 A, 1 B, 2 C
    bool ownGoal = false;            // incident type 1
    bool type10 = false;             // incident type 10
    bool extraFlag = false;          // data byte 44 set
    bool stadiumFlag = false;        // stadium query answered 1
    bool farSecondFlag = false;      // the second player stands beyond 8 m
    std::uint8_t registered[2] = {}; // data bytes 31 and 32 (low 7 bits used)
    bool benchTrioFound = false;     // three bench players to join 112/114
    bool scorerClosing = false;      // the scorer's demo action id is 154 or 155
    bool secondAheadFor110 = false;  // the pattern-110 test of the second player
    bool decisiveGoal = false;
    bool trailingLate = false;
    bool lateInMatch = false;
    bool propOptions = false;        // both prop-chance option bytes at least 70
};

// The goal scene fields the choice writes.
struct demoCelebrationChoice {
    std::uint8_t pattern = 0;
    std::uint8_t previousPattern = kDemoNoPattern;
    std::uint32_t archiveIndex = kDemoNoArchive;
    std::uint32_t propKind = 6;
    std::uint8_t cls = 0;
};

// Class of a goal by picker (0 A, 1 B, 2 C), goal difference (clamped to
// -4..4 by the caller), style, match type, first goal, three goals and the
// draw r (used only at a difference of 4).
std::uint8_t demoCelebrationClass(std::uint8_t picker, std::int32_t d, std::uint8_t style, bool matchTypeSet,
                                  bool firstGoal, bool threeGoals, std::uint32_t r);
std::uint8_t demoCelebrationClassA(std::int32_t d, std::uint8_t s, bool m, bool f, bool three, std::uint32_t r);
std::uint8_t demoCelebrationClassB(std::int32_t d, std::uint8_t s, bool m, bool f, bool three, std::uint32_t r);
std::uint8_t demoCelebrationClassC(std::int32_t d, std::uint8_t s, bool m, bool f, bool three, std::uint32_t r);
// The pattern of a registered celebration number (1..74); 118 for none.
// Numbers with a choice of patterns draw from the program's generator.
std::uint8_t demoRegisteredPattern(std::uint8_t number);
// The scorer's own celebration: 118 unless the chance is won.
std::uint8_t demoOwnCelebration(const demoCelebrationFacts& f);
// Candidate list of a class.
const std::uint8_t* demoCelebrationList(std::uint8_t cls, std::uint32_t* n);
// Archive index of pattern p (1..117; asked with p - 1 as the index into
// its table), 52..106 or 139.
std::uint32_t demoCelebrationArchive(std::uint32_t patternMinusOne);
// 0, 1, 2 for patterns 58, 85, 86; 5 a prop chance won; 6 none.
std::uint32_t demoCelebrationPropKind(std::uint8_t pattern, std::uint8_t cls, bool propOptions);
// Patterns 4, 13, 22, 48, 49, 57, 111 do not fit a closing scorer; 110 by
// the second player's test; every other pattern fits.
bool demoSecondPlayerAhead(std::uint32_t patternMinus4, bool secondAheadFor110);
// Chooses and stores the pattern (the draws come from the program's
// generator).
void demoChooseCelebration(demoCelebrationChoice& out, const demoCelebrationFacts& f);
// How many of the scorer's nearest team-mates are candidates for the run-in.
std::uint8_t demoJoinCount(const demoCelebrationFacts& f);
// The favourite teams' set; an underdog goal is a goal of a team outside
// it against one inside.
bool demoIsFavouriteTeam(std::uint16_t teamId);
