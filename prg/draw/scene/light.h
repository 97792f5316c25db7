#pragma once
// Lighting for models: directional lights that model files carry and that
// blend between two key states, the ground light map that tells how lit a
// point of the stadium floor is, and the light manager's two switches on
// display scene 1.
//
// Where the ground light map comes from: it is made in code
// (lightDefaultMapSet), in the stored layout below, until a stadium's data
// carries its own; both are read through the same bounds-checked view.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/system/task/sysActor.h"
#include "zq/zqLight.h"
#include "zq/zqMath.h"

// ---- directional lights -----------------------------------------------------------

// The 60-byte light record (colours in hundredths, directions negated on
// reading); false for a record shorter than 60 bytes.
struct lightRecord {
    zqVec3 colourA[2];
    zqVec3 colourB[2];
    zqVec3 direction[2];
};
bool lightReadRecord(const std::uint8_t* data, std::size_t size, lightRecord* out);

class lightParallel {
public:
    // Makes and registers the enabled device light.
    explicit lightParallel(const lightRecord& record);
    virtual ~lightParallel();
    lightParallel(const lightParallel&) = delete;
    lightParallel& operator=(const lightParallel&) = delete;

    // The blend of the two key states; the direction goes to the device
    // light through the view matrix of the scene being drawn.
    void update(float blend);
    void enable() { device.enable(); }
    void disable() { device.disable(); }

    zqLight device;
    lightRecord record;
    bool registered = false;
};

// ---- the ground light map -------------------------------------------------------------

// Stored layout, little-endian, offsets from the start of the set block:
//   set:   u32 offset of the main map, then four side maps of
//          {u32 triangle table offset, u32 vertex table offset, u32
//          triangle count}; an offset of 0 is no map.
//   main:  {u32 cell table, u32 triangle table, u32 vertex table} (offsets
//          from the set block), 900 cells (30 x 30 of 20 m from -300) of
//          {s16 count, u16 0, f32 constant, u32 offset of s16 triangle
//          indices};
//   triangles: three s16 vertex indices; vertices: f32 u, v, value.
class lightMapSet {
public:
    lightMapSet() = default;
    lightMapSet(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // The light value 0..1 at ground point (x, z).
    float lightAt(float x, float z) const;

private:
    bool u32At(std::size_t offset, std::uint32_t* out) const;
    bool f32At(std::size_t offset, float* out) const;
    bool s16At(std::size_t offset, std::int16_t* out) const;
    bool vertexAt(std::uint32_t table, std::int32_t index, float out[3]) const;
    // The triangle's value at (x, z); false when it does not hold the point
    // or its data is damaged.
    bool triangleValue(std::uint32_t triTable, std::uint32_t vertTable, std::int32_t tri, float x, float z,
                       float* value) const;
    float mainMap(float x, float z) const;
    float sideMap(int which, float x, float z) const;

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

float lightLightAt(const lightMapSet& maps, float x, float z);
float lightShadeAt(const lightMapSet& maps, float x, float z);

// The map set made in code: every cell of the main map fully lit
// (constant 1), no side maps.
std::vector<std::uint8_t> lightDefaultMapSet();

// The value at P of the triangle A, B, C (ground positions u, v and their
// values): through Q on BC on the line from A through P, limited to 0..1.
float lightInterpolate(const float a[3], const float b[3], const float c[3], float x, float z);
// Points on an edge count as inside.
bool lightInTriangle(const float a[3], const float b[3], const float c[3], float x, float z);

// ---- the light manager ---------------------------------------------------------------

class lightManager : public sysActor {
public:
    lightManager();
    ~lightManager() override;
};
lightManager* lightManagerGet();

// Kept as the current value in any case; passed to scene 1 when it exists.
void lightSetSceneLightValue(float v);
// Sets scene 1's light-changed flag and stores v there.
void lightSetSceneFlag(float v);
float lightCurrentValue();
