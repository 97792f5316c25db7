// The event queue orders requests and holds everything behind an unhandled
// head; the manager's dispatch gates judgements and restarts; the listener
// registry delivers what was registered for.
#include <set>

#include "prg_game/gameTestSupport.h"

#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"

namespace {

// The queue's parent: records the order of delivery and marks handled the
// requests whose tag it is told to.
class Receiver : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m == nullptr || m->code != gameMsg::kEventRequest)
            return true;
        auto* r = static_cast<gameEventRequest*>(m);
        delivered.push_back(r->tag);
        if (handle.count(r->tag) != 0)
            r->handled = 1;
        if (r->tag == 2 && postOnB && queue != nullptr) {  // posting while handling
            postOnB = false;
            auto next = std::make_unique<gameEventRequest>();
            next->tag = 9;
            queue->post(std::move(next), 32);
        }
        return true;
    }
    std::vector<std::uint32_t> delivered;
    std::set<std::uint32_t> handle;
    bool postOnB = false;
    gameEventQueue* queue = nullptr;
};

std::unique_ptr<gameEventRequest> request(std::uint32_t tag)
{
    auto r = std::make_unique<gameEventRequest>();
    r->tag = tag;
    return r;
}

TEST(GameEventQueue, AnUnhandledHeadHoldsEverythingBehindIt)
{
    Receiver receiver;
    gameEventQueue* q = gameEventQueue::create(&receiver);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(gameEventQueue::create(nullptr), nullptr);
    q->drain();  // empty: nothing happens
    EXPECT_TRUE(receiver.delivered.empty());

    receiver.handle = {1, 3};
    q->post(request(1), 32);
    q->post(request(2), 36);
    q->post(request(3), 40);
    EXPECT_EQ(q->requests[1]->size, 36u) << "the queue stores the posted size";
    q->drain();
    EXPECT_EQ(receiver.delivered, (std::vector<std::uint32_t>{1, 2}));
    ASSERT_EQ(q->pending(), 2u);
    EXPECT_EQ(q->front()->tag, 2u);

    q->drain();  // B again, C still held
    EXPECT_EQ(receiver.delivered, (std::vector<std::uint32_t>{1, 2, 2}));

    receiver.handle.insert(2);
    receiver.handle.insert(9);
    receiver.postOnB = true;
    receiver.queue = q;
    q->drain();  // B handled, C, then what B's handling posted
    EXPECT_EQ(receiver.delivered, (std::vector<std::uint32_t>{1, 2, 2, 2, 3, 9}));
    EXPECT_EQ(q->pending(), 0u);

    // Destroying the queue frees what it holds without delivering it.
    q->post(request(7), 32);
    const std::size_t before = receiver.delivered.size();
    sysActor::killChildren(&receiver);
    EXPECT_EQ(receiver.delivered.size(), before);
}

class ManagerEvents : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(match.build()); }
    game::Manager* m() { return match.manager; }
    void drain() { m()->drainEvents(); }
    gametest::Match match;
};

TEST_F(ManagerEvents, Type16WaitsWhileTheRequestByteIsTakenAndHoldsTheQueue)
{
    m()->state.restartRequestByte = 5;  // taken
    gameEventActorRequest wait;
    gameEventBuildHeader(&wait, 1, 16);
    wait.actor = 42;
    gameEventPost(wait);
    gameEventTwoBytesRequest behind;
    gameEventBuildHeader(&behind, 1, 17);
    behind.bytes[0] = 7;
    behind.bytes[1] = 8;
    gameEventPost(behind);

    drain();
    drain();
    EXPECT_EQ(m()->eventQueue->pending(), 2u);
    EXPECT_EQ(m()->state.restartSelection[0], 0xFF) << "the request behind the head waits";

    m()->state.restartRequestByte = 0xFF;  // released
    drain();
    EXPECT_EQ(m()->eventQueue->pending(), 0u);
    EXPECT_EQ(m()->state.restartRequestByte, 42);
    EXPECT_EQ(m()->state.restartSelection[0], 7);
    EXPECT_EQ(m()->state.restartSelection[1], 8);
}

TEST_F(ManagerEvents, RestartRequestsArePostedOnceWhileOneIsOutstanding)
{
    gameEventKindRequest restart;
    gameEventBuildRestartRequest(&restart, 1, 3);
    EXPECT_EQ(restart.tag, 3u);
    EXPECT_EQ(restart.type, 10u);
    gameEventPostKind(restart);
    gameEventPostKind(restart);
    drain();
    // The first posted a type-11 request (drained in the same pass, kind 3:
    // sub-phase 18); the second found restartPending set and posted nothing.
    EXPECT_EQ(m()->restartPending, 1);
    EXPECT_EQ(m()->subPhase, 18);
    EXPECT_EQ(m()->eventQueue->pending(), 0u);
    // Type 6 clears both outstanding marks.
    gameEventRequest stop;
    gameEventBuildHeader(&stop, 1, 6);
    m()->judgePending = 1;
    zqEventPostCopy(stop);
    drain();
    EXPECT_EQ(m()->restartPending, 0);
    EXPECT_EQ(m()->judgePending, 0);
    EXPECT_EQ(m()->state.clock.stopFlag, 1);
}

TEST_F(ManagerEvents, JudgementsAreGatedByTheOutstandingJudgement)
{
    gameEventJudgeRequest judge;
    gameEventBuildHeader(&judge, 1, 19);
    judge.subKind = 0;
    gameEventPost(judge);
    drain();  // type 4 posted and handled in the same drain, its stoppage request too
    EXPECT_EQ(m()->eventQueue->pending(), 0u);
    EXPECT_EQ(m()->state.status.byte(game::MatchStatus::kStoppageActive), 1) << "the end of the period was entered";
    EXPECT_EQ(m()->state.status.byte(game::MatchStatus::kStoppageReason), 1);
    EXPECT_EQ(m()->judgePending, 0) << "entering the stoppage ends the outstanding judgement";

    // While one is outstanding a further judgement is consumed without effect.
    m()->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
    m()->judgePending = 1;
    gameEventPost(judge);
    drain();
    EXPECT_EQ(m()->judgePending, 1);
    EXPECT_EQ(m()->eventQueue->pending(), 0u);
    EXPECT_EQ(m()->state.status.byte(game::MatchStatus::kStoppageActive), 0) << "nothing was judged";

    // So is one during a stoppage.
    m()->judgePending = 0;
    m()->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
    gameEventPost(judge);
    drain();
    EXPECT_EQ(m()->judgePending, 0);
}

TEST_F(ManagerEvents, UnknownTypesAndWrongCodesNeverBlockTheQueue)
{
    gameEventRequest five;
    gameEventBuildHeader(&five, 1, 5);
    zqEventPostCopy(five);
    gameEventRequest big;
    gameEventBuildHeader(&big, 1, 99);
    zqEventPostCopy(big);
    gameEventRequest seven;
    gameEventBuildHeader(&seven, 1, 7);
    zqEventPostCopy(seven);
    drain();
    EXPECT_EQ(m()->eventQueue->pending(), 0u);
    EXPECT_EQ(m()->phase, 3) << "the request behind them ran";
    EXPECT_EQ(m()->subPhase, 5);

    gameEventRequest notARequest;
    notARequest.code = gameMsg::kNotify;
    zqEventPostCopy(notARequest);
    EXPECT_EQ(m()->eventQueue->pending(), 0u) << "a record that is no request is not posted";

    // A request whose payload is not the one its type reads is consumed.
    gameEventRequest bare;
    gameEventBuildHeader(&bare, 1, 15);
    zqEventPostCopy(bare);
    drain();
    EXPECT_EQ(m()->eventQueue->pending(), 0u);
}

TEST_F(ManagerEvents, BuildersFillTheHeader)
{
    m()->playTimeMs = 4321;
    gameEventPlaceBlock b;
    b.pos[0] = 1.5f;
    gameEventPlaceRequest r;
    r.handled = 1;
    gameEventBuildPlace(&r, 3, b);
    EXPECT_EQ(r.code, gameMsg::kEventRequest);
    EXPECT_EQ(r.param, 0u);
    EXPECT_EQ(r.force, 0);
    EXPECT_EQ(r.origin, 3);
    EXPECT_EQ(r.handled, 0);
    EXPECT_EQ(r.size, 0u);
    EXPECT_EQ(r.postTimeMs, 4321u);
    EXPECT_EQ(r.type, 2u);
    EXPECT_EQ(r.tag, 0u);
    EXPECT_EQ(r.block.pos[0], 1.5f);
    EXPECT_EQ(r.wireSize(), 60u);
    gameEventPostPlace(r);
    EXPECT_EQ(m()->eventQueue->front()->size, 60u);
}

// ------------------------------------------------------------ listeners

class Listener : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr && msg->code == gameMsg::kNotify)
            kinds.push_back(static_cast<gameEventNotify*>(msg)->kind);
        return true;
    }
    std::vector<std::uint32_t> kinds;
};

// Posts a notification from inside the delivery of another.
class Reposter : public Listener {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        Listener::handleMessage(msg);
        if (!kinds.empty() && kinds.size() == 1) {
            gameEventNotify n;
            n.kind = 77;
            gameMsgPostCopy24(n);
        }
        return true;
    }
};

TEST(GameListeners, RegisteredObjectsReceiveNotificationsOncePerPost)
{
    sysActor root;
    EXPECT_EQ(gameListenerRegistry::create(nullptr), nullptr);
    gameListenerRegistry* reg = gameListenerRegistry::create(&root);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(gameListenerRegistry::create(&root), reg);

    Listener a;
    Reposter b;
    gameListenerAdd(reg, &a);
    gameListenerAdd(reg, &a);
    gameListenerAdd(reg, &b);
    gameListenerAdd(reg, nullptr);
    EXPECT_EQ(reg->listeners.size(), 2u);
    Listener absent;
    gameListenerRemove(reg, &absent);
    EXPECT_EQ(reg->listeners.size(), 2u);

    gameEventNotify n;
    n.kind = 8;
    gameMsgPostCopy32(n);
    gameEventNotify wrong;
    wrong.code = gameMsg::kFrameTick;
    gameMsgPostCopy36(wrong);  // not a notification: ignored
    ASSERT_EQ(reg->queue.size(), 1u);
    EXPECT_EQ(reg->queue.front().size, 32u);

    reg->update();
    // What b posted during the delivery reaches everyone in the same update,
    // behind the one already waiting, and is freed with it.
    EXPECT_EQ(a.kinds, (std::vector<std::uint32_t>{8, 77}));
    EXPECT_EQ(b.kinds, (std::vector<std::uint32_t>{8, 77}));
    EXPECT_TRUE(reg->queue.empty());
    reg->update();
    EXPECT_EQ(a.kinds.size(), 2u);

    gameListenerRemove(reg, &a);
    gameMsgPostCopy20(n);
    reg->update();
    EXPECT_EQ(a.kinds.size(), 2u) << "a removed listener hears nothing";

    // A match manager registers itself while the registry exists.
    {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        EXPECT_EQ(reg->listeners.back(), match.manager);
        match.end();
        EXPECT_NE(reg->listeners.back(), static_cast<zqNode*>(nullptr));
        for (zqNode* l : reg->listeners)
            EXPECT_NE(l, nullptr);
    }
    EXPECT_EQ(reg->listeners.size(), 1u);

    EXPECT_TRUE(reg->canEnd());
    EXPECT_EQ(gameListenerRegistry::instance(), nullptr);
    sysActor::killChildren(&root);
}

}  // namespace
