// The replay recorder on a built match: frames go into the ring in order
// and wrap at its size, the newest frame holds absolute positions and the
// older ones differences, and decoding gives every frame back exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

struct Ring {
    std::vector<std::uint8_t> frames;
    datmanReplayRing ring;
    explicit Ring(std::uint32_t n) : frames(n * kDatmanReplayFrameSize)
    {
        for (std::uint32_t i = 0; i < n; ++i)
            datmanReplayResetFrame(&frames[i * kDatmanReplayFrameSize]);
        datmanReplayRingInit(&ring, frames.data(), n);
    }
    std::uint32_t size() const { return datmanReplayPosSize(ring.next); }
    std::uint8_t* frame(std::uint32_t i) { return datmanReplayFrame(&ring, i); }
};

TEST(ReplayRecorder, RecordsTheMatchIntoARingThatWrapsAndDecodesExactly)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->recorder, nullptr) << "made with the match";
    EXPECT_EQ(m->recorder->active, 1) << "the live ring runs for the whole match";

    game::TeamPlayer* runner = game::gameTeamLineupTeamPlayerAt(m->teams[0], 1);
    game::TeamPlayer* away = game::gameTeamLineupTeamPlayerAt(m->teams[1], 4);
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(away, nullptr);
    away->st.active = 0;  // off the pitch: absent entries
    game::Ball* ball = s.ball();
    ball->holdId = runner->st.playerId;
    ball->holdKind = 1;
    ball->state = 3;

    runner->st.goalLineState = 3;  // his contact with a goal's net
    Ring r(8);
    const std::uint32_t n = r.size();
    ASSERT_GE(n, 4u);
    const std::uint32_t frames = n + 3;
    for (std::uint32_t i = 0; i < frames; ++i) {
        runner->st.pos[0] = 100.0f * static_cast<float>(i);
        runner->st.pos[2] = -50.0f * static_cast<float>(i);
        ball->pos[0] = 300.0f + 25.0f * static_cast<float>(i);
        game::gameReplayRecordFrame(m, &r.ring);
    }
    EXPECT_EQ(datmanReplayPosIndex(r.ring.next), frames % n) << "wrapped at the ring size";
    const std::uint32_t newest = (frames - 1) % n;
    EXPECT_EQ(datmanReplayPosIndex(r.ring.newest), newest);

    const std::uint8_t* top = r.frame(newest);
    const zqVec3 p = datmanReplayEntryPosition(top, 1);
    EXPECT_FLOAT_EQ(p.x, 100.0f * static_cast<float>(frames - 1)) << "the newest frame is absolute";
    const zqVec3 d = datmanReplayEntryPosition(r.frame((newest + n - 1) % n), 1);
    EXPECT_FLOAT_EQ(d.x, -1600.0f) << "16 x (older - newer)";
    EXPECT_FLOAT_EQ(d.z, 800.0f);
    EXPECT_FLOAT_EQ(datmanReplayEntryPosition(top, 11 + 4).x, kDatmanReplayMarker) << "absent";
    EXPECT_EQ(top[kDatmanReplayFrameHolder], 2) << "home line-up position 1 is channel 2";
    EXPECT_EQ(top[kDatmanReplayFrameFlag], 2) << "hold mode 1 gives hand selector 2";
    EXPECT_EQ(top[kDatmanReplayFrameState], 3);
    // The motion snapshot carries the motion id, the entry the facing.
    const std::uint8_t* block = top + kDatmanReplayEntrySize * 1 + kDatmanReplayEntryStateBlock;
    EXPECT_EQ(block[20] | block[21] << 8, runner->anime->f.motionId & 0xFFFF);
    EXPECT_EQ(datmanReplayLe16(top + kDatmanReplayEntrySize * 1 + kDatmanReplayEntryValue16),
              runner->anime->f.angle);
    EXPECT_EQ(top[kDatmanReplayEntrySize * 1 + kDatmanReplayEntryByteValue], 3) << "the goal-net byte";
    EXPECT_EQ(top[kDatmanReplayEntrySize * (11 + 4) + kDatmanReplayEntryByteValue], 0) << "absent: no net";
    // The whole animation snapshot: the animation player's replay record
    // (past the channel's own motion, time and flags).
    ASSERT_NE(runner->anime->player, nullptr);
    std::uint8_t want[kDatmanReplayStateBlockSize];
    runner->anime->player->snapshotReplay(want);
    EXPECT_EQ(std::memcmp(block + 10, want + 10, 10), 0) << "the blends";
    EXPECT_EQ(std::memcmp(block + 22, want + 22, sizeof want - 22), 0) << "rotations, face, parts, reach, hands";
    // No archive loaded in the extra slots (none was asked for here): no
    // index; nor a display object yet: presentation byte 0.
    EXPECT_EQ(datmanReplayLe16(top + kDatmanReplayFrameInfoFirst16), 139);
    EXPECT_EQ(datmanReplayLe16(top + kDatmanReplayFrameInfoSecond16), 139);
    EXPECT_EQ(top[kDatmanReplayFrameInfoByte1 + 1], 0);

    // Decoding gives every frame of the ring its absolute positions back;
    // encoding again restores the recorded bytes.
    const std::vector<std::uint8_t> recorded = r.frames;
    datmanReplayRingDecode(&r.ring);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t i = frames - n + k;  // the frame number held
        const std::uint8_t* f = r.frame(i % n);
        EXPECT_FLOAT_EQ(datmanReplayEntryPosition(f, 1).x, 100.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(datmanReplayEntryPosition(f, 1).z, -50.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(datmanReplayBallPosition(f).x, 300.0f + 25.0f * static_cast<float>(i)) << i;
    }
    datmanReplayRingEncode(&r.ring);
    EXPECT_EQ(r.frames, recorded);
    s.match.end();
}

TEST(ReplayRecorder, CountdownAndStopControlTheLiveRecording)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    game::ReplayRecorder& rec = *m->recorder;
    datmanReplayDataManager* store = datmanReplayManager();
    ASSERT_NE(store, nullptr);
    datmanReplayRing* live = store->currentRing;
    ASSERT_EQ(live, &store->rings[0]);

    // A countdown of 1 still records the next frame, then stops.
    rec.countdown = 1;
    const std::uint32_t before = datmanReplayPosIndex(live->next);
    rec.update(m);
    EXPECT_EQ(datmanReplayPosIndex(live->next), (before + 1) % datmanReplayPosSize(live->next));
    EXPECT_EQ(rec.active, 0);
    EXPECT_TRUE(datmanReplayIsValid(live));
    rec.update(m);
    EXPECT_EQ(datmanReplayPosIndex(live->next), (before + 1) % datmanReplayPosSize(live->next)) << "stopped";

    struct Case {
        float seconds;
        std::uint16_t countdown;
    } cases[] = {{2.0f, 120}, {0.001f, 1}, {0.5f, 30}};
    for (const Case& c : cases) {
        rec.start(0);
        rec.stopAfter(c.seconds, 60);
        EXPECT_EQ(rec.countdown, c.countdown) << c.seconds;
        rec.stop();
    }
    rec.stopAfter(1.0f, 60);
    EXPECT_EQ(rec.countdown, 0) << "not active: nothing to stop";
    rec.start(0);
    rec.stopInOneSecond(30);
    EXPECT_EQ(rec.stopPending, 1);
    EXPECT_EQ(rec.countdown, 30);
    rec.stop();
    EXPECT_EQ(rec.stopPending, 0) << "a stop before the second ran out drops the pending stop";
    EXPECT_EQ(rec.active, 0);
    s.match.end();
}

}  // namespace
