// What the highlight selection and the replay kinds read of the last
// stoppage and of the referee: the stored ball spot and the ball's power,
// the ball's restart byte, the two recorded touchers and the reference
// player, the player in possession, the foul's players and spot, and the
// focus player of the replay kind asked for.
#include <cstdint>

#include "prg/datman/player/datmanImpair.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"

namespace game {

namespace {

// The pitch slot (1..22) of an actor id; 0 for the ball, the none id or an
// id that names nobody on the pitch.
std::uint8_t slotOfId(std::uint8_t id)
{
    if (id == gameNoneId || gameGetPlayerById(&id) == nullptr)
        return 0;
    const std::uint8_t n = gamePlayerNumberOfId(&id);
    return n >= 1 && n <= 22 ? n : 0;
}

// The actor id of the player in a pitch slot; the none id for slot 0, an
// empty place or a slot out of range (the slot bytes may come from a peer's
// stoppage record).
std::uint8_t idOfSlot(Manager* m, std::uint8_t slot)
{
    if (m == nullptr || slot < 1 || slot > 22)
        return gameNoneId;
    const Player* p = m->getPlayerRef(slot);
    return p != nullptr ? p->st.playerId : gameNoneId;
}

std::uint8_t offenderId(const Manager* m)
{
    return m != nullptr && m->referees != nullptr ? m->referees->foulRecord.bytes[refrec::kOffenderId] : gameNoneId;
}

// The referee record's player that a foul replay follows: the offender when
// its kind byte is 4, else the fouled player.
std::uint8_t refereeRecordSlot(const Manager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return 0;
    const std::uint8_t* f = m->referees->foulRecord.bytes;
    return slotOfId(f[refrec::kFoulKind] == 4 ? f[refrec::kOffenderId] : f[refrec::kVictimId]);
}

// The player a replay of the given kind is about (0: none, the ball).
std::uint8_t focusOfKind(Manager* m, const HighlightFacts& f, std::uint8_t kind)
{
    switch (kind) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 8: return f.goalScorerSlot >= 1 && f.goalScorerSlot <= 22 ? f.goalScorerSlot : 0;
    case 1: return slotOfId(offenderId(m));
    case 2: {
        const std::uint8_t ref = f.referenceSlot;
        if (f.restartKind != 6 && ref >= 1 && ref <= 22 && m != nullptr)
            if (const Player* rp = m->getPlayerRef(ref))
                for (std::uint8_t id : f.touchIds) {
                    const Player* tp = id != gameNoneId ? gameGetPlayerById(&id) : nullptr;
                    if (tp == nullptr || tp->st.side != rp->st.side)
                        continue;
                    if (id != f.controlledId)
                        return slotOfId(id);
                    break;
                }
        return ref;
    }
    case 3: return refereeRecordSlot(m);
    case 9:
    case 10:
    case 11:
        if (const HighlightDataManager* h = gameHighlightStore(m))
            if (h->currentHighlight < kHighlightEntries) {
                const std::uint8_t p = h->candidates[h->currentHighlight].entry.mainPlayer;
                return p >= 1 && p <= 22 ? p : 0;
            }
        return 0;
    default: return 0;
    }
}

}  // namespace

std::uint8_t gameHighlightFocusOfKind(Manager* m, const HighlightFacts& f, std::uint8_t kind)
{
    return focusOfKind(m, f, kind);
}

void gameHighlightStoppageFacts(Manager* m, HighlightFacts* f)
{
    const MatchState* s = gameMatch();
    if (f == nullptr || s == nullptr)
        return;
    // The spot and the touchers the last stoppage stored.
    for (int i = 0; i < 3; ++i)
        f->spot[i] = s->stoppageSpot[i];
    const std::uint8_t reference = s->status.byte(outplay::kOutToucher);
    f->referenceSlot = reference <= 22 ? reference : 0;
    f->touchIds[0] = idOfSlot(m, s->gameToucherLog[0]);
    f->touchIds[1] = idOfSlot(m, s->gameToucherLog[1]);
    f->controlledId = s->ballControllerId;
    if (m == nullptr)
        return;
    // The ball's speed as the out-of-play stop kept it, and its restart
    // byte: set by a set piece's kick, cleared by each restart's set-up.
    if (m->ball != nullptr) {
        f->ballPower = m->ball->outSpeed;
        f->restartByte = m->ball->restartByte;
        f->ballSubKind = m->ball->subKind;
    }
    // The foul: its player, spot and the side he defends.
    std::uint8_t id = offenderId(m);
    const Player* fouler = id != gameNoneId ? gameGetPlayerById(&id) : nullptr;
    f->lastFoulPlayerSlot = fouler != nullptr ? slotOfId(id) : 255;
    if (fouler != nullptr) {
        f->foulRecord = true;
        const std::uint32_t w = fouler->abilities != nullptr
                                    ? static_cast<std::uint32_t>(fouler->abilities[32]) |
                                          (static_cast<std::uint32_t>(fouler->abilities[33]) << 8)
                                    : 0;
        f->foulClass = static_cast<std::uint8_t>((w >> 8) & 7u);
        f->foulAttackDir = fouler->st.attackDir;
        // His level: that of the whole length of the impairment his data
        // entry carries (0 none, 1 up to 20, 2 longer).
        if (fouler->data != nullptr)
            f->foulLevel = static_cast<std::uint8_t>(
                datmanImpairLevel(false, &fouler->data->image[SquadEntry::kPlayerRecord]));
    }
    f->foulSpot[0] = s->stoppageSpot[0];
    f->foulSpot[1] = s->stoppageSpot[2];
    // The referee's decision on the foul is its card level: 1 no card, 2 a
    // warning, 3 a caution, 4 a sending-off.
    if (m->referees != nullptr)
        f->decisionByte = m->referees->foulRecord.bytes[refrec::kCardLevel];
    if (const ReplayManager* r = m->recordStore)
        f->focusSlot = focusOfKind(m, *f, r->kind);
}

void gameReplayFocusFacts(Manager* m, ReplayMatchFacts* f)
{
    if (f == nullptr)
        return;
    const HighlightFacts h = gameHighlightMatchFacts(m);
    f->referenceSlot = h.referenceSlot;
    // Kind 2 follows the reference side's recorded toucher when he is not
    // the reference player himself.
    const std::uint8_t toucher = focusOfKind(m, h, 2);
    f->touchSlot = toucher != h.referenceSlot ? toucher : 0;
    f->refereeRecordSlot = refereeRecordSlot(m);
    f->highlightPlayer = focusOfKind(m, h, 9);
}

void gameHighlightAiEventFacts(HighlightFacts* f)
{
    const gameAiDecision* d = gameAiDecisionRecord();
    if (f == nullptr || d == nullptr)
        return;
    // The current event is the list's newest entry: a shot keeps the
    // stoppage window open for as long as nothing follows it.
    const gameAiDecisionEntry& e = d->history[0];
    const std::int32_t type = e.kindValue();
    f->aiEventType = type > 0 && type < 256 ? static_cast<std::uint8_t>(type) : 0;
    f->aiEventFlag = e.pathBits();
    // Its first payload byte: for a restart by the ball itself (type 11)
    // the reason, 1 off a post and 2 off the crossbar.
    f->aiEventByte1 = e.p8(0);
    // Its value: the keeper's play and the touch after a shot carry a word,
    // a contact a byte; the other kinds carry none (0).
    switch (type) {
    case aidec::kKeeper:
    case aidec::kShotFollow: f->aiEventValue = e.p32(aidec::kKeeperValue); break;
    case aidec::kContact: f->aiEventValue = e.p8(aidec::kContactValue); break;
    default: f->aiEventValue = 0; break;
    }
    f->aiReferenceValue = d->referenceValue;
}

void gameReplayRefereeFacts(Manager* m, std::uint8_t* foulSlot, float spot[2], std::uint32_t* length)
{
    const MatchState* s = gameMatch();
    *foulSlot = slotOfId(offenderId(m));
    spot[0] = s != nullptr ? s->stoppageSpot[0] : 0.0f;
    spot[1] = s != nullptr ? s->stoppageSpot[2] : 0.0f;
    // The foul replay reaches back the referee's wait and count, but at
    // least four thirds of a second, and runs one second more.
    const std::uint32_t fps = s != nullptr && s->clock.fps != 0 ? s->clock.fps : 60;
    const std::uint32_t waited = m != nullptr && m->referees != nullptr
                                     ? static_cast<std::uint32_t>(m->referees->replayWait) + m->referees->replayCounter
                                     : 0;
    const std::uint32_t least = fps * 4 / 3;
    *length = (waited < least ? least : waited) + fps;
}

}  // namespace game
