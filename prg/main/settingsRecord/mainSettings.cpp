/*
 * Keeps the program-wide settings as one 852-byte image, so reading a settings file is a plain
 * block read followed by checks. A load or a build of defaults replaces gRecord, then copies
 * controller record 0 into the separate live key map; the accessors and controller functions work
 * on gRecord directly. Image bytes are reached through the get and set methods at fixed offsets,
 * apart from the magic and whole-image steps. Until a load or build has succeeded, both the record
 * and the key map are all zero. Pad codes come from a default table, patched by a model table that
 * the device's product name selects.
 */
#include "prg/main/settingsRecord/mainSettings.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "prg/main/settingsRecord/mainSaveFolder.h"

// {6F1D2B61-D5A0-11CF-BFC7-444553540000} in its stored byte order.
const settingsGuid kSettingsKeyboardGuid = {0x61, 0x2B, 0x1D, 0x6F, 0xA0, 0xD5, 0xCF, 0x11,
                                            0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};

// The three code tables share one order: the upper 16 bits (top and extra) of entry i are the same
// in each, and only number and kind differ. Entry 10 here, 0x0A0000FF, has top 0x0A and kind 0xFF,
// so it is unassigned.
const settingsCodes kSettingsKeyboardCodes = {
    0x00001100, 0x01002000, 0x02002D00, 0x03001E00, 0x04002C00, 0x05002E00,
    0x06001000, 0x07001200, 0x08002F00, 0x09003000, 0x0A0000FF, 0x0B0000FF,
    0x0C00C800, 0x0D00CD00, 0x0E00D000, 0x0F00CB00, 0x010300FF, 0x010200FF,
    0x000300FF, 0x000200FF, 0x030300FF, 0x030200FF, 0x020300FF, 0x020200FF,
};

const settingsCodes kSettingsPadCodes = {
    0x00000000, 0x01000100, 0x02000200, 0x03000300, 0x04000400, 0x05000500,
    0x06000600, 0x07000700, 0x08000800, 0x09000900, 0x0A000A00, 0x0B000B00,
    0x0C000008, 0x0D00000B, 0x0E000009, 0x0F00000A, 0x01030103, 0x01020102,
    0x00030003, 0x00020002, 0x03030303, 0x03020302, 0x02030203, 0x02020202,
};

const settingsCodes kSettingsXInputCodes = {
    0x00000D00, 0x01000B00, 0x02000A00, 0x03000C00, 0x04000001, 0x05000101,
    0x06000800, 0x07000900, 0x08000400, 0x09000500, 0x0A000600, 0x0B000700,
    0x0C000000, 0x0D000300, 0x0E000100, 0x0F000200, 0x01030102, 0x01020103,
    0x00030003, 0x00020002, 0x03030302, 0x03020303, 0x02030203, 0x02020202,
};

namespace {

// Pad models: per group the product name substrings and 24 (number, extra)
// pairs, number in the high byte.
struct PadModel {
    // Groups with fewer than five names leave the rest null, and the search has to skip those.
    std::array<const char*, 5> names;
    std::array<std::uint16_t, 24> pairs;
};

// The row's position is the group number that settingsPadModel returns and settingsPadCodesFor
// uses as an index, and the first matching row wins. Inserting or moving a row therefore renumbers
// groups.
const PadModel kPadModels[] = {
    {{"PSX-USB"},
     {0x0000, 0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, 0x0900, 0x0800, 0x0A00, 0x0B00,
      0x0C00, 0x0D00, 0x0E00, 0x0F00, 0x0301, 0x0201, 0x0300, 0x0200, 0x0302, 0x0202, 0x0303, 0x0203}},
    {{"BUFFALO", "BGC-", "LOAS", "JOX-", "PS TO PC"},
     {0x0000, 0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, 0x0900, 0x0800, 0x0A00, 0x0B00,
      0x0800, 0x0B00, 0x0900, 0x0A00, 0x0301, 0x0201, 0x0300, 0x0200, 0x0303, 0x0203, 0x0302, 0x0202}},
    {{"JC-PS"},
     {0x0000, 0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, 0x0800, 0x0900, 0x0A00, 0x0B00,
      0x0800, 0x0B00, 0x0900, 0x0A00, 0x0301, 0x0201, 0x0300, 0x0200, 0x0303, 0x0203, 0x0302, 0x0202}},
    {{"JC-U", "JC - U"},
     {0x0001, 0x0003, 0x0002, 0x0000, 0x0006, 0x0007, 0x0004, 0x0005, 0x000B, 0x000A, 0x0008, 0x0009,
      0x0800, 0x0B00, 0x0900, 0x0A00, 0x0301, 0x0201, 0x0300, 0x0200, 0x0303, 0x0203, 0x0302, 0x0202}},
    {{"LOGICOOL", "Logitech", "RumblePad"},
     {0x0003, 0x0002, 0x0001, 0x0000, 0x0006, 0x0007, 0x0004, 0x0005, 0x0009, 0x0008, 0x000A, 0x000B,
      0x0800, 0x0B00, 0x0900, 0x0A00, 0x0301, 0x0201, 0x0300, 0x0200, 0x0303, 0x0203, 0x0302, 0x0202}},
    {{"SANWA", "USB Dual Vibration Joystick"},
     {0x0003, 0x0001, 0x0000, 0x0002, 0x0005, 0x0007, 0x0004, 0x0006, 0x0009, 0x0008, 0x000A, 0x000B,
      0x0800, 0x0B00, 0x0900, 0x0A00, 0x0301, 0x0201, 0x0300, 0x0200, 0x0303, 0x0203, 0x0302, 0x0202}},
    {{"JY-", "MICRO GRIP"},
     {0x0002, 0x0000, 0x0001, 0x0003, 0x0005, 0x0007, 0x0004, 0x0006, 0x0009, 0x0008, 0x000A, 0x000B,
      0x0800, 0x0B00, 0x0900, 0x0A00, 0x0301, 0x0201, 0x0300, 0x0200, 0x0303, 0x0203, 0x0302, 0x0202}},
    {{"Xbox 360", "XBOX"},
     {0x0003, 0x0001, 0x0000, 0x0002, 0x0204, 0x0304, 0x0004, 0x0005, 0x0007, 0x0006, 0x0008, 0x0009,
      0x0800, 0x0B00, 0x0900, 0x0A00, 0x0301, 0x0201, 0x0300, 0x0200, 0x0303, 0x0203, 0x0302, 0x0202}},
};

// The three fixed codes after the keyboard's 24 in the live key map.
constexpr std::uint32_t kLiveKeyExtra[3] = {0x18001C00, 0x19000100, 0x08000100};

struct SizePreset {
    int width;
    int height;
};
constexpr SizePreset kPresets4x3[3] = {{640, 480}, {800, 600}, {1024, 768}};
constexpr SizePreset kPresets16x9[3] = {{720, 480}, {960, 600}, {1280, 720}};

settingsRecord gRecord;
std::array<std::uint32_t, kSettingsLiveKeyCount> gLiveKeyMap{};

// The map is a copy, so whatever replaces gRecord as a whole has to call this afterwards;
// otherwise the keyboard would keep the former codes. Entries 0 to 23 come from record 0, 24 to 26
// are the fixed ones.
void refreshLiveKeyMap()
{
    const settingsCodes keys = gRecord.codes(0);
    for (std::size_t i = 0; i < kSettingsCodeCount; ++i)
        gLiveKeyMap[i] = keys[i];
    for (std::size_t i = 0; i < 3; ++i)
        gLiveKeyMap[kSettingsCodeCount + i] = kLiveKeyExtra[i];
}

// Each controller record is 16 id bytes plus 24 codes of 4 bytes, 112 in all. Record 4 starts at
// 292 + 4 * 112 = 740 and ends at 852, exactly the end of the image.
std::size_t controllerOffset(std::size_t n)
{
    return kSettingsOffControllers + n * kSettingsControllerSize;
}

bool isZero(const settingsGuid& guid)
{
    for (std::uint8_t b : guid)
        if (b != 0)
            return false;
    return true;
}

}  // namespace

// Offsets go through at(), so one outside the image throws std::out_of_range instead of reading
// past the array.
std::uint16_t settingsRecord::get16(std::size_t off) const
{
    return static_cast<std::uint16_t>(bytes.at(off) | (bytes.at(off + 1) << 8));
}

std::uint32_t settingsRecord::get32(std::size_t off) const
{
    // Each byte is widened to 32 bits unsigned before its shift; as a plain int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(bytes.at(off)) | (static_cast<std::uint32_t>(bytes.at(off + 1)) << 8) |
           (static_cast<std::uint32_t>(bytes.at(off + 2)) << 16) |
           (static_cast<std::uint32_t>(bytes.at(off + 3)) << 24);
}

// The setters leave the checksum field as it is, so a writer that wants a valid image must store
// the checksum after its last change.
void settingsRecord::set16(std::size_t off, std::uint16_t v)
{
    bytes.at(off) = static_cast<std::uint8_t>(v);
    bytes.at(off + 1) = static_cast<std::uint8_t>(v >> 8);
}

void settingsRecord::set32(std::size_t off, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes.at(off + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// An n of 5 gives offset 852, where the first at() throws; callers with an outside index check the
// range beforehand.
settingsGuid settingsRecord::guid(std::size_t n) const
{
    settingsGuid g{};
    const std::size_t off = controllerOffset(n);
    for (std::size_t i = 0; i < kSettingsGuidSize; ++i)
        g[i] = bytes.at(off + i);
    return g;
}

void settingsRecord::setGuid(std::size_t n, const settingsGuid& g)
{
    const std::size_t off = controllerOffset(n);
    for (std::size_t i = 0; i < kSettingsGuidSize; ++i)
        bytes.at(off + i) = g[i];
}

settingsCodes settingsRecord::codes(std::size_t n) const
{
    // The codes follow the 16 id bytes: for record 0 they start at 292 + 16 = 308, four bytes
    // each.
    settingsCodes c{};
    const std::size_t off = controllerOffset(n) + kSettingsGuidSize;
    for (std::size_t i = 0; i < kSettingsCodeCount; ++i)
        c[i] = get32(off + 4 * i);
    return c;
}

void settingsRecord::setCodes(std::size_t n, const settingsCodes& c)
{
    const std::size_t off = controllerOffset(n) + kSettingsGuidSize;
    for (std::size_t i = 0; i < kSettingsCodeCount; ++i)
        set32(off + 4 * i, c[i]);
}

settingsRecord& settingsCurrent()
{
    return gRecord;
}

std::uint16_t settingsChecksum(const settingsRecord& record)
{
    std::array<std::uint16_t, 256> table{};
    // Each table entry is the remainder for one high byte. For i = 1, crc starts at 0x0100, seven
    // shifts bring it to 0x8000, and the eighth gives 0x10000 ^ 0x1021; the cast keeps 0x1021.
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        table[i] = static_cast<std::uint16_t>(crc);
    }
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < kSettingsRecordSize; ++i) {
        // The field's own two bytes count as 0, so the result is the same before and after the
        // checksum is stored, and one function serves both writing and checking.
        const std::uint8_t b =
            (i == kSettingsOffChecksum || i == kSettingsOffChecksum + 1) ? 0 : record.bytes[i];
        crc = static_cast<std::uint16_t>((crc << 8) ^ table[((crc >> 8) ^ b) & 0xFF]);
    }
    // Because of the complement, an image of all zero bytes gives 0xFFFF, which does not match its
    // stored checksum of 0.
    return static_cast<std::uint16_t>(~crc);
}

bool settingsValid(const settingsRecord& record)
{
    if (std::memcmp(record.bytes.data() + kSettingsOffMagic, "KVCF", 4) != 0)
        return false;
    if (record.get32(kSettingsOffVersion) != kSettingsVersion)
        return false;
    // A larger size field is accepted, but the checksum still covers just the first 852 bytes.
    if (record.get32(kSettingsOffSize) < kSettingsRecordSize)
        return false;
    if (record.get16(kSettingsOffChecksum) != settingsChecksum(record))
        return false;
    // The display size divides later computations; a size of 0 or below
    // cannot be set up.
    if (record.getS32(kSettingsOffWidth) <= 0 || record.getS32(kSettingsOffHeight) <= 0)
        return false;
    return true;
}

bool settingsLoadFile(const std::string& path)
{
    // Only a plain file: opening a pipe or device found there could block.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The file is read into a local record, and gRecord is assigned only after every check has
    // passed, so a failed load leaves the settings and the key map unchanged. Bytes after the
    // first 852 are ignored.
    settingsRecord record;
    in.read(reinterpret_cast<char*>(record.bytes.data()), kSettingsRecordSize);
    if (in.gcount() != static_cast<std::streamsize>(kSettingsRecordSize))
        return false;
    if (!settingsValid(record))
        return false;
    gRecord = record;
    refreshLiveKeyMap();
    return true;
}

bool settingsLoad()
{
    // The name is appended without a separator, so the folder path has to end in one.
    return settingsLoadFile(mainSaveFolderPath() + "settings.dat");
}

void settingsDefaults(int quality, settingsRecord& record, int desktopWidth, int desktopHeight)
{
    // Clearing first gives every byte not set below, such as those between the LAN port and the
    // controller records, a fixed value of 0, so equal arguments give equal images and checksums.
    record.bytes.fill(0);

    int width = 640;
    int height = 480;
    bool wide = false;
    // A quality without presets keeps the smallest size.
    if (quality >= 0 && quality <= 2) {
        // The desktop counts as wide when three quarters of its width exceed its height: 1920x1080
        // gives 1440 - 1080 = 360, wide; 1024x768 gives 768 - 768 = 0, not wide. The 64-bit
        // product cannot overflow.
        wide = std::int64_t{desktopWidth / 4} * 3 - desktopHeight > 0;
        const SizePreset& p = wide ? kPresets16x9[quality] : kPresets4x3[quality];
        width = p.width;
        height = p.height;
    }
    // A preset that exceeds the desktop in either direction is dropped for 640x480, not for the
    // next smaller preset. Quality 2 on 1024x600 picks 1280x720, which is too wide, so the size
    // becomes 640x480 and wide is cleared with it. The requested quality is still stored.
    if (width > desktopWidth || height > desktopHeight) {
        width = 640;
        height = 480;
        wide = false;
    }

    record.set32(kSettingsOffWidth, static_cast<std::uint32_t>(width));
    record.set32(kSettingsOffHeight, static_cast<std::uint32_t>(height));
    record.set32(kSettingsOffWide, wide ? 1 : 0);
    record.set32(kSettingsOffQuality, static_cast<std::uint32_t>(quality));
    record.set32(kSettingsOffVersion, kSettingsVersion);
    record.set16(kSettingsOffDisplayFlags, kSettingsDisplayFramePacing);
    record.set32(kSettingsOffLanPort, kSettingsLanPort);
    // The value 6 leaves the voice chat bit (0x1) and the XInput bit (0x8) clear, so each
    // controller record's own codes apply.
    record.set32(kSettingsOffFlags, 6);
    record.set32(kSettingsOffWindowMode, 1);
    record.setGuid(0, kSettingsKeyboardGuid);
    record.setCodes(0, kSettingsKeyboardCodes);
    for (std::size_t n = 1; n < kSettingsControllerCount; ++n) {
        // The zero id marks the pad record as free for settingsAssignController, while the codes
        // are already usable defaults.
        record.setGuid(n, settingsGuid{});
        record.setCodes(n, kSettingsPadCodes);
    }
    std::memcpy(record.bytes.data() + kSettingsOffMagic, "KVCF", 4);
    record.set32(kSettingsOffSize, kSettingsRecordSize);
    // This must stay the last write: it covers the fields above, and a later change would make
    // settingsValid reject the image.
    record.set16(kSettingsOffChecksum, settingsChecksum(record));
}

// The argument order differs from settingsDefaults: here the quality comes last, and as all three
// are int, the compiler would not notice a swap.
void settingsBuildDefaults(int desktopWidth, int desktopHeight, int quality)
{
    settingsDefaults(quality, gRecord, desktopWidth, desktopHeight);
    refreshLiveKeyMap();
}

// Returns a copy of the stored codes even while the XInput bit is set; settingsControllerCodes is
// the one that applies the XInput layout.
settingsController settingsControllerRecord(int n)
{
    settingsController c;
    if (n < 0 || n >= static_cast<int>(kSettingsControllerCount))
        return c;
    c.guid = gRecord.guid(static_cast<std::size_t>(n));
    c.codes = gRecord.codes(static_cast<std::size_t>(n));
    return c;
}

int settingsPadModel(const char* productName)
{
    if (!productName)
        return -1;
    int group = 0;
    for (const PadModel& model : kPadModels) {
        // The match is a case-sensitive substring search. A name containing "SANWA" gives group 5,
        // while "Sanwa" alone matches nothing.
        for (const char* name : model.names)
            if (name && std::strstr(productName, name))
                return group;
        ++group;
    }
    return -1;
}

settingsCodes settingsPadCodesFor(const char* productName)
{
    settingsCodes codes = kSettingsPadCodes;
    const int group = settingsPadModel(productName);
    if (group < 0)
        return codes;
    const PadModel& model = kPadModels[group];
    for (std::size_t i = 0; i < kSettingsCodeCount; ++i) {
        const std::uint32_t number = model.pairs[i] >> 8;
        const std::uint32_t extra = model.pairs[i] & 0xFF;
        // Keeps top and kind of the default code and replaces number and extra. In group 0, entry
        // 8 has the pair 0x0900, so 0x08000800 becomes 0x08000900.
        codes[i] = (codes[i] & 0xFF0000FFu) | (number << 8) | (extra << 16);
    }
    return codes;
}

int settingsSetControllerRecord(int n, const settingsGuid& guid, const char* productName)
{
    if (n < 0 || n >= static_cast<int>(kSettingsControllerCount))
        return 0;
    const auto index = static_cast<std::size_t>(n);
    // Leaving early for the same device also preserves codes that were changed since it was
    // assigned.
    if (gRecord.guid(index) == guid)
        return 0;
    gRecord.setGuid(index, guid);
    gRecord.setCodes(index, index == 0 ? kSettingsKeyboardCodes : settingsPadCodesFor(productName));
    // A device drives one pad record only.
    for (std::size_t other = 1; other < kSettingsControllerCount; ++other)
        if (other != index && gRecord.guid(other) == guid)
            gRecord.setGuid(other, settingsGuid{});
    return 1;
}

int settingsAssignController(const settingsDeviceInstance& device)
{
    // All four pads are searched for the id before a free one is taken. With record 1 free and
    // record 3 holding the device, the answer is pad 2; a single combined pass would move the
    // device to pad 0.
    for (std::size_t n = 1; n < kSettingsControllerCount; ++n)
        if (gRecord.guid(n) == device.guid)
            return static_cast<int>(n) - 1;
    for (std::size_t n = 1; n < kSettingsControllerCount; ++n) {
        if (isZero(gRecord.guid(n))) {
            settingsSetControllerRecord(static_cast<int>(n), device.guid, device.productName.c_str());
            return static_cast<int>(n) - 1;
        }
    }
    return -1;
}

int settingsShaderLevel(float vertexShaderVersion, float pixelShaderVersion)
{
    // The weaker of the two versions decides: 3.0 with 2.0 gives level 3. The equality tests work
    // because 1.0 and 2.0 are exact as float; 1.1 to 1.4 fall to level 2, 2.x above 2.0 to level
    // 4.
    const float m = vertexShaderVersion < pixelShaderVersion ? vertexShaderVersion : pixelShaderVersion;
    if (m < 1.0f)
        return 0;
    if (m == 1.0f)
        return 1;
    if (m < 2.0f)
        return 2;
    if (m == 2.0f)
        return 3;
    if (m < 3.0f)
        return 4;
    return 5;
}

int settingsRecommendedQuality(float vertexShaderVersion, float pixelShaderVersion, bool ubyte4,
                               std::int64_t totalVideoMemoryBytes)
{
    const int level = settingsShaderLevel(vertexShaderVersion, pixelShaderVersion);
    if (level <= 0)
        return 0;
    // Megabytes are decimal here, so 268435456 bytes count as 268 and pass the 256 limit. A level
    // 5 device with 200 falls through to the middle quality if it has UBYTE4.
    const std::int64_t mb = totalVideoMemoryBytes / 1000000;
    if (level == 5 && ubyte4 && mb >= 256)
        return 2;
    if (level > 2 && ubyte4 && mb >= 128)
        return 1;
    return 0;
}

// The values for 1 and 2 equal the limits in settingsRecommendedQuality and have to change
// together with them. The 64 is not tested there, since 0 is its lowest answer.
int settingsRequiredVideoMemory(int quality)
{
    switch (quality) {
    case 0: return 64;
    case 1: return 128;
    case 2: return 256;
    default: return 0;
    }
}

// These read gRecord on each call, so a change made through settingsCurrent shows at once.
int settingsWidth() { return gRecord.getS32(kSettingsOffWidth); }
int settingsHeight() { return gRecord.getS32(kSettingsOffHeight); }
bool settingsWide() { return gRecord.get32(kSettingsOffWide) != 0; }
int settingsQuality() { return gRecord.getS32(kSettingsOffQuality); }
int settingsWindowMode() { return gRecord.getS32(kSettingsOffWindowMode); }
bool settingsZeroRefresh() { return (gRecord.get16(kSettingsOffDisplayFlags) & kSettingsDisplayZeroRefresh) != 0; }
bool settingsFramePacing() { return (gRecord.get16(kSettingsOffDisplayFlags) & kSettingsDisplayFramePacing) != 0; }
bool settingsVoiceChat() { return (gRecord.get32(kSettingsOffFlags) & kSettingsFlagVoiceChat) != 0; }
bool settingsXInput() { return (gRecord.get32(kSettingsOffFlags) & kSettingsFlagXInput) != 0; }

void settingsClearXInput()
{
    // Clears just this bit. The stored codes were never overwritten by the XInput layout, so
    // settingsControllerCodes returns them again from here on.
    gRecord.set32(kSettingsOffFlags, gRecord.get32(kSettingsOffFlags) & ~kSettingsFlagXInput);
}

std::optional<settingsCodes> settingsControllerCodes(int n)
{
    // The range is tested before the XInput bit, so a bad n answers nothing in either mode.
    if (n < 0 || n >= static_cast<int>(kSettingsControllerCount))
        return std::nullopt;
    if (settingsXInput())
        return kSettingsXInputCodes;
    return gRecord.codes(static_cast<std::size_t>(n));
}

const std::array<std::uint32_t, kSettingsLiveKeyCount>& settingsLiveKeyMap()
{
    // The caller gets a reference to the shared array, whose contents change with the next load or
    // rebuild.
    return gLiveKeyMap;
}
