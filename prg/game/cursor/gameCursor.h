#pragma once
// The human-control cursors: eight entries binding a controller (0..7, 8 the
// computer) to a player of a side, and the manager of them.
//
// Names of other pieces: updateControlModes = assignInputSources;
// cursorOfPlayer = cursorIndexOf + cursorForPlayer; handOver = passCurrentOn
// / takeOver; resetAll = resetFirstCursor; setPlayerSlot = request (with a
// type). The player field the cursors write is plState::controlKind.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

// One controller's state as the match reads it.
struct gamePadState {
    std::uint32_t words[6] = {};
};
struct gameStickState {
    std::uint32_t held = 0, pressed = 0;
    std::uint16_t angle = 0;
};

// A cursor entry (35 bytes saved, 144 packed).
struct gameCursor {
    std::uint8_t fixed = 0;
    std::uint8_t state = 8;  // 8 not in use
    std::uint8_t sideFlag = 0;
    std::uint8_t firstNumber = 255;
    std::uint8_t heldNumber = 255;
    std::uint8_t wantedSquadIndex = 255;
    std::uint8_t pad = 8;
    std::uint8_t otherSide = 0;
    std::uint8_t busy = 0;
    std::uint8_t rest[26] = {};
};

namespace game {

class CursorManager : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 51;
    static constexpr std::uint32_t kPackedSize = 204;
    CursorManager();
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }

    // Set-up and queries.
    bool isSideComputer(int side) const;
    bool sideHasHuman(int side) const;
    std::int32_t pausingCursor() const;
    void assignInputSources();
    std::int32_t cursorIndexOf(const Player* player) const;
    gameCursor* cursorForPlayer(const Player* player);
    void request(std::int32_t cursor, std::int32_t type, std::uint8_t number);
    void resetFirstCursor();
    // Switching (per step).
    void update();
    void passCurrentOn();
    void takeOver(std::int32_t cursor, std::uint8_t number);
    void reseat();

    std::uint8_t currentCursor[2] = {0xFF, 0xFF};
    std::uint8_t takerCursor = 0xFF;
    std::uint8_t lockTimer[2][11] = {};
    std::uint8_t switchCount[2] = {};
    std::uint8_t keyPad[2] = {};
    std::uint8_t lastCursor[2][11] = {};
    gameCursor cursor[8];
    std::uint8_t padSides[4] = {};
    std::uint8_t padExtra[4] = {};
    std::uint8_t countBytes[2] = {};  // per side: the count byte the set-up reads

protected:
    void takeImage(const std::uint8_t* img) override;
};

}  // namespace game

// Controller commands: the sticks and the controlled players' command words.
void gamePadSticksUpdate();
void plPadToCommands(game::Player* player);
std::uint16_t plInputDirection(std::uint32_t commandWord);
