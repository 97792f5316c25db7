/*
 * Routes calls to the archive kit's file system through one program-wide lock and ties the kit's
 * set-up and shut-down to the module's start and stop stages. Each wrapper hands a small lambda to
 * a shared helper, which takes the lock, makes the call and passes the result back. The lock
 * covers a single call, so a caller that needs several steps to belong together has to arrange
 * that itself.
 */
#include "zq/zqCriModule.h"

#include "platform/pfKitFs.h"
#include "zq/zqGlobals.h"

namespace {

// One kit call under the program-wide kit lock.
template <class Call>
auto underKitLock(Call call)
{
    // The guard lives until the helper returns, so the result is fetched while the lock is still
    // held. Returning call() directly also works for the lambdas that answer nothing.
    zqLockGuard guard(zqCriFsLock());
    return call();
}

}  // namespace

// --- wrappers -----------------------------------------------------------------

void zqCriSetupFileSystem(const std::uint32_t* flags)
{
    underKitLock([&] { pf::kitFsSetup(flags); });
}

void zqCriShutdownFileSystem()
{
    underKitLock([] { pf::kitFsShutdown(); });
}

pf::KitFile* zqCriOpen(const char* name)
{
    // Our kit opens at once, so no server steps are needed while it opens.
    return underKitLock([&] { return pf::kitFsOpen(name); });
}

pf::KitFile* zqCriOpenEntry(std::int32_t partitionId, std::int32_t entry)
{
    return underKitLock([&] { return pf::kitFsOpenEntry(partitionId, entry); });
}

void zqCriClose(pf::KitFile* handle)
{
    underKitLock([&] { pf::kitFsClose(handle); });
}

std::int32_t zqCriReadNw(pf::KitFile* handle, std::int32_t sectors, void* buffer)
{
    // The lock covers starting the read, not the transfer, so the buffer must stay valid until the
    // status says the read has ended.
    return underKitLock([&] { return pf::kitFsReadNw(handle, sectors, buffer); });
}

std::int32_t zqCriSeek(pf::KitFile* handle, std::int32_t sector, std::int32_t origin)
{
    return underKitLock([&] { return pf::kitFsSeek(handle, sector, origin); });
}

std::int32_t zqCriTell(pf::KitFile* handle)
{
    // The answer is a snapshot: another thread using the same handle can move the position as soon
    // as the lock is dropped.
    return underKitLock([&] { return pf::kitFsTell(handle); });
}

std::int64_t zqCriGetFsize(pf::KitFile* handle)
{
    return underKitLock([&] { return pf::kitFsGetFsizeByte64(handle); });
}

std::int32_t zqCriGetFsizeSct(pf::KitFile* handle)
{
    return underKitLock([&] { return pf::kitFsGetFsizeSct(handle); });
}

std::int32_t zqCriGetStat(pf::KitFile* handle)
{
    return underKitLock([&] { return pf::kitFsGetStat(handle); });
}

std::int32_t zqCriGetNumReadSct(pf::KitFile* handle)
{
    return underKitLock([&] { return pf::kitFsGetNumReadSct(handle); });
}

std::int32_t zqCriGetNumReqSct(pf::KitFile* handle)
{
    return underKitLock([&] { return pf::kitFsGetNumReqSct(handle); });
}

std::int32_t zqCriLoadPartition(std::int32_t partitionId, const char* path)
{
    return underKitLock([&] { return pf::kitFsLoadPartition(partitionId, path); });
}

std::int32_t zqCriGetPtStat(std::int32_t partitionId)
{
    return underKitLock([&] { return pf::kitFsGetPtStat(partitionId); });
}

void zqCriStopPtLd(std::int32_t partitionId)
{
    underKitLock([&] { pf::kitFsStopPtLd(partitionId); });
}

std::int32_t zqCriGetPtNumFiles(std::int32_t partitionId)
{
    return underKitLock([&] { return pf::kitFsGetPtNumFiles(partitionId); });
}

void zqCriExecServer()
{
    underKitLock([] { pf::kitFsExecServer(); });
}

pf::KitDirCache* zqCriCacheCreate(const char* folder, std::int32_t recursive)
{
    return underKitLock([&] { return pf::kitFsCacheCreate(folder, recursive); });
}

void zqCriCacheDestroy(pf::KitDirCache* cache)
{
    underKitLock([&] { pf::kitFsCacheDestroy(cache); });
}

bool zqCriCacheContains(const char* path)
{
    return underKitLock([&] { return pf::kitFsCacheContains(path); });
}

// --- module -----------------------------------------------------------------

zqCriModule::zqCriModule(zqApplication* application) : application_(application) {}

std::uint32_t zqCriModule::start1()
{
    // Reset here and not just in the class, so a repeated start passes 0 again.
    fileSystemFlags_ = 0;
    zqCriSetupFileSystem(&fileSystemFlags_);
    // The kit's sound output, framework and stream threads have no
    // counterpart in our kit: the sound driver renders on its own thread.
    return 0;
}

std::uint32_t zqCriModule::stop7()
{
    zqCriShutdownFileSystem();
    return 0;
}

std::uint32_t zqCriModule::attach(zqModuleManager& manager)
{
    // The manager is given the address of a member, so this module has to outlive the manager's
    // use of it; the static object below does that.
    manager.addListener(zqPhaseFrameBegin, &frame_);
    return 0;
}

zqCriModule* zqCriModuleGet(zqApplication* application)
{
    // The argument counts on the first call alone. A later call with another application still
    // answers the module bound to the first one.
    static zqCriModule module(application);
    return &module;
}
