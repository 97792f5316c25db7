#pragma once
// The start-up callback table: an engine module that runs plain functions
// when the engine starts and stops, for code that needs no module of its
// own. It exists from load time and is added to the module manager after the
// file devices. The lists are program-wide; each of the three uses its first
// `count` entries (at most zqModuleCallbackSlots), empty entries skipped.
#include <atomic>
#include <cstdint>

#include "zq/zqModule.h"

using zqModuleCallback = void (*)();

constexpr std::uint32_t zqModuleCallbackSlots = 4;

struct zqModuleCallbackLists {
    zqModuleCallback start[zqModuleCallbackSlots] = {};
    zqModuleCallback stop[zqModuleCallbackSlots] = {};
    zqModuleCallback end[zqModuleCallbackSlots] = {};
    std::uint32_t count = 0;
    // Raised by every start stage 1 and lowered by every stop stage 5, so
    // that a table added to several managers starts and stops once.
    std::atomic<std::int32_t> users{0};
};

extern zqModuleCallbackLists zqModuleCallbackData;

class zqModuleCallbackTable : public zqModule {
public:
    // Runs the start list when the use counter was 0.
    std::uint32_t start1() override;
    // Runs the stop list when the use counter was 1.
    std::uint32_t stop5() override;
    // Runs the end list.
    std::uint32_t stop7() override;
};

extern zqModuleCallbackTable zqStartupCallbackTable;
