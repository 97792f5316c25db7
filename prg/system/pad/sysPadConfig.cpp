/*
 * Holds the one shared set of pad records and fills it from a file in the save folder. load mounts
 * a device over that folder, reads the whole file into memory, parses it and takes the device down
 * again before touching the records. The records change only after the entire image has passed its
 * checks; a refused file leads to a set of four instead. loadAndRebind adds the request that makes
 * the pads take up the new records.
 */
#include "prg/system/pad/sysPadConfig.h"

#include <algorithm>

#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "prg/system/pad/sysPadManager.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"

namespace {

constexpr const char* kDeviceName = "sysPadConfig";
constexpr const char* kFileName = "sysPadConfig.bin";
// 4 + 80 x 4 = 324 bytes.
constexpr std::size_t kLargestFile = 4 + kSysPadConfigRecordSize * kSysPadConfigMaxRecords;

sysPadConfig* gConfig = nullptr;
// The provider this code registered and has not taken down yet.
zqFileDeviceProvider* gProvider = nullptr;

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

void unmount()
{
    if (!gProvider)
        return;
    // The name is unregistered before the provider is deleted, so it does not lead to a dead
    // object. Clearing the pointer makes a second call harmless; load calls this both before and
    // after its work.
    zqFileDeviceUnregister(kDeviceName);
    delete gProvider;
    gProvider = nullptr;
}

// Reads the whole file when it exists and is not larger than any valid
// one could be.
bool readFile(std::vector<std::uint8_t>& out)
{
    zqFileObject* file = zqFileOpen(kDeviceName, kFileName);
    if (!file)
        return false;
    bool ok = false;
    std::uint8_t exists = 0;
    std::uint64_t size = 0;
    if (file->exists(&exists) == zqFileResultOk && exists &&
        file->getSize(&size) == zqFileResultOk) {
        // No valid file is larger: such a file is refused unread.
        if (size <= kLargestFile) {
            if (zqFileStream* stream = file->openRead()) {
                out.assign(static_cast<std::size_t>(size), 0);
                std::uint32_t done = 0;
                const std::uint32_t status =
                    size == 0 ? zqFileResultOk
                              : stream->transfer(out.data(), static_cast<std::uint32_t>(size), &done);
                ok = status == zqFileResultOk && done == size;
                stream->release();
            }
        }
    }
    file->release();
    return ok;
}

}  // namespace

sysPadConfig* sysPadConfig::get()
{
    // The non-throwing new means this can answer null when memory runs out.
    if (!gConfig)
        gConfig = new (std::nothrow) sysPadConfig();
    return gConfig;
}

sysPadConfig* sysPadConfig::current() { return gConfig; }

void sysPadConfig::release()
{
    if (!gConfig)
        return;
    gConfig->clear();
    delete gConfig;
    gConfig = nullptr;
}

sysPadConfig::Record sysPadConfig::defaultRecord()
{
    Record r{};
    // From the low byte up, a code holds source kind, source index, target kind and target index.
    // Button 3 becomes 0x03000300, and axis 1 below becomes 0x01020102.
    for (std::uint32_t n = 0; n < 16; ++n)
        r[n] = (n << 8) | (n << 24);  // button n gives action n
    for (std::uint32_t n = 0; n < 4; ++n)
        r[16 + n] = 2 | (n << 8) | (2u << 16) | (n << 24);  // axis n to axis n
    return r;
}

bool sysPadConfig::codeInRange(std::uint32_t code)
{
    const std::uint32_t sourceKind = code & 0xFF;
    const std::uint32_t sourceIndex = (code >> 8) & 0xFF;
    const std::uint32_t targetKind = (code >> 16) & 0xFF;
    const std::uint32_t targetIndex = code >> 24;
    // The target is checked before the unassigned case, so even a code without a source must name
    // a valid action. 0x0F000500 (button 5 to action 15) passes, 0x10000500 does not.
    if (targetKind > 11)
        return false;
    // Actions: 16 buttons, 2 triggers, 4 axes (two sticks), 4 hats.
    const std::uint32_t targetLimit = targetKind == 0 ? 16 : targetKind == 1 ? 2 : 4;
    if (targetIndex >= targetLimit)
        return false;
    // The source index is ignored for an unassigned code.
    if (sourceKind == 0xFF)
        return true;  // unassigned
    if (sourceKind > 11)
        return false;
    // Elements a controller can have: 32 buttons, 2 triggers, 8 axes, 4 hats.
    const std::uint32_t sourceLimit = sourceKind == 0   ? 32
                                      : sourceKind == 1 ? 2
                                      : sourceKind <= 3 ? 8
                                                        : 4;
    return sourceIndex < sourceLimit;
}

bool sysPadConfigParse(const std::uint8_t* data, std::size_t size,
                       std::vector<sysPadConfig::Record>& out)
{
    // Cleared first and filled only at the end, so a refused image leaves the caller an empty
    // list, not half the records.
    out.clear();
    if (!data || size < 4)
        return false;
    const std::uint32_t count = le32(data);
    if (count > kSysPadConfigMaxRecords)
        return false;
    // The exact size keeps the reads below inside the image: two records need 164 bytes. A count
    // of 0 with 4 bytes is valid.
    if (size != 4 + static_cast<std::size_t>(count) * kSysPadConfigRecordSize)
        return false;
    std::vector<sysPadConfig::Record> records(count);
    for (std::uint32_t r = 0; r < count; ++r) {
        for (std::uint32_t c = 0; c < kSysPadConfigCodes; ++c) {
            // Code 2 of record 1 lies at 4 + 80 + 8 = 92.
            const std::uint32_t code = le32(data + 4 + r * kSysPadConfigRecordSize + 4 * c);
            if (!sysPadConfig::codeInRange(code))
                return false;
            records[r][c] = code;
        }
    }
    out = std::move(records);
    return true;
}

void sysPadConfig::resize(std::uint32_t n)
{
    if (n == 0)
        return;
    // Tests the records before the count, because clear leaves count standing: after it, even n
    // equal to count has to build defaults.
    if (records.empty()) {
        records.assign(n, defaultRecord());
        count = n;
        return;
    }
    if (n == count)
        return;
    std::vector<Record> grown(n, defaultRecord());
    // Bounded by both the old and the new size. Going from 2 to 4 keeps two records and leaves two
    // defaults; from 4 to 2 keeps the first two.
    const std::size_t keep = std::min<std::size_t>({n, count, records.size()});
    std::copy_n(records.begin(), keep, grown.begin());
    records = std::move(grown);
    count = n;
}

void sysPadConfig::clear() { records.clear(); }

const sysPadConfig::Record* sysPadConfig::record(std::uint32_t i) const
{
    // Both limits matter, since count may exceed the stored records after clear. The pointer lasts
    // only until the records are replaced or cleared.
    return i < count && i < records.size() ? &records[i] : nullptr;
}

bool sysPadConfig::load()
{
    sysPadConfigMount mount;
    mount.name = kDeviceName;
    mount.path = mainSaveFolderPath();
    // Takes down a device still mounted before its name is registered again.
    unmount();
    gProvider = zqPrefixFileDeviceCreate(mount.path.c_str());
    mount.provider = gProvider;
    zqFileDeviceRegister(kDeviceName, gProvider);

    std::vector<std::uint8_t> image;
    std::vector<Record> parsed;
    const bool read = readFile(image) && sysPadConfigParse(image.data(), image.size(), parsed);
    // The device is taken down before the path it was made over goes.
    unmount();

    if (!read) {
        fromFile = false;
        // Records already held survive a failed load, up to four.
        resize(4);
        return false;
    }
    const auto n = static_cast<std::uint32_t>(parsed.size());
    // A valid file with no records changes nothing here: resize ignores 0, and fromFile keeps its
    // value, yet load answers true.
    resize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        records[i] = parsed[i];
    if (n > 0)
        fromFile = true;
    return true;
}

bool sysPadConfig::loadAndRebind()
{
    // Only records that came from the file change a binding.
    const bool read = load();
    if (read && count != 0)
        sysPadManagerRequestRebind();
    return read;
}
