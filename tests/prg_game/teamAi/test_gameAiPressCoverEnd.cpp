// When the pressing (51) and the goal-cover (52) behaviours end, asked the
// way the behaviours' handlers ask it.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class PressCoverEnd : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ASSERT_NE(m->teamWork[0], nullptr);
        ASSERT_NE(m->teamWork[1], nullptr);
        ms->ballControllerId = 0xFF;
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s.player(slot);
            ASSERT_NE(p, nullptr);
            p->st.attackDir = slot <= 11 ? 1 : -1;
            p->st.action = 7;
            p->st.role = 5;
            p->st.speed = 0;
            p->data->setByte(24, 1);  // on the pitch
            if (auto* tp = ai(slot); tp != nullptr)
                tp->aiRecord = game::gamePlayerAiRecord{};
            // Far out of the way unless a case places him.
            place(slot, slot <= 11 ? -12000.0f : 12000.0f, 8500.0f);
        }
        s.ballAt(0.0f, 0.0f);
    }
    game::TeamPlayer* ai(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }
    void setRoleClass(std::uint32_t slot, std::uint8_t c) { ai(slot)->aiRecord.rest[17] = c; }
    // Position with the squared distance to the ball (lying at 0, 0).
    void place(std::uint32_t slot, float x, float z)
    {
        game::Player* p = s.at(slot, x, z);
        p->st.ballDistSq = static_cast<std::uint32_t>(x * x + z * z);
    }
    // The side's ball pair, each turned by the angle between the ball and
    // his own goal.
    void pair(int side, std::uint32_t a, std::uint32_t b, std::uint16_t turnA, std::uint16_t turnB)
    {
        m->cursors->ballPlayerPair(side)[0] = static_cast<std::uint8_t>(a);
        m->cursors->ballPlayerPair(side)[1] = static_cast<std::uint8_t>(b);
        s.player(a)->st.ballAngle = 0x1000;
        s.player(a)->st.ownGoalAngle = static_cast<std::uint16_t>(0x1000 + turnA);
        s.player(b)->st.ballAngle = 0x1000;
        s.player(b)->st.ownGoalAngle = static_cast<std::uint16_t>(0x1000 - turnB);
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
};

TEST_F(PressCoverEnd, PressingEndsOnceTheBallPairFacesAwayFromTheirGoal)
{
    // Side 0's presser is slot 5, 3000 across from the ball; team-mate 6 is
    // 1000 across (nearer) and could press.
    struct Row {
        const char* what;
        std::uint32_t presser;
        std::uint16_t turnB;  // the second ball player's turn (the first: 0x7000)
        bool lateRun;
        bool rivalLead;       // the other side has a first ball player
        std::uint8_t mateMark;
        float mateZ;
        std::uint8_t roleClass;
        bool ends;
    };
    const Row rows[] = {
        {"a ball player himself", 3, 0x7000, false, false, 0, 1000.0f, 0, false},
        {"one ball player still turned only 0x6000", 5, 0x6000, false, false, 0, 1000.0f, 0, false},
        {"both turned away, no late run flag", 5, 0x6001, false, false, 0, 1000.0f, 0, true},
        {"flag: no rival lead, role class 3", 5, 0x7000, true, false, 0, 1000.0f, 3, false},
        {"flag: no rival lead, role class 4", 5, 0x7000, true, false, 0, 1000.0f, 4, true},
        {"flag: a nearer mate can press", 5, 0x7000, true, true, 0, 1000.0f, 3, true},
        {"flag: the nearer mate is marking", 5, 0x7000, true, true, 14, 1000.0f, 3, false},
        {"flag: the mate is further across", 5, 0x7000, true, true, 0, 4000.0f, 3, false},
        {"flag: the mate is as far across", 5, 0x7000, true, true, 0, 3000.0f, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        pair(0, 3, 4, 0x7000, r.turnB);
        m->cursors->ballPlayerPair(1)[0] = r.rivalLead ? 14 : 255;
        m->teamWork[0]->markingFlag = r.lateRun ? 1 : 0;
        place(5, -2000.0f, 3000.0f);
        place(6, -2000.0f, r.mateZ);
        ai(6)->aiRecord.bytes1[16] = r.mateMark;  // markTarget
        setRoleClass(r.presser, r.roleClass);
        EXPECT_EQ(plAiRoleCheckFor(s.player(r.presser), 51), r.ends);
    }
}

TEST_F(PressCoverEnd, GoalCoverEndsDeepAndCentralOrOnTheBall)
{
    struct Row {
        const char* what;
        std::uint32_t slot;
        float x, z;
        std::int32_t keeperSpeed;
        bool onBall;  // his side has the ball and he is its first ball player
        bool ends;
    };
    const Row rows[] = {
        {"deep, central, keeper still", 7, -7000.0f, 2000.0f, 0, false, true},
        {"deep, central, keeper moving", 7, -7000.0f, 2000.0f, 100, false, false},
        {"deep, keeper still, not central", 7, -7000.0f, 2344.0f, 0, false, false},
        {"on the depth bar", 7, -6732.5f, 0.0f, 0, false, false},
        {"very deep and central", 7, -9300.0f, -2000.0f, 100, false, true},
        {"very deep but wide", 7, -9300.0f, 3000.0f, 100, false, false},
        {"on the ball in his own half", 7, -100.0f, 5000.0f, 100, true, true},
        {"on the ball in the other half", 7, 100.0f, 5000.0f, 100, true, false},
        {"the other side's end: very deep", 18, 9300.0f, 0.0f, 100, false, true},
        {"the other side's end: upfield", 18, -9300.0f, 0.0f, 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const int side = r.slot <= 11 ? 0 : 1;
        place(r.slot, r.x, r.z);
        s.player(side == 0 ? 1 : 12)->st.speed = r.keeperSpeed;
        m->cursors->ballPlayerPair(side)[0] = r.onBall ? static_cast<std::uint8_t>(r.slot) : 255;
        EXPECT_EQ(plAiRoleCheckFor(s.player(r.slot), 52), r.ends);
    }
    // The side without the ball: its first ball player does not end it.
    place(7, -100.0f, 5000.0f);
    s.player(1)->st.speed = 100;
    m->cursors->ballPlayerPair(0)[0] = 7;
    ms->gameSideLostBall[0] = 1;
    EXPECT_FALSE(plAiRoleCheckFor(s.player(7), 52));
    // A behaviour without end rules never ends here.
    EXPECT_FALSE(plAiRoleCheckFor(s.player(7), 13));
}

// Just after the other side won the ball back (the first AI event a
// type-10 regain by one of its players), a goal-cover player on the ball in
// his own half does not count the ball as his side's while he stands behind
// his side's mid line; in front of it, or after a regain by his own side or
// another kind of event, the cover ends as before.
TEST_F(PressCoverEnd, AFreshRegainByTheOtherSideKeepsTheCoverBehindTheMidLine)
{
    auto putEntry = [&](std::uint32_t kind, std::uint8_t slot) {
        gameAiDecisionEntry& e = ms->aiDecision.history[0];
        e = gameAiDecisionEntry{};
        gamePutLe32(&e.kind, kind);
        (&e.kind)[4] = slot;
        gamePutLe32(&e.kind + 20, 100);
    };
    struct Row {
        const char* what;
        std::uint32_t slot;  // the cover player, first ball player of his side
        float x;             // his x (z 5000: wide, so only the ball rule can end it)
        float midX;          // his side's mid line
        std::uint32_t kind;  // the first AI event and its subject
        std::uint8_t subject;
        bool ends;
    };
    const Row rows[] = {
        {"regain by the other side, behind the mid line", 7, -3000.0f, -2000.0f, 10, 15, false},
        {"regain by the other side, level with the mid line", 7, -2000.0f, -2000.0f, 10, 15, true},
        {"regain by the other side, in front of the mid line", 7, -1000.0f, -2000.0f, 10, 15, true},
        {"regain by his own side", 7, -3000.0f, -2000.0f, 10, 5, true},
        {"another kind of event by the other side", 7, -3000.0f, -2000.0f, 6, 15, true},
        {"no subject", 7, -3000.0f, -2000.0f, 10, 0, true},
        // Side 1 attacks -x: behind its mid line is the larger x.
        {"side 1: regain by side 0, behind the mid line", 18, 3000.0f, 2000.0f, 10, 4, false},
        {"side 1: regain by side 0, in front of the mid line", 18, 1000.0f, 2000.0f, 10, 4, true},
    };
    ms->gameSideLostBall[1] = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const int side = r.slot <= 11 ? 0 : 1;
        place(r.slot, r.x, 5000.0f);
        s.player(side == 0 ? 1 : 12)->st.speed = 100;
        m->cursors->ballPlayerPair(side)[0] = static_cast<std::uint8_t>(r.slot);
        ms->aiFrame.shape[side].midX = r.midX;
        putEntry(r.kind, r.subject);
        EXPECT_EQ(plAiRoleCheckFor(s.player(r.slot), 52), r.ends);
        m->cursors->ballPlayerPair(side)[0] = 255;
    }
    ms->aiDecision.history[0] = gameAiDecisionEntry{};
}

}  // namespace
