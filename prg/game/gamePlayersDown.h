#pragma once
// Injuries from fouls and players who stay down: the impact each contact
// leaves on both players, the injury roll of the fouled player, the player
// who stays down and the injured player who must be replaced, and the
// questions the dead-ball sequence and the player actions ask about them.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

namespace game {

// Where the per-player match data lives in a squad entry image (entry
// bytes). The injury record is the database player record's impairment
// record at its head (location, type, level, healed level ... then the two
// class bytes at 25 and 26, as the squad code keeps them); the rest sits in
// the part of the record the database leaves free.
namespace injuryData {
constexpr std::uint32_t kRecord = 8;           // the injury record (database player record byte 0)
constexpr std::uint32_t kLocation = 8;
constexpr std::uint32_t kType = 9;
constexpr std::uint32_t kLevel = 10;
constexpr std::uint32_t kHealed = 11;
constexpr std::uint32_t kOnPitch = 24;         // the playing flag
constexpr std::uint32_t kClassSecondary = 25;  // what is left of the injury
constexpr std::uint32_t kClassMain = 26;       // the whole injury
constexpr std::uint32_t kDownState = 27;       // 1 while off the pitch for treatment
constexpr std::uint32_t kLeavesPitch = 28;
constexpr std::uint32_t kLeaveMarked = 29;
constexpr std::uint32_t kInjuryTime = 32;      // 32-bit: match frame of the injury
constexpr std::uint32_t kTreatmentStart = 36;  // 32-bit: match frame the treatment began
constexpr std::uint32_t kRecoveryA = 40;       // 32-bit: recovery bookkeeping of the match start
constexpr std::uint32_t kRecoveryB = 44;
constexpr std::uint32_t kTreatmentSpot = 48;   // 0 none, 1 or 2
constexpr std::uint32_t kTreatmentStarted = 49;
constexpr std::uint32_t kFoulImpact = 50;      // 16-bit: impacts received and given
constexpr std::uint32_t kFatigue = 221;        // the database record's fatigue byte
}  // namespace injuryData

// The injury notice for the statistics (12 data bytes, packed 52): pending
// flag, the impact credited to the offender (a fifth of his), the impact on
// the fouled player, the offender's and the fouled player's ids, spare.
class gameInjuryNoticeRecord : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 12;
    static constexpr std::uint32_t kPackedSize = 52;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void clear();

    std::uint8_t pending = 0;
    std::uint16_t offenderImpact = 0;
    std::uint16_t victimImpact = 0;
    std::uint8_t offenderId = 0xFF;
    std::uint8_t victimId = 0xFF;

protected:
    void takeImage(const std::uint8_t* image) override;
};

// A flag and an actor id.
struct gameDownRecord {
    std::uint8_t flag = 0;
    std::uint8_t id = 0xFF;
};

// The three match-wide records of this work, reset with the match.
struct gameInjuryRecords {
    gameInjuryNoticeRecord notice;    // gameInjuryNotice
    gameDownRecord playerDown;        // gamePlayerDown: the player who stays down
    gameDownRecord needsReplacing;    // gameNeedsReplacing
    void reset()
    {
        notice.clear();
        playerDown = gameDownRecord{};
        needsReplacing = gameDownRecord{};
    }
};

// One player's injury seen through his match data.
struct gameInjuryViewRecord {
    std::uint8_t* record = nullptr;    // the injury record (null without a player)
    std::uint8_t* downState = nullptr;
    std::uint8_t* times = nullptr;     // the injury time record
    std::int32_t fitness = 3;          // 2 when the secondary value exceeds 20, else 0; 3 without a player
    std::uint8_t classMain = 0;
    std::uint8_t classSecondary = 0;
};

// The impacts a foul score hands on (raw scores before the referee's own
// adjustment).
struct gameFoulImpacts {
    std::uint16_t offender = 0;
    std::uint16_t victim = 0;
};

gameInjuryRecords* gameInjuryState();

bool gameInjuryHandOff(const gameFoulImpacts& impacts, Player* offender, Player* victim);
bool gameInjuryFromFoul(Player* victim);
gameInjuryViewRecord gameInjuryView(Player* player);
void gameRollInjuryType(gameInjuryViewRecord& view);
void gameRollInjury(gameInjuryViewRecord& view);
// The treatment step: while what is left of the injury is worse than a
// player who plays on may carry, the healed level grows.
void gameRejudgeInjury(Player* player);
void gameChooseTreatmentSpot(Player* victim);
std::int32_t gameCountOnPitch(int side);
bool gameSideShort(int side);
std::int32_t gameTreatmentFrames(Player* player);
void gameCheckDownPlayer(Player* player);
Player* gamePickReplacement();
Player* gamePickReturning();
void gameInjuredLeave(bool skip, bool withSubs);
void gameClearInjuryState();
std::uint32_t gameLeavingMask();
bool gameSideHasPlayerDown(Player* player);
void gamePlayerLeaves(Player* player);
void gameCancelLeave(Player* player);
void gameEventPostDownPlayer(Player* player);
// The push reaction's report of its player (every frame of action 20). Only
// the player the foul's judgement left down is reported, at his fall's key
// frame (the manager's mayReportDownPlayer answers once a fall), and only
// while he is still in the push: the match has a course (the injury scene)
// only for him, and anyone else who falls plays on as before.
void gameReportFallenPlayer(Player* player);
// Services of the player AI and the replay side: the position of a side's
// goal-area event in the AI event list (255 when absent), and the frame of
// an injury for the replay.
std::uint32_t gameAiGoalAreaEventPosition(int side);
void gameReplayNoteInjuryFrame(std::uint32_t frame);

// The match start: the down and leave bytes of every squad player cleared
// and their recovery bookkeeping set.
void gameResetDownBytes();
void gameInitRecoveryTimes();

}  // namespace game
