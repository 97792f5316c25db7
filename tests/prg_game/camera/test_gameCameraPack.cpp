// The camera raw pack: the writer's default pack read back, moves started
// from it, its shakes played, and damaged packs refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/game/camera/gameCameraPack.h"
#include "tools/lib/klvCameraPackWriter.h"

namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

}  // namespace

TEST(GameCameraPack, DirectoryLayout)
{
    klvtools::CameraPack p;
    p.workTable = {0, 1};
    klvtools::CameraPackMove m;
    m.kind = 5;
    m.value = 7;
    p.moves.push_back(m);
    p.shakeSets.push_back({3, {0}});
    const std::vector<std::uint8_t> b = klvtools::cameraPackBytes(p);
    // Three entries of {kind, id, offset}; items 4-byte aligned after them.
    ASSERT_GE(b.size(), 4u + 36u);
    EXPECT_EQ(le32(b, 0), 3u);
    EXPECT_EQ(le32(b, 4), 1u);   // the work table
    EXPECT_EQ(le32(b, 12), 40u); // 4 + 3 x 12
    EXPECT_EQ(le32(b, 16), 2u);  // the move item, number 0
    EXPECT_EQ(le32(b, 20), 0u);
    EXPECT_EQ(le32(b, 24), 48u); // after the 6-byte table, aligned
    EXPECT_EQ(le32(b, 28), 3u);
    EXPECT_EQ(le32(b, 32), 3u);
    EXPECT_EQ(le32(b, 40), 2u);  // table byte count
    EXPECT_EQ(b[44], 0);
    EXPECT_EQ(b[45], 1);
    EXPECT_EQ(le32(b, 48), 5u);
    EXPECT_EQ(le32(b, 52), 7u);
}

TEST(GameCameraPack, DefaultPackReadsBackAndPlays)
{
    const std::vector<std::uint8_t> bytes = klvtools::cameraPackBytes(klvtools::defaultCameraPack());
    gameCameraPack pack;
    ASSERT_TRUE(pack.parse(bytes.data(), bytes.size()));
    ASSERT_EQ(pack.items.size(), 6u);
    EXPECT_EQ(pack.items[0]->keys.size(), 1u);
    ASSERT_EQ(pack.items[2]->keys.size(), 3u);
    EXPECT_FLOAT_EQ(pack.items[2]->keys[2].time, 4.0f);
    EXPECT_FLOAT_EQ(pack.items[2]->keys[0].x, -40.0f);
    EXPECT_EQ(pack.items[3]->position, 5u);
    ASSERT_EQ(pack.shakes.entries.size(), 3u);
    EXPECT_EQ(pack.shakes.entries[0], nullptr);
    ASSERT_NE(pack.shakes.entries[1], nullptr);
    EXPECT_EQ(pack.shakes.entries[1]->frameCount(), 60u);

    pack.install();
    ASSERT_TRUE(pack.hasScripts);
    EXPECT_EQ(gameCameraScriptLibraryCurrent, &pack.scripts);
    EXPECT_EQ(pack.scripts.scriptCount(), 836u);
    gameCameraView v;
    v.init();
    v.reset();
    v.setTimeScale(1.0f);
    ASSERT_NE(pack.items[4]->animation, nullptr);
    EXPECT_EQ(pack.items[4]->animation->frameCount(), 120u);
    // Camera work 3: the two flights in a row (120 and 90 frames at 30 per
    // second: 240 and 180 match frames).
    v.startCameraWork(3);
    EXPECT_EQ(v.moveCount, 2);
    EXPECT_FLOAT_EQ(v.queuedEnd[0], 240.0f);
    EXPECT_FLOAT_EQ(v.queuedEnd[1], 420.0f);
    EXPECT_FLOAT_EQ(v.moveLength, 420.0f);
    EXPECT_EQ(v.movePosition, 3u);
    // The queue switches to the second flight past the first one's end.
    v.moveTime = 300.0f;
    v.evaluateMove();
    EXPECT_EQ(v.moveIndex, 1);
    v.moveTime = 10.0f;
    v.evaluateMove();
    EXPECT_EQ(v.moveIndex, 0) << "and back when time runs backwards";
    // A shake from the pack turns the camera.
    cameraLookAt cam;
    cam.setFov(0.5f);
    v.bindCamera(&cam, 0);
    v.setShakeAmount(1.0f);
    v.requestShake(2);
    v.setFlags(0x400);
    for (int i = 0; i < 10; ++i)
        v.shakeStep();
    EXPECT_NE(v.shakeLast[1], 0.0f);
    pack.uninstall();
    EXPECT_EQ(gameCameraShakeSetCurrent, nullptr);
    EXPECT_EQ(gameCameraScriptLibraryCurrent, nullptr);
}

// A shake is read as the pitch and yaw of its played camera, which looks
// along -z until the clip turns it: the default shakes must rest at yaw 0,
// or the hand-held look would swing the view by a share of a half turn.
TEST(GameCameraPack, TheDefaultShakesTurnTheCameraOnlyByTheirSmallAmplitude)
{
    const std::vector<std::uint8_t> bytes = klvtools::cameraPackBytes(klvtools::defaultCameraPack());
    gameCameraPack pack;
    ASSERT_TRUE(pack.parse(bytes.data(), bytes.size()));
    ASSERT_EQ(pack.shakes.entries.size(), 3u);
    // Shake 1 turns up to 0.01 rad of yaw and 0.006 of pitch, shake 2 twice that.
    const float yawLimit[3] = {0.0f, 0.01f, 0.02f}, pitchLimit[3] = {0.0f, 0.006f, 0.012f};
    for (std::uint32_t id = 1; id <= 2; ++id) {
        ASSERT_NE(pack.shakes.entries[id], nullptr);
        cameraAnim anim;
        anim.setAnimation(pack.shakes.entries[id]);
        float widestYaw = 0.0f, widestPitch = 0.0f;
        for (float t = 0.0f; t <= anim.length; t += 0.5f) {
            anim.evaluate(t);
            widestYaw = std::max(widestYaw, std::fabs(anim.getYaw()));
            widestPitch = std::max(widestPitch, std::fabs(anim.getPitch()));
        }
        EXPECT_LE(widestYaw, yawLimit[id] * 1.01f) << "shake " << id;
        EXPECT_GE(widestYaw, yawLimit[id] * 0.9f) << "shake " << id;
        EXPECT_LE(widestPitch, pitchLimit[id] * 1.01f) << "shake " << id;
        EXPECT_GE(widestPitch, pitchLimit[id] * 0.9f) << "shake " << id;
    }
}

TEST(GameCameraPack, DamagedPacksAreRefused)
{
    const std::vector<std::uint8_t> good = klvtools::cameraPackBytes(klvtools::defaultCameraPack());
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"entry count past the block", 0, 100000},
        {"entry offset past the block", 12, 0x7FFFFFF0u},
        {"unknown kind", 4, 9},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b = good;
        b[c.at] = static_cast<std::uint8_t>(c.value);
        b[c.at + 1] = static_cast<std::uint8_t>(c.value >> 8);
        b[c.at + 2] = static_cast<std::uint8_t>(c.value >> 16);
        b[c.at + 3] = static_cast<std::uint8_t>(c.value >> 24);
        gameCameraPack pack;
        EXPECT_FALSE(pack.parse(b.data(), b.size())) << c.what;
        EXPECT_TRUE(pack.items.empty()) << c.what;
    }
    // Every cut short of the whole pack is refused, never read past.
    for (std::size_t n = 0; n + 1 < good.size(); n += 7) {
        gameCameraPack pack;
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(pack.parse(cut.data(), cut.size())) << n;
    }
    // A work table whose byte count runs past the block.
    std::vector<std::uint8_t> b = good;
    const std::size_t table = le32(b, 12);
    b[table] = 0xFF;
    b[table + 1] = 0xFF;
    b[table + 2] = 0xFF;
    b[table + 3] = 0x7F;
    gameCameraPack pack;
    EXPECT_FALSE(pack.parse(b.data(), b.size()));
    // A damaged script library spoils the whole pack.
    for (std::uint32_t i = 0; i < le32(good, 0); ++i) {
        if (le32(good, 4 + i * 12) != 5)
            continue;
        std::vector<std::uint8_t> d = good;
        d[le32(good, 12 + i * 12) + 4] ^= 0xFF;  // the library's magic
        gameCameraPack p2;
        EXPECT_FALSE(p2.parse(d.data(), d.size()));
        EXPECT_FALSE(p2.hasScripts);
    }
}
