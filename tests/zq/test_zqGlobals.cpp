#include <gtest/gtest.h>

#include "zq/zqGlobals.h"

namespace {

// The process-wide locks and the sound request semaphore exist before main
// runs and are usable from the first call.
TEST(zqGlobals, BuiltBeforeTheEntryAndUsable)
{
    for (zqCriticalSection* cs : {&gpuLock(), &zqCriFsLock(), &sdRequestLock(), &sdStreamLock(),
                                  &gpuTextureJobLock(), &zqTaskGroupSlotsLock()}) {
        EXPECT_EQ(cs->initialised, 1);
        zqLockGuard outer(*cs);
        zqLockGuard inner(*cs);  // re-entrant
    }
    EXPECT_EQ(&gpuLock(), &gpuLock());

    zqHandle* sem = sdRequestSemaphore();
    ASSERT_NE(sem, nullptr);
    EXPECT_EQ(zqWaitHandle(sem, 0), zqWaitSatisfied);  // starts at 1
    EXPECT_EQ(zqWaitHandle(sem, 0), zqWaitTimedOut);
    EXPECT_TRUE(zqSemaphoreRelease(sem));
    EXPECT_FALSE(zqSemaphoreRelease(sem));  // binary: never above 1
    EXPECT_EQ(zqWaitHandle(sem, 0), zqWaitSatisfied);
    EXPECT_TRUE(zqSemaphoreRelease(sem));
}

}  // namespace
