#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "sndTestSupport.h"

namespace {

using sndtest::frame;
using Threads = sndtest::SoundFixture;

// Two threads make requests while the main thread runs sound frames: every
// accepted request is played exactly once, the level and ducking commands of
// both threads land, and the queues end empty.
TEST_F(Threads, RequestsFromTwoThreadsWhileFramesRun)
{
    constexpr int kEach = 3000;
    std::atomic<int> finished{0};
    auto requester = [&](std::uint32_t cue, std::int32_t group) {
        int sent = 0;
        while (sent < kEach) {
            {
                // Only while there is room, so that no request is refused
                // and every one must come out of the driver log.
                zqLockGuard hold(sndLock());
                if (sndRequests().queues[sndQueueC].count < kSndQueueEntries - 4) {
                    sndRequest(cue);
                    ++sent;
                    if (sent % 100 == 0) {
                        sndSetLevel(group, sent / 100 % 16);
                        sndRequest(sent % 200 == 0 ? 0x22000118 : 0x22000119);
                    }
                }
            }
            if (sent % 50 == 0)
                std::this_thread::yield();
        }
        finished.fetch_add(1);
    };
    std::thread a(requester, 0x8C000003u, 0);  // SELECT_01
    std::thread b(requester, 0x8C000006u, 2);  // INPUT_01
    int frames = 0;
    while (finished.load() < 2) {
        frame();
        ++frames;
    }
    a.join();
    b.join();
    frame();
    int selects = 0;
    int inputs = 0;
    for (const std::string& line : sndtest::driverLog()) {
        selects += line == "play 0 SELECT_01 0";
        inputs += line == "play 0 INPUT_01 0";
    }
    EXPECT_EQ(selects, kEach);
    EXPECT_EQ(inputs, kEach);
    for (const sndQueue& q : sndRequests().queues)
        EXPECT_EQ(q.count, 0);
    EXPECT_EQ(sndShared().level[0], 14);
    EXPECT_EQ(sndShared().level[2], 14);
    EXPECT_GT(frames, 0);
}

}  // namespace

namespace {

// The output thread renders the stream players while the frames start,
// fade and stop channels and a requester slides the music level.
TEST_F(Threads, RenderingThreadBesideChannelFrames)
{
    sndtest::KitRig kit;
    ASSERT_TRUE(sndHardStart(kit.renderer));
    const auto image = pf::kitStreamImage(48000, 2, 1, true, sndtest::tone(2000));
    std::atomic<bool> stop{false};
    std::thread output([&] {
        float buffers[8][64];
        float* list[8];
        for (int k = 0; k < 8; ++k)
            list[k] = buffers[k];
        while (!stop.load())
            kit.renderer->render(list, 64, 8, nullptr);
    });
    std::thread requester([&] {
        for (int i = 0; i < 400; ++i) {
            sndRequest(i % 2 == 0 ? 0x22000118 : 0x22000119);
            std::this_thread::yield();
        }
    });
    int started = 0;
    for (int f = 0; f < 600; ++f) {
        if (!sndChannelBusy(5) &&
            sndChannelStart(0, 8, 5, 10, 127, image.data(), image.size(), 1, 1, 0, nullptr, 1, 8) == 1)
            ++started;
        if (f % 40 == 20)
            sndChannelStop(5, 6);
        frame();
    }
    requester.join();
    stop = true;
    output.join();
    EXPECT_GT(started, 5);
    sndHardShutdown();
}

}  // namespace
