#pragma once
// The sound settings page: six sound settings of the option block, of
// which the music and effects levels (gauges of 0 to 15) are edited. Every
// step of a gauge is heard at once; confirm stores, a discard sends the
// stored levels again.
#include <array>
#include <cstdint>

#include "prg/mn/mnControl.h"
#include "prg/select/slSysPage.h"

class mnChoiceGroup;
class slSysSoundPage;

// The six values of the page, in row order: switch entry, choice B entry,
// choice C entry, voice, music and effects levels.
using slSysSoundView = std::array<std::int16_t, 6>;

// A stored byte outside its table shows the default entry (the entry of
// the block's default), a level above 15 shows 15.
slSysSoundView slSysSoundDecode(const std::uint8_t* block);
void slSysSoundEncode(const slSysSoundView& view, std::uint8_t* block);
// The gauge animation of a step from `from` to `to` (0..15); -1 for none.
std::int32_t slSysSoundGaugeAnimation(std::int32_t from, std::int32_t to);

class slSysSoundController : public mnControl {
public:
    static constexpr std::uint32_t kEditBegins = 6, kEditEnds = 5;

    explicit slSysSoundController(slSysSoundPage* page) : page(page) {}
    void onDecide() override;
    void onCancel() override;
    void onLeft() override;
    void onRight() override;
    void onPullDownClosed(std::int32_t value) override;

    // Gauge 0 voice, 1 music, 2 effects (rows 3 to 5).
    void setLevel(std::int32_t gauge, std::int32_t level, bool forced);
    void endEditing(bool cancelled);

    slSysSoundPage* page;
    std::uint8_t editing = 0;
    std::int16_t savedLevel = 0;
    std::int16_t gauge = 0;
    std::int16_t levels[3] = {0, 0, 0};
    // The animation each gauge played last (-1 none).
    std::int32_t lastAnimation[3] = {-1, -1, -1};
    std::int32_t savedModes[2] = {0, 0};
};

class slSysSoundPage : public slSysPage {
public:
    static constexpr std::int32_t kTitle = 0x60001;
    static constexpr std::int32_t kHelp[6] = {0xCD0012, 0xCD0001, 0xCD000C, 0xCD0007, 0xCD0008, 0xCD0009};

    explicit slSysSoundPage(std::int32_t port);
    ~slSysSoundPage() override;

    bool isReadyToOpen() override;
    std::int32_t resultFromCode(std::int32_t code) override;
    void onClosed() override { exit(); }

    bool rowsChanged() override;
    void storeRows() override;
    void undoPreview() override;

    // The values shown now.
    slSysSoundView view() const;
    // Rows 1 and 2 take their normal look while row 0 shows entry 0.
    void refreshRowLooks();

    slSysSoundController* control = nullptr;
    mnChoiceGroup* group = nullptr;
    std::int32_t storedLevels[3] = {15, 15, 15};
    // The layout could not be used: the page leaves at once.
    std::uint8_t broken = 0;
};
