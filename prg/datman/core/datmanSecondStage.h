#pragma once
// The tables of the second load stage: the block list (file 0x04000017),
// the player AI table (0x04000016) and the uniform template list
// (0x0400001A). Each holds a state (0 idle, 1 loading, 2 loaded), its data
// request and its marker request; the completion copies every block of the
// file's directory into a buffer of its own.
#include <atomic>
#include <cstdint>
#include <vector>

#include "prg/system/file/sysFileId.h"

class sysFileRequest;

struct datmanBlockCopy {
    std::uint8_t* data = nullptr;  // 16-byte aligned
    std::uint32_t size = 0;        // bytes
};

class datmanStageTable {
public:
    explicit datmanStageTable(sysFileId id) : fileId(id) {}
    virtual ~datmanStageTable();
    datmanStageTable(const datmanStageTable&) = delete;
    datmanStageTable& operator=(const datmanStageTable&) = delete;

    // State 0: state 1, the data request and the marker request. Loading or
    // loaded tables are left alone. A request the file layer refuses counts
    // as finished (the table ends loaded and empty).
    void start();
    std::uint8_t loadState() const { return state.load(std::memory_order_acquire); }
    // Completion thread: the loaded file.
    void complete(const std::uint8_t* data, std::size_t size);
    void releaseRequests();

    const sysFileId fileId;
    std::atomic<std::uint8_t> state{0};
    sysFileRequest* dataRequest = nullptr;
    sysFileRequest* markerRequest = nullptr;

protected:
    // One block of the file, copied.
    virtual void take(datmanBlockCopy copy) = 0;
    // A block of the directory that lies outside the file or could not be
    // copied.
    virtual void refuse() {}
};

// Block list: the copies and their sizes in 32-bit words, by block index (a
// refused block is an empty entry).
class datmanBlockList : public datmanStageTable {
public:
    datmanBlockList();
    ~datmanBlockList() override;
    std::vector<datmanBlockCopy> blocks;
    std::vector<std::uint32_t> words;

protected:
    void take(datmanBlockCopy copy) override;
    void refuse() override;
};

// Player AI table: records of 28 bytes {player id, six 32-bit values} in
// ascending order of id; the last block of the file is the table.
class datmanPlAIData : public datmanStageTable {
public:
    datmanPlAIData();
    ~datmanPlAIData() override;
    datmanBlockCopy table;
    std::uint32_t count = 0;

protected:
    void take(datmanBlockCopy copy) override;
};

// Uniform template list: the copies in load order; the record count is the
// last block's size / 128; templates are the records of the first block.
class datmanUniTemplate : public datmanStageTable {
public:
    datmanUniTemplate();
    ~datmanUniTemplate() override;
    std::vector<datmanBlockCopy> blocks;
    std::uint32_t count = 0;

protected:
    void take(datmanBlockCopy copy) override;
};

datmanBlockList* datmanBlockListGet();
void datmanBlockListSet(datmanBlockList* list);
datmanPlAIData* datmanPlAIDataGet();
void datmanPlAIDataSet(datmanPlAIData* table);
datmanUniTemplate* datmanUniTemplateGet();
void datmanUniTemplateSet(datmanUniTemplate* list);

// The index of a nonzero key in the zero-terminated key list of block 9 of
// the block list; -1 for key 0, an absent key or no such block.
int datmanBlockListKeyIndex(std::uint32_t key);
// Block i of the block list (null when absent) and its size in words.
const std::uint8_t* datmanBlockListBlock(std::uint32_t index, std::uint32_t* words);

// The uniform template count and template i (null beyond the first block).
std::uint32_t datmanUniTemplateCount();
const std::uint8_t* datmanUniTemplateAt(std::uint32_t index);
