#pragma once
// Dynamic mesh buffers: a per-mesh model plug-in that gives a deformed mesh
// its own ring of dynamic vertex buffers, filled from a private copy of the
// mesh's first stream; the mesh's own index buffer stays in use.
#include <cstdint>
#include <vector>

#include "zq/zqModel.h"

class zqGpuIndexBuffer;
class zqGpuVertexBuffer;

// A stream source record of a dynamic mesh: where the data of its vertices
// (or indices) come from. The private copy goes with the record.
struct zqDynamicMeshSource {
    zqModelMesh* mesh = nullptr;
    std::uint32_t kind = 0;
    std::uint8_t ownCopy = 0;
    std::uint8_t* resource = nullptr;  // the vertex data in the caller's resource
    std::vector<std::uint8_t> copy;    // the private copy (a multiple of 4 bytes)
    std::uint8_t* current = nullptr;   // the copy, or the locked buffer memory
    std::uint32_t size = 0;
    std::uint32_t stream = 0;          // index of the stream record
};

class zqDynamicMesh : public zqModelPlugin {
public:
    zqDynamicMesh() { kind = 1; }
    ~zqDynamicMesh() override;

    // As a plug-in it sets itself up for the first mesh it is given.
    std::uint32_t itemCount() override;
    void item(std::uint32_t i) override;

    // Both rings move to their next buffer.
    void advance();
    // The current vertex buffer locked for writing (the source then points
    // at it), and released.
    void* lock();
    void unlock();
    zqGpuVertexBuffer* currentVertexBuffer() const;

    zqModelMesh* target = nullptr;
    std::vector<zqGpuIndexBuffer*> indexRing;
    std::uint32_t indexIndex = 0;
    std::uint32_t indexRingCount = 0;
    std::vector<zqGpuVertexBuffer*> vertexRing;
    std::uint32_t vertexIndex = 0;
    std::uint32_t vertexRingCount = 0;
    zqDynamicMeshSource vertexSource;
    zqDynamicMeshSource indexSource;
    bool locked = false;
};

// The plug-in's base set-up: fresh vertex and index source records (kind
// 3) for the mesh, any earlier pair gone, and the mesh stored.
void zqDynamicMeshSetUpSources(zqModelMesh* mesh, zqDynamicMesh* plugin);
// Sets the plug-in up for the mesh; false for a missing mesh or a plug-in
// already set up.
bool zqDynamicMeshCreate(zqModelMesh* mesh, zqDynamicMesh* plugin);
