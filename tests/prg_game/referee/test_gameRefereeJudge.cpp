// The referee's contact tests and foul judgement: the pitch-position and
// path queries of the play-on decision, incidental contacts, the trip rule
// of the tackle test, the gates of the foul score, the play-on codes of a
// fouled player who keeps the ball, the whistle countdown and the contact
// event handlers.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

using namespace game;

// Fixture for the referee tests: a started match with its manager, referees and match state at
// hand. Two kinds of identity are used below and must not be mixed: the toucher log and the cursor
// pairs hold a player's slot, while ballControllerId and the foul record hold his playerId.
class RefereeJudge : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the match starts. A fatal assertion in here makes
        // gtest skip the test body, so the tests can use rm and ms without a null check.
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ASSERT_NE(m->referees, nullptr);
        rm = m->referees;
        ms = &m->state;
        // Both ball player entries of each side start at 255, so no player counts as a ball player
        // until a test writes a real slot over one.
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        // With the touch log, the touch ages and the controller reset, a judgement depends on the
        // touches that the test itself enters.
        for (int i = 0; i < 10; ++i) {
            ms->gameToucherLog[i] = 0;
            ms->gameToucherFrames[i] = 0;
        }
        ms->ballControllerId = gameNoneId;
    }
    std::uint8_t* foul() { return rm->foulRecord.bytes; }
    // Writes a foul as if it had just been detected. decidePlayOn clears kNewFoul, so this has to
    // be called again before each further decision. The whistle delay and countdown are left as
    // they were, and tests that rely on them set them separately.
    void setFoul(Player* offender, Player* victim, std::uint8_t cardLevel)
    {
        foul()[refFoul::kNewFoul] = 1;
        foul()[refFoul::kOffenderId] = offender->st.playerId;
        foul()[refFoul::kVictimId] = victim->st.playerId;
        foul()[refFoul::kCardLevel] = cardLevel;
        foul()[refFoul::kFoulKind] = 0;
    }
    // The ball's whole predicted path along x at one height.
    void pathAlongX(float fromX, float stepX, float height)
    {
        Ball* b = s.ball();
        for (int i = 0; i < kBallPathFrames; ++i) {
            b->pathX[i] = fromX + stepX * static_cast<float>(i);
            // Height is stored negated: up is negative y, as with pos[1] of the ball further down.
            b->pathY[i] = -height;
            b->pathZ[i] = 0.0f;
        }
    }
    gametest::SpreadMatch s;
    Manager* m = nullptr;
    RefereeManager* rm = nullptr;
    MatchState* ms = nullptr;
};

// The limit is mirrored between the sides: -10764 still passes for side 0 and -10765 does not, and
// side 1 has the same edge at +10764. The far half passes for both.
TEST_F(RefereeJudge, BallNotDeepInOwnHalf)
{
    struct Case {
        int side;
        float x;
        bool expected;
    } cases[] = {{0, -10764.0f, true}, {0, -10765.0f, false}, {0, 5000.0f, true},
                 {1, 10764.0f, true},  {1, 10765.0f, false},  {1, -5000.0f, true}};
    for (const Case& c : cases) {
        s.ballAt(c.x, 0.0f);
        EXPECT_EQ(rm->ballNotDeepInOwnHalf(c.side), c.expected) << c.side << " " << c.x;
    }
}

TEST_F(RefereeJudge, BallStaysInPlayLooksHalfASecondAhead)
{
    // The ball rests at the centre for the whole path, so each point moved out below is the sole
    // reason for a changed answer.
    pathAlongX(0.0f, 0.0f, 28.0f);
    s.ball()->pathX[30] = 13466.0f;
    EXPECT_TRUE(rm->ballStaysInPlay()) << "30 points at 60 frames a second: index 30 is not looked at";
    // Index 29 is the last point looked at: 60 frames a second times half a second gives indices 0
    // to 29. Its x is still 0, so the ball leaves over the z limit here.
    s.ball()->pathZ[29] = -8730.0f;
    EXPECT_FALSE(rm->ballStaysInPlay());
    // The path still leaves the pitch at index 29, so the changed answer comes from the clock's
    // frame rate alone.
    ms->clock.fps = 1;
    EXPECT_TRUE(rm->ballStaysInPlay()) << "always at 1 frame a second";
}

TEST_F(RefereeJudge, IncidentalContactWaitsHalfASecondAfterTheVictimsTouch)
{
    // q is the victim and r the offender. isIncidentalContact takes the victim first, whereas
    // isTackleFoul and gameContactFoulScore take the offender first.
    Player* q = s.at(3, 0.0f, 0.0f);
    Player* r = s.at(14, 80.0f, 0.0f);
    // Checks a precondition: r's current motion must be of a kind that allows an incidental
    // contact, or the false results below would prove nothing about touches.
    const std::int32_t klass = plMotionContactKind(r->anime);
    ASSERT_TRUE(klass <= 4 || klass == 13 || klass == 14) << "a standing offender is only running or standing";
    s.ballAt(2000.0f, 0.0f);
    ms->gameToucherLog[0] = q->st.slot;
    s.ball()->touchKind = 1;
    // At 60 frames a second 15 frames are a quarter second, inside the half-second wait, and the
    // 60 frames set below are well past it.
    ms->gameToucherFrames[0] = 15;
    EXPECT_FALSE(rm->isIncidentalContact(q, r)) << "touched a quarter second ago";
    ms->gameToucherFrames[0] = 60;
    EXPECT_TRUE(rm->isIncidentalContact(q, r)) << "touched a second ago";
    ms->ballControllerId = q->st.playerId;
    EXPECT_FALSE(rm->isIncidentalContact(q, r)) << "the controller is never only bumped into";
    // The controller is cleared again so that the last refusal can come only from the ball player
    // rule.
    ms->ballControllerId = gameNoneId;
    // The offender as his side's first ball player near the ball.
    m->cursors->ballPlayerPair(1)[0] = r->st.slot;
    // 0x100000 is 1024 squared. The value is written straight into the player's state, because the
    // ball itself lies 1920 units from r (2000 - 80).
    r->st.ballDistSq = 0x100000;
    EXPECT_FALSE(rm->isIncidentalContact(q, r));
}

TEST_F(RefereeJudge, TripFromBehindAwayFromTheBall)
{
    // r stands at 0, q at -100 and the ball at 3000, so both face down the x axis with their backs
    // to the ball. The contact point at -3000 is 6000 units from the ball and r is 3000, which
    // makes r the nearer one.
    Player* r = s.at(14, 0.0f, 0.0f);
    Player* q = s.at(3, -100.0f, 0.0f);
    s.ballAt(3000.0f, 0.0f);
    // Both face away from the ball, R directly behind Q (W = 0).
    r->st.facing = r->st.moveDir = r->angleToPoint(-5000.0f, 0.0f);
    q->st.facing = q->st.moveDir = r->st.facing;
    float* cp = ms->gameMotionContactPoint;
    cp[0] = -3000.0f;
    cp[1] = 0.0f;
    cp[2] = 0.0f;
    EXPECT_TRUE(rm->isTackleFoul(r, q, 0)) << "R nearer the ball's path than the contact point is";
    EXPECT_FALSE(rm->isTackleFoul(r, q, 1)) << "no trip rule for a standing challenge";
    // Moving the contact point onto the ball is the one change from the first call, so it alone
    // turns the trip into no foul.
    cp[0] = 3000.0f;
    EXPECT_FALSE(rm->isTackleFoul(r, q, 0)) << "the contact point on the ball's path";
}

TEST_F(RefereeJudge, FoulScoreGates)
{
    // Players 3 and 4 belong to the same side; the tests take 14 when they need an opponent.
    Player* a = s.at(3, 0.0f, 0.0f);
    Player* mate = s.at(4, 60.0f, 0.0f);
    const gameFoulScore same = gameContactFoulScore(a, mate, 40);
    EXPECT_EQ(same.severity, 0) << "team-mates never foul";
    EXPECT_EQ(same.decision, 0);
    EXPECT_EQ(same.impactVictim, 0);
    const gameFoulScore none = gameContactFoulScore(a, nullptr, 40);
    EXPECT_EQ(none.severity, 0);
    // Severity 18 is 0x12 in the low bits and the flag adds 0x10000, which gives 0x10012.
    gameFoulScore word;
    word.severity = 18;
    word.frontalFlag = 1;
    EXPECT_EQ(word.severityWord(), 0x10012u) << "the frontal flag rides in bits 16-23";
}

// The scores follow from their arguments alone, so this test needs no match and uses no fixture.
TEST(FoulScore, ContactGroupScores)
{
    // A trip from directly behind by a tackle motion at full speed on a
    // standing player outside the area, marking him, contact frame 40.
    EXPECT_EQ(gameTripScore(8, true, true, false, 6400, true, 40), 18);
    EXPECT_EQ(gameRefereeAdjustedScore(18, 49.5f), 18) << "average referee bytes change nothing";
    // Fractions are cut off, not rounded: 18 x 1.1 = 19.8 gives 19, 0.68 x 50 x 1.5 x 0.5 = 25.5
    // gives 25, and 18 x 0.8 = 14.4 gives 14. A change to rounding would break the first two of
    // these.
    struct Trip {
        std::int32_t w;
        bool behind, notFallen, inArea;
        std::int32_t speed;
        bool marks;
        std::int32_t c, expected;
    } trips[] = {
        {0, false, false, false, 2000, false, 40, 28},  // 0.8 x 50 x 0.7
        {8, true, true, false, 6400, true, 60, 19},     // 18 x 1.1
        {4, true, true, false, 6400, true, 40, 25},     // 0.68 x 50 x 1.5 x 0.5
        {8, true, true, true, 6400, true, 40, 7},       // inside the area: 0.2
        {8, true, true, false, 6400, true, 0, 14},      // 18 x 0.8
    };
    for (const Trip& t : trips)
        EXPECT_EQ(gameTripScore(t.w, t.behind, t.notFallen, t.inArea, t.speed, t.marks, t.c), t.expected)
            << t.w << " " << t.c;
    // The same contact frame is used in all three calls, so the differences come from the first
    // argument and the flags. At 10 the score has dropped to nothing.
    EXPECT_EQ(gameStandingChallengeScore(0, false, false, false, 40), 33);
    EXPECT_EQ(gameStandingChallengeScore(5, true, false, true, 40), 4);
    EXPECT_EQ(gameStandingChallengeScore(10, false, false, false, 40), 0);
    // The referee value runs from 0 to 99 and scales the score by 0.7 to 1.3. The midpoint 49.5 is
    // the neutral value checked above.
    EXPECT_EQ(gameRefereeAdjustedScore(100, 99.0f), 130);
    EXPECT_EQ(gameRefereeAdjustedScore(100, 0.0f), 70);
}

TEST_F(RefereeJudge, PlayOnCodesWhileTheFouledPlayerKeepsTheBall)
{
    Player* o = s.at(14, 0.0f, 0.0f);
    Player* v = s.at(3, 100.0f, 0.0f);
    s.ballAt(100.0f, 0.0f);
    rm->offsideErrorRecord.bytes[0] = 0;  // the error draw is always 0
    // Makes the fouled player the last toucher, the condition shared by all the cases below.
    ms->gameToucherLog[0] = v->st.slot;
    struct Case {
        std::uint16_t touchKind;
        float height;
        std::int32_t code;
    } cases[] = {{4, 28.0f, 2}, {2, 28.0f, 3}, {3, 28.0f, 3}, {1, 300.0f, 3}};
    for (const Case& c : cases) {
        // The foul is entered anew on each pass, since the decision before it has cleared
        // kNewFoul.
        setFoul(o, v, 1);
        s.ball()->touchKind = c.touchKind;
        s.ball()->pos[1] = -c.height;
        EXPECT_EQ(rm->decidePlayOn(), c.code) << c.touchKind;
        EXPECT_EQ(foul()[refFoul::kNewFoul], 0) << "the foul is decided once";
    }
    // No setFoul comes before this call, so it sees the flag cleared by the last case.
    EXPECT_EQ(rm->decidePlayOn(), 0) << "nothing new to decide";
    // Touch kind 4 gave code 2 at card level 1, but card level 4 takes precedence and gives 1. The
    // ball is still at height 300 from the last case.
    setFoul(o, v, 4);
    s.ball()->touchKind = 4;
    EXPECT_EQ(rm->decidePlayOn(), 1) << "a red-card foul is blown at once";
}

TEST_F(RefereeJudge, FoulSpotIsTheVictimsPlaceClampedToThePitch)
{
    Player* o = s.at(14, 0.0f, 0.0f);
    // The victim is outside the limits on both axes and the offender stands at the centre, so the
    // spot can only have come from the victim, cut back from -13500 to -13337 and from 8800 to
    // 8601.
    Player* v = s.at(3, -13500.0f, 8800.0f);
    setFoul(o, v, 4);
    // The return value is not needed here; the call is made for the foul spot it leaves behind.
    rm->decidePlayOn();
    const float* spot = gameStoppageFoulSpot();
    EXPECT_EQ(spot[0], -13337.0f);
    EXPECT_EQ(spot[2], 8601.0f);
}

TEST_F(RefereeJudge, WhistleCountdownAfterBlowNow)
{
    Player* o = s.at(14, 0.0f, 0.0f);
    Player* v = s.at(3, 100.0f, 0.0f);
    setFoul(o, v, 2);
    // A stored delay of 6 becomes three frames: 2 are left after the first call, 1 after the
    // second, and the third call returns true. The call after that returns false, so one foul
    // gives one whistle.
    refSetHalf(foul(), refFoul::kWhistleDelay, 6);
    EXPECT_FALSE(rm->applyDecision(1));
    EXPECT_EQ(foul()[refFoul::kCardLevel], 1) << "a caution foul blown at once becomes a plain foul";
    EXPECT_EQ(refHalf(foul(), refFoul::kWhistleCountdown), 2) << "three frames, the first counted now";
    EXPECT_FALSE(rm->applyDecision(0));
    EXPECT_TRUE(rm->applyDecision(0)) << "the whistle";
    EXPECT_FALSE(rm->applyDecision(0));

    // The countdown has run out by now, so the same record can be used again. Here the whistle
    // comes in the very call that passes the decision.
    refSetHalf(foul(), refFoul::kWhistleDelay, 1);
    EXPECT_TRUE(rm->applyDecision(1)) << "a delay of 1 still blows";
}

// A fouled player who still has the ball he last touched before the foul
// (here on the ground beside it) is given the advantage, but his old touch
// does not end it: it stands half a second after a touch of his side made
// during it, or after six seconds; an opponent who takes the ball brings
// the referee back for the foul.
TEST_F(RefereeJudge, AdvantageStandsOnATouchMadeDuringIt)
{
    // The frame counts below (30 for half a second, 360 for six seconds) hold only at this rate.
    ASSERT_EQ(ms->clock.fps, 60);
    Player* o = s.at(14, 0.0f, 0.0f);
    Player* v = s.at(3, 100.0f, 0.0f);
    Player* mate = s.at(4, 300.0f, 0.0f);
    s.ballAt(100.0f, 0.0f);
    s.ball()->touchKind = 0;
    std::uint8_t* a = rm->advantageRecord.bytes;
    enum class Next { MateTouches, OpponentTakes, NobodyTouches };
    // The three passes share one match and one record, so everything a pass may have changed is
    // written again at its start.
    for (const Next next : {Next::MateTouches, Next::OpponentTakes, Next::NobodyTouches}) {
        SCOPED_TRACE(static_cast<int>(next));
        setFoul(o, v, 1);
        // The foul counts as already decided, because this test hands the play-on code to
        // applyDecision itself instead of calling decidePlayOn.
        foul()[refFoul::kNewFoul] = 0;
        refSetHalf(foul(), refFoul::kWhistleDelay, 6);
        refSetHalf(foul(), refFoul::kWhistleCountdown, 0);
        ms->gameToucherLog[0] = v->st.slot;
        // At 90 frames the touch is already older than the half second, so a rule that looked at
        // its age alone would end the advantage at once.
        ms->gameToucherFrames[0] = 90;  // a second and a half before the foul
        ms->ballControllerId = v->st.playerId;
        EXPECT_FALSE(rm->applyDecision(5));
        ASSERT_EQ(a[refAdvantage::kRunning], 1) << "the touch from before the foul does not end it";
        // Frame n of the advantage; the ball's touch age counts on.
        auto frame = [&](std::int32_t n) {
            // The age goes up before the touch at frame 10 sets it to 0, so frame 11 sees age 1
            // and frame n sees n - 10.
            ++ms->gameToucherFrames[0];
            if (n == 10 && next != Next::NobodyTouches) {
                Player* p = next == Next::MateTouches ? mate : o;
                ms->gameToucherLog[0] = p->st.slot;
                ms->gameToucherFrames[0] = 0;
                ms->ballControllerId = p->st.playerId;
            }
            return rm->applyDecision(0);
        };
        // The call with code 5 was frame 1, so counting goes on from 2.
        std::int32_t n = 2;
        bool blown = false;
        switch (next) {
        case Next::MateTouches:
            // The loop ends with n at 41. Frame 40 saw a touch age of 30; the call after the loop
            // is frame 41 with age 31, the first at which the advantage stands.
            for (; n <= 40; ++n)
                EXPECT_FALSE(frame(n));
            EXPECT_EQ(a[refAdvantage::kRunning], 1) << "kept 30 frames since the touch: not yet";
            EXPECT_FALSE(frame(n));
            EXPECT_EQ(a[refAdvantage::kRunning], 0) << "kept 31 frames: the advantage stands";
            EXPECT_EQ(a[refAdvantage::kOutcome], 0);
            EXPECT_EQ(refHalf(foul(), refFoul::kWhistleCountdown), 0) << "no whistle";
            break;
        case Next::OpponentTakes:
            // frame(n) stands before the || so that it runs on every pass. The other way round, a
            // whistle already blown would stop the frames from advancing.
            for (; n <= 11; ++n)
                blown = frame(n) || blown;
            EXPECT_EQ(a[refAdvantage::kRunning], 0);
            EXPECT_EQ(a[refAdvantage::kOutcome], 1) << "the advantage failed";
            // The limit of 600 ends the loop if no whistle comes, so that case fails in the check
            // below instead of hanging.
            for (; n < 600 && !blown; ++n)
                blown = frame(n);
            EXPECT_TRUE(blown) << "the foul is blown after all";
            break;
        case Next::NobodyTouches:
            // Frames 1 to 360 make up the six seconds, and the call after the loop is frame 361.
            for (; n <= 360; ++n)
                EXPECT_FALSE(frame(n));
            EXPECT_EQ(a[refAdvantage::kRunning], 1) << "six seconds with nobody at the ball";
            EXPECT_FALSE(frame(n));
            EXPECT_EQ(a[refAdvantage::kRunning], 0) << "after six seconds it stands";
            // The opponent pass left the outcome at 1, so this also shows that a new advantage
            // does not keep the old result.
            EXPECT_EQ(a[refAdvantage::kOutcome], 0);
            break;
        }
    }
}

TEST_F(RefereeJudge, JudgeCountsFreshnessAndMarkAge)
{
    foul()[refFoul::kFreshness] = 5;
    refSetWord(rm->offsideRecord.bytes, refOffside::kMarkAge, 7);
    EXPECT_FALSE(rm->judge());
    EXPECT_EQ(foul()[refFoul::kFreshness], 4);
    EXPECT_EQ(refWord(rm->offsideRecord.bytes, refOffside::kMarkAge), 8u);
    // The field is an unsigned byte, so counting down from 0 without a check would wrap to 255.
    foul()[refFoul::kFreshness] = 0;
    rm->judge();
    EXPECT_EQ(foul()[refFoul::kFreshness], 0) << "never below 0";
}

TEST_F(RefereeJudge, PlayOnTestNeedsThePathIntoTheFouledPlayersGoal)
{
    Player* o = s.at(14, 0.0f, 0.0f);
    Player* v = s.at(3, 100.0f, 0.0f);
    setFoul(o, v, 1);
    // Every player far away, the ball rolling into the goal v defends.
    pathAlongX(static_cast<float>(-v->st.attackDir) * 13000.0f, static_cast<float>(-v->st.attackDir) * 50.0f, 100.0f);
    EXPECT_FALSE(rm->playOnTest());
    s.ball()->touchKind = 4;
    // The path now runs to the end v attacks, so its direction no longer explains the refusal and
    // touch kind 4 does.
    pathAlongX(static_cast<float>(v->st.attackDir) * 13000.0f, static_cast<float>(v->st.attackDir) * 50.0f, 100.0f);
    EXPECT_FALSE(rm->playOnTest()) << "not after touch kind 4";
}

TEST_F(RefereeJudge, HandballNotJudgedWhileTheBallIsDeadOrAWhistleIsDue)
{
    Player* p = s.at(3, 10000.0f, 0.0f);
    // Each of the three conditions is set alone and cleared before the next, so each false result
    // belongs to a single one: a running stoppage, a foul whistle counting down, or a pending
    // offside delay.
    ms->status.setByte(MatchStatus::kStoppageActive, 1);
    EXPECT_FALSE(rm->checkHandball(p));
    ms->status.setByte(MatchStatus::kStoppageActive, 0);
    refSetHalf(foul(), refFoul::kWhistleCountdown, 3);
    EXPECT_FALSE(rm->checkHandball(p));
    refSetHalf(foul(), refFoul::kWhistleCountdown, 0);
    refSetHalf(rm->offsideRecord.bytes, refOffside::kDelay, 3);
    EXPECT_FALSE(rm->checkHandball(p));
}

TEST_F(RefereeJudge, ContactEventsAreConsumedEvenWithoutPlayers)
{
    // This request names no players at all, the one below names a first player but no second. Both
    // must come back marked as handled.
    gameEventContactRequest r;
    gameEventBuildHeader(&r, 1, 13);
    r.subKind = 1;
    gameOnContactEvent(m, &r);
    EXPECT_EQ(r.handled, 1);
    gameEventContactRequest r0;
    gameEventBuildHeader(&r0, 1, 13);
    r0.first = s.player(3)->st.playerId;
    r0.second = gameNoneId;
    gameOnContactEventWithImpact(m, &r0);
    EXPECT_EQ(r0.handled, 1);
    // The handler with impact leaves the foul record untouched when it lacks one of the two
    // players.
    EXPECT_EQ(foul()[refFoul::kContactJudged], 0) << "no player, no judgement";
}

}  // namespace

TEST_F(RefereeJudge, ASlideIsJudgedForATripOnlyUpToItsContact)
{
    // A slide tackle from behind, away from the ball: up to its contact
    // (frame 60 of the standard slide) its body meeting a player is judged
    // as a trip; past it the slide has played for the ball and the trip
    // rule is not asked (a slide does not trip by the standing rule).
    for (auto [frame, trip] : {std::pair{50.0f, true}, {59.0f, true}, {60.0f, false}, {70.0f, false}}) {
        SCOPED_TRACE(frame);
        // Both players and the ball are placed again on each pass, so the motion frame is what
        // differs between passes.
        Player* r = s.at(14, 0.0f, 0.0f);
        Player* q = s.at(3, -100.0f, 0.0f);
        s.ballAt(3000.0f, 0.0f);
        r->anime->startMotionAt(879, frame, false, 0.0f, 0);
        r->setAction(13, 1);
        r->st.speed = 6400;
        r->st.facing = r->st.moveDir = r->angleToPoint(-5000.0f, 0.0f);
        q->st.facing = q->st.moveDir = r->st.facing;
        float* cp = ms->gameMotionContactPoint;
        cp[0] = -3000.0f;
        cp[1] = 0.0f;
        cp[2] = 0.0f;
        // The trip rule itself holds at all four frames. A severity of 0 at 60 and 70 therefore
        // means that gameContactFoulScore did not apply it, not that the positions failed to
        // match.
        ASSERT_TRUE(rm->isTackleFoul(r, q, 0)) << "the trip rule holds for this pair";
        // The 40 is the contact frame argument of the score and stays fixed; it is separate from
        // the motion frame the slide was started at.
        const gameFoulScore f = gameContactFoulScore(r, q, 40);
        EXPECT_EQ(f.severity > 0, trip) << "severity " << f.severity;
    }
}
