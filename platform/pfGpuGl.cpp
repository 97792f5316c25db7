// The GL backend's context, adapter answers, device life, present, clears,
// render and sampler states, targets and the window it shows in.
#include "platform/pfGpuGl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/pfGpuGlState.h"
#include "platform/pfWindow.h"

namespace pf {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Anisotropic filtering, from its extension (core GL only from 4.6).
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;
// Mirrored once, from its extension (core GL only from 4.4).
constexpr GLenum kMirrorClampToEdge = 0x8743;

// Used for depth, for stencil and not for alpha, whose function is stored as it comes. Always and
// unknown values both end in the default, so a bad value lets every fragment pass rather than
// none.
GLenum compareOf(std::uint32_t c)
{
    switch (c) {
    case gpucmp::Never: return GL_NEVER;
    case gpucmp::Less: return GL_LESS;
    case gpucmp::Equal: return GL_EQUAL;
    case gpucmp::LessEqual: return GL_LEQUAL;
    case gpucmp::Greater: return GL_GREATER;
    case gpucmp::NotEqual: return GL_NOTEQUAL;
    case gpucmp::GreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// The names cross over here: the device's saturating steps are GL's plain GL_INCR and GL_DECR,
// which clamp, and its plain steps are GL's _WRAP ones. In an 8-bit stencil at 255, IncrSat stays
// at 255 while Incr goes to 0. Keep and unknown values fall to the default.
GLenum stencilOpOf(std::uint32_t o)
{
    switch (o) {
    case gpustencilop::Zero: return GL_ZERO;
    case gpustencilop::Replace: return GL_REPLACE;
    case gpustencilop::IncrSat: return GL_INCR;
    case gpustencilop::DecrSat: return GL_DECR;
    case gpustencilop::Invert: return GL_INVERT;
    case gpustencilop::Incr: return GL_INCR_WRAP;
    case gpustencilop::Decr: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

// Values 12 and 13 have no case and come out as GL_ONE. As a source factor they never reach GL
// that way, because setRenderState replaces the whole pair for them after calling this.
GLenum blendOf(std::uint32_t b)
{
    switch (b) {
    case gpublend::Zero: return GL_ZERO;
    case gpublend::One: return GL_ONE;
    case gpublend::SrcColor: return GL_SRC_COLOR;
    case gpublend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case gpublend::SrcAlpha: return GL_SRC_ALPHA;
    case gpublend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case gpublend::DestAlpha: return GL_DST_ALPHA;
    case gpublend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case gpublend::DestColor: return GL_DST_COLOR;
    case gpublend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case 11: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

// Add and unknown values share the default, which is also the equation defaultStates sets.
GLenum blendOpOf(std::uint32_t o)
{
    switch (o) {
    case gpublend::OpSubtract: return GL_FUNC_SUBTRACT;
    case gpublend::OpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case gpublend::OpMin: return GL_MIN;
    case gpublend::OpMax: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// The GL unit of a device sampler: pixel samplers 0..15, then the vertex
// samplers; -1 for none.
int unitOf(std::uint32_t sampler)
{
    // The argument is unsigned, so this one comparison covers the whole pixel range from 0 up.
    // With 16 pixel samplers, the vertex sampler VertexSampler0 + 1 comes out below as unit 17,
    // and callers leave at once on -1.
    if (sampler < kGlPixelSamplers)
        return static_cast<int>(sampler);
    if (sampler >= gpusamp::VertexSampler0 && sampler < gpusamp::VertexSampler0 + kGlVertexSamplers)
        return static_cast<int>(kGlPixelSamplers + sampler - gpusamp::VertexSampler0);
    return -1;
}

// The backend that opened, or null until one has. gpuSelectBackend fills it once and hands the
// same object out again on later calls, so a process makes no second context by that path.
GpuGlBackend* gSelected = nullptr;

// Looks for substrings because a renderer string carries more than the bare name, such as
// versions. The answer ends up in applyInterval, where it decides whether a present can count as
// waiting for the display.
bool softwareName(const std::string& r)
{
    return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
           r.find("swrast") != std::string::npos || r.find("Software") != std::string::npos;
}

}  // namespace

// ---- selection ----------------------------------------------------------------------

bool gpuSelectBackend(WindowHandle window)
{
    // Two values matter: "record" turns GL down, even when a GL backend was selected earlier, and
    // "gl" asks for it even on a headless video driver. Unset or any other text means to try GL
    // unless headless.
    const char* asked = std::getenv("KLV_GPU");
    const bool forceGl = asked && std::strcmp(asked, "gl") == 0;
    if (asked && std::strcmp(asked, "record") == 0)
        return false;
    // The window argument is not looked at on this path: an open backend keeps its context, and a
    // new window reaches it through createDevice.
    if (gSelected) {
        setGpuBackend(gSelected);
        return true;
    }
    if (!forceGl && videoIsHeadless())
        return false;
    auto* gl = new GpuGlBackend;
    if (!gl->open(window)) {
        // The message is printed just when GL was asked for by name. Otherwise the failure is
        // silent and the false result tells the caller that this backend was not installed.
        if (forceGl)
            std::fprintf(stderr, "KLVGAME: OpenGL could not be used (%s); drawing nowhere instead\n",
                         gl->error().c_str());
        delete gl;
        return false;
    }
    gSelected = gl;  // lives to the end of the process, as the recording one
    setGpuBackend(gl);
    return true;
}

// ---- the context ----------------------------------------------------------------------

GpuGlBackend::GpuGlBackend() : s_(new State) {}

// Takes things down from the inside out: the device first, since releaseDevice still needs the
// context, then the remaining GL objects, then the context, and the hidden window last because the
// context may be current on it. The mutex is recursive, so releaseDevice can lock it again.
GpuGlBackend::~GpuGlBackend()
{
    Guard g(s_->mutex);
    if (s_->device)
        releaseDevice();
    if (s_->context) {
        // Deleting GL objects needs the context current on the calling thread. From another thread
        // this step is skipped and the objects go with the context.
        if (s_->onGlThread()) {
            s_->deleteDead();
            s_->destroyDeviceObjects();
        }
        SDL_GL_DeleteContext(s_->context);
    }
    if (s_->ownWindow)
        SDL_DestroyWindow(s_->ownWindow);
}

// Makes the context, loads the GL entry points and records what the driver can do. A second call
// on an open backend returns true at once. On failure the context and the hidden window are taken
// back, so that isOpen stays false and a later call starts afresh, with the reason in error().
bool GpuGlBackend::open(WindowHandle window)
{
    Guard g(s_->mutex);
    if (s_->context)
        return true;
    // Video is started here when nobody has done so yet; SDL needs it before a window or a GL
    // context can be made.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        s_->error = SDL_GetError();
        return false;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before either call below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The window's own pixel format stays as SDL made it (depth and stencil
    // live in the device's surfaces anyway), so that the context fits it.
    SDL_Window* w = sdlWindow(window);
    // SDL can make a GL context just for a window created with the OpenGL flag. Another kind of
    // window counts as none, and the context goes on a hidden 64 by 64 window instead.
    if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_OPENGL) == 0)
        w = nullptr;
    if (!w) {
        {
            DisplayFaultGuard guard;
            s_->ownWindow = SDL_CreateWindow("KLVGAME", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64,
                                             64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }
        if (!s_->ownWindow) {
            s_->error = SDL_GetError();
            return false;
        }
        w = s_->ownWindow;
    }
    {
        DisplayFaultGuard guard;
        s_->context = SDL_GL_CreateContext(w);
    }
    if (!s_->context) {
        s_->error = SDL_GetError();
        if (s_->ownWindow)
            SDL_DestroyWindow(s_->ownWindow);
        s_->ownWindow = nullptr;
        return false;
    }
    s_->window = w;
    // SDL makes a new context current on the thread that created it, so the thread that calls open
    // becomes the GL thread. Methods that call GL compare against it through onGlThread and refuse
    // or ignore calls from elsewhere.
    s_->glThread = std::this_thread::get_id();
    const char* missing = nullptr;
    GLint major = 0, minor = 0;
    if (s_->gl.load(&missing)) {
        s_->gl.GetIntegerv(GL_MAJOR_VERSION, &major);
        s_->gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    }
    // Version 3.3 gives 33 and passes, 4.1 gives 41 and passes, 3.2 gives 32 and is refused. When
    // loading fails both numbers stay 0, so the test refuses that too, whether or not a missing
    // name was reported.
    if (missing || major * 10 + minor < 33) {
        s_->error = missing ? std::string("missing ") + missing : "no OpenGL 3.3 core context";
        SDL_GL_DeleteContext(s_->context);
        s_->context = nullptr;
        if (s_->ownWindow)
            SDL_DestroyWindow(s_->ownWindow);
        s_->ownWindow = nullptr;
        s_->window = nullptr;
        return false;
    }
    auto& gl = s_->gl;
    const auto* r = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    // GetString can return null, and building a std::string from null is undefined, hence the
    // empty fallback.
    s_->renderer = r ? r : "";
    s_->software = softwareName(s_->renderer);
    s_->s3tc = gl.hasExtension("GL_EXT_texture_compression_s3tc");
    s_->anisotropic = gl.hasExtension("GL_EXT_texture_filter_anisotropic") ||
                      gl.hasExtension("GL_ARB_texture_filter_anisotropic");
    s_->mirrorOnce = gl.hasExtension("GL_ARB_texture_mirror_clamp_to_edge") ||
                     gl.hasExtension("GL_EXT_texture_mirror_clamp");
    gl.GetIntegerv(GL_MAX_VERTEX_ATTRIBS, &s_->maxAttributes);
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &s_->maxTextureSize);
    gl.GetIntegerv(GL_MAX_DRAW_BUFFERS, &s_->maxDrawBuffers);
    // The upper bound keeps loops that run to maxDrawBuffers inside the kGlTargets entries of the
    // per-target arrays; the lower bound keeps target 0 usable. A driver that reports more buffers
    // than kGlTargets is cut down to kGlTargets.
    s_->maxDrawBuffers = std::clamp<GLint>(s_->maxDrawBuffers, 1, static_cast<GLint>(kGlTargets));
    // The limit may be queried just where the extension is present; elsewhere the enum is an
    // error. setSamplerState tests the same flag before it touches anisotropy.
    if (s_->anisotropic)
        gl.GetFloatv(kMaxTextureMaxAnisotropy, &s_->maxAnisotropy);
    // Reads off an error that the queries may have left, so that a later check does not take it
    // for its own.
    gl.GetError();
    return true;
}

bool GpuGlBackend::isOpen() const { return s_->context != nullptr; }
const std::string& GpuGlBackend::error() const { return s_->error; }
const std::string& GpuGlBackend::renderer() const { return s_->renderer; }
bool GpuGlBackend::softwareRenderer() const { return s_->software; }
// Programs that failed to build stay in the map with their failed flag set, so the map's size
// would count too many; they are passed over here.
std::size_t GpuGlBackend::programCount() const
{
    Guard g(s_->mutex);
    std::size_t n = 0;
    for (const auto& [key, p] : s_->programs)
        n += p.failed ? 0 : 1;
    return n;
}
std::uint64_t GpuGlBackend::drawCount() const { return s_->draws; }

// ---- adapter ----------------------------------------------------------------------------

std::uint32_t GpuGlBackend::getDeviceCaps(std::uint32_t deviceType, GpuCaps* caps)
{
    Guard g(s_->mutex);
    // GL has one device kind: the driver's.
    if (!caps || !s_->context || deviceType != kGpuDeviceHal)
        return kGpuErrNotAvailable;
    *caps = GpuCaps();
    // The caps were just set to a fresh GpuCaps, so a field not filled in below reports that
    // type's default. The sizes and the target count are the limits that open read from the
    // driver.
    caps->deviceType = deviceType;
    caps->devCaps = kGpuDevCapsHwTransformAndLight;
    caps->presentationIntervals = kGpuIntervalOne | kGpuIntervalTwo | kGpuIntervalThree | kGpuIntervalFour |
                                  kGpuIntervalImmediate;
    caps->numSimultaneousRTs = static_cast<std::uint32_t>(s_->maxDrawBuffers);
    caps->maxTextureWidth = static_cast<std::uint32_t>(s_->maxTextureSize);
    caps->maxTextureHeight = static_cast<std::uint32_t>(s_->maxTextureSize);
    caps->pixelShaderVersion = 0xFFFF0300u;
    caps->vertexShaderVersion = 0xFFFE0300u;
    return kGpuOk;
}

namespace {

// The display a window is on, for the mode queries. No window, or one SDL can't place, gives
// display 0, so callers can pass the result straight on without a check.
int displayOf(SDL_Window* w)
{
    const int d = w ? SDL_GetWindowDisplayIndex(w) : 0;
    return d < 0 ? 0 : d;
}

}  // namespace

// Reports the desktop's mode, not the device's back buffer. SDL gives a refresh rate of 0 when it
// doesn't know it, and that becomes 60 here so that a caller never gets 0 to divide by.
std::uint32_t GpuGlBackend::getAdapterDisplayMode(GpuDisplayMode* mode)
{
    Guard g(s_->mutex);
    SDL_DisplayMode m{};
    if (!mode || SDL_GetDesktopDisplayMode(displayOf(s_->window), &m) != 0)
        return kGpuErrInvalidCall;
    *mode = {static_cast<std::uint32_t>(m.w), static_cast<std::uint32_t>(m.h),
             static_cast<std::uint32_t>(m.refresh_rate > 0 ? m.refresh_rate : 60), gpufmt::X8R8G8B8};
    return kGpuOk;
}

// The display lists its modes for the one display format GL shows them in.
std::uint32_t GpuGlBackend::getAdapterModeCount(std::uint32_t format)
{
    Guard g(s_->mutex);
    if (format != gpufmt::X8R8G8B8)
        return 0;
    // SDL answers with a negative number on failure, which would turn into a huge count when made
    // unsigned; it becomes 0, and a caller's loop over the modes simply doesn't run.
    const int n = SDL_GetNumDisplayModes(displayOf(s_->window));
    return n > 0 ? static_cast<std::uint32_t>(n) : 0;
}

// The index is checked against the largest int before the cast, since a larger one would turn
// negative. A null mode is allowed: the result then says just whether a mode with that index
// exists.
std::uint32_t GpuGlBackend::enumAdapterModes(std::uint32_t format, std::uint32_t index, GpuDisplayMode* mode)
{
    Guard g(s_->mutex);
    SDL_DisplayMode m{};
    if (format != gpufmt::X8R8G8B8 || index > 0x7FFFFFFF ||
        SDL_GetDisplayMode(displayOf(s_->window), static_cast<int>(index), &m) != 0)
        return kGpuErrInvalidCall;
    if (mode)
        *mode = {static_cast<std::uint32_t>(m.w), static_cast<std::uint32_t>(m.h),
                 static_cast<std::uint32_t>(m.refresh_rate > 0 ? m.refresh_rate : 60), format};
    return kGpuOk;
}

// The two unnamed parameters, the adapter and display format positions, play no part in the
// answer. What counts is an open context and a back buffer format that GL can render to.
std::uint32_t GpuGlBackend::checkDeviceType(std::uint32_t deviceType, std::uint32_t, std::uint32_t backBufferFormat,
                                            bool)
{
    Guard g(s_->mutex);
    GlFormat f;
    return deviceType == kGpuDeviceHal && s_->context && glFormatOf(backBufferFormat, false, &f) && f.renderable
               ? kGpuOk
               : kGpuErrNotAvailable;
}

// The format must be known at all, with compressed ones depending on the S3TC extension, and then
// each usage flag adds its own demand. A usage with neither flag, as for a plain texture, passes
// on the first test alone.
std::uint32_t GpuGlBackend::checkDeviceFormat(std::uint32_t deviceType, std::uint32_t, std::uint32_t usage,
                                              std::uint32_t, std::uint32_t format)
{
    Guard g(s_->mutex);
    GlFormat f;
    if (deviceType != kGpuDeviceHal || !glFormatOf(format, s_->s3tc, &f))
        return kGpuErrNotAvailable;
    if ((usage & kGpuUsageDepthStencil) && !f.depth)
        return kGpuErrNotAvailable;
    if ((usage & kGpuUsageRenderTarget) && !f.renderable)
        return kGpuErrNotAvailable;
    return kGpuOk;
}

// Colour and depth format are judged one by one. There is no table of pairs: if each is good for
// its own role, the pair is accepted.
std::uint32_t GpuGlBackend::checkDepthStencilMatch(std::uint32_t deviceType, std::uint32_t,
                                                   std::uint32_t targetFormat, std::uint32_t depthFormat)
{
    Guard g(s_->mutex);
    GlFormat t, d;
    return deviceType == kGpuDeviceHal && glFormatOf(targetFormat, false, &t) && t.renderable &&
                   glFormatOf(depthFormat, false, &d) && d.depth
               ? kGpuOk
               : kGpuErrNotAvailable;
}

// Targets are single-sampled: every draw goes through a texture the window
// copy reads.
std::uint32_t GpuGlBackend::checkMultiSampleType(std::uint32_t, std::uint32_t, bool, std::uint32_t type)
{
    return type == 0 ? kGpuOk : kGpuErrNotAvailable;
}

// ---- device -------------------------------------------------------------------------

namespace {

// The device's starting states, as the device sets them after creation and
// reset.
void defaultStates(GpuGlBackend::State& s)
{
    auto& gl = s.gl;
    // The depth test starts on just when the device came with its own depth surface.
    const bool depth = s.params.enableAutoDepthStencil != 0;
    if (depth)
        gl.Enable(GL_DEPTH_TEST);
    else
        gl.Disable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    s.depthWrite = true;
    gl.Enable(GL_CULL_FACE);
    gl.FrontFace(GL_CCW);
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);
    s.srcBlend = gpublend::One;
    s.destBlend = gpublend::Zero;
    gl.BlendFunc(GL_ONE, GL_ZERO);
    gl.BlendEquation(GL_FUNC_ADD);
    gl.Disable(GL_STENCIL_TEST);
    s.stencilFunc = gpucmp::Always;
    s.stencilRef = 0;
    s.stencilMask = s.stencilWriteMask = 0xFFFFFFFFu;
    s.stencilFail = s.stencilZFail = s.stencilPass = gpustencilop::Keep;
    // Sends the stencil fields set above to GL in one go, so it has to come after them.
    s.applyStencil();
    // The mask is stored for every target but sent to GL for the ones the driver has, since
    // ColorMaski with a larger index is an error. 15 is all four channels.
    for (std::uint32_t i = 0; i < kGlTargets; ++i) {
        s.colourWrite[i] = 15;
        if (static_cast<GLint>(i) < s.maxDrawBuffers)
            gl.ColorMaski(i, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // Core GL has no alpha test, so these are plain stored values. The generation counter is
    // raised whenever one changes, so that code which uses them can tell that its copy is old.
    s.alphaTest = false;
    s.alphaFunc = gpucmp::Always;
    s.alphaRef = 0;
    ++s.alphaGeneration;
    s.scissorTest = false;
    gl.Disable(GL_SCISSOR_TEST);
    for (std::uint32_t u = 0; u < kGlUnits; ++u) {
        // GL's own default minifying filter uses mipmaps, so it has to be set. GL_NEAREST is what
        // applyMin in setSamplerState works out for the FilterPoint and FilterNone stored below.
        gl.SamplerParameteri(s.samplers[u], GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.SamplerParameteri(s.samplers[u], GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.SamplerParameteri(s.samplers[u], GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl.SamplerParameteri(s.samplers[u], GL_TEXTURE_WRAP_T, GL_REPEAT);
        gl.SamplerParameteri(s.samplers[u], GL_TEXTURE_WRAP_R, GL_REPEAT);
        s.minFilter[u] = gpusamp::FilterPoint;
        s.mipFilter[u] = gpusamp::FilterNone;
        s.anisotropy[u] = 1;
    }
}

// The device's own back buffer and depth surface at the parameters' size.
bool makeImplicitSurfaces(GpuGlBackend::State& s)
{
    GlResource back;
    back.kind = GlResource::Kind::Surface;
    back.implicit = true;
    back.width = s.params.backBufferWidth;
    back.height = s.params.backBufferHeight;
    GlFormat f;
    // A format that GL can't render to is replaced rather than refused. The replacement is in the
    // surface's own description; s.params keeps the format that was asked for.
    back.format = glFormatOf(s.params.backBufferFormat, false, &f) && f.renderable ? s.params.backBufferFormat
                                                                                    : gpufmt::X8R8G8B8;
    back.usage = kGpuUsageRenderTarget;
    s.backBuffer = s.add(back);
    if (!s.realize(s.backBuffer))
        return false;
    if (s.params.enableAutoDepthStencil) {
        // Starts as a copy of the back buffer's description, which gives both surfaces the same
        // size and the implicit mark. An unusable depth format becomes D24S8, which also has
        // stencil bits.
        GlResource depth = back;
        depth.format = s.params.autoDepthStencilFormat;
        depth.usage = kGpuUsageDepthStencil;
        if (!glFormatOf(depth.format, false, &f) || !f.depth)
            depth.format = gpufmt::D24S8;
        s.depthSurface = s.add(depth);
        if (!s.realize(s.depthSurface))
            return false;
    }
    s.targets[0] = s.backBuffer;
    for (std::uint32_t i = 1; i < kGlTargets; ++i)
        s.targets[i] = kGpuNone;
    // After dropImplicitSurfaces this handle is kGpuNone, so a reset without automatic depth
    // leaves the device with no depth target and clear then skips depth and stencil.
    s.depthTarget = s.depthSurface;
    s.framebufferDirty = true;
    s.viewport = {0, 0, s.params.backBufferWidth, s.params.backBufferHeight, 0.0f, 1.0f};
    ++s.viewportGeneration;
    s.gl.Viewport(0, 0, static_cast<GLsizei>(s.params.backBufferWidth), static_cast<GLsizei>(s.params.backBufferHeight));
    s.gl.DepthRange(0.0, 1.0);
    s.scissor = {0, 0, static_cast<std::int32_t>(s.params.backBufferWidth),
                 static_cast<std::int32_t>(s.params.backBufferHeight)};
    s.applyScissor();
    return true;
}

// Gives up the device's own hold on both surfaces and forgets the handles. The handle is cleared
// even if the resource is no longer found, which makes a second call harmless: createDevice relies
// on this through releaseDevice when only one surface could be made.
void dropImplicitSurfaces(GpuGlBackend::State& s)
{
    for (GpuHandle* h : {&s.backBuffer, &s.depthSurface}) {
        if (*h != kGpuNone) {
            if (GlResource* r = s.find(*h)) {
                // Still held by a caller: it outlives the device's use.
                r->implicit = false;
                s.releaseResource(*h);
            }
            *h = kGpuNone;
        }
    }
}

// The window as the parameters ask: its size, and the full screen or not.
void applyWindow(GpuGlBackend::State& s)
{
    SDL_Window* w = s.window;
    // The hidden window exists to carry the context and must not be resized or put on the full
    // screen.
    if (!w || w == s.ownWindow)
        return;
    const int width = static_cast<int>(s.params.backBufferWidth);
    const int height = static_cast<int>(s.params.backBufferHeight);
    if (s.params.windowed) {
        // Full screen is left before the size is read and set, so that the comparison below is
        // made with the windowed size. An unchanged size is not set again, which spares the window
        // a needless resize.
        if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN)
            SDL_SetWindowFullscreen(w, 0);
        int cw = 0, ch = 0;
        SDL_GetWindowSize(w, &cw, &ch);
        if (cw != width || ch != height)
            SDL_SetWindowSize(w, width, height);
    } else {
        SDL_DisplayMode want{};
        want.w = width;
        want.h = height;
        want.refresh_rate = static_cast<int>(s.params.fullScreenRefreshRate);
        SDL_DisplayMode got{};
        // SDL returns null when it has no mode that is big enough. The window then keeps the
        // display mode it had and still goes full screen.
        if (SDL_GetClosestDisplayMode(displayOf(w), &want, &got))
            SDL_SetWindowDisplayMode(w, &got);
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
    }
}

void applyInterval(GpuGlBackend::State& s)
{
    int interval = 1;
    switch (s.params.presentationInterval) {
    case kGpuIntervalImmediate: interval = 0; break;
    case kGpuIntervalTwo: interval = 2; break;
    case kGpuIntervalThree: interval = 3; break;
    case kGpuIntervalFour: interval = 4; break;
    default: interval = 1; break;
    }
    // SDL may refuse an interval, and then presents don't wait even though one was asked for. For
    // example, interval two accepted by a hardware driver gives true; the same on a software
    // renderer, or the immediate interval, gives false. presentWaitsForBlank hands this on.
    const bool set = SDL_GL_SetSwapInterval(interval) == 0;
    // A software renderer shows frames at once whatever the interval: the
    // caller paces them.
    s.waitsForBlank = set && interval != 0 && !s.software;
}

}  // namespace

// GL takes function, reference and mask in one call, and the three operations in another, while
// the device sets them one at a time. So each change is stored in its field first and the whole
// group is sent again from here.
void GpuGlBackend::State::applyStencil()
{
    gl.StencilFunc(compareOf(stencilFunc), static_cast<GLint>(stencilRef), stencilMask);
    gl.StencilOp(stencilOpOf(stencilFail), stencilOpOf(stencilZFail), stencilOpOf(stencilPass));
    gl.StencilMask(stencilWriteMask);
}

// Brings GL's scissor in line with the stored test flag and rectangle. present and clear change
// the GL side for their own ends and call this afterwards to put it back.
void GpuGlBackend::State::applyScissor()
{
    if (!scissorTest) {
        gl.Disable(GL_SCISSOR_TEST);
        return;
    }
    gl.Enable(GL_SCISSOR_TEST);
    // A rectangle whose right is left of its left gives width 0, which draws nothing. A negative
    // width would be a GL error and leave the old rectangle in force.
    const std::int32_t w = std::max(0, scissor.right - scissor.left);
    const std::int32_t h = std::max(0, scissor.bottom - scissor.top);
    gl.Scissor(scissor.left, scissor.top, w, h);
}

// Needs an open context, no device yet and the GL thread. The parameters go both ways: a zero back
// buffer count or size is filled in for the caller to read back. GL objects come first, then the
// surfaces, then the states, then the window and the swap interval.
std::uint32_t GpuGlBackend::createDevice(std::uint32_t deviceType, WindowHandle window, std::uint32_t,
                                         GpuPresentParams* params)
{
    Guard g(s_->mutex);
    if (!params || s_->device || !s_->context || deviceType != kGpuDeviceHal || !s_->onGlThread())
        return kGpuErrInvalidCall;
    if (params->multiSampleType > 1)
        return kGpuErrNotAvailable;
    // The device draws to the window given when GL can show in it.
    SDL_Window* w = sdlWindow(window != kNoWindow ? window : params->window);
    if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_OPENGL) != 0 && SDL_GL_MakeCurrent(w, s_->context) == 0) {
        s_->window = w;
    } else {
        // Falls back to the hidden window if there is one, else to the window the context was
        // opened on. The device then still works, but what it presents is not shown in the window
        // that was asked for.
        s_->window = s_->ownWindow ? s_->ownWindow : s_->window;
        SDL_GL_MakeCurrent(s_->window, s_->context);
    }
    if (params->backBufferCount == 0)
        params->backBufferCount = 1;
    // If either side is 0, both are taken from the window: its client size, or 640 by 480 without
    // one. A window of 1024 by 0 gives 1024 by 1, since a surface needs at least one pixel each
    // way.
    if (params->backBufferWidth == 0 || params->backBufferHeight == 0) {
        int cw = 640, ch = 480;
        if (w)
            SDL_GetWindowSize(w, &cw, &ch);
        params->backBufferWidth = static_cast<std::uint32_t>(std::max(cw, 1));
        params->backBufferHeight = static_cast<std::uint32_t>(std::max(ch, 1));
    }
    if (params->backBufferWidth > static_cast<std::uint32_t>(s_->maxTextureSize) ||
        params->backBufferHeight > static_cast<std::uint32_t>(s_->maxTextureSize))
        return kGpuErrNotAvailable;
    auto& gl = s_->gl;
    s_->params = *params;
    // A core profile context can't draw without a vertex array bound, so one is made and bound for
    // the device's life.
    gl.GenVertexArrays(1, &s_->vertexArray);
    gl.BindVertexArray(s_->vertexArray);
    gl.GenFramebuffers(1, &s_->drawFramebuffer);
    gl.GenFramebuffers(1, &s_->readFramebuffer);
    gl.GenFramebuffers(1, &s_->scratchFramebuffer);
    gl.GenBuffers(1, &s_->streamBuffer);
    gl.GenSamplers(kGlUnits, s_->samplers);
    // Sampler objects override the filter and wrap settings of whatever texture sits on the unit.
    // Bound once here, they let setTexture swap textures without touching sampler states, as the
    // device model has it.
    for (std::uint32_t u = 0; u < kGlUnits; ++u)
        gl.BindSampler(u, s_->samplers[u]);
    // Must be set before the surfaces are made: releaseDevice returns at once when there is no
    // device, so the clean-up on the failure path below depends on it.
    s_->device = true;
    s_->inScene = false;
    if (!makeImplicitSurfaces(*s_)) {
        releaseDevice();
        return kGpuErrOutOfVideoMemory;
    }
    defaultStates(*s_);
    applyWindow(*s_);
    applyInterval(*s_);
    gl.GetError();
    return kGpuOk;
}

// Does nothing without a device, so it can be called twice. It clears the bindings as well as
// deleting the objects, so that the next device doesn't start with handles from this one. The
// context itself stays open for that next device.
void GpuGlBackend::releaseDevice()
{
    Guard g(s_->mutex);
    if (!s_->device)
        return;
    dropImplicitSurfaces(*s_);
    s_->destroyDeviceObjects();
    // The set methods store handles without adding a reference, so forgetting them here gives
    // nothing back and needs no release.
    std::fill(std::begin(s_->targets), std::end(s_->targets), kGpuNone);
    s_->depthTarget = kGpuNone;
    std::fill(std::begin(s_->textures), std::end(s_->textures), kGpuNone);
    std::fill(std::begin(s_->unitTarget), std::end(s_->unitTarget), 0u);
    for (auto& st : s_->streams)
        st = State::Stream();
    s_->indices = s_->declaration = s_->vertexShader = s_->pixelShader = kGpuNone;
    s_->device = false;
    s_->inScene = false;
    // The context waits on a hidden window of its own: the device's window
    // may go before the next device comes.
    if (s_->window != s_->ownWindow && s_->onGlThread()) {
        if (!s_->ownWindow)
            s_->ownWindow = SDL_CreateWindow("KLVGAME", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (s_->ownWindow && SDL_GL_MakeCurrent(s_->ownWindow, s_->context) == 0)
            s_->window = s_->ownWindow;
    }
}

bool GpuGlBackend::hasDevice() const { return s_->device; }

// There are two answers here, a device or none; a lost device is never reported, so callers that
// wait for one to come back don't get into that loop.
std::uint32_t GpuGlBackend::testCooperativeLevel()
{
    Guard g(s_->mutex);
    return s_->device ? kGpuOk : kGpuErrInvalidCall;
}

// Swaps the back buffer and depth surface for new ones and puts the states back, while the vertex
// array, framebuffers, sampler objects and context carry on. Like createDevice it writes filled-in
// values back to the parameters.
std::uint32_t GpuGlBackend::reset(GpuPresentParams* params)
{
    Guard g(s_->mutex);
    if (!params || !s_->device || !s_->onGlThread())
        return kGpuErrInvalidCall;
    if (params->multiSampleType > 1 || params->backBufferWidth > static_cast<std::uint32_t>(s_->maxTextureSize) ||
        params->backBufferHeight > static_cast<std::uint32_t>(s_->maxTextureSize))
        return kGpuErrInvalidCall;
    if (params->backBufferCount == 0)
        params->backBufferCount = 1;
    // Here a missing size means the present one, not the window's. With a 1280 by 720 device,
    // asking for 0 by 600 gives 1280 by 720, as one zero replaces both sides.
    if (params->backBufferWidth == 0 || params->backBufferHeight == 0) {
        params->backBufferWidth = s_->params.backBufferWidth;
        params->backBufferHeight = s_->params.backBufferHeight;
    }
    // The old surfaces go before the parameters change and new ones are made, so that their memory
    // can be had again and their handles aren't overwritten while still held.
    dropImplicitSurfaces(*s_);
    s_->params = *params;
    s_->inScene = false;
    if (!makeImplicitSurfaces(*s_))
        return kGpuErrOutOfVideoMemory;
    // A reset puts the states back to the device's defaults; every resource
    // (GL has no lost ones) stays as it was.
    defaultStates(*s_);
    std::fill(std::begin(s_->textures), std::end(s_->textures), kGpuNone);
    for (std::uint32_t u = 0; u < kGlUnits; ++u) {
        // unitTarget remembers which GL target was last bound on the unit, with 0 for none. Just
        // that one has to be emptied, and the stored handle and the GL binding are cleared
        // together so that they stay in step.
        if (s_->unitTarget[u]) {
            s_->gl.ActiveTexture(GL_TEXTURE0 + u);
            s_->gl.BindTexture(s_->unitTarget[u], 0);
        }
        s_->unitTarget[u] = 0;
    }
    for (auto& st : s_->streams)
        st = State::Stream();
    s_->indices = s_->declaration = s_->vertexShader = s_->pixelShader = kGpuNone;
    applyWindow(*s_);
    applyInterval(*s_);
    return kGpuOk;
}

// The scene calls are bookkeeping: they reach no GL function, but a begin inside a scene, or an
// end without one, is answered with an error.
std::uint32_t GpuGlBackend::beginScene()
{
    Guard g(s_->mutex);
    if (!s_->device || s_->inScene)
        return kGpuErrInvalidCall;
    s_->inScene = true;
    return kGpuOk;
}

std::uint32_t GpuGlBackend::endScene()
{
    Guard g(s_->mutex);
    if (!s_->device || !s_->inScene)
        return kGpuErrInvalidCall;
    s_->inScene = false;
    return kGpuOk;
}

// Copies the back buffer to the window's framebuffer and swaps. The copy is needed because drawing
// goes to a texture and not to the window itself; it also flips the picture and stretches it when
// the sizes differ.
std::uint32_t GpuGlBackend::present()
{
    Guard g(s_->mutex);
    if (!s_->device || !s_->onGlThread())
        return kGpuErrInvalidCall;
    auto& gl = s_->gl;
    State::Image back;
    if (!s_->image(s_->backBuffer, &back))
        return kGpuErrInvalidCall;
    // The back buffer keeps its top row first; the window wants it last.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, s_->readFramebuffer);
    s_->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, &back);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is cut by the scissor of the framebuffer it writes to, so a rectangle left on by the
    // caller would leave part of the window uncopied. applyScissor restores it below.
    gl.Disable(GL_SCISSOR_TEST);
    int ww = 0, wh = 0;
    // Asks for the size in pixels, which on a high-density display can be larger than the window
    // size SDL reports.
    SDL_GL_GetDrawableSize(s_->window, &ww, &wh);
    // The target's y runs from wh down to 0, which does the flip. An 800 by 600 buffer in a 1600
    // by 1200 window has its row 0 land at y 1200, the top in GL's window, and is smoothed by
    // GL_LINEAR; with equal sizes GL_NEAREST copies pixels exactly.
    gl.BlitFramebuffer(0, 0, static_cast<GLint>(back.width), static_cast<GLint>(back.height), 0, wh, ww, 0,
                       GL_COLOR_BUFFER_BIT, (ww == static_cast<int>(back.width) && wh == static_cast<int>(back.height))
                                                ? GL_NEAREST
                                                : GL_LINEAR);
    s_->attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, nullptr);
    s_->applyScissor();
    SDL_GL_SwapWindow(s_->window);
    // The draw framebuffer is now the window's, not the device's, so the targets have to be bound
    // again before the next draw or clear.
    s_->framebufferDirty = true;
    ++s_->presents;
    return kGpuOk;
}

bool GpuGlBackend::presentWaitsForBlank() const { return s_->waitsForBlank; }

// GL's clear ignores the viewport but obeys the scissor and the write masks. So the area is set as
// a scissor rectangle, the masks are opened, and both are put back from the stored state at the
// end.
std::uint32_t GpuGlBackend::clear(std::uint32_t flags, std::uint32_t colour, float z, std::uint32_t stencil)
{
    Guard g(s_->mutex);
    if (!s_->device || !s_->onGlThread())
        return kGpuErrInvalidCall;
    auto& gl = s_->gl;
    s_->bindDrawTargets();
    // The viewport's rectangle, and the scissor rectangle inside it when the
    // test is on; every channel and the whole depth and stencil are written.
    GpuRect r{static_cast<std::int32_t>(s_->viewport.x), static_cast<std::int32_t>(s_->viewport.y),
              static_cast<std::int32_t>(s_->viewport.x + s_->viewport.width),
              static_cast<std::int32_t>(s_->viewport.y + s_->viewport.height)};
    // With a viewport of 800 by 600 at the origin and a scissor from 100, 100 to 900, 300, what
    // remains is 100, 100 to 800, 300, that is 700 by 200 pixels.
    if (s_->scissorTest) {
        r.left = std::max(r.left, s_->scissor.left);
        r.top = std::max(r.top, s_->scissor.top);
        r.right = std::min(r.right, s_->scissor.right);
        r.bottom = std::min(r.bottom, s_->scissor.bottom);
    }
    // An empty area is a success with nothing to do. Leaving here is fine because no GL state has
    // been changed yet that would need restoring.
    if (r.right <= r.left || r.bottom <= r.top)
        return kGpuOk;
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
    GLbitfield mask = 0;
    if (flags & kGpuClearTarget) {
        for (std::uint32_t i = 0; static_cast<GLint>(i) < s_->maxDrawBuffers; ++i)
            gl.ColorMaski(i, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The colour is packed as alpha, red, green, blue from the top byte down, and GL takes
        // alpha last. 0x80FF0000 becomes red 1, green 0, blue 0 and alpha 128/255, about 0.5.
        gl.ClearColor(static_cast<float>((colour >> 16) & 255) / 255.0f,
                      static_cast<float>((colour >> 8) & 255) / 255.0f, static_cast<float>(colour & 255) / 255.0f,
                      static_cast<float>(colour >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // Asking for depth or stencil without a depth target is not an error; that part is left out
    // and the rest is still cleared.
    if ((flags & kGpuClearZBuffer) && s_->depthTarget != kGpuNone) {
        gl.DepthMask(GL_TRUE);
        gl.ClearDepth(std::clamp(static_cast<double>(z), 0.0, 1.0));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & kGpuClearStencil) && s_->depthTarget != kGpuNone) {
        gl.StencilMask(0xFFFFFFFFu);
        gl.ClearStencil(static_cast<GLint>(stencil & 255u));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask)
        gl.Clear(mask);
    // Clearing counts as drawing to the colour targets, so they are marked just as a draw would
    // mark them; a clear of depth or stencil alone leaves them as they are.
    if (mask & GL_COLOR_BUFFER_BIT)
        s_->markTargetsDrawn();
    // The bits are red 1, green 2, blue 4 and alpha 8, so a stored 7 writes colour and leaves
    // alpha alone. This runs even when no colour was cleared, which merely sets the same masks
    // again.
    for (std::uint32_t i = 0; static_cast<GLint>(i) < s_->maxDrawBuffers; ++i) {
        const std::uint32_t m = s_->colourWrite[i];
        gl.ColorMaski(i, (m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
    }
    gl.DepthMask(s_->depthWrite ? GL_TRUE : GL_FALSE);
    gl.StencilMask(s_->stencilWriteMask);
    s_->applyScissor();
    return kGpuOk;
}

// ---- states -------------------------------------------------------------------------

void GpuGlBackend::setRenderState(std::uint32_t state, std::uint32_t value)
{
    Guard g(s_->mutex);
    if (!s_->device || !s_->onGlThread())
        return;
    auto& gl = s_->gl;
    namespace rs = gpurs;
    auto toggle = [&](GLenum cap, bool on) { on ? gl.Enable(cap) : gl.Disable(cap); };
    switch (state) {
    case rs::ZEnable: toggle(GL_DEPTH_TEST, value != 0); break;
    case rs::ZWriteEnable:
        s_->depthWrite = value != 0;
        gl.DepthMask(s_->depthWrite ? GL_TRUE : GL_FALSE);
        break;
    case rs::ZFunc: gl.DepthFunc(compareOf(value)); break;
    // The three alpha states issue no GL call. They are stored, and the raised counter shows that
    // they have changed since they were last used.
    case rs::AlphaTestEnable:
        s_->alphaTest = value != 0;
        ++s_->alphaGeneration;
        break;
    case rs::AlphaRef:
        s_->alphaRef = value;
        ++s_->alphaGeneration;
        break;
    case rs::AlphaFunc:
        s_->alphaFunc = value;
        ++s_->alphaGeneration;
        break;
    case rs::AlphaBlendEnable: toggle(GL_BLEND, value != 0); break;
    case rs::SrcBlend:
    // GL sets both factors in one call, so either state stores its own value and the pair is
    // worked out again from both.
    case rs::DestBlend: {
        (state == rs::SrcBlend ? s_->srcBlend : s_->destBlend) = value;
        // The "both" factors set the pair at once.
        GLenum src = blendOf(s_->srcBlend), dst = blendOf(s_->destBlend);
        // Source 12 or 13 overrides whatever destBlend holds: with source 12 and destination One,
        // GL gets GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA. The stored destination isn't changed,
        // so it counts again as soon as another source factor is set.
        if (s_->srcBlend == 12) {
            src = GL_SRC_ALPHA;
            dst = GL_ONE_MINUS_SRC_ALPHA;
        } else if (s_->srcBlend == 13) {
            src = GL_ONE_MINUS_SRC_ALPHA;
            dst = GL_SRC_ALPHA;
        }
        gl.BlendFunc(src, dst);
        break;
    }
    case rs::BlendOp: gl.BlendEquation(blendOpOf(value)); break;
    case rs::CullMode:
        // Targets keep their top row first, so the device's clockwise is
        // GL's counter-clockwise.
        if (value == gpucull::None) {
            gl.Disable(GL_CULL_FACE);
        } else {
            gl.Enable(GL_CULL_FACE);
            gl.CullFace(value == gpucull::CW ? GL_FRONT : GL_BACK);
        }
        break;
    case rs::StencilEnable: toggle(GL_STENCIL_TEST, value != 0); break;
    case rs::StencilFail: s_->stencilFail = value; s_->applyStencil(); break;
    case rs::StencilZFail: s_->stencilZFail = value; s_->applyStencil(); break;
    case rs::StencilPass: s_->stencilPass = value; s_->applyStencil(); break;
    case rs::StencilFunc: s_->stencilFunc = value; s_->applyStencil(); break;
    case rs::StencilRef: s_->stencilRef = value; s_->applyStencil(); break;
    case rs::StencilMask: s_->stencilMask = value; s_->applyStencil(); break;
    case rs::StencilWriteMask: s_->stencilWriteMask = value; s_->applyStencil(); break;
    case rs::ScissorTestEnable:
        s_->scissorTest = value != 0;
        s_->applyScissor();
        break;
    case rs::ColorWriteEnable:
    case rs::ColorWriteEnable1:
    case rs::ColorWriteEnable2:
    case rs::ColorWriteEnable3: {
        // The first target's state has a value apart from the others, whose values run on from
        // ColorWriteEnable1. So ColorWriteEnable gives 0, ColorWriteEnable1 gives 1 and
        // ColorWriteEnable3 gives 3.
        const std::uint32_t i = state == rs::ColorWriteEnable ? 0 : state - rs::ColorWriteEnable1 + 1;
        s_->colourWrite[i] = value & 15u;
        if (static_cast<GLint>(i) < s_->maxDrawBuffers)
            gl.ColorMaski(i, (value & 1) != 0, (value & 2) != 0, (value & 4) != 0, (value & 8) != 0);
        break;
    }
    default:
        // Lighting, specular and the other fixed-function states have no
        // meaning with shaders.
        break;
    }
}

// An unknown handle, one that isn't a texture, and one that can't be realized all empty the unit,
// just as kGpuNone does. The old texture therefore never stays bound by mistake after a failed
// call.
void GpuGlBackend::setTexture(std::uint32_t sampler, GpuHandle texture)
{
    Guard g(s_->mutex);
    const int unit = unitOf(sampler);
    if (unit < 0 || !s_->device || !s_->onGlThread())
        return;
    auto& gl = s_->gl;
    const auto u = static_cast<std::uint32_t>(unit);
    GlResource* t = s_->find(texture);
    if (t && t->kind != GlResource::Kind::Texture)
        t = nullptr;
    // BindTexture works on the active unit, so this has to come before the binds below.
    gl.ActiveTexture(GL_TEXTURE0 + u);
    if (t && s_->realize(texture)) {
        // Brings the mip levels up to date before the texture is sampled, since its top level may
        // have been drawn to since.
        s_->refreshMips(*t);
        // A unit has a separate binding for each GL target, such as 2D and cube. Binding the new
        // one doesn't remove an old one of another kind, so that is emptied first and unitTarget
        // can go on naming the one in use.
        if (s_->unitTarget[u] && s_->unitTarget[u] != t->target)
            gl.BindTexture(s_->unitTarget[u], 0);
        gl.BindTexture(t->target, t->texture);
        s_->unitTarget[u] = t->target;
        s_->textures[u] = texture;
    } else {
        if (s_->unitTarget[u])
            gl.BindTexture(s_->unitTarget[u], 0);
        s_->unitTarget[u] = 0;
        s_->textures[u] = kGpuNone;
    }
}

void GpuGlBackend::setSamplerState(std::uint32_t sampler, std::uint32_t state, std::uint32_t value)
{
    Guard g(s_->mutex);
    const int unit = unitOf(sampler);
    if (unit < 0 || !s_->device || !s_->onGlThread())
        return;
    auto& gl = s_->gl;
    const GLuint so = s_->samplers[unit];
    auto address = [&](std::uint32_t v) -> GLint {
        switch (v) {
        case gpusamp::Mirror: return GL_MIRRORED_REPEAT;
        case gpusamp::Clamp: return GL_CLAMP_TO_EDGE;
        case gpusamp::Border: return GL_CLAMP_TO_BORDER;
        // Without the extension, mirrored repeat stands in. It looks the same from -1 to 1 and
        // differs beyond that, where it goes on mirroring instead of holding the edge.
        case gpusamp::MirrorOnce: return s_->mirrorOnce ? static_cast<GLint>(kMirrorClampToEdge) : GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
        }
    };
    // GL has one minifying setting for what the device splits into a filter within a level and one
    // between levels, so both stored values are combined. Linear with mip point gives
    // GL_LINEAR_MIPMAP_NEAREST; point with no mip gives GL_NEAREST. Changing any of the three
    // stored values has to run this again.
    auto applyMin = [&] {
        const std::uint32_t minF = s_->minFilter[unit], mip = s_->mipFilter[unit];
        const bool linear = minF == gpusamp::FilterLinear || minF == gpusamp::FilterAnisotropic;
        GLint f;
        if (mip == gpusamp::FilterNone)
            f = linear ? GL_LINEAR : GL_NEAREST;
        else if (mip == gpusamp::FilterPoint)
            f = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else
            f = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        gl.SamplerParameteri(so, GL_TEXTURE_MIN_FILTER, f);
        if (s_->anisotropic) {
            // Above 1 just when the minifying filter is the anisotropic one. A stored 16 on a
            // driver whose limit is 8 gives 8, and a stored 0 gives 1, the least GL accepts.
            const float a = minF == gpusamp::FilterAnisotropic
                                ? std::clamp(static_cast<float>(s_->anisotropy[unit]), 1.0f, s_->maxAnisotropy)
                                : 1.0f;
            gl.SamplerParameterf(so, kTextureMaxAnisotropy, a);
        }
    };
    switch (state) {
    case gpusamp::AddressU: gl.SamplerParameteri(so, GL_TEXTURE_WRAP_S, address(value)); break;
    case gpusamp::AddressV: gl.SamplerParameteri(so, GL_TEXTURE_WRAP_T, address(value)); break;
    case gpusamp::AddressW: gl.SamplerParameteri(so, GL_TEXTURE_WRAP_R, address(value)); break;
    case gpusamp::BorderColor: {
        // The same packed order as the clear colour: red comes from bits 16 to 23 and alpha from
        // the top byte.
        const float c[4] = {static_cast<float>((value >> 16) & 255) / 255.0f,
                            static_cast<float>((value >> 8) & 255) / 255.0f, static_cast<float>(value & 255) / 255.0f,
                            static_cast<float>(value >> 24) / 255.0f};
        gl.SamplerParameterfv(so, GL_TEXTURE_BORDER_COLOR, c);
        break;
    }
    case gpusamp::MagFilter:
        // Magnifying has no mip levels and no setting of its own for anisotropy, so any filter
        // other than point or none becomes linear.
        gl.SamplerParameteri(so, GL_TEXTURE_MAG_FILTER, value == gpusamp::FilterPoint || value == gpusamp::FilterNone
                                                            ? GL_NEAREST
                                                            : GL_LINEAR);
        break;
    case gpusamp::MinFilter: s_->minFilter[unit] = value; applyMin(); break;
    case gpusamp::MipFilter: s_->mipFilter[unit] = value; applyMin(); break;
    case gpusamp::MaxAnisotropy: s_->anisotropy[unit] = value; applyMin(); break;
    case gpusamp::MaxMipLevel:
        // The most detailed level the sampler may use.
        gl.SamplerParameterf(so, GL_TEXTURE_MIN_LOD, static_cast<float>(std::min<std::uint32_t>(value, 32)));
        break;
    default: break;
    }
}

// The y goes to GL unflipped because targets keep their top row first; present does the one flip.
// The viewport is stored as given, for clear to take its area from, and the depth range is held to
// 0 to 1 on its way to GL.
void GpuGlBackend::setViewport(const GpuViewport& v)
{
    Guard g(s_->mutex);
    if (!s_->device || !s_->onGlThread())
        return;
    s_->viewport = v;
    ++s_->viewportGeneration;
    s_->gl.Viewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
                    static_cast<GLsizei>(v.height));
    s_->gl.DepthRange(std::clamp(static_cast<double>(v.minZ), 0.0, 1.0), std::clamp(static_cast<double>(v.maxZ), 0.0, 1.0));
}

void GpuGlBackend::setScissorRect(const GpuRect& rect)
{
    Guard g(s_->mutex);
    if (!s_->device || !s_->onGlThread())
        return;
    // Stored even while the test is off, when applyScissor just keeps it disabled. Turning the
    // test on later picks this rectangle up.
    s_->scissor = rect;
    s_->applyScissor();
}

// Target 0 can't be emptied, while a higher one is switched off with kGpuNone. The surface has to
// resolve to an image that isn't plain and has a renderable format. GL isn't touched for the
// attachment itself: the dirty flag leaves that to the next time the targets are bound.
std::uint32_t GpuGlBackend::setRenderTarget(std::uint32_t index, GpuHandle surface)
{
    Guard g(s_->mutex);
    if (!s_->device || index >= static_cast<std::uint32_t>(s_->maxDrawBuffers) || (index == 0 && surface == kGpuNone))
        return kGpuErrInvalidCall;
    State::Image img;
    if (surface != kGpuNone) {
        GlFormat f;
        if (!s_->image(surface, &img) || img.plain || !glFormatOf(img.format, s_->s3tc, &f) || !f.renderable)
            return kGpuErrInvalidCall;
    }
    s_->targets[index] = surface;
    s_->framebufferDirty = true;
    if (index == 0 && s_->onGlThread()) {
        // A new first target brings the viewport and scissor rectangle to
        // its size.
        setViewport({0, 0, img.width, img.height, 0.0f, 1.0f});
        s_->scissor = {0, 0, static_cast<std::int32_t>(img.width), static_cast<std::int32_t>(img.height)};
        s_->applyScissor();
    }
    return kGpuOk;
}

// kGpuNone is accepted and means drawing without depth. Otherwise the format must be a depth one;
// as with colour targets the attachment waits for the next bind.
std::uint32_t GpuGlBackend::setDepthStencilSurface(GpuHandle surface)
{
    Guard g(s_->mutex);
    if (!s_->device)
        return kGpuErrInvalidCall;
    if (surface != kGpuNone) {
        State::Image img;
        GlFormat f;
        if (!s_->image(surface, &img) || img.plain || !glFormatOf(img.format, false, &f) || !f.depth)
            return kGpuErrInvalidCall;
    }
    s_->depthTarget = surface;
    s_->framebufferDirty = true;
    return kGpuOk;
}

GpuHandle GpuGlBackend::getRenderTarget(std::uint32_t index)
{
    Guard g(s_->mutex);
    if (index >= kGlTargets || s_->targets[index] == kGpuNone)
        return kGpuNone;
    // The caller gets a reference of its own and has to release it, or the surface outlives the
    // device. The stored target itself isn't counted.
    addRef(s_->targets[index]);
    return s_->targets[index];
}

GpuHandle GpuGlBackend::getDepthStencilSurface()
{
    Guard g(s_->mutex);
    if (s_->depthTarget == kGpuNone)
        return kGpuNone;
    addRef(s_->depthTarget);
    return s_->depthTarget;
}

// ---- the window -------------------------------------------------------------------------

namespace {

// The window a call names, else the device's window. The hidden window is never handed out, so
// that moving, raising or showing can't make it appear; callers get null and leave SDL alone.
SDL_Window* windowOf(GpuGlBackend::State& s, WindowHandle window)
{
    SDL_Window* w = sdlWindow(window);
    return w ? w : (s.window != s.ownWindow ? s.window : nullptr);
}

}  // namespace

// Style and the other fields are the ones last stored by the style setters, while the position is
// read fresh from SDL, as the user may have moved the window. Without a window the stored
// placement is returned whole.
bool GpuGlBackend::getWindowPlacement(WindowHandle window, GpuWindowPlacement* placement)
{
    Guard g(s_->mutex);
    if (!placement)
        return false;
    *placement = s_->placement;
    if (SDL_Window* w = windowOf(*s_, window)) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(w, &x, &y);
        placement->left = x;
        placement->top = y;
    }
    return true;
}

void GpuGlBackend::setWindowFullScreenStyle(WindowHandle window)
{
    Guard g(s_->mutex);
    s_->placement.style = kStylePopupVisible;
    if (SDL_Window* w = windowOf(*s_, window)) {
        // Restoring comes first, so that a minimized or maximized window is back to normal before
        // its border goes and it is raised.
        SDL_RestoreWindow(w);
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_RaiseWindow(w);
    }
}

void GpuGlBackend::setWindowStyle(WindowHandle window, std::uint32_t style, std::uint32_t exStyle)
{
    Guard g(s_->mutex);
    // Both values are kept so that getWindowPlacement returns what was set. Of the bits, the
    // caption alone has an effect on the SDL window: it decides whether there is a border.
    s_->placement.style = style;
    s_->placement.exStyle = exStyle;
    if (SDL_Window* w = windowOf(*s_, window))
        SDL_SetWindowBordered(w, (style & WsCaption) ? SDL_TRUE : SDL_FALSE);
}

void GpuGlBackend::redrawWindowFrame(WindowHandle) {}

void GpuGlBackend::setWindowPos(WindowHandle window, GpuZOrder order, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, bool moveAndSize, bool show)
{
    Guard g(s_->mutex);
    SDL_Window* w = windowOf(*s_, window);
    if (!w)
        return;
    // TopMost and NoTopMost switch the lasting always-on-top property, while Top raises the window
    // once. Any other order leaves the stacking as it is.
    if (order == GpuZOrder::TopMost || order == GpuZOrder::NoTopMost)
        SDL_SetWindowAlwaysOnTop(w, order == GpuZOrder::TopMost ? SDL_TRUE : SDL_FALSE);
    else if (order == GpuZOrder::Top)
        SDL_RaiseWindow(w);
    // A full-screen window keeps its place and size whatever is asked. In a window, a width or
    // height of 0 or less moves it without resizing.
    if (moveAndSize && !(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN)) {
        SDL_SetWindowPosition(w, x, y);
        if (width > 0 && height > 0)
            SDL_SetWindowSize(w, width, height);
    }
    if (show)
        SDL_ShowWindow(w);
}

// SDL sizes windows by their client area: the outer rectangle is the client
// one.
void GpuGlBackend::adjustWindowRect(GpuRect*, std::uint32_t, std::uint32_t) {}

void GpuGlBackend::screenSize(std::int32_t* width, std::int32_t* height)
{
    Guard g(s_->mutex);
    SDL_DisplayMode m{};
    // When SDL can't tell, 1920 by 1080 is reported, so callers get a usable size in every case.
    // Either pointer may be null if just one side is wanted.
    if (SDL_GetDesktopDisplayMode(displayOf(s_->window), &m) != 0) {
        m.w = 1920;
        m.h = 1080;
    }
    if (width)
        *width = m.w;
    if (height)
        *height = m.h;
}

void GpuGlBackend::hideCursor() { showCursor(false); }

void GpuGlBackend::setProcessPriority(bool) {}

void GpuGlBackend::bringToForeground(WindowHandle window)
{
    Guard g(s_->mutex);
    if (SDL_Window* w = windowOf(*s_, window))
        SDL_RaiseWindow(w);
}

}  // namespace pf
