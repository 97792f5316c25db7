// The keeper's turn toward the ball gives way to the follow-up that the
// running motion's record names; his knock-away closes the AI's decision of
// the touch as "none".
// Slot 1 stands at (-12800, 0) facing the pitch (angle 0).
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperFollowUp : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        ASSERT_NE(k->anime, nullptr);
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        m.at(1, -12800.0f, 0.0f);
        k->st.facing = k->st.moveDir = 0;
        k->setAction(144, 0);
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
};

// A motion whose record names a follow-up (the catalogue's looping stand
// 447 names itself) takes over: the face-ball start answers 0 and the
// keeper is in the follow-up, action 131 sub-state 160. A motion without
// one (the dive 328) lets the turn start: the ball 0x1000 off his facing
// (within 32/256) gives motion 655, 0x6000 off gives 656.
TEST_F(KeeperFollowUp, FaceBallGivesWayToTheRecordsFollowUp)
{
    ASSERT_TRUE(gameIsPlayOn());
    const anmMotion* stand = anmArcEntry(447);
    ASSERT_NE(stand, nullptr);
    ASSERT_EQ(stand->nextMotion(), 447);
    const anmMotion* dive = anmArcEntry(328);
    ASSERT_NE(dive, nullptr);
    ASSERT_EQ(dive->nextMotion(), 0);

    struct Case {
        const char* what;
        std::int32_t motion;
        std::uint16_t ballAngle;
        std::int32_t answer;
        std::int32_t motionAfter;
    } cases[] = {
        {"the stand's follow-up", 447, 0x1000, 0, 447},
        {"the dive, ball near the facing", 328, 0x1000, 131, 655},
        {"the dive, ball far off the facing", 328, 0x6000, 131, 656},
    };
    for (const Case& c : cases) {
        k->setAction(144, 0);
        k->anime->startMotionAt(c.motion, 5.0f, false, 0.0f, 0);
        k->st.facing = 0;
        k->st.ballAngle = c.ballAngle;
        EXPECT_EQ(k->startFaceBall(), c.answer) << c.what;
        EXPECT_EQ(plMotionId(k->anime), c.motionAfter) << c.what;
        EXPECT_EQ(k->st.action, 131) << c.what;
        EXPECT_EQ(k->st.subState, 160) << c.what;
    }
}

// The knock-away's note: whatever the current entry held, it becomes the
// "none" decision (kind 16) with state 0; the history is left alone.
TEST_F(KeeperFollowUp, KnockAwayClosesTheDecisionAsNone)
{
    gameAiDecision* d = gameAiDecisionRecord();
    ASSERT_NE(d, nullptr);
    d->history[0].clear();
    d->history[0].setKind(aidec::kShot);
    d->current.clear();
    d->current.setKind(aidec::kPass);
    d->state = 1;
    gameAiNoteBallGone();
    EXPECT_EQ(d->current.kindValue(), 16);
    EXPECT_EQ(d->state, 0);
    EXPECT_EQ(d->history[0].kindValue(), aidec::kShot);
}

// A team-mate at the keeper's feet with the ball coming back to him: the
// keeper takes over (action 65), the mate is put into action 24 and the
// ball is kicked on for him, and the computer's decision record takes that
// kick as the mate's plain touch (kind 6).
TEST_F(KeeperFollowUp, TakeOverFromAMateNotesTheKickOnAsHisTouch)
{
    game::MatchState* s = game::gameMatch();
    game::Player* mate = m.at(2, -12500.0f, 0.0f);
    ASSERT_NE(mate, nullptr);
    ASSERT_NE(mate->anime, nullptr);
    mate->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    mate->setAction(1, 0);
    mate->st.speed = 2000;
    mate->st.facing = 0x8000;
    m.ballAt(-12450.0f, 0.0f);
    m.ball()->speed = 0;
    m.ball()->dir = 0x8000;  // back toward the keeper, who watches angle 0
    s->ballControllerId = mate->st.playerId;
    s->ballHolderId = mate->st.playerId;
    s->gameToucherLog[0] = mate->st.slot;
    k->keeper.watchAngle = 0;
    k->keeper.ballOnTarget = 0;
    k->keeper.mayHandle = 0;
    k->st.ballDist = 350;
    k->st.distSqTo[mate->st.slot] = 300.0f * 300.0f;

    gameAiDecision* d = gameAiDecisionRecord();
    ASSERT_NE(d, nullptr);
    for (gameAiDecisionEntry& e : d->history)
        e.clear();
    d->current.clear();
    d->state = 1;

    EXPECT_EQ(k->keeperTakeOverFromMate(), 1);
    EXPECT_EQ(k->st.action, 65);
    EXPECT_EQ(mate->st.action, 24);
    EXPECT_EQ(mate->st.subState, 7);
    EXPECT_NE(m.ball()->speed, 0) << "kicked on for the mate";
    EXPECT_EQ(d->current.kindValue(), aidec::kTouch);
    EXPECT_EQ(d->state, 0);
}

}  // namespace
