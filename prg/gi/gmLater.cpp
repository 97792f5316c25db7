// The screens and services the match host reaches that come with later
// work: each makes nothing or answers no.
#include "prg/gi/gmLater.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/formation/formDataManage.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/gi/gmPauseSquad.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

constexpr int kRecordSize = kFormSheetSize + kFormMembers * kFormMemberEntrySize;
constexpr int kFormationBytes = int(game::kGameFormationBlockCount) * kFormSetSize;
static_assert(game::kGameFormationBlockSize == std::uint32_t(kFormSetSize));

// The running match's team of a side (none outside a match).
game::TeamManager* matchTeam(int side)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && (side == 0 || side == 1) ? m->teams[side] : nullptr;
}

// A network match carries its formations to the peer by its own means, so
// an edit here would play on one machine only.
bool localMatch()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->network == 0;
}

// A host team sheet as the editor's team sheet: the slots of the pause
// pages' view (pitch and bench) first, the rest of the squad after them;
// the substitution list as it stands (carried out, then pending); the
// takers and the captain; who may play, who may still come on, the shirt
// numbers and the working ability blocks.
void sheetToEditor(const gameTeamSheet& t, std::uint8_t* rec)
{
    giPauseSquad q;
    giPauseSquadRead(t, &q);
    std::memset(rec, 0, kRecordSize);
    std::uint8_t* s = rec;
    const int side = t.side < 2 ? t.side : 0;
    const int team = datmanSideGivenTeamId(side);
    formSheetSetU16(s, kFsTeamId, std::uint16_t(team < 0 ? 298 + side : team));
    formSheetSetU16(s, kFsRealTeamId, std::uint16_t(team < 0 ? 298 + side : team));
    s[kFsSide] = std::uint8_t(side);
    bool placed[kFormMembers] = {};
    int p = 0;
    for (int slot = 0; slot < giPauseSquad::kSlots; ++slot) {
        const std::uint8_t m = q.slots[slot];
        if (m >= kFormMembers || placed[m])
            continue;
        placed[m] = true;
        s[kFsOrder + p++] = m;
    }
    for (int m = 0; m < kFormMembers; ++m)
        if (!placed[m])
            s[kFsOrder + p++] = std::uint8_t(m);
    int members = 0;
    for (int m = 0; m < kFormMembers && m < kGameSquadSize; ++m) {
        const game::SquadEntry* e = t.players[m].data;
        if (e == nullptr) {
            s[kFsWithdrawn + m] = 1;
            continue;
        }
        ++members;
        s[kFsAvailable + m] = q.mayPlay[m];
        s[kFsEligible + m] = q.listed[m] != 0 && !q.inCarriedOut(std::uint8_t(m)) ? 1 : 0;
        s[kFsShirt + m] = q.number[m];
        formSheetSetU32(s, kFsPlayerId + 4 * m, e->word(game::SquadEntry::kPlayerRecord + kDatmanPersPlayerId));
        s[kFsConditionB + m] = 100;
        std::memcpy(rec + kFormSheetSize + kFormMemberEntrySize * m, e->workingAbility(), kFormMemberEntrySize);
    }
    for (int pos = 0; pos < kFormMembers; ++pos)
        s[kFsSlot + s[kFsOrder + pos]] = std::uint8_t(pos);
    s[kFsMemberCount] = std::uint8_t(std::max(members, int(q.squadSize)));
    s[kFsSquadSize] = q.squadSize;
    s[kFsLimitEleven] = s[kFsLimitSquad] = 0xFF;
    const int left = int(q.subsAllowed) - int(q.carriedOut());
    s[kFsSubsLeft] = std::uint8_t(std::max(left, 0));
    std::memcpy(s + kFsPendingCount, q.subs, kDatmanSubstitutionBytes);
    std::memcpy(s + kFsTakers, q.takers, 6);
    s[kFsCaptain] = t.setup.captain < kFormMembers ? t.setup.captain : 0;
    // The three formation sets the side plays with, the one in use shown.
    if (const game::TeamManager* tm = matchTeam(side)) {
        std::memcpy(s + kFsFormations, tm->teamSettings + game::kGameFormationBlocksAt, kFormationBytes);
        s[kFsFormSet] = game::gameTeamFormationIndex(tm);
    }
}

// The editor's sheet back into the host's: slots, substitution list,
// takers and captain.
void editorToSheet(const std::uint8_t* s, gameTeamSheet* t)
{
    giPauseSquad q;
    giPauseSquadRead(*t, &q);
    for (int slot = 0; slot < giPauseSquad::kSlots; ++slot)
        q.slots[slot] = formOrderMember(s, slot) != kFormNone ? s[kFsOrder + slot] : q.slots[slot];
    std::memcpy(q.subs, s + kFsPendingCount, kDatmanSubstitutionBytes);
    std::memcpy(q.takers, s + kFsTakers, 6);
    giPauseSquadWrite(q, t);
    if (s[kFsCaptain] < kFormMembers)
        t->setup.captain = t->captain = s[kFsCaptain];
}

void writeSheetsBack(void* context, const formDataManage* d)
{
    auto* sheets = static_cast<gameTeamSheet*>(context);
    for (int side = 0; side < 2; ++side) {
        editorToSheet(d->work[side].team, &sheets[side]);
        // Edited formation sets go to the team as at the kick-off: its
        // working positions and roles, the set in use handed to the players
        // and the team AI's formation targets. Sets left as they were keep
        // what the match made of them.
        const std::uint8_t* sets = d->work[side].team + kFsFormations;
        game::TeamManager* tm = matchTeam(side);
        std::uint8_t* own = tm != nullptr ? tm->teamSettings + game::kGameFormationBlocksAt : nullptr;
        if (own == nullptr || !localMatch() || std::memcmp(own, sets, kFormationBytes) == 0)
            continue;
        std::memcpy(own, sets, kFormationBytes);
        gameTeamSettingsCopyWorking(tm->teamSettings);
        game::gameTeamApplyFormationBlock(tm);
        game::gameTeamApplyPositionSettings(tm);
    }
}

}  // namespace

// In a match the editor records substitutions for the match to carry out
// on resume (mode 1); match kind 4 opens the per-side variant.
sysActor* formEditorCreate(gameTeamSheet* sheets, std::int32_t matchMode, std::int32_t padId)
{
    if (sheets == nullptr)
        return nullptr;
    std::vector<std::uint8_t> records(2 * kRecordSize);
    for (int side = 0; side < 2; ++side)
        sheetToEditor(sheets[side], records.data() + side * kRecordSize);
    std::int32_t port = 0;
    if (padId >= 0 && padId <= 3)
        port = padId;
    else if (const sysPadController* pad = sysPadManagerGetPad(padId); pad != nullptr && pad->padNumber <= 3)
        port = pad->padNumber;
    formDataManage* d = formDataManageOpen(records.data(), matchMode == 4 ? 4 : 1, port);
    if (d == nullptr)
        return nullptr;
    d->resultSink = &writeSheetsBack;
    d->resultContext = sheets;
    return d;
}

// The cut-scene tasks are the demo events.
namespace {
demoEventManager* eventOf(sysActor* task) { return dynamic_cast<demoEventManager*>(task); }
}  // namespace

std::int32_t demoTaskState(sysActor* task)
{
    const demoEventManager* e = eventOf(task);
    // An event that has ended (or is no event) has nothing left to wait
    // for: it may be finished.
    if (e == nullptr || e->step >= 5)
        return 4;
    return e->phase;
}

void demoTaskFinish(sysActor* task)
{
    demoEventManager* e = eventOf(task);
    if (e == nullptr)
        return;
    // Before it plays the flag lets the ready event start. Once it plays,
    // the host's second finish (the break page closed) has to end it: the
    // half-time and full-time loops never run out, and the host waits for
    // the event to be gone before the match goes on.
    if (e->phase <= 4)
        e->start = 1;
    else
        e->skip = 1;
}

bool demoTaskRunning() { return demoEventManager::running() != nullptr; }
