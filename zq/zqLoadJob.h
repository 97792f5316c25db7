#pragma once
// Data-loading jobs: a job that reads a whole file into memory through a
// zqFile, and the loader that reads a data tree file with it and builds the
// tree's file system.
#include <cstdint>

#include "zq/zqJob.h"

class zqFile;
class zqFileSystem;
class zqDataTreeFileSystem;

// Reads the whole of a file. A data tree block is read as far as its header
// says (its compressed size, else its unpacked size) and unpacked after
// loading; any other file is read to its end. A file shorter than its tree
// header says, or a read that brings fewer bytes than asked, is an error.
class zqFileLoadJob : public zqJob {
public:
    // Takes over the file.
    explicit zqFileLoadJob(zqFile* file);
    ~zqFileLoadJob() override;

    std::uint32_t step() override;

    zqFile* file;
    std::uint8_t ownsBuffer = 0;
    std::uint8_t* buffer = nullptr;
    std::uint32_t size = 0;       // bytes held in the buffer
    std::uint32_t bytesRead = 0;  // written by the file when a read completes
    std::uint32_t error = 0;
    std::uint32_t phase = 0;

private:
    std::uint32_t expected = 0;  // bytes asked of the running read
    void dropFile();
    void replaceBuffer(std::uint8_t* block, std::uint32_t blockSize);
};

class zqDataTreeLoader {
public:
    // The name is not copied; `fileSystem` resolves it and offers the queue.
    zqDataTreeLoader(const char* name, zqFileSystem* fileSystem);
    virtual ~zqDataTreeLoader();
    zqDataTreeLoader(const zqDataTreeLoader&) = delete;
    zqDataTreeLoader& operator=(const zqDataTreeLoader&) = delete;

    // Builds the tree once the data is in; none on failure.
    virtual zqDataTreeFileSystem* getFileSystem();
    virtual bool isBusy();
    // The job's error (0 with no job).
    virtual std::uint32_t wait();

    // Starts loading: on the file system's queue, or here without one.
    void start();
    // A job made beforehand, taken over by start (one reference).
    void prepare(zqFileLoadJob* job);

    zqDataTreeFileSystem* treeFileSystem = nullptr;
    zqFileSystem* fileSystem;
    std::uint8_t* treeMemory = nullptr;
    const char* name;
    zqFileLoadJob* currentJob = nullptr;
    zqFileLoadJob* preparedJob = nullptr;

private:
    void dropJob();
};
