#pragma once
// A side of the match: the team manager with its 32 squad entries, line-up
// order, substitutions and team settings, its 32 squad players and its two
// staff actors; and the squad entry, one squad player's in-match data.
//
// Both are snapshot records: a team record image is 15,140 bytes (packed
// 67,648; slots 22 and 23), a squad entry 452 bytes (packed 2,036).
#include <array>
#include <cstdint>

#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"
#include "prg/system/task/sysActor.h"

struct gameTeamSetupRecord;

struct gameAnimeRequest;

namespace game {

class TouchlinePlayer;

// One squad player's in-match data. The 448-byte entry image is kept as
// bytes (offsets "entry byte n" of the match code) with named accessors; the
// first 8 bytes of that image stand for the table pointer and the retry id
// and are never written into an image.
class SquadEntry : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 452;        // save image: tag 244 + the entry
    static constexpr std::uint32_t kPackedSize = 2036;
    static constexpr std::uint32_t kEntryBytes = 448;  // inside a team record image
    // Entry byte offsets.
    static constexpr std::uint32_t kPlayerRecord = 8;    // 244 bytes: the database player record
    static constexpr std::uint32_t kAppearance = 252;    // 60 bytes
    static constexpr std::uint32_t kWorkingAbility = 340;  // 48 bytes
    static constexpr std::uint32_t kBaseAbility = 388;     // 48 bytes
    static constexpr std::uint32_t kTimer = 440;
    static constexpr std::uint32_t kAvailable = 16;  // in-match state bytes the team code tests
    // The in-play flag (set for the eleven on the pitch whenever the line-up
    // is applied) and the two leaving flags the player's activity reads.
    static constexpr std::uint32_t kInPlay = 24;
    static constexpr std::uint32_t kLeavingA = 25;
    static constexpr std::uint32_t kLeavingB = 26;
    static constexpr std::uint32_t kCounter = 68;
    static constexpr std::uint32_t kMaximum = 168;
    static constexpr std::uint32_t kCap = 216;

    SquadEntry();
    std::uint32_t size() const override { return kSize; }
    // Writes 244, then the entry fields (entry bytes 8..447).
    void save(std::uint8_t* dst) const override;
    // Tolerant (the original copied the whole entry whatever the length);
    // the tag is ignored.
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

    void reset();
    // Takes the database player's personal data, appearance and ability
    // block; the base ability record becomes a copy of the working one.
    void fill(const datmanPlayerEntry& source);
    void refreshAbility(std::int32_t a, std::int32_t b);
    void recover(std::int32_t breakKind);
    void assign(const SquadEntry& other);

    std::uint8_t byte(std::uint32_t at) const { return at < kEntryBytes ? image[at] : 0; }
    void setByte(std::uint32_t at, std::uint8_t v)
    {
        if (at < kEntryBytes)
            image[at] = v;
    }
    std::uint32_t word(std::uint32_t at) const { return at + 4 <= kEntryBytes ? gameLe32(&image[at]) : 0; }
    void setWord(std::uint32_t at, std::uint32_t v)
    {
        if (at + 4 <= kEntryBytes)
            gamePutLe32(&image[at], v);
    }
    const std::uint8_t* workingAbility() const { return &image[kWorkingAbility]; }
    const std::uint8_t* baseAbility() const { return &image[kBaseAbility]; }

    // Entry bytes 0..447 (0..7 unused here).
    std::array<std::uint8_t, kEntryBytes> image{};
    // The team-entry flag: set, it bars the player's turning reach. It is
    // the computer side's team management's to write, but that management
    // writes no flag of a squad entry and the entry's record gives it no
    // byte, so it is kept beside the image, clear from construction and
    // reset, copied by assign and written by nothing.
    std::uint8_t teamEntryFlag = 0;

protected:
    void takeImage(const std::uint8_t* img) override;
};

// gameSquadRecovery: recovery of an entry at a break (0 when the maximum is
// under 100: the original divided by zero there).
std::int32_t gameSquadRecovery(const SquadEntry& entry, std::int32_t c);

// The packed layout of one entry (cells of packed 4..2035; `entryBase` is
// the entry's native offset in the image the cells read, `packedBase` where
// its first cell after the tag goes).
void gameSquadEntryLayout(gameCellLayout* out, std::int64_t nativeShift, std::uint32_t packedBase);

// A bench staff or head coach actor (the drawing side gives them bodies).
// The coach parameters also called gameCoachParams are the head
// coach's members here.
class StaffActor : public sysActor {
public:
    std::uint8_t subsSetting = 0;  // the head coach's substitution setting
    std::uint32_t values[2] = {0, 0};
    std::uint8_t option = 0;
    std::uint32_t count = 0;
    std::uint32_t value = 0;
    std::uint32_t statistics[16] = {};
    std::int32_t placement = 0;
    bool visible = true;
};

// What a side asks the match's owner at the start. The owner passes both
// to the stadium, so they are the stadium's own records: the number of
// points of the side's reference table (the coach's substitution setting
// is half of it) and the side's bench place (point -1 of the table, in
// metres with the height upward), answered by the answer byte.
using gameCoachSettingMsg = stPointCountRequest;
using gameStaffPlaceMsg = stPointRequest;

// A set-piece assignment: squad index, role byte and value byte.
struct gameSetPieceAssignment {
    std::uint32_t index = 0xFFFFFFFFu;  // none until the designated list names a player
    std::uint8_t role = 0;
    std::uint8_t value = 0;
};

// Builds one squad player: (side, squad index, entry). The cut-scene
// manager gives its own, so that every player is a cut-scene player.
using gameTeamPlayerFactory = TeamPlayer* (*)(std::uint8_t side, std::uint8_t index, SquadEntry* entry);

// One side of the match.
class TeamManager : public sysActor, public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 15140;
    static constexpr std::uint32_t kPackedSize = 67648;
    static constexpr std::uint32_t kTail = 14336;  // native offset of the tail

    explicit TeamManager(int side);
    ~TeamManager() override;

    // ---- actor slots
    void update() override {}
    void draw() override {}
    bool canEnd() override { return endSnapshots(); }  // 2: the team record's end
    bool query() override { return true; }             // 6
    bool handleMessage(sysActorMessage* message) override;  // 7 onMessage
    virtual void onStop();                  // 8
    virtual bool release() { return true; } // 9
    virtual bool init() { return true; }    // 10
    virtual bool askStart() { return true; }  // 11

    // ---- team record (snapshot)
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void assignSaved(const std::uint8_t* image);
    bool endSnapshots();

    // Builds the 32 squad players (plain squad players without a factory)
    // and the two staff actors; false when any of them cannot be built.
    bool createPlayers(gameTeamPlayerFactory factory);
    // Fills the squad entries from database player entries (null skips).
    void fillSquad(const datmanPlayerEntry* const entries[kGameSquadSize]);
    // Fills a player's model description for a squad index: his entry's
    // appearance, his shirt name and whether he keeps goal (line-up
    // position 0).
    void fillModelRequest(std::uint32_t squadIndex, gameAnimeRequest* request) const;
    // The shirt name of each squad player as the model prints it (the
    // model keeps the pointer): the database record's short name in
    // capitals, at most 16 characters. No part of the saved record.
    mutable char shirtNames[kGameSquadSize][17] = {};

    // ---- record (saved-image order)
    SquadEntry squad[kGameSquadSize];
    std::uint8_t stamina[16] = {};      // the stamina object's table
    std::uint8_t setPieceTakers[6] = {};
    std::uint8_t captain = 0;
    std::uint8_t order[kGameSquadSize] = {};  // order[p]: squad index at line-up position p
    std::uint8_t formationOrder[kGameSquadSize] = {};
    // The substitution record read elsewhere (gameSubsRecord: the made
    // count with its two mirror bytes and the list) is these members: it
    // belongs to the side, not to the AI.
    std::uint8_t subsPending = 0;
    std::uint8_t subsDone = 0;
    struct SubsSlot {
        std::uint8_t out = 255, in = 255, minute = 255, position = 255, extra[4] = {};
    } subsList[7];
    // The side's coach parameter block (gameCoachParams, sixteen values) that
    // the team management weighs. Not part of the team record image.
    std::uint8_t coachParams[16] = {};
    std::uint8_t teamSettings[372] = {};  // the team settings record; layout in gameTeamSettings.h
    std::int32_t side = 0;
    std::uint32_t activeMask = 0xFFFFFFFFu;  // bit p: line-up position p takes part (inTeamMask)
    // Kick-off places {x, z} (1/256 m) of line-up numbers 1..11 for a side
    // attacking toward +x. No data names them yet: a plain shape of four
    // defenders, four midfielders and two forwards stands until it does.
    std::int16_t kickOffPositions[kGameLineUp][2] = {
        {-13209, 0},   {-9000, -6000}, {-9000, -2000}, {-9000, 2000}, {-9000, 6000}, {-4800, -6000},
        {-4800, -2000}, {-4800, 2000},  {-4800, 6000},  {-1500, -1500}, {-1500, 1500},
    };
    std::uint8_t previousOrder[kGameSquadSize] = {};
    std::uint8_t previousCaptain = 0;
    TeamPlayer* players[kGameSquadSize] = {};
    TeamPlayer* playerObjects[kGameSquadSize] = {};
    StaffActor* benchStaff = nullptr;
    StaffActor* headCoach = nullptr;
    // The side's touchline player, made at the set-up (not part of the team
    // record image).
    TouchlinePlayer* touchline = nullptr;
    std::uint32_t counters[2] = {0, 0};
    std::uint8_t counterByte = 0;
    std::int8_t requestA = -1;
    std::int8_t requestB = -1;
    std::uint32_t frameWord = 0;  // cleared by every frame tick
    // The side's goals (its score word): set by the match set-up and the
    // goal handling, read by the two-leg sums and the summaries.
    std::uint16_t scoreWord = 0;
    std::uint8_t option = 0;  // the team's option byte of the set-up
    std::uint8_t kit = 0;     // the side's kit choice
    // The value, count and four words the menus' first set-up gives.
    std::uint32_t setupValue = 0;
    std::uint32_t setupCount = 0;
    std::uint32_t setupWords[4] = {};
    // The set-piece block of the sheets with its value.
    std::uint8_t setPieceBlock[56] = {};
    std::uint16_t setPieceValue = 0;
    // While either side's flag is set no treated player returns to the
    // pitch (gameAnyTeamFlag). Not part of the team record image.
    std::uint8_t specialFlag = 0;
    // The four tactic blocks of the menus' set-up with their values; the
    // sheets and the team description read them.
    std::uint8_t tactics[4][80] = {};
    std::uint16_t tacticValues[4] = {};
    gameSetPieceAssignment setPieceAssignments[3];
    std::uint8_t squadBytes[kGameSquadSize] = {};  // the per-squad-player byte table (gameTeamSquadByte)
    // The four team bytes of the current formation block (its bytes 77..80),
    // taken when the block is applied.
    std::uint8_t formationTeamBytes[4] = {};
    // The designated players' list as the menus gave it (44 bytes); the
    // three squad indexes it names are setPieceAssignments.
    std::uint8_t designated[44] = {};
    // The tail bytes of a team record image this side does not name.
    std::array<std::uint8_t, kSize - kTail> tailImage{};

protected:
    void takeImage(const std::uint8_t* image) override { assignSaved(image); }
};

// The formation blocks inside the team settings (gameTeamSettings.h): three
// blocks of 82 bytes after the tactic and selection bytes; the tail byte of
// the team record image at native offset 14488 says which one is current.
constexpr std::uint32_t kGameFormationBlockSize = 82;
constexpr std::uint32_t kGameFormationBlocksAt = 51;
constexpr std::uint32_t kGameFormationBlockCount = 3;
constexpr std::uint32_t kGameFormationIndexAt = 14488;
// The most substitutions a side may make: the substitution list has room
// for seven, and nothing in the competition's records sets a lower limit.
constexpr std::int32_t kGameSubsLimit = 7;

// The current formation's index (0..2; a damaged byte reads as 0), its
// 82-byte block, and the code of line-up position p (0..10) in it, which is
// the position's role (0 the goalkeeper).
std::uint8_t gameTeamFormationIndex(const TeamManager* t);
void gameTeamSetFormationIndex(TeamManager* t, std::uint8_t index);
const std::uint8_t* gameTeamFormationBlock(const TeamManager* t);
std::uint8_t gameTeamPositionRole(const TeamManager* t, std::uint32_t p);

// A team description for the database's team routines: the order last
// applied, each squad player's value, three tactic blocks with their values
// and zero flags, four strategy bytes, two team bits, the three special
// positions, the six set-piece takers and the previous captain.
struct gameTeamDescription {
    std::uint8_t order[kGameSquadSize] = {};
    std::uint32_t values[kGameSquadSize] = {};
    std::uint8_t tactics[3][80] = {};
    std::uint16_t tacticValues[3] = {};
    std::uint8_t tacticValueZero[3] = {};
    std::uint8_t strategy[4] = {};
    std::uint8_t teamBits = 0;
    std::uint8_t special[3] = {255, 255, 255};
    std::uint8_t options[6] = {};
    std::uint8_t captain = 0;
};

// One squad player's team information for the screens.
struct gameTeamPlayerInfoRecord {
    const std::uint8_t* appearance = nullptr;  // the entry's 60-byte appearance
    const std::uint8_t* entryData = nullptr;   // entry byte 118 on
    std::uint8_t entryByte136 = 0;
    std::uint32_t tailValues[2] = {};
    std::uint8_t locked = 1;   // 0 when the player may be chosen
    std::uint8_t captain = 0;
};

// The 204-byte team information block: for line-up position p (0..10) at
// 16p: x and z of the player (little-endian floats), his condition as a
// fraction (float), his active byte; at 176 the ball holder's shirt number and
// at 177 his role when he plays for this side; at 178 the side's four
// option bits. Everything else is zero.
constexpr std::uint32_t kGameTeamInfoSize = 204;
constexpr std::uint32_t kGameTeamInfoHolderKit = 176;
constexpr std::uint32_t kGameTeamInfoHolderRole = 177;
constexpr std::uint32_t kGameTeamInfoOptions = 178;

// One pending substitution as the formation view takes it.
struct gameFormationMember {
    const SquadEntry* data = nullptr;  // the player coming on
    std::uint8_t kit = 0;      // his shirt number
    std::uint32_t packed = 0;  // the side's option << 24 | kit choice << 16 | score word
};

// Team manager helpers.
TeamManager* gameTeamCreate(Manager* manager, int side, gameTeamPlayerFactory factory);
TeamPlayer* gameTeamPlayerAt(const TeamManager* t, std::uint32_t i);
TeamPlayer* gameTeamPlayerObjectAt(const TeamManager* t, std::uint32_t i);
TeamPlayer* gameTeamLineupPlayerAt(const TeamManager* t, std::uint32_t p);
TeamPlayer* gameTeamLineupTeamPlayerAt(const TeamManager* t, std::uint32_t p);
TeamPlayer* gameTeamFormationPlayerAt(const TeamManager* t, std::uint32_t p);
void gameTeamSetPreviousCaptain(TeamManager* t, std::uint8_t value);
void gameTeamSnapshotOrder(TeamManager* t);
void gameTeamSetFormationOrder(TeamManager* t, const std::uint8_t* order32);
void gameTeamClearPointers(TeamManager* t);
bool gameTeamIsInLineup(const TeamManager* t, std::uint8_t s);
void gameTeamRecoverAll(TeamManager* t, std::int32_t breakKind);
bool gameTeamOrderChanged(const TeamManager* t);
// The match start, the formation and the substitutions.
void gameTeamOnStarted(TeamManager* t);
void gameTeamApplyFormation(TeamManager* t);
bool gameTeamApplySubstitutions(TeamManager* t, std::uint8_t minute);
void gameTeamRefreshAvailability(TeamManager* t);
std::int32_t gameTeamSubsLeft(const TeamManager* t);
void gameTeamPlaceSquad(TeamManager* t);
// The line-up's abilities and stamina handed to the eleven players.
void gameTeamApplyLineUp(TeamManager* t);
// Makes the side's touchline player under the team manager (once).
void gameTeamCreateTouchline(TeamManager* t);
void gameTeamShootOutOrder(TeamManager* t, std::int32_t count);
void gameTeamSyncOrder(TeamManager* t);
void gameTeamRecheckCaptain(TeamManager* t);
void gameTeamApplyFormationBlock(TeamManager* t);
void gameTeamApplyPositionSettings(TeamManager* t);
bool gameTeamSubValid(const TeamManager* t, std::uint32_t i);
void gameTeamDropInvalidSubs(TeamManager* t);
bool gameTeamIsSelectable(const TeamManager* t, std::uint8_t a);
void gameTeamRepairLineUp(TeamManager* t);
std::uint8_t gameTeamRefreshTaker(TeamManager* t);
// In a handicap match the side's entry loses part of two abilities.
void gameTeamHandicap(int side, std::uint32_t squadIndex, std::uint32_t a, std::uint32_t b);
// The screens' team information; the team sheets and set-up records are in
// gameMatchSetup.h.
void gameTeamOnPlayerOut(TeamManager* t, std::uint8_t squadIndex);
void gameTeamRepairKeeperSlot(TeamManager* t);
// Applies the line-up again when one of the eleven came on without a
// substitution and has no body yet; answers whether it did.
bool gameTeamApplyNewcomers(TeamManager* t);
void gameTeamAutoOrder(TeamManager* t);
// The menus' first set-up of a side: score word, value, count and option;
// the designated players (a 44-byte list); the set-up record; four words;
// the bench staff's sixteen statistics words. Null records are skipped.
void gameTeamInit(TeamManager* t, std::uint16_t scoreWord, std::uint32_t value, std::uint32_t count, std::uint8_t option,
                  const gameTeamSetupRecord* setup, const std::uint8_t* designated, const std::uint32_t* words4,
                  const std::uint32_t* staff16);
void gameTeamPickDesignated(TeamManager* t, const std::uint8_t* list44);
void gameTeamSubsToView(TeamManager* t);
// The tactic record is fourteen words (the strategy values) and a 16-bit
// value; the substitution list is the database's 55-byte list.
struct gameTeamTacticRecord {
    std::uint32_t words[14] = {};
    std::uint16_t value = 0;
};
void gameTeamApplyChange(TeamManager* t, const std::uint8_t* order32, const gameTeamTacticRecord* tactic,
                         const std::uint8_t* subsList55);
void gameTeamStoreEntry(TeamManager* t, std::uint32_t index, Player* player);
void gameTeamInfo(const TeamManager* t, std::uint8_t* out204, bool cleared);
std::uint8_t gameTeamHolderValue(const TeamManager* t);
std::int32_t gameTeamCountOut(const TeamManager* t, std::int32_t* outCount);
std::uint16_t gameTeamPlayerInfo(const TeamManager* t, gameTeamPlayerInfoRecord* record, std::uint8_t squadIndex);
void gameTeamDescribe(const TeamManager* t, gameTeamDescription* description);
// The team sheets: gameMatchSetup.h.

}  // namespace game
