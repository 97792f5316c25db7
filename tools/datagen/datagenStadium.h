#pragma once
// The stadium files of the default data set: the description, the
// furniture, the file sets of stadium 0 (a training ground) and stadium 1
// (stands, roof and boards round the pitch; stadiums 2 to 15 share its
// files), the team textures, boards, staff and crowd packs, the cut-scene
// packs, the model objects of places and the team symbols.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"

namespace datagen {

using StadiumFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;
// An id that serves the same bytes as another of the same archive.
using StadiumAliasSink = std::function<void(sysFileId id, const std::string& name, sysFileId same)>;

void addStadiumFiles(const StadiumFileSink& add, const StadiumAliasSink& alias);

}  // namespace datagen
