#pragma once
// The appearance data of the default data set, kept small by aliases: a
// handful of payloads serve every id that the appearance formulas can reach
// from the generated database (the body model family, body textures,
// overlays, hair, kit parts, costumes and the shared packs of the
// player-model manager), and the database draws its players' looks from a
// matching budget. A check proves that every formula lands on a file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"

namespace datagen {

using AppearanceFileSink = std::function<void(sysFileId id, const std::string& name, std::vector<std::uint8_t> bytes)>;
// An id that serves the bytes of another (earlier) file.
using AppearanceShareSink = std::function<void(sysFileId id, const std::string& name, sysFileId same)>;

void addAppearanceFiles(const AppearanceFileSink& add, const AppearanceShareSink& share);

// The budget the generated database keeps to.
constexpr std::uint32_t kHairStyles = 5;        // auxId 0..4, extraFlag 0
constexpr std::uint32_t kOverlayValues = 33;    // auxValue 0..32
constexpr std::uint32_t kBodyTypes = 9;         // bodyType 0..8
constexpr std::uint32_t kKitModelSelects = 9;   // kitModelSelect 0..8
constexpr std::uint32_t kFaceVariants = 6;      // faceKind 0, faceVariant 0..5, parts 0/1, 0/1, 0, 0/1

// Sets a player's look within the budget in a 60-byte appearance record
// (the packed 56 bytes first): body type and variant, hair style and
// colours, overlay and its tint, kit part; the stature and face are kept.
void appearanceFor(std::uint32_t playerId, std::uint8_t* appearance60);

// Every kind-0 file that the appearance formulas reach from the packed
// records (56 bytes each) and from every body model number, in no order.
std::vector<std::uint32_t> appearanceFilesReached(const std::vector<std::vector<std::uint8_t>>& packedRecords);

}  // namespace datagen
