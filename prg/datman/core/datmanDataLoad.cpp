/*
 * Reads data files by kind and copies their blocks into memory that the caller has registered as
 * slots. setSlot must come before startKind; when a file arrives, its request calls complete,
 * which finds the kind's slots by file id, copies the blocks and clears those slots. allDone is
 * polled to learn when the data and marker requests have finished, and then frees them. The block
 * functions check the file's directory before any bytes are copied.
 */
#include "prg/datman/core/datmanDataLoad.h"

#include <algorithm>
#include <cstring>

#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/datman/core/datmanRequest.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/utility/sysRelocate.h"

namespace {

datmanDataLoad* gLoad = nullptr;

const sysFileId kKindIds[kDatmanDataKinds] = {sysFileIdDbPlayers, sysFileIdDbDefaultForm, sysFileIdDbTeams,
                                              sysFileIdDbUniforms, 0};
// First and last slot of each kind, both inclusive; together the ranges cover slots 0 to 21
// without gap or overlap.
const int kKindFirst[kDatmanDataKinds] = {0, 4, 11, 17, 19};
const int kKindLast[kDatmanDataKinds] = {3, 10, 16, 18, 21};

// A data file of the first stage: its completion copies the blocks.
class DataRequest : public datmanRequest {
public:
    explicit DataRequest(datmanDataLoad* owner) : datmanRequest(false), owner_(owner) {}

protected:
    void deliver() override { owner_->complete(fileId, data, dataSize); }

private:
    // Not owned: the load object must outlive the request, which is why its destructor drops the
    // requests.
    datmanDataLoad* owner_;
};

// The marker after a kind's data request: clears the kind's loading flag.
class MarkerRequest : public datmanRequest {
public:
    explicit MarkerRequest(std::atomic<std::uint8_t>* flag) : datmanRequest(true), flag_(flag) {}

protected:
    void deliver() override { flag_->store(0); }

private:
    std::atomic<std::uint8_t>* flag_;
};

}  // namespace

sysFileId datmanDataKindFileId(int kind)
{
    return kind >= 0 && kind < kDatmanDataKinds ? kKindIds[kind] : 0;
}

bool datmanDataSlotRange(sysFileId id, int* first, int* last)
{
    // Id 0 is refused first, because it would otherwise match the last kind, whose table entry is
    // 0.
    if (id == 0)
        return false;
    for (int k = 0; k < kDatmanDataKinds; ++k)
        if (kKindIds[k] == id) {
            *first = kKindFirst[k];
            *last = kKindLast[k];
            return true;
        }
    return false;
}

datmanDataLoad* datmanDataLoadGet() { return gLoad; }
void datmanDataLoadSet(datmanDataLoad* load) { gLoad = load; }

datmanDataLoad::~datmanDataLoad()
{
    releaseRequests();
}

void datmanDataLoad::releaseRequests()
{
    for (auto* r : dataRequests)
        datmanDropRequest(r);
    for (auto* r : markerRequests)
        datmanDropRequest(r);
    // Clearing the lists keeps a later call, such as the destructor's, from dropping the same
    // requests twice.
    dataRequests.clear();
    markerRequests.clear();
}

void datmanDataLoad::setSlot(int slot, void* destination, std::size_t capacity)
{
    if (slot < 0 || slot >= kDatmanDataSlots)
        return;
    slots[slot].destination = static_cast<std::uint8_t*>(destination);
    // A null destination always has capacity 0, whatever the caller passed.
    slots[slot].capacity = destination ? capacity : 0;
}

void datmanDataLoad::startKind(int kind)
{
    if (kind < 0 || kind >= kDatmanDataKinds)
        return;
    auto* data = new DataRequest(this);
    // The flag is raised before the marker is started, so that the marker's clearing cannot be
    // overwritten by this store.
    loading[kind].store(1);
    // A request the file layer does not take never completes: it is dropped
    // at once, so that the stage cannot wait for it forever.
    if (data->setup(kKindIds[kind]) && data->startRead())
        dataRequests.push_back(data);
    else
        delete data;
    auto* marker = new MarkerRequest(&loading[kind]);
    if (marker->startFence()) {
        markerRequests.push_back(marker);
    } else {
        // No marker will clear the flag in this case, so it is cleared here.
        delete marker;
        loading[kind].store(0);
    }
}

// One unfinished request is enough to answer false, and nothing is freed until all are done. With
// no requests at all the answer is true, so further calls after success stay true.
bool datmanDataLoad::allDone()
{
    for (auto* r : dataRequests)
        if (r->readState() != sysFileRequest::kDone)
            return false;
    for (auto* r : markerRequests)
        if (r->readState() != sysFileRequest::kDone)
            return false;
    releaseRequests();
    return true;
}

bool datmanBlockCount(const std::uint8_t* data, std::size_t size, std::uint32_t* count)
{
    sysRelocateHolder holder;
    if (!data || !sysRelocateBlock(const_cast<std::uint8_t*>(data), size, &holder))
        return false;
    *count = sysRelocateCount(&holder);
    return true;
}

// Writes the outputs only on success. The sum is taken in 64 bits: in a 128-byte file, a block at
// offset 96 may have 32 bytes, but with 40 it would end at 136 and is refused.
bool datmanBlockAt(const std::uint8_t* data, std::size_t size, std::uint32_t index, const std::uint8_t** block,
                   std::uint32_t* blockSize)
{
    sysRelocateHolder holder;
    if (!data || !sysRelocateBlock(const_cast<std::uint8_t*>(data), size, &holder))
        return false;
    const auto* item = static_cast<const std::uint8_t*>(sysRelocateItem(&holder, index));
    if (!item)
        return false;
    const std::uint64_t offset = std::uint64_t(item - data);
    const std::uint64_t bytes = sysRelocateValue(&holder, index);
    // The size comes from the file: the block must lie inside it.
    if (offset + bytes > size)
        return false;
    *block = item;
    *blockSize = std::uint32_t(bytes);
    return true;
}

int datmanCopyBlocks(const std::uint8_t* data, std::size_t size, datmanDataSlot* slots, int count)
{
    std::uint32_t blocks = 0;
    if (!datmanBlockCount(data, size, &blocks))
        return 0;
    int copied = 0;
    for (std::uint32_t i = 0; i < blocks && int(i) < count; ++i) {
        datmanDataSlot& slot = slots[i];
        const std::uint8_t* block = nullptr;
        std::uint32_t bytes = 0;
        // A skipped block does not shift the later ones: block 2 still goes to slot 2 when slot 1
        // is null.
        if (!slot.destination || !datmanBlockAt(data, size, i, &block, &bytes))
            continue;
        // The smaller of the two sizes protects the destination; a block cut this way still counts
        // as copied.
        std::memcpy(slot.destination, block, std::min<std::size_t>(bytes, slot.capacity));
        ++copied;
    }
    return copied;
}

void datmanDataLoad::complete(sysFileId id, const std::uint8_t* data, std::size_t size)
{
    int first = 0, last = 0;
    if (!datmanDataSlotRange(id, &first, &last))
        return;
    // Both ends are inclusive, hence the + 1: slots 4 to 10 make 7.
    datmanCopyBlocks(data, size, slots + first, last - first + 1);
    // The slots are cleared even when nothing was copied, so each reload has to register its
    // destinations again.
    for (int s = first; s <= last; ++s)
        slots[s] = datmanDataSlot{};
}
