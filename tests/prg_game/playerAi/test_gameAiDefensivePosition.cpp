// Where a computer outfield player stands while his side defends: the
// defensive role position, the role evaluators by position code and their
// shared line steps, and the small helpers they stand on.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiDefensivePosition : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ms->restartKind = 0;
        s.ballAt(0.0f, 0.0f);
        s.ball()->touchKind = 0;
        ms->ballControllerId = 0xFF;
        ms->ballLandingPoint[0] = 0x7FFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        // Side 0 defends.
        ms->gameSideLostBall[0] = 1;
        ms->gameSideLostBall[1] = 0;
        ms->aiFrame.pushLevel[0] = ms->aiFrame.pushLevel[1] = 2;
        ms->aiFrame.comLevelSetting = 3;
        for (std::uint8_t side = 0; side < 2; ++side) {
            t[side] = gameAiTeamOf(side);
            ASSERT_NE(t[side], nullptr);
            for (std::uint32_t i = 0; i < 5; ++i)
                t[side]->phaseFlags[i] = 0;
            t[side]->playTicks = 0;
            t[side]->lineBias = 0;
            t[side]->possessionLongFlag = 1;
            t[side]->pressingCountdown = 0;
            t[side]->advanceTimer = 0;
            t[side]->goalPathOpen = 0;
            t[side]->possessionTicks = 0;
        }
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = s.player(n);
            p->st.action = 7;
            p->st.active = 1;
            if (p->data != nullptr) {
                p->data->setByte(24, 1);
                p->data->setByte(25, 0);
                p->data->setByte(26, 0);
            }
        }
        p = squad(2);
        d = p->st.attackDir < 0 ? -1.0f : 1.0f;
        t[0]->attackDir = d;
        p->lineCode = 0;
        p->presetDuty = 0;
        p->aiTendency = 0;
        p->st.controlKind = 1;
        // The lines: the own line 4000 into the own half, the other side's
        // front line at 3000 and its offside line 8000 into the attacked half.
        lines(d * -4000.0f, d * -3000.0f, d * 8000.0f);
        t[0]->shapeValueA = d * -9000.0f;
    }
    game::TeamPlayer* squad(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }
    void lines(float ownLine, float otherFront, float otherLine)
    {
        ms->aiFrame.shape[0].lineX = ownLine;
        ms->aiFrame.shape[1].frontX = otherFront;
        ms->aiFrame.shape[1].lineX = otherLine;
    }
    void place(float x, float z)
    {
        t[0]->placePoint[0] = x;
        t[0]->placePoint[1] = z;
    }
    float X() const { return t[0]->placePoint[0]; }
    float Z() const { return t[0]->placePoint[1]; }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
    gameAiTeam* t[2] = {};
    game::TeamPlayer* p = nullptr;
    float d = 1.0f;
};

}  // namespace

// The whole step by position code, with the ball loose deep in the own half
// and the formation place far behind the own line: the centre backs of
// codes 4 and 5 go 1280 goal-side of the ball, the midfield roles stand off
// the own line by their own distances, and the rest stay behind it.
TEST_F(AiDefensivePosition, RolePositionByPositionCode)
{
    // A keeper holding the ball keeps the strategies and team settings out
    // of the sums; the formation place is the deepest grid cell.
    ms->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    t[0]->formationGrid[0][0] = 0;
    t[0]->formationGrid[1][0] = 52;
    s.ballAt(d * -6000.0f, 0.0f);
    const float B = d * -4000.0f;
    struct Case {
        std::uint8_t code;
        float wantAhead;  // d x (X - B); NaN: only behind the own line
    } cases[] = {
        {4, -3280.0f},  {5, -3280.0f},
        // 256 x (push level + 4) off the line, then a tenth back toward it.
        {10, 1382.4f}, {14, 1382.4f},
        {17, 2048.0f}, {21, 2048.0f}, {22, 2048.0f}, {23, 2048.0f},
        {1, NAN}, {3, NAN}, {7, NAN}, {8, NAN}, {9, NAN}, {16, NAN}, {29, NAN}, {40, NAN}, {41, NAN},
    };
    for (const Case& c : cases) {
        p->formationByte = c.code;
        p->ballZoneClass = 5;
        plAiDefensiveRolePosition(p);
        if (std::isnan(c.wantAhead))
            EXPECT_LT(d * (X() - B), 0.0f) << "code " << int(c.code);
        else
            EXPECT_NEAR(d * (X() - B), c.wantAhead, 0.01f) << "code " << int(c.code);
        EXPECT_LE(std::fabs(X()), 11545.0f);
    }
}

// The step works along the player's own direction, keeps |x| within 11545,
// and draws a spot behind the side's line depth toward it by the side's
// line percentage.
TEST_F(AiDefensivePosition, RolePositionLimits)
{
    ms->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    p->formationByte = 4;
    p->ballZoneClass = 5;
    t[0]->attackDir = -d;
    s.ballAt(d * -13000.0f, 0.0f);
    t[0]->shapeValueA = d * -12000.0f;
    plAiDefensiveRolePosition(p);
    EXPECT_FLOAT_EQ(t[0]->attackDir, d);
    EXPECT_FLOAT_EQ(X(), d * -11545.0f);

    t[0]->shapeValueA = d * -5000.0f;
    t[0]->lineBias = 50;
    plAiDefensiveRolePosition(p);
    EXPECT_FLOAT_EQ(X(), d * (-11545.0f - 5000.0f) / 2.0f);
}

// The centre backs of codes 4 and 5 by ball-zone class; a class above 5
// keeps only the limit to the own half.
TEST_F(AiDefensivePosition, BackCentreByZoneClass)
{
    const float B = d * -4000.0f;
    const float R = 2000.0f;
    t[0]->formationOffsetZ = R;
    s.ballAt(d * -6000.0f, 0.0f);
    struct Case {
        std::uint8_t rc;
        float x, z, wantX, wantZ;
    } cases[] = {
        {0, d * -5000.0f, 1000.0f, d * -5000.0f, 1000.0f},
        {0, d * 500.0f, 1000.0f, d * -1024.0f, 1000.0f},
        {1, d * -8000.0f, 1000.0f, 0.7f * d * -8000.0f + 0.3f * B, 0.95f * 1000.0f + 0.05f * -R},
        {3, d * -13000.0f, 1000.0f, d * -9648.0f, 0.9f * 1000.0f + 0.1f * -R},
        {4, d * -2000.0f, 1000.0f, (d * -6512.0f + d * -2000.0f) / 2.0f, 800.0f},
        {5, d * -2000.0f, 1000.0f, d * -7280.0f, 1000.0f},
        {6, d * 3000.0f, 1000.0f, d * -1024.0f, 1000.0f},
        {6, d * -3000.0f, 1000.0f, d * -3000.0f, 1000.0f},
    };
    for (const Case& c : cases) {
        p->ballZoneClass = c.rc;
        place(c.x, c.z);
        plAiDefendPosBackCentre(p);
        EXPECT_NEAR(X(), c.wantX, 0.01f) << "class " << int(c.rc) << " from " << c.x;
        EXPECT_NEAR(Z(), c.wantZ, 0.01f) << "class " << int(c.rc);
    }
}

// A defending midfielder of codes 17 to 23 always stands off the own line
// by 2048 and off the line depth by 1024, each 768 more per duty class.
TEST_F(AiDefensivePosition, MidfieldKeepsItsDistanceFromBothLines)
{
    const float B = d * -4000.0f;
    p->ballZoneClass = 6;
    struct Case {
        std::uint8_t duty;
        float shape, wantX;
    } cases[] = {
        {0, d * -9000.0f, B + d * 2048.0f},
        {1, d * -9000.0f, B + d * 2816.0f},
        {2, d * -9000.0f, B + d * 3584.0f},
        {2, d * -1000.0f, d * (-1000.0f + 2560.0f)},
        {0, d * -2000.0f, d * (-2000.0f + 1024.0f)},
    };
    for (const Case& c : cases) {
        p->presetDuty = c.duty;
        t[0]->shapeValueA = c.shape;
        place(d * -12000.0f, 0.0f);
        plAiDefendPosMidfield(p);
        EXPECT_NEAR(X(), c.wantX, 0.01f) << "duty " << int(c.duty) << " shape " << c.shape;
    }
    // A spot already well ahead keeps the blend toward the line alone.
    p->presetDuty = 0;
    t[0]->shapeValueA = d * -9000.0f;
    place(d * 2000.0f, 0.0f);
    plAiDefendPosMidfield(p);
    EXPECT_NEAR(X(), 0.82f * d * 2000.0f + 0.18f * B, 0.01f);
}

// The holding midfielder stands further off his line on his own flank's
// line codes; the flank goes by side number, not by direction.
TEST_F(AiDefensivePosition, HoldingMidfieldFlankDistance)
{
    const float B = d * -4000.0f;
    p->ballZoneClass = 6;
    p->presetDuty = 2;
    t[0]->pressingCountdown = 1;
    struct Case {
        std::uint8_t lineCode;
        float R;
        float wantAhead;
    } cases[] = {
        {0, -100.0f, 1280.0f + 1536.0f},
        {2, -100.0f, 1280.0f + 3072.0f},
        {2, 100.0f, 1280.0f + 1536.0f},
        {5, 100.0f, 1280.0f + 3072.0f},
        {6, -100.0f, 1280.0f + 1536.0f},
    };
    for (const Case& c : cases) {
        p->lineCode = c.lineCode;
        t[0]->formationOffsetZ = c.R;
        place(d * -12000.0f, 0.0f);
        plAiDefendPosHoldingMid(p);
        EXPECT_NEAR(d * (X() - B), c.wantAhead, 0.01f) << "line code " << int(c.lineCode) << " R " << c.R;
    }
}

// The line-depth step: nothing for a computer player at level 0, nothing
// early after a restart; otherwise never further than 3072 + 256 per push
// level behind the other side's front line, and the line-depth blend only
// while the other side's way to goal is shut.
TEST_F(AiDefensivePosition, LineDepthGatesAndFrontLineDistance)
{
    const float Fo = d * -3000.0f;
    p->ballZoneClass = 1;
    s.ballAt(d * -1000.0f, 0.0f);
    t[0]->goalPathOpen = 0;
    const std::uint8_t ready = static_cast<std::uint8_t>(gameAiStepFrames(16));
    struct Case {
        std::uint8_t control;
        std::int32_t level;
        std::uint8_t ticks;
        std::uint8_t pathOpen;
        float wantX;
    } cases[] = {
        {1, 0, ready, 1, d * -10000.0f},
        {0, 0, ready, 1, Fo - d * 3584.0f},
        {1, 1, ready, 1, Fo - d * 3584.0f},
        {1, 3, static_cast<std::uint8_t>(ready - 1), 1, d * -10000.0f},
    };
    for (const Case& c : cases) {
        p->st.controlKind = c.control;
        ms->aiFrame.comLevelSetting = c.level;
        t[0]->playTicks = c.ticks;
        t[1]->goalPathOpen = c.pathOpen;
        place(d * -10000.0f, 0.0f);
        plAiDefendLineDepth(p);
        EXPECT_FLOAT_EQ(X(), c.wantX) << int(c.control) << " level " << c.level << " ticks " << int(c.ticks);
    }

    // The other side's way shut: drawn on toward the line depth.
    t[0]->playTicks = ready;
    t[1]->goalPathOpen = 0;
    t[0]->shapeValueA = d * -5000.0f;
    place(d * -10000.0f, 0.0f);
    plAiDefendLineDepth(p);
    // Line rate 48: n = 3, five tenths toward the depth, then five tenths
    // toward 1024 off the own line.
    const float depth = 0.5f * d * -6584.0f + 0.5f * d * -5000.0f;
    EXPECT_NEAR(X(), 0.5f * depth + 0.5f * d * -2976.0f, 0.01f);
}

// Forwards and the keeper code: drawn to the own line, and never within
// 1024 of the other side's offside line.
TEST_F(AiDefensivePosition, ForwardStaysOnside)
{
    p->lineCode = 3;  // line group 2: no tenth toward the line
    t[0]->possessionLongFlag = 1;
    lines(d * -4000.0f, d * -3000.0f, d * 2000.0f);
    ms->aiFrame.pushLevel[0] = 4;
    place(d * 5000.0f, 0.0f);
    plAiDefendPosKeeperAndForward(p);
    EXPECT_FLOAT_EQ(X(), d * 976.0f);

    ms->aiFrame.pushLevel[0] = 0;
    place(d * 0.0f, 0.0f);
    plAiDefendPosKeeperAndForward(p);
    EXPECT_NEAR(X(), 0.12f * d * -4000.0f, 0.01f) << "12 % toward the own line at push level 0";
}

// The helpers: the own line (0 once it lies in the attacked half), the
// fatigue class by speed reduction, and the own-mid ball zone by side.
TEST_F(AiDefensivePosition, OwnLineFatigueAndOwnMid)
{
    lines(d * -4000.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(plAiOwnBackLine(p), d * -4000.0f);
    lines(d * 500.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(plAiOwnBackLine(p), 0.0f);

    const auto n = static_cast<std::int32_t>(gameScaleFrames(20));
    struct Fatigue {
        std::int32_t b;
        std::uint8_t want;
    } fatigue[] = {{0, 0}, {1, 1}, {n / 3 - 1, 1}, {n / 3, 2}, {2 * n / 3, 3}, {n - 2, 3}, {n - 1, 4}, {200, 4}};
    for (const Fatigue& f : fatigue) {
        p->st.speedPenalty = static_cast<std::uint8_t>(f.b);
        EXPECT_EQ(plAiFatigueClass(p), f.want) << "reduction " << f.b;
    }

    struct Zone {
        std::uint32_t slot;
        float x;
        bool want;
    } zones[] = {{2, -6017.0f, true}, {2, -6016.0f, false}, {2, 7000.0f, false},
                 {13, 6017.0f, true}, {13, 6016.0f, false}, {13, -7000.0f, false}};
    for (const Zone& z : zones) {
        s.ballAt(z.x, 0.0f);
        game::Player* q = s.player(z.slot);
        EXPECT_EQ(plAiBallInOwnMid(q), z.want) << z.slot << " " << z.x;
    }
}

// At a corner a centre back leaves a man who stays out by the flag; one far
// out is marked 160 toward the ball and 256 further out across the pitch,
// one nearer halfway 256 on his way to the goal he attacks.
TEST_F(AiDefensivePosition, MarkAtCornerPlaces)
{
    game::TeamPlayer* T = squad(14);
    const float dT = T->st.attackDir < 0 ? -1.0f : 1.0f;
    s.ballAt(dT * 13465.0f, 8729.0f);
    p->aiRecord.subStep = 3;
    p->aiRecord.markTarget() = 14;
    struct Case {
        std::uint8_t code;
        float x, z;
        bool placed;
        int kind;  // 0 toward the ball and out, 1 toward the goal
    } cases[] = {
        {2, 11000.0f, 3000.0f, false, 0},
        {3, 11000.0f, 3000.0f, true, 0},
        {2, 10000.0f, -3000.0f, true, 0},
        {1, 9000.0f, 2000.0f, true, 1},
    };
    for (const Case& c : cases) {
        p->formationByte = c.code;
        p->aiRecord.behaviourTarget() = 0;
        s.at(14, dT * c.x, c.z);
        place(1.0f, 2.0f);
        EXPECT_EQ(plAiMarkAtRestart(p), c.placed) << "code " << int(c.code) << " x " << c.x;
        EXPECT_EQ(p->aiRecord.behaviourTarget(), 14);
        if (!c.placed) {
            EXPECT_FLOAT_EQ(X(), 1.0f);
            continue;
        }
        const std::uint16_t a = c.kind == 0 ? T->angleToPoint(dT * 13465.0f, 8729.0f) : T->angleToPoint(dT * 13465.0f, 0.0f);
        const std::int32_t r = c.kind == 0 ? 160 : 256;
        float wantZ = c.z + static_cast<float>(gameAngleZ(a, r));
        if (c.kind == 0)
            wantZ += wantZ < 0.0f ? -256.0f : 256.0f;
        EXPECT_FLOAT_EQ(X(), dT * c.x + static_cast<float>(gameAngleX(a, r))) << c.x;
        EXPECT_FLOAT_EQ(Z(), wantZ) << c.x;
    }
    // Nothing to place without a mark or outside the two placement steps.
    p->aiRecord.markTarget() = 0;
    EXPECT_FALSE(plAiMarkAtRestart(p));
    p->aiRecord.markTarget() = 14;
    p->aiRecord.subStep = 1;
    EXPECT_FALSE(plAiMarkAtRestart(p));
}

// At a throw-in the restart set-up runs the marking of each marker it gave
// the throw-in step: he is placed goal-side of his man, on the man's way to
// the goal he attacks, 384 plus an eighth of the man's run speed off him,
// or 640 plus that once the throw is taken deep in the half the marker
// attacks. A man on the long axis runs straight along it: 800 / 8 = 100.
TEST_F(AiDefensivePosition, ThrowInMarkerPlacedGoalSideOfHisMan)
{
    game::TeamPlayer* T = squad(14);
    const float dT = T->st.attackDir < 0 ? -1.0f : 1.0f;
    ASSERT_EQ(dT, -d);
    T->st.speed = 800;
    ms->restartKind = 2;
    p->aiRecord.subStep = 2;
    p->aiRecord.markTarget() = 14;
    struct Case {
        float spotAhead;  // d x of the throw-in spot
        float off;        // 384 or 640, plus 100
    } cases[] = {{-3000.0f, 484.0f}, {5000.0f, 484.0f}, {9000.0f, 740.0f}};
    for (const Case& c : cases) {
        ms->stoppageSpot[0] = d * c.spotAhead;
        ms->stoppageSpot[2] = 8729.0f;
        s.at(14, dT * 5000.0f, 0.0f);
        p->aiRecord.behaviourTarget() = 0;
        place(1.0f, 2.0f);
        plAiMarkingAssign(p);
        EXPECT_EQ(p->aiRecord.behaviourTarget(), 14);
        EXPECT_NEAR(X(), dT * (5000.0f + c.off), 1.0f) << c.spotAhead;
        EXPECT_NEAR(Z(), 0.0f, 1.0f) << c.spotAhead;
    }
    // A marker without a man leaves the aim point alone.
    p->aiRecord.markTarget() = 0;
    place(1.0f, 2.0f);
    plAiMarkingAssign(p);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FLOAT_EQ(Z(), 2.0f);
}

// A player about to get the ball: in action 11, or the target of a
// team-mate's kick. His markers keep on him once he kicks.
TEST_F(AiDefensivePosition, KickTargetAndReleasedMarkers)
{
    game::TeamPlayer* T = squad(14);
    game::TeamPlayer* mate = squad(15);
    EXPECT_FALSE(plAiIsKickTarget(14));
    T->st.action = 11;
    EXPECT_TRUE(plAiIsKickTarget(14));
    T->st.action = 7;
    for (std::uint8_t a : {5, 6, 8}) {
        mate->st.action = a;
        mate->st.targetSlot = 14;
        EXPECT_TRUE(plAiIsKickTarget(14)) << int(a);
    }
    mate->st.targetSlot = 16;
    EXPECT_FALSE(plAiIsKickTarget(14));
    mate->st.action = 9;
    mate->st.targetSlot = 14;
    EXPECT_FALSE(plAiIsKickTarget(14));
    EXPECT_FALSE(plAiIsKickTarget(0));
    EXPECT_FALSE(plAiIsKickTarget(300)) << "a slot beyond the players names nobody";

    struct Marker {
        std::uint32_t slot;
        std::uint8_t behaviour;
        std::int32_t target;
        bool released;
    } markers[] = {{3, 39, 14, true}, {4, 39, 15, false}, {5, 40, 14, false}, {6, 39, 14, true}};
    for (const Marker& k : markers) {
        game::TeamPlayer* q = squad(k.slot);
        q->aiRecord.behaviour = k.behaviour;
        q->aiRecord.behaviourTarget() = k.target;
        plAiSetFlag(q, 3, 0);
    }
    squad(17)->aiRecord.behaviour = 39;
    squad(17)->aiRecord.behaviourTarget() = 14;
    plAiReleaseMarkers(14);
    for (const Marker& k : markers)
        EXPECT_EQ(plAiTestFlag(s.player(k.slot), 3), k.released) << k.slot;
    EXPECT_FALSE(plAiTestFlag(s.player(17), 3)) << "a team-mate of the kicker is no marker";
}

// Only while the other side has space and an open way to goal: the marker
// of a most dangerous runner who is nearest the ball.
TEST_F(AiDefensivePosition, DangerMarker)
{
    t[1]->spaceAhead = 1;
    t[1]->goalPathOpen = 1;
    game::TeamPlayer* a = squad(3);
    game::TeamPlayer* b = squad(4);
    a->aiRecord.markTarget() = 14;
    b->aiRecord.markTarget() = 15;
    squad(14)->threatLevel = 99;
    squad(15)->threatLevel = 99;
    a->st.ballDist = 3000;
    b->st.ballDist = 2000;
    EXPECT_TRUE(plAiIsDangerMarker(b));
    EXPECT_FALSE(plAiIsDangerMarker(a));
    squad(15)->threatLevel = 98;
    EXPECT_TRUE(plAiIsDangerMarker(a));
    a->st.ballDist = 13465;
    EXPECT_FALSE(plAiIsDangerMarker(a)) << "too far from the ball";
    a->st.ballDist = 3000;
    t[1]->goalPathOpen = 0;
    EXPECT_FALSE(plAiIsDangerMarker(a));
}

// Taking up the assigned mark: not while the followed man is about to get
// the ball, and not leaving a dangerous man to nobody.
TEST_F(AiDefensivePosition, SwitchToAssignedMark)
{
    game::TeamPlayer* C = squad(14);
    game::TeamPlayer* A = squad(15);
    struct Case {
        std::uint8_t assigned;
        std::uint8_t followedThreat, assignedThreat;
        std::uint8_t markedBy;
        float markerDistSq;
        std::uint8_t kind;
        bool want;
    } cases[] = {
        {15, 50, 50, 0, 0.0f, 0, true},
        {14, 50, 50, 0, 0.0f, 0, false},
        {0, 50, 50, 0, 0.0f, 0, false},
        {15, 80, 50, 0, 0.0f, 0, false},
        {15, 80, 50, 2, 0.0f, 0, false},
        {15, 80, 50, 5, 1000.0f, 0, true},
        {15, 80, 50, 5, 4194305.0f, 0, false},
        {15, 80, 80, 0, 0.0f, 0, true},
    };
    for (const Case& c : cases) {
        p->aiRecord.markTarget() = c.assigned;
        p->aiRecord.behaviourTarget() = 14;
        p->aiRecord.markKind() = c.kind;
        C->threatLevel = c.followedThreat;
        A->threatLevel = c.assignedThreat;
        C->markedBy = c.markedBy;
        C->st.distSqTo[5] = c.markerDistSq;
        EXPECT_EQ(plAiSwitchToAssignedMark(p), c.want)
            << int(c.assigned) << " " << int(c.followedThreat) << " by " << int(c.markedBy);
    }
    // Kind 4 only with a team-mate close by.
    p->aiRecord.markTarget() = 15;
    C->threatLevel = 50;
    p->aiRecord.markKind() = 4;
    for (std::uint32_t k = 1; k <= 22; ++k)
        p->st.distSqTo[k] = 1.0e8f;
    EXPECT_FALSE(plAiSwitchToAssignedMark(p));
    p->st.distSqTo[3] = 4000000.0f;
    EXPECT_TRUE(plAiSwitchToAssignedMark(p));
    // Not off the other side's first ball player while the ball is loose.
    p->aiRecord.markKind() = 0;
    m->cursors->ballPlayerPair(1)[0] = 14;
    EXPECT_FALSE(plAiSwitchToAssignedMark(p));
    ms->ballControllerId = s.player(16)->st.playerId;
    EXPECT_TRUE(plAiSwitchToAssignedMark(p));
    // Never off a man about to get the ball.
    C->st.action = 11;
    EXPECT_FALSE(plAiSwitchToAssignedMark(p));
}

// Leaving the mark: the behaviour the restart asks for (holding the role
// position in open play) and a wait before the next mark that grows with
// the position code; the ball players' own behaviours keep theirs.
TEST_F(AiDefensivePosition, LeaveMarkingByRestartAndCode)
{
    struct Case {
        std::uint8_t behaviour, restart, code, preset;
        std::uint8_t wantBehaviour;
        bool cleared;
        std::uint32_t waitEntry;  // 0: the wait is left alone
    } cases[] = {
        {39, 0, 4, 0, 40, true, 1},   {39, 1, 4, 0, 2, true, 1},   {39, 2, 12, 0, 3, true, 2},
        {39, 3, 12, 0, 1, true, 2},   {39, 6, 24, 0, 4, true, 4},  {39, 4, 23, 0, 40, true, 2},
        {39, 0, 24, 2, 40, true, 0},  {37, 0, 4, 0, 37, true, 1},  {41, 0, 4, 2, 41, false, 1},
    };
    for (const Case& c : cases) {
        ms->restartKind = c.restart;
        p->aiRecord.behaviour = c.behaviour;
        p->aiRecord.markTarget() = 14;
        p->aiRecord.markWait() = 99;
        p->formationByte = c.code;
        p->presetMarkMode = c.preset;
        plAiLeaveMarking(p);
        EXPECT_EQ(p->aiRecord.behaviour, c.wantBehaviour) << int(c.behaviour) << " restart " << int(c.restart);
        EXPECT_EQ(p->aiRecord.markTarget(), c.cleared ? 0 : 14) << int(c.behaviour);
        EXPECT_EQ(p->aiRecord.markWait(), c.waitEntry != 0 ? gameAiStepFrames(c.waitEntry) : 99u)
            << int(c.behaviour) << " code " << int(c.code);
    }
}

// A fresh mark takes the sub-step of its kind and its line-holding weight;
// at a throw-in it waits for the throw-in place, which holds until the
// throw-in is over.
TEST_F(AiDefensivePosition, MarkingSubSteps)
{
    p->aiRecord.behaviour = 39;
    p->aiRecord.markTarget() = 14;
    p->aiRecord.behaviourTarget() = 14;
    squad(14)->threatLevel = 80;
    const std::int32_t weight = std::min(100, 40 + datmanScaleAbove(p->ability(3), 20) / 2);
    struct Case {
        std::uint8_t kind, step, restart;
        std::uint8_t wantStep;
    } cases[] = {
        {0, 0, 0, 1}, {1, 0, 0, 5}, {2, 1, 0, 7}, {4, 5, 0, 10}, {3, 0, 0, 1}, {0, 0, 2, 2}, {0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        p->aiRecord.markKind() = c.kind;
        p->aiRecord.subStep = c.step;
        p->aiRecord.workWords[5] = -1;
        ms->restartKind = c.restart;
        plAiBehMark(p);
        EXPECT_EQ(p->aiRecord.subStep, c.wantStep) << "kind " << int(c.kind) << " step " << int(c.step);
        if (c.step == 0 || c.step != c.wantStep) {
            // Started at the weight; the marking spot of the same frame then
            // moves it at most one step (s / 10 + 1) toward the line's weight.
            const std::int32_t stepMax = datmanScaleAbove(p->ability(3), 20) / 10 + 1;
            EXPECT_LE(std::abs(p->aiRecord.workWords[5] - weight), stepMax) << "kind " << int(c.kind);
        }
    }
    // At the throw-in the place is taken up on the assigned man, and the
    // line-holding weight is not started afresh.
    p->aiRecord.markKind() = 0;
    p->aiRecord.subStep = 2;
    p->aiRecord.behaviourTarget() = 15;
    p->aiRecord.workWords[5] = -1;
    ms->restartKind = 2;
    plAiBehMark(p);
    EXPECT_EQ(p->aiRecord.subStep, 2);
    EXPECT_EQ(p->aiRecord.behaviourTarget(), 14);
    EXPECT_EQ(p->aiRecord.workWords[5], -1);
    // The throw-in taken: back to ordinary marking.
    p->aiRecord.markKind() = 0;
    p->aiRecord.subStep = 2;
    ms->restartKind = 0;
    plAiBehMark(p);
    EXPECT_EQ(p->aiRecord.subStep, 1);
    EXPECT_EQ(p->aiRecord.behaviour, 39);
}

// The keep-on-target bit goes once the kicker is no longer their
// threatening ball player; a mark with no point left is given up.
TEST_F(AiDefensivePosition, MarkingKeepOnBitAndGivingUp)
{
    p->aiRecord.behaviour = 39;
    p->aiRecord.subStep = 1;
    p->aiRecord.markKind() = 0;
    p->aiRecord.markTarget() = 14;
    p->aiRecord.behaviourTarget() = 14;
    squad(14)->threatLevel = 80;
    m->cursors->ballPlayerPair(1)[0] = 14;
    plAiSetFlag(p, 3, 1);
    plAiBehMark(p);
    EXPECT_TRUE(plAiTestFlag(p, 3)) << "still their threatening ball player";
    EXPECT_EQ(p->aiRecord.behaviour, 39);

    m->cursors->ballPlayerPair(1)[0] = 15;
    squad(14)->threatLevel = 0;
    plAiBehMark(p);
    EXPECT_FALSE(plAiTestFlag(p, 3));
    EXPECT_EQ(p->aiRecord.behaviour, 40) << "a man of no threat is left";
    EXPECT_EQ(p->aiRecord.markTarget(), 0);
}
