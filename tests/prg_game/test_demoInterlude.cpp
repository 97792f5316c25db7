// The interlude (cut-scene kind 18): the wait of four seconds, the saved
// player states given back byte for byte, and a player in action 48.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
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

}  // namespace
