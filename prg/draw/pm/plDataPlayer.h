#pragma once
// The appearance resource kinds that only match players wear: the face
// (head model and face texture, keyed by the face key), the name texture
// (keyed by the kit's text settings and the name) and the number textures
// (keyed by the kit's text settings and the number).
#include <cstdint>
#include <string>

#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plFace.h"
#include "prg/draw/pm/plNameNum.h"
#include "prg/draw/pm/plUniform.h"

// ---- face
class plDataFaceRes : public plDataResOf<plFaceKey> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return 0; }
    void build(std::uint8_t*, std::size_t) override {}
    void invalidateKey() override { plFaceKeyInvalidate(key); }
    zqModel* headModel = nullptr;
    gpuTex* faceTexture = nullptr;
};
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

class plDataNameRes : public plDataResOf<plNameKey> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return 0; }
    void build(std::uint8_t*, std::size_t) override {}
    void invalidateKey() override { key.text.push_back('\x01'); }
    gpuTex* texture = nullptr;
};
class plDataName : public plDataSlotOf<plNameKey, plDataNameRes> {
public:
    // The key the preparation step sets; computeKey makes it the active one.
    plNameKey pending;
    void computeKey() override { key = pending; }
    void acquire() override;
};

class plDataNumRes : public plDataResOf<plNumKey> {
public:
    static plDataCache& cacheList();
    std::uint32_t fileIndex() const override { return 0; }
    void build(std::uint8_t*, std::size_t) override {}
    void invalidateKey() override { key.regionChoice1 = 0xFF; }
    gpuTex* textures[3] = {nullptr, nullptr, nullptr};
};
class plDataNum : public plDataSlotOf<plNumKey, plDataNumRes> {
public:
    plNumKey pending;
    void computeKey() override { key = pending; }
    void acquire() override;
};

void plDataNamePreload(const plNameKey& key);
void plDataNameReleaseByKey(const plNameKey& key);
bool plDataNameIsLoadedByKey(const plNameKey& key);
void plDataNumPreload(const plNumKey& key);
void plDataNumReleaseByKey(const plNumKey& key);
bool plDataNumIsLoadedByKey(const plNumKey& key);
