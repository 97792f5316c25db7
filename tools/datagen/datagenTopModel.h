#pragma once
// The top menu's 3D object of the default data set (sysFileIdModelObjectTop).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"

namespace datagen {

using TopModelFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;

// The file itself, uncompressed (tests read it through the game's readers).
std::vector<std::uint8_t> topModelFileBytes();
void addTopModelFiles(const TopModelFileSink& add);

}  // namespace datagen
