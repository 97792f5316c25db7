#pragma once
// The game database as a whole: its holders are created at the game
// object's initialisation and destroyed at shut-down; the data files are
// read in two stages.
//
// Entry points for the game flow:
//   datmanCreateAll()               game initialisation; starts stage 1
//   datmanStartSecondStage()        the boot step (after the archives are
//                                   open); starts stage 2 and resets the
//                                   option records and the match setup
//   datmanIsSecondStageComplete()   the next boot step polls it; true once
//                                   both stages have loaded
//   datmanDestroyAll()              game shut-down
#include <cstdint>

void datmanCreateAll();
void datmanDestroyAll();
void datmanStartSecondStage();
bool datmanIsSecondStageComplete();

// The team symbol pair: two records of three 32-bit words.
struct datmanTeamSymbolPair {
    std::uint32_t words[2][3];
};
datmanTeamSymbolPair* datmanTeamSymbolGet();

// Language record: index 0 selects the language of image kind 3 (and makes
// the sound system refresh its speech settings), index 1 that of kind 2.
struct datmanLanguage {
    std::uint32_t index[2];
};
datmanLanguage* datmanLanguageGet();
// Stores the value and reopens the images of the selector's kind; another
// selector does nothing.
void datmanSetLanguage(std::uint32_t value, int selector);
// The sound system's refresh of its speech settings, called when language
// index 0 is set and when the record is created.
void datmanSetSpeechRefresh(void (*refresh)());
