// Mesh readers, vertex element access, processor-side copies, per-mesh
// parameters and the dynamic mesh buffers.
#include <cstring>

#include "zq/zqGpuVertex.h"
#include "zq/zqModel.h"
#include "zq/zqModelDynamic.h"
#include "zq/zqModelVertex.h"

namespace {

// Builds the value byte by byte, low byte first, so a record may start at any address; the bytes
// 34 12 read as 0x1234.
std::uint16_t rd16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t rd32(const std::uint8_t* p)
{
    // The top byte is widened to unsigned first, since shifting a promoted int of 0x80 or more
    // left by 24 would run into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

zqModelMesh::~zqModelMesh()
{
    // The declaration belongs to the cache and lives for the whole run.
    if (indexBuffer)
        indexBuffer->release();
}

// Stage entries start at byte 48 of the record and take four bytes: a 16-bit material number, a
// combine byte and a texcoord byte. Stage 2 thus fills bytes 56 to 59. Without a record the count
// is 0, which also keeps the three stage readers off the null pointer.
std::uint32_t zqModelMesh::stageCount() const
{
    return record ? rd32(record + 44) : 0;
}

std::uint16_t zqModelMesh::stageMaterial(std::uint32_t i) const
{
    return i < stageCount() ? rd16(record + 48 + 4 * i) : 0;
}

std::uint8_t zqModelMesh::stageCombine(std::uint32_t i) const
{
    return i < stageCount() ? record[48 + 4 * i + 2] : 0;
}

std::uint8_t zqModelMesh::stageTexcoord(std::uint32_t i) const
{
    return i < stageCount() ? record[48 + 4 * i + 3] : 0;
}

std::uint32_t zqModelMesh::shadingIndex() const
{
    return record ? rd32(record + 4) : 0;
}

std::uint32_t zqModelMesh::boneCount() const
{
    return record ? rd32(record + 24) : 0;
}

// The dword at byte 28 counts from the start of this record, so a value of 96 puts the list at
// record + 96. The entries are 16-bit.
const std::uint8_t* zqModelMesh::boneListAddress() const
{
    return record ? record + rd32(record + 28) : nullptr;
}

std::uint16_t zqModelMesh::bone(std::uint32_t i) const
{
    return i < boneCount() ? rd16(boneListAddress() + 2 * i) : 0;
}

// An index out of range reads as 0, just like a real index 0, so callers have to bound their loops
// by the index count.
std::uint32_t zqModelMesh::indexAt(std::uint32_t i) const
{
    if (i >= indices || !indexData)
        return 0;
    return wide ? rd32(indexData + 4 * i) : rd16(indexData + 2 * i);
}

// Finds one element of one vertex inside its stream. With stride 32 and element offset 12, vertex
// 3 lies at byte 3 * 32 + 12 = 108. The element's streamRecord has to be a valid position in
// streams.
std::uint8_t* zqModelMesh::elementAddress(std::uint32_t element, std::uint32_t vertex) const
{
    if (element >= elements.size())
        return nullptr;
    const zqModelElement& el = elements[element];
    const zqModelStream& st = streams[el.streamRecord];
    if (vertex >= st.vertexCount || !st.data)
        return nullptr;
    return st.data + static_cast<std::size_t>(vertex) * st.stride + el.offset;
}

// Decodes the first element of a usage to four floats. A negative entry in firstByUsage means the
// mesh lacks the usage; that case and a bad vertex number both give (0, 0, 0, 1).
zqVec4 zqModelMesh::readElement(std::uint32_t usage, std::uint32_t vertex) const
{
    if (usage >= kZqModelUsages || firstByUsage[usage] < 0)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    const auto e = static_cast<std::uint32_t>(firstByUsage[usage]);
    const std::uint8_t* p = elementAddress(e, vertex);
    return p ? zqVertexDecode(elements[e].type, p) : zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
}

// Leaves *out untouched when the declaration lacks the usage, so a caller can put its own default
// there first. The test goes by declarationMask, whereas readElement goes by the element table.
void zqModelMesh::readElementIfPresent(std::uint32_t usage, std::uint32_t vertex, zqVec4* out) const
{
    const int bit = zqModelUsageBit(usage);
    if (!out || bit < 0 || !(declarationMask & (1u << bit)))
        return;
    *out = readElement(usage, vertex);
}

// Encodes into the stream data in the element's stored type. The arrays filled by makeCopies are
// not updated.
void zqModelMesh::writePosition(std::uint32_t vertex, const zqVec4& value)
{
    if (firstByUsage[zqUsagePosition] < 0)
        return;
    const auto e = static_cast<std::uint32_t>(firstByUsage[zqUsagePosition]);
    if (std::uint8_t* p = elementAddress(e, vertex))
        zqVertexEncode(elements[e].type, value, p);
}

void zqModelMesh::writePositionIfPresent(std::uint32_t vertex, const zqVec4& value)
{
    if (declarationMask & 1u)
        writePosition(vertex, value);
}

std::uint8_t* zqModelMesh::blendIndexAddress(std::uint32_t vertex) const
{
    const int e = firstByUsage[zqUsageBlendIndices];
    return e < 0 ? nullptr : elementAddress(static_cast<std::uint32_t>(e), vertex);
}

// Stream 0 is answered from firstByUsage and the other streams from their own table. An absent
// usage gives 0, which an element at the start of the vertex gives too.
std::uint32_t zqModelMesh::elementOffset(std::uint32_t stream, std::uint32_t usage) const
{
    if (usage >= kZqModelUsages || stream >= kZqModelStreams)
        return 0;
    const int e = stream == 0 ? firstByUsage[usage] : lastByStreamUsage[stream][usage];
    return e < 0 ? 0 : elements[static_cast<std::uint32_t>(e)].offset;
}

// Takes one decoded snapshot of the mesh. Later calls return at the flag, so positions written
// after the first call do not show up in it.
void zqModelMesh::makeCopies()
{
    if (hasCopies)
        return;
    hasCopies = true;
    const std::uint32_t n = vertexCount();
    copyPositions.assign(n, zqVec4{0.0f, 0.0f, 0.0f, 1.0f});
    copyNormals.assign(n, zqVec4{0.0f, 0.0f, 0.0f, 0.0f});
    const int weights = firstByUsage[zqUsageBlendWeight];
    // Weights are packed without gaps, as many floats per vertex as the type has components. With
    // three components, vertex 2 starts at entry 6.
    const std::uint32_t weightComponents =
        weights < 0 ? 0 : zqVertexTypeComponents(elements[static_cast<std::uint32_t>(weights)].type);
    copyBlendIndices.assign(n, 0);
    copyBlendWeights.assign(static_cast<std::size_t>(n) * weightComponents, 0.0f);
    const int normal = firstByUsage[zqUsageNormal];
    const std::uint32_t normalComponents =
        normal < 0 ? 0 : zqVertexTypeComponents(elements[static_cast<std::uint32_t>(normal)].type);
    for (std::uint32_t v = 0; v < n; ++v) {
        copyPositions[v] = readElement(zqUsagePosition, v);
        if (normal >= 0) {
            // A type with fewer than four components stores no w, so the decoded one is replaced
            // by 0; a four-component normal keeps its own.
            zqVec4 c = readElement(zqUsageNormal, v);
            if (normalComponents < 4)
                c.w = 0.0f;
            copyNormals[v] = c;
        }
        // The four index bytes stay packed in one dword, first byte lowest.
        if (const std::uint8_t* p = blendIndexAddress(v))
            copyBlendIndices[v] = rd32(p);
        if (weightComponents) {
            const zqVec4 w = readElement(zqUsageBlendWeight, v);
            const float c[4] = {w.x, w.y, w.z, w.w};
            for (std::uint32_t k = 0; k < weightComponents; ++k)
                copyBlendWeights[static_cast<std::size_t>(v) * weightComponents + k] = c[k];
        }
    }
    // Sized for every mesh but filled for sorted ones; otherwise the entries stay 0.
    copyIndices.assign(indices, 0);
    if (sorted)
        for (std::uint32_t i = 0; i < indices; ++i)
            copyIndices[i] = static_cast<std::uint16_t>(indexAt(i));
}

// Grows the table on demand: setting id 36 on an empty mesh makes 37 entries with 36 of them
// disabled. The limit on id bounds how far a stray value can grow it.
void zqModelMesh::setParameter(std::uint32_t id, const zqVec4& value)
{
    if (id >= 0x10000)
        return;
    if (id >= parameterValues.size()) {
        parameterValues.resize(id + 1, zqVec4{0.0f, 0.0f, 0.0f, 0.0f});
        // Both vectors must keep the same length, because parameter() checks the size of just one.
        parameterEnabled.resize(id + 1, 0);
    }
    parameterEnabled[id] = 1;
    parameterValues[id] = value;
}

zqVec4 zqModelMesh::parameter(std::uint32_t id) const
{
    if (id < parameterValues.size() && parameterEnabled[id])
        return parameterValues[id];
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

// ---- dynamic mesh buffers ----------------------------------------------------------------

zqDynamicMesh::~zqDynamicMesh()
{
    for (zqGpuVertexBuffer* b : vertexRing)
        if (b)
            b->release();
    for (zqGpuIndexBuffer* b : indexRing)
        if (b)
            b->release();
}

// Reports one pending item until item() has run zqDynamicMeshCreate, which sets target and so
// brings the count to 0.
std::uint32_t zqDynamicMesh::itemCount()
{
    return mesh && !target ? 1 : 0;
}

void zqDynamicMesh::item(std::uint32_t)
{
    zqDynamicMeshCreate(mesh, this);
}

void zqDynamicMeshSetUpSources(zqModelMesh* mesh, zqDynamicMesh* plugin)
{
    if (!plugin)
        return;
    for (zqDynamicMeshSource* s : {&plugin->vertexSource, &plugin->indexSource}) {
        *s = zqDynamicMeshSource{};
        s->mesh = mesh;
        s->kind = 3;
    }
    // A set target marks the plugin as attached; zqDynamicMeshCreate refuses it from then on.
    plugin->target = mesh;
}

bool zqDynamicMeshCreate(zqModelMesh* mesh, zqDynamicMesh* plugin)
{
    if (!mesh || !plugin || plugin->target)
        return false;
    zqDynamicMeshSetUpSources(mesh, plugin);
    mesh->makeCopies();
    // Indices: the mesh's own buffer stays in use.
    plugin->indexSource.ownCopy = 0;
    plugin->indexRingCount = 0;
    // Vertices: the first stream whose element list starts with stream 0.
    for (std::uint32_t s = 0; s < mesh->streams.size(); ++s) {
        const zqModelStream& st = mesh->streams[s];
        // The range test has to come first, as the two tests after it index the element list.
        if (st.firstElement >= mesh->elements.size() ||
            mesh->elements[st.firstElement].streamRecord != s ||
            mesh->elements[st.firstElement].stream != 0)
            continue;
        plugin->vertexSource.ownCopy = 1;
        plugin->vertexSource.resource = st.data;
        plugin->vertexSource.size = static_cast<std::uint32_t>(st.stride) * st.arrays * st.vertexCount;
        // The copy is rounded up to a multiple of four, so 30 bytes get 32 with a zero tail, while
        // size keeps the true 30.
        plugin->vertexSource.copy.assign((plugin->vertexSource.size + 3u) & ~3u, 0);
        if (plugin->vertexSource.size)
            std::memcpy(plugin->vertexSource.copy.data(), st.data, plugin->vertexSource.size);
        plugin->vertexSource.stream = s;
        plugin->vertexSource.current = plugin->vertexSource.copy.data();
        break;
    }
    // Both buffers start with the same vertices, so one can be rewritten while the other is in
    // use.
    plugin->vertexRingCount = 2;
    for (std::uint32_t i = 0; i < 2; ++i) {
        zqGpuVertexBuffer* b = plugin->vertexSource.size
                                   ? zqGpuCreateVertexBuffer(1, plugin->vertexSource.size)
                                   : nullptr;
        if (b)
            b->fill(plugin->vertexSource.copy.data(), plugin->vertexSource.size);
        // A null is pushed as well, to keep the ring as long as vertexRingCount says.
        plugin->vertexRing.push_back(b);
    }
    return true;
}

// With two buffers the index runs 0, 1, 0. A count of 0 is skipped, since the modulo would divide
// by zero.
void zqDynamicMesh::advance()
{
    if (vertexRingCount)
        vertexIndex = (vertexIndex + 1) % vertexRingCount;
    if (indexRingCount)
        indexIndex = (indexIndex + 1) % indexRingCount;
}

// While locked, vertexSource.current points into the mapped buffer. A second lock before unlock
// gets null.
void* zqDynamicMesh::lock()
{
    zqGpuVertexBuffer* b = currentVertexBuffer();
    if (!b || locked)
        return nullptr;
    void* p = b->startLock(vertexSource.size);
    if (p) {
        locked = true;
        vertexSource.current = static_cast<std::uint8_t*>(p);
    }
    return p;
}

// Unlocks whichever buffer is current now, so advance() must not come between lock and unlock.
void zqDynamicMesh::unlock()
{
    if (!locked)
        return;
    locked = false;
    if (zqGpuVertexBuffer* b = currentVertexBuffer())
        b->unlock();
    // The mapped pointer ends with the lock, so current goes back to the processor-side copy,
    // which does not receive what was written under the lock.
    vertexSource.current = vertexSource.copy.data();
}

zqGpuVertexBuffer* zqDynamicMesh::currentVertexBuffer() const
{
    return vertexIndex < vertexRing.size() ? vertexRing[vertexIndex] : nullptr;
}
