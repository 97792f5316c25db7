#pragma once
// The stadium picture carousel: a small record that owns no nodes. It
// writes the pictures of the ring positions around the current one into
// numbered texture slots of a layout entry, so that the parts of one node
// that use those slots show them, and it starts the node animations that
// slide the row by one picture.
#include <cstdint>

class mnNode;
class mnOpd;
class mnTexHandle;
class mnAnimSync;

// A synchroniser collects started animations instead of the node playing
// them at once (null: started directly).
class mnAnimSync {
public:
    virtual ~mnAnimSync() = default;
    virtual void add(mnNode* node, std::uint8_t anim) = 0;
    std::uint8_t started = 0;
};

constexpr std::int32_t kMnSpinListRing = 15;
constexpr std::int32_t kMnSpinListMaxCells = 16;

struct mnSpinList {
    mnNode* node = nullptr;
    mnOpd* layout = nullptr;
    mnAnimSync* sync = nullptr;
    const char* const* names = nullptr;
    const std::uint8_t* cellSlots = nullptr;
    const std::uint8_t* order = nullptr;
    std::uint8_t restAnim = 0, nextAnim = 0, prevAnim = 0;
    std::uint32_t package = 0;
    std::int32_t ringSize = kMnSpinListRing;
    std::int32_t current = 0;
    std::int32_t cellCount = 0;
    std::uint8_t pending = 255;
};

// The stadium thumbnails by picture number, the texture slot of each cell
// and the picture number of each ring position.
extern const char* const kMnSpinListNames[16];
extern const std::uint8_t kMnSpinListCellSlots[16];
extern const std::uint8_t kMnSpinListOrder[16];

// Fills the record (ring size 15, current 0) and refreshes it. `ids` are
// the rest, next and previous animation ids.
void carouselInit(const std::uint8_t ids[3], mnOpd* layout, mnSpinList* list, mnNode* node, std::uint32_t package);
void carouselSet(mnSpinList* list, std::int32_t position);
void carouselNext(mnSpinList* list);
void carouselPrevious(mnSpinList* list);
// True while the pending slide still plays on the node tree; the first
// call after it stopped clears it.
bool carouselBusy(mnSpinList* list);
// The ring position shown by cell i (cells centred on the current one).
std::int32_t carouselCellPosition(const mnSpinList* list, std::int32_t cell);
// Writes the cells' pictures into the layout's slots.
void mnSpinListUpdate(mnSpinList* list);
inline void mnSpinListNext(mnSpinList* list) { carouselNext(list); }
inline void mnSpinListPrev(mnSpinList* list) { carouselPrevious(list); }

// The texture of a package by name (the name, then the name with ".tex"),
// else the registry's texture of that name; null when none.
mnTexHandle* mnSpinListTexture(std::uint32_t package, const char* name);
