/*
 * Moves the live settings record to and from "settings.dat" and judges what the hardware can run.
 * The getters and setters work straight on the one shared record, and changes reach the disk
 * through settingsWrite. The keyboard's codes are also held in a second list, which must be
 * rebuilt whenever controller 0 changes in the record. The quality, memory and desktop answers
 * come from a stored probe, so settingsProbeHardware has to run before them.
 */
#include "settings/settingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pfGpu.h"
#include "platform/pfSystem.h"
#include "prg/main/settingsRecord/mainSaveFolder.h"

namespace settingsTool {

namespace {

keyboardCodeList gKeyboardCodes{};
settingsProbe gProbe;

// These follow the record's own codes in the keyboard list. They are not taken from the record, so
// editing controller 0 does not change them.
constexpr std::uint32_t kFixedKeyCodes[3] = {
    settingsCode(0, 0x1C, 0, 24),
    settingsCode(0, 0x01, 0, 25),
    settingsCode(0, 0x01, 0, 8),
};

// Needed after a change to controller 0's codes, since settingsControllerCodes(0) answers from
// this list and not from the record.
void refreshKeyboardCodes()
{
    const settingsCodes codes = settingsCurrent().codes(0);
    for (std::size_t i = 0; i < kSettingsCodeCount; ++i)
        gKeyboardCodes[i] = codes[i];
    for (std::size_t i = 0; i < 3; ++i)
        gKeyboardCodes[kSettingsCodeCount + i] = kFixedKeyCodes[i];
}

settingsRecord& live() { return settingsCurrent(); }

// Writes the whole field back with one bit changed, so the other flags survive; vsync and frame
// skip share a field.
void setBit16(std::size_t off, std::uint16_t bit, bool on)
{
    const std::uint16_t v = live().get16(off);
    live().set16(off, static_cast<std::uint16_t>(on ? (v | bit) : (v & ~bit)));
}

void setBit32(std::size_t off, std::uint32_t bit, bool on)
{
    const std::uint32_t v = live().get32(off);
    live().set32(off, on ? (v | bit) : (v & ~bit));
}

float shaderVersion(pf::GpuShaderVersion v)
{
    return static_cast<float>(v.major) + static_cast<float>(v.minor) * 0.1f;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    // A write may take only part of the data or be interrupted by a signal, hence the loop. A
    // result of 0 counts as failure, so it cannot spin forever.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

const keyboardCodeList& settingsKeyboardCodes() { return gKeyboardCodes; }

std::string settingsSaveFolder() { return mainSaveFolderPath(); }
bool settingsMakePath(const std::string& path) { return mainCreateFolders(path); }
// The name is simply appended, so the folder string must already end in its separator.
std::string settingsFilePath() { return settingsSaveFolder() + "settings.dat"; }

bool settingsRead()
{
    if (!settingsLoadFile(settingsFilePath()))
        return false;
    refreshKeyboardCodes();
    return true;
}

bool settingsWrite()
{
    settingsRecord& r = live();
    std::memcpy(r.bytes.data() + kSettingsOffMagic, "KVCF", 4);
    r.set32(kSettingsOffSize, kSettingsRecordSize);
    // Taken last, so that the checksum is worked out on a record whose magic and size are already
    // set.
    r.set16(kSettingsOffChecksum, settingsChecksum(r));

    const std::string folder = settingsSaveFolder();
    // The result can be ignored: if the folder does not exist, mkstemp fails and the function
    // returns false.
    settingsMakePath(folder);
    const std::string path = folder + "settings.dat";
    // A new file beside the old one, renamed over it once complete: a full
    // disk or a crash never leaves a cut-off "settings.dat".
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // The data is flushed before the rename, so the final name is not given to contents still
    // waiting to reach the disk.
    const bool written = writeAll(fd, r.bytes.data(), r.bytes.size()) && ::fsync(fd) == 0;
    // Closed even after a failed write, so the descriptor does not leak.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void settingsReset(int desktopWidth, int desktopHeight, int quality)
{
    settingsDefaults(quality, live(), desktopWidth, desktopHeight);
    refreshKeyboardCodes();
}

int settingsWidth() { return live().getS32(kSettingsOffWidth); }
void settingsSetWidth(int v) { live().set32(kSettingsOffWidth, static_cast<std::uint32_t>(v)); }
int settingsHeight() { return live().getS32(kSettingsOffHeight); }
void settingsSetHeight(int v) { live().set32(kSettingsOffHeight, static_cast<std::uint32_t>(v)); }
bool settingsWide() { return live().get32(kSettingsOffWide) != 0; }
void settingsSetWide(bool v) { live().set32(kSettingsOffWide, v ? 1 : 0); }
int settingsQuality() { return live().getS32(kSettingsOffQuality); }
void settingsSetQuality(int v) { live().set32(kSettingsOffQuality, static_cast<std::uint32_t>(v)); }
int settingsFullScreen() { return live().getS32(kSettingsOffWindowMode); }
void settingsSetFullScreen(int v) { live().set32(kSettingsOffWindowMode, static_cast<std::uint32_t>(v)); }
bool settingsVsync() { return (live().get16(kSettingsOffDisplayFlags) & kSettingsDisplayZeroRefresh) != 0; }
void settingsSetVsync(bool on) { setBit16(kSettingsOffDisplayFlags, kSettingsDisplayZeroRefresh, on); }
bool settingsFrameSkip() { return (live().get16(kSettingsOffDisplayFlags) & kSettingsDisplayFramePacing) != 0; }
void settingsSetFrameSkip(bool on) { setBit16(kSettingsOffDisplayFlags, kSettingsDisplayFramePacing, on); }
bool settingsUseXInput() { return (live().get32(kSettingsOffFlags) & kSettingsFlagXInput) != 0; }
void settingsSetUseXInput(bool on) { setBit32(kSettingsOffFlags, kSettingsFlagXInput, on); }

std::optional<settingsCodes> settingsControllerCodes(int n)
{
    if (n == 0) {
        settingsCodes codes{};
        for (std::size_t i = 0; i < kSettingsCodeCount; ++i)
            codes[i] = gKeyboardCodes[i];
        return codes;
    }
    if (n < 1 || n > 4)
        return std::nullopt;
    // While XInput is on, pads 1 to 4 all answer the fixed codes. Their own codes stay in the
    // record and show again once it is off.
    if (settingsUseXInput())
        return kSettingsXInputCodes;
    return live().codes(static_cast<std::size_t>(n));
}

bool settingsSetControllerCodes(const settingsCodes& codes, int n)
{
    if (n < 0 || n > 4)
        return false;
    live().setCodes(static_cast<std::size_t>(n), codes);
    if (n == 0)
        refreshKeyboardCodes();
    return true;
}

void settingsResetController(const char* productName, int n)
{
    if (n < 0 || n > 4)
        return;
    const auto index = static_cast<std::size_t>(n);
    // The product name matters for pads only; the keyboard has a single set of defaults.
    live().setCodes(index, n == 0 ? kSettingsKeyboardCodes : settingsPadCodesFor(productName));
    if (n == 0)
        refreshKeyboardCodes();
}

void settingsProbeHardware()
{
    // Starting afresh leaves unreadable values at their defaults instead of those of an earlier
    // run.
    gProbe = settingsProbe{};
    const pf::GpuProbe probe = pf::gpuProbe();
    std::int64_t total = 0;
    if (probe.available) {
        if (probe.capsReadable) {
            gProbe.vertexShader = shaderVersion(probe.vertexShader);
            gProbe.pixelShader = shaderVersion(probe.pixelShader);
            gProbe.declTypes = probe.declTypes;
        }
        if (probe.videoMemoryReadable)
            total = probe.totalVideoMemory;
    }
    // Bits divided by 4 are the bytes of two buffers: 32 bits make 8 bytes a pixel, so 1920 x 1080
    // adds 16588800 bytes.
    const pf::DesktopMode desktop = pf::desktopMode();
    gProbe.desktopWidth = desktop.width;
    gProbe.desktopHeight = desktop.height;
    gProbe.desktopBits = desktop.bitsPerPixel;
    // The desktop's front and back buffer count as video memory in use.
    gProbe.videoMemory = total + std::int64_t{desktop.bitsPerPixel / 4} * desktop.width * desktop.height;
}

const settingsProbe& settingsProbeResult() { return gProbe; }

void settingsDesktopSize(int& width, int& height)
{
    width = gProbe.desktopWidth;
    height = gProbe.desktopHeight;
}

int settingsVideoMemoryMB()
{
    // A megabyte is 1000000 bytes here, so 268435456 bytes give 268. The cap comes before the
    // narrowing to int.
    const std::int64_t mb = gProbe.videoMemory / 1000000;
    return mb > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(mb);
}

bool settingsMeetsQuality(int quality)
{
    const int level = settingsShaderLevel(gProbe.vertexShader, gProbe.pixelShader);
    const int mb = settingsVideoMemoryMB();
    const bool ubyte4 = (gProbe.declTypes & pf::kGpuDeclTypeUByte4) != 0;
    switch (quality) {
    case 0: return level >= 1 && mb >= 64;
    case 1: return level >= 3 && ubyte4 && mb >= 128;
    case 2: return level >= 5 && ubyte4 && mb >= 256;
    default: return false;
    }
}

int settingsRecommendedQuality()
{
    // 0 is also the answer when even the minimum is missed; settingsMeetsQuality(0) tells the two
    // cases apart.
    if (!settingsMeetsQuality(0) || !settingsMeetsQuality(1))
        return 0;
    return settingsMeetsQuality(2) ? 2 : 1;
}

void settingsMaxResolution(int quality, int videoMemoryMB, int& width, int& height)
{
    static constexpr int kRows[3][2] = {{720, 480}, {1280, 720}, {1920, 1200}};
    // Higher quality needs more memory for the same size: 300 MB allows 1920 x 1200 at quality 1
    // but 1280 x 720 at quality 2. An unknown quality gets the smallest row.
    int row = 0;
    switch (quality) {
    case 0: row = videoMemoryMB >= 128 ? 1 : 0; break;
    case 1: row = videoMemoryMB >= 256 ? 2 : 1; break;
    case 2: row = videoMemoryMB >= 512 ? 2 : 1; break;
    default: row = 0; break;
    }
    width = kRows[row][0];
    height = kRows[row][1];
}

}  // namespace settingsTool
