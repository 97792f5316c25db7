// The team settings record's defaults and its working and option copies.
#include "prg/game/gameTeamSettings.h"

#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/game/gameTeamManager.h"

namespace {

// The built-in tactic defaults.
constexpr std::uint8_t kTacticDefaults[kGameTeamTacticCount] = {
    30, 30, 40, 50, 50, 50, 50, 50, 50, 50, 1, 40,                 // 0..11
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0, 0, 0,    // 12..27
    7,  7,  7,  0,  0,  0,  50, 50, 1,  1,  1,  1,  1, 0, 0, 0,    // 28..43
};

std::uint8_t* block(std::uint8_t* settings, std::uint32_t k)
{
    return settings + game::kGameFormationBlocksAt + game::kGameFormationBlockSize * k;
}

static_assert(game::kGameFormationBlocksAt >= kGameTeamSelectionByteAt + 1);
static_assert(game::kGameFormationBlocksAt + game::kGameFormationBlockSize * game::kGameFormationBlockCount <=
              kGameTeamPairsAt);
static_assert(kGameTeamCurrentOptionsAt + 4 == kGameTeamSettingsSize);

}  // namespace

void gameTeamSettingsInit(std::uint8_t* settings)
{
    if (settings == nullptr)
        return;
    std::memset(settings, 0, kGameTeamSettingsSize);
    // Selection bytes 0, the word -1, the byte 255.
    settings[kGameTeamSelectionWordAt] = 0xFF;
    settings[kGameTeamSelectionWordAt + 1] = 0xFF;
    settings[kGameTeamSelectionByteAt] = 255;
    // Each formation block: the default layout, per-slot bytes 1 and 255,
    // byte 76 := 0 and the four option bytes 1 (the formation record reset).
    for (std::uint32_t k = 0; k < game::kGameFormationBlockCount; ++k)
        datmanFormationRecordReset(block(settings, k));
    // The ten pairs of words stay 0.
    gameTeamSettingsCopyWorking(settings);
    std::memcpy(settings + kGameTeamTacticsAt, kTacticDefaults, sizeof kTacticDefaults);
    for (std::uint32_t i = 0; i < 10; ++i)
        if (settings[kGameTeamTacticsAt + i] < 1)
            settings[kGameTeamTacticsAt + i] = 1;
}

void gameTeamSettingsCopyWorking(std::uint8_t* settings)
{
    if (settings == nullptr)
        return;
    const std::uint8_t* first = block(settings, 0);
    std::memcpy(settings + kGameTeamWorkingPositionsAt, first + kGameFormationSpotsAt, 20);
    // Codes of slots 1..10: the ten positions are those of the outfield
    // slots, slot 0 being the goalkeeper.
    std::memcpy(settings + kGameTeamWorkingRolesAt, first + kGameFormationCodesAt + 1, 10);
}

void gameTeamSettingsSelect(std::uint8_t* settings, std::uint32_t k)
{
    if (settings == nullptr || k >= game::kGameFormationBlockCount)
        return;
    std::memcpy(settings + kGameTeamCurrentOptionsAt, block(settings, k) + kGameFormationOptionsAt, 4);
}
