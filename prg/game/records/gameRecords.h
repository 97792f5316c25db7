#pragma once
// The match records' event sources: seven signals polled once per match
// frame, the log writers that turn what they report into event log records,
// the kick tracker and the set-up that registers every listener once.
#include <cstdint>

#include "prg/game/gameEventLog.h"

namespace game {
class Manager;
}

extern gameEventSignal gameClockSignal;     // (mark type 1..3, gameClockMarkData)
extern gameEventSignal gameSquadSignal;     // (side, gameSquadChangeList)
extern gameEventSignal gameFormationSignal; // (change type 1..4, gameFormationData)
extern gameEventSignal gameRefereeSignal;   // (referee type, gameRefereeEventRecord)
extern gameEventSignal gamePlaySignal;      // (play type 1..17, gamePlayEventRecord)
extern gameEventSignal gameHolderSignal;    // (1, gameHolderData)
extern gameEventSignal gameSweepSignal;     // (check type, gameSweepData)

// {mark, period, quarter, 0}; a mark above 127 closes its period.
struct gameClockMarkData {
    std::uint8_t bytes[4] = {};
};
struct gameSquadChangeList {
    std::uint8_t values[11] = {};
    std::uint8_t numbers[11] = {};
    std::int32_t count = 0;
};
struct gameFormationData {
    std::uint8_t side = 0;
    std::uint8_t lineUp[11] = {}; // player number bits 0-4, role class bits 5-6
    std::int32_t x = 0, z = 0;    // the side's reference point
};
// Four 32-bit words; byte 0..3 of w0 name players, the floats sit where
// the type puts them (types 4 and 8 keep a float in w0).
struct gameRefereeEventRecord {
    std::uint8_t bytes[16] = {};
    float word(int i) const; // w0..w3 read as floats
    void setWord(int i, float v);
};
struct gamePlayEventRecord {
    float x = 0.0f, z = 0.0f;
    std::int32_t situation = 0;        // 1..5
    std::int32_t shotResult = 0;       // 1..6
    std::int32_t passResult = 0;       // 1..4
    std::int32_t challengeOutcome = 0;
    std::uint8_t dribbleFlags = 0;     // byte 24
    std::uint8_t restartValue = 0;     // byte 25
    std::uint8_t further = 0;          // byte 26
    std::uint8_t player = 255;         // byte 27: event log player byte
    std::uint8_t value = 0;            // byte 28
    std::uint8_t kickSubKind = 0;      // byte 29
    std::uint8_t flagA = 0;            // byte 30: shots on target
    std::uint8_t flagB = 0;            // byte 31
};
struct gameHolderData {
    std::uint8_t player = 255; // event log player byte of the holder
    std::uint8_t flag = 0;
    std::int16_t x = 0, z = 0;
};
struct gameSweepData {
    std::uint8_t actor = 255;
    std::int16_t x = 0, z = 0;
};

// The match's ball-touch list as the play check and the referee check read
// it: newest first; a flag word tells of a new entry (bit 0) or a clear
// (bit 2). The match fills it.
struct gameBallTouchEntry {
    std::uint32_t type = 0;     // 0 empty
    std::uint8_t toucher = 255; // match actor number
    std::uint8_t flagBits = 0;  // 0x18: counts only for some kinds
    float x = 0.0f, z = 0.0f;
    std::uint32_t frame = 0;
    std::uint32_t kickKind = 0; // type 3: kick kind; type 11: value byte
    std::uint8_t touchKind = 0; // type 1
    std::uint8_t flag = 0;      // bit 0 on target
    float playDistanceSq = 0.0f;
    // The restart kind of the free kick or corner this kick takes (1, 3 or
    // 5); 0 for every other contact.
    std::uint8_t restartKind = 0;
};
struct gameBallTouchList {
    static constexpr int kEntries = 20;
    gameBallTouchEntry entries[kEntries];
    std::uint32_t flags = 0;
    // The newest entry while the kick that pushed it may still be given its
    // kind in the same step: the kicker, the step, and the flag word before
    // the push (open = 0 when no such kick).
    std::uint8_t open = 0;
    std::uint8_t openToucher = 0;
    std::uint32_t openFrame = 0;
    std::uint32_t openFlags = 0;
    // Set once the kick that takes the present stoppage's free kick or
    // corner is listed; cleared when play stops again.
    std::uint8_t setPieceTaken = 0;
};
// The current match's list (a process-wide empty one without a match).
gameBallTouchList* gameBallTouches();
// A player's contact with the ball as the ball records it: his match actor
// number, the ball's touch kind, the restart kind of the match at that
// moment, where the ball was and the match step. A shot (touch kind 4) or
// the penalty taker's kick (9) becomes a type-3 entry, kick kind 8 while a
// penalty or shoot-out kick is being taken; any other contact a type-1
// entry with the touch kind. A contact equal to the newest entry (same
// player, type and kind) adds nothing; else it is pushed newest first and
// the new-entry bit is set.
void gameBallTouchRecord(std::uint8_t toucher, std::uint16_t touchKind, std::uint8_t restartKind, float x, float z,
                         std::uint32_t frame);
// A kick by a player: recorded as his contact of touch kind 0. The kind the
// kick's handler then gives the ball in the same step replaces it; when the
// kick turns out to repeat the player's previous entry (a dribble's push
// after his first touch) the list is as it was before the kick.
void gameBallTouchKick(std::uint8_t toucher, std::uint8_t restartKind, float x, float z, std::uint32_t frame);
// The touch kind under which a goalkeeper's catch travels: no touch of the
// ball uses it. Recorded through gameBallTouchRecord (so that a LAN match
// carries it like any contact), it becomes a type-5 entry, the ball held
// in his hands, which the play check reports as a catch (play event 9).
constexpr std::uint16_t kBallTouchCatch = 255;
// A goalkeeper took the ball into his hands.
void gameBallTouchCatch(std::uint8_t toucher, std::uint8_t restartKind, float x, float z, std::uint32_t frame);

// The records' module state, kept for the records snapshot.
struct gameRecordState {
    std::uint8_t specialPrev = 1, special = 1;
    std::uint32_t registered = 0; // one bit per listener group
    struct {
        std::uint32_t frames = 0;
        gameClockMarkData last;
        std::uint32_t next = 0; // index in the mark table
    } clock;
    struct {
        std::int32_t countdown = 0;
        std::uint8_t lineUp[11] = {};
        std::int32_t x = 0, z = 0;
    } formation[2];
    struct {
        std::uint16_t holdCount = 0;
        std::uint8_t holdSide = 255;
        std::uint8_t lastType = 0;
        std::uint8_t lastPlayer = 255;
        std::uint32_t lastFrame = 0;
    } play;
    std::uint8_t sweepSlot = 0; // 1..22
    std::uint32_t holderWord = 0xFF00u;
    struct {
        std::uint8_t pending = 0;
        std::int32_t entry = 0;
        float x = 0.0f, z = 0.0f;
        std::uint32_t frame = 0;
        std::uint8_t player = 255;
        std::uint8_t kind = 0;
    } kick;
    // The referee check: the stoppage flag of the previous frame and the
    // newest touch of each side.
    std::uint8_t refereeStopped = 0;
    gameBallTouchEntry lastTouch[2];
    // The match the records were set up for.
    const game::Manager* match = nullptr;
    std::uint32_t matchCount = 0;
};
gameRecordState& gameRecords();

// The 124 clock marks: minutes with the four period-closing marks.
extern const std::uint8_t gameClockMarkTable[124];
std::uint8_t gameClockMarkPeriod(std::uint8_t quarter);

void gameRecordSetup(game::Manager* m);
void gameRecordRegisterListeners();
// Fires the marks from the next one up to `mark` (none when it is not
// found further on in the table).
void gameRecordFireClock(std::uint8_t mark);
// The line-up bytes and reference point of a side now.
gameFormationData gameRecordFormationOf(game::Manager* m, int side);
// Compares a side with its stored state and fires the formation signal.
void gameRecordCompareFormation(const gameFormationData& now);
// The checks of one frame.
void gameRecordClockCheck(game::Manager* m);
void gameRecordFormationCheck(game::Manager* m);
void gameRecordPlayCheck(game::Manager* m);
void gameRecordSweepStep(game::Manager* m);
// The match's checks that feed the holder, sweep and referee signals.
void gameHolderCheck(game::Manager* m);
std::int32_t gameSweepCheck(game::Manager* m, std::uint8_t slot, gameSweepData* out);
void gameRefereeCheck(game::Manager* m);
// The records of a stoppage's flags, fired on the referee signal: the foul
// of a foul stoppage (type 2), then the cards of every player the flags
// name (type 3). Run once per stoppage by the check.
void gameRefereeFireFlagRecords(game::Manager* m);
// Types and fills a play event from the newest ball-touch entry; 0 none.
std::int32_t gamePlayEventBuild(gamePlayEventRecord* out, const gameBallTouchEntry* newest);
// The period-wise sign that turns z into a side's attacking frame.
int gameRecordAttackSign(int side);
// The period byte of the last clock mark.
std::uint8_t gameRecordPeriod();
