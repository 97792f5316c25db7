/*
 * Turns a key frame's shape into a stretchable mesh and places it on the screen. setKey copies the
 * shape, moves its origin to a corner vertex and measures the borders; setWidth and setHeight use
 * those borders as lower limits; applyKey moves the outer vertices to the wanted size and hands
 * the mesh to mnBuildVector. A key must therefore have been accepted before sizes are set or
 * applied.
 */
#include "prg/mn/mnFlex.h"

#include <algorithm>
#include <new>

#include "prg/mn/mnEnv.h"
#include "zq/zqGpuVertex.h"

namespace {

const mnScreen& currentScreen()
{
    // Stands in while no environment exists; its scale factors are zero.
    static const mnScreen kNone;
    const mnEnv* e = mnEnvPeek();
    return e != nullptr ? e->current() : kNone;
}

}  // namespace

std::int32_t mnFlex::meshKindOf(const mnKeyRec& key)
{
    // Only the first part's vertex count is examined; setKey checks separately that the parts
    // together hold enough vertices.
    const auto& p = key.parts;
    if (p.size() == 3 && p[0].vertexCount == 8)
        return 0;
    if (p.size() == 3 && p[0].vertexCount == 4)
        return 2;
    if (p.size() == 1 && p[0].vertexCount == 4)
        return 3;
    if (p.size() == 1 && p[0].vertexCount == 8)
        return 1;
    return -1;
}

std::uint32_t mnFlex::meshSize(std::int32_t kind)
{
    static const std::uint32_t kSizes[4] = {24, 8, 12, 4};
    return kind >= 0 && kind < 4 ? kSizes[kind] : 0;
}

void mnFlex::setKey(std::uint32_t index)
{
    if (nodeRec == nullptr || index >= nodeRec->keys.size())
        return;
    const mnKeyRec* key = keyOf(&nodeRec->keys[index]);
    const std::int32_t kind = key != nullptr ? meshKindOf(*key) : -1;
    if (kind < 0)
        return;  // not a frame shape: the key is not applied
    // The parts must hold the whole shape (a part may carry fewer vertices
    // than its kind asks for in damaged data).
    std::uint32_t total = 0;
    // Counts the vertices really present. A nine-piece key whose parts hold 8, 8 and 5 shapes
    // gives 21, below the 24 needed, and is refused before the base class switches keys, so the
    // previous key and mesh stay intact.
    for (const mnPartRec& p : key->parts)
        total += std::min<std::uint32_t>(p.vertexCount, std::uint32_t(p.shapes.size()));
    if (total < meshSize(kind))
        return;
    mnAnime::setKey(index);
    meshKind = kind;
    const std::uint32_t n = meshSize(kind);
    // A larger shape than the first one: the mesh and the vertices grow.
    if (mesh.size() < n)
        mesh.resize(n);
    // The arrays never shrink, so after a smaller key they hold stale entries at the end;
    // meshSize(meshKind), not the vector size, tells how many count.
    if (vertices.size() < n) {
        vertices.resize(n);
        if (vertexBuffer != nullptr)
            vertexBuffer->release();
        vertexBuffer = zqGpuCreateVertexBuffer(1, std::uint32_t(n * sizeof(mnVertex)));
    }
    // Shape coordinates are in sixteenths of a pixel (24 becomes 1.5) while depth is taken whole.
    // The v < n test stops parts with surplus vertices from writing past the shape.
    std::uint32_t v = 0;
    for (const mnPartRec& p : key->parts)
        for (std::uint32_t i = 0; i < p.vertexCount && i < p.shapes.size() && v < n; ++i, ++v)
            mesh[v] = {float(p.shapes[i].x) * 0.0625f, float(p.shapes[i].y) * 0.0625f, float(p.shapes[i].depth), 0.0f};
    // The origin is the second vertex of the last part: 2 * 8 + 1 = 17, 2 * 4 + 1 = 9, or 1 for a
    // single part. Its coordinates are copied first because the loop sets that very vertex to zero
    // on the way.
    const std::uint32_t origin = kind == 0 ? 17 : (kind == 2 ? 9 : 1);
    const float ox = mesh[origin][0], oy = mesh[origin][1];
    for (std::uint32_t i = 0; i < n; ++i) {
        mesh[i][0] -= ox;
        mesh[i][1] -= oy;
    }
    const auto& m = mesh;
    // A direction that does not stretch has its full extent in one border: left is the whole width
    // of a vertical bar and top the whole height of a horizontal one.
    left = kind == 3 ? 0.0f : m[2][0] - m[0][0];
    right = (kind == 0 || kind == 1) ? m[6][0] - m[4][0] : 0.0f;
    bottom = kind == 0 ? m[16][1] - m[17][1] : (kind == 2 ? m[8][1] - m[9][1] : 0.0f);
    top = kind == 3 ? 0.0f : m[0][1] - m[1][1];
}

void mnFlex::setWidth(float w)
{
    // With borders of 10 and 16, a request for 20 becomes 26. Comparing after the clamp means
    // repeated requests that are too small do not mark the node dirty again.
    w = std::max(w, left + right);
    if (w != width) {
        width = w;
        dirty |= 1;
    }
}

void mnFlex::setHeight(float h)
{
    h = std::max(h, bottom + top);
    if (h != height) {
        height = h;
        dirty |= 1;
    }
}

void mnFlex::applyKey()
{
    if (currentKey == nullptr || mesh.size() < meshSize(meshKind))
        return;
    float p[3] = {float(currentKey->x) * 0.0625f + offset[0], float(currentKey->y) * 0.0625f + offset[1],
                  float(currentKey->depth) + offset[2]};
    const mnScreen& screen = currentScreen();
    // The parent's position must already be up to date, as it is added as it stands. Only a root
    // is squeezed by hs (x 320 at 0.75 becomes 240); children get the squeeze through the parent,
    // and applying it again would shift them.
    if (parent != nullptr) {
        p[0] += parent->position[0];
        p[1] += parent->position[1];
        p[2] += parent->position[2];
        if (id != 0xFFFF) {
            p[0] += placement.x;
            p[1] += placement.y;
            p[2] += placement.depth;
        }
    } else {
        p[0] *= screen.hs;
    }
    for (int c = 0; c < 3; ++c)
        position[c] = p[c];

    auto& m = mesh;
    const float W = width, H = height;
    // Vertices are set to absolute values from width and height, so repeated calls do not
    // accumulate. Those not assigned keep the key's coordinates, which preserves the left and
    // bottom borders.
    switch (meshKind) {
    case 3:
        m[0][1] = m[2][1] = H;
        m[2][0] = m[3][0] = W;
        break;
    case 1:
        m[6][0] = m[7][0] = W;
        m[4][0] = m[5][0] = W - right;
        break;
    case 2:
        m[0][1] = m[2][1] = H;
        m[1][1] = m[3][1] = m[4][1] = m[6][1] = H - top;
        break;
    default:
        // With H 100 and top 12, the upper edge goes to 100 and the seam between top and middle
        // rows to 88. With W 200 and right 16, each row's right piece spans 184 to 200.
        m[0][1] = m[2][1] = m[4][1] = m[6][1] = H;
        for (int i : {1, 3, 5, 7, 8, 10, 12, 14})
            m[std::size_t(i)][1] = H - top;
        for (int part = 0; part < 3; ++part) {
            const std::size_t b = std::size_t(part) * 8;
            m[b + 6][0] = m[b + 7][0] = W;
            m[b + 4][0] = m[b + 5][0] = W - right;
        }
        break;
    }
    mnXform xf;
    for (int c = 0; c < 3; ++c) {
        xf.translate[c] = position[c];
        xf.scale[c] = scale[c];
        xf.rotate[c] = rotation[c];
    }
    const std::size_t n = std::min<std::size_t>(meshSize(meshKind), vertices.size());
    mnBuildVector(reinterpret_cast<const float(*)[4]>(m.data()), n, xf, screen, vertices.data(), sizeof(mnVertex));
}

mnFlex* mnFlexCreate(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id)
{
    auto* f = new (std::nothrow) mnFlex(parent, id);
    // Failure returns before attaching, leaving the parent unchanged.
    if (f == nullptr)
        return nullptr;
    mnObjectAttach(f, parent);
    f->initFromLayout(entry, nodeIndex);
    return f;
}
