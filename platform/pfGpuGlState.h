#pragma once
// The GL backend's own state, shared by its source files (not for callers).
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/pfGpuGlFunctions.h"

struct SDL_Window;
typedef void* SDL_GLContext;

namespace pf {

// How a device format is kept in GL; false for a format GL cannot hold.
struct GlFormat {
    GLenum internal = 0;
    GLenum format = 0;
    GLenum type = 0;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    bool compressed = false;
    bool renderable = false;  // as a colour target
    bool depth = false;
    bool stencil = false;
};
bool glFormatOf(std::uint32_t format, bool s3tc, GlFormat* out);

struct GlResource {
    enum class Kind { Texture, Surface, Declaration, VertexBuffer, IndexBuffer, Shader, Query };
    Kind kind = Kind::Texture;
    std::uint32_t refs = 1;

    // Textures and surfaces. A surface is a level (and face) of its parent
    // texture, a target or depth surface with a texture of its own, or a
    // plain surface kept in memory only.
    std::uint32_t texKind = kGpuTexture2D;
    std::uint32_t width = 0, height = 0, depth = 1, levels = 1;
    std::uint32_t usage = 0, format = 0, pool = kGpuPoolDefault, multiSample = 0;
    GLuint texture = 0;
    GLenum target = GL_TEXTURE_2D;
    bool plain = false;
    bool implicit = false;  // the device's back buffer / depth surface
    GpuHandle parent = kGpuNone;
    std::uint32_t parentLevel = 0, parentFace = 0;
    // Level bytes (key level * 6 + face): a copy of every level of a texture
    // that is not a target (kept, as the device keeps managed textures), the
    // pixels of a plain surface, and a target's level while it is locked.
    std::map<std::uint32_t, std::vector<std::uint8_t>> bytes;
    std::set<std::uint32_t> dirty;   // levels still to upload
    bool mipsStale = false;          // drawn into; its chain is made again when sampled
    std::set<std::uint32_t> locked;

    // Buffers: the bytes (kept), the range still to upload.
    GLuint buffer = 0;
    std::vector<std::uint8_t> shadow;
    std::uint32_t dirtyBegin = 0, dirtyEnd = 0;
    bool bufferLocked = false;
    std::uint32_t indexFormat = kGpuIndex16;

    std::vector<GpuVertexElement> elements;

    // Shaders: the source as given, the GL shader (made at first use on the
    // device thread), the pixel stage's colour outputs, and whether the
    // vertex stage sets the point size.
    std::uint32_t stage = 0;
    std::string source;
    GLuint shader = 0;
    bool compileFailed = false;
    std::vector<std::string> outputs;
    bool pointSize = false;

    // Queries: the GL query (made at its first begin on the device thread)
    // and 0 made, 1 counting, 2 ended.
    GLuint query = 0;
    std::uint32_t queryState = 0;
};

struct GlProgram {
    GLuint program = 0;
    bool failed = false;
    // Register files: vc, vi, vb, pc, pi, pb.
    GLint location[6] = {-1, -1, -1, -1, -1, -1};
    GLint count[6] = {0, 0, 0, 0, 0, 0};
    std::uint64_t uploaded[6] = {~0ull, ~0ull, ~0ull, ~0ull, ~0ull, ~0ull};
    GLint alphaFunc = -1, alphaRef = -1, halfPixel = -1, textured = -1;
    std::uint64_t alphaUploaded = ~0ull, halfPixelUploaded = ~0ull;
    bool pointSize = false;
};

constexpr std::uint32_t kGlPixelSamplers = 16;
constexpr std::uint32_t kGlVertexSamplers = 4;
constexpr std::uint32_t kGlUnits = kGlPixelSamplers + kGlVertexSamplers;
constexpr std::uint32_t kGlStreams = 16;
constexpr std::uint32_t kGlTargets = 4;
constexpr std::uint32_t kGlFloatRegistersVertex = 256;
constexpr std::uint32_t kGlFloatRegistersPixel = 224;
constexpr std::uint32_t kGlIntRegisters = 16;
constexpr std::uint32_t kGlBoolRegisters = 16;

struct GpuGlBackend::State {
    GlFunctions gl;
    std::recursive_mutex mutex;
    std::thread::id glThread;
    std::string error;
    std::string renderer;
    bool software = false;
    bool s3tc = false;
    bool anisotropic = false;
    bool mirrorOnce = false;
    GLint maxAttributes = 16;
    GLint maxTextureSize = 4096;
    GLint maxDrawBuffers = 1;
    float maxAnisotropy = 1.0f;

    SDL_Window* ownWindow = nullptr;   // hidden, for runs without one
    SDL_Window* window = nullptr;      // the one the context draws to
    SDL_GLContext context = nullptr;

    std::map<GpuHandle, GlResource> resources;
    GpuHandle next = 1;
    std::vector<GLuint> deadTextures, deadBuffers, deadShaders, deadQueries;
    // The query counting now.
    GpuHandle activeQuery = kGpuNone;

    bool device = false;
    bool inScene = false;
    GpuPresentParams params;
    GpuHandle backBuffer = kGpuNone;
    GpuHandle depthSurface = kGpuNone;
    bool waitsForBlank = false;
    std::uint64_t presents = 0;
    std::uint64_t draws = 0;

    // Window bookkeeping the device layer reads back.
    GpuWindowPlacement placement{0, 0, GpuGlBackend::kStyleOverlapped, 0};

    // GL objects of the device.
    GLuint vertexArray = 0;
    GLuint drawFramebuffer = 0;
    GLuint readFramebuffer = 0;
    GLuint scratchFramebuffer = 0;
    GLuint streamBuffer = 0;
    std::uint32_t streamSize = 0, streamUsed = 0;
    GLuint samplers[kGlUnits] = {};
    GLuint fallbackPixelShader = 0;

    // Bindings.
    GpuHandle targets[kGlTargets] = {};
    GpuHandle depthTarget = kGpuNone;
    bool framebufferDirty = true;
    GpuHandle textures[kGlUnits] = {};
    GLenum unitTarget[kGlUnits] = {};
    struct Stream {
        GpuHandle buffer = kGpuNone;
        std::uint32_t offset = 0, stride = 0;
    } streams[kGlStreams];
    GpuHandle indices = kGpuNone;
    GpuHandle declaration = kGpuNone;
    GpuHandle vertexShader = kGpuNone;
    GpuHandle pixelShader = kGpuNone;
    std::uint32_t enabledAttributes = 0;  // bit per location

    // Programs by (vertex, pixel) shader pair; pixel none is the fallback.
    std::map<std::pair<GpuHandle, GpuHandle>, GlProgram> programs;

    // Constant registers and their change counts.
    float vc[kGlFloatRegistersVertex][4] = {};
    std::int32_t vi[kGlIntRegisters][4] = {};
    std::int32_t vb[kGlBoolRegisters] = {};
    float pc[kGlFloatRegistersPixel][4] = {};
    std::int32_t pi[kGlIntRegisters][4] = {};
    std::int32_t pb[kGlBoolRegisters] = {};
    std::uint64_t generation[6] = {};

    // Render states the draws read.
    bool alphaTest = false;
    std::uint32_t alphaFunc = gpucmp::Always;
    std::uint32_t alphaRef = 0;
    std::uint64_t alphaGeneration = 1;
    std::uint32_t srcBlend = gpublend::One, destBlend = gpublend::Zero;
    std::uint32_t stencilFunc = gpucmp::Always, stencilRef = 0, stencilMask = 0xFFFFFFFFu;
    std::uint32_t stencilFail = gpustencilop::Keep, stencilZFail = gpustencilop::Keep,
                  stencilPass = gpustencilop::Keep;
    std::uint32_t stencilWriteMask = 0xFFFFFFFFu;
    std::uint32_t colourWrite[kGlTargets] = {15, 15, 15, 15};
    bool depthWrite = true;
    bool scissorTest = false;
    GpuViewport viewport;
    GpuRect scissor;
    std::uint64_t viewportGeneration = 1;
    // Sampler states per unit, as the device layer set them.
    std::uint32_t minFilter[kGlUnits] = {}, mipFilter[kGlUnits] = {}, anisotropy[kGlUnits] = {};

    // Forgets errors of earlier calls, so that the next check sees only its
    // own.
    void clearErrors()
    {
        for (int i = 0; i < 16 && gl.GetError() != GL_NO_ERROR; ++i) {
        }
    }
    bool onGlThread() const { return context != nullptr && std::this_thread::get_id() == glThread; }
    GlResource* find(GpuHandle h)
    {
        auto it = resources.find(h);
        return it == resources.end() ? nullptr : &it->second;
    }
    GpuHandle add(GlResource r)
    {
        GpuHandle h = next++;
        if (next == kGpuNone)
            next = 1;
        while (resources.count(h) != 0 || h == kGpuNone)
            h = next++;
        resources.emplace(h, std::move(r));
        return h;
    }

    // ---- shared helpers (pfGpuGlResources.cpp) ----
    // Makes the GL object of a resource and uploads what is pending; device
    // thread only. False when it cannot be made.
    bool realize(GpuHandle h);
    void deleteDead();
    void releaseResource(GpuHandle h);
    // The texture level a surface stands for.
    struct Image {
        GlResource* owner = nullptr;  // the resource holding the texture or the bytes
        GpuHandle ownerHandle = kGpuNone;
        GLuint texture = 0;
        GLenum target = GL_TEXTURE_2D;  // the face for cubes
        GLint level = 0;
        std::uint32_t key = 0;
        std::uint32_t width = 0, height = 0, format = 0;
        bool plain = false;
    };
    bool image(GpuHandle surface, Image* out);
    // Attaches an image to the bound framebuffer (none detaches).
    void attach(GLenum framebuffer, GLenum attachment, const Image* image);
    void bindDrawTargets();
    // Reads a level into memory rows (device thread).
    bool readLevel(const Image& img, std::uint8_t* out);
    void uploadLevel(GlResource& r, std::uint32_t key);
    // Targets with a device-made mip chain were drawn into.
    void markTargetsDrawn();
    // Makes the chain of a texture drawn into since it was last sampled.
    void refreshMips(GlResource& texture);
    void applyStencil();
    void applyScissor();

    // ---- draws (pfGpuGlDraw.cpp) ----
    GLuint compile(GlResource& shader);
    GlProgram* program();
    void uploadConstants(GlProgram& p);
    bool setupAttributes(std::uint32_t firstVertex, std::uint64_t vertices, bool fromMemory,
                         std::uint32_t memoryStride);
    void destroyDeviceObjects();
    void forgetShader(GpuHandle h);
};

// Level size helpers.
inline std::uint32_t glLevelSide(std::uint32_t side, std::uint32_t level)
{
    std::uint32_t s = level >= 32 ? 0 : side >> level;
    return s == 0 ? 1 : s;
}
// Bytes of one row of blocks or texels, rows, of a level of the format.
void glLevelLayout(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                   std::uint32_t* pitch, std::uint32_t* rows);
// The GL target a face of a texture is reached by.
GLenum glFaceTarget(const GlResource& texture, std::uint32_t face);

}  // namespace pf
