#pragma once
// The member data of a side's team sheet: the line-up check, the order of
// the 32 members, the set-piece takers and the captain, the loading of the
// sheet from the match set-up or from the pause menu's records, the team's
// name and the settings record built from the sheet; and the member change
// rules: swaps, substitutions and the queue of pending substitutions.
//
// Every member index read from a sheet is bounded (0..31) where it is read;
// an out-of-range byte reads as "no member".
#include <cstddef>
#include <cstdint>

#include "prg/formation/formDataManage.h"

struct datmanSideRecord;

// ---- line-up and order ------------------------------------------------------
// The check on a sheet alone: fails only when fewer than 7 starters are
// available while available and eligible together reach 7. A starter in a
// pending substitution is judged by his partner.
bool formSheetLineupValid(const std::uint8_t* sheet);
// The check as the states ask it: always passes in a per-side manager.
bool formLineupValid(const formTeamWork* work);
// From order position `from` to 30: a withdrawn member changes places with
// the first later member who is not withdrawn.
void formOrderCompact(std::uint8_t* sheet, int from);
// The member that stands in for m in a pending substitution (either
// direction), or m itself.
std::uint8_t formPendingPartner(const std::uint8_t* sheet, std::uint8_t m);
bool formMemberPending(const std::uint8_t* sheet, std::uint8_t m);

// ---- takers and captain -------------------------------------------------------
void formSheetSetTaker(std::uint8_t* sheet, std::uint8_t member, int slot);
// Recomputes the six takers and the captain from the members' ability
// blocks (`blocks96[m]`: record bytes 72 to 167 of member m, null none).
void formTakersRecompute(std::uint8_t* sheet, const std::uint8_t* const* blocks96, bool copyFlag);
void formTakersRecomputeSide(formTeamWork* work, bool copyFlag);

// ---- loading ----------------------------------------------------------------
// Builds the sheet and the 32 member entries from a side's record of the
// match set-up (null record: an empty sheet, team id 0xFFFF).
void formTeamSheetBuild(std::uint8_t* sheet, std::uint8_t* entries, const datmanSideRecord* record);
void formTeamBlockLoad(formTeamWork* work, const datmanSideRecord* record);
// Copies a pause menu record (2356-byte sheet, then 32 entries of 48).
void formTeamBlockCopy(formTeamWork* work, const std::uint8_t* record3892, bool noController);
void formPendingClear(std::uint8_t* sheet);
// The 48-byte name record of the side's team.
void formTeamNameBuild(formTeamWork* work);
// A 500-byte settings record: team id, 70 bytes of name, 428 settings bytes
// from the sheet.
void formSettingsRecordFromBlock(const formTeamWork* work, std::uint8_t* record500);

// ---- member change rules ----------------------------------------------------
struct formSwapRules {
    bool inMatch = false;      // the manager's in-match (per-side) query
    bool recordOnly = false;   // manager modes 1 and 2: substitutions are queued
    bool freeEditing = false;  // no match rules
};
formSwapRules formSwapRulesOf(const formTeamWork* work);
void formSheetSwapSlots(std::uint8_t* sheet, int x, int y);
void formSheetRemovePending(std::uint8_t* sheet, int k);
bool formSheetSwap(std::uint8_t* sheet, int a, int b, const formSwapRules& rules);
bool formSheetCancelMember(std::uint8_t* sheet, int slot, const formSwapRules& rules);

// ---- automatic choices and small operations --------------------------------------
struct datmanAbilityBlock;
// Member m's ability block from the side's member entries; false without one.
bool formMemberBlock(const formTeamWork* work, std::uint8_t m, datmanAbilityBlock* out);
// (100 - a / 3) x b / 100 from the member's two condition values.
int formConditionFactor(const std::uint8_t* sheet, std::uint8_t m);
// The member's position score at a code, weighed by his condition.
int formMemberRating(const formTeamWork* work, std::uint8_t m, int code);
// The extra key on a first selection: the best substitute for a starter's
// place, or the weakest starter a substitute can replace; then the swap.
bool formSheetAutoPick(formTeamWork* work, int slot);
bool formMemberAutoPick(formTeamWork* work);
// The automatic line-up on the sheet (pending substitutions counted as
// made): unavailable starters give way, the bench is filled; takers and
// captain follow.
bool formSheetAutoLineup(formTeamWork* work);
// The database's line-up work record filled from a side's sheet: order
// (with the pending substitutions as made when asked), availability,
// conditions, ability blocks, slot codes and spots. Null when it cannot be
// made; the caller releases it (datmanLineupWorkRelease).
struct datmanLineupWork* formLineupWorkFromSheet(formTeamWork* work, bool pendingAsMade);
// The proposal toggle: builds the automatic line-up, or undoes it.
bool formMemberAutoLineup(formTeamWork* work);
void formFormationRoleFlags(std::uint8_t* sheet);
void formFormationCheck(std::uint8_t* sheet);
void formStartersClearMarks(std::uint8_t* sheet);
// Member 11 withdrawn: the first one after who is not takes his place;
// then the order from 11 is compacted and copied, halves exchanged, to
// `otherOrder` (none: not copied).
void formOrderFixFirstSub(std::uint8_t* sheet, std::uint8_t* otherOrder);
const char* formStoredRecordName(const std::uint8_t* record500, char* out, std::size_t size);
int formTakerCategorySlots(int category);
bool formKindEditsSetup(std::uint16_t kind);

// ---- state 1: the member change screen -----------------------------------------
std::int32_t formStateMemberChange(formTeamWork* work, std::int32_t phase);
