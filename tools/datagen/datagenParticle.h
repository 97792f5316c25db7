#pragma once
// The particle pack of the default data set (sysFileIdParticlePack).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"

namespace datagen {

using ParticleFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;

// The pack itself, uncompressed (tests read it through the game's readers).
std::vector<std::uint8_t> particlePackBytes();
void addParticleFiles(const ParticleFileSink& add);

}  // namespace datagen
