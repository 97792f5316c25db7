#pragma once
// Raw accessors of the model layer that the animation code reaches through
// the model classes: a word of the model data, 16 bytes of a material
// record, a word of a mesh record, a mesh's vertex stream and the position
// of one of its vertices. Every index is checked against its table.
#include <cstdint>

#include "zq/zqMath.h"

class zqModel;
class zqModelMesh;
struct zqModelStream;

// The model data's 32-bit word 18 (0 without it).
std::uint32_t mdlModelWord18(const zqModel* model);
// 16 bytes at offset 48 of material record n; false (nothing read or
// written) without that record.
bool mdlMaterialRead16(const zqModel* model, std::uint32_t n, std::uint8_t out[16]);
bool mdlMaterialWrite16(zqModel* model, std::uint32_t n, const std::uint8_t in[16]);
// The 32-bit word at byte 4 x word of the mesh's record (0 past it).
std::uint32_t mdlMeshWord(const zqModelMesh* mesh, std::uint32_t word);
// Vertex stream i of the mesh (null past its streams).
const zqModelStream* mdlMeshStream(const zqModelMesh* mesh, std::uint32_t i);
// The position of vertex n by the mesh's declaration, w = 1; false (out
// untouched) when the mesh carries no positions or has no such vertex.
bool mdlMeshVertexPosition(const zqModelMesh* mesh, std::uint32_t n, zqVec4* out);
