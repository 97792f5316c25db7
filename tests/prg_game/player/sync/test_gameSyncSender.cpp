// Who may send what: the LAN session's side controllers decide which
// machine drives which side, and a received frame is taken up only where
// its sender drives what it reports. Hostile frames (another side's
// players, another machine's name, a poke-away by another side's player,
// the host's entries from a guest) are dropped and counted.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/net/multiplay/mpSession.h"
#include "prg_game/gameMatchFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, with bits above the lower 16 dropped by the cast: 447 (0x1BF) becomes BF 01.
void putLe16(std::uint8_t* p, std::uint32_t v) { p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8); }
// The same byte order over four bytes whatever the machine's own order: 4990 (0x137E) becomes 7E
// 13 00 00.
void putLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

class CurrentSession {
public:
    // mpSessionCurrent() yields a reference, so it can stand on the left. kept_ takes the old
    // pointer before the body overwrites it, and the destructor puts it back even when a fatal
    // assertion leaves the scope early.
    explicit CurrentSession(mpSession* s) : kept_(mpSessionCurrent()) { mpSessionCurrent() = s; }
    ~CurrentSession() { mpSessionCurrent() = kept_; }

private:
    mpSession* kept_;
};

// Machine 1 hosts and controls side 0 (slots 1-11); machine 2 controls
// side 1 (slots 12-22); machine 3 is in the session and controls nothing.
class SyncSenders : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // asked for here. m is then still null, which TearDown checks before it touches the
        // manager.
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        m->network = 1;
        previous = mpSessionCurrent();
        mpSessionCurrent() = &session;
        // A slot's index is the machine's number. kMpPeerControls alone means control of side 0,
        // together with kMpPeerSide control of side 1.
        session.slots[0].index = 1, session.slots[0].flags = kMpPeerControls;
        session.slots[1].index = 2, session.slots[1].flags = kMpPeerControls | kMpPeerSide;
        session.slots[2].index = 3, session.slots[2].flags = 0;
        gameSyncState();
        gameSyncStateClear();
        // Set after the clear, so that the machine's identity holds whatever the clear does to
        // these fields.
        setMachine(1, true);
        // 300 steps for 5000 ms is 60 steps a second. The frames built below are stamped 4990, 10
        // ms before this clock.
        m->state.clock.stepCount = 300;  // 5000 ms
        // 255 stands for a cursor that holds nobody, so a case that needs a held player has to set
        // one itself.
        for (gameCursor& c : m->cursors->cursor)
            c.held = 255;
    }
    void TearDown() override
    {
        if (m != nullptr)
            m->network = 0;
        for (mpPeer& p : session.slots)
            p.index = 0, p.flags = 0;
        mpSessionCurrent() = previous;
        // The sync state is shared between tests, so it goes back to a single machine that is its
        // own host. One value suits all three fields.
        gameSyncState().ownMachine = gameSyncState().machineCount = gameSyncState().sessionHost = 1;
        gametest::StartedMatch::TearDown();
    }
    // The count stays at 3 whichever machine is played, so machine 3 belongs to the match in each
    // case.
    void setMachine(std::uint8_t own, bool host)
    {
        gameSyncStateRecord& st = gameSyncState();
        st.ownMachine = own;
        st.machineCount = 3;
        st.sessionHost = host ? 1 : 0;
    }
    // A frame with one player record for `slot` naming machine `named`.
    static Bytes playerFrame(std::uint32_t slot, std::uint16_t code, std::uint8_t named)
    {
        // Starting from zeros leaves the flags of all other sections unset, so the frame carries
        // the one record and nothing else.
        Bytes f(kSyncFrameSize, 0);
        // Two flags announce the record: the player's own at the byte of his slot number, and the
        // one for the whole player section.
        f[slot] = 1;
        f[kSyncFlagPlayers] = 1;
        // Records are indexed by the slot number itself, without subtracting 1: slot 14's begins
        // 14 record sizes into the section.
        std::uint8_t* r = f.data() + kSyncFramePlayers + kSyncPlayerRecordSize * slot;
        putLe16(r, code);
        r[2] = named;
        putLe32(r + 4, 4990);
        putLe16(r + 124, 447);
        r[38] = 255;
        return f;
    }
    // A frame holds a single ball record, so the player concerned is named inside it, at byte 3,
    // instead of following from the record's place. Type, machine and time lie where a player
    // record has its code, machine and time.
    static Bytes ballFrame(std::uint16_t type, std::uint8_t slot, std::uint8_t named)
    {
        Bytes f(kSyncFrameSize, 0);
        f[kSyncFlagBall] = 1;
        std::uint8_t* r = f.data() + kSyncFrameBall;
        putLe16(r, type);
        r[2] = named, r[3] = slot;
        putLe32(r + 4, 4990);
        r[38] = 0xFF, r[39] = 0xFF;
        std::memset(r + 50, 255, 10);
        r[72] = 255;
        return f;
    }
    game::Manager* m = nullptr;
    mpSession session;
    mpSession* previous = nullptr;
};

TEST_F(SyncSenders, TheSessionsSideControllersNameThePeerMachines)
{
    {
        CurrentSession none(nullptr);
        EXPECT_EQ(gameLanPeerMachine(0), 0) << "no session, no peers";
        EXPECT_TRUE(gameLanPeersIncomplete());
    }
    struct Case {
        const char* what;
        std::uint32_t flags[4];  // slots 1..4 (index = slot + 1); 0xFFFFFFFF: empty
        std::uint8_t side0, side1;
    };
    constexpr std::uint32_t C = kMpPeerControls, S = kMpPeerSide, E = 0xFFFFFFFFu;
    // In the fourth case indexes 1 and 3 both control side 0, and 2 and 4 side 1; the later one
    // wins, giving 3 and 4. In the third, index 2 has the side bit without the control bit, so
    // side 1 stays at 0.
    const Case cases[] = {
        {"host controls side 0, the member side 1", {C, C | S, E, E}, 1, 2},
        {"the member controls side 0, the host side 1", {C | S, C, E, E}, 2, 1},
        {"a peer without the control bit does not count", {C, S, E, E}, 1, 0},
        {"the last controller of a kind is taken", {C, C | S, C, C | S}, 3, 4},
        {"nobody controls a side", {0, S, E, E}, 0, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            // E has all bits set, the control and side bits too, so it is turned into index 0 and
            // flags 0 before it reaches the session. Writing all four slots leaves nothing over
            // from the case before.
            session.slots[i].index = c.flags[i] == E ? 0 : std::uint8_t(i + 1);
            session.slots[i].flags = c.flags[i] == E ? 0 : c.flags[i];
        }
        EXPECT_EQ(gameLanPeerMachine(0), c.side0) << c.what;
        EXPECT_EQ(gameLanPeerMachine(1), c.side1) << c.what;
        EXPECT_EQ(gameLanPeersIncomplete(), c.side0 == 0 || c.side1 == 0) << c.what;
    }
    m->network = 0;
    EXPECT_EQ(gameLanPeerMachine(0), 0) << "a local match has no peer machines";
    m->network = 1;
}

TEST_F(SyncSenders, PlayerRecordsComeOnlyFromTheMachineThatDrivesThem)
{
    // The table relies on these roles: slot 1 is judged as a goalkeeper, slots 3 and 14 as field
    // players. Another line-up would make its expectations meaningless, so the test stops here.
    ASSERT_EQ(m->getPlayerRef(1)->st.role, 0) << "slot 1 is side 0's goalkeeper";
    ASSERT_NE(m->getPlayerRef(3)->st.role, 0);
    ASSERT_NE(m->getPlayerRef(14)->st.role, 0);
    struct Case {
        const char* what;
        std::uint32_t slot;
        std::uint16_t code;
        std::uint8_t named, from;
        int cursorOf3;  // the cursor that holds slot 3 (-1 none)
        bool kept;
    };
    // Cursor 0 belongs to machine 1 and cursor 1 to machine 2. For slot 3, codes 2, 3 and 22 from
    // machine 2 are refused while no cursor holds him, but 65 and 66 are taken. With sender 0
    // there is no origin to compare, so the machine named in the record decides.
    const Case cases[] = {
        {"machine 2 runs its own side's player", 14, 2, 2, 2, -1, true},
        {"machine 2 runs a player of side 0", 3, 2, 2, 2, -1, false},
        {"machine 2 moves a side-0 player's target", 3, 3, 2, 2, -1, false},
        {"machine 2 starts an action of side 0's player", 3, 22, 2, 2, -1, false},
        {"machine 2 reports its player bumping a side-0 player", 3, 65, 2, 2, -1, true},
        {"machine 2 reports a reach start of a side-0 player", 3, 66, 2, 2, -1, true},
        {"machine 2's cursor holds the side-0 player", 3, 2, 2, 2, 1, true},
        {"machine 1's cursor holds him, machine 2 reports", 3, 2, 2, 2, 0, false},
        {"a goalkeeper goes with the ball token", 1, 2, 2, 2, -1, true},
        {"machine 3 controls no side", 14, 2, 3, 3, -1, false},
        {"a frame from machine 2 naming machine 3", 14, 66, 3, 2, -1, false},
        {"a frame of unknown origin naming machine 2", 14, 2, 2, 0, -1, true},
    };
    for (const Case& c : cases) {
        for (gameCursor& cur : m->cursors->cursor)
            cur.held = 255;
        if (c.cursorOf3 >= 0)
            m->cursors->cursor[c.cursorOf3].held = 3;
        Bytes f = playerFrame(c.slot, c.code, c.named);
        // The state is not cleared between cases and the counter runs on, so the difference is
        // compared.
        const std::uint32_t refusedBefore = gameSyncState().refused;
        gameSyncReceive(f.data(), c.from);
        const plSyncRecord& r = gameSyncState().players[c.slot];
        // The eighth case repeats the slot, code and machine of the seventh, which was kept. It
        // passes only if the earlier record is gone from the state as well.
        EXPECT_EQ(r.code() == c.code && r.sender() == c.named, c.kept) << c.what;
        EXPECT_EQ(gameSyncState().refused - refusedBefore, c.kept ? 0u : 1u) << c.what;
        // The flag must be cleared in the caller's buffer whether the record was kept or refused.
        EXPECT_EQ(f[kSyncFlagPlayers], 0) << c.what;
    }
}

TEST_F(SyncSenders, BallReportsAndTheMatchEntriesComeFromWhoMaySendThem)
{
    struct Case {
        const char* what;
        bool ownTokenHere, host;
        Bytes frame;
        std::uint8_t from;
        bool kept;
    };
    Bytes value(kSyncFrameSize, 0);
    value[kSyncFlagValue] = 1;
    // Four different bytes, so a value read in the wrong byte order would not compare equal.
    putLe32(value.data() + kSyncFrameValue, 0x01020304);
    const Case cases[] = {
        {"the ball from machine 2 while it holds the token", false, true, ballFrame(1, 14, 2), 2, true},
        {"the ball from machine 2 just after handing the token here", true, true, ballFrame(1, 14, 2), 2, true},
        {"machine 2's poke-away by its own player", true, true, ballFrame(5, 14, 2), 2, true},
        {"machine 2's poke-away by a side-0 player", true, true, ballFrame(5, 3, 2), 2, false},
        {"machine 2's touch of a side-0 holder", false, true, ballFrame(7, 3, 2), 2, false},
        {"machine 2's touch of its own holder", false, true, ballFrame(7, 14, 2), 2, true},
        {"the ball naming machine 3 in machine 2's frame", false, true, ballFrame(1, 14, 3), 2, false},
        {"the match value from a guest to the host", false, true, value, 2, false},
        {"the match value from the host to a guest", false, false, value, 1, true},
        {"the match value from another guest", false, false, value, 3, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the refusal count can be compared with 0 or 1 directly and no
        // earlier ball or match value passes for a new one.
        gameSyncStateClear();
        // As host this is machine 1, as guest machine 2; the host's value therefore arrives from
        // machine 1 in the guest cases.
        setMachine(c.host ? 1 : 2, c.host);
        gameSyncState().ballToken = c.ownTokenHere ? 1 : 0;
        // Receiving writes into the frame, and the case's own copy is still needed below to tell
        // which section it carried.
        Bytes f = c.frame;
        gameSyncReceive(f.data(), c.from);
        const gameSyncStateRecord& st = gameSyncState();
        const bool kept = c.frame[kSyncFlagBall] != 0 ? st.ball.type() != kSyncNone : st.matchValue == 0x01020304;
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_EQ(st.refused, c.kept ? 0u : 1u) << c.what;
    }
}

TEST_F(SyncSenders, MessagesMustNameTheMachineTheFrameCameFrom)
{
    Bytes f(kSyncFrameSize, 0);
    f[kSyncFlagCursor] = 1;
    std::uint8_t* c = f.data() + kSyncFrameCursor;
    putLe16(c, 1);
    c[2] = 3, c[3] = 2;
    putLe32(c + 4, 4990);
    std::memset(c + 8, 255, 8);
    f[kSyncFlagToken] = 1;
    std::uint8_t* t = f.data() + kSyncFrameToken;
    putLe32(t, 1);
    // The token message opens with a 32-bit word, so the machine it names is at byte 4, not at
    // byte 2 as in the cursor message.
    t[4] = 3, t[5] = 1;
    gameSyncReceive(f.data(), 2);
    const gameSyncStateRecord& st = gameSyncState();
    EXPECT_EQ(st.cursor.u16(0), kSyncNone) << "a cursor message naming machine 3 in machine 2's frame";
    EXPECT_EQ(st.token.u32(0), kSyncNone) << "a token hand-over naming machine 3 in machine 2's frame";
    // One refusal for each message: the first does not end the handling of the frame.
    EXPECT_EQ(st.refused, 2u);
}

}  // namespace
