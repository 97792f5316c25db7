#pragma once
// The pad configuration: records of 20 input codes (the format of the
// settings' controller codes) read at start-up from "sysPadConfig.bin" in
// the save folder. A record read from the file is the key map of the pad of
// its number on the joystick path (sysPadKeyMap).
//
// File (little-endian): count (4 bytes), then count records of 20 codes of
// 4 bytes. A file that is shorter or longer than its count says, whose
// count exceeds the four pads, or that holds a code out of range is refused
// like a missing one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t kSysPadConfigCodes = 20;
constexpr std::uint32_t kSysPadConfigRecordSize = 80;
constexpr std::uint32_t kSysPadConfigMaxRecords = 4;

class sysPadConfig {
public:
    using Record = std::array<std::uint32_t, kSysPadConfigCodes>;

    // The configuration, made on first use (count 0, no records).
    static sysPadConfig* get();
    // The configuration when it exists (null otherwise).
    static sysPadConfig* current();
    // Clears the records and deletes the configuration.
    static void release();

    static Record defaultRecord();
    // Whether a code may stand in a record.
    static bool codeInRange(std::uint32_t code);

    // n = 0 or n = count changes nothing; with no records n defaults are
    // made; otherwise n records, the first min(n, count) kept.
    void resize(std::uint32_t n);
    // Frees every record (count stays).
    void clear();
    // Reads "sysPadConfig.bin" from the save folder; true when it was read.
    // Otherwise four records (defaults where there were none).
    bool load();
    // load, then, when the file was read and the configuration holds
    // records, a rebind of the pads.
    bool loadAndRebind();

    // Record i, or null.
    const Record* record(std::uint32_t i) const;

    std::uint32_t count = 0;
    std::vector<Record> records;
    std::uint8_t flag = 1;
    // True after a load that read the file.
    bool fromFile = false;

private:
    sysPadConfig() = default;
};

// The parsed form of a file image: false when it is refused.
bool sysPadConfigParse(const std::uint8_t* data, std::size_t size,
                       std::vector<sysPadConfig::Record>& out);

// Used only during a load: the mounted device's name, the save-folder path
// it is mounted over and the device's provider.
struct sysPadConfigMount {
    std::string name;
    std::string path;
    void* provider = nullptr;
};
