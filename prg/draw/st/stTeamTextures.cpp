/*
 * Builds a 512 x 512 crowd texture, one half of 256 rows a side, and a team texture of coloured
 * cells, both from image packs and the core's colours. The crowd texture is a job in steps:
 * stCrowdTexMakeBegin makes the blank target, stCrowdTexMakeStep is called until it returns true,
 * and stCrowdTexMakeEnd frees the job. The steps blend paletted layers over one another through
 * paint and stCrowdComposite, so their order is the layer order. The team texture is made by
 * stTeamTexMakeRun in a single call.
 */
#include "prg/draw/st/stTeamTextures.h"

#include <cstring>

#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/uniform/datmanKitColour.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "zq/gpuSoftImage.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHalf = 256;

// A 512 x 256 paletted base image of the pack: its pixels and palette, or
// false when the entry is missing or not such an image.
bool baseImage(const std::vector<std::uint8_t>& pack, std::uint32_t entry, const std::uint8_t** pixels,
               const std::uint8_t** palette)
{
    stPackView view;
    if (!view.open(pack.data(), pack.size()))
        return false;
    const stPackItem it = view.item(entry);
    // Image record: 16-byte header, then the palette and pixels at their
    // offsets.
    if (it.data == nullptr || it.size < 16 || it.data[7] != 8)
        return false;
    const std::uint32_t w = stRead16(it.data + 8), h = stRead16(it.data + 10);
    const std::uint32_t pal = stRead16(it.data + 12), pix = stRead16(it.data + 14);
    // Palette (256 x 4 = 1024 bytes) and pixels (512 x 256 = 131072 bytes) have to lie inside the
    // item, since stCrowdComposite reads them without further tests. The outputs are written on
    // success alone.
    if (w != kWidth || h != kHalf || pal == 0 || pix == 0 || pal + 1024u > it.size ||
        pix + std::uint64_t(w) * h > it.size)
        return false;
    *palette = it.data + pal;
    *pixels = it.data + pix;
    return true;
}

void flatPalette(const std::uint8_t c[4], std::uint8_t palette[1024])
{
    for (int e = 0; e < 256; ++e)
        std::memcpy(palette + 4 * e, c, 4);
}

// Entry `entry` with the given palette (or its own) into the half of `side`.
void paint(stCrowdTexMake* m, std::uint32_t entry, const std::uint8_t* palette, int side)
{
    // An entry that baseImage turns down leaves the half as it was, and the step carries on.
    const std::uint8_t *pixels = nullptr, *own = nullptr;
    if (!baseImage(m->pack, entry, &pixels, &own))
        return;
    stCrowdComposite(pixels, palette != nullptr ? palette : own, m->target, side * kHalf);
}

}  // namespace

// Entries 0 to 47 hold the full colour, then it falls evenly to black at 255, with alpha
// unchanged. A channel of 200 gives 200 x 104 / 207 = 100 at entry 151.
void stGradientPalette(const std::uint8_t c[4], std::uint8_t palette[1024])
{
    // In whole steps of 1/207, so that no rounding of the fraction loses
    // a level.
    for (int e = 0; e < 256; ++e) {
        const int left = e < 48 ? 207 : 207 - (e - 48);
        for (int k = 0; k < 3; ++k)
            palette[4 * e + k] = std::uint8_t(c[k] * left / 207);
        palette[4 * e + 3] = c[3];
    }
}

// The target has to be at least 512 wide and to have 256 rows from row0 on.
void stCrowdComposite(const std::uint8_t* pixels, const std::uint8_t* palette, gpuImage* target, int row0)
{
    if (pixels == nullptr || palette == nullptr || target == nullptr)
        return;
    for (int y = 0; y < kHalf; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* s = palette + 4 * pixels[y * kWidth + x];
            const std::uint32_t a = s[3];
            if (a == 0)
                continue;
            std::uint8_t t[4];
            target->readPixel(x, row0 + y, t);
            for (int k = 0; k < 3; ++k) {
                // A source of 200 with alpha 128 over 100 gives (25600 + 12700) / 255 = 150. The
                // target's own alpha is written back as it was read.
                const std::uint32_t v = (s[k] * a + t[k] * (255u - a)) / 255u;
                t[k] = std::uint8_t(v > 255 ? 255 : v);
            }
            target->writePixel(x, row0 + y, t);
        }
}

bool stColourLike(const std::uint8_t* a, const std::uint8_t* b)
{
    // Two colours are alike when the kit colours' contrast measure finds no
    // contrast between them (their Lab distance is 30 or less); alpha takes
    // no part.
    if (a == nullptr || b == nullptr)
        return false;
    return kitRgbContrast({a[0], a[1], a[2]}, {b[0], b[1], b[2]}) <= 0.0;
}

stCrowdTexMake* stCrowdTexMakeBegin(std::vector<std::uint8_t> pack, stManager* manager)
{
    auto* m = new stCrowdTexMake();
    // The job owns the pack's bytes, because later steps go on reading them.
    m->pack = std::move(pack);
    m->manager = manager;
    m->target = gpuImageCreateBlank(kGpuTex32, 0, kWidth, kWidth);
    m->target->id = std::uint16_t(kStTexCrowd);
    return m;
}

bool stCrowdTexMakeStep(stCrowdTexMake* m)
{
    const stCore* core = m->manager != nullptr ? m->manager->core : nullptr;
    // Without a core there is nothing to paint or to hand over to, and reporting the end stops the
    // caller's loop.
    if (core == nullptr)
        return true;
    std::uint8_t palette[1024];
    // A negative team number is read as team 0, so the team data gets no negative index.
    const int teams[2] = {m->manager->homeTeam < 0 ? 0 : m->manager->homeTeam,
                          m->manager->awayTeam < 0 ? 0 : m->manager->awayTeam};
    switch (m->step) {
    case 0:
        for (int side = 0; side < 2; ++side) {
            // The core keeps four colours a side: 0 to 3 for side 0 and 4 to 7 for side 1.
            stGradientPalette(core->colour(std::uint32_t(side * 4)), palette);
            paint(m, 0, palette, side);
        }
        break;
    case 1:
        for (int side = 0; side < 2; ++side) {
            flatPalette(core->colour(std::uint32_t(side * 4 + 3)), palette);
            paint(m, 1, palette, side);
        }
        break;
    case 2:
        for (int side = 0; side < 2; ++side) {
            const std::uint8_t* c0 = core->colour(std::uint32_t(side * 4));
            const std::uint8_t* c1 = core->colour(std::uint32_t(side * 4 + 1));
            const std::uint8_t* c2 = core->colour(std::uint32_t(side * 4 + 2));
            // A side whose second and third colours both resemble its first skips this layer.
            if (!stColourLike(c1, c0) || !stColourLike(c2, c0)) {
                flatPalette(c2, palette);
                paint(m, 2, palette, side);
            }
        }
        break;
    case 3:
        for (int side = 0; side < 2; ++side) {
            // The kit index comes from data: an entry past the pack paints
            // nothing.
            const std::uint32_t kit = datmanTeamByteAt(teams[side], 5);
            const bool dark = stColourIsDark(core->colour(std::uint32_t(side * 4)));
            // The pack has two runs of kit images, ten entries apart, chosen by how dark the
            // side's first colour is: kit 4 uses entry 7, or 17 when dark.
            paint(m, kit + (dark ? 13u : 3u), nullptr, side);
        }
        break;
    case 4:
        paint(m, 23, nullptr, 0);
        paint(m, 24, nullptr, 1);
        break;
    case 5:
        for (int side = 0; side < 2; ++side) {
            const std::uint32_t type = datmanTeamByteAt(teams[side], 0);
            std::uint32_t level = m->manager->sideBytes[side];
            // Type 0 drops to the lowest density and type 1 to about two thirds. A level of 90
            // becomes 59 for type 1, density 2 and entry 27; for other types it stays 90, density
            // 4 and entry 29. A level of 100 or more gives 5 and paints no layer.
            level = type == 0 ? 0u : type == 1 ? std::uint32_t(float(level) * 0.66f) : level;
            const std::uint32_t density = level / 20u;
            if (density < 5)
                paint(m, 25 + density, nullptr, side);
        }
        break;
    case 6:
        m->target->update();
        m->target->requestUpload();
        m->manager->core->crowdTexture = m->target;
        // The core has the image now; clearing the pointer keeps stCrowdTexMakeEnd from deleting
        // it.
        m->target = nullptr;
        break;
    default:
        return true;
    }
    // Reached after the steps 0 to 6, so the call that hands over the texture still returns false
    // and the one after it returns true.
    ++m->step;
    return false;
}

void stCrowdTexMakeEnd(stCrowdTexMake* m)
{
    if (m == nullptr)
        return;
    // Still set when the job is ended before step 6, and null after the hand-over.
    delete m->target;
    delete m;
}

gpuImage* stTeamTexMakeRun(stTeamTexMake* maker, const stCore* core, const std::uint8_t* pack, std::size_t size)
{
    static const std::uint8_t kRef[16][3] = {{200, 88, 24},   {40, 80, 160},  {200, 40, 56},  {80, 0, 176},
                                             {152, 184, 88},  {160, 208, 248}, {248, 224, 88}, {248, 248, 248},
                                             {40, 160, 160},  {48, 48, 128},  {88, 24, 40},   {248, 176, 192},
                                             {56, 120, 64},   {128, 160, 216}, {232, 120, 48}, {0, 72, 40}};
    if (maker == nullptr || core == nullptr)
        return nullptr;
    // A reference colour serves once among the six, side 0 first, so two similar teams do not end
    // up with the same one. The later colour takes the next free match or stays as it is.
    bool taken[16] = {};
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k) {
            const std::uint8_t* c = core->colour(std::uint32_t(side * 4 + k));
            std::memcpy(maker->colours[side][k], c, 4);
            for (int r = 0; r < 16; ++r) {
                const std::uint8_t ref[4] = {kRef[r][0], kRef[r][1], kRef[r][2], 255};
                // The first free match in table order wins, not the nearest, so the order of kRef
                // matters.
                if (!taken[r] && stColourLike(c, ref)) {
                    taken[r] = true;
                    std::memcpy(maker->colours[side][k], ref, 4);
                    break;
                }
            }
        }
    stPackView view;
    if (!view.open(pack, size))
        return nullptr;
    const stPackItem it = view.item(0);
    gpuImage* source = gpuImageCreate(it.data, it.size, 0);
    if (source == nullptr)
        return nullptr;
    maker->width = source->width;
    maker->height = source->height;
    gpuImage* out = gpuImageCreateBlank(kGpuTex32, 0, source->width, source->height);
    std::uint8_t p[4];
    for (int y = 0; y < source->height; ++y)
        for (int x = 0; x < source->width; ++x) {
            source->readPixel(x, y, p);
            if (p[3] == 0)
                continue;
            // Cells of 64 x 64 alternate between the teams, and by row
            // between the first two colours.
            const int cx = x / 64, cy = y / 64;
            // Pixel (70, 10) is in cell (1, 0) and takes side 1's first colour; (70, 70) is in
            // cell (1, 1) and takes side 0's second. The source gives just the alpha.
            const std::uint8_t* c = maker->colours[(cx + cy) & 1][cy & 1];
            const std::uint8_t q[4] = {c[0], c[1], c[2], p[3]};
            out->writePixel(x, y, q);
        }
    delete source;
    // Entries 1 and 2 are further images of the team texture, copied as
    // they are (uploaded with it; the maker keeps them).
    for (std::uint32_t k = 0; k < 2; ++k) {
        const stPackItem extra = view.item(1 + k);
        gpuImage* image = gpuImageCreate(extra.data, extra.size, 0);
        // A further image that cannot be made is passed over, and the team texture is still
        // returned.
        if (image == nullptr)
            continue;
        gpuImage* copy = gpuImageCreateBlank(kGpuTex32, 0, image->width, image->height);
        copy->copyImage(*image);
        delete image;
        copy->update();
        copy->requestUpload();
        maker->further[k] = copy;
    }
    out->params.mipLevels = 5;
    out->update();
    out->requestUpload();
    // The maker and the caller get the same image, so it is to be freed once.
    maker->texture = out;
    return out;
}
