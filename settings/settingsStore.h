#pragma once
// The settings program's side of "settings.dat": the live record that the
// pages edit (the shared settings record), reading and writing the file, the
// defaults, one accessor per field a page touches, and the hardware probe
// with the quality checks built on it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "prg/main/settingsRecord/mainSettings.h"

namespace settingsTool {

// The keyboard code list: controller record 0's 24 codes and three fixed
// ones (Return, Escape, Escape).
constexpr std::size_t kKeyboardCodeListSize = 27;
using keyboardCodeList = std::array<std::uint32_t, kKeyboardCodeListSize>;
const keyboardCodeList& settingsKeyboardCodes();

// The save folder, ending in "/".
std::string settingsSaveFolder();
// Creates the missing folders along the path; true when all exist after.
bool settingsMakePath(const std::string& path);
// The path of "settings.dat".
std::string settingsFilePath();

// Reads "settings.dat" into the live record; false (record unchanged) for a
// missing, short or damaged file.
bool settingsRead();
// Writes the live record to "settings.dat" with magic, size and checksum
// set. The new file replaces the old one whole, so a failed write leaves the
// old file as it was; false when the file could not be written.
bool settingsWrite();
// settingsDefaults into the live record, then the keyboard code list.
void settingsReset(int desktopWidth, int desktopHeight, int quality);

// Field accessors of the live record.
int settingsWidth();
void settingsSetWidth(int width);
int settingsHeight();
void settingsSetHeight(int height);
bool settingsWide();
void settingsSetWide(bool wide);
int settingsQuality();
void settingsSetQuality(int quality);
int settingsFullScreen();
void settingsSetFullScreen(int fullScreen);
bool settingsVsync();
void settingsSetVsync(bool on);
bool settingsFrameSkip();
void settingsSetFrameSkip(bool on);
bool settingsUseXInput();
void settingsSetUseXInput(bool on);

// The 24 codes shown for controller n: the keyboard code list for 0; for 1
// to 4 the fixed XInput table while XInput is chosen, else record n's codes;
// nothing for other n.
std::optional<settingsCodes> settingsControllerCodes(int n);
// Stores 24 codes in record n (and the keyboard code list for 0); false for
// n outside 0 to 4.
bool settingsSetControllerCodes(const settingsCodes& codes, int n);
// The defaults of record n for the product name (or none).
void settingsResetController(const char* productName, int n);

// --- hardware probe -----------------------------------------------------------

struct settingsProbe {
    float vertexShader = 0.0f;
    float pixelShader = 0.0f;
    std::uint32_t declTypes = 0;
    std::int64_t videoMemory = 0;  // bytes, with twice a desktop frame buffer
    int desktopWidth = 0;
    int desktopHeight = 0;
    int desktopBits = 0;
};

// Probes the graphics adapter and the desktop once (through the platform
// probe, which tests replace).
void settingsProbeHardware();
const settingsProbe& settingsProbeResult();
void settingsDesktopSize(int& width, int& height);
int settingsVideoMemoryMB();
bool settingsMeetsQuality(int quality);
int settingsRecommendedQuality();
// The largest resolution offered for the quality and video memory in MB.
void settingsMaxResolution(int quality, int videoMemoryMB, int& width, int& height);

}  // namespace settingsTool
