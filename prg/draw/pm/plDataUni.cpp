// The kit textures of a uniform record: a 512 x 512 main texture from a
// ready-made kit file or composed from tinted part images, decals laid on
// it, a 256 x 256 reduced copy and the club emblem.
#include <algorithm>
#include <cstring>
#include <vector>

#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plPack.h"
#include "prg/draw/pm/plUniform.h"
#include "prg/draw/pm/plUniformDecal.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/system/file/sysFileId.h"
#include "zq/gpuTex.h"
#include "zq/zqUniqueId.h"

namespace {

bool requestIdle(plDataRequest& r)
{
    const std::int32_t s = r.readState();
    return s == sysFileRequest::kNew || s == sysFileRequest::kReady || s == sysFileRequest::kDone;
}

// Placement of each part kind: one rectangle, and a second one for kind 1.
constexpr plKitRect kPartRect[5] = {{0, 0, 512, 512}, {0, 0, 512, 180}, {0, 180, 512, 141}, {389, 321, 123, 191},
                                    {7, 35, 41, 25}};
// The bottom strip to the left of kind 3's rectangle, which begins at x 389. Heights 180 + 141 +
// 191 make 512, so kinds 1 to 3 together cover the whole texture without overlap; kind 4 is a
// small patch inside the first rectangle of kind 1.
constexpr plKitRect kPartRect2 = {0, 321, 389, 191};

// Palette runs per part: first colour, then run lengths from entry 1.
struct Runs {
    std::uint32_t colour;
    std::uint32_t count;
    std::uint32_t length[4];
};
// Part 0 uses colours 0, 1 and 2, parts 1 to 9 one colour each from 3 to 11, and part 10 colours
// 12, 13 and 14, so no two parts share an entry of partColour.
Runs runsOf(std::uint32_t part)
{
    if (part == 0)
        return {0, 3, {20, 20, 20, 0}};
    if (part == 10)
        return {12, 3, {2, 1, 1, 0}};
    return {2 + part, 1, {20, 0, 0, 0}};
}

// Any texture as R, G, B, A rows (empty for a texture without pixels).
std::vector<std::uint8_t> rgbaOf(const gpuTex* t)
{
    std::vector<std::uint8_t> out;
    if (t == nullptr || t->pixels == nullptr || t->width == 0 || t->height == 0)
        return out;
    out.assign(std::size_t(t->width) * t->height * 4, 0);
    if (t->format == kGpuTex32) {
        std::memcpy(out.data(), t->pixels, out.size());
        return out;
    }
    if (t->format == kGpuTexPaletted && t->palette == nullptr)
        return {};
    gpuTexConvertPixels(out.data(), t->height, t->format, t->pixels, t->palette, t->width);
    for (std::size_t i = 0; i < out.size(); i += 4)
        std::swap(out[i], out[i + 2]);  // B, G, R, A to R, G, B, A
    return out;
}

struct Image {
    std::vector<std::uint8_t> rgba;
    std::uint32_t w = 0, h = 0;
};

Image imageOf(const gpuTex* t)
{
    Image im;
    im.rgba = rgbaOf(t);
    if (!im.rgba.empty())
        im.w = t->width, im.h = t->height;
    return im;
}

// Copies rectangle r of the image to the same place of the main texture,
// clipped to both.
void copyRect(gpuTex* dst, const Image& src, const plKitRect& r)
{
    if (dst == nullptr || dst->pixels == nullptr || src.rgba.empty())
        return;
    // Source and target share coordinates, so the smallest of the three limits ends the copy. A
    // 256 x 256 image with the rectangle {0, 180, 512, 141} stops at x1 = 256 and y1 = 256, and
    // the rest of the rectangle keeps its old pixels.
    const std::uint32_t x1 = std::min({r.x + r.w, src.w, std::uint32_t(dst->width)});
    const std::uint32_t y1 = std::min({r.y + r.h, src.h, std::uint32_t(dst->height)});
    for (std::uint32_t y = r.y; y < y1; ++y)
        for (std::uint32_t x = r.x; x < x1; ++x)
            std::memcpy(dst->pixels + (std::size_t(y) * dst->width + x) * 4, &src.rgba[(std::size_t(y) * src.w + x) * 4],
                        4);
}

// Lays the image over the main texture within rectangle r with its alpha.
void drawOver(gpuTex* dst, const Image& src, const plKitRect& r)
{
    if (dst == nullptr || dst->pixels == nullptr || src.rgba.empty())
        return;
    const std::uint32_t x1 = std::min({r.x + r.w, src.w, std::uint32_t(dst->width)});
    const std::uint32_t y1 = std::min({r.y + r.h, src.h, std::uint32_t(dst->height)});
    for (std::uint32_t y = r.y; y < y1; ++y)
        for (std::uint32_t x = r.x; x < x1; ++x) {
            const std::uint8_t* s = &src.rgba[(std::size_t(y) * src.w + x) * 4];
            std::uint8_t* d = dst->pixels + (std::size_t(y) * dst->width + x) * 4;
            // Alpha 255 replaces the colour and alpha 0 keeps it. With s = 200, d = 100 and a =
            // 128 the channel becomes (25600 + 12700) / 255 = 150. An opaque target stays opaque,
            // as 128 + 255 * 127 / 255 = 255.
            const std::uint32_t a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t((s[c] * a + d[c] * (255u - a)) / 255u);
            d[3] = std::uint8_t(a + d[3] * (255u - a) / 255u);
        }
}

gpuTex* textureOfItem(const plPack& pack, std::uint32_t i)
{
    const plPackItem it = pack.item(i);
    return it.data != nullptr ? gpuTex::gpuTexFromImage(it.data, it.size, 0) : nullptr;
}

void finishTexture(gpuTex* t)
{
    // Settings (1, 0, 3, 2): the pixels go once loaded, so the reduced copy
    // is made before the main texture is handed over.
    t->params.freeAfterLoad = 1;
    t->params.singleLevel = 0;
    t->params.compression = 3;
    t->params.reduction = 0;
    t->update();
    t->requestUpload();
}

}  // namespace

// Widens three 5-bit channels to 0..255, then adds a fifth of the brightest channel's distance
// from 255 to all three, so none can pass 255. For 0x8010 the first channel is 16 * 255 / 31 = 131
// and the lift 124 / 5 = 24, which gives 155, 24, 24. Bit 15 alone decides the alpha.
std::array<std::uint8_t, 4> plKitBrightColour(std::uint32_t colour)
{
    std::uint32_t c[3] = {(colour & 31u) * 255u / 31u, ((colour >> 5) & 31u) * 255u / 31u,
                          ((colour >> 10) & 31u) * 255u / 31u};
    const std::uint32_t lift = (255u - std::max({c[0], c[1], c[2]})) / 5u;
    return {std::uint8_t(c[0] + lift), std::uint8_t(c[1] + lift), std::uint8_t(c[2] + lift),
            std::uint8_t((colour & 0x8000u) ? 255 : 0)};
}

plDataCache& plDataUniRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataUni::computeKey()
{
    if (const plUniRecord* r = plWorkUniform(owner))
        plUniCopy(&key, *r);
}

plDataUniRes::~plDataUniRes()
{
    for (std::uint16_t id : drawIds)
        zqFreeUniqueId(id);
    for (PartRead* p : partReads) {
        p->request.releaseBuffer();
        delete p;
    }
}

std::uint32_t plDataUniRes::fileIndex() const
{
    if (key.kitSource == kPlKitReady)
        return plKitFileOf(key.kitFile);
    if (key.kitSource == kPlKitComposed)
        return kPlKitPartFileBase[0];
    return 0;
}

void plDataUniRes::start(plDataSlot* slot)
{
    // The key has to be in place first: the emblem, the part files and fileIndex all read it. A
    // slot of another type, or none, leaves the key as it was.
    if (slot != nullptr)
        if (auto* s = dynamic_cast<plDataUni*>(slot))
            plUniCopy(&key, s->key);
    mainTexture = new gpuTex(kGpuTex32, kPlKitSize, kPlKitSize, 0);
    reducedTexture = new gpuTex(kGpuTex32, kPlKitReducedSize, kPlKitReducedSize, 0);
    // Their draw ids: the models name the kit textures by them.
    for (gpuTex* t : {mainTexture, reducedTexture}) {
        t->id = std::uint16_t(zqAllocUniqueId());
        drawIds.push_back(t->id);
    }
    textures.push_back(mainTexture);
    textures.push_back(reducedTexture);
    // The club emblem, when the team's emblem word names one.
    if (gpuTex* e = teamSymbolBuild(key.teamId & 0xFFFFu, 1)) {
        emblemTexture = e;
        e->params.freeAfterLoad = 1;
        e->params.singleLevel = 0;
        e->params.compression = 0;
        e->params.reduction = 2;
        e->params.deferred = 1;
        e->update();
        e->requestUpload();
        textures.push_back(e);
    }
    // The parts of a composed kit are read first; part 0 (the resource's
    // own read) follows.
    if (key.kitSource == kPlKitComposed)
        for (std::uint32_t j = 1; j <= 10; ++j) {
            const std::uint32_t file = plKitPartFileOf(j, key.partValue[j - 1]);
            if (file == 0)
                continue;
            auto* p = new PartRead();
            p->part = j;
            // Listed before the read is started, so the destructor frees it even if the start
            // fails. The list order is also the order in which build lays the parts.
            partReads.push_back(p);
            if (!p->request.setup(sysFileIdMake(sysFileKindCv0, file)) || !p->request.startRead())
                p->part = 0xFFFFFFFFu;  // nothing will arrive: composed without it
        }
    plDataRes::start(slot);
}

bool plDataUniRes::poll()
{
    // The resource's own read must be done, and then every part read that was started; composing
    // takes all parts in one go, so a part that came later would be left out.
    if (built || !started || request.readState() != sysFileRequest::kDone)
        return false;
    for (PartRead* p : partReads)
        if (p->part != 0xFFFFFFFFu && p->request.readState() != sysFileRequest::kDone)
            return false;
    return plDataRes::poll();
}

bool plDataUniRes::isComplete()
{
    for (PartRead* p : partReads)
        if (!requestIdle(p->request))
            return false;
    return plDataRes::isComplete();
}

void plDataUniRes::unregister()
{
    if (ready.load() == 0)
        for (PartRead* p : partReads)
            if (p->part != 0xFFFFFFFFu)
                p->request.cancel();
    plDataRes::unregister();
}

void plDataUniRes::build(std::uint8_t* data, std::size_t size)
{
    if (key.kitSource == kPlKitReady) {
        composeReady(data, size);
    } else if (key.kitSource == kPlKitComposed) {
        // Part 0 is the base the other parts are laid on.
        composePart(0, data, size);
        // The order matters: copyRect replaces pixels, so where rectangles overlap the higher part
        // number wins.
        for (PartRead* p : partReads) {
            if (p->part > 10)
                continue;
            // The bytes are copied out so that the request's buffer can be released before
            // composing. A failed or empty read passes null, and composePart returns without
            // drawing.
            std::vector<std::uint8_t> bytes;
            if (!p->request.failed() && p->request.data != nullptr && p->request.dataSize != 0)
                bytes.assign(p->request.data, p->request.data + p->request.dataSize);
            p->request.releaseBuffer();
            composePart(p->part, bytes.empty() ? nullptr : bytes.data(), bytes.size());
        }
    }
    // Decals go on after the kit's own pixels, which would otherwise cover them, and before
    // finish, which makes the reduced copy from the main texture.
    for (std::uint32_t place = 0; place < 2; ++place)
        if (key.decalImage[place] != kPlNoDecal)
            placeDecal(place);
    finish();
}

void plDataUniRes::composeReady(std::uint8_t* data, std::size_t size)
{
    plPack pack;
    if (data == nullptr || !pack.open(data, size))
        return;
    gpuTex* t[2] = {textureOfItem(pack, 0), textureOfItem(pack, 1)};
    const Image im[2] = {imageOf(t[0]), imageOf(t[1])};
    // Each region picks one of the two images by the lowest bit of its choice: choices 0, 1, 0
    // take the first and third region from image 0 and the second from image 1. An image that
    // could not be made leaves its regions untouched.
    for (std::uint32_t k = 0; k < 3; ++k)
        copyRect(mainTexture, im[key.regionChoice[k] & 1u], kPlKitRegion[k]);
    delete t[0];
    delete t[1];
}

void plDataUniRes::composePart(std::uint32_t part, std::uint8_t* data, std::size_t size)
{
    plPack pack;
    if (part > 10 || data == nullptr || !pack.open(data, size))
        return;
    gpuTex* img = textureOfItem(pack, 0);
    if (img == nullptr)
        return;
    const std::uint32_t kind = kPlKitPartKind[part];
    if (img->format == kGpuTexPaletted && img->palette != nullptr) {
        if (part >= 1) {
            // The shared palette replaces the part's own before tinting. It is copied into this
            // image, so the tints do not reach the manager's texture; 1024 bytes are 256 entries
            // of 4. Without a manager or a fitting image the part keeps its own palette.
            plManager* m = plManager::peek();
            const gpuTex* shared = m != nullptr ? m->image(48 + kind) : nullptr;
            if (shared != nullptr && shared->format == kGpuTexPaletted && shared->palette != nullptr)
                std::memcpy(img->palette, shared->palette, 1024);
        }
        const Runs runs = runsOf(part);
        // Moves past each run as it is tinted, so the runs of part 0 start at entries 1, 21 and
        // 41. Entry 0 keeps its colour.
        std::uint32_t entry = 1;
        for (std::uint32_t r = 0; r < runs.count; ++r) {
            const auto tint = plKitBrightColour(key.partColour[runs.colour + r]);
            for (std::uint32_t e = entry; e < entry + runs.length[r] && e < 256; ++e)
                for (int c = 0; c < 4; ++c)
                    img->palette[e * 4 + c] = plTintChannel(img->palette[e * 4 + c], tint[c]);
            entry += runs.length[r];
        }
    }
    const Image im = imageOf(img);
    delete img;
    if (part >= 1) {
        copyRect(mainTexture, im, kPartRect[kind]);
        if (kind == 1)
            copyRect(mainTexture, im, kPartRect2);
        return;
    }
    // The base and its style are blended by alpha, unlike the parts above, which overwrite colour
    // and alpha alike. The style covers the top 180 rows and is not tinted.
    drawOver(mainTexture, im, kPartRect[0]);
    gpuTex* style = textureOfItem(pack, (key.kitStyle & 1u) ? 2 : 1);
    drawOver(mainTexture, imageOf(style), {0, 0, 512, 180});
    delete style;
}

void plDataUniRes::placeDecal(std::uint32_t place)
{
    if (place > 1)
        return;
    std::vector<std::uint8_t> decal = plDecalPicture(key.decalImage[place]);
    plManager* m = plManager::peek();
    const gpuTex* mask = m != nullptr ? m->image(53) : nullptr;
    // The mask counts only as a 256 x 256 picture of palette indices; anything else is passed on
    // as null. The pixels stay the manager's and are not freed here.
    const std::uint8_t* maskPixels = mask != nullptr && mask->format == kGpuTexPaletted && mask->width == 256 &&
                                             mask->height == 256
                                         ? mask->pixels
                                         : nullptr;
    plKitApplyDecal(mainTexture, decal, maskPixels, key.decalMaskBit[place], place);
}

void plDataUniRes::finish()
{
    // The reduced copy: each pixel the mean of a 2 x 2 square.
    if (mainTexture->pixels != nullptr && reducedTexture->pixels != nullptr)
        for (std::uint32_t y = 0; y < kPlKitReducedSize; ++y)
            for (std::uint32_t x = 0; x < kPlKitReducedSize; ++x)
                for (std::uint32_t c = 0; c < 4; ++c) {
                    // s points at channel c of the square's top left pixel; 4 bytes on is the
                    // pixel to its right, kPlKitSize * 4 on the one below. This needs the main
                    // texture to be twice the reduced size each way. Adding 2 rounds: 10, 10, 11,
                    // 11 sum to 42, and 44 / 4 = 11.
                    const std::uint8_t* s = mainTexture->pixels + (std::size_t(2 * y) * kPlKitSize + 2 * x) * 4 + c;
                    const std::uint32_t sum = s[0] + s[4] + s[kPlKitSize * 4] + s[kPlKitSize * 4 + 4];
                    reducedTexture->pixels[(std::size_t(y) * kPlKitReducedSize + x) * 4 + c] =
                        std::uint8_t((sum + 2) / 4);
                }
    finishTexture(reducedTexture);
    mainTexture->params.deferred = 1;
    finishTexture(mainTexture);
}
