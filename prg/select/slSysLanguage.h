#pragma once
// The language settings page: a two-item submenu (menu language,
// commentary language) whose items open a choice of the installed
// languages. A new commentary language takes effect at once; a new menu
// language fades the screen out and hands control back to the menu flow,
// which builds the menus again in that language.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnDialogV;
class mnSubmenu;

class slSysLanguagePage : public mnPage {
public:
    // States.
    static constexpr std::uint8_t kBackFromDialog = 1, kIdle = 2, kDialogOpen = 3, kFadingOut = 4;
    static constexpr std::int32_t kTitle = 0x90000;
    static constexpr std::uint32_t kItems[2] = {0x9000B, 0x60007};
    static constexpr std::int32_t kHelp[2] = {0xCD000B, 0xCD000D};
    // Entry texts and language indices of the two dialogs (the commentary
    // has the first five).
    static constexpr std::uint32_t kEntryTexts[6] = {0x340040, 0x340041, 0x340042, 0x340043, 0x340044, 0x3400B6};
    static constexpr std::uint32_t kValues[6] = {0, 1, 2, 3, 4, 10};

    slSysLanguagePage(std::int32_t port, std::int32_t flag);

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onHidden() override;

    // Opens the language choice of item 0 (menu) or 1 (commentary).
    void openDialog(std::int32_t item);
    // Closes it, taking its choice when `ok`.
    void closeDialog(bool ok);

    std::int32_t padPort = 16;
    std::int32_t flag = 0;
    std::uint8_t state = 0;
    mnSubmenu* submenu = nullptr;
    // 0 none, 1 decided, 2 cancelled.
    std::int32_t submenuAnswer = 0;
    mnDialogV* dialog = nullptr;
    std::int32_t dialogItem = 0;
    std::uint8_t titlePushed = 0;
    // The dialog's title is on the header.
    std::uint8_t dialogTitle = 0;
    // The dialog's entry last logged under the cursor.
    std::int32_t loggedEntry = -1;
};

// The entries of item 0 (six) or 1 (five) and the entry of the language
// in use (0 when it has none).
std::int32_t slSysLanguageEntryCount(std::int32_t item);
std::int32_t slSysLanguageEntryOf(std::int32_t item, std::uint32_t language);
