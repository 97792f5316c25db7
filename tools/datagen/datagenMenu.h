#pragma once
// The menu data of the default data set: the common stages' layout,
// texture, mixed and text packages (layouts and texts read from the sources
// under data/menu/) and the two generated fonts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"

namespace datagen {

using MenuFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;

// Hands every menu file to `add` as a compressed block. False, with the
// reason, when a source cannot be read.
bool addMenuFiles(const std::string& sourceFolder, const MenuFileSink& add, std::string* error);
// The screen transitions' layout archives, each its first layout and a
// "KV00" texture.
bool addTransitionFiles(const MenuFileSink& add, std::string* error);

}  // namespace datagen
