// The stored team settings list, its records and states 20 and 21.
#include "prg/formation/formStoredSettings.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formFormationMessage.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formState.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/system/task/sysActorGroup.h"

// After the title come four items. formStateStoredMenu switches on their positions 0 to 3, so a
// change of order here needs the same change in its cases.
const std::uint32_t kFormStoredMenuTexts[] = {0x3C002F, 0x3C0030, 0x3C0035, 0x3C0031, 0x3C0032, 0xFF};

namespace {

constexpr std::uint32_t kEntries[2] = {176, 182};
constexpr std::uint32_t kSideLabel = 0x3F0025;
constexpr std::uint32_t kTitles[3] = {0x3F002A, 0x3F002B, 0x3F002C};
// Indexed by entry - 10. The list numbers its entries in one range: the stored records from 0 up,
// 10 to 12 for the sheet's formation sets 0 to 2, and 13 for the settings built from the team's
// own data.
constexpr std::uint32_t kEntryNames[4] = {0x3F002D, 0x3F002E, 0x3F002F, 0x3F002B};  // entries 10..13
constexpr std::uint32_t kEmptyName = 0x3F0030;
constexpr std::uint32_t kCopiedText = 0x3F0031;
constexpr std::uint32_t kDeleteText = 0x3F0032;
constexpr std::uint32_t kDeleteAllText = 0x3F0033;
constexpr std::uint32_t kYes = 0x6C0006, kNo = 0x6C0007;
// Half a second of frames for the copy notice.
constexpr std::uint32_t kNoticeFrames = 30;

constexpr int kBlockSettings = 72;       // the settings bytes in a 500-byte record
// A record holds its team id in bytes 0 and 1, its settings from byte 72 and its formation sets
// from 72 + 179 = 251, one after another in steps of kFormSetSize.
constexpr int kBlockFormations = 72 + 179;
constexpr int kBlockSupportSecond = 241;
constexpr int kSheetOrderIdsSize = 4 * kFormMembers;

// What one side keeps between calls of states 20 and 21 and of the read-only list. The window
// pointers are plain references to actors in the manager's group, so they are ended through
// endChild, which checks that they are still there.
struct SideData {
    const formDataManage* owner = nullptr;
    std::uint32_t ownerSerial = 0;
    formStoredSettingsWindow* window = nullptr;
    mnWindow* message = nullptr;
    std::uint32_t messageFrames = 0;
    std::uint8_t answer = 0;  // 0 yes, 1 no
    std::uint8_t asking = 0;  // state 20: the empty-all question is open
    // A working copy of the team sheet. Entries are tried out on it, so looking through the list
    // leaves w->team as it was.
    std::uint8_t preview[kFormSheetSize] = {};
};
SideData gData[2];

SideData& dataOf(const formTeamWork* w) { return formSideRecord(gData, w); }

// A kept pointer may outlast its window, so m is looked up in the manager's group by address
// before it is used. With no current manager nothing is killed.
void endChild(mnWindow* m)
{
    formDataManage* d = formDataManageCurrent();
    if (m != nullptr && d != nullptr && sysActorGroupContains(d, m))
        m->kill();
}

// The bytes sent live on this function's stack, so the address passed in the message is valid only
// until acceptMessage returns.
void tellManager(std::int32_t code, std::uint8_t value)
{
    if (formDataManage* d = formDataManageCurrent()) {
        const std::uint8_t bytes[2] = {value, 0};
        d->acceptMessage(code, reinterpret_cast<std::uintptr_t>(bytes));
    }
}

// Low byte first, whatever the platform's byte order: 0x2A, 0x01 gives 42 + 256 = 298. The value
// 0xFFFF stands for a record without a team.
std::uint16_t recordTeam(const std::uint8_t* r) { return std::uint16_t(r[0] | (r[1] << 8)); }

// A team id the list can name: a match team while the match set-up holds
// it, else an id of the team table (an unknown id would otherwise read as
// the fallback team's).
bool knownTeam(std::uint16_t id)
{
    // Ids 298 and 299 stand for sides 0 and 1 of the match, so the subtraction gives the side to
    // look up.
    if (id == 298 || id == 299)
        return datmanSideRecordOf(id - 298) != nullptr;
    return id != 0xFFFF && datmanTeamResolve(id) == id;
}

// The records belong to the current manager. Without one the result is null, which callers check
// before indexing.
std::uint8_t (*storedRecords())[kFormSettingsRecordSize]
{
    formDataManage* d = formDataManageCurrent();
    return d != nullptr ? d->storedRecords : nullptr;
}

void setLabel(mnNode* n, const char* text) { formSetText(formNodeText(n), text); }

// Player-record blocks of a sheet's members, for the takers and captain.
void takersFromSheet(const formTeamWork* w, std::uint8_t* sheet, bool copyFlag)
{
    // A member without an id, or whose player is found in neither place, keeps a null block here.
    const std::uint8_t* blocks[kFormMembers] = {};
    const datmanSideRecord* record = w != nullptr ? datmanSideRecordOf(w->side) : nullptr;
    for (int m = 0; m < kFormMembers; ++m) {
        const std::uint32_t id = formSheetU32(sheet, kFsPlayerId + 4 * m);
        if (id == 0)
            continue;
        // The match record's entry m counts only when it holds the same player as the sheet's
        // member m. Otherwise the block comes from the player's general record, where it begins 72
        // bytes in.
        if (record != nullptr && datmanPersonalPlayerId(record->players[m].personal) == id)
            blocks[m] = record->players[m].block;
        else if (const std::uint8_t* rec = datmanPlayerRecord(id))
            blocks[m] = rec + 72;
    }
    formTakersRecompute(sheet, blocks, copyFlag);
}

bool inMatchKind()
{
    const formDataManage* d = formDataManageCurrent();
    return d != nullptr && (d->kindLow() == 1 || d->kindLow() == 2);
}

void loadField(formTeamWork* w, const std::uint8_t* sheet)
{
    // The field window may have ended already, so membership in the group is tested before the
    // cast and the call.
    formDataManage* d = formDataManageCurrent();
    if (w->fieldView == nullptr || d == nullptr || !sysActorGroupContains(d, w->fieldView))
        return;
    formFieldSource source;
    source.sheet = sheet;
    source.size = kFormSheetSize;
    for (int m = 0; m < kFormMembers; ++m)
        source.lock[m] = sheet[kFsBenchLock + m];
    static_cast<formSmallFieldWindow*>(w->fieldView)->load(source);
}

void showField(formTeamWork* w, bool on)
{
    formDataManage* d = formDataManageCurrent();
    if (w->fieldView != nullptr && d != nullptr && sysActorGroupContains(d, w->fieldView))
        static_cast<formSmallFieldWindow*>(w->fieldView)->showField(on ? 1 : 0);
}

}  // namespace

// ---- records ------------------------------------------------------------------------

void settingsRecordApply(formTeamWork* w, std::uint8_t* sheet, std::uint16_t id, const std::uint8_t* record,
                         std::int32_t mode)
{
    if (sheet == nullptr || record == nullptr)
        return;
    // Copying the settings replaces the sheet's own order ids with the record's. The record's ids
    // are needed below to find its players, so the sheet's are set aside here and put back
    // afterwards.
    std::uint8_t ids[kSheetOrderIdsSize];
    std::memcpy(ids, sheet + kFsOrderIds, sizeof ids);
    std::memcpy(sheet + kFsSettings, record + kBlockSettings, kFormSettingsSize);
    // The order must stay a permutation of the 32 members whatever the
    // record holds.
    bool seen[kFormMembers] = {};
    // An order such as 0, 1, 1 fails at the second 1, and a value of 32 or more fails at once. The
    // range test comes first because m indexes seen.
    bool valid = true;
    for (int p = 0; p < kFormMembers; ++p) {
        const std::uint8_t m = sheet[kFsOrder + p];
        if (m >= kFormMembers || seen[m])
            valid = false;
        else
            seen[m] = true;
    }
    // One bad place discards the whole order for 0 to 31. Keeping part of it could leave a member
    // with two places and another with none.
    if (!valid)
        for (int p = 0; p < kFormMembers; ++p)
            sheet[kFsOrder + p] = std::uint8_t(p);
    // Player ids are matched only when the record, the id passed in and the sheet all name the
    // same team. Mode 0 skips this and takes the order by member number alone.
    if (recordTeam(record) == id && id == formSheetU16(sheet, kFsTeamId) && mode != 0) {
        // Players still in the squad keep their stored places.
        for (int p = 0; p < kFormMembers; ++p) {
            // At this point the order ids are still the record's. If place 3 was stored for player
            // 500 but its member is now player 600, and player 500 stands at place 7, places 3 and
            // 7 are exchanged. A player no longer in the squad leaves the place as it is.
            const std::uint32_t stored = formSheetU32(sheet, kFsOrderIds + 4 * p);
            const std::uint8_t m = sheet[kFsOrder + p];
            if (stored == 0 || formSheetU32(sheet, kFsPlayerId + 4 * m) == stored)
                continue;
            for (int q = 0; q < kFormMembers; ++q) {
                const std::uint8_t n = sheet[kFsOrder + q];
                if (q != p && formSheetU32(sheet, kFsPlayerId + 4 * n) == stored) {
                    // Exchanging two places, rather than overwriting one, keeps the order a
                    // permutation.
                    std::swap(sheet[kFsOrder + p], sheet[kFsOrder + q]);
                    break;
                }
            }
        }
    }
    std::memcpy(sheet + kFsOrderIds, ids, sizeof ids);
    if (mode == 1 || mode == 2) {
        // The member data follows the applied order: members who have left
        // the match step behind the others, each member's slot is his
        // order position.
        formOrderCompact(sheet, 0);
        // Runs after the compaction because it reads the final places: if member 9 ends at place
        // 4, the slot byte of member 9 becomes 4. Places that give kFormNone are passed over.
        for (int p = 0; p < kFormMembers; ++p)
            if (const std::uint8_t m = formOrderMember(sheet, p); m != kFormNone)
                sheet[kFsSlot + m] = std::uint8_t(p);
    }
    // formFormationRoleFlags is given only the sheet, so the current set is switched to 0, 1 and 2
    // in turn to run it for each. The old choice is then restored, or set 0 if it was above 2.
    const std::uint8_t current = sheet[kFsFormSet];
    for (int k = 0; k < 3; ++k) {
        sheet[kFsFormSet] = std::uint8_t(k);
        formFormationRoleFlags(sheet);
    }
    sheet[kFsFormSet] = current <= 2 ? current : 0;
    takersFromSheet(w, sheet, mode == 1 || mode == 2);
}

// Fills the caller's buffer with a full record for any entry of the list. On false the buffer may
// be untouched, so its contents must not be read.
bool formSettingsRecordOf(formTeamWork* w, std::int32_t entry, std::uint8_t* record)
{
    if (entry >= 0 && entry < kFormStoredRecords) {
        auto* stored = storedRecords();
        if (stored == nullptr)
            return false;
        std::memcpy(record, stored[entry], kFormSettingsRecordSize);
        return true;
    }
    if (entry == 13) {
        std::uint16_t team = formSheetU16(w->team, kFsTeamId);
        if (team == 0xFFFF)
            return false;
        // A match team's data is built from the real team's id, but the record is then labelled
        // with the sheet's own id. For a sheet with team 298 the record says 298, so the team
        // comparison in settingsRecordApply can succeed.
        const std::uint16_t source = (team == 298 || team == 299) ? formSheetU16(w->team, kFsRealTeamId) : team;
        datmanBuildSquadBlock(source, record);
        formSheetSetU16(record, 0, team);
        return true;
    }
    if (entry < 10 || entry > 12)
        return false;
    formSettingsRecordFromBlock(w, record);
    const int set = entry - 10;
    std::uint8_t* from = formSetRecord(w->team, set);
    // Entry 11 or 12 writes its set over all three sets of the record, so the same formation
    // results whichever set is read. A set not yet defined is left out, and the record is then the
    // same as that of entry 10.
    if (set > 0 && from[kFormSetDefined] == 1)
        for (int k = 0; k < 3; ++k)
            std::memcpy(record + kBlockFormations + kFormSetSize * k, from, kFormSetSize);
    return true;
}

// Copies one entry onto another and returns 1, or 0 when refused. Entry 13 can be a source but not
// a target, and the 255 that storedEntryOf gives for no entry fails the range test. The source is
// first gathered in a local record, so writing the target cannot disturb it.
std::int32_t formSettingsTransfer(formTeamWork* w, std::int32_t source, std::int32_t target)
{
    if (target == 13 || target < 0 || target > 13 || source < 0 || source > 13)
        return 0;
    std::uint8_t record[kFormSettingsRecordSize];
    if (!formSettingsRecordOf(w, source, record))
        return 0;
    const formDataManage* d = formDataManageCurrent();
    if (target == 10) {
        const bool matchSide1 = d != nullptr && d->isPerSide() && w->side == 1;
        std::int32_t mode = inMatchKind() ? 0 : 2;
        if (matchSide1) {
            if (record[kBlockSupportSecond] == 0)
                record[kBlockSupportSecond] = 2;
            mode = 0;
        }
        settingsRecordApply(w, w->team, formSheetU16(w->team, kFsTeamId), record, mode);
        // In a match the other side is the same team from the other end:
        // it takes the record too, its order this side's with the halves
        // exchanged.
        formTeamWork* o = w->other;
        if (o != nullptr && d != nullptr && d->isPerSide() && w->side == 0) {
            settingsRecordApply(o, o->team, formSheetU16(o->team, kFsTeamId), record, mode);
            formScreenMatchMirror(w);
        }
        if (o != nullptr)
            formScreenOtherFollow(w);
        return 1;
    }
    if (target == 11 || target == 12) {
        // A formation set takes only the record's first set, at byte 251, and none of its other
        // settings. The defined mark is written after the copy, which would otherwise overwrite
        // it.
        std::uint8_t* set = formSetRecord(w->team, target - 10);
        std::memcpy(set, record + kBlockFormations, kFormSetSize);
        set[kFormSetDefined] = 1;
        return 1;
    }
    auto* stored = storedRecords();
    if (stored == nullptr)
        return 0;
    std::memcpy(stored[target], record, kFormSettingsRecordSize);
    return 1;
}

// ---- the window ----------------------------------------------------------------------

std::int32_t storedEntryOf(std::int32_t category, std::int32_t index)
{
    // Categories 0 to 3 are single entries and ignore the index; category 4 uses it. So category 2
    // gives 12 at any index, and category 4 with index 7 gives stored record 7. 255 lies outside
    // the ranges callers test for.
    switch (category) {
    case 0: return 10;
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    case 4: return index >= 0 && index < kFormStoredRecords ? index : 255;
    default: return 255;
    }
}

formStoredSettingsWindow::formStoredSettingsWindow(std::uint8_t s) : side(s)
{
    // -1 marks a row without a record; storedListKeys reads it to tell filled rows from empty
    // ones.
    std::fill(std::begin(rowIds), std::end(rowIds), -1);
}

bool formStoredSettingsWindow::setup(const std::uint8_t* sheet)
{
    variant = side;
    result = kFormOpen;
    if (sheet != nullptr) {
        teamId = formSheetU16(sheet, kFsTeamId);
        realTeamId = formSheetU16(sheet, kFsRealTeamId);
    }
    // This has to succeed before the nodes are looked up, since they hang below frame. On false
    // storedListCreate deletes the window.
    if (!formWindowSetup(this, this, kEntries[side & 1]))
        return false;
    // The nodes are found by position, so these numbers must match the layout: children 0 to 4 of
    // the body are labels and 5 to 7 are frames. The first frame holds entries 10 to 12, the
    // second is entry 13 itself, and the third holds the stored rows.
    mnNode* body = formChild(frame, 0);
    for (int i = 0; i < 5; ++i)
        labels[i] = formChild(body, std::size_t(i));
    for (int i = 0; i < 3; ++i)
        frames[i] = formChild(body, std::size_t(5 + i));
    for (int i = 0; i < kFormStoredRecords; ++i)
        cells[i] = formChild(frames[2], std::size_t(i));
    setLabel(labels[0], formTextOf(std::int32_t(kSideLabel)));
    for (int i = 0; i < 3; ++i)
        setLabel(labels[2 + i], formTextOf(std::int32_t(kTitles[i])));
    for (int i = 0; i < 3; ++i)
        setLabel(formChild(frames[0], std::size_t(i)), formTextOf(std::int32_t(kEntryNames[i])));
    setLabel(frames[1], formTextOf(std::int32_t(kEntryNames[3])));
    return true;
}

bool formStoredSettingsWindow::message(std::int32_t code, const formShowRecord* record)
{
    switch (code) {
    case 7:
    case 8:
        padFocus = code == 7 ? 1 : 2;
        return true;
    case kFormMsgDecide:
    case kFormMsgCancel:
        // The pick is dropped before the redraw so that its mark goes too. The close is only noted
        // here; formStateStoredMenu sees closeNotice on a later call and takes the list back.
        picked = 0xFF;
        showSelection();
        closeNotice = code == kFormMsgDecide ? 1 : 2;
        return true;
    case kFormMsgShow:
        // A record for the other side changes nothing here but still counts as handled.
        if (record != nullptr && record->side == side)
            showNodes(record->visible);
        return record != nullptr;
    default: return false;
    }
}

void formStoredSettingsWindow::showNodes(std::uint8_t visible)
{
    if (frame != nullptr)
        frame->visible = visible;
}

void formStoredSettingsWindow::showSelection()
{
    // Time 0 plain, 1 under the cursor, 2 picked.
    const auto mark = [](mnNode* n, float t) {
        if (n != nullptr)
            n->setFrame(t);
    };
    const auto nodeOf = [&](std::int32_t entry) -> mnNode* {
        if (entry >= 10 && entry <= 12)
            return formChild(frames[0], std::size_t(entry - 10));
        if (entry == 13)
            return frames[1];
        return entry >= 0 && entry < kFormStoredRecords ? cells[entry] : nullptr;
    };
    // The marks are laid in order: all plain, then the picked entry, then the cursor. With entry 3
    // picked and the cursor on 12, 3 shows time 2 and 12 shows time 1. With the cursor back on 3
    // the cursor's mark wins.
    for (std::int32_t e = 0; e <= 13; ++e)
        mark(nodeOf(e), 0.0f);
    if (picked != 0xFF)
        mark(nodeOf(picked), 2.0f);
    const std::int32_t entry = storedEntryOf(category, index);
    mark(nodeOf(entry), 1.0f);
    // Entries 10 to 13 have fixed names, while a stored row shows its own name or the text for an
    // empty one. For 255 neither branch applies and the label keeps its last text.
    if (entry >= 10 && entry <= 13)
        label = formTextOf(std::int32_t(kEntryNames[entry - 10]));
    else if (entry < kFormStoredRecords)
        label = rowNames[entry].empty() ? formTextOf(std::int32_t(kEmptyName)) : rowNames[entry];
    setLabel(labels[1], label.c_str());
}

formStoredSettingsWindow* storedListCreate(std::uint8_t side, const std::uint8_t* sheet)
{
    auto* w = new (std::nothrow) formStoredSettingsWindow(side & 1);
    if (w == nullptr)
        return nullptr;
    if (!w->setup(sheet)) {
        delete w;
        return nullptr;
    }
    // The rows are filled before the selection is drawn, because the selection's label is read
    // from rowNames. The caller sets work afterwards; until then the list's keys raise no sounds
    // and no preview.
    storedListFill(w);
    w->showSelection();
    if (formDataManage* d = formDataManageCurrent())
        sysActorGroupAdd(d, w);
    return w;
}

void storedListSetRow(formStoredSettingsWindow* w, std::int32_t row, const char* name, std::int32_t id)
{
    if (w == nullptr || row < 0 || row >= kFormStoredRecords)
        return;
    const std::string text = name != nullptr ? name : "";
    // An unchanged row is left alone, so refilling the list touches only the cells whose id or
    // name differs.
    if (w->rowIds[row] == id && w->rowNames[row] == text)
        return;
    w->rowIds[row] = id;
    w->rowNames[row] = text;
    mnNode* cell = w->cells[row];
    setLabel(cell, text.empty() ? " " : text.c_str());
    // A record whose team cannot be named keeps its id but has an empty name. Its cell is hidden
    // and it cannot be picked, yet it still counts as filled, so it can be deleted.
    if (cell != nullptr)
        cell->visible = id == -1 || text.empty() ? 0 : 1;
}

void storedListFill(formStoredSettingsWindow* w)
{
    auto* stored = storedRecords();
    if (w == nullptr || stored == nullptr)
        return;
    for (int n = 0; n < kFormStoredRecords; ++n) {
        const std::uint16_t id = recordTeam(stored[n]);
        char name[72] = {};
        if (knownTeam(id))
            formStoredRecordName(stored[n], name, sizeof name);
        storedListSetRow(w, n, name, id == 0xFFFF ? -1 : id);
    }
}

bool storedListMove(formStoredSettingsWindow* w, std::int32_t step)
{
    if (w == nullptr)
        return false;
    // The stored records form two rows of five. The other categories count as one row of five, so
    // that the column survives an up or down move through them.
    const auto size = [](int c) { return c == 4 ? 10 : 5; };
    int c = w->category <= 4 ? w->category : 0;
    int i = w->index;
    if (step == 5 || step == -5) {
        i += step;
        // Down from category 3, index 2 gives 7, past that row's 5, so it becomes category 4,
        // index 2. The next step gives index 7 in the same category, and the one after it 12,
        // which wraps to category 0, index 2.
        if (i >= size(c)) {
            i -= size(c);
            c = (c + 1) % 5;
        } else if (i < 0) {
            // Up from category 0, index 2 gives -3 and moves to category 4, where adding 10 makes
            // index 7: the lower row, same column. The category must change first because the size
            // added is the new one's.
            c = (c + 4) % 5;
            i += size(c);
        }
        i = std::clamp(i, 0, size(c) - 1);
    } else if (step == 1 || step == -1) {
        if (c != 4)
            return false;
        const int row = i / 5;
        // Sideways moves wrap within the row: right from 9 goes to 5 and left from 5 goes to 9.
        // The added 5 keeps the remainder from going negative.
        i = row * 5 + (i % 5 + step + 5) % 5;
    } else {
        return false;
    }
    w->category = std::uint8_t(c);
    w->index = std::uint8_t(i);
    w->showSelection();
    return true;
}

std::int32_t storedListKeys(formStoredSettingsWindow* w, std::uint32_t keys)
{
    if (w == nullptr)
        return 0;
    const auto sound = [&](std::int32_t k) {
        if (w->work != nullptr)
            formSound(w->work, k);
    };
    // Returns 0 for nothing to do, 1 to leave, 2 when a copy is chosen, 3 when the preview must be
    // redrawn, 5 for a refusal and 6 when the deletion question should open. A direction outranks
    // the other keys pressed in the same frame.
    const std::int32_t entry = storedEntryOf(w->category, w->index);
    const bool stored = entry >= 0 && entry < kFormStoredRecords;
    const bool filled = stored && w->rowIds[entry] != -1;
    std::int32_t step = 0;
    if (keys & 0x1)
        step = -5;
    else if (keys & 0x2)
        step = 5;
    else if (keys & 0x4)
        step = -1;
    else if (keys & 0x8)
        step = 1;
    if (step != 0) {
        if (!storedListMove(w, step))
            return 0;
        sound(10);
        return 3;
    }
    if (keys & 0x100) {
        if (w->picked == 0xFF) {
            // A stored record is picked only when it holds a team we can name.
            if (stored && (!filled || w->rowNames[entry].empty())) {
                sound(4);
                return 5;
            }
            sound(0);
            w->picked = std::uint8_t(entry);
            w->showSelection();
            if (w->work != nullptr)
                storedListPreview(w->work);
            return 0;
        }
        // The second decide names the target. With 13 picked and the cursor on stored row 2,
        // copyFrom becomes 13 and formStateStoredList copies 13 to 2. The picked entry itself and
        // entry 13 are refused, and the pick stays open.
        if (entry != 13 && entry != w->picked) {
            sound(0);
            w->copyFrom = w->picked;
            w->picked = 0xFF;
            w->showSelection();
            return 2;
        }
        sound(4);
        return 5;
    }
    if (keys & 0x200) {
        sound(3);
        // With a pick open, cancel only drops the pick and the list stays; a further cancel
        // leaves.
        if (w->picked == 0xFF)
            return 1;
        w->picked = 0xFF;
        w->showSelection();
        return 0;
    }
    if (keys & 0x20000) {
        if (w->picked == 0xFF) {
            if (filled)
                return 6;
            sound(4);
            return 5;
        }
        w->showSelection();
        return 3;
    }
    return 0;
}

void storedListPreview(formTeamWork* w)
{
    SideData& data = dataOf(w);
    formStoredSettingsWindow* win = data.window;
    std::uint8_t* copy = data.preview;
    std::memcpy(copy, w->team, kFormSheetSize);
    // Without a window the entry falls back to 10, for which neither branch below applies, so the
    // field shows the team's sheet unchanged.
    const std::int32_t entry = win != nullptr ? storedEntryOf(win->category, win->index) : 10;
    const std::uint16_t team = formSheetU16(copy, kFsTeamId);
    if (entry == 11 || entry == 12) {
        // Only the copy's current set is switched. If the set is not defined yet, the preview
        // stays on the current one.
        if (formSetRecord(copy, entry - 10)[kFormSetDefined] == 1)
            copy[kFsFormSet] = std::uint8_t(entry - 10);
    } else if (entry == 13 || (entry >= 0 && entry < kFormStoredRecords)) {
        std::uint8_t record[kFormSettingsRecordSize];
        const bool have = formSettingsRecordOf(w, entry, record);
        // The test of have must come first, since the record is not filled in when it is false. A
        // record without a nameable team leaves the copy with team id 0xFFFF.
        if (!have || recordTeam(record) == 0xFFFF || (entry < 10 && !knownTeam(recordTeam(record)))) {
            formSheetSetU16(copy, kFsTeamId, 0xFFFF);
        } else {
            settingsRecordApply(w, copy, team, record, entry < 10 && inMatchKind() ? 2 : 0);
        }
    }
    loadField(w, copy);
}

void storedListRefresh(formTeamWork* w)
{
    SideData& data = dataOf(w);
    storedListFill(data.window);
    if (data.window != nullptr)
        data.window->showSelection();
    storedListPreview(w);
}

void storedRecordClear(formTeamWork* w, std::int32_t n)
{
    auto* stored = storedRecords();
    // The range test limits clearing to stored records; entries 10 to 13 and 255 do nothing.
    if (stored == nullptr || n < 0 || n >= kFormStoredRecords)
        return;
    datmanResetSquadBlock(stored[n]);
    storedListPreview(w);
    storedListSetRow(dataOf(w).window, n, "", -1);
}

formStoredSettingsWindow* formStoredListOf(const formTeamWork* w) { return dataOf(w).window; }

const std::uint8_t* formStoredPreviewSheet(const formTeamWork* w)
{
    SideData& data = dataOf(w);
    // The buffer is reused for every entry shown, so the pointer gives whatever was previewed
    // last, and null once the window is released.
    return data.window != nullptr ? data.preview : nullptr;
}

// ---- states 20 and 21 -------------------------------------------------------------------------

namespace {

void closeMessage(SideData& data)
{
    // Resets the frame count and the asking flag along with the window. It leaves w->step alone,
    // so state 21 sets that itself.
    endChild(data.message);
    data.message = nullptr;
    data.messageFrames = 0;
    data.asking = 0;
}

void openMessage(formTeamWork* w, std::uint8_t kind, std::uint8_t style, std::uint32_t text)
{
    SideData& data = dataOf(w);
    // Any earlier message of the side ends first, which also clears asking. A caller that needs
    // asking must set it after this call.
    closeMessage(data);
    // The answer starts at yes, so a decide without moving confirms. The keys are read from the
    // side's state, not from the window, so a question can be answered even if its window could
    // not be made.
    data.answer = 0;
    formMessageWindow* m = formMessageWindowCreate(w->side, kind, style);
    if (m != nullptr) {
        m->setFirstTextAll(formTextOf(std::int32_t(text)));
        if (kind != 1 && kind != 4)
            m->setAnswers(formTextOf(std::int32_t(kYes)), formTextOf(std::int32_t(kNo)));
        if (formDataManage* d = formDataManageCurrent())
            sysActorGroupAdd(d, m);
    }
    data.message = m;
}

// A yes-or-no question read from the side's keys: 0 open, 1 cancelled, 2
// answered (data.answer 0 yes, 1 no).
std::int32_t questionInput(formTeamWork* w)
{
    SideData& data = dataOf(w);
    if (w->keys & 0x3) {
        // Both direction keys do the same, turning 0 into 1 and 1 into 0. A direction pressed
        // together with decide only changes the answer.
        data.answer ^= 1;
        formSound(w, 10);
        return 0;
    }
    if (w->keys & 0x100) {
        formSound(w, 0);
        return 2;
    }
    if (w->keys & 0x200) {
        formSound(w, 3);
        return 1;
    }
    return 0;
}

// Only the flag is cleared here. The other side's formPassiveStoredList notices it and releases
// its own window.
void closeOtherList(formTeamWork* w)
{
    if (w->other != nullptr)
        w->other->listOpen = 0;
}

// The other side's read-only list shows the records again after a change.
void refreshOtherList(formTeamWork* w)
{
    if (w->other != nullptr)
        w->other->listRefresh = 1;
}

void releaseWindow(formTeamWork* w)
{
    SideData& data = dataOf(w);
    closeMessage(data);
    endChild(data.window);
    data.window = nullptr;
}

}  // namespace

std::int32_t formStateStoredList(formTeamWork* w, std::int32_t phase)
{
    // State 21 works on the window that state 20 made and does not create or release it. Entering
    // and leaving both put the cursor on category 0, and leaving also drops an open pick and
    // brings the field back to the team's current sheet.
    SideData& data = dataOf(w);
    formStoredSettingsWindow* win = data.window;
    if (phase == kFormEnter) {
        formSetGuideCode(w, 32);
        if (win != nullptr) {
            win->category = 0;
            win->index = 0;
            win->showSelection();
        }
        storedListPreview(w);
        return 0;
    }
    if (phase == kFormLeave) {
        if (win != nullptr) {
            win->picked = 0xFF;
            win->category = 0;
            win->index = 0;
            win->showSelection();
        }
        closeMessage(data);
        storedListPreview(w);
        formSetGuideCode(w, 0);
        return 0;
    }
    if (win == nullptr) {
        // Without its window the list cannot be shown: the state leaves.
        return (w->keys & 0x200) != 0 ? kFormBack : 0;
    }
    // Step 0 is the list itself, 1 the copy notice and 2 the deletion question. While a notice or
    // question is up the keys do not reach the list, so the cursor still names the entry asked
    // about.
    switch (w->step) {
    case 1:
        // The copy notice stays half a second.
        if (++data.messageFrames >= kNoticeFrames || (data.message != nullptr && data.message->pollResult() == 2)) {
            closeMessage(data);
            w->step = 0;
        }
        return 0;
    case 2: {
        const std::int32_t r = questionInput(w);
        if (r == 0)
            return 0;
        // Only a decide on yes empties the record; no and cancel just close the question.
        if (r == 2 && data.answer == 0) {
            const std::int32_t entry = storedEntryOf(win->category, win->index);
            storedRecordClear(w, entry);
            tellManager(0x8000001, 1);
            refreshOtherList(w);
        }
        closeMessage(data);
        w->step = 0;
        return 0;
    }
    default: break;
    }
    switch (storedListKeys(win, w->keys)) {
    case 1:
        formScreenShowPage(w->screen, true);
        return kFormBack;
    case 2: {
        const std::int32_t target = storedEntryOf(win->category, win->index);
        // A refused transfer raises the refusal sound and changes no data. The pick was already
        // dropped by storedListKeys, so the source has to be picked again.
        if (formSettingsTransfer(w, win->copyFrom, target) == 0) {
            formSound(w, 4);
            return 0;
        }
        if (target < kFormStoredRecords)
            storedListFill(win);
        win->copyFrom = 0xFF;
        win->showSelection();
        // A copy onto entry 10 changes the live team sheet, so the whole screen is refreshed as
        // well as the list and the field.
        formScreenRefreshFull(w);
        storedListPreview(w);
        tellManager(0x8000001, 1);
        refreshOtherList(w);
        openMessage(w, 1, 2, kCopiedText);
        w->step = 1;
        return 0;
    }
    case 3:
        closeOtherList(w);
        storedListPreview(w);
        return 0;
    case 6:
        openMessage(w, 2, 2, kDeleteText);
        w->step = 2;
        return 0;
    default: return 0;
    }
}

std::int32_t formStateStoredMenu(formTeamWork* w, std::int32_t phase)
{
    SideData& data = dataOf(w);
    formMenuList* m = w->list;
    if (phase == kFormEnter) {
        if (m != nullptr) {
            m->port = w->port;
            formMenuSetTexts(kFormStoredMenuTexts, m);
            formMenuSetCursor(m, formCursorGet(w));
            formMenuShowFrame(m, true);
        }
        // The window is made on the first entry and kept when the state is left, because state 21
        // uses the same one. Coming back from there finds it and does not make another.
        if (data.window == nullptr) {
            data.window = storedListCreate(w->side, w->team);
            if (data.window != nullptr)
                data.window->work = w;
        }
        // Items 0, 2 and 3 work through the window. Item 1 empties the records directly and stays
        // available without it.
        if (data.window == nullptr)
            for (int item : {0, 2, 3})
                formMenuDisableItem(item, m);
        // A side waiting for the controller looks through the same list.
        if (w->other != nullptr)
            w->other->listOpen = 1;
        formSetGuideCode(w, 32);
        return 0;
    }
    if (phase == kFormLeave) {
        formMenuShowFrame(m, false);
        formSetGuideCode(w, 0);
        return 0;
    }
    if (w->listLent != 0) {
        // The list is lent: it takes the side's keys until it closes.
        formStoredSettingsWindow* win = data.window;
        if (win == nullptr || win->closeNotice == 0) {
            // A lent list is looked through: moves and leaving only.
            const std::int32_t r = win != nullptr ? storedListKeys(win, w->keys & 0x20Fu) : 0;
            // The mask 0x20F passes the four directions and cancel, so nothing can be picked,
            // copied or deleted here. Cancel sets closeNotice through the window's message, and
            // the list is taken back on the next call.
            if (r == 1)
                win->message(kFormMsgCancel, nullptr);
            else if (r == 3)
                storedListPreview(w);
            if (win != nullptr)
                return 0;
        }
        if (win != nullptr) {
            // Both marks are cleared so that the next loan does not end at once on an old notice.
            // The lines after this undo what lending did: page and field are shown again and the
            // manager is told 0 instead of 1.
            win->closeNotice = 0;
            win->padFocus = 0;
        }
        storedListFill(win);
        formScreenShowPage(w->screen, true);
        showField(w, true);
        w->listLent = 0;
        tellManager(0x8000009, 0);
        formSetGuideCode(w, 32);
        return 0;
    }
    // Tested before the menu input, so the keys answer the question instead of moving the menu
    // cursor underneath it.
    if (data.asking != 0) {
        const std::int32_t r = questionInput(w);
        if (r == 2 && data.answer == 0)
            for (int n = 0; n < kFormStoredRecords; ++n)
                storedRecordClear(w, n);
        if (r == 2 && data.answer == 0)
            refreshOtherList(w);
        if (r != 0)
            closeMessage(data);
        return 0;
    }
    switch (formMenuInput(w->keys, m)) {
    case 2:
        // Saved before the switch so that the menu opens on the same item when state 21 returns to
        // it.
        formCursorSet(w, m->cursor);
        switch (m->cursor) {
        case 0: return 21;
        case 1:
            openMessage(w, 4, 8, kDeleteAllText);
            // Set after openMessage, which clears it on its way through closeMessage.
            data.asking = 1;
            return 0;
        case 2:
        case 3:
            if (data.window != nullptr) {
                // Mode 1 for item 2, 0 for item 3.
                data.window->message(m->cursor == 2 ? 7 : 8, nullptr);
                w->listLent = 1;
                tellManager(0x8000009, 1);
                formScreenShowPage(w->screen, false);
                showField(w, false);
            }
            return 0;
        default: return 0;
        }
    case 1:
        // Leaving the menu is where this side's window is released, after the other side's list
        // has been told to close.
        closeOtherList(w);
        releaseWindow(w);
        return kFormBack;
    default: return 0;
    }
}

void formPassiveStoredList(formTeamWork* w)
{
    SideData& data = dataOf(w);
    const std::uint8_t top = w->stateStack[w->depth];
    if (w->hasControl == 0 && w->listOpen != 0) {
        if (w->listShown == 0) {
            // States 20 and 21 use the same data.window themselves, so the read-only list keeps
            // out of their way. listShown stays 0 and the opening is tried again on a later call.
            if (top == 20 || top == 21)
                return;
            formScreenShowPage(w->screen, false);
            if (data.window == nullptr) {
                data.window = storedListCreate(w->side, w->team);
                if (data.window != nullptr)
                    data.window->work = w;
            }
            storedListFill(data.window);
            w->listShown = 1;
            // A refresh asked for before the list was opened is already covered by the fill just
            // done.
            w->listRefresh = 0;
        } else if (w->listRefresh != 0) {
            storedListFill(data.window);
            if (data.window != nullptr)
                data.window->showSelection();
            w->listRefresh = 0;
        }
        return;
    }
    // Runs when the side gains control or its list is closed. The listShown test keeps it from
    // releasing a window that the menu states made for themselves.
    if (w->listShown != 0) {
        releaseWindow(w);
        formScreenShowPage(w->screen, true);
        w->listShown = 0;
    }
}

void formStoredShowRecord(formTeamWork* w, const std::uint8_t* record)
{
    SideData& data = dataOf(w);
    // Starts from a fresh copy of the team sheet, so nothing of an earlier preview remains and
    // w->team is not changed. Mode 0 places the record's order by member number, without matching
    // player ids.
    std::memcpy(data.preview, w->team, kFormSheetSize);
    settingsRecordApply(w, data.preview, formSheetU16(w->team, kFsTeamId), record, 0);
    loadField(w, data.preview);
}
