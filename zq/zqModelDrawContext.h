#pragma once
// The per-mesh draw record of a model instance: what program selection,
// the technique callbacks and the standard constant routines read about the
// mesh being drawn. The immediate form carries the device's view and
// projection copies; the deferred form leaves them absent.
#include <atomic>
#include <cstdint>

#include "zq/zqModelProgram.h"

class zqModel;
class zqModelMesh;
class zqModelInstance;
struct zqMatrix;

struct zqModelDrawContext : zqShaderDrawContext {
    std::uint32_t flags = 0;  // bit 0: cached data valid
    zqModelInstance* instance = nullptr;
    zqModel* model = nullptr;
    zqModelMesh* mesh = nullptr;
    const zqMatrix* viewToWorld = nullptr;
    const zqMatrix* viewProjection = nullptr;
    const zqMatrix* bones = nullptr;
    // The morph weights of the mesh (four floats), or null.
    const float* morphWeights = nullptr;
    // The mesh's one-time preparation word (0 until prepared).
    std::atomic<std::uint32_t>* prepareWord = nullptr;
};
