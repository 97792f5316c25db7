// What the match asks of the LAN session (readiness of the peers for a
// judgement, the session's state word) and the position a driving machine
// writes into its player's record.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/game/gameManagerHooks.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/net/multiplay/mpSession.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// Makes `s` the game's session for the test's length.
class CurrentSession {
public:
    explicit CurrentSession(mpSession* s) : kept_(mpSessionCurrent()) { mpSessionCurrent() = s; }
    ~CurrentSession() { mpSessionCurrent() = kept_; }

private:
    mpSession* kept_;
};

void occupy(mpSession& s, int slot, std::uint8_t index, std::uint8_t localState, std::uint8_t remoteState,
            std::uint32_t flags = 0)
{
    s.slots[slot].index = index;
    s.slots[slot].link.localState = localState;
    s.slots[slot].link.remoteState = remoteState;
    s.slots[slot].flags = flags;
}

TEST(LanPeers, WithoutASessionNobodyIsWaitedForAndTheStateIsClosed)
{
    CurrentSession none(nullptr);
    EXPECT_TRUE(gameLanPeersReady());
    EXPECT_EQ(gameLanLayerState(), 0);
}

TEST(LanPeers, EveryOtherConnectedPeerMustBeReachedBothWays)
{
    mpSession s;
    CurrentSession current(&s);
    s.local.ownIndex = 1;
    s.state = kMpHosting;
    EXPECT_EQ(gameLanLayerState(), 7);
    // Link states: 2 and 3 are reached (private, public address), 1 still
    // probing, 4 failed.
    struct Case {
        const char* what;
        std::uint8_t local, remote;
        std::uint32_t flags;
        bool ready;
    };
    const Case cases[] = {
        {"reached by the private address both ways", 2, 2, 0, true},
        {"reached by public one way and private the other", 3, 2, 0, true},
        {"still probing here", 1, 3, 0, false},
        {"not yet reached there", 3, 0, 0, false},
        {"probing failed", 4, 3, 0, false},
        {"on its way out", 1, 1, kMpPeerRemoving, true},
    };
    for (const Case& c : cases) {
        // Slot 0 is this machine (its own link is never probed); slot 1 a
        // reached peer; slot 2 the peer of the case.
        occupy(s, 0, 1, 0, 0);
        occupy(s, 1, 2, 3, 3);
        occupy(s, 2, 3, c.local, c.remote, c.flags);
        EXPECT_EQ(gameLanPeersReady(), c.ready) << c.what;
    }
    s.state = kMpMember;
    EXPECT_EQ(gameLanLayerState(), 8);
    s.state = kMpClosed;
}

class PostedPosition : public gametest::StartedMatch {
protected:
    void TearDown() override
    {
        s.match.manager->network = 0;
        gametest::StartedMatch::TearDown();
    }
};

TEST_F(PostedPosition, OnlyTheDrivingMachineWritesThePositionRounded)
{
    game::Manager* m = s.match.manager;
    game::Player* p = s.at(7, -1234.6f, 640.49f);
    ASSERT_NE(p, nullptr);
    plSyncRecord& r = gameSyncState().players[7];

    // A local match keeps no records.
    gameSyncClearPlayerRecord(7);
    r.put16(96, 0x1111);
    p->postPosition();
    EXPECT_EQ(r.u16(96), 0x1111);

    m->network = 1;
    gameSyncState();
    gameSyncStateClear();
    // Not this machine's player.
    plShared().syncOwner[7] = 0;
    p->postPosition();
    EXPECT_EQ(r.u16(96), 0u);
    EXPECT_EQ(r.u16(100), 0u);
    // This machine's: x -1234.6 rounds to -1235, z 640.49 to 640; the
    // code stays as it was (none), the height is not sent.
    plShared().syncOwner[7] = 1;
    p->st.pos[1] = -50.0f;
    p->postPosition();
    EXPECT_EQ(r.s16(96), -1235);
    EXPECT_EQ(r.s16(100), 640);
    EXPECT_EQ(r.s16(98), 0);
    EXPECT_EQ(r.code(), kSyncNone);
    // A record being applied is left alone.
    gameSyncClearPlayerRecord(7);
    r.setCode(1);
    p->postPosition();
    EXPECT_EQ(r.s16(96), 0);
}

}  // namespace
