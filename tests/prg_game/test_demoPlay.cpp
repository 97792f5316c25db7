// The demo manager plays its queue: one step of the current kind a frame,
// the next kind once it has finished, the starters' active bytes restored
// after each kind and the end of the phase after the last.
#include "prg_game/gameTestSupport.h"

#include "prg/game/gameHelpers.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

// A child of the demo manager that notes the messages reaching it.
class Listener : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr)
            seen.push_back({msg->code, msg->param});
        return true;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
};

class DemoPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        d = static_cast<demoManager*>(match.manager);
        gameSetTopState(d, 2);
        gameSetPhase(d, 5);
    }
    void start(std::uint32_t w1, std::uint32_t w2)
    {
        d->state.events.mask[0] = w1;
        d->state.events.mask[1] = w2;
        d->subPhase = 0;
        EXPECT_FALSE(d->mayJudge());
        ASSERT_EQ(d->subPhase, 1);
    }
    gametest::Match match;
    demoManager* d = nullptr;
};

}  // namespace

TEST_F(DemoPlay, AnEmptyQueueEndsThePhaseAtOnce)
{
    start(0, 0);
    EXPECT_EQ(d->currentKind, 19);
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->subPhase, 2);
    EXPECT_TRUE(d->mayJudge());
    EXPECT_EQ(d->cursorRefresh, 0);
}

TEST_F(DemoPlay, KindSixteenFinishesAtOnceAndLeavesTheCursorsAlone)
{
    start(1u << 7, 1u << 12);  // kinds 16 and 16
    d->phaseWork[0] = 5;
    d->phaseWork[1] = 6;
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->queuePosition, 1);
    EXPECT_EQ(d->currentKind, 16);
    EXPECT_EQ(d->subPhase, 1) << "the next kind starts on the next frame";
    EXPECT_EQ(d->phaseWork[0], 0);
    EXPECT_EQ(d->phaseWork[1], 0);
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->queuePosition, 2);
    EXPECT_EQ(d->currentKind, 19);
    EXPECT_EQ(d->subPhase, 2);
    EXPECT_EQ(d->cursorRefresh, 0);
}

TEST_F(DemoPlay, ChildKindsAreStartedByMessageUntilTheyFinish)
{
    // The listener stands in for the substitution task: the real one goes.
    if (d->substitutionTask != nullptr)
        sysActor::killTree(d->substitutionTask, true);
    auto* child = new Listener();
    sysActor::attachTo(d, child);
    d->substitutionTask = child;
    start(0, 1u << 0);  // kind 14, the substitution
    ASSERT_EQ(d->currentKind, 14);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(d->mayJudge());
    std::size_t started = 0;
    for (const auto& s : child->seen)
        if (s.first == 0x06030005) {
            EXPECT_EQ(s.second, 1);
            ++started;
        }
    EXPECT_EQ(started, 3u);
    EXPECT_EQ(d->subPhase, 1);

    // The starters' active bytes come back when the kind has finished.
    game::TeamPlayer* p = game::gameTeamLineupTeamPlayerAt(d->teams[1], 4);
    ASSERT_NE(p, nullptr);
    d->savedActive[11 + 4] = 1;
    p->st.active = 0;
    if (p->anime != nullptr)
        p->anime->state.active = 0;
    d->kindFinished = 1;
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(p->st.active, 1);
    if (p->anime != nullptr) {
        EXPECT_EQ(p->anime->state.active, 1);
    }
    EXPECT_EQ(d->kindFinished, 0);
    EXPECT_EQ(d->subPhase, 2);
    EXPECT_EQ(d->currentKind, 19);
    EXPECT_EQ(d->cursorRefresh, 1);
}

// Without the child actor that plays it, a kind played by a child ends on
// its first step, as the kinds the manager plays itself do; the child of
// another kind does not take it.
TEST_F(DemoPlay, AChildKindWithoutItsChildEndsAtOnce)
{
    struct Case {
        std::uint32_t w1, w2;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {1u << 11, 0, 1},   // a foul: the referee's incident scene
        {1u << 24, 0, 10},  // an injury
        {1u << 30, 0, 11},
        {1u << 28, 0, 12},
        {0, 1u << 0, 14},   // a substitution
    };
    for (const Case& c : cases) {
        auto* other = new Listener();
        sysActor::attachTo(d, other);
        d->kind1Player = c.kind == 1 ? nullptr : other;
        d->kind9to12Sequencer = (c.kind >= 9 && c.kind <= 12) ? nullptr : other;
        d->substitutionTask = c.kind == 14 ? nullptr : other;
        start(c.w1, c.w2);
        ASSERT_EQ(d->currentKind, c.kind);
        EXPECT_FALSE(d->mayJudge());
        EXPECT_EQ(d->subPhase, 2) << "kind " << int(c.kind);
        EXPECT_TRUE(d->mayJudge()) << "kind " << int(c.kind);
        for (const auto& seen : other->seen)
            EXPECT_TRUE(seen.first != 0x06040005 && seen.first != 0x06050004 && seen.first != 0x06030005)
                << "kind " << int(c.kind) << " was sent to another kind's child";
        d->kind1Player = d->kind9to12Sequencer = d->substitutionTask = nullptr;
    }
    // A foul with an injury follow-up: kinds 1 and 9 both end, one a frame.
    start((1u << 11) | (1u << 20), 0);
    ASSERT_EQ(d->currentKind, 1);
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->currentKind, 9);
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->subPhase, 2);
}

TEST_F(DemoPlay, AKindInTheLastSlotHasNoMarkOfItsOwn)
{
    d->queueReset();
    for (int i = 0; i < 19; ++i)
        d->queuePush(16);
    d->queuePosition = 17;
    d->currentKind = 16;
    d->subPhase = 1;
    std::memset(d->marks, 6, sizeof d->marks);
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->queuePosition, 18);
    EXPECT_EQ(d->currentKind, 16);
    EXPECT_EQ(d->currentMark, 2);
    // With all 19 slots filled, playing stops after slot 18.
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->queuePosition, 19);
    EXPECT_EQ(d->subPhase, 2);
}

// A kind is marked for a replay only when its replay type names one: type
// 13 (the value a note leaves by default) asks for nothing afterwards.
TEST_F(DemoPlay, OnlyAKindWhoseReplayTypeNamesAReplayIsMarkedForOne)
{
    struct Case {
        std::uint8_t replayType;
        std::uint8_t mark;
    };
    // The goal (kind 0, incident type 0) and the restart scene of kind 2
    // (incident type 2) sit in categories 0 and 1.
    for (const Case c : {Case{0, 6}, Case{5, 6}, Case{12, 6}, Case{13, 2}, Case{14, 2}}) {
        d->queueReset();
        d->state.events.values1[game::gameEventCategory(0)] = c.replayType;
        d->state.events.values1[game::gameEventCategory(2)] = 13;
        start((1u << 0) | (1u << 2), 0);
        ASSERT_EQ(d->queue[0], 2);
        ASSERT_EQ(d->queue[1], 0);
        EXPECT_EQ(d->marks[0], 2) << "replay type 13 on the restart scene";
        EXPECT_EQ(d->marks[1], c.mark) << "replay type " << int(c.replayType) << " on the goal";
        std::uint8_t type = 0;
        EXPECT_EQ(d->replayLookUp(0, &type, nullptr) != 0, c.mark == 6);
        EXPECT_EQ(type, c.replayType);
    }
}

// Replay types 9, 10 and 11 replay a stored clip: the kind asks for it (form
// 2) only when the highlight store holds a clip record at the replay index
// whose ring still holds a replay; otherwise the kind asks for nothing.
TEST_F(DemoPlay, AStoredClipIsAskedForOnlyWhenTheHighlightStoreHoldsIt)
{
    game::HighlightDataManager* store = game::gameHighlightStore(d);
    ASSERT_NE(store, nullptr);
    datmanReplayDataManager* rings = datmanReplayManager();
    ASSERT_NE(rings, nullptr);
    // Ring 0 holds recorded frames; ring 5 holds none.
    for (int i = 0; i < 4; ++i)
        game::gameReplayRecordFrame(d, &rings->rings[0]);
    ASSERT_TRUE(datmanReplayIsValid(&rings->rings[0]));
    ASSERT_FALSE(datmanReplayIsValid(&rings->rings[5]));
    struct Case {
        std::uint8_t type, index;
        std::int32_t kind, clip;  // the candidate at the index
        std::int32_t form;
    };
    const Case cases[] = {
        {10, 2, 1, 0, 2},   {9, 2, 2, 0, 2},     {11, 5, 1, 0, 2},
        {10, 2, 0, 0, 0},   // an empty candidate
        {10, 2, 1, 5, 0},   // its ring holds no replay
        {10, 2, 1, 21, 0},  // it names no clip
        {10, 2, 1, -1, 0},  // a damaged clip number
        {10, 6, 1, 0, 0},   // an index past the store
        {8, 2, 0, 0, 1},    // other types ask for the live replay
    };
    for (const Case& c : cases) {
        for (game::HighlightCandidate& k : store->candidates)
            k = game::HighlightCandidate{};
        if (c.index < game::kHighlightEntries) {
            store->candidates[c.index].kind = c.kind;
            store->candidates[c.index].entry.mainClip = c.clip;
        }
        d->state.events.values1[game::gameEventCategory(0)] = c.type;
        d->state.events.values2[game::gameEventCategory(0)] = c.index;
        d->state.events.mask[0] = 1u;
        std::uint8_t type = 0, index = 0;
        EXPECT_EQ(d->replayLookUp(0, &type, &index), c.form)
            << "type " << int(c.type) << " index " << int(c.index) << " kind " << c.kind << " clip " << c.clip;
        EXPECT_EQ(index, c.index);
    }
}
