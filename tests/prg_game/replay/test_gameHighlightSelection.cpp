// Highlight selection on a built match with a scripted live recording: a
// table of situations (a goal, a saved shot, a shot wide, a foul in the
// box) pins which candidates become entries and in which order, with their
// clips saved; then the rules of the slot choice (a seventh candidate, a
// goal after a foul in the box), the candidate slots' countdowns and the
// keeper's save that starts the attack watch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

using game::HighlightDataManager;
using game::HighlightEntry;
using game::HighlightFacts;

// The store with the match facts a test writes.
class ScriptedStore : public HighlightDataManager {
public:
    HighlightFacts takeFacts(game::Manager*) override { return facts; }
    HighlightFacts facts;
};

class HighlightSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        store = std::make_unique<ScriptedStore>();
        ASSERT_TRUE(store->init());
        store->reset();
        store->start(0);
        datmanReplayDataManager* d = datmanReplayManager();
        ASSERT_NE(d, nullptr);
        live = &d->rings[0];
        store->facts = game::gameHighlightMatchFacts(m);
        // Open play in the first half.
        store->facts.controlByte0 = 0;
        store->facts.controlByte1 = 0;
        store->facts.phase = 0;
        store->facts.period = 0;
        store->facts.fps = 60;
        store->facts.frameFactor = 1.0f;
    }
    void TearDown() override
    {
        store.reset();
        s.match.end();
    }

    // Frames of the live recording with the ball at a point; `kind` is the
    // frame kind (the ball's state byte) the frames note.
    void record(int frames, float x, float y, float z, std::uint8_t kind = 1)
    {
        game::Ball* b = s.ball();
        b->pos[0] = x;
        b->pos[1] = y;
        b->pos[2] = z;
        b->state = kind;
        for (int i = 0; i < frames; ++i)
            game::gameReplayRecordFrame(m, live);
    }

    // The four situations of the table, each at a clock (frames).
    enum Situation { kGoal, kSavedShot, kShotWide, kFoulInTheBox };
    int play(Situation what, std::int32_t clock)
    {
        HighlightFacts& f = store->facts;
        f.clock = clock;
        switch (what) {
        case kGoal:
            record(30, 13600.0f, -200.0f, 100.0f);
            f.goalScorerSlot = 10;
            f.goalSecondSlot = 9;
            f.goalSide = 0;
            ++f.goals[0];
            f.lastKickKind = 2;
            return store->offerGoal(m);
        case kSavedShot: {
            record(30, 12500.0f, -100.0f, 500.0f);
            // The away keeper dives and saves: the attack watch runs, and
            // with the ball cleared away from the goal it fires.
            game::Player* keeper = s.player(12);
            keeper->st.action = 137;
            keeper->anime->f.motionId = 568;
            s.ball()->speed = 0x6000;
            gameRecordSaveHighlight(keeper);
            const game::HighlightDataManager* own = game::gameHighlightStore(m);
            store->setAttackTrigger(own->attackImportance);
            const int before = count();
            s.ball()->pos[0] = 2000.0f;
            for (int i = 0; i < 70 && count() == before; ++i)
                store->update(m);
            return count() > before ? count() - 1 : -1;
        }
        case kShotWide:
            record(30, 11000.0f, -300.0f, 3000.0f);
            store->attackFlag = 1;
            f.restartKind = 6;
            f.ballPower = 0;
            f.spot[0] = 13465.0f;
            f.spot[1] = -300.0f;
            f.spot[2] = 3100.0f;
            f.touchIds[0] = s.player(9)->st.playerId;
            f.controlledId = 255;
            f.referenceSlot = 0;
            store->shotKickKind = 3;
            return store->offerShot(m);
        case kFoulInTheBox:
            record(30, 10500.0f, 0.0f, 300.0f);
            f.foulLength = 200;
            f.foulRecord = true;
            f.foulClass = 2;
            f.foulLevel = 0;
            f.foulSpot[0] = -10500.0f;
            f.foulSpot[1] = 300.0f;
            f.foulAttackDir = 1;
            f.decisionByte = 4;
            f.focusSlot = 14;
            return store->offerFoul(m);
        }
        return -1;
    }
    // Clears every entry and waits until their clips are free again (their
    // packing runs beside the match).
    void clearAndSettle()
    {
        store->clearAll(m);
        datmanReplayDataManager* d = datmanReplayManager();
        for (int k = 0; k < 1000 && datmanReplayPollPacking(d); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        datmanReplayReleasePending(d);
        datmanReplayClear(live);
    }
    int count() const
    {
        int n = 0;
        for (const HighlightEntry& e : store->entries)
            n += e.mainClip < static_cast<std::int32_t>(game::kHighlightNoClip) ? 1 : 0;
        return n;
    }
    // Each kept entry as "source/scene/importance".
    std::vector<std::string> kept() const
    {
        std::vector<std::string> out;
        for (const HighlightEntry& e : store->entries)
            if (e.mainClip < static_cast<std::int32_t>(game::kHighlightNoClip))
                out.push_back(std::to_string(e.source) + "/" + std::to_string(e.sceneCode) + "/" +
                              std::to_string(e.importance));
        return out;
    }
    bool clipValid(std::int32_t r) const
    {
        return r < static_cast<std::int32_t>(game::kHighlightNoClip) &&
               datmanReplayIsValid(&datmanReplayManager()->rings[r]);
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    std::unique_ptr<ScriptedStore> store;
    datmanReplayRing* live = nullptr;
};

struct Script {
    const char* name;
    std::vector<std::pair<int, std::int32_t>> steps;  // situation, clock
    std::vector<std::string> expect;
};

TEST_F(HighlightSelection, ScriptedSituationsKeepTheirEntriesInOrder)
{
    // Source/scene/importance: a goal that puts its side one up is 0/1/95
    // (a shot-kick goal), the diving save 3/20/45, the shot wide 1/7/29 (it
    // missed the goal mouth and was wide), the foul in the box 6/5/70 (the
    // referee's decision 4).
    const Script scripts[] = {
        {"far apart", {{kGoal, 1000}, {kSavedShot, 3000}, {kShotWide, 5000}, {kFoulInTheBox, 7000}},
         {"0/1/95", "3/20/45", "1/7/29", "6/5/70"}},
        // Within 600 frames a more important candidate takes the place of
        // the one before it, a less important one is refused, and a goal
        // is never given up for what follows.
        {"close together", {{kShotWide, 1000}, {kSavedShot, 1200}, {kGoal, 1400}, {kShotWide, 1500}},
         {"0/1/95", "1/7/29"}},
        {"refused after a save", {{kSavedShot, 5000}, {kShotWide, 5300}}, {"3/20/45"}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        store->clearAll(m);
        datmanReplayClear(live);
        store->facts.goals[0] = store->facts.goals[1] = 0;
        for (const auto& [what, clock] : script.steps)
            play(static_cast<Situation>(what), clock);
        EXPECT_EQ(kept(), script.expect);
        for (const HighlightEntry& e : store->entries)
            if (e.mainClip < static_cast<std::int32_t>(game::kHighlightNoClip)) {
                EXPECT_TRUE(clipValid(e.mainClip)) << "the entry's clip is saved";
                EXPECT_EQ(e.period, 0);
            }
    }
}

TEST_F(HighlightSelection, TheGoalEntryNamesItsScorerAndKeepsTheLiveClip)
{
    const int i = play(kGoal, 2000);
    ASSERT_EQ(i, 0);
    const HighlightEntry& e = store->entries[0];
    const game::Player* scorer = s.player(10);
    EXPECT_EQ(e.mainPlayer, 10);
    EXPECT_EQ(e.mainChannel, scorer->recordSlot() + 1);
    EXPECT_EQ(e.mainSquad, scorer->st.playerId >> 3);
    EXPECT_EQ(e.secondSquad, s.player(9)->st.playerId >> 3);
    EXPECT_EQ(e.goals[0], 1);
    EXPECT_EQ(e.clock, 2000);
    EXPECT_EQ(e.kickKind, 2);
    ASSERT_TRUE(clipValid(e.mainClip));
    EXPECT_EQ(e.secondClip, static_cast<std::int32_t>(game::kHighlightNoClip));
    // The clip holds the live record's frames; the short live record was
    // empty, so no short clip.
    datmanReplayRing* clip = &datmanReplayManager()->rings[e.mainClip];
    datmanReplayUnpack(clip);
    EXPECT_EQ(datmanReplayCountFrames(clip), datmanReplayCountFrames(live));
    EXPECT_EQ(e.shortClip, static_cast<std::int32_t>(game::kHighlightNoClip));
    // A goal that does not put the side one up weighs 90.
    store->facts.goals[1] = 3;
    EXPECT_EQ(play(kGoal, 4000), 1);
    EXPECT_EQ(store->entries[1].importance, 90);
}

TEST_F(HighlightSelection, ASeventhCandidateReplacesTheFirstLeastImportantAndShiftsTheRest)
{
    // Six entries far apart: 95, 45, 29, 70, 29, 45.
    const Situation six[] = {kGoal, kSavedShot, kShotWide, kFoulInTheBox, kShotWide, kSavedShot};
    std::int32_t clock = 1000;
    for (Situation what : six) {
        store->facts.goals[1] = store->facts.goals[0];  // every goal puts its side one up
        ASSERT_GE(play(what, clock), 0);
        clock += 1000;
    }
    ASSERT_EQ(kept(), (std::vector<std::string>{"0/1/95", "3/20/45", "1/7/29", "6/5/70", "1/7/29", "3/20/45"}));
    const std::int32_t goneClip = store->entries[2].mainClip;
    // A seventh of the same importance as the lowest takes the last place.
    EXPECT_EQ(play(kShotWide, clock), 5);
    EXPECT_EQ(kept(), (std::vector<std::string>{"0/1/95", "3/20/45", "6/5/70", "1/7/29", "3/20/45", "1/7/29"}));
    EXPECT_EQ(store->entries[5].clock, clock);
    // Once the packings are done, the replaced entry's clip is free again
    // (or holds the new entry's).
    datmanReplayDataManager* d = datmanReplayManager();
    for (int k = 0; k < 1000 && datmanReplayPollPacking(d); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    datmanReplayReleasePending(d);
    EXPECT_FALSE(clipValid(goneClip) && goneClip != store->entries[5].mainClip) << "the replaced entry's clip is freed";
    // A foul outside the box of importance 10 is refused: every entry weighs more.
    record(30, 0.0f, 0.0f, 0.0f);
    store->facts.clock = clock + 1000;
    store->facts.foulRecord = false;
    store->facts.foulSpot[0] = 0.0f;
    store->facts.decisionByte = 4;
    EXPECT_EQ(store->offerFoul(m), -1);
    EXPECT_EQ(kept().size(), 6u);
}

TEST_F(HighlightSelection, AGoalAfterAFoulInTheBoxTakesItsPlaceWithBothClips)
{
    ASSERT_EQ(play(kFoulInTheBox, 1000), 0);
    const std::int32_t foulClip = store->entries[0].mainClip;
    // The penalty: frames of kind 9 in the live record, then the goal.
    record(20, 10000.0f, 0.0f, 0.0f, 9);
    EXPECT_EQ(play(kGoal, 1300), 0);
    const HighlightEntry& e = store->entries[0];
    EXPECT_EQ(e.source, 0);
    EXPECT_EQ(e.sceneCode, 9) << "a goal with the kind-9 scene";
    EXPECT_EQ(e.mainClip, foulClip) << "the foul's clip stays as the main one";
    EXPECT_TRUE(clipValid(e.secondClip));
    EXPECT_NE(e.secondClip, e.mainClip);
    EXPECT_EQ(kept().size(), 1u);
}

TEST_F(HighlightSelection, NothingIsOfferedWhileHighlightsAreBlocked)
{
    struct Case {
        std::uint8_t control0, control1, phase;
        std::int8_t period;
        bool offered;
    } cases[] = {
        {0, 0, 0, 0, true}, {2, 0, 2, 1, true}, {0, 0, 2, 0, false},
        {1, 0, 0, 0, false}, {0, 4, 0, 0, false}, {0, 0, 0, 4, false},
    };
    std::int32_t clock = 1000;
    for (const Case& c : cases) {
        store->clearAll(m);
        store->facts.controlByte0 = c.control0;
        store->facts.controlByte1 = c.control1;
        store->facts.phase = c.phase;
        store->facts.period = c.period;
        EXPECT_EQ(play(kGoal, clock += 1000) >= 0, c.offered)
            << int(c.control0) << " " << int(c.control1) << " " << int(c.phase) << " " << int(c.period);
    }
    // Without a live recording nothing is offered either.
    store->facts.controlByte0 = 0;
    store->facts.controlByte1 = 0;
    store->facts.phase = 0;
    store->facts.period = 0;
    store->clearAll(m);
    datmanReplayClear(live);
    store->facts.goalScorerSlot = 10;
    EXPECT_EQ(store->offerGoal(m), -1);
}

TEST_F(HighlightSelection, FoulCandidatesMatureAfterTheirCountdown)
{
    for (std::uint32_t fps : {60u, 30u}) {
        SCOPED_TRACE(fps);
        store->facts.fps = fps;
        store->clearAll(m);
        record(30, 0.0f, 0.0f, 0.0f);
        store->facts.clock = 100;  // no quiet time yet
        ASSERT_TRUE(store->registerFoul(m, s.player(3)->st.playerId));
        EXPECT_EQ(store->candidates[0].countdown, fps == 60 ? 81 : 41);
        int frames = 0;
        while (store->candidates[0].armed != 0 && frames < 200) {
            store->update(m);
            ++frames;
        }
        EXPECT_EQ(frames, fps == 60 ? 81 : 41);
        EXPECT_EQ(store->candidates[0].kind, 1) << "kept for the flush";
        EXPECT_EQ(store->candidates[0].entry.source, 6);
        EXPECT_EQ(store->candidates[0].entry.mainPlayer, 3);
        EXPECT_TRUE(clipValid(store->candidates[0].entry.mainClip));
        // Replayed by the cut-scenes and flushed: it becomes an entry.
        store->candidates[0].usedForReplay = 1;
        store->flushFouls();
        EXPECT_EQ(store->candidates[0].kind, 0);
        EXPECT_EQ(kept(), (std::vector<std::string>{"6/8/10"}));
    }
    // All six slots busy: the seventh registration is lost.
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(store->registerFoul(m, s.player(3)->st.playerId));
    EXPECT_FALSE(store->registerFoul(m, s.player(4)->st.playerId));
    // A player watch matures twice as late.
    store->flushFouls();
    store->facts.fps = 60;
    ASSERT_TRUE(store->registerPlayerWatch(m, s.player(5)->st.playerId, 7));
    EXPECT_EQ(store->candidates[0].countdown, 161);
}

TEST_F(HighlightSelection, TheKeepersSaveWeighsItsSpeedAndDives)
{
    // A save is weighed as a special kick: 27, or 37 after a kick of code 8,
    // plus a point for each 1536 of ball speed above 0x4000, at most 40; 70
    // in a diving motion, whatever the action.
    game::Player* keeper = s.player(12);
    game::Ball* b = s.ball();
    game::MatchState* st = game::gameMatch();
    ASSERT_NE(st, nullptr);
    ASSERT_NE(keeper->anime, nullptr);
    struct Case {
        std::uint8_t action;
        std::int32_t speed;
        std::uint8_t lastKick;
        std::int32_t motion;
        std::uint8_t trigger, weight;
    } cases[] = {
        {137, 0x5000, 3, 568, 1, 70},              // a dive
        {138, 0x5000, 3, 1115, 1, 70},             // a block in a diving motion
        {137, 0x5000, 3, 30, 1, 29},               // the dive's action, not its motion
        {140, 0x4000 + 1536 * 2, 3, 30, 1, 29},    // 27 and two steps of speed
        {140, 0x4000 + 1536 * 2, 8, 30, 1, 39},    // after a kick of code 8: 37 and two
        {140, 0x4000 + 1536 * 9, 8, 30, 1, 40},    // at most 40
        {140, 0x4000, 8, 568, 0, 0},               // too slow
        {100, 0x6000, 8, 568, 0, 0},               // not a save action
    };
    // The match's own store hears the save.
    game::HighlightDataManager* own = game::gameHighlightStore(m);
    ASSERT_NE(own, nullptr);
    for (const Case& c : cases) {
        own->clearAttackTrigger();
        own->attackImportance = 0;
        keeper->st.action = c.action;
        b->speed = c.speed;
        st->status.setByte(113, c.lastKick);
        keeper->anime->f.motionId = c.motion;
        gameRecordSaveHighlight(keeper);
        EXPECT_EQ(own->attackTrigger, c.trigger) << int(c.action) << " " << c.speed << " " << c.motion;
        EXPECT_EQ(own->attackImportance, c.weight) << int(c.action) << " " << c.speed << " " << c.motion;
    }
    gameReplayClearSaveFlag();
    EXPECT_EQ(own->attackTrigger, 0);
}

// A player's kick in one of the special actions starts the attack watch
// with its weight: 27 (37 after a kick of code 8) and a point for each 1536
// of ball speed above 16384, at most 40; 70 in the diving and flying
// motions.
TEST_F(HighlightSelection, ASpecialKickWeighsTheBallsSpeedAndItsMotion)
{
    game::Player* p = s.player(9);
    game::Ball* b = s.ball();
    game::MatchState* st = game::gameMatch();
    ASSERT_NE(st, nullptr);
    ASSERT_NE(p->anime, nullptr);
    struct Case {
        std::uint8_t action;
        std::int32_t speed;
        std::uint8_t lastKick;
        std::int32_t motion;
        std::uint8_t trigger, weight;
    } cases[] = {
        {130, 16384 + 1536 * 2, 8, 30, 1, 39},
        {130, 16384 + 1536 * 2, 3, 30, 1, 29},
        {130, 16384 + 1536 * 20, 8, 30, 1, 40},
        {130, 16385, 3, 568, 1, 70},
        {130, 16384, 8, 30, 0, 0},   // not fast enough
        {100, 30000, 8, 30, 0, 0},   // not a special action
    };
    game::HighlightDataManager* own = game::gameHighlightStore(m);
    ASSERT_NE(own, nullptr);
    for (const Case& c : cases) {
        own->clearAttackTrigger();
        own->attackImportance = 0;
        p->st.action = c.action;
        b->speed = c.speed;
        st->status.setByte(113, c.lastKick);
        p->anime->f.motionId = c.motion;
        p->noteSpecialKickSpeed();
        EXPECT_EQ(own->attackTrigger, c.trigger) << int(c.action) << " " << c.speed;
        EXPECT_EQ(own->attackImportance, c.weight) << int(c.action) << " " << c.speed << " " << c.motion;
    }
}

// Every frame of the corner-kick action marks the highlight store's corner
// count; from the kick on it counts the frames and lets go after 600.
TEST_F(HighlightSelection, TheCornerKickMarksTheCornerCountWhichRunsOutAfterTenSeconds)
{
    game::HighlightDataManager* own = game::gameHighlightStore(m);
    ASSERT_NE(own, nullptr);
    game::MatchState* st = game::gameMatch();
    ASSERT_NE(st, nullptr);
    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    own->start(0);
    own->cornerCount = 0;
    game::Player* taker = s.player(7);
    taker->st.subState = 0;
    taker->actCornerKick();
    EXPECT_EQ(own->cornerCount, 1);
    taker->actCornerKick();
    EXPECT_EQ(own->cornerCount, 1) << "held at 1 while the action runs";
    int frames = 0;
    while (own->cornerCount != 0 && frames < 1000) {
        own->update(m);
        ++frames;
    }
    EXPECT_GE(frames, 599);
    EXPECT_LE(frames, 600);
}

// Every frame of the free-kick action marks the highlight store's free-kick
// count; it counts on while the ball's state is 4 or 13 and lets go after
// 600 frames, or at once when the ball is in any other state.
TEST_F(HighlightSelection, TheFreeKickMarksTheFreeKickCountWhileTheBallIsTheKicks)
{
    game::HighlightDataManager* own = game::gameHighlightStore(m);
    ASSERT_NE(own, nullptr);
    game::MatchState* st = game::gameMatch();
    ASSERT_NE(st, nullptr);
    ASSERT_NE(m->ball, nullptr);
    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    own->start(0);
    game::Player* taker = s.player(7);
    struct Case {
        std::uint8_t ballState;
        int atLeast, atMost;
    };
    for (const Case c : {Case{4, 599, 600}, Case{13, 599, 600}, Case{0, 1, 1}, Case{5, 1, 1}}) {
        own->freeKickCount = 0;
        taker->st.subState = 0;
        taker->actFreeKick();
        EXPECT_EQ(own->freeKickCount, 1) << "ball state " << int(c.ballState);
        int frames = 0;
        while (own->freeKickCount != 0 && frames < 1000) {
            m->ball->state = c.ballState;
            own->update(m);
            ++frames;
        }
        EXPECT_GE(frames, c.atLeast) << "ball state " << int(c.ballState);
        EXPECT_LE(frames, c.atMost) << "ball state " << int(c.ballState);
    }
}

// A scene kept while the free-kick count runs is a free kick's: a goal's
// scene code becomes 11, any other's 12; the offer ends the count.
TEST_F(HighlightSelection, AnEntryKeptWhileTheFreeKickCountRunsIsAFreeKicksScene)
{
    store->freeKickCount = 40;
    ASSERT_EQ(play(kGoal, 1000), 0);
    EXPECT_EQ(store->entries[0].sceneCode, 11);
    EXPECT_EQ(store->freeKickCount, 0);
    store->freeKickCount = 40;
    ASSERT_EQ(play(kShotWide, 5000), 1);
    EXPECT_EQ(store->entries[1].sceneCode, 12);
    // Without the count the same shot is an ordinary wide one.
    ASSERT_EQ(play(kShotWide, 9000), 2);
    EXPECT_EQ(store->entries[2].sceneCode, 7);
}

// The three watches fire at the frame their rules give for where the ball
// is. Counted in store updates from the one that starts the watch:
// - the attack watch (started by a trigger, 1 on its first update, one more
//   each update) fires at 59 unless the ball is in front of the goal with
//   no restart pending or in the goal area, then at 89, at 119 unless the
//   ball is in the goal area, and always at 149;
// - the goal-area watch (the AI's shot opens the stoppage window, an event
//   of type 11 off a post or the bar inside it starts the watch, which
//   counts once more on the same update) fires at 29 or 59 when the ball is
//   outside the goal area, else at 89;
// - the follow-up watch (an event of type 6 or 9 inside the window whose
//   value is more than fps / 10 from the reference) fires at 59 outside the
//   goal area, else at 89.
TEST_F(HighlightSelection, TheWatchesFireWhenTheirRulesSayByWhereTheBallIs)
{
    enum Watch { kAttack, kGoalArea, kFollowUp };
    struct Case {
        const char* name;
        Watch watch;
        float x, z;
        std::uint8_t restartByte;
        std::int32_t eventValue;  // follow-up: the event's distance from the reference
        int firesAt;              // 0: never within 200 updates
        const char* entry;        // source/scene/importance
    } cases[] = {
        {"attack in midfield", kAttack, 2000.0f, 0.0f, 0, 0, 59, "3/21/30"},
        {"attack in front of the goal", kAttack, 10000.0f, 3000.0f, 0, 0, 119, "3/21/30"},
        {"attack in front of the goal, restart pending", kAttack, 10000.0f, 3000.0f, 1, 0, 59, "3/21/30"},
        {"attack in the goal area", kAttack, -12500.0f, 1000.0f, 0, 0, 149, "3/21/30"},
        {"attack in the goal area, restart pending", kAttack, 12500.0f, -1000.0f, 1, 0, 149, "3/21/30"},
        {"goal area, ball outside it", kGoalArea, 11000.0f, 0.0f, 0, 0, 29, "5/6/50"},
        {"goal area, ball in it", kGoalArea, 12500.0f, 2000.0f, 0, 0, 89, "5/6/50"},
        {"follow-up, ball outside the goal area", kFollowUp, 12500.0f, 3000.0f, 0, 7, 59, "8/8/1"},
        {"follow-up, ball in the goal area", kFollowUp, -12100.0f, 0.0f, 0, -7, 89, "8/8/1"},
        {"follow-up, event too near its reference", kFollowUp, 0.0f, 0.0f, 0, 6, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAndSettle();
        store->lastStamp = INT_MAX;
        record(30, 0.0f, 0.0f, 0.0f);
        HighlightFacts& f = store->facts;
        f.clock = 500;
        f.restartByte = c.restartByte;
        f.ball[0] = c.x;
        f.ball[1] = 0.0f;
        f.ball[2] = c.z;
        f.aiEventType = 0;
        f.aiEventFlag = 0;
        f.aiEventByte1 = 0;
        f.aiEventValue = f.aiReferenceValue = 0;
        if (c.watch == kAttack) {
            store->setAttackTrigger(30);
        } else {
            // The AI's shot opens the stoppage window for two updates.
            f.aiEventType = 3;
            store->update(m);
            ASSERT_EQ(store->stoppageWindow, 2);
            if (c.watch == kGoalArea) {
                f.aiEventType = 11;
                f.aiEventByte1 = 1;
            } else {
                f.aiEventType = 6;
                f.aiReferenceValue = 1000;
                f.aiEventValue = 1000 + c.eventValue;
            }
        }
        int updates = 0, firedAt = 0;
        while (updates < 200 && firedAt == 0) {
            store->update(m);
            ++updates;
            if (count() != 0)
                firedAt = updates;
        }
        // The update that starts the watch is its first.
        EXPECT_EQ(firedAt == 0 ? 0 : firedAt + (c.watch == kAttack ? 0 : 1), c.firesAt);
        if (c.firesAt != 0) {
            EXPECT_EQ(kept(), (std::vector<std::string>{c.entry}));
            EXPECT_EQ(store->lastStamp, 500) << "the time stamp of the first half";
        }
    }
}

// After a candidate a watch has accepted, the watches keep quiet for 900
// clock units (more with a restart pending); the live recording goes on.
TEST_F(HighlightSelection, AfterAWatchsCandidateTheWatchesKeepQuietAWhile)
{
    HighlightFacts& f = store->facts;
    f.ball[0] = 2000.0f;
    f.clock = 2000;
    record(30, 0.0f, 0.0f, 0.0f);
    store->setAttackTrigger(30);
    for (int k = 0; k < 59; ++k)
        store->update(m);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(store->lastStamp, 2000);
    // 899 units later a trigger starts nothing, and the record goes on.
    f.clock = 2899;
    store->setAttackTrigger(20);
    const std::uint32_t framesBefore = datmanReplayCountFrames(live);
    for (int k = 0; k < 100; ++k)
        store->update(m);
    EXPECT_EQ(store->attackWatch, 0);
    EXPECT_EQ(count(), 1);
    EXPECT_GT(datmanReplayCountFrames(live), framesBefore) << "still recording";
    // With a restart pending the quiet time is 1200 units longer.
    f.clock = 3000;
    f.restartByte = 1;
    store->update(m);
    EXPECT_EQ(store->attackWatch, 0) << "2100 units of quiet";
    // Once the quiet time is over the trigger held back starts the watch.
    f.restartByte = 0;
    f.clock = 2900;
    store->update(m);
    EXPECT_EQ(store->attackWatch, 1);
}

// A shot's weight: the ball's power / 6 / 128 (each division truncating
// toward zero) and 30 for a shot kick of kind 3, 20 for kind 12, 10 for any
// other; at most 40, at least 30 from close in front of the goal (spot y
// above -880 and |z| below 1195), at most 29 from high or wide (y below
// -1648 or |z| above 2987). The shooter is the first of the two recorded
// touchers who is neither the controlled player nor the reference player;
// without one, the reference player. Outside a shot's restart the request
// offers an attack of weight 20 instead, and nothing without the attack
// flag.
TEST_F(HighlightSelection, AShotWeighsItsPowerKickAndSpotAndNamesItsShooter)
{
    const std::uint8_t id5 = s.player(5)->st.playerId, id9 = s.player(9)->st.playerId;
    struct Case {
        const char* name;
        std::int32_t power;
        std::uint8_t kick;
        float y, z;
        std::uint8_t touch0, touch1, controlled, reference;
        std::uint8_t restartKind, attackFlag;
        int source, importance, mainPlayer;  // source -1: nothing offered; main 0: not named by the rule
    } cases[] = {
        {"kind 3: 10 + 30", 7680, 3, -1000.0f, 2000.0f, id9, 255, 255, 0, 6, 1, 1, 40, 9},
        {"kind 12: 10 + 20", 7680, 12, -1000.0f, 2000.0f, id9, 255, 255, 0, 6, 1, 1, 30, 9},
        {"other kind: 5 + 10", 3840, 1, -1000.0f, 2000.0f, id9, 255, 255, 0, 6, 1, 1, 15, 9},
        {"close in front lifts to 30", 3840, 1, -500.0f, -1000.0f, id9, 255, 255, 0, 6, 1, 1, 30, 9},
        {"at most 40", 30000, 3, -1000.0f, 2000.0f, id9, 255, 255, 0, 6, 1, 1, 40, 9},
        {"high: at most 29", 30000, 3, -2000.0f, 0.0f, id9, 255, 255, 0, 6, 1, 1, 29, 9},
        {"wide: at most 29", 30000, 3, -1000.0f, 3000.0f, id9, 255, 255, 0, 6, 1, 1, 29, 9},
        {"negative power truncates toward zero", -1000, 1, -1000.0f, 2000.0f, id9, 255, 255, 0, 6, 1, 1, 9, 9},
        {"the controlled toucher is passed over", 0, 3, -1000.0f, 2000.0f, id5, id9, id5, 0, 6, 1, 1, 30, 9},
        {"the reference player is passed over", 0, 3, -1000.0f, 2000.0f, id5, id9, 255, 5, 6, 1, 1, 30, 9},
        {"nobody else: the reference player", 0, 3, -1000.0f, 2000.0f, id5, 255, id5, 7, 6, 1, 1, 30, 7},
        {"no shot's restart: an attack", 7680, 3, -1000.0f, 2000.0f, id9, 255, 255, 4, 1, 1, 2, 20, 0},
        {"no attack flag: nothing", 7680, 3, -1000.0f, 2000.0f, id9, 255, 255, 0, 6, 0, -1, 0, 0},
    };
    std::int32_t clock = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAndSettle();
        record(30, 0.0f, 0.0f, 0.0f);
        HighlightFacts& f = store->facts;
        f.clock = clock += 1000;
        f.restartKind = c.restartKind;
        f.ballPower = c.power;
        f.spot[0] = 12000.0f;
        f.spot[1] = c.y;
        f.spot[2] = c.z;
        f.touchIds[0] = c.touch0;
        f.touchIds[1] = c.touch1;
        f.controlledId = c.controlled;
        f.referenceSlot = c.reference;
        store->shotKickKind = c.kick;
        store->attackFlag = c.attackFlag;
        const int i = store->offerShot(m);
        if (c.source < 0) {
            EXPECT_EQ(i, -1);
            EXPECT_EQ(count(), 0);
            continue;
        }
        ASSERT_EQ(i, 0);
        const HighlightEntry& e = store->entries[0];
        EXPECT_EQ(e.source, c.source);
        EXPECT_EQ(e.importance, c.importance);
        if (c.mainPlayer != 0)
            EXPECT_EQ(e.mainPlayer, c.mainPlayer);
        // No frame of the live record near the goal mouth: a shot off it.
        EXPECT_EQ(e.sceneCode, 7);
    }
}

// A foul's weight, in order: 70 at once in the penalty area (|z| below 5160
// and the first player's attack direction times the spot's x below -9264);
// else 55 at once for a level-2 player of a position class above 3; else
// 55 (level 2) or 10, kept only when the referee's decision byte is 4.
// Nothing when the foul replay would run longer than 600 frames. Without a
// foul record the player is of class 7 and level 0. The scene is the
// decision's: 1 gives 3, 3 gives 4, 4 gives 5.
TEST_F(HighlightSelection, AFoulWeighsWhereItHappenedAndWhoMadeIt)
{
    struct Case {
        const char* name;
        bool record;
        float x, z;
        std::int32_t dir;
        std::uint8_t cls, level, decision;
        std::uint32_t length;
        int importance;  // -1: not offered
        std::uint8_t scene;
    } cases[] = {
        {"in the box", true, -10000.0f, 0.0f, 1, 2, 0, 1, 200, 70, 3},
        {"the other end", true, -10000.0f, 0.0f, -1, 2, 0, 1, 200, -1, 0},
        {"in the box attacking the other way", true, 10000.0f, 4000.0f, -1, 2, 0, 3, 200, 70, 4},
        {"beside the box", true, -10000.0f, 5160.0f, 1, 2, 0, 4, 200, 10, 5},
        {"level 2 of class 4", true, 0.0f, 0.0f, 1, 4, 2, 0, 200, 55, 8},
        {"level 2 of class 3", true, 0.0f, 0.0f, 1, 3, 2, 0, 200, -1, 0},
        {"level 2 of class 3 sent off", true, 0.0f, 0.0f, 1, 3, 2, 4, 200, 55, 5},
        {"level 1 sent off", true, 0.0f, 0.0f, 1, 5, 1, 4, 200, 10, 5},
        {"no foul record, sent off", false, 0.0f, 0.0f, 1, 5, 2, 4, 200, 10, 5},
        {"no foul record", false, 0.0f, 0.0f, 1, 5, 2, 3, 200, -1, 0},
        {"a replay of 600 frames", true, -10000.0f, 0.0f, 1, 2, 0, 1, 600, 70, 3},
        {"a replay of 601 frames", true, -10000.0f, 0.0f, 1, 2, 0, 1, 601, -1, 0},
    };
    std::int32_t clock = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAndSettle();
        record(30, 0.0f, 0.0f, 0.0f);
        HighlightFacts& f = store->facts;
        f.clock = clock += 1000;
        f.foulRecord = c.record;
        f.foulSpot[0] = c.x;
        f.foulSpot[1] = c.z;
        f.foulAttackDir = c.dir;
        f.foulClass = c.cls;
        f.foulLevel = c.level;
        f.decisionByte = c.decision;
        f.foulLength = c.length;
        f.focusSlot = 14;
        const int i = store->offerFoul(m);
        if (c.importance < 0) {
            EXPECT_EQ(i, -1);
            EXPECT_EQ(count(), 0);
            continue;
        }
        ASSERT_EQ(i, 0);
        const HighlightEntry& e = store->entries[0];
        EXPECT_EQ(e.source, 6);
        EXPECT_EQ(e.importance, c.importance);
        EXPECT_EQ(e.sceneCode, c.scene);
        EXPECT_EQ(e.mainPlayer, 14) << "the focus player of the replay asked for";
    }
}

// A goal's scene by the last kick: kinds 0 and 1 give scene 0, kinds 13,
// 18, 20 and from 22 on leave it at 8, any other kind gives 1; a nonzero
// goal-record byte makes it 2 whatever the kick. The entry keeps the kick.
TEST_F(HighlightSelection, AGoalsSceneFollowsTheLastKick)
{
    struct Case {
        std::uint8_t kick, recordByte, scene;
    } cases[] = {
        {0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {12, 0, 1}, {13, 0, 8}, {14, 0, 1}, {18, 0, 8}, {19, 0, 1},
        {20, 0, 8}, {21, 0, 1}, {22, 0, 8}, {40, 0, 8}, {0, 1, 2}, {2, 3, 2}, {13, 1, 2},
    };
    std::int32_t clock = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE("kick " + std::to_string(c.kick) + " record byte " + std::to_string(c.recordByte));
        clearAndSettle();
        store->facts.goals[0] = store->facts.goals[1] = 0;
        store->facts.goalRecordByte = c.recordByte;
        record(30, 13600.0f, -200.0f, 100.0f);
        HighlightFacts& f = store->facts;
        f.clock = clock += 1000;
        f.goalScorerSlot = 10;
        f.goalSecondSlot = 9;
        f.goalSide = 0;
        f.goals[0] = 1;
        f.lastKickKind = c.kick;
        ASSERT_EQ(store->offerGoal(m), 0);
        EXPECT_EQ(store->entries[0].sceneCode, c.scene);
        EXPECT_EQ(store->entries[0].kickKind, c.kick);
        EXPECT_EQ(store->entries[0].goalRecordByte, c.recordByte);
    }
}

// A shot is off the goal mouth (scene 6) when its stored spot is at most
// 2344 from the middle and some frame of the live record has the ball
// beyond x 13493, below 1136 high and within 1707 of the middle; else 7.
TEST_F(HighlightSelection, AShotAtTheGoalMouthIsSceneSixAndAnyOtherSeven)
{
    struct Case {
        const char* name;
        float x, y, z, spotZ;
        std::uint8_t scene;
    } cases[] = {
        {"in the mouth", 13600.0f, -200.0f, 100.0f, 2344.0f, 6},
        {"in the far mouth", -13600.0f, -1100.0f, -1700.0f, -100.0f, 6},
        {"spot too wide", 13600.0f, -200.0f, 100.0f, 2345.0f, 7},
        {"ball short of the line", 13493.0f, -200.0f, 100.0f, 0.0f, 7},
        {"ball too high", 13600.0f, -1136.0f, 100.0f, 0.0f, 7},
        {"ball beside the post", 13600.0f, -200.0f, 1707.0f, 0.0f, 7},
    };
    std::int32_t clock = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAndSettle();
        record(10, 0.0f, 0.0f, 0.0f);
        record(5, c.x, c.y, c.z);
        record(10, 0.0f, 0.0f, 0.0f);
        HighlightFacts& f = store->facts;
        f.clock = clock += 1000;
        f.restartKind = 6;
        f.spot[0] = 12000.0f;
        f.spot[1] = -1000.0f;
        f.spot[2] = c.spotZ;
        f.touchIds[0] = s.player(9)->st.playerId;
        f.touchIds[1] = 255;
        f.controlledId = 255;
        f.referenceSlot = 0;
        store->attackFlag = 1;
        ASSERT_EQ(store->offerShot(m), 0);
        EXPECT_EQ(store->entries[0].sceneCode, c.scene);
    }
}

}  // namespace

// A matured player watch that the cut-scenes replayed is kept when it is let
// go, for a player whose position class is above 3, unless the referee
// still holds the watch: his referee record carries the watch's value and
// his id with a positive top byte (then it is only let go). Forcing lets it
// be kept even then.
TEST_F(HighlightSelection, APlayerWatchTheRefereeStillHoldsIsOnlyLetGo)
{
    game::Player* p = s.player(5);
    const std::uint8_t* savedAbilities = p->abilities;
    std::uint8_t abilities[64] = {};
    abilities[33] = 4;  // class 4: bits 8..10 of the class word
    p->abilities = abilities;
    store->facts.controlledId = 255;
    struct Case {
        const char* name;
        std::int32_t recordValue;
        std::uint8_t recordId;
        std::int8_t top;
        bool force;
        bool kept;
    } cases[] = {
        {"held by the referee", 7, p->st.playerId, 1, false, false},
        {"held, but forced", 7, p->st.playerId, 1, true, true},
        {"the record's top byte is not positive", 7, p->st.playerId, 0, false, true},
        {"the record carries another value", 8, p->st.playerId, 1, false, true},
        {"the record names another player", 7, static_cast<std::uint8_t>(p->st.playerId ^ 8), 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAndSettle();
        store->lastStamp = INT_MAX;
        record(30, 0.0f, 0.0f, 0.0f);
        store->facts.clock = 100;
        ASSERT_TRUE(store->registerPlayerWatch(m, p->st.playerId, 7));
        int frames = 0;
        while (store->candidates[0].armed != 0 && frames < 300) {
            store->update(m);
            ++frames;
        }
        EXPECT_EQ(frames, 161);
        ASSERT_TRUE(clipValid(store->candidates[0].entry.mainClip));
        store->candidates[0].usedForReplay = 1;
        p->refereeRecord.value = c.recordValue;
        p->refereeRecord.playerId = c.recordId;
        p->refereeRecord.top = c.top;
        store->flushPlayerWatches(m, c.force);
        EXPECT_EQ(store->candidates[0].kind, 0) << "the slot is free either way";
        EXPECT_EQ(kept(), c.kept ? std::vector<std::string>{"9/22/55"} : std::vector<std::string>{});
    }
    p->refereeRecord = game::Player::RefereeRecord{};
    p->abilities = savedAbilities;
}
