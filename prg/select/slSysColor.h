#pragma once
// The colour settings page: red, green, blue and overall offsets of the
// picture, -6 to +6 each. Every step is seen at once (the page writes the
// colour factors into the environment record); confirm stores the four
// offsets, a discard applies the stored ones again.
#include <array>
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/select/slSysPage.h"

class mnChoiceGroup;

// Positions 0..12 of the four rows (offset + 6); a stored offset outside
// -6..+6 shows 0.
using slSysColorView = std::array<std::int16_t, 4>;
slSysColorView slSysColorDecode(const std::uint8_t* block);

class slSysColorController : public mnControl {
public:
    explicit slSysColorController(mnChoiceGroup* rows) : rows(rows) {}
    void onPullDownClosed(std::int32_t value) override;
    void onPullDownChanged(std::int32_t) override { preview(); }
    // The four rows' cursor rows (the open pull-down's live row too) less
    // 6 go through the colour computation.
    void preview();

    mnChoiceGroup* rows;
};

class slSysColorPage : public slSysPage {
public:
    static constexpr std::int32_t kTitle = 0x310004;
    static constexpr std::int32_t kHelp[4] = {0xCE0036, 0xCE0037, 0xCE0038, 0xCE0035};

    slSysColorPage(std::int32_t port, std::int32_t openerFlag);
    ~slSysColorPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onClosed() override { exit(); }

    bool rowsChanged() override;
    void storeRows() override;
    void undoPreview() override;

    slSysColorView view() const;

    mnChoiceGroup* group = nullptr;
    std::int32_t openerFlag = 0;
    std::uint8_t broken = 0;
};
