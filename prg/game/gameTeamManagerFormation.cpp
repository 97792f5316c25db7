// A side's formation and substitutions: the current formation block handed
// to the players, the line-up handed to the formation view, substitutions
// carried out, players who drop out, and how many substitutions are left.
#include <algorithm>
#include <cstring>

#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamManagerHooks.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

namespace {

// Entry bytes of the in-match state.
constexpr std::uint32_t kOut = SquadEntry::kAvailable;  // not available
constexpr std::uint32_t kPendingA = 24;
constexpr std::uint32_t kPendingB = 25;
constexpr std::uint32_t kOnPitch = 26;     // 2: marked as on the pitch
constexpr std::uint32_t kFlagByte = 57;
constexpr std::uint32_t kGone = 64;        // left the match
constexpr std::uint32_t kCards = 65;
constexpr std::uint32_t kUnusable = 66;    // may not come on
constexpr std::uint32_t kProtected = 67;   // may not be substituted

bool replaying()
{
    Manager* m = Manager::current();
    return m != nullptr && !m->isPlayMode();
}

bool mayPlay(const TeamManager& t, std::uint8_t s)
{
    if (s >= kGameSquadSize)
        return false;
    const SquadEntry& e = t.squad[s];
    return e.byte(kOut) == 0 && e.byte(kGone) == 0 && e.byte(kUnusable) == 0 && e.byte(kCards) < 2;
}

int positionOf(const TeamManager& t, std::uint8_t s)
{
    for (int p = 0; p < kGameSquadSize; ++p)
        if (t.order[p] == s)
            return p;
    return -1;
}

// The condition byte of a player on the pitch: (ability byte 23 & 0x7F) x
// his form value / 9, at most 99.
std::uint8_t conditionOf(const Player& p)
{
    const std::int32_t v = (p.ability(23) & 0x7F) * p.abilityBand() / 9;
    return static_cast<std::uint8_t>(std::clamp(v, 0, 99));
}

}  // namespace

// ------------------------------------------------------------ formation block

std::uint8_t gameTeamFormationIndex(const TeamManager* t)
{
    if (t == nullptr)
        return 0;
    const std::uint8_t v = t->tailImage[kGameFormationIndexAt - TeamManager::kTail];
    return v < kGameFormationBlockCount ? v : 0;
}

void gameTeamSetFormationIndex(TeamManager* t, std::uint8_t index)
{
    if (t != nullptr && index < kGameFormationBlockCount)
        t->tailImage[kGameFormationIndexAt - TeamManager::kTail] = index;
}

const std::uint8_t* gameTeamFormationBlock(const TeamManager* t)
{
    static const std::uint8_t kEmpty[kGameFormationBlockSize] = {};
    if (t == nullptr)
        return kEmpty;
    return &t->teamSettings[kGameFormationBlocksAt + kGameFormationBlockSize * gameTeamFormationIndex(t)];
}

std::uint8_t gameTeamPositionRole(const TeamManager* t, std::uint32_t p)
{
    if (p > 10)
        p = 0;
    return gameTeamFormationBlock(t)[21 + p];
}

void gameTeamApplyFormationBlock(TeamManager* t)
{
    if (t == nullptr)
        return;
    const std::uint8_t* b = gameTeamFormationBlock(t);
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
        TeamPlayer* pl = gameTeamLineupTeamPlayerAt(t, p);
        if (pl == nullptr)
            continue;
        pl->positionBytes[0] = b[32 + p];
        pl->positionBytes[1] = b[43 + p];
        pl->positionBytes[2] = b[54 + p];
        // The marked opponent's line-up position becomes his slot: the other
        // side's eleven are slots 12..22 for side 0 and 1..11 for side 1.
        // A marking kind below 2 is no marking: the editor takes a marking
        // away by its kind and leaves the target byte as it was.
        const std::uint8_t marks = b[65 + p];
        if (marks == 255 || marks > 10 || b[54 + p] < 2)
            pl->markedSlot = 0;
        else
            pl->markedSlot = static_cast<std::uint8_t>(marks + (pl->st.side == 0 ? 12 : 1));
    }
    std::memcpy(t->formationTeamBytes, b + 77, 4);
    gameTeamSettingsSelect(t->teamSettings, gameTeamFormationIndex(t));
}

void gameTeamApplyPositionSettings(TeamManager* t)
{
    if (t == nullptr)
        return;
    const std::uint8_t* b = gameTeamFormationBlock(t);
    Manager* m = Manager::current();
    gameAiTeam* work = m != nullptr && (t->side == 0 || t->side == 1) ? m->teamWork[t->side] : nullptr;
    for (std::uint32_t p = 1; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
        const std::uint8_t s = t->previousOrder[p];
        TeamPlayer* pl = s < kGameSquadSize ? t->players[s] : nullptr;
        if (pl == nullptr)
            continue;
        if (pl->positionSetting != 0)
            pl->positionSetting = b[21 + p];
        if (work != nullptr) {
            work->formationGrid[0][p - 1] = b[2 * p - 1];
            work->formationGrid[1][p - 1] = b[2 * p];
        }
        pl->aiRecord.condition = conditionOf(*pl);
    }
}

// ------------------------------------------------------------ the line-up

void gameTeamApplyFormation(TeamManager* t)
{
    if (t == nullptr)
        return;
    std::uint8_t roles[kGameLineUp];
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p)
        roles[p] = gameTeamPositionRole(t, p);
    gameFormationTakeLineup(t->side, t->order, roles, t->option);

    const bool replay = replaying();
    for (int p = 0; p < kGameSquadSize; ++p) {
        const std::uint8_t s = t->order[p];
        if (s >= kGameSquadSize || t->players[s] == nullptr)
            continue;  // a damaged order entry names nobody
        TeamPlayer* pl = t->players[s];
        // Only the eleven count as in play; a player who went to the bench
        // stops counting at once.
        t->squad[s].setByte(SquadEntry::kInPlay, p < kGameLineUp ? 1 : 0);
        if (p < kGameLineUp) {
            pl->initialise();
            if (!replay && t->side != 1)
                gamePlayerShowCaptain(pl, s == t->captain);
            pl->setFormationPosition(static_cast<std::uint8_t>(p), roles[p], 0);
            continue;
        }
        pl->release();
        pl->formationPosition = 255;
        // A bench player records nothing: his two recorder slots go.
        if (gameActorKind(pl->st.playerId) != 4)
            gameRetryUnregisterSlot((t->side == 1 ? 255u : 222u) + s);
    }
}

// ------------------------------------------------------------ substitutions

bool gameTeamApplySubstitutions(TeamManager* t, std::uint8_t minute)
{
    if (t == nullptr)
        return false;
    const bool replay = replaying();
    const std::uint8_t captainBefore = t->captain;
    bool applied = false;
    for (std::uint32_t i = 0; i < t->subsPending; ++i) {
        const std::uint32_t at = t->subsDone + i;
        if (at >= 7)
            break;
        TeamManager::SubsSlot& slot = t->subsList[at];
        if (slot.out >= kGameSquadSize || slot.in >= kGameSquadSize)
            break;  // a damaged slot ends the list
        const int pa = positionOf(*t, slot.out);
        const int pb = positionOf(*t, slot.in);
        if (pa < 0 || pb < 0)
            break;
        // Whichever of the two stands on the pitch goes off.
        const bool firstOnPitch = pa < kGameLineUp;
        const std::uint8_t leaving = firstOnPitch ? slot.out : slot.in;
        const std::uint8_t coming = firstOnPitch ? slot.in : slot.out;
        const int position = firstOnPitch ? pa : pb;
        std::swap(t->order[pa], t->order[pb]);
        for (std::uint8_t s : {leaving, coming})
            if (TeamPlayer* pl = t->players[s]) {
                std::fill(std::begin(pl->positionBytes), std::end(pl->positionBytes), std::uint8_t{0});
                if (!replay)
                    pl->lineUpChanged = 1;
            }
        for (std::uint8_t& taker : t->setPieceTakers)
            if (taker == leaving)
                taker = coming;
        if (t->captain == leaving)
            t->captain = coming;
        slot.position = position < kGameLineUp ? gameTeamPositionRole(t, static_cast<std::uint32_t>(position)) : 255;
        slot.minute = minute;
        applied = true;
    }
    std::memcpy(t->formationOrder, t->order, sizeof t->formationOrder);
    if (t->captain != captainBefore)
        gameTeamSetPreviousCaptain(t, t->captain);
    t->subsDone = static_cast<std::uint8_t>(std::min<std::uint32_t>(7u, t->subsDone + t->subsPending));
    t->subsPending = 0;
    gameTeamRefreshAvailability(t);
    gameTeamApplyFormation(t);
    return applied;
}

std::int32_t gameTeamSubsLeft(const TeamManager* t)
{
    if (t == nullptr)
        return 0;
    // The squad size of the competition: none (255) is the whole squad, ten
    // or less the usual 23, as the line-up reads it.
    std::int32_t size = datmanSquadSizeValue();
    if (size <= 10)
        size = 23;
    size = std::min(size, kGameSquadSize);
    const std::uint32_t done = std::min<std::uint32_t>(t->subsDone, 7);
    std::int32_t free = 0;
    for (std::int32_t p = kGameLineUp; p < size; ++p) {
        const std::uint8_t s = t->order[p];
        if (!mayPlay(*t, s))
            continue;
        bool used = false;
        for (std::uint32_t i = 0; i < done; ++i)
            if (t->subsList[i].out == s || t->subsList[i].in == s)
                used = true;
        if (!used)
            ++free;
    }
    return std::max(0, std::min(free, kGameSubsLimit - static_cast<std::int32_t>(done)));
}

// ------------------------------------------------------------ players out

void gameTeamRepairKeeperSlot(TeamManager* t)
{
    if (t == nullptr)
        return;
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
        if (gameTeamPositionRole(t, p) != 0)
            continue;
        if (mayPlay(*t, t->order[p]))
            continue;
        // The first bench player who may play takes the keeper's place.
        int q = kGameLineUp;
        while (q < kGameSquadSize && !mayPlay(*t, t->order[q]))
            ++q;
        if (q >= kGameSquadSize)
            return;  // nobody left to stand in
        std::swap(t->order[p], t->order[q]);
    }
}

bool gameTeamApplyNewcomers(TeamManager* t)
{
    if (t == nullptr)
        return false;
    // A bench player has no body (the line-up releases it); one who reached
    // the eleven by an exchange of order entries that no substitution made
    // (the keeper-position repair after a sending-off) would stand in his
    // slot without one, and his actions would never run. The line-up is
    // applied again, as after a substitution, so that he builds it.
    bool bodiless = false;
    for (int p = 0; p < kGameLineUp; ++p) {
        const std::uint8_t s = t->order[p];
        const TeamPlayer* pl = s < kGameSquadSize ? t->players[s] : nullptr;
        if (pl != nullptr && pl->anime == nullptr && mayPlay(*t, s))
            bodiless = true;
    }
    if (!bodiless)
        return false;
    gameTeamApplyFormation(t);
    return true;
}

void gameTeamOnPlayerOut(TeamManager* t, std::uint8_t squadIndex)
{
    if (t == nullptr || squadIndex >= kGameSquadSize)
        return;
    t->squad[squadIndex].setByte(kOut, 1);
    MatchState* st = gameMatch();
    const bool computerSide = st != nullptr && (t->side == 0 || t->side == 1) && (st->sideOptions[t->side] & 1u) != 0;
    const int position = positionOf(*t, squadIndex);
    const bool keeper = position >= 0 && position < kGameLineUp &&
                        gameTeamPositionRole(t, static_cast<std::uint32_t>(position)) == 0;
    bool pending = false;
    for (std::uint32_t i = 0; i < t->subsPending && t->subsDone + i < 7; ++i) {
        const TeamManager::SubsSlot& slot = t->subsList[t->subsDone + i];
        if (slot.out == squadIndex || slot.in == squadIndex)
            pending = true;
    }
    if (computerSide && keeper && !pending)
        gameTeamRepairKeeperSlot(t);
}

void gameTeamRefreshAvailability(TeamManager* t)
{
    if (t == nullptr)
        return;
    for (std::uint32_t p = 0; p < static_cast<std::uint32_t>(kGameLineUp); ++p) {
        const std::uint8_t s = t->order[p];
        if (s >= kGameSquadSize)
            continue;
        SquadEntry& e = t->squad[s];
        const std::uint8_t* record = &e.image[SquadEntry::kPlayerRecord];
        const int fitness = datmanImpairStatus(record, false);
        if (e.byte(kOnPitch) == 2 && e.byte(kCards) < 2)
            e.setByte(kOut, 0);
        if (fitness < 1 || fitness > 3)
            continue;
        e.setByte(kPendingA, 0);
        e.setByte(kPendingB, 0);
        if (e.byte(kProtected) == 0)
            e.setByte(kFlagByte, 0);
        e.refreshAbility(0, 0);
        if (datmanImpairDuration(record, false) > 20)
            gameTeamOnPlayerOut(t, s);
    }
}

// ------------------------------------------------------------ handicap

void gameTeamHandicap(int side, std::uint32_t squadIndex, std::uint32_t a, std::uint32_t b)
{
    Manager* m = Manager::current();
    if (m == nullptr || (side != 0 && side != 1) || squadIndex >= static_cast<std::uint32_t>(kGameSquadSize))
        return;
    TeamManager* t = m->teams[side];
    if (t == nullptr)
        return;
    SquadEntry& e = t->squad[squadIndex];
    std::uint8_t* words = &e.image[SquadEntry::kWorkingAbility];
    if (m->state.status.settings.bytes40[4] == 1) {
        std::uint32_t w = gameLe32(words);
        const std::uint32_t v = (w >> 24) & 0x7F;
        w = (w & ~(0x7Fu << 24)) | ((v - v * 18 / 100) << 24);
        gamePutLe32(words, w);
    }
    // The score gap compares as signed numbers: in unsigned arithmetic a
    // value under 50 wrapped and lowered the wrong side.
    const std::int64_t sa = a, sb = b;
    if ((side == 0 && sa <= sb - 50) || (side == 1 && sa - 50 >= sb)) {
        std::uint32_t w = gameLe32(words + 4);
        const std::uint32_t v = (w >> 8) & 0x7F;
        w = (w & ~(0x7Fu << 8)) | ((v - v * 3 / 10) << 8);
        gamePutLe32(words + 4, w);
    }
}

// ------------------------------------------------------------ short sides

std::int32_t Manager::teamShortage(int side)
{
    if (side != 0 && side != 1)
        return 0;
    const TeamManager* t = teams[side];
    if (t == nullptr)
        return 0;
    std::int32_t c = 0;
    const std::int32_t n = gameTeamCountOut(t, &c);
    if (n >= 7)
        return 0;
    if (c == 0)
        return 1;
    return gameTeamSubsLeft(t) != 0 ? 2 : 1;
}

}  // namespace game
