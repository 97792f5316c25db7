#pragma once
// Clip lanes: two lanes that play short sound files back to back without
// gaps on the four mono players. Lane 0 alternates between players 0 and 1,
// lane 1 between players 2 and 3, so that the next clip starts while the
// previous one still sounds. Clips are queued in numbered groups (a ring of
// ten, at most eight pending) with a start offset and a delay each; a file
// table of 36 entries loads and caches the clip files, one at a time.
//
// Times are kept in units of 1/24,000 s; the lanes' clock advances by
// 24,000 / frame rate each sound frame.
//
// Group states: 0 empty, 1 submitted (open for more clips), 2 playing,
// 3 ending (closed). Player states: 0 free, 1 take the clip, 2 wait for
// release, 3 reserve the file, 4 wait for the file, 17 waiting to start,
// 18 counting the delay, 19 due, 20 starting, 21 playing.
#include <cstdint>

constexpr std::int32_t kSndClipLanes = 2;
constexpr std::int32_t kSndClipGroupRing = 10;
constexpr std::int32_t kSndClipGroupsPending = 8;
constexpr std::int32_t kSndClipsPerGroup = 32;
constexpr std::int32_t kSndClipQueueEntries = 48;
constexpr std::int32_t kSndClipPlayers = 4;
constexpr std::int32_t kSndClipFiles = 36;
constexpr std::int32_t kSndClipUnitsPerSecond = 24000;

struct sndClip {
    std::int32_t id = 0;
    std::int32_t value = 0;
    std::int32_t startOffset = -1;  // 1/24,000 s, -1 none
    std::int32_t second = 0;
    std::int32_t delay = -1;        // 1/24,000 s, -1 none
    std::uint32_t status = 0;       // 0 waiting, 1 queued
    char name[512] = {};
};

// Command codes.
enum sndClipCode : std::int32_t {
    sndClipAdd = 0,
    sndClipHoldSet = 1,
    sndClipHoldClear = 2,
    sndClipHoldRead = 3,
    sndClipHasWork = 6,
    sndClipFirstPlaying = 7,
    sndClipSecondPlaying = 8,
    sndClipPlayersInUse = 9,
    sndClipFirstWaiting = 10,
    sndClipEndGroup = 11,
    sndClipStop = 12,
    sndClipStopClear = 13,
    sndClipSoftStop = 14,
    sndClipSetOption = 15,
    sndClipPendingGroups = 16,
};

// Times in milliseconds (a negative value means none). Unknown codes and
// lanes other than 0 and 1 answer -1.
std::int32_t sndClipCommand(std::int32_t lane, std::int32_t a, std::int32_t value, std::int32_t b, std::int32_t val,
                            std::int32_t c, const char* name, std::int32_t code);

// The pending list the sound frame drains into the lanes (code 0 for
// entries of kind 16 or less). Nothing in the game fills it yet.
struct sndClipPending {
    std::int32_t lane = 0;
    std::int32_t kind = 0;
    std::int32_t a = 0, value = 0, b = -1, val = 0, c = -1;
    char name[512] = {};
};
bool sndClipPendingPush(const sndClipPending& entry);
void sndClipDrainPending();

// The per-frame passes, in the frame's order.
void sndClipSubmitPass();
void sndClipLanePass();
void sndClipFilePass();
void sndClipPlayerPass();
void sndClipChannelPass();
// Advances the lanes' clock by one sound frame.
void sndClipClockStep();

void sndClipStopLane(std::int32_t lane);
void sndClipPauseStamp();
void sndClipShiftTimers();
void sndClipClearOption();
// File table, lanes and players back to their start (loads dropped).
void sndClipReset();

// What tests read.
std::int32_t sndClipPlayerState(std::int32_t player);
std::int32_t sndClipPlayerClip(std::int32_t player);
std::uint32_t sndClipClock();
