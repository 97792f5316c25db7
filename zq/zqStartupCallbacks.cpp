/*
 * Runs program-wide callback lists from module stages, with one shared user counter deciding which
 * start1 and stop5 calls run theirs.
 */
#include "zq/zqStartupCallbacks.h"

#include <algorithm>

#include "zq/zqSync.h"

zqModuleCallbackLists zqModuleCallbackData;
zqModuleCallbackTable zqStartupCallbackTable;

namespace {

void runList(const zqModuleCallback* list)
{
    // A count beyond the list would read past it.
    std::uint32_t count = std::min(zqModuleCallbackData.count, zqModuleCallbackSlots);
    for (std::uint32_t i = 0; i < count; ++i)
        if (list[i] != nullptr)
            list[i]();
}

}  // namespace

std::uint32_t zqModuleCallbackTable::start1()
{
    if (zqAtomicAdd(zqModuleCallbackData.users, 1) == 0)
        runList(zqModuleCallbackData.start);
    return 0;
}

std::uint32_t zqModuleCallbackTable::stop5()
{
    // zqAtomicAdd answers the previous value: with two users the stops see 2, then 1, so the
    // second runs the list.
    if (zqAtomicAdd(zqModuleCallbackData.users, -1) == 1)
        runList(zqModuleCallbackData.stop);
    return 0;
}

std::uint32_t zqModuleCallbackTable::stop7()
{
    // Not counted: each stop7 call runs the end list.
    runList(zqModuleCallbackData.end);
    return 0;
}
