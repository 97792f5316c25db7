#pragma once
// The crowd sound scripts: 29 small scripts, each watching one kind of match
// situation in the match sound status and answering it with a crowd sound out
// of the 127-entry match sound table, which holds the cues of the stadium's
// crowd type.
//
// A script's life: a start state clears its data and watches; its condition
// gives a variant (255 none); unless another script already plays the same
// sound, the variant's sound is played and held for a time or until the
// situation is over, then stopped, and the script watches again.
//
// The conditions that rest on the match's geometry (scripts 15-19, 22,
// 27-30, 36 and 42) ask the player AI's situation queries (sndQuery) and read
// the status's touch history; how each reads them is written at its row in
// sndMatchScripts.cpp.
#include <cstdint>

constexpr int kSndMatchSounds = 127;
constexpr int kSndScriptBlocks = 46;
constexpr std::uint32_t kSndSilence = 0x8C000008;

// The compiled table: the request id of row `index` for crowd type 0..3
// (0 CZ_, 1 CS_, 2 CM_, 3 CL_); 0 for the empty rows 1, 2 and 43.
std::uint32_t sndMatchSoundRow(std::int32_t index, std::int32_t crowdType);
// The table of this match: filled from the crowd type's column (a type
// above 3 fills every entry with SILENCE); disabled while the status mode is
// 7.
void sndMatchSoundTableFill(std::int32_t crowdType);
std::uint32_t sndMatchSoundId(std::int32_t index);
bool sndMatchSoundTableEnabled();
// The request id of a cue by its name in the cue table (0 when none).
std::uint32_t sndMatchCueId(const char* name);
// Home-side table {side 0: 1, side 1: 0}.
bool sndMatchHomeSide(std::int32_t side);

// Play and stop by index; both do nothing while a replay of the match is
// shown (status flag 0x200000 with the record store playing back), and play
// also while the table is disabled.
void sndPlayIndex(std::int32_t index);
void sndStopIndex(std::int32_t index);

struct sndScriptBlock;
using sndScriptFn = void (*)(sndScriptBlock* block);
using sndScriptSubFn = bool (*)(sndScriptBlock* block);  // true: done

// A script's data: scratch words, the hold counter, the chosen variant, the
// sound index playing and two spare bytes.
struct sndScriptData {
    std::int32_t scratch[6] = {};
    std::int32_t extra[3] = {-1, -1, -1};  // further indexes playing
    std::uint32_t hold = 0;
    std::uint32_t elapsed = 0;
    std::uint8_t variant = 255;
    std::int16_t index = -1;
    std::uint8_t spare[2] = {0, 0};
};

struct sndScriptBlock {
    sndScriptFn state = nullptr;
    bool finished = false;
    bool subActive = false;
    sndScriptSubFn sub = nullptr;
    std::uint32_t wait = 0;
    std::int32_t id = -1;
    sndScriptData* data = nullptr;
    sndScriptBlock* next = nullptr;
};

using sndScriptHook = void (*)();

// Starts the system: state cleared, the three functions installed, the
// blocks put on the free list, `init` called, the 29 scripts registered and
// the start gate armed. A start while the system runs does nothing: a second
// set of the 29 scripts would not fit the 46 blocks.
void sndScriptSystemStart(sndScriptHook init, sndScriptHook runner, sndScriptHook end);
// Takes a free block (none left: null), appends it to the active list.
sndScriptBlock* sndScriptRegister(sndScriptFn state, std::int32_t id, sndScriptData* data);
void sndScriptRun();
bool sndScriptSoundBusy(std::int32_t index, const sndScriptBlock* self);
void sndScriptSystemEnd();
bool sndScriptSystemRunning();
// The standard start state, and the scripts' ids in registration order.
void sndScriptStartState(sndScriptBlock* block);
extern const std::int32_t kSndScriptIds[29];
// The active block of a script id (null when none).
const sndScriptBlock* sndScriptFind(std::int32_t id);
// What the system keeps: the crowd type of the table and whether the big
// crowd layer may play (competition tier at least 1 and crowd type 3).
std::int32_t sndScriptCrowdType();
