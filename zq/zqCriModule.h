#pragma once
// The archive kit module and the wrappers through which the program calls
// the kit's file system (platform/pfKitFs.h). Every wrapper enters the
// program-wide kit lock (zqCriFsLock) around exactly one kit call and
// answers the kit's result; nothing else in the program calls the kit's file
// functions directly.
#include <cstdint>

#include "zq/zqModule.h"

namespace pf { struct KitDirCache; }
namespace pf { struct KitFile; }
class zqApplication;

// --- wrappers -----------------------------------------------------------------

// File system set-up with the flags word, and shut-down.
void zqCriSetupFileSystem(const std::uint32_t* flags);
void zqCriShutdownFileSystem();

// Open by name: the kit's handle, or none when the file cannot be opened.
pf::KitFile* zqCriOpen(const char* name);
// Open entry `entry` of partition `partitionId`; none on failure.
pf::KitFile* zqCriOpenEntry(std::int32_t partitionId, std::int32_t entry);
void zqCriClose(pf::KitFile* handle);
// Starts a read of whole 2048-byte sectors without waiting; answers the
// sectors requested (0 when nothing was started). The buffer holds
// sectors × 2048 bytes.
std::int32_t zqCriReadNw(pf::KitFile* handle, std::int32_t sectors, void* buffer);
// Origin 0 start, 1 current, 2 end; answers the new sector position or -1.
std::int32_t zqCriSeek(pf::KitFile* handle, std::int32_t sector, std::int32_t origin);
// The sector position; -1 without a handle.
std::int32_t zqCriTell(pf::KitFile* handle);
// Size in bytes (the full 64-bit size); -1 without a handle.
std::int64_t zqCriGetFsize(pf::KitFile* handle);
std::int32_t zqCriGetFsizeSct(pf::KitFile* handle);
// Handle status: 1 idle, 2 reading, 3 complete, 4 error (pfKitFs.h).
std::int32_t zqCriGetStat(pf::KitFile* handle);
std::int32_t zqCriGetNumReadSct(pf::KitFile* handle);
std::int32_t zqCriGetNumReqSct(pf::KitFile* handle);

// Partitions: load (0 started, -1 refused), status (2 loading, 3 loaded,
// 4 error, 0 none), stop, entry count (-1 when not loaded), server step.
std::int32_t zqCriLoadPartition(std::int32_t partitionId, const char* path);
std::int32_t zqCriGetPtStat(std::int32_t partitionId);
void zqCriStopPtLd(std::int32_t partitionId);
std::int32_t zqCriGetPtNumFiles(std::int32_t partitionId);
void zqCriExecServer();

// Directory caches (zq/zqDirCache.h builds on these).
pf::KitDirCache* zqCriCacheCreate(const char* folder, std::int32_t recursive);
void zqCriCacheDestroy(pf::KitDirCache* cache);
bool zqCriCacheContains(const char* path);

// --- module -----------------------------------------------------------------

// Added sixth, after the sound device and before the "ADX" device. Start
// stage 1 sets up the kit's file system (flags word 0); stop stage 7 shuts
// it down. Stop stages run last to first, so the kit ends before the sound
// device is released.
class zqCriModule : public zqModule {
public:
    explicit zqCriModule(zqApplication* application);

    std::uint32_t start1() override;
    std::uint32_t stop7() override;
    // Registers its frame listener (answers 0) in list 0.
    std::uint32_t attach(zqModuleManager& manager) override;

    zqApplication* application() const { return application_; }
    std::uint32_t fileSystemFlags() const { return fileSystemFlags_; }

private:
    zqApplication* application_;
    std::uint32_t fileSystemFlags_ = 0;
    zqModuleListener frame_;
};

// The program's kit module, made on first use.
zqCriModule* zqCriModuleGet(zqApplication* application);
