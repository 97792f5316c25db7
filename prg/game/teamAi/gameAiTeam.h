#pragma once
// The team AI work record of a side (held in the manager's teamWork[2]),
// its tactic entries and player orders, and the one AI memory object.
//
// Names are those of the team tactics; where the snapshot tables call a
// field otherwise, that name follows in brackets. Offsets are those of the
// record's raw image (its data after the snapshot interface, 3,148 bytes);
// the packed image gives every field a 4-byte big-endian cell (18,616
// bytes). Padding bytes are neither saved, packed nor restored.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

// A tactic entry: 72 raw bytes, packed 736. The tail after `subKind` is
// kept as its raw bytes: its fields depend on `type`, and so does its
// packed region.
struct gameAiTacticEntry {
    static constexpr std::uint32_t kSize = 72;
    static constexpr std::uint32_t kPackedSize = 736;
    std::int32_t type = 0;         //  0
    float startX = 0.0f;           //  4
    float startZ = 0.0f;           //  8
    std::uint8_t ownerSlot = 0;    // 12
    std::uint8_t level = 0;        // 13
    std::uint16_t startFacing = 0; // 14
    std::int32_t timer = 0;        // 16 the countdown the ageing lowers
    std::int32_t age = 0;          // 20
    std::uint8_t costSnapshot[8] = {};  // 24
    std::uint8_t spare[8] = {};    // 32
    std::int32_t subKind = 0;      // 40
    std::uint8_t tail[28] = {};    // 44..71 by type
};

// A per-player order: 68 raw bytes, packed 372. Its tail (raw 44..67) holds
// the kind's own parameters and is packed by the order's code (1..18).
struct gameAiPlayerOrder {
    static constexpr std::uint32_t kSize = 68;
    static constexpr std::uint32_t kPackedSize = 372;
    std::int32_t code = 0;         //  0 0 free; the packed tables call it type
    std::int32_t age = 0;          //  4
    std::int32_t countdown = 0;    //  8
    float startX = 0.0f;           // 12
    float startZ = 0.0f;           // 16
    std::uint8_t slot = 0;         // 20
    std::uint8_t level = 0;        // 21
    std::uint8_t params[19] = {};  // 22..40
    std::uint8_t tail[24] = {};    // 44..67 by kind
};

// Ten pair records of the team record: 12 raw bytes (two padding bytes
// after the pair of bytes), 16 packed.
struct gameAiPairRecord {
    std::uint8_t a = 0, b = 0;
    float x = 0.0f, z = 0.0f;
};

struct gameAiTeam : public snapshotBase {
    static constexpr std::uint32_t kSize = 3148;
    static constexpr std::uint32_t kPackedSize = 18616;
    static constexpr std::uint32_t kTacticsAt = 916;     // raw; packed 3028
    static constexpr std::uint32_t kOrdersAt = 1636;     // raw; packed 10388

    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    // A short image restores what it covers; the rest stays as it was.
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    // Every data field to zero; the recorder slot stays.
    void reset();

    std::uint16_t setPieceGroupCount = 0;  //   0
    std::uint16_t advanceTimer = 0;        //   2
    std::uint8_t roleSlot20 = 0;     //   4 (holdingMidSlot)
    std::uint8_t roleSlot53 = 0;     //   5 (deepSupportSlot)
    std::uint8_t roleSlot22 = 0;     //   6 (overlapSlot22)
    std::uint8_t roleSlot28 = 0;     //   7 (overlapSlot28)
    std::uint8_t roleSlot23 = 0;     //   8 (overlapSlot23)
    std::uint8_t roleSlot51 = 0;     //   9 (presserSlot)
    std::uint8_t roleSlot52 = 0;     //  10 (goalCoverSlot)
    std::uint8_t roleSlot16 = 0;     //  11 (pairRunnerSlot)
    std::uint8_t roleSlot16Next = 0; //  12
    std::uint8_t roleSlot13 = 0;     //  13 (boxRunnerSlot)
    std::uint8_t roleSlot31 = 0;     //  14 (supportSlot31)
    std::uint8_t lastPossession = 0; //  15 (lastDefending)
    std::uint8_t cornerPick1 = 0;    //  16
    std::uint8_t cornerPick2 = 0;    //  17
    std::uint8_t roleCooldownA = 0;  //  18 (pressureCount)
    std::uint8_t roleCooldownB = 0;  //  19 (runCooldown)
    std::uint8_t roleSlot19 = 0;     //  20 (lateRunnerSlot)
    std::uint8_t roleSlot45 = 0;     //  21 (looseBallSlot)
    // 22: the team tactics name these flags as one array; the snapshot
    // tables pack four (attackOptions) and then a fifth byte on its own.
    // The cells are the same either way.
    std::uint8_t phaseFlags[5] = {};
    std::uint8_t playTicks = 0;      //  27 (aiClock)
    std::uint8_t taskCounter36 = 0;  //  28 (buildUp)
    std::uint8_t roleSlot17[4] = {}; //  29 (channelRunnerSlots)
    float markingDepth = 0.0f;       //  36
    std::uint8_t markingCount = 0;   //  40
    std::uint8_t restartPermutation[7] = {};  // 41
    std::uint8_t cornerInputFlag = 0;     //  48
    std::uint8_t possessionTicks = 0;     //  49 (possessionClock)
    std::uint8_t roleSlot9 = 0;           //  50 (leftRunnerSlot)
    std::uint8_t roleSlot10 = 0;          //  51 (rightRunnerSlot)
    std::uint8_t roleSlot11 = 0;          //  52 (extraRunnerSlot)
    std::uint8_t roleSlot29 = 0;          //  53
    std::uint8_t possessionLongFlag = 0;  //  54
    std::uint8_t possessionShortFlag = 0; //  55
    std::uint8_t pressingCountdown = 0;   //  56
    std::uint8_t roleSlot15 = 0;          //  57 (supportRunnerSlot)
    std::uint8_t lineBias = 0;            //  58
    float shapeValueA = 0.0f;             //  60
    float shapeValueB = 0.0f;             //  64
    float placePoint[2] = {};             //  68
    float attackDir = 0.0f;               //  76 (attackDirF)
    float formationOffsetX = 0.0f;        //  80
    float formationOffsetZ = 0.0f;        //  84
    std::uint8_t markingSlots[10] = {};   //  88
    std::uint32_t framesSinceKick = 0;    // 100
    std::uint8_t passRequestSlot = 0;     // 104 (passRequest)
    std::uint8_t passCount = 0;           // 105
    std::uint8_t ballPlayerFacesBack = 0; // 106 (turnFlag)
    std::uint8_t octantCost[8] = {};      // 107
    std::uint8_t carrierFlag = 0;         // 115
    std::uint8_t attackSituation = 0;     // 116 (holderTempo)
    std::uint8_t comLevel = 0;            // 117
    std::uint8_t matchStateLevel = 0;     // 118 (urgency)
    std::uint16_t carrierStickAngle = 0;  // 120
    std::uint8_t dribbleCount = 0;        // 122
    std::uint8_t pickedSlot = 0;          // 123 (targetManSlot)
    std::uint8_t supportFlag = 0;         // 124
    std::uint8_t carrierDash = 0;         // 125
    std::uint8_t lineReceiverFlag = 0;    // 126
    std::uint8_t spaceAhead = 0;          // 127
    std::uint8_t spaceAheadHold = 0;      // 128
    std::uint8_t carrierStopFlag = 0;     // 129
    std::uint8_t directionOrderSet = 0;   // 130
    std::uint8_t holdCount = 0;           // 131 (holdCountdown)
    std::uint8_t markingFlag = 0;         // 132 (lateRunFlag)
    std::uint8_t restartMarkingFlag = 0;  // 133
    // 134..140: seven bytes no user names yet. The distance cache's slot is
    // taken to be the byte just before its two 16-bit values.
    std::uint8_t workBytes134[7] = {};
    std::uint8_t distanceCacheSlot = 0;       // 141
    std::int16_t distanceCacheValues[2] = {}; // 142
    std::int32_t distanceCache[11] = {};      // 148 squared distances to the 11 opponents
    std::uint32_t distanceCacheStamp = 0;     // 192
    std::uint8_t directionOrders[10][9] = {}; // 196
    std::uint8_t occupancyGrid[27][17] = {};  // 286
    std::uint8_t planFlag = 0;                // 745
    std::uint8_t wallCount = 0;               // 746
    std::uint8_t taskFlag = 0;                // 747
    // The formation grid codes (x codes, then z codes; 0..104) of the ten
    // outfield places: the team manager fills them from the formation in use
    // whenever it applies its position settings.
    std::uint8_t formationGrid[2][10] = {};   // 748
    gameAiPairRecord pairs[10];               // 768, 12 bytes each
    std::uint8_t pairByte = 0;                // 888
    std::uint8_t ratedBallPlayer = 0;         // 889 (ballPlayerSlot)
    std::uint8_t passRatings[11] = {};        // 890 (passCandidates)
    std::uint8_t ballOrderByte = 0;           // 901
    std::uint8_t ballOrder[11] = {};          // 902
    std::uint8_t possessionTimer = 0;         // 913
    gameAiTacticEntry tacticEntries[10];      // 916 (tactics)
    gameAiPlayerOrder playerOrders[22];       // 1636
    std::uint8_t closingBytes[8] = {};        // 3132
    float defensiveLineX = 0.0f;              // 3140
    std::uint8_t goalPathOpen = 0;            // 3144 (attackLaneOpen)
    std::uint8_t goalPathHold = 0;            // 3145

protected:
    void takeImage(const std::uint8_t* image) override;
};

// The converters the team record and the tactic memory share. Each packs
// or unpacks one record from its raw bytes at `raw` to its cells at
// `packed`; the tail region is chosen by the record's type (read from the
// raw image when packing, from the packed one when unpacking), and a type
// without a region converts the head alone.
void gameAiPackTacticEntry(std::uint8_t* packed, const std::uint8_t* raw);
void gameAiUnpackTacticEntry(std::uint8_t* raw, const std::uint8_t* packed);
void gameAiPackPlayerOrder(std::uint8_t* packed, const std::uint8_t* raw);
void gameAiUnpackPlayerOrder(std::uint8_t* raw, const std::uint8_t* packed);
// The whole team record (raw 3,148 bytes, packed 18,616).
void gameAiPackTeam(std::uint8_t* packed, const std::uint8_t* raw);
void gameAiUnpackTeam(std::uint8_t* raw, const std::uint8_t* packed);

// The one AI memory object is gameAiMatchMemory (gameAiMemory.h), kept
// through the options record and loaded into each new match.

// ------------------------------------------------------------ the team AI frame
// Once per match frame, for both sides, before any player thinks: the
// stamina step (open play), the ageing of tactic entries and per-player
// orders, the AI ball point, one side's ball-player selection (side 0 on
// odd frames), the close-support pairs, the per-frame team tasks, the
// marking steps, one twenty-frame task in open play while no keeper holds
// the ball and one ten-frame task in every phase. Also called
// gameAiTeamUpdate by the players' step.
void gameAiTeamFrame();

// The side's team record (null without a match or for a side above 1).
gameAiTeam* gameAiTeamOf(std::uint8_t side);
// The player a stored slot names: 0 and slots above 22 read as slot 1.
game::Player* gameAiPlayerOfSlot(std::uint32_t slot);
// Where the team AI takes the ball to be this frame.
void gameAiUpdateBallPoint();
// The spot the throw-in set-ups and the ball-in-hand actions keep, which
// the AI ball point takes while the ball is in hand.
void gameAiSetHeldBallSpot(std::int32_t x, std::int32_t z);
float gameAiBallPointX();
float gameAiBallPointZ();
std::uint16_t gameAiSelectTurnCount(std::uint8_t side);

// Ageing, once a frame: every tactic entry in use and every per-player
// order counts its countdown down and its age up, and goes when the
// countdown is 0 (an expired order marks its player's behaviour changed).
void gameAiAgeTactics();
void plAiOrderAge();

// The stamina step (open play only): every player's reserve by his run
// speed and stamina ability, and the stamina he loses once it runs low.
void gameAiStaminaStep();
// One frame's change of a player's reserve: by his run speed and speed
// reduction, his stamina ability, and whether he marks somebody.
std::int32_t gameAiStaminaChange(std::int32_t speed, std::int32_t reduction, std::int32_t ability, bool marking);
// The tiredness slowdown of the eleven of each side from their stamina;
// and that with the team managers' line-up refresh after it.
void gameAiRefreshFitnessSlowdown();
void gameAiRefreshLineUps();

// The strategy countdown of the defence's step-up, once a frame.
void gameAiStrategyTimerStep();

// The steps the frame schedules that belong to the team tactics, the ball
// players, the marking and the strategies.
void gameAiSelectBallPlayers(std::uint8_t firstSlot);
void gameAiLostMoveStep();  // gameAiMemory.h
void gameAiUpdateAttackTimers();
void gameAiUpdateTeamShape();
void gameAiUpdateShapeValues();
void gameAiUpdateBallZoneClasses();
void gameAiLinkMarkers();
void gameAiUpdateThreatLevels();
void gameAiRatePassReceivers(game::Player* player);
void gameAiFollowDecision();
void gameAiPushButtonsStep();
void gameAiStrategyButtonsStep();
// Twenty-frame tasks (counter mod 20: 2, 4, 8, 10, 14, 18).
void gameAiTaskNearBallOrders();
void gameAiMarkWideAttackers();
void gameAiApplyPresetMarks();
void gameAiAssignMarkers();
void gameAiUpdateDefensiveLine();
void gameAiRoleTask52();
// Ten-frame tasks (counter mod 10).
void gameAiRoleTask28();
void gameAiLineBiasTask();
void gameAiRoleTask20And53();
void gameAiRoleTask15();
void gameAiUpdateAttackState();
void gameAiUpdateRunOn();
void gameAiRoleTask9To11();
void gameAiRoleTask23();
std::uint8_t gameAiCountOpenMates(game::Player* player);
std::uint8_t gameAiOpenMates(std::uint32_t slot);
void gameAiRoleTask22();
void gameAiRoleTask31();
void gameAiRoleTask51();
void gameAiSlot6TaskC();
void gameAiBuildOccupancyGrid();
void gameAiRoleTask13();
void gameAiSlot7TaskB();
void gameAiSlot7TaskC();
void gameAiRoleTask19();
void gameAiRoleTask29();
void gameAiCooldownTask();
void gameAiRoleTask45();
