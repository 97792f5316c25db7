// The time-up scene's follow-ups: a player's next reaction after one has
// played and the wait for the end of a replay before the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "prg_game/gameMatchFixture.h"

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoTimeUp.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace {

class DemoTimeUpFollowUp : public gametest::StartedMatch {
protected:
    demoManager* d() { return static_cast<demoManager*>(s.match.manager); }
    game::DemoPlayer* at(std::uint32_t slot) { return dynamic_cast<game::DemoPlayer*>(s.player(slot)); }
    // The time-up of the first half (incident type 33) queued in the
    // cut-scene phase.
    demoTimeUpPlayer* queueHalfTime()
    {
        demoManager* m = d();
        gameSetPhase(m, 5);
        m->state.events.mask[0] = 0;
        m->state.events.mask[1] = 1u << 1;
        m->subPhase = 0;
        m->mayJudge();
        return m->currentKind == 15 ? demoTimeUpPlayerOf(m) : nullptr;
    }
};

// The reaction tables worked out by hand: a winner's six, everyone else's
// four.
bool inTable(std::int32_t result, std::uint16_t motion)
{
    static const std::uint16_t won[6] = {2637, 2638, 2634, 2633, 3219, 3220};
    static const std::uint16_t other[4] = {2634, 2633, 3219, 3220};
    if (result == 2)
        return std::find(std::begin(won), std::end(won), motion) != std::end(won);
    return std::find(std::begin(other), std::end(other), motion) != std::end(other);
}

}  // namespace

// When a reaction motion ends the next one is drawn at once; a draw that
// gives the reaction he has just played leaves him without one, so that
// no player plays the same reaction twice in a row. A different word, or
// an empty one, takes the draw as his next reaction. Either way he walks
// on. Each case replays the same draws: the first, with an empty word,
// shows which reaction they give.
TEST_F(DemoTimeUpFollowUp, AReactionIsNeverPlayedTwiceInARow)
{
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(d());
    ASSERT_NE(t, nullptr);
    game::DemoPlayer* a = at(5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->anime, nullptr);
    ASSERT_LE(a->st.side, 1);
    ASSERT_NE(anmArcEntry(2634), nullptr);
    // The reaction he plays has come to its end, and the step runs with the
    // generator as it was.
    const auto endOfReaction = [&](const sysRandomState& from, std::uint16_t word) {
        a->setAction(46, 2);
        a->anime->startMotionAt(2634, static_cast<float>(anmArcEntryFrames(2634)), false, 0.0f, 0);
        for (int i = 0; i < 4 && !a->anime->isFinished(); ++i)
            a->anime->syncAndStep();
        EXPECT_TRUE(a->anime->isFinished());
        a->demo.words[1] = word;
        sysRandomProgram = from;
        demoTimeUpStep(a);
        EXPECT_EQ(a->st.subState, 1) << "he walks on";
        return a->demo.words[1];
    };
    for (std::int32_t result : {2, 3, 1}) {
        t->result[a->st.side] = result;
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << "result " << result << ", round " << round);
            // A different moment of the generator each round.
            sysRandomNext();
            const sysRandomState from = sysRandomProgram;
            const std::uint16_t drawn = endOfReaction(from, 0);
            ASSERT_TRUE(inTable(result, drawn)) << drawn;
            EXPECT_EQ(endOfReaction(from, drawn), 0) << "the same reaction again is none";
            const std::uint16_t other = drawn == 2634 ? 3219 : 2634;
            EXPECT_EQ(endOfReaction(from, other), drawn);
        }
    }
}

// On his walk a player starts his reaction only while he has one: the word
// a repeated draw cleared gives him none, and two reactions played since
// his walk began are his last.
TEST_F(DemoTimeUpFollowUp, AClearedReactionOrTwoPlayedStartNoneOnTheWalk)
{
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(d());
    ASSERT_NE(t, nullptr);
    game::DemoPlayer* a = at(5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->anime, nullptr);
    ASSERT_LE(a->st.side, 1);
    ASSERT_NE(anmArcEntry(2634), nullptr);
    // The players may react: the scene is ready and marked for it.
    t->ready = 1;
    t->followUpMark = demoTimeUpPlayer::kFollowUpMark;
    ASSERT_TRUE(t->isFollowUp());
    t->result[a->st.side] = 3;
    t->standCase[a->st.side] = 1;
    struct Case {
        std::uint16_t word;
        std::uint8_t played;
        bool reacts;
    };
    for (const Case& c : {Case{2634, 0, true}, Case{2634, 1, true}, Case{0, 0, false}, Case{2634, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "word " << c.word << ", played " << int(c.played));
        // Walking on at an even pace straight at a target 20 m ahead (only
        // his scene step runs: he stays where he is).
        s.at(5, 0.0f, 0.0f);
        a->setAction(46, 1);
        a->anime->startMotionAt(1466, 0.0f, false, 0.0f, 0);
        game::demoActorResetMove(a, 1);
        a->st.targetX = 5120.0f;
        a->st.targetZ = 0.0f;
        a->st.facing = a->st.moveDir = a->angleToPoint(a->st.targetX, a->st.targetZ);
        a->st.speed = 1664;
        a->demo.moveStep = 6;
        a->demo.moveStatus = 4;
        a->demo.startDelay = 0;
        a->demo.words[1] = c.word;
        a->demo.sceneBytes[9] = c.played;
        bool reacted = false;
        int walking = 0;
        for (int frame = 0; frame < 60 && !reacted; ++frame) {
            walking += a->demo.moveStatus == 4 ? 1 : 0;
            demoTimeUpStep(a);
            a->anime->syncAndStep();
            reacted = a->st.subState == 2;
        }
        EXPECT_EQ(reacted, c.reacts);
        if (reacted) {
            EXPECT_EQ(a->anime->f.motionId, 2634);
            EXPECT_EQ(a->demo.sceneBytes[9], c.played + 1);
        } else {
            // A second's walk with everything else for a reaction in place:
            // each frame draws one in four.
            EXPECT_EQ(walking, 60) << "he walked on all the while";
        }
    }
}

// The count of reactions played lasts through the walk-ons of the scene:
// the end of a reaction and the walk on from his stand target keep it, so
// that two played are his last; only a new scene (step 0) clears it.
TEST_F(DemoTimeUpFollowUp, TheReactionsPlayedLastThroughTheWalkOns)
{
    demoTimeUpPlayer* t = demoTimeUpPlayerOf(d());
    ASSERT_NE(t, nullptr);
    game::DemoPlayer* a = at(5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->anime, nullptr);
    ASSERT_LE(a->st.side, 1);
    ASSERT_NE(anmArcEntry(2634), nullptr);
    t->result[a->st.side] = 3;
    t->standCase[a->st.side] = 1;
    // His first reaction ends: he walks on with one played.
    a->setAction(46, 2);
    a->anime->startMotionAt(2634, static_cast<float>(anmArcEntryFrames(2634)), false, 0.0f, 0);
    for (int i = 0; i < 4 && !a->anime->isFinished(); ++i)
        a->anime->syncAndStep();
    ASSERT_TRUE(a->anime->isFinished());
    a->demo.sceneBytes[9] = 1;
    demoTimeUpStep(a);
    ASSERT_EQ(a->st.subState, 1);
    EXPECT_EQ(a->demo.sceneBytes[9], 1) << "after the reaction";
    // With two played he arrives at his place (arrival state 6) and walks
    // on at gait 1.
    s.at(5, 0.0f, 0.0f);
    a->anime->startMotionAt(1466, 0.0f, false, 0.0f, 0);
    a->st.targetX = 0.0f;
    a->st.targetZ = 0.0f;
    a->demo.moveStatus = 6;
    a->demo.sceneBytes[9] = 2;
    demoTimeUpStep(a);
    EXPECT_EQ(a->demo.gaitClass, 1) << "walked on";
    EXPECT_EQ(a->demo.flags & 0x60u, 0x60u);
    EXPECT_EQ(a->demo.sceneBytes[9], 2) << "after the walk on";
    // A new scene starts him again with none.
    a->setAction(46, 0);
    demoTimeUpStep(a);
    EXPECT_EQ(a->demo.sceneBytes[9], 0);
}

// After the cast step the scene waits while the match's record store plays
// a replay, at most five seconds; it then goes on to the fade without it,
// and without a replay it goes on at once.
TEST_F(DemoTimeUpFollowUp, TheEndOfAReplayIsWaitedForAtMostFiveSeconds)
{
    demoManager* m = d();
    s.ballAt(0.0f, 0.0f);
    demoTimeUpPlayer* t = queueHalfTime();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(m->recordStore, nullptr);
    t->run(m);  // state 0
    const int fps = static_cast<int>(game::demoFps());
    const std::uint8_t idle = m->recordStore->state;
    ASSERT_EQ(idle, game::ReplayManager::kIdle);
    for (bool playing : {true, false}) {
        SCOPED_TRACE(testing::Message() << "replay playing " << playing);
        m->phaseWork[0] = 3;
        t->waitFrames = 0;
        m->recordStore->state = playing ? game::ReplayManager::kPlay : idle;
        int frames = 0;
        while (m->phaseWork[0] == 3 && frames < 20 * fps) {
            t->run(m);
            ++frames;
        }
        m->recordStore->state = idle;
        EXPECT_EQ(m->phaseWork[0], 5);
        EXPECT_EQ(frames, playing ? 5 * fps + 1 : 1);
    }
    // The replay that ends within the five seconds lets the scene go on the
    // frame it is over.
    m->phaseWork[0] = 3;
    t->waitFrames = 0;
    m->recordStore->state = game::ReplayManager::kPlay;
    for (int i = 0; i < 2 * fps; ++i)
        t->run(m);
    EXPECT_EQ(m->phaseWork[0], 3) << "still waiting at two seconds";
    m->recordStore->state = idle;
    t->run(m);
    EXPECT_EQ(m->phaseWork[0], 5);
}
