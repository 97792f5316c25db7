#pragma once
// The match memory: which of the computer's own moves ended with its player
// losing the ball, and how a person's attacks ran, kept from match to match
// in the options block so that the computer repeats failed moves less often
// and knows the flank a person favours.
#include <cstddef>
#include <cstdint>

#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameTypes.h"

struct gameAiLostMove {
    std::uint8_t moveType = 0;     // tactic entry type 1..6; 0 free
    std::uint8_t moveSubKind = 0;
    std::uint8_t moveRate = 0;     // 0..100
    std::uint8_t moveSlot = 0;     // 1..22
    float moveX = 0.0f, moveZ = 0.0f;
    std::uint8_t moveAbility[4] = {};  // the player's four scaled values
    std::uint8_t moveAge = 0;      // records made since, up to 255
};

struct gameAiAttackRecord {
    std::uint8_t attackKind = 0;   // 1..8; 0 free
    std::uint8_t attackSlot = 0;
    float attackStartX = 0.0f, attackStartZ = 0.0f;
    std::uint8_t carrier[4] = {};
    std::uint8_t attackAge = 0;
    std::uint8_t feeder[4] = {};
    float attackEndX = 0.0f, attackEndZ = 0.0f;
};

struct gameAiMatchMemory {
    static constexpr std::uint32_t kEntries = 200;
    static constexpr std::uint32_t kVersion = 0x20070718;
    static constexpr std::size_t kBlockSize = 12840;
    gameAiLostMove lostMoves[kEntries];
    gameAiAttackRecord attackMemory[kEntries];
    std::int32_t nextMoveIndex = 0;
    std::int32_t recordCooldown = 0;
    gameAiTacticEntry pendingEntry;
    std::uint32_t movesRecorded = 0;
    std::uint32_t lossesUnattributed = 0;
    std::int32_t observedFlank = 0;  // 0 none, 1 central, 2 positive z, 3 negative z
    std::int32_t flankShares[3] = {};  // per cent of negative-z, positive-z and central starts
};

// The one memory of the program.
gameAiMatchMemory& gameAiMemoryObject();

// The saved block (12,840 bytes, little-endian) written from and read into
// the memory. A block of another version or layout, or too short, leaves
// the memory as it was (false); damaged entries are dropped.
void gameAiMemorySaveBlock(std::uint8_t* dst, std::size_t n);
bool gameAiMemoryLoadBlock(const std::uint8_t* src, std::size_t n);

// The memory's place in the option data: the team AI record of the game
// database's option block (12,840 bytes at its byte 3520), which the
// database's saved section carries with the rest of the block. Save writes
// the memory there as a match ends; load takes it back as a match begins
// (a damaged or foreign block leaves the memory as it was). Both do nothing
// while the database has no option record.
void gameAiMemorySave();
void gameAiMemoryLoad();

void gameAiLostMoveStep();
// Records a tactic entry whose player lost the ball.
void gameAiRecordLostMove(const gameAiTacticEntry& entry, game::Player* player);
// The write of such a record once its gates passed: the entry at the next
// index (or a free one, or the one a full table gives up), every other
// entry a record older, and the cooldown started.
void gameAiMemoryStore(const gameAiTacticEntry& entry, const game::Player* player);
// The entry a full table gives up: of the dominant type, the highest rate
// (then the oldest); -1 when there is none.
std::int32_t gameAiMemoryPickSlot();
void gameAiKeepRunEntry(std::uint8_t slot);
void gameAiKeepPassEntry(std::uint8_t slot);
void gameAiMemoryStatistics();
// A person's attack that ended in a goal (carrier the scorer, feeder his
// assist, 255 none) or in a shot that went wide, kept for the flank
// statistics.
void gameAiRecordAttack(std::uint8_t carrier, std::uint8_t feeder);
void gameAiRecordShotAttack(std::uint8_t carrier);
std::uint8_t gameAiPitchZone12(std::uint8_t slot, float x, float z);
std::int32_t gameAiObservedFlank(const game::Player* player);

// The four scaled values a remembered move keeps of its player.
void gameAiMemoryAbilities(const game::Player* player, std::uint8_t out[4]);
bool gameAiMemoryMatches(const game::Player* player, const gameAiLostMove& entry);
// A rate from the remembered failures of an entry type and sub-kind: from
// the start value, each matching failure not above the running value sets
// it 20 below that failure's rate (not below 0).
std::uint8_t gameAiMemoryRate(const game::Player* player, std::int32_t type, std::int32_t subKind, std::uint8_t start);
std::uint8_t gameAiMemoryRateStick(const game::Player* player, std::int32_t subKind);
std::uint8_t gameAiMemoryMinimum(const game::Player* player, std::int32_t key);
std::uint8_t gameAiMemoryRateShot(const game::Player* player, std::int32_t subKind);
std::uint8_t gameAiMemoryRateHold(const game::Player* player, std::int32_t subKind);
std::uint8_t gameAiMemoryRateRun(const game::Player* player, std::int32_t subKind);
std::uint8_t gameAiMemoryRateType6(const game::Player* player, std::int32_t subKind);
