// The information overlay of a replay a person steers: the status it tells
// the match's overlays each step (shown flag, pad, followed player, how far
// the replay has played), and the button that turns it on and off.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_system/test_sysPadFixture.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSummary.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/replay/gameReplayStatus.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

constexpr std::uint32_t kSize = 600;

std::uint32_t at(std::uint32_t index) { return kSize << 16 | index; }

// A replay manager on the live ring as the overview (kind 8) leaves it
// after its begin; the ring's frames are not read here.
class ReplayInfo : public padtest::PadFixture {
protected:
    void SetUp() override
    {
        PadFixture::SetUp();
        store = datmanReplayAcquire();
        ASSERT_NE(store, nullptr);
        r = std::make_unique<game::ReplayManager>();
        r->overlay = 1;
        r->kind = 8;
        r->pad = 16;
    }
    void TearDown() override
    {
        r.reset();
        if (store != nullptr)
            datmanReplayRelease();
        PadFixture::TearDown();
    }
    gameReplayStatusMsg status()
    {
        gameReplayStatusMsg m;
        m.position = -1.0f;
        game::gameReplayStatusOf(*r, &m, &name);
        return m;
    }
    datmanReplayDataManager* store = nullptr;
    std::unique_ptr<game::ReplayManager> r;
    std::string name;
};

// The place of the play head between the replay's start and its end,
// counted around the ring: a range that wraps past the ring's last frame
// counts on from its first.
TEST_F(ReplayInfo, ThePositionIsTheHeadsShareOfTheRangeAroundTheRing)
{
    struct Case {
        std::uint32_t start, end, head;
        float position;
    } cases[] = {
        {0, 599, 0, 0.0f},       {0, 599, 300, 300.0f / 599.0f}, {0, 599, 599, 1.0f},
        {100, 400, 250, 0.5f},   {500, 100, 50, 150.0f / 200.0f}, {500, 100, 500, 0.0f},
        {500, 100, 100, 1.0f},   {200, 200, 200, 0.0f},  // an empty range: no share
    };
    for (const Case& c : cases) {
        r->startPos = at(c.start);
        r->endPos = at(c.end);
        r->headPos = at(c.head);
        const gameReplayStatusMsg m = status();
        EXPECT_EQ(m.code, 0x3000031);
        EXPECT_EQ(m.shown, 1);
        EXPECT_EQ(m.port, 16);
        EXPECT_NEAR(m.position, c.position, 1e-6f) << c.start << ".." << c.end << " at " << c.head;
        EXPECT_EQ(m.target, nullptr) << "the ball is followed";
    }
    // With the overlay off only the flag and the pad go with it.
    r->overlay = 0;
    r->pad = 2;
    r->targetChannel = 5;
    const gameReplayStatusMsg off = status();
    EXPECT_EQ(off.shown, 0);
    EXPECT_EQ(off.port, 2);
    EXPECT_EQ(off.position, 0.0f);
    EXPECT_EQ(off.target, nullptr);
    EXPECT_EQ(off.number, 0);
}

// Each press of button 9 on the steering pad turns the overlay over once,
// however long the button stays down; another pad's button does nothing.
TEST_F(ReplayInfo, EachPressOfTheButtonTurnsTheOverlayOverOnce)
{
    const pf::InputGuid first = env.fake->addJoystick("Pad", 2, 12, 1);
    const pf::InputGuid second = env.fake->addJoystick("Pad", 2, 12, 1);
    start();
    frame();
    ASSERT_TRUE(pad(0).portAnswers());
    r->pad = 0;
    r->startPos = at(0);
    r->endPos = at(599);
    r->headPos = at(300);
    auto step = [&] {
        frame();
        game::gameReplayInfoOverlay(r.get());
        return r->overlay;
    };
    EXPECT_EQ(step(), 1) << "nothing pressed";
    env.fake->setButton(first, 9, true);
    EXPECT_EQ(step(), 0) << "pressed";
    EXPECT_EQ(step(), 0) << "held";
    EXPECT_EQ(step(), 0) << "still held";
    env.fake->setButton(first, 9, false);
    EXPECT_EQ(step(), 0) << "let go";
    env.fake->setButton(second, 9, true);
    EXPECT_EQ(step(), 0) << "the other pad's button";
    env.fake->setButton(first, 9, true);
    EXPECT_EQ(step(), 1) << "pressed again";
    EXPECT_EQ(status().shown, 1);
}

// In a match the status reaches the match's host through the match, and
// while the overlay is on it names the followed player with his shirt
// number, as the snapshot taken at the replay's request has them (a later
// change of his side's record does not reach the replay); the ball has no
// name.
TEST(ReplayInfoInAMatch, TheStatusNamesTheFollowedPlayerAndReachesTheHost)
{
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::ReplayManager* r = m->recordStore;
    ASSERT_NE(r, nullptr);
    // Channel 14: the away side's third player.
    const game::Player* p = game::gameReplayCharacter(m, 13);
    ASSERT_NE(p, nullptr);
    const std::uint32_t squad = gameActorIndex(p->st.playerId);
    ASSERT_LT(squad, std::uint32_t(kDatmanRosterSlots));
    std::uint8_t* personal = info->sides[1]->players[squad].personal;
    personal[kDatmanPersEmpty] = 0;
    std::memset(personal + kDatmanPersData, 0, 46);
    std::memcpy(personal + kDatmanPersData, "Okonkwo", 7);
    personal[kDatmanPersShirt] = 23;
    game::gameReplaySnapshotRecords(gameMatchSummary{});
    std::memcpy(personal + kDatmanPersData, "Nakamura", 8);
    personal[kDatmanPersShirt] = 9;

    r->overlay = 1;
    r->pad = 16;
    r->targetChannel = 14;
    std::string name;
    gameReplayStatusMsg s;
    game::gameReplayStatusOf(*r, &s, &name);
    ASSERT_NE(s.target, nullptr);
    EXPECT_STREQ(s.target, "Okonkwo");
    EXPECT_EQ(s.number, 23);
    r->targetChannel = 0;
    game::gameReplayStatusOf(*r, &s, &name);
    EXPECT_EQ(s.target, nullptr);
    EXPECT_EQ(s.number, 0);

    const int before = match.screen->count(0x3000031);
    game::gameReplayInfoOverlay(r);
    EXPECT_EQ(match.screen->count(0x3000031), before + 1);

    match.end();
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
}

}  // namespace
