#pragma once
// Writer of model resources ("ZQMDL", versions 1 and 2), the container the
// engine's model loader reads (zq/zqModel.h). Everything is given in the
// version-2 form (usage codes 16..35). A version-1 file is the version-2
// layout with 20-byte stream records (every position behind them moved
// back, every offset following its target) and usage codes 0..19, so that
// the loader's conversion gives back the version-2 bytes.
//
// Layout written: the 160-byte header, the bone table, the mesh table, the
// meshes' bone lists, the stream table, the element lists, the morph lists,
// the index blocks, the first visibility table (4 bytes an entry), the
// shading records, the material records, the group records (48 bytes: the
// two corners at 16 and 32), the texture name table, the texture key table
// and the trailing data; then, from the header part size on, every stream's
// vertex arrays (16-byte aligned) and every mesh's indices.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

struct ModelElement {
    std::uint8_t stream = 0;
    std::uint8_t offset = 0;
    std::uint8_t type = 0;
    std::uint8_t usage = 16;  // version-2 code
};

struct ModelStream {
    std::uint32_t vertexCount = 0;
    std::uint8_t arrays = 1;  // morph copies
    std::uint8_t stride = 0;
    // The element list is `groups` groups of `perGroup` elements; perGroup 0
    // means all elements in one group.
    std::uint8_t perGroup = 0;
    std::uint8_t groups = 1;
    std::vector<ModelElement> elements;
    std::vector<std::uint8_t> data;  // arrays x vertexCount x stride bytes
    std::vector<std::uint16_t> morphList;
};

struct ModelStage {
    std::uint16_t material = 0;
    std::uint8_t combine = 0;
    std::uint8_t texcoord = 0;
};

struct ModelMesh {
    std::uint16_t flags = 0;  // bit 3: sorted mesh
    std::uint8_t primitive = 1;  // 0 strip, 1 list
    std::uint8_t extraFlags = 0;
    std::uint32_t shading = 0;
    std::uint32_t visibility1 = 0;
    std::uint32_t visibility2 = 0;
    std::vector<ModelStream> streams;
    std::vector<std::uint16_t> bones;
    // Written 16-bit, or 32-bit when the first stream has more than 65536
    // vertices.
    std::vector<std::uint32_t> indices;
    std::uint8_t valid = 0;
    std::vector<ModelStage> stages;
    float values[3] = {0.0f, 0.0f, 0.0f};
};

struct ModelBone {
    float local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float inverseBind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::uint16_t parent = 0xFFFF;
};

struct ModelShading {
    std::uint32_t code = 0;
    float specularPower = 0.0f;
    float reflectivity = 0.0f;
    float diffuse[4] = {1, 1, 1, 1};
    float ambient[4] = {1, 1, 1, 1};
    float specular[3] = {0, 0, 0};
    float emissive[4] = {0, 0, 0, 0};
};

struct ModelMaterial {
    std::uint8_t quality[3] = {0, 0, 0};
    std::uint8_t sampler[5] = {0, 0, 0, 0, 0};
    std::uint8_t kind = 0;  // 0 colour layer, 1 normal, 2 specular, 3 AO, 4 reflection
    std::uint16_t slot = 0;
};

struct ModelGroup {
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
};

struct ModelDesc {
    std::uint32_t version = 2;
    std::uint32_t minor = 0;
    std::vector<ModelBone> bones;
    std::vector<ModelMesh> meshes;
    std::uint32_t visibilityCount = 0;
    std::vector<ModelShading> shading;
    std::vector<ModelMaterial> materials;
    std::vector<ModelGroup> groups;
    std::uint32_t weightCount = 0;
    // One name and one key (four words) per texture slot.
    std::vector<std::string> textureNames;
    std::vector<std::array<std::uint32_t, 4>> textureKeys;
    std::vector<std::uint8_t> trailing;
};

constexpr std::uint32_t kModelHeaderSize = 160;
constexpr std::uint32_t kModelBoneSize = 176;
constexpr std::uint32_t kModelMeshSize = 96;
constexpr std::uint32_t kModelStreamSize = 32;
constexpr std::uint32_t kModelStreamSizeV1 = 20;
constexpr std::uint32_t kModelShadingSize = 160;
constexpr std::uint32_t kModelMaterialSize = 80;
constexpr std::uint32_t kModelGroupSize = 48;

// The resource's bytes.
std::vector<std::uint8_t> writeModel(const ModelDesc& desc);

}  // namespace klvtools
