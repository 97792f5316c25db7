#pragma once
// Free helpers of the match: random draws, angle components, frame scaling,
// pitch zones, the actor table cursor, actor ids and player numbers, team
// look-ups, cursor binding, the manager's state-byte setters and the play
// counters. All work on the current match.
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "prg/game/gameTypes.h"

// ------------------------------------------------------------ pitch

constexpr int kGameGoalLineX = 13465;
constexpr int kGameGoalAreaZ = 2344;
constexpr int kGameGoalAreaX = 12057;
constexpr int kGamePenaltyAreaZ = 5160;
constexpr int kGamePenaltyAreaX = 9264;
constexpr int kGameGoalMouthHalf = 939;
constexpr int kGameBallRadius = 28;
constexpr int kGameCrossbarHeight = 624;

// ------------------------------------------------------------ draws

// 0..n-1 from the program's generator; 0 while the match has no random
// switch (so replays reproduce every decision). Also called gameMatchRandom.
std::uint32_t gameMatchRandom(std::uint32_t n);
std::int32_t gameRandomBelow(std::int32_t n);
bool gameRandomPercent(std::uint16_t p);
std::int32_t gameRandomSigned(std::int32_t n);
// The C library draw of the original: our own fixed generator, also stored.
std::int32_t gameCrtRand();
// The second generator's next value modulo n (n 0 answers 0).
std::uint32_t gameRandomMod(std::uint32_t n);

// ------------------------------------------------------------ angles, scaling

std::int32_t gameAngleX(std::uint16_t angle, std::int32_t length);
std::int32_t gameAngleZ(std::uint16_t angle, std::int32_t length);
float gameAngleXf(std::uint16_t angle, float length);
float gameAngleZf(std::uint16_t angle, float length);
float gameWrapAngleRadians(std::uint16_t angle);
std::int32_t gameScaleStep(std::int32_t n);
std::uint32_t gameScaleFrames(std::uint32_t n);

// ------------------------------------------------------------ pitch zones

int gameGoalAreaSide(std::int32_t x, std::int32_t z);
int gamePenaltyAreaSide(std::int32_t x, std::int32_t z);
int gameBallPathGoalSide(std::int32_t frames, std::int32_t margin, std::int32_t widening, std::int32_t heightOffset);
int gameCharIndex(char c);

// ------------------------------------------------------------ list walks

// No caller says which list these two walk: they take any range of object
// pointers whose objects carry a `state` and a `key` word (the match's lists
// of actors and records alike), and stop at the first object that decides.
// 1 when every object has state 2 (an empty list too), else 2.
template <class List>
int gameListAllState2(const List& list)
{
    for (const auto* object : list)
        if (object != nullptr && object->state != 2)
            return 2;
    return 1;
}
// The first object whose key equals `key`, else null.
template <class List, class Key>
auto gameListFind(const List& list, Key key) -> std::remove_cvref_t<decltype(*std::begin(list))>
{
    for (const auto& object : list)
        if (object != nullptr && object->key == key)
            return object;
    return nullptr;
}

// ------------------------------------------------------------ actor table

// A cursor over the 23 entries: answers the entry under it (null past the
// end) and moves on.
game::Player* gameActorIterNext(int* cursor);
void gameStoreActorPositions();
void gameStoreActorPositionsReset();

// ------------------------------------------------------------ ids, numbers

bool plIdEquals(const std::uint8_t* a, const std::uint8_t* b);
bool plIdDiffers(const std::uint8_t* a, const std::uint8_t* b);
bool gameIsPlayerId(const std::uint8_t* id);
game::Player* gameGetPlayerById(const std::uint8_t* id);
std::uint8_t gamePlayerNumberOfId(const std::uint8_t* id);

game::TeamPlayer* gameTeamLineupPlayer(std::uint32_t position, int side);
game::TeamPlayer* gameTeamSquadPlayer(std::uint32_t index, int side);
game::TeamPlayer** gameTeamPlayerEntry(std::uint32_t number);
std::uint8_t gameTeamSquadByte(const game::TeamManager* team, std::uint32_t n);

std::uint8_t gameCheckSetPieceRole(const game::Player* player, std::uint8_t role);
std::uint8_t gameSetPieceRoleOf(const game::Player* player);
std::uint8_t gameFindRole6Player(int side);

void gameCursorReleasePlayer(int cursor);
void gameCursorBindPlayer(int cursor);
void gameCursorBindAll();

// ------------------------------------------------------------ state bytes

void gameSetTopState(game::Manager* manager, std::uint8_t value);
void gameSetPhase(game::Manager* manager, std::uint8_t value);
// Byte k (0..5) of the six state bytes := value; bytes after it cleared.
void gameSetStateByte(std::uint8_t* bytes, int k, std::uint8_t value);
void gameClearStateBytesAfter(std::uint8_t* bytes, int k);

// ------------------------------------------------------------ play counters

void gameTeamWorkSet(float value);
void gameTeamWorkAdd(float amount);

// ------------------------------------------------------------ small accessors

bool gameIsPeriodOver();
void gameCheckShortSides();
bool gameIsPlaybackStore();
bool gameIsPenaltySetUp();
void gameSetFormationOrder(int side, const std::uint8_t* order32);
std::uint8_t gameKickOffCursorSlot(int side);
void gameStartReplayWork(bool arm);
std::uint16_t gameCameraDirection();
std::int16_t gameLegGoalDifference(bool a, bool b, bool c, bool awayA, bool awayB);
// The two injury class bytes of a database player record (its 244-byte
// personal part): byte 18 the class of the whole injury, byte 17 of what is
// left of it (0 none, 1 up to 20, 2 above). Answers byte 17.
std::uint8_t gamePlayerValueClasses(std::uint8_t* record);
// The officials through the current manager: member i (0 the referee, 1
// and 2 the linesmen, 3 the fourth official; any other i reads 0), the
// referee manager's table byte i, and the copy of an official data record
// into entry i (any other i is ignored).
game::Official* gameRefereeMember(int i);
std::uint8_t gameRefereeWord(int i);
void gameSetRefereeRecord(int i, const game::OfficialData& record);
// Either team manager's specialFlag.
bool gameAnyTeamFlag();
class snapshotBase;
// A record's retry slot id := value. gameSetWord8 is the first word of the
// record after its table, which for a snapshot record is that id as well.
void gameSetWord8(snapshotBase* record, std::uint32_t value);
void gameSetRetryId(snapshotBase* record, std::uint32_t value);
void gameStoreWord(std::uint32_t* address, std::uint32_t value);
