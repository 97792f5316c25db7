// What a side tells the screens and the database's team routines about
// itself (team description, information blocks, the designated players),
// and the line-up orders and changes they hand back.
#include <algorithm>
#include <cstring>
#include <new>

#include "prg/datman/formation/datmanLineupAuto.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/datman/player/datmanMatchAbility.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/tactics/datmanSubstitution.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamManagerHooks.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

namespace {

// mayPlay accepts an entry only when this byte is zero, so any nonzero value keeps the player out
// of an automatic line-up.
constexpr std::uint32_t kOut = SquadEntry::kAvailable;
constexpr std::uint32_t kGone = 64;
// Zero marks an empty squad place, so a search by id must rule zero out first.
constexpr std::uint32_t kValue = 180;  // the squad player's 32-bit value (his player id)
constexpr std::uint32_t kActorRef = 312;
constexpr std::uint32_t kKit = 162;    // the shirt number of the player record

bool mayPlay(const SquadEntry& e) { return e.byte(kOut) == 0 && e.byte(kGone) == 0; }

// Guards indexing of two-element per-side arrays such as sideOptions.
bool isSide(int side) { return side == 0 || side == 1; }

// The ball holder's squad index when he plays for this side, else -1.
int holderOf(const TeamManager& t)
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return -1;
    const std::uint8_t id = s->ballHolderId;
    // The "none" and ball ids are ruled out before the id is split into side and index, since
    // neither stands for a squad player.
    if (id == gameNoneId || id == kGameBallId || gameActorKind(id) != t.side)
        return -1;
    const std::uint8_t index = gameActorIndex(id);
    // The range check lets callers index squad and players directly with any result that is not
    // negative.
    return index < kGameSquadSize ? index : -1;
}

}  // namespace

// ------------------------------------------------------------ description

void gameTeamDescribe(const TeamManager* t, gameTeamDescription* d)
{
    if (t == nullptr || d == nullptr)
        return;
    *d = gameTeamDescription{};
    // The order and the captain come from the previous* fields, not from order and captain, so a
    // line-up change shows here only once those fields have been updated.
    std::memcpy(d->order, t->previousOrder, sizeof d->order);
    for (int i = 0; i < kGameSquadSize; ++i)
        d->values[i] = t->squad[i].word(kValue);
    for (int k = 0; k < 3; ++k) {
        // An empty second or third block stands for the first.
        const int from = k > 0 && t->tactics[k][0] == 0 ? 0 : k;
        std::memcpy(d->tactics[k], t->tactics[from], sizeof d->tactics[k]);
        d->tacticValues[k] = t->tacticValues[from];
        d->tacticValueZero[k] = d->tacticValues[k] == 0 ? 1 : 0;
    }
    std::memcpy(d->strategy, t->teamSettings, sizeof d->strategy);
    for (int k = 0; k < 3; ++k) {
        // The index is unsigned, so the unset mark 0xFFFFFFFF written by gameTeamPickDesignated
        // also fails this test. Index 7 is passed on as 7, while 14 and the unset mark both become
        // 255.
        const std::uint32_t p = t->setPieceAssignments[k].index;
        d->special[k] = p > 10 ? 255 : static_cast<std::uint8_t>(p);
    }
    std::memcpy(d->options, t->setPieceTakers, sizeof d->options);
    d->captain = t->previousCaptain;
}

// Computes the answer from a temporary sheet: the manager is described, the description is
// repacked as a sheet source, and flag 2 of the filled sheet is returned. The result is not stored
// in the manager here, so the caller has to do that.
std::uint8_t gameTeamRefreshTaker(TeamManager* t)
{
    if (t == nullptr)
        return 255;
    gameTeamDescription d;
    gameTeamDescribe(t, &d);
    gameTeamSheetSource source;
    std::memcpy(source.flags, d.options, sizeof source.flags);
    source.option = t->option;
    std::memcpy(source.squadBytes, t->squadBytes, sizeof source.squadBytes);
    std::memcpy(source.tactic, d.tactics[0], sizeof source.tactic);
    source.tacticValue = d.tacticValues[0];
    std::memcpy(source.lineUp, d.order, sizeof source.lineUp);
    gameTeamSheet sheet;
    // The sheet starts with the current flags, so an entry that the fill leaves alone still holds
    // the present setting.
    std::memcpy(sheet.flags, source.flags, sizeof sheet.flags);
    gameTeamSheetFill(source, t->side, &sheet);
    return sheet.flags[2];
}

// ------------------------------------------------------------ information

std::uint16_t gameTeamPlayerInfo(const TeamManager* t, gameTeamPlayerInfoRecord* r, std::uint8_t a)
{
    // The record is optional: with a null r the call serves only to look up the id. A null manager
    // or an index outside the squad gives 0, the same answer as an empty place.
    if (t == nullptr || a >= kGameSquadSize)
        return 0;
    const SquadEntry& e = t->squad[a];
    if (r != nullptr) {
        // These pointers lead into the manager's own squad entry and are not copies, so the record
        // must not outlive the manager and follows later changes to the entry.
        r->appearance = &e.image[SquadEntry::kAppearance];
        r->entryData = &e.image[118];
        r->entryByte136 = e.byte(136);
        r->tailValues[0] = t->counters[0];
        r->tailValues[1] = t->counters[1];
        r->locked = gameTeamIsSelectable(t, a) ? 0 : 1;
        r->captain = a == t->captain ? 1 : 0;
    }
    // Only the low 16 bits of the id are returned; an id of 70000 would come back as 4464.
    return gameLe16(&e.image[kValue]);
}

void gameTeamInfo(const TeamManager* t, std::uint8_t* out, bool cleared)
{
    if (t == nullptr || out == nullptr)
        return;
    // Clearing the whole block first means that a position without a player, or a side without the
    // ball, reads as zeros. The caller must supply kGameTeamInfoSize bytes.
    std::memset(out, 0, kGameTeamInfoSize);
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
        // One 16-byte row per line-up position: two position floats at 0 and 4, the stamina
        // fraction at 8 and the active byte at 12.
        std::uint8_t* row = out + 16 * p;
        const std::uint8_t s = t->order[p];
        const TeamPlayer* pl = gameTeamLineupTeamPlayerAt(t, p);
        if (pl != nullptr) {
            gamePutLeFloat(row, pl->st.pos[0]);
            gamePutLeFloat(row + 4, pl->st.pos[2]);
            row[12] = pl->st.active;
        }
        if (s < kGameSquadSize) {
            const SquadEntry& e = t->squad[s];
            // A maximum of zero gives 0 instead of a division by zero. A counter of 4500 against
            // 6000 gives 0.75; the result is not clamped.
            const std::uint32_t most = e.word(SquadEntry::kMaximum);
            const float fraction = most != 0 ? static_cast<float>(static_cast<std::int32_t>(e.word(SquadEntry::kCounter))) /
                                                   static_cast<float>(static_cast<std::int32_t>(most))
                                             : 0.0f;
            gamePutLeFloat(row + 8, fraction);
        }
    }
    const int holder = holderOf(*t);
    // The cleared flag blanks only the holder's two bytes; the rows and the option bits are still
    // filled in.
    if (holder >= 0 && !cleared) {
        out[kGameTeamInfoHolderKit] = t->squad[holder].byte(kKit);
        const TeamPlayer* pl = t->players[holder];
        out[kGameTeamInfoHolderRole] = pl != nullptr ? pl->st.role : 0;
    }
    out[kGameTeamInfoOptions] = t->option & 0x0Fu;
}

std::uint8_t gameTeamHolderValue(const TeamManager* t)
{
    if (t == nullptr)
        return 255;
    const int holder = holderOf(*t);
    const MatchState* s = gameMatch();
    if (holder < 0 || s == nullptr)
        return 255;
    const std::uint8_t mode = s->status.byte(0);
    // Outside these three modes the holder has no value to report, and 255 is also the answer for
    // a missing manager, match, holder or player.
    if (mode != 1 && mode != 3 && mode != 4)
        return 255;
    TeamPlayer* pl = t->players[holder];
    return pl != nullptr ? gamePlayerHolderValue(pl) : 255;
}

void gameTeamStoreEntry(TeamManager* t, std::uint32_t index, Player* player)
{
    if (t == nullptr || player == nullptr || index >= static_cast<std::uint32_t>(kGameSquadSize))
        return;
    SquadEntry& e = t->squad[index];
    // The player may already be working on this very squad entry, in which case there is nothing
    // to copy.
    if (player->data != nullptr && player->data != &e)
        e.assign(*player->data);
    // Written after the copy, so the place ends with this player's id whatever the copied entry
    // held.
    e.setWord(kActorRef, player->st.playerId);
}

// ------------------------------------------------------------ designated players

void gameTeamPickDesignated(TeamManager* t, const std::uint8_t* list44)
{
    if (t == nullptr || list44 == nullptr)
        return;
    std::memcpy(t->designated, list44, sizeof t->designated);
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t id = gameLe32(list44 + 4 * k);
        gameSetPieceAssignment& a = t->setPieceAssignments[k];
        // Reset before the search, so a player who is not in this squad leaves the assignment
        // unset instead of keeping the earlier one.
        a.index = 0xFFFFFFFFu;
        // Empty squad places also hold id 0, so searching for it would designate the first empty
        // place.
        if (id == 0)
            continue;  // no player named
        for (int s = 0; s < kGameSquadSize; ++s)
            if (t->squad[s].word(kValue) == id) {
                a.index = static_cast<std::uint32_t>(s);
                break;
            }
    }
}

// ------------------------------------------------------------ line-up orders

void gameTeamAutoOrder(TeamManager* t)
{
    if (t == nullptr)
        return;
    datmanLineupWork* w = datmanLineupWorkCreate();
    if (w == nullptr)
        return;
    w->buffer = new (std::nothrow) datmanAbilityBlock[kGameSquadSize];
    if (w->buffer == nullptr) {
        datmanLineupWorkRelease(w);
        return;
    }
    const MatchState* st = gameMatch();
    // The side is checked before it is used as an index into sideOptions.
    w->computer = st != nullptr && isSide(t->side) && (st->sideOptions[t->side] & 1u) != 0 ? 1 : 0;
    w->condition = 0;
    w->squadSize = static_cast<std::uint8_t>(datmanSquadSizeValue());
    w->limits[0] = static_cast<std::uint8_t>(datmanFirstLimit());
    w->limits[1] = static_cast<std::uint8_t>(datmanSecondLimit());
    std::memcpy(w->order, t->order, sizeof t->order);
    for (int s = 0; s < kGameSquadSize; ++s) {
        const SquadEntry& e = t->squad[s];
        w->available[s] = mayPlay(e) ? 1 : 0;
        w->restricted[s] = 0;
        w->notSelectable[s] = e.word(kValue) == 0 ? 1 : 0;  // an empty squad place
        w->limited[s] = 0;
        const std::int32_t most = static_cast<std::int32_t>(e.word(SquadEntry::kMaximum));
        const std::int32_t now = static_cast<std::int32_t>(e.word(SquadEntry::kCounter));
        // Fitness is a percentage worked out in whole steps of most / 100: 4550 of 6000 gives 4550
        // / 60 = 75. The rounded step can overshoot, as 250 of 250 gives 250 / 2 = 125, hence the
        // clamp. A maximum below 100 has a step of 0 and counts as fully fit, which avoids
        // dividing by zero.
        w->fitness[s] = static_cast<std::uint8_t>(most / 100 > 0 ? std::clamp(now / (most / 100), 0, 100) : 100);
        w->fatigue[s] = 0;
        datmanAbilityFromRecord(&w->buffer[s], e.workingAbility());
        // The blocks point into the buffer, so it has to stay allocated until the fill below is
        // done.
        w->blocks[s] = &w->buffer[s];
    }
    const std::uint8_t* b = gameTeamFormationBlock(t);
    std::memcpy(w->codes, b + 21, sizeof w->codes);
    std::memcpy(w->spots, b + 1, sizeof w->spots);
    // The order is copied back only on success; a failed fill leaves the current line-up
    // untouched.
    if (datmanLineupFill(w))
        std::memcpy(t->order, w->order, sizeof t->order);
    datmanLineupWorkRelease(w);
}

void gameTeamSubsToView(TeamManager* t)
{
    if (t == nullptr)
        return;
    // Pending entries follow the finished ones in a list of seven. With 2 done and 3 pending,
    // slots 2, 3 and 4 are sent; with 5 done, only 5 and 6.
    for (std::uint32_t i = 0; i < t->subsPending && t->subsDone + i < 7; ++i) {
        const TeamManager::SubsSlot& slot = t->subsList[t->subsDone + i];
        if (slot.out >= kGameSquadSize || slot.in >= kGameSquadSize)
            continue;
        // The view shows the player who comes on: the one on the bench.
        const std::uint8_t coming = gameTeamIsInLineup(t, slot.out) ? slot.in : slot.out;
        gameFormationMember m;
        m.data = &t->squad[coming];
        m.kit = t->squad[coming].byte(kKit);
        // Option from bit 24, kit from bit 16, score word below: option 2, kit 1 and score word
        // 0x0301 pack to 0x02010301.
        m.packed = static_cast<std::uint32_t>(t->option) << 24 | static_cast<std::uint32_t>(t->kit) << 16 | t->scoreWord;
        gameFormationSetMember(t->side, m);
    }
}

void gameTeamApplyChange(TeamManager* t, const std::uint8_t* order32, const gameTeamTacticRecord* tactic,
                         const std::uint8_t* subsList55)
{
    // Each of the other arguments may be null, which leaves that part as it is. The settings are
    // stored first because the set-up record below is built from the manager's fields.
    if (t == nullptr)
        return;
    if (tactic != nullptr) {
        for (int i = 0; i < 14; ++i)
            t->teamSettings[i] = static_cast<std::uint8_t>(tactic->words[i]);
        t->tacticValues[0] = tactic->value;
    }
    const std::uint8_t* wanted = order32 != nullptr ? order32 : t->order;
    // The comparison uses the requested order before the substitution list is applied, so
    // substitutions alone do not raise the flag here.
    if (std::memcmp(wanted, t->order, sizeof t->order) != 0)
        if (MatchState* s = gameMatch())
            s->lineUpChanged = 1;
    gameTeamSetupRecord setup;
    setup.kit = t->kit;
    std::memcpy(setup.strategy, t->teamSettings, sizeof setup.strategy);
    setup.hasOrder = true;
    std::memcpy(setup.order, wanted, sizeof setup.order);
    setup.captain = t->captain;
    std::memcpy(setup.setPieceTakers, t->setPieceTakers, sizeof setup.setPieceTakers);
    std::memcpy(setup.tactics, t->tactics, sizeof setup.tactics);
    std::memcpy(setup.tacticValues, t->tacticValues, sizeof setup.tacticValues);
    setup.optionBits = t->option & 7u;
    // The substitutions work on the record's copy of the order; the manager's own order is left to
    // gameTeamSetup.
    if (subsList55 != nullptr)
        datmanSubstitutionsApply(subsList55, setup.order);
    gameTeamSetup(t, &setup, kGameTeamSetupSheet);
}

}  // namespace game

// The squad player's byte of the team data at a period end: the status code
// of his impairment record, which the break's notice window reads (1 to 9
// open a notice).
std::uint8_t gameTeamFieldByte(const game::SquadEntry& entry)
{
    return static_cast<std::uint8_t>(datmanImpairCode(false, &entry.image[game::SquadEntry::kPlayerRecord]));
}
