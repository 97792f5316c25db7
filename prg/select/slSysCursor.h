#pragma once
// The cursor settings of one controller port: a level 0..10 shown as a
// gauge, a three-way choice and an on/off choice, stored into the port's
// cursor word (option block 0xDC + 4 x slot, live copy in the match
// settings record) when the player confirms. Nothing is previewed.
//
// Cursor word: byte 0 the level (default 3); byte 1 the choice, stored 0, 1
// or 3 for entries 0, 1, 2 (a stored 2 shows as entry 2); byte 2 kept;
// byte 3 1 for on/off entry 0, else 0.
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/select/slSysPage.h"

class mnChoiceGroup;
class mnPullDown;
class slSysCursorPage;

// The page's working values, in this order.
struct slSysCursorView {
    std::uint16_t level = 3;
    std::uint16_t onOff = 1;
    std::uint16_t choice = 0;
    bool operator==(const slSysCursorView&) const = default;
};

slSysCursorView slSysCursorDecode(const std::uint8_t word[4]);
// Byte 2 is kept from `word`.
void slSysCursorEncode(const slSysCursorView& view, std::uint8_t word[4]);

class slSysCursorController : public mnControl {
public:
    static constexpr std::int16_t kUnset = 0x7FFF;
    explicit slSysCursorController(slSysCursorPage* page) : page(page) {}

    void onLeft() override;
    void onRight() override;
    void onDecide() override;
    void onCancel() override;

    // Sets the level: animation of the change, the menu sound unless
    // forced, the gauge's arrows.
    void setLevel(std::int32_t v, bool forced);
    void beginEdit();
    // Keeps the level, or (restore) goes back to the level editing began
    // with.
    void endEdit(bool restore);

    slSysCursorPage* page;
    std::int16_t minimum = 0;
    std::uint8_t editing = 0;
    std::int16_t level = kUnset;
    std::int16_t savedLevel = 0;
    std::int32_t helpInView = -1;
    std::int32_t savedModes[2] = {};
};

class slSysCursorPage : public slSysPage {
public:
    static constexpr std::uint32_t kTitle = 0x310003;
    static constexpr std::int32_t kRows = 3;

    slSysCursorPage(std::int32_t padPort, std::int32_t slot);
    ~slSysCursorPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onClosed() override { exit(); }
    void onHidden() override { exit(); }

    bool rowsChanged() override;
    void storeRows() override;

    // Builds the page from "sys_cursor"; false (logged, naming what is
    // missing) when the layout lacks it.
    bool build();
    // The stored word of the slot, decoded (defaults without a record).
    slSysCursorView storedView() const;
    slSysCursorView currentView() const;
    // Shows a view: the level set forced, the two pull-downs.
    void showView(const slSysCursorView& view);
    void forceClose();

    slSysCursorController* control = nullptr;
    mnChoiceGroup* group = nullptr;
    mnNode* gauge = nullptr;
    mnNode* arrows[2] = {};
    mnPullDown* pullDowns[2] = {};  // row 1 (choice), row 2 (on/off)
    // The pull-downs' entries when the page has no layout to show them.
    std::uint16_t choiceEntry = 0, onOffEntry = 1;
    std::uint8_t forceClosed = 0;
    std::uint8_t refused = 0;
};

slSysCursorPage* slSysCursorPageCreate(std::int32_t padPort, std::int32_t slot);

// The LAN play session's cursor record: the local player number (0 without
// a session) and the store of one player's cursor word into its settings.
std::int32_t slSysLanLocalPlayer();
void slSysLanStoreCursorWord(std::int32_t player, const std::uint8_t word[4]);
