// The referee event check: once per stoppage it tells the match records
// what the referee decided, as referee event records on the referee
// signal (the stoppage itself, the foul of a foul stoppage and the cards of
// every player its flags name), and it keeps each side's newest ball touch
// so that a penalty goal can be told from a goal.
#include <algorithm>
#include <cstring>
#include <vector>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameRecordsInternal.h"
#include "prg/game/records/gameRefereeRecords.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"

namespace {

int sideOfActor(game::Manager* m, std::uint8_t actor)
{
    const std::uint8_t b = gameRecordActorByte(m, actor);
    return b == 255 ? -1 : (b >> 5) & 1;
}

}  // namespace

// The referee event type of a stoppage reason; 0 for a foul stoppage,
// whose records the foul builders make.
std::int32_t gameRefereeStopType(game::Manager* m, std::uint8_t reason)
{
    switch (reason) {
    case 1: return 8;
    case 2: {
        if (m->state.ownGoalFlag != 0)
            return 5;
        const int side = sideOfActor(m, m->state.goalScorer);
        if (side >= 0) {
            const gameBallTouchEntry& t = gameRecords().lastTouch[side];
            if (t.type == 3 && t.kickKind == 8)
                return 7;
        }
        return 6;
    }
    case 3: return 4;
    case 5: return 1;
    default: return 0;
    }
}

std::int32_t gameRefereeBuildStop(game::Manager* m, gameRefereeEventRecord* rec)
{
    if (rec == nullptr || m == nullptr)
        return 0;
    *rec = gameRefereeEventRecord{};
    const game::MatchState& s = m->state;
    const std::int32_t type = gameRefereeStopType(m, s.status.byte(game::MatchStatus::kStoppageReason));
    const float* ball = m->ball != nullptr ? m->ball->pos : nullptr;
    switch (type) {
    case 4:
        rec->setWord(0, s.stoppageSpot[0]);
        rec->setWord(1, s.stoppageSpot[1]);
        rec->setWord(2, s.stoppageSpot[2]);
        break;
    case 5:
    case 6:
    case 7:
        rec->bytes[0] = gameRecordActorByte(m, s.goalScorer);
        rec->bytes[1] = gameRecordActorByte(m, s.goalSecond);
        if (ball != nullptr) {
            rec->setWord(1, ball[0]);
            rec->setWord(2, ball[1]);
            rec->setWord(3, ball[2]);
        }
        break;
    case 8:
        if (ball != nullptr) {
            rec->setWord(0, ball[0]);
            rec->setWord(1, ball[1]);
            rec->setWord(2, ball[2]);
        }
        break;
    case 1: {
        // Stop reason 5 is this match's offside stoppage (a foul with play
        // going on never stops play here): its record names the player the
        // referee flagged, where the free kick is taken.
        const std::uint8_t flagged =
            m->referees != nullptr ? m->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot] : 0;
        rec->bytes[0] = gameRecordActorByte(m, flagged);
        rec->bytes[1] = 255;
        if (rec->bytes[0] == 255)
            return 0;
        rec->setWord(1, s.stoppageSpot[0]);
        rec->setWord(2, s.stoppageSpot[2]);
        break;
    }
    default:
        // A foul stoppage's records are made from its flags (below).
        return 0;
    }
    return type;
}

void gameRefereeFireFlagRecords(game::Manager* m)
{
    if (m == nullptr)
        return;
    gameEventFlagCopy f = gameEventFlagsNow();
    gameRefereeEventRecord rec;
    auto player = [](std::uint8_t n) { return n >= 1 && n <= 22; };
    if (m->state.status.byte(game::MatchStatus::kStoppageReason) == 4) {
        // The foul: its offender first, then the fouled player.
        std::uint8_t offender = 0, fouled = 0;
        gameStoppageFoulPlayers(m, f, &offender, &fouled);
        if (player(offender) &&
            gameRefereeFoulRecord(m, &rec, offender, player(fouled) ? fouled : 255, &f) == 2)
            gameRefereeSignal.fire(2, &rec);
    }
    // Every player a set flag names, each once, in flag order: a card of a
    // foul the referee let play on over is reported for him now.
    std::vector<std::uint8_t> named;
    for (int fl = 0; fl < 48; ++fl)
        if (f.test(fl))
            for (std::uint8_t p : {f.x[f.pair(fl)], f.y[f.pair(fl)]})
                if (player(p) && std::find(named.begin(), named.end(), p) == named.end())
                    named.push_back(p);
    for (std::uint8_t p : named)
        if (gameRefereeCardRecord(m, &rec, p, &f) == 3)
            gameRefereeSignal.fire(3, &rec);
}

void gameRefereeCheck(game::Manager* m)
{
    if (m == nullptr)
        return;
    gameRecordState& st = gameRecords();
    const gameBallTouchList* list = gameBallTouches();
    if ((list->flags & 4u) != 0) {
        st.lastTouch[0] = gameBallTouchEntry{};
        st.lastTouch[1] = gameBallTouchEntry{};
    }
    if ((list->flags & 1u) != 0) {
        const int side = sideOfActor(m, list->entries[0].toucher);
        if (side >= 0)
            st.lastTouch[side] = list->entries[0];
    }
    const std::uint8_t stopped = m->state.status.byte(game::MatchStatus::kStoppageActive) != 0 ? 1 : 0;
    const bool rising = stopped != 0 && st.refereeStopped == 0;
    st.refereeStopped = stopped;
    if (!rising)
        return;
    // The restart of this stoppage is still to be taken.
    gameBallTouches()->setPieceTaken = 0;
    gameRefereeEventRecord rec;
    const std::int32_t type = gameRefereeBuildStop(m, &rec);
    if (type != 0)
        gameRefereeSignal.fire(type, &rec);
    gameRefereeFireFlagRecords(m);
}
