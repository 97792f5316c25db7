/*
 * Paints a two-half flag picture from paletted source images and two team colours, then queues it
 * for loading. The build step lays down the colour bands first and then blends the overlays over
 * them, turning each image into a temporary 256 x 256 layer that is released after use. Blending
 * leaves the target's alpha alone, so the band mask decides the flag's transparency. Overlays are
 * looked up in the source set stored by the build step, which therefore has to run before any
 * shade layer is added.
 */
#include "zq/stFlagTexture.h"

#include <algorithm>
#include <cstring>

#include "zq/gpuSoftImage.h"

namespace {

constexpr std::int32_t kOwnerValue = 5;
constexpr int kLayerSide = 256;

// A paletted 256 x 256 layer holding the indices and palette of the image;
// null when the record is absent or damaged.
gpuImage* makeLayer(const stImageSource* image)
{
    if (!image || !image->record)
        return nullptr;
    gpuImage* temporary = gpuImageCreate(image->record, image->size, kOwnerValue);
    if (!temporary)
        return nullptr;
    gpuImage* layer = gpuImageCreateBlank(kGpuTexPaletted, kOwnerValue, kLayerSide, kLayerSide);
    // Only a raw paletted image holds indices: an encoded file has no
    // pixels to copy, whatever its depth byte says.
    if (temporary->kind != kGpuTexKindFile && temporary->format == kGpuTexPaletted && temporary->pixels &&
        temporary->block && temporary->pixels >= temporary->block) {
        // Never more indices than the layer holds, nor than the image does.
        const std::size_t held =
            temporary->blockSize - std::min<std::size_t>(temporary->blockSize,
                                                         static_cast<std::size_t>(temporary->pixels - temporary->block));
        // An image of 256 x 256 with only 60000 bytes left in its block gives n = 60000; the rest
        // of the layer stays as it was created.
        const std::size_t n = std::min({static_cast<std::size_t>(temporary->width) * temporary->height,
                                        static_cast<std::size_t>(kLayerSide) * kLayerSide, held});
        std::memcpy(layer->pixels, temporary->pixels, n);
    }
    if (temporary->palette)
        std::memcpy(layer->palette, temporary->palette, 1024);
    delete temporary;  // gives its id back
    return layer;
}

void composite(gpuImage* target, const gpuImage* layer, int rowOffset, int w, int h)
{
    std::uint8_t s[4], d[4];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            layer->readPixel(x, y, s);
            const int a = s[3];
            if (a == 0)
                continue;
            target->readPixel(x, y + rowOffset, d);
            // Integer blend: source 200 at alpha 128 over 100 gives 100 + 49 = 149.
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>(std::min(255, s[k] * a / 255 + d[k] * (255 - a) / 255));
            // d[3] goes back as it was read, which keeps the alpha the bands wrote.
            target->writePixel(x, y + rowOffset, d);
        }
}

}  // namespace

stFlagTexture* stFlagTextureCreate() { return new stFlagTexture; }

stFlagTexture::~stFlagTexture()
{
    if (target)
        target->release();
    target = nullptr;
}

bool stColourIsDark(const std::uint8_t c[4])
{
    // 159 counts as dark and 160 does not: (200, 100, 90) has two low bytes and is dark, (200,
    // 170, 90) is not. Alpha is ignored.
    return (c[0] < 160) + (c[1] < 160) + (c[2] < 160) >= 2;
}

void stLayerComposite(gpuImage* target, const gpuImage* layer)
{
    if (target && layer)
        composite(target, layer, 0, target->width, target->height);
}

const stImageSource* stFlagTexture::source(std::size_t index) const
{
    return sources && index < sourceCount ? &sources[index] : nullptr;
}

void stFlagTexture::addLayer(const stImageSource* image, bool lower)
{
    if (!target)
        return;
    gpuImage* layer = makeLayer(image);
    if (!layer)
        return;
    composite(target, layer, lower ? kLayerSide : 0, kLayerSide, kLayerSide);
    layer->release();
}

void stFlagTexture::addShadeLayer(bool lower, bool dark)
{
    addLayer(source(dark ? kStFlagDarkOverlay : kStFlagLightOverlay), lower);
}

gpuImage* stFlagTexture::build(const stImageSource* set, std::size_t count,
                               const std::uint8_t colourA[4], const std::uint8_t colourB[4])
{
    // With a target in place, a new set or new colours are ignored.
    if (target)
        return target;
    // The set is borrowed, not copied, so it must outlive later calls that look entries up.
    sources = set;
    sourceCount = count;
    target = gpuImageCreateBlank(kGpuTex32, kOwnerValue, 256, 512);
    target->id = kStFlagTextureId;

    // Bands: the mask's alpha cut out of each colour.
    if (gpuImage* mask = makeLayer(source(kStFlagBandMask))) {
        std::uint8_t m[4];
        static const std::uint8_t kClear[4] = {0, 0, 0, 0};
        for (int y = 0; y < kLayerSide; ++y)
            for (int x = 0; x < kLayerSide; ++x) {
                mask->readPixel(x, y, m);
                const std::uint8_t a[4] = {colourA[0], colourA[1], colourA[2], m[3]};
                const std::uint8_t b[4] = {colourB[0], colourB[1], colourB[2], m[3]};
                // Written outright, not blended, so this pass must come before the overlays. Where
                // the mask is transparent the colour bytes are cleared too.
                target->writePixel(x, y, m[3] ? a : kClear);
                target->writePixel(x, y + kLayerSide, m[3] ? b : kClear);
            }
        mask->release();
    }
    addLayer(source(kStFlagUpperOverlay), false);
    addLayer(source(kStFlagLowerOverlay), true);
    addShadeLayer(false, stColourIsDark(colourA));
    addShadeLayer(true, stColourIsDark(colourB));
    addLayer(source(kStFlagOverlay5), false);
    addLayer(source(kStFlagOverlay5), true);
    addLayer(source(kStFlagOverlay6), false);
    addLayer(source(kStFlagOverlay6), true);
    // Set before update() queues the finished picture.
    target->params.freeAfterLoad = 1;
    target->update();
    return target;
}
