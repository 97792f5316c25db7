// Primitive meshes, quads, vector helpers, effect transforms, holders.
#include "prg/draw/scene/dsPrimMesh.h"

#include <algorithm>

namespace {

// Light is capped at 1 before the base colour scales it, and the product is truncated: base 0.5,
// ambient 0.25, diffuse 0.5 and w 0.5 give light 0.5 and 63.75, so 63.
std::uint32_t channel(float base, float ambient, float diffuse, float w)
{
    const float light = std::min(ambient + diffuse * w, 1.0f);
    const float v = base * light * 255.0f;
    // Written as a negated test so that a NaN also ends as 0 and never reaches the integer
    // conversion.
    if (!(v > 0.0f))
        return 0;
    return v >= 255.0f ? 255u : std::uint32_t(v);
}

}  // namespace

std::uint32_t primLightVertices(dsPrimMesh* mesh)
{
    if (mesh == nullptr)
        return 0;
    const zqVec3& l = mesh->lightDirection;
    std::size_t at = 0;
    std::uint32_t lit = 0;
    for (const dsPrimGroup& g : mesh->groups) {
        // The vertex cursor runs on across groups, so each group colours the vertices right after
        // those of the group before it.
        for (std::uint32_t k = 0; k < g.count && at < mesh->vertices.size(); ++k, ++at) {
            dsPrimVertex& v = mesh->vertices[at];
            const float dot = v.normal.x * l.x + v.normal.y * l.y + v.normal.z * l.z;
            // The light direction points away from the light: normal (0, 0, -1) under light (0, 0,
            // 1) gives w = 1, while a face turned away gets ambient only.
            const float w = std::max(-dot, 0.0f);
            const std::uint32_t r = channel(g.r, mesh->ambient[0], mesh->diffuse[0], w);
            const std::uint32_t gr = channel(g.g, mesh->ambient[1], mesh->diffuse[1], w);
            const std::uint32_t b = channel(g.b, mesh->ambient[2], mesh->diffuse[2], w);
            v.colour = 0xFF000000u | (r << 16) | (gr << 8) | b;
            ++lit;
        }
    }
    return lit;
}

std::uint32_t primMeshUpdate(dsPrimMesh* mesh)
{
    const std::uint32_t lit = primLightVertices(mesh);
    if (mesh == nullptr)
        return 0;
    // Vertices beyond the last group are not lit, and the lit count keeps them out of the draw as
    // well.
    mesh->count = lit;
    if (mesh->draw != nullptr) {
        mesh->draw->setVertices(mesh->vertices.data(), lit, sizeof(dsPrimVertex));
        mesh->draw->queue();
    }
    return lit;
}

void primMeshInit(dsPrimMesh* mesh, const void* parameters, const void* source0, const void* source1,
                  std::uint32_t count)
{
    if (mesh == nullptr)
        return;
    mesh->layout = 3;
    mesh->type = 2;
    mesh->parameters = parameters;
    mesh->sources[0] = source0;
    mesh->sources[1] = source1;
    mesh->count = count;
    // With both sets at zero every vertex lights to black until the caller fills them in; groups,
    // vertices, light direction and draw target stay as they were.
    std::fill(std::begin(mesh->ambient), std::end(mesh->ambient), 0.0f);
    std::fill(std::begin(mesh->diffuse), std::end(mesh->diffuse), 0.0f);
}

void primQuadToTriangles(const std::uint16_t* quads, std::size_t n, std::uint16_t* out)
{
    if (quads == nullptr || out == nullptr)
        return;
    for (std::size_t q = 0; q < n; ++q) {
        const std::uint16_t* in = quads + 4 * q;
        std::uint16_t* o = out + 6 * q;
        // Both triangles share the edge in[1]-in[2]: quad 0, 1, 2, 3 becomes 2, 0, 1 and 1, 3, 2.
        // The output must not overlap the input, since six indices are written for four read.
        o[0] = in[2];
        o[1] = in[0];
        o[2] = in[1];
        o[3] = in[1];
        o[4] = in[3];
        o[5] = in[2];
    }
}

zqVec3 vec3Lerp(const zqVec3& a, const zqVec3& b, float t)
{
    // The weight belongs to a: t = 1 gives a and t = 0 gives b, so 10 and 2 at t = 0.25 give 4.
    return {b.x + (a.x - b.x) * t, b.y + (a.y - b.y) * t, b.z + (a.z - b.z) * t};
}

void vec3TransformPoint(zqVec3* v, const zqMatrix& m)
{
    if (v == nullptr)
        return;
    // The copy keeps the old x and y available while the components are overwritten.
    const zqVec3 p = *v;
    v->x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
    v->y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
    v->z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
}

std::uint8_t colourByteFromFloat(const zqVec4& colour)
{
    const float v = colour.z * 255.0f;
    if (!(v > 0.0f))
        return 0;
    return v >= 255.0f ? 255 : std::uint8_t(v);
}

void effectTransform(dsEffectTransform* out, const zqVec3& angles, const zqVec3& position, const zqVec3& scale)
{
    if (out == nullptr)
        return;
    zqMatrixRotationXYZ(&out->matrix, angles.x, angles.y, angles.z);
    out->matrix.m[3][0] = position.x;
    out->matrix.m[3][1] = position.y;
    out->matrix.m[3][2] = position.z;
    out->matrix.m[3][3] = 1.0f;
    // The scale is stored beside the matrix and not multiplied into it, so a user of the transform
    // has to apply it separately.
    out->scale = scale;
}

// ---- holders ---------------------------------------------------------------------

dsRefPair::~dsRefPair()
{
    if (first != nullptr)
        first->release();
    if (second != nullptr)
        second->release();
}

void dsRefPair::reset() { first = second = nullptr; }

dsRefList::~dsRefList()
{
    for (zqRefObject* o : items)
        if (o != nullptr)
            o->release();
    items.clear();
}

void dsRefList::add(zqRefObject* o)
{
    // Only a reference that was really taken is stored. An object added twice is listed twice and
    // released twice, which keeps its count balanced.
    if (o != nullptr && o->addRef())
        items.push_back(o);
}

void dsRefList::reset() { items.clear(); }

dsRefSet::~dsRefSet()
{
    for (zqRefObject* o : items)
        o->release();
    items.clear();
}

bool dsRefSet::add(zqRefObject* o)
{
    // The duplicate test comes before addRef, so a refused object gains no extra reference.
    if (o == nullptr || items.count(o) != 0 || !o->addRef())
        return false;
    items.insert(o);
    return true;
}

void dsRefSet::reset() { items.clear(); }
