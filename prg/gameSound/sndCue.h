#pragma once
// The cue table (compiled in) and the cue side of the sound system: the cue
// player that hands cue requests to the sound driver, and the command
// executor of the queued commands.
//
// Cue numbers 0..1960 index the table; every accessor answers its error
// value for a number above 1960 and never reads past the table.
#include <cstdint>

struct sdFadeBlock;

constexpr std::uint32_t kSndCueCount = 1961;
constexpr std::uint32_t kSndCueLast = 1960;
constexpr std::uint32_t kSndCueNumberMask = 0x1FFFFF;

// Cue sheets.
constexpr std::int32_t kSndSheetSystem = 0;
constexpr std::int32_t kSndSheetEffects = 1;
constexpr std::int32_t kSndSheetCrowd = 2;
constexpr std::int32_t kSndSheetVoices = 3;
constexpr std::int32_t kSndSheetInstruments = 4;

struct sndCueEntry {
    const char* name;
    std::int32_t index;
    std::int32_t sheet;
    // 0: voice byte handed to the driver; 1: crowd reaction cue; 2: placed
    // sample (volume and direction from the request); 3: always 0.
    std::uint8_t flags[4];
};

// The whole table, kSndCueCount rows.
const sndCueEntry* sndCueTable();

// Accessors by cue number (error value for n above 1960 in brackets).
const char* sndCueName(std::uint32_t n);       // (null)
std::int32_t sndCueIndex(std::uint32_t n);     // (-1)
std::int32_t sndCueSheet(std::uint32_t n);     // (-1)
// Writes byte 0 (-1) to out[0] and clears out[1]; always true.
bool sndCueVoiceFlag(std::uint32_t n, std::int32_t out[2]);
std::int32_t sndCueReactionFlag(std::uint32_t n);    // byte 1 (-1)
std::int32_t sndCueCommentaryFlag(std::uint32_t n);  // byte 2 (0)

// Crowd control names.
constexpr const char* kSndControlReaction = "Reaction";
constexpr const char* kSndControlReactionNorm = "Reaction_Norm";

// Fills the control name, mode and flag bits of a play record from the
// crowd control sets; always true.
bool sndCueReactionControl(std::uint32_t id, sdFadeBlock* record);
// Kind 5, the name (or "ERR_STR" above 1960) and the index (-1 above 1960).
void sndCueFormatRecord(std::uint32_t n, sdFadeBlock* record);

// Plays cue number id & 0x1FFFFF; param carries the volume in bits 16-22 and
// the direction + 90 in bits 0-15 for placed samples.
void sndPlayCue(std::uint32_t id, std::uint32_t param);
// The command executor.
void sndExecCommand(std::uint32_t p1, std::uint32_t id);

// What the executor remembers.
struct sndExecState {
    bool pauseNote = false;
    float musicGain = 1.0f;
    float effectsGain = 1.0f;
};
sndExecState& sndExec();

// The sound driver as the cue side uses it. The default calls go to the
// sound driver; tests install their own to log what reaches it. Each answers
// what the driver answers (1 queued, 0 refused; findCue the cue, -1 none).
struct sndDriverCalls {
    std::int32_t (*play)(std::int32_t sheet, const char* name, std::int32_t voiceByte, std::uint32_t value);
    std::int32_t (*playPlaced)(std::int32_t sheet, const char* name, std::int32_t voiceByte, float volume,
                               std::int32_t direction, float second);
    std::int32_t (*playControlled)(std::int32_t sheet, const sdFadeBlock* record, std::int32_t voiceByte);
    std::int32_t (*findCue)(std::int32_t sheet, const char* name);
    std::int32_t (*stopCue)(std::int32_t sheet, std::int32_t cue);
    std::int32_t (*pauseAll)(bool on);
    std::int32_t (*bankOp)(std::int32_t sheet, std::int32_t value);
    std::int32_t (*setGain)(std::int32_t output, float gain);
};
// Null restores the driver.
void sndSetDriverCalls(const sndDriverCalls* calls);
const sndDriverCalls& sndDriver();
