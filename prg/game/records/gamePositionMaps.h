#pragma once
// Position maps (where each player stood and where the ball was held, on an
// 8 x 6 grid of the pitch, folded into long-term maps every quarter) and
// the zone statistics (every three minutes the log's ball wins and ball
// travel by zone, for the collector and the team tactics).
#include <cstdint>

// Grid kinds: 0, 1 saturating bytes; 2, 3 nibbles (two cells a byte, an
// even row high); 4 floats.
struct gameGrid {
    std::uint8_t bytes[48] = {};  // kinds 0, 1; kinds 2, 3 use 24
    float floats[48] = {};        // kind 4
};
int gameGridColumn(float x);
int gameGridRow(float z);
void gameGridAdd(gameGrid& g, int kind, float x, float z);
void gameGridSet(gameGrid& g, int kind, int cell, float v);
float gameGridGet(const gameGrid& g, int kind, int cell);
float gameGridSum(const gameGrid& g, int kind);
float gameGridMax(const gameGrid& g, int kind);
void gameGridClear(gameGrid& g, int kind);

struct gamePositionMapsRecord {
    std::uint32_t holderFrames[2] = {};
    std::uint32_t playerHolderFrames[2][18] = {};
    std::uint8_t lineUpSlot[2][18] = {};
    struct Side {
        gameGrid stood[11], held[11];        // kinds 0 and 1 by line-up slot
        gameGrid stoodLong[18], heldLong[18];  // kinds 2 and 3 by squad slot
        gameGrid quarter[8];                 // kind 4
    } sides[2];
    std::uint32_t flaggedFrames[2] = {};
};
gamePositionMapsRecord& gamePositionMaps();
void gamePositionMapsReset();
void gamePositionMapsRegister();

struct gamePositionSample {
    int type = 0;  // 0, 1 or 4
    std::uint8_t quarter = 0;
    float x = 0.0f, z = 0.0f;
    int side = 0, number = 0, slot = 0;
    std::int8_t direction = 1;
    std::uint8_t flag = 0;
};
// False (nothing changed) for a sample out of range.
bool gamePositionMapsAccumulate(const gamePositionSample& s);
void gamePositionMapsFold(int destKind, int srcKind, int quarter, int side, int number);
void gamePositionMapsSwap(int side, int oldNumber, int newNumber);

// The zone statistics.
struct gameZoneStatsRecord {
    float travel[2][48] = {};
    std::uint8_t wins[2][48] = {};
    std::int32_t next = 0;
};
gameZoneStatsRecord& gameZoneStats();
void gameZoneUpdate(std::uint8_t mark);
// The zone statistics as the uninterrupted match left them at the last
// clock mark in the log: each logged mark is run again over the entries up
// to its own (the mark's listener ran before its entry was written).
void gameZoneRebuild();
void gameZoneReadTravel(int side, std::int32_t out[48]);
void gameZoneReadWins(int side, std::int32_t out[48]);
