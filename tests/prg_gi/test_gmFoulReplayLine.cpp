// The foul replay's line on its way to the stadium: the replay tells the
// match, the match passes it to its host, and the host hands the stadium's
// offside line its switch, colour and place (or switches it off).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/replay/gameReplayStatus.h"
#include "prg/gi/gmBase.h"

namespace {

// Stands in for the system router: keeps every offside line request.
class LineRouter : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received;
        if (m->code == kStCmdOffside)
            lines.push_back(*static_cast<stOffsideRequest*>(m));
        return false;
    }
    int received = 0;
    std::vector<stOffsideRequest> lines;
};

class FoulReplayLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        gmRouterSet(&router);
        scene = std::make_unique<sysActorGroup>();
        host = new gmExhibition(1);
        sysActor::attachTo(scene.get(), host);
        match = new game::Manager();
        sysActor::attachTo(host, match);
        replay = std::make_unique<game::ReplayManager>();
        replay->owner = match;
    }
    void TearDown() override
    {
        replay->owner = nullptr;
        replay.reset();
        sysActor::killChildren(scene.get());
        scene.reset();
        gmRouterSet(nullptr);
    }

    LineRouter router;
    std::unique_ptr<sysActorGroup> scene;
    gmExhibition* host = nullptr;
    game::Manager* match = nullptr;
    std::unique_ptr<game::ReplayManager> replay;
};

// The replay's line shown at 10 m (2,560 in 1/256 m) reaches the stadium
// switched on, coloured and placed (1 | 4 | 8), in the yellow of the
// replay's bytes 200, 200, 0, 255 packed as they lie in memory; taken away
// it only switches the line off (2).
TEST_F(FoulReplayLine, TheReplaysLineReachesTheStadiumThroughTheMatchAndItsHost)
{
    game::gameReplayFoulMarker(replay.get(), true, 2560.0f);
    ASSERT_EQ(router.lines.size(), 1u);
    EXPECT_EQ(router.lines[0].flags, 13);
    EXPECT_EQ(router.lines[0].colour, 0xFF00C8C8u);
    EXPECT_EQ(router.lines[0].position, 2560.0f);
    EXPECT_EQ(router.lines[0].force, 1);

    game::gameReplayFoulMarker(replay.get(), false, 2560.0f);
    ASSERT_EQ(router.lines.size(), 2u);
    EXPECT_EQ(router.lines[1].flags, 2);
    EXPECT_EQ(router.received, 2) << "one request each, nothing else asked";
}

// The host reads the record's own bytes: another colour and place, and a
// line behind the halfway line; a clear byte switches off whatever the
// colour and place say.
TEST_F(FoulReplayLine, TheHostTakesTheRecordsColourAndPlaceOnlyWhenTheLineIsShown)
{
    struct Case {
        std::uint8_t shown;
        std::uint8_t colour[4];
        float position;
        std::uint8_t flags;
        std::uint32_t packed;
    };
    const Case cases[] = {
        {1, {0x0A, 0x14, 0x1E, 0x28}, -3072.0f, 13, 0x281E140Au},
        {1, {255, 0, 0, 255}, 0.0f, 13, 0xFF0000FFu},
        {0, {0x0A, 0x14, 0x1E, 0x28}, 700.0f, 2, 0u},
    };
    for (const Case& c : cases) {
        router.lines.clear();
        gameReplayMarkerMsg m;
        m.shown = c.shown;
        for (int i = 0; i < 4; ++i)
            m.colour[i] = c.colour[i];
        m.position = c.position;
        zqNode::sendMessage(host, m.code, &m);
        ASSERT_EQ(router.lines.size(), 1u) << int(c.shown);
        EXPECT_EQ(router.lines[0].flags, c.flags) << c.position;
        if (c.shown != 0) {
            EXPECT_EQ(router.lines[0].colour, c.packed) << c.position;
            EXPECT_EQ(router.lines[0].position, c.position);
        }
    }
}

}  // namespace
