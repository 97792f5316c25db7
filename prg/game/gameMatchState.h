#pragma once
// The match-wide records: the match clock (rate and step record), the match
// status block with its timer and the match settings, the manager's phase
// record, the random snapshot, the presentation event register and the AI
// event record. One game::MatchState holds them all; the match owns it and
// resets it whenever a match is built, so nothing of one match reaches the
// next. Match code reaches it through gameMatch() (the current manager's).
#include <array>
#include <cstdint>

#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/gamePlayersDown.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

struct sysRandomState;

namespace game {

// ------------------------------------------------------------ match clock

// The rate and step record: frames per second, the frame factor and the
// 33-entry frames table, the step counters and the stop flags. Save image
// 100 bytes, packed 228 (retry slot 7).
class MatchClock : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 100;
    static constexpr std::uint32_t kPackedSize = 228;

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // Clears the 100 saved bytes and the fields after them, with both
    // end-of-period answers at -1.
    void clear();
    // The rate: fps, the frame factor 60 / fps, the frames table and the
    // ball-step constants; the mode bytes, stop flags and input holds are
    // cleared. fps 0 is taken as 60 (the factor would divide by zero).
    void setRate(std::uint8_t fps);
    // framesTable[n] for n 0..32, larger n converted the same way.
    std::uint32_t frames(std::uint32_t n) const;

    // Save image offsets in comments.
    std::uint8_t fps = 60;              // 0
    float unitsPerFrame = 256.0f;       // 4: fps / 60 x 256
    float clockConstA = 0.0f;           // 8: air-drag divisor of the ball step
    float clockConstB = 0.0f;           // 12: spin-dip divisor
    float clockConstC = 0.0f;           // 16: rolling-friction divisor
    std::uint32_t clockWord5 = 0;       // 20: saved, not named by the match code
    std::int8_t modeByte0 = 0;          // 24
    std::int8_t modeByte1 = 0;          // 25: 7 skips the replay work of a step
    std::uint8_t stopFlag = 0;          // 28: 1 while play may go on and be paused
    std::uint8_t stopFlag2 = 0;         // 29: cleared by the pause handling
    std::uint32_t stepCount2 = 0;       // 32
    std::uint32_t stepCount = 0;        // 36: the AI event pulse compares with it
    std::uint32_t stepPhase = 0;        // 40: stepCount & 3 at every phase step
    std::uint8_t inputHoldA = 0;        // 44: while set, players keep direction bits only
    std::uint8_t inputHoldB = 0;        // 45
    std::uint8_t endFlag = 0;           // 46: the run ends after this frame
    std::uint8_t stepsThisFrame = 0;    // 47
    std::uint8_t clockByte48 = 0;       // 48: saved, not named by the match code
    std::uint8_t clockByte49 = 0;       // 49
    std::uint8_t fpsCopy = 60;          // 50
    float frameFactor = 1.0f;           // 52: 60 / fps (also gameFrameFactor)
    std::uint8_t framesTable[33] = {};  // 56..88
    std::uint8_t pauseFlag = 0;         // 89
    // The two words after the table are the end-of-period answers; the
    // countdowns and the double-step flag follow outside the saved image
    // (initialisation clears the saved bytes and then sets these apart).
    std::int32_t gameEndOfPeriodAnswer[2] = {-1, -1};  // 92, 96
    std::int32_t noticeCountdown = 0;
    std::int32_t restartCountdown = 0;
    std::uint8_t doubleStep = 0;  // every match step of a frame runs twice

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The frame rate of the environment's display mode and divider.
std::uint8_t gameEnvironmentFrameRate();

// ------------------------------------------------------------ match timer

class MatchTimer : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 20;
    static constexpr std::uint32_t kPackedSize = 28;

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // Period frames and remaining frames of the period, two seconds of added
    // time, the start minute and the factor 90 / L; the period index is kept.
    void start(std::uint8_t matchLength, std::int8_t period);
    // One frame; 1 once the period (with its added time) is over.
    int tick();
    void addStoppageTime(std::uint8_t weight, std::uint8_t matchLength);
    std::uint32_t elapsed() const;
    std::uint32_t minute(bool extraTime) const;
    std::int8_t clockReading(std::uint8_t* minutes, std::uint8_t* seconds) const;
    std::uint8_t minuteByte(bool extraTime) const;
    void clear();

    std::int8_t period = 0;            // 0, 1 the halves; 2, 3 extra time
    std::uint8_t periodPad[3] = {};    // copied with the image, not packed
    std::uint32_t remainingFrames = 0; // 4
    std::int16_t addedFrames = 0;      // 8
    std::uint8_t stopped = 0;          // 10
    std::uint8_t startMinute = 0;      // 11
    std::uint32_t periodFrames = 0;    // 12
    float factor = 1.0f;               // 16: game minutes per real minute

protected:
    void takeImage(const std::uint8_t* image) override;
};

// Pure helpers of the clock (fps of the current match clock).
std::uint8_t gamePeriodStartMinute(std::int32_t period);
std::uint32_t gamePeriodFrames(std::uint8_t matchLength, std::int32_t period);
std::uint32_t gameFramesPerGameMinute(std::int32_t period, std::uint8_t matchLength);
std::uint32_t gameMatchTimeFrames(std::int32_t period, std::uint8_t matchLength, std::uint32_t remaining);

// ------------------------------------------------------------ settings

// The match settings record (14 words; the manager record saves it). The
// field names are those the match code reads; the others keep their place.
struct MatchSettings {
    static constexpr std::uint32_t kSize = 56;
    std::uint32_t kind = 2;            // 0: its first byte is set to 1 by a status reset
    std::uint8_t matchLength = 10;     // 4: minutes of a match
    std::uint8_t byte5 = 3, byte6 = 5, byte7 = 1, byte8 = 1;
    std::uint32_t word12 = 0, word16 = 0;
    std::uint8_t byte20 = 2, byte21 = 2, byte22 = 0, byte23 = 0, byte24 = 1, byte25 = 0;
    // The 32-bit setting the timer reads: non-zero, periods beyond 3 show 120.
    std::uint32_t extraTime = 0;       // 28
    // The extra-step mode word: 1 runs a further match step a frame.
    std::uint32_t extraStepMode = 0;   // 32
    std::uint32_t word36 = 0;
    std::uint8_t bytes40[8] = {8, 0, 0, 0, 4, 0, 100, 100};  // 40..47; 44 the handicap byte
    std::uint16_t word48 = 0xFFFF;     // 48
    std::uint8_t tail[6] = {};         // 50..55

    void preset() { *this = MatchSettings{}; }
    void save(std::uint8_t* dst) const;  // 56 bytes
    void take(const std::uint8_t* src);
};

// ------------------------------------------------------------ match status

// Where the match status keeps the set-up it was given. Not part of the
// status's saved block: a retry replays a match under the same set-up.
struct MatchSetupArea {
    std::uint8_t head[36] = {};
    std::uint32_t words[3] = {};
    std::uint8_t padBlocks[4][36] = {};
    // 2 when neither of the last two controller bytes is free, 1 when both
    // are, 3 when one of them is.
    std::uint8_t cursorMode = 0;
};

// The match situation data block (1,884 bytes, retry slot 8, packed 2,740)
// with the match timer (slot 9) and the match settings. Bytes with a fixed
// role have named accessors at their offsets; the block is saved whole.
class MatchStatus : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 1884;
    static constexpr std::uint32_t kPackedSize = 2740;
    // Offsets with a fixed role.
    static constexpr std::uint32_t kKickOffSide = 10;
    static constexpr std::uint32_t kHolderSlot = 17;
    static constexpr std::uint32_t kFirstSlotActor = 18;  // the actor id of slot 1, stored by the pre-match entry
    static constexpr std::uint32_t kPrevHolderSlot = 16;  // cleared at the start; the step copies the holder here
    static constexpr std::uint32_t kOutAiPlayers = 95;  // two actor ids
    static constexpr std::uint32_t kKeeperHolds = 263;
    static constexpr std::uint32_t kAnimeArchive = 1244;
    static constexpr std::uint32_t kPlayCounter = 1832;  // float
    static constexpr std::uint32_t kStoppageActive = 1836;
    static constexpr std::uint32_t kStoppageReason = 1837;
    static constexpr std::uint32_t kPeriodResultCode = 1848;
    static constexpr std::uint32_t kRestartTakers = 1872;  // two actor ids
    static constexpr std::uint32_t kPushedOff = 1880;
    static constexpr std::uint32_t kFocusActor = 1881;

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // Registers slot 8; start values of the block; period 0, kick-off side 0;
    // the first byte of the settings := 1.
    void reset();
    // Period 0 -> 1 (kick-off side 1), 1 -> 2 (0), 2 -> 3 (1); 3 stays.
    void nextPeriod();
    void clearBlock() { data.fill(0); }
    void setEventActor(std::uint8_t side);
    void setEventActors(std::uint8_t* requestFlags);

    std::uint8_t byte(std::uint32_t at) const { return at < kSize ? data[at] : 0; }
    void setByte(std::uint32_t at, std::uint8_t v)
    {
        if (at < kSize)
            data[at] = v;
    }
    float playCounter() const { return gameLeFloat(&data[kPlayCounter]); }
    void setPlayCounter(float v) { gamePutLeFloat(&data[kPlayCounter], v); }

    std::array<std::uint8_t, kSize> data{};
    MatchTimer timer;
    MatchSettings settings;
    MatchSetupArea setup;
    // The two-entry event actor table and the presentation-changed flag (read
    // by the cut-scenes).
    std::uint8_t eventActors[2] = {0xFF, 0xFF};
    std::uint8_t presentationChanged = 0;
    // The cursor slots the menus leave for each side (first for a period the
    // side kicks off, second otherwise) and the slot the current cursor
    // held; 255 none. Read when a side's human cursor is seated.
    std::uint8_t preferredCursorSlots[2][2] = {{0xFF, 0xFF}, {0xFF, 0xFF}};
    std::uint8_t currentCursorSlot = 0xFF;
    // The spot being chosen while the person places the ball (x, spare, z,
    // spare); the camera's spot view reads it too.
    float spotPoint[4] = {};

protected:
    void takeImage(const std::uint8_t* image) override;
};

// ------------------------------------------------------------ phase record

// The manager's six state bytes as a snapshot record (slot 6): topState,
// phase, subPhase and phaseWork[3]. Packed 1636 bytes of which 24 written.
class PhaseRecord : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 6;
    static constexpr std::uint32_t kPackedSize = 1636;
    explicit PhaseRecord(std::uint8_t* bytes) : bytes_(bytes) {}

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

protected:
    void takeImage(const std::uint8_t* image) override;

private:
    std::uint8_t* bytes_;  // the manager's six bytes
};

// ------------------------------------------------------------ random snapshot

// The states of the program's generator and of the second generator (slot
// 10). While it exists the match random draws numbers; without it every draw
// is 0. Save 5000 bytes, packed 5024.
class RandomSnapshot : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 5000;
    static constexpr std::uint32_t kPackedSize = 5024;
    static constexpr std::uint32_t kStateBytes = 2500;
    RandomSnapshot(sysRandomState* first, sysRandomState* second) : generators{first, second} {}

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    // Tolerant, where the original copied the whole size whatever n (and so
    // read past a short image); a generator state whose index is out of range
    // is damaged and refused, leaving that generator as it was.
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    void registerSlot() { gameRetryRegister(this, 10); }
    sysRandomState* generators[2];

protected:
    void takeImage(const std::uint8_t* image) override;
};

// ------------------------------------------------------------ event register

// The situation note a poster fills.
struct gameSituationNote {
    std::uint32_t code = 48;  // kind 0..47, 48 nothing to note
    std::uint32_t value1 = 13;
    std::uint32_t value2 = 6;
    std::uint8_t firstId = 0xFF;
    std::uint8_t secondId = 0xFF;
};
void gameSituationNoteInit(gameSituationNote* note);
// Category 0..9 of a kind 0..46 (kinds above go to 7, as "every other").
int gameEventCategory(std::uint32_t kind);

// The presentation event register (slot 376): the pending kinds and, per
// category, the players and values of the last note. Save 48, packed 168.
class EventRegister : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 48;
    static constexpr std::uint32_t kPackedSize = 168;

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    // The current match's register (null without a match).
    static EventRegister* instance();
    std::uint32_t post(const gameSituationNote& note);
    void clear();

    std::uint32_t mask[2] = {0, 0};  // kinds 0-31, kinds 32-47
    std::uint8_t firstNumbers[10] = {};
    std::uint8_t secondNumbers[10] = {};
    std::uint8_t values1[10] = {};
    std::uint8_t values2[10] = {};

protected:
    void takeImage(const std::uint8_t* image) override;
};

void gameEventStoreValues(const gameSituationNote& note);
bool gameEventMaskTest(std::uint32_t kind);
bool gameEventMaskOthers(std::uint32_t kind);
void gameEventMaskClear(std::uint32_t kind);
void gameEventMaskClearAll();
std::uint8_t gameCategoryValueA(std::uint32_t kind);  // second player number
std::uint8_t gameCategoryValueB(std::uint32_t kind);  // first player number
std::uint8_t gameCategoryValueC(std::uint32_t kind);  // value 1
std::uint8_t gameCategoryValueD(std::uint32_t kind);  // value 2
std::uint8_t gameEventNearestMate(const gameSituationNote& note);
std::uint8_t gameGetPeriodResultCode();
void gameSetPeriodResultCode(std::uint8_t kind);

// ------------------------------------------------------------ AI event record

// Per-step AI pulses: bit 0 set while stepCount equals `stepNumber` and
// `armed`; a request raised with bit 1 shows as bit 2 for exactly one step.
// The ball's kick fields live here too (also called the kick record).
struct AiEventRecord {
    std::uint32_t flags = 0;
    std::uint32_t armed = 0;
    std::uint32_t stepNumber = 0;
    std::int32_t ballBounceCount = 0;  // bounces since the last kick
    std::int32_t ballBouncedFlag = 0;  // set by a bounce, cleared by the ball update
    std::uint8_t lastKickerSlot = 0;
    float lastKickerPos[3] = {};
    std::uint16_t lastKickerFacing = 0;
    std::int32_t kickCountdown = 0;
    void pulse(std::uint32_t stepCount);
};

// ------------------------------------------------------------ match state

// Everything match-wide, owned by the match and reset when it is built.
struct MatchState {
    MatchClock clock;
    MatchStatus status;
    EventRegister events;
    AiEventRecord aiEvents;
    // The selection bytes: a current pair, a previous pair, a single byte
    // (none id after a reset) and a sixth byte (0). Elsewhere they are called
    // the three player-id bytes or the two controlled players' ids.
    std::uint8_t selectionCurrent[2] = {0xFF, 0xFF};
    std::uint8_t selectionPrevious[2] = {0xFF, 0xFF};
    std::uint8_t selectionSingle = 0xFF;
    std::uint8_t selectionSixth = 0;
    std::uint8_t event17Selection = 0xFF;
    // Pause requests per side: -1 none, else the asking cursor.
    std::int8_t pauseRequests[2] = {-1, -1};
    // The restart type and kind (gameRestartType, gameRestartKind) and the
    // clock-running byte of the match start.
    std::uint8_t restartType = 0;
    std::uint8_t restartKind = 7;
    std::uint8_t clockRunning = 0;
    // The slot a free-kick restart waits on (gameRestartWaitSlot): while it
    // names someone, play counts as on for the players; 255 none.
    std::uint8_t restartWaitSlot = 255;
    // The six match-wide words of the restart code, cleared by the set-up.
    std::uint32_t restartWords[6] = {};
    // The restart code's request byte (type 16 waits while it is taken) and
    // its two selection bytes (type 17), its restart-requested byte.
    std::uint8_t restartRequestByte = 0xFF;
    std::uint8_t restartSelection[2] = {0xFF, 0xFF};
    std::uint8_t restartRequested = 0;
    // The match event being shown: its player (actor number, 255 none), its
    // state byte and its event word (stamped into the highlight requests).
    std::uint8_t eventPlayerId = 0xFF;
    std::uint8_t eventStateByte = 0;
    std::uint32_t eventWord = 0;
    // The C library draw stored by the set-up (gameCrtRand).
    std::int32_t crtRandValue = 0;
    // The 23-entry actor positions table.
    float actorPositions[kGameSlots][3] = {};
    // The short-side marker and side of the period end.
    std::uint8_t shortSideMarker = 0;
    std::uint8_t shortSide = 0;
    std::uint8_t lineUpChanged = 0;
    // What the screens have been told of each side's changes: the
    // substitutions announced and their high-water mark, and the side's
    // change byte (1 or 2 when its team data changed and is to be shown).
    std::uint8_t announcedSubs[2] = {0, 0};
    std::uint8_t announcedSubsHigh[2] = {0, 0};
    std::uint8_t teamChange[2] = {0, 0};
    // The tactics change to announce: a flag and the three bytes shown.
    std::uint8_t tacticsChange[4] = {};
    std::uint8_t sideOptions[2] = {0, 0};  // bit 0: side controlled by the computer
    std::uint32_t matchCount = 0;           // matches built in this process

    // ---- the ball's match-wide touch records
    // The player who took the ball, at his feet. Also called
    // gameBallHolderId, plBallHolderId, gameBallTakerId.
    std::uint8_t ballHolderId = 0xFF;
    // The player in possession. Also called gameBallPossessorId,
    // gameBallControlId, gamePossessionId, and gameBallHolderId where the
    // team AI and keeper code mean possession. Code uses only these two names.
    std::uint8_t ballControllerId = 0xFF;
    // Non-zero: nobody gets up early from a fall (plRecoverLock).
    std::uint8_t recoverLock = 0;
    std::uint8_t gameToucherLog[10] = {};       // entry 0: gameBallHolderSlot, entry 1: gameEventSecondSlot
    std::int32_t gameToucherFrames[10] = {};    // entry 0: gameBallTouchAge
    // The ball's repeat-touch counter: cleared when a new player touches the
    // ball, raised by his side's foot contacts and by dribble pushes.
    std::uint8_t repeatTouchCount = 0;
    // gameHolderTouchCount: the touches of the ball by the player they name
    // (1 when he takes it, raised by each further touch of his), kept apart
    // from the repeat-touch counter, which a reception clears and the holder's
    // own running touches leave alone.
    std::uint8_t holderTouchCount = 0;
    std::uint8_t holderTouchId = 0xFF;
    std::uint8_t gameSideLostBall[2] = {};      // sideDefending, gameKeeperCatchFlags
    std::int32_t ballLandingPoint[2] = {32767, 0};  // x 32767: none (gameBallLandX)
    std::int32_t kickTarget[2] = {0x7FFF, 0x7FFF};  // gameKickTargetX/Z, gamePassTarget
    // The point the pass in flight aims at (gamePassTargetX/Z), left by
    // the pass's speed search.
    std::int32_t passTarget[2] = {0, 0};
    // gameRunCheckMode: 4 switches off the offside correction of the run
    // after a pass, and the off-ball move decision then leaves a side
    // without a lead player alone. Nothing in the match sets it yet.
    std::uint8_t runCheckMode = 0;
    // The steering word the pad step leaves for the handlers. Also called
    // the current-stick global, gameStickDir, gameForcedPadDir, and the
    // "pad-direction word", which is this same word.
    std::uint32_t plSteerOverride = 0;
    // The motion contact point (plContactPoint, gameContactPoint).
    float gameMotionContactPoint[3] = {};
    // Per side the kick power gauge the match screens show (0..1), written
    // while a person's player charges a kick.
    float kickGauge[2] = {0.0f, 0.0f};
    std::uint8_t gameReplayBallFlag = 0;
    std::uint8_t gameReplayPlayerFlag = 0;

    // The match's controller table: five records of six words (the pad
    // records also called gamePadRecords).
    std::uint32_t padRecords[5][6] = {};

    // ---- the match start's bytes and the three stoppage person records,
    // which every period start resets.
    struct StartRecords {
        std::uint8_t addedTimeAnnounced = 0;  // once per period
        // The look mode byte: 0 the players watch the ball, 1 or 3 the squad
        // players choose their own look.
        std::uint8_t lookMode = 0;
        std::uint8_t cutSceneRequest = 0;
        // The rate record's changes-left byte: a side may still change.
        std::uint8_t changesLeft = 0;
        // The restart record's hold byte: while set, players out of the
        // line-up keep their action in open play.
        std::uint8_t restartHold = 0;
        struct {
            std::uint8_t present = 0;
            std::uint8_t id = 0xFF;
        } card;
        struct {
            std::uint8_t flag = 0;
            std::uint8_t id = 0xFF;
        } second;
        struct {
            std::uint8_t flag = 0;
            std::int16_t values[2] = {0, 0};
            std::uint8_t ids[2] = {0xFF, 0xFF};
        } third;
    } start;
    // ---- the referee's stoppage values: the spot where play stopped (foul,
    // offside or where the ball left the field; gameStoppageFoulSpot), where
    // the ball left it (gameOutKind, 0 in play) and the restart wait count
    // (gameRestartWait) the offside sets.
    float stoppageSpot[3] = {};
    // The match's stored shot vector: cleared by each restart's set-up and
    // at each shot of the highlight show. Nothing stores a shot in it.
    float storedShot[3] = {};
    std::uint8_t outKind = 0;
    std::uint32_t restartWait = 0;
    // While set, outfield players hold their ball play (gameOutfieldHoldFlag).
    std::uint8_t outfieldHold = 0;
    // While set, every free runner, not only one a cursor holds, leaves his
    // run when he becomes the ball holder. Clear in a normal match.
    std::uint8_t freeRunAllPlayers = 0;
    // The officials show (1) or are hidden (0) when the referee is placed
    // for a restart. The cut-scenes that hide the officials are its only
    // writers, so in a match without them it stays 1.
    std::uint8_t refereeVisible = 1;
    // Set while a cut-scene drives the players; the slides neither start a
    // search nor touch the ball then. The cut-scenes are its only writers,
    // so in open play it stays 0.
    std::uint8_t cutSceneFlag = 0;
    // Per side: while set, that side's players do not stumble over a
    // goalkeeper who comes out at their feet. Nothing in the contact work
    // sets it yet, so both stay 0 and the stumble goes by the rest of its
    // test.
    std::uint8_t sideStumbleFlag[2] = {0, 0};
    // ---- what the cut-scene hooks read of the match rules. No match rule
    // sets any of the first five; each keeps its start value.
    // While set, no cut-scene takes a player over.
    std::uint8_t sceneBlock = 0;
    // The player (actor id) the cursor block keeps out of the cut-scenes;
    // the none id when it holds nobody.
    std::uint8_t cursorBlockId = 0xFF;
    // The situation byte of the present stoppage: 8 keeps everyone out of
    // the goal-side test, 15 everyone but the restart taker.
    std::uint8_t situationByte = 0;
    // Whether the restart after a goal asks for the ball at rest on the
    // spot rather than in the restarting goalkeeper's hands (honoured in
    // match types above 1).
    std::uint8_t restartBallAtRest = 0;
    // Per side, whether the side's standing favours it; it lifts the mood
    // of a side whose score is level.
    std::uint8_t sideStanding[2] = {0, 0};
    // The team AI's eight scene mask bits, all set when the time-up scene
    // takes every player over. Nothing in the team AI reads them (the
    // players' behaviour 55 is what holds them); they stay set to the end.
    std::uint8_t teamAiMask = 0;
    // What the stoppage note hooks read beyond the restart's own values. No
    // match rule sets any of these; each keeps its start value, so the hooks
    // that need one set answer no.
    // The stoppage's second and third hold flags.
    std::uint8_t secondHold = 0;
    std::uint8_t thirdHold = 0;
    // The foul rules' two flags: the foul's note needs F set and S clear.
    std::uint8_t foulFlagF = 0;
    std::uint8_t foulFlagS = 0;
    // Per slot, the player's pairing byte and his flag byte (the hooks look
    // for pairing 4 and flag 1).
    std::uint8_t playerPairing[kGameSlots] = {};
    std::uint8_t playerFlag[kGameSlots] = {};

    // ---- the player AI's decision record: one per match, reset with it.
    // The AI memory object is not here: it outlives matches in the options
    // record and is loaded into each new match by the run start.
    gameAiDecision aiDecision;
    // The team AI frame's own match-wide values.
    gameAiFrameGlobals aiFrame;
    // Each side's five signed strength values (gameTeamStrength); the AI
    // compares their sums between the sides.
    std::int8_t teamStrength[2][5] = {};

    // ---- what decides the match besides the score: a shoot-out when
    // drawn after the last period, a result forced by a side leaving the
    // match, and each side's shoot-out goals.
    struct ResultSettings {
        std::uint8_t penaltiesEnabled = 0;  // gamePenaltiesEnabled
        std::uint8_t forcedResult = 0;      // gameForcedResult
        std::uint8_t forcedLoser = 0;       // gameForcedLoser
        std::int16_t shootOutGoals[2] = {0, 0};
    } result;
    // ---- injuries and players down: the notice, the player who stays
    // down and the injured player to be replaced.
    gameInjuryRecords injuries;
    // What the match records read of the match: the special-mode byte
    // (non-zero: nothing is recorded) and the goal of the present stoppage
    // (scorer and second player as match actor numbers, 255 none).
    std::uint8_t specialMode = 0;
    std::uint8_t goalScorer = 0xFF;
    std::uint8_t goalSecond = 0xFF;
    std::uint8_t ownGoalFlag = 0;
    // The phase frame counter: frames since the match entered its present
    // phase. The phase step clears it when the phase has changed and counts
    // it after each step of an unchanged phase; only the shoot-out (phase 1)
    // counts and clears it in its own steps. The stoppage's note hooks read
    // it for their moment of the wait, the shoot-out's scenes for theirs.
    // `phaseFramesOf` is the phase it counts for (255 before the first).
    std::uint32_t phaseFrames = 0;
    std::uint8_t phaseFramesOf = 0xFF;
    // The stoppage and restart values (the dead-ball sequence, the restart
    // sequence and the restart state record).
    RestartFlow restart;
    // The penalty shoot-out's state (retry slot 408).
    ShootoutState shootout;

    // Everything back to the state of a new match (the match counter stays
    // with the caller).
    void reset();

    // A player plays the ball (any kick or touch) or takes it at his feet.
    void noteBallTouch(std::uint8_t playerId);
    void noteBallTake(std::uint8_t playerId);
    // The touches of the ball by its current holder since he took it; 0 when
    // nobody holds it or another player touched it last.
    std::uint8_t holderTouches() const;
};

// The current match's state (null without a match): the current manager's,
// set and cleared with it. Inline: the match asks for it at every turn.
inline MatchState* gCurrentMatchState = nullptr;
inline MatchState* gameMatch() { return gCurrentMatchState; }
// Frames per second and frame factor of the current match (60 and 1.0
// without a match).
std::uint8_t gameFps();
float gameFrameFactor();

}  // namespace game
