// The records of the store's match snapshot from which the replay makes its
// own characters (the layout is in gameReplayParts.h): written from the
// match when a replay is asked for, read when the replay's channels are
// made and when the information overlay names the followed player.
//
// Where each record comes from in the match:
// - a player's looks, shirt name and outfit: his side's team manager fills
//   the model request of his squad entry (TeamManager::fillModelRequest,
//   the request the live player's model is made from), and the snapshot
//   keeps what that request points at;
// - his name and shirt number: his entry in the side's record of the match
//   set-up (the personal data the menus show);
// - a side's kit choice: the side's record of the match set-up, as the
//   team manager hands it to the live models; its team id is the one the
//   side was set up with (written by the replay request);
// - the captain: the summary's team block (his line-up position);
// - the officials: the referee manager's costume variant and the looks of
//   the referee and the two linesmen, which their live models are made
//   from;
// - the head coaches: the team data carry no looks of theirs, so their
//   model byte and looks stay zero.
#include <cstring>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSummary.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

namespace {

// The team ids of the substitute kits the sides wear in mode value 0.
constexpr std::uint32_t kSubstituteKit[2] = {0xd4, 0xd5};
// The summary's team block of a side and its captain byte.
constexpr std::uint32_t kSummaryCaptain = 69;

std::uint8_t* teamRecord(std::uint8_t* h, std::uint32_t side)
{
    return h + kReplaySnapshotTeams + kReplaySnapshotTeamSize * side;
}

const std::uint8_t* playerRecord(const std::uint8_t* h, std::uint32_t e)
{
    return h + kReplaySnapshotPlayers + kReplaySnapshotPlayerSize * e;
}

// The record of a side's squad member as his team's set-up dresses him.
void writeSquadPlayer(std::uint8_t* rec, Manager* m, std::uint32_t side, std::uint32_t squad)
{
    std::memset(rec, 0, kReplaySnapshotPlayerSize);
    const TeamManager* t = side < 2 ? m->teams[side] : nullptr;
    if (t == nullptr || squad >= std::uint32_t(kGameSquadSize))
        return;
    gameAnimeRequest request;
    t->fillModelRequest(squad, &request);
    if (request.appearance != nullptr)
        std::memcpy(rec + kReplayPlayerLooks, request.appearance, kReplayLooksSize);
    if (request.nameText != nullptr)
        std::memcpy(rec + kReplayPlayerShirtName, request.nameText,
                    strnlen(request.nameText, kReplayShirtNameSize));
    rec[kReplayPlayerKeeper] = request.keeper != 0 ? 1 : 0;
    const datmanSideRecord* setUp = datmanSideRecordOf(static_cast<int>(side));
    if (setUp != nullptr && squad < std::uint32_t(kDatmanRosterSlots)) {
        const std::uint8_t* personal = setUp->players[squad].personal;
        if (personal[kDatmanPersEmpty] == 0) {
            const char* text = reinterpret_cast<const char*>(personal + kDatmanPersData);
            std::memcpy(rec + kReplayPlayerName, text, strnlen(text, kReplayNameSize));
            rec[kReplayPlayerNumber] = personal[kDatmanPersShirt];
        }
    }
    rec[kReplayPlayerPresent] = 1;
}

void writePlayer(std::uint8_t* rec, Manager* m, std::uint32_t e)
{
    std::memset(rec, 0, kReplaySnapshotPlayerSize);
    const Player* p = gameReplayCharacter(m, e);
    if (p == nullptr)
        return;
    writeSquadPlayer(rec, m, e < 11 ? 0 : 1, gameActorIndex(p->st.playerId));
}

}  // namespace

void gameReplayWriteSnapshotRecords(std::uint8_t* h, Manager* m, const gameMatchSummary* summary)
{
    if (h == nullptr || m == nullptr)
        return;
    h[kReplaySnapshotDisplay] = m->recorder != nullptr ? m->recorder->displayValue : 0;
    h[kReplaySnapshotBallKind] = m->ball != nullptr ? static_cast<std::uint8_t>(m->ball->ballKind) : 0;
    // The match's sides play in their own kits (mode value 1); the rate bit
    // tells a later playback at which rate the frames were recorded.
    const sysEnv* env = sysEnv::get();
    const bool halfRate = env != nullptr && env->frameRate() < 60;
    h[kReplaySnapshotRate] = static_cast<std::uint8_t>((halfRate ? 0x80 : 0) | 1);
    const datmanTeamInfo* info = datmanTeamInfoGet();
    for (std::uint32_t side = 0; side < 2; ++side) {
        std::uint8_t* team = teamRecord(h, side);
        std::memset(team + kReplayTeamKit, 0, kReplaySnapshotTeamSize - kReplayTeamKit);
        if (info != nullptr && info->sides[side] != nullptr)
            team[kReplayTeamKit] = info->sides[side]->kitChoice;
        team[kReplayTeamCaptain] = 255;
        if (summary != nullptr) {
            const std::uint32_t at = gameMatchSummary::kHeaderSize + gameMatchSummary::kSideSize * side +
                                     11 * gameMatchSummary::kPlayerSize + kSummaryCaptain;
            const std::uint8_t captain = summary->image[at];
            team[kReplayTeamCaptain] = captain < 11 ? captain : 255;
        }
    }
    for (std::uint32_t e = 0; e < 22; ++e)
        writePlayer(h + kReplaySnapshotPlayers + kReplaySnapshotPlayerSize * e, m, e);
    const RefereeManager* r = m->referees;
    h[kReplaySnapshotOfficialsByte] = r != nullptr ? r->bodyVariant : 0;
    for (std::uint32_t i = 0; i < 3; ++i) {
        std::uint8_t* rec = h + kReplaySnapshotOfficials + kReplaySnapshotOfficialSize * i;
        std::memset(rec, 0, kReplaySnapshotOfficialSize);
        if (r == nullptr)
            continue;
        std::memcpy(rec + kReplayOfficialLooks, r->officialData[i].appearance, kReplayLooksSize);
        rec[kReplayOfficialPresent] = 1;
    }
}

void gameReplaySceneSnapshotRecords(Manager* m, const std::uint8_t lineUp[22], const std::uint8_t sideBytes[2])
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr || m == nullptr || lineUp == nullptr || sideBytes == nullptr)
        return;
    std::uint8_t* h = store->record;
    for (std::uint32_t side = 0; side < 2; ++side) {
        if (m->teams[side] == nullptr)
            continue;
        std::uint8_t captain = 255;
        for (std::uint32_t k = 0; k < 11; ++k) {
            const std::uint8_t squad = lineUp[side * 11 + k];
            writeSquadPlayer(h + kReplaySnapshotPlayers + kReplaySnapshotPlayerSize * (side * 11 + k), m, side, squad);
            if (captain == 255 && squad == sideBytes[side])
                captain = static_cast<std::uint8_t>(k);
        }
        teamRecord(h, side)[kReplayTeamCaptain] = captain;
    }
    const std::uint32_t write = datmanReplayPosIndex(store->rings[0].next);
    h[kReplaySnapshotFrameWord] = static_cast<std::uint8_t>(write);
    h[kReplaySnapshotFrameWord + 1] = static_cast<std::uint8_t>(write >> 8);
}

void gameReplaySnapshotRecords(const gameMatchSummary& summary)
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store != nullptr)
        gameReplayWriteSnapshotRecords(store->record, Manager::current(), &summary);
}

bool gameReplaySnapshotRequest(const std::uint8_t* h, std::uint32_t channel, gameAnimeRequest* request, char* shirt)
{
    if (h == nullptr || request == nullptr || channel < 1 || channel > 25)
        return false;
    if (channel >= 23) {
        const std::uint8_t* rec = h + kReplaySnapshotOfficials + kReplaySnapshotOfficialSize * (channel - 23);
        if (rec[kReplayOfficialPresent] != 1)
            return false;
        request->appearance = rec + kReplayOfficialLooks;
        return true;
    }
    const std::uint32_t e = channel - 1;
    const std::uint8_t* rec = playerRecord(h, e);
    if (rec[kReplayPlayerPresent] != 1)
        return false;
    const std::uint32_t side = e < 11 ? 0 : 1;
    const std::uint8_t* team = h + kReplaySnapshotTeams + kReplaySnapshotTeamSize * side;
    request->appearance = rec + kReplayPlayerLooks;
    if (shirt != nullptr) {
        // The record may come from a file: the name is cut at its field.
        const char* text = reinterpret_cast<const char*>(rec + kReplayPlayerShirtName);
        const std::size_t n = strnlen(text, kReplayShirtNameSize);
        std::memcpy(shirt, text, n);
        shirt[n] = 0;
        request->nameText = shirt;
    }
    request->keeper = rec[kReplayPlayerKeeper] != 0 ? 1u : 0u;
    // Mode value 0 dresses the sides in the substitute kits.
    if ((h[kReplaySnapshotRate] & 0x7F) == 0)
        request->team = kSubstituteKit[side];
    else
        request->team = std::uint32_t(std::uint16_t(datmanLe32(team)));
    request->uniformChoice = team + kReplayTeamKit;
    return true;
}

// The followed player's name and number are his record's in the snapshot.
bool gameReplaySnapshotPlayer(std::uint8_t channel, std::string* name, std::uint8_t* number)
{
    const datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr || channel < 1 || channel > 22)
        return false;
    const std::uint8_t* rec = playerRecord(store->record, channel - 1u);
    if (rec[kReplayPlayerPresent] != 1 || rec[kReplayPlayerName] == 0)
        return false;
    const char* text = reinterpret_cast<const char*>(rec + kReplayPlayerName);
    if (name != nullptr)
        name->assign(text, strnlen(text, kReplayNameSize));
    if (number != nullptr)
        *number = rec[kReplayPlayerNumber];
    return true;
}

}  // namespace game
