#pragma once
// The demo events' data of the default data set: one scene package per
// scene id of the event tables (every package on the one template of
// tools/lib/klvDemoSceneWriter.h), and the extra models the tables name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"

namespace datagen {

using DemoEventFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;

// The extra models: the showcase entries' (they share a few) and 723.
std::vector<std::uint32_t> demoEventModelIds();
// Adds every file; false (with a line on standard error) when an id is
// already taken by another file of the set.
bool addDemoEventFiles(const DemoEventFileSink& add, const std::function<bool(sysFileId)>& taken);

}  // namespace datagen
