// The zone key of a player's position and the role ids his team data gives
// it, the relation value between team-mates, the angled-run set-up and the
// turn and speed decay at the end of the catching and claiming motions.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

constexpr std::uint32_t kRoleTable = game::SquadEntry::kPlayerRecord + kDatmanPersAi;
constexpr std::uint32_t kRelationRow = game::SquadEntry::kPlayerRecord + kDatmanPersPairs;

class RoleKeys : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
    }
    gametest::SpreadMatch m;
};

TEST_F(RoleKeys, EveryPitchZoneHasItsKeyAndTheSecondSideSeesThePitchTurned)
{
    // Points inside each of the twelve zones of the side attacking toward
    // +x, with the key each zone gives.
    struct Case {
        float x, z;
        std::int32_t key;
    } cases[] = {
        {-1000.0f, -6000.0f, 10},  // own half, one flank
        {-1000.0f, 0.0f, 9},       // own half, middle
        {-1000.0f, 6000.0f, 11},   // own half, other flank
        {8000.0f, -6000.0f, 7},    // attacking third's edge, wide
        {3000.0f, 1000.0f, 6},     // just over halfway, central
        {8000.0f, 6000.0f, 8},
        {10000.0f, -6000.0f, 1},   // deep, wide
        {10000.0f, 6000.0f, 2},
        {8000.0f, -3000.0f, 4},    // edge of the area, half-wide
        {8000.0f, 1000.0f, 3},     // edge of the area, central
        {8000.0f, 3000.0f, 5},
        {10000.0f, 0.0f, 0},       // in front of goal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.at(3, c.x, c.z)->zoneRoleKey(), c.key) << c.x << " " << c.z;
        // The second side's player sees the same place from the other end.
        EXPECT_EQ(m.at(15, -c.x, -c.z)->zoneRoleKey(), c.key) << -c.x << " " << -c.z;
    }
}

TEST_F(RoleKeys, RoleKeyIsOneOfTheTwoIdsOfThePlayersZoneKey)
{
    game::Player* p = m.at(3, -1000.0f, 0.0f);  // key 9
    ASSERT_NE(p->data, nullptr);
    for (std::uint32_t i = 0; i < 24; ++i)
        p->data->setByte(kRoleTable + i, 0);
    p->data->setByte(kRoleTable + 18, 5);
    p->data->setByte(kRoleTable + 19, 7);
    p->data->setByte(kRoleTable + 0, 3);  // key 0's first id
    EXPECT_TRUE(game::Player::hasRoleKey(5, p));
    EXPECT_TRUE(game::Player::hasRoleKey(7, p));
    EXPECT_FALSE(game::Player::hasRoleKey(3, p));
    EXPECT_FALSE(game::Player::hasRoleKey(6, p));
    // In front of goal the key is 0 and other ids count.
    m.at(3, 10000.0f, 0.0f);
    EXPECT_TRUE(game::Player::hasRoleKey(3, p));
    EXPECT_FALSE(game::Player::hasRoleKey(5, p));
    EXPECT_FALSE(game::Player::hasRoleKey(5, nullptr));
}

TEST_F(RoleKeys, RelationIsTheOtherMatesByteAtThisPlayersSquadIndex)
{
    game::Player* a = m.player(3);
    game::Player* b = m.player(5);
    game::Player* rival = m.player(14);
    const std::uint32_t ia = a->st.playerId >> 3, ib = b->st.playerId >> 3;
    ASSERT_NE(ia, ib);
    b->data->setByte(kRelationRow + ia, 77);
    a->data->setByte(kRelationRow + ib, 33);
    a->data->setByte(kRelationRow + ia, 55);
    rival->data->setByte(kRelationRow + ia, 90);
    EXPECT_EQ(a->relationTo(b), 77);
    EXPECT_EQ(b->relationTo(a), 33);
    // Himself, a player of the other side, nobody: 0.
    EXPECT_EQ(a->relationTo(a), 0);
    EXPECT_EQ(a->relationTo(rival), 0);
    EXPECT_EQ(a->relationTo(nullptr), 0);
}

TEST_F(RoleKeys, AngledRunSetUpTurnsTheAimAnEighthOffTheRunAndSetsTheMirror)
{
    game::Player* p = m.player(4);
    struct Case {
        std::uint8_t mirror, touchFlags;
        std::uint16_t moveDir, wantDir;
        std::uint8_t mirrorAfter;
    } cases[] = {
        {0, 0, 0x1000, 0x3000, 0},
        {1, 0, 0x1000, 0xF000, 0},  // mirrored: the other way, wrapping
        {0, 3, 0xF000, 0x1000, 1},  // wrapping forward
    };
    for (const Case& c : cases) {
        p->anime->f.mirror = c.mirror;
        p->st.workByteF = c.touchFlags;
        p->st.moveDir = c.moveDir;
        p->st.speed = 4321;
        p->st.contactState = 3;
        p->st.pos[1] = -40.0f;
        p->st.vel[1] = -5.0f;
        p->prepareAngledRun();
        EXPECT_EQ(p->st.wantDir, c.wantDir);
        EXPECT_EQ(p->anime->f.mirror, c.mirrorAfter);
        EXPECT_EQ(p->st.motionSpeed, 4321);
        EXPECT_EQ(p->st.contactState, 0);
        EXPECT_EQ(p->st.pos[1], 0.0f);
        EXPECT_EQ(p->st.vel[1], 0.0f);
        EXPECT_EQ(p->st.actionWork[5], 778);
    }
}

}  // namespace

namespace {

TEST_F(RoleKeys, ClaimMotionsTurnAndBrakeAtTheirEnd)
{
    game::Player* p = m.player(4);
    // The catalogue's claim motions carry no turn-end or brake mark: every
    // frame after the first is past both.
    for (const std::int32_t motion : {772, 1113, 1134, 770}) {
        ASSERT_EQ(plMotionTurnEndFrameOf(motion), 0) << motion;
        ASSERT_EQ(plMotionBrakeFrameOf(motion), 0) << motion;
    }
    // The facing's change from 0x1000 (aim 0x3000): the given rate's
    // turn toward the aim, or the 45-degree rate of the motion (which
    // depends on the motion playing) with a sign.
    struct Case {
        std::int32_t motion;
        float frame;
        std::uint8_t mirror;
        std::int32_t speedAfter;
        std::int32_t fixedTurn, rateSign;
    } cases[] = {
        // At the turn-end frame: only the turn toward the aim by the rate.
        {772, 0.0f, 0, 1000, 0x100, 0},
        // Past it: 772 brakes to 94%.
        {772, 10.0f, 0, 940, 0, 0},
        // 1113 turns by the 45-degree rate against the mirror sense and
        // brakes to 92%.
        {1113, 10.0f, 0, 920, 0, -1},
        {1113, 10.0f, 1, 920, 0, 1},
        // Any other motion: toward the aim by the 45-degree rate, 92%.
        {770, 10.0f, 0, 920, 0, 1},
    };
    for (const Case& c : cases) {
        p->anime->startMotionAt(c.motion, c.frame, c.mirror != 0, 0.0f, 0);
        p->anime->f.mirror = c.mirror;
        ASSERT_EQ(plMotionFrame(p->anime), static_cast<std::int32_t>(c.frame)) << c.motion;
        const std::int32_t rate45 = p->turnPerFrame(45);
        ASSERT_GT(rate45, 0);
        ASSERT_LT(rate45, 0x2000);
        p->st.speed = 1000;
        p->st.facing = 0x1000;
        p->st.wantDir = 0x3000;
        p->st.turnRate = 0x100;
        p->stepMotionTurnDecay();
        EXPECT_EQ(p->st.speed, c.speedAfter) << c.motion << " " << c.frame;
        EXPECT_EQ(p->st.facing, static_cast<std::uint16_t>(0x1000 + c.fixedTurn + c.rateSign * rate45))
            << c.motion << " " << c.frame;
    }
    // 1134 takes the motion's own turn and brakes to 92%.
    p->anime->startMotionAt(1134, 10.0f, false, 0.0f, 0);
    p->st.speed = 1000;
    p->stepMotionTurnDecay();
    EXPECT_EQ(p->st.speed, 920);
}

}  // namespace
