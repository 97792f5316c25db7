/*
 * Keeps pairs of vertex buffers that alternate by frame parity, and applies render-target sets
 * together with their clear values. Callers register a set with begin, give it targets and clear
 * values, bind it, and call end before it goes away; the setters that affect the clear choice
 * recompute whether one device clear is enough or a quad must be drawn. bind copies the set into a
 * pooled device object, and binding null returns to the default targets, cleared with values that
 * depend on what was bound before. The single manager holds the current set, the pool and a small
 * stack of clear values, so it has to exist before a bind has any effect.
 */
#include "zq/gpuPrim.h"

#include <algorithm>
#include <cstring>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuVertex.h"

std::uint32_t zqGpuFrameIndex[2] = {0, 0};

namespace {

// Null before gpuPrimManagerCreate and after gpuPrimManagerDestroy; begin, end, bind and the quad
// clear test for that.
gpuPrimManager* g_manager = nullptr;
// Any non-null address that is no set.
gpuPrim g_nothingBoundMarker;

constexpr std::uint32_t kFormat28 = 12;  // transformed position, colour, texture
constexpr std::uint32_t kFormat20 = 10;  // transformed position, colour

// The division keeps vertexCount * stride within 32 bits, because the constructor multiplies
// without a check. At stride 28 the largest accepted count is 153391689, which makes 4294967292
// bytes.
gpuPrimBuffer* createPair(std::uint32_t formatIndex, std::uint32_t vertexCount,
                          std::uint32_t stride)
{
    const zqGpuVertexFormat* format = zqGpuPredefinedVertexFormat(formatIndex);
    if (format == nullptr || vertexCount == 0 || vertexCount > 0xFFFFFFFFu / stride)
        return nullptr;
    return new gpuPrimBuffer(format, vertexCount, stride);
}

void copyColour(float* dst, float r, float g, float b, float a)
{
    dst[0] = r;
    dst[1] = g;
    dst[2] = b;
    dst[3] = a;
}

}  // namespace

gpuPrimTechniqueShader gpuPrimShaderLookup = nullptr;
std::int32_t gpuPrimShaderLevel = 0;

// ---- alternating vertex buffers -----------------------------------------------

gpuPrimBuffer::gpuPrimBuffer(const zqGpuVertexFormat* f, std::uint32_t count, std::uint32_t s)
    : format(f), byteSize(count * s), vertexCount(count), stride(s)
{
    // A slot may stay null; the methods that use the buffers test for it.
    for (zqGpuVertexBuffer*& b : buffers_)
        b = zqGpuCreateVertexBuffer(usageKind, byteSize);
}

gpuPrimBuffer::~gpuPrimBuffer()
{
    release();
}

// Picks the slot by the parity of the frame index, so index 7 gives slot 1, and remembers it in
// lastUsed for setStream.
void* gpuPrimBuffer::lock()
{
    lastUsed = zqGpuFrameIndex[0] & 1;
    zqGpuVertexBuffer* b = buffers_[lastUsed];
    return b != nullptr ? b->startLock(byteSize) : nullptr;
}

// Works out the slot from the current frame index and not from lastUsed, so lock and unlock must
// fall within the same frame.
void gpuPrimBuffer::unlock()
{
    if (zqGpuVertexBuffer* b = buffers_[zqGpuFrameIndex[0] & 1])
        b->unlock();
}

// data must hold at least byteSize bytes, as the whole buffer is copied however few vertices are
// drawn later.
bool gpuPrimBuffer::fill(const void* data)
{
    lastUsed = zqGpuFrameIndex[0] & 1;
    zqGpuVertexBuffer* b = buffers_[lastUsed];
    if (b == nullptr || data == nullptr)
        return false;
    return b->fill(data, byteSize);
}

// Uses the slot last written, not the current parity, so vertices filled once can still be drawn
// in later frames.
void gpuPrimBuffer::setStream()
{
    const zqGpuVertexBuffer* b = buffers_[lastUsed];
    zqGpu::setStreamSource(0, b != nullptr ? b->handle() : pf::kGpuNone, 0, stride);
}

// Only the format is passed on here, so setStream has to be called first to select the vertices.
std::uint32_t gpuPrimBuffer::draw(std::uint32_t kind, std::uint32_t count)
{
    return zqGpu::drawPrimitive(format, kind, count, 0);
}

void gpuPrimBuffer::release()
{
    for (zqGpuVertexBuffer*& b : buffers_) {
        if (b != nullptr)
            b->release();
        // Clearing the slot lets the destructor run after an explicit release without releasing
        // the buffer twice.
        b = nullptr;
    }
}

gpuPrimBuffer* gpuPrimBufferCreate28(std::uint32_t vertexCount)
{
    return createPair(kFormat28, vertexCount, 28);
}

gpuPrimBuffer* gpuPrimBufferCreate20(std::uint32_t vertexCount)
{
    return createPair(kFormat20, vertexCount, 20);
}

void gpuPrimBufferDestroy(gpuPrimBuffer* buffer)
{
    delete buffer;
}

// ---- render-target sets ----------------------------------------------------------

gpuPrim* gpuPrimNothingBound()
{
    // Compared by address only. It keeps "no bind so far" apart from null, which stands for the
    // default targets.
    return &g_nothingBoundMarker;
}

// Derives targetCount, sameColours and needsQuadClear from the masks and colours, so it must run
// after any of those change. For example, two targets with clearMask 3, the first red and the
// second black, give sameColours 0 and needsQuadClear 1.
void gpuPrim::recount()
{
    targetCount = 0;
    for (std::int32_t bit = 0; bit < 4; ++bit)
        if ((targetMask & (1 << bit)) != 0)
            ++targetCount;
    sameColours = 1;
    if (targetCount > 1) {
        // The reference is the colour of the first index below targetCount whose clear bit is set.
        // The comparison is exact, so the slightest difference in one channel selects the quad.
        std::int32_t first = -1;
        for (std::int32_t i = 0; i < targetCount; ++i) {
            if ((clearMask & (1 << i)) != 0) {
                first = i;
                break;
            }
        }
        static const float kNone[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const float* ref = first >= 0 ? clearColours[first] : kNone;
        for (std::int32_t i = std::max(first, 0); i < targetCount; ++i) {
            for (int c = 0; c < 4; ++c) {
                if (clearColours[i][c] != ref[c])
                    sameColours = 0;
            }
        }
    }
    needsQuadClear = ((clearMask & 0xF) != 0 && sameColours == 0) ? 1 : 0;
}

// The manager stores the bare pointer, so the set must stay alive until end is called. Depth,
// stencil and mask start from the manager's present values, or from the gpuPrimClear defaults
// without a manager; the colours start at zero.
void gpuPrim::begin(gpuPrim* set)
{
    if (set == nullptr)
        return;
    gpuPrimManager* m = g_manager;
    std::fill(std::begin(set->colourTargets), std::end(set->colourTargets), nullptr);
    set->depthTarget = nullptr;
    for (int i = 0; i < 4; ++i) {
        copyColour(set->clearColours[i], 0.0f, 0.0f, 0.0f, 0.0f);
        copyColour(set->baseColours[i], 0.0f, 0.0f, 0.0f, 0.0f);
    }
    const gpuPrimClear defaults;
    const gpuPrimClear& v = m != nullptr ? m->values : defaults;
    set->clearDepth = v.depth;
    set->clearStencil = v.stencil;
    set->clearMask = v.mask;
    set->followsManager = 0;
    set->targetMask = 0;
    set->targetCount = 0;
    set->sameColours = 1;
    set->needsQuadClear = 0;
    if (m != nullptr)
        m->sets.push_back(set);
}

void gpuPrim::end(gpuPrim* set)
{
    gpuPrimManager* m = g_manager;
    if (m == nullptr || set == nullptr)
        return;
    // Removes every entry equal to set, so one end also undoes a repeated begin.
    m->sets.erase(std::remove(m->sets.begin(), m->sets.end(), set), m->sets.end());
    // A set that goes while bound would leave the manager pointing at it.
    if (m->current == set)
        m->current = nullptr;
}

// An index above 3 is ignored. Surfaces in slots 0 and 1 make the low bits of targetMask 3 and
// targetCount 2; a null surface takes its bit away again.
void gpuPrim::setTarget(std::uint32_t i, zqGpuSurface* surface)
{
    if (i >= 4)
        return;
    colourTargets[i] = surface;
    if (surface != nullptr)
        targetMask |= 1 << i;
    else
        targetMask &= ~(1 << i);
    recount();
}

void gpuPrim::setDepthTarget(zqGpuSurface* surface)
{
    depthTarget = surface;
    if (surface != nullptr) {
        // 0x10 stands for depth and 0x20 for stencil, which is dropped on a device without one.
        // recount looks at the low four bits only, so neither adds to targetCount.
        targetMask |= 0x30;
        if (!zqGpuDevice().stencil)
            targetMask &= ~0x20;
    } else {
        targetMask &= ~0x30;
    }
    recount();
}

void gpuPrim::setClear(float r, float g, float b, float a, float depth)
{
    // In a set that follows the manager, slot 0, depth, stencil and mask belong to takeValues.
    // Only slots 1 to 3 are changed then, and the depth argument has no effect.
    if (followsManager == 0) {
        for (int i = 0; i < 4; ++i) {
            copyColour(clearColours[i], r, g, b, a);
            copyColour(baseColours[i], r, g, b, a);
        }
        clearStencil = 0;
        // 63 is the four colour bits plus 16 and 32.
        clearMask = 63;
        clearDepth = depth;
    } else {
        for (int i = 1; i < 4; ++i) {
            copyColour(clearColours[i], r, g, b, a);
            copyColour(baseColours[i], r, g, b, a);
        }
    }
    recount();
}

// Writes the shared values without looking at followsManager; in a following set they last until
// the next takeValues.
void gpuPrim::setClearFirst(std::int32_t stencil, float r, float g, float b, float a, float depth,
                            std::int32_t mask)
{
    copyColour(clearColours[0], r, g, b, a);
    copyColour(baseColours[0], r, g, b, a);
    clearStencil = stencil;
    clearMask = mask;
    clearDepth = depth;
    recount();
}

void gpuPrim::setClearAll(std::int32_t mask, float r, float g, float b, float a, float depth,
                          std::int32_t stencil)
{
    for (int i = 0; i < 4; ++i) {
        copyColour(clearColours[i], r, g, b, a);
        copyColour(baseColours[i], r, g, b, a);
    }
    clearMask = mask;
    clearDepth = depth;
    clearStencil = stencil;
    recount();
}

void gpuPrim::setClearMask(std::int32_t mask)
{
    // A following set keeps the manager's mask.
    if (followsManager != 1)
        clearMask = mask;
    recount();
}

// Draws into whatever targets are bound, so bind calls it after applying them. Depth is enabled
// again at the end, while blending, culling and the alpha test stay at 0 and the clear shaders
// stay set.
void gpuPrimQuadClear(const gpuPrim* set)
{
    if (set == nullptr)
        return;
    zqGpuSetBlendEnable(0);
    zqGpuSetDepthEnable(0);
    zqGpuSetCullMode(0);
    zqGpuSetAlphaTest(0);
    // The cast turns a negative level into a huge number, so -1 falls back to level 0 just as 4
    // does.
    std::uint32_t level = static_cast<std::uint32_t>(gpuPrimShaderLevel);
    if (level > 3)
        level = 0;
    pf::GpuHandle vs = pf::kGpuNone;
    pf::GpuHandle ps = pf::kGpuNone;
    if (gpuPrimShaderLookup != nullptr) {
        vs = gpuPrimShaderLookup(512, level);
        // The technique depends on the number of targets: two of them ask for 516.
        ps = gpuPrimShaderLookup(514 + static_cast<std::uint32_t>(set->targetCount), level);
    }
    zqGpu::setVertexShader(vs);
    zqGpu::setPixelShader(ps);
    // baseColours is what the quad shows, while recount compares clearColours. The setters write
    // both alike; code that changes one directly must change the other.
    if (pf::GpuBackend* b = zqGpuBackendIfDevice())
        b->setPixelShaderConstantF(0, &set->baseColours[0][0], 4);
    static const float kQuad[4][3] = {
        {-1.0f, -1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}};
    // A position-only format of its own: the predefined one would put its
    // default shaders over the clear shaders.
    const zqGpuVertexFormat* format = g_manager != nullptr ? g_manager->quadFormat() : nullptr;
    zqGpu::drawPrimitiveUP(format, zqGpuTriangleFan, 4, kQuad);
    zqGpuSetDepthEnable(1);
}

void gpuPrim::bind(gpuPrim* set)
{
    gpuPrimManager* m = g_manager;
    if (m == nullptr)
        return;
    gpuPrim* previous = m->current;
    m->current = set;
    if (set != nullptr) {
        // nextPooled does not advance by itself. The increment after use gives each bind an object
        // of its own until resetPool rewinds the index.
        zqGpuRenderTargetSet* rt = m->nextPooled();
        for (std::uint32_t i = 0; i < 4; ++i)
            rt->setColor(i, set->colourTargets[i]);
        rt->setDepth(set->depthTarget);
        // When the quad will do the colours, the device clear keeps only the bits above the low
        // four: mask 63 becomes 48, leaving depth and stencil.
        if (set->needsQuadClear != 0) {
            rt->setClear(0.0f, 0.0f, 0.0f, 0.0f, set->clearDepth,
                         static_cast<std::uint32_t>(set->clearStencil),
                         static_cast<std::uint32_t>(set->clearMask) & ~0xFu);
        } else {
            rt->setClear(set->clearColours[0][0], set->clearColours[0][1],
                         set->clearColours[0][2], set->clearColours[0][3], set->clearDepth,
                         static_cast<std::uint32_t>(set->clearStencil),
                         static_cast<std::uint32_t>(set->clearMask));
        }
        zqGpuSetRenderTargets(rt);
        ++m->poolIndex;
        if (set->needsQuadClear != 0)
            gpuPrimQuadClear(set);
        return;
    }
    zqGpuSetRenderTargets(nullptr);
    // Nothing was bound before this first bind, so the default targets are set but not cleared.
    if (previous == gpuPrimNothingBound())
        return;
    // Leaving a set clears the default targets with that set's values, not the manager's. previous
    // was read before current was overwritten for this purpose.
    if (previous != nullptr) {
        zqGpuClear(previous->clearColours[0][0], previous->clearColours[0][1],
                   previous->clearColours[0][2], previous->clearColours[0][3],
                   previous->clearDepth, static_cast<std::uint32_t>(previous->clearStencil),
                   static_cast<std::uint32_t>(previous->clearMask));
        if (previous->needsQuadClear != 0)
            gpuPrimQuadClear(previous);
        return;
    }
    // Reached when the default targets were already current, or when end or clearDefault had set
    // current to null.
    const gpuPrimClear& v = m->values;
    zqGpuClear(v.colour[0], v.colour[1], v.colour[2], v.colour[3], v.depth,
               static_cast<std::uint32_t>(v.stencil), static_cast<std::uint32_t>(v.mask));
}

// ---- manager ---------------------------------------------------------------------

gpuPrimManager::gpuPrimManager() : current(gpuPrimNothingBound())
{
    values.colour[0] = 0.5f;
    values.depth = 1.0f;
    values.stencil = 0;
    values.mask = 0;
    pool.reserve(kInitialPool);
    for (std::size_t i = 0; i < kInitialPool; ++i)
        pool.push_back(new zqGpuRenderTargetSet());
}

// The pool objects and the quad format belong to the manager; the registered sets do not and are
// left alone.
gpuPrimManager::~gpuPrimManager()
{
    for (zqGpuRenderTargetSet* rt : pool)
        rt->release();
    if (quadFormat_ != nullptr)
        quadFormat_->release();
}

const zqGpuVertexFormat* gpuPrimManager::quadFormat()
{
    // Created on first use and kept. If creation fails, the next call tries again.
    if (quadFormat_ == nullptr) {
        const zqGpuVertexElement position = {0, 0, zqGpuTypeFloat3, zqGpuSemPosition, 0};
        quadFormat_ = zqGpuCreateVertexFormat(&position, 1);
    }
    return quadFormat_;
}

zqGpuRenderTargetSet* gpuPrimManager::nextPooled()
{
    // poolIndex grows by one per bind, so it is at most pool.size() and one new object is enough:
    // after 20 binds, the 21st adds number 21.
    if (poolIndex >= pool.size())
        pool.push_back(new zqGpuRenderTargetSet());
    return pool[poolIndex];
}

// Copies the manager's values into the following sets, colour slot 0 only, and recounts because
// the new colour or mask can change the need for a quad.
void gpuPrimManager::takeValues()
{
    for (gpuPrim* s : sets) {
        if (s->followsManager != 1)
            continue;
        copyColour(s->clearColours[0], values.colour[0], values.colour[1], values.colour[2],
                   values.colour[3]);
        copyColour(s->baseColours[0], values.colour[0], values.colour[1], values.colour[2],
                   values.colour[3]);
        s->clearStencil = values.stencil;
        s->clearMask = values.mask;
        s->clearDepth = values.depth;
        s->recount();
    }
}

void gpuPrimManager::pushClear(float r, float g, float b, float a, float depth)
{
    // Beyond four saved entries a push is only counted and values stays as it is. After five
    // pushes the first pop just lowers the count to 4, and the second restores what the fourth
    // push had saved.
    if (savedCount >= kSavedMax) {
        ++savedCount;
        return;
    }
    saved[savedCount++] = values;
    copyColour(values.colour, r, g, b, a);
    values.depth = depth;
    values.stencil = 0;
    values.mask = 1;
    takeValues();
}

void gpuPrimManager::popClear()
{
    if (savedCount > kSavedMax) {
        --savedCount;
        return;
    }
    if (savedCount == 0)
        return;
    values = saved[--savedCount];
    takeValues();
}

void gpuPrimManager::clearDefault(float r, float g, float b, float a, float depth)
{
    pushClear(r, g, b, a, depth);
    // A null current makes bind clear with the manager's values, which were just pushed. With the
    // old set still there its own values would be used, and with the marker there would be no
    // clear.
    current = nullptr;
    gpuPrim::bind(nullptr);
    popClear();
}

// Starts handing out the pool from the beginning and takes the surfaces out of its objects.
// Objects added by growth stay in the pool.
void gpuPrimManager::resetPool()
{
    poolIndex = 0;
    for (zqGpuRenderTargetSet* rt : pool) {
        for (std::uint32_t i = 0; i < 4; ++i)
            rt->setColor(i, nullptr);
        rt->setDepth(nullptr);
    }
}

void gpuPrimManagerCreate()
{
    if (g_manager == nullptr)
        g_manager = new gpuPrimManager();
}

void gpuPrimManagerDestroy()
{
    gpuPrimManager* m = g_manager;
    if (m == nullptr)
        return;
    // This has to come before the delete, since bind works through g_manager. With the marker or
    // null as current there is no set to leave.
    if (m->current != gpuPrimNothingBound() && m->current != nullptr) {
        // Back to the default targets, cleared with the manager's values.
        m->current = nullptr;
        gpuPrim::bind(nullptr);
    }
    delete m;
    g_manager = nullptr;
}

gpuPrimManager* gpuPrimManagerGet()
{
    return g_manager;
}
