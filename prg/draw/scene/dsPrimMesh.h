#pragma once
// Small routines of the display side: primitive meshes lit per vertex,
// quads cut into triangles, a few vector helpers, the transform of a
// stadium effect, and reference-counted holders of lists, sets and pairs.
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "zq/zqMath.h"
#include "zq/zqRefObject.h"

struct dsPrimVertex {
    zqVec3 position{};
    zqVec3 normal{};
    std::uint32_t colour = 0;  // 0xAARRGGBB
};

// A run of vertices sharing one base colour (channels 0..1).
struct dsPrimGroup {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    std::uint32_t count = 0;
};

// What a mesh hands its vertices to each frame.
class dsPrimDrawTarget {
public:
    virtual ~dsPrimDrawTarget() = default;
    virtual void setVertices(const void* data, std::uint32_t count, std::uint32_t stride) = 0;
    virtual void queue() = 0;
};

struct dsPrimMesh {
    std::uint32_t layout = 0, type = 0;
    const void* parameters = nullptr;
    const void* sources[2] = {nullptr, nullptr};
    std::uint32_t count = 0;
    std::vector<dsPrimGroup> groups;
    std::vector<dsPrimVertex> vertices;
    zqVec3 lightDirection{0.0f, 0.0f, 1.0f};
    // The six lighting values: ambient and diffuse per channel.
    float ambient[3] = {};
    float diffuse[3] = {};
    dsPrimDrawTarget* draw = nullptr;
};

// Lights every vertex of every group: w = -(normal . light), at least 0;
// channel = base x min(ambient + diffuse x w, 1) x 255, kept within 255;
// packed alpha 0xFF, red, green, blue. Answers the vertices lit (a group
// running past the vertices stops there).
std::uint32_t primLightVertices(dsPrimMesh* mesh);
// Lights, hands the vertices to the draw target and queues the draw.
std::uint32_t primMeshUpdate(dsPrimMesh* mesh);
void primMeshInit(dsPrimMesh* mesh, const void* parameters, const void* source0, const void* source1,
                  std::uint32_t count);
// n quads (a, b, c, d) of 16-bit indices into 6n indices (c, a, b, b, d, c).
void primQuadToTriangles(const std::uint16_t* quads, std::size_t n, std::uint16_t* out);

zqVec3 vec3Lerp(const zqVec3& a, const zqVec3& b, float t);
// v = v M (row vector, translation in the fourth row).
void vec3TransformPoint(zqVec3* v, const zqMatrix& m);
// The blue channel of a float colour (0..1) as 0..255.
std::uint8_t colourByteFromFloat(const zqVec4& colour);

struct dsEffectTransform {
    zqMatrix matrix{};
    zqVec3 scale{1.0f, 1.0f, 1.0f};
};
void effectTransform(dsEffectTransform* out, const zqVec3& angles, const zqVec3& position, const zqVec3& scale);

// Holders that own reference-counted objects: released with the holder.
// The pair takes over the references it is given; the list and the set add
// a reference of their own.
class dsRefPair : public zqRefObject {
public:
    dsRefPair(zqRefObject* a, zqRefObject* b) : first(a), second(b) {}
    ~dsRefPair() override;
    // Clears the pointers before reuse (the objects are not released).
    void reset();
    zqRefObject* first = nullptr;
    zqRefObject* second = nullptr;
};

class dsRefList : public zqRefObject {
public:
    ~dsRefList() override;
    void add(zqRefObject* o);
    void reset();
    std::vector<zqRefObject*> items;
};

class dsRefSet : public zqRefObject {
public:
    ~dsRefSet() override;
    // False when the object is held already.
    bool add(zqRefObject* o);
    void reset();
    std::set<zqRefObject*> items;
};
