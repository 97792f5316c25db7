// Marking: threat raises and decay, marker links, the occupancy grid and
// its look-ahead count, the threat counts, the marking assignment (listing,
// rating cadence, cost ties, no free defender), the crossed-mark exchange,
// the preset marks, the wide attackers and their markers, and the
// defensive line.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class Marking : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ASSERT_NE(m->cursors, nullptr);
        // Side 0 has the ball and attacks toward +x; nobody holds it and no
        // side has ball players, so the possession flags decide.
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        ms->gameToucherLog[0] = 0;
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::TeamPlayer* p = tp(slot);
            ASSERT_NE(p, nullptr) << slot;
            // On the pitch and playing.
            ASSERT_NE(p->data, nullptr) << slot;
            p->st.active = 1;
            p->data->setByte(24, 1);
            ASSERT_TRUE(p->isActive()) << slot;
            p->st.attackDir = slot <= 11 ? 1 : -1;
            p->st.controlKind = 2;
            p->st.action = 7;
            p->st.vel[0] = p->st.vel[2] = 0.0f;
            p->threatLevel = 0;
            p->markedBy = 0;
            p->aiRecord.markTarget() = 0;
            p->aiRecord.markKind() = 0;
            p->aiRecord.behaviour = 0;
        }
        s.ballAt(0.0f, 0.0f);
        ms->restartKind = 7;
    }
    game::TeamPlayer* tp(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }
    game::TeamPlayer* place(std::uint32_t slot, float x, float z)
    {
        s.at(slot, x, z);
        game::TeamPlayer* p = tp(slot);
        p->st.targetX = x;
        p->st.targetZ = z;
        return p;
    }
    // Everybody but the listed slots out of play.
    void onlyActive(std::initializer_list<std::uint32_t> slots)
    {
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            bool keep = false;
            for (std::uint32_t k : slots)
                keep = keep || k == slot;
            tp(slot)->st.active = keep ? 1 : 0;
        }
    }
    // The distances the perception pass would leave.
    void sense() { plAiSenseAll(); }
    gameAiTeam& team(int side) { return *m->teamWork[side]; }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
};

TEST(MarkingThreat, RaiseTakesTheMarkOrFallsByOne)
{
    game::TeamPlayer p(0, 0, nullptr);
    struct Case {
        std::uint8_t level, mark, after;
    } cases[] = {
        {0, 33, 33}, {33, 33, 33}, {34, 33, 33}, {50, 33, 49}, {66, 66, 66},
        {67, 66, 66}, {98, 99, 99}, {99, 66, 98}, {99, 99, 99}, {20, 66, 66},
    };
    for (const Case& c : cases) {
        p.threatLevel = c.level;
        plAiRaiseThreat(&p, c.mark);
        EXPECT_EQ(p.threatLevel, c.after) << int(c.level) << " toward " << int(c.mark);
    }
}

TEST_F(Marking, ThreatDecayIsOneAFrameWithTheBallTwoWithout)
{
    // The attackers are out of play, so nothing raises them; the defenders
    // only fall.
    for (std::uint32_t slot = 2; slot <= 11; ++slot)
        tp(slot)->st.active = 0;
    game::TeamPlayer* attacker = tp(5);
    game::TeamPlayer* defender = place(16, -3000.0f, 2000.0f);
    attacker->threatLevel = defender->threatLevel = 99;
    int attackerZeroAt = 0, defenderZeroAt = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        gameAiUpdateThreatLevels();
        if (attacker->threatLevel == 0 && attackerZeroAt == 0)
            attackerZeroAt = frame;
        if (defender->threatLevel == 0 && defenderZeroAt == 0)
            defenderZeroAt = frame;
    }
    EXPECT_EQ(attackerZeroAt, 99);
    EXPECT_EQ(defenderZeroAt, 50);

    // A defender pressing high up (well into the half he attacks, central,
    // the team AI's ball deep in that half) loses one a frame only.
    ms->aiFrame.ballPoint[0] = -7000.0f;
    game::TeamPlayer* presser = place(18, -8500.0f, 1000.0f);
    presser->threatLevel = 40;
    gameAiUpdateThreatLevels();
    EXPECT_EQ(presser->threatLevel, 39);
    // Wide of 4392 he falls by two again.
    place(18, -8500.0f, 4400.0f);
    gameAiUpdateThreatLevels();
    EXPECT_EQ(presser->threatLevel, 37);
}

TEST_F(Marking, AttackerInAction5ReachesTheTopMarkAtOnce)
{
    game::TeamPlayer* p = place(7, 2000.0f, 3000.0f);
    for (std::uint16_t sub : {129, 130}) {
        p->threatLevel = 10;
        p->st.action = 5;
        p->st.subState = sub;
        gameAiUpdateThreatLevels();
        EXPECT_EQ(p->threatLevel, 99) << sub;
    }
    // The side's first ball player takes no part and only falls.
    m->cursors->ballPlayerPair(0)[0] = 7;
    p->threatLevel = 10;
    gameAiUpdateThreatLevels();
    EXPECT_EQ(p->threatLevel, 9);
}

TEST_F(Marking, MarkerLinkIsTheNearestMarker)
{
    game::TeamPlayer* a = place(6, 1000.0f, 0.0f);
    place(14, 1500.0f, 0.0f);   // 500 away
    place(15, 1000.0f, 500.0f); // 500 away, later slot
    place(16, 1300.0f, 0.0f);   // 300 away but marks someone else
    tp(14)->aiRecord.markTarget() = 6;
    tp(15)->aiRecord.markTarget() = 6;
    tp(16)->aiRecord.markTarget() = 7;
    sense();
    gameAiLinkMarkers();
    EXPECT_EQ(a->markedBy, 14) << "a tie keeps the earlier slot";
    place(15, 1000.0f, 499.0f);
    sense();
    gameAiLinkMarkers();
    EXPECT_EQ(a->markedBy, 15);
    // Nobody marking him: 0. Out of play: his old link stays.
    tp(14)->aiRecord.markTarget() = tp(15)->aiRecord.markTarget() = 0;
    a->st.active = 0;
    gameAiLinkMarkers();
    EXPECT_EQ(a->markedBy, 15);
    a->st.active = 1;
    gameAiLinkMarkers();
    EXPECT_EQ(a->markedBy, 0);
}

TEST_F(Marking, OccupancyGridCellsAndEdges)
{
    struct Case {
        float x, z;
        std::uint8_t col, row;
    } cases[] = {
        {-13465.0f, -8729.0f, 0, 0},     // the corner itself
        {13465.0f, 8729.0f, 26, 16},     // the far corner, by the clamp
        {0.0f, 0.0f, 13, 8},
        {13465.5f, 0.0f, 255, 255},      // beyond the goal line
        {0.0f, -8729.5f, 255, 255},      // beyond the touch line
        {-12468.0f, -7703.0f, 0, 0},     // just inside the first cell
        {-12467.0f, -7702.0f, 1, 1},
    };
    for (const Case& c : cases) {
        game::TeamPlayer* p = place(9, c.x, c.z);
        gameAiBuildOccupancyGrid();
        EXPECT_EQ(p->gridCol, c.col) << c.x << "," << c.z;
        EXPECT_EQ(p->gridRow, c.row) << c.x << "," << c.z;
        if (c.col != 255) {
            EXPECT_GE(gameAiGridCount(0, c.col, c.row), 1) << c.x << "," << c.z;
        }
    }
    // An inactive player is off the grid; counts add up per side.
    onlyActive({2, 3, 13});
    place(2, 100.0f, 100.0f);
    place(3, 200.0f, 200.0f);
    place(13, 300.0f, 300.0f);
    tp(4)->gridCol = 3;
    gameAiBuildOccupancyGrid();
    EXPECT_EQ(tp(4)->gridCol, 255);
    EXPECT_EQ(gameAiGridCount(0, 13, 8), 2);
    EXPECT_EQ(gameAiGridCount(1, 13, 8), 1);
    EXPECT_EQ(gameAiGridCount(0, 27, 8), 0);
    EXPECT_EQ(gameAiGridCount(0, 13, 17), 0);
}

TEST_F(Marking, OpponentsAheadWrapOffTheGrid)
{
    // A side-1 player attacking toward -x in column 0 reads columns 1, 0
    // and the wrapped 255 of the side-0 grid.
    onlyActive({6, 2, 3, 4, 5, 14});
    game::TeamPlayer* p = place(14, -13000.0f, 0.0f);
    place(6, -12000.0f, 0.0f);   // column 1
    place(2, -13400.0f, 900.0f); // column 0, row 8 or 9
    place(3, -11000.0f, 0.0f);   // column 2: not read
    place(4, -13000.0f, 4000.0f);// far row: not read
    place(5, -12000.0f, -1100.0f);
    gameAiBuildOccupancyGrid();
    ASSERT_EQ(p->gridCol, 0);
    ASSERT_EQ(p->gridRow, 8);
    EXPECT_EQ(gameAiCountOpponentsAhead(p), 3);
    // The same place for a side-0 player toward +x starts at his own column.
    onlyActive({6, 13, 14, 15});
    game::TeamPlayer* q = place(6, -13000.0f, 0.0f);
    place(13, -13000.0f, 0.0f);  // column 0
    place(14, -11000.0f, 0.0f);  // column 2
    place(15, -10000.0f, 0.0f);  // column 3: not read
    gameAiBuildOccupancyGrid();
    EXPECT_EQ(gameAiCountOpponentsAhead(q), 2);
}

TEST_F(Marking, ThreatCountsSeparate66From67)
{
    for (std::uint32_t slot = 2; slot <= 11; ++slot)
        tp(slot)->threatLevel = 0;
    tp(3)->threatLevel = 66;
    tp(4)->threatLevel = 67;
    tp(5)->threatLevel = 99;
    tp(5)->markedBy = 16;
    tp(14)->threatLevel = 99;  // the other side does not count
    EXPECT_EQ(gameAiCountThreats(), 2);
    EXPECT_TRUE(gameAiHasUnmarkedThreat());
    tp(4)->markedBy = 15;
    EXPECT_FALSE(gameAiHasUnmarkedThreat());
    tp(6)->threatLevel = 70;
    tp(6)->st.active = 0;
    EXPECT_EQ(gameAiCountThreats(), 2);
    EXPECT_FALSE(gameAiHasUnmarkedThreat());
}

TEST_F(Marking, TeamPlayersFollowThePossessionFlags)
{
    EXPECT_EQ(gameAiTeamPlayersSide(0), 0);
    EXPECT_EQ(gameAiTeamPlayersSide(1), 1);
    ms->gameSideLostBall[0] = 1;
    ms->gameSideLostBall[1] = 0;
    EXPECT_EQ(gameAiTeamPlayersSide(0), 1);
    EXPECT_EQ(gameAiTeamPlayersSide(1), 0);
    // Equal flags with a holder and both nearest players far: the holder's
    // side has the ball.
    ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
    ms->gameToucherLog[0] = 15;
    team(0).ballOrder[0] = 3;
    team(1).ballOrder[0] = 15;
    tp(3)->st.ballDist = tp(15)->st.ballDist = 5000;
    EXPECT_EQ(gameAiTeamPlayersSide(0), 1);
    // One of them within 1280: the nearer one's side.
    tp(3)->st.ballDist = 400;
    tp(3)->st.ballDistSq = 400 * 400;
    tp(15)->st.ballDistSq = 5000 * 5000;
    EXPECT_EQ(gameAiTeamPlayersSide(0), 0);
    EXPECT_EQ(gameAiTeamPlayersSide(1), 1);
}

class MarkingAssign : public Marking {
protected:
    void SetUp() override
    {
        Marking::SetUp();
        for (int side = 0; side < 2; ++side) {
            team(side).markingCount = 0;
            team(side).goalPathOpen = 0;
            team(side).spaceAhead = 0;
            team(side).markingDepth = 0.0f;
        }
        for (std::uint32_t slot = 13; slot <= 22; ++slot) {
            tp(slot)->presetMarkMode = 0;
            tp(slot)->ballZoneClass = 0;
            tp(slot)->st.role = 12;
        }
    }
};

TEST_F(MarkingAssign, ListsAboveSixtySixAndTiesKeepTheEarlierDefender)
{
    onlyActive({1, 3, 4, 12, 13, 14});
    game::TeamPlayer* a67 = place(3, 2000.0f, 1000.0f);
    game::TeamPlayer* a66 = place(4, 2000.0f, -1000.0f);
    a67->threatLevel = 67;
    a66->threatLevel = 66;
    // Two identical free defenders.
    for (std::uint32_t slot : {13u, 14u}) {
        game::TeamPlayer* d = place(slot, 3000.0f, 0.0f);
        d->aiRecord.setHome(d->aiRecord.homeX(), 0.0f);
    }
    sense();
    gameAiAssignMarkers();
    EXPECT_EQ(tp(13)->aiRecord.markTarget(), 3) << "the earlier of two equal costs";
    EXPECT_EQ(tp(13)->aiRecord.markKind(), 0);
    EXPECT_EQ(tp(14)->aiRecord.markTarget(), 0) << "66 is not listed: the spare defender loses any mark";
    EXPECT_NE(team(1).markingFlag, 2);
}

TEST_F(MarkingAssign, NoFreeDefenderLeavesTheFlagUnlessMarkedClose)
{
    onlyActive({1, 3, 4, 12, 13});
    game::TeamPlayer* a = place(3, 2000.0f, 1000.0f);
    game::TeamPlayer* b = place(4, 2000.0f, -3000.0f);
    a->threatLevel = b->threatLevel = 80;
    // The only defender follows his preset, so nobody is free; he already
    // marks b from close by.
    game::TeamPlayer* d = place(13, 2300.0f, -3000.0f);
    d->presetMarkMode = 2;
    d->aiRecord.markTarget() = 4;
    sense();
    gameAiAssignMarkers();
    EXPECT_EQ(d->aiRecord.markTarget(), 4);
    EXPECT_EQ(team(1).restartMarkingFlag, 1) << "a stays unmarked";
    // With a marked from within 2048 too the flag stays 0.
    a->threatLevel = 0;
    sense();
    gameAiAssignMarkers();
    EXPECT_EQ(team(1).restartMarkingFlag, 0);
    // Beyond 2048 the close mark no longer counts.
    a->threatLevel = 0;
    place(13, 4100.0f, -3000.0f);
    sense();
    gameAiAssignMarkers();
    EXPECT_EQ(team(1).restartMarkingFlag, 1);
}

TEST_F(MarkingAssign, WellMarkedSideReassignsEveryFourthCall)
{
    // No attacker above 66: the rating stays 2. A defender marking a player
    // whose level is 0 loses the mark only when the body runs.
    onlyActive({1, 3, 12, 13});
    place(3, 2000.0f, 0.0f);
    game::TeamPlayer* d = place(13, 2500.0f, 0.0f);
    d->aiRecord.setHome(d->aiRecord.homeX(), 0.0f);
    team(1).markingCount = 0;
    const int runs[] = {false, false, false, true, false, false, false, true};
    for (int call = 0; call < 8; ++call) {
        d->aiRecord.markTarget() = 3;
        gameAiAssignMarkers();
        EXPECT_EQ(team(1).markingFlag, 2);
        EXPECT_EQ(team(1).markingCount, (call + 1) % 4) << call;
        EXPECT_EQ(d->aiRecord.markTarget(), runs[call] ? 0 : 3) << call;
    }
}

TEST_F(MarkingAssign, CrossedMarksExchangeOncePerRun)
{
    onlyActive({1, 3, 4, 5, 6, 12, 13, 14, 15, 16});
    // Two pairs of crossed marks among defenders (codes below 10).
    for (std::uint32_t slot = 13; slot <= 16; ++slot)
        tp(slot)->st.role = 5;
    place(3, 1000.0f, 2000.0f);
    place(4, 1000.0f, -2000.0f);
    place(5, 1000.0f, 4000.0f);
    place(6, 1000.0f, -4000.0f);
    game::TeamPlayer* p = place(13, 1500.0f, 0.0f);
    game::TeamPlayer* q = place(14, 1500.0f, 0.0f);
    game::TeamPlayer* r = place(15, 1500.0f, 0.0f);
    game::TeamPlayer* t = place(16, 1500.0f, 0.0f);
    p->aiRecord.setHome(p->aiRecord.homeX(), -2000.0f);  // left, marks the right attacker
    q->aiRecord.setHome(q->aiRecord.homeX(), 2000.0f);
    p->aiRecord.markTarget() = 3;
    q->aiRecord.markTarget() = 4;
    r->aiRecord.setHome(r->aiRecord.homeX(), -4000.0f);
    t->aiRecord.setHome(t->aiRecord.homeX(), 4000.0f);
    r->aiRecord.markTarget() = 5;
    t->aiRecord.markTarget() = 6;
    gameAiFixCrossedMarks();
    EXPECT_EQ(p->aiRecord.markTarget(), 4);
    EXPECT_EQ(q->aiRecord.markTarget(), 3);
    EXPECT_EQ(p->aiRecord.markKind(), 2);
    EXPECT_EQ(q->aiRecord.markKind(), 2);
    EXPECT_EQ(r->aiRecord.markTarget(), 5) << "one exchange a run";
    // While an exchange is carried out (behaviour 39, kind 2) nothing more.
    p->aiRecord.behaviour = 39;
    gameAiFixCrossedMarks();
    EXPECT_EQ(r->aiRecord.markTarget(), 5);
    // Once that is over, the next crossing in slot order: the first
    // defender against the third.
    p->aiRecord.behaviour = 0;
    p->aiRecord.markKind() = q->aiRecord.markKind() = 0;
    gameAiFixCrossedMarks();
    EXPECT_EQ(p->aiRecord.markTarget(), 5);
    EXPECT_EQ(r->aiRecord.markTarget(), 4);
    EXPECT_EQ(t->aiRecord.markTarget(), 6);
    // Far apart in x a crossed pair stays crossed.
    r->aiRecord.markTarget() = t->aiRecord.markTarget() = 0;
    p->aiRecord.markTarget() = 3;
    q->aiRecord.markTarget() = 4;
    p->aiRecord.markKind() = q->aiRecord.markKind() = 0;
    place(14, 5600.0f, 0.0f);
    gameAiFixCrossedMarks();
    EXPECT_EQ(p->aiRecord.markTarget(), 3);
    place(14, 5500.0f, 0.0f);
    gameAiFixCrossedMarks();
    EXPECT_EQ(p->aiRecord.markTarget(), 4) << "within 4096";
}

TEST_F(MarkingAssign, PresetMarksAndTheirWait)
{
    onlyActive({1, 3, 4, 12, 13, 14, 15, 16});
    game::TeamPlayer* deep = place(3, 4000.0f, 0.0f);     // deep in side 1's half
    game::TeamPlayer* shallow = place(4, 2000.0f, 0.0f);  // in it, not deeper than 3366.25
    deep->threatLevel = shallow->threatLevel = 40;
    struct Case {
        std::uint32_t slot;
        std::uint8_t mode, preset;
        std::uint8_t target, wait;
    } cases[] = {
        {13, 2, 3, 3, 1},    // deep enough for mode 2
        {14, 2, 4, 0, 1},    // not deep enough: no mark, the wait all the same
        {15, 3, 4, 4, 1},    // in the own half is enough for mode 3
        {16, 1, 3, 0, 9},    // mode 1: nothing at all
    };
    for (const Case& c : cases) {
        game::TeamPlayer* p = tp(c.slot);
        p->presetMarkMode = c.mode;
        p->markedSlot = c.preset;
        p->aiRecord.markWait() = 9;
    }
    gameAiApplyPresetMarks();
    for (const Case& c : cases) {
        EXPECT_EQ(tp(c.slot)->aiRecord.markTarget(), c.target) << c.slot;
        EXPECT_EQ(tp(c.slot)->aiRecord.markWait(), c.wait) << c.slot;
    }
    // A preset target out of play leaves even the wait alone.
    game::TeamPlayer* p = tp(13);
    p->aiRecord.markTarget() = 0;
    p->aiRecord.markWait() = 9;
    deep->st.active = 0;
    gameAiApplyPresetMarks();
    EXPECT_EQ(p->aiRecord.markTarget(), 0);
    EXPECT_EQ(p->aiRecord.markWait(), 9);
}

TEST_F(MarkingAssign, WideAttackerAndItsMarker)
{
    onlyActive({1, 2, 3, 4, 12, 13, 14});
    // The role holder wins over any measured candidate.
    game::TeamPlayer* h = tp(2);
    game::TeamPlayer* wide = place(3, 1000.0f, -7000.0f);
    wide->threatLevel = 50;
    team(0).roleSlot10 = 0;
    team(0).roleSlot9 = 4;
    EXPECT_EQ(gameAiPickWideAttacker(h, 1), 4);
    team(0).roleSlot9 = 0;
    EXPECT_EQ(gameAiPickWideAttacker(h, 1), 3);
    EXPECT_EQ(gameAiPickWideAttacker(h, 0), 0) << "nobody on the other wing";
    wide->threatLevel = 0;
    EXPECT_EQ(gameAiPickWideAttacker(h, 1), 0) << "no threat, no pick";
    wide->threatLevel = 50;

    // A first-pass candidate (code 8) against a second-pass one (code 25)
    // that is nearer: the second pays 2560 more.
    static const std::uint8_t list[15] = {8, 15, 22, 18, 17, 11, 19, 25, 24, 10, 26, 29, 12, 24, 26};
    game::TeamPlayer* first = tp(13);
    game::TeamPlayer* second = tp(14);
    first->st.role = 8;
    second->st.role = 25;
    struct Case {
        float firstDist, secondDist;
        std::uint32_t winner;
    } cases[] = {{3000.0f, 1000.0f, 13}, {3000.0f, 439.0f, 14}, {3000.0f, 440.0f, 13}};
    for (const Case& c : cases) {
        place(13, 1000.0f + c.firstDist, -7000.0f);
        place(14, 1000.0f + c.secondDist, -7000.0f);
        first->aiRecord.markTarget() = second->aiRecord.markTarget() = 0;
        wide->markedBy = 0;
        sense();
        EXPECT_EQ(gameAiFindWideMarker(3, list), c.winner) << c.secondDist;
        EXPECT_EQ(tp(c.winner)->aiRecord.markTarget(), 3);
        EXPECT_EQ(tp(c.winner)->aiRecord.markKind(), 1);
    }
    // An attacker someone already marks gets nobody new.
    wide->markedBy = 13;
    second->aiRecord.markTarget() = 0;
    EXPECT_EQ(gameAiFindWideMarker(3, list), 0);
    EXPECT_EQ(gameAiFindWideMarker(0, list), 0);
}

TEST(MarkingLine, DefensiveLineFormulaAndClamp)
{
    struct Case {
        float d;
        std::uint8_t depth, depthShift, line, lineShift, compare, push;
        float x;
    } cases[] = {
        // r = (52 + 48) / 2 = 50, neither leading nor trailing: halfway.
        {1.0f, 52, 1, 3, 1, 2, 1, 0.0f},
        {-1.0f, 52, 1, 3, 1, 2, 1, 0.0f},
        // 99 + 99 leading: 149 clamped to 100.
        {1.0f, 99, 1, 20, 1, 0, 1, 6732.5f},
        {-1.0f, 99, 1, 20, 1, 0, 1, -6732.5f},
        // Holding back: 50 less; trailing likewise; clamped at 0.
        {1.0f, 52, 1, 3, 1, 2, 0, -6732.5f},
        {1.0f, 52, 1, 3, 1, 1, 1, -6732.5f},
        {1.0f, 0, 2, 0, 2, 1, 1, -6732.5f},
        // Shifts: depth 20 + 50 = 70, line 5 x 3 + 33 - 50 = 0: r 35, lead 85.
        {1.0f, 20, 0, 3, 2, 0, 1, 85.0f * 134.65f - 6732.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(gameAiDefensiveLineFor(c.d, c.depth, c.depthShift, c.line, c.lineShift, c.compare, c.push), c.x)
            << c.d << " " << int(c.depth) << " " << int(c.compare) << " " << int(c.push);
}

TEST(MarkingDuty, LineGroupAndDutyClass)
{
    game::TeamPlayer p(0, 0, nullptr);
    const std::uint8_t groups[8] = {0, 0, 1, 2, 2, 2, 1, 0};
    for (std::uint8_t code = 0; code < 8; ++code) {
        p.lineCode = code;
        EXPECT_EQ(plAiLineGroup(&p), groups[code]) << int(code);
        EXPECT_EQ(plAiDutyClass(&p, false), groups[code]) << int(code);
    }
    const std::uint8_t duties[4] = {0, 1, 2, 1};
    for (std::uint8_t duty = 0; duty < 4; ++duty) {
        p.presetDuty = duty;
        EXPECT_EQ(plAiDutyClass(&p, true), duties[duty]) << int(duty);
    }
}

}  // namespace
