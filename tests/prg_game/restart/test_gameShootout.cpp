// The penalty shoot-out: its decision rule and marks, the state record's
// bytes, the rotation of the kickers and a drawn match that ends in a
// shoot-out through the period-end judgement, kick by kick, to a winner.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/game/restart/gameShootoutServices.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

using game::ShootoutState;

TEST(ShootoutRule, DecidedByKicksTakenAndGoals)
{
    // a: side 1's goals, b: side 0's.
    struct Case {
        std::uint32_t kicks;
        std::int16_t a, b;
        bool decided;
    } cases[] = {
        {4, 3, 0, false},                                     // never before five kicks
        {5, 3, 0, true},  {5, 0, 3, true},  {5, 2, 0, false},  // a lead of three
        {6, 2, 0, true},  {6, 0, 2, false},                    // side 1 two up
        {7, 0, 2, true},  {7, 2, 0, true},  {7, 1, 0, false},  // two either way
        {8, 1, 0, true},  {8, 0, 1, false}, {8, 0, 2, true},   // side 1 ahead, else as seven
        {9, 1, 0, true},  {9, 3, 3, false},                    // odd counts from nine
        {10, 5, 0, false}, {11, 4, 5, true}, {12, 0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameShootoutIsDecidedAt(c.kicks, c.a, c.b), c.decided)
            << c.kicks << " kicks, " << c.a << "-" << c.b;
}

class Shootout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(match.build()); }
    game::Manager* m() { return match.manager; }
    game::MatchState& s() { return *game::gameMatch(); }
    ShootoutState& r() { return s().shootout; }
    void goals(int g0, int g1)
    {
        s().result.shootOutGoals[0] = static_cast<std::int16_t>(g0);
        s().result.shootOutGoals[1] = static_cast<std::int16_t>(g1);
    }
    gametest::Match match;
};

TEST_F(Shootout, MarksAfterEachKick)
{
    struct Case {
        std::uint8_t kicks;
        int g0, g1;
        std::uint8_t before[2], after[2];
    } cases[] = {
        {4, 2, 2, {1, 0}, {2, 0}},   // level after a pair: a leader's mark becomes 2
        {4, 2, 2, {2, 3}, {0, 0}},
        {4, 2, 1, {2, 0}, {1, 0}},   // side 1 behind: its 0 stays 0, side 0 leads
        {6, 1, 2, {2, 2}, {3, 1}},   // side 0 was level and fell behind
        {5, 0, 3, {2, 1}, {2, 1}},   // odd counts change nothing
        {10, 4, 3, {1, 3}, {0, 0}},  // from ten kicks both are cleared
    };
    for (const Case& c : cases) {
        r()[ShootoutState::kKicks] = c.kicks;
        r()[ShootoutState::kMarks] = c.before[0];
        r()[ShootoutState::kMarks + 1] = c.before[1];
        goals(c.g0, c.g1);
        gameShootoutUpdateMarks();
        EXPECT_EQ(r()[ShootoutState::kMarks], c.after[0]) << int(c.kicks) << " " << c.g0 << "-" << c.g1;
        EXPECT_EQ(r()[ShootoutState::kMarks + 1], c.after[1]) << int(c.kicks) << " " << c.g0 << "-" << c.g1;
    }
    // Ahead: ten kicks, more goals, or a mark of 2; leads: not with mark 1.
    r()[ShootoutState::kKicks] = 3;
    r()[ShootoutState::kMarks] = 2;
    r()[ShootoutState::kMarks + 1] = 1;
    goals(1, 2);
    EXPECT_TRUE(gameShootoutSideAhead(0));
    EXPECT_TRUE(gameShootoutSideAhead(1));
    EXPECT_TRUE(gameShootoutSideLeads(0));
    EXPECT_FALSE(gameShootoutSideLeads(1));
    r()[ShootoutState::kMarks] = 0;
    EXPECT_FALSE(gameShootoutSideAhead(0));
    EXPECT_FALSE(gameShootoutSideLeads(0));
}

TEST(ShootoutRecord, SavePackAndLoadByteForByte)
{
    game::ShootoutState st;
    st[5] = 1;
    st[6] = 3;
    st[11] = 7;
    st[14] = 255;
    st[18] = 9;
    st[19] = 12;
    st[30] = 0x80;
    ASSERT_EQ(st.size(), 31u);
    ASSERT_EQ(st.packedSize(), 124u);
    std::vector<std::uint8_t> image(31);
    st.save(image.data());
    const std::vector<std::uint8_t> saved = {0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 7, 0, 0, 255, 0,
                                             0, 0, 9, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80};
    EXPECT_EQ(image, saved);
    // Each byte in the low byte of its own big-endian word.
    std::vector<std::uint8_t> packed(124, 0xEE);
    st.packBigEndian(packed.data(), image.data());
    std::vector<std::uint8_t> expected(124, 0);
    expected[23] = 1;
    expected[27] = 3;
    expected[47] = 7;
    expected[59] = 255;
    expected[75] = 9;
    expected[79] = 12;
    expected[123] = 0x80;
    EXPECT_EQ(packed, expected);
    // A word above 255 gives its low byte back.
    packed[46] = 0x01;
    std::vector<std::uint8_t> back(31, 0xEE);
    st.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, saved);

    // A short image clears what it does not cover; a long one is cut.
    game::ShootoutState other;
    other[20] = 5;
    const std::uint8_t three[3] = {4, 5, 6};
    other.load(3, three);
    EXPECT_EQ(other[0], 4);
    EXPECT_EQ(other[2], 6);
    EXPECT_EQ(other[20], 0);
    std::vector<std::uint8_t> longer(40, 0x11);
    other.load(40, longer.data());
    EXPECT_EQ(other[30], 0x11);
}

TEST_F(Shootout, KickersRotateOverTheEligibleCountAndTheOtherKeeperFacesThem)
{
    for (game::TeamManager* t : m()->teams)
        for (int i = 0; i < kGameSquadSize; ++i)
            t->order[i] = t->formationOrder[i] = static_cast<std::uint8_t>(i);
    game::TeamManager* t0 = m()->teams[0];
    game::TeamManager* t1 = m()->teams[1];
    // Seven kickers a side; side 0's third in the order cannot kick.
    r()[ShootoutState::kEligible] = 7;
    t0->squad[2].setByte(game::SquadEntry::kAvailable, 1);
    struct Kick {
        std::uint8_t kicks;
        std::uint8_t rotationBefore;
        int side;
        std::uint8_t squadIndex;  // of the kicker
        std::uint8_t rotationAfter;
    } kicks[] = {
        {0, 0, 0, 0, 1},
        {2, 2, 0, 3, 4},  // index 2 is passed over
        {4, 6, 0, 6, 7},
        {6, 7, 0, 0, 1},  // 7 wraps to 0 over seven kickers
        {1, 13, 1, 6, 7},  // 13 mod 7
    };
    for (const Kick& k : kicks) {
        r()[ShootoutState::kKicks] = k.kicks;
        r()[ShootoutState::kRotation + k.side] = k.rotationBefore;
        gameShootoutChooseKickers();
        game::TeamManager* kicking = m()->teams[k.side];
        game::TeamManager* other = m()->teams[k.side ^ 1];
        ASSERT_NE(kicking->players[k.squadIndex], nullptr);
        EXPECT_EQ(r()[ShootoutState::kKicker], kicking->players[k.squadIndex]->st.slot) << int(k.kicks);
        EXPECT_EQ(r()[ShootoutState::kKeeper], other->players[other->order[0]]->st.slot) << int(k.kicks);
        EXPECT_EQ(r()[ShootoutState::kRotation + k.side], k.rotationAfter) << int(k.kicks);
        EXPECT_EQ(s().status.byte(game::MatchStatus::kRestartTakers), kicking->players[k.squadIndex]->st.playerId);
    }
    // Nobody left to kick: no division by zero and no kicker.
    (void)t1;
    r()[ShootoutState::kEligible] = 0;
    r()[ShootoutState::kKicks] = 0;
    for (int i = 0; i < kGameSquadSize; ++i)
        t0->squad[i].setByte(game::SquadEntry::kAvailable, 1);
    gameShootoutChooseKickers();
    EXPECT_EQ(r()[ShootoutState::kKicker], 0);
    EXPECT_EQ(s().status.byte(game::MatchStatus::kRestartTakers), gameNoneId);
}

// The screen that owns the match hears the teams when the shoot-out opens,
// before the sheets-sent notice, so that it can put up the order page.
class TeamsHeard : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        if (m->code == kGameShootoutTeamsCode)
            teams = *static_cast<gameShootoutTeamsMsg*>(m);
        return true;
    }
    std::vector<std::int32_t> codes;
    gameShootoutTeamsMsg teams;
};

TEST_F(Shootout, OpeningTellsTheOwnerBothKickingOrdersAndTheRolesOfTheFirstEleven)
{
    // Side 0 in reverse squad order, side 1 shifted by five; the formation
    // codes of slot p are 3p + side in every formation block.
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = m()->teams[side];
        for (int i = 0; i < kGameSquadSize; ++i)
            t->order[i] = std::uint8_t(side == 0 ? 31 - i : (i + 5) % 32);
        for (std::uint32_t b = 0; b < 3; ++b)
            for (std::uint32_t p = 0; p < 11; ++p)
                t->teamSettings[game::kGameFormationBlocksAt + game::kGameFormationBlockSize * b + 21 + p] =
                    std::uint8_t(3 * p + std::uint32_t(side));
    }
    TeamsHeard owner;
    sysActor* screen = m()->owner;
    m()->owner = &owner;
    m()->subPhase = 2;
    gameShootoutStep(m());
    m()->owner = screen;
    EXPECT_EQ(m()->subPhase, 3);
    ASSERT_FALSE(owner.codes.empty());
    EXPECT_EQ(owner.codes.front(), 0x3000018);
    EXPECT_NE(std::find(owner.codes.begin(), owner.codes.end(), 0x300003F), owner.codes.end());
    const std::uint8_t order0[8] = {31, 30, 29, 28, 27, 26, 25, 24};
    const std::uint8_t order1[8] = {5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_TRUE(std::equal(order0, order0 + 8, owner.teams.order[0]));
    EXPECT_TRUE(std::equal(order1, order1 + 8, owner.teams.order[1]));
    EXPECT_EQ(owner.teams.order[0][31], 0);
    EXPECT_EQ(owner.teams.order[1][31], 4);
    const std::uint8_t roles0[11] = {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
    const std::uint8_t roles1[11] = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31};
    EXPECT_TRUE(std::equal(roles0, roles0 + 11, owner.teams.roles[0]));
    EXPECT_TRUE(std::equal(roles1, roles1 + 11, owner.teams.roles[1]));
}

TEST_F(Shootout, TheGroupWaitsAndTheBallLiesWithinSevenOfItsSpot)
{
    for (int n = 0; n < 40; ++n) {
        gameShootoutResetGroup();
        const game::Ball* b = m()->ball;
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->pos[0], -10656.0f);
        EXPECT_LE(b->pos[0], -10642.0f);
        EXPECT_EQ(b->pos[2], 0.0f);
    }
    for (game::TeamManager* t : m()->teams)
        for (std::uint32_t p = 0; p < kGameLineUp; ++p) {
            const game::TeamPlayer* pl = game::gameTeamLineupTeamPlayerAt(t, p);
            ASSERT_NE(pl, nullptr);
            EXPECT_EQ(pl->st.action, 74);
            EXPECT_EQ(pl->st.subState, 0);
        }
}

// A drawn cup tie after extra time: the period-end judgement hands over to
// the shoot-out, and the kicks are judged from where the ball goes.
TEST_F(Shootout, ADrawAfterExtraTimeIsDecidedOnPenalties)
{
    game::Manager* mg = m();
    for (game::TeamManager* t : mg->teams) {
        for (int i = 0; i < kGameSquadSize; ++i)
            t->order[i] = static_cast<std::uint8_t>(i);
        t->scoreWord = 1;
    }
    s().result.penaltiesEnabled = 1;
    s().status.timer.period = 3;
    mg->topState = 2;
    mg->phase = 5;
    game::gameSituationNote note;
    note.code = 40;  // extra time over, penalties follow
    game::EventRegister::instance()->post(note);
    ASSERT_TRUE(mg->periodEndStep());
    ASSERT_EQ(mg->phase, 1);
    ASSERT_EQ(s().status.timer.period, 4);

    // Side 0 scores every kick, side 1 misses its second and third. The
    // rule is asked after each kick with the kicks counted before it: after
    // the sixth kick (count 5) side 0 leads 3-1, two up, not yet three;
    // after the seventh (count 6) it leads 4-1, three up, and it is over.
    const bool scores[] = {true, true, true, false, true, false, true};
    std::size_t kick = 0;
    std::vector<std::uint8_t> kickers;
    for (int frame = 0; frame < 20000 && mg->phase == 1; ++frame) {
        if (mg->subPhase == 10 && r()[ShootoutState::kResult] == 255) {
            ASSERT_LT(kick, std::size(scores)) << s().result.shootOutGoals[0] << "-" << s().result.shootOutGoals[1]
                                               << " after " << int(r()[ShootoutState::kKicks]);
            game::Ball* b = mg->ball;
            b->speed = 20000;
            if (scores[kick]) {
                b->netMode = 1;
                b->lineCrossPoint[0] = -13500.0f;
                b->pos[0] = -13500.0f;
            } else {
                b->netMode = 0;
                b->pos[0] = -13500.0f;
                b->pos[2] = 1400.0f;
            }
            kickers.push_back(r()[ShootoutState::kKicker]);
            gameShootoutStep(mg);
            ++kick;
            b->netMode = 0;
            b->lineCrossPoint[0] = 0.0f;
            continue;
        }
        gameShootoutStep(mg);
    }
    ASSERT_EQ(mg->phase, 5) << "sub-phase " << int(mg->subPhase) << " step " << int(r()[ShootoutState::kSubStep]);
    EXPECT_EQ(kick, 7u);
    EXPECT_EQ(r()[ShootoutState::kKicks], 6) << "the deciding kick is not counted as a new round";
    EXPECT_EQ(s().result.shootOutGoals[0], 4);
    EXPECT_EQ(s().result.shootOutGoals[1], 1);
    EXPECT_EQ(gameMatchWinnerByScore(), 0);
    EXPECT_FALSE(gameShootoutFlag());
    // The kicks alternate: side 0's slots 1..11, side 1's 12..22.
    for (std::size_t i = 0; i < kickers.size(); ++i)
        EXPECT_EQ(kickers[i] >= 12, (i & 1) == 1) << i;
    // The judgement that follows ends the match instead of starting again.
    mg->periodEndStep();
    EXPECT_EQ(mg->phase, 5);
    EXPECT_EQ(s().clock.endFlag, 1);
}

}  // namespace
