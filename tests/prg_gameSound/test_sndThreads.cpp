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
