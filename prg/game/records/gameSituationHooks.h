#pragma once
// Match situation hooks: a per-frame observer that turns changes of a few
// match state bytes and flag words into event messages for a list of hooks,
// a second list of hooks that take an argument and a record, the situation
// record with its accessors and the situation code. Both lists start with
// one node whose hook does nothing, and the game adds none, so the
// observer's messages reach no one; it still keeps the per-side event
// records it copies.
#include <cstdint>

// A hook: (message, or a code for the position calls; record).
using gameSituationHook = void (*)(std::intptr_t message, const void* record);
struct gameHookNode {
    gameHookNode* next = nullptr;
    gameSituationHook hook = nullptr;
};

// Push a node with its hook (the empty hook for null) in front of the list;
// answers the previous head (and changes nothing for a null node).
gameHookNode* hookEventAdd(gameHookNode* node, gameSituationHook hook);
void hookEventCall(std::intptr_t message, const void* record);
gameHookNode* hookValueAdd(gameHookNode* node, gameSituationHook hook);
// The situation record's word 1 := the record's first word, then every
// value hook.
void hookValueCall(std::intptr_t argument, const std::uint32_t* record);
// Scratch cleared; the event list back to its default node alone.
void hookInit();
gameHookNode* hookEventHead();
gameHookNode* hookValueHead();

// The flag view: byte i = flag i of the match's flag pair (0-31 the first
// word's bits, 32-47 bits 0-15 of the second).
void matchFlagsToBytes(std::uint8_t out[48]);

// The situation record: five words.
void matchSituationStore(const std::uint32_t in[5]);
void matchSituationLoad(std::uint32_t out[5]);
std::uint32_t matchSituationWord0();
std::uint8_t matchSituationByte(int n);  // byte n (0..2) of word 1

// What the observer reads of the match.
struct gameSituationObserveView {
    std::uint8_t (*watchedState)();
    std::uint8_t (*restartKind)();
    std::uint32_t (*aiFlags)();
    // The first AI event entry (56 bytes), null when it is not valid, and
    // the player it names (255 none).
    const std::uint8_t* (*firstAiEvent)();
    std::uint8_t (*firstAiEventPlayer)();
    std::uint8_t (*specialMode)();
    std::uint8_t (*specialPhase)();
    std::uint8_t (*phaseFlag)();
    std::uint8_t (*shootOutByte)();
    // The match's flag pair.
    void (*flagPair)(std::uint32_t out[2]);
    void (*ballPosition)(float out[3]);
    // The special-event type, its flag byte and the involved player's test.
    std::uint8_t (*specialEventType)();
    std::uint8_t (*specialEventFlag)();
    bool (*involvedPlayerTest)();
    // The records' message builders: an event message or 0 when none.
    std::intptr_t (*buildStateEvent)(std::uint8_t state);
    std::intptr_t (*buildPhaseMessage)(const std::uint8_t view[48]);
    // The flag-event list of a view: entries written to out (at most 48).
    int (*buildFlagEvents)(const std::uint8_t view[48], std::intptr_t* out);
    std::intptr_t (*buildShootOut)(const std::uint8_t* entry, bool scored);
};
const gameSituationObserveView& gameSituationObserveDefault();
void gameSituationObserveSetView(const gameSituationObserveView* view);

struct gameSituationObserver {
    std::uint8_t pending = 0;
    std::uint8_t lastShootOut = 255;
    std::uint8_t lastState = 0;
    std::uint8_t scratch[128] = {};
    std::uint8_t sideRecords[2][56] = {};
};
gameSituationObserver& gameSituationObserverState();

std::uint8_t matchSituationCode();
void matchSituationObserve();
