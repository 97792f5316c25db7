// The ball's contacts on their way to every machine of a LAN match: the
// token holder keeps its contacts back and sends them at hand-worked
// offsets, a machine without the token drops its own, and after the
// exchange both machines' contacts go into the touch list in the order of
// the machines, so that either machine ends with the same list; damaged,
// foreign or misdirected blocks are refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/sync/gameSyncJudgement.h"
#include "prg/game/player/sync/gameSyncRetrySide.h"
#include "prg/game/player/sync/gameSyncTouches.h"
#include "prg/game/records/gameRetryData.h"
#include "prg/game/records/gameRecords.h"
#include "prg_game/gameMatchFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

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
float leF(const std::uint8_t* p)
{
    const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24;
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Captures the contact block of each frame sent, and hands in one frame
// (empty of records) from machine `from` with the contact block `in`.
struct Carrier : gameSyncTransport {
    std::vector<Bytes> sent;
    Bytes next, in;
    std::uint8_t from = 0;
    bool pending = false;
    void setTouches(const std::uint8_t* block) override { next.assign(block, block + kSyncTouchSize); }
    void send(const std::uint8_t*) override { sent.push_back(next); }
    bool receive(std::uint8_t* frame) override
    {
        if (!pending)
            return false;
        pending = false;
        std::memset(frame, 0, kSyncFrameSize);
        return true;
    }
    std::uint8_t lastSender() const override { return from; }
    bool lastTouches(std::uint8_t* block) const override
    {
        if (in.size() != kSyncTouchSize)
            return false;
        std::memcpy(block, in.data(), kSyncTouchSize);
        return true;
    }
    Bytes judgements;
    bool lastJudgements(std::uint8_t* block) const override
    {
        if (judgements.size() != kSyncJudgementSize)
            return false;
        std::memcpy(block, judgements.data(), kSyncJudgementSize);
        return true;
    }
};

// One contact of the block's wire form.
struct Wire {
    std::uint8_t kind, toucher;
    std::uint16_t touchKind;
    std::uint8_t restart;
    float x, z;
    std::uint32_t frame;
};

Bytes block(const std::vector<Wire>& contacts)
{
    Bytes b(kSyncTouchSize, 0);
    b[0] = 1;
    b[1] = static_cast<std::uint8_t>(contacts.size());
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        std::uint8_t* p = b.data() + 4 + 20 * i;
        const Wire& w = contacts[i];
        p[0] = w.kind, p[1] = w.toucher, p[2] = std::uint8_t(w.touchKind), p[3] = std::uint8_t(w.touchKind >> 8);
        p[4] = w.restart;
        putLeF(p + 8, w.x);
        putLeF(p + 12, w.z);
        putLe32(p + 16, w.frame);
    }
    return b;
}

// A two-machine LAN match linked by `carrier`.
class Touches : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        m->network = 1;
        gameSyncState();
        gameSyncStateClear();
        gameSyncTouchReset();
        gameSyncState().machineCount = 2;
        gameSyncState().tokenDealt = 1;
        gameSyncSetTransport(&carrier);
        *gameBallTouches() = gameBallTouchList{};
    }
    void as(std::uint8_t machine, bool token)
    {
        gameSyncState().ownMachine = machine;
        gameSyncState().sessionHost = machine == 1 ? 1 : 0;
        gameSyncState().ballToken = token ? 1 : 0;
    }
    // One frame step with the peer's contact block `in` (empty: none).
    void step(std::uint8_t from, const Bytes& in)
    {
        carrier.from = from;
        carrier.in = in;
        carrier.pending = true;
        gameSyncFrameStep();
    }
    void TearDown() override
    {
        gameSyncSetTransport(nullptr);
        gameSyncTouchReset();
        gameSyncJudgementReset();
        if (m != nullptr)
            m->network = 0;
        gameSyncState().ownMachine = gameSyncState().machineCount = gameSyncState().sessionHost = 1;
        *gameBallTouches() = gameBallTouchList{};
        gametest::StartedMatch::TearDown();
    }
    static const gameBallTouchEntry& newest(int i = 0) { return gameBallTouches()->entries[i]; }

    game::Manager* m = nullptr;
    Carrier carrier;
};

TEST_F(Touches, TheTokenHolderSendsItsContactsAndTakesThemUpAfterTheExchange)
{
    as(1, true);
    // A kick by slot 5 given its kind 11 in the same step: one entry.
    gameBallTouchKick(5, 0, 100.5f, -200.25f, 77);
    gameBallTouchRecord(5, 11, 0, 100.5f, -200.25f, 77);
    EXPECT_EQ(newest().type, 0u) << "kept back until it has gone out";
    EXPECT_EQ(gameSyncTouchesWaiting(), 2u);
    step(2, {});
    ASSERT_EQ(carrier.sent.size(), 1u);
    const Bytes& b = carrier.sent[0];
    ASSERT_EQ(b.size(), kSyncTouchSize);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 2);
    // The kick at 4, the contact at 24.
    const std::uint8_t* k = b.data() + 4;
    EXPECT_EQ(k[0], 2);
    EXPECT_EQ(k[1], 5);
    EXPECT_EQ(k[2] | k[3] << 8, 0);
    EXPECT_EQ(leF(k + 8), 100.5f);
    EXPECT_EQ(leF(k + 12), -200.25f);
    EXPECT_EQ(k[16], 77);
    const std::uint8_t* c = b.data() + 24;
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 5);
    EXPECT_EQ(c[2], 11);
    EXPECT_EQ(c[16], 77);
    for (std::size_t i = 44; i < kSyncTouchSize; ++i)
        ASSERT_EQ(b[i], 0) << "byte " << i;
    // Taken up right after the exchange, as the peer takes them.
    EXPECT_EQ(gameSyncTouchesWaiting(), 0u);
    EXPECT_EQ(newest().type, 1u);
    EXPECT_EQ(newest().toucher, 5);
    EXPECT_EQ(newest().touchKind, 11);
    EXPECT_EQ(newest().x, 100.5f);
    EXPECT_EQ(newest().z, -200.25f);
    EXPECT_EQ(newest(1).type, 0u) << "the kick was given its kind, not pushed twice";
    EXPECT_NE(gameBallTouches()->flags & 1u, 0u) << "news for the play check";
}

TEST_F(Touches, AMachineWithoutTheTokenDropsItsOwnContacts)
{
    as(2, false);
    gameBallTouchRecord(9, 5, 0, 1.0f, 2.0f, 40);
    gameBallTouchKick(9, 0, 1.0f, 2.0f, 41);
    EXPECT_EQ(gameSyncTouchesWaiting(), 0u);
    step(1, {});
    ASSERT_EQ(carrier.sent.size(), 1u);
    EXPECT_EQ(carrier.sent[0], Bytes(kSyncTouchSize, 0));
    EXPECT_EQ(newest().type, 0u);
}

// While the token changes hands both machines may hold it: each machine's
// contacts go in machine by machine, so both lists end alike.
TEST_F(Touches, BothMachinesTakeUpEveryContactInTheOrderOfTheMachines)
{
    const Wire fromHost{1, 3, 5, 0, -10.0f, 20.0f, 300};
    const Wire fromMember{1, 17, 13, 0, 30.0f, -40.0f, 300};
    gameBallTouchList lists[2];
    for (int machine = 1; machine <= 2; ++machine) {
        *gameBallTouches() = gameBallTouchList{};
        as(static_cast<std::uint8_t>(machine), true);
        const Wire& own = machine == 1 ? fromHost : fromMember;
        gameBallTouchRecord(own.toucher, own.touchKind, own.restart, own.x, own.z, own.frame);
        step(static_cast<std::uint8_t>(3 - machine), block({machine == 1 ? fromMember : fromHost}));
        lists[machine - 1] = *gameBallTouches();
    }
    for (const gameBallTouchList& l : lists) {
        EXPECT_EQ(l.entries[0].toucher, 17) << "machine 2's contact last";
        EXPECT_EQ(l.entries[0].touchKind, 13);
        EXPECT_EQ(l.entries[0].x, 30.0f);
        EXPECT_EQ(l.entries[1].toucher, 3);
        EXPECT_EQ(l.entries[1].touchKind, 5);
        EXPECT_EQ(l.entries[1].z, 20.0f);
        EXPECT_EQ(l.entries[2].type, 0u);
    }
}

// The match clock's marks: the host keeps its own back and logs it right
// after the exchange, where the peer logs the copy it receives (both before
// the frame's record checks log the contacts the exchange brought); a
// member drops its own.
TEST_F(Touches, TheHostsClockMarksGoIntoEveryLogAfterTheExchange)
{
    const gameClockMarkData minute36{{0x24, 0, 2, 0}};
    const Wire memberContact{1, 17, 13, 0, 30.0f, -40.0f, 300};
    auto onlyMark = [](const char* who) {
        const gameEventEntry last = gameEventLogLast();
        ASSERT_NE(last, kEventLogNone) << who;
        const std::uint8_t* r = gameEventLogRecord(last);
        EXPECT_EQ(r[0], 1) << who;
        EXPECT_EQ(r[1], 0x24) << who;
        EXPECT_EQ(r[2], 0) << who;
        EXPECT_EQ(r[3], 2) << who;
        EXPECT_EQ(gameEventLogFindPrevKind(last, 1), kEventLogNone) << who << ": one mark, the host's";
    };
    // The host: its mark waits for the exchange and goes out as entry kind
    // 3 (mark, period, quarter, then zeros up to the match step at 20).
    gameEventLogClear();
    as(1, false);
    gameClockSignal.fire(1, &minute36);
    EXPECT_EQ(gameEventLogLast(), kEventLogNone) << "kept back until it has gone out";
    step(2, block({memberContact}));
    ASSERT_EQ(carrier.sent.size(), 1u);
    const Bytes b = carrier.sent[0];
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[4], 3);
    EXPECT_EQ(b[5], 0x24);
    EXPECT_EQ(b[6], 0);
    EXPECT_EQ(b[7], 2);
    for (std::size_t i = 8; i < 20; ++i)
        EXPECT_EQ(b[i], 0) << "byte " << i;
    for (std::size_t i = 24; i < kSyncTouchSize; ++i)
        ASSERT_EQ(b[i], 0) << "byte " << i;
    onlyMark("host");
    EXPECT_EQ(newest().toucher, 17) << "the member's contact in the list";
    // The member: its own mark is dropped, the host's block brings the
    // host's.
    gameEventLogClear();
    *gameBallTouches() = gameBallTouchList{};
    as(2, true);
    gameBallTouchRecord(memberContact.toucher, memberContact.touchKind, 0, memberContact.x, memberContact.z, 300);
    gameClockSignal.fire(1, &minute36);
    EXPECT_EQ(gameEventLogLast(), kEventLogNone);
    step(1, b);
    ASSERT_EQ(carrier.sent.size(), 2u);
    EXPECT_EQ(carrier.sent[1][1], 1) << "the member sends its contact alone";
    EXPECT_EQ(carrier.sent[1][4], 1);
    onlyMark("member");
    EXPECT_EQ(newest().toucher, 17);
    // A mark sent to the host, or with its period, quarter or zeros wrong,
    // refuses its block.
    struct Case {
        const char* what;
        std::uint8_t machine;
        std::size_t at;
        std::uint8_t value;
    } cases[] = {{"to the host", 1, 0, 0}, {"period 4", 2, 6, 4}, {"quarter 9", 2, 7, 9},
                 {"a restart kind", 2, 8, 1}, {"x set", 2, 15, 0x3F}};
    for (const Case& c : cases) {
        Bytes bad = b;
        if (c.at != 0)
            bad[c.at] = c.value;
        as(c.machine, false);
        const std::uint32_t before = gameSyncState().refused;
        EXPECT_FALSE(gameSyncTouchTake(bad.data(), c.machine == 1 ? 2 : 1)) << c.what;
        EXPECT_EQ(gameSyncState().refused, before + 1) << c.what;
        EXPECT_EQ(gameSyncTouchesWaiting(), 0u) << c.what;
    }
}

// A retry that plays the host's frames back from the recorder's ring plays
// back what came beside them: the member takes the host's judgement and
// contacts again from the same ring position.
TEST_F(Touches, ARetryPlaysBackTheJudgementsAndContactsOfItsFrames)
{
    ASSERT_NE(m->retryLink, nullptr);
    gameRetryData& d = gameRetryDataObject();
    const gameRetryData kept = d;
    as(2, false);
    gameSyncJudgementReset();
    // The end of a period (a 32-byte request of type 4), tag 3.
    Bytes j(kSyncJudgementSize, 0);
    j[0] = 1, j[1] = 1, j[2] = 32;
    putLe32(j.data() + 4, 0x3000010);
    putLe32(j.data() + 4 + 16, 32);
    putLe32(j.data() + 4 + 24, 4);
    putLe32(j.data() + 4 + 28, 3);
    carrier.judgements = j;
    carrier.from = 1;
    carrier.in = block({{1, 6, 12, 0, 5.0f, 6.0f, 90}});
    carrier.pending = true;
    d.state = gameRetryData::kInput;
    const std::uint32_t at = d.syncWrite;
    gameSyncReceive();
    ASSERT_EQ(d.syncWrite, at + 1) << "the frame went into the ring";
    EXPECT_EQ(gameSyncJudgementsWaiting(), 1u);
    EXPECT_EQ(gameSyncTouchesWaiting(), 1u);
    // Played back: nothing comes from the transport now.
    gameSyncJudgementReset();
    gameSyncTouchReset();
    carrier.judgements.clear();
    carrier.in.clear();
    d.state = gameRetryData::kInputAndSync;
    d.syncWrite = at;
    gameSyncReceive();
    EXPECT_EQ(d.syncWrite, at + 1);
    EXPECT_EQ(gameSyncJudgementsWaiting(), 1u);
    EXPECT_EQ(gameSyncTouchesWaiting(), 1u);
    gameSyncTouchApply();
    EXPECT_EQ(newest().toucher, 6);
    EXPECT_EQ(newest().touchKind, 12);
    // A ring position written over since has nothing beside it.
    std::uint8_t from = 0;
    Bytes jj(kSyncJudgementSize), tt(kSyncTouchSize);
    EXPECT_FALSE(gameSyncRetrySidePlay(at + d.capacity, d.capacity, &from, jj.data(), tt.data()));
    gameSyncJudgementReset();
    d.state = kept.state;
    d.syncWrite = kept.syncWrite;
    d.syncLast = kept.syncLast;
    gameSyncRetrySideReset();
}

TEST_F(Touches, DamagedForeignOrMisdirectedBlocksAreRefusedWhole)
{
    as(2, false);
    const Wire good{1, 4, 2, 0, 1.0f, 1.0f, 10};
    struct Case {
        const char* what;
        Bytes b;
        std::uint8_t sender;
    };
    auto with = [&](auto change) {
        Bytes b = block({good, good});
        change(b);
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"version 2", with([](Bytes& b) { b[0] = 2; }), 1},
        {"no contacts", with([](Bytes& b) { b[1] = 0; }), 1},
        {"more than sixteen", with([](Bytes& b) { b[1] = 17; }), 1},
        {"a count beyond the contacts", with([](Bytes& b) { b[1] = 3; }), 1},
        {"bytes after the last contact", with([](Bytes& b) { b[kSyncTouchSize - 1] = 1; }), 1},
        {"the head's zeros set", with([](Bytes& b) { b[2] = 1; }), 1},
        {"kind 3", with([](Bytes& b) { b[24] = 3; }), 1},
        {"toucher 0", with([](Bytes& b) { b[25] = 0; }), 1},
        {"toucher 23", with([](Bytes& b) { b[25] = 23; }), 1},
        {"touch kind 256", with([](Bytes& b) { b[27] = 1; }), 1},
        {"a kick with a kind", with([](Bytes& b) { b[24] = 2; }), 1},
        {"the entry's zeros set", with([](Bytes& b) { b[29] = 1; }), 1},
        {"x not a number", with([&](Bytes& b) { putLeF(b.data() + 32, nan); }), 1},
        {"z infinite", with([&](Bytes& b) { putLeF(b.data() + 36, std::numeric_limits<float>::infinity()); }), 1},
        {"from this machine", block({good}), 2},
        {"from nobody", block({good}), 0},
        {"from a machine not in the match", block({good}), 3},
    };
    for (const Case& c : cases) {
        const std::uint32_t before = gameSyncState().refused;
        EXPECT_FALSE(gameSyncTouchTake(c.b.data(), c.sender)) << c.what;
        EXPECT_EQ(gameSyncState().refused, before + 1) << c.what;
        EXPECT_EQ(gameSyncTouchesWaiting(), 0u) << c.what;
    }
    // An empty block is nothing, not a refusal; a good one is taken.
    const std::uint32_t before = gameSyncState().refused;
    EXPECT_FALSE(gameSyncTouchTake(Bytes(kSyncTouchSize, 0).data(), 1));
    EXPECT_TRUE(gameSyncTouchTake(block({good}).data(), 1));
    EXPECT_EQ(gameSyncState().refused, before);
    gameSyncTouchApply();
    EXPECT_EQ(newest().toucher, 4);
}

}  // namespace
