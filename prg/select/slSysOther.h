#pragma once
// The other settings page: two option bytes chosen with pull-downs.
// Nothing is previewed; confirm stores. While a network match is set up
// the first option may be moved but is neither compared nor stored.
#include <array>
#include <cstdint>

#include "prg/select/slSysPage.h"

class mnChoiceGroup;

// Entries of the two rows ({1, 0, 2} and {1, 0}, each its own inverse); a
// stored byte outside its table shows the entry of the block's default.
using slSysOtherView = std::array<std::int16_t, 2>;
slSysOtherView slSysOtherDecode(const std::uint8_t* block);
// Writes 0x3A, and 0x39 unless `network`.
void slSysOtherEncode(const slSysOtherView& view, std::uint8_t* block, bool network);

class slSysOtherPage : public slSysPage {
public:
    static constexpr std::int32_t kTitle = 0x310009;
    static constexpr std::int32_t kHelp[2] = {0xCA0091, 0xCA0009};

    explicit slSysOtherPage(std::int32_t port);
    ~slSysOtherPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onClosed() override { exit(); }

    bool rowsChanged() override;
    void storeRows() override;

    slSysOtherView view() const;

    mnChoiceGroup* group = nullptr;
    std::uint8_t broken = 0;
};
