/*
 * Loads a file in at most two reads, unpacks it if it is a compressed data tree, and builds a file
 * system from the result. The job is a state machine driven by calling step until it reports
 * finished: phase 0 starts the first read, phase 1 works out how much is still needed, phase 2
 * checks the rest and phase 3 unpacks. The loader runs it on a queue or on the calling thread and
 * keeps it until getFileSystem has built the tree or failed. Call start first, then getFileSystem;
 * isBusy and wait are optional in between.
 */
#include "zq/zqLoadJob.h"

#include <cstring>
#include <new>

#include "zq/zqDataTree.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileSystem.h"

namespace {

constexpr std::uint32_t kFirstPiece = 4096;

}  // namespace

zqFileLoadJob::zqFileLoadJob(zqFile* file) : file(file) {}

zqFileLoadJob::~zqFileLoadJob()
{
    delete file;
    if (ownsBuffer)
        delete[] buffer;
}

void zqFileLoadJob::dropFile()
{
    delete file;
    file = nullptr;
}

// Takes ownership of the block, which must come from new[]. The old buffer is freed here, so
// whatever is still needed from it must be copied beforehand.
void zqFileLoadJob::replaceBuffer(std::uint8_t* block, std::uint32_t blockSize)
{
    if (ownsBuffer)
        delete[] buffer;
    buffer = block;
    size = blockSize;
    ownsBuffer = 1;
}

std::uint32_t zqFileLoadJob::step()
{
    if (isCancelled()) {
        error = 1;
        if (file) {
            file->cancel();
            // A read that is still running (on another device's worker)
            // lands in this job's buffer and counter: end only once it has
            // stopped, so that neither is freed under it.
            if ((phase == 1 || phase == 2) && file->isBusy())
                return zqJobBusy;
        }
        return zqJobFinished;
    }
    // Tested after cancelling, so a paused job can still be ended.
    if (isPaused())
        return zqJobWaiting;

    switch (phase) {
    case 0:
        if (!file) {
            error = 1;
            return zqJobFinished;
        }
        // Setting this before the allocation is harmless if it fails, as deleting a null buffer
        // does nothing.
        ownsBuffer = 1;
        buffer = new (std::nothrow) std::uint8_t[kFirstPiece];
        if (!buffer) {
            error = 1;
            return zqJobFinished;
        }
        size = 0;
        bytesRead = 0;
        expected = kFirstPiece;
        file->read(buffer, kFirstPiece, 0, &bytesRead);
        phase = 1;
        return zqJobBusy;
    case 1: {
        if (file->isBusy())
            return zqJobBusy;
        if (file->finish() != 0) {
            error = 1;
            return zqJobFinished;
        }
        // The clamp keeps the header checks and the copy below inside the first piece, whatever
        // count was reported.
        std::uint32_t got = bytesRead < kFirstPiece ? bytesRead : kFirstPiece;
        size = got;
        std::uint64_t fileSize = file->size();
        std::uint64_t full;
        if (zqDataTree::stampOf(buffer, got)) {
            std::uint32_t packed = zqDataTree::compressedSize(buffer, got);
            // A compressed tree is read only as far as its compressed size; the unpacked size sets
            // the extent only when that is 0.
            full = packed != 0 ? packed : zqDataTree::unpackedSize(buffer, got);
            // A header that claims more than the file holds is damaged.
            if (full < zqDataTreeHeaderSize || full > fileSize) {
                error = 1;
                return zqJobFinished;
            }
        } else {
            // Any other file is read whole. A file that says it is shorter
            // than what was already read cannot be trusted to be whole.
            full = fileSize;
            if (full < got) {
                error = 1;
                return zqJobFinished;
            }
        }
        // The size fields have 32 bits, so larger files are refused before the casts below could
        // cut the value.
        if (full > 0xFFFFFFFFull) {
            error = 1;
            return zqJobFinished;
        }
        if (full > got) {
            auto* grown = new (std::nothrow) std::uint8_t[full];
            if (!grown) {
                error = 1;
                return zqJobFinished;
            }
            std::memcpy(grown, buffer, got);
            replaceBuffer(grown, got);
            // For a file of 10000 bytes, got is 4096 and the second read asks for 5904 bytes at
            // offset 4096, landing right behind the copied piece.
            expected = static_cast<std::uint32_t>(full) - got;
            bytesRead = 0;
            file->read(buffer + got, expected, got, &bytesRead);
            phase = 2;
            return zqJobBusy;
        }
        // A tree may end before the first piece does; bytes read beyond its end are left out of
        // the size.
        size = static_cast<std::uint32_t>(full);
        dropFile();
        phase = 3;
        break;
    }
    case 2:
        if (file->isBusy())
            return zqJobBusy;
        if (file->finish() != 0 || bytesRead != expected) {
            error = 1;  // a short read is a failure, never a smaller file
            return zqJobFinished;
        }
        size += expected;
        dropFile();
        phase = 3;
        break;
    default:
        break;
    }

    // Phase 3.
    if (zqDataTree::compressedSize(buffer, size) != 0) {
        std::uint64_t unpacked = 0;
        std::uint8_t* block = zqDataTree::unpack(buffer, size, &unpacked);
        // One branch covers both failures, since delete[] on a null block does nothing.
        if (!block || unpacked > 0xFFFFFFFFull) {
            delete[] block;
            error = 1;
        } else {
            replaceBuffer(block, static_cast<std::uint32_t>(unpacked));
        }
    }
    return zqJobFinished;
}

// ---------------------------------------------------------------- loader

zqDataTreeLoader::zqDataTreeLoader(const char* name, zqFileSystem* fileSystem)
    : fileSystem(fileSystem), name(name)
{
}

zqDataTreeLoader::~zqDataTreeLoader()
{
    // The file system goes before the memory block in which its tree was built.
    delete treeFileSystem;
    delete[] treeMemory;
    dropJob();
    if (preparedJob)
        preparedJob->release();
}

void zqDataTreeLoader::dropJob()
{
    if (currentJob) {
        currentJob->release();
        currentJob = nullptr;
    }
}

void zqDataTreeLoader::prepare(zqFileLoadJob* job)
{
    if (preparedJob)
        preparedJob->release();
    preparedJob = job;
}

void zqDataTreeLoader::start()
{
    // Does nothing while a job is held or once the tree exists. A failed getFileSystem drops the
    // job, so start may then be tried again.
    if (treeFileSystem || currentJob)
        return;
    zqFileLoadJob* job = nullptr;
    if (name && fileSystem) {
        if (zqFile* file = zqFileSystemOpenFile(fileSystem, name))
            job = new zqFileLoadJob(file);
    }
    // The prepared job is only a fallback for when the name cannot be opened. Its reference moves
    // to currentJob.
    if (!job) {
        job = preparedJob;
        preparedJob = nullptr;
    }
    if (!job)
        return;
    currentJob = job;
    zqJobQueue* queue = fileSystem ? fileSystem->jobQueue() : nullptr;
    // Taking the semaphore before the job runs makes it count as unfinished until it is released.
    // Without a queue, the loop below does all the work before start returns and then releases it.
    zqWaitForever(&job->doneSemaphore);
    if (queue) {
        zqFileJobSubmit(queue, job);
        queue->release();
    } else {
        while (job->step() != zqJobFinished)
            zqSleep(0);
        zqSemaphoreRelease(&job->doneSemaphore);
    }
}

bool zqDataTreeLoader::isBusy()
{
    if (!currentJob)
        return false;
    return zqWaitRearmTimed(&currentJob->doneSemaphore, 0) != zqWaitSatisfied;
}

std::uint32_t zqDataTreeLoader::wait()
{
    if (!currentJob)
        return 0;
    if (zqWaitRearm(&currentJob->doneSemaphore) != zqWaitSatisfied) {
        currentJob->error = 1;
        return 1;
    }
    return currentJob->error;
}

// Blocks until a running job is done. The job and its buffer are dropped on success and on failure
// alike, while a built file system is kept for later calls.
zqDataTreeFileSystem* zqDataTreeLoader::getFileSystem()
{
    if (treeFileSystem)
        return treeFileSystem;
    if (!currentJob)
        return nullptr;
    if (wait() == 0 && currentJob->buffer) {
        std::uint32_t need = zqDataTree::builtSize(currentJob->buffer, currentJob->size);
        if (need != 0) {
            // Rounds down to a multiple of 4 and adds 4, so 10 becomes 12 and 12 becomes 16. The
            // 64-bit type keeps sizes near the 32-bit limit from wrapping.
            std::uint64_t memorySize = (std::uint64_t(need) & ~std::uint64_t(3)) + 4;
            auto* memory = new (std::nothrow) std::uint8_t[memorySize];
            zqDataTree* tree = memory ? zqDataTree::build(currentJob->buffer, currentJob->size,
                                                          memory, memorySize, name)
                                      : nullptr;
            if (tree) {
                treeMemory = memory;
                treeFileSystem = new zqDataTreeFileSystem(tree, fileSystem, name);
                dropJob();
                return treeFileSystem;
            }
            delete[] memory;
        }
    }
    dropJob();
    return nullptr;
}
