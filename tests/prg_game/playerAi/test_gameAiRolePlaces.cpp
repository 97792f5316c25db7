// Where the team AI puts a computer outfield player: his formation place,
// the back line's role position while the side attacks, the side's
// strategies moving it, and the cover behaviour's shape line.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// The centres of grid cells 0 and 40 along the pitch, and of cell 67
// across it.
constexpr float kCell0X = -13465.0f + 0.5f * 26930.0f / 105.0f;
constexpr float kCell40X = -13465.0f + 40.5f * 26930.0f / 105.0f;
constexpr float kCell104X = -13465.0f + 104.5f * 26930.0f / 105.0f;
constexpr float kCell67Z = -8729.0f + 67.5f * 17458.0f / 105.0f;

class AiRolePlaces : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        s.ballAt(0.0f, 0.0f);
        s.ball()->touchKind = 0;
        ms->ballControllerId = 0xFF;
        ms->ballLandingPoint[0] = 0x7FFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
        for (std::uint8_t side = 0; side < 2; ++side) {
            t[side] = gameAiTeamOf(side);
            ASSERT_NE(t[side], nullptr);
            for (std::uint32_t i = 0; i < 5; ++i)
                t[side]->phaseFlags[i] = 0;
        }
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = s.player(n);
            p->st.action = 7;
            p->st.active = 1;
            if (p->data != nullptr) {
                // In play, leaving nobody.
                p->data->setByte(24, 1);
                p->data->setByte(25, 0);
                p->data->setByte(26, 0);
            }
        }
    }
    // Slot 2 (side 0) and slot 13 (side 1) take formation codes (x, z).
    void formation(std::uint8_t side, std::uint8_t xCode, std::uint8_t zCode)
    {
        t[side]->formationGrid[0][0] = xCode;
        t[side]->formationGrid[1][0] = zCode;
    }
    game::TeamPlayer* squad(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
    gameAiTeam* t[2] = {};
};

}  // namespace

// The reference point slides each side between its defending and attacking
// grid places; a point beyond the pitch counts as on its edge, and a grid
// code beyond the grid reads its last cell.
TEST_F(AiRolePlaces, FormationTargetFollowsTheReference)
{
    struct Case {
        std::uint8_t kind;
        std::uint32_t slot;
        std::uint8_t xCode;
        float ballX;
        float wantX;
        float wantRefX;
    } cases[] = {
        {4, 2, 0, -13465.0f, kCell0X, -13465.0f},
        {4, 2, 0, 20000.0f, kCell40X, 13465.0f},
        {5, 2, 0, 0.0f, (kCell0X + kCell40X) / 2.0f, 0.0f},
        {8, 13, 0, -13465.0f, -kCell40X, -13465.0f},
        {8, 13, 0, 13465.0f, -kCell0X, 13465.0f},
        {4, 2, 200, 13465.0f, kCell104X, 13465.0f},
    };
    for (const Case& c : cases) {
        const std::uint8_t side = c.slot == 2 ? 0 : 1;
        formation(side, c.xCode, 52);
        ms->restartKind = c.kind;
        s.ballAt(c.ballX, 0.0f);
        gameAiFormationTarget(s.player(c.slot));
        EXPECT_NEAR(t[side]->placePoint[0], c.wantX, 0.5f) << c.slot << " ball " << c.ballX;
        EXPECT_NEAR(t[side]->placePoint[1], 0.0f, 0.5f) << c.slot;
        EXPECT_FLOAT_EQ(t[side]->formationOffsetX, c.wantRefX) << c.slot;
        EXPECT_LE(t[side]->placePoint[0], 13337.0f);
    }
}

// After the change of ends each side plays its grid from the goal it now
// defends: side 0 attacking toward -x stands where side 1 stood before, and
// side 1 attacking toward +x where side 0 stood, along and across the pitch.
TEST_F(AiRolePlaces, FormationTargetFollowsTheEndsAfterTheChange)
{
    struct Case {
        std::uint32_t slot;
        std::int8_t attackDir;
        float ballX, ballZ;
        float wantX, wantZ;
    } cases[] = {
        // The reference on the goal he defends: his defending place.
        {2, -1, 13465.0f, 0.0f, -kCell0X, -kCell67Z},
        {13, 1, -13465.0f, 0.0f, kCell0X, kCell67Z},
        // On the goal he attacks: his attacking place.
        {2, -1, -13465.0f, 0.0f, -kCell40X, -kCell67Z},
        {13, 1, 13465.0f, 0.0f, kCell40X, kCell67Z},
        // The ball on the +z touch line pulls the place 2048 x 8729 / 10777
        // toward it (1659 whole units), whichever way he attacks.
        {2, -1, 13465.0f, 8729.0f, -kCell0X, -kCell67Z + 2048.0f * 8729.0f / 10777.0f},
        {13, 1, -13465.0f, 8729.0f, kCell0X, kCell67Z + 2048.0f * 8729.0f / 10777.0f},
    };
    ms->restartKind = 4;
    for (const Case& c : cases) {
        const std::uint8_t side = c.slot == 2 ? 0 : 1;
        formation(side, 0, 67);
        s.player(c.slot)->st.attackDir = c.attackDir;
        s.ballAt(c.ballX, c.ballZ);
        gameAiFormationTarget(s.player(c.slot));
        EXPECT_NEAR(t[side]->placePoint[0], c.wantX, 0.5f) << c.slot << " ball " << c.ballX << "," << c.ballZ;
        EXPECT_NEAR(t[side]->placePoint[1], c.wantZ, 0.5f) << c.slot << " ball " << c.ballX << "," << c.ballZ;
    }
}

// Across the pitch each side leans toward the ball's flank by up to 2048.
TEST_F(AiRolePlaces, FormationTargetLeansTowardTheBallsFlank)
{
    ms->restartKind = 4;
    formation(0, 20, 67);
    formation(1, 20, 67);
    s.ballAt(0.0f, 0.0f);
    gameAiFormationTarget(s.player(2));
    EXPECT_NEAR(t[0]->placePoint[1], kCell67Z, 0.5f);
    gameAiFormationTarget(s.player(13));
    EXPECT_NEAR(t[1]->placePoint[1], -kCell67Z, 0.5f) << "side 1 plays the grid mirrored";

    s.ballAt(0.0f, 8729.0f);
    gameAiFormationTarget(s.player(2));
    EXPECT_GT(t[0]->placePoint[1], kCell67Z + 1000.0f);
    EXPECT_LT(t[0]->placePoint[1], kCell67Z + 2048.0f);
    gameAiFormationTarget(s.player(13));
    EXPECT_GT(t[1]->placePoint[1], -kCell67Z + 1000.0f);
    EXPECT_LT(t[1]->placePoint[1], -kCell67Z + 2048.0f);
}

// The fixed reference points of the kick-off and of kind 6, and the open
// play reference that holds still for small moves of the ball.
TEST_F(AiRolePlaces, FormationTargetReferencePoints)
{
    formation(0, 0, 52);
    ms->restartKind = 7;
    gameAiFormationTarget(s.player(2));
    EXPECT_FLOAT_EQ(t[0]->formationOffsetX, -s.player(2)->st.attackDir * 6732.5f);
    EXPECT_FLOAT_EQ(t[0]->formationOffsetZ, 0.0f);

    ms->restartKind = 6;
    s.ballAt(-100.0f, 50.0f);
    gameAiFormationTarget(s.player(2));
    EXPECT_FLOAT_EQ(t[0]->formationOffsetX, -12057.0f);
    EXPECT_FLOAT_EQ(t[0]->formationOffsetZ, 2344.0f);

    // Open play with a loose ball: where the ball is about to be.
    ms->restartKind = 0;
    game::Ball* b = s.ball();
    const auto path = [b](float x, float z) {
        for (std::uint32_t i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x;
            b->pathZ[i] = z;
        }
    };
    t[0]->formationOffsetX = 1000.0f;
    t[0]->formationOffsetZ = -500.0f;
    path(2000.0f, 1100.0f);
    gameAiFormationTarget(s.player(2));
    EXPECT_FLOAT_EQ(t[0]->formationOffsetX, 1000.0f) << "a small move keeps the reference";
    EXPECT_FLOAT_EQ(t[0]->formationOffsetZ, 1100.0f) << "1600 across is not small";
    path(2536.0f, 1000.0f);
    gameAiFormationTarget(s.player(2));
    EXPECT_FLOAT_EQ(t[0]->formationOffsetX, 2536.0f);

    // The landing point comes before the path.
    ms->ballLandingPoint[0] = -7000;
    ms->ballLandingPoint[1] = 3000;
    gameAiFormationTarget(s.player(2));
    EXPECT_FLOAT_EQ(t[0]->formationOffsetX, -7000.0f);
    EXPECT_FLOAT_EQ(t[0]->formationOffsetZ, 3000.0f);
}

// A team-mate on the ball while the side's won-ball count runs: the back
// player stands 3584 behind the ball (less when the ball is far out on
// his flank), never deeper than 10649 and never past halfway.
TEST_F(AiRolePlaces, BackLineHoldsItsDepthBehindAWonBall)
{
    game::TeamPlayer* p = squad(2);
    const float d = p->st.attackDir < 0 ? -1.0f : 1.0f;
    t[0]->attackDir = d;
    t[0]->roleCooldownA = 3;
    ms->ballControllerId = s.player(6)->st.playerId;
    struct Case {
        float ballX, ballZ, playerZ, wantX;
    } cases[] = {
        {-3000.0f, 0.0f, 0.0f, -3000.0f - 3584.0f},
        {-9000.0f, 0.0f, 0.0f, -10649.0f},
        {5000.0f, 0.0f, 0.0f, 0.0f},
        {-2000.0f, 0.0f, 3000.0f, -2000.0f - (3584.0f - 1.75f * 952.0f)},
        {-2000.0f, 0.0f, 5000.0f, -2000.0f},
        {-2000.0f, 0.0f, 1500.0f, -2000.0f - 3584.0f},
    };
    for (const Case& c : cases) {
        s.ballAt(d * c.ballX, c.ballZ);
        p->st.pos[2] = c.playerZ;
        t[0]->placePoint[0] = 123.0f;
        t[0]->placePoint[1] = 456.0f;
        plAiAttackPosBackLine(p);
        EXPECT_FLOAT_EQ(t[0]->placePoint[0], d * c.wantX) << c.ballX << " " << c.playerZ;
        EXPECT_FLOAT_EQ(t[0]->placePoint[1], 456.0f);
    }
}

// A loose ball behind his formation place pulls him from where he stands,
// not from that place; a held ball does not.
TEST_F(AiRolePlaces, BackLinePulledBackByALooseBall)
{
    game::TeamPlayer* p = squad(2);
    const float d = p->st.attackDir < 0 ? -1.0f : 1.0f;
    t[0]->attackDir = d;
    t[0]->roleCooldownA = 0;
    t[0]->lineBias = 30;
    p->aiRecord.urgency() = 7;
    p->st.pos[0] = d * -6000.0f;
    s.ballAt(d * -5000.0f, 0.0f);

    t[0]->placePoint[0] = d * -4000.0f;
    plAiAttackPosBackLine(p);
    EXPECT_NEAR(t[0]->placePoint[0], d * (0.6f * -6000.0f + 0.4f * -6024.0f), 0.5f);

    ms->ballControllerId = s.player(16)->st.playerId;
    t[0]->placePoint[0] = d * -4000.0f;
    plAiAttackPosBackLine(p);
    EXPECT_FLOAT_EQ(t[0]->placePoint[0], d * -4000.0f);
}

// The wing and shape strategies on the side's target z: once per code,
// while the side attacks, and not for the forwards.
TEST_F(AiRolePlaces, StrategiesMoveTheTargetAcross)
{
    struct Case {
        std::uint32_t slot;
        std::uint8_t flags[4];
        std::uint8_t code;
        bool defends;
        float z, wantZ;
    } cases[] = {
        {2, {2, 0, 0, 0}, 10, false, 0.0f, 0.2f * 8729.0f},
        {2, {2, 2, 0, 0}, 10, false, 0.0f, 0.2f * 8729.0f},
        {2, {1, 2, 0, 0}, 10, false, 0.0f, 0.1f * 8729.0f},
        {2, {3, 0, 0, 0}, 10, false, 0.0f, -0.2f * 8729.0f},
        {13, {2, 0, 0, 0}, 10, false, 0.0f, -0.2f * 8729.0f},
        {2, {2, 0, 0, 0}, 30, false, 0.0f, 0.0f},
        {2, {2, 0, 0, 0}, 10, true, 0.0f, 0.0f},
        {2, {0, 0, 0, 5}, 22, false, 1000.0f, -1000.0f},
        {2, {0, 0, 0, 5}, 21, false, 1000.0f, 1000.0f},
        {2, {4, 0, 0, 0}, 10, false, 6000.0f, 6000.0f},
        {2, {4, 0, 0, 0}, 10, false, -6000.0f, 0.8f * -6000.0f - 0.2f * 8729.0f},
    };
    for (const Case& c : cases) {
        game::TeamPlayer* p = squad(c.slot);
        const std::uint8_t side = c.slot == 2 ? 0 : 1;
        for (std::uint32_t i = 0; i < 4; ++i)
            t[side]->phaseFlags[i] = c.flags[i];
        ms->gameSideLostBall[side] = c.defends ? 1 : 0;
        p->formationByte = c.code;
        t[side]->placePoint[0] = 0.0f;
        t[side]->placePoint[1] = c.z;
        gameAiApplyStrategies(p);
        EXPECT_NEAR(t[side]->placePoint[1], c.wantZ, 0.5f)
            << c.slot << " code " << int(c.code) << " flags " << int(c.flags[0]) << int(c.flags[1]);
    }

    // A goalkeeper with the ball stops them all.
    game::TeamPlayer* p = squad(2);
    t[0]->phaseFlags[0] = 2;
    ms->gameSideLostBall[0] = 0;
    p->formationByte = 10;
    t[0]->placePoint[1] = 0.0f;
    ms->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    gameAiApplyStrategies(p);
    EXPECT_FLOAT_EQ(t[0]->placePoint[1], 0.0f);
}

// The cover behaviour keeps a defender from dropping behind the shape line
// and hands over at once when his side wins the ball.
TEST_F(AiRolePlaces, CoverKeepsTheShapeLine)
{
    game::TeamPlayer* p = squad(3);
    const float d = p->st.attackDir < 0 ? -1.0f : 1.0f;
    t[0]->attackDir = d;
    t[0]->shapeValueA = d * -5000.0f;
    ms->gameSideLostBall[0] = 1;
    ms->gameSideLostBall[1] = 0;
    p->formationByte = 4;
    p->aiRecord.behaviour = 36;
    p->aiRecord.subStep = 0;
    p->aiRecord.workWords[0] = 99;
    t[0]->placePoint[0] = d * -8000.0f;
    t[0]->placePoint[1] = 0.0f;
    plAiBehCover(p);
    EXPECT_EQ(p->aiRecord.workWords[0], 0);
    EXPECT_EQ(p->aiRecord.subStep, 2) << "a defender goes on to sub-step 2";
    EXPECT_FLOAT_EQ(t[0]->placePoint[0], d * -5000.0f) << "not behind the shape line";
    EXPECT_EQ(p->aiRecord.behaviour, 36);

    // Now his side has the ball and he is its first ball player.
    ms->gameSideLostBall[0] = 0;
    ms->gameSideLostBall[1] = 1;
    m->cursors->ballPlayerPair(0)[0] = 3;
    plAiBehCover(p);
    EXPECT_NE(p->aiRecord.behaviour, 36) << "his side attacks: the behaviour ends";
}

// Two team-mates after one spot: in attack the player is sent clear of his
// nearest team-mate; otherwise a midfielder or forward stands off from a
// team-mate who is further from his own target.
TEST_F(AiRolePlaces, AvoidCrowdingSpreadsOrStandsOff)
{
    game::TeamPlayer* p = squad(5);
    game::TeamPlayer* q = squad(6);
    const float d = p->st.attackDir < 0 ? -1.0f : 1.0f;
    const auto reset = [&] {
        for (gameAiPlayerOrder& o : t[0]->playerOrders)
            o = gameAiPlayerOrder{};
        p->st.pos[0] = q->st.pos[0] = d * 2000.0f;
        p->st.pos[2] = 0.0f;
        q->st.pos[2] = 400.0f;
        p->st.targetX = d * 2000.0f;
        p->st.targetZ = 900.0f;
        q->st.targetX = q->st.pos[0];
        q->st.targetZ = 4000.0f;
        p->st.nearBySide[0][0] = 6;
        for (float& f : p->st.distSqTo)
            f = 5000.0f * 5000.0f;
        p->st.distSqTo[6] = 400.0f * 400.0f;
        q->st.angleTo[5] = q->angleToPoint(p->st.pos[0], p->st.pos[2]);
    };
    s.ballAt(0.0f, 0.0f);

    reset();
    ms->gameSideLostBall[0] = 0;
    plAiAvoidCrowding(p, 1024.0f);
    EXPECT_TRUE(plAiOrderHas(15, p)) << "sent clear of the team-mate";
    EXPECT_FALSE(plAiOrderHas(17, p));

    reset();
    plAiAvoidCrowding(p, 256.0f);
    EXPECT_FALSE(plAiOrderHas(15, p)) << "the team-mate is beyond r";

    struct Case {
        std::uint8_t code;
        float mateDistSq;
        bool standOff;
    } cases[] = {{10, 200.0f * 200.0f, true}, {9, 200.0f * 200.0f, false}, {10, 300.0f * 300.0f, false}};
    ms->gameSideLostBall[0] = 1;
    for (const Case& c : cases) {
        reset();
        p->formationByte = c.code;
        p->st.distSqTo[6] = c.mateDistSq;
        plAiAvoidCrowding(p, 1024.0f);
        EXPECT_EQ(plAiOrderHas(17, p), c.standOff) << int(c.code) << " " << c.mateDistSq;
        EXPECT_FALSE(plAiOrderHas(15, p));
    }
}

// The team's depth setting moves only defending players, never the
// codes 3, 4, 8 and 9, and the midfielders of codes 22 to 40 only across.
TEST_F(AiRolePlaces, TeamSettingsLeaveTheirExceptionsAlone)
{
    game::TeamPlayer* p = squad(2);
    s.ballAt(6000.0f, 5000.0f);
    struct Case {
        std::uint8_t code;
        bool defends;
        bool keepsX, keepsZ;
    } cases[] = {
        {3, true, true, true}, {4, true, true, true}, {8, true, true, true}, {9, true, true, true},
        {10, false, true, true}, {0, false, true, true}, {22, true, true, false},
    };
    for (const Case& c : cases) {
        ms->gameSideLostBall[0] = c.defends ? 1 : 0;
        p->formationByte = c.code;
        t[0]->placePoint[0] = -3000.0f;
        t[0]->placePoint[1] = -2000.0f;
        gameAiApplyTeamSettings(p);
        if (c.keepsX) {
            EXPECT_FLOAT_EQ(t[0]->placePoint[0], -3000.0f) << int(c.code);
        }
        if (c.keepsZ) {
            EXPECT_FLOAT_EQ(t[0]->placePoint[1], -2000.0f) << int(c.code);
        }
    }
}
