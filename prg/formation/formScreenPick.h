#pragma once
// The member picks of the formation screen: the set-piece taker being
// chosen, the captain, and the three marked members; the row stepping of
// the field screens and the page stepping of a paged list.
#include <cstdint>

class formEditScreen;
struct formTeamWork;

// The pick data a formation screen keeps for the taker, captain and
// three-member screens.
struct formScreenPick {
    std::uint8_t slot = 0;      // the taker slot being chosen
    std::uint8_t kind = 0;      // 0 none, 1 single member, 2 taker, 3 three marks
    std::uint8_t cursor = 0;    // 0..10, a position of the eleven
    std::uint8_t markerShown = 0;
    std::uint8_t savedRow = 0xFF;  // the row an earlier taker pick ended on
    std::uint8_t marks[11] = {};
    std::uint8_t picks[3] = {0xFF, 0xFF, 0xFF};
    std::uint8_t freeMove = 0;  // row stepping moves the cursor without asking
    std::uint8_t page = 0;
    std::uint8_t pageCount = 0; // 0: the screen shows no pages
    void (*onChange)(void* user, std::int32_t cursor) = nullptr;
    void* user = nullptr;
};

// The controller `listRowStep` asks before the row moves: 1 the move is
// taken, 2 the row is decided, anything else refused.
struct formRowAsk {
    std::int32_t (*ask)(void* context, std::int32_t row) = nullptr;
    void* context = nullptr;
};

void pickSlotSet(formEditScreen* screen, std::int32_t slot);
void pickDisplayReset(formEditScreen* screen);
void takerPickBegin(formEditScreen* screen);
void captainPickBegin(formEditScreen* screen);
void tripleMarkBegin(formEditScreen* screen);
void takerPickStart(formEditScreen* screen);
// 0 nothing, 1 cancel, 2 the row may be picked, 3 the cursor moved, 5 the
// row may not be picked.
std::int32_t singlePickInput(formEditScreen* screen, std::uint32_t key);
void tripleMarkToggle(formEditScreen* screen, std::int32_t position);
std::int32_t pickWithSounds(formEditScreen* screen, std::uint32_t key);
std::int32_t pickWithSoundsTriple(formEditScreen* screen, std::uint32_t key);
void tripleMarksToPicks(formEditScreen* screen);
void tripleMarksFromPicks(formEditScreen* screen);
void tripleMarksStore(formEditScreen* screen, std::uint8_t* sheet);
std::int32_t pageStep(std::uint32_t key, formEditScreen* screen);
std::int32_t listRowStep(formEditScreen* screen, std::uint32_t key, const formRowAsk& controller);
// The taker slot a taker menu item stands for, at most 5.
std::int32_t clampTakerSlot(std::int32_t slot);
// The member at the pick cursor's line-up position (0xFF none).
std::uint8_t pickCursorMember(const formEditScreen* screen);
