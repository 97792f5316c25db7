#pragma once
// The formation editor's data manager: the one object that lives while the
// editor is open. It loads both teams into two per-side work records, runs
// both sides' state machines at once, and on leaving writes the edited team
// settings back into the match set-up (or drops them) and tells its owner.
//
// The team sheet is kept as the byte image the editor's states address
// (positions below). Its 428 settings bytes from 1812 are the database's
// squad block (datmanFormation.h: order, words, tactics, takers, captain,
// three formation records), so the squad block's byte 160 is sheet byte
// 1972 and its 179 sheet byte 1991. The per-member bytes the sheet has room
// for but the rules need (bench lock, restricted, the two condition values,
// shirt number) take the free 32-byte rows at 195, 227, 259, 291 and 1716.
//
// The match set-up is the database's team information (datmanTeamInfo): a
// side's team record is its datmanSideRecord, whose 500-byte squad block is
// the side's settings slot; the ten stored team settings records are the
// team information's own ten squad blocks (datmanTeamInfo::squads), which
// live beside the option data for as long as the program runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "prg/mn/mnWindow.h"

struct mnPadPort;
class formEditScreen;
struct formMenuList;
class formHelpPages;

// ---- team sheet positions ---------------------------------------------------
constexpr int kFormSheetSize = 2356;
constexpr int kFormMembers = 32;
constexpr int kFormMemberEntrySize = 48;
constexpr int kFormStoredRecords = 10;
constexpr int kFormSettingsRecordSize = 500;
constexpr int kFormSettingsSize = 428;

constexpr int kFsTeamId = 0;          // u16, 0xFFFF none
constexpr int kFsSquadSize = 2;       // match squad size
constexpr int kFsSlot = 131;          // + m
constexpr int kFsAvailable = 163;     // + m
constexpr int kFsBenchLock = 195;     // + m
constexpr int kFsRestricted = 227;    // + m
constexpr int kFsConditionA = 259;    // + m
constexpr int kFsConditionB = 291;    // + m
constexpr int kFsWithdrawn = 323;     // + m
constexpr int kFsPlayerId = 356;      // u32 + 4m
constexpr int kFsLimitEleven = 516;
constexpr int kFsLimitSquad = 517;
constexpr int kFsRealTeamId = 1676;   // u16
constexpr int kFsMemberCount = 1678;
constexpr int kFsSubsLeft = 1680;     // 0xFF unlimited
constexpr int kFsSide = 1681;
constexpr int kFsKeyCode = 1682;
constexpr int kFsEligible = 1684;     // + m
constexpr int kFsShirt = 1716;        // + m
constexpr int kFsFormSet = 1792;      // current formation set 0..2
constexpr int kFsPositionMarks = 1793;  // + position
constexpr int kFsTakerLinkA = 1804;
constexpr int kFsTakerLinkB = 1805;
constexpr int kFsTakerLinkSlot = 1807;
constexpr int kFsSettings = 1812;     // 428 bytes
constexpr int kFsOrder = 1812;        // 32 members
constexpr int kFsOrderIds = 1844;     // u32 x 32
constexpr int kFsStrategies = 1972;   // four strategy slots, 0..11
constexpr int kFsStrategySlot = 1976; // the formation slot strategy 6 is tied to
constexpr int kFsThreeMembers = 1977; // three picks, 0xFF none
constexpr int kFsSupport = 1980;      // the support values, 1980..1983
constexpr int kFsTakers = 1984;       // 6
constexpr int kFsCaptain = 1990;
constexpr int kFsFormations = 1991;   // 82 x 3
constexpr int kFsPendingCount = 2240;
constexpr int kFsPendingBase = 2241;
constexpr int kFsPending = 2242;      // 8 x 7
constexpr int kFsOwnFormation = 2300; // 53 bytes
constexpr int kFsResultPart = 1792;   // the 508 bytes of the result record
constexpr int kFsResultPartSize = 508;

constexpr int kFormSetSize = 82;
constexpr int kFormSetDefined = 0;
constexpr int kFormSetCodes = 21;     // position codes of slots 0..10
constexpr int kFormSetMarkType = 54;
constexpr int kFormSetMarkTarget = 65;
constexpr int kFormPendingEntries = 7;
constexpr int kFormPendingMax = 6;    // entries over the whole match, base included
constexpr std::uint8_t kFormNone = 0xFF;

// The pad controls that answer the editor's menu actions 16 (the extra
// key 0x10000) and 19 (the hand-over, 0x80000).
constexpr std::uint32_t kFormAction16Control = 1;
constexpr std::uint32_t kFormAction19Control = 3;

// ---- per-side work record ---------------------------------------------------
constexpr int kFormStackLevels = 10;

struct formTeamWork {
    std::uint8_t side = 0;
    std::uint8_t stateStack[kFormStackLevels] = {};
    std::uint8_t depth = 0;
    std::uint8_t cursor[kFormStackLevels] = {};
    std::uint8_t step = 0;
    std::uint8_t guideCode = 0;
    std::uint8_t port = kFormNone;
    std::uint8_t hasControl = 0;
    std::uint8_t handOver = 0;
    std::uint8_t frameFlag = 0;
    std::uint8_t lineupCheck = 0;
    std::uint8_t portCount = 0;
    // State data.
    std::uint8_t listOpen = 0, listShown = 0, listRefresh = 0;
    std::uint8_t waitTextSet = 0;
    std::uint8_t entryByte = 0;
    std::uint8_t formationMenuFlag = 0;
    std::uint8_t minFlagCount = 1;       // per-slot flags that must stay set
    std::uint8_t slotFlags[11] = {};
    std::uint8_t pickByte = kFormNone;
    std::uint8_t proposal = 0;           // an automatic line-up may be undone
    std::uint8_t savedOrder[kFormMembers] = {};
    std::uint8_t savedTakers[6] = {};
    std::uint8_t savedCaptain = 0;
    std::uint8_t firstSlot = kFormNone;  // first selection of the member change
    std::uint32_t keys = 0;
    std::uint8_t listLent = 0, cancelled = 0, sharedFlag = 0;
    std::uint8_t storedChoice = 0;       // byte 24 of the states (0: own sheet)
    // The manager-wide copy of the ten stored team settings records.
    std::uint8_t* setupBlock = nullptr;
    char teamName[48] = {};
    std::uint8_t team[kFormSheetSize] = {};
    std::uint8_t* memberTable = nullptr;  // 32 entries of 48 bytes
    std::uint8_t freeEditing = 0;
    std::uint8_t competitionFlag = 0;
    // Owned screens (null until made; calls on a missing one are skipped).
    formEditScreen* screen = nullptr;
    mnWindow* fieldView = nullptr;
    mnWindow* messageWindow = nullptr;
    formMenuList* list = nullptr;
    formHelpPages* help = nullptr;
    mnWindow* nameWindow = nullptr;
    std::uint16_t teamIdShown = 0xFFFF;
    std::uint8_t helpOpen = 0;
    formTeamWork* other = nullptr;
    // The slot setting screens: the man-marking choice, the direction
    // editor and the sheet's tactics part as the edit form found it.
    class formManMark* manMark = nullptr;
    class formDirectionEdit* directionEdit = nullptr;
    std::uint8_t tacticsBackup[kFsResultPartSize] = {};

    void init();
};

// ---- sheet access (every index bounded where read) --------------------------
std::uint16_t formSheetU16(const std::uint8_t* sheet, int at);
void formSheetSetU16(std::uint8_t* sheet, int at, std::uint16_t v);
std::uint32_t formSheetU32(const std::uint8_t* sheet, int at);
void formSheetSetU32(std::uint8_t* sheet, int at, std::uint32_t v);
// The member at order position p (0..31), or 0xFF when p or the stored
// index is out of range.
std::uint8_t formOrderMember(const std::uint8_t* sheet, int p);
// A per-member byte row (row + m); 0 for a member outside 0..31.
std::uint8_t formMemberByte(const std::uint8_t* sheet, int row, int m);
// The current formation set 0..2 (a stored value above 2 reads as 0).
int formCurrentSet(const std::uint8_t* sheet);
std::uint8_t* formSetRecord(std::uint8_t* sheet, int set);
// Position code of line-up slot s (0..10) in the current set.
int formSlotCode(const std::uint8_t* sheet, int slot);

// ---- the data manager -------------------------------------------------------
class formDataManage : public mnWindow {
public:
    formDataManage(std::int32_t mode, std::uint16_t kind);
    ~formDataManage() override;
    // Counts the managers made: a new manager may take a freed one's
    // address, so the screens' per-side records tell them apart by this.
    std::uint32_t serial = 0;

    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    std::int32_t pollResult() override;
    void onClosed() override;
    void onOpened() override;
    void update() override;
    void logPhases();

    virtual std::int32_t introNextState(int side) { (void)side; return 32; }
    virtual bool isPerSide() const { return false; }
    virtual std::int32_t idleFrame(formTeamWork* work, std::int32_t phase);
    virtual std::uint32_t pollInput(int side);
    virtual bool loadFromMatch(const std::uint8_t* records);
    virtual void assignPortsFromOpener(std::int32_t port);
    virtual void assignPortsFromSettings();
    virtual bool stepSides();
    virtual void releaseSideObjects();
    virtual void onLoadBegin() {}
    virtual bool isLoadReady() { return true; }
    virtual void onEditorClosed() {}
    virtual bool run();

    bool loadFromSetup();
    void initWork();
    void setupSide(int side);
    void writeBack();
    void cleanup();
    bool isPreMatch() const;
    bool sideIsFree(int side) const;
    bool anyCancelled() const { return work[0].cancelled != 0 || work[1].cancelled != 0; }
    std::uint8_t kindLow() const { return std::uint8_t(kind & 0x0F); }
    // The result record (code 7, a zero word, a byte 1, the two 508-byte
    // sheet parts).
    void buildResult();

    std::uint8_t windowPhase = 0;
    std::uint8_t runPhase = 0;
    std::uint8_t runByte = 0;
    std::uint16_t runWord = 0xFFFF;
    std::int32_t mode = 0;
    mnPadPort* padHandle[2] = {};
    std::uint8_t port[2] = {0, kFormNone};
    std::uint8_t busy = 0, inputBlocked = 0, confirmSkip = 0, showExtra = 1;
    std::uint8_t screenOpened = 0, screenReady = 0;
    std::uint8_t startStarters[2][11] = {};
    std::uint8_t startCaptain[2] = {};
    formTeamWork work[2];
    std::uint16_t kind = 0;
    std::uint8_t guideActive[2] = {};
    const void* layout = nullptr;
    std::uint8_t frameCounter = 0;
    std::uint32_t frames = 0;
    std::uint32_t lastHandOverFrame = 0xFFFFFFFF;
    std::uint32_t loggedPhases = 0xFFFFFFFF;
    std::string loggedLine;
    mnWindow* confirm = nullptr;
    // The main menu's leave question (pre-match kinds), while it is open;
    // `leaving` once it was answered yes: editing ends as if both sides
    // had finished, without the confirmation.
    mnWindow* leaveDialog = nullptr;
    std::uint8_t leaving = 0;
    // The header was hidden at the start (mode 3 with kind bit 8); given
    // back when the manager ends.
    std::uint8_t headerHidden = 0;
    // Window phase 6: true once a side's small field has closed (or a side
    // has none).
    bool fieldsClosed();
    static constexpr std::uint32_t kFieldCloseFrames = 120;
    std::uint32_t closeFrames = 0;
    // Opens the leave question for a side; false when it cannot open.
    bool openLeaveDialog(const formTeamWork* work);
    // Both sides' member entries, side 0 first.
    std::uint8_t memberEntries[2 * kFormMembers][kFormMemberEntrySize] = {};
    std::uint8_t memberRows[kFormMembers][kFormMemberEntrySize] = {};
    // The manager-wide copy of the match set-up's ten stored records.
    std::uint8_t storedRecords[kFormStoredRecords][kFormSettingsRecordSize] = {};
    // Called with the manager just before the owner hears message 7 (the
    // in-match editor writes the sheets back into the host's records).
    void (*resultSink)(void* context, const formDataManage* d) = nullptr;
    void* resultContext = nullptr;
    // The fixed-cursor choices that follow a confirmed pre-match editor:
    // 0 not asked yet, 1 waiting for the sequence's answer, 2 done.
    std::uint8_t cursorChoice = 0;
    bool cursorChoicePending();
    // Owner message 7's record.
    std::uint8_t result[12 + 2 * kFsResultPartSize] = {};
};

// The per-side variant the pause menu opens in match kind 4.
class formDataManagePerSide : public formDataManage {
public:
    formDataManagePerSide(std::int32_t m, std::uint16_t k) : formDataManage(m, k) {}
    bool isPerSide() const override { return true; }
};

formDataManage* formDataManageCurrent();
// A screen's per-side record (two of them, each with an `owner` and an
// `ownerSerial`): a new manager starts it afresh, the old manager's windows
// having ended with it. The serial catches a new manager made where the old
// one was.
template <class T>
T& formSideRecord(T (&records)[2], const formTeamWork* w)
{
    T& d = records[w->side & 1];
    const formDataManage* current = formDataManageCurrent();
    const std::uint32_t serial = current != nullptr ? current->serial : 0;
    if (d.owner != current || d.ownerSerial != serial) {
        d = T();
        d.owner = current;
        d.ownerSerial = serial;
    }
    return d;
}
// The open manager, else a new one (mode 0) loaded from the match set-up;
// null when loading fails.
formDataManage* formDataManageGet(std::uint16_t kind);
// In-match: two records of 3892 bytes (sheet, then 32 member entries).
formDataManage* formDataManageOpen(const std::uint8_t* teamRecords, std::int32_t mode, std::int32_t port);

// The leave question's text and style for a kind and mode.
void formLeaveDialogText(std::uint16_t kind, std::int32_t mode, std::uint32_t* text, std::int32_t* style);

// The other side (in a match: the same team from the other end) takes this
// side's line-up: the default line-up is chosen over this side's order,
// which both sheets then hold, the other with its halves exchanged.
bool formOtherBlockAutoLineup(formTeamWork* work);
// The current formation set normalised by the database; true when its
// layout was replaced.
bool formFormationNormalise(std::uint8_t* sheet);

// The current competition record's flag (modes 1 to 3 and 9).
std::uint8_t formCompetitionFlag();

// Intro-shown flags, one per side.
extern std::uint8_t formIntroShown[2];

// The menu pad's sound request of a side's controller (k as the menu sound
// slots: 0 decide, 3 cancel, 4 refusal, 10 cursor ...).
void formSound(const formTeamWork* work, std::int32_t k);
