#pragma once
// What the game knows about the machine: the hardware information filled by
// the start-up probe, and the quality words that the drawing code reads,
// set from the configured quality at the end of the start-up checks.
#include <cstdint>
#include <string>

#include "platform/pfGpu.h"

// The hardware information, one program-wide record.
struct mainHardwareInfo {
    pf::GpuAdapterIdentifier adapter;
    std::string description = "Unknown";
    float vertexShaderVersion = 0.0f;
    float pixelShaderVersion = 0.0f;
    std::uint32_t primitiveMiscCaps = 0;
    std::uint32_t declTypes = 0;
    // Bytes; the total includes the desktop's share.
    std::int32_t totalVideoMemory = 0;
    std::int32_t freeVideoMemory = 0;
    std::int32_t desktopWidth = 0;
    std::int32_t desktopHeight = 0;
    std::int32_t desktopBitsPerPixel = 0;
    // Bit i: the language archive of letter i of kMainLanguageLetters is
    // installed. Kept twice, for the menus' two language settings.
    std::uint32_t languageArchives = 0;
    std::uint32_t languageArchivesCopy = 0;
};

// The letters of the language archives "./img/rv_<letter>.img", by bit.
inline constexpr const char kMainLanguageLetters[] = "efgisjkcupq";
constexpr std::uint32_t kMainLanguageCount = 11;

mainHardwareInfo& mainHardware();

// Probes the graphics adapter and the desktop, makes the program folder the
// current folder and looks for the installed language archives. Run by the
// start-up checks and again on every Retry; each run starts afresh.
void mainProbeHardware();

// The program folder (the executable's folder, ending in "/"), "./" when it
// cannot be read.
std::string mainProgramFolder();

// Shader model version as a float: major + minor * 0.1.
float mainShaderVersion(pf::GpuShaderVersion version);

// Getters of the hardware information. Video memory in MB is bytes /
// 1,000,000, truncated.
std::int32_t mainDesktopWidth();
std::int32_t mainDesktopHeight();
std::int32_t mainDesktopBitsPerPixel();
std::int32_t mainTotalVideoMemoryMB();
std::int32_t mainFreeVideoMemoryMB();
std::uint32_t mainLanguageArchives();
std::uint32_t mainLanguageArchivesCopy();
std::uint32_t mainPrimitiveMiscCaps();

// Whether the adapter is vendor 0x10DE with a driver newer than
// 0x0006000E:0x000A24D0.
bool mainIsNewNvidiaDriver();
bool mainIsNewNvidiaDriver(const pf::GpuAdapterIdentifier& adapter);

// 0 below 5.0, 1 for 5.0, 2 for 5.x with x > 0, 3 above 5.
int mainWindowsVersionClass(std::uint32_t major, std::uint32_t minor);
// The class of the system the program runs on.
int mainWindowsVersionClass();

// --- quality words ----------------------------------------------------------

// Sets the quality words for quality 0 (low), 1 (middle) or 2 (high); any
// other quality leaves them as they are.
void mainSetQualityWords(int quality);
// Feature mask 2 from the primitive capabilities: bit 4 cleared when the
// device lacks colour write enable or independent write masks.
void mainSetFeatureMask2(std::uint32_t primitiveMiscCaps);
// Back to the initial words (those of quality 2, feature mask 2 all set).
void mainResetQualityWords();

int mainQualityLevel();
int mainTextureStep();
int mainLowDetail();
// Detail scale 0 or 1; 0.0 for any other index.
float mainDetailScale(int index);
std::uint32_t mainFeatureMask1();
std::uint32_t mainFeatureMask2();
// Feature mask 1 AND feature mask 2.
std::uint32_t mainFeatureTest();
// Clears bit 4 of feature mask 2.
void mainClearFeatureBit4();

// Anti-aliasing level of the render target for the configured size: with
// bit 2 in both feature masks, n = 1843200 / (width * height) gives 0 for
// n < 2, 2 for n = 2 or 3 and 4 from 4 up; without it 0.
int mainAntiAliasLevel(std::uint32_t featureMask1, std::uint32_t featureMask2, std::int32_t width,
                       std::int32_t height);
