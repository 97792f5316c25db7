#pragma once
// The settings record: display, quality, input and LAN settings, the content
// of "settings.dat". The settings program writes the file; the game reads it
// once at start-up and otherwise works with defaults built for the desktop
// size and the recommended quality, without writing the file. Shared by both
// programs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

constexpr std::size_t kSettingsRecordSize = 852;
constexpr std::uint32_t kSettingsVersion = 2;
constexpr std::size_t kSettingsControllerCount = 5;  // keyboard + four pads
constexpr std::size_t kSettingsCodeCount = 24;
constexpr std::size_t kSettingsLiveKeyCount = 27;
constexpr std::size_t kSettingsGuidSize = 16;
constexpr std::uint16_t kSettingsLanPort = 5739;

// Byte offsets of the record's fields (little-endian).
enum settingsOffset : std::size_t {
    kSettingsOffMagic = 0,
    kSettingsOffVersion = 4,
    kSettingsOffSize = 8,
    kSettingsOffChecksum = 12,
    kSettingsOffDisplayFlags = 14,
    kSettingsOffWidth = 16,
    kSettingsOffHeight = 20,
    kSettingsOffWide = 24,
    kSettingsOffQuality = 28,
    kSettingsOffWindowMode = 32,
    kSettingsOffFlags = 36,
    kSettingsOffLanPort = 40,
    kSettingsOffControllers = 292,
};
constexpr std::size_t kSettingsControllerSize = 112;

// Display flags (offset 14).
constexpr std::uint16_t kSettingsDisplayZeroRefresh = 0x1;
constexpr std::uint16_t kSettingsDisplayFramePacing = 0x2;
// Input and LAN flags (offset 36).
constexpr std::uint32_t kSettingsFlagVoiceChat = 0x1;
constexpr std::uint32_t kSettingsFlagXInput = 0x8;

using settingsGuid = std::array<std::uint8_t, kSettingsGuidSize>;
using settingsCodes = std::array<std::uint32_t, kSettingsCodeCount>;

// The device id of the system keyboard, the default of controller record 0.
extern const settingsGuid kSettingsKeyboardGuid;

// Code = kind | number << 8 | extra << 16 | top << 24; kind 0xFF unassigned.
constexpr std::uint32_t settingsCode(std::uint8_t kind, std::uint8_t number, std::uint8_t extra,
                                     std::uint8_t top)
{
    return std::uint32_t{kind} | (std::uint32_t{number} << 8) | (std::uint32_t{extra} << 16) |
           (std::uint32_t{top} << 24);
}

extern const settingsCodes kSettingsKeyboardCodes;
extern const settingsCodes kSettingsPadCodes;
extern const settingsCodes kSettingsXInputCodes;

// The 852-byte image, exactly as in the file; fields are read and written
// at their offsets.
struct settingsRecord {
    std::array<std::uint8_t, kSettingsRecordSize> bytes{};

    std::uint16_t get16(std::size_t off) const;
    std::uint32_t get32(std::size_t off) const;
    std::int32_t getS32(std::size_t off) const { return static_cast<std::int32_t>(get32(off)); }
    void set16(std::size_t off, std::uint16_t v);
    void set32(std::size_t off, std::uint32_t v);

    // Controller record n (0 keyboard, 1 to 4 pads); n must be below 5.
    settingsGuid guid(std::size_t n) const;
    void setGuid(std::size_t n, const settingsGuid& guid);
    settingsCodes codes(std::size_t n) const;
    void setCodes(std::size_t n, const settingsCodes& codes);
};

// A controller record: the device id (all zero: no device) and 24 codes.
struct settingsController {
    settingsGuid guid{};
    settingsCodes codes{};
};

// A device as the input layer reports it.
struct settingsDeviceInstance {
    settingsGuid guid{};
    std::string productName;
};

// The program-wide record.
settingsRecord& settingsCurrent();

// CRC-16 (polynomial 0x1021, most significant bit first, initial 0) over
// the 852 bytes with the checksum field taken as 0, complemented.
std::uint16_t settingsChecksum(const settingsRecord& record);

// Checks an image as read from "settings.dat": magic "KVCF", version 2,
// size field at least 852, matching checksum, width and height above 0.
bool settingsValid(const settingsRecord& record);

// Reads "settings.dat" from the save folder (no folder is created) into the
// program-wide record and refreshes the live key map. A missing, short or
// invalid file answers false and leaves the program-wide record as it was.
bool settingsLoad();
// The same for a file at the given path.
bool settingsLoadFile(const std::string& path);

// Clears the record and fills it with the defaults for the quality and the
// desktop size (size preset, controller records, checksum).
void settingsDefaults(int quality, settingsRecord& record, int desktopWidth, int desktopHeight);

// settingsDefaults into the program-wide record, then the live key map.
void settingsBuildDefaults(int desktopWidth, int desktopHeight, int quality);

// Controller record n (0 to 4) of the program-wide record; any other n
// answers a zero record (no device).
settingsController settingsControllerRecord(int n);

// Gives record n (0 to 4) the device: stores the id, resets the codes to the
// record's defaults (for a pad adapted to the product name's model) and
// clears the id of every other pad record that held it. Answers 0 when the
// record already held the id (nothing changes) or n is out of range, 1 when
// the record was changed.
int settingsSetControllerRecord(int n, const settingsGuid& guid, const char* productName);

// The pad index (0 to 3) of the pad record that holds the device's id; else
// the first pad record without a device is given it; -1 when all four are
// taken.
int settingsAssignController(const settingsDeviceInstance& device);

// The model table (group 0 to 7) chosen by the product name, or -1.
int settingsPadModel(const char* productName);
// The default pad codes adapted to the product name's model.
settingsCodes settingsPadCodesFor(const char* productName);

// 0 to 5 from the smaller of the vertex and pixel shader versions
// (major + minor * 0.1).
int settingsShaderLevel(float vertexShaderVersion, float pixelShaderVersion);

// 0 low, 1 middle, 2 high, from the shader versions, whether the device
// takes the UBYTE4 vertex declaration type and the total video memory in
// bytes.
int settingsRecommendedQuality(float vertexShaderVersion, float pixelShaderVersion, bool ubyte4,
                               std::int64_t totalVideoMemoryBytes);

// Video memory in MB that a quality needs: 64, 128, 256; 0 for others.
int settingsRequiredVideoMemory(int quality);

// Field accessors of the program-wide record.
int settingsWidth();
int settingsHeight();
bool settingsWide();
int settingsQuality();
int settingsWindowMode();
bool settingsZeroRefresh();
bool settingsFramePacing();
bool settingsVoiceChat();
bool settingsXInput();
void settingsClearXInput();
// The codes of controller record n (0 to 4): the XInput layout for every
// record while the XInput bit is set, else record n's codes; nothing for n
// outside 0 to 4.
std::optional<settingsCodes> settingsControllerCodes(int n);

// The keyboard's live key map: controller record 0's codes and three fixed
// ones, refreshed when the record is loaded or rebuilt.
const std::array<std::uint32_t, kSettingsLiveKeyCount>& settingsLiveKeyMap();
