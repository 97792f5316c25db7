// The match helpers: draws, angles, frame scaling, ids and numbers, team
// look-ups, state bytes, play counters, the timer and the event register.
#include <cmath>

#include "prg_game/gameTestSupport.h"

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Checks the match helpers mostly at their edges: ranges of draws, limits of areas, indices
// outside a table and counters that stop growing. The GameHelpers tests run with no match, where
// helpers that would ask it fall back to fixed answers. The MatchHelpers tests each get a freshly
// built match, write the manager's state directly and read back what the helpers make of it, so no
// change to that state reaches the next test. The match's screen counts the messages sent to the
// manager's owner, which is how the handshake and pause tests see them.
TEST(GameHelpers, DrawsAnglesAndCharacters)
{
    const sysRandomState before = sysRandomProgram;
    EXPECT_EQ(gameRandomBelow(0), 0);
    EXPECT_EQ(std::memcmp(&before, &sysRandomProgram, sizeof before), 0) << "0 draws nothing";
    for (int i = 0; i < 50; ++i) {
        // A negative bound mirrors the range: -5 draws from -4 to 0, the bound itself left out.
        const std::int32_t v = gameRandomBelow(-5);
        EXPECT_GE(v, -4);
        EXPECT_LE(v, 0);
        const std::int32_t s = gameRandomSigned(3);
        EXPECT_GE(s, -2);
        EXPECT_LE(s, 2);
    }
    EXPECT_FALSE(gameRandomPercent(0));
    EXPECT_TRUE(gameRandomPercent(100));
    EXPECT_EQ(gameMatchRandom(10), 0u) << "no random switch without a match";

    // A full circle is 0x10000 and the second argument is the radius. X follows the cosine and Z
    // the negated sine, so a quarter turn, 0x4000, gives a Z of -256 and three quarters give +256.
    EXPECT_EQ(gameAngleX(0x8000, 256), -256);
    EXPECT_EQ(gameAngleX(0, 256), 256);
    EXPECT_EQ(gameAngleZ(0x4000, 256), -256);
    EXPECT_EQ(gameAngleZ(0xC000, 256), 256) << "angles above 0x8000 are negative turns";
    EXPECT_FLOAT_EQ(gameWrapAngleRadians(32768), 3.14159265f);
    // One step past the half turn flips the sign: 32768 still reads plus pi, 32769 is already on
    // the negative side.
    EXPECT_LT(gameWrapAngleRadians(32769), 0.0f);

    // Case matters: upper case takes 0 to 25, so 'a' starts behind it at 26 instead of sharing 0
    // with 'A'.
    EXPECT_EQ(gameCharIndex('a'), 26);
    EXPECT_EQ(gameCharIndex('.'), 28);
    EXPECT_EQ(gameCharIndex('A'), 0);
    EXPECT_EQ(gameCharIndex('Z'), 25);
    EXPECT_EQ(gameCharIndex('9'), 38);

    // The sign of the answer is the sign of x, and 0 means outside. The sideways limit is tested
    // on both of its neighbours: 2343 is still inside, 2344 is not.
    EXPECT_EQ(gameGoalAreaSide(12100, 0), 1);
    EXPECT_EQ(gameGoalAreaSide(-12100, 2343), -1);
    EXPECT_EQ(gameGoalAreaSide(12100, 2344), 0);
    EXPECT_EQ(gamePenaltyAreaSide(-9300, 5000), -1);
    EXPECT_EQ(gamePenaltyAreaSide(9264, 0), 0);
}

TEST(GameHelpers, StateBytes)
{
    std::uint8_t b[6] = {1, 2, 3, 4, 5, 6};
    gameSetStateByte(b, 5, 9);
    EXPECT_EQ(b[4], 5) << "k = 5 clears nothing";
    EXPECT_EQ(b[5], 9);
    // Writing a byte clears those behind it: the 4 in byte 3 and the 9 just put in byte 5 become
    // 0, while byte 1 in front keeps its 2.
    gameSetStateByte(b, 2, 7);
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[2], 7);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[5], 0);
    gameSetStateByte(b, 6, 1);  // outside: nothing
    EXPECT_EQ(b[0], 1);
}

TEST(GameHelpers, TimerOfATenMinuteMatchAtSixty)
{
    // Without a match the clock's rate is 60.
    EXPECT_EQ(game::gamePeriodFrames(10, 0), 18000u);
    // Ten minutes at 60 are 36000 frames, so each half gets 18000. Period 2 is a third of a half:
    // its 6000 frames show 15 game minutes where a half shows 45.
    EXPECT_EQ(game::gamePeriodFrames(10, 2), 6000u);
    // A game minute is 3600 frames at 60, and the clock runs 9 times as fast, so it passes in 400.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(game::gameFramesPerGameMinute(p, 10), 400u) << p;
    // The last argument is what is left of the period. Period 2 with all of its 6000 left and
    // period 1 with nothing left are the same moment, two halves of 18000 into the match.
    EXPECT_EQ(game::gameMatchTimeFrames(2, 10, 6000), 36000u);
    EXPECT_EQ(game::gameMatchTimeFrames(1, 10, 0), 36000u);

    game::MatchTimer t;
    t.start(10, 0);
    // The 18000 frames of a half have to show 45 minutes, which are 162000 frames at 60, hence the
    // factor 9.
    EXPECT_FLOAT_EQ(t.factor, 9.0f);
    EXPECT_EQ(t.addedFrames, 120);
    EXPECT_EQ(t.startMinute, 0);
    // A period with no frames left and 120 of added time.
    t.remainingFrames = 0;
    // The first 119 ticks use up added time without an end. The 120th reports the end, and a
    // further tick reports it again rather than starting over.
    for (int i = 1; i < 120; ++i)
        ASSERT_EQ(t.tick(), 0) << i;
    EXPECT_EQ(t.tick(), 1);
    EXPECT_EQ(t.tick(), 1);

    // Stoppage time is not scaled by the match length: 8 adds 80 frames to a match of 10 minutes
    // and to one of 20. The difference is compared because start() can already put in added time,
    // 120 frames in the first half above.
    for (std::int8_t p = 0; p < 4; ++p) {
        game::MatchTimer s;
        s.period = p;
        s.start(10, p);
        const std::int16_t before = s.addedFrames;
        s.addStoppageTime(8, 10);
        EXPECT_EQ(s.addedFrames - before, 80) << int(p);
        game::MatchTimer l;
        l.period = p;
        l.start(20, p);
        const std::int16_t before20 = l.addedFrames;
        l.addStoppageTime(8, 20);
        EXPECT_EQ(l.addedFrames - before20, 80) << int(p);
    }

    // The end of the first half reads 44:59, minute 45.
    game::MatchTimer h;
    h.start(10, 0);
    h.remainingFrames = 0;
    std::uint8_t mm = 0, ss = 0;
    // With the half used up the clock is held a second short of 45:00, although the minute already
    // counts as 45. In this state minuteByte also sets the top bit above the minute.
    EXPECT_EQ(h.clockReading(&mm, &ss), 0);
    EXPECT_EQ(mm, 44);
    EXPECT_EQ(ss, 59);
    EXPECT_EQ(h.minute(false), 45u);
    EXPECT_EQ(h.minuteByte(false), 0x80 | 45);
    // Mid-period: start minute plus elapsed game minutes.
    game::MatchTimer g;
    g.period = 1;
    g.start(10, 1);
    g.remainingFrames -= 4000;  // 4000 real frames x 9 = 10 game minutes
    // Period 1 starts at minute 45, and 4000 frames at 400 a minute add 10.
    EXPECT_EQ(g.minute(false), 55u);

    game::MatchStatus status;
    status.timer.period = 3;
    // Period 3 is the last, so stepping on from it stays there.
    status.nextPeriod();
    EXPECT_EQ(status.timer.period, 3);
    status.timer.period = 0;
    status.nextPeriod();
    EXPECT_EQ(status.timer.period, 1);
    EXPECT_EQ(status.byte(game::MatchStatus::kKickOffSide), 1);
}

// Gives each test its own match. A failed ASSERT in SetUp skips the test body, so the tests use m
// without checking it. The set-up message has to follow the build, because the manager it is sent
// to exists only then.
class MatchHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);  // builds the actor table
    }
    gametest::Match match;
    game::Manager* m = nullptr;
};

TEST_F(MatchHelpers, IdsNumbersAndLookUps)
{
    std::uint8_t none = gameNoneId;
    std::uint8_t ballId = kGameBallId;
    // The none id and the ball read different numbers, 255 and 0, and neither is a player. A
    // number of 0 is therefore no proof of one; gameIsPlayerId is the test for that.
    EXPECT_EQ(gamePlayerNumberOfId(&none), 255);
    EXPECT_EQ(gamePlayerNumberOfId(&ballId), 0);
    EXPECT_EQ(gameGetPlayerById(&ballId), nullptr);
    EXPECT_FALSE(gameIsPlayerId(&none));
    EXPECT_FALSE(gameIsPlayerId(&ballId));
    std::uint8_t p7 = gameMakeActorId(1, 7);
    std::uint8_t p7b = gameMakeActorId(1, 7);
    std::uint8_t q7 = gameMakeActorId(0, 7);
    EXPECT_TRUE(gameIsPlayerId(&p7));
    EXPECT_TRUE(plIdEquals(&p7, &p7b));
    EXPECT_TRUE(plIdDiffers(&p7, &q7));
    EXPECT_EQ(gameGetPlayerById(&p7), m->teams[1]->players[7]);

    // A bad index falls back instead of failing: 11 in the line-up and 40 in the squad give place
    // 0, and entries 0 and 23 give entry 1, since entries count from 1. A bad side gives null,
    // which callers have to expect.
    EXPECT_EQ(gameTeamLineupPlayer(11, 0), gameTeamLineupPlayer(0, 0));
    EXPECT_EQ(gameTeamSquadPlayer(40, 1), m->teams[1]->players[0]);
    EXPECT_EQ(gameTeamSquadPlayer(3, 2), nullptr);
    EXPECT_EQ(gameTeamPlayerEntry(0), gameTeamPlayerEntry(1));
    EXPECT_EQ(gameTeamPlayerEntry(23), gameTeamPlayerEntry(1));
    EXPECT_EQ(*gameTeamPlayerEntry(12), m->getPlayerRef(12));

    // Set-piece look-ups: no assignment and an assignment of value 0 both read 0.
    game::Player* p = m->getPlayerRef(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(gameCheckSetPieceRole(p, 3), 0);
    EXPECT_EQ(gameSetPieceRoleOf(p), 255);
    game::TeamManager* t = m->teams[p->st.side];
    // The fields are the player's index, the role and the value. The value is what
    // gameCheckSetPieceRole answers, so its 0 cannot tell a missing assignment from an empty one;
    // gameSetPieceRoleOf answers 255 when there is none.
    t->setPieceAssignments[1] = {gameActorIndex(p->st.playerId), 3, 0};
    EXPECT_EQ(gameCheckSetPieceRole(p, 3), 0);
    t->setPieceAssignments[1].value = 5;
    EXPECT_EQ(gameCheckSetPieceRole(p, 3), 5);
    EXPECT_EQ(gameSetPieceRoleOf(p), 3);

    // Player numbers of a side whose team manager is gone read 0.
    game::TeamManager* keep = m->teams[1];
    m->teams[1] = nullptr;
    EXPECT_EQ(gamePlayerNumberOfId(&p7), 0);
    // The pointer was only borrowed for the test; putting it back leaves the match as it was
    // built.
    m->teams[1] = keep;
}

TEST_F(MatchHelpers, OfficialsAndTheirRecordsThroughTheManager)
{
    game::RefereeManager* r = m->referees;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(gameRefereeMember(0), r->referee);
    EXPECT_EQ(gameRefereeMember(2), r->linesmen[1]);
    EXPECT_EQ(gameRefereeMember(3), r->fourthOfficial);
    EXPECT_EQ(gameRefereeMember(9), r->referee);  // out of range reads member 0
    EXPECT_EQ(gameRefereeWord(2), 20);
    EXPECT_EQ(gameRefereeWord(-1), 0);
    game::OfficialData d;
    d.params[21] = 12;
    d.appearance[59] = 3;
    gameSetRefereeRecord(3, d);
    EXPECT_EQ(r->officialData[3].params[21], 12);
    EXPECT_EQ(r->officialData[3].appearance[59], 3);
    // 99 is a mark. The loop below finds it in none of the records, so a bad index is dropped and
    // not moved to the nearest record, unlike the member look-up above, which falls back to member
    // 0.
    d.params[21] = 99;
    gameSetRefereeRecord(4, d);  // ignored
    gameSetRefereeRecord(-1, d);
    for (const game::OfficialData& o : r->officialData)
        EXPECT_NE(o.params[21], 99);

    gameCursor c;
    gameSetRetryId(&c, 17);
    EXPECT_EQ(c.retryId, 17u);
    // Both setters write the same field, so the later call wins.
    gameSetWord8(&c, 18);
    EXPECT_EQ(c.retryId, 18u);
    gameSetRetryId(nullptr, 1);  // no record: nothing
}

TEST_F(MatchHelpers, CursorBindingLeavesFixedAndUnusedCursorsAlone)
{
    // The held values 9 and 7 are marks that a binding would overwrite. Cursor 0 is left alone for
    // its mode, cursor 1 for its controller value of 8.
    gameCursor& fixed = m->cursors->cursor[0];
    fixed.mode = 1;
    fixed.controller = 0;
    fixed.held = 9;
    gameCursor& unused = m->cursors->cursor[1];
    unused.controller = 8;
    unused.held = 7;
    gameCursorBindAll();
    EXPECT_EQ(fixed.held, 9);
    EXPECT_EQ(unused.held, 7);
    // Releasing is not stopped by the fixed mode: both numbers go to 255, which stands for nobody.
    gameCursorReleasePlayer(0);
    EXPECT_EQ(fixed.held, 255);
    EXPECT_EQ(fixed.firstNumber, 255);
}

TEST_F(MatchHelpers, PlayCountersStopGrowingPastFiveHundred)
{
    // Setting limits only the top: 600 becomes 500, while -12 below is kept. The value also goes
    // to the players' own kick clocks.
    gameTeamWorkSet(600.0f);
    EXPECT_FLOAT_EQ(m->state.status.playCounter(), 500.0f);
    EXPECT_FLOAT_EQ(m->getPlayerRef(5)->st.kickClock, 500.0f);
    gameTeamWorkSet(-12.0f);
    EXPECT_FLOAT_EQ(m->state.status.playCounter(), -12.0f);
    gameTeamWorkSet(499.5f);
    // Adding checks the counter before the step, not after it. From 499.5 one step still goes
    // through to 500.5 and the next is refused, so readers must allow for values a little above
    // 500.
    gameTeamWorkAdd(1.0f);
    EXPECT_FLOAT_EQ(m->state.status.playCounter(), 500.5f);
    gameTeamWorkAdd(1.0f);
    EXPECT_FLOAT_EQ(m->state.status.playCounter(), 500.5f);
    EXPECT_FLOAT_EQ(m->getPlayerRef(0)->st.kickClock, 500.5f);
}

TEST_F(MatchHelpers, EventRegisterNotes)
{
    game::EventRegister* r = game::EventRegister::instance();
    ASSERT_EQ(r, &m->state.events);
    game::gameSituationNote n;
    game::gameSituationNoteInit(&n);
    EXPECT_EQ(n.code, 48u);
    EXPECT_EQ(n.value1, 13u);

    // The same note is reused for every post below, so a field that is not set again carries over
    // from the one before.
    n.code = 44;
    r->post(n);
    n.code = 2;
    r->post(n);
    EXPECT_TRUE(game::gameEventMaskTest(2));
    EXPECT_FALSE(game::gameEventMaskTest(44)) << "a kind-2 note cancels a pending 44";

    n.code = 47;
    n.value1 = 99;
    r->post(n);
    EXPECT_TRUE(game::gameEventMaskTest(47));
    // Slot 7 is the one kind 40 fills below; the 99 would show here if kind 47 shared it.
    EXPECT_EQ(r->values1[7], 0) << "kind 47 has no category";

    std::uint8_t id = m->getPlayerRef(14)->st.playerId;
    n.code = 40;
    n.firstId = gameNoneId;
    n.secondId = id;
    n.value1 = 0x1FF;
    n.value2 = 6;
    // Posting turns the ids into player numbers. The none id is stored as 0, not as the 255 that
    // gamePlayerNumberOfId gives for it, and 0x1FF is cut to 0xFF.
    r->post(n);
    EXPECT_EQ(r->firstNumbers[7], 0);
    EXPECT_EQ(r->secondNumbers[7], 14);
    EXPECT_EQ(game::gameCategoryValueC(40), 0xFF) << "only the low byte is kept";
    EXPECT_EQ(game::gameGetPeriodResultCode(), 40);
    EXPECT_EQ(game::gameCategoryValueD(25), game::gameCategoryValueD(36));
    EXPECT_FALSE(game::gameEventMaskTest(48));
    EXPECT_TRUE(game::gameEventMaskOthers(40));
    game::gameEventMaskClearAll();
    EXPECT_FALSE(game::gameEventMaskOthers(40));
}

TEST_F(MatchHelpers, OwnerHandshakeNeedsTwoCalls)
{
    // One call is not enough, so a caller has to ask again after a false. Over both calls the
    // owner gets one message of each kind, with no repeats.
    EXPECT_FALSE(m->ownerHandshake());
    EXPECT_TRUE(m->ownerHandshake());
    EXPECT_EQ(match.screen->count(gameMsg::kHandshakeA), 1);
    EXPECT_EQ(match.screen->count(gameMsg::kHandshakeB), 1);
    EXPECT_TRUE(m->askOwner());
}

}  // namespace

namespace {

TEST_F(MatchHelpers, PauseResetWithdrawsBothRequests)
{
    m->state.pauseRequests[0] = 2;
    m->state.pauseRequests[1] = 5;
    m->pauseReset();
    EXPECT_EQ(m->state.pauseRequests[0], -1);
    EXPECT_EQ(m->state.pauseRequests[1], -1);
    // One message goes out for each of the two requests withdrawn.
    EXPECT_EQ(match.screen->count(gameMsg::kPauseState), 2);
    // Modes 36, 38 and 40 keep their requests.
    m->state.status.setByte(0, 38);
    m->state.pauseRequests[0] = 1;
    m->pauseReset();
    EXPECT_EQ(m->state.pauseRequests[0], 1);
    // The count is still 2: in such a mode the reset sends nothing either.
    EXPECT_EQ(match.screen->count(gameMsg::kPauseState), 2);
}

}  // namespace

#include "prg/game/ball/gameBall.h"

namespace {

TEST_F(MatchHelpers, ControllerWordsAndHorizontalLength)
{
    // Record 4 is the last that is answered for. Word A is read from place 0 of the record and
    // word C from place 2.
    m->state.padRecords[4][0] = 11;
    m->state.padRecords[4][2] = 33;
    EXPECT_EQ(game::Ball::controllerWordA(4), 11u);
    EXPECT_EQ(game::Ball::controllerWordC(4), 33u);
    EXPECT_EQ(game::Ball::controllerWordA(5), 0u) << "above 4 answers 0";
    const float v[3] = {3.0f, 100.0f, 4.0f};
    // The middle component is left out: 3 and 4 give 5 whatever the 100 is.
    EXPECT_FLOAT_EQ(game::gameHorizontalLength(v), 5.0f);
}

}  // namespace
