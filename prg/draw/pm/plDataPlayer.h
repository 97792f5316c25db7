#pragma once
// The appearance resource kinds that only match players wear: the face
// (head model and face texture, keyed by the face key), the name texture
// (keyed by the kit's text settings and the name) and the number textures
// (keyed by the kit's text settings and the number).
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plFace.h"
#include "prg/draw/pm/plNameNum.h"
#include "prg/draw/pm/plUniform.h"

// ---- face
// Kinds 0 and 3 read the part files, kind 1 one ready-made face file; the
// reads are built in the order they were started, once all have finished,
// so that the layers always lie in the same order.
class plDataFaceRes : public plDataResOf<plFaceKey> {
public:
    static plDataCache& cacheList();
    ~plDataFaceRes() override;
    std::uint32_t fileIndex() const override { return 0; }
    void start(plDataSlot* slot) override;
    bool poll() override;
    bool isComplete() override;
    void unregister() override;
    void build(std::uint8_t*, std::size_t) override {}
    void invalidateKey() override { plFaceKeyInvalidate(key); }

    // One part read and its part flags.
    struct PartRead {
        plFaceRequest part;
        plDataRequest request;
    };
    std::vector<PartRead*> partReads;

    // The steps, open to tests.
    void partStep(std::uint32_t flags, std::uint8_t* data, std::size_t size);
    // Builds the head model from a private copy of the model data, its
    // vertices and bones moved by the shape through the deformation table
    // (also a private copy). Earlier head models stay alive until the
    // resource goes, since a drawn model may still refer to them.
    void deformHead(const std::uint8_t* model, std::size_t modelSize, const std::uint8_t* table,
                    std::size_t tableSize, const std::int32_t* shape);
    void drawOverlay();
    void finishFace();
    // The edited face (kind 2) from a face-edit image (a zero image when
    // null): its 43 shape values deform the shared head of the manager's
    // blocks 6 and 7; its picture lies over the manager's skin texture 14
    // on the face texture filled from texture 15, with texture 13 beside
    // it; the image's colour adjustment tints textures 14 and 15 (each of
    // R, G, B times 1 + its value, clamped; alpha kept; zero values change
    // nothing). Ends with the overlay and the upload, like the last part.
    void composeEditedFace(const struct faceEditImage* image);

    zqModel* headModel = nullptr;
    gpuTex* faceTexture = nullptr;
    // The second field of entry 0 of a ready-made face file.
    std::uint32_t packValue = 0;
    // The deformation points of the last deformation.
    std::vector<plFacePoint> points;
    // The model data the head models read in place.
    std::list<std::vector<std::uint8_t>> headBlocks;
    std::vector<std::uint16_t> drawIds;
};
// The game menus' face-edit store: the image of a used slot, null for an
// unused or unknown one.
const struct faceEditImage* faceEditStoreImage(std::int32_t slot);

class plDataFace : public plDataSlot {
public:
    void computeKey() override;
    bool matches(plDataRes* r) override { return plFaceKeyMatches(static_cast<plDataFaceRes*>(r)->key, key); }
    void acquire() override;
    plDataCache& kindCache() override { return plDataFaceRes::cacheList(); }
    plDataRes* createResource() override;
    plDataFaceRes* res() const { return static_cast<plDataFaceRes*>(bound); }
    plFaceKey key;
};
void plDataFacePreload(const plData& record);
void plDataFaceReleaseByKey(const plData& record);
bool plDataFaceIsLoadedByKey(const plData& record);
// Re-deforms the bound resource's head model with another appearance's
// shape (the texture stays).
void plDataFaceReload(plDataFace* slot, const plData& record);

// ---- name and number
// The text settings of a kit.
plTextStyle plTextStyleOf(const plUniRecord& record);

struct plNameKey {
    plTextStyle style;
    std::uint8_t layout = 0;
    std::uint8_t shown = 0;
    std::int32_t spacing = 0;
    std::string text;
    bool operator==(const plNameKey&) const = default;
};
// The name as a plStr may hold it (cut after 99 characters).
plNameKey plNameKeyOf(const plUniRecord& record, const char* name, std::int32_t value);

struct plNumKey {
    plTextStyle style;
    std::uint8_t regionChoice1 = 0;
    std::uint8_t number = 0;
    bool operator==(const plNumKey&) const = default;
};
plNumKey plNumKeyOf(const plUniRecord& record, std::uint8_t number);

// ---- the texts drawn into the name and number textures
struct plStrJob;

// A texture the text is drawn into, with its done flag and the job that
// draws it.
struct plStrTarget {
    gpuTex* texture = nullptr;
    std::uint8_t done = 0;
    plStrJob* job = nullptr;
};
// Releases the texture (a job still drawing into it is told to stop).
void plStrTargetRelease(plStrTarget& target);
// A new target of the size: a 32-bit texture with its draw id.
void plStrTargetMake(plStrTarget& target, std::uint32_t width, std::uint32_t height);
// Done, and the texture uploaded.
bool plStrTargetReady(const plStrTarget& target);

// The 3D string: text, font image, the palette it is coloured with, the
// layout mode and the letter spacing.
struct plStr {
    std::string text;
    const gpuTex* font = nullptr;
    std::array<std::uint8_t, 1024> palette{};
    std::int32_t mode = 0;
    std::int32_t spacing = 0;
};
// Draws the text into a 32-bit picture of width x height (bytes in the
// palette's order), glyph by glyph over what is there; nothing for an
// empty text or a font without pixels.
void plStrDraw(const plStr& str, std::uint8_t* pixels, std::uint32_t width, std::uint32_t height);

// The render job of one text: 0 waits for a render slot, 1 colours the
// font, 2 draws, 3 copies and finishes; 4 and 5 are done.
struct plStrJob {
    std::int32_t step = 0;
    std::int32_t slot = -1;
    plStr* str = nullptr;
    plStrTarget* target = nullptr;
};
// Starts a job for the text and the target.
void plStrJobStart(plStr* str, plStrTarget* target);
// One step of every job (the main thread's update); finished jobs go.
void plStrJobPump();
std::size_t plStrJobCount();

// ---- fonts
class plDataNameFontRes : public plDataResOf<std::uint32_t> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return key; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key = 0xFFFFFFFFu; }
    gpuTex* font = nullptr;
};
class plDataNumFontRes : public plDataResOf<plNumberFontKey> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return key.file; }
    void build(std::uint8_t* data, std::size_t size) override;
    void invalidateKey() override { key.file = 0xFFFFFFFFu; }
    gpuTex* fonts[3] = {nullptr, nullptr, nullptr};
};

// The builders: slots of the font kinds that draw the texts once their
// font is there.
class plNameBuilder : public plDataSlotOf<std::uint32_t, plDataNameFontRes> {
public:
    ~plNameBuilder() override;
    void computeKey() override;
    void onReady() override;
    bool isLoaded() override;
    const plNameKey* source = nullptr;
    plStrTarget target;
};
class plNumBuilder : public plDataSlotOf<plNumberFontKey, plDataNumFontRes> {
public:
    ~plNumBuilder() override;
    void computeKey() override;
    void onReady() override;
    bool isLoaded() override;
    const plNumKey* source = nullptr;
    plStrTarget targets[3];
};

class plDataNameRes : public plDataResOf<plNameKey> {
public:
    static plDataCache& cacheList();
    ~plDataNameRes() override;
    std::uint32_t fileIndex() const override { return 0; }
    void start(plDataSlot* slot) override;
    void build(std::uint8_t*, std::size_t) override {}
    void unregister() override;
    void invalidateKey() override { key.text.push_back('\x01'); }
    gpuTex* texture() const { return builder.target.texture; }
    plNameBuilder builder;
};
class plDataName : public plDataSlotOf<plNameKey, plDataNameRes> {
public:
    // The key the preparation step sets; computeKey makes it the active one.
    plNameKey pending;
    void computeKey() override { key = pending; }
    bool isLoaded() override;
};

class plDataNumRes : public plDataResOf<plNumKey> {
public:
    static plDataCache& cacheList();
    ~plDataNumRes() override;
    std::uint32_t fileIndex() const override { return 0; }
    void start(plDataSlot* slot) override;
    void build(std::uint8_t*, std::size_t) override {}
    void unregister() override;
    void invalidateKey() override { key.regionChoice1 = 0xFF; }
    gpuTex* texture(std::uint32_t i) const { return i < 3 ? builder.targets[i].texture : nullptr; }
    plNumBuilder builder;
};
class plDataNum : public plDataSlotOf<plNumKey, plDataNumRes> {
public:
    plNumKey pending;
    void computeKey() override { key = pending; }
    bool isLoaded() override;
};
using plDataNameOps = plDataKindOps<plDataName>;
using plDataNumOps = plDataKindOps<plDataNum>;

void plDataNamePreload(const plNameKey& key);
void plDataNameReleaseByKey(const plNameKey& key);
bool plDataNameIsLoadedByKey(const plNameKey& key);
void plDataNumPreload(const plNumKey& key);
void plDataNumReleaseByKey(const plNumKey& key);
bool plDataNumIsLoadedByKey(const plNumKey& key);
