#pragma once
// The human-control cursors: eight entries binding a controller (0..7, 8 the
// computer) to a player of a side, and the manager of them.
//
// Other names in use: updateControlModes = assignInputSources;
// cursorOfPlayer = cursorIndexOf + cursorForPlayer; handOver = passCurrentOn
// / takeOver; resetAll = prepareCursors (every cursor's reset: the
// first-cursor reset would hand pad 0 a cursor of side 0 at every restart);
// setPlayerSlot = request (with a type). The player field the cursors write
// is plState::controlKind.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

// One controller's state as the match reads it: the six words of a pad
// record (MatchState::padRecords): pressed, a word cleared with it, held, a
// spare word, the main stick's four amounts (bytes from the lowest: toward
// -x, +x, +y, -y) and the second stick's four.
struct gamePadState {
    std::uint32_t words[6] = {};
};
// One stick of one controller after the dead zone.
struct gameStickState {
    std::uint16_t angle = 0;
    std::uint8_t magnitude = 0;  // 0..8
    std::uint32_t bits = 0;      // one octant pattern or 0
};

// The stick fields a controller writes into the player it drives, kept per
// player number (1..22; 0 the referee) for the current match.
struct gamePlayerStickFields {
    std::uint16_t stickAngle = 0, stick2Angle = 0;
    std::uint8_t stickMagnitude = 0, stick2Magnitude = 0;
    // Frames during which aim A stays off after aim key A was used with the
    // controller's option A (plAimLatch; lowered by the player's timer step).
    std::uint8_t aimLatch = 0;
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
    ~CursorManager() override;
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
    void resetFirstCursor();  // also called resetAll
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
    // The cursor that a request for the player moves, 255 none.
    std::int32_t cursorForPlayer(const Player* player);
    // 0 a pad, 1, 2 the computer: what assignInputSources writes into the
    // player's controlKind (inputSource). Also called updateControlModes.
    std::int32_t controlKind(const Player* player) const;
    void assignInputSources();
    bool isCursorActive(const Player* player) const;
    // The pass's cursor notes: the held player's next player kept as the
    // side's pending switch; the player's cursor entry exists and is idle.
    void notePassSwitch(const Player* player);
    bool isCursorIdle(const Player* player) const;
    bool isFixedCursorPlayer(const Player* player) const;
    bool isHeldByOtherCursor(const Player* player, std::int32_t cursor) const;
    bool isHumanPlayer(const Player* player) const;
    // A person's cursor (controller 0..7) holds the player, any of the eight.
    bool isPlayerLocked(const Player* player) const;
    // ---- switching (per step); the name handOver in use elsewhere is passCurrentOn /
    // takeOver, their setPlayerSlot is request with a type
    void request(Player* player, std::int32_t type);
    void update();
    // Hands each side's free cursors, along the ring from its current one,
    // the players that the restart situation puts first (request types 3,
    // 6, 7 and 8; the target is the ball for 3 and 7, else the player).
    void resortSides(const Player* player, std::int32_t type);
    void passCurrentOn(const Player* player);
    void takeOver(Player* player);
    void reseat();
    void assignAtRestart();
    bool assignToPlayer(std::int32_t number, std::int32_t exclude);
    bool canSwitchAway(const Player* player) const;
    bool isAutoPlayer(const Player* player) const;
    std::int32_t keeperChoice(const Player* keeper, const gameCursor* cursor) const;
    std::int32_t restartExclusion(const Player* player) const;
    // The side's ball-player pair (first, second player number; 255 none),
    // written by the team AI and read by the cursors.
    std::uint8_t* ballPlayerPair(int side);
    // The per-player flag byte of the player's side and line-up place (the
    // switch lock); none for a player without a slot. Every reader and
    // writer of that byte goes through here.
    std::uint8_t* playerFlag(const Player* player);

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
    gamePlayerStickFields playerSticks[kGameSlots];
    std::uint8_t aiBallPairs[2][2] = {{255, 255}, {255, 255}};

protected:
    void takeImage(const std::uint8_t* img) override;

private:
    // One cursor's service of the step; false when a refused network check
    // ends the step.
    bool serveCursor(int index);
    void switchButton(int index, Player* held, float targetX, float targetZ);
};

}  // namespace game

// ---------------------------------------------------------------- controllers
//
// Direction bits of the held and pressed words (angle: 65536 to a turn):
// 0x20 0 (right), 0x30 0x2000, 0x10 0x4000 (up), 0x90 0x6000, 0x80 0x8000
// (left), 0xC0 0xA000, 0x40 0xC000 (down), 0x60 0xE000. 0x100 is the
// modifier, 0x400 the switch button, 0x800 dash, 0x1000..0x8000 pass and
// shoot, 0x10000 the keeper key.

// The camera as the controller code sees it. The camera work installs its
// source with gamePadSetCameraSource; without one the view is type 0 in mode
// 0 looking along +x.
struct gamePadCameraView {
    std::uint8_t viewType = 0;  // 9..11 turned a quarter, 12 behind the player
    std::uint8_t mode = 0;      // the camera manager's mode
    float eye[3] = {};
    float target[3] = {1.0f, 0.0f, 0.0f};
};
using gamePadCameraSource = gamePadCameraView (*)();
void gamePadSetCameraSource(gamePadCameraSource source);
gamePadCameraView gamePadCamera();

gamePlayerStickFields* gamePlayerSticks(const game::Player* player);

// Fills the match's pad records 0..3 from pads 0..3 of the pad layer (record
// 4 and, without a pad layer, every record are left as they are): held and
// newly pressed words from the pad's controls and, when the keyboard is
// attached to the pad, from the keyboard's (mapped buttons 12..15 are the
// digital up, right, down and left: bits 0x10, 0x20, 0x40, 0x80; button n of
// 0..11 gives bit 0x100 << n), and the stick amounts (0..255) of its two
// sticks, y negative upward. A pad that does not answer gives a neutral
// record.
void gamePadRecordsFill();
// Record n of the current match (n above 4, or no match: a neutral record).
gamePadState gamePadRecord(std::uint32_t n);

// The stick tables, refreshed at the start of every match step.
void gamePadSticksUpdate();
// Stick entry n of the main (second = false) or second stick; n of 4 or more
// reads as a zero stick.
gameStickState gamePadStick(std::uint32_t n, bool second);
std::uint32_t padStickBits(std::uint32_t n);
std::uint16_t padStickAngle(std::uint32_t n);
std::uint16_t padStick2Angle(std::uint32_t n);
// The octant bits of an angle; the angle of a bit pattern (0xFFFF when the
// pattern is none of the eight); the quarter-turn rotation of a pattern.
std::uint32_t plAngleToPadBits(std::uint16_t angle);
std::uint16_t plPadDirectionAngle(std::uint32_t bits);
std::uint32_t plPadBitsRotate(std::uint32_t bits);

void plPadToCommands(game::Player* player);
void plPadToCommandsDirect(game::Player* player, std::uint32_t pad);
void plApplyCursorPad(game::Player* player);
std::uint32_t plPadDirForSetPiece(std::uint32_t bits, std::uint32_t pad);
std::uint32_t plPadDirForCamera(std::uint32_t bits, std::uint32_t pad);
std::uint16_t plStickAngleForCamera(std::uint16_t angle, std::uint32_t pad);
void plPadDirBehindView(game::Player* player, std::uint32_t stickBits);
std::uint16_t plInputDirection(const game::Player* player);
// The angle of a command word's direction bits (0xFFFF without one), for
// callers that hold only the word.
std::uint16_t plInputDirection(std::uint32_t commandWord);
std::uint16_t plSteerDirection(const game::Player* player);
std::uint16_t plStickAngle(const game::Player* player);
// The running best magnitude of plStickAimCheck; a caller clears it before
// a search.
extern std::uint8_t plStickAimBest;
bool plStickAimCheck(const game::Player* player, std::uint16_t angle);
bool padModifierCombo(std::uint32_t pad, std::uint32_t mask);
// The restart actions' wait count, raised when a restart's taker has no
// controller while input is held.
void gameRestartWaitRaise();
// 1 + the controller of the cursor that held the fouled player of the
// referee's last foul, 0 none.
std::uint8_t gameRefereeFoulCursor();
// The network hooks of a cursor change: whether this machine may change the
// cursor, the post of a change to the peer, whether this machine drives the
// restart taker. Only asked in a network match.
bool gameNetMayChangeCursor(std::int32_t cursor);
void gameNetPostCursorSync(std::int32_t kind, std::int32_t cursor);
bool gameNetIsLocalTaker();
// Whether the current free kick is taken by two players (the set-piece
// record's two-man modes).
bool gameRestartTwoManFreeKick();
// The restart sequence's values the cursor step reads: the preferred
// number byte of the takers request (255 none), how many times the current
// restart has been set up, the throw-in's receiver (255 none); and the clear
// of the restart wait count once a re-seating gave the taker his cursor.
std::uint8_t gameRestartPreferredNumber();
std::uint8_t gameRestartSetupCount();
std::uint8_t gameThrowInReceiver();
void gameRestartWaitClear();
// The team AI's side records: the side's candidate pair refilled from the
// ball-distance order (the keeper only when asked), the pair itself (two
// player numbers, 255 none), and the per-side flag it sets every step.
void gameAiPickFirstTwoInOrder(int side, int withKeeper);
const std::uint8_t* gameAiCandidatePair(int side);
bool gameAiSideFlag(int side);
// Whether this machine may apply a change the step chose for the cursor
// (asked only in a network match).
bool gameNetMayApplyCursor(std::int32_t cursor);
// Whether the player's motion is one of the motion group C.
bool gamePlayerInMotionGroupC(game::Player* player);
// Whether any cursor holds the player.
bool gameIsCursorPlayer(const game::Player* player);
// Motion channel active and the action none of 17, 20, 70, 79, 255.
bool plIsActiveAction(const game::Player* player);
