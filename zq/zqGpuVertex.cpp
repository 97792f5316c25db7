/*
 * Turns vertex element lists into device declarations, supplies 24 predefined formats with
 * generated default shaders, issues draws, and manages vertex and index buffers. A draw checks its
 * arguments, applies the format through the binding cache, flushes pending render states and then
 * calls the device. The predefined formats need zqGpuInitVertexFormats once a device exists, and
 * zqGpuReleaseVertexFormats gives their device objects back. Buffers of a non-zero usage kind are
 * kept in lists that the reset callbacks walk, releasing the device buffers before a reset and
 * making them again after it.
 */
#include "zq/zqGpuVertex.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuTransform.h"

namespace {

namespace dt = pf::gpudecltype;
namespace du = pf::gpuusage;

constexpr std::uint8_t kTypes[kZqGpuTypeCount] = {
    dt::Float1,   dt::Float2,   dt::Float3,   dt::Float4,    dt::Unused,    // 0..4
    dt::UByte4N,  dt::Short2N,  dt::Short4N,  dt::UShort2N,  dt::UShort4N,  // 5..9
    dt::Unused,   dt::UByte4,   dt::Short2,   dt::Short4,    dt::Unused,    // 10..14
    dt::Unused,   dt::Float16x2, dt::Float16x4, dt::Color,   dt::Unused,    // 15..19
    dt::UDec3,    dt::Dec3N,    dt::Unused,   dt::Unused,    dt::Unused,    // 20..24
    dt::Unused,   dt::Unused,   dt::Unused,   dt::Unused,    dt::Unused,    // 25..29
    dt::Unused,   dt::Unused,   dt::Unused,   dt::Unused,    dt::Unused,    // 30..34
};
// Bytes per type code, in the order of kTypes. Codes that map to Unused still have a size here, so
// such an element in stream 0 adds to the vertex size.
constexpr std::uint8_t kSizes[kZqGpuTypeCount] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 8, 4, 4,
                                                  4, 8, 4, 8, 4, 8, 4, 4, 4, 4, 4, 4,
                                                  4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
// Usage and usage index per semantic code.
constexpr std::uint8_t kUsage[kZqGpuSemanticCount][2] = {
    {du::Position, 0},  {du::BlendWeight, 0}, {du::BlendIndices, 0}, {du::Normal, 0},
    {du::PSize, 0},     {du::TexCoord, 0},    {du::Tangent, 0},      {du::Binormal, 0},
    {du::TessFactor, 0}, {du::PositionT, 0},  {du::Color, 0},        {du::Fog, 0},
    {du::Depth, 0},     {du::Sample, 0},      {du::Sample, 1},       {du::Sample, 2},
    {du::Position, 0},  {du::Position, 0},    {du::Normal, 0},       {du::Color, 0},
    {du::Color, 1},     {du::Color, 2},       {du::TexCoord, 0},     {du::TexCoord, 1},
    {du::TexCoord, 2},  {du::TexCoord, 3},    {du::TexCoord, 4},     {du::TexCoord, 5},
    {du::TexCoord, 6},  {du::TexCoord, 7},    {du::Binormal, 0},     {du::Tangent, 0},
    {du::BlendWeight, 0}, {du::BlendIndices, 0}, {du::PSize, 0},     {du::TessFactor, 0},
};

// ---- predefined formats ---------------------------------------------------------
constexpr std::uint32_t kPredefined = 24;
struct Layout {
    bool transformed, normal, size, colour, tex;
};
// Row i belongs to the public index i + 1. The order is fixed, since callers pick a format by
// number and the shader sources and handles are stored in the same order.
constexpr Layout kLayouts[kPredefined] = {
    {false, false, false, false, false}, {false, true, false, false, false},
    {false, false, false, true, false},  {false, true, false, true, false},
    {false, false, false, false, true},  {false, true, false, false, true},
    {false, false, false, true, true},   {false, true, false, true, true},
    {true, false, false, false, false},  {true, false, false, true, false},
    {true, false, false, false, true},   {true, false, false, true, true},
    {false, false, true, false, false},  {false, true, true, false, false},
    {false, false, true, true, false},   {false, true, true, true, false},
    {false, false, true, false, true},   {false, true, true, false, true},
    {false, false, true, true, true},    {false, true, true, true, true},
    {true, false, true, false, false},   {true, false, true, true, false},
    {true, false, true, false, true},    {true, false, true, true, true},
};

// Packs the elements without gaps in the fixed order position, normal, point size, colour, texture
// coordinate. Index 8 (row 7) gets position at 0, normal at 12, colour at 24 and texture
// coordinate at 28, 36 bytes in all. vertexSource must declare an input for the same flags.
std::vector<zqGpuVertexElement> layoutElements(const Layout& l)
{
    std::vector<zqGpuVertexElement> e;
    std::uint8_t at = 0;
    if (l.transformed) {
        e.push_back({0, at, zqGpuTypeFloat4, zqGpuSemPositionT, 0});
        at = 16;
    } else {
        e.push_back({0, at, zqGpuTypeFloat3, zqGpuSemPosition, 0});
        at = 12;
    }
    if (l.normal) {
        e.push_back({0, at, zqGpuTypeFloat3, zqGpuSemNormal, 0});
        at += 12;
    }
    if (l.size) {
        e.push_back({0, at, zqGpuTypeFloat1, zqGpuSemPointSize, 0});
        at += 4;
    }
    if (l.colour) {
        e.push_back({0, at, zqGpuTypeColor, zqGpuSemColor0, 0});
        at += 4;
    }
    if (l.tex)
        e.push_back({0, at, zqGpuTypeFloat2, zqGpuSemTexCoord0, 0});
    return e;
}

// Builds the GLSL for one layout. Both outputs are written whatever the layout holds, because the
// two default pixel shaders are shared by all layouts and declare both inputs.
std::string vertexSource(const Layout& l)
{
    std::string s = "#version 330 core\n// vertex float registers\nuniform vec4 vc[256];\n";
    s += "in vec4 aPosition;\n";
    if (l.normal)
        s += "in vec3 aNormal;\n";
    if (l.size)
        s += "in float aPSize;\n";
    if (l.colour)
        s += "in vec4 aColor0;\n";
    if (l.tex)
        s += "in vec2 aTexCoord0;\n";
    s += "out vec4 vColor0;\nout vec2 vTexCoord0;\nvoid main()\n{\n    vec4 p = aPosition;\n";
    if (l.transformed) {
        // Pixel positions go through the screen mapping in c0..c2. As c2 is (0, 0, 1, 0), the
        // offset terms vanish and z passes unchanged; with w = 1 and a target 800 wide, x = 200
        // gives 200 * 2 / 800 - 1 = -0.5.
        s += "    float x = (p.x + p.w * vc[2].x) * vc[1].x + vc[1].z;\n"
             "    float y = (p.y + p.w * vc[2].y) * vc[1].y + vc[1].w;\n"
             "    float z = p.z * vc[2].z + p.w * vc[2].w;\n"
             "    gl_Position = vec4(x, y, z, p.w);\n";
    } else {
        // Registers c4..c7 hold the transposed product, so the four dot products equal the row
        // vector times world x view x projection.
        s += "    gl_Position = vec4(dot(p, vc[4]), dot(p, vc[5]), dot(p, vc[6]), dot(p, vc[7]));\n";
    }
    if (l.size)
        s += "    gl_PointSize = aPSize;\n";
    // Without a vertex colour c0.w is used, which the screen mapping keeps at 1, so the result is
    // opaque white and a texture shows unchanged.
    s += l.colour ? "    vColor0 = aColor0;\n" : "    vColor0 = vec4(vc[0].w);\n";
    s += l.tex ? "    vTexCoord0 = aTexCoord0;\n" : "    vTexCoord0 = vec2(p.w, p.w);\n";
    s += "}\n";
    return s;
}

constexpr const char* kPixelPlain =
    "#version 330 core\nin vec4 vColor0;\nin vec2 vTexCoord0;\nout vec4 oColor;\n"
    "void main()\n{\n    oColor = vColor0;\n}\n";
constexpr const char* kPixelTextured =
    "#version 330 core\nuniform sampler2D ps0;\nin vec4 vColor0;\nin vec2 vTexCoord0;\n"
    "out vec4 oColor;\nvoid main()\n{\n    oColor = texture(ps0, vTexCoord0) * vColor0;\n}\n";

// One static instance holds everything predefined. The sources are generated in the constructor
// and not changed later, so their text can be read without a device and the returned pointers stay
// valid; the handles come and go with the device.
struct Defaults {
    zqGpuVertexFormat formats[kPredefined];
    std::string sources[kPredefined];
    pf::GpuHandle vertexShaders[kPredefined] = {};
    pf::GpuHandle pixelShaders[2] = {};
    pf::GpuBackend* owner = nullptr;
    Defaults()
    {
        for (std::uint32_t i = 0; i < kPredefined; ++i)
            sources[i] = vertexSource(kLayouts[i]);
    }
};

Defaults& defaults()
{
    static Defaults d;
    return d;
}

// Fills a format's facts from the elements and makes its declaration.
bool buildFormat(zqGpuVertexFormat* f, const zqGpuVertexElement* elements, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        if (elements[i].type >= kZqGpuTypeCount || elements[i].semantic >= kZqGpuSemanticCount)
            return false;
    f->vertexSize = 0;
    // A semantic that is absent reads as offset 0, the same as one placed at the start of the
    // vertex. When a semantic occurs twice the later element wins.
    std::memset(f->offsets, 0, sizeof f->offsets);
    f->preTransformed = false;
    f->textured = false;
    f->streamMask = 0;
    // Declarations of up to 15 elements are built on the stack.
    pf::GpuVertexElement stackElements[16];
    std::vector<pf::GpuVertexElement> heapElements;
    pf::GpuVertexElement* decl = stackElements;
    // One slot more than the element count is reserved: 15 elements need 16 slots and fit on the
    // stack, 16 need 17 and go to the heap.
    if (count + 1 > 16) {
        heapElements.resize(count + 1);
        decl = heapElements.data();
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const zqGpuVertexElement& e = elements[i];
        decl[i] = {e.stream, e.offset, kTypes[e.type], 0, kUsage[e.semantic][0],
                   kUsage[e.semantic][1]};
        // The mask has 16 bits, one for each of the streams 0 to 15; a higher stream stays in the
        // declaration but not in the mask.
        if (e.stream < 16)
            f->streamMask = static_cast<std::uint16_t>(f->streamMask | (1u << e.stream));
        f->offsets[e.semantic] = e.offset;
        // Size and flags describe stream 0 only. The size is the sum of the element sizes, not the
        // furthest end, so gaps between offsets are not counted.
        if (e.stream == 0) {
            f->vertexSize += kSizes[e.type];
            if (e.semantic == zqGpuSemPositionT && e.type == zqGpuTypeFloat4)
                f->preTransformed = true;
            if (e.semantic == zqGpuSemTexCoord0)
                f->textured = true;
        }
    }
    // Having no device is not a failure: the format keeps its facts but gets no declaration. The
    // owner is recorded only with a real handle, so the later release goes to the backend that
    // made it.
    if (pf::GpuBackend* b = zqGpuBackendIfDevice()) {
        f->declaration = b->createVertexDeclaration(decl, count);
        f->owner = f->declaration != pf::kGpuNone ? b : nullptr;
    }
    return true;
}

}  // namespace

std::uint8_t zqGpuDeclType(std::uint32_t code) { return code < kZqGpuTypeCount ? kTypes[code] : dt::Unused; }
// A code past the table gives 0, unlike an unused code inside it, which gives 4 or 8.
std::uint32_t zqGpuDeclTypeSize(std::uint32_t code) { return code < kZqGpuTypeCount ? kSizes[code] : 0; }
std::uint8_t zqGpuDeclUsage(std::uint32_t s) { return s < kZqGpuSemanticCount ? kUsage[s][0] : 0; }
std::uint8_t zqGpuDeclUsageIndex(std::uint32_t s) { return s < kZqGpuSemanticCount ? kUsage[s][1] : 0; }

zqGpuVertexFormat::~zqGpuVertexFormat()
{
    // The cache compares addresses. Without this a new format allocated at the same address would
    // pass for the bound one and its declaration would not be set.
    if (zqGpuBindings.vertexDecl == this)
        zqGpuBindings.vertexDecl = kZqGpuInvalidDecl;
    releaseDeclaration();
}

void zqGpuVertexFormat::releaseDeclaration()
{
    if (declaration != pf::kGpuNone && owner)
        owner->release(declaration);
    declaration = pf::kGpuNone;
    owner = nullptr;
}

zqGpuVertexFormat* zqGpuCreateVertexFormat(const zqGpuVertexElement* elements, std::uint32_t count)
{
    if (count > 0 && !elements)
        return nullptr;
    auto* f = new zqGpuVertexFormat;
    if (!buildFormat(f, elements, count)) {
        f->release();
        return nullptr;
    }
    return f;
}

// Indices run from 1 to 24; 0 and anything above give null. The format belongs to the static
// table, and its declaration exists only between init and release.
zqGpuVertexFormat* zqGpuPredefinedVertexFormat(std::uint32_t index)
{
    if (index < 1 || index > kPredefined)
        return nullptr;
    return &defaults().formats[index - 1];
}

const char* zqGpuDefaultVertexShaderSource(std::uint32_t index)
{
    if (index < 1 || index > kPredefined)
        return nullptr;
    return defaults().sources[index - 1].c_str();
}

const char* zqGpuDefaultPixelShaderSource(bool textured) { return textured ? kPixelTextured : kPixelPlain; }

pf::GpuHandle zqGpuDefaultVertexShader(std::uint32_t index)
{
    return index >= 1 && index <= kPredefined ? defaults().vertexShaders[index - 1] : pf::kGpuNone;
}

pf::GpuHandle zqGpuDefaultPixelShader(bool textured) { return defaults().pixelShaders[textured ? 1 : 0]; }

void zqGpuInitVertexFormats()
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b)
        return;
    Defaults& d = defaults();
    d.owner = b;
    // Below this version both handles stay none, and zqGpuApplyVertexFormat then sets up the fixed
    // texture stage instead.
    if (zqGpuCaps().pixelShaderVersion >= 0xFFFF0101u) {
        for (int t = 0; t < 2; ++t) {
            const char* src = zqGpuDefaultPixelShaderSource(t != 0);
            d.pixelShaders[t] = b->createShader(pf::kGpuPixelStage, src,
                                                static_cast<std::uint32_t>(std::strlen(src)));
        }
    }
    for (std::uint32_t i = 0; i < kPredefined; ++i) {
        zqGpuVertexFormat& f = d.formats[i];
        // buildFormat replaces the handle, so a declaration left from an earlier call has to go
        // back first.
        f.releaseDeclaration();
        const std::vector<zqGpuVertexElement> e = layoutElements(kLayouts[i]);
        buildFormat(&f, e.data(), static_cast<std::uint32_t>(e.size()));
        const std::string& src = d.sources[i];
        d.vertexShaders[i] = b->createShader(pf::kGpuVertexStage, src.data(),
                                             static_cast<std::uint32_t>(src.size()));
        // Stored one-based so that 0 can mean no default shader, in which case applying the format
        // sets the declaration only.
        f.defaultShader = d.vertexShaders[i] != pf::kGpuNone ? static_cast<std::uint8_t>(i + 1) : 0;
    }
    // The declaration cache's post-reset callback is the render-state
    // owner's (added at device creation).
}

void zqGpuReleaseVertexFormats()
{
    Defaults& d = defaults();
    for (std::uint32_t i = 0; i < kPredefined; ++i) {
        if (d.vertexShaders[i] != pf::kGpuNone && d.owner)
            d.owner->release(d.vertexShaders[i]);
        d.vertexShaders[i] = pf::kGpuNone;
        d.formats[i].releaseDeclaration();
        d.formats[i].defaultShader = 0;
        // These formats keep their address when they are built again. A stale cache entry would
        // match the rebuilt format and its new declaration would never reach the device.
        if (zqGpuBindings.vertexDecl == &d.formats[i])
            zqGpuBindings.vertexDecl = kZqGpuInvalidDecl;
    }
    for (pf::GpuHandle& p : d.pixelShaders) {
        if (p != pf::kGpuNone && d.owner)
            d.owner->release(p);
        p = pf::kGpuNone;
    }
    // Cleared last, because the releases above go to the backend that made the handles.
    d.owner = nullptr;
}

// Sets the declaration when it differs from the cached one and, for a format with a default
// shader, also the shaders and constants. Those are written on every call, replacing whatever
// shader the caller had bound. A null format changes nothing.
void zqGpuApplyVertexFormat(const zqGpuVertexFormat* format)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b || !format)
        return;
    if (zqGpuBindings.vertexDecl != format) {
        b->setVertexDeclaration(format->declaration);
        zqGpuBindings.vertexDecl = format;
    }
    const std::uint32_t s = format->defaultShader;
    if (s == 0 || s > kPredefined)
        return;
    Defaults& d = defaults();
    // The default pixel shaders stand in for the fixed texture stage, which
    // passes the vertex colour on when its stage has no texture: a textured
    // format drawn with no texture bound shows its colours, not black.
    const bool sampled = format->textured && zqGpuBindings.texture[0] != pf::kGpuNone;
    const pf::GpuHandle pixel = d.pixelShaders[sampled ? 1 : 0];
    if (pixel != pf::kGpuNone) {
        b->setPixelShader(pixel);
    } else {
        namespace ts = pf::gputss;
        // With no pixel shader, stage 0 multiplies the texture by the incoming colour, for colour
        // and alpha alike, as the textured default shader does.
        b->setTextureStageState(0, ts::ColorOp, ts::OpModulate);
        b->setTextureStageState(0, ts::ColorArg1, ts::ArgTexture);
        b->setTextureStageState(0, ts::ColorArg2, ts::ArgCurrent);
        b->setTextureStageState(0, ts::AlphaOp, ts::OpModulate);
        b->setTextureStageState(0, ts::AlphaArg1, ts::ArgTexture);
        b->setTextureStageState(0, ts::AlphaArg2, ts::ArgCurrent);
        b->setPixelShader(pf::kGpuNone);
    }
    b->setVertexShader(d.vertexShaders[s - 1]);
    // The shader caches no longer know what the device holds.
    zqGpuBindings.vertexShader = kZqGpuInvalid;
    zqGpuBindings.pixelShader = kZqGpuInvalid;
    // Pre-transformed positions do not read c4..c7, so the product is neither built nor sent for
    // them. The screen mapping is sent for both sorts, as the others take the white colour from
    // c0.
    if (!format->preTransformed)
        b->setVertexShaderConstantF(4, &zqGpuGetWorldViewProjection()->m[0][0], 4);
    b->setVertexShaderConstantF(0, &zqGpuTransforms().screenMapping[0].x, 3);
}

// ---- primitive kinds ------------------------------------------------------------

namespace {
struct Kind {
    std::uint32_t type;
    std::int32_t add;
    std::uint32_t divisor;
};
// Primitives are (vertices + add) / divisor: a strip of 5 vertices gives 5 - 2 = 3 triangles, and
// a list of 7 gives 7 / 3 = 2 with the last vertex left over.
constexpr Kind kKinds[6] = {
    {pf::gpuprim::TriangleStrip, -2, 1}, {pf::gpuprim::TriangleList, 0, 3},
    {pf::gpuprim::TriangleFan, -2, 1},   {pf::gpuprim::LineList, 0, 2},
    {pf::gpuprim::LineStrip, -1, 1},     {pf::gpuprim::PointList, 0, 1},
};
}  // namespace

std::uint32_t zqGpuPrimitiveType(std::uint32_t kind) { return kind < 6 ? kKinds[kind].type : 0; }

// False means there is nothing to draw, and count is then untouched. A strip of 2 vertices fails
// on total 0, and a list of 2 passes that test but fails on 2 / 3 = 0.
bool zqGpuPrimitiveCount(std::uint32_t kind, std::uint32_t n, std::uint32_t* count)
{
    if (kind >= 6)
        return false;
    const Kind& k = kKinds[kind];
    // Too few vertices for one primitive would wrap to a huge count in 32
    // bits: such a draw draws nothing.
    const std::int64_t total = static_cast<std::int64_t>(n) + k.add;
    if (total <= 0)
        return false;
    const std::uint32_t c = static_cast<std::uint32_t>(total) / k.divisor;
    if (c == 0)
        return false;
    if (count)
        *count = c;
    return true;
}

// ---- draws ---------------------------------------------------------------------------

namespace {
// Brings the device up to date just before a draw. The draw functions validate first, so a refused
// draw changes no device state.
void prepare(const zqGpuVertexFormat* format)
{
    zqGpuApplyVertexFormat(format);
    if (zqGpuRenderStateDirty(&zqGpuRenderState))
        zqGpuFlushRenderState(&zqGpuRenderState);
}
}  // namespace

namespace zqGpu {

// A null format is accepted here and draws with the declaration and shaders already bound;
// drawPrimitiveUP refuses it because it needs the vertex size.
std::uint32_t drawPrimitive(const zqGpuVertexFormat* format, std::uint32_t kind,
                            std::uint32_t vertexCount, std::uint32_t startVertex)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    std::uint32_t count = 0;
    if (!b || !zqGpuPrimitiveCount(kind, vertexCount, &count))
        return pf::kGpuErrInvalidCall;
    prepare(format);
    return b->drawPrimitive(kKinds[kind].type, startVertex, count);
}

std::uint32_t drawPrimitiveUP(const zqGpuVertexFormat* format, std::uint32_t kind,
                              std::uint32_t vertexCount, const void* vertices)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    std::uint32_t count = 0;
    if (!b || !format || !vertices || !zqGpuPrimitiveCount(kind, vertexCount, &count))
        return pf::kGpuErrInvalidCall;
    prepare(format);
    // The device unbinds stream 0 after a draw from memory.
    zqGpuStreamBinding& s0 = zqGpuBindings.stream[0];
    const bool wasBound = s0.buffer != pf::kGpuNone;
    // The cache entry must be emptied as well, or setting the same buffer again later could be
    // taken for already done.
    s0 = {pf::kGpuNone, 0, 0};
    if (wasBound)
        b->setStreamSource(0, pf::kGpuNone, 0, 0);
    // The stride is the format's stream 0 size, so the vertices in memory must be packed without
    // padding.
    return b->drawPrimitiveUP(kKinds[kind].type, count, vertices, format->vertexSize);
}

}  // namespace zqGpu

// The index count decides how many primitives are drawn: 6 indices of a triangle list give 2. The
// vertex count only states the range of vertices the indices may use, counted from baseVertex.
std::uint32_t zqGpuDrawIndexed(const zqGpuVertexFormat* format, std::uint32_t kind,
                               std::uint32_t vertexCount, std::uint32_t indexCount,
                               std::uint32_t startIndex, std::int32_t baseVertex)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    std::uint32_t count = 0;
    if (!b || !zqGpuPrimitiveCount(kind, indexCount, &count))
        return pf::kGpuErrInvalidCall;
    prepare(format);
    return b->drawIndexedPrimitive(kKinds[kind].type, baseVertex, 0, vertexCount, startIndex,
                                   count);
}

// ---- buffers ------------------------------------------------------------------------

namespace {

// Plain pointers that own nothing; each buffer takes itself out in its destructor. Removal leaves
// a null slot that addTo fills again, so walkers must skip nulls.
struct BufferList {
    std::mutex lock;
    std::vector<zqGpuVertexBuffer*> entries;
};
BufferList& vertexList()
{
    static BufferList l;
    return l;
}
BufferList& indexList()
{
    static BufferList l;
    return l;
}

void addTo(BufferList& l, zqGpuVertexBuffer* b)
{
    std::lock_guard<std::mutex> guard(l.lock);
    for (zqGpuVertexBuffer*& e : l.entries)
        if (!e) {
            e = b;
            return;
        }
    l.entries.push_back(b);
}

void removeFrom(BufferList& l, zqGpuVertexBuffer* b)
{
    std::lock_guard<std::mutex> guard(l.lock);
    for (zqGpuVertexBuffer*& e : l.entries)
        if (e == b)
            e = nullptr;
}

std::size_t listed(BufferList& l)
{
    std::lock_guard<std::mutex> guard(l.lock);
    std::size_t n = 0;
    for (zqGpuVertexBuffer* e : l.entries)
        n += e != nullptr;
    return n;
}

// Holds the lock for the whole walk, so f must not create or destroy a listed buffer of the same
// list: the mutex is not recursive and would deadlock.
template <class F>
void forEach(BufferList& l, F f)
{
    std::lock_guard<std::mutex> guard(l.lock);
    for (zqGpuVertexBuffer* e : l.entries)
        if (e)
            f(e);
}

void preReset(void*)
{
    forEach(vertexList(), [](zqGpuVertexBuffer* b) { b->releaseDeviceResource(); });
    forEach(indexList(), [](zqGpuVertexBuffer* b) { b->releaseDeviceResource(); });
}

// The buffers come back with their size and usage but not their contents, so their users must fill
// them again. The stream caches are dropped because they may still name buffers from before the
// reset.
void postReset(void*)
{
    forEach(vertexList(), [](zqGpuVertexBuffer* b) { b->recreateDeviceResource(); });
    forEach(indexList(), [](zqGpuVertexBuffer* b) { b->recreateDeviceResource(); });
    zqGpuInvalidateStreamCaches();
}

// Carries owner and handle by value, because the buffer object may be gone by the time the
// deferred call runs. releaseDeferred deletes it.
struct DeferredBufferRelease {
    pf::GpuBackend* owner;
    pf::GpuHandle handle;
};

void releaseDeferred(void* p)
{
    auto* r = static_cast<DeferredBufferRelease*>(p);
    r->owner->release(r->handle);
    delete r;
}

// Kinds 1 and 2 are dynamic, write-only buffers in the default pool. Kind 0 has no usage flags,
// lives in the managed pool and is not listed for resets.
std::uint32_t usageFlags(std::uint32_t kind)
{
    return kind == 1 || kind == 2 ? pf::kGpuUsageDynamic | pf::kGpuUsageWriteOnly : 0;
}
std::uint32_t poolFor(std::uint32_t kind)
{
    return kind == 1 || kind == 2 ? pf::kGpuPoolDefault : pf::kGpuPoolManaged;
}

}  // namespace

zqGpuVertexBuffer::~zqGpuVertexBuffer()
{
    if (listed)
        removeFrom(vertexList(), this);
    releaseDeviceResource();
}

// Does the whole job itself because the base destructor runs next. Clearing listed keeps the base
// from searching the vertex list, and releasing here lets forget() still be the index version; the
// base then finds no handle left.
zqGpuIndexBuffer::~zqGpuIndexBuffer()
{
    if (listed) {
        removeFrom(indexList(), this);
        listed = false;
    }
    releaseDeviceResource();
}

void zqGpuVertexBuffer::forget() { zqGpu::forgetVertexBuffer(buffer); }
void zqGpuIndexBuffer::forget() { zqGpu::forgetIndexBuffer(buffer); }

pf::GpuHandle zqGpuVertexBuffer::make(pf::GpuBackend* b)
{
    return b->createVertexBuffer(size, usageFlags(usageKind), poolFor(usageKind));
}

pf::GpuHandle zqGpuIndexBuffer::make(pf::GpuBackend* b)
{
    return b->createIndexBuffer(size, usageFlags(usageKind), indexFormat, poolFor(usageKind));
}

void zqGpuVertexBuffer::releaseDeviceResource()
{
    if (buffer == pf::kGpuNone || !owner) {
        buffer = pf::kGpuNone;
        return;
    }
    // The direct release is for the device thread, or for any thread once the device is gone.
    // Other threads queue the release, since the binding cache and the device belong to the device
    // thread.
    if (zqGpuIsDeviceThread() || !zqGpuDevice().device) {
        forget();
        owner->release(buffer);
    } else {
        zqGpuDeferCall(&releaseDeferred, new DeferredBufferRelease{owner, buffer});
    }
    buffer = pf::kGpuNone;
}

// Does nothing while a handle exists, so a repeated call cannot leak a buffer. If creation fails
// the handle stays none and later locks return null.
void zqGpuVertexBuffer::recreateDeviceResource()
{
    if (buffer != pf::kGpuNone)
        return;
    if (pf::GpuBackend* b = zqGpuBackendIfDevice()) {
        buffer = make(b);
        owner = b;
    }
}

// Null for zero bytes, a missing device buffer or a refused lock. Only a non-null result has to be
// matched by unlock.
void* zqGpuVertexBuffer::lock(std::uint32_t offset, std::uint32_t bytes, std::uint32_t flags)
{
    if (bytes == 0 || buffer == pf::kGpuNone || !owner)
        return nullptr;
    forget();
    void* data = nullptr;
    if (owner->lockBuffer(buffer, offset, bytes, flags, &data) != pf::kGpuOk)
        return nullptr;
    return data;
}

// No-overwrite promises the device that ranges which earlier draws may still read are left alone,
// so it need not wait. The caller must pick an offset past the data in use.
void* zqGpuVertexBuffer::appendLock(std::uint32_t bytes, std::uint32_t offset)
{
    return lock(offset, bytes, pf::kGpuLockNoOverwrite);
}

// Discard gives up the whole old content, not just the locked bytes. A dynamic buffer is therefore
// started with fill and extended with fillAt, for instance 1024 bytes at 0 and then 256 at offset
// 1024.
void* zqGpuVertexBuffer::startLock(std::uint32_t bytes)
{
    return lock(0, bytes, usageKind != 0 ? pf::kGpuLockDiscard : 0);
}

void zqGpuVertexBuffer::unlock()
{
    if (buffer != pf::kGpuNone && owner)
        owner->unlockBuffer(buffer);
}

bool zqGpuVertexBuffer::fillAt(const void* data, std::uint32_t bytes, std::uint32_t offset)
{
    void* p = appendLock(bytes, offset);
    if (!p)
        return false;
    std::memcpy(p, data, bytes);
    unlock();
    return true;
}

bool zqGpuVertexBuffer::fill(const void* data, std::uint32_t bytes)
{
    void* p = startLock(bytes);
    if (!p)
        return false;
    std::memcpy(p, data, bytes);
    unlock();
    return true;
}

namespace {
// Lists the object only after its device buffer exists, so a failed creation leaves no entry
// behind. With no device the handle stays none and the caller gets null.
template <class T>
T* finishCreate(T* object, BufferList& list)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (b)
        object->recreateDeviceResource();
    if (object->buffer == pf::kGpuNone) {
        object->release();
        return nullptr;
    }
    if (object->usageKind != 0) {
        object->listed = true;
        addTo(list, object);
    }
    return object;
}
}  // namespace

zqGpuVertexBuffer* zqGpuCreateVertexBuffer(std::uint32_t usageKind, std::uint32_t size)
{
    auto* v = new zqGpuVertexBuffer;
    v->usageKind = usageKind;
    v->size = size;
    return finishCreate(v, vertexList());
}

zqGpuIndexBuffer* zqGpuCreateIndexBuffer(std::uint32_t usageKind, std::uint32_t size,
                                         std::uint32_t indexFormat)
{
    auto* v = new zqGpuIndexBuffer;
    v->usageKind = usageKind;
    v->size = size;
    v->indexFormat = indexFormat;
    return finishCreate(v, indexList());
}

// Counts live entries only: emptied slots and buffers of kind 0 are left out.
std::size_t zqGpuListedVertexBuffers() { return listed(vertexList()); }
std::size_t zqGpuListedIndexBuffers() { return listed(indexList()); }

void zqGpuInitBufferLists()
{
    zqGpuAddPreResetCallback(&preReset, nullptr);
    zqGpuAddPostResetCallback(&postReset, nullptr);
}

// Removal names the same function and argument pairs that were added. The lists keep their
// entries, but a reset no longer reaches them.
void zqGpuShutdownBufferLists()
{
    zqGpuRemovePreResetCallback(&preReset, nullptr);
    zqGpuRemovePostResetCallback(&postReset, nullptr);
}
