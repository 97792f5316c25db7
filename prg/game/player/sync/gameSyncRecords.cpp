// The sync state, its resets, the frame taken up from a peer and the frame
// prepared for the peers, the checks of what is received, and the tests
// that say which machine drives what.
#include "prg/game/player/sync/gameSync.h"

#include <cmath>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSyncJudgement.h"
#include "prg/game/player/sync/gameSyncMeet.h"
#include "prg/game/player/sync/gameSyncRetrySide.h"
#include "prg/game/player/sync/gameSyncTouches.h"
#include "prg/game/records/gameRetryData.h"
#include "prg/net/multiplay/mpSession.h"

template <std::size_t N>
float gameSyncBytes<N>::f32(std::size_t at) const
{
    const std::uint32_t u = u32(at);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

template <std::size_t N>
void gameSyncBytes<N>::putF(std::size_t at, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    put32(at, u);
}

template struct gameSyncBytes<kSyncPlayerRecordSize>;
template struct gameSyncBytes<kSyncBallRecordSize>;
template struct gameSyncBytes<kSyncMessageSize>;

namespace {

gameSyncStateRecord g_sync;
gameSyncTransport* g_transport = nullptr;

game::Manager* manager() { return game::Manager::current(); }

void resetPlayerRecord(plSyncRecord& r)
{
    r = plSyncRecord{};
    r.setCode(kSyncNone);
}

void resetBallRecord(plBallSyncRecord& r)
{
    r = plBallSyncRecord{};
    r.setType(kSyncNone);
}

bool finite(float f) { return std::isfinite(f); }

// A sender is a machine of the session other than this one.
bool knownPeer(std::uint8_t sender)
{
    return sender != 0 && sender <= g_sync.machineCount && sender != g_sync.ownMachine;
}

bool stampPlausible(std::uint32_t stamp) { return stamp <= gameSyncClock() + kSyncStampLead; }

bool slotOrNone(std::uint8_t s) { return s < kGameSlots || s == 255; }

// A player's target slot: a slot, none, or 128, the mark a lofted pass
// without a receiver leaves when it becomes a cross.
bool targetSlotValid(std::uint8_t s) { return slotOrNone(s) || s == 128; }

// A player id byte: the none id, or kind 0 or 1 with a squad index.
bool idOrNone(std::uint8_t id) { return id == 0xFF || (id & 7u) <= 1; }

gameCursor* cursorAt(std::int32_t i)
{
    game::Manager* m = manager();
    if (m == nullptr || m->cursors == nullptr || i < 0 || i > 7)
        return nullptr;
    return &m->cursors->cursor[i];
}

}  // namespace

gameSyncStateRecord& gameSyncState()
{
    // A new match starts from a cleared state: stamps, corrections and the
    // token of the last match must not reach it.
    const game::MatchState* s = game::gameMatch();
    const std::uint32_t count = s != nullptr ? s->matchCount : 0;
    if (count != g_sync.matchCount) {
        gameSyncStateClear();
        g_sync.matchCount = count;
    }
    return g_sync;
}

void gameSyncStateClear()
{
    const std::uint8_t own = g_sync.ownMachine, count = g_sync.machineCount, host = g_sync.sessionHost;
    const std::uint32_t match = g_sync.matchCount;
    g_sync = gameSyncStateRecord{};
    g_sync.ownMachine = own, g_sync.machineCount = count, g_sync.sessionHost = host;
    g_sync.matchCount = match;
    for (plSyncRecord& r : g_sync.players)
        resetPlayerRecord(r);
    resetBallRecord(g_sync.ball);
    g_sync.token.put32(0, kSyncNone);
    g_sync.cursor.put16(0, kSyncNone);
    for (int i = 0; i < 8; ++i)
        g_sync.cursor.put8(8 + i, 255);
    g_sync.team.put32(0, kSyncNone);
}

// ------------------------------------------------------------ tests

bool gameIsNetworkMatch()
{
    const game::Manager* m = manager();
    return m != nullptr && m->network != 0;
}

bool gameIsLocalMatch() { return !gameIsNetworkMatch(); }

bool gameIsSessionHost() { return gameIsLocalMatch() || gameSyncState().sessionHost != 0; }

bool gameIsSyncHost() { return gameIsLocalMatch() || gameSyncState().ballToken != 0; }

bool gameIsLocalMachine(std::int32_t index) { return gameIsLocalMatch() || gameSyncState().ownMachine == index + 1; }

bool gameIsCursorSlot(const game::Player* player)
{
    if (player == nullptr)
        return false;
    for (int i = 0; i < 8; ++i)
        if (const gameCursor* c = cursorAt(i); c != nullptr && c->held == player->st.slot)
            return true;
    return false;
}

namespace {

struct PeerWalk {
    std::uint8_t last[2] = {0, 0};
};

// A peer counts once it controls a side (bit 31); bit 30 is its kind.
void notePeer(mpPeer* p, void* user)
{
    auto* walk = static_cast<PeerWalk*>(user);
    if ((p->flags & kMpPeerControls) == 0)
        return;
    walk->last[(p->flags & kMpPeerSide) != 0 ? 1 : 0] = p->index;
}

}  // namespace

std::uint8_t gameLanPeerMachine(std::int32_t kind)
{
    if (gameIsLocalMatch())
        return 0;
    mpSession* session = mpSessionCurrent();
    if (session == nullptr)
        return 0;
    PeerWalk walk;
    mpForEachPeer(session, &notePeer, &walk);
    return walk.last[kind == 1 ? 1 : 0];
}

bool gameLanPeersIncomplete() { return gameLanPeerMachine(0) == 0 || gameLanPeerMachine(1) == 0; }

bool gameIsPeerMachine(std::int32_t kind)
{
    return gameIsNetworkMatch() && gameSyncState().ownMachine == gameLanPeerMachine(kind);
}

bool gameIsRemoteSide()
{
    if (!gameIsNetworkMatch())
        return false;
    const gameSyncStateRecord& s = gameSyncState();
    if (s.ballToken != 0)
        return false;
    const game::MatchState* ms = game::gameMatch();
    const std::uint8_t id = ms != nullptr ? ms->ballControllerId : 0xFF;
    return s.catchUp != 0 || !gameIsPlayerId(&id);
}

bool gameSyncIsTakerMachine()
{
    if (gameIsLocalMatch())
        return true;
    game::Manager* m = manager();
    const game::MatchState* ms = game::gameMatch();
    if (m == nullptr || ms == nullptr)
        return true;
    const std::uint8_t id = ms->selectionCurrent[0];
    std::uint8_t slot = 1;
    if ((id & 7u) == 2 && (id >> 3) < 8)
        slot = 0;
    else if (id != 0xFF)
        slot = gamePlayerNumberOfId(&id);
    game::Player* p = m->getPlayerRef(slot);
    return p != nullptr && p->isOwnTeamMachine();
}

bool gameSyncMayDriveCursor(std::int32_t cursor)
{
    if (gameIsLocalMatch() || gameIsLocalMachine(cursor))
        return true;
    return gameIsSyncHost();
}

std::uint32_t gameSyncPeriod()
{
    const std::uint8_t mode = gameSyncState().rateMode;
    return mode == 1 ? 11 : mode == 2 ? 4 : 22;
}

std::uint32_t gameSyncBallRateDivisor()
{
    const std::uint8_t mode = gameSyncState().rateMode;
    return mode == 1 ? 24 : mode == 2 ? 16 : 32;
}

// The match's own clock, counted in match steps: every machine of a session
// steps the same match, so a stamp names the same moment on all of them,
// however fast or slow a machine's wall clock ran meanwhile.
std::uint32_t gameSyncClock()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return 0;
    const std::uint32_t fps = s->clock.fps != 0 ? s->clock.fps : 60;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(s->clock.stepCount) * 1000u / fps);
}

std::uint32_t gameSyncFramesBehind(std::uint32_t stamp)
{
    const std::uint32_t clock = gameSyncClock();
    if (stamp > clock)
        return 0;
    const game::MatchState* s = game::gameMatch();
    float factor = s != nullptr ? s->clock.frameFactor : 1.0f;
    if (!(factor > 0.0f))
        factor = 1.0f;
    const std::uint32_t n = static_cast<std::uint32_t>(static_cast<float>(clock - stamp) / (factor * 16.0f));
    return n > 32 ? 32 : n;
}

// ------------------------------------------------------------ checks

bool gameSyncPlayerRecordValid(const plSyncRecord& r, std::uint32_t slot)
{
    if (slot >= kGameSlots || !knownPeer(r.sender()) || !stampPlausible(r.stamp()))
        return false;
    const std::uint16_t code = r.code();
    if (code != kSyncNone && code > 69)
        return false;
    if (r.u16(124) >= 3420 || !targetSlotValid(r.u8(38)))
        return false;
    for (std::size_t at : {120u, 128u, 132u, 160u, 164u, 168u})
        if (!finite(r.f32(at)))
            return false;
    // The catch-up replays the record's frame of its motion: a frame count
    // beyond any motion is damage.
    return r.f32(132) >= 0.0f && r.f32(132) < 65536.0f;
}

bool gameSyncBallRecordValid(const plBallSyncRecord& r)
{
    if (!knownPeer(r.sender()) || !stampPlausible(r.stamp()))
        return false;
    if (r.slot() >= kGameSlots || !idOrNone(r.u8(38)) || !idOrNone(r.u8(39)))
        return false;
    for (std::size_t i = 0; i < 10; ++i)
        if (!slotOrNone(r.u8(50 + i)))
            return false;
    return gameSyncBallTouchValid(r);
}

// The last-touch record in the ball record: its toucher, the slots its
// payload names and its floats (position, and the distances and ball point
// of the kinds that keep them) become indices and positions here.
bool gameSyncBallTouchValid(const plBallSyncRecord& r)
{
    constexpr std::size_t at = kSyncBallTouchAt, payload = at + 32;
    if (!slotOrNone(r.u8(at + 4)))
        return false;
    for (std::size_t f : {at + 8, at + 12, at + 16})
        if (!finite(r.f32(f)))
            return false;
    switch (r.s32(at)) {
    case 1: return slotOrNone(r.u8(payload)) && finite(r.f32(payload + 8));  // pass: receiver, distance
    case 2: return finite(r.f32(payload + 4));                               // clearance: landing distance
    case 3: return finite(r.f32(payload + 12)) && finite(r.f32(payload + 16));  // shot: distances
    case 4: return slotOrNone(r.u8(payload + 1));                               // on the ball: opponent
    case 5: return finite(r.f32(payload + 4)) && finite(r.f32(payload + 8)) && finite(r.f32(payload + 12));
    default: return true;
    }
}

bool gameSyncCursorMsgValid(const gameSyncMessage& m)
{
    if (!knownPeer(m.u8(2)) || !stampPlausible(m.u32(4)) || m.u8(3) > 8)
        return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (!slotOrNone(m.u8(8 + i)))
            return false;
    return true;
}

bool gameSyncTokenMsgValid(const gameSyncMessage& m)
{
    return knownPeer(m.u8(4)) && finite(m.f32(8)) && finite(m.f32(12));
}

bool gameSyncTeamMsgValid(const gameSyncMessage& m)
{
    return knownPeer(m.u8(12)) && stampPlausible(m.u32(4)) && m.u32(8) <= 1;
}

// ------------------------------------------------------------ resets, frames

// A peer's hand-over of the ball token to this machine that no step has
// taken yet. Dropping it would leave no machine reporting the ball.
bool gameSyncTokenHandOverWaits(const gameSyncStateRecord& s)
{
    const std::uint8_t sender = s.token.u8(4);
    return s.token.u32(0) == 1 && s.token.u8(5) == s.ownMachine && sender != 0 && sender != s.ownMachine;
}

void gameSyncResetMessages()
{
    gameSyncStateRecord& s = gameSyncState();
    s.cursor = gameSyncMessage{};
    s.cursor.put16(0, kSyncNone);
    for (int i = 0; i < 8; ++i)
        s.cursor.put8(8 + i, 255);
    if (gameSyncTokenHandOverWaits(s)) {
        s.tokenWaiting = 1;
    } else {
        s.token = gameSyncMessage{};
        s.token.put32(0, kSyncNone);
    }
    s.team = gameSyncMessage{};
    s.team.put32(0, kSyncNone);
    resetBallRecord(s.ball);
}

// The manager's sync reset (a network match only, as every sync step): what
// came from the peers has been taken up; what this machine posted since the
// last frame went out stays until the frame step sends it (a ball token
// handed on in the open-play step would otherwise never leave this
// machine, and nobody would hold it).
void gameSyncResetRecords()
{
    gameSyncStateRecord& s = gameSyncState();
    const std::uint8_t own = s.ownMachine;
    if (s.cursor.u8(2) != own) {
        s.cursor = gameSyncMessage{};
        s.cursor.put16(0, kSyncNone);
        for (int i = 0; i < 8; ++i)
            s.cursor.put8(8 + i, 255);
    }
    if (s.token.u8(4) != own && !gameSyncTokenHandOverWaits(s)) {
        s.token = gameSyncMessage{};
        s.token.put32(0, kSyncNone);
    }
    if (s.team.u8(12) != own) {
        s.team = gameSyncMessage{};
        s.team.put32(0, kSyncNone);
    }
    if (s.ball.sender() != own)
        resetBallRecord(s.ball);
}

void gameSyncClearPlayerRecord(std::uint8_t slot)
{
    if (slot < kGameSlots)
        resetPlayerRecord(gameSyncState().players[slot]);
}

std::uint8_t gameSyncHostMachine()
{
    // The host of a session is its first member (index 1); a host sees
    // itself.
    const gameSyncStateRecord& s = gameSyncState();
    return s.sessionHost != 0 ? s.ownMachine : 1;
}

bool gameSyncSenderMayPost(std::uint32_t slot, std::uint16_t code, std::uint8_t sender)
{
    if (slot >= kGameSlots || sender == 0)
        return false;
    const bool ownerOnly = (code >= 2 && code <= 9) || (code >= 11 && code <= 45) || code == 61 || code == 62 ||
                           code == 69;
    // Slot 0's record is carried like the others but no player takes it up.
    if (!ownerOnly || slot == 0)
        return true;
    game::Manager* m = manager();
    game::Player* p = m != nullptr ? m->getPlayerRef(slot) : nullptr;
    if (p == nullptr)
        return false;
    // The goalkeepers go with the ball token, which moves between machines
    // on its own messages: either machine may be reporting them.
    if (p->st.role == 0)
        return true;
    if (const gameCursor* c = cursorAt(sender - 1); c != nullptr && c->held == slot)
        return true;
    if (gameLanPeersIncomplete()) {
        const std::uint8_t count = gameSyncState().machineCount;
        return sender == (count == 0 ? 1 : slot % count + 1) || sender == gameSyncHostMachine();
    }
    return sender == gameLanPeerMachine(p->st.side);
}

void gameSyncReceive(std::uint8_t* frame, std::uint8_t sender)
{
    if (frame == nullptr || !gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    gameSyncResetRecords();
    for (plSyncRecord& r : s.players)
        resetPlayerRecord(r);
    // With the frame's machine known, a record that names another machine
    // was not sent by the one it names.
    auto fromSender = [sender](std::uint8_t named) { return sender == 0 || named == sender; };
    if (frame[kSyncFlagPlayers] != 0) {
        for (std::uint32_t slot = 0; slot < kGameSlots; ++slot) {
            if (frame[slot] == 0)
                continue;
            plSyncRecord r;
            std::memcpy(r.b, frame + kSyncFramePlayers + kSyncPlayerRecordSize * slot, kSyncPlayerRecordSize);
            if (gameSyncPlayerRecordValid(r, slot) && fromSender(r.sender()) &&
                gameSyncSenderMayPost(slot, r.code(), r.sender()))
                s.players[slot] = r;
            else
                ++s.refused;
        }
        std::memset(frame, 0, kGameSlots);
        std::memset(frame + kSyncFramePlayers, 0, kSyncPlayerRecordSize * kGameSlots);
        frame[kSyncFlagPlayers] = 0;
    }
    if (frame[kSyncFlagBall] != 0) {
        plBallSyncRecord r;
        std::memcpy(r.b, frame + kSyncFrameBall, kSyncBallRecordSize);
        // A poke-away (5) and the holder's touch (7) are reported by the
        // machine that drives the record's player; the other types by the
        // holder of the ball token, which a hand-over may have moved since.
        const std::uint16_t type = r.type();
        const bool mayReport = type != 5 && type != 7 ? true : gameSyncSenderMayPost(r.slot(), 2, r.sender());
        if (gameSyncBallRecordValid(r) && fromSender(r.sender()) && mayReport)
            s.ball = r;
        else
            ++s.refused;
        std::memset(frame + kSyncFrameBall, 0, kSyncBallRecordSize);
        frame[kSyncFlagBall] = 0;
    }
    struct Msg {
        std::size_t at, flag, senderAt;
        gameSyncMessage* into;
        bool (*valid)(const gameSyncMessage&);
    } msgs[] = {{kSyncFrameCursor, kSyncFlagCursor, 2, &s.cursor, gameSyncCursorMsgValid},
                {kSyncFrameToken, kSyncFlagToken, 4, &s.token, gameSyncTokenMsgValid},
                {kSyncFrameTeam, kSyncFlagTeam, 12, &s.team, gameSyncTeamMsgValid}};
    for (const Msg& m : msgs) {
        if (frame[m.flag] == 0)
            continue;
        gameSyncMessage r;
        std::memcpy(r.b, frame + m.at, kSyncMessageSize);
        if (m.valid(r) && fromSender(r.u8(m.senderAt))) {
            *m.into = r;
            if (m.into == &s.token)
                s.tokenWaiting = 0;
        } else {
            ++s.refused;
        }
        std::memset(frame + m.at, 0, kSyncMessageSize);
        frame[m.flag] = 0;
    }
    // The match's value and team entries are the session host's to give.
    const bool fromHost = sender == 0 || (s.sessionHost == 0 && sender == gameSyncHostMachine());
    if (frame[kSyncFlagValue] != 0) {
        if (fromHost)
            s.matchValue = gameLe32(frame + kSyncFrameValue);
        else
            ++s.refused;
        frame[kSyncFlagValue] = 0;
    }
    if (frame[kSyncFlagEntries] != 0) {
        game::Manager* m = manager();
        for (int team = 0; team < 2 && fromHost; ++team) {
            if (m == nullptr || m->teams[team] == nullptr)
                continue;
            for (int i = 0; i < 32; ++i)
                s.teamEntries[team][i] = gameLe32(frame + kSyncFrameEntries + 4 * (32 * team + i));
        }
        if (!fromHost)
            ++s.refused;
        frame[kSyncFlagEntries] = 0;
    }
}

void gameSyncFramePrepare(std::uint8_t* frame)
{
    std::memset(frame, 0, kSyncFrameSize);
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    const std::uint32_t clock = gameSyncClock();
    bool any = false;
    for (std::uint32_t slot = 0; slot < kGameSlots; ++slot) {
        plSyncRecord r = s.players[slot];
        const std::uint16_t code = r.code();
        if (code == kSyncNone || code == 1 || code == 0)
            continue;
        // A peer's record that no pre-update has taken up yet (the players
        // stand still between two periods) is the peer's, not ours to send:
        // under this machine's number it would be refused by the peer, or
        // worse, applied as a record of a player this machine does not
        // drive.
        if (r.sender() != 0 && r.sender() != s.ownMachine)
            continue;
        // The posting code fills neither the sender nor the stamp: the
        // record is stamped here, as it leaves this machine.
        r.put8(2, s.ownMachine);
        r.put32(4, clock);
        std::memcpy(frame + kSyncFramePlayers + kSyncPlayerRecordSize * slot, r.b, kSyncPlayerRecordSize);
        frame[slot] = 1;
        any = true;
    }
    frame[kSyncFlagPlayers] = any ? 1 : 0;
    const std::uint16_t ballType = s.ball.type();
    if (ballType != kSyncNone && ballType != 0 && s.ball.sender() == s.ownMachine) {
        std::memcpy(frame + kSyncFrameBall, s.ball.b, kSyncBallRecordSize);
        frame[kSyncFlagBall] = 1;
    }
    if (s.cursor.u16(0) != kSyncNone && s.cursor.u8(2) == s.ownMachine) {
        std::memcpy(frame + kSyncFrameCursor, s.cursor.b, kSyncMessageSize);
        frame[kSyncFlagCursor] = 1;
    }
    if (s.token.u32(0) != kSyncNone && s.token.u8(4) == s.ownMachine) {
        std::memcpy(frame + kSyncFrameToken, s.token.b, kSyncMessageSize);
        frame[kSyncFlagToken] = 1;
    }
    if (s.team.u32(0) != kSyncNone && s.team.u8(12) == s.ownMachine) {
        std::memcpy(frame + kSyncFrameTeam, s.team.b, kSyncMessageSize);
        frame[kSyncFlagTeam] = 1;
    }
}

void gameSyncSetTransport(gameSyncTransport* transport) { g_transport = transport; }
gameSyncTransport* gameSyncGetTransport() { return g_transport; }

// What this machine posted since the last frame goes out as one frame (the
// player records stay in place until each player's pre-update clears them,
// the ball record until the open-play reset).
void gameSyncSendPending()
{
    if (g_transport == nullptr || !gameIsNetworkMatch())
        return;
    std::uint8_t frame[kSyncFrameSize];
    gameSyncFramePrepare(frame);
    gameSyncMeetPrepare(frame);
    std::uint8_t judgements[kSyncJudgementSize];
    gameSyncJudgementPrepare(judgements);
    g_transport->setJudgements(judgements);
    std::uint8_t touches[kSyncTouchSize];
    gameSyncTouchPrepare(touches);
    g_transport->setTouches(touches);
    g_transport->send(frame);
}

// The manager's send step: the token countdown and the catch-up count run
// down (the frame itself goes out at the start of the next match frame,
// with what the ball and the match posted after this step).
void gameSyncSendPosted()
{
    gameSyncStateRecord& s = gameSyncState();
    if (s.tokenCountdown != 0)
        --s.tokenCountdown;
    if (s.catchUp != 0)
        --s.catchUp;
}

void gameSyncFrameExchange(std::uint8_t* frame)
{
    if (frame == nullptr || !gameIsNetworkMatch())
        return;
    const game::Manager* m = manager();
    if (m == nullptr || m->retryLink == nullptr)
        return;
    gameRetryData& d = gameRetryDataObject();
    if (d.state == gameRetryData::kInputAndSync)
        d.playSync(frame);
    else
        d.recordSync(frame);
}

// The peers' frames, taken up in the order they came and kept in the retry
// ring; while the retry plays sync frames back, the ring's frame instead.
void gameSyncReceive()
{
    if (!gameIsNetworkMatch())
        return;
    std::uint8_t frame[kSyncFrameSize];
    const game::Manager* m = manager();
    if (m != nullptr && m->retryLink != nullptr && gameRetryDataObject().state == gameRetryData::kInputAndSync) {
        std::memset(frame, 0, sizeof frame);
        gameRetryData& d = gameRetryDataObject();
        const std::uint32_t at = d.syncWrite;
        gameSyncFrameExchange(frame);
        // The judgements and contacts that came with the frame come again.
        std::uint8_t from = 0, judgements[kSyncJudgementSize], touches[kSyncTouchSize];
        if (d.syncWrite != at && gameSyncRetrySidePlay(at, d.capacity, &from, judgements, touches)) {
            gameSyncJudgementTake(judgements, from);
            gameSyncTouchTake(touches, from);
        }
        if (d.syncWrite != at)
            gameSyncMeetTake(frame);
        gameSyncReceive(frame);
        return;
    }
    if (g_transport == nullptr)
        return;
    // Several frames may wait after a slow frame. Each take-up starts from
    // reset records, so what an earlier frame brought is kept wherever a
    // later one brings nothing for it; a later record of the same slot or
    // kind replaces the earlier one.
    gameSyncStateRecord& s = gameSyncState();
    bool first = true;
    gameRetryData& d = gameRetryDataObject();
    while (g_transport->receive(frame)) {
        const std::uint32_t at = d.syncWrite;
        gameSyncFrameExchange(frame);
        gameSyncMeetTake(frame);
        const std::uint8_t from = g_transport->lastSender();
        std::uint8_t judgements[kSyncJudgementSize];
        const bool hasJudgements = g_transport->lastJudgements(judgements);
        if (hasJudgements)
            gameSyncJudgementTake(judgements, from);
        std::uint8_t touches[kSyncTouchSize];
        const bool hasTouches = g_transport->lastTouches(touches);
        if (hasTouches)
            gameSyncTouchTake(touches, from);
        // The frame went into the retry ring: what came beside it is kept
        // at the same place.
        if (d.syncWrite != at)
            gameSyncRetrySideRecord(at, d.capacity, from, hasJudgements ? judgements : nullptr,
                                    hasTouches ? touches : nullptr);
        if (first) {
            gameSyncReceive(frame, from);
            first = false;
            continue;
        }
        const gameSyncStateRecord before = s;
        gameSyncReceive(frame, from);
        for (std::uint32_t slot = 0; slot < kGameSlots; ++slot)
            if (s.players[slot].sender() == 0)
                s.players[slot] = before.players[slot];
        if (s.ball.sender() == 0)
            s.ball = before.ball;
        if (s.cursor.u8(2) == 0)
            s.cursor = before.cursor;
        if (s.token.u8(4) == 0)
            s.token = before.token;
        if (s.team.u8(12) == 0)
            s.team = before.team;
    }
}

// A network match whose machine judges starts with every player its own
// until the first pre-update decides; a local match keeps no owner flags.
void gameSyncMarkAllLocal()
{
    if (gameIsNetworkMatch())
        std::memset(plShared().syncOwner, 1, sizeof plShared().syncOwner);
}

// Once a match frame, whatever the phase: the players' records are applied
// by their pre-updates in every phase, so a restart's placings and a
// stoppage's walks must reach the peers as open play's runs do.
void gameSyncFrameStep()
{
    if (!gameIsNetworkMatch())
        return;
    gameSyncStateRecord& s = gameSyncState();
    if (s.tokenDealt == 0) {
        s.tokenDealt = 1;
        s.ballToken = s.sessionHost != 0 ? 1 : 0;
    }
    gameSyncMeetBegin();
    gameSyncSendPending();
    // What was sent is done with, whether or not a transport took it.
    gameSyncResetMessages();
    gameSyncReceive();
    // The contacts before the judgements: a stoppage reads the touch list.
    gameSyncTouchApply();
    gameSyncJudgementApply();
}

// The open-play step's four apply steps: the ball token, the cursor and
// team messages, and the ball (the frames were exchanged by the frame
// step).
void gameSyncApplyReceived(int which)
{
    switch (which) {
    case 0:
        gameSyncTakeBallToken();
        gameSyncDecideBallToken();
        break;
    case 1: gameSyncApplyCursorMsg(); break;
    case 2: gameSyncApplyTeamMsg(); break;
    case 3: gameSyncApplyBall(); break;
    default: break;
    }
}
