#pragma once
// The crowd reaction sequencer. A crowd reaction cue (CL_GOAL_01, CL_BOO_01,
// ...) starts the reaction slots tied to it; each slot fires short crowd
// samples (voice lines, instruments, claps) at a fixed interval for a set
// duration, each fire with a random chance, volume, direction and pick, so
// that the stands never sound the same twice. CM_ and CS_ variants restart
// the same slots at 75 and 50 percent of their chance.
//
// The reaction table (256 rows, row n feeds slot n) is compiled in; its
// contents are our own design (sndReactionTable.cpp).
#include <cstdint>

constexpr std::int32_t kSndReactionSlots = 256;
constexpr std::int32_t kSndReactionLists = 8;
constexpr std::int32_t kSndReactionEnvelopeSteps = 32;
constexpr std::int32_t kSndReactionFadeOne = 0x20000;

struct sndReactionList {
    const std::uint32_t* ids = nullptr;  // cue ids
    std::int32_t weight = 0;             // the number of ids
};

struct sndReactionRow {
    std::uint32_t trigger = 0;     // the reaction cue id that starts the slot
    std::uint8_t continuous = 0;   // 1 runs until stopped
    std::int32_t delayMs = 0;
    std::int32_t durationMs = 0;
    std::int32_t intervalMs = 0;
    std::int32_t fadeMs = 0;       // fade-in, 0 none
    std::uint8_t envelopeMode = 0; // 0 constant chance, 1 envelope over the duration
    std::uint8_t envelope[kSndReactionEnvelopeSteps] = {};  // percentages
    sndReactionList lists[kSndReactionLists] = {};
    std::uint8_t chance = 0;       // 0..100
    std::uint8_t panSpread = 0;
    std::uint8_t volumeSpread = 0; // percent
    std::uint8_t baseVolume = 0;   // 0..127
    std::uint8_t directionSpread = 0;
    std::int16_t directionCentre = 0;  // degrees
    std::uint8_t interruptible = 0;
};

struct sndReactionSlot {
    sndReactionRow row;
    std::int32_t delayFrames = 0;
    std::int32_t durationFrames = 0;
    std::int32_t intervalFrames = 0;
    std::int32_t chanceLevel = 0;
    bool active = false;
    bool fireNow = false;
    std::int32_t delayCounter = 0;  // -1 once the delay is over
    std::int32_t elapsed = 0;
    std::int32_t intervalCounter = 0;
    std::int32_t envelopeStep = 0;
    std::int32_t envelopeThreshold[kSndReactionEnvelopeSteps] = {};
    std::int32_t envelopeChance[kSndReactionEnvelopeSteps] = {};
    std::int32_t currentChance = 0;
    bool fadeOn = false;
    std::int32_t fadeFrames = 0;
    std::int32_t fadeCounter = 0;
    std::int32_t fadeStep = 0;
    std::int32_t fadeFactor = 0;
    std::int32_t listCount = 0;
    std::int32_t totalWeight = 0;
    std::int32_t listOrder[kSndReactionLists] = {};
    std::int32_t lastPick = -1;
    std::int32_t fireCount = 0;
    std::int32_t playCount = 0;
};

// The compiled-in table (256 rows). Tests may install their own table of
// 256 rows (null restores ours); it must outlive its use.
const sndReactionRow* sndReactionTable();
const sndReactionRow* sndReactionDesignedTable();
void sndReactionSetTable(const sndReactionRow* rows);
// Trigger rows in use and the trigger cues they cover (the table's design).
std::int32_t sndReactionRowsInUse();
std::int32_t sndReactionTriggerCount();

// Whether a roll of 0..99 passes for a chance: 50 - c/2 < r < 50 + c/2.
bool sndReactionRollPasses(std::int32_t roll, std::int32_t chance);

void sndReactionLoad(std::int32_t slot, std::int32_t percent);
// -2 slot above 255, -1 already active, 1 started.
std::int32_t sndReactionStart(std::int32_t slot);
void sndReactionRestart(std::int32_t slot, std::int32_t percent);
void sndReactionLoadAll();
void sndReactionAllOff();
void sndReactionSetOn(bool on);
bool sndReactionOn();
void sndReactionStep();
// A reaction cue was requested: interruptible slots off (for the reaction
// set), then every slot it triggers restarted at 100 %.
void sndReactionTrigger(std::uint32_t id);
// The running slots of a CL_ base cue restarted at `percent`.
void sndReactionSetBaseLevel(std::uint32_t baseCue, std::int32_t percent);
const sndReactionSlot* sndReactionSlotGet(std::int32_t slot);

// A cue request with volume, direction and pan, through the filter.
void sndRequestWithParams(std::uint32_t id, std::int32_t volume, std::int32_t direction, std::int32_t pan);
