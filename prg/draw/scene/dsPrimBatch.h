#pragma once
// Primitive batches: collectors of dynamic geometry for one kind of
// primitive, filled during a frame and drawn in one call with the render
// states stored in the batch (primBuffer); the screen-sprite and ring
// writers; and small drawing utilities beside them.
#include <cstdint>
#include <vector>

#include "prg/draw/scene/primBuffer.h"
#include "zq/zqMath.h"

class cameraView;
class zqGpuVertexFormat;

// Batch kinds.
enum dsBatchKind : std::uint32_t {
    kDsBatchLines = 0,
    kDsBatchLineStrip = 1,
    kDsBatchTriangles = 2,
    kDsBatchTriangleStrip = 3,
    kDsBatchTriangleFan = 4,
    kDsBatchFanTwoSided = 5,
    kDsBatchQuads = 6,
};

// Vertices for n primitives of a kind (quads: 4 each with an index buffer,
// 6 without); 0 for an unknown kind.
std::uint64_t dsBatchVertexCount(std::uint32_t kind, std::uint32_t n, bool indexed);

// The effect vertex format of a buffer format (0 p, 1 pc, 2 pt, 3 pct,
// 4 pnt); null until the effect formats exist.
const zqGpuVertexFormat* dsBatchVertexFormat(std::uint32_t format);

class dsPrimBatch : public primBuffer {
public:
    // capacity in primitives; an indexed batch keeps 16-bit indices, 32-bit
    // ones once it holds more vertices than 16 bits can name.
    dsPrimBatch(std::uint32_t format, std::uint32_t kind, std::uint32_t capacity, bool indexed = false);

    void reset();
    // Copies whole vertices at the cursor; false (nothing written) past the
    // capacity.
    bool append(const void* vertices, std::uint32_t count);
    // Four corners of a quad (kind 6): 4 vertices and 6 indices indexed,
    // else the two triangles (0, 1, 2) and (0, 2, 3).
    bool appendQuad(const void* corners);
    // Draws what was written (nothing when empty): stored states, identity
    // world, the colour for formats without vertex colour, the programs of
    // the format; twice with a second pass. Answers whether it drew.
    bool draw();
    // Primitives drawn (triangles for quads).
    std::uint32_t primitives() const;

    std::uint32_t kind;
    std::uint32_t capacity;
    bool indexed;
    std::uint32_t vertexCapacity;
    std::uint32_t vertices = 0;
    std::vector<std::uint32_t> indices;
    std::uint32_t colour = 0xFFFFFFFFu;
    // A second pass: told 2 before the first draw and 1 after it.
    void (*secondPass)(std::int32_t) = nullptr;
    bool secondPassRan = false;
    // The vertex and screen-sprite batches empty themselves after drawing.
    bool clearAfterDraw = false;
};

// Sprites given in view space, drawn as two triangles each on the screen.
class dsSpriteBatch : public dsPrimBatch {
public:
    dsSpriteBatch(std::uint32_t capacity, bool rotate);
    // The centre (view space, our views look down -z) through the view's
    // projection; nothing for a centre behind the eye. Corners from the
    // corner table times width / aspect and height, turned by angle.
    bool write(cameraView& view, const zqVec3& centre, float width, float height, float angle, std::uint32_t argb,
               const float uv[4][2]);
    bool draw();
    bool rotate;
    float aspect = 0.0f;
    static const float kCorners[4][2];
};

// Polygons of a shape kind around a centre (format 3: position, colour,
// texture coordinate), written as a triangle list.
class dsRingBatch : public dsPrimBatch {
public:
    // Query mode 2 also makes the two occlusion query slots.
    dsRingBatch(std::uint32_t shape, std::uint32_t capacity, bool rotate, std::uint32_t queryMode = 0);
    static std::uint32_t cornerCount(std::uint32_t shape);
    static std::uint32_t listCount(std::uint32_t shape);
    // Nothing when the centre, in view space (matrix), lies behind the eye.
    bool write(const zqMatrix& view, const zqVec3& centre, float sizeX, float sizeY, float angle, std::uint32_t argb,
               const float (*uv)[2]);
    std::uint32_t shape;
    bool rotate;
};

// ---- drawing utilities --------------------------------------------------------------

// Each channel of each 32-bit texel (bytes B, G, R, A) times the colour's
// matching byte / 255, rounded down.
void dsColourModulate(std::uint8_t* texels, std::uint32_t count, std::uint32_t argb);
// A 1-5-5-5 texel to bytes B, G, R, A (c x 255 / 31; alpha 0 or 255),
// then modulated; the lifted form raises every channel by
// (255 - the largest) / 5 first.
void dsConvert1555(const std::uint16_t* source, std::uint32_t count, std::uint8_t* target, std::uint32_t argb,
                   bool lifted);

// Four clipping planes of a view, and a box test against them.
struct dsVisibilityRecord {
    zqVec4 planes[4]{};
    zqMatrix view{};
    void take(cameraView& v);
    // The box of the two corners under the matrix: visible unless all its
    // corners lie outside one plane.
    bool boxVisible(const zqVec3& low, const zqVec3& high, const zqMatrix& m) const;
};

// Items appended whole: kind 0 lines (2 vertices an item), 1 triangles (3),
// 2 quads as two triangles (6).
class dsItemBatch : public dsPrimBatch {
public:
    dsItemBatch(std::uint32_t format, std::uint32_t itemKind, std::uint32_t capacity);
    static std::uint32_t verticesPerItem(std::uint32_t itemKind);
    bool appendItem(const void* vertices) { return append(vertices, perItem); }
    std::uint32_t perItem;
};

// Vertices of any kind appended through the typed copy; emptied by its draw.
class dsVertexBatch : public dsPrimBatch {
public:
    dsVertexBatch(std::uint32_t format, std::uint32_t kind, std::uint32_t vertexCapacity);
};

// A mesh of vertices and indices (16-bit, 32-bit past 65,535 vertices).
class dsMeshBatch : public dsPrimBatch {
public:
    dsMeshBatch(std::uint32_t format, std::uint32_t vertexCapacity, std::uint32_t indexCapacity);
    bool appendIndices(const std::uint32_t* list, std::uint32_t count);
    std::uint32_t indexCapacity;
};

// ---- animation holder ----------------------------------------------------------------

class anmModel;
class anmPlayer;
class anmMotion;

// A model with its animation player: created for a model (the player
// attached to its skeletons), plays a motion at a speed in steps of 1/60,
// can be set to a time, tells when the motion has finished, steps once a
// frame.
class dsAnimHolder {
public:
    explicit dsAnimHolder(anmModel* model);
    ~dsAnimHolder();
    dsAnimHolder(const dsAnimHolder&) = delete;
    dsAnimHolder& operator=(const dsAnimHolder&) = delete;
    void play(const anmMotion* motion, float speed);
    void setTime(float t);
    bool finished() const;
    void step();
    anmModel* model;
    anmPlayer* player;
    float speed = 1.0f;
};
