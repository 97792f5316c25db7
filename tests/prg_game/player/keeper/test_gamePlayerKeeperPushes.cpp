// The goalkeeper's body pushes during his catch and jump saves: the nearest
// outfield player of his own side and of the other side, when his body
// touches the keeper, falls or is pushed away; the fall is certain while
// the match's hold-off flag is set and its hold-off time has reached 15.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

constexpr float kKeeperX = -12000.0f;

class KeeperPushes : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        ms = game::gameMatch();
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        m.ballAt(8000.0f, -6000.0f);
        // Ability 4 of 0 counts 20 for the pushed player's balance and a
        // standing keeper adds 40: without the gate a touch ends in a fall
        // 3 times in 5 (2 in 5 when tired), else in a push.
        for (auto& a : abilities)
            a = 60;
        abilities[4] = 0;
        keeper = m.at(1, kKeeperX, 0.0f);
        mate = m.player(5);
        second = m.player(6);
        opponent = m.player(16);
        for (game::Player* p : {keeper, mate, second, opponent}) {
            p->abilities = abilities;
            p->abilities2 = abilities;
        }
        keeper->setAction(130, 0);
        pose(keeper);
        plShared().contactHoldOff = 0;
        plShared().contactHoldOffTime = 0.0f;
        sysRandomSeed(&sysRandomProgram, 23);
    }
    void TearDown() override
    {
        plShared().contactHoldOff = 0;
        plShared().contactHoldOffTime = 0.0f;
        m.match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    // Standing (motion 447) facing +x at the player's position, the body
    // posed so that its parts can be measured.
    void pose(game::Player* p)
    {
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        ASSERT_TRUE(gametest::poseAt(p, 447, 0.0f));
    }
    // A player standing (action 1) `dz` beside the keeper.
    void standBeside(game::Player* p, float dz)
    {
        m.at(p->st.slot, kKeeperX, dz);
        p->setAction(1, 0);
        p->st.contactState = 0;
        pose(p);
    }
    // The keeper's lists of the nearest players, one name per side.
    void nearest(std::uint8_t own, std::uint8_t other, std::uint8_t ownSecond = 255)
    {
        for (auto& row : keeper->st.nearBySide)
            for (auto& v : row)
                v = 255;
        keeper->st.nearBySide[0][0] = own;
        keeper->st.nearBySide[0][1] = ownSecond;
        keeper->st.nearBySide[1][0] = other;
    }
    static bool reacting(const game::Player* p) { return p->st.action == 16 || p->st.action == 20; }

    gametest::SpreadMatch m;
    game::MatchState* ms = nullptr;
    std::uint8_t abilities[48] = {};
    game::Player* keeper = nullptr;
    game::Player* mate = nullptr;
    game::Player* second = nullptr;
    game::Player* opponent = nullptr;
};

// Each side's nearest player is tested on his own: a body 30 units from the
// keeper's (every part within the 48 of a touch) reacts, one 600 away does
// not; a touching team-mate who is only the second nearest is left alone.
TEST_F(KeeperPushes, TheNearestOfEachSideReactsToATouch)
{
    struct Case {
        float mateZ, opponentZ;
        bool mateReacts, opponentReacts;
    } cases[] = {
        {30.0f, 600.0f, true, false},
        {600.0f, -30.0f, false, true},
        {30.0f, -30.0f, true, true},
        {600.0f, -600.0f, false, false},
    };
    for (const Case& c : cases) {
        standBeside(mate, c.mateZ);
        standBeside(opponent, c.opponentZ);
        standBeside(second, 800.0f);
        nearest(mate->st.slot, opponent->st.slot);
        keeper->pushNearbyPlayers();
        EXPECT_EQ(reacting(mate), c.mateReacts) << c.mateZ << " / " << c.opponentZ;
        EXPECT_EQ(reacting(opponent), c.opponentReacts) << c.mateZ << " / " << c.opponentZ;
        if (c.mateReacts) {
            EXPECT_EQ(mate->st.contactState, 3);
        }
        EXPECT_EQ(keeper->st.action, 130) << "the keeper himself goes on";
    }
    // The second nearest touches the keeper, the nearest does not.
    standBeside(mate, 600.0f);
    standBeside(second, 30.0f);
    standBeside(opponent, -600.0f);
    nearest(mate->st.slot, opponent->st.slot, second->st.slot);
    keeper->pushNearbyPlayers();
    EXPECT_FALSE(reacting(second));
    EXPECT_FALSE(reacting(mate));
}

// The gate: with the hold-off flag set and the hold-off time at 15 or more
// every touch is a fall (action 16); short of 15, or without the flag, the
// balance roll lets some touched players off with a push (action 20).
TEST_F(KeeperPushes, TheHoldOffGateMakesTheFallCertain)
{
    struct Case {
        std::uint8_t flag;
        float time;
        bool certain;
    } cases[] = {
        {1, 15.0f, true},
        {1, 40.0f, true},
        {1, 14.9f, false},
        {0, 40.0f, false},
    };
    for (const Case& c : cases) {
        plShared().contactHoldOff = c.flag;
        plShared().contactHoldOffTime = c.time;
        int falls = 0, pushes = 0;
        for (int i = 0; i < 20; ++i) {
            standBeside(opponent, -30.0f);
            standBeside(mate, 600.0f);
            nearest(mate->st.slot, opponent->st.slot);
            keeper->pushNearbyPlayers();
            falls += opponent->st.action == 16;
            pushes += opponent->st.action == 20;
        }
        EXPECT_EQ(falls + pushes, 20) << int(c.flag) << " " << c.time;
        if (c.certain)
            EXPECT_EQ(falls, 20) << int(c.flag) << " " << c.time;
        else
            EXPECT_GT(pushes, 0) << int(c.flag) << " " << c.time;
    }
}

}  // namespace

namespace {

// An opponent touching the keeper (30 units beside him, standing): facing
// the keeper's way (within 33/256) he only plays the contact motion 871;
// facing him (more than 88/256 off) a keeper running at 1664 or more knocks
// him back (a push reaction, action 20); in between, or with the keeper
// slower, nothing happens. The keeper goes on in his action either way.
TEST_F(KeeperPushes, AKeeperRunningIntoAnOpponentKnocksHimBack)
{
    struct Case {
        const char* what;
        std::uint16_t opponentFacing;
        std::int32_t keeperSpeed;
        bool contactMotion, knockedBack;
    } cases[] = {
        {"the same way", 0x0000, 2000, true, false},
        {"face to face, the keeper running", 0x8000, 2000, false, true},
        {"face to face, the keeper at 1664", 0x8000, 1664, false, true},
        {"face to face, the keeper at 1663", 0x8000, 1663, false, false},
        {"across, 64/256 off", 0x4000, 2000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keeper->setAction(130, 0);
        pose(keeper);
        standBeside(opponent, 30.0f);
        opponent->st.facing = opponent->st.moveDir = c.opponentFacing;
        keeper->st.speed = c.keeperSpeed;
        game::Player::resolveKeeperContact(opponent, keeper);
        EXPECT_EQ(opponent->anime->f.motionId == 871, c.contactMotion);
        EXPECT_EQ(opponent->st.action == 20, c.knockedBack) << "opponent in action " << int(opponent->st.action);
        EXPECT_EQ(keeper->st.action, 130);
    }
}

}  // namespace
