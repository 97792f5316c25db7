/*
 * Reads and patches single fields of loaded model data by byte offset. Null pointers and indexes
 * past the end give 0, null or false, so callers can probe without testing first.
 */
#include "prg/draw/pm/mdlLayerAccess.h"

#include <cstring>

#include "zq/zqModel.h"

namespace {
constexpr std::uint32_t kMaterialBytesAt = 48;
}  // namespace

std::uint32_t mdlModelWord18(const zqModel* model) { return model != nullptr ? model->headerWord(18 * 4) : 0; }

bool mdlMaterialRead16(const zqModel* model, std::uint32_t n, std::uint8_t out[16])
{
    const std::uint8_t* r = model != nullptr && out != nullptr ? model->materialRecord(n) : nullptr;
    // The 16 bytes end at byte 64 of the record, and that end must still lie inside the header,
    // not just the record's start.
    if (r == nullptr || r + kMaterialBytesAt + 16 > model->header + model->headerSize)
        return false;
    std::memcpy(out, r + kMaterialBytesAt, 16);
    return true;
}

bool mdlMaterialWrite16(zqModel* model, std::uint32_t n, const std::uint8_t in[16])
{
    const std::uint8_t* r = model != nullptr && in != nullptr ? model->materialRecord(n) : nullptr;
    if (r == nullptr || r + kMaterialBytesAt + 16 > model->header + model->headerSize)
        return false;
    // The record lies in the model's own header copy.
    std::memcpy(model->header + (r - model->header) + kMaterialBytesAt, in, 16);
    return true;
}

std::uint32_t mdlMeshWord(const zqModelMesh* mesh, std::uint32_t word)
{
    if (mesh == nullptr || mesh->record == nullptr || word >= kZqModelMeshSize / 4)
        return 0;
    // Built byte by byte, lowest first, so neither alignment nor the machine's byte order matters:
    // bytes 01 02 00 00 give 513.
    const std::uint8_t* b = mesh->record + 4 * word;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

const zqModelStream* mdlMeshStream(const zqModelMesh* mesh, std::uint32_t i)
{
    return mesh != nullptr && i < mesh->streams.size() ? &mesh->streams[i] : nullptr;
}

bool mdlMeshVertexPosition(const zqModelMesh* mesh, std::uint32_t n, zqVec4* out)
{
    if (mesh == nullptr || out == nullptr || !mesh->present[zqUsagePosition] || n >= mesh->vertexCount())
        return false;
    zqVec4 p = mesh->readElement(zqUsagePosition, n);
    // Whatever w the element was read with is replaced, so the result works as a point in matrix
    // products.
    p.w = 1.0f;
    *out = p;
    return true;
}
