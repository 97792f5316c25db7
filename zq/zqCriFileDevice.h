#pragma once
// The kit's file system as a file device: registered as "ADX" by its module
// and as "kvstream<n>" once per file-thread set. It only reads, in whole
// 2048-byte sectors: reading streams, sizes and existence; every other device
// operation is the base class's default (nothing, answer 0).
//
// Buffers of reads must hold the sector-rounded size (getSize): a read of
// 5000 bytes moves 6144.
#include <cstdint>
#include <string>

#include "platform/pfKitFs.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"

// The handle inside a kit stream's job; opened by the first read, seek or
// end test.
class zqCriFileHandle : public zqFileHandle {
public:
    // Mode 0 (reading) is the only one that opens.
    zqCriFileHandle(const char* path, std::uint32_t mode);
    ~zqCriFileHandle() override;

    // The last error (0 or 1).
    std::uint32_t resultCode() override { return lastError; }
    // Reads ceil(count / 2048) sectors at the position and waits for them;
    // *done := the sectors read × 2048.
    std::uint32_t read(void* buffer, std::uint32_t count, std::uint32_t* done) override;
    // Answers 1.
    std::uint32_t write(const void* buffer, std::uint32_t count, std::uint32_t* done) override;
    // Whole sectors only (else 1, position unchanged); the new position is
    // not reported.
    std::uint32_t seek(std::int64_t distance, std::uint32_t method,
                       std::uint64_t* position) override;
    // The kit's position in bytes (whole sectors), so that a stream's next
    // transfer goes on where the last one ended.
    std::uint32_t tell(std::uint64_t* position) override;
    std::uint32_t isAtEnd(std::uint8_t* out) override;
    std::uint32_t close() override;
    // The stream repositions before every chunk.
    bool reportsPosition() override { return false; }

    bool isOpen() const { return kitFile != nullptr; }

    std::string path;
    std::uint32_t mode;
    pf::KitFile* kitFile = nullptr;
    std::uint32_t lastError = 0;

private:
    bool ensureOpen();
};

class zqCriFileDevice : public zqFileDevice {
public:
    // A file object for the path with every "/" turned into "\".
    zqFileObject* open(const char* path) override;
    // As the local disk: the length plus 1; copied only when it fits.
    std::uint32_t getFullPathW(const char16_t* path, char16_t* buffer, std::uint32_t size) override;
    std::uint32_t getFullPath(const char* path, char* buffer, std::uint32_t size) override;
    void setChunkSize(std::uint32_t bytes) override { chunkSize.store(bytes); }
    std::uint32_t getChunkSize() override { return chunkSize.load(); }
};

class zqCriFileObject : public zqFileObject {
public:
    // Without a path every operation answers 1.
    zqCriFileObject(zqCriFileDevice* device, const char* path);

    zqFileStream* openRead() override;
    // The size rounded up to whole sectors.
    std::uint32_t getSize(std::uint64_t* out) override;
    // The kit's byte size.
    std::uint32_t getExactSize(std::uint64_t* out) override;
    std::uint32_t exists(std::uint8_t* out) override;
    // All 0 but the rounded size.
    std::uint32_t getAttributes(zqFileAttributes* out) override;
    std::uint32_t setAttributes(std::uint32_t flags) override;

    std::string path;  // "\" separators
    bool hasPath;
};

// A provider holding a new kit device with its own job queue.
zqFileDeviceProvider* zqCriFileDeviceCreate();

// A "kvstream<number>" device: the record stays (and the name registered)
// until the process ends.
struct zqCriStreamDevice {
    std::int32_t number = 0;
    std::string name;
    zqFileDeviceProvider* provider = nullptr;
};
// Registers it (the name is "kvstream" and the number). There is one record
// per number for the whole process: asking again answers the same record,
// registered again under its name.
zqCriStreamDevice* zqCriStreamDeviceCreate(std::int32_t number);

// The "ADX" module: start stage 1 registers "ADX" with a new kit device
// (that of an earlier start is freed).
class zqCriFileDeviceModule : public zqModule {
public:
    std::uint32_t start1() override;

    zqFileDeviceProvider* provider = nullptr;  // the module's own
};

zqCriFileDeviceModule* zqCriFileDeviceModuleGet();
