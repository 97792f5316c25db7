#pragma once
// The network sync of a LAN match: one 172-byte record per player slot, a
// 124-byte ball record and three 16-byte messages (ball token, cursors,
// team settings), held in one match-wide sync state and sent together as a
// 4,436-byte frame. Records are kept in their wire form (little-endian) and
// read and written field by field at their offsets; everything received is
// checked before it is taken up.
#include <cstddef>
#include <cstdint>

#include "prg/game/gameTypes.h"

constexpr std::size_t kSyncFrameSize = 4436;
constexpr std::size_t kSyncPlayerRecordSize = 172;
constexpr std::size_t kSyncBallRecordSize = 124;
constexpr std::size_t kSyncMessageSize = 16;
constexpr std::uint16_t kSyncNone = 0xFFFF;
// The ball record carries the match's last-touch record (the current entry
// of the AI decision record, 56 bytes) from this offset.
constexpr std::size_t kSyncBallTouchAt = 68;
constexpr std::size_t kSyncBallTouchSize = 56;
// Frame offsets.
constexpr std::size_t kSyncFramePlayers = 24;
constexpr std::size_t kSyncFrameBall = 3980;
constexpr std::size_t kSyncFrameCursor = 4104;
constexpr std::size_t kSyncFrameToken = 4120;
constexpr std::size_t kSyncFrameTeam = 4136;
constexpr std::size_t kSyncFrameValue = 4152;
constexpr std::size_t kSyncFrameEntries = 4156;
constexpr std::size_t kSyncFlagPlayers = 4413;
constexpr std::size_t kSyncFlagBall = 4414;
constexpr std::size_t kSyncFlagCursor = 4415;
constexpr std::size_t kSyncFlagToken = 4417;
constexpr std::size_t kSyncFlagTeam = 4418;
constexpr std::size_t kSyncFlagValue = 4422;
constexpr std::size_t kSyncFlagEntries = 4423;
// How far ahead of this machine's match clock a received stamp may lie:
// beyond it the record is damaged or hostile (it would make every genuine
// record after it look old).
constexpr std::uint32_t kSyncStampLead = 2000;

// A record in its wire form with typed access at an offset.
template <std::size_t N>
struct gameSyncBytes {
    std::uint8_t b[N] = {};
    std::uint8_t u8(std::size_t at) const { return b[at]; }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
    std::uint32_t u32(std::size_t at) const
    {
        return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
               (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
    }
    std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::int32_t s32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    float f32(std::size_t at) const;
    void put8(std::size_t at, std::uint32_t v) { b[at] = static_cast<std::uint8_t>(v); }
    void put16(std::size_t at, std::uint32_t v)
    {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void put32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void putF(std::size_t at, float v);
};

// plSyncRecord offsets of the header.
struct plSyncRecord : gameSyncBytes<kSyncPlayerRecordSize> {
    std::uint16_t code() const { return u16(0); }
    void setCode(std::uint16_t c) { put16(0, c); }
    std::uint8_t sender() const { return u8(2); }
    std::uint32_t stamp() const { return u32(4); }
};
struct plBallSyncRecord : gameSyncBytes<kSyncBallRecordSize> {
    std::uint16_t type() const { return u16(0); }
    void setType(std::uint16_t t) { put16(0, t); }
    std::uint8_t sender() const { return u8(2); }
    std::uint8_t slot() const { return u8(3); }
    std::uint32_t stamp() const { return u32(4); }
};
// syncTokenMsg: u32 code, sender, target, 2 unused, float x, float z.
// syncCursorMsg: u16 type, sender, index, u32 stamp, u8[8] slots.
// syncTeamMsg: u32 type, u32 stamp, u32 side, sender, second value,
// first value per side.
struct gameSyncMessage : gameSyncBytes<kSyncMessageSize> {};

struct syncCorrection {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t frames = 0;
};

// The match-wide sync state (reset whole when a new match is seen, so that
// the last stamps of one match never refuse the records of the next).
struct gameSyncStateRecord {
    plSyncRecord players[kGameSlots];
    plBallSyncRecord ball;
    gameSyncMessage token, cursor, team;
    std::uint8_t ballToken = 0;
    // Set once the match's first sync frame step gave the ball token to the
    // session host: some machine must report the ball from the start, and
    // only one may.
    std::uint8_t tokenDealt = 0;
    std::uint8_t tokenCountdown = 0;
    // 1 while a hand-over of the ball token to this machine waits from an
    // earlier frame: only the open-play step and the restart sequence take
    // it, and the giver no longer holds the token, so it waits for them
    // instead of being reset with the frame's other messages.
    std::uint8_t tokenWaiting = 0;
    std::uint8_t catchUp = 0;
    std::uint32_t lastPlayerStamp[kGameSlots] = {};
    std::uint32_t lastBallStamp = 0;
    std::uint32_t lastTeamStamp = 0;
    std::uint32_t lastCursorStamp[8] = {};
    std::uint8_t cursorRefused = 0;
    std::uint32_t pairReceived[2] = {};
    std::uint32_t singleReceived[2] = {};
    syncCorrection corrections[kGameSlots];
    std::uint8_t rateMode = 0;
    // This machine in the session: its number (1-based), the number of
    // machines and whether it hosts the session. A local match is 1, 1, 1.
    std::uint8_t ownMachine = 1;
    std::uint8_t machineCount = 1;
    std::uint8_t sessionHost = 1;
    // The last values taken from a frame's match value and team entries.
    std::uint32_t matchValue = 0;
    std::uint32_t teamEntries[2][32] = {};
    // The match this state belongs to.
    std::uint32_t matchCount = 0xFFFFFFFFu;
    // Records, messages and frame entries received in this match that
    // failed their checks and were dropped.
    std::uint32_t refused = 0;
};
gameSyncStateRecord& gameSyncState();
// The whole state to its start values (machine numbers kept).
void gameSyncStateClear();

// ---- tests and small helpers
bool gameIsLocalMatch();
bool gameIsNetworkMatch();
bool gameIsSessionHost();
bool gameIsSyncHost();
bool gameIsLocalMachine(std::int32_t index);
bool gameIsCursorSlot(const game::Player* player);
std::uint8_t gameLanPeerMachine(std::int32_t kind);
bool gameLanPeersIncomplete();
bool gameIsPeerMachine(std::int32_t kind);
bool gameIsRemoteSide();
bool gameSyncIsTakerMachine();
bool gameSyncMayDriveCursor(std::int32_t cursor);
std::uint32_t gameSyncPeriod();
std::uint32_t gameSyncBallRateDivisor();
// The match clock the stamps are taken from: ms since the match began, by
// its match steps.
std::uint32_t gameSyncClock();
std::uint32_t gameSyncFramesBehind(std::uint32_t stamp);

// ---- records
void gameSyncResetMessages();
// Takes up one received frame (the frame's taken parts are zeroed and their
// flags cleared); records that fail their checks are dropped and counted.
// `sender` is the machine the transport got the frame from (0: not known):
// every record in it must name that machine, and a machine may send only
// what it drives (see gameSyncSenderMayPost); the match's value and team
// entries come only from the session host.
void gameSyncReceive(std::uint8_t* frame, std::uint8_t sender = 0);
// Fills a zeroed frame with what this machine posted: its number and the
// match clock go into every record it sends.
void gameSyncFramePrepare(std::uint8_t* frame);
// Passes the frame through the retry recorder's sync ring (record or play
// back); nothing outside a network match.
void gameSyncFrameExchange(std::uint8_t* frame);

// The checks of received records: true when the record may be taken up.
bool gameSyncPlayerRecordValid(const plSyncRecord& r, std::uint32_t slot);
// Whether machine `sender` may post a record with `code` for the player of
// `slot`: the codes that only the player's driving machine posts come only
// from the machine that controls his side (or, while the session lacks a
// controller of each side, the slot's machine or the session host), from
// the machine whose cursor holds him, or, for a goalkeeper, from whichever
// machine holds the ball token; the codes that any machine posts for
// another's player (contacts, fallbacks) from any peer.
bool gameSyncSenderMayPost(std::uint32_t slot, std::uint16_t code, std::uint8_t sender);
// The session host's machine number as this machine sees it.
std::uint8_t gameSyncHostMachine();
bool gameSyncBallRecordValid(const plBallSyncRecord& r);
bool gameSyncBallTouchValid(const plBallSyncRecord& r);
// True while a peer's hand-over of the ball token to this machine waits to
// be taken.
bool gameSyncTokenHandOverWaits(const gameSyncStateRecord& s);
bool gameSyncCursorMsgValid(const gameSyncMessage& m);
bool gameSyncTokenMsgValid(const gameSyncMessage& m);
bool gameSyncTeamMsgValid(const gameSyncMessage& m);

// ---- the transport: frames this machine sends and frames it received. A
// match without a transport sends nothing and receives nothing.
struct gameSyncTransport {
    virtual ~gameSyncTransport() = default;
    virtual void send(const std::uint8_t* frame) = 0;
    // Copies the next received frame into `frame`; false when none waits.
    virtual bool receive(std::uint8_t* frame) = 0;
    // The machine the last received frame came from; 0 when the transport
    // cannot tell.
    virtual std::uint8_t lastSender() const { return 0; }
    // The host's judgement block (kSyncJudgementSize bytes, see
    // gameSyncJudgement.h) that goes with the next frame sent, and the one
    // that came with the last frame received (false: none). A transport
    // that cannot carry one carries none.
    virtual void setJudgements(const std::uint8_t* block) { (void)block; }
    virtual bool lastJudgements(std::uint8_t* block) const
    {
        (void)block;
        return false;
    }
    // The same for the ball's contacts (kSyncTouchSize bytes, see
    // gameSyncTouches.h), which every machine sends.
    virtual void setTouches(const std::uint8_t* block) { (void)block; }
    virtual bool lastTouches(std::uint8_t* block) const
    {
        (void)block;
        return false;
    }
};
void gameSyncSetTransport(gameSyncTransport* transport);
// Prepares the frame of what this machine posted and hands it to the
// transport (the first of the open-play frame's sync steps).
void gameSyncSendPending();
gameSyncTransport* gameSyncGetTransport();

// ---- posting and applying of the messages and the ball
void gameSyncGiveBallToken(std::uint8_t machine);
// A side's lead player slot, 0 when it has none (the token's choice of
// who should report a ball nobody is on).
std::uint8_t gameAiTeamLeadSlot(int side);
void gameSyncDecideBallToken();
void gameSyncPostCursorMsg(std::int32_t type, std::int32_t cursor);
void gameSyncPostTeamMsg(std::int32_t type, std::int32_t side);
bool gameSyncPostTeamPairIfChanged();
bool gameSyncPostTeamSingleIfChanged();
void gameSyncApplyBall();
void gameSyncTakeBallToken();
void gameSyncApplyCursorMsg();
void gameSyncApplyTeamMsg();
