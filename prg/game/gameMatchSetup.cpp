// The menus' match set-up and the team sheets of the pause and formation
// screens.
#include "prg/game/gameMatchSetup.h"

#include <algorithm>
#include <cstring>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiSideValues.h"

namespace game {

// Moves data between the menus' set-up record, the running match and the team sheets.
// applyMatchSetup spreads a record over the cursors, the referees and both sides. Around a menu,
// fillTeamSheets writes the teams into sheets and notes the current selection, and
// gameApplyMenuTeams later puts the sheets back through gameTeamApplySheet before it looks for
// changed orders. gameTeamSetup is the shared step that writes a set-up record into a team, for
// gameTeamInit as well as for a returning sheet, and its mode tells how much is worked out afresh.
void Manager::applyMatchSetup(const gameMatchSetup* r)
{
    if (r == nullptr)
        return;
    MatchSetupArea& area = state.status.setup;
    std::memcpy(area.head, r->head, sizeof area.head);
    std::memcpy(area.words, r->words, sizeof area.words);
    std::memcpy(area.padBlocks, r->padBlocks, sizeof area.padBlocks);
    for (int i = 0; i < 4; ++i)
        std::memcpy(padSetups[i].record, r->padBlocks[i], sizeof padSetups[i].record);

    if (cursors != nullptr) {
        for (int i = 0; i < 8; ++i) {
            gameCursor& c = cursors->cursor[i];
            // The old values are saved before mode is overwritten below; saved later, prevMode
            // would only repeat the new mode.
            c.prevController = c.controller;
            c.prevSide = c.side;
            c.prevHeld = c.held;
            c.prevMode = c.mode;
            c.mode = r->cursors[i].bytes[0];
            c.setupByte = r->cursors[i].bytes[1];
            c.squadIndexSetting = r->cursors[i].bytes[2];
            c.keeperSwitch = r->cursors[i].bytes[3];
            c.busyWord = r->cursors[i].word;
        }
        cursors->relink();
        cursors->setPadSides(r->padSides);
        // 255 marks an entry as free. Entries 6 and 7 decide the cursor mode: both taken gives 2,
        // both free gives 1, and just one taken gives 3.
        const bool free6 = r->padSides[6] == 255;
        const bool free7 = r->padSides[7] == 255;
        area.cursorMode = !free6 && !free7 ? 2 : free6 && free7 ? 1 : 3;
    }

    if (referees != nullptr) {
        for (int i = 0; i < 4; ++i)
            referees->officialData[i] = r->officials[i];
        referees->strictness = r->refereeStrictness;
        referees->level = r->refereeLevel;
    }

    state.aiFrame.comLevelSetting = r->comLevelSetting;
    gameAiSideValuesOf().matchType = r->matchType;
    gameAiSideValuesOf().assistSwitch = r->assistSwitch != 0 ? 1 : 0;

    for (int side = 0; side < 2; ++side) {
        TeamManager* t = teams[side];
        if (t != nullptr && t->headCoach != nullptr)
            t->headCoach->option = r->option;
        // Bit 0: the side is the computer's, that is its count byte says so
        // and no person's controller plays for it.
        bool computer = cursors != nullptr && cursors->countBytes[side] >= 8;
        if (computer)
            for (const gameCursor& c : cursors->cursor)
                if (c.controller < 8 && c.side == side)
                    computer = false;
        // Only bit 0 is replaced and the side's other option bits stay. Without cursors the side
        // does not count as the computer's, and the bit is cleared.
        state.sideOptions[side] = static_cast<std::uint8_t>((state.sideOptions[side] & ~1u) | (computer ? 1u : 0u));
    }
}

void Manager::fillTeamSheets(gameTeamSheet* sheets)
{
    if (sheets != nullptr)
        for (int side = 0; side < 2; ++side)
            gameTeamFillSheet(teams[side], &sheets[side]);
    // Done even when no sheets are given. gameTeamApplySheet later compares the two selections to
    // find the ones a swap has moved, so they have to start out equal.
    state.selectionPrevious[0] = state.selectionCurrent[0];
    state.selectionPrevious[1] = state.selectionCurrent[1];
}

namespace {

// Entry bytes of the two exclusions: sent off or otherwise out (16), gone
// from the match (64).
constexpr std::uint32_t kOut = SquadEntry::kAvailable;
constexpr std::uint32_t kGone = 64;

gameTeamSheetSource sourceOf(const TeamManager& t)
{
    gameTeamSheetSource s;
    std::memcpy(s.flags, t.setPieceTakers, sizeof s.flags);
    s.option = t.option;
    std::memcpy(s.squadBytes, t.squadBytes, sizeof s.squadBytes);
    std::memcpy(s.tactic, t.tactics[0], sizeof s.tactic);
    s.tacticValue = t.tacticValues[0];
    std::memcpy(s.lineUp, t.order, sizeof s.lineUp);
    return s;
}

// Both bytes speak against the player when set, so 0 is the good value in each, kOut included
// despite the name of the constant behind it.
bool mayPlay(const SquadEntry& e) { return e.byte(kOut) == 0 && e.byte(kGone) == 0; }

void fillFrom(const gameTeamSheetSource& s, const TeamManager& t, gameTeamSheet* out)
{
    out->side = static_cast<std::uint8_t>(t.side);
    std::memcpy(out->flags, s.flags, sizeof out->flags);
    out->option = s.option;
    for (int i = 0; i < kGameSquadSize; ++i) {
        const SquadEntry& e = t.squad[i];
        gameTeamSheetEntry& p = out->players[i];
        p.squadByte = s.squadBytes[i];
        p.available = mayPlay(e) ? 1 : 0;
        // Only a player who is gone without the out byte is absent: kGone set and kOut 0 clears
        // both flags, while kOut set leaves him present but not available.
        p.present = mayPlay(e) || e.byte(kOut) != 0 ? 1 : 0;
        // This points into the team's own squad and is no copy, so the sheet must not be read
        // through it once the team is gone.
        p.data = &e;
    }
    std::memcpy(out->tactic, s.tactic, sizeof out->tactic);
    out->tacticValue = s.tacticValue;
    std::memcpy(out->lineUp, s.lineUp, sizeof out->lineUp);
}

TeamManager* teamOfSide(int side)
{
    Manager* m = Manager::current();
    if (m == nullptr || (side != 0 && side != 1))
        return nullptr;
    return m->teams[side];
}

}  // namespace

void gameTeamFillSheet(TeamManager* t, gameTeamSheet* sheet)
{
    if (t == nullptr || sheet == nullptr)
        return;
    fillFrom(sourceOf(*t), *t, sheet);
    std::memcpy(sheet->settings, t->teamSettings, sizeof sheet->settings);
    std::memcpy(sheet->order, t->order, sizeof sheet->order);
    sheet->captain = t->captain;
    sheet->availableOnPitch = sheet->availableOnBench = 0;
    for (int p = 0; p < kGameSquadSize; ++p) {
        // order maps a position to a squad index. An index outside the squad is skipped here
        // before it can be used on players, whose available flags fillFrom has just written.
        const std::uint8_t index = t->order[p];
        if (index >= kGameSquadSize || sheet->players[index].available == 0)
            continue;
        if (p < kGameLineUp)
            ++sheet->availableOnPitch;
        else
            ++sheet->availableOnBench;
    }
    gameTeamSetupRecord& up = sheet->setup;
    up.kit = t->kit;
    std::memcpy(up.strategy, t->teamSettings, sizeof up.strategy);
    // gameTeamSetup copies the order back only with this set; without it an edited line-up would
    // be lost on return.
    up.hasOrder = true;
    std::memcpy(up.order, t->order, sizeof up.order);
    up.captain = t->captain;
    std::memcpy(up.setPieceTakers, t->setPieceTakers, sizeof up.setPieceTakers);
    std::memcpy(up.tactics, t->tactics, sizeof up.tactics);
    std::memcpy(up.tacticValues, t->tacticValues, sizeof up.tacticValues);
    up.optionBits = t->option & 7u;
    sheet->activeBits = static_cast<std::uint16_t>(t->activeMask & 0x7FFu);
    std::memcpy(sheet->setPieceBlock, t->setPieceBlock, sizeof sheet->setPieceBlock);
    sheet->setPieceValue = t->setPieceValue;
    sheet->subsPending = t->subsPending;
    sheet->subsDone = t->subsDone;
    for (int i = 0; i < 7; ++i) {
        sheet->subs[i].out = t->subsList[i].out;
        sheet->subs[i].in = t->subsList[i].in;
    }
    sheet->holdsBall = 0;
    sheet->resultMarker = 0;
    if (MatchState* s = gameMatch()) {
        const std::uint8_t holder = s->ballHolderId;
        sheet->holdsBall = holder != gameNoneId && holder != kGameBallId && gameActorKind(holder) == t->side ? 1 : 0;
        if (s->shortSideMarker != 0 && s->shortSide == t->side)
            sheet->resultMarker = s->shortSideMarker;
    }
}

// Fills only what fillFrom covers. The set-up record and the substitutions keep their old
// contents, so such a sheet is not enough for gameTeamApplySheet by itself.
void gameTeamSheetBuild(int side, gameTeamSheet* out)
{
    const TeamManager* t = teamOfSide(side);
    if (t == nullptr || out == nullptr)
        return;
    gameTeamSheetFill(sourceOf(*t), side, out);
}

void gameTeamSheetFill(const gameTeamSheetSource& source, int side, gameTeamSheet* out)
{
    const TeamManager* t = teamOfSide(side);
    if (t == nullptr || out == nullptr)
        return;
    fillFrom(source, *t, out);
}

// The flags of a sheet are the set-piece takers. Only they are put back, and the formation is not
// applied again.
void gameTeamSheetCopyFlags(int side, const gameTeamSheet* sheet)
{
    TeamManager* t = teamOfSide(side);
    if (t == nullptr || sheet == nullptr)
        return;
    std::memcpy(t->setPieceTakers, sheet->flags, sizeof t->setPieceTakers);
}

void gameTeamSetup(TeamManager* t, const gameTeamSetupRecord* data, std::int32_t mode)
{
    if (t == nullptr || data == nullptr)
        return;
    t->kit = data->kit;
    std::memcpy(t->teamSettings, data->strategy, sizeof data->strategy);
    if (data->hasOrder)
        std::memcpy(t->order, data->order, sizeof t->order);
    t->captain = data->captain;
    std::memcpy(t->setPieceTakers, data->setPieceTakers, sizeof t->setPieceTakers);
    std::memcpy(t->tactics, data->tactics, sizeof t->tactics);
    std::memcpy(t->tacticValues, data->tacticValues, sizeof t->tacticValues);
    // Only the low three bits come from the record: an option of 0x48 with optionBits 5 becomes
    // 0x4D.
    t->option = static_cast<std::uint8_t>((t->option & ~7u) | (data->optionBits & 7u));
    // A first set-up gets an automatic order and then the formation. A sheet keeps the order
    // chosen in it and only has the formation applied, and a quiet set-up gets neither.
    if (mode != kGameTeamSetupSheet && mode != kGameTeamSetupQuiet)
        gameTeamAutoOrder(t);
    if (mode != kGameTeamSetupQuiet)
        gameTeamApplyFormation(t);
}

void gameTeamInit(TeamManager* t, std::uint16_t scoreWord, std::uint32_t value, std::uint32_t count, std::uint8_t option,
                  const gameTeamSetupRecord* setup, const std::uint8_t* designated, const std::uint32_t* words4,
                  const std::uint32_t* staff16)
{
    if (t == nullptr)
        return;
    t->scoreWord = scoreWord;
    t->setupValue = value;
    t->setupCount = count;
    // Set before gameTeamSetup, which merges the record's three bits into it; set afterwards it
    // would wipe them out.
    t->option = option;
    if (designated != nullptr)
        gameTeamPickDesignated(t, designated);
    gameTeamSetup(t, setup, kGameTeamSetupFirst);
    if (words4 != nullptr)
        std::copy(words4, words4 + 4, t->setupWords);
    // Copied after gameTeamSetup, so that formationOrder holds the order as the set-up left it.
    std::memcpy(t->formationOrder, t->order, sizeof t->formationOrder);
    t->captain = t->previousCaptain;
    if (t->benchStaff != nullptr && staff16 != nullptr)
        std::copy(staff16, staff16 + 16, t->benchStaff->statistics);
    if (t->headCoach != nullptr) {
        t->headCoach->count = count;
        t->headCoach->option = option;
        t->headCoach->value = value;
    }
}

void gameTeamApplySheet(TeamManager* t, const gameTeamSheet* sheet, bool keepActions)
{
    if (t == nullptr || sheet == nullptr)
        return;
    // A sheet back from the pause menu or the formation editor with the
    // match under way changes who plays where, not what the players on the
    // pitch are doing. The line-up's re-initialisation would put each of
    // them back in action 0 — a kick-off or throw-in waiting for its
    // taker's press was then never taken. Whoever stays on the pitch with
    // his motion channel keeps his action.
    struct Kept {
        // Kept by player and not by position, since the sheet may move him: from position 3 to 7
        // he gets his action back, while on the bench he does not.
        TeamPlayer* player;
        std::uint8_t action, actionStep, workFlag;
        std::uint16_t subState, savedAction;
    };
    Kept kept[kGameLineUp];
    int keptCount = 0;
    // This has to run before gameTeamSetup replaces the order and the actions. Without keepActions
    // nothing is gathered, and the loop that restores has nothing to do.
    for (int p = 0; p < kGameLineUp; ++p) {
        const std::uint8_t s = t->order[p];
        TeamPlayer* pl = s < kGameSquadSize ? t->players[s] : nullptr;
        if (keepActions && pl != nullptr && pl->anime != nullptr)
            kept[keptCount++] = {pl, pl->st.action, pl->st.actionStep, pl->st.workFlag, pl->st.subState,
                                 pl->st.savedAction};
    }
    gameTeamSetup(t, &sheet->setup, kGameTeamSetupSheet);
    for (int k = 0; k < keptCount; ++k) {
        TeamPlayer* pl = kept[k].player;
        bool onPitch = false;
        for (int p = 0; p < kGameLineUp && !onPitch; ++p)
            onPitch = t->order[p] < kGameSquadSize && t->players[t->order[p]] == pl;
        if (!onPitch || pl->anime == nullptr)
            continue;
        pl->st.action = kept[k].action;
        pl->st.actionStep = kept[k].actionStep;
        pl->st.workFlag = kept[k].workFlag;
        pl->st.subState = kept[k].subState;
        pl->st.savedAction = kept[k].savedAction;
    }
    Manager* m = Manager::current();
    // Outside a special match the sheet's eleven active bits are ignored and the team keeps its
    // own mask.
    if (m != nullptr && m->isSpecialMatch())
        t->activeMask = (t->activeMask & ~0x7FFu) | (sheet->activeBits & 0x7FFu);
    std::memcpy(t->setPieceBlock, sheet->setPieceBlock, sizeof t->setPieceBlock);
    t->setPieceValue = sheet->setPieceValue;

    // The pending substitutions, checked before they are taken: the counts
    // stay within the seven slots and only squad indexes (or 255) are kept.
    const std::uint8_t done = std::min<std::uint8_t>(sheet->subsDone, 7);
    t->subsDone = done;
    // Finished swaps fill the front of the list and pending ones follow. With 5 done and 4
    // pending, pending becomes 2, which keeps the index subsDone + i below within the list.
    t->subsPending = std::min<std::uint8_t>(sheet->subsPending, static_cast<std::uint8_t>(7 - done));
    for (int i = 0; i < 7; ++i) {
        const gameTeamSheet::Sub& s = sheet->subs[i];
        t->subsList[i].out = s.out < kGameSquadSize ? s.out : 255;
        t->subsList[i].in = s.in < kGameSquadSize ? s.in : 255;
    }

    // The selected players follow the swaps of this side.
    if (MatchState* st = gameMatch()) {
        const std::uint8_t side = static_cast<std::uint8_t>(t->side);
        for (std::uint32_t i = 0; i < t->subsPending; ++i) {
            const TeamManager::SubsSlot& slot = t->subsList[t->subsDone + i];
            if (slot.out == 255 || slot.in == 255)
                continue;
            const std::uint8_t leaving = gameMakeActorId(side, slot.out);
            const std::uint8_t coming = gameMakeActorId(side, slot.in);
            // Swaps are followed in list order, so 5 out for 12 and then 12 out for 14 leaves the
            // selection on 14.
            for (std::uint8_t& current : st->selectionCurrent)
                if (current == leaving)
                    current = coming;
        }
        // selectionPrevious still holds what fillTeamSheets noted. Where the selection has moved
        // since, the none id replaces it, so that a player who is leaving is not kept as the
        // previous one.
        for (int k = 0; k < 2; ++k)
            if (st->selectionPrevious[k] != st->selectionCurrent[k])
                st->selectionPrevious[k] = gameNoneId;
    }
    gameTeamRefreshAvailability(t);
    gameAiTeamSheetApplied(t->side);
}

void gameApplyMenuTeams(const gameTeamSheet* sheets, bool keepActions)
{
    Manager* m = Manager::current();
    if (m == nullptr || sheets == nullptr)
        return;
    for (int side = 0; side < 2; ++side)
        gameTeamApplySheet(m->teams[side], &sheets[side], keepActions);
    // The mark is only raised here and not cleared, so an unchanged second team cannot hide a
    // change in the first.
    for (TeamManager* t : m->teams)
        if (t != nullptr && gameTeamOrderChanged(t))
            m->state.lineUpChanged = 1;
    for (TeamManager* t : m->teams)
        if (t != nullptr)
            gameTeamSubsToView(t);
    gameMatchMenuRefresh();
    // A networked match has its check made last, when both teams already hold their new orders and
    // substitutions.
    if (m->network != 0)
        gameLanSubstitutionCheck(m);
}

}  // namespace game
