#pragma once
// The goal nets: each net is a cloth of points taken from the net model's
// vertices, with springs and distance constraints between neighbours and a
// triangle list the ball can hit. The match sends one impulse per ball
// contact through the goal-net command (0x2020006); the net queues it,
// applies it after its next step, swings and falls asleep again. Every frame
// the cloth positions are written back into the net model's vertices.
//
// Everything works in the net model's own space: metres, y up, the ground
// at y = 0. The default data authors each net where it stands (side 0
// behind x = +52.5, side 1 behind x = -52.5), so a net's space is the
// stadium's and the match's impulses need no mirroring.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "prg/draw/st/stRenderObj.h"

class zqModel;
class zqModelMesh;
class stCore;
class stPackView;

struct stGoalnetVec {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// One cloth point as the data gives it.
struct stGoalnetPointRecord {
    std::vector<std::int32_t> vertices;  // the mesh vertices showing it
    std::int32_t group = 0;              // 0 fixed (held by the frame), 1, 2, 3
    stGoalnetVec current;
    stGoalnetVec rest;
};

// The simulated state of a point.
struct stGoalnetClothPoint {
    stGoalnetPointRecord* record = nullptr;
    stGoalnetVec velocity;
    stGoalnetVec saved;  // the reset shape
    float gravity = 0.0f;
    float damping = 0.0f;
    bool fixed = false;
};

// A link between two points.
struct stGoalnetClothPointLink {
    std::int32_t a = 0, b = 0;
    float restLength = 0.0f;
    float stiffness = 0.0f;
    float measuredSquared = 0.0f;
};

// A list of links with its sleep mark.
struct stGoalnetLinkList {
    std::vector<stGoalnetClothPointLink> links;
    bool asleep = false;
    bool holds(std::int32_t a, std::int32_t b) const;
};

// The points with their motion history and sleep mark.
struct stGoalnetPointList {
    std::vector<stGoalnetClothPoint> points;
    std::deque<stGoalnetVec> history;
    bool asleep = false;
    bool snapshotTaken = false;
};

struct stGoalnetTriangle {
    std::int32_t p[3] = {0, 0, 0};
};

// The net's triangles in 18 buckets, each with a bounding box kept from
// the build.
struct stGoalnetClothPointTriList {
    static constexpr int kBuckets = 18;
    struct Bucket {
        std::vector<stGoalnetTriangle> triangles;
        float min[3] = {0.0f, 0.0f, 0.0f};
        float max[3] = {0.0f, 0.0f, 0.0f};
    };
    Bucket buckets[kBuckets];
    // The bucket of a triangle whose first point stands at (y, z).
    static int bucketFor(float y, float z);
};

class stGoalnetHandle;

// A ball's contact with a net, built by the match: the segment from the
// anchor to the ball, in the net's space. The net owns it once queued and
// ends it with release.
class stGoalnetImpulse {
public:
    stGoalnetImpulse(const float start[3], const float end[3], float radius, std::int32_t side);
    virtual ~stGoalnetImpulse() = default;
    virtual void release() { delete this; }
    // Pushes the cloth points of every triangle the segment crosses; true
    // when the ball touched the net. Points are read and written through
    // the net.
    virtual bool apply(stGoalnetHandle& net);

    // False for a segment or radius that is not finite: such an impulse
    // touches nothing.
    bool valid() const { return ok; }

    float start[3] = {0.0f, 0.0f, 0.0f};
    float end[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, 0.0f};
    float length = 0.0f;
    float radius = 0.0f;
    std::int32_t side = 0;

private:
    bool ok = false;
};

// The goal-net command: a side and a kind (0 impulse, 1 freeze, 2 wake,
// 3 reset). A kind-0 command carries an impulse; the net takes it, and a
// command whose impulse nobody took releases it when it ends.
class stGoalnetCommand {
public:
    stGoalnetCommand(std::int32_t side, std::int32_t kind, stGoalnetImpulse* impulse = nullptr)
        : side(side), kindValue(kind), impulse(impulse)
    {
    }
    virtual ~stGoalnetCommand();
    stGoalnetCommand(const stGoalnetCommand&) = delete;
    stGoalnetCommand& operator=(const stGoalnetCommand&) = delete;
    virtual std::int32_t kind() const { return kindValue; }
    stGoalnetImpulse* takeImpulse() const
    {
        stGoalnetImpulse* i = impulse;
        impulse = nullptr;
        return i;
    }

    std::int32_t side;

private:
    std::int32_t kindValue;
    mutable stGoalnetImpulse* impulse;
};

// The cloth of one goal.
class stGoalnetHandle {
public:
    static constexpr std::uint32_t kMostWaiting = 21;

    stGoalnetHandle() = default;
    ~stGoalnetHandle();
    stGoalnetHandle(const stGoalnetHandle&) = delete;
    stGoalnetHandle& operator=(const stGoalnetHandle&) = delete;

    // Reads a cloth block; false (with *error) for a block that does not fit,
    // an index outside 0..N-1, more than four neighbours, or a point that
    // stands in no group or in two. The handle is left empty then.
    bool readClothData(const std::uint8_t* block, std::size_t size, std::string* error = nullptr);
    // One triangle per three indices; a vertex no point lists becomes point 0.
    void trianglesFromMesh(std::uint32_t count, const std::uint16_t* indices);
    // Rest positions from the points' first vertices; false when a listed
    // vertex lies outside the mesh.
    bool restPositionsFromMesh(const zqModelMesh& mesh);
    // Rest positions given directly (tests, and meshes read elsewhere).
    void setRestPosition(std::uint32_t point, float x, float y, float z);
    void buildSimulation();
    void step();
    void applyQueuedImpulses();
    void enqueue(stGoalnetImpulse* impulse);
    void reset();
    // The command's effect by kind.
    void command(const stGoalnetCommand& c);

    std::uint32_t pointCount() const { return count; }
    std::size_t waiting() const;

    std::uint32_t count = 0;
    std::vector<stGoalnetPointRecord> records;
    std::vector<std::int32_t> neighbours;  // count rows of four, -1 empty
    std::vector<stGoalnetTriangle> triangleTable;
    bool hasQueue = false;
    stGoalnetClothPointTriList* buckets = nullptr;
    stGoalnetLinkList* links1 = nullptr;
    stGoalnetLinkList* links2 = nullptr;
    stGoalnetPointList* points = nullptr;
    float strength = 1.0f;

private:
    void releaseAll();
    mutable std::recursive_mutex queueLock;
    std::deque<stGoalnetImpulse*> queue;
};

// The mesh access object of a net model's first mesh: rewrites its vertices
// from the cloth.
class stGoalnetMesh {
public:
    stGoalnetMesh(zqModelMesh* mesh, stGoalnetHandle* cloth);
    virtual ~stGoalnetMesh() = default;
    virtual void rewrite();

    zqModelMesh* mesh;
    std::vector<std::uint8_t> saved;
    std::uint32_t stride = 0;
    std::uint32_t positionOffset = 0;
    bool dirty = false;
    stGoalnetHandle* cloth;
};

// The scene object of a net model: steps the cloth every frame and draws
// the net.
class stModelGoalnet : public stRenderObj {
public:
    stModelGoalnet() = default;
    ~stModelGoalnet() override;

    // Builds the mesh access object of the model's first mesh, reads its
    // triangles and rest positions into the cloth and builds the
    // simulation; false when the model has no usable mesh.
    bool setupNet(zqModel* model, stGoalnetHandle* cloth);
    void update() override;
    void draw() override;
    // Stores 0.5 x + 0.5.
    void setBrightness(float x) { brightness = 0.5f * x + 0.5f; }

    stGoalnetMesh* netMesh = nullptr;
    stGoalnetHandle* cloth = nullptr;
};

// The goal-net command record's effect on a cloth.
void stGoalnetCommandApply(stGoalnetHandle* cloth, const void* command);
