#pragma once
// Match moments and player ratings: at every stoppage the stretch of the
// event log since the previous one is cut into moments, the moments are
// scored per player, added to running raw ratings, and the raw ratings of
// the players on the pitch are normalised into ratings of 3.0 to 10.0.
#include <cstdint>

#include "prg/game/gameEventLog.h"

struct gameMoment {
    std::uint8_t category = 0;
    std::uint8_t link = 0;
    std::uint8_t side = 0;
    std::uint8_t number = 0;
    float score = 0.0f;
};
struct gameMomentListRecord {
    gameMoment moments[96];
    std::uint8_t count = 0, head = 0, tail = 0;
};
gameMomentListRecord& gameMomentList();
void gameMomentInsert(const gameMoment& m);
void gameMomentClear();

struct gameRatingsRecord {
    float raw[2][18] = {};
    std::uint16_t lastStop = 0;
    std::uint8_t zero[2] = {};
    float mean = 0.0f;
    std::uint8_t bytes[2][18] = {};
};
gameRatingsRecord& gameRatings();
void gameRatingsReset();
// The log listener for the stoppage kinds.
void gameRatingsStoppage(gameEventEntry entry);
void gameRatingsPublish();
float gameRatingRaw(int side, int number);
std::uint8_t gameRatingByte(int side, int number);
float gameRatingsMean();
// The published values (side, player number), 3.0 .. 10.0, 0 unrated.
const float (&gameRatingsPublished())[2][32];

// The logged-event scorer: the moments of categories 13..19 of one entry.
void gamePlayerScoreEntry(gameEventEntry entry);
// The shot and goal scorers over a span ending at its last entry.
void gameMomentShotSpan(gameEventEntry first, gameEventEntry last);
void gameMomentGoalSpan(gameEventEntry first, gameEventEntry last);
// Scores the stretch [first, end]: the stretch scorer, then the moments.
void gameMomentStretch(gameEventEntry first, gameEventEntry end);
// The stretch scorer: every player of the line-ups, by his place against
// the centre of the stretch and his touches in it.
void gameStretchScorer(gameEventEntry first, gameEventEntry end);
void gameStretchCentre(gameEventEntry first, gameEventEntry end, float out[3]);
// The players of a side that the ratings take (its valid member slots).
int gameTeamMemberCount(int side);

// Bit 21 of a player's record word in his team manager (a service of the
// match).
bool gamePlayerRecordBit21(int side, int number);
// The place of a line-up slot now: slot 0 the side's first player's
// position, slots 1..10 the side's current formation place.
void gameStretchSlotPlace(int side, int slot, float* x, float* z);
