#pragma once
// The model drawing code's side of the technique callbacks: the one-time
// preparation of a mesh's per-mesh parameter vectors and the vertex
// features a draw leaves out of the mesh's feature mask.
#include <cstdint>

struct zqModelDrawContext;

// Fills TexcoordColor (36), TexcoordExtra (37), MultiTextype (34) and
// TexMulCol (35) of the mesh's parameter block from its stage entries.
void zqModelDrawPrepareMesh(const zqModelDrawContext* context);
// The 16-bit set of vertex-feature bits the draw leaves out: 0xC000 for an
// instance without normal maps; for a morphing mesh of a model with
// per-instance weights, the bits of the copies that are not active.
std::uint32_t zqModelDrawFeatureDrop(const zqModelDrawContext* context);
// Installs both, with the chooser's reader of an instance's mesh facts.
void zqModelDrawInstallHooks();
