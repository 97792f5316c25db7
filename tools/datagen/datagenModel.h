#pragma once
// The first models of the default data set (tools/lib/klvDefaultModels.h):
// the player body, the ball, a goal frame and the pitch, as compressed
// blocks in the cv_1 archive at the entries below. The subsystems that draw
// them load them from there until their own packs exist.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"

namespace datagen {

constexpr sysFileId kModelBody = sysFileIdMake(sysFileKindCv1, 0x000300);
constexpr sysFileId kModelBall = sysFileIdMake(sysFileKindCv1, 0x000301);
constexpr sysFileId kModelGoal = sysFileIdMake(sysFileKindCv1, 0x000302);
constexpr sysFileId kModelPitch = sysFileIdMake(sysFileKindCv1, 0x000303);

using ModelFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;

void addModelFiles(const ModelFileSink& add);

}  // namespace datagen
