/*
 * Shows a ring of pictures in a row of texture slots and slides that row by one picture.
 * carouselInit and carouselSet change the record and then refresh it through mnSpinListUpdate,
 * which goes from cell to ring position, picture number, texture name and texture. carouselNext
 * and carouselPrevious refresh first, start the slide and move current last; carouselBusy then
 * tells whether that slide still plays.
 */
#include "prg/mn/mnSpinList.h"

#include <cstring>
#include <string>

#include "prg/mn/mnLoader.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"

const char* const kMnSpinListNames[16] = {"sta_x01", "sta_x01", "sta_x02", "sta_x04", "sta_x06", "sta_x08",
                                          "sta_x09", "sta_x10", "sta_x11", "sta_x13", "sta_x15", "sta_x19",
                                          "sta_x30", "sta_x31", "sta_x32", "sta_x33"};
// Up to ten cells have a slot each. Cells 10 and 11 share slot 0 with cell 9, and cells 12 to 15
// share slots 4 to 7 with cells 3 to 6; there the later cell's picture stays.
const std::uint8_t kMnSpinListCellSlots[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 4, 5, 6, 7};
const std::uint8_t kMnSpinListOrder[16] = {8, 13, 14, 15, 6, 5, 7, 12, 10, 3, 2, 11, 9, 1, 4, 0};

namespace {

bool sameName(const mnTexHandle* h, const char* name)
{
    if (h == nullptr)
        return false;
    if (std::strncmp(h->name, name, sizeof h->name) == 0)
        return true;
    const std::string withExt = std::string(name) + ".tex";
    return std::strncmp(h->name, withExt.c_str(), sizeof h->name) == 0;
}

void play(mnSpinList* list, std::uint8_t anim)
{
    list->pending = anim;
    if (list->node == nullptr)
        return;
    if (list->sync != nullptr) {
        list->sync->started = 1;
        list->sync->add(list->node, anim);
        return;
    }
    list->node->setAnimeTree(anim, true);
}

}  // namespace

mnTexHandle* mnSpinListTexture(std::uint32_t package, const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The cast gives null for a package that was not found or is of another kind, so both cases go
    // on to the registry below.
    if (mnLoader* l = mnPackLoader())
        if (auto* p = dynamic_cast<mnTexturePackage*>(l->find(package)))
            for (mnTexHandle* h : p->textures)
                if (sameName(h, name))
                    return h;
    if (!mnTexManagerExists())
        return nullptr;
    if (mnTexHandle* h = mnTexFind(name))
        return h;
    return mnTexFind((std::string(name) + ".tex").c_str());
}

std::int32_t carouselCellPosition(const mnSpinList* list, std::int32_t cell)
{
    const std::int32_t ring = list->ringSize > 0 ? list->ringSize : 1;
    // With nine cells, a ring of 15 and current 0, first is -4 and becomes 11: cell 0 gets
    // position 11, cell 4 position 0 and cell 8 position 4 (19 % 15). An even count has its extra
    // cell after the centre.
    std::int32_t first = list->current - (list->cellCount - 1) / 2;
    if (first < 0)
        first += ring;
    std::int32_t p = (first + cell) % ring;
    if (p < 0)
        p += ring;
    return p;
}

void mnSpinListUpdate(mnSpinList* list)
{
    if (list == nullptr)
        return;
    if (list->node != nullptr)
        list->node->stopAnimeAtEndTree(list->restAnim);
    if (list->layout == nullptr || list->names == nullptr || list->order == nullptr || list->cellSlots == nullptr)
        return;
    const std::int32_t cells = list->cellCount < kMnSpinListMaxCells ? list->cellCount : kMnSpinListMaxCells;
    for (std::int32_t i = 0; i < cells; ++i) {
        const std::int32_t position = carouselCellPosition(list, i);
        if (position < 0 || position >= kMnSpinListMaxCells)
            continue;
        const std::uint8_t picture = list->order[position];
        if (picture >= 16)
            continue;
        const std::uint8_t slot = list->cellSlots[i];
        // A slot the layout does not have is left alone.
        if (slot >= list->layout->textures.size())
            continue;
        // Binding the picture also clears the slot's override.
        list->layout->setTextureHandle(slot, mnSpinListTexture(list->package, list->names[picture]));
    }
}

void carouselInit(const std::uint8_t ids[3], mnOpd* layout, mnSpinList* list, mnNode* node, std::uint32_t package)
{
    if (list == nullptr)
        return;
    list->node = node;
    list->layout = layout;
    list->names = kMnSpinListNames;
    list->cellSlots = kMnSpinListCellSlots;
    list->order = kMnSpinListOrder;
    list->restAnim = ids[0];
    list->nextAnim = ids[1];
    list->prevAnim = ids[2];
    list->package = package;
    list->ringSize = kMnSpinListRing;
    list->current = 0;
    // cellCount is not set here: while it is 0, this refresh writes no pictures.
    mnSpinListUpdate(list);
}

void carouselSet(mnSpinList* list, std::int32_t position)
{
    if (list == nullptr)
        return;
    list->current = position;
    mnSpinListUpdate(list);
}

void carouselNext(mnSpinList* list)
{
    if (list == nullptr)
        return;
    // Writes the row around the old position. The last step moves current without writing, so the
    // slots get the new row only at the next update.
    mnSpinListUpdate(list);
    play(list, list->nextAnim);
    list->current = (list->current + 1) % list->ringSize;
}

void carouselPrevious(mnSpinList* list)
{
    if (list == nullptr)
        return;
    mnSpinListUpdate(list);
    play(list, list->prevAnim);
    // Adding ringSize first keeps the remainder from going negative: in a ring of 15, position 0
    // becomes 14.
    list->current = (list->current + list->ringSize - 1) % list->ringSize;
}

bool carouselBusy(mnSpinList* list)
{
    // 255 marks that no slide is pending, so it cannot serve as the id of a slide.
    if (list == nullptr || list->pending == 255)
        return false;
    if (list->node != nullptr && list->node->isAnimeTree(list->pending))
        return true;
    list->pending = 255;
    return false;
}
