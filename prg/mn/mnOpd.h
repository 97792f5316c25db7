#pragma once
// Menu layout data ("DPOK" files) and the menu texture registry.
//
// A layout file is checked whole when it is loaded: every offset, count,
// index and name must lie inside the file, every key of a node must carry
// the same parts with the same vertex counts, and the child entries must not
// form a cycle. A file that fails any check is refused. The accepted file is
// decoded field by field into the records below, which the layout nodes
// read; nothing is ever written into the file's own bytes.
//
// Layouts (`mnOpd`) and textures (`mnTexHandle`) are registered by name
// (at most 31 characters, a three-character extension cut off) with
// reference counts; their registries are locked, so the file threads may
// register while screens release on the main thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class gpuTex;

constexpr std::uint32_t kMnNone16 = 0xFFFF;
// The most nodes one node record may build with its children and grids: a
// layout beyond it would take the game's memory and time.
constexpr std::uint64_t kMnMaxTreeNodes = 65536;

struct mnPos {
    std::int16_t x, y, depth;
};
struct mnUv {
    std::int16_t u, v;
};

struct mnPartRec {
    std::uint8_t visible = 0;
    std::uint8_t colourMode = 0;
    std::uint8_t texture = 0;
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    std::int16_t x = 0, y = 0, depth = 0;
    std::uint16_t vertexCount = 0;
    std::vector<mnPos> shapes;
    std::vector<mnUv> uvs;
    std::vector<std::uint32_t> colours;  // R | G << 8 | B << 16 | A << 24 (colour mode 1)
};

struct mnTextRec {
    std::uint8_t visible = 0, font = 0, align = 0, style = 0, colour = 0, alpha = 0;
    float scale = 1.0f;
    std::uint32_t textId = 0;
    std::int16_t x = 0, y = 0, depth = 0, width = 0, height = 0;
};

struct mnSlotRec {
    std::uint16_t value = 0;
    std::uint8_t visible = 0, kind = 0, param = 0, alpha = 0, columns = 0, rows = 0;
    std::uint16_t copied = 0;
    std::int16_t x = 0, y = 0, depth = 0, width = 0, height = 0;
};

struct mnKeyRec {
    std::int16_t x = 0, y = 0, depth = 0;
    std::vector<mnPartRec> parts;
    std::vector<mnTextRec> texts;
    std::vector<mnSlotRec> slots;
};

struct mnKeyEntry {
    std::uint16_t key = 0;
    std::uint16_t frame = 0;
};

struct mnAnimRec {
    std::uint8_t id = 0, loop = 0, reverse = 0;
    std::uint16_t start = 0, end = 0;
};

struct mnChildEntry {
    std::uint16_t node = 0;
    std::uint16_t slot = 0;
};

struct mnNodeRec {
    std::uint16_t field0 = 0;
    std::uint8_t kind = 0, drawFlags = 0;
    // The animations an item plays when the cursor comes to it (0), when it
    // is decided (1) and when the cursor leaves it (2); 255 none.
    std::uint8_t moveAnims[3] = {255, 255, 255};
    std::vector<mnKeyEntry> keys;
    std::vector<mnAnimRec> anims;
    std::vector<mnChildEntry> children;
};

class mnTexHandle;

class mnOpd {
public:
    mnOpd() = default;
    mnOpd(const mnOpd&) = delete;
    mnOpd& operator=(const mnOpd&) = delete;

    char name[32] = {};
    std::atomic<std::int32_t> refCount{1};
    std::uint32_t version = 0;
    // Read through the version-0 form (no magic, 20-byte node records).
    bool version0 = false;
    std::vector<std::string> textureNames;
    std::vector<std::string> fontNames;
    std::vector<mnKeyRec> keys;
    std::vector<mnNodeRec> nodes;
    std::vector<std::uint8_t> animFlags;
    std::vector<mnTexHandle*> textures;
    std::vector<gpuTex*> overrides;
    std::vector<std::int32_t> fontSlots;
    std::uint32_t dataSize = 0;

    const mnKeyRec* key(std::uint32_t index) const { return index < keys.size() ? &keys[index] : nullptr; }
    const mnNodeRec* node(std::uint32_t index) const { return index < nodes.size() ? &nodes[index] : nullptr; }
    const mnKeyEntry* keyEntry(std::uint32_t nodeIndex, std::uint32_t k) const;
    const mnSlotRec* slot(std::uint32_t keyIndex, std::uint32_t s) const;
    const mnTextRec* text(std::uint32_t keyIndex, std::uint32_t t) const;
    const mnAnimRec* anim(std::uint32_t nodeIndex, std::uint32_t a) const;
    // The flag of an animation id (0 when the table has none).
    std::uint8_t animFlag(std::uint32_t id) const { return id < animFlags.size() ? animFlags[id] : 0; }

    void setTextureOverride(std::uint32_t index, gpuTex* texture);
    void setTextureHandle(std::uint32_t index, mnTexHandle* handle);
    // The override, else the resolved handle's texture, else none.
    gpuTex* texture(std::uint32_t index) const;
};

// Decodes and checks a layout file. False, with the reason, for a damaged
// one; `out` is then unspecified.
bool mnOpdParse(const std::uint8_t* data, std::size_t size, mnOpd* out, std::string* why);

// Copies `name` into a 32-byte buffer and cuts a three-character extension
// (the "." four places before the end). False for a null or empty name or
// one of 32 characters or more.
bool mnDataName(const char* name, char (&out)[32]);

// ---- the layout registry -----------------------------------------------------------------

void mnDataManagerCreate();
void mnDataManagerDestroy();
bool mnDataManagerExists();
mnOpd* mnDataLoad(const char* name, const std::uint8_t* data, std::size_t size);
mnOpd* mnDataFind(const char* name);
void mnDataRelease(mnOpd* entry);
std::size_t mnDataCount();

// ---- the texture registry ----------------------------------------------------------------

class mnTexHandle {
public:
    virtual ~mnTexHandle();
    char name[32] = {};
    std::atomic<std::int32_t> refCount{1};
    gpuTex* texture = nullptr;
    // The part of a text image that its text uses.
    std::uint16_t usedWidth = 0;
    std::uint16_t usedHeight = 0;
};

void mnTexManagerCreate();
void mnTexManagerDestroy();
bool mnTexManagerExists();
mnTexHandle* mnTexFind(const char* name);
mnTexHandle* mnTexFindById(std::uint16_t id);
// An image record of `size` bytes made a named texture (a count on an
// existing name).
mnTexHandle* mnTexAcquire(const std::uint8_t* data, std::size_t size, const char* name);
mnTexHandle* mnTexAcquireObject(gpuTex* texture);
// A new handle for `texture`, never one shared by its id: for an image
// that must be drawn as itself.
mnTexHandle* mnTexAcquireOwn(gpuTex* texture);
// At 0 the handle leaves the registry at once; its texture is given back
// by the main thread's next mnTexFlushUploads (or the registry's end).
void mnTexRelease(mnTexHandle* handle);
// Marks the texture for its upload; the upload itself is queued by the main
// thread (mnTexFlushUploads), because texture jobs belong to it.
void mnTexUpload(mnTexHandle* handle);
// Main thread: gives back released textures and queues the upload of every
// marked texture.
void mnTexFlushUploads();
std::size_t mnTexCount();

namespace mnTex {
// Binds the layout's texture names to the registry's handles (trying the
// name, then the name with ".tex"), clearing every override.
void resolve(mnOpd* entry);
}  // namespace mnTex
