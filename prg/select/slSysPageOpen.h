// Creators of the pages the system menu opens, one per entry. Each answers
// the page, not yet added to any group, or null when it cannot be made.
#pragma once

#include <cstdint>

class mnWindow;

// Entry 0: the port chooser, or straight to a port's menu while a network
// match is set up.
mnWindow* slSysPortSelectPageCreate(std::int32_t port);
mnWindow* slSysPortMenuPageCreate(std::int32_t port, std::int32_t slot);
// Entry 1: the 2D display page, given the menu's flags word.
mnWindow* slSys2dPageCreate(std::int32_t port, std::uint32_t flags);
// Entries 2 to 6.
mnWindow* slSysSoundPageCreate(std::int32_t port);
mnWindow* slSysOtherPageCreate(std::int32_t port);
mnWindow* slSysColorPageCreate(std::int32_t port, std::int32_t restricted);
mnWindow* slSysDataPageCreate(std::int32_t port);
mnWindow* slSysLanguagePageCreate(std::int32_t port, std::int32_t direct);
