#pragma once
// The menu object family: mnObject (colour, alpha, dirty bits, placement in
// the tree), mnLayoutItem (placed by a slot of its parent's key frame),
// mnAnime (plays the key frames of one node record: time, animations,
// vertices) and mnNode (also builds the widgets, texts and child nodes its
// record names). Every object is owned by its parent's children list, or
// sits in the menu root's list when it has no parent.
//
// Dirty bits: 0 positions, 1 colours and alpha, 2 texture coordinates,
// 3 placement to be re-read, 5 key frame changed, 6 text layout.
// Animation flags: 0 playing, 1 reverse, 2 loop, 3 restart pending, 4 locked.
#include <cstdint>
#include <vector>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnVertex.h"

class gpuTex;
class zqGpuVertexBuffer;

struct mnPlacement {
    float x = 0.0f, y = 0.0f, depth = 0.0f, zero = 0.0f, width = 0.0f, height = 0.0f;
    std::uint8_t visible = 0, kind = 0, param = 0, alpha = 255, columns = 0, rows = 0;
    std::uint16_t copied = 0;
};

class mnObject {
public:
    mnObject(mnObject* parent, std::uint16_t id);
    // Takes itself out of its parent's children, or out of the root list.
    virtual ~mnObject();
    mnObject(const mnObject&) = delete;
    mnObject& operator=(const mnObject&) = delete;

    virtual void setColor(const std::uint8_t rgba[4]);
    virtual void setAlpha(std::uint8_t a);
    virtual void refresh() = 0;
    virtual void update() = 0;
    virtual void draw() = 0;
    virtual void setScreenAndLayer(std::int32_t n);
    virtual void setScreen(std::int32_t n);
    virtual void setLayer(std::int32_t n);
    // A slot of the current key frame as a placement (false: none).
    virtual bool lerpKey(std::uint32_t slot, mnPlacement* out) const;
    // A child going away.
    virtual void detachChild(mnObject*) {}

    void setOffset(float x, float y, float depth, float w);
    void setDepthOffset(float depth);

    float position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t colour[4] = {255, 255, 255, 255};
    std::uint8_t dirty = 0xFF;
    std::uint8_t visible = 1;
    mnObject* parent;
    std::int32_t screenIndex = 1;
    std::int32_t renderLayer = 1;
    float effectiveAlpha = 1.0f;
    float ownAlpha = 1.0f;
    std::uint8_t drawn = 0;
    std::uint16_t id;
    std::uint8_t inherit = 7;
    std::uint8_t sizeFlags = 3;
    // Reset to 255 every frame by the menu root.
    std::uint8_t frameMark = 255;
};

class mnLayoutItem : public mnObject {
public:
    using mnObject::mnObject;
    void setScreenAndLayer(std::int32_t n) override;
    void setScreen(std::int32_t n) override;
    void setLayer(std::int32_t n) override;

    mnPlacement placement;
};

class mnAnime : public mnLayoutItem {
public:
    static constexpr std::uint8_t kPlaying = 1, kReverse = 2, kLoop = 4, kRestart = 8, kLocked = 16;

    mnAnime(mnObject* parent, std::uint16_t id);
    ~mnAnime() override;

    void refresh() override;
    void update() override;
    void draw() override;
    void setScreenAndLayer(std::int32_t n) override;
    void setScreen(std::int32_t n) override;
    void setLayer(std::int32_t n) override;
    bool lerpKey(std::uint32_t slot, mnPlacement* out) const override;
    void detachChild(mnObject* child) override;
    virtual void setSpeed(float s);
    virtual void stepForward();
    virtual void stepBack();
    virtual void refreshPlacement();
    virtual void applyKey();
    virtual void initFromLayout(const mnOpd* entry, std::uint32_t nodeIndex);
    virtual void setKey(std::uint32_t k);

    void setAnime(std::uint32_t animId, bool restart);
    void setFrame(float t);
    void stopAnimeAtEnd(std::uint32_t animId);
    void stopAnimeAtStart(std::uint32_t animId);
    bool getAnimeFlag(std::uint32_t animId) const;
    void setColorIndex(std::uint32_t index);
    void setColorScale(float r, float g, float b);
    void setScale(float x, float y);
    void setId(std::uint16_t newId);
    void setTextureOverride(gpuTex* texture) { textureOverride = texture; }
    // The key entry whose span holds the time, or 0xFFFF.
    std::uint32_t findKey(float t) const;
    bool playing() const { return (animFlags & kPlaying) != 0; }
    // The per-frame advance of a playing animation.
    void advance();
    // Texture coordinates and colours of the dirty aspects.
    void applyUv();
    void applyColours();

    const mnKeyEntry* currentEntry = nullptr;
    const mnKeyEntry* nextEntry = nullptr;
    const mnKeyRec* nextKey = nullptr;
    zqGpuVertexBuffer* vertexBuffer = nullptr;
    gpuTex* textureOverride = nullptr;
    float blend = 0.0f;
    float time = 0.0f;
    float speed = 1.0f;
    float colourScale[3] = {1.0f, 1.0f, 1.0f};
    std::uint16_t currentKeyIndex = 0xFFFF;
    std::uint16_t startFrame = 0xFFFF;
    std::uint16_t endFrame = 0xFFFF;
    std::uint8_t currentAnim = 0xFF;
    std::uint8_t animFlags = 0;
    std::vector<mnObject*> children;
    const mnOpd* layout = nullptr;
    const mnNodeRec* nodeRec = nullptr;
    const mnKeyRec* currentKey = nullptr;
    std::vector<mnVertex> vertices;
    std::uint16_t nodeIndex = 0;
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float rotation[3] = {0.0f, 0.0f, 0.0f};

protected:
    void recomputeBlend();
    // The key record of key list entry k of the node.
    const mnKeyRec* keyOf(const mnKeyEntry* e) const;
};

class mnNode : public mnAnime {
public:
    mnNode(mnObject* parent, std::uint16_t id) : mnAnime(parent, id) {}
    ~mnNode() override;

    void setSpeed(float s) override;
    void initFromLayout(const mnOpd* entry, std::uint32_t nodeIndex) override;
    void detachChild(mnObject* child) override;
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void createChild(const mnChildEntry& entry);

    void setAnimeTree(std::uint32_t animId, bool restart);
    bool isAnimeTree(std::uint32_t animId) const;
    bool isPlayingTree() const;
    void stopAnimeAtEndTree(std::uint32_t animId);
    void stopAnimeAtStartTree(std::uint32_t animId);
    void lockAnimeTree();
    void unlockAnimeTree();
    mnNode* findByIndex(std::uint32_t index);
    void setDisabled(std::int32_t flag);
    // The local depth: a new value marks the position dirty.
    void setDepth(float z);

    std::vector<mnNode*> childNodes;
    // Widgets by slot kind: 8, 7, 9, text nodes, 6, 10, 11, 1, 12, 13, 14,
    // 15, 16.
    std::vector<mnObject*> widgets[13];
    mnObject* scrollBars[2] = {nullptr, nullptr};
    mnObject* scissorBegin = nullptr;
    mnObject* scissorEnd = nullptr;
    mnObject* cursor = nullptr;
    std::int32_t disabled = 0;
};

// Index of the typed widget array of a slot kind (the text nodes are 3);
// -1 for kinds kept elsewhere or not at all.
std::int32_t mnWidgetArrayOf(std::uint32_t kind);

mnNode* mnNodeCreate(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id);
mnNode* mnNodeCreateNoId(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex);
// The attach rule of every object made under a parent: the parent's
// children and render layer, or the menu root's list.
void mnObjectAttach(mnObject* object, mnObject* parent);

// Widgets and text nodes of the later menu parts, made for slot kinds 1 to
// 16 and for text records (null until those parts exist).
mnObject* mnSlotWidgetCreate(mnNode* owner, const mnSlotRec& slot, std::uint32_t slotIndex);
mnObject* mnTextNodeCreate(mnNode* owner, std::uint32_t textIndex);
// Entry `index` of the global colour table (R, G, B, A), or null.
const std::uint8_t* mnColourTableEntry(std::uint32_t index);
