#pragma once
// The menu data of the default data set: the common stages' layout,
// texture, mixed and text packages (layouts and texts read from the sources
// under data/menu/) and the two generated fonts.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"
#include "tools/lib/klvMenuWriter.h"

namespace datagen {

using MenuFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;

// Hands every menu file to `add` as a compressed block. False, with the
// reason, when a source cannot be read.
bool addMenuFiles(const std::string& sourceFolder, const MenuFileSink& add, std::string* error);
// The text packages of a language (an index into kDataLanguages): the
// common texts under data/menu/ with the overlay texts of the language
// merged in. `texts` (optional) receives every text with a label naming it.
bool menuTextPackages(const std::string& folder, int language,
                      std::map<sysFileId, std::vector<klvtools::MenuPackageEntry>>* out,
                      std::vector<std::pair<std::string, std::string>>* texts, std::string* error);
// The per-language text packages of a language, handed to `add`.
bool addLanguageTextFiles(const std::string& folder, int language, const MenuFileSink& add, std::string* error);
// The screen transitions' layout archives, each its first layout and a
// "KV00" texture.
bool addTransitionFiles(const MenuFileSink& add, std::string* error);

}  // namespace datagen
