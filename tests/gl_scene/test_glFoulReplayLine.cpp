// The foul replay's line drawn in stadium 1 on the GL backend: the replay
// tells the match, the match its host, and the host the stadium through the
// draw-request actor; the stadium's offside line then shows, translucent in
// the replay's yellow, at the replay's place, and goes when the replay
// takes it away.
#include <gtest/gtest.h>

#include <memory>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/game/gameManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gi/gmBase.h"

namespace {

constexpr std::uint32_t kSky = 0x2A4A80u;

int channel(std::uint32_t v, int shift) { return int((v >> shift) & 255u); }

class GlFoulReplayLine : public glscene::GlStadiumFixture {
protected:
    void TearDown() override
    {
        if (replay != nullptr)
            replay->owner = nullptr;
        replay.reset();
        if (scene != nullptr)
            sysActor::killChildren(scene.get());
        scene.reset();
        if (routerMade) {
            if (stadium != nullptr)
                releaseStadium();
            dsRouterFree();
        }
        GlStadiumFixture::TearDown();
    }
    // A match under its host, and the match's replay.
    void makeMatch()
    {
        scene = std::make_unique<sysActorGroup>();
        auto* host = new gmExhibition(1);
        sysActor::attachTo(scene.get(), host);
        auto* match = new game::Manager();
        sysActor::attachTo(host, match);
        replay = std::make_unique<game::ReplayManager>();
        replay->owner = match;
    }
    bool routerMade = false;
    std::unique_ptr<sysActorGroup> scene;
    std::unique_ptr<game::ReplayManager> replay;
};

TEST_F(GlFoulReplayLine, TheReplaysLineIsDrawnAtItsPlaceAndGoesAtTheEnd)
{
    ASSERT_NE(startScene(kSky), nullptr);
    dsRouterMake();
    routerMade = true;
    gmRouterSet(nullptr);
    makeMatch();
    // 4 m above the pitch, 8 m to the side of x = 10 m, looking down across
    // it; the stadium's own line would stand at 12 m.
    look({10.0f, 0.0f, 0.0f}, {10.0f, 4.0f, -8.0f}, 0.9f, 0.5f, 500.0f);
    ASSERT_NE(buildStadium(), nullptr);
    draw(2);
    const auto without = draw(1);

    // The foul at 10 m (2,560 in 1/256 m).
    game::gameReplayFoulMarker(replay.get(), true, 2560.0f);
    draw(1);
    const auto with = draw(1);
    keep({&without, &with});
    for (const float z : {-2.0f, 0.0f, 2.0f}) {
        const std::uint32_t a = at(without, pixel({10.0f, 0.05f, z})), b = at(with, pixel({10.0f, 0.05f, z}));
        // Yellow (200, 200, 0) at alpha 120 over the green pitch: red rises
        // well, blue does not, and the pitch shows through (not the
        // opaque 200 of a line that kept its first colour).
        EXPECT_GT(channel(b, 16), channel(a, 16) + 40) << z;
        EXPECT_LE(channel(b, 0), channel(a, 0) + 4) << z;
        EXPECT_LT(channel(b, 16), 190) << z;
    }
    // Beside the band, and where the stadium's own line would stand, the
    // pitch is as it was.
    for (const float x : {9.0f, 11.0f, 12.0f})
        EXPECT_EQ(at(with, pixel({x, 0.0f, 0.0f})), at(without, pixel({x, 0.0f, 0.0f}))) << x;

    // The replay's end takes it away.
    game::gameReplayFoulMarker(replay.get(), false, 0.0f);
    draw(1);
    const auto off = draw(1);
    EXPECT_EQ(at(off, pixel({10.0f, 0.05f, 0.0f})), at(without, pixel({10.0f, 0.05f, 0.0f})));
}

}  // namespace
