// The match situation hooks and the situation observer over a scripted view,
// and what the observer reads of a real match's state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/records/gameSituationHooks.h"
#include "prg/game/restart/gameShootout.h"

namespace {

struct Seen {
    std::intptr_t message;
    const void* record;
};
std::vector<Seen>& seen()
{
    static std::vector<Seen> s;
    return s;
}
void recordHook(std::intptr_t m, const void* r) { seen().push_back({m, r}); }

struct Scene {
    std::uint8_t state = 0, restartKind = 7, specialMode = 0, phase = 0, phaseFlag = 0, shootOut = 255;
    std::uint32_t ai = 0;
    std::uint8_t entry[56] = {};
    bool entryValid = false;
    std::uint8_t player = 255;
    std::uint32_t pair[2] = {0, 0};
    std::uint8_t eventType = 0, eventFlag = 0;
    bool involved = false;
};
Scene& scene()
{
    static Scene s;
    return s;
}

const gameSituationObserveView kView = {
    [] { return scene().state; },
    [] { return scene().restartKind; },
    [] { return scene().ai; },
    []() -> const std::uint8_t* { return scene().entryValid ? scene().entry : nullptr; },
    [] { return scene().player; },
    [] { return scene().specialMode; },
    [] { return scene().phase; },
    [] { return scene().phaseFlag; },
    [] { return scene().shootOut; },
    [](std::uint32_t out[2]) {
        out[0] = scene().pair[0];
        out[1] = scene().pair[1];
    },
    [](float out[3]) { out[0] = 1.0f, out[1] = 2.0f, out[2] = 3.0f; },
    [] { return scene().eventType; },
    [] { return scene().eventFlag; },
    [] { return scene().involved; },
    [](std::uint8_t state) -> std::intptr_t { return 1000 + state; },
    [](const std::uint8_t*) -> std::intptr_t { return 2000; },
    [](const std::uint8_t* view, std::intptr_t* out) {
        int n = 0;
        for (int i = 0; i < 48; ++i)
            if (view[i] != 0)
                out[n++] = 3000 + i;
        return n;
    },
    [](const std::uint8_t*, bool scored) -> std::intptr_t { return scored ? 4001 : 4000; },
};

struct Hooks : ::testing::Test {
    gameHookNode node;
    void SetUp() override
    {
        scene() = Scene{};
        seen().clear();
        hookInit();
        gameSituationObserverState() = gameSituationObserver{};
        gameSituationObserveSetView(&kView);
    }
    void TearDown() override
    {
        hookInit();
        gameSituationObserveSetView(nullptr);
    }
};

TEST_F(Hooks, DefaultValueListOnlyStoresTheWord)
{
    const std::uint32_t before[5] = {7, 0x00332211, 9, 10, 11};
    matchSituationStore(before);
    const std::uint32_t record[2] = {0x00AABBCC, 5};
    hookValueCall(3, record);
    std::uint32_t after[5];
    matchSituationLoad(after);
    EXPECT_EQ(after[0], 7u);
    EXPECT_EQ(after[1], 0x00AABBCCu);
    EXPECT_EQ(after[4], 11u);
    EXPECT_EQ(matchSituationByte(0), 0xCC);
    EXPECT_EQ(matchSituationByte(2), 0xAA);
    EXPECT_EQ(matchSituationWord0(), 7u);
}

TEST_F(Hooks, ANullHookGetsTheEmptyHookAndAddAnswersThePreviousHead)
{
    gameHookNode* old = hookEventHead();
    EXPECT_EQ(hookEventAdd(&node, nullptr), old);
    EXPECT_NE(node.hook, nullptr);
    EXPECT_EQ(hookEventHead(), &node);
    hookEventCall(5, nullptr);  // the empty hooks do nothing
    EXPECT_EQ(hookEventAdd(nullptr, recordHook), &node);
    hookInit();
    EXPECT_EQ(hookEventHead(), old);
}

TEST_F(Hooks, FlagView)
{
    scene().pair[0] = 0x80000001u;
    scene().pair[1] = 0x00018200u;  // bits 9 and 15 kept, 16 beyond the view
    std::uint8_t v[48];
    matchFlagsToBytes(v);
    for (int i = 0; i < 48; ++i) {
        const bool on = i == 0 || i == 31 || i == 41 || i == 47;
        EXPECT_EQ(v[i], on ? 1 : 0) << i;
    }
}

TEST_F(Hooks, SituationCode)
{
    struct Case {
        std::uint8_t type, flag;
        bool involved;
        std::uint8_t code;
    };
    const Case cases[] = {{1, 0, false, 8}, {2, 1, false, 5}, {2, 0, true, 7}, {2, 0, false, 6},
                          {3, 0, false, 4}, {5, 0, false, 1}, {4, 0, false, 0}, {0, 0, false, 0}};
    for (const Case& c : cases) {
        scene().eventType = c.type;
        scene().eventFlag = c.flag;
        scene().involved = c.involved;
        EXPECT_EQ(matchSituationCode(), c.code) << int(c.type);
    }
}

TEST_F(Hooks, TheCopyWinsOverTheClear)
{
    scene().entryValid = true;
    scene().entry[0] = 0x5A;
    scene().player = (3 << 3) | 1;
    scene().ai = 1 | 4;
    matchSituationObserve();
    EXPECT_EQ(gameSituationObserverState().sideRecords[1][0], 0x5A);
    scene().ai = 4;
    matchSituationObserve();
    EXPECT_EQ(gameSituationObserverState().sideRecords[1][0], 0);
    // A player of kind 0 goes to record 0.
    scene().ai = 1;
    scene().player = 3 << 3;
    matchSituationObserve();
    EXPECT_EQ(gameSituationObserverState().sideRecords[0][0], 0x5A);
}

TEST_F(Hooks, ObserverHandsItsMessagesToTheHooks)
{
    hookEventAdd(&node, recordHook);
    // A change of the watched state byte: its event, and pending waits for
    // the special mode.
    scene().state = 3;
    matchSituationObserve();
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].message, 1003);
    EXPECT_EQ(gameSituationObserverState().pending, 1);
    seen().clear();
    // Special mode 1 in phase 4 with flags 2 and 41: phase message, one
    // flag event per flag (with the scratch block), then code 9 and the ball.
    scene().specialMode = 1;
    scene().phase = 4;
    scene().pair[0] = 0x4;
    scene().pair[1] = 1u << 9;
    matchSituationObserve();
    ASSERT_EQ(seen().size(), 4u);
    EXPECT_EQ(seen()[0].message, 2000);
    EXPECT_EQ(seen()[1].message, 3002);
    EXPECT_EQ(seen()[1].record, gameSituationObserverState().scratch);
    EXPECT_EQ(seen()[2].message, 3041);
    EXPECT_EQ(seen()[3].message, 9);
    EXPECT_EQ(static_cast<const float*>(seen()[3].record)[2], 3.0f);
    EXPECT_EQ(gameSituationObserverState().pending, 0);
    // Phase 5 without its flag byte keeps the pending byte.
    seen().clear();
    scene().state = 4;
    scene().phase = 5;
    matchSituationObserve();
    EXPECT_EQ(gameSituationObserverState().pending, 1);
    EXPECT_EQ(seen().size(), 1u);
}

TEST_F(Hooks, ShootOutKicks)
{
    hookEventAdd(&node, recordHook);
    scene().restartKind = 8;
    scene().state = 0;
    scene().shootOut = 1;
    matchSituationObserve();
    matchSituationObserve();  // unchanged: nothing more
    scene().shootOut = 0;
    matchSituationObserve();
    scene().shootOut = 255;
    matchSituationObserve();
    std::vector<std::intptr_t> m;
    for (const Seen& s : seen())
        m.push_back(s.message);
    // One message per change of the byte; none for 255.
    EXPECT_EQ(m, (std::vector<std::intptr_t>{4001, 4000}));
}

// ---- the match's own bytes: the special mode's phase and the shoot-out
// kick's result, read by the default view.

TEST(SituationMatchReads, WithoutAMatchThePhaseIsNoneAndNoKickIsJudged)
{
    ASSERT_EQ(game::gameMatch(), nullptr);
    const gameSituationObserveView& v = gameSituationObserveDefault();
    EXPECT_EQ(v.specialPhase(), 0);
    EXPECT_EQ(v.shootOutByte(), 255);
}

struct MatchReads : ::testing::Test {
    gametest::Match match;
    gameHookNode node;
    gameSituationObserveView view{};
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        seen().clear();
        hookInit();
        gameSituationObserverState() = gameSituationObserver{};
        // The match's own reads; what the match does not keep is scripted.
        view = gameSituationObserveDefault();
        view.watchedState = [] { return scene().state; };
        view.phaseFlag = [] { return scene().phaseFlag; };
        view.buildStateEvent = kView.buildStateEvent;
        view.buildPhaseMessage = kView.buildPhaseMessage;
        view.buildFlagEvents = kView.buildFlagEvents;
        view.buildShootOut = kView.buildShootOut;
        scene() = Scene{};
        gameSituationObserveSetView(&view);
    }
    void TearDown() override
    {
        hookInit();
        gameSituationObserveSetView(nullptr);
        match.end();
    }
    game::MatchState& state() { return match.manager->state; }
    std::vector<std::intptr_t> messages() const
    {
        std::vector<std::intptr_t> m;
        for (const Seen& s : seen())
            m.push_back(s.message);
        return m;
    }
};

TEST_F(MatchReads, ThePhaseAndTheKickResultAreTheMatchBytes)
{
    struct Case {
        std::uint8_t subState, result;
    };
    // A waiting kick (255), a goal (1), a miss (0), and a result byte other
    // than 0 and 1, which counts as not scored but is still read as it is.
    const Case cases[] = {{4, 255}, {5, 1}, {0, 0}, {2, 7}};
    const gameSituationObserveView& v = gameSituationObserveDefault();
    for (const Case& c : cases) {
        state().restart.specialSubState = c.subState;
        state().shootout[game::ShootoutState::kResult] = c.result;
        EXPECT_EQ(v.specialPhase(), c.subState);
        EXPECT_EQ(v.shootOutByte(), c.result);
    }
}

TEST_F(MatchReads, EachJudgedShootOutKickIsToldOnce)
{
    hookEventAdd(&node, recordHook);
    state().restartKind = 8;
    std::uint8_t& result = state().shootout[game::ShootoutState::kResult];
    // The first kick waits, is scored and stays so for a few frames; the
    // second waits and is missed.
    for (const std::uint8_t r : {255, 255, 1, 1, 1, 255, 0, 0}) {
        result = r;
        matchSituationObserve();
    }
    EXPECT_EQ(messages(), (std::vector<std::intptr_t>{4001, 4000}));
    // Outside the shoot-out the byte is not watched.
    seen().clear();
    state().restartKind = 1;
    result = 1;
    matchSituationObserve();
    EXPECT_TRUE(seen().empty());
}

TEST_F(MatchReads, TheSpecialModesPhaseDecidesWhenThePendingEventsGo)
{
    hookEventAdd(&node, recordHook);
    state().specialMode = 1;
    state().events.mask[0] = 1u << 3;
    // Phase 5 without its flag: the state change waits.
    state().restart.specialSubState = 5;
    scene().state = 2;
    matchSituationObserve();
    EXPECT_EQ(messages(), (std::vector<std::intptr_t>{1002}));
    EXPECT_EQ(gameSituationObserverState().pending, 1);
    // Phase 4: the phase message first, then the flag event.
    seen().clear();
    state().restart.specialSubState = 4;
    matchSituationObserve();
    EXPECT_EQ(messages(), (std::vector<std::intptr_t>{2000, 3003}));
    EXPECT_EQ(gameSituationObserverState().pending, 0);
    // Phase 3 after another change: the flag event without the phase
    // message.
    seen().clear();
    state().restart.specialSubState = 3;
    scene().state = 6;
    matchSituationObserve();
    EXPECT_EQ(messages(), (std::vector<std::intptr_t>{1006, 3003}));
}

}  // namespace
