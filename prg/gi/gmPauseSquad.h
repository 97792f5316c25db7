#pragma once
// The pause pages' view of one side's team sheet: what the substitution
// and kicker pages show and edit, read from the sheet by meaning and
// written back into it.
//
//   slot members      the sheet's set-up order (slot 0-10 on the pitch,
//                     then the bench), mirrored into its order copy
//   substitution list the sheet's carried-out and pending counts and its
//                     seven exchanges, held here in the database's list
//                     form so that its routines add and remove entries
//   taker table       the set-up's six set-piece takers, mirrored into the
//                     sheet's flag bytes
//   member tables     from each squad player's entry: shirt number,
//                     condition, stamina (0-100), short name, whether he
//                     may play and whether he is listed for the match
//   kicking values    from the player's working ability block
#include <cstdint>
#include <string>

#include "prg/datman/tactics/datmanSubstitution.h"

struct gameTeamSheet;

struct giPauseSquad {
    static constexpr int kMembers = 32;
    static constexpr int kSlots = 23;
    static constexpr int kPitch = 11;

    std::uint8_t side = 0;
    std::uint8_t squadSize = kPitch;
    std::uint8_t subsAllowed = 7;
    std::uint8_t controlState = 0;
    std::uint8_t number[kMembers] = {};
    std::uint8_t stamina[kMembers] = {};
    std::uint8_t condition[kMembers] = {};
    std::uint8_t mayPlay[kMembers] = {};
    std::uint8_t listed[kMembers] = {};
    std::string names[kMembers];
    std::uint8_t slots[kSlots] = {};
    std::uint8_t roles[kPitch] = {};
    std::uint8_t subs[kDatmanSubstitutionBytes] = {};
    std::uint8_t takers[6] = {};
    std::uint8_t kickerA = 0, kickerB = 0, mode = 0;
    // Six kicking values, the stronger-foot bit and the special-kick flag.
    std::uint8_t kicking[kMembers][6] = {};
    std::uint8_t strongerFoot[kMembers] = {};
    std::uint8_t specialKick[kMembers] = {};

    std::uint8_t pending() const { return subs[0]; }
    std::uint8_t carriedOut() const { return subs[1]; }
    // Pending entry i's incoming and outgoing member (255 outside).
    std::uint8_t pendingIn(int i) const;
    std::uint8_t pendingOut(int i) const;
    // The pending entry pairing the two members (either order), or -1.
    int pendingPair(std::uint8_t a, std::uint8_t b) const;
    bool inPending(std::uint8_t member) const;
    bool inCarriedOut(std::uint8_t member) const;
};

// The kicking values of a 48-byte ability block: bytes 19, 20, 14, 15 and
// 16, then bits 8-14 of the word at byte 16, each its low 7 bits.
void giPauseKickingValues(const std::uint8_t* block48, std::uint8_t out[6]);

// Reads the side's view from a sheet; writes the edited parts back.
void giPauseSquadRead(const gameTeamSheet& sheet, giPauseSquad* out);
void giPauseSquadWrite(const giPauseSquad& squad, gameTeamSheet* sheet);

// The side's cursor block, as the fixed-cursor pages take it (428 bytes,
// the database's squad layout): the slot members in order, the members'
// player ids, the set-piece takers, the captain and the three formation
// records, the first holding the position codes the side plays now.
constexpr int kGiPauseCursorBlockSize = 428;
void giPauseCursorBlock(const gameTeamSheet& sheet, std::uint8_t out[kGiPauseCursorBlockSize]);

// The stamina gauge's animation time: t x 6 / 100 below 16, then
// (t - 16) / 84 + 2.
float giPauseStaminaTime(std::int32_t stamina);
// The condition icon's animation (0: the icon stays as it is).
std::uint32_t giPauseConditionAnim(std::uint8_t condition);

// The sheet's team control state and the set piece the side is about to
// take: two bytes the match's fill of the team sheets would give, which
// neither the match's sheets nor the editor's team work records carry yet;
// until the match gives them they answer 0 through a placeholder.
std::uint8_t giPauseControlState(const gameTeamSheet& sheet);
std::uint8_t giPauseSetPieceMode(const gameTeamSheet& sheet);
