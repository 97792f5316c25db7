#pragma once
// The match environment setting page: ten choices of the next exhibition
// match in two groups (layout "env_setting_ex": node 0, whose first child is
// the page root; the root's first child holds group 0 (seven rows), its
// second group 1 (three rows), its third the list that leaves the page).
// Up and down choose a row, left and right step its entry; deciding on the
// last list leaves with the choices stored (message 7), deciding on a row
// opens the system settings menu, cancelling leaves backwards (0x4000001,
// then 8).
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnWindow.h"
#include "prg/select/slEnvSettingData.h"

class slEnvSetting;

class slEnvSettingChoice : public mnControl {
public:
    // The row that stands for the root's third list.
    static constexpr std::int32_t kLeaveRow = kSlEnvItems;
    static constexpr std::int32_t kSystemSettings = 1;

    slEnvSettingChoice(slEnvSetting* page, std::int32_t port);
    void onUp() override { move(-1); }
    void onDown() override { move(1); }
    void onLeft() override { change(-1); }
    void onRight() override { change(1); }
    void onDecide() override;
    void move(std::int32_t d);
    void change(std::int32_t d);

    slEnvSetting* page;
    std::int32_t row = kLeaveRow;
};

class slEnvSetting : public mnPage {
public:
    // Sub-screen states.
    static constexpr std::uint8_t kNone = 0, kRequested = 1, kReturned = 2, kOpen = 3;

    slEnvSetting();
    ~slEnvSetting() override;
    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    bool acceptMessage(std::int32_t code, std::uintptr_t param) override;
    void onOpened() override;
    void onClosed() override;
    void onHidden() override;
    void onResume() override;
    bool canEndStep() override;

    bool build();
    // The row texts, the focused row's mark and its help text.
    void refresh();
    void showHelp();

    mnNode* layoutRoot = nullptr;
    mnNode* pageRoot = nullptr;
    slEnvSettingChoice* choice = nullptr;
    std::int32_t entries[kSlEnvItems] = {};
    std::uint8_t firstStep = 1;
    std::uint8_t subScreen = kNone;
    std::uint8_t requested[2] = {};
    std::uint8_t built = 0;
    mnWindow* systemMenu = nullptr;
};

slEnvSetting* slEnvSettingCreate();
// Writes the page's ten choices into the option block and the match
// settings record.
void slEnvSettingStore(slEnvSetting* page);
// The entry texts of an item (count in kSlEnvCounts); the stadium item's
// entries are the stadiums' names.
std::uint32_t slEnvEntryText(std::int32_t item, std::int32_t entry);
constexpr std::uint32_t kSlEnvHelpItem5 = 0x00CA00A4;

// The system settings menu, made as a child of the page (null when it
// cannot be made: the page then goes on as if it had returned).
mnWindow* slSysMenuCreate();
