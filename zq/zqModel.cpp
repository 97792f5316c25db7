/*
 * Turns a model resource in the caller's memory into bones, texture keys, meshes and device
 * buffers. A version 1 block first passes through zqModelConvertV1, so the rest of load deals with
 * a single layout. load then checks the tables, fills the bones, copies the header part and has
 * buildMesh check and fill one mesh at a time; device buffers are created after the last mesh has
 * passed, and a refusal empties the model through clear. Loader carries the block and the way back
 * from converted positions to the caller's bytes. The accessors read the header copy and rely on
 * the offsets load has checked.
 */
#include "zq/zqModel.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "zq/zqGpuVertex.h"
#include "zq/zqModelProgram.h"
#include "zq/zqModelVertex.h"

// load applies these flags to its own header copy, so changing them later does not reach models
// already loaded.
std::uint32_t zqModelQualityFlags = 0;
bool zqModelLowQualityBlendIndices = false;

namespace {

// Multi-byte values are assembled from single bytes, low byte first, so neither alignment nor the
// host's byte order matters: bytes 34 12 (hex) give 0x1234.
std::uint16_t rd16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t rd32(const std::uint8_t* p)
{
    // The top byte is made unsigned before the shift; as an int, a byte of 0x80 or more would be
    // shifted into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void wr32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
float rdf(const std::uint8_t* p)
{
    const std::uint32_t u = rd32(p);
    float f;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&f, &u, 4);
    return f;
}

// [offset, offset + count * size) lies within limit.
bool fits(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t limit)
{
    // Testing the offset first keeps the subtraction from wrapping, and a sum that could overflow
    // is never formed. Offset 148 with 2 records of 96 bytes needs 192 bytes: limit 340 passes,
    // 339 fails. A count of 0 passes even at the very end.
    return offset <= limit && count * size <= limit - offset;
}

// Rounds up to a multiple of 16: 16 stays 16, 17 becomes 32.
std::uint32_t align16(std::uint32_t v) { return (v + 15u) & ~15u; }

}  // namespace

int zqModelUsageBit(std::uint32_t usage)
{
    // Indexed by usage - 16, so usage 33 gives entry 17, which is bit 7. Some usages share a bit
    // (21 and 35, 28 and 31, 29 and 30), so a set bit does not always tell which usage a mesh has.
    static constexpr std::int8_t kBits[20] = {0,  17, 2,  3,  4,  5,  8,  9,  10, 11,
                                              12, 13, 14, 15, 15, 14, 1,  7,  6,  5};
    return usage >= 16 && usage <= 35 ? kBits[usage - 16] : -1;
}

// ---- version-1 conversion ----------------------------------------------------------------

bool zqModelConvertV1(const std::uint8_t* in, std::uint32_t size, std::vector<std::uint8_t>* out)
{
    // The minimum size covers the header words read below, up to the one at byte 144.
    if (!in || !out || size < kZqModelHeaderMin || rd32(in + 8) != 1)
        return false;
    const std::uint32_t n = rd32(in + 48);
    const std::uint32_t base = rd32(in + 52);
    // The table must start behind the header, so header fields keep their places. The cap on n
    // keeps the 12 bytes of growth per record within 32 bits.
    if (base < kZqModelHeaderMin || !fits(base, n, kZqModelStreamSizeV1, size) || n > 0x1000000)
        return false;
    const std::uint32_t tableEnd = base + n * kZqModelStreamSizeV1;
    const std::uint32_t growth = n * (kZqModelStreamSize - kZqModelStreamSizeV1);
    // Positions in the new block are 32-bit, so a block that would outgrow them is refused.
    if (static_cast<std::uint64_t>(size) + growth > 0xFFFFFFFFull)
        return false;
    bool ok = true;
    // Where an old position lies in the new block; inside the old stream
    // table only the starts of records have a place.
    auto map = [&](std::uint64_t t) -> std::uint32_t {
        // With base 148 and 2 records the old table ends at 188 and growth is 24: position 100
        // stays, 168 (record 1) becomes 180, 188 becomes 212, and 170 fails because it lies inside
        // a record.
        if (t < base)
            return static_cast<std::uint32_t>(t);
        if (t < tableEnd && (t - base) % kZqModelStreamSizeV1 == 0)
            return static_cast<std::uint32_t>(base + (t - base) / kZqModelStreamSizeV1 * kZqModelStreamSize);
        if (t >= tableEnd && t <= size)
            return static_cast<std::uint32_t>(t + growth);
        // A failure is remembered rather than returned, so callers can map several offsets in a
        // row and test ok once before the result is used.
        ok = false;
        return 0;
    };

    std::vector<std::uint8_t>& o = *out;
    // The zero fill supplies the 12 added bytes of each stream record, since the copies below
    // leave those bytes alone.
    o.assign(size + growth, 0);
    std::memcpy(o.data(), in, base);
    std::memcpy(o.data() + tableEnd + growth, in + tableEnd, size - tableEnd);

    // These header words hold absolute positions. Word 120 is the length of the header part, which
    // moves like a position; word 52 is left out because the stream table keeps its start.
    for (std::uint32_t off : {28u, 44u, 68u, 76u, 84u, 92u, 96u, 112u, 120u, 128u})
        wr32(o.data() + off, map(rd32(in + off)));

    // Stream records grow to 32 bytes; their offsets follow their targets.
    std::uint64_t elemMin = ~0ull, elemMax = 0;
    std::uint64_t morphMin = ~0ull, morphMax = 0;
    for (std::uint32_t i = 0; i < n && ok; ++i) {
        const std::uint8_t* r = in + base + i * kZqModelStreamSizeV1;
        const std::uint32_t oldAt = base + i * kZqModelStreamSizeV1;
        const std::uint32_t newAt = base + i * kZqModelStreamSize;
        std::uint8_t* w = o.data() + newAt;
        std::memcpy(w, r, kZqModelStreamSizeV1);
        // Words 0, 3 and 4 count from the start of their own record, so both the record's move and
        // the target's move enter. With base 148 and 2 records, record 1 goes from 168 to 180; an
        // offset of 40 meant 208, now 232, and becomes 52.
        for (std::uint32_t word : {0u, 3u, 4u}) {
            const std::uint32_t v = rd32(r + 4 * word);
            if (word == 4 && v == 0)
                continue;  // no morph list
            wr32(w + 4 * word, map(static_cast<std::uint64_t>(oldAt) + v) - newAt);
        }
        // Elements per group times groups, at 4 bytes each. The lowest start and highest end over
        // all records give the span whose usage codes are shifted later.
        const std::uint64_t elems = static_cast<std::uint64_t>(r[10]) * r[11];
        if (elems) {
            const std::uint32_t start = map(static_cast<std::uint64_t>(oldAt) + rd32(r + 12));
            elemMin = std::min<std::uint64_t>(elemMin, start);
            elemMax = std::max<std::uint64_t>(elemMax, start + 4 * elems);
        }
        const std::uint32_t morph = rd32(r + 16);
        // A morph list counts when the record has at least two vertex arrays; it takes 2 bytes per
        // array.
        if (r[8] >= 2 && morph != 0) {
            const std::uint32_t start = map(static_cast<std::uint64_t>(oldAt) + morph);
            morphMin = std::min<std::uint64_t>(morphMin, start);
            morphMax = std::max<std::uint64_t>(morphMax, start + 2ull * r[8]);
        }
    }
    // This has to come before the usage loop, which writes up to elemMax without further checks.
    if (!ok || elemMax > o.size() || morphMax > o.size())
        return false;

    // Mesh records: the stream record offset names a record of the table.
    const std::uint32_t meshes = rd32(in + 40);
    const std::uint32_t meshTable = rd32(in + 44);
    // The mesh table may not overlap the stream table. It then lies wholly before or wholly behind
    // it, and each record moves in one piece.
    if (!fits(meshTable, meshes, kZqModelMeshSize, size) ||
        (meshes && meshTable < tableEnd && meshTable + meshes * kZqModelMeshSize > base))
        return false;
    for (std::uint32_t m = 0; m < meshes && ok; ++m) {
        const std::uint32_t oldAt = meshTable + m * kZqModelMeshSize;
        const std::uint32_t newAt = map(oldAt);
        const std::uint8_t* r = in + oldAt;
        std::uint8_t* w = o.data() + newAt;
        const std::uint64_t first = static_cast<std::uint64_t>(oldAt) + rd32(r + 20);
        // A mesh without streams keeps its offset word unchecked, since it names no record.
        if (rd32(r + 16) != 0) {
            // map would also accept a target outside the stream table, so the range and the record
            // boundary are tested here.
            if (first < base || first >= tableEnd || (first - base) % kZqModelStreamSizeV1)
                return false;
            const std::uint64_t j = (first - base) / kZqModelStreamSizeV1;
            wr32(w + 20, static_cast<std::uint32_t>(base + j * kZqModelStreamSize - newAt));
        }
        // The bone list and index block offsets count from the mesh record, so they are rebased
        // the same way as the stream offsets.
        for (std::uint32_t off : {28u, 36u})
            wr32(w + off, map(static_cast<std::uint64_t>(oldAt) + rd32(r + off)) - newAt);
    }
    if (!ok)
        return false;

    // Usage codes move up by 16 over the span of the element lists.
    if (elemMax > elemMin) {
        // Walking the whole span once shifts a list shared by several stream records a single
        // time; going record by record would add 16 repeatedly. Byte 3 of an element is its usage,
        // so code 0 becomes 16, the position.
        for (std::uint64_t e = elemMin; e + 4 <= elemMax; e += 4)
            o[e + 3] = static_cast<std::uint8_t>(o[e + 3] + 16);
        // The version 2 header stores the element count and the start of the element span.
        wr32(o.data() + 136, static_cast<std::uint32_t>((elemMax - elemMin) / 4));
        wr32(o.data() + 140, static_cast<std::uint32_t>(elemMin));
    } else {
        wr32(o.data() + 136, 0);
        wr32(o.data() + 140, 0);
    }
    // The morph span is stored in 2-byte units, and just when header word 104 is nonzero.
    wr32(o.data() + 132, rd32(in + 104) != 0 && morphMax > morphMin
                             ? static_cast<std::uint32_t>((morphMax - morphMin) / 2)
                             : 0);
    wr32(o.data() + 8, 2);
    // The total must match the grown block, because the old value would cut off its last growth
    // bytes.
    wr32(o.data() + 144, size + growth);
    return true;
}

// ---- loading -------------------------------------------------------------------------------

namespace {

// Shared by load and buildMesh. Positions refer to the block in b, which for version 1 is a
// temporary that ends with load, so pointers that outlive load must lead to the resource or the
// header copy.
struct Loader {
    const std::uint8_t* b = nullptr;  // the (converted) block
    std::uint32_t size = 0;           // its size
    // Length of the leading part that load copies into the model; tables and records have to lie
    // inside it.
    std::uint32_t headerPart = 0;
    std::uint8_t* resource = nullptr;  // the caller's bytes
    std::uint32_t growth = 0;         // of a converted block
    std::uint32_t growthFrom = 0;     // positions from here on moved by growth

    std::uint8_t* inResource(std::uint32_t at) const
    {
        // With 2 records at base 148, growthFrom is 212 and growth 24, so position 232 is byte 208
        // of the resource. Version 2 has zero for both and positions stay as they are. Positions
        // inside the grown stream table have no counterpart in the resource.
        return resource + (at >= growthFrom ? at - growth : at);
    }
};

// Builds a mesh from its record at `at`; false when the record does not fit.
bool buildMesh(const Loader& L, zqModel* model, std::uint32_t at, zqModelMesh* mesh)
{
    // load has already checked that the record lies in the header part, and has set the model's
    // version, bones and material count, which are used below. On false the mesh is half filled
    // and the caller deletes it.
    const std::uint8_t* r = L.b + at;
    const std::uint32_t hp = L.headerPart;
    mesh->model = model;
    mesh->version = model->version;
    // Bit 3 decides which of the model's two mesh lists takes the mesh.
    mesh->sorted = (rd16(r) & 8) != 0;
    mesh->primitive = r[2];
    if (mesh->primitive > 1)
        return false;
    // Versions above 2.1 add byte 3 as bits 16 to 23: a low word of 0x0008 and a byte of 1 give
    // 0x10008. Older ones leave that byte out.
    mesh->flags = model->version > 0x20001 ? (static_cast<std::uint32_t>(r[3]) << 16) | rd16(r)
                                           : rd16(r);
    // Word 4 is the shading index, which must lie below the shading record count.
    if (rd32(r + 4) >= rd32(L.b + 72))
        return false;
    // Words 8 and 12 are held below the counts that visibilityCount and groupCount return.
    if (rd32(r + 8) >= rd32(L.b + 64) || rd32(r + 12) >= rd32(L.b + 88))
        return false;

    // Streams and their elements.
    const std::uint32_t nStreams = rd32(r + 16);
    const std::uint64_t firstStream = static_cast<std::uint64_t>(at) + rd32(r + 20);
    // At least one stream is required because vertexCount reads the first one.
    if (nStreams == 0 || nStreams > kZqModelStreams ||
        !fits(firstStream, nStreams, kZqModelStreamSize, hp))
        return false;
    // These tables have no initial values of their own, and -1 means that the usage is absent.
    std::fill(std::begin(mesh->firstByUsage), std::end(mesh->firstByUsage), -1);
    for (auto& row : mesh->lastByStreamUsage)
        std::fill(std::begin(row), std::end(row), -1);
    for (std::uint32_t s = 0; s < nStreams; ++s) {
        const std::uint32_t recAt = static_cast<std::uint32_t>(firstStream) + s * kZqModelStreamSize;
        const std::uint8_t* sr = L.b + recAt;
        zqModelStream st;
        st.vertexCount = rd32(sr + 4);
        st.arrays = sr[8];
        st.stride = sr[9];
        st.perGroup = sr[10];
        st.groups = sr[11];
        st.firstElement = static_cast<std::uint32_t>(mesh->elements.size());
        const std::uint64_t dataAt = static_cast<std::uint64_t>(recAt) + rd32(sr);
        // Vertex data may lie behind the header part, so the limit is the whole block. A stride of
        // 0 is accepted just for streams without vertices. Data below growthFrom is refused
        // because inResource could not place it correctly for a converted block.
        if (st.arrays == 0 || (st.vertexCount && st.stride == 0) ||
            !fits(dataAt, static_cast<std::uint64_t>(st.arrays) * st.vertexCount, st.stride, L.size) ||
            dataAt < L.growthFrom)
            return false;
        // Points into the caller's resource and not into the block, since a converted block is
        // gone once load returns.
        st.data = L.inResource(static_cast<std::uint32_t>(dataAt));
        const std::uint32_t nElems = static_cast<std::uint32_t>(st.perGroup) * st.groups;
        const std::uint64_t elemAt = static_cast<std::uint64_t>(recAt) + rd32(sr + 12);
        // The limit of 36 elements per mesh also lets the lookup tables store element indices as
        // signed bytes.
        if (mesh->elements.size() + nElems > kZqModelMaxElements || !fits(elemAt, nElems, 4, hp))
            return false;
        for (std::uint32_t e = 0; e < nElems; ++e) {
            const std::uint8_t* er = L.b + elemAt + 4 * e;
            zqModelElement el{er[0], er[1], er[2], er[3], s};
            // The type is checked before its size is looked up, and usages below 16 would have no
            // feature bit to shift by. The element must end within the stride: offset 12 with size
            // 12 fits a stride of 24, offset 13 does not.
            if (el.stream >= kZqModelStreams || el.type >= kZqVertexTypeCount || el.usage < 16 ||
                el.usage >= kZqModelUsages ||
                static_cast<std::uint32_t>(el.offset) + zqVertexTypeSize(el.type) > st.stride)
                return false;
            const auto index = static_cast<std::int8_t>(mesh->elements.size());
            // The first element of a usage keeps its place here, while lastByStreamUsage is
            // overwritten and ends up with the last one. The stream number used there is the
            // element's own byte, not the record index.
            if (mesh->firstByUsage[el.usage] < 0)
                mesh->firstByUsage[el.usage] = index;
            mesh->present[el.usage] = true;
            mesh->lastByStreamUsage[el.stream][el.usage] = index;
            mesh->streamBytes[el.stream] += zqVertexTypeSize(el.type);
            mesh->elements.push_back(el);
        }
        mesh->streams.push_back(std::move(st));
    }

    // Feature mask, blend facts, signatures.
    std::uint32_t mask = 0;
    std::uint32_t weightComponents = 0;
    bool indicesPresent = false;
    for (const zqModelElement& el : mesh->elements) {
        // Elements of all stream records count towards the feature mask; the blend facts below
        // skip records with more or fewer than one group.
        mask |= 1u << zqModelUsageBit(el.usage);
        if (mesh->streams[el.streamRecord].groups != 1)
            continue;
        if (el.usage == zqUsageBlendWeight && weightComponents == 0)
            weightComponents = zqVertexTypeComponents(el.type);
        if (el.usage == zqUsageBlendIndices)
            indicesPresent = true;
        if (el.usage == zqUsageColor)
            mesh->blendFlags |= 2;
        if (el.usage == 30 || el.usage == 31)
            mesh->blendFlags |= 1;
    }
    if (mesh->firstByUsage[zqUsageBlendWeight] >= 0) {
        // Bits 24 and 25 encode the component count of the first blend weight element: 1 and 2
        // stand for themselves, 4 is stored as 3, and other counts set nothing.
        switch (zqVertexTypeComponents(mesh->elements[mesh->firstByUsage[zqUsageBlendWeight]].type)) {
        case 1: mask |= 0x1000000u; break;
        case 2: mask |= 0x2000000u; break;
        case 4: mask |= 0x3000000u; break;
        default: break;
        }
    }
    // Blend indices add one to the number of weights, so 3 weights with indices give 4.
    mesh->blendCount = weightComponents + (indicesPresent ? 1 : 0);
    for (const zqModelElement& el : mesh->elements) {
        std::uint8_t type = el.type;
        // The replacement goes into the signatures alone; the element list keeps the type from the
        // file.
        if (zqModelLowQualityBlendIndices && el.stream == 0 && type == 11 &&
            el.usage == zqUsageBlendIndices)
            type = 18;
        mesh->signatures.push_back(zqGpuVertexElement{el.stream, el.offset, type, el.usage, 0});
    }

    // Stages.
    const std::uint32_t stages = rd32(r + 44);
    // Stage entries are 4 bytes from byte 48, so 8 of them end at byte 80, where the three floats
    // read below begin.
    if (stages > kZqModelMaxStages)
        return false;
    for (std::uint32_t s = 0; s < stages; ++s) {
        const std::uint32_t material = rd16(r + 48 + 4 * s);
        // Must come before the material record is read, as the index selects that record.
        if (material >= model->materials)
            return false;
        const std::uint32_t kind = L.b[rd32(L.b + 84) + material * kZqModelMaterialSize + 13];
        // Kinds from 32 up have no bit in the 32-bit mask and are passed over.
        if (kind < 32)
            mesh->stageMask |= 1u << kind;
        if (kind == 0)
            ++mesh->colourStages;
    }
    mesh->declarationMask = mask;
    // Indexed by the number of colour stages: none gives 0x10000000, one gives 0, two to four give
    // 0x20000000 to 0x40000000. More than four add no bits, the same as one.
    static constexpr std::uint32_t kStageBits[5] = {0x10000000u, 0, 0x20000000u, 0x30000000u,
                                                    0x40000000u};
    mesh->passMask = mask | (mesh->colourStages <= 4 ? kStageBits[mesh->colourStages] : 0);
    mesh->values = {rdf(r + 80), rdf(r + 84), rdf(r + 88), 1.0f};

    // Bones.
    const std::uint32_t nBones = rd32(r + 24);
    const std::uint64_t bonesAt = static_cast<std::uint64_t>(at) + rd32(r + 28);
    if (!fits(bonesAt, nBones, 2, hp))
        return false;
    // boneCount reports the size of the parent list, which is why load fills the bones before it
    // builds meshes.
    for (std::uint32_t i = 0; i < nBones; ++i)
        if (rd16(L.b + bonesAt + 2 * i) >= model->boneCount())
            return false;

    // Indices.
    const std::uint64_t blockAt = static_cast<std::uint64_t>(at) + rd32(r + 36);
    if (!fits(blockAt, 1, 8, hp))
        return false;
    // The index data offset counts from the index block itself, not from the mesh record.
    const std::uint64_t dataAt = blockAt + rd32(L.b + blockAt);
    mesh->indices = rd32(L.b + blockAt + 4);
    // 65536 vertices still fit 16 bits because the highest index is 65535. The width has to be
    // settled first, as it sizes the range check below.
    mesh->wide = mesh->vertexCount() > 65536;
    if (!fits(dataAt, mesh->indices, mesh->wide ? 4 : 2, L.size))
        return false;
    mesh->indexData = L.b + dataAt;
    const std::uint32_t vertices = mesh->vertexCount();
    // Each index is tested once here; a mesh with no vertices passes just when it has no indices.
    for (std::uint32_t i = 0; i < mesh->indices; ++i)
        if (mesh->indexAt(i) >= vertices)
            return false;
    return true;
}

}  // namespace

zqModel::~zqModel()
{
    clear();
}

void zqModel::clear()
{
    // A mesh sits in exactly one of the two lists, so it is deleted once. The meshes merely borrow
    // the shared vertex buffer, which is released once, after they are gone.
    for (zqModelMesh* m : drawn)
        delete m;
    for (zqModelMesh* m : sortedMeshes)
        delete m;
    drawn.clear();
    sortedMeshes.clear();
    if (vertexBuffer)
        vertexBuffer->release();
    vertexBuffer = nullptr;
    // The header was allocated with 16-byte alignment, so it must be freed with the same
    // alignment.
    if (header)
        ::operator delete[](header, std::align_val_t(16));
    header = nullptr;
    headerSize = 0;
    keys.clear();
    boneParents.clear();
    boneMatrices.clear();
    slots = 0;
    materials = 0;
    loaded = false;
}

std::uint32_t zqModel::load(void* resource, std::size_t length, std::uint32_t pluginCount,
                            zqModelPlugin* const* plugins)
{
    // Starting from empty lets the same model be loaded again without leaking its earlier meshes
    // and buffers.
    clear();
    loadingFinished = 0;
    auto* bytes = static_cast<std::uint8_t*>(resource);
    // Also frees the meshes built before the failure. loadingFinished becomes 1 on refusal as well
    // as on success, so loaded is what tells them apart.
    auto refuse = [this]() -> std::uint32_t {
        clear();
        loadingFinished = 1;
        return 1;
    };
    // The null and length tests come first, since the signature and header words are read right
    // after them.
    if (!bytes || length < kZqModelHeaderMin || std::memcmp(bytes, "ZQMDL", 5) != 0 ||
        rd16(bytes + 16) != 1)
        return refuse();
    const std::uint32_t fileVersion = rd32(bytes + 8);
    const std::uint32_t total = rd32(bytes + 144);
    // The resource may be longer than the block; from here on the block's own total is the limit.
    if (fileVersion == 0 || fileVersion > 2 || total < kZqModelHeaderMin || total > length)
        return refuse();

    Loader L;
    L.resource = bytes;
    std::vector<std::uint8_t> converted;
    if (fileVersion == 1) {
        if (!zqModelConvertV1(bytes, total, &converted))
            return refuse();
        L.b = converted.data();
        L.size = static_cast<std::uint32_t>(converted.size());
        const std::uint32_t n = rd32(bytes + 48);
        L.growth = n * (kZqModelStreamSize - kZqModelStreamSizeV1);
        // The end of the grown stream table, where data moved by growth begins.
        L.growthFrom = rd32(bytes + 52) + n * kZqModelStreamSize;
    } else {
        L.b = bytes;
        L.size = total;
        L.growthFrom = 0;
    }
    const std::uint8_t* b = L.b;
    L.headerPart = rd32(b + 120);
    const std::uint32_t hp = L.headerPart;
    if (hp < kZqModelHeaderMin || hp > L.size)
        return refuse();

    // Tables.
    const std::uint32_t nBones = rd32(b + 24), nMeshes = rd32(b + 40), nStreams = rd32(b + 48);
    const std::uint32_t nShading = rd32(b + 72), nMaterials = rd32(b + 80), nGroups = rd32(b + 88);
    const std::uint32_t nSlots = rd32(b + 124);
    // Tables must lie in the header part because the accessors later read them from its copy; the
    // trailing area may reach to the end of the block. Capping bones at 0xFFFF keeps that value
    // from being a bone's index, so it can mark a bone without a range-checked parent.
    if (!fits(rd32(b + 28), nBones, kZqModelBoneSize, hp) ||
        !fits(rd32(b + 44), nMeshes, kZqModelMeshSize, hp) ||
        !fits(rd32(b + 52), nStreams, kZqModelStreamSize, hp) ||
        !fits(rd32(b + 76), nShading, kZqModelShadingSize, hp) ||
        !fits(rd32(b + 84), nMaterials, kZqModelMaterialSize, hp) ||
        !fits(rd32(b + 92), nGroups, kZqModelGroupSize, hp) ||
        !fits(rd32(b + 128), nSlots, 16, hp) || !fits(rd32(b + 112), rd32(b + 116), 1, L.size) ||
        rd32(b + 64) > 0x100000 || rd32(b + 104) > 0x100000 || nBones > 0xFFFF)
        return refuse();
    if (nSlots) {
        // The name table: word 1 leads to one offset per slot.
        const std::uint32_t block = rd32(b + 96);
        if (!fits(block, 1, 8, hp))
            return refuse();
        const std::uint64_t array = static_cast<std::uint64_t>(block) + rd32(b + block + 4);
        if (!fits(array, nSlots, 4, hp))
            return refuse();
        for (std::uint32_t i = 0; i < nSlots; ++i) {
            const std::uint64_t name = array + rd32(b + array + 4 * i);
            // A terminator must be found within the header part, so that textureSlotName can hand
            // out a plain C string.
            if (name >= hp || !std::memchr(b + name, 0, hp - name))
                return refuse();
        }
    }

    // Bones.
    version = rd32(b + 8) * 65536 + rd32(b + 12);
    boneParents.resize(nBones);
    boneMatrices.resize(nBones);
    for (std::uint32_t i = 0; i < nBones; ++i) {
        const std::uint8_t* r = b + rd32(b + 28) + i * kZqModelBoneSize;
        boneParents[i] = rd16(r + 172);
        if (boneParents[i] != 0xFFFF && boneParents[i] >= nBones)
            return refuse();
        // Sixteen floats from byte 16, row by row: k = 6 is row 1, column 2, read from byte 40.
        for (int k = 0; k < 16; ++k)
            boneMatrices[i].m[k / 4][k % 4] = rdf(r + 16 + 4 * k);
    }
    // buildMesh tests material indices against this count, so it is set before the first mesh.
    slots = nSlots;
    materials = nMaterials;

    // The list ends at pluginCount or at the first null entry. Model plug-ins run before the
    // header copy and the meshes exist, so they see bones and counts, while headerWord still
    // answers 0. They have run even if a mesh is refused later.
    for (std::uint32_t p = 0; p < pluginCount && plugins && plugins[p]; ++p)
        if (plugins[p]->kind == 0) {
            plugins[p]->model = this;
            const std::uint32_t n = plugins[p]->itemCount();
            for (std::uint32_t i = 0; i < n; ++i)
                plugins[p]->item(i);
        }

    keys.resize(nSlots);
    for (std::uint32_t i = 0; i < nSlots; ++i)
        for (int k = 0; k < 4; ++k)
            keys[i].w[k] = rd32(b + rd32(b + 128) + 16 * i + 4 * k);

    // The header copy first, so that meshes point at their records in it.
    headerSize = hp;
    header = static_cast<std::uint8_t*>(::operator new[](hp, std::align_val_t(16)));
    std::memcpy(header, b, hp);

    // Meshes.
    for (std::uint32_t m = 0; m < nMeshes; ++m) {
        const std::uint32_t at = rd32(b + 44) + m * kZqModelMeshSize;
        auto* mesh = new zqModelMesh;
        // A failed mesh is not in a list yet, so clear would miss it and it is deleted here.
        if (!buildMesh(L, this, at, mesh)) {
            delete mesh;
            return refuse();
        }
        mesh->record = header + at;
        std::vector<zqModelMesh*>& list = mesh->sorted ? sortedMeshes : drawn;
        // Taken before the push, so it is the mesh's own position in its list.
        mesh->listIndex = static_cast<std::uint32_t>(list.size());
        list.push_back(mesh);
    }
    // Declarations, plug-ins and index buffers (the checks have all passed).
    std::vector<zqModelMesh*> order(drawn);
    // Drawn meshes come first, then the sorted ones; the vertex buffer is laid out in this order
    // too.
    order.insert(order.end(), sortedMeshes.begin(), sortedMeshes.end());
    for (zqModelMesh* mesh : order) {
        const std::uint32_t count = static_cast<std::uint32_t>(mesh->elements.size());
        mesh->declaration =
            zqVertexDeclarationGet(mesh->signatures.data(), count, mesh->declarationMask);
        // Mesh plug-ins find the elements and the declaration ready, but neither the index buffer
        // nor the shared vertex buffer.
        for (std::uint32_t p = 0; p < pluginCount && plugins && plugins[p]; ++p)
            if (plugins[p]->kind == 1) {
                plugins[p]->mesh = mesh;
                const std::uint32_t n = plugins[p]->itemCount();
                for (std::uint32_t i = 0; i < n; ++i)
                    plugins[p]->item(i);
            }
        if (!mesh->sorted) {
            if (mesh->indices) {
                const std::uint32_t width = mesh->wide ? 4 : 2;
                mesh->indexBuffer = zqGpuCreateIndexBuffer(
                    0, mesh->indices * width, mesh->wide ? pf::kGpuIndex32 : pf::kGpuIndex16);
                // A buffer that cannot be filled is dropped, and loading goes on with a null
                // indexBuffer.
                if (mesh->indexBuffer && !mesh->indexBuffer->fill(mesh->indexData, mesh->indices * width)) {
                    mesh->indexBuffer->release();
                    mesh->indexBuffer = nullptr;
                }
            }
        } else {
            mesh->makeCopies();
        }
        // The index data stays readable from the header copy or the resource.
        const std::uint32_t indexAt = static_cast<std::uint32_t>(mesh->indexData - b);
        // Until now the pointer led into the block, which for version 1 is freed when load
        // returns.
        mesh->indexData = indexAt < hp ? header + indexAt : L.inResource(indexAt);
    }

    // One vertex buffer for every vertex array, each on a 16-byte boundary.
    std::uint64_t totalBytes = 0;
    // Each array is rounded up on its own: stride 24 with 3 vertices is 72 bytes and takes 80.
    for (zqModelMesh* mesh : order)
        for (zqModelStream& st : mesh->streams)
            for (std::uint32_t a = 0; a < st.arrays; ++a)
                totalBytes += align16(st.stride * st.vertexCount);
    // Totals of 2 GiB or more get no buffer, so the meshes keep a null vertexBuffer and the model
    // still counts as loaded.
    if (!order.empty() && totalBytes > 0 && totalBytes < 0x80000000ull) {
        vertexBuffer = zqGpuCreateVertexBuffer(0, static_cast<std::uint32_t>(totalBytes));
        auto* dst = vertexBuffer ? static_cast<std::uint8_t*>(
                                       vertexBuffer->startLock(static_cast<std::uint32_t>(totalBytes)))
                                 : nullptr;
        std::uint32_t offset = 0;
        for (zqModelMesh* mesh : order)
            for (zqModelStream& st : mesh->streams)
                for (std::uint32_t a = 0; a < st.arrays; ++a) {
                    const std::uint32_t bytesPerArray = st.stride * st.vertexCount;
                    st.bufferOffset.push_back(offset);
                    // Arrays lie back to back in the resource but are padded in the buffer: with
                    // 72 bytes each, array 1 is read from 72 and written 80 past array 0. The
                    // offset is recorded even when there is nothing to write to.
                    if (dst)
                        std::memcpy(dst + offset, st.data + a * bytesPerArray, bytesPerArray);
                    offset += align16(bytesPerArray);
                }
        if (dst)
            vertexBuffer->unlock();
        else if (vertexBuffer) {
            // No device memory: the meshes are never drawn.
            vertexBuffer->release();
            vertexBuffer = nullptr;
        }
        for (zqModelMesh* mesh : order)
            mesh->vertexBuffer = vertexBuffer;
    }

    // Material quality.
    const std::uint32_t materialAt = rd32(header + 84);
    for (std::uint32_t i = 0; i < nMaterials; ++i) {
        // Changes the header copy, never the resource, so a later load of the same bytes starts
        // from the original values.
        std::uint8_t* r = header + materialAt + i * kZqModelMaterialSize;
        if ((zqModelQualityFlags & 2) && r[1] == 3)
            r[1] = 2;
        if ((zqModelQualityFlags & 4) && r[0] == 3)
            r[0] = 2;
        if ((zqModelQualityFlags & 8) && r[2] == 3)
            r[2] = 2;
    }
    loaded = true;
    loadingFinished = 1;
    return 0;
}

zqModel* zqModelCreate(void* resource, std::size_t length, std::uint32_t pluginCount,
                       zqModelPlugin* const* plugins)
{
    if (!resource)
        return nullptr;
    auto* model = new zqModel;
    // The result is not passed on; a caller learns of a refusal from the model's loaded field.
    model->load(resource, length, pluginCount, plugins);
    return model;
}

// ---- model accessors -----------------------------------------------------------------------

std::uint32_t zqModel::headerWord(std::uint32_t offset) const
{
    // Answering 0 without a header makes the counts of an empty model 0, so the record accessors
    // return null instead of reading through a null header.
    return header && offset + 4 <= headerSize ? rd32(header + offset) : 0;
}

const std::uint8_t* zqModel::boneRecord(std::uint32_t i) const
{
    return i < boneCount() ? header + headerWord(28) + i * kZqModelBoneSize : nullptr;
}

const std::uint8_t* zqModel::meshRecord(std::uint32_t i) const
{
    // Counts records in file order, drawn and sorted together, so i is generally not the index
    // that mesh or sortedMesh takes.
    return i < headerWord(40) ? header + headerWord(44) + i * kZqModelMeshSize : nullptr;
}

std::uint32_t zqModel::shadingCount() const { return headerWord(72); }
std::uint32_t zqModel::groupCount() const { return headerWord(88); }
std::uint32_t zqModel::visibilityCount() const { return headerWord(64); }
std::uint32_t zqModel::weightCount() const { return headerWord(104); }

const std::uint8_t* zqModel::shadingRecord(std::uint32_t i) const
{
    return i < shadingCount() ? header + headerWord(76) + i * kZqModelShadingSize : nullptr;
}

const std::uint8_t* zqModel::materialRecord(std::uint32_t i) const
{
    // The record shows the quality bytes as load may have lowered them.
    return i < materials ? header + headerWord(84) + i * kZqModelMaterialSize : nullptr;
}

const char* zqModel::textureSlotName(std::uint32_t slot) const
{
    if (slot >= slots)
        return nullptr;
    // Each step is relative to the one before. With the block at 400 and 8 in its second word the
    // array is at 408; slot 2 is read at 416, and a value of 20 there puts the name at 428.
    const std::uint32_t block = headerWord(96);
    const std::uint32_t array = block + headerWord(block + 4);
    return reinterpret_cast<const char*>(header + array + headerWord(array + 4 * slot));
}

const zqTextureKey* zqModel::textureSlotKey(std::uint32_t slot) const
{
    // The pointer leads into the model's own list and lasts until the model is loaded again or
    // destroyed.
    return slot < keys.size() ? &keys[slot] : nullptr;
}

void zqModel::bounds(zqVec3* min, zqVec3* max) const
{
    zqVec3 lo{0, 0, 0}, hi{0, 0, 0};
    if (groupCount() > 0) {
        // The corners are three floats each, at bytes 16 and 32 of the group record. Either output
        // pointer may be null.
        const std::uint8_t* g = header + headerWord(92);
        lo = {rdf(g + 16), rdf(g + 20), rdf(g + 24)};
        hi = {rdf(g + 32), rdf(g + 36), rdf(g + 40)};
    }
    if (min)
        *min = lo;
    if (max)
        *max = hi;
}

zqGpuTexture* zqModel::texture(std::uint32_t slot) const
{
    // The registry is asked on each call and nothing is kept in the model.
    return slot < keys.size() ? zqTextureRegistryGet()->find(keys[slot]) : nullptr;
}

const std::uint8_t* zqModel::trailingData(std::uint32_t* size) const
{
    if (size)
        *size = header ? headerWord(116) : 0;
    // The trailing area may lie behind the header part, in the resource;
    // only the part inside the copy is answered.
    const std::uint32_t at = headerWord(112), n = headerWord(116);
    // The header test is needed because an empty model reads 0 for both words, which would pass
    // the range test. Subtracting instead of adding keeps a large size from wrapping.
    if (!header || at > headerSize || n > headerSize - at) {
        if (size)
            *size = 0;
        return nullptr;
    }
    return header + at;
}
