#pragma once
// The statistics collector and the statistics block it fills: per side and
// per player the tallies of every period and of the whole match, possession
// in ticks and percent, a possession map, the goals and the pass chain.
// The block is the database's statistics store (its object, lists and work
// buffer); the manager keeps it while the match lives.
#include <cstdint>

#include "prg/datman/stats/datmanStatsStore.h"
#include "prg/game/gameEvent.h"
#include "prg/game/records/gameNotify.h"

namespace game {
class Manager;
}

// ---- the block's layout (the store's little-endian object)
namespace gamestats {
constexpr int kRows = 5;           // periods 0..4 (4: the shoot-out)
constexpr int kTotals = 5;         // the totals row's index
constexpr int kSegments = 8;
constexpr int kPlayers = 32;
constexpr int kRoleGroups = 14;
// Period row: c0..c10 (16-bit), possession and type-4 percent, ticks and
// type-4 ticks.
enum Counter { kGoals, kShots, kOnTarget, kKick8, kFouls, kFoulsPlayOn, kSpecial, kSufferedPlayOn, kTouch6,
               kCautions, kSendingsOff };
// Player row: p0..p11.
enum PlayerCounter { pGoals, pAssists, pShots, pOnTarget, pKick8, pFouls, pFoulsPlayOn, pSpecial, pTouch6,
                     pCautions, pSendingsOff };

std::uint8_t* team(datmanStatsStore* b, int side);
std::uint8_t* row(std::uint8_t* team, int r);
std::uint8_t* player(std::uint8_t* team, int index);
std::uint8_t* playerRow(std::uint8_t* player, int r);
std::uint8_t* segment(std::uint8_t* team, int k);

std::uint16_t counter(const std::uint8_t* row, int c);
std::uint16_t playerCounter(const std::uint8_t* prow, int c);
std::uint8_t memberCount(const std::uint8_t* team);
std::uint8_t member(const std::uint8_t* team, int k);
std::uint8_t percent(const std::uint8_t* row);
std::uint32_t ticks(const std::uint8_t* row);
std::uint32_t type4Ticks(const std::uint8_t* row);
std::uint8_t type4Percent(const std::uint8_t* row);
std::uint32_t segmentTicks(const std::uint8_t* seg);
std::uint8_t segmentPercent(const std::uint8_t* seg);
std::uint8_t segmentShots(const std::uint8_t* seg);
// Player record fields.
enum PlayerByte { kTookPart = 0, kRoleGroup = 1, kMainRoleGroup = 2, kDesignated = 3, kCameOn = 8, kWentOff = 9 };
std::uint32_t playerTicks(const std::uint8_t* player);
std::uint32_t roleTicks(const std::uint8_t* player, int group);
float rating(const std::uint8_t* player);

// Block header fields: the result (the store's mode), finished, shoot-out
// and last clock (its three flag bytes).
std::uint32_t result(const datmanStatsStore* b);
// The possession map (8 segments x 2 sides x 48 cells) and the two zone
// grids (2 x 48 each), floats.
float possessionCell(const datmanStatsStore* b, int segment, int side, int cell);
float zoneCell(const datmanStatsStore* b, int grid, int side, int cell);
}  // namespace gamestats

// Goal (type 1) and link (type 2) records of the block's lists: 0 goals of
// side 0, 1 goals of side 1, 2 links of side 0, 3 links of side 1, 4 all.
struct gameStatsGoalRecord : datmanStatsRecord {
    std::uint8_t type = 1;
    std::uint8_t clock = 0, side = 0, scorer = 0, second = 255;
    std::uint8_t ownGoal = 0, kick8 = 0, special = 0, noTouch = 0;
    float distance = 0.0f;
};
struct gameStatsLinkRecord : datmanStatsRecord {
    std::uint8_t type = 2;
    std::uint8_t passer = 255, next = 255;
};

// The block of the current match (null when it has none).
datmanStatsStore* gameStatsBlockGet();
// The collector's period and segment of a clock byte.
int gameStatsSegment(const std::uint8_t* clock);
int gameStatsPeriod(const std::uint8_t* clock);
// Writes of the rating publication and the zone statistics.
void gameStatsWriteRatings(const float ratings[2][32]);
void gameStatsWriteZones(const float travel[2][48], const std::uint8_t wins[2][48]);

class gameStatsCollector : public sysActor {
public:
    gameStatsCollector();
    ~gameStatsCollector() override;
    bool handleMessage(sysActorMessage* message) override;

    // The tick tally of a play-on tick.
    void tick();
    // Registers with the registry (once).
    void listen(gameListenerRegistry* r);
    void notify(const gameEventNotify& n);

    std::uint8_t lastToucher = 255;  // index x 8 + side
    std::uint8_t lastType4 = 0;
    std::uint8_t designated[2] = {255, 255};
    std::uint8_t started = 0;
    gameEventNotify kept[2];
    int keptCount = 0;
    gameEventNotify pending;
    bool hasPending = false;
    gameListenerRegistry* registry = nullptr;

private:
    void passChain(const gameEventNotify& n);
    void recomputeMainRoles();
    void rebuildMembers(int side);
    void startUpload();
};

// The services the collector reads of the match; a test may stand in.
// The role group (0..13) of the player's current position.
std::uint8_t gameStatsRoleGroupOf(game::Manager* m, int side, int index);
// The team's designated player index (255 none).
std::uint8_t gameStatsDesignatedOf(game::Manager* m, int side);
// The animation side's settings at the match start.
void gameAnimeMatchStartSettings();
// The upload's number table: 23 entries of 4 bytes, entry n for the match
// actor of own number n (byte 0 its index, plus 32 for side 1).
void gameTeamNumberTable(std::uint8_t out[92]);
