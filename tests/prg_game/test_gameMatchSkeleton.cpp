// A match is built under a stand-in screen, run headless through its run
// states and top states at 60 and 30 frames a second, and ended; a second
// match in the same process starts from the reset state.
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoPlayer.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"

using gametest::Match;

namespace {

// The parameter is the frame rate in frames per second.
class MatchSkeleton : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { gametest::setFrameRate(GetParam()); }
    // The rate outlives a single test, so it goes back to 60 for tests that do not set their own.
    void TearDown() override { gametest::setFrameRate(60); }
};

// Checks a match that is built but not yet set up, so the run state must still be 0. A failed
// ASSERT returns from this helper only; the calling test goes on.
void expectBuilt(const game::Manager* m, int fps)
{
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(game::Manager::current(), m);
    EXPECT_EQ(demoManager::instance(), m);
    EXPECT_EQ(m->runState, 0u);
    for (int side = 0; side < 2; ++side) {
        ASSERT_NE(m->teams[side], nullptr);
        EXPECT_EQ(m->teams[side]->side, side);
        // The whole squad of each side is made, not only the line-up. A player's id is made from
        // his side and squad index, and the two sides attack in opposite directions, 1 and -1.
        for (int i = 0; i < kGameSquadSize; ++i) {
            const game::TeamPlayer* p = m->teams[side]->players[i];
            ASSERT_NE(p, nullptr);
            EXPECT_NE(dynamic_cast<const game::DemoPlayer*>(p), nullptr) << "every match player is a cut-scene player";
            EXPECT_EQ(p->st.playerId, gameMakeActorId(static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(i)));
            EXPECT_EQ(p->st.attackDir, side == 0 ? 1 : -1);
        }
        EXPECT_NE(m->teams[side]->headCoach, nullptr);
        EXPECT_NE(m->teamWork[side], nullptr);
        EXPECT_NE(m->goals[side], nullptr);
    }
    ASSERT_NE(m->referees, nullptr);
    EXPECT_NE(m->referees->referee, nullptr);
    EXPECT_NE(m->referees->linesmen[0], nullptr);
    EXPECT_NE(m->referees->linesmen[1], nullptr);
    EXPECT_NE(m->referees->fourthOfficial, nullptr);
    EXPECT_EQ(m->referees->officialsState[0], 2);
    EXPECT_NE(m->ball, nullptr);
    EXPECT_NE(m->eventQueue, nullptr);
    EXPECT_NE(m->cursors, nullptr);
    EXPECT_NE(m->randomSwitch, nullptr);
    EXPECT_NE(m->ticker, nullptr);
    // The match clock at the environment's rate.
    EXPECT_EQ(m->state.clock.fps, fps);
    EXPECT_EQ(m->state.clock.fpsCopy, fps);
    // The factor scales a frame to sixtieths of a second: 60 / 60 = 1 at 60 frames a second, 60 /
    // 30 = 2 at 30.
    EXPECT_FLOAT_EQ(m->state.clock.frameFactor, 60.0f / static_cast<float>(fps));
    if (fps == 60) {
        // At 60 the table gives each count back unchanged, for 0 to 32.
        for (int n = 0; n <= 32; ++n)
            EXPECT_EQ(m->state.clock.framesTable[n], n);
    } else {
        // At 30 a count is halved and rounded up: 1 gives 1, 3 gives 2 and 32 gives 16, so a count
        // of 1 does not shrink to 0.
        EXPECT_EQ(m->state.clock.framesTable[1], 1);
        EXPECT_EQ(m->state.clock.framesTable[3], 2);
        EXPECT_EQ(m->state.clock.framesTable[32], 16);
    }
    EXPECT_EQ(m->state.clock.gameEndOfPeriodAnswer[0], -1);
    EXPECT_EQ(m->state.clock.gameEndOfPeriodAnswer[1], -1);
    // The records registered with both recorders under their slots.
    ASSERT_NE(m->retryLink, nullptr);
    // The capacity follows the rate: 3 * 60 + 600 = 780 frames at 60, 3 * 30 + 600 = 690 at 30.
    EXPECT_EQ(m->retryLink->capacityFrames, 3u * static_cast<std::uint32_t>(fps) + 600u);
    for (gameRetryRecorder* r : m->retryLink->recorders) {
        ASSERT_NE(r, nullptr);
        // The slots are compared by address: each recorder must point at this manager's own
        // records, and the slot number decides which record is found there.
        EXPECT_EQ(r->slots[2], m->managerRecord);
        EXPECT_EQ(r->slots[6], &m->stateRecord);
        EXPECT_EQ(r->slots[7], &m->state.clock);
        EXPECT_EQ(r->slots[8], &m->state.status);
        EXPECT_EQ(r->slots[10], m->randomSwitch);
    }
    // The match status start values.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m->state.status.byte(static_cast<std::uint32_t>(i)), 70);
    EXPECT_EQ(m->state.status.byte(288), 1);
    EXPECT_EQ(m->state.status.byte(1560), 255);
    EXPECT_EQ(m->state.status.settings.matchLength, 10);
    EXPECT_EQ(m->state.selectionCurrent[0], gameNoneId);
}

// One match is carried through all the stages, so their order matters: the run state goes from 0
// to 1 with the set-up message, to 3 with the first accepted frame and back to 0 with the end
// flag. Later stages rely on the top state and step count left by earlier ones.
TEST_P(MatchSkeleton, BuildsRunsThroughTheStatesAndEnds)
{
    const int fps = GetParam();
    Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    expectBuilt(m, fps);

    // The set-up message starts a run and builds the actor table.
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    setUp.force = 1;
    zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    EXPECT_EQ(m->runState, 1u);
    EXPECT_GE(match.screen->count(gameMsg::kActorTableBuilt), 1);
    ASSERT_NE(m->getPlayerRef(0), nullptr);
    // Number 0 is the referee's body; 1 to 11 are side 0 and 12 to 22 side 1.
    EXPECT_EQ(m->getPlayerRef(0), m->referees->referee->body);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = m->getPlayerRef(slot);
        ASSERT_NE(p, nullptr) << slot;
        EXPECT_EQ(p->st.slot, slot);
        EXPECT_EQ(p->st.side, slot <= 11 ? 0 : 1);
        // The lookup takes a pointer, so it gets a local copy of the id. Its answer must lead back
        // to the same number, which ties ids and table together.
        std::uint8_t id = p->st.playerId;
        EXPECT_EQ(gamePlayerNumberOfId(&id), slot);
    }
    EXPECT_EQ(m->getPlayerRef(23), nullptr) << "numbers outside the table answer nothing";

    // A start query the screen refuses keeps the run waiting.
    match.screen->answer = 0;
    // With the answer 0 the frame must change nothing: the run state stays 1 and no step is
    // counted.
    match.frame();
    EXPECT_EQ(m->runState, 1u);
    EXPECT_EQ(m->state.clock.stepCount, 0u);
    // The screen has to accept again before the next frame, or the run would go on waiting in
    // state 1.
    match.screen->answer = 1;

    // First frame: started, opening transition, then running; one step runs
    // the match start (top state 0) and goes on to the pre-match state 1.
    match.frame();
    // A single frame passes from run state 1 to 3 and still makes one match step.
    EXPECT_EQ(m->runState, 3u);
    EXPECT_GE(match.screen->count(gameMsg::kStarted), 1);
    EXPECT_EQ(m->topState, 1);
    EXPECT_EQ(m->state.clock.stepCount, 1u);
    EXPECT_EQ(m->state.clock.stepsThisFrame, 1);
    EXPECT_EQ(match.screen->count(gameMsg::kMatchInfo), 1);
    EXPECT_EQ(match.screen->lastInfo.markers[5].index, 255);
    EXPECT_FLOAT_EQ(match.screen->lastInfo.ball[1], m->ball->pos[1]);

    // One to four match steps a frame.
    struct Case {
        std::uint8_t doubleStep;
        std::uint32_t extraStepMode;
        std::uint8_t topState;
        int steps;
    };
    // Each switch doubles the steps, but extraStepMode counts in top state 2 only. With both on
    // that gives 2 * 2 = 4 steps there, while extraStepMode alone in top state 1 gives 1.
    const Case cases[] = {
        {0, 0, 1, 1}, {1, 0, 1, 2}, {0, 1, 1, 1},  // the extra step waits for top state 2
        {0, 1, 2, 2}, {1, 1, 2, 4}, {0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        // The state is set only where it differs, which happens once, at the fourth case; the
        // cases are grouped by top state for this.
        if (m->topState != c.topState)
            gameSetTopState(m, c.topState);  // where the pre-match step would end
        m->state.clock.doubleStep = c.doubleStep;
        m->state.status.settings.extraStepMode = c.extraStepMode;
        // The counter runs on through all the cases, so each one is judged by the difference its
        // own frame makes.
        const std::uint32_t before = m->state.clock.stepCount;
        match.frame();
        EXPECT_EQ(m->state.clock.stepCount - before, static_cast<std::uint32_t>(c.steps))
            << int(c.doubleStep) << " " << c.extraStepMode << " " << int(c.topState);
        EXPECT_EQ(m->state.clock.stepsThisFrame, c.steps);
        EXPECT_EQ(m->state.clock.stepCount2, m->state.clock.stepCount);
    }
    m->state.clock.doubleStep = 0;
    m->state.status.settings.extraStepMode = 0;

    // Top state 2, open play: the phase step keeps its step phase.
    ASSERT_EQ(m->topState, 2);
    EXPECT_EQ(m->phase, 0);
    // With one step a frame, eight frames take the step phase twice through its four values, so
    // the wrap from 3 to 0 is covered.
    for (int i = 0; i < 8; ++i) {
        match.frame();
        EXPECT_EQ(m->state.clock.stepPhase, m->state.clock.stepCount & 3u);
    }
    EXPECT_EQ(m->runState, 3u);

    // Other top states only drain the event queue.
    gameSetTopState(m, 3);
    gameEventKindRequest r;
    gameEventBuildHeader(&r, m->localPeer, 11);
    r.kind = 3;
    gameEventPostKind(r);
    // Seeing the request pending first shows that the frame below is what empties the queue.
    EXPECT_EQ(m->eventQueue->pending(), 1u);
    match.frame();
    EXPECT_EQ(m->eventQueue->pending(), 0u);
    EXPECT_EQ(m->subPhase, 18);
    // Open play is restored so that the run is ended from top state 2.
    gameSetTopState(m, 2);

    // The end flag ends the run: state 0 and message 7 to the screen.
    m->state.clock.endFlag = 1;
    match.frame();
    EXPECT_EQ(m->runState, 0u);
    EXPECT_EQ(match.screen->count(gameMsg::kRunEnded), 1);
    // The count is taken after the ending frame, so only steps made by the next frame would show.
    const std::uint32_t steps = m->state.clock.stepCount;
    match.frame();
    EXPECT_EQ(m->state.clock.stepCount, steps) << "an ended run does not step";

    match.end();
    // Ending the match must clear every way of reaching it, and a draw without a match answers 0
    // instead of failing.
    EXPECT_EQ(game::Manager::current(), nullptr);
    EXPECT_EQ(game::gameMatch(), nullptr);
    EXPECT_EQ(demoManager::instance(), nullptr);
    EXPECT_EQ(gameMatchRandom(100), 0u) << "no match, no draws";
}

// The suffix names the runs 60fps and 30fps; test names must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rates, MatchSkeleton, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "fps"; });

TEST(MatchSkeletonLife, SecondMatchStartsFromTheResetState)
{
    // Kept outside the block because the first match is gone by the time the counts are compared.
    std::uint32_t firstCount = 0;
    {
        Match first;
        ASSERT_TRUE(first.build());
        game::Manager* m = first.manager;
        firstCount = m->state.matchCount;
        // Leave marks everywhere a match keeps its state.
        game::gameSituationNote note;
        note.code = 40;
        m->state.events.post(note);
        m->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
        m->state.clock.stepCount = 1234;
        m->state.clock.doubleStep = 1;
        m->judgePending = 1;
        gameSetTopState(m, 2);
        gameSetPhase(m, 5);
        // The marks differ from the start values checked below, such as 3 against gameNoneId and 4
        // against 0xFF; a mark equal to its start value would prove nothing.
        m->state.selectionCurrent[0] = 3;
        m->state.restartRequestByte = 4;
        m->state.ballHolderId = 3;
        m->state.aiDecision.flags = 1;
        gameEventRequest pending;
        gameEventBuildHeader(&pending, 1, 16);
        // No frame follows, so this event is still waiting when the match ends. The second match
        // must begin with an empty queue all the same.
        zqEventPostCopy(pending);
        // A creator asked again while a match exists answers that match.
        gametest::ScreenStandIn other;
        // The second screen must get no child, since the answer is the match already built under
        // the first.
        EXPECT_EQ(demoManager::createMatchObject(&other), m);
        EXPECT_TRUE(other.children.empty());
        first.end();
    }
    ASSERT_EQ(game::Manager::current(), nullptr);

    Match second;
    ASSERT_TRUE(second.build());
    game::Manager* m = second.manager;
    // The match count is the one value here that carries over. It is compared with the first
    // match's count, not a fixed number, because other tests in the process may have built matches
    // before.
    EXPECT_EQ(m->state.matchCount, firstCount + 1);
    EXPECT_EQ(m->state.events.mask[0], 0u);
    EXPECT_EQ(m->state.events.mask[1], 0u);
    EXPECT_EQ(m->state.status.byte(1848), 0);
    EXPECT_EQ(m->state.status.byte(game::MatchStatus::kStoppageActive), 0);
    EXPECT_EQ(m->state.clock.stepCount, 0u);
    EXPECT_EQ(m->state.clock.doubleStep, 0);
    EXPECT_EQ(m->judgePending, 0);
    EXPECT_EQ(m->topState, 0);
    EXPECT_EQ(m->phase, 0);
    EXPECT_EQ(m->state.selectionCurrent[0], gameNoneId);
    EXPECT_EQ(m->state.restartRequestByte, 0xFF);
    EXPECT_EQ(m->state.ballHolderId, gameNoneId);
    EXPECT_EQ(m->state.aiDecision.flags, 0u);
    EXPECT_EQ(m->eventQueue->pending(), 0u);
    // The recorders must point at the second manager's status, not at that of the match that has
    // ended.
    for (gameRetryRecorder* r : m->retryLink->recorders)
        EXPECT_EQ(r->slots[8], &m->state.status);
    second.end();
}

TEST(MatchSkeletonLife, CreatorWithoutSceneBuildsNothing)
{
    // Without a scene the creator answers null and must not leave a half-made manager registered
    // as the current one.
    EXPECT_EQ(demoManager::createMatchObject(nullptr), nullptr);
    EXPECT_EQ(game::Manager::current(), nullptr);
}

}  // namespace
