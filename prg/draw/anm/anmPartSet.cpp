/*
 * Reads a part set into a list of items, searches that list and frees it. Items point into the
 * caller's bytes, so those must outlive the list; the decoded key frames and motions belong to the
 * list.
 */
#include "prg/draw/anm/anmPartSet.h"

#include <cstring>

#include "prg/draw/anm/anmMotion.h"
#include "zq/zqAnimData.h"

namespace {

std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace

void anmPartSetRead(const std::uint8_t* set, std::size_t avail, std::vector<anmPartItem>* out)
{
    if (!set || !out || avail < 4)
        return;
    // Each item needs 8 bytes of offset and name: with avail 20, at most (20 - 4) / 8 = 2 items
    // pass.
    const std::uint32_t items = get32(set);
    // The item offsets and names must lie inside the bytes.
    if (items > (avail - 4) / 8)
        return;
    for (std::uint32_t k = 0; k < items; ++k) {
        anmPartItem item;
        std::memcpy(item.name, set + 4 + 4 * std::size_t(items) + 4 * k, 4);
        item.name[3] = 0;
        const std::uint32_t off = get32(set + 4 + 4 * k);
        // An item whose offset lies outside is still appended, with a name but null data.
        if (off < avail) {
            item.data = set + off;
            item.size = avail - off;
            if (item.size >= 4 && get32(item.data) == zqAnimTagRoot) {
                item.keyFrames = zqAnimDataCreate(item.data, item.size);
                if (item.keyFrames)
                    item.motion = anmMotion::createForKeyFrames(item.keyFrames);
            }
        }
        out->push_back(item);
    }
}

void anmPartSetFree(std::vector<anmPartItem>* items)
{
    if (!items)
        return;
    for (anmPartItem& i : *items) {
        // The motion goes before the key frames it was made over.
        delete i.motion;
        zqAnimDataDestroy(i.keyFrames);
    }
    items->clear();
}

const anmPartItem* anmPartSetFind(const std::vector<anmPartItem>& items, const char* name)
{
    if (!name)
        return nullptr;
    char key[4] = {0, 0, 0, 0};
    for (int i = 0; i < 3 && name[i]; ++i)
        key[i] = name[i];
    // Searching backwards lets a later item win over an earlier one of the same name.
    for (std::size_t k = items.size(); k-- > 0;)
        if (std::memcmp(items[k].name, key, 4) == 0)
            return &items[k];
    return nullptr;
}
