// The match situation hooks and the per-frame situation observer.
#include "prg/game/records/gameSituationHooks.h"

#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"

// What the observer reads of the match (gameSituationMatchReads.cpp): the
// AI decision record, the special mode and its phase, the shoot-out kick's
// result.
std::uint32_t gameSituationAiFlags();
const std::uint8_t* gameSituationFirstAiEvent();
std::uint8_t gameSituationFirstAiEventPlayer();
std::uint8_t gameSituationSpecialMode();
std::uint8_t gameSituationSpecialPhase();
std::uint8_t gameSituationShootOutByte();
// Placeholders (gameSituationHooksUnbuilt.cpp): the watched state byte, the
// phase flag and the special event's bytes are kept by no match code, and the
// layouts of the messages built for the hooks are not known.
std::uint8_t gameSituationWatchedState();
std::uint8_t gameSituationPhaseFlag();
std::uint8_t gameSituationSpecialEventType();
std::uint8_t gameSituationSpecialEventFlag();
bool gameSituationInvolvedPlayerTest();
std::intptr_t gameSituationBuildStateEvent(std::uint8_t state);
std::intptr_t gameSituationBuildPhaseMessage(const std::uint8_t view[48]);
int gameSituationBuildFlagEvents(const std::uint8_t view[48], std::intptr_t* out);
std::intptr_t gameSituationBuildShootOut(const std::uint8_t* entry, bool scored);

namespace {

void emptyHook(std::intptr_t, const void*) {}

// The default nodes are static, so both lists have a node to call before anything is added.
gameHookNode gEventDefault{nullptr, emptyHook};
gameHookNode gValueDefault{nullptr, emptyHook};
gameHookNode* gEvents = &gEventDefault;
gameHookNode* gValues = &gValueDefault;
std::uint32_t gRecord[5] = {};
gameSituationObserver gObserver;

// The entries fill the view's fields by position. Several neighbours share one signature, so
// swapping two of them would still compile and quietly feed the observer the wrong value.
const gameSituationObserveView kDefault = {
    gameSituationWatchedState,
    [] {
        const game::MatchState* s = game::gameMatch();
        // Without a match the answer is 7; any value but 8 keeps the observer out of its shoot-out
        // branch.
        return s != nullptr ? s->restartKind : std::uint8_t(7);
    },
    gameSituationAiFlags,
    gameSituationFirstAiEvent,
    gameSituationFirstAiEventPlayer,
    gameSituationSpecialMode,
    gameSituationSpecialPhase,
    gameSituationPhaseFlag,
    gameSituationShootOutByte,
    [](std::uint32_t out[2]) {
        const game::MatchState* s = game::gameMatch();
        out[0] = s != nullptr ? s->events.mask[0] : 0;
        out[1] = s != nullptr ? s->events.mask[1] : 0;
    },
    [](float out[3]) {
        out[0] = out[1] = out[2] = 0.0f;
        const game::Manager* m = game::Manager::current();
        if (m != nullptr && m->ball != nullptr)
            std::memcpy(out, m->ball->getPosition(), 3 * sizeof(float));
    },
    gameSituationSpecialEventType,
    gameSituationSpecialEventFlag,
    gameSituationInvolvedPlayerTest,
    gameSituationBuildStateEvent,
    gameSituationBuildPhaseMessage,
    gameSituationBuildFlagEvents,
    gameSituationBuildShootOut,
};
const gameSituationObserveView* gView = &kDefault;

// The list links the caller's own node and copies nothing, so the node must outlive its time in
// the list. It must not be pushed twice: its next pointer is overwritten, and a node already at
// the head would point to itself.
gameHookNode* push(gameHookNode*& head, gameHookNode* node, gameSituationHook hook)
{
    gameHookNode* previous = head;
    if (node == nullptr)
        return previous;
    node->hook = hook != nullptr ? hook : emptyHook;
    node->next = head;
    head = node;
    return previous;
}

}  // namespace

gameHookNode* hookEventAdd(gameHookNode* node, gameSituationHook hook) { return push(gEvents, node, hook); }
gameHookNode* hookValueAdd(gameHookNode* node, gameSituationHook hook) { return push(gValues, node, hook); }
gameHookNode* hookEventHead() { return gEvents; }
gameHookNode* hookValueHead() { return gValues; }

void hookEventCall(std::intptr_t message, const void* record)
{
    // Newest node first. The next pointer is read after the hook returns, so a hook must leave its
    // own node valid.
    for (gameHookNode* n = gEvents; n != nullptr; n = n->next)
        if (n->hook != nullptr)
            n->hook(message, record);
}

void hookValueCall(std::intptr_t argument, const std::uint32_t* record)
{
    // Word 1 is set before the hooks run, so a hook that calls matchSituationByte sees the new
    // value. A null record leaves the word alone, and the hooks still run.
    if (record != nullptr)
        gRecord[1] = record[0];
    for (gameHookNode* n = gValues; n != nullptr; n = n->next)
        if (n->hook != nullptr)
            n->hook(argument, record);
}

void hookInit()
{
    // The observer's other fields, the value list and the situation record keep what they hold.
    std::memset(gObserver.scratch, 0, sizeof gObserver.scratch);
    gEventDefault.next = nullptr;
    gEventDefault.hook = emptyHook;
    gEvents = &gEventDefault;
}

void matchFlagsToBytes(std::uint8_t out[48])
{
    std::uint32_t pair[2] = {0, 0};
    gView->flagPair(pair);
    for (int i = 0; i < 32; ++i)
        out[i] = static_cast<std::uint8_t>((pair[0] >> i) & 1);
    // Bit 9 of the second word, for example, lands in out[41].
    for (int i = 0; i < 16; ++i)
        out[32 + i] = static_cast<std::uint8_t>((pair[1] >> i) & 1);
}

void matchSituationStore(const std::uint32_t in[5]) { std::memcpy(gRecord, in, sizeof gRecord); }
void matchSituationLoad(std::uint32_t out[5]) { std::memcpy(out, gRecord, sizeof gRecord); }
std::uint32_t matchSituationWord0() { return gRecord[0]; }
std::uint8_t matchSituationByte(int n)
{
    // With word 1 at 0x00030201, n = 0 gives 1 and n = 2 gives 3; an n outside 0 to 2 gives 0.
    return n >= 0 && n <= 2 ? static_cast<std::uint8_t>(gRecord[1] >> (8 * n)) : 0;
}

const gameSituationObserveView& gameSituationObserveDefault() { return kDefault; }
// Just the pointer is kept, so a view set here must stay alive until another replaces it; null
// goes back to the default.
void gameSituationObserveSetView(const gameSituationObserveView* view) { gView = view != nullptr ? view : &kDefault; }
gameSituationObserver& gameSituationObserverState() { return gObserver; }

std::uint8_t matchSituationCode()
{
    switch (gView->specialEventType()) {
    case 1: return 8;
    case 2:
        // The flag decides first; the player test is called only when the flag is 0.
        if (gView->specialEventFlag() != 0)
            return 5;
        return gView->involvedPlayerTest() ? 7 : 6;
    case 3: return 4;
    case 5: return 1;
    default: return 0;
    }
}

// Runs in a fixed order: side records, state change, the burst of flag events that a state change
// arms, then the shoot-out result. Everything is read through the view in use, and what must last
// to the next call sits in gObserver.
void matchSituationObserve()
{
    const gameSituationObserveView& v = *gView;
    gameSituationObserver& o = gObserver;
    const std::uint8_t state = v.watchedState();
    const std::uint8_t restartKind = v.restartKind();
    const bool quiet = state == 0 && restartKind != 8;
    // The per-side copies of the first AI event.
    const std::uint32_t ai = v.aiFlags();
    // Bit 0 wins over bit 2: when both are set the entry is copied and nothing is cleared. The low
    // three bits of the player id pick the side, so id 9 (9 & 7 = 1) writes record 1 and id 8
    // writes record 0.
    if ((ai & 1) != 0) {
        const std::uint8_t* entry = v.firstAiEvent();
        const std::uint8_t player = v.firstAiEventPlayer();
        if (entry != nullptr && player != 255)
            std::memcpy(o.sideRecords[(player & 7) == 1 ? 1 : 0], entry, 56);
    } else if ((ai & 4) != 0) {
        std::memset(o.sideRecords, 0, sizeof o.sideRecords);
    }
    if (!quiet && state != o.lastState) {
        if (const std::intptr_t m = v.buildStateEvent(state))
            hookEventCall(m, nullptr);
        // Armed even when the builder gave no message, because the flag events below depend on the
        // change and not on its message.
        o.pending = 1;
    }
    // Stored on quiet calls too, so a fall to 0 sends nothing but a later return to the same state
    // counts as a change again.
    o.lastState = state;
    // The armed burst waits, over as many calls as it takes, for special mode 1; in phase 5 it
    // also waits for the phase flag. Clearing pending first makes it one burst per arming.
    if (o.pending != 0 && v.specialMode() == 1 && (v.specialPhase() != 5 || v.phaseFlag() != 0)) {
        o.pending = 0;
        std::uint8_t flags[48];
        matchFlagsToBytes(flags);
        if (v.specialPhase() == 4)
            if (const std::intptr_t m = v.buildPhaseMessage(flags))
                hookEventCall(m, nullptr);
        std::intptr_t list[48] = {};
        const int n = v.buildFlagEvents(flags, list);
        // The count comes from the view, so it is capped at the length of list.
        for (int i = 0; i < n && i < 48; ++i)
            if (list[i] != 0)
                hookEventCall(list[i], o.scratch);
        std::uint32_t pair[2] = {0, 0};
        v.flagPair(pair);
        float ball[3];
        v.ballPosition(ball);
        // These are flags 41 and 43 of the byte view. The hooks get a pointer to the local ball
        // array, so they must copy the position if they need it after the call.
        if ((pair[1] & (1u << 9)) != 0)
            hookEventCall(9, ball);
        if ((pair[1] & (1u << 11)) != 0)
            hookEventCall(10, ball);
    }
    if (restartKind == 8) {
        const std::uint8_t b = v.shootOutByte();
        if (b != o.lastShootOut) {
            // The 255 between two kicks is stored but not reported. That is what lets 1, 255, 1
            // count as two scored kicks, while a result that stays at 1 is sent once.
            o.lastShootOut = b;
            if (b != 255)
                if (const std::intptr_t m = v.buildShootOut(v.firstAiEvent(), b != 0))
                    hookEventCall(m, nullptr);
        }
    }
}
