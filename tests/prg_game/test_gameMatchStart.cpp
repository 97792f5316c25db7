// The period start, the pre-match steps, the added-time clock, the look and
// open-play steps and the restart code's state tests, on a headless match.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameScreenFade.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// order holds indexes into players, so a line-up position has to go through both tables; position
// and squad index need not be equal.
game::TeamPlayer* lineUp(game::Manager* m, int side, int position)
{
    game::TeamManager* t = m->teams[side];
    return t->players[t->order[position]];
}

// The AI block's four position-bound bytes of a squad player.
std::vector<int> sideBytes(game::TeamPlayer* p)
{
    // Only the first byte has an accessor here; the other three are reached by walking on from its
    // address, so this helper and setSideBytes depend on the four bytes staying next to each
    // other.
    const std::uint8_t* b = &p->aiRecord.pairTimer();
    return {b[0], b[1], b[2], b[3]};
}

// Only the second byte is a player number that gets converted when the sides trade; the other
// three are plain values. Arguments are cut to eight bits, so 255 goes in unchanged.
void setSideBytes(game::TeamPlayer* p, int a, int number, int c, int d)
{
    std::uint8_t* b = &p->aiRecord.pairTimer();
    b[0] = static_cast<std::uint8_t>(a);
    b[1] = static_cast<std::uint8_t>(number);
    b[2] = static_cast<std::uint8_t>(c);
    b[3] = static_cast<std::uint8_t>(d);
}

// A registry of its own to catch the notifications the match posts.
struct Notifications {
    sysActor root;
    // Member initialisers run in declaration order, so root has to stay above registry, which is
    // created under it.
    gameListenerRegistry* registry = gameListenerRegistry::create(&root);
    ~Notifications() { sysActor::killChildren(&root); }
    // (kind, first value word) of every queued notification.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> queued() const
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const auto& q : registry->queue) {
            const auto& p = q.message->payload;
            // A payload shorter than four bytes is not read; the pair then carries 0xFFFFFFFF as
            // its value word.
            out.push_back({q.message->kind, p.size() >= 4 ? gameLe32(p.data()) : 0xFFFFFFFFu});
        }
        return out;
    }
    // Works on the copy that queued() makes and takes nothing out of the queue, so an unchanged
    // count after more steps means no further notification of that kind arrived.
    int count(std::uint32_t kind) const
    {
        int n = 0;
        for (const auto& q : queued())
            n += q.first == kind ? 1 : 0;
        return n;
    }
};

class MatchStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m without
        // checking it. The manager belongs to spread, and each test gets a new fixture and with it
        // a new match.
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
    }
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
};

TEST_F(MatchStart, SecondHalfTradesThePositionBytesAndTurnsNumbersRound)
{
    for (int pos = 0; pos < kGameLineUp; ++pos) {
        // The tens digit differs by side and by byte, so a byte that stays put or lands in the
        // wrong place gives a wrong value. Positions 3 and 4 carry 0 and 255, the two number
        // values that must come through unconverted.
        setSideBytes(lineUp(m, 0, pos), 10 + pos, pos == 3 ? 0 : 1 + pos, 20 + pos, 30 + pos);
        setSideBytes(lineUp(m, 1, pos), 40 + pos, pos == 4 ? 255 : 12 + pos, 50 + pos, 60 + pos);
    }
    // The first half moves nothing.
    m->state.status.timer.period = 0;
    gameTopInit(m);
    EXPECT_EQ(sideBytes(lineUp(m, 0, 1)), (std::vector<int>{11, 2, 21, 31}));

    m->state.status.timer.period = 1;
    // The bytes are still those of the loop above, since the first call moved nothing. At position
    // 1, side 0 holds 11, 2, 21, 31 and side 1 holds 41, 13, 51, 61. Afterwards side 0 has 41, 13
    // - 11 = 2, 51, 61 and side 1 has 11, 2 + 11 = 13, 21, 31.
    gameTopInit(m);
    for (int pos = 0; pos < kGameLineUp; ++pos) {
        const int fromSide1 = pos == 4 ? 255 : 1 + pos;  // 12..22 seen from side 0; none stays none
        const int fromSide0 = pos == 3 ? 0 : 12 + pos;   // 1..11 seen from side 1; 0 stays 0
        EXPECT_EQ(sideBytes(lineUp(m, 0, pos)), (std::vector<int>{40 + pos, fromSide1, 50 + pos, 60 + pos})) << pos;
        EXPECT_EQ(sideBytes(lineUp(m, 1, pos)), (std::vector<int>{10 + pos, fromSide0, 20 + pos, 30 + pos})) << pos;
    }
}

TEST_F(MatchStart, PeriodStartResetsClockActionsRecordsAndAnnounces)
{
    // Created after SetUp has started the match, so only what gameTopInit posts is in this queue;
    // the check for exactly one notification rests on that.
    Notifications notes;
    game::MatchState& s = m->state;
    // From here on each field gets a value its reset would not leave, so one that gameTopInit
    // passes over fails its check below.
    s.status.timer.period = 1;
    s.status.timer.remainingFrames = 7;
    s.clockRunning = 1;
    s.start.addedTimeAnnounced = 1;
    s.start.card = {1, 5};
    s.start.second = {1, 9};
    s.start.third.flag = 1;
    s.start.third.values[1] = -4;
    s.start.third.ids[0] = 17;
    // The low byte is 2 while the period is 1, which tells the two apart in the notification's
    // value word.
    s.status.settings.kind = 0x0102;
    game::Player* p = spread.player(5);
    p->setAction(12, 3);
    p->st.actionStep = 9;
    game::Player* q = spread.player(6);
    // Only the sub-state of this player is changed, which shows that clearing it does not depend
    // on an action having been set as for p.
    q->st.subState = 4;

    gameTopInit(m);
    EXPECT_EQ(s.status.timer.remainingFrames, game::gamePeriodFrames(s.status.settings.matchLength, 1));
    EXPECT_EQ(s.status.timer.period, 1);
    EXPECT_EQ(s.clockRunning, 0);
    EXPECT_EQ(s.start.addedTimeAnnounced, 0);
    EXPECT_EQ(p->st.action, 0);
    EXPECT_EQ(p->st.actionStep, 0);
    EXPECT_EQ(p->st.subState, 0);
    EXPECT_EQ(q->st.subState, 0);
    EXPECT_EQ(s.start.card.present, 0);
    // A reset id is gameNoneId, whereas the flags and values beside it go to 0.
    EXPECT_EQ(s.start.card.id, gameNoneId);
    EXPECT_EQ(s.start.second.flag, 0);
    EXPECT_EQ(s.start.second.id, gameNoneId);
    EXPECT_EQ(s.start.third.flag, 0);
    EXPECT_EQ(s.start.third.values[1], 0);
    EXPECT_EQ(s.start.third.ids[0], gameNoneId);
    const auto queued = notes.queued();
    // Fatal on purpose, because the next lines index the first element.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].first, 13u);
    EXPECT_EQ(queued[0].second, 1u) << "the period that starts, not the settings' type byte (2 here)";
}

// A transition manager that keeps one transition opening.
class Opening : public gameFadeTransitions {
public:
    std::uint32_t count() const override { return 32; }
    std::uint32_t currentId() const override { return current; }
    // Reports the opening state for whichever id is asked, so once an id below count() is current,
    // the transition stays busy for good.
    std::int32_t state(std::uint32_t) const override { return 3; }
    float progress() const override { return 0.0f; }
    void setFlag(std::uint8_t) override {}
    void request(std::uint32_t id, float) override
    {
        current = id;
        ++requests;
    }
    void proceed(float) override {}
    void prepare(std::uint32_t, sysActor*) override {}
    void stop(std::uint32_t) override {}
    sysActor* companion() const override { return nullptr; }
    // At or above count(), so no transition counts as running until the first request replaces it.
    std::uint32_t current = 99;
    int requests = 0;
};

TEST_F(MatchStart, PreMatchWaitsForTheTransitionThenForTheStart)
{
    gameSetTopState(m, 1);
    m->state.start.cutSceneRequest = 1;
    // Only its address matters: followUp needs some non-null value for the step to clear.
    int marker = 0;
    for (std::uint32_t n = 1; n <= 22; ++n)
        spread.player(n)->followUp = &marker;

    Opening opening;
    gameFadeSetTransitions(&opening);
    // The first call requests id 2. The second finds it still opening, and must neither request
    // again nor move the phase on.
    gameTopPreMatch(m);
    gameTopPreMatch(m);
    // The manager pointer is global and opening is a local, so it is taken out before the scope
    // ends. With no manager the fade functions answer free, which is what lets the next step go
    // on.
    gameFadeSetTransitions(nullptr);
    EXPECT_EQ(opening.requests, 1) << "started once and never interrupted";
    EXPECT_EQ(opening.current, 2u);
    EXPECT_EQ(m->phase, 0) << "nothing more while the screen is covered";
    EXPECT_EQ(m->state.start.cutSceneRequest, 1);

    gameTopPreMatch(m);
    EXPECT_EQ(m->phase, 1);
    EXPECT_EQ(m->state.start.cutSceneRequest, 0);
    for (std::uint32_t n = 1; n <= 22; ++n)
        EXPECT_EQ(spread.player(n)->followUp, nullptr) << n;

    spread.match.screen->answer = 0;
    gameTopPreMatch(m);
    EXPECT_EQ(m->phase, 1) << "the screen is not ready";
    spread.match.screen->answer = 1;
    // Taken before the step because the screen may have heard the message earlier; only the
    // difference of one counts.
    const int started = spread.match.screen->count(gameMsg::kStarted);
    gameTopPreMatch(m);
    EXPECT_EQ(m->phase, 2);
    EXPECT_EQ(spread.match.screen->count(gameMsg::kStarted), started + 1);
}

TEST_F(MatchStart, PreMatchEndsInTheKickOffStoppageOrStraightInTheShootOut)
{
    struct Case {
        std::uint8_t mode;
        std::uint8_t startRequest;
        std::uint8_t phase;
        std::uint8_t startRequestAfter;
        std::uint32_t kindAfter;
    } cases[] = {
        {0, 0, 3, 0, 0x12340507u},
        {6, 0, 1, 1, 0x12340004u},
        {6, 2, 1, 2, 0x12340004u},
    };
    // All cases run on the same match, so each one first puts back the state the previous one
    // changed. Mode 6 skips to phase 1, raises a start request of 0 to 1 but keeps a 2, and
    // replaces the low 16 bits of kind: 0x12340507 becomes 0x12340004.
    for (const Case& c : cases) {
        gameSetTopState(m, 1);
        gameSetPhase(m, 2);
        // Set after the phase, so that the 0 checked below is the work of gameTopPreMatch.
        m->subPhase = 4;
        m->state.status.setByte(0, c.mode);
        m->state.status.settings.kind = 0x12340507u;
        m->state.start.changesLeft = 1;
        gameStartRequest = c.startRequest;
        gameTopPreMatch(m);
        EXPECT_EQ(m->topState, 2) << int(c.mode);
        EXPECT_EQ(m->phase, c.phase) << int(c.mode);
        EXPECT_EQ(m->subPhase, 0);
        EXPECT_EQ(gameStartRequest, c.startRequestAfter) << int(c.mode);
        EXPECT_EQ(m->state.status.settings.kind, c.kindAfter) << int(c.mode);
        EXPECT_EQ(m->state.start.changesLeft, 0);
    }
    // This request is a global that outlives the fixture, so a leftover value would reach later
    // tests.
    gameStartRequest = 0;
    m->state.status.setByte(0, 0);
}

TEST_F(MatchStart, ClockRunsOutItsAddedTimeThenStops)
{
    game::MatchState& s = m->state;
    s.clockRunning = 1;
    // Marked as announced already, so that the steps here deal with the countdown alone.
    s.start.addedTimeAnnounced = 1;
    s.status.timer.remainingFrames = 2;
    s.status.timer.addedFrames = 2;
    // Two steps take remainingFrames from 2 to 0 and leave addedFrames at 2. Only then is added
    // time used up: the third step keeps the clock running, the fourth stops it with addedFrames
    // at 0.
    gameClockAddedTimeStep(m);
    gameClockAddedTimeStep(m);
    EXPECT_EQ(s.status.timer.remainingFrames, 0u);
    EXPECT_EQ(s.status.timer.addedFrames, 2);
    gameClockAddedTimeStep(m);
    EXPECT_EQ(s.clockRunning, 1);
    gameClockAddedTimeStep(m);
    EXPECT_EQ(s.clockRunning, 0);
    EXPECT_EQ(s.status.timer.addedFrames, 0);
}

TEST_F(MatchStart, AddedTimeIsAnnouncedOnceInTheLastMinute)
{
    Notifications notes;
    game::MatchState& s = m->state;
    const std::uint32_t perMinute = game::gameFramesPerGameMinute(s.status.timer.period, s.status.settings.matchLength);
    ASSERT_GT(perMinute, 2u);
    s.start.addedTimeAnnounced = 0;
    // Starts 20 frames before the last minute, so the first loop covers the stretch in which no
    // announcement may come, up to and including the step that reaches perMinute.
    s.status.timer.remainingFrames = perMinute + 20;
    // More than the 20 steps of the last loop could use up, even if they all ran in added time.
    s.status.timer.addedFrames = 50;
    while (s.status.timer.remainingFrames > perMinute) {
        gameClockAddedTimeStep(m);
        ASSERT_EQ(notes.count(18), 0) << "not before the last minute";
    }
    // At the latest with one frame left the chance is 1 in 1.
    while (s.status.timer.remainingFrames > 0)
        gameClockAddedTimeStep(m);
    EXPECT_EQ(notes.count(18), 1);
    EXPECT_EQ(s.start.addedTimeAnnounced, 1);
    // Not again in this period; the next period may announce again.
    s.status.timer.remainingFrames = perMinute - 1;
    for (int i = 0; i < 20; ++i)
        gameClockAddedTimeStep(m);
    EXPECT_EQ(notes.count(18), 1);
    gameTopInit(m);
    EXPECT_EQ(s.start.addedTimeAnnounced, 0);
}

TEST_F(MatchStart, LookStepStillsTheHeadsOutsidePlay)
{
    // Counts over both line-ups, so 22 means all players were stilled and 0 means none was.
    auto holdTimes = [&](int value) {
        int n = 0;
        for (int side = 0; side < 2; ++side)
            for (int pos = 0; pos < kGameLineUp; ++pos)
                n += lineUp(m, side, pos)->st.lookHoldTime == value ? 1 : 0;
        return n;
    };
    // Puts in 7, which is not the 128 that gets counted, so the result of one case cannot leak
    // into the next.
    auto resetHolds = [&] {
        for (int side = 0; side < 2; ++side)
            for (int pos = 0; pos < kGameLineUp; ++pos)
                lineUp(m, side, pos)->st.lookHoldTime = 7;
    };
    struct Case {
        std::uint8_t top, mode, look, replay;
        bool stilled;
    } cases[] = {
        {1, 0, 0, 0, true},   // not yet playing
        {2, 4, 0, 0, true},   // another match mode
        {2, 0, 2, 0, true},   // a look mode without a look
        {2, 0, 0, 0, false},  // the ball
        {2, 0, 1, 0, false},  // the squad players' own look
        {2, 0, 3, 0, false},
        {1, 0, 0, 1, false},  // a replay plays: nothing
    };
    // The last row has the same top state as the first but a replay flag, so it shows that the
    // replay check wins over the rule that stills heads before play.
    for (const Case& c : cases) {
        resetHolds();
        m->topState = c.top;
        m->state.status.setByte(0, c.mode);
        m->state.start.lookMode = c.look;
        m->state.gameReplayPlayerFlag = c.replay;
        gamePlayersLookStep(m);
        EXPECT_EQ(holdTimes(128), c.stilled ? 22 : 0) << int(c.top) << int(c.mode) << int(c.look) << int(c.replay);
    }
    m->state.gameReplayPlayerFlag = 0;
    m->state.status.setByte(0, 0);
    m->state.start.lookMode = 0;
}

// Players whose channels are bound, so that a standing player is free.
class MatchStartLoaded : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        // An overriding SetUp replaces the base's, so it must be called explicitly, and before the
        // match starts so that the archives are there.
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
    }
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
};

TEST_F(MatchStartLoaded, OpenPlayIdlesBusyPlayersOutOfTheLineUp)
{
    game::MatchState& s = m->state;
    auto outOfLineUp = [&](std::uint32_t n) {
        game::TeamManager* t = m->teams[n <= 11 ? 0 : 1];
        // Players 1 to 11 belong to team 0 and 12 to 22 to team 1, with one mask bit for each:
        // player 16 is bit (16 - 1) % 11 = 4 of team 1. A cleared bit takes the player out of the
        // line-up.
        t->activeMask &= ~(1u << ((n - 1) % 11));
    };
    game::Player* idled = spread.player(5);
    game::Player* inLineUp = spread.player(6);
    game::Player* holder = spread.player(8);
    game::Player* controller = spread.player(16);
    game::Player* free = spread.player(7);
    for (game::Player* p : {idled, inLineUp, holder, controller})
        p->setAction(12, 2);
    for (std::uint32_t n : {5u, 7u, 8u, 16u})
        outOfLineUp(n);
    free->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);  // standing
    free->setAction(0, 0);
    // If the standing motion did not make this player free, the later check that his action is
    // untouched would prove nothing.
    ASSERT_FALSE(free->isBusy());
    const std::uint8_t freeAction = free->st.action;
    // Holder and controller are two different players because the step treats them differently:
    // the holder is spared, while the controller is idled and loses the ball.
    s.ballHolderId = holder->st.playerId;
    s.ballControllerId = controller->st.playerId;

    // While the restart record holds them nobody is idled.
    s.start.restartHold = 1;
    gameOpenPlayCursorStep(m);
    EXPECT_EQ(idled->st.action, 12);
    s.start.restartHold = 0;

    gameOpenPlayCursorStep(m);
    EXPECT_EQ(idled->st.action, 255);
    EXPECT_EQ(idled->st.subState, 0);
    EXPECT_EQ(inLineUp->st.action, 12);
    EXPECT_EQ(holder->st.action, 12) << "the player with the ball at his feet keeps it";
    EXPECT_EQ(free->st.action, freeAction);
    EXPECT_EQ(controller->st.action, 255);
    EXPECT_EQ(s.ballControllerId, gameNoneId) << "the idled possessor lets go";
    EXPECT_EQ(s.ballHolderId, holder->st.playerId);
    for (game::TeamManager* t : m->teams)
        t->activeMask = 0xFFFFFFFFu;
}

TEST_F(MatchStart, CardMinutesAreNotedOnce)
{
    game::MatchState& s = m->state;
    s.status.timer.period = 1;
    const std::uint32_t period = game::gamePeriodFrames(s.status.settings.matchLength, 1);
    // Half the period gone gives 45 + 22.5 = 67.5 game minutes, which is noted as 67.
    s.status.timer.remainingFrames = period / 2;
    game::Player* p = spread.player(4);
    ASSERT_NE(p->data, nullptr);
    // 0xFFFFFFFF marks a slot with no minute noted yet; the words at 316 and 320 belong to slots 0
    // and 1.
    p->data->setWord(316, 0xFFFFFFFFu);
    p->data->setWord(320, 0xFFFFFFFFu);
    gameNoteCardMinute(p, 0);
    EXPECT_EQ(p->data->word(316), 67u) << "45 + 22.5 game minutes";
    EXPECT_EQ(p->data->word(320), 0xFFFFFFFFu);
    // The clock now stands at minute 90, so a second note in slot 0 would show as 90 if it
    // overwrote the 67.
    s.status.timer.remainingFrames = 0;
    gameNoteCardMinute(p, 0);
    EXPECT_EQ(p->data->word(316), 67u) << "a noted minute stays";
    gameNoteCardMinute(p, 1);
    EXPECT_EQ(p->data->word(320), 90u);
    // Slot 2 would fall on this word if the slot number were used unchecked, so its value is kept
    // for comparison.
    const std::uint32_t after = p->data->word(324);
    gameNoteCardMinute(p, 2);
    gameNoteCardMinute(nullptr, 0);
    EXPECT_EQ(p->data->word(324), after) << "only slots 0 and 1";
}

TEST_F(MatchStart, StateTestsOfTheRestartCode)
{
    struct Case {
        std::uint8_t top, phase, active, type;
        bool throwIn, corner, freeKick;
    } cases[] = {
        {2, 7, 1, kRestartThrowIn, true, false, false},
        {2, 3, 1, kRestartThrowIn, true, false, false},   // any phase for the throw-in
        {2, 7, 1, kRestartCorner, false, true, false},
        {2, 6, 1, kRestartCorner, false, false, false},
        {2, 7, 1, kRestartFreeKick, false, false, true},
        {2, 7, 0, kRestartFreeKick, false, false, false},  // no stoppage
        {1, 7, 1, kRestartThrowIn, false, false, false},   // not playing yet
        {2, 7, 1, kRestartPenalty, false, false, false},
    };
    // All three tests are asked in every case, so one that also answers for another restart type
    // is caught. They take no argument and find the running match by themselves.
    for (const Case& c : cases) {
        m->topState = c.top;
        m->phase = c.phase;
        m->state.status.setByte(game::MatchStatus::kStoppageActive, c.active);
        m->state.restartType = c.type;
        EXPECT_EQ(gameIsThrowInDead(), c.throwIn) << int(c.top) << int(c.phase) << int(c.active) << int(c.type);
        EXPECT_EQ(gameIsCornerSetUp(), c.corner) << int(c.top) << int(c.phase) << int(c.active) << int(c.type);
        EXPECT_EQ(gameIsFreeKickSetUp(), c.freeKick) << int(c.top) << int(c.phase) << int(c.active) << int(c.type);
    }
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
}

}  // namespace
