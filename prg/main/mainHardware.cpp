/*
 * Fills one program-wide hardware record from the platform's probes and keeps the current quality
 * words beside it. mainProbeHardware rebuilds the record from its defaults, and the getters, the
 * driver test and the size conversions then read whatever it last stored. The quality words live
 * in a file-local struct; each function that changes them ends by publishing them to the
 * environment record, so the drawing code's copy follows. The anti-aliasing choice is a pure
 * calculation on the masks and size handed in.
 */
#include "prg/main/mainHardware.h"

#include <algorithm>
#include <climits>

#include "platform/pfSystem.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/env/sysFeatureWords.h"
#include "zq/zqGpuState.h"

namespace {

// The defaults equal the words of quality 2, so a reset and a choice of quality 2 differ only in
// feature mask 2, which the quality choice leaves alone.
struct QualityWords {
    int level = 2;
    int textureStep = 0;
    int lowDetail = 0;
    std::uint32_t featureMask1 = 0xFFFFFFFFu;
    std::uint32_t featureMask2 = 0xFFFFFFFFu;
    float detailScale[2] = {1.0f, 1.0f};
};

QualityWords gQuality;

constexpr std::uint32_t kFeatureBit4 = 0x10;

// The environment record hands the level and the feature test word on to
// the drawing code.
void publishQualityWords()
{
    // Must run after every change to gQuality: the environment holds copies, and a change without
    // it would show in the getters here but not there. The combined test word and the two separate
    // masks go out together so that they agree.
    sysQualityWords& words = sysEnvQuality();
    words.level = gQuality.level;
    words.featureTest = gQuality.featureMask1 & gQuality.featureMask2;
    sysFeatureWords& each = sysEnvFeatureWords();
    each.qualityMask = gQuality.featureMask1;
    each.enabled = gQuality.featureMask2;
}

// Saturates instead of wrapping: 6,000,000,000 bytes becomes 2147483647, which the MB getters
// report as 2147, where a plain cast could give a wrong or negative size.
std::int32_t clampToInt32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

mainHardwareInfo& mainHardware()
{
    static mainHardwareInfo info;
    return info;
}

float mainShaderVersion(pf::GpuShaderVersion version)
{
    return static_cast<float>(version.minor) * 0.1f + static_cast<float>(version.major);
}

std::string mainProgramFolder() { return pf::programFolder(); }

void mainProbeHardware()
{
    mainHardwareInfo& info = mainHardware();
    // Each run starts afresh, so that a Retry after a change of hardware sees
    // only what is there now.
    info = mainHardwareInfo{};
    // The set belongs to the driver layer, so resetting the record does not empty it; without the
    // clear, sizes from an earlier probe would stay listed.
    std::set<zqDisplaySize>& sizes = zqDriverDisplaySizes();
    sizes.clear();

    // 1. Graphics adapter.
    const pf::GpuProbe probe = pf::gpuProbe();
    // Identifier, capabilities and modes are taken independently; a part that cannot be read keeps
    // its default, such as the description "Unknown" or shader version 0.
    if (probe.available) {
        if (probe.identifierReadable) {
            info.adapter = probe.adapter;
            info.description = probe.adapter.description;
        }
        if (probe.capsReadable) {
            info.vertexShaderVersion = mainShaderVersion(probe.vertexShader);
            info.pixelShaderVersion = mainShaderVersion(probe.pixelShader);
            info.declTypes = probe.declTypes;
            info.primitiveMiscCaps = probe.primitiveMiscCaps;
        }
        for (const auto& mode : probe.displayModes)
            sizes.insert(zqDisplaySize{mode.first, mode.second});
    }

    // 2. Video memory.
    std::int64_t total = 0;
    // When video memory is unreadable, the free amount stays 0 and the total consists of the
    // desktop's share alone.
    if (probe.videoMemoryReadable) {
        total = probe.totalVideoMemory;
        info.freeVideoMemory = clampToInt32(probe.freeVideoMemory);
    }

    // 3. Desktop; its own surface counts as video memory in use.
    const pf::DesktopMode desktop = pf::desktopMode();
    info.desktopWidth = desktop.width;
    info.desktopHeight = desktop.height;
    info.desktopBitsPerPixel = desktop.bitsPerPixel;
    total += std::int64_t{desktop.width} * desktop.height * (desktop.bitsPerPixel / 4);
    info.totalVideoMemory = clampToInt32(total);

    // 4. Data paths are relative to the program folder.
    pf::setCurrentFolder(mainProgramFolder());

    // 5. Installed language archives.
    for (std::uint32_t i = 0; i < kMainLanguageCount; ++i) {
        // This relative path resolves against the folder set in step 4, so that step has to come
        // first. For i = 2 the letter is g: "./img/rv_g.img" sets bit 2, value 4.
        std::string path = std::string("./img/rv_") + kMainLanguageLetters[i] + ".img";
        if (pf::fileExists(path))
            info.languageArchives |= 1u << i;
    }
    info.languageArchivesCopy = info.languageArchives;
}

std::int32_t mainDesktopWidth() { return mainHardware().desktopWidth; }
std::int32_t mainDesktopHeight() { return mainHardware().desktopHeight; }
std::int32_t mainDesktopBitsPerPixel() { return mainHardware().desktopBitsPerPixel; }
std::int32_t mainTotalVideoMemoryMB() { return mainHardware().totalVideoMemory / 1000000; }
std::int32_t mainFreeVideoMemoryMB() { return mainHardware().freeVideoMemory / 1000000; }
std::uint32_t mainLanguageArchives() { return mainHardware().languageArchives; }
std::uint32_t mainLanguageArchivesCopy() { return mainHardware().languageArchivesCopy; }
std::uint32_t mainPrimitiveMiscCaps() { return mainHardware().primitiveMiscCaps; }

bool mainIsNewNvidiaDriver(const pf::GpuAdapterIdentifier& adapter)
{
    // The two halves compare as one 64-bit number, high word first. Exactly 0x0006000E:0x000A24D0
    // is not newer; 0x0006000F with any low word is.
    constexpr std::uint32_t kHigh = 0x0006000E;
    constexpr std::uint32_t kLow = 0x000A24D0;
    if (adapter.vendorId != 0x10DE)
        return false;
    return adapter.driverVersionHigh > kHigh ||
           (adapter.driverVersionHigh == kHigh && adapter.driverVersionLow > kLow);
}

bool mainIsNewNvidiaDriver() { return mainIsNewNvidiaDriver(mainHardware().adapter); }

int mainWindowsVersionClass(std::uint32_t major, std::uint32_t minor)
{
    if (major < 5)
        return 0;
    if (major == 5)
        return minor == 0 ? 1 : 2;
    return 3;
}

int mainWindowsVersionClass()
{
    const pf::CheckedSystemVersion v = pf::checkedSystemVersion();
    return mainWindowsVersionClass(v.major, v.minor);
}

// --- quality words ----------------------------------------------------------

void mainSetQualityWords(int quality)
{
    // The choice replaces feature mask 1 only. Mask 2 describes the device and survives a change
    // of quality.
    switch (quality) {
    case 0:
        gQuality.level = 0;
        gQuality.textureStep = 2;
        gQuality.lowDetail = 1;
        // Only bits 5 and 6 stay on, so bits 2 and 4 fail the combined test whatever mask 2 holds.
        gQuality.featureMask1 = 0x60;
        gQuality.detailScale[0] = gQuality.detailScale[1] = 0.0f;
        break;
    case 1:
        gQuality.level = 1;
        gQuality.textureStep = 1;
        gQuality.lowDetail = 0;
        // Bit 2 is clear here too (the low byte 0xFB is 11111011), so mainAntiAliasLevel gives 0
        // for this mask at any size; bit 4 stays on.
        gQuality.featureMask1 = 0x1DFF41FB;
        gQuality.detailScale[0] = gQuality.detailScale[1] = 0.5f;
        break;
    case 2:
        gQuality.level = 2;
        gQuality.textureStep = 0;
        gQuality.lowDetail = 0;
        gQuality.featureMask1 = 0xFFFFFFFFu;
        gQuality.detailScale[0] = gQuality.detailScale[1] = 1.0f;
        break;
    default:
        break;
    }
    publishQualityWords();
}

void mainSetFeatureMask2(std::uint32_t primitiveMiscCaps)
{
    constexpr std::uint32_t kNeeded = pf::kGpuMiscColorWriteEnable | pf::kGpuMiscIndependentWriteMasks;
    // Starts from all bits, so this call also undoes an earlier mainClearFeatureBit4; call that
    // one afterwards if the bit has to stay off.
    gQuality.featureMask2 = 0xFFFFFFFFu;
    // Both capabilities are required: a device with just one of them loses bit 4 as well.
    if ((primitiveMiscCaps & kNeeded) != kNeeded)
        gQuality.featureMask2 &= ~kFeatureBit4;
    publishQualityWords();
}

void mainResetQualityWords()
{
    gQuality = QualityWords{};
    publishQualityWords();
}

int mainQualityLevel() { return gQuality.level; }
int mainTextureStep() { return gQuality.textureStep; }
int mainLowDetail() { return gQuality.lowDetail; }

float mainDetailScale(int index)
{
    // The index is checked before the access because the array has just two elements.
    return index == 0 || index == 1 ? gQuality.detailScale[index] : 0.0f;
}

std::uint32_t mainFeatureMask1() { return gQuality.featureMask1; }
std::uint32_t mainFeatureMask2() { return gQuality.featureMask2; }
std::uint32_t mainFeatureTest() { return gQuality.featureMask1 & gQuality.featureMask2; }
void mainClearFeatureBit4()
{
    gQuality.featureMask2 &= ~kFeatureBit4;
    publishQualityWords();
}

int mainAntiAliasLevel(std::uint32_t featureMask1, std::uint32_t featureMask2, std::int32_t width,
                       std::int32_t height)
{
    constexpr std::uint32_t kFeatureBit2 = 0x4;
    if ((featureMask1 & featureMask2 & kFeatureBit2) == 0)
        return 0;
    // A size without pixels has no level (and no division by zero); the
    // product is taken in 64 bits so that a large size cannot wrap.
    if (width <= 0 || height <= 0)
        return 0;
    // Whole-number division sets the steps: 1920 x 1080 gives 0 and no anti-aliasing, 1280 x 720
    // gives exactly 2 and level 2, 800 x 600 gives 3 and still level 2, 640 x 480 gives 6 and
    // level 4.
    const std::int64_t n = 1843200 / (std::int64_t{width} * height);
    if (n < 2)
        return 0;
    if (n < 4)
        return 2;
    return 4;
}
