// The replay's share of a retry capture: putting it back gives the live
// ring its heads and frames as they were (the frames recorded since are
// gone, the ones they overwrote are back), the replay manager its kept
// fields and generator; a short image changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/game/replay/gameReplayRetry.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg/system/utility/sysRandom.h"

namespace {

struct RingImage {
    std::uint32_t next = 0, newest = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const RingImage&) const = default;
};

RingImage imageOf(const datmanReplayRing& ring)
{
    RingImage i;
    i.next = ring.next;
    i.newest = ring.newest;
    const std::uint32_t n = datmanReplayPosSize(ring.next);
    i.bytes.assign(ring.frames, ring.frames + std::size_t(n) * kDatmanReplayFrameSize);
    return i;
}

void record(game::Manager* m, game::TeamPlayer* runner, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        runner->st.pos[0] = 40.0f * static_cast<float>(i);
        m->ball->pos[2] = -30.0f * static_cast<float>(i);
        game::gameReplayRecordFrame(m, datmanReplayManager()->currentRing);
    }
}

}  // namespace

TEST(ReplayRetry, APutBackGivesTheRingAndTheKeptFieldsTheirCapturedState)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    game::ReplayManager* r = m->recordStore;
    ASSERT_NE(r, nullptr);
    datmanReplayDataManager* store = datmanReplayManager();
    ASSERT_NE(store, nullptr);
    datmanReplayRing& live = store->rings[0];
    const std::uint32_t size = datmanReplayPosSize(live.next);
    ASSERT_GT(size, 100u);
    game::TeamPlayer* runner = game::gameTeamLineupTeamPlayerAt(m->teams[0], 1);
    ASSERT_NE(runner, nullptr);

    // Table: how far the ring has come when the capture is taken, and how
    // many frames are recorded after it before the put-back (past the
    // ring's end, the later ones overwrite frames of the capture).
    struct Case {
        std::uint32_t before, after;
    };
    for (const Case c : {Case{5, 20}, Case{size - 10, 30}, Case{size + 50, size / 2}}) {
        SCOPED_TRACE(::testing::Message() << c.before << " then " << c.after);
        datmanReplayClear(&live);
        record(m, runner, 0, static_cast<int>(c.before));
        r->targetCycle = 7;
        r->targetOrder[3] = 11;
        sysRandomSeed(&r->random, 99);
        const RingImage captured = imageOf(live);
        const std::uint32_t drawn = sysRandomNext(&r->random);
        sysRandomSeed(&r->random, 99);
        std::vector<std::uint8_t> image;
        ASSERT_TRUE(game::gameReplayRetrySave(m, image));

        record(m, runner, 1000, static_cast<int>(c.after));
        r->targetCycle = 2;
        r->targetOrder[3] = 3;
        sysRandomNext(&r->random);
        const RingImage moved = imageOf(live);
        ASSERT_FALSE(moved == captured);

        // Cut short anywhere: refused whole.
        for (std::size_t cut : {std::size_t{0}, std::size_t{8}, std::size_t{9}, std::size_t{2000},
                                image.size() - kDatmanReplayFrameSize / 2, image.size() - 1}) {
            EXPECT_FALSE(game::gameReplayRetryLoad(m, image.data(), static_cast<std::uint32_t>(cut))) << cut;
            EXPECT_TRUE(imageOf(live) == moved) << "a short image changed the ring: " << cut;
            EXPECT_EQ(r->targetCycle, 2);
        }

        ASSERT_TRUE(game::gameReplayRetryLoad(m, image.data(), static_cast<std::uint32_t>(image.size())));
        EXPECT_TRUE(imageOf(live) == captured) << "the ring as it was at the capture";
        EXPECT_EQ(r->targetCycle, 7);
        EXPECT_EQ(r->targetOrder[3], 11);
        EXPECT_EQ(sysRandomNext(&r->random), drawn) << "the replay's generator goes on from the capture";
    }
}
