#pragma once
// Controller settings: the port chooser lists the four controller ports
// and lets the player pick one whose pad is connected; the per-port menu
// offers that port's cursor settings and key configuration, and watches the
// port: when its pad goes, it closes the open settings page and then
// itself. Both are vertical submenus ("cmn_submenu").
#include <cstdint>
#include <string>

#include "prg/mn/mnWindow.h"

class mnSubmenu;
class slSysCursorPage;
class slSysKeyConfigPage;

// Whether a port's pad is connected: the byte of its menu pad handle, or
// what a test puts in (null puts the handles back).
using slSysPortConnectedFn = bool (*)(std::int32_t port);
void slSysPortConnectedSet(slSysPortConnectedFn fn);
bool slSysPortConnected(std::int32_t port);

// The label of a port: text 0x64002B and " 1" to " 8" by index (0-7).
std::string slSysPortLabel(std::int32_t index);

class slSysPortSelectPage : public mnPage {
public:
    static constexpr std::uint32_t kTitle = 0x31000C;
    static constexpr std::int32_t kIdle = 0, kDecided = 1, kCancelled = 2;

    explicit slSysPortSelectPage(std::int32_t masterPort);
    ~slSysPortSelectPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onHidden() override;

    // Ports with a pad can be chosen; the cursor leaves a port whose pad
    // went for the master port's item.
    void refresh();

    std::int32_t masterPort = 16;
    mnSubmenu* submenu = nullptr;
    std::int32_t pageState = kIdle;
    std::string labels[4];
    std::uint8_t titlePushed = 0;
};

class slSysPortMenuPage : public mnPage {
public:
    static constexpr std::int32_t kIdle = 0, kDecided = 1, kCancelled = 2;

    slSysPortMenuPage(std::int32_t padPort, std::int32_t slot, std::uint8_t network);
    ~slSysPortMenuPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onHidden() override;

    void titleStep(bool on);

    std::int32_t padPort = 16;
    std::int32_t slot = 0;
    mnSubmenu* submenu = nullptr;
    std::int32_t pageState = kIdle;
    std::uint8_t network = 0;
    std::uint8_t portLost = 0;
    slSysKeyConfigPage* keyConfigPage = nullptr;
    slSysCursorPage* cursorPage = nullptr;
    std::uint8_t titlePushed = 0;
};

// The per-port menu with its network flag (the system menu's creator,
// which has none, opens it in NETWORK status only).
mnWindow* slSysPortMenuPageCreateFor(std::int32_t padPort, std::int32_t slot, std::uint8_t network);
