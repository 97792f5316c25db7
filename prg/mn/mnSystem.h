#pragma once
// The menu system: the menu-wide singletons (package managers, registries,
// fonts, environment, root), the choice of the two per-language archives,
// and the two stages of common menu data that the boot loads and waits for.
//
// Stage 1: texture package 998, layout package 997, font slot 0 and the
// common language data (texture package 0x200002B, text package
// 0x2000001). Stage 2: font slot 1, texture package 727, mixed-data package
// 736, layout packages 737 and 726. Each stage also loads its transitions.
// An item that will never load makes its stage fail (mnCommonStageFailedId)
// rather than wait for ever.
#include <cstdint>

#include "prg/system/file/sysFileId.h"

struct mnLanguageRecord {
    std::uint32_t rs = 0;  // image kind 3
    std::uint32_t rv = 0;  // image kind 2
};
mnLanguageRecord& mnLanguage();

// The language index of a primary language id (4 Chinese 7, 7 German 2,
// 10 Spanish 4, 12 French 1, 16 Italian 3, 17 Japanese 5, 18 Korean 6,
// 21 Polish 9, 22 Portuguese 10, any other 0).
std::uint32_t mnLanguageOfPrimary(std::uint32_t primaryId);
// The wanted index when the mask has it, else the lowest index of the mask;
// a mask with no language bit gives 0 and sets *empty.
std::uint32_t mnLanguageChoose(std::uint32_t mask, std::uint32_t wanted, bool* empty = nullptr);
// Bit n set when the archive of the kind in language n is there.
std::uint32_t mnLanguageMask(std::uint32_t kind);
// The two availability masks the start-up made (bit n: the archive of
// language n is installed); without them the menu system looks for the
// archives of kinds 2 and 3 itself.
void mnSystemSetLanguageMasks(std::uint32_t first, std::uint32_t second);
// The availability mask of the menu (image kind 2) or commentary (kind 3)
// languages: the start-up's when it gave them, else looked up.
std::uint32_t mnSystemLanguageMask(std::uint32_t kind);
// Chooses both languages from the locale and the masks and selects the
// archives.
void mnSystemChooseLanguages(std::uint32_t primaryId, std::uint32_t rvMask, std::uint32_t rsMask);

void mnSystemStart();
void mnSystemStop();
void mnSystemCloseCommon();

void mnCommonLoadStage1();
void mnCommonLoadStage2();
bool mnCommonStage1Ready();
bool mnCommonStage2Ready();
// The file id of the first item of the stage that will never load (fonts by
// their file ids), or 0.
sysFileId mnCommonStage1FailedId();
sysFileId mnCommonStage2FailedId();
void mnCommonLangAcquire();
bool mnCommonLangReady();
void mnCommonLangRelease();
void mnCommonReleaseStage1();
