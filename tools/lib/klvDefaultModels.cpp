#include "tools/lib/klvDefaultModels.h"

#include <cmath>
#include <cstring>

#include "prg/draw/anm/anmBodySkeleton.h"

namespace klvtools {

namespace {

constexpr float kPi = 3.14159265f;

struct V3 {
    float x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float length(V3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
V3 unit(V3 a)
{
    const float l = length(a);
    return l > 0.0f ? a * (1.0f / l) : V3{0.0f, 1.0f, 0.0f};
}

// Collects vertices (position, normal, texture coordinate, palette index)
// and triangle-list indices. The camera's view is right-handed and meshes
// draw with the triangles that turn clockwise on the screen culled, so an
// outward face turns counter-clockwise as seen from outside: its corners'
// normal (b - a) x (c - a) points out of the solid, along the vertex
// normals.
struct Builder {
    struct Vertex {
        V3 p, n;
        float u, v;
        std::uint8_t bone;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    V3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};

    std::uint32_t add(V3 p, V3 n, float u, float v, std::uint8_t bone)
    {
        vertices.push_back({p, n, u, v, bone});
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // A quad of corners a, b, c, d, counter-clockwise as seen from the side
    // it faces.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }

    // An axis-aligned box of half extents h around c.
    void box(V3 c, V3 h, std::uint8_t bone)
    {
        const V3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const float half[3] = {h.x, h.y, h.z};
        for (int a = 0; a < 3; ++a)
            for (int s = -1; s <= 1; s += 2) {
                const V3 n = axes[a] * static_cast<float>(s);
                const V3 u = axes[(a + 1) % 3] * half[(a + 1) % 3];
                const V3 v = axes[(a + 2) % 3] * half[(a + 2) % 3];
                const V3 f = c + n * half[a];
                // uu x v points along n on both sides of the box, so the
                // corners in the order 0, 1, 2, 3 face outwards, and the
                // texture's u runs to the right of one looking at the face.
                const V3 uu = s > 0 ? u : u * -1.0f;
                const std::uint32_t i0 = add(f - uu - v, n, 0, 0, bone);
                const std::uint32_t i1 = add(f + uu - v, n, 1, 0, bone);
                const std::uint32_t i2 = add(f + uu + v, n, 1, 1, bone);
                const std::uint32_t i3 = add(f - uu + v, n, 0, 1, bone);
                quad(i0, i1, i2, i3);
            }
    }

    // A capsule of radius r from a to b: a ring cylinder with two
    // hemispheres of `caps` rings each.
    void capsule(V3 a, V3 b, float r, std::uint8_t bone, int sides = 8, int caps = 3)
    {
        const V3 axis = unit(b - a);
        const V3 side0 = unit(std::fabs(axis.y) < 0.9f ? cross(axis, V3{0, 1, 0}) : cross(axis, V3{1, 0, 0}));
        const V3 side1 = cross(axis, side0);
        // Rings from the bottom pole to the top pole.
        struct Ring {
            V3 centre;
            float radius;
            float lift;  // normal component along the axis
        };
        std::vector<Ring> rings;
        for (int i = caps; i >= 1; --i) {
            const float t = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(caps);
            rings.push_back({a - axis * (r * std::sin(t)), r * std::cos(t), -std::sin(t)});
        }
        rings.push_back({a, r, 0.0f});
        rings.push_back({b, r, 0.0f});
        for (int i = 1; i <= caps; ++i) {
            const float t = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(caps);
            rings.push_back({b + axis * (r * std::sin(t)), r * std::cos(t), std::sin(t)});
        }
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const auto nr = static_cast<std::uint32_t>(rings.size());
        for (std::uint32_t k = 0; k < nr; ++k)
            for (int s = 0; s <= sides; ++s) {
                const float ang = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
                const V3 dir = side0 * std::cos(ang) + side1 * std::sin(ang);
                const float flat = std::sqrt(std::fmax(0.0f, 1.0f - rings[k].lift * rings[k].lift));
                const V3 n = unit(dir * flat + axis * rings[k].lift);
                add(rings[k].centre + dir * rings[k].radius, n,
                    static_cast<float>(s) / static_cast<float>(sides),
                    static_cast<float>(k) / static_cast<float>(nr - 1), bone);
            }
        const auto row = static_cast<std::uint32_t>(sides + 1);
        for (std::uint32_t k = 0; k + 1 < nr; ++k)
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
                // Around the axis first, then along it: facing outwards.
                const std::uint32_t i0 = first + k * row + s;
                quad(i0, i0 + 1, i0 + row + 1, i0 + row);
            }
    }

    // Position, normal, one weight, four palette indices, two texture
    // coordinates: 40 bytes a vertex.
    ModelStream skinnedStream() const
    {
        ModelStream s;
        s.vertexCount = static_cast<std::uint32_t>(vertices.size());
        s.stride = 40;
        s.elements = {{0, 0, 2, 16}, {0, 12, 2, 18}, {0, 24, 0, 32}, {0, 28, 11, 33}, {0, 32, 1, 22}};
        s.data.assign(static_cast<std::size_t>(s.vertexCount) * 40, 0);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            const float f[9] = {v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z, 1.0f, v.u, v.v};
            std::uint8_t* out = s.data.data() + 40 * i;
            std::memcpy(out, f, 28);
            out[28] = v.bone;
            std::memcpy(out + 32, f + 7, 8);
        }
        return s;
    }

    // Position, normal, two texture coordinates: 32 bytes a vertex.
    ModelStream plainStream() const
    {
        ModelStream s;
        s.vertexCount = static_cast<std::uint32_t>(vertices.size());
        s.stride = 32;
        s.elements = {{0, 0, 2, 16}, {0, 12, 2, 18}, {0, 24, 1, 22}};
        s.data.assign(static_cast<std::size_t>(s.vertexCount) * 32, 0);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            const float f[8] = {v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z, v.u, v.v};
            std::memcpy(s.data.data() + 32 * i, f, 32);
        }
        return s;
    }

    ModelGroup bounds() const
    {
        ModelGroup g;
        g.min[0] = lo.x;
        g.min[1] = lo.y;
        g.min[2] = lo.z;
        g.max[0] = hi.x;
        g.max[1] = hi.y;
        g.max[2] = hi.z;
        return g;
    }
};

// Shading codes the technique choosers map at every quality level (group
// in the upper bits, index in the low four), each a lit technique:
constexpr std::uint32_t kBodyCode = 0x134;   // player uniform, skinned
constexpr std::uint32_t kBallCode = 0x13A;   // player ball, textured
constexpr std::uint32_t kFixedCode = 0x212;  // stadium object, lit and textured
constexpr std::uint32_t kUnlitCode = 0x210;  // stadium object, unlit

ModelShading shading(std::uint32_t code, float r, float g, float b)
{
    ModelShading s;
    s.code = code;
    s.specularPower = 16.0f;
    s.diffuse[0] = r;
    s.diffuse[1] = g;
    s.diffuse[2] = b;
    s.diffuse[3] = 1.0f;
    s.ambient[0] = r * 0.5f;
    s.ambient[1] = g * 0.5f;
    s.ambient[2] = b * 0.5f;
    s.ambient[3] = 1.0f;
    return s;
}


// A model of one static mesh on one root bone.
ModelDesc staticModel(const Builder& b, ModelShading look)
{
    ModelDesc d;
    d.bones.resize(1);
    ModelMesh m;
    m.primitive = 1;
    m.streams.push_back(b.plainStream());
    m.indices = b.indices;
    // A rigid mesh still names its bone: the draw places a mesh through
    // its palette, and one without a palette would never get its placement.
    m.bones = {0};
    d.meshes.push_back(m);
    d.visibilityCount = 1;
    d.shading.push_back(look);
    d.groups.push_back(b.bounds());
    whiteLayer(d);
    return d;
}

}  // namespace

// One colour layer on the engine's white texture (its numeric system key
// 2^62 + 1), so that a model's colour is its material's: a mesh without a
// colour layer samples the transparent default map instead.
void whiteLayer(ModelDesc& d)
{
    ModelMaterial white;
    white.kind = 0;
    white.slot = 0;
    white.sampler[0] = white.sampler[1] = 1;  // wrap
    white.sampler[2] = white.sampler[3] = white.sampler[4] = 2;  // linear filters
    d.materials = {white};
    d.textureNames = {"white"};
    d.textureKeys = {{{0u, 0u, 1u, 0x40000000u}}};
    for (ModelMesh& m : d.meshes)
        m.stages = {{0, 0, 0}};
}

ModelDesc defaultBodyModel() { return defaultBodyModelBuild(1.0f); }

namespace {

// The body's solids. `skin` takes the bare parts (neck, head, arms, hands),
// `cloth` the dressed ones; both may be the same builder.
void bodySolids(float g, Builder& skin, Builder& cloth, const V3* world)
{
    const auto w = [&](int i) { return world[i]; };
    cloth.box(w(0) + V3{0, 0.02f, 0}, {0.15f * g, 0.09f, 0.10f * g}, 0);          // pelvis
    cloth.capsule(w(3), w(6), 0.12f * g, 3);                                    // lower spine
    cloth.capsule(w(6), w(9), 0.13f * g, 6);                                    // upper spine
    cloth.box(w(9) + V3{0, 0.05f, 0}, {0.19f * g, 0.10f, 0.11f * g}, 9);          // chest
    skin.capsule(w(10), w(13), 0.05f * g, 10);                                  // neck
    skin.capsule(w(13) + V3{0, 0.06f, 0}, w(16) + V3{0, 0.08f, 0}, 0.10f, 16);   // head
    cloth.capsule(w(11), w(14), 0.06f * g, 11);                                 // shoulders
    cloth.capsule(w(12), w(15), 0.06f * g, 12);
    for (int side = 0; side < 2; ++side) {
        const int thigh = 1 + side, shin = 4 + side, foot = 7 + side, toes = 21 + side;
        const int upper = 14 + side, fore = 17 + side, hand = 19 + side;
        cloth.capsule(w(thigh), w(shin), 0.08f * g, static_cast<std::uint8_t>(thigh));
        cloth.capsule(w(shin), w(foot), 0.06f * g, static_cast<std::uint8_t>(shin));
        cloth.box(w(foot) + V3{0, -0.03f, 0.05f}, {0.05f, 0.035f, 0.11f}, static_cast<std::uint8_t>(foot));
        cloth.box(w(toes) + V3{0, 0.01f, 0.02f}, {0.045f, 0.02f, 0.03f}, static_cast<std::uint8_t>(toes));
        skin.capsule(w(upper), w(fore), 0.05f * g, static_cast<std::uint8_t>(upper));
        skin.capsule(w(fore), w(hand), 0.04f * g, static_cast<std::uint8_t>(fore));
        skin.box(w(hand) + V3{0, -0.07f, 0}, {0.025f, 0.07f, 0.045f}, static_cast<std::uint8_t>(hand));
    }
}

// The 71 bones at rest (local matrices are translations, inverse bind
// matrices undo the rest position); fills the rest positions in `world`.
void bodyBones(ModelDesc& d, V3* world)
{
    using anmbody::kRest;
    for (std::uint32_t i = 0; i < anmbody::kBoneCount; ++i) {
        const V3 local{kRest[i].x, kRest[i].y, kRest[i].z};
        world[i] = kRest[i].parent < 0 ? local : world[kRest[i].parent] + local;
    }
    d.bones.resize(anmbody::kBoneCount);
    for (std::uint32_t i = 0; i < anmbody::kBoneCount; ++i) {
        ModelBone& bone = d.bones[i];
        bone.parent = kRest[i].parent < 0 ? 0xFFFF : static_cast<std::uint16_t>(kRest[i].parent);
        bone.local[12] = kRest[i].x;
        bone.local[13] = kRest[i].y;
        bone.local[14] = kRest[i].z;
        bone.inverseBind[12] = -world[i].x;
        bone.inverseBind[13] = -world[i].y;
        bone.inverseBind[14] = -world[i].z;
    }
}

// One skinned mesh of the body; the palette is bones 0-22, so a palette
// index is the bone number.
ModelMesh bodyMesh(const Builder& b)
{
    ModelMesh m;
    m.primitive = 1;
    m.streams.push_back(b.skinnedStream());
    m.indices = b.indices;
    for (std::uint16_t i = 0; i <= 22; ++i)
        m.bones.push_back(i);
    return m;
}

}  // namespace

ModelDesc defaultBodyModelBuild(float g)
{
    ModelDesc d;
    V3 world[anmbody::kBoneCount];
    bodyBones(d, world);
    Builder b;
    bodySolids(g, b, b, world);
    d.meshes.push_back(bodyMesh(b));
    d.visibilityCount = 1;
    d.shading.push_back(shading(kBodyCode, 0.85f, 0.62f, 0.48f));
    d.groups.push_back(b.bounds());
    whiteLayer(d);
    return d;
}

ModelDesc appearanceBodyModel(float g)
{
    ModelDesc d;
    V3 world[anmbody::kBoneCount];
    bodyBones(d, world);
    Builder skin, cloth;
    bodySolids(g, skin, cloth, world);
    // The shirt's back: the name above the number, flat pieces just off
    // the upper spine, seen from behind (both windings, the number and
    // name textures read left to right from there).
    Builder name, number;
    const auto backPiece = [&world, g](Builder& b, float y, float halfW, float halfH) {
        const float z = world[9].z + 0.135f * g;
        const V3 c = world[9] + V3{0.0f, y, 0.0f};
        const V3 n{0.0f, 0.0f, 1.0f};
        const std::uint32_t i0 = b.add({c.x - halfW, c.y + halfH, z}, n, 0, 0, 9);
        const std::uint32_t i1 = b.add({c.x + halfW, c.y + halfH, z}, n, 1, 0, 9);
        const std::uint32_t i2 = b.add({c.x + halfW, c.y - halfH, z}, n, 1, 1, 9);
        const std::uint32_t i3 = b.add({c.x - halfW, c.y - halfH, z}, n, 0, 1, 9);
        b.quad(i0, i1, i2, i3);
        b.quad(i0, i3, i2, i1);
    };
    backPiece(name, 0.13f, 0.16f, 0.04f);
    backPiece(number, -0.05f, 0.1f, 0.1f);
    d.meshes = {bodyMesh(skin), bodyMesh(cloth), bodyMesh(name), bodyMesh(number)};
    // Skin and cloth are drawn opaque (flag 0x800: no blending); the name
    // and number pieces, drawn after them, blend by their textures' alpha,
    // so that a shirt without a name or number shows no piece at all.
    d.meshes[0].flags = d.meshes[1].flags = 0x800;
    d.visibilityCount = 1;
    // White: the textures bound to the two slots give the colours.
    d.shading.push_back(shading(kBodyCode, 1.0f, 1.0f, 1.0f));
    ModelGroup box = skin.bounds();
    const ModelGroup c = cloth.bounds();
    for (int k = 0; k < 3; ++k) {
        box.min[k] = std::fmin(box.min[k], c.min[k]);
        box.max[k] = std::fmax(box.max[k], c.max[k]);
    }
    d.groups.push_back(box);
    // Slot 0 keyed by the skin's material parameter, slot 1 by the
    // costume's: a figure binds its textures by those numbers.
    ModelMaterial layer;
    layer.kind = 0;
    layer.sampler[0] = layer.sampler[1] = 1;                    // wrap
    layer.sampler[2] = layer.sampler[3] = layer.sampler[4] = 2;  // linear filters
    d.materials = {layer, layer, layer, layer};
    d.materials[1].slot = 1;
    d.materials[2].slot = 2;
    d.materials[3].slot = 3;
    // The name and number are not repeated across their pieces.
    d.materials[2].sampler[0] = d.materials[2].sampler[1] = 3;  // clamp
    d.materials[3].sampler[0] = d.materials[3].sampler[1] = 3;
    d.textureNames = {"skin", "costume", "name", "number"};
    d.textureKeys = {{{0u, 0u, kBodySkinParam, 0u}},
                     {{0u, 0u, kBodyCostumeParam, 0u}},
                     {{0u, 0u, kBodyNameParam, 0u}},
                     {{0u, 0u, kBodyNumberParam, 0u}}};
    d.meshes[0].stages = {{0, 0, 0}};
    d.meshes[1].stages = {{1, 0, 0}};
    d.meshes[2].stages = {{2, 0, 0}};
    d.meshes[3].stages = {{3, 0, 0}};
    return d;
}

ModelDesc defaultBallModel()
{
    Builder b;
    const int rings = 12, sides = 16;
    const float r = 0.11f;
    for (int k = 0; k <= rings; ++k) {
        const float t = kPi * static_cast<float>(k) / static_cast<float>(rings);
        for (int s = 0; s <= sides; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
            const V3 n{std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a)};
            b.add(n * r, n, static_cast<float>(s) / static_cast<float>(sides),
                  static_cast<float>(k) / static_cast<float>(rings), 0);
        }
    }
    const std::uint32_t row = sides + 1;
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(rings); ++k)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
            // Around first, then down towards the lower pole: outwards.
            const std::uint32_t i0 = k * row + s;
            b.quad(i0, i0 + 1, i0 + row + 1, i0 + row);
        }
    return staticModel(b, shading(kBallCode, 0.95f, 0.95f, 0.95f));
}

ModelDesc defaultGoalModel()
{
    Builder b;
    const float halfWidth = 3.66f, height = 2.44f, post = 0.06f;
    b.box({-halfWidth - post, (height + 2 * post) * 0.5f, 0}, {post, (height + 2 * post) * 0.5f, post}, 0);
    b.box({halfWidth + post, (height + 2 * post) * 0.5f, 0}, {post, (height + 2 * post) * 0.5f, post}, 0);
    b.box({0, height + post, 0}, {halfWidth, post, post}, 0);
    return staticModel(b, shading(kFixedCode, 1.0f, 1.0f, 1.0f));
}

ModelDesc defaultPitchModel()
{
    Builder b;
    const float halfX = 34.0f + 5.0f, halfZ = 52.5f + 5.0f;
    const V3 up{0, 1, 0};
    const std::uint32_t i0 = b.add({-halfX, 0, -halfZ}, up, 0, 0, 0);
    const std::uint32_t i1 = b.add({-halfX, 0, halfZ}, up, 0, 1, 0);
    const std::uint32_t i2 = b.add({halfX, 0, halfZ}, up, 1, 1, 0);
    const std::uint32_t i3 = b.add({halfX, 0, -halfZ}, up, 1, 0, 0);
    b.quad(i0, i1, i2, i3);  // facing up
    return staticModel(b, shading(kFixedCode, 0.20f, 0.55f, 0.22f));
}

ModelDesc substitutionBoardModel(float height, std::uint16_t digitAtlas)
{
    // Texture slots, shading records and materials 0-3 are the four digit
    // cells, in the order of the slot names: a slot's texture offset moves
    // the texture matrix of the shading record with its index, so each digit
    // face draws with the record of its own slot. Then the plate and the bar.
    constexpr std::uint32_t kPlate = 4, kBar = 5;
    constexpr std::uint16_t kWhite = 4;
    ModelDesc d;
    d.bones.resize(1);
    d.visibilityCount = 1;
    auto addMesh = [&d](const Builder& b, std::uint32_t shadingIndex, std::uint16_t material) {
        ModelMesh m;
        m.primitive = 1;
        m.shading = shadingIndex;
        m.streams.push_back(b.plainStream());
        m.indices = b.indices;
        m.bones = {0};
        m.stages = {{material, 0, 0}};
        d.meshes.push_back(m);
    };

    // The digits: the number coming on above the bar, the number going off
    // below it, tens on the left and units on the right of one looking at
    // either face, each 12 cm high in the cells' proportions (17 x 52
    // texels of the 128 x 128 atlas). Their base coordinates take the
    // atlas's first cell; the slots' offsets step to the digit's.
    constexpr float kDigitH = 0.12f, kDigitW = kDigitH * 17.0f / 52.0f;
    constexpr float kCellU = 17.0f / 128.0f, kCellV = 52.0f / 128.0f;
    constexpr float kRowY = 0.095f, kColumnX = 0.035f, kFaceZ = 0.0106f;
    // Slots in_01, in_10, out_01, out_10: row (+1 above, -1 below) and
    // column (+1 units, -1 tens) as seen on the front face.
    static const float kPlace[4][2] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};
    for (std::uint16_t slot = 0; slot < 4; ++slot) {
        Builder digit;
        const float cy = height + kPlace[slot][0] * kRowY;
        for (float side : {1.0f, -1.0f}) {
            // Seen from the back the viewer's right is -x.
            const float cx = side * kPlace[slot][1] * kColumnX;
            const V3 n{0.0f, 0.0f, side};
            const float z = side * kFaceZ;
            const float r = side * kDigitW * 0.5f;  // toward the viewer's right
            const std::uint32_t i0 = digit.add({cx - r, cy - kDigitH * 0.5f, z}, n, 0.0f, kCellV, 0);
            const std::uint32_t i1 = digit.add({cx + r, cy - kDigitH * 0.5f, z}, n, kCellU, kCellV, 0);
            const std::uint32_t i2 = digit.add({cx + r, cy + kDigitH * 0.5f, z}, n, kCellU, 0.0f, 0);
            const std::uint32_t i3 = digit.add({cx - r, cy + kDigitH * 0.5f, z}, n, 0.0f, 0.0f, 0);
            digit.quad(i0, i1, i2, i3);
        }
        addMesh(digit, slot, slot);
        // Lit of themselves, in the atlas's own colours.
        ModelShading look = shading(kUnlitCode, 1.0f, 1.0f, 1.0f);
        for (int k = 0; k < 4; ++k)
            look.emissive[k] = 1.0f;
        d.shading.push_back(look);
    }

    // The plate: 50 x 40 cm, 2 cm thick, dark.
    Builder plate;
    plate.box({0.0f, height, 0.0f}, {0.25f, 0.2f, 0.01f}, 0);
    addMesh(plate, kPlate, kWhite);
    d.shading.push_back(shading(kFixedCode, 0.08f, 0.08f, 0.1f));
    // A lit bar across its middle, between the two numbers, standing 1 mm
    // proud of either face so that it shows whichever side the camera sees.
    Builder bar;
    for (float z : {0.0105f, -0.0105f})
        bar.box({0.0f, height, z}, {0.24f, 0.015f, 0.0005f}, 0);
    addMesh(bar, kBar, kWhite);
    // The bar is lit of itself: drawn by the unlit stadium program, it
    // keeps its colour on the side the sun does not reach.
    d.shading.push_back(shading(kUnlitCode, 0.98f, 0.72f, 0.12f));
    d.shading[kBar].emissive[0] = 0.98f;
    d.shading[kBar].emissive[1] = 0.72f;
    d.shading[kBar].emissive[2] = 0.12f;
    d.shading[kBar].emissive[3] = 1.0f;
    d.groups.push_back(plate.bounds());

    // Materials 0-3 sample the atlas through their slots, clamped to the
    // cell; material 4 is the engine's white layer (its system key 2^62 + 1).
    ModelMaterial layer;
    layer.kind = 0;
    layer.sampler[0] = layer.sampler[1] = 3;                    // clamp
    layer.sampler[2] = layer.sampler[3] = layer.sampler[4] = 2;  // linear filters
    for (std::uint16_t slot = 0; slot < 4; ++slot) {
        layer.slot = slot;
        d.materials.push_back(layer);
    }
    layer.slot = kWhite;
    layer.sampler[0] = layer.sampler[1] = 1;  // wrap
    d.materials.push_back(layer);
    d.textureNames = {"in_01", "in_10", "out_01", "out_10", "white"};
    // An image of a pack is bound under the numeric key of its draw id.
    d.textureKeys.assign(4, {0u, 0u, digitAtlas, 0u});
    d.textureKeys.push_back({0u, 0u, 1u, 0x40000000u});
    return d;
}

ModelDesc defaultBoxesModel(const std::vector<ModelBox>& boxes, float r, float g, float b)
{
    Builder builder;
    for (const ModelBox& x : boxes)
        builder.box({x.centre[0], x.centre[1], x.centre[2]}, {x.half[0], x.half[1], x.half[2]}, 0);
    return staticModel(builder, shading(kFixedCode, r, g, b));
}

}  // namespace klvtools
