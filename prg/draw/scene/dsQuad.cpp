#include "prg/draw/scene/dsQuad.h"

#include <cstring>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuVertex.h"

namespace {
// The predefined format with a transformed position and one texture
// coordinate.
constexpr std::uint32_t kPixelFormat = 11;
zqGpuVertexFormat* gClipFormat = nullptr;
std::uint32_t gClipFormatDevice = 0;  // the device it was made for
}  // namespace

const zqGpuVertexFormat* dsQuadFormat(std::uint32_t space)
{
    if (space == 0)
        return zqGpuPredefinedVertexFormat(kPixelFormat);
    // A device made after the format was (tests make one per case) has
    // never heard of its declaration: make it again for that device. The old
    // device may be gone, so its declaration is only forgotten. The device is
    // told by its serial number: a new backend can sit at the old one's
    // address, where the old declaration's handle names nothing.
    const std::uint32_t device = zqGpuDeviceSerial();
    if (gClipFormat != nullptr && gClipFormatDevice != device) {
        gClipFormat->owner = nullptr;
        gClipFormat->declaration = pf::kGpuNone;
        gClipFormat->release();
        gClipFormat = nullptr;
    }
    if (gClipFormat == nullptr) {
        const zqGpuVertexElement e[2] = {{0, 0, zqGpuTypeFloat4, zqGpuSemPosition, 0},
                                         {0, 16, zqGpuTypeFloat2, zqGpuSemTexCoord0, 0}};
        gClipFormat = zqGpuCreateVertexFormat(e, 2);
        gClipFormatDevice = device;
    }
    return gClipFormat;
}

dsQuad dsMakeQuad(std::uint32_t space, float x0, float x1, float y0, float y1, float dx, float dy, float u0,
                  float u1, float v0, float v1)
{
    dsQuad q;
    q.space = space;
    const float corners[4][4] = {{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
    for (int i = 0; i < 4; ++i) {
        q.v[i][0] = corners[i][0] + dx;
        q.v[i][1] = corners[i][1] + dy;
        q.v[i][2] = 0.0f;
        q.v[i][3] = 1.0f;
        q.v[i][4] = corners[i][2];
        q.v[i][5] = corners[i][3];
    }
    return q;
}

dsQuad dsMakeScreenQuad(float width, float height)
{
    const float dx = width > 0.0f ? -0.5f / width : 0.0f;
    const float dy = height > 0.0f ? 0.5f / height : 0.0f;
    return dsMakeQuad(1, -1.0f, 1.0f, 1.0f, -1.0f, dx, dy, 0.0f, 1.0f, 0.0f, 1.0f);
}

dsQuad dsMakePixelQuad(float width, float height)
{
    return dsMakeQuad(0, 0.0f, width, 0.0f, height, -0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 1.0f);
}

namespace {
// Screen quads are drawn whatever way they turn.
struct NoCull {
    std::uint8_t before = zqGpuRenderState.cullMode;
    NoCull() { zqGpuSetCullMode(0); }
    ~NoCull() { zqGpuSetCullMode(before); }
};
}  // namespace

void dsQuad::draw() const
{
    const NoCull noCull;
    if (space == 0 && colour != 0xFFFFFFFFu) {
        // The transformed format with a vertex colour: x, y, z, w, colour, u, v.
        const zqGpuVertexFormat* f = zqGpuPredefinedVertexFormat(12);
        if (f == nullptr)
            return;
        std::uint8_t bytes[4][28];
        for (int i = 0; i < 4; ++i) {
            std::memcpy(bytes[i], v[i], 16);
            std::memcpy(bytes[i] + 16, &colour, 4);
            std::memcpy(bytes[i] + 20, v[i] + 4, 8);
        }
        zqGpu::drawPrimitiveUP(f, zqGpuTriangleFan, 4, bytes);
        return;
    }
    const zqGpuVertexFormat* f = dsQuadFormat(space);
    if (f == nullptr)
        return;
    zqGpu::drawPrimitiveUP(f, zqGpuTriangleFan, 4, v);
}
