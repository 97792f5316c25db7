// The host's judgements on their way to a member: their bytes at
// hand-worked offsets, the host withholding its judged events until its
// frame has taken them out and posting them then, the member posting what
// came once its own dead ball is over, and every damaged, foreign or
// misdirected block refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "prg/game/gameEvent.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/sync/gameSyncJudgement.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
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

// Captures what goes with each frame.
struct Carrier : gameSyncTransport {
    std::vector<Bytes> blocks;
    Bytes next;
    void setJudgements(const std::uint8_t* block) override { next.assign(block, block + kSyncJudgementSize); }
    void send(const std::uint8_t*) override { blocks.push_back(next); }
    bool receive(std::uint8_t*) override { return false; }
};

// A two-machine LAN match linked by `carrier`; machine 1 hosts and judges,
// machine 2 does not.
class Judgements : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->eventQueue, nullptr);
        m->network = 1;
        gameSyncState();
        gameSyncStateClear();
        gameSyncJudgementReset();
        gameSyncState().machineCount = 2;
        gameSyncSetTransport(&carrier);
        m->playTimeMs = 90000;
        m->eventQueue->clear();
    }
    void asHost()
    {
        gameSyncState().ownMachine = 1;
        gameSyncState().sessionHost = 1;
    }
    void asMember()
    {
        gameSyncState().ownMachine = 2;
        gameSyncState().sessionHost = 0;
    }
    void TearDown() override
    {
        gameSyncSetTransport(nullptr);
        gameSyncJudgementReset();
        if (m != nullptr) {
            m->network = 0;
            if (m->eventQueue != nullptr)
                m->eventQueue->clear();
        }
        gameSyncState().ownMachine = gameSyncState().machineCount = gameSyncState().sessionHost = 1;
        gametest::StartedMatch::TearDown();
    }
    std::size_t queued() const { return m->eventQueue->pending(); }
    const gameEventRequest* last() const { return m->eventQueue->requests.back().get(); }

    game::Manager* m = nullptr;
    Carrier carrier;
};

// A foul (type 3, 72 bytes) at (100.5, 0, -2048) with the foul record's
// words 1..7, posted at play time 1234 with origin 1.
Bytes foulBlock()
{
    Bytes b(kSyncJudgementSize, 0);
    b[0] = 1, b[1] = 1;
    putLe16(b.data() + 2, 72);
    std::uint8_t* r = b.data() + 4;
    putLe32(r, 0x3000010);
    r[12] = 1;
    putLe32(r + 16, 72);
    putLe32(r + 20, 1234);
    putLe32(r + 24, 3);
    putLeF(r + 32, 100.5f);
    putLeF(r + 40, -2048.0f);
    for (int i = 0; i < 7; ++i)
        putLe32(r + 44 + 4 * i, static_cast<std::uint32_t>(i + 1));
    return b;
}

// An offside (type 2, 60 bytes) then the end of a period (type 4, 32).
Bytes offsideThenEndBlock()
{
    Bytes b(kSyncJudgementSize, 0);
    b[0] = 1, b[1] = 2;
    putLe16(b.data() + 2, 92);
    std::uint8_t* r = b.data() + 4;
    putLe32(r, 0x3000010);
    putLe32(r + 16, 60);
    putLe32(r + 24, 2);
    putLeF(r + 32, 5000.0f);
    putLeF(r + 36, 1.0f);
    putLeF(r + 40, 300.0f);
    r[44] = 0x21, r[45] = 0x22;
    putLe16(r + 46, 0x0907);
    r[48] = 9, r[49] = 7;
    putLeF(r + 52, 4000.0f);
    putLeF(r + 56, -250.0f);
    std::uint8_t* e = r + 60;
    putLe32(e, 0x3000010);
    putLe32(e + 16, 32);
    putLe32(e + 24, 4);
    putLe32(e + 28, 3);
    return b;
}

// The host's out-of-play decision leaves in the next frame at the offsets
// of its layout, is posted into the host's own queue only once it has gone,
// stamped with the host's play time, and never goes twice.
TEST_F(Judgements, TheHostSendsItsDecisionThenPostsItItself)
{
    asHost();
    gameEventDecisionRequest d;
    gameEventBuildDecision(&d, 1, gameEventDecisionBlock{});
    d.postTimeMs = 89990;
    d.block.bytes[0] = 7;  // into a goal
    d.block.bytes[4] = 9;  // the scorer
    d.block.word = 0x0509;
    d.block.pos[0] = -10600.0f;
    d.block.word2 = 0x8000;
    d.block.words[0] = 900;
    d.block.words[2] = -1;
    d.block.tail[3] = 0x42;
    gameEventPostDecision(d);
    EXPECT_EQ(queued(), 0u) << "withheld until it has gone out";
    EXPECT_EQ(gameSyncJudgementsWaiting(), 1u);

    gameSyncSendPending();
    ASSERT_EQ(carrier.blocks.size(), 1u);
    const Bytes& b = carrier.blocks[0];
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{1, 1, 72, 0}));
    const std::uint8_t* r = b.data() + 4;
    EXPECT_EQ(Bytes(r, r + 4), (Bytes{0x10, 0x00, 0x00, 0x03}));
    EXPECT_EQ(r[12], 1) << "origin";
    EXPECT_EQ(Bytes(r + 16, r + 28), (Bytes{72, 0, 0, 0, 0x86, 0x5F, 0x01, 0, 1, 0, 0, 0}))
        << "size 72, post time 89990, type 1";
    EXPECT_EQ(r[32], 7);
    EXPECT_EQ(r[36], 9);
    EXPECT_EQ(Bytes(r + 38, r + 40), (Bytes{0x09, 0x05}));
    EXPECT_EQ(Bytes(r + 40, r + 44), (Bytes{0x00, 0xA0, 0x25, 0xC6})) << "-10600.0f";
    EXPECT_EQ(Bytes(r + 52, r + 56), (Bytes{0x00, 0x80, 0, 0}));
    EXPECT_EQ(Bytes(r + 56, r + 60), (Bytes{0x84, 0x03, 0, 0})) << "900";
    EXPECT_EQ(Bytes(r + 64, r + 68), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(r[71], 0x42);
    for (std::size_t i = 4 + 72; i < kSyncJudgementSize; ++i)
        ASSERT_EQ(b[i], 0) << "byte " << i;

    gameSyncJudgementApply();
    ASSERT_EQ(queued(), 1u);
    const auto* q = dynamic_cast<const gameEventDecisionRequest*>(last());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->type, 1u);
    EXPECT_EQ(q->postTimeMs, 90000u) << "posted now: nothing to bring on";
    EXPECT_EQ(q->block.bytes[0], 7);
    EXPECT_EQ(q->block.words[2], -1);
    EXPECT_EQ(gameSyncJudgementsWaiting(), 0u);

    gameSyncSendPending();
    ASSERT_EQ(carrier.blocks.size(), 2u);
    EXPECT_EQ(carrier.blocks[1], Bytes(kSyncJudgementSize, 0)) << "nothing goes twice";
}

// Time is up and the ball has gone out for a goal kick: the host's
// referee asks for the out-of-play judgement, which ends the period (a
// type-4 event, judgePending left clear). The event is withheld for a frame,
// and in the next frame, before it has been dispatched, the referee asks
// again about the same ball. That second request finds the first period end
// in the queue and the ball not dead yet, and judges it a second time. Once
// the first stoppage has begun, the second period end goes nowhere: the host
// ignores it in its dead ball, and a member would keep it until its restart
// and end the next period at its kick-off.
TEST_F(Judgements, TheSameBallJudgedTwiceBeforeTheHostsStoppageGoesOutOnce)
{
    asHost();
    game::MatchTimer& timer = ms->status.timer;
    timer.remainingFrames = 0;
    timer.addedFrames = 0;
    ASSERT_EQ(ms->status.byte(game::MatchStatus::kStoppageActive), 0);
    gameEventDecisionBlock out{};
    out.bytes[0] = 3;  // a goal kick
    gameEventJudgeRequest ask;
    gameEventBuildOutJudgement(&ask, out);

    gameEventPostOutJudgement(ask);
    m->eventQueue->drain();
    EXPECT_EQ(queued(), 0u) << "the period end is withheld";
    ASSERT_EQ(gameSyncJudgementsWaiting(), 1u);
    gameSyncSendPending();
    gameSyncJudgementApply();
    ASSERT_EQ(carrier.blocks.size(), 1u);
    EXPECT_EQ(carrier.blocks[0][1], 1) << "one judged event goes out";
    EXPECT_EQ(carrier.blocks[0][4 + 24], 4) << "the end of the period";

    gameEventPostOutJudgement(ask);  // the same ball, a frame later
    ASSERT_EQ(queued(), 2u);
    m->eventQueue->drain();
    ASSERT_EQ(ms->status.byte(game::MatchStatus::kStoppageActive), 1) << "the period end stopped play";
    gameSyncSendPending();
    gameSyncJudgementApply();
    ASSERT_EQ(carrier.blocks.size(), 2u);
    EXPECT_EQ(carrier.blocks[1], Bytes(kSyncJudgementSize, 0)) << "the second call of the same ball does not go out";
    EXPECT_EQ(queued(), 0u) << "nor does the host post it";
    EXPECT_EQ(gameSyncJudgementsWaiting(), 0u);
}

// Requests other than the judged events, and every request of a match
// without a link to peers, go straight into the queue.
TEST_F(Judgements, OnlyTheJudgedEventsOfALinkedHostAreWithheld)
{
    asHost();
    gameEventKindRequest k;
    gameEventBuildHeader(&k, 1, 10);
    gameEventPostKind(k);
    EXPECT_EQ(queued(), 1u);
    gameSyncSetTransport(nullptr);
    gameEventRequest e;
    gameEventBuildJudge(&e, 1);
    zqEventPostCopy(e);
    EXPECT_EQ(queued(), 2u);
    EXPECT_EQ(gameSyncJudgementsWaiting(), 0u);
}

// The member's referee decides nothing: its judgement requests never reach
// its queue. It posts the host's foul once its own dead ball is over, with
// every field as sent and its own play time; an offside and an end of
// period in one block keep their order.
TEST_F(Judgements, TheMemberPostsWhatTheHostSentOnceItsBallIsLive)
{
    asMember();
    gameEventJudgeRequest own;
    gameEventBuildHeader(&own, 1, 19);
    own.subKind = 0;
    gameEventPost(own);
    EXPECT_EQ(queued(), 0u) << "the member's own judgement request";
    EXPECT_EQ(gameSyncJudgementsWaiting(), 0u);

    const Bytes foul = foulBlock();
    ASSERT_TRUE(gameSyncJudgementTake(foul.data(), 1));
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    gameSyncJudgementApply();
    EXPECT_EQ(queued(), 0u) << "a dead ball of its own first";
    ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
    gameSyncJudgementApply();
    ASSERT_EQ(queued(), 1u);
    const auto* a = dynamic_cast<const gameEventAreaRequest*>(last());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type, 3u);
    EXPECT_EQ(a->postTimeMs, 90000u);
    EXPECT_EQ(a->block.pos[0], 100.5f);
    EXPECT_EQ(a->block.pos[2], -2048.0f);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(a->block.words[i], i + 1);

    const Bytes two = offsideThenEndBlock();
    ASSERT_TRUE(gameSyncJudgementTake(two.data(), 1));
    gameSyncJudgementApply();
    ASSERT_EQ(queued(), 3u);
    const auto* o = dynamic_cast<const gameEventPlaceRequest*>(m->eventQueue->requests[1].get());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->block.pos[0], 5000.0f);
    EXPECT_EQ(o->block.pos[2], 300.0f);
    EXPECT_EQ(o->block.a, 0x21);
    EXPECT_EQ(o->block.b, 0x22);
    EXPECT_EQ(o->block.word, 0x0907);
    EXPECT_EQ(o->block.c, 9);
    EXPECT_EQ(o->block.d, 7);
    EXPECT_EQ(o->block.f[1], -250.0f);
    EXPECT_EQ(last()->type, 4u);
    EXPECT_EQ(last()->tag, 3u);
    EXPECT_EQ(gameSyncState().refused, 0u);
}

// The referee's own request builders post through the same door: a
// member's ball-out and foul judgement requests stay out of its queue (it
// once judged a ball over the touch line itself, a frame before the host's
// call, and then took the host's call as a second stoppage after its
// restart), while its contact notices still go in.
TEST_F(Judgements, TheMembersRefereeRequestsNoJudgementThroughAnyBuilder)
{
    asMember();
    gameEventJudgeRequest out;
    gameEventBuildOutJudgement(&out, gameEventDecisionBlock{});
    gameEventPostOutJudgement(out);
    gameEventJudgeRequest foul;
    const float spot[3] = {100.0f, 0.0f, 200.0f};
    const std::uint8_t record[28] = {};
    gameEventBuildFoulJudgement(&foul, spot, record);
    gameEventPostFoulJudgement(foul);
    EXPECT_EQ(queued(), 0u) << "the member's own judgement requests";
    gameEventContactRequest touch;
    gameEventBuildContact(&touch, 1, 3, 14);
    gameEventPostContact(touch);
    EXPECT_EQ(queued(), 1u) << "a contact notice is no judgement";

    asHost();
    gameEventPostOutJudgement(out);
    EXPECT_EQ(queued(), 2u) << "the host's referee asks its own dispatcher";
    EXPECT_EQ(last()->type, 19u);
}

// Each damaged or misplaced block is refused whole and counted; nothing of
// it waits to be posted.
TEST_F(Judgements, DamagedOrForeignBlocksAreRefusedWhole)
{
    struct Case {
        const char* what;
        void (*damage)(Bytes&);
        std::uint8_t sender;
        bool host;
    };
    const Case cases[] = {
        {"from a machine that is not the host", [](Bytes&) {}, 3, false},
        {"with no sender", [](Bytes&) {}, 0, false},
        {"to the machine that judges", [](Bytes&) {}, 2, true},
        {"of another version", [](Bytes& b) { b[0] = 2; }, 1, false},
        {"counting two requests", [](Bytes& b) { b[1] = 2; }, 1, false},
        {"counting none", [](Bytes& b) { b[1] = 0; }, 1, false},
        {"longer than the block", [](Bytes& b) { putLe16(b.data() + 2, 1000); }, 1, false},
        {"with bytes after its request", [](Bytes& b) { b[4 + 72] = 1; }, 1, false},
        {"with another code", [](Bytes& b) { b[4 + 3] = 4; }, 1, false},
        {"of type 5", [](Bytes& b) { b[4 + 24] = 5; }, 1, false},
        {"of type 19", [](Bytes& b) { b[4 + 24] = 19; }, 1, false},
        {"with a size not its type's", [](Bytes& b) { b[4 + 16] = 60; }, 1, false},
        {"marked handled", [](Bytes& b) { b[4 + 13] = 1; }, 1, false},
        {"with a position that is no number",
         [](Bytes& b) { putLeF(b.data() + 4 + 36, std::numeric_limits<float>::quiet_NaN()); }, 1, false},
        {"with an endless position",
         [](Bytes& b) { putLeF(b.data() + 4 + 32, std::numeric_limits<float>::infinity()); }, 1, false},
    };
    for (const Case& c : cases) {
        if (c.host)
            asHost();
        else
            asMember();
        Bytes b = foulBlock();
        c.damage(b);
        const std::uint32_t before = gameSyncState().refused;
        EXPECT_FALSE(gameSyncJudgementTake(b.data(), c.sender)) << c.what;
        EXPECT_EQ(gameSyncState().refused, before + 1) << c.what;
        EXPECT_EQ(gameSyncJudgementsWaiting(), 0u) << c.what;
    }
    asMember();
    const std::uint32_t before = gameSyncState().refused;
    EXPECT_FALSE(gameSyncJudgementTake(Bytes(kSyncJudgementSize, 0).data(), 1)) << "an empty block brings nothing";
    EXPECT_EQ(gameSyncState().refused, before) << "and is no fault";
}

// A member whose ball stays dead keeps what the host sends only up to its
// bound: the block after it is refused, not stored.
TEST_F(Judgements, AMemberKeepsABoundedNumberWaiting)
{
    asMember();
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    const Bytes foul = foulBlock();
    for (std::size_t i = 0; i < kSyncJudgementWaitingMax; ++i)
        ASSERT_TRUE(gameSyncJudgementTake(foul.data(), 1)) << i;
    const std::uint32_t before = gameSyncState().refused;
    EXPECT_FALSE(gameSyncJudgementTake(foul.data(), 1));
    EXPECT_EQ(gameSyncState().refused, before + 1);
    EXPECT_EQ(gameSyncJudgementsWaiting(), kSyncJudgementWaitingMax);
    ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
}

}  // namespace
