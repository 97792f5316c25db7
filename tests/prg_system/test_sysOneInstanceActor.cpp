// A one-instance actor clears its global when it goes, and only its own.
#include <gtest/gtest.h>

#include "prg/system/task/sysOneInstanceActor.h"

TEST(OneInstanceActor, ClearsItsGlobalOnlyWhileItIsThere)
{
    sysOneInstanceActor* global = nullptr;
    auto* first = new sysOneInstanceActor(&global);
    EXPECT_EQ(global, first);
    delete first;
    EXPECT_EQ(global, nullptr);

    auto* a = new sysOneInstanceActor(&global);
    auto* b = new sysOneInstanceActor(&global);  // takes the global over
    delete a;
    EXPECT_EQ(global, b);
    delete b;
    EXPECT_EQ(global, nullptr);
}
