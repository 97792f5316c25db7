/*
 * Loads three block files into buffers of their own and answers look-ups from them. start() issues
 * a data request and then a marker: the data completion copies the blocks through take() and
 * refuse(), and the marker's completion moves the state to 2. The look-ups test for state 2 before
 * they touch a table, and until then answer null, 0 or -1. The three global pointers are set from
 * outside and are not freed here.
 */
#include "prg/datman/core/datmanSecondStage.h"

#include <cstring>

#include "prg/datman/core/datmanDataLoad.h"
#include "prg/datman/core/datmanRequest.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/player/datmanPlAIData.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileName.h"
#include "prg/system/file/sysFileRequest.h"

namespace {

datmanBlockList* gBlockList = nullptr;
datmanPlAIData* gPlAI = nullptr;
datmanUniTemplate* gTemplates = nullptr;

class StageDataRequest : public datmanRequest {
public:
    explicit StageDataRequest(datmanStageTable* owner) : datmanRequest(false), owner_(owner) {}

protected:
    void deliver() override { owner_->complete(data, dataSize); }

private:
    datmanStageTable* owner_;
};

class StageMarkerRequest : public datmanRequest {
public:
    explicit StageMarkerRequest(datmanStageTable* owner) : datmanRequest(true), owner_(owner) {}

protected:
    // This release store pairs with the acquire in loadState(): a thread that reads 2 also sees
    // the blocks copied before it.
    void deliver() override { owner_->state.store(2, std::memory_order_release); }

private:
    datmanStageTable* owner_;
};

// Takes the pointer by reference to null the owner's member, so a second release finds nothing to
// drop.
void dropRequest(sysFileRequest*& r)
{
    datmanDropRequest(r);
    r = nullptr;
}

void freeCopy(datmanBlockCopy& c)
{
    sysAlignedFree(c.data);
    c = datmanBlockCopy{};
}

}  // namespace

datmanStageTable::~datmanStageTable()
{
    releaseRequests();
}

void datmanStageTable::releaseRequests()
{
    dropRequest(dataRequest);
    dropRequest(markerRequest);
}

void datmanStageTable::start()
{
    if (loadState() != 0)
        return;
    // Requests still held from an earlier load go first; overwriting their pointers would lose
    // them.
    releaseRequests();
    // State 1 must be stored before the requests start: the marker may complete on a file thread
    // at once, and a later store of 1 would overwrite its 2.
    state.store(1, std::memory_order_release);
    auto* data = new StageDataRequest(this);
    if (data->setup(fileId) && data->startRead())
        dataRequest = data;
    else
        delete data;
    auto* marker = new StageMarkerRequest(this);
    if (marker->startFence()) {
        markerRequest = marker;
    } else {
        delete marker;
        // With no marker to complete, nothing else would move the state on from 1.
        state.store(2, std::memory_order_release);
    }
}

// Walks the file's directory and hands each block to the derived table, which then owns the copy.
// A file whose block count cannot be read leaves the table empty.
void datmanStageTable::complete(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t count = 0;
    if (!datmanBlockCount(data, size, &count))
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* block = nullptr;
        std::uint32_t bytes = 0;
        if (!datmanBlockAt(data, size, i, &block, &bytes)) {
            refuse();
            continue;
        }
        datmanBlockCopy copy;
        // An empty block still gets one byte, so its pointer is not null and it is not mistaken
        // for a failed allocation.
        copy.data = static_cast<std::uint8_t*>(sysAlignedAlloc(bytes ? bytes : 1));
        if (!copy.data) {
            refuse();
            continue;
        }
        std::memcpy(copy.data, block, bytes);
        copy.size = bytes;
        take(copy);
    }
}

datmanBlockList::datmanBlockList() : datmanStageTable(sysFileIdDbBlockList) {}

datmanBlockList::~datmanBlockList()
{
    // The requests must go before the blocks, and here rather than in the base destructor: by then
    // the derived members are gone, and a late completion would call take() on a half-destroyed
    // table.
    releaseRequests();
    for (auto& b : blocks)
        freeCopy(b);
}

// Both vectors grow together, so one index serves both. The word count rounds down: 10 bytes give
// 2 words.
void datmanBlockList::take(datmanBlockCopy copy)
{
    blocks.push_back(copy);
    words.push_back(copy.size / 4);
}

void datmanBlockList::refuse()
{
    // Blocks are found by their index (the key list is block 9): a block
    // that could not be taken keeps its place as an empty one.
    blocks.push_back(datmanBlockCopy{});
    words.push_back(0);
}

datmanPlAIData::datmanPlAIData() : datmanStageTable(sysFileIdDbPlayerAi) {}

datmanPlAIData::~datmanPlAIData()
{
    releaseRequests();
    freeCopy(table);
}

void datmanPlAIData::take(datmanBlockCopy copy)
{
    freeCopy(table);  // the last block wins
    table = copy;
    // A partial record at the end is not counted: 285 bytes give 10 records of 28 bytes.
    count = copy.size / kDatmanPlayerAiRecordSize;
}

datmanUniTemplate::datmanUniTemplate() : datmanStageTable(sysFileIdDbUniformTemplates) {}

datmanUniTemplate::~datmanUniTemplate()
{
    releaseRequests();
    for (auto& b : blocks)
        freeCopy(b);
}

// Each block overwrites the count. refuse() is not overridden here, so a refused block leaves no
// entry and the later ones move up.
void datmanUniTemplate::take(datmanBlockCopy copy)
{
    blocks.push_back(copy);
    count = copy.size / kDatmanUniformSize;
}

datmanBlockList* datmanBlockListGet() { return gBlockList; }
void datmanBlockListSet(datmanBlockList* l) { gBlockList = l; }
datmanPlAIData* datmanPlAIDataGet() { return gPlAI; }
void datmanPlAIDataSet(datmanPlAIData* t) { gPlAI = t; }
datmanUniTemplate* datmanUniTemplateGet() { return gTemplates; }
void datmanUniTemplateSet(datmanUniTemplate* l) { gTemplates = l; }

// The word count is written only when the table is loaded and the index exists; a refused block
// answers null with 0 words.
const std::uint8_t* datmanBlockListBlock(std::uint32_t index, std::uint32_t* words)
{
    if (!gBlockList || gBlockList->loadState() != 2 || index >= gBlockList->blocks.size())
        return nullptr;
    if (words)
        *words = gBlockList->words[index];
    return gBlockList->blocks[index].data;
}

// The search stops at the first zero word or at the block's end. In a list 7, 9, 0, 5 key 9 gives
// 1, and key 5 gives -1 because it lies behind the terminator.
int datmanBlockListKeyIndex(std::uint32_t key)
{
    std::uint32_t words = 0;
    const std::uint8_t* keys = datmanBlockListBlock(9, &words);
    if (key == 0 || !keys)
        return -1;
    for (std::uint32_t i = 0; i < words; ++i) {
        const std::uint32_t k = datmanLe32(keys + 4 * i);
        if (k == 0)
            break;
        if (k == key)
            return int(i);
    }
    return -1;
}

// Binary search by id that falls back to the first record for id 0 or an unknown id, so null means
// an unloaded or empty table. With ids 0, 10, 20, 30, id 20 ends at record 2, while id 15 closes
// the range and gets record 0.
const std::uint8_t* datmanPlAIRecord(std::uint32_t id)
{
    if (!gPlAI || gPlAI->loadState() != 2 || gPlAI->count == 0)
        return nullptr;
    const std::uint8_t* records = gPlAI->table.data;
    if (id == 0)
        return records;
    // The bounds are signed because high becomes -1 when the id is below the first one.
    int low = 0, high = int(gPlAI->count) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const std::uint8_t* r = records + std::size_t(middle) * kDatmanPlayerAiRecordSize;
        const std::uint32_t m = datmanLe32(r);
        if (m == id)
            return r;
        if (m < id)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return records;
}

std::uint32_t datmanPlAICount()
{
    return gPlAI && gPlAI->loadState() == 2 ? gPlAI->count : 0;
}

std::uint32_t datmanUniTemplateCount()
{
    return gTemplates && gTemplates->loadState() == 2 ? gTemplates->count : 0;
}

const std::uint8_t* datmanUniTemplateAt(std::uint32_t index)
{
    if (!gTemplates || gTemplates->loadState() != 2 || gTemplates->blocks.empty())
        return nullptr;
    const datmanBlockCopy& first = gTemplates->blocks.front();
    // The count follows the last block, the records are the first block's:
    // an index is checked against the block it reads.
    if (index >= gTemplates->count || index >= first.size / kDatmanUniformSize)
        return nullptr;
    return first.data + std::size_t(index) * kDatmanUniformSize;
}
