/*
 * Serialises a ModelDesc into one byte buffer. writeModel makes two passes: the first walks the
 * description and fixes the position of each table, list and data array, the second allocates the
 * buffer at its final size and fills those positions. Both passes must agree on order and sizes,
 * because the second neither appends nor moves anything. Version 1 has no layout pass of its own:
 * the version-2 bytes are built first, then downgrade shrinks the stream table and rewrites the
 * offsets affected by it. Header offsets count from the file start, those inside records from the
 * record or table holding them.
 */
#include "tools/lib/klvModelWriter.h"

#include <cstring>

#include "tools/lib/klvBytes.h"

namespace klvtools {

namespace {

// Rounds v up by integer division, so a need not be a power of two but must not be 0: align(13, 4)
// is 16 and align(16, 4) stays 16.
std::uint32_t align(std::uint32_t v, std::uint32_t a) { return (v + a - 1) / a * a; }

void putFloat(std::vector<std::uint8_t>& out, std::size_t at, float f)
{
    // Copying the bytes keeps the float's bit pattern; a cast would convert the value to an
    // integer.
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    put32(out, at, u);
}

void putFloats(std::vector<std::uint8_t>& out, std::size_t at, const float* f, int n)
{
    for (int i = 0; i < n; ++i)
        putFloat(out, at + 4 * static_cast<std::size_t>(i), f[i]);
}

}  // namespace

namespace {

std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // The bytes promote to int, so the top one is made unsigned first: 128 or more shifted by 24
    // would reach the sign bit. The caller must keep at + 3 inside the buffer.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The version-1 form of a version-2 resource: 20-byte stream records, every
// offset following its target, usage codes 16 lower, no derived fields.
std::vector<std::uint8_t> downgrade(const std::vector<std::uint8_t>& v2)
{
    const std::uint32_t n = get32(v2, 48), base = get32(v2, 52);
    const std::uint32_t end = base + n * kModelStreamSize;
    const std::uint32_t growth = n * (kModelStreamSize - kModelStreamSizeV1);
    // Maps a version-2 position to its version-1 place: unchanged before the stream table, by
    // record index inside it, and moved back by 12 bytes a record behind it. With two records at
    // 1000, 1032 becomes 1020 and 1100 becomes 1076. Inside a record it holds only for the first
    // 20 bytes, the ones that are kept.
    auto pos = [&](std::uint32_t p) -> std::uint32_t {
        if (p < base)
            return p;
        if (p < end)
            return base + (p - base) / kModelStreamSize * kModelStreamSizeV1 + (p - base) % kModelStreamSize;
        return p - growth;
    };
    std::vector<std::uint8_t> out(v2.begin(), v2.begin() + base);
    // Keeps the first 20 bytes of each record. writeModel puts nothing in the other 12, so no
    // value is lost.
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::size_t r = base + kModelStreamSize * i;
        out.insert(out.end(), v2.begin() + r, v2.begin() + r + kModelStreamSizeV1);
    }
    out.insert(out.end(), v2.begin() + end, v2.end());
    // The header fields that hold file positions. The one at 120 is the size of the header part,
    // which is also where the vertex data begins, so it moves with the rest.
    for (std::uint32_t f : {28u, 44u, 52u, 68u, 76u, 84u, 92u, 96u, 112u, 120u, 128u})
        put32(out, f, pos(get32(v2, f)));
    put32(out, 8, 1);
    put32(out, 132, 0);
    put32(out, 136, 0);
    put32(out, 140, 0);
    put32(out, 144, static_cast<std::uint32_t>(out.size()));
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t r = base + kModelStreamSize * i;
        // Words 0, 3 and 4 lead to the vertex data, the element list and the morph list, counted
        // from the record. Both ends move by different amounts, so each is mapped before
        // subtracting: with two records at 1000, the second record's offset 68 (1032 to 1100)
        // becomes 56 (1020 to 1076). A morph offset of 0 means no list and stays 0.
        for (std::uint32_t w : {0u, 3u, 4u}) {
            const std::uint32_t v = get32(v2, r + 4 * w);
            if (w == 4 && v == 0)
                continue;
            put32(out, pos(r) + 4 * w, pos(r + v) - pos(r));
        }
        // The element count is the product of the two count bytes, so a grouped stream must hold
        // exactly perGroup x groups elements for each usage code to be lowered once.
        const std::uint32_t elems = static_cast<std::uint32_t>(v2[r + 10]) * v2[r + 11];
        const std::uint32_t list = pos(r + get32(v2, r + 12));
        for (std::uint32_t e = 0; e < elems; ++e)
            out[list + 4 * e + 3] = static_cast<std::uint8_t>(out[list + 4 * e + 3] - 16);
    }
    // Mesh records lie before the stream table and stay put, but the streams and index blocks they
    // point to may move. The offsets inside an index block need no change, since the block and its
    // indices move back by the same amount.
    const std::uint32_t meshes = get32(v2, 40), table = get32(v2, 44);
    for (std::uint32_t m = 0; m < meshes; ++m) {
        const std::uint32_t r = table + kModelMeshSize * m;
        for (std::uint32_t f : {20u, 28u, 36u})
            put32(out, pos(r) + f, pos(r + get32(v2, r + f)) - pos(r));
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> writeModel(const ModelDesc& d)
{
    // The copy's version is set to 2, so the call goes just one level deep. Other version numbers
    // take the version-2 layout and are stored as given.
    if (d.version == 1) {
        ModelDesc two = d;
        two.version = 2;
        return downgrade(writeModel(two));
    }
    const std::uint32_t streamSize = kModelStreamSize;
    const auto nBones = static_cast<std::uint32_t>(d.bones.size());
    const auto nMeshes = static_cast<std::uint32_t>(d.meshes.size());

    // ---- placement of the header part ----
    std::uint32_t at = kModelHeaderSize;
    const std::uint32_t boneTable = at;
    at += nBones * kModelBoneSize;
    const std::uint32_t meshTable = at;
    at += nMeshes * kModelMeshSize;
    // Bone lists hold 2 bytes an entry and are padded to 4, so three bones take 8 bytes and the
    // next list starts aligned.
    std::vector<std::uint32_t> boneList(nMeshes);
    for (std::uint32_t m = 0; m < nMeshes; ++m) {
        boneList[m] = at;
        at = align(at + 2 * static_cast<std::uint32_t>(d.meshes[m].bones.size()), 4);
    }
    const std::uint32_t streamTable = at;
    std::vector<std::uint32_t> firstStream(nMeshes);
    std::uint32_t nStreams = 0;
    for (std::uint32_t m = 0; m < nMeshes; ++m) {
        firstStream[m] = nStreams;
        nStreams += static_cast<std::uint32_t>(d.meshes[m].streams.size());
    }
    at += nStreams * streamSize;
    // Where one stream's parts go, as file positions. The pointer refers into d, which outlives
    // this list. A morph of 0 means no list; a real position cannot be 0, since the header lies
    // there.
    struct StreamPlace {
        const ModelStream* s;
        std::uint32_t record, elements, morph, data;
    };
    std::vector<StreamPlace> streams;
    // Flattens the streams in mesh order. The list's size before each push is the new stream's
    // index, which gives its record position; the fill pass below relies on the same order.
    for (std::uint32_t m = 0; m < nMeshes; ++m)
        for (const ModelStream& s : d.meshes[m].streams)
            streams.push_back({&s, streamTable + streamSize * static_cast<std::uint32_t>(streams.size()), 0, 0, 0});
    for (StreamPlace& p : streams) {
        p.elements = at;
        at += 4 * static_cast<std::uint32_t>(p.s->elements.size());
    }
    for (StreamPlace& p : streams) {
        if (p.s->morphList.empty())
            continue;
        p.morph = at;
        at = align(at + 2 * static_cast<std::uint32_t>(p.s->morphList.size()), 4);
    }
    std::vector<std::uint32_t> indexBlock(nMeshes);
    for (std::uint32_t m = 0; m < nMeshes; ++m) {
        indexBlock[m] = at;
        at += 8;
    }
    const std::uint32_t visTable = at;
    at += 4 * d.visibilityCount;
    const std::uint32_t shadingTable = at;
    at += kModelShadingSize * static_cast<std::uint32_t>(d.shading.size());
    const std::uint32_t materialTable = at;
    at += kModelMaterialSize * static_cast<std::uint32_t>(d.materials.size());
    const std::uint32_t groupTable = at;
    at += kModelGroupSize * static_cast<std::uint32_t>(d.groups.size());
    // The slot count comes from the keys alone, and the name table stores its own count, so the
    // caller has to keep the two lists the same length.
    const auto nSlots = static_cast<std::uint32_t>(d.textureKeys.size());
    const std::uint32_t nameTable = at;
    at += 8;
    const std::uint32_t nameArray = at;
    at += 4 * static_cast<std::uint32_t>(d.textureNames.size());
    std::vector<std::uint32_t> nameAt;
    for (const std::string& n : d.textureNames) {
        nameAt.push_back(at);
        // The extra byte is the terminating zero, supplied by the zero-filled buffer when the name
        // is copied.
        at += static_cast<std::uint32_t>(n.size()) + 1;
    }
    at = align(at, 16);
    const std::uint32_t keyTable = at;
    at += 16 * nSlots;
    const std::uint32_t trailing = at;
    at += static_cast<std::uint32_t>(d.trailing.size());
    // Rounded to 16 so that the first vertex array is aligned; the padding after each array keeps
    // the following ones aligned too.
    const std::uint32_t headerPart = align(at, 16);
    at = headerPart;

    // ---- vertex and index data ----
    for (StreamPlace& p : streams) {
        p.data = at;
        at = align(at + static_cast<std::uint32_t>(p.s->data.size()), 16);
    }
    std::vector<std::uint32_t> indexData(nMeshes);
    for (std::uint32_t m = 0; m < nMeshes; ++m) {
        const ModelMesh& mesh = d.meshes[m];
        // With 65536 vertices the highest index is 65535, which still fits 16 bits; one vertex
        // more needs the wide form. The fill pass repeats this test, and both must change together
        // or the indices would overrun the room reserved here.
        const bool wide = !mesh.streams.empty() && mesh.streams[0].vertexCount > 65536;
        indexData[m] = at;
        at = align(at + (wide ? 4u : 2u) * static_cast<std::uint32_t>(mesh.indices.size()), 4);
    }
    const std::uint32_t total = at;

    // The zero fill matters: padding, name terminators and the record fields that are not set
    // below all rely on it.
    std::vector<std::uint8_t> out(total, 0);
    std::memcpy(out.data(), "ZQMDL", 5);
    put32(out, 8, d.version);
    put32(out, 12, d.minor);
    put16(out, 16, 1);
    put32(out, 24, nBones);
    put32(out, 28, boneTable);
    put32(out, 40, nMeshes);
    put32(out, 44, meshTable);
    put32(out, 48, nStreams);
    put32(out, 52, streamTable);
    put32(out, 64, d.visibilityCount);
    put32(out, 68, visTable);
    put32(out, 72, static_cast<std::uint32_t>(d.shading.size()));
    put32(out, 76, shadingTable);
    put32(out, 80, static_cast<std::uint32_t>(d.materials.size()));
    put32(out, 84, materialTable);
    put32(out, 88, static_cast<std::uint32_t>(d.groups.size()));
    put32(out, 92, groupTable);
    put32(out, 96, nameTable);
    put32(out, 104, d.weightCount);
    put32(out, 112, trailing);
    put32(out, 116, static_cast<std::uint32_t>(d.trailing.size()));
    put32(out, 120, headerPart);
    put32(out, 124, nSlots);
    put32(out, 128, keyTable);
    put32(out, 144, total);

    for (std::uint32_t b = 0; b < nBones; ++b) {
        const std::uint32_t r = boneTable + b * kModelBoneSize;
        putFloats(out, r + 16, d.bones[b].local, 16);
        putFloats(out, r + 80, d.bones[b].inverseBind, 16);
        put16(out, r + 172, d.bones[b].parent);
    }
    std::uint32_t streamIndex = 0;
    for (std::uint32_t m = 0; m < nMeshes; ++m) {
        const ModelMesh& mesh = d.meshes[m];
        const std::uint32_t r = meshTable + m * kModelMeshSize;
        put16(out, r, mesh.flags);
        out[r + 2] = mesh.primitive;
        out[r + 3] = mesh.extraFlags;
        put32(out, r + 4, mesh.shading);
        put32(out, r + 8, mesh.visibility1);
        put32(out, r + 12, mesh.visibility2);
        put32(out, r + 16, static_cast<std::uint32_t>(mesh.streams.size()));
        // Offsets in a mesh record count from the record itself. A mesh without streams still gets
        // the place where its streams would start, with a count of 0.
        put32(out, r + 20, streamTable + streamSize * firstStream[m] - r);
        put32(out, r + 24, static_cast<std::uint32_t>(mesh.bones.size()));
        put32(out, r + 28, boneList[m] - r);
        put32(out, r + 36, indexBlock[m] - r);
        out[r + 40] = mesh.valid;
        put32(out, r + 44, static_cast<std::uint32_t>(mesh.stages.size()));
        // Stage s takes the four bytes at 48 + 4s, so eight stages fill the room up to the floats
        // at 80.
        for (std::size_t s = 0; s < mesh.stages.size() && s < 8; ++s) {
            const std::uint32_t e = r + 48 + 4 * static_cast<std::uint32_t>(s);
            put16(out, e, mesh.stages[s].material);
            out[e + 2] = mesh.stages[s].combine;
            out[e + 3] = mesh.stages[s].texcoord;
        }
        putFloats(out, r + 80, mesh.values, 3);
        for (std::size_t i = 0; i < mesh.bones.size(); ++i)
            put16(out, boneList[m] + 2 * i, mesh.bones[i]);
        // The index block is the offset of the indices, counted from the block, and then their
        // number.
        put32(out, indexBlock[m], indexData[m] - indexBlock[m]);
        put32(out, indexBlock[m] + 4, static_cast<std::uint32_t>(mesh.indices.size()));
        const bool wide = !mesh.streams.empty() && mesh.streams[0].vertexCount > 65536;
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
            if (wide)
                put32(out, indexData[m] + 4 * i, mesh.indices[i]);
            else
                put16(out, indexData[m] + 2 * i, mesh.indices[i]);
        }
        // streamIndex runs on across the meshes and is not reset, matching the flattened stream
        // list.
        for (std::size_t s = 0; s < mesh.streams.size(); ++s, ++streamIndex) {
            const StreamPlace& p = streams[streamIndex];
            const ModelStream& st = *p.s;
            put32(out, p.record, p.data - p.record);
            put32(out, p.record + 4, st.vertexCount);
            out[p.record + 8] = st.arrays;
            out[p.record + 9] = st.stride;
            const auto n = static_cast<std::uint32_t>(st.elements.size());
            // Five elements with perGroup 0 are stored as 5 and 1, an empty list as 0 and 0, and
            // perGroup 3 with groups 2 as given. Both counts are single bytes.
            out[p.record + 10] = static_cast<std::uint8_t>(st.perGroup ? st.perGroup : n);
            out[p.record + 11] = st.perGroup ? st.groups : static_cast<std::uint8_t>(n ? 1 : 0);
            put32(out, p.record + 12, p.elements - p.record);
            if (p.morph)
                put32(out, p.record + 16, p.morph - p.record);
            for (std::uint32_t e = 0; e < n; ++e) {
                const ModelElement& el = st.elements[e];
                out[p.elements + 4 * e] = el.stream;
                out[p.elements + 4 * e + 1] = el.offset;
                out[p.elements + 4 * e + 2] = el.type;
                out[p.elements + 4 * e + 3] = el.usage;
            }
            for (std::size_t i = 0; i < st.morphList.size(); ++i)
                put16(out, p.morph + 2 * i, st.morphList[i]);
            // The source pointer of an empty vector may be null, which memcpy does not allow even
            // for zero bytes.
            if (!st.data.empty())
                std::memcpy(out.data() + p.data, st.data.data(), st.data.size());
        }
    }
    // An identity table: entry i holds i.
    for (std::uint32_t i = 0; i < d.visibilityCount; ++i)
        put32(out, visTable + 4 * i, i);
    for (std::size_t i = 0; i < d.shading.size(); ++i) {
        const ModelShading& s = d.shading[i];
        const std::size_t r = shadingTable + kModelShadingSize * i;
        put32(out, r + 20, s.code);
        putFloat(out, r + 40, s.specularPower);
        putFloat(out, r + 44, s.reflectivity);
        putFloats(out, r + 48, s.diffuse, 4);
        putFloats(out, r + 64, s.ambient, 4);
        putFloats(out, r + 80, s.specular, 3);
        putFloats(out, r + 96, s.emissive, 4);
    }
    for (std::size_t i = 0; i < d.materials.size(); ++i) {
        const ModelMaterial& m = d.materials[i];
        const std::size_t r = materialTable + kModelMaterialSize * i;
        for (int k = 0; k < 3; ++k)
            out[r + k] = m.quality[k];
        for (int k = 0; k < 5; ++k)
            out[r + 8 + k] = m.sampler[k];
        out[r + 13] = m.kind;
        put16(out, r + 14, m.slot);
    }
    for (std::size_t i = 0; i < d.groups.size(); ++i) {
        const std::size_t r = groupTable + kModelGroupSize * i;
        putFloats(out, r + 16, d.groups[i].min, 3);
        putFloats(out, r + 32, d.groups[i].max, 3);
    }
    // The table points to the array from its own start, always 8 bytes on, while the names are
    // counted from the array's start. With three names the array takes 12 bytes, so the first name
    // has offset 12.
    put32(out, nameTable, static_cast<std::uint32_t>(d.textureNames.size()));
    put32(out, nameTable + 4, nameArray - nameTable);
    for (std::size_t i = 0; i < d.textureNames.size(); ++i) {
        put32(out, nameArray + 4 * i, nameAt[i] - nameArray);
        std::memcpy(out.data() + nameAt[i], d.textureNames[i].data(), d.textureNames[i].size());
    }
    for (std::uint32_t i = 0; i < nSlots; ++i)
        for (int k = 0; k < 4; ++k)
            put32(out, keyTable + 16 * i + 4 * k, d.textureKeys[i][k]);
    if (!d.trailing.empty())
        std::memcpy(out.data() + trailing, d.trailing.data(), d.trailing.size());
    return out;
}

}  // namespace klvtools
