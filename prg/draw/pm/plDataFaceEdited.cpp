// The edited face: a face the menus' face editor keeps in memory, composed
// over the shared skin pictures and put on the shared head.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "prg/draw/anm/anmSupport.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plManager.h"
#include "zq/gpuTex.h"

namespace {

constexpr std::uint32_t kSide = faceEditImage::kSide;
constexpr std::uint32_t kHeadBlock = 6, kTableBlock = 7;
constexpr std::uint32_t kSkinTexture = 14, kFaceBase = 15, kFaceSide = 13;

// A picture as R, G, B, A rows.
struct Picture {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> px;
    Picture() = default;
    Picture(std::uint32_t w, std::uint32_t h) : width(w), height(h), px(std::size_t(w) * h * 4, 0) {}
    std::uint8_t* at(std::uint32_t x, std::uint32_t y) { return &px[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* at(std::uint32_t x, std::uint32_t y) const { return &px[(std::size_t(y) * width + x) * 4]; }
};

// A shared texture's picture (empty without one or without pixels).
Picture pictureOf(const gpuTex* t)
{
    Picture p;
    if (t == nullptr || t->pixels == nullptr || t->width == 0 || t->height == 0)
        return p;
    if (t->format == kGpuTexPaletted && t->palette == nullptr)
        return p;
    p = Picture(t->width, t->height);
    if (t->format == kGpuTex32) {
        std::memcpy(p.px.data(), t->pixels, p.px.size());
        return p;
    }
    gpuTexConvertPixels(p.px.data(), t->height, t->format, t->pixels, t->palette, t->width);
    for (std::size_t i = 0; i < p.px.size(); i += 4)
        std::swap(p.px[i], p.px[i + 2]);  // B, G, R, A to R, G, B, A
    return p;
}

// R, G, B times 1 + the adjustment's first three values, clamped.
void adjust(Picture& p, const zqVec4& a)
{
    const float k[3] = {1.0f + a.x, 1.0f + a.y, 1.0f + a.z};
    for (std::size_t i = 0; i < p.px.size(); i += 4)
        for (int c = 0; c < 3; ++c) {
            const float v = float(p.px[i + std::size_t(c)]) * k[c];
            p.px[i + std::size_t(c)] = std::uint8_t(v <= 0.0f || !(v == v) ? 0.0f : std::min(v, 255.0f));
        }
}

// The source rectangle (sx, sy, w, h) drawn at (dx, dy) with its alpha (or
// copied), clipped to both pictures.
void drawOver(Picture& dst, const Picture& src, std::int32_t dx, std::int32_t dy, std::uint32_t sx, std::uint32_t sy,
              std::uint32_t w, std::uint32_t h, bool blend)
{
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::int64_t tx = std::int64_t(dx) + x, ty = std::int64_t(dy) + y;
            if (sx + x >= src.width || sy + y >= src.height || tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height)
                continue;
            const std::uint8_t* s = src.at(sx + x, sy + y);
            std::uint8_t* d = dst.at(std::uint32_t(tx), std::uint32_t(ty));
            if (!blend) {
                std::memcpy(d, s, 4);
                continue;
            }
            const std::uint32_t a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t((s[c] * a + d[c] * (255u - a)) / 255u);
            d[3] = std::uint8_t(a + d[3] * (255u - a) / 255u);
        }
}

}  // namespace

void plDataFaceRes::composeEditedFace(const faceEditImage* image)
{
    // 1. The image (a copy), converted: the picture F, the adjustment and
    // the 43 shape values.
    auto copy = std::make_unique<faceEditImage>();
    if (image != nullptr)
        faceImageCopy(*image, copy.get());
    Picture f(kSide, kSide);
    zqVec4 adjustment{};
    std::uint8_t extra[faceEditImage::kExtraBytes] = {};
    faceImageToPixels(
        &adjustment, *copy,
        [&f](std::uint32_t x, std::uint32_t y, const std::array<std::uint8_t, 4>& c) {
            if (x < kSide && y < kSide)
                std::memcpy(f.at(x, y), c.data(), 4);
        },
        extra);
    std::int32_t shape[kPlFaceShapeCount] = {};
    for (std::size_t k = 0; k < kPlFaceShapeCount && k < sizeof extra; ++k)
        shape[k] = std::int8_t(extra[k]);

    // 2. The shared head, deformed.
    plManager* m = plManager::peek();
    if (m != nullptr && m->tableBlocks.size() > kTableBlock && m->tableSizes.size() > kTableBlock)
        deformHead(m->tableBlocks[kHeadBlock], m->tableSizes[kHeadBlock], m->tableBlocks[kTableBlock],
                   m->tableSizes[kTableBlock], shape);

    // 3. The work picture W (opaque): the skin texture, adjusted, F over it,
    // then the skin texture's own alpha parts over that.
    const Picture skin = pictureOf(m != nullptr ? m->readyTexture(kSkinTexture) : nullptr);
    Picture w(kSide, kSide);
    drawOver(w, skin, 0, 0, 0, 0, kSide, kSide, false);
    for (std::size_t i = 3; i < w.px.size(); i += 4)
        w.px[i] = 255;
    adjust(w, adjustment);
    drawOver(w, f, 0, 0, 0, 0, kSide, kSide, true);
    Picture skinOver = skin;
    adjust(skinOver, adjustment);
    drawOver(w, skinOver, 0, 0, 0, 0, kSide, kSide, true);

    // 4. The face texture: the base texture adjusted, W at (64, 160), the
    // side picture at (291, 0).
    if (faceTexture != nullptr && faceTexture->pixels != nullptr) {
        Picture face(faceTexture->width, faceTexture->height);
        Picture base = pictureOf(m != nullptr ? m->readyTexture(kFaceBase) : nullptr);
        adjust(base, adjustment);
        drawOver(face, base, 0, 0, 0, 0, base.width, base.height, false);
        drawOver(face, w, 64, 160, 0, 0, kSide, kSide, true);
        const Picture side = pictureOf(m != nullptr ? m->readyTexture(kFaceSide) : nullptr);
        drawOver(face, side, 291, 0, 0, 0, 86, 68, true);
        std::memcpy(faceTexture->pixels, face.px.data(), face.px.size());
    }
    // 5. Overlay, upload, ready.
    finishFace();
}
