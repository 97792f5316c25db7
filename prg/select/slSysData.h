#pragma once
// The system menu's entry to the saved data: a two-item submenu whose
// items open the two data windows. Each window here reports cancel at once
// and ends (the settings themselves are kept by the option save), so the
// player comes back to the submenu; cancel on the submenu closes the page.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnSubmenu;

class slSysDataPage : public mnPage {
public:
    static constexpr std::uint32_t kTitle = 0x3500C9;
    static constexpr std::int32_t kIdle = 0, kDecided = 1, kCancelled = 2;

    explicit slSysDataPage(std::int32_t padPort);
    ~slSysDataPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onHidden() override;

    // The header title, the footer and the easy-help panel on entry (true)
    // or on leaving (false).
    void titleStep(bool on);

    std::int32_t padPort = 16;
    mnSubmenu* submenu = nullptr;
    std::int32_t pageState = kIdle;
    std::uint8_t titlePushed = 0;
};

// The stand-in for a save or load screen: cancelled on its first update,
// it reports 8 on its second and ends.
class slSysDataWindow : public mnWindow {
public:
    explicit slSysDataWindow(std::int32_t item) : item(item) {}
    void update() override;
    std::int32_t item;
    std::int32_t steps = 0;
    std::uint8_t cancelled = 0;
};

mnWindow* slSysDataWindowCreate(std::int32_t item);
