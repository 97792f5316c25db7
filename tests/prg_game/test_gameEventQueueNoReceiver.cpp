// A queue with nobody to deliver to drops what it holds (saying so) rather
// than holding every later request for good.
#include <gtest/gtest.h>

#include <memory>

#include "prg/game/gameEvent.h"

namespace {

TEST(GameEventQueueNoReceiver, RequestsWithoutAReceiverAreDropped)
{
    gameEventQueue q;  // never attached: no parent
    for (std::uint32_t tag = 1; tag <= 3; ++tag) {
        auto r = std::make_unique<gameEventRequest>();
        r->tag = tag;
        q.post(std::move(r), 32);
    }
    ASSERT_EQ(q.pending(), 3u);
    q.drain();
    EXPECT_EQ(q.pending(), 0u);
    // A later post is not held behind anything either.
    q.post(std::make_unique<gameEventRequest>(), 32);
    q.drain();
    EXPECT_EQ(q.pending(), 0u);
}

}  // namespace
