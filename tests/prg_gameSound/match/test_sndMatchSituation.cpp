// The situation queries of the match sound, answered from a small match: a
// manager, a ball and 22 players whose actions, places and perception each
// case sets by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/gameSound/match/sndMatchIo.h"

namespace {

std::int32_t ask(sndQuery q, std::int32_t arg = 0) { return sndMatchQuery(q, arg); }

// A manager whose scene answers cue 8 to its question 98.
class FoulSceneManager : public game::Manager {
public:
    std::uint16_t sceneCueAlt() override { return 8; }
};

class SituationMatch : public ::testing::Test {
protected:
    void SetUp() override { build(new game::Manager()); }
    void TearDown() override { drop(); }

    void build(game::Manager* m)
    {
        sndMatchSetSources(nullptr);
        manager = m;
        manager->ball = new game::Ball();
        for (std::uint8_t slot = 1; slot <= 22; ++slot) {
            const std::uint8_t side = slot <= 11 ? 0 : 1;
            auto p = std::make_unique<game::Player>(side, static_cast<std::uint8_t>(slot - side * 11 - 1), nullptr);
            p->st.slot = slot;
            p->st.side = side;
            // Actor ids: the kind (0 or 1, the side) in bits 0-2, the squad index above.
            p->st.playerId = static_cast<std::uint8_t>(side | (slot - side * 11) << 3);
            p->st.role = slot == 1 || slot == 12 ? 0 : 1;
            p->st.attackDir = side == 0 ? 1 : -1;
            p->st.controlKind = 2;
            p->st.action = 0;
            p->st.ballDistSq = 10000000;  // about 12 m from the ball
            for (float& d : p->st.distSqTo)
                d = 1.0e8f;
            p->st.pos[0] = 0.0f;
            p->st.pos[2] = 0.0f;
            manager->actors.entries[slot].actor = p.get();
            players.push_back(std::move(p));
        }
        // The keepers on their goal lines.
        player(1).st.pos[0] = -13000.0f;
        player(12).st.pos[0] = 13000.0f;
        manager->state.ballHolderId = 0xFF;
    }
    void drop()
    {
        if (manager == nullptr)
            return;
        for (std::uint8_t slot = 1; slot <= 22; ++slot)
            manager->actors.entries[slot].actor = nullptr;
        delete manager->ball;
        manager->ball = nullptr;
        delete manager;
        manager = nullptr;
        players.clear();
    }
    game::Player& player(std::int32_t slot) { return *players[static_cast<std::size_t>(slot - 1)]; }
    void hold(std::int32_t slot, float x, float z)
    {
        player(slot).st.pos[0] = x;
        player(slot).st.pos[2] = z;
        manager->ball->pos[0] = x;
        manager->ball->pos[2] = z;
        manager->state.ballHolderId = player(slot).st.playerId;
    }
    // Turns the ends round: side 0 attacks toward -x.
    void secondHalf()
    {
        for (auto& p : players) {
            p->st.attackDir = static_cast<std::int16_t>(-p->st.attackDir);
            p->st.pos[0] = -p->st.pos[0];
        }
    }

    game::Manager* manager = nullptr;
    std::vector<std::unique_ptr<game::Player>> players;
};

TEST(sndMatchSituation, WithoutAMatchNothingIsHappening)
{
    sndMatchSetSources(nullptr);
    ASSERT_EQ(game::Manager::current(), nullptr);
    const sndQuery built[] = {sndQuery::SlideStarted, sndQuery::SlideOn,        sndQuery::Tackle,
                              sndQuery::Contact,      sndQuery::Challenge,      sndQuery::GoalNet,
                              sndQuery::BallBounce,   sndQuery::Cross,        sndQuery::BallHolderKind,
                              sndQuery::DefencePlayer, sndQuery::DefenceKind,   sndQuery::ChanceSlot,
                              sndQuery::ChanceNear,   sndQuery::KeeperOnly,     sndQuery::Pressure,
                              sndQuery::ManagerQuery98, sndQuery::LastActorHome, sndQuery::PlayerControlled,
                              sndQuery::KickPower,    sndQuery::InBox};
    for (sndQuery q : built)
        for (std::int32_t arg : {0, 1, 5})
            EXPECT_EQ(ask(q, arg), 0) << static_cast<int>(q) << " arg " << arg;
}

// Slides, tackles, falls and the players at the ball, from the players'
// actions (12 block, 13 slide tackle, 16 fall, 68 slide at the ball) and
// their squared distance to the ball (reach 1 m = 65,536).
TEST_F(SituationMatch, SlidesTacklesFallsAndChallengesFromThePlayersActions)
{
    struct Set {
        std::int32_t slot;
        std::uint8_t action;
        std::int32_t ballDistSq;
    };
    struct Case {
        const char* name;
        std::vector<Set> set;
        std::int32_t slide0, slide1, tackle, contact, challenge;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0, 0, 0},
        {"home slide tackle at the ball", {{5, 13, 40000}}, 1, 0, 1, 0, 1},
        {"away slide at the ball, short of it", {{16, 68, 100000}}, 0, 1, 0, 0, 0},
        {"block just in reach", {{20, 12, 65536}}, 0, 0, 1, 0, 1},
        {"block just out of reach", {{20, 12, 65537}}, 0, 0, 0, 0, 0},
        {"slide tackle far from the ball", {{3, 13, 9000000}}, 1, 0, 0, 0, 0},
        {"a player falls", {{7, 16, 10000000}}, 0, 0, 0, 2, 0},
        {"two at the ball", {{4, 0, 1000}, {18, 0, 65000}}, 0, 0, 0, 0, 2},
        {"both sides slide, one falls", {{2, 68, 500}, {22, 13, 300}, {8, 16, 70000}}, 1, 1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Set& s : c.set) {
            player(s.slot).st.action = s.action;
            player(s.slot).st.ballDistSq = s.ballDistSq;
        }
        EXPECT_EQ(ask(sndQuery::SlideOn, 0), c.slide0);
        EXPECT_EQ(ask(sndQuery::SlideOn, 1), c.slide1);
        EXPECT_EQ(ask(sndQuery::SlideStarted, 0), c.slide0);
        EXPECT_EQ(ask(sndQuery::SlideStarted, 1), c.slide1);
        EXPECT_EQ(ask(sndQuery::SlideOn, 2), 0);
        EXPECT_EQ(ask(sndQuery::Tackle), c.tackle);
        EXPECT_EQ(ask(sndQuery::Contact), c.contact);
        EXPECT_EQ(ask(sndQuery::Challenge), c.challenge);
        for (const Set& s : c.set) {
            player(s.slot).st.action = 0;
            player(s.slot).st.ballDistSq = 10000000;
        }
    }
}

// A player of the wrong side in a slot is no player of that slot.
TEST_F(SituationMatch, APlayerOutsideHisSidesSlotsIsNotCounted)
{
    player(5).st.side = 1;
    player(5).st.action = 13;
    player(5).st.ballDistSq = 100;
    EXPECT_EQ(ask(sndQuery::SlideOn, 0), 0);
    EXPECT_EQ(ask(sndQuery::SlideOn, 1), 0);
    EXPECT_EQ(ask(sndQuery::Tackle), 0);
    EXPECT_EQ(ask(sndQuery::Challenge), 0);
}

// The holder, slot 9 of side 0, carries the ball toward the goal at
// +13,440; the box's edge lies at 9,264 and its side lines at +-5,160, and a
// side presses past 9,264 - 1,024 = 8,240. The away outfield players stand
// at 0 unless the case moves one; the away keeper at +13,000.
TEST_F(SituationMatch, ThroughOnGoalNearTheGoalPressingAndInTheBox)
{
    struct Case {
        const char* name;
        float x, z;           // the holder and the ball (first half)
        float defenderX;      // where away slot 15 stands
        bool turned;          // second half: every place mirrored
        std::int32_t keeperOnly, chance, near, press0, press1, inBox;
    };
    const Case cases[] = {
        {"in the box, past everyone", 10000.0f, 0.0f, 0.0f, false, 1, 9, 1, 1, 0, 1},
        {"a defender level with him", 10000.0f, 0.0f, 10000.0f, false, 0, 0, 1, 1, 0, 1},
        {"a defender just behind him", 10000.0f, 0.0f, 9999.0f, false, 1, 9, 1, 1, 0, 1},
        {"short of the box, pressing", 9000.0f, 0.0f, 0.0f, false, 1, 9, 0, 1, 0, 0},
        {"on the box's edge", 9264.0f, 0.0f, 0.0f, false, 1, 9, 0, 1, 0, 0},
        {"4 m short of the box", 8240.0f, 0.0f, 0.0f, false, 1, 9, 0, 0, 0, 0},
        {"wide of the box", 10000.0f, 5160.0f, 0.0f, false, 1, 9, 1, 1, 0, 0},
        {"just inside the far side line", 10000.0f, -5159.0f, 0.0f, false, 1, 9, 1, 1, 0, 1},
        {"own half", -3000.0f, 0.0f, 0.0f, false, 0, 0, 0, 0, 0, 0},
        {"second half, in the box", 10000.0f, 0.0f, 0.0f, true, 1, 9, 1, 1, 0, 1},
        {"second half, a defender level", 10000.0f, 0.0f, 10000.0f, true, 0, 0, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player(15).st.pos[0] = c.defenderX;
        hold(9, c.x, c.z);
        if (c.turned) {
            secondHalf();
            manager->ball->pos[0] = -c.x;
        }
        EXPECT_EQ(ask(sndQuery::KeeperOnly, 9), c.keeperOnly);
        EXPECT_EQ(ask(sndQuery::ChanceSlot), c.chance);
        EXPECT_EQ(ask(sndQuery::ChanceNear, 9), c.near);
        EXPECT_EQ(ask(sndQuery::Pressure, 0), c.press0);
        EXPECT_EQ(ask(sndQuery::Pressure, 1), c.press1);
        EXPECT_EQ(ask(sndQuery::InBox), c.inBox);
        // Only the holder can be through.
        EXPECT_EQ(ask(sndQuery::KeeperOnly, 10), 0);
        if (c.turned)
            secondHalf();
    }
    // Without a holder nobody is through and nobody presses.
    hold(9, 10000.0f, 0.0f);
    manager->state.ballHolderId = 0xFF;
    EXPECT_EQ(ask(sndQuery::KeeperOnly, 9), 0);
    EXPECT_EQ(ask(sndQuery::ChanceSlot), 0);
    EXPECT_EQ(ask(sndQuery::Pressure, 0), 0);
    EXPECT_EQ(ask(sndQuery::InBox), 0);
    // Near the goal needs no ball; slots outside 1..22 are nobody.
    EXPECT_EQ(ask(sndQuery::ChanceNear, 9), 1);
    EXPECT_EQ(ask(sndQuery::ChanceNear, 0), 0);
    EXPECT_EQ(ask(sndQuery::ChanceNear, 23), 0);
    EXPECT_EQ(ask(sndQuery::KeeperOnly, -1), 0);
    EXPECT_EQ(ask(sndQuery::Pressure, 2), 0);
}

// Defenders closing in on the holder (slot 9) within 3 m (589,824 squared)
// by the holder's perception; the nearest counts. Going in with a block or
// a slide is cutting the ball out (2), else closing down (1). An opponent
// within 1 m (65,536) bumps the holder.
TEST_F(SituationMatch, DefendersClosingInOnTheHolder)
{
    struct Near {
        std::int32_t slot;
        float distSq;
        std::uint8_t action;
    };
    struct Case {
        const char* name;
        std::vector<Near> near;
        std::int32_t defender, kind18, contact;
    };
    const Case cases[] = {
        {"nobody near", {}, 0, 0, 0},
        {"closing down", {{18, 500000.0f, 0}}, 18, 1, 0},
        {"on the 3 m line", {{18, 589824.0f, 0}}, 18, 1, 0},
        {"just beyond 3 m", {{18, 589825.0f, 0}}, 0, 0, 0},
        {"the nearer of two", {{18, 500000.0f, 0}, {20, 300000.0f, 0}}, 20, 1, 0},
        {"a team-mate is no defender", {{4, 1000.0f, 0}}, 0, 0, 0},
        {"blocking within reach", {{18, 60000.0f, 12}}, 18, 2, 1},
        {"sliding from 2 m", {{18, 262144.0f, 13}}, 18, 2, 0},
        {"bumping at 1 m", {{18, 65536.0f, 0}}, 18, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(9, 2000.0f, 0.0f);
        for (const Near& n : c.near) {
            player(9).st.distSqTo[n.slot] = n.distSq;
            player(n.slot).st.action = n.action;
        }
        EXPECT_EQ(ask(sndQuery::DefencePlayer), c.defender);
        EXPECT_EQ(ask(sndQuery::DefenceKind, 18), c.kind18);
        EXPECT_EQ(ask(sndQuery::Contact), c.contact);
        for (const Near& n : c.near) {
            player(9).st.distSqTo[n.slot] = 1.0e8f;
            player(n.slot).st.action = 0;
        }
    }
    // Without a holder nobody closes in, but a slide still cuts out.
    manager->state.ballHolderId = 0xFF;
    player(18).st.action = 68;
    EXPECT_EQ(ask(sndQuery::DefencePlayer), 0);
    EXPECT_EQ(ask(sndQuery::DefenceKind, 18), 2);
    EXPECT_EQ(ask(sndQuery::DefenceKind, 0), 0);
    EXPECT_EQ(ask(sndQuery::DefenceKind, 23), 0);
}

// The ball's own records: a bounce, in the goal mouth's net (net mode 1; 2 is the
// outer net), the power of the latest kick (its speed) and the slot of its
// last toucher (1..11 play for side 0, the home side); and the steered
// holder.
TEST_F(SituationMatch, TheBallsBounceNetPowerLastToucherAndTheSteeredHolder)
{
    game::Ball& b = *manager->ball;
    const struct {
        std::int32_t netMode, net;
    } nets[] = {{0, 0}, {1, 1}, {2, 0}};
    for (const auto& n : nets) {
        b.netMode = n.netMode;
        EXPECT_EQ(ask(sndQuery::GoalNet), n.net) << n.netMode;
    }
    // A bounce this frame (the decision record's note) on the pitch
    // (|x| < 13,521, |z| < 8,785): 2 when the ball rises faster than 5,264
    // (vertical speed below -5,264), else 1.
    const struct {
        std::uint8_t flag;
        float x, z, vspeed;
        std::int32_t bounce;
    } bounces[] = {
        {0, 0.0f, 0.0f, -6000.0f, 0},      {1, 0.0f, 0.0f, -6000.0f, 2},      {1, 0.0f, 0.0f, -5264.0f, 1},
        {1, 0.0f, 0.0f, -5265.0f, 2},      {1, 0.0f, 0.0f, 0.0f, 1},          {1, 13521.0f, 0.0f, -6000.0f, 0},
        {1, -13520.0f, 0.0f, -6000.0f, 2}, {1, 0.0f, 8785.0f, -6000.0f, 0},   {1, 0.0f, -8784.0f, -6000.0f, 2},
    };
    for (const auto& c : bounces) {
        manager->state.aiDecision.bounceFlag = c.flag;
        b.pos[0] = c.x;
        b.pos[2] = c.z;
        b.vspeed = c.vspeed;
        EXPECT_EQ(ask(sndQuery::BallBounce), c.bounce) << int(c.flag) << " " << c.x << " " << c.z << " " << c.vspeed;
    }
    const struct {
        std::int32_t speed, power;
    } kicks[] = {{24577, 24577}, {0x4000, 0x4000}, {0, 0}, {-5, 0}};
    for (const auto& k : kicks) {
        b.speed = k.speed;
        EXPECT_EQ(ask(sndQuery::KickPower), k.power) << k.speed;
    }
    const struct {
        std::uint8_t slot;
        std::int32_t home;
    } touchers[] = {{0, 0}, {1, 1}, {11, 1}, {12, 0}, {22, 0}, {0xFF, 0}};
    for (const auto& t : touchers) {
        b.toucherLog[0] = t.slot;
        EXPECT_EQ(ask(sndQuery::LastActorHome), t.home) << int(t.slot);
    }
    // Slot 14 holds the ball: steered by a pad (control kind 0) he is named.
    hold(14, 0.0f, 0.0f);
    EXPECT_EQ(ask(sndQuery::PlayerControlled), 0);
    player(14).st.controlKind = 0;
    EXPECT_EQ(ask(sndQuery::PlayerControlled), 14);
    player(6).st.controlKind = 0;  // a steered player without the ball
    manager->state.ballHolderId = 0xFF;
    EXPECT_EQ(ask(sndQuery::PlayerControlled), 0);
}

// A cross: the newest touch is a contact (decision kind 5) by a player
// standing in the box he attacks (past 9,264 along, within 5,160 across),
// and the touch before it a pass (kind 1) of level 4, 5, 7 or 8; the side
// of the toucher + 1.
TEST_F(SituationMatch, ACrossIsAContactInTheBoxAfterACrossedPass)
{
    struct Case {
        const char* name;
        std::int32_t kind0, slot, kind1, level;
        float x, z;
        std::int32_t cross;
    };
    const Case cases[] = {
        {"home header after a level 4 pass", 5, 9, 1, 4, 10000.0f, 0.0f, 1},
        {"level 5", 5, 9, 1, 5, 10000.0f, 0.0f, 1},
        {"level 6 is no cross", 5, 9, 1, 6, 10000.0f, 0.0f, 0},
        {"level 7", 5, 9, 1, 7, 10000.0f, 0.0f, 1},
        {"level 8", 5, 9, 1, 8, 10000.0f, 0.0f, 1},
        {"level 3 is no cross", 5, 9, 1, 3, 10000.0f, 0.0f, 0},
        {"on the box's edge", 5, 9, 1, 4, 9264.0f, 0.0f, 0},
        {"wide of the box", 5, 9, 1, 4, 10000.0f, -5160.0f, 0},
        {"in his own box", 5, 9, 1, 4, -10000.0f, 0.0f, 0},
        {"away header in the box at -x", 5, 20, 1, 7, -10000.0f, 3000.0f, 2},
        {"an on-ball touch is no contact", 4, 9, 1, 4, 10000.0f, 0.0f, 0},
        {"after a shot", 5, 9, 3, 4, 10000.0f, 0.0f, 0},
        {"no player", 5, 0, 1, 4, 10000.0f, 0.0f, 0},
    };
    gameAiDecision& d = manager->state.aiDecision;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.history[0].clear();
        d.history[1].clear();
        d.history[0].setKind(c.kind0);
        d.history[0].setSlot(static_cast<std::uint8_t>(c.slot));
        d.history[1].setKind(c.kind1);
        d.history[1].setSlot(4);
        d.history[1].setP8(1, static_cast<std::uint32_t>(c.level));  // the pass's level byte
        if (c.slot != 0) {
            player(c.slot).st.pos[0] = c.x;
            player(c.slot).st.pos[2] = c.z;
        }
        EXPECT_EQ(ask(sndQuery::Cross), c.cross);
        if (c.slot != 0)
            player(c.slot).st.pos[0] = player(c.slot).st.pos[2] = 0.0f;
    }
}

// The challenge on the holder: slot 9 (facing 0) took the ball on (an
// on-ball touch) and an opponent won it back (a regain), so the challenge
// is on him. His two nearest opponents count when in a block or challenge
// action (12, 15, 22, 67) within 1.5 m (147,456 squared); one whose
// direction toward him lies within 10,240 of his facing comes from behind.
TEST_F(SituationMatch, TheChallengeOnTheHolder)
{
    struct Opp {
        std::uint8_t slot, action;
        float distSq;
        std::uint16_t angleToHolder;
    };
    struct Case {
        const char* name;
        std::int32_t kind0;
        std::vector<Opp> opps;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"nobody near", 10, {}, 0},
        {"a block from the front", 10, {{18, 12, 100000.0f, 0x8000}}, 1},
        {"a challenge from behind", 10, {{18, 15, 100000.0f, 5000}}, 3},
        {"from behind, the other side", 10, {{18, 22, 100000.0f, 0xF000}}, 3},
        {"just short of behind", 10, {{18, 22, 100000.0f, 10240}}, 1},
        {"two at once", 10, {{18, 15, 100000.0f, 0x8000}, {20, 67, 147455.0f, 5000}}, 2},
        {"the second just out of range", 10, {{18, 15, 100000.0f, 0x8000}, {20, 67, 147456.0f, 5000}}, 1},
        {"near but not challenging", 10, {{18, 0, 1000.0f, 0x8000}}, 0},
        {"no regain: nobody is on him", 9, {{18, 12, 100000.0f, 0x8000}}, 0},
    };
    gameAiDecision& d = manager->state.aiDecision;
    game::Player& h = player(9);
    h.st.facing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.history[0].clear();
        d.history[1].clear();
        d.history[0].setKind(c.kind0);
        d.history[0].setSlot(20);
        d.history[1].setKind(4);
        d.history[1].setSlot(9);
        h.st.nearBySide[1][0] = h.st.nearBySide[1][1] = 0xFF;
        for (std::size_t i = 0; i < c.opps.size(); ++i) {
            const Opp& o = c.opps[i];
            h.st.nearBySide[1][i] = o.slot;
            h.st.distSqTo[o.slot] = o.distSq;
            player(o.slot).st.action = o.action;
            player(o.slot).st.angleTo[9] = o.angleToHolder;
        }
        EXPECT_EQ(ask(sndQuery::BallHolderKind), c.answer);
        for (const Opp& o : c.opps) {
            h.st.distSqTo[o.slot] = 1.0e8f;
            player(o.slot).st.action = 0;
        }
    }
}

TEST_F(SituationMatch, TheManagersQuestion98IsItsSceneCue)
{
    EXPECT_EQ(ask(sndQuery::ManagerQuery98), 0);
    drop();
    build(new FoulSceneManager());
    EXPECT_EQ(ask(sndQuery::ManagerQuery98), 8);
}

}  // namespace
