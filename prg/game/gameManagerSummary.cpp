// The match summaries of a pause and of a recorded replay.
#include <cstring>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchSummary.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// Compared with status byte 0 in recordSummary: a match turns a type-0 summary into kind 2 and
// leaves the referee's tables at zero.
constexpr std::uint8_t kMatchModeDemo = 7;

// Packs one line-up position into a fixed record: words at 0 to 59, bytes at 60 to 104, then the
// fields from 108 on. Bytes 105 to 107 are written only by the clearing. The team must not be
// null.
void putPlayer(const game::TeamManager* t, int position, std::uint8_t* d)
{
    std::memset(d, 0, gameMatchSummary::kPlayerSize);
    // An order entry past the squad falls back to squad entry 0, so the reads below stay inside
    // the squad.
    const std::uint8_t index = t->order[position] < kGameSquadSize ? t->order[position] : 0;
    const game::SquadEntry& e = t->squad[index];
    for (std::uint32_t i = 0; i < 15; ++i)
        gamePutLe32(d + 4 * i, e.word(game::SquadEntry::kCounter + 4 * i));
    for (std::uint32_t i = 0; i < 45; ++i)
        d[60 + i] = e.byte(game::SquadEntry::kPlayerRecord + i);
    gamePutLe32(d + 108, e.word(312));
    gamePutLe32(d + 112, e.word(316));
    gamePutLe32(d + 116, e.word(320));
    // Entry bytes 444 and 445 form one 16-bit value, low byte first: 0x34 and 0x12 give 0x1234.
    gamePutLe16(d + 120, static_cast<std::uint32_t>(e.byte(444) | (e.byte(445) << 8)));
    d[122] = e.byte(game::SquadEntry::kAvailable);
    d[123] = e.byte(64);
    // Without a player object for this entry, bytes 124 and 125 keep the zero from the clearing.
    if (const game::TeamPlayer* p = t->players[index]) {
        d[124] = p->st.role;
        d[125] = p->st.active != 0 ? 1 : 0;
    }
}

void putTeam(const game::TeamManager* t, std::uint8_t* d)
{
    std::memset(d, 0, gameMatchSummary::kTeamSize);
    if (t->benchStaff != nullptr)
        for (std::uint32_t i = 0; i < 16; ++i)
            gamePutLe32(d + 4 * i, t->benchStaff->statistics[i]);
    if (t->headCoach != nullptr)
        d[64] = t->headCoach->subsSetting;
    gamePutLe16(d + 66, t->scoreWord);
    d[68] = t->option;
    // 255 stays when the captain holds none of the line-up positions; otherwise the first position
    // that matches replaces it.
    d[69] = 255;
    for (int p = 0; p < kGameLineUp; ++p)
        if (t->order[p] == t->captain) {
            d[69] = static_cast<std::uint8_t>(p);
            break;
        }
}

}  // namespace

// Numbers 1 to 22 become slots 0 to 21; any other number gives 22, which stands for no slot.
std::uint8_t gameSummarySlotOfId(std::uint8_t id)
{
    const std::uint8_t n = gamePlayerNumberOfId(&id);
    return (n >= 1 && n <= 22) ? static_cast<std::uint8_t>(n - 1) : 22;
}

// Fills the image at fixed offsets for both pauseSummary and recordSummary. Besides writing to
// out, each completed call also hands the clock's mode byte, the minute and the two selected
// players' slots to gameReplayDataKeep.
void gameBuildMatchSummary(game::Manager* m, gameMatchSummary* out, bool replayForm, bool withTables)
{
    if (m == nullptr || out == nullptr)
        return;
    // Cleared first because absent referees, teams or staff are skipped below, and their bytes
    // must then read as zero.
    out->image.fill(0);
    out->size = replayForm ? gameMatchSummary::kReplaySize : gameMatchSummary::kPauseSize;
    // A pause summary keeps this 0; recordSummary sets the real kind after the build.
    out->replayKind = 0;
    std::uint8_t* d = out->image.data();
    game::MatchState& s = m->state;

    d[0] = 1;
    d[1] = s.gameReplayBallFlag;
    d[2] = static_cast<std::uint8_t>(s.status.timer.period);
    // The local side: 0 outside a LAN match; in one, peers 1 and 3 play
    // side 0 and peers 2 and 4 side 1.
    d[3] = static_cast<std::uint8_t>(m->network != 0 && m->localPeer > 0 ? (m->localPeer - 1) & 1 : 0);
    // The top bit tells whether status byte 0 is 1, the low seven bits hold the kind: kind 5 gives
    // 0x85 with it and 0x05 without.
    d[4] = static_cast<std::uint8_t>((s.status.byte(0) == 1 ? 0x80 : 0) | (s.status.settings.kind & 0x7F));
    gamePutLe16(d + 6, s.status.settings.word48);
    gamePutLe32(d + 8, m->playTimeMs);
    gamePutLe32(d + 12, m->startTimeMs);
    gamePutLe32(d + 16, s.status.timer.elapsed());
    if (const game::RefereeManager* r = m->referees) {
        d[5] = r->mode;
        std::memcpy(d + 20, r->officialsState, 4);
        if (replayForm && withTables)
            for (int t = 0; t < 4; ++t)
                for (int i = 0; i < 15; ++i)
                    gamePutLe32(d + gameMatchSummary::kRefereeTables + 4 * (15 * t + i), r->counters[t][i]);
    }
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        // The offset depends on the side number alone, so a missing side 0 leaves a zeroed block
        // and side 1 stays in its place.
        std::uint8_t* block = d + gameMatchSummary::kHeaderSize + gameMatchSummary::kSideSize * side;
        for (int p = 0; p < kGameLineUp; ++p)
            putPlayer(t, p, block + gameMatchSummary::kPlayerSize * p);
        putTeam(t, block + 11 * gameMatchSummary::kPlayerSize);
    }

    const bool extraTime = s.status.settings.extraTime != 0;
    gameReplayDataKeep(s.clock.modeByte1, s.status.timer.minuteByte(extraTime),
                       gameSummarySlotOfId(s.selectionCurrent[0]), gameSummarySlotOfId(s.selectionCurrent[1]));
}

// Chooses the kind from the input alone. In type 0 a demo comes before everything, then flag B,
// then flag A, then the result: result 13 gives 13, with flag A 11, with both flags 18.
std::uint8_t gameSummaryReplayKind(const gameSummaryKindInput& in)
{
    switch (in.type) {
    case 0: {
        if (in.demo)
            return 2;
        std::uint8_t kind;
        const std::uint8_t r = in.resultByte;
        if (r == 0 || r == 1)
            kind = 0;
        else if (r == 13 || r == 18 || r == 20 || r >= 22)
            kind = r;  // these results are replay kinds of their own
        else
            kind = 1;
        if (in.replayFlagA)
            kind = 11;
        if (in.replayFlagB)
            kind = 18;
        return kind;
    }
    case 1: return 16;
    case 2:
        if (in.replayFlagB)
            return 19;
        if (in.replayFlagA)
            return 12;
        return in.replayTest ? 6 : 7;
    case 3:
        switch (in.refereeResult) {
        case 1: return 3;
        case 3: return 4;
        case 4: return 5;
        default: return 23;  // no replay of the referee's kinds
        }
    case 10: return 3;
    case 11: return 22;
    default: return 23;
    }
}

// The halving is whole-number division: type 1 at 25 frames a second with a referee count of 10
// gives 12 + 10 = 22. Types other than 1 and 3 give 0 and so pass recordSummary's limit.
std::uint32_t gameSummaryStoredFrames(std::int32_t type, std::uint32_t fps, std::uint32_t refereeCount,
                                      std::uint32_t replayCount)
{
    if (type == 1)
        return fps / 2 + refereeCount;
    if (type == 3)
        return replayCount;
    return 0;
}

namespace game {

// Builds the short form without referee tables, passes it to the replay data, then gives the
// record store the scores before the pause call.
void Manager::pauseSummary(std::uint8_t a, std::uint8_t b, std::uint32_t c)
{
    if (recordStore == nullptr)
        return;  // nothing to summarise without a record store
    gameStatisticsDetailReset(statistics);
    gameMatchSummary summary;
    gameBuildMatchSummary(this, &summary, false, false);
    gameReplayResetPending(this);
    gameReplayDataTake(summary);
    state.clock.stopFlag = 0;
    gameRecordStoreScores(this, teams[0] != nullptr ? teams[0]->scoreWord : 0,
                          teams[1] != nullptr ? teams[1]->scoreWord : 0);
    gameRecordStorePause(this, a, a, b, c);
}

// Works out the frame count first, so that a refused summary changes nothing in the replay data or
// the record store; then builds, classifies and hands on the summary.
void Manager::recordSummary(std::int32_t type, std::uint32_t argument)
{
    if (recordStore == nullptr)
        return;
    const std::uint32_t frames =
        gameSummaryStoredFrames(type, state.clock.fps, gameRefereeReplayCount(this), gameReplayCount(this));
    // Exactly 600 still passes; at 60 frames a second a type-1 summary is refused once the referee
    // count exceeds 570.
    if (frames > 600)
        return;  // more than the store keeps
    const bool demo = state.status.byte(0) == kMatchModeDemo;
    gameMatchSummary summary;
    // Always the replay form; only a live match's type-0 summary fills the
    // referee's tables.
    gameBuildMatchSummary(this, &summary, true, type == 0 && !demo);
    gameSummaryKindInput in;
    in.type = type;
    in.demo = demo;
    in.resultByte = game::gameGetPeriodResultCode();
    in.replayFlagA = gameReplayFlag(this, 0);
    in.replayFlagB = gameReplayFlag(this, 1);
    // The test is asked for type 2 only, the one type whose kind depends on it.
    in.replayTest = type == 2 ? gameReplayTest(this) : true;
    // Without referees the result is 0, which makes a type-3 summary kind 23.
    in.refereeResult = referees != nullptr ? referees->resultByte : 0;
    summary.replayKind = gameSummaryReplayKind(in);
    gameReplayDataTake(summary);
    // A type outside 0 to 12 reaches the store as 0, while gameReplayTellType below still gets it
    // unchanged: 13 is sent as 0 here and as 13 there.
    gameRecordStoreSetType(this, type >= 0 && type <= 12 ? static_cast<std::uint8_t>(type) : 0);
    // A store that is playing is not asked to store, yet it still receives the type and the
    // scores.
    if (!gameRecordStorePlaying(this))
        gameRecordStoreStore(this, argument);
    gameRecordStoreScores(this, teams[0] != nullptr ? teams[0]->scoreWord : 0,
                          teams[1] != nullptr ? teams[1]->scoreWord : 0);
    gameReplayTellType(this, type);
}

}  // namespace game
