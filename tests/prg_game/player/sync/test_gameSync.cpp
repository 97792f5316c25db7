// The network sync: the frame's bytes at hand-worked offsets, the checks
// that drop damaged or foreign records, the frames-behind count and the
// owner machine, posting by turn, applying with its correction and stamps,
// the ball record's replace rules and the cursor message's refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <cstring>
#include <limits>
#include <vector>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg_game/gameMatchFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void putLe16(std::uint8_t* p, std::uint32_t v) { p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8); }
void putLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
void putLeF(std::uint8_t* p, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    putLe32(p, u);
}

// A two-machine network match seen from machine 1, the session host.
class NetworkSync : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        m->network = 1;
        gameSyncState();  // taken for this match
        gameSyncStateClear();
        gameSyncState().ownMachine = 1;
        gameSyncState().machineCount = 2;
        gameSyncState().sessionHost = 1;
        setClockMs(5000);
    }
    // The match clock at `ms` (steps at 60 a second: 3 steps are 50 ms).
    void setClockMs(std::uint32_t ms) { m->state.clock.stepCount = ms * 60 / 1000; }
    void TearDown() override
    {
        if (m != nullptr)
            m->network = 0;
        gameSyncState().ownMachine = gameSyncState().machineCount = gameSyncState().sessionHost = 1;
        gametest::StartedMatch::TearDown();
    }
    // A frame from machine 2 with one player record for `slot`.
    Bytes peerFrame(std::uint32_t slot, std::uint16_t code = 2, std::uint32_t stamp = 4990)
    {
        Bytes f(kSyncFrameSize, 0);
        f[slot] = 1;
        f[kSyncFlagPlayers] = 1;
        std::uint8_t* r = f.data() + kSyncFramePlayers + kSyncPlayerRecordSize * slot;
        putLe16(r, code);
        r[2] = 2;
        putLe32(r + 4, stamp);
        putLe16(r + 124, 447);
        putLeF(r + 128, 10000.0f);
        return f;
    }
    game::Manager* m = nullptr;
};

TEST_F(NetworkSync, PreparedFrameHasItsRecordsAtTheirOffsets)
{
    game::Player* p = s.at(5, 1000.4f, -2000.6f);
    ASSERT_NE(p, nullptr);
    p->st.targetX = 300.25f;
    p->st.targetZ = -0.75f;
    p->st.workBytes5[4] = 0x5A;
    plShared().syncOwner[5] = 1;
    p->postSyncEvent(3);
    gameSyncPostCursorMsg(4, 0);

    Bytes f(kSyncFrameSize, 0xCC);
    gameSyncFramePrepare(f.data());
    EXPECT_EQ(f[5], 1);
    EXPECT_EQ(f[4], 0);
    EXPECT_EQ(f[kSyncFlagPlayers], 1);
    const std::size_t r = 24 + 172 * 5;  // 884
    EXPECT_EQ(Bytes(f.begin() + r, f.begin() + r + 8), (Bytes{3, 0, 1, 0, 0x88, 0x13, 0, 0}))
        << "code 3, sender 1 (this machine), stamp 5000 ms";
    EXPECT_EQ(f[r + 26], p->st.action);
    EXPECT_EQ(f[r + 32], 0x5A);
    EXPECT_EQ(Bytes(f.begin() + r + 92, f.begin() + r + 102), (Bytes{0x2C, 0x01, 0xFF, 0xFF, 0xE8, 0x03, 0, 0, 0x2F, 0xF8}))
        << "target (300, -1), position x 1000, y not sent, z -2001";
    // Cursor message at 4104: type 4, sender 1, index 8, stamp, eight slots.
    EXPECT_EQ(f[kSyncFlagCursor], 1);
    EXPECT_EQ(Bytes(f.begin() + 4104, f.begin() + 4112), (Bytes{4, 0, 1, 8, 0x88, 0x13, 0, 0}));
    EXPECT_EQ(f[kSyncFlagBall], 0);
    EXPECT_EQ(f[kSyncFlagToken], 0);
    EXPECT_EQ(f[kSyncFlagTeam], 0);
    EXPECT_EQ(f[4435], 0);
}

// Between two periods the players are not pre-updated, so a record taken
// up from the peer stays in its slot until the next frame: it is the
// peer's and never goes back out under this machine's number, while this
// machine's own record beside it does.
TEST_F(NetworkSync, APeersRecordNotYetAppliedIsNotSentBack)
{
    Bytes in = peerFrame(13, 4);
    gameSyncReceive(in.data(), 2);
    ASSERT_EQ(gameSyncState().players[13].sender(), 2);
    ASSERT_EQ(gameSyncState().players[13].code(), 4);
    game::Player* p = s.at(5, 100.0f, 100.0f);
    ASSERT_NE(p, nullptr);
    plShared().syncOwner[5] = 1;
    p->postSyncEvent(3);
    Bytes f(kSyncFrameSize, 0xCC);
    gameSyncFramePrepare(f.data());
    EXPECT_EQ(f[13], 0) << "slot 13 is not in the frame";
    EXPECT_EQ(Bytes(f.begin() + 24 + 172 * 13, f.begin() + 24 + 172 * 14), Bytes(172, 0));
    EXPECT_EQ(f[5], 1);
    EXPECT_EQ(f[24 + 172 * 5 + 2], 1) << "this machine's own record, under its number";
}

TEST_F(NetworkSync, ReceivedRecordsThatFailTheirChecksAreDropped)
{
    struct Case {
        const char* what;
        void (*spoil)(std::uint8_t* record);
        bool kept;
    };
    const Case cases[] = {
        {"a sound record", [](std::uint8_t*) {}, true},
        {"sender 0", [](std::uint8_t* r) { r[2] = 0; }, false},
        {"this machine as sender", [](std::uint8_t* r) { r[2] = 1; }, false},
        {"a machine not in the session", [](std::uint8_t* r) { r[2] = 3; }, false},
        {"a stamp far ahead of the clock", [](std::uint8_t* r) { putLe32(r + 4, 5000 + kSyncStampLead + 1); }, false},
        {"a stamp just inside the lead", [](std::uint8_t* r) { putLe32(r + 4, 5000 + kSyncStampLead); }, true},
        {"a vertical speed that is not a number",
         [](std::uint8_t* r) { putLeF(r + 120, std::numeric_limits<float>::quiet_NaN()); }, false},
        {"an infinite keeper target", [](std::uint8_t* r) { putLeF(r + 168, std::numeric_limits<float>::infinity()); },
         false},
        {"a motion beyond the table", [](std::uint8_t* r) { putLe16(r + 124, 3420); }, false},
        {"a code beyond 69", [](std::uint8_t* r) { putLe16(r, 70); }, false},
        {"a target slot beyond 22", [](std::uint8_t* r) { r[38] = 23; }, false},
        {"target slot none", [](std::uint8_t* r) { r[38] = 255; }, true},
        {"target slot 128, a cross's mark", [](std::uint8_t* r) { r[38] = 128; }, true},
        {"target slot 127", [](std::uint8_t* r) { r[38] = 127; }, false},
    };
    for (const Case& c : cases) {
        Bytes f = peerFrame(3);
        c.spoil(f.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 3);
        gameSyncReceive(f.data());
        const plSyncRecord& r = gameSyncState().players[3];
        EXPECT_EQ(r.code() == 2 && r.sender() == 2, c.kept) << c.what;
        if (!c.kept) {
            EXPECT_EQ(r.code(), kSyncNone) << c.what;
        }
        // The frame's taken part is zeroed and its flags cleared either way.
        EXPECT_EQ(f[3], 0) << c.what;
        EXPECT_EQ(f[kSyncFlagPlayers], 0) << c.what;
        EXPECT_EQ(f[kSyncFramePlayers + 172 * 3 + 2], 0) << c.what;
    }
}

TEST_F(NetworkSync, ReceivedMessagesAndBallRecordAreChecked)
{
    struct Case {
        const char* what;
        std::size_t at, flag;
        void (*fill)(std::uint8_t* rec);
        bool kept;
    };
    auto ballBase = [](std::uint8_t* r) {
        putLe16(r, 1);
        r[2] = 2, r[3] = 4;
        putLe32(r + 4, 4990);
        r[38] = 0x10, r[39] = 0xFF;  // a side-0 player's id; none
        std::memset(r + 50, 255, 10);
        r[50] = 4;
    };
    const Case cases[] = {
        {"a sound ball record", kSyncFrameBall, kSyncFlagBall, [](std::uint8_t*) {}, true},
        {"ball record of slot 23", kSyncFrameBall, kSyncFlagBall, [](std::uint8_t* r) { r[3] = 23; }, false},
        {"ball toucher history naming slot 30", kSyncFrameBall, kSyncFlagBall, [](std::uint8_t* r) { r[55] = 30; },
         false},
        {"ball holder id of kind 3", kSyncFrameBall, kSyncFlagBall, [](std::uint8_t* r) { r[38] = 0x13; }, false},
        // The last-touch record from byte 68: kind at 68, toucher at 72,
        // position at 76, 80, 84, payload from 100.
        {"a last touch by slot 9 passing to slot 14", kSyncFrameBall, kSyncFlagBall,
         [](std::uint8_t* r) {
             r[68] = 1, r[72] = 9, r[100] = 14;
             putLeF(r + 76, 1000.0f);
         },
         true},
        {"a last touch by slot 40", kSyncFrameBall, kSyncFlagBall, [](std::uint8_t* r) { r[72] = 40; }, false},
        {"a last touch whose z is not a number", kSyncFrameBall, kSyncFlagBall,
         [](std::uint8_t* r) { putLeF(r + 84, std::numeric_limits<float>::quiet_NaN()); }, false},
        {"a last pass to slot 30", kSyncFrameBall, kSyncFlagBall,
         [](std::uint8_t* r) {
             r[68] = 1, r[72] = 9, r[100] = 30;
         },
         false},
        {"a last shot whose goal distance is infinite", kSyncFrameBall, kSyncFlagBall,
         [](std::uint8_t* r) {
             r[68] = 3, r[72] = 9;
             putLeF(r + 112, std::numeric_limits<float>::infinity());
         },
         false},
        {"ball record from an unknown machine", kSyncFrameBall, kSyncFlagBall, [](std::uint8_t* r) { r[2] = 9; },
         false},
        {"a sound cursor message", kSyncFrameCursor, kSyncFlagCursor,
         [](std::uint8_t* r) {
             putLe16(r, 1);
             r[2] = 2, r[3] = 1;
             putLe32(r + 4, 4990);
             std::memset(r + 8, 255, 8);
             r[9] = 14;
         },
         true},
        {"cursor index 9", kSyncFrameCursor, kSyncFlagCursor,
         [](std::uint8_t* r) {
             putLe16(r, 1);
             r[2] = 2, r[3] = 9;
             std::memset(r + 8, 255, 8);
         },
         false},
        {"cursor slot 40", kSyncFrameCursor, kSyncFlagCursor,
         [](std::uint8_t* r) {
             putLe16(r, 1);
             r[2] = 2, r[3] = 1;
             std::memset(r + 8, 255, 8);
             r[8] = 40;
         },
         false},
        {"a sound token message", kSyncFrameToken, kSyncFlagToken,
         [](std::uint8_t* r) {
             putLe32(r, 1);
             r[4] = 2, r[5] = 1;
             putLeF(r + 8, 100.0f);
         },
         true},
        {"a token message with a float that is not a number", kSyncFrameToken, kSyncFlagToken,
         [](std::uint8_t* r) {
             putLe32(r, 1);
             r[4] = 2, r[5] = 1;
             putLeF(r + 12, std::numeric_limits<float>::quiet_NaN());
         },
         false},
        {"a team message for side 2", kSyncFrameTeam, kSyncFlagTeam,
         [](std::uint8_t* r) {
             putLe32(r, 3);
             putLe32(r + 8, 2);
             r[12] = 2;
         },
         false},
        {"a sound team message", kSyncFrameTeam, kSyncFlagTeam,
         [](std::uint8_t* r) {
             putLe32(r, 3);
             putLe32(r + 8, 1);
             r[12] = 2;
         },
         true},
    };
    for (const Case& c : cases) {
        // Each case from a cleared state: a hand-over of the token to this
        // machine waits until it is taken, so it would outlive its case.
        gameSyncStateClear();
        Bytes f(kSyncFrameSize, 0);
        if (c.at == kSyncFrameBall)
            ballBase(f.data() + c.at);
        c.fill(f.data() + c.at);
        f[c.flag] = 1;
        gameSyncReceive(f.data());
        const gameSyncStateRecord& st = gameSyncState();
        const std::uint8_t* got = c.at == kSyncFrameBall     ? st.ball.b
                                  : c.at == kSyncFrameCursor ? st.cursor.b
                                  : c.at == kSyncFrameToken  ? st.token.b
                                                             : st.team.b;
        const std::uint8_t sender = c.at == kSyncFrameToken ? got[4] : c.at == kSyncFrameTeam ? got[12] : got[2];
        EXPECT_EQ(sender == 2, c.kept) << c.what;
        EXPECT_EQ(f[c.flag], 0) << c.what;
        EXPECT_EQ(f[c.at], 0) << c.what;
    }
}

TEST_F(NetworkSync, FramesBehindPeriodAndOwnerMachine)
{
    EXPECT_EQ(gameSyncPeriod(), 22u);
    EXPECT_EQ(gameSyncBallRateDivisor(), 32u);
    setClockMs(1000);
    EXPECT_EQ(gameSyncFramesBehind(0), 32u) << "62 frames, capped";
    EXPECT_EQ(gameSyncFramesBehind(960), 2u) << "40 ms";
    EXPECT_EQ(gameSyncFramesBehind(1000), 0u);
    EXPECT_EQ(gameSyncFramesBehind(1200), 0u) << "ahead of the clock";
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        EXPECT_EQ(s.player(slot)->syncOwnerMachine(), slot % 2 == 0 ? 1 : 2) << slot;
}

TEST_F(NetworkSync, ActionStartsPostFullOnTheTurnAndTheLightCodeOnOddFrames)
{
    game::Player* p = s.player(5);
    plShared().syncOwner[5] = 1;
    struct Step {
        std::int32_t frame;
        std::uint32_t command;
        std::uint16_t code;
    };
    // Period 22: slot 5's turn falls on frames 5, 27, 49.
    const Step steps[] = {{5, 0, 11}, {27, 0x20, 11}, {49, 0, 11}, {6, 0, kSyncNone},
                          {7, 0x20, 58}, {8, 0x20, kSyncNone}, {28, 0, kSyncNone}};
    for (const Step& st : steps) {
        gameSyncClearPlayerRecord(5);
        plShared().frameCounter = st.frame;
        p->st.stickInput = st.command;
        p->postSyncEvent(11);
        const plSyncRecord& r = gameSyncState().players[5];
        EXPECT_EQ(r.code(), st.code) << "frame " << st.frame;
        if (st.code == 58) {
            EXPECT_EQ(r.u32(8), 0x20u);
        }
    }
}

TEST_F(NetworkSync, PostingGuards)
{
    game::Player* p = s.player(6);
    plSyncRecord& r = gameSyncState().players[6];
    plShared().syncOwner[6] = 1;
    // A record being applied takes no post.
    r.setCode(1);
    p->postSyncEvent(3);
    EXPECT_EQ(r.code(), 1);
    // Not this machine's player: code 3 is refused, 65 (body contact) goes.
    gameSyncClearPlayerRecord(6);
    plShared().syncOwner[6] = 0;
    p->postSyncEvent(3);
    EXPECT_EQ(r.code(), kSyncNone);
    p->postSyncEvent(65);
    EXPECT_EQ(r.code(), 65);
    // A player of id kind 2 never posts.
    gameSyncClearPlayerRecord(6);
    const std::uint8_t id = p->st.playerId;
    p->st.playerId = static_cast<std::uint8_t>((id & ~7u) | 2u);
    p->postSyncEvent(65);
    EXPECT_EQ(r.code(), kSyncNone);
    p->st.playerId = id;
}

TEST_F(NetworkSync, BallPostsReplaceByType)
{
    game::Player* p = s.player(4);
    gameSyncState().ballToken = 1;
    plShared().frameCounter = 64;  // a multiple of the ball rate divisor
    plBallSyncRecord& b = gameSyncState().ball;
    b.setType(0);
    p->postBallSyncEvent(2);
    EXPECT_EQ(b.type(), 0) << "a periodic report replaces only an empty record";
    p->postBallSyncEvent(1);
    EXPECT_EQ(b.type(), 1);
    EXPECT_EQ(b.sender(), 1);
    EXPECT_EQ(b.slot(), 4);
    EXPECT_EQ(b.stamp(), 5000u);
    p->postBallSyncEvent(2);
    EXPECT_EQ(b.type(), 1);
    // Without the ball token a kick is not this machine's to report.
    b.setType(kSyncNone);
    gameSyncState().ballToken = 0;
    p->postBallSyncEvent(1);
    EXPECT_EQ(b.type(), kSyncNone);
}

TEST_F(NetworkSync, ReceivedPositionIsSpreadOverEightFramesAndStaleStampsDrop)
{
    game::Player* p = s.at(7, 1000.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    p->st.vel[0] = p->st.vel[2] = 0.0f;
    p->st.action = 0;
    // Within 2/256 m: nothing moves, any correction is cleared.
    {
        Bytes f = peerFrame(7, 2, 5000);
        std::uint8_t* r = f.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 7;
        putLe16(r + 96, 1001);
        gameSyncState().corrections[7] = syncCorrection{0.0f, 0.0f, 0.0f, 5};
        gameSyncReceive(f.data());
        p->applyReceivedSync();
        EXPECT_FLOAT_EQ(p->st.pos[0], 1000.0f);
        EXPECT_EQ(gameSyncState().corrections[7].frames, 0);
    }
    // 80 units off: one eighth at once, the rest over the next frames.
    {
        Bytes f = peerFrame(7, 2, 5000);
        std::uint8_t* r = f.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 7;
        putLe16(r + 96, 1080);
        gameSyncReceive(f.data());
        p->applyReceivedSync();
        EXPECT_FLOAT_EQ(p->st.pos[0], 1010.0f);
        EXPECT_EQ(gameSyncState().corrections[7].frames, 7);
        for (int i = 0; i < 7; ++i)
            p->stepSyncCorrection();
        EXPECT_FLOAT_EQ(p->st.pos[0], 1080.0f);
        EXPECT_EQ(gameSyncState().corrections[7].frames, 0);
    }
    // An older stamp than the last applied one is dropped.
    {
        Bytes f = peerFrame(7, 2, 4000);
        std::uint8_t* r = f.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 7;
        putLe16(r + 96, 3000);
        gameSyncReceive(f.data());
        p->applyReceivedSync();
        EXPECT_FLOAT_EQ(p->st.pos[0], 1080.0f);
        EXPECT_EQ(gameSyncState().players[7].code(), kSyncNone);
    }
}

TEST_F(NetworkSync, CursorMessageForAHeldPlayerIsRefusedOnTheHostAndSkippedOnAGuest)
{
    ASSERT_NE(m->cursors, nullptr);
    gameCursor* c = m->cursors->cursor;
    for (int i = 0; i < 8; ++i)
        c[i].held = 255;
    c[0].held = 9;
    for (std::uint8_t host : {1, 0}) {
        gameSyncState().sessionHost = host;
        gameSyncMessage& msg = gameSyncState().cursor;
        msg = gameSyncMessage{};
        msg.put16(0, 1);
        msg.put8(2, 2);
        msg.put8(3, 1);
        msg.put32(4, 4990);
        for (int i = 0; i < 8; ++i)
            msg.put8(8 + i, 255);
        msg.put8(9, 9);  // cursor 1 asks for slot 9, which cursor 0 holds
        gameSyncApplyCursorMsg();
        EXPECT_EQ(gameSyncState().cursorRefused, host) << "host " << int(host);
        EXPECT_EQ(c[1].held, 255);
        EXPECT_EQ(msg.u16(0), kSyncNone);
    }
}

// Stamps are the match's own clock by its steps, so two machines name one
// moment alike however fast each ran; the first frame step deals the ball
// token to the session host only.
TEST_F(NetworkSync, StampsFollowTheMatchStepsAndTheHostIsDealtTheToken)
{
    m->state.clock.stepCount = 90;
    EXPECT_EQ(gameSyncClock(), 1500u) << "90 steps at 60 a second";
    m->state.clock.fps = 30;
    EXPECT_EQ(gameSyncClock(), 3000u) << "90 steps at 30 a second";
    m->state.clock.fps = 60;

    for (const std::uint8_t host : {1, 0}) {
        gameSyncState().sessionHost = host;
        gameSyncState().ballToken = 0;
        gameSyncState().tokenDealt = 0;
        gameSyncFrameStep();
        EXPECT_EQ(gameSyncState().ballToken, host);
        // Dealt once: a token handed on later is not dealt again.
        gameSyncState().ballToken = 1 - host;
        gameSyncFrameStep();
        EXPECT_EQ(gameSyncState().ballToken, 1 - host);
    }
    gameSyncState().sessionHost = 1;
}

TEST_F(NetworkSync, ANewMatchStartsWithClearedStamps)
{
    gameSyncState().lastPlayerStamp[3] = 123456;
    gameSyncState().ballToken = 1;
    ms->matchCount += 1;
    EXPECT_EQ(gameSyncState().lastPlayerStamp[3], 0u);
    EXPECT_EQ(gameSyncState().ballToken, 0);
    EXPECT_EQ(gameSyncState().ownMachine, 1) << "the machine numbers stay";
}

struct Loopback : gameSyncTransport {
    std::vector<Bytes> sent;
    std::deque<Bytes> inbox;
    void send(const std::uint8_t* frame) override { sent.emplace_back(frame, frame + kSyncFrameSize); }
    bool receive(std::uint8_t* frame) override
    {
        if (inbox.empty())
            return false;
        std::memcpy(frame, inbox.front().data(), kSyncFrameSize);
        inbox.pop_front();
        return true;
    }
};

// Nobody on a ball at rest: the token goes to the machine of the nearer
// side's lead player (side 1's lead, driven by machine 2), and the hand-over
// survives the open-play reset to leave in the next frame step.
TEST_F(NetworkSync, ABallAtRestHandsTheTokenToTheNearerLeadsMachine)
{
    Loopback t;
    gameSyncSetTransport(&t);
    s.ballAt(0.0f, 0.0f);
    game::Ball* b = s.ball();
    b->touchKind = 0;
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    ms->gameToucherLog[0] = 5;
    game::Player* far = s.at(5, -5000.0f, 0.0f);
    game::Player* near = s.at(15, 400.0f, 0.0f);
    far->st.ballDist = 5000, far->st.ballDistSq = 5000 * 5000;
    near->st.ballDist = 400, near->st.ballDistSq = 400 * 400;
    m->cursors->ballPlayerPair(0)[0] = 5;
    m->cursors->ballPlayerPair(1)[0] = 15;
    EXPECT_EQ(gameAiTeamLeadSlot(0), 5);
    EXPECT_EQ(gameAiTeamLeadSlot(1), 15);
    plShared().syncOwner[5] = 1;
    plShared().syncOwner[15] = 0;
    m->phase = 0;
    plShared().frameCounter = 16;
    gameSyncStateRecord& st = gameSyncState();
    st.ballToken = 1, st.tokenCountdown = 0, st.catchUp = 0, st.tokenDealt = 1;

    gameSyncDecideBallToken();
    EXPECT_EQ(st.ballToken, 0);
    EXPECT_EQ(st.token.u32(0), 1u);
    EXPECT_EQ(st.token.u8(4), 1) << "from this machine";
    EXPECT_EQ(st.token.u8(5), 2) << "to side 1's machine";

    gameSyncResetRecords();  // the open-play step's reset
    EXPECT_EQ(st.token.u32(0), 1u) << "this machine's own post waits for the send";
    gameSyncFrameStep();
    ASSERT_EQ(t.sent.size(), 1u);
    const Bytes& f = t.sent[0];
    EXPECT_EQ(f[kSyncFlagToken], 1);
    EXPECT_EQ(Bytes(f.begin() + 4120, f.begin() + 4126), (Bytes{1, 0, 0, 0, 1, 2}));
    EXPECT_EQ(st.token.u32(0), kSyncNone) << "sent once";
    gameSyncSetTransport(nullptr);
}

// Two frames waiting at once: the first brings slots 3 and 5 and a ball
// record, the second slot 5 again (newer) and slot 7; every record is
// kept, the newer one wins. (Without a side controller of each kind in the
// session, machine 2 drives the odd slots.)
TEST_F(NetworkSync, FramesWaitingTogetherAreAllTakenUp)
{
    Loopback t;
    gameSyncSetTransport(&t);
    Bytes a = peerFrame(3, 2, 4980);
    const Bytes a5 = peerFrame(5, 2, 4980);
    a[5] = 1;
    std::memcpy(a.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 5,
                a5.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 5, kSyncPlayerRecordSize);
    std::uint8_t* ball = a.data() + kSyncFrameBall;
    putLe16(ball, 1);
    ball[2] = 2, ball[3] = 4;
    putLe32(ball + 4, 4980);
    ball[38] = ball[39] = 0xFF;
    std::memset(ball + 50, 255, 10);
    a[kSyncFlagBall] = 1;
    Bytes b = peerFrame(5, 3, 4990);
    const Bytes b7 = peerFrame(7, 2, 4990);
    b[7] = 1;
    std::memcpy(b.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 7,
                b7.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 7, kSyncPlayerRecordSize);
    t.inbox.push_back(a);
    t.inbox.push_back(b);
    gameSyncFrameStep();
    const gameSyncStateRecord& st = gameSyncState();
    EXPECT_EQ(st.players[3].code(), 2);
    EXPECT_EQ(st.players[3].stamp(), 4980u);
    EXPECT_EQ(st.players[5].code(), 3) << "the later frame's record";
    EXPECT_EQ(st.players[5].stamp(), 4990u);
    EXPECT_EQ(st.players[7].code(), 2);
    EXPECT_EQ(st.players[6].code(), kSyncNone);
    EXPECT_EQ(st.ball.type(), 1);
    EXPECT_EQ(st.ball.sender(), 2);
    gameSyncSetTransport(nullptr);
}

TEST_F(NetworkSync, OpenPlayFramesSendWhatWasPostedAndTakeUpAPeersBallRecord)
{
    Loopback t;
    gameSyncSetTransport(&t);
    gameSyncState().ballToken = 1;  // this machine reports the ball
    for (int i = 0; i < 4; ++i)
        s.match.frame();
    ASSERT_GE(t.sent.size(), 3u);
    int records = 0;
    for (const Bytes& f : t.sent) {
        ASSERT_EQ(f.size(), kSyncFrameSize);
        for (std::uint32_t slot = 0; slot < kGameSlots; ++slot) {
            if (f[slot] == 0)
                continue;
            ++records;
            EXPECT_EQ(f[kSyncFlagPlayers], 1);
            EXPECT_EQ(f[kSyncFramePlayers + kSyncPlayerRecordSize * slot + 2], 1) << "sender: this machine";
        }
        if (f[kSyncFlagBall] != 0) {
            EXPECT_EQ(f[kSyncFrameBall + 2], 1);
        }
    }
    EXPECT_GT(records, 0) << "side 0's players post on their turns";

    // The peer reports the ball at rest at (500, 300).
    Bytes f(kSyncFrameSize, 0);
    std::uint8_t* b = f.data() + kSyncFrameBall;
    putLe16(b, 1);
    b[2] = 2, b[3] = 4;
    const std::uint32_t stamp = gameSyncClock();
    putLe32(b + 4, stamp);
    putLe16(b + 8, 500);
    putLe16(b + 10, static_cast<std::uint16_t>(-28));
    putLe16(b + 12, 300);
    putLe16(b + 32, 1);
    b[38] = b[39] = 0xFF;
    std::memset(b + 50, 255, 10);
    f[kSyncFlagBall] = 1;
    t.inbox.push_back(f);
    s.match.frame();
    EXPECT_TRUE(t.inbox.empty());
    EXPECT_NEAR(s.ball()->pos[0], 500.0f, 1.0f);
    EXPECT_NEAR(s.ball()->pos[2], 300.0f, 1.0f);
    EXPECT_EQ(gameSyncState().lastBallStamp, stamp);
    gameSyncSetTransport(nullptr);
}

}  // namespace

namespace {

// A received penalty record (code 61) sets the kick's target class from the
// receiving player's present stick bits, as the taker's own stick code maps
// them when the kick is decided.
TEST_F(NetworkSync, APenaltyRecordSetsTheTargetClassFromTheStickBits)
{
    game::Player* p = s.at(9, 500.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    game::MatchState* ms = game::gameMatch();
    ASSERT_NE(ms, nullptr);
    struct Case {
        std::uint32_t stick;
        std::uint8_t cls;
    } cases[] = {{0x20, 2}, {0x40, 4}, {0x60, 5}, {0x80, 0}, {0xC0, 3}, {0xA0, 1}, {0x00, 1}, {0xE0 | 0x1F, 1}};
    std::uint32_t stamp = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        ms->restart.penaltyTargetClass = 9;
        p->st.stickInput = c.stick;
        Bytes f = peerFrame(9, 61, stamp++);
        putLe16(f.data() + kSyncFramePlayers + kSyncPlayerRecordSize * 9 + 96, 500);
        gameSyncReceive(f.data());
        p->applyReceivedSync();
        EXPECT_EQ(ms->restart.penaltyTargetClass, c.cls);
    }
}

// A received give-way snapshot (code 64) files the keep-off order of kind 2
// for the receiver's copy, naming the slot in the low byte of the fourth
// action word; a plain snapshot (code 2) files none.
TEST_F(NetworkSync, AGiveWaySnapshotFilesTheOrderNamingTheSlotItGivesWayTo)
{
    struct Case {
        std::uint32_t slot;
        std::uint16_t code;
        std::int32_t work3;
        int named;  // -1 no order of kind 2
    } cases[] = {{7, 64, 0x0305, 5}, {8, 64, 0x0010, 16}, {9, 2, 0x0005, -1}};
    std::uint32_t stamp = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        game::Player* p = s.at(c.slot, 1000.0f, 0.0f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(plAiOrderFind(p, 2), nullptr);
        Bytes f = peerFrame(c.slot, c.code, stamp++);
        std::uint8_t* r = f.data() + kSyncFramePlayers + kSyncPlayerRecordSize * c.slot;
        putLe16(r + 96, 1000);
        putLe32(r + 44 + 4 * 3, static_cast<std::uint32_t>(c.work3));
        gameSyncReceive(f.data());
        p->applyReceivedSync();
        const gameAiPlayerOrder* o = plAiOrderFind(p, 2);
        if (c.named < 0) {
            EXPECT_EQ(o, nullptr);
            continue;
        }
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tail[0], c.named);
        EXPECT_EQ(o->slot, c.slot);
    }
}

}  // namespace

namespace {

// The last-touch record travels in the ball record's bytes 68-123: a
// 56-byte copy of the match's current touch entry (kind word, toucher one
// word in, side bit in the path bits at 6, position at 8, 12, 16, facing at
// 28, payload from 32), written by the token holder for every type but 2
// and taken back by a machine without the token.
TEST_F(NetworkSync, TheLastTouchRecordTravelsInTheBallRecord)
{
    gameAiDecision* d = gameAiDecisionRecord();
    ASSERT_NE(d, nullptr);
    game::Player* p = s.player(4);
    ASSERT_NE(p, nullptr);
    plBallSyncRecord& b = gameSyncState().ball;
    auto fillTouch = [&] {
        d->current.clear();
        d->current.setKind(1);  // a pass
        d->current.setSlot(9);
        d->current.setU8(6, 0x20);  // side 1
        d->current.setF32(8, 1000.5f);
        d->current.setF32(12, -28.0f);
        d->current.setF32(16, -200.25f);
        d->current.setU16(28, 0x1234);
        d->current.setP8(0, 14);  // the receiver
    };
    fillTouch();
    gameSyncState().ballToken = 1;
    plShared().frameCounter = 64;
    b.setType(kSyncNone);
    p->postBallSyncEvent(1);
    ASSERT_EQ(b.type(), 1);
    // 1000.5 = 0x447A2000, -28 = 0xC1E00000, -200.25 = 0xC3484000.
    EXPECT_EQ(Bytes(b.b + 68, b.b + 100),
              (Bytes{1, 0, 0, 0, 9, 0, 0x20, 0, 0x00, 0x20, 0x7A, 0x44, 0x00, 0x00, 0xE0, 0xC1, 0x00, 0x40, 0x48, 0xC3,
                     0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0, 0}));
    EXPECT_EQ(b.b[100], 14);
    EXPECT_EQ(Bytes(b.b + 101, b.b + 124), Bytes(23, 0));

    // The periodic report and a post without the token leave the bytes 0.
    b.setType(kSyncNone);
    p->postBallSyncEvent(2);
    ASSERT_EQ(b.type(), 2);
    EXPECT_EQ(Bytes(b.b + 68, b.b + 124), Bytes(56, 0));
    b.setType(kSyncNone);
    gameSyncState().ballToken = 0;
    plShared().syncOwner[4] = 1;  // a restart post needs only the player
    p->postBallSyncEvent(5);
    ASSERT_EQ(b.type(), 5);
    EXPECT_EQ(Bytes(b.b + 68, b.b + 124), Bytes(56, 0)) << "no token, no last-touch record";

    // Taken back: a peer's kick record carrying slot 17's header touch.
    auto peerRecord = [&](std::uint16_t type) {
        b = plBallSyncRecord{};
        b.setType(type);
        b.put8(2, 2);
        b.put8(3, 4);
        b.put32(4, gameSyncClock());
        b.put16(10, static_cast<std::uint16_t>(-28));
        b.put16(32, 1);
        b.put8(38, 0xFF);
        b.put8(39, 0xFF);
        std::memset(b.b + 50, 255, 10);
        b.put32(68, 3);  // a shot
        b.put8(72, 17);
        putLeF(b.b + 76, -512.0f);
        b.put16(96, 0xC000);
    };
    fillTouch();
    peerRecord(1);
    gameSyncState().ballToken = 1;
    gameSyncState().lastBallStamp = 0;
    gameSyncApplyBall();
    EXPECT_EQ(d->current.slot(), 9) << "the token holder keeps its own record";
    fillTouch();
    peerRecord(2);
    gameSyncState().ballToken = 0;
    gameSyncApplyBall();
    EXPECT_EQ(d->current.slot(), 9) << "a periodic report carries none";
    peerRecord(1);
    gameSyncApplyBall();
    EXPECT_EQ(d->current.kindValue(), 3);
    EXPECT_EQ(d->current.slot(), 17);
    EXPECT_EQ(d->current.x(), -512.0f);
    EXPECT_EQ(d->current.facing(), 0xC000);
    EXPECT_EQ(d->current.p8(0), 0);
}

}  // namespace

namespace {

// The giver drops the ball token as it sends the hand-over, and only the
// open-play step and the restart sequence take one up: a hand-over that
// arrives while the match is in another phase waits for them (else no
// machine would report the ball again). Taken late, it leaves this ball's
// own last-frame point, which is newer than the giver's.
TEST_F(NetworkSync, AHandOverOfTheBallTokenWaitsUntilItIsTaken)
{
    gameSyncStateRecord& st = gameSyncState();
    st.tokenDealt = 1;
    st.ballToken = 0;
    Bytes f(kSyncFrameSize, 0);
    std::uint8_t* t = f.data() + kSyncFrameToken;
    putLe32(t, 1);
    t[4] = 2, t[5] = 1;  // from machine 2 to this machine
    putLeF(t + 8, 100.0f);
    putLeF(t + 12, 200.0f);
    f[kSyncFlagToken] = 1;
    gameSyncReceive(f.data());
    ASSERT_EQ(st.token.u32(0), 1u);

    // Two frame steps of a phase that takes no token (no transport: nothing
    // new arrives).
    gameSyncFrameStep();
    gameSyncFrameStep();
    ASSERT_EQ(st.token.u32(0), 1u) << "the hand-over still waits";
    EXPECT_EQ(st.ballToken, 0);
    game::Ball* b = s.ball();
    ASSERT_NE(b, nullptr);
    b->posHistory[0][0] = 5.0f;
    b->posHistory[0][2] = 6.0f;
    gameSyncTakeBallToken();
    EXPECT_EQ(st.ballToken, 1);
    EXPECT_EQ(st.tokenCountdown, 6);
    EXPECT_EQ(st.token.u32(0), 0xFFFFu);
    EXPECT_EQ(b->posHistory[0][0], 5.0f) << "a late hand-over keeps this ball's last-frame point";
    EXPECT_EQ(b->posHistory[0][2], 6.0f);
    gameSyncFrameStep();
    EXPECT_EQ(st.token.u32(0), 0xFFFFu);

    // Taken in the frame it came, the giver's last-frame point is used; a
    // hand-over to another machine is not kept.
    st.ballToken = 0;
    putLe32(t, 1);
    t[4] = 2, t[5] = 1;
    putLeF(t + 8, 100.0f);
    putLeF(t + 12, 200.0f);
    f[kSyncFlagToken] = 1;
    gameSyncReceive(f.data());
    gameSyncTakeBallToken();
    EXPECT_EQ(st.ballToken, 1);
    EXPECT_EQ(b->posHistory[0][0], 100.0f);
    EXPECT_EQ(b->posHistory[0][2], 200.0f);
    st.machineCount = 3;
    putLe32(t, 1);
    t[4] = 2, t[5] = 3;
    f[kSyncFlagToken] = 1;
    gameSyncReceive(f.data());
    ASSERT_EQ(st.token.u8(5), 3);
    gameSyncFrameStep();
    EXPECT_EQ(st.token.u32(0), 0xFFFFu);
}

}  // namespace
