#pragma once
// Menu primitives: free quads under any menu object. A primitive owns its
// units (one quad each, with per-corner positions, colours and texture
// coordinates, a scale, a rotation and a pivot) and one vertex buffer of 4
// vertices per unit: plain (20 bytes) for vertex kinds 0 and 2, textured
// (28 bytes) otherwise. Dirty bit 0x10 of a primitive: the unit list
// changed, the buffer is rebuilt at the next refresh.
#include <cstdint>
#include <vector>

#include "prg/mn/mnNode.h"

class gpuTex;
class mnTexHandle;
class mnPrim;
class zqGpuVertexBuffer;

struct mnRectF {
    float x, y, w, h;
};
struct mnRectS {
    std::int16_t x, y, w, h;
};

class mnPrimUnit {
public:
    explicit mnPrimUnit(mnPrim* owner);
    // Leaves its primitive (which then rebuilds its buffer).
    virtual ~mnPrimUnit();
    mnPrimUnit(const mnPrimUnit&) = delete;
    mnPrimUnit& operator=(const mnPrimUnit&) = delete;

    virtual void setColor(const std::uint8_t rgba[4]);
    virtual void setAlpha(std::uint8_t a);
    virtual void update();

    void setRect(const mnRectF& r);
    void setCornerPosition(std::uint32_t i, const float p[4]);
    void setCornerPositions(const float (&p)[4][4]);
    void setWidth(float w);
    void setHeight(float h);
    void setScale(float x, float y);
    void setRotation(const float r[3]);
    void setPivotCentre();
    void setCornerColor(std::uint32_t i, const std::uint8_t rgba[4]);
    void setCornerRgb(std::uint32_t i, const std::uint8_t rgb[3]);
    void setCornerAlpha(std::uint32_t i, std::uint8_t a);
    void setRgb(const std::uint8_t rgb[3]);
    void setColorIndex(std::uint32_t n);
    void setCornerUv(std::uint32_t i, float u, float v);
    void setUvs(const float uv[8]);
    void resetUv();
    void setUvRect(const mnRectS& r);
    void setTextureHandle(gpuTex* t);
    void setTextureObject(mnTexHandle* t);
    // The texture drawn: the handle's, else the object's, else none.
    gpuTex* texture() const;

    float position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t colour[4] = {255, 255, 255, 255};
    std::uint8_t dirty = 0xFF;
    std::uint8_t visible = 1;
    mnPrim* prim;
    mnVertex vertices[4] = {};
    mnTexHandle* textureObject = nullptr;
    gpuTex* textureHandle = nullptr;
    float corners[4][4] = {};
    std::uint8_t cornerColours[4][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
                                        {255, 255, 255, 255}};
    float uvs[4][2] = {};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float rotation[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t pivot = 0;
};

class mnPrim : public mnLayoutItem {
public:
    mnPrim(mnObject* parent, std::int32_t vertexKind, std::uint16_t id);
    ~mnPrim() override;

    void setColor(const std::uint8_t rgba[4]) override;
    void setAlpha(std::uint8_t a) override;
    void refresh() override;
    void update() override;
    void draw() override;
    virtual void init();

    bool textured() const { return vertexKind != 0 && vertexKind != 2; }
    void layoutUnitGrid(const mnPlacement& grid);
    void destroyUnits();
    void refreshPlacement();

    zqGpuVertexBuffer* vertexBuffer = nullptr;
    std::int32_t vertexKind;
    std::vector<mnPrimUnit*> units;
};

mnPrim* mnPrimCreate(mnObject* parent, std::int32_t vertexKind, std::uint16_t id);
mnPrimUnit* mnPrimUnitCreate(mnPrim* prim);

// Team emblem pictures (flags kind 7, logos kind 13): large or small
// emblems by the slot's width, with an optional shadow primitive.
class mnEmblemPrim : public mnPrim {
public:
    mnEmblemPrim(mnObject* parent, std::uint16_t id, const std::uint32_t (&sizes)[4]);
    ~mnEmblemPrim() override;
    void init() override;

    void setEmblem(std::uint32_t unit, std::uint32_t symbol);
    void setEmblems(std::uint32_t first);
    void setTeamEmblem(std::uint32_t unit, std::uint16_t team);
    void setTeamEmblems(std::uint16_t firstTeam);
    void setVisible(std::uint8_t v);

    const std::uint32_t* sizes;  // large width, large height, small width, small height
    mnPrim* shadow = nullptr;
    std::int32_t small = 0;
};

class mnFlag : public mnEmblemPrim {
public:
    static const std::uint32_t kSizes[4];
    mnFlag(mnObject* parent, std::uint16_t id) : mnEmblemPrim(parent, id, kSizes) {}
};

class mnLogo : public mnEmblemPrim {
public:
    static const std::uint32_t kSizes[4];
    mnLogo(mnObject* parent, std::uint16_t id) : mnEmblemPrim(parent, id, kSizes) {}
};

// A picture of the parent layout's own texture table (kind 16).
class mnAdvertise : public mnPrim {
public:
    mnAdvertise(mnObject* parent, std::uint16_t id) : mnPrim(parent, 1, id) {}
    ~mnAdvertise() override;
    void init() override;

    mnTexHandle* textureObject = nullptr;
    std::uint8_t state = 0;
};

mnFlag* mnFlagCreate(mnObject* parent, std::uint16_t id);
mnLogo* mnLogoCreate(mnObject* parent, std::uint16_t id);
mnAdvertise* mnAdvertiseCreate(mnObject* parent, std::uint16_t id);
