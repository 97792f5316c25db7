#pragma once
// The files of the kit-coloured prop (the data builder checks them too).
#include <array>
#include <cstdint>

#include "prg/system/file/sysFileIds.h"

constexpr std::uint32_t kPropKitAnimFile = sysFileIdIndex(sysFileIdPropKitAnim);

// The model file of a variant and the two costume files of a kind (0: none).
std::uint32_t propKitModelFile(std::uint8_t variant);
std::array<std::uint32_t, 2> propKitCostumeFiles(std::uint8_t kind);
