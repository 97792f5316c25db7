// The interlude (cut-scene kind 18): the wait of four seconds, the saved
// player states given back byte for byte, and a player in action 48.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"

std::int32_t demoInterludeStepOf(const sysActor* o);
void demoInterludeWait(const sysActor* o, std::int32_t* counter, std::int32_t* limit);

namespace {

class DemoInterlude : public gametest::StartedMatch {};

std::vector<std::uint8_t> image(const game::Player* p)
{
    std::vector<std::uint8_t> v(p->size(), 0);
    p->save(v.data());
    return v;
}

TEST_F(DemoInterlude, WaitsFourSecondsAndGivesEveryStateBack)
{
    demoManager* d = demoManager::instance();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->kind18Player, nullptr);
    ASSERT_EQ(game::gameFps(), 60);
    d->focusSlot = 5;
    game::Player* other = s.player(8);
    ASSERT_NE(other, nullptr);
    other->setAction(48, 0);
    ms->specialMode = 0;
    d->kindFinished = 0;
    std::vector<std::vector<std::uint8_t>> atSave;
    std::int32_t waitFrames = 0, counter = 0, limit = 0;
    int frames = 0;
    for (; frames < 2000 && d->kindFinished == 0; ++frames) {
        const std::int32_t before = demoInterludeStepOf(d->kind18Player);
        demoInterludeStep(d);
        const std::int32_t after = demoInterludeStepOf(d->kind18Player);
        if (before == 2 && after == 3) {
            EXPECT_EQ(other->st.action, 7) << "action 48 takes 7 outside the special mode";
            demoInterludeWait(d->kind18Player, &counter, &limit);
            EXPECT_EQ(limit - counter, 240);
            EXPECT_LT(counter, 240);
            for (std::uint32_t n = 1; n <= 22; ++n)
                atSave.push_back(image(s.player(n)));
            // Play moves on while the interlude shows.
            for (std::uint32_t n = 1; n <= 22; ++n)
                s.player(n)->st.pos[0] += 100.0f;
        }
        if (before == 4)
            ++waitFrames;
    }
    ASSERT_EQ(d->kindFinished, 1);
    // 240 frames counted, then the frame that sees the limit.
    EXPECT_EQ(waitFrames, 241);
    ASSERT_EQ(atSave.size(), 22u);
    // The focus player was saved before he took scene action 76: he comes
    // back out of it.
    const game::DemoPlayer* focus = game::demoFocusPlayer();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus->st.action, 76);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        if (s.player(n) == focus)
            continue;
        const std::vector<std::uint8_t> now = image(s.player(n));
        ASSERT_EQ(now.size(), atSave[n - 1].size());
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i], atSave[n - 1][i]) << "player " << n << " byte " << i;
    }
    EXPECT_EQ(demoInterludeStepOf(d->kind18Player), 0) << "the next interlude starts over";
}


// The pending changes are announced only for one or two in all: the side
// whose changes they are (side 1 when side 0 has none; for one each, the
// focus player's side), each change its two player bytes after the word 3
// and the byte 1. None for no change or for three.
TEST_F(DemoInterlude, ThePendingChangesAreAnnouncedOnlyForOneOrTwo)
{
    demoManager* d = demoManager::instance();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->kind18Player, nullptr);
    d->focusSlot = 5;
    const game::DemoPlayer* focus = game::demoFocusPlayer();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->st.side, 0);
    game::TeamManager* t0 = d->teams[0];
    game::TeamManager* t1 = d->teams[1];
    ASSERT_TRUE(t0 != nullptr && t1 != nullptr);
    t0->subsDone = t1->subsDone = 0;
    t0->subsList[0].out = 4;
    t0->subsList[0].in = 14;
    t0->subsList[1].out = 6;
    t0->subsList[1].in = 16;
    t1->subsList[0].out = 7;
    t1->subsList[0].in = 17;
    t1->subsList[1].out = 8;
    t1->subsList[1].in = 18;
    gameListenerRegistry* reg = gameListenerRegistry::create(d);
    ASSERT_NE(reg, nullptr);
    struct Case {
        std::uint8_t a, b;
        std::vector<std::uint8_t> pairs;  // empty: no notice
    };
    const Case cases[] = {
        {0, 0, {}},           {1, 0, {4, 14}},      {0, 1, {7, 17}},
        {1, 1, {4, 14}},      {0, 2, {7, 17, 8, 18}}, {2, 1, {}},
        {3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pending " << int(c.a) << " + " << int(c.b));
        t0->subsPending = c.a;
        t1->subsPending = c.b;
        reg->queue.clear();
        sysActorMessage set;
        set.code = 0x6060002;
        d->kind18Player->handleMessage(&set);
        std::vector<const gameEventNotify*> k26;
        for (const auto& q : reg->queue)
            if (q.message != nullptr && q.message->kind == 26)
                k26.push_back(q.message.get());
        if (c.pairs.empty()) {
            EXPECT_TRUE(k26.empty());
        } else {
            ASSERT_EQ(k26.size(), 1u);
            const std::vector<std::uint8_t>& p = k26[0]->payload;
            ASSERT_GE(p.size(), 8u + 8u * (c.pairs.size() / 2));
            EXPECT_EQ(k26[0]->klass, 6u);
            EXPECT_EQ(p[0], 3);
            EXPECT_EQ(p[4], 1);
            for (std::size_t i = 0; i < c.pairs.size() / 2; ++i) {
                EXPECT_EQ(p[8 + 8 * i], c.pairs[2 * i]) << "change " << i;
                EXPECT_EQ(p[9 + 8 * i], c.pairs[2 * i + 1]) << "change " << i;
            }
        }
        sysActorMessage end;
        end.code = 0x6060003;
        d->kind18Player->handleMessage(&end);
    }
    t0->subsPending = t1->subsPending = 0;
    reg->queue.clear();
}


// A player in action 48 takes 163 while the special mode runs (7 outside
// it, above), and the end gives him back as the set-up saved him.
TEST_F(DemoInterlude, ActionFortyEightTakesOneSixtyThreeInTheSpecialMode)
{
    demoManager* d = demoManager::instance();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->kind18Player, nullptr);
    d->focusSlot = 5;
    game::Player* other = s.player(8);
    ASSERT_NE(other, nullptr);
    other->setAction(48, 0);
    ms->specialMode = 1;
    sysActorMessage set;
    set.code = 0x6060002;
    d->kind18Player->handleMessage(&set);
    EXPECT_EQ(other->st.action, 163);
    EXPECT_EQ(other->st.subState, 0);
    other->setAction(0, 0);
    sysActorMessage end;
    end.code = 0x6060003;
    d->kind18Player->handleMessage(&end);
    EXPECT_EQ(other->st.action, 163) << "given back as saved";
    ms->specialMode = 0;
}

}  // namespace
