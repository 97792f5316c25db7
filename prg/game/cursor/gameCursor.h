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

// A cursor entry: one controller (or the computer) bound to one side and
// holding one player (35 bytes saved, 144 packed; retry slots 12..19).
// Packed like the manager's state: every byte of the save image, the busy
// word's four included, becomes a cell of its own (value in cell byte 0);
// the 36th cell stands for the image's alignment byte, is written as zeros
// and is ignored when unpacking.
// Other names: the fixed byte of the binding helpers is `mode` (they bind
// only mode-0 cursors, which keep one squad index); their state byte 8 is
// `controller` 8, the computer; their side flag is `side`.
struct gameCursor : public snapshotBase {
    static constexpr std::uint32_t kSize = 35;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return 144; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    std::uint8_t mode = 3;               //  0 switching mode, 10 the computer
    std::uint8_t setupByte = 0;          //  1 stored only
    std::uint8_t squadIndexSetting = 0;  //  2
    std::uint8_t keeperSwitch = 0;       //  3 the keeper may be taken by the key combination
    std::uint8_t controller = 255;       //  4 0..7 a person's, 8 the computer, 255 none
    std::uint8_t side = 255;             //  5
    std::uint8_t zero6 = 0;              //  6 always 0
    // 7: the side this controller is the key pad of; the pause request
    // takes it as the cursor's side when `side` is none.
    std::uint8_t keySide = 255;
    // 8: cleared when cursor 0 is reset; while it is set the cursor is busy
    // and the pause screen opens for another cursor.
    std::uint32_t busyWord = 0;
    // 12: copies taken just before the set-up overwrites the cursor; the
    // re-seating after a restart reads them.
    std::uint8_t prevController = 255, prevSide = 255, prevHeld = 255, prevMode = 0;
    std::uint8_t unused16[4] = {};       // 16
    std::uint8_t next = 255;             // 20 next cursor of the side in ring order
    std::uint8_t firstNumber = 255;      // 21 the side's first player number
    std::uint8_t request = 0;            // 22 0 none, 1 nearest, 2 switch button, 255 cancelled
    std::uint8_t requestTimer = 0;       // 23
    std::uint8_t holdTimer = 0;          // 24
    std::uint8_t held = 1;               // 25 player number held, 255 none
    // 26: held when the last restart began. The restart marking calls it
    // prevHeld as well; it is a byte of its own, named apart here.
    std::uint8_t heldAtRestart = 255;
    std::uint8_t wantedSquadIndex = 255; // 27 what a mode-0 cursor re-binds to
    std::uint8_t unused28[4] = {};       // 28
    std::uint8_t padRecord = 0;          // 32 the gamePadState record read
    std::uint8_t zero33 = 0;             // 33 always 0
    std::uint8_t padExcluded = 0;        // 34

protected:
    void takeImage(const std::uint8_t* img) override;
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
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // Made by the manager's set-up; none when it cannot be built.
    static CursorManager* create();

    // ---- set-up
    void prepareCursors();
    void setPadSides(const std::uint8_t setup[8]);
    void relink();
    void resetFirstCursor();  // other pieces: resetAll
    void updateCurrentCursors();
    void markRestartTaker();
    void setCurrentFromReferee(Player* player);
    void setLock(Player* player, std::int32_t type);
    // ---- queries
    bool isSideComputer(int side) const;
    bool sideHasHuman(int side) const;
    bool isSideHuman(std::int32_t side) const;
    std::int32_t countHumanCursors(std::int32_t side) const;
    std::int32_t pausingCursor() const;
    std::int32_t findCursorOnButton8() const;  // -1 none
    std::int32_t cursorIndexOf(const Player* player) const;
    gameCursor* cursorForPlayer(const Player* player);
    // 0 a pad, 1, 2 the computer: what assignInputSources writes into the
    // player's controlKind (inputSource). Other pieces: updateControlModes.
    std::int32_t controlKind(const Player* player) const;
    void assignInputSources();
    bool isCursorActive(const Player* player) const;
    bool isFixedCursorPlayer(const Player* player) const;
    bool isHeldByOtherCursor(const Player* player, std::int32_t cursor) const;
    bool isHumanPlayer(const Player* player) const;
    bool isPlayerLocked(const Player* player) const;
    // ---- switching (per step); other pieces' handOver is passCurrentOn /
    // takeOver, their setPlayerSlot is request with a type
    void request(std::int32_t cursor, std::int32_t type, std::uint8_t number);
    void update();
    void passCurrentOn();
    void takeOver(std::int32_t cursor, std::uint8_t number);
    void reseat();
    void assignAtRestart();
    bool assignToPlayer(std::int32_t number, std::int32_t exclude);
    bool canSwitchAway(const Player* player) const;
    bool isAutoPlayer(const Player* player) const;
    std::int32_t keeperChoice(const Player* keeper, const gameCursor* cursor) const;
    std::int32_t restartExclusion(const Player* player) const;

    std::uint8_t currentCursor[2] = {0xFF, 0xFF};
    std::uint8_t takerCursor = 0xFF;
    std::uint8_t lockTimer[2][11] = {};
    std::uint8_t switchCount[2] = {};
    std::uint8_t keyPad[2] = {};
    std::uint8_t lastCursor[2][11] = {};
    gameCursor cursor[8];  // owned by value (the record keeps eight entry pointers)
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
