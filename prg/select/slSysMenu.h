#pragma once
// The system menu: a submenu of seven entries (controllers, 2D display,
// sound, other settings, colour, saved data, language) under the header
// title, with the easy-help line, a black cover and, when asked for, the
// system background. Deciding an entry closes the menu and opens that
// entry's settings page as a child; when the page closes the menu opens
// again, and when it hides the menu either hides too (flags 0x400, 0x1000)
// or reopens through a short relay window.
//
// Flags (the mode word): 0x1 main status 13 while open; 0x40 the
// background; 0x80 the black cover in mode 1; 0x100 the language entry can
// be chosen; 0x200 open the language entry at once; 0x400 entries 3 and 5
// off, the colour page restricted and a child's hide hides the menu; 0x1000
// a child's hide hides the menu.
#include <cstdint>

#include "prg/mn/mnPageSys.h"

class mnSubmenu;

class slSysMenuPage : public mnPageSys {
public:
    static constexpr std::int32_t kEntries = 7;
    static constexpr std::uint32_t kTitle = 0x12C009B;
    static constexpr std::uint32_t kStatusOpen = 0x1, kLanguage = 0x100, kLanguageAtOnce = 0x200,
                                   kRestricted = 0x400, kChildHideHides = 0x1000;
    static constexpr std::int32_t kMenuStatus = 13;

    // From a match's pause menu: the flags of a page with an owner (0x400).
    explicit slSysMenuPage(std::int32_t padPort);
    // From the set-up screens: the flags of a page without an owner, the
    // port that of the first main pad (16 without one).
    slSysMenuPage();
    ~slSysMenuPage() override;

    bool isReadyToOpen() override;
    void onFirstOpened() override;
    void onClosed() override;
    void onHidden() override;
    // Back from a settings page: the submenu shows again.
    void onReopened() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    // 2: in phase 1 the hide request, else the window resumes; 7 and 8 the
    // pending event unless in phase 1; 0x4000018 to the helper. These four
    // are refused, every other message accepted.
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;

    void showDecorations(bool on);
    // The settings page of an entry (null for none or when it cannot be
    // made).
    mnWindow* createEntryPage(std::int32_t entry);
    // With the cursor on entry 0 the controller pages' packages are
    // requested for the page.
    void packageStep();

    std::uint32_t openTime = 0;
    std::int32_t phase = 0;
    // The entry the status log last named as under the cursor.
    std::int32_t loggedCursor = -1;
    mnSubmenu* submenu = nullptr;
    std::int32_t padPort = 16;
    std::int32_t pendingEvent = 0;
    std::int32_t savedStatus = 0;
    std::uint8_t hideRequest = 0;

private:
    void setUpFields(std::int32_t port);
    void logOpened() const;
    void handlePendingEvent();
    bool entrySelectable(std::int32_t entry) const;
    std::int32_t cursorEntry() const;
};

// Reports 7 to its parent on its second update and ends.
class slSysMenuRelay : public mnWindow {
public:
    void update() override;
    std::int32_t steps = 0;
};

// The system menu of the pause menu (item 7), for the pausing port.
mnWindow* slSysMenuPageCreate(std::int32_t padPort);
