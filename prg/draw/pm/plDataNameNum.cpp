// The name and number textures: font resources, the builders that draw a
// text once its font has loaded, the render jobs (at most ten texts draw
// at a time) and the name and number resources keyed by kit and text.
//
// A text is drawn glyph by glyph from the font image, coloured through a
// prepared copy of its palette, into the 32-bit pixels of its texture on
// the main thread, then the texture is uploaded.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plPack.h"
#include "zq/gpuTex.h"
#include "zq/zqUniqueId.h"

namespace {

std::vector<plStrJob*>& jobs()
{
    static std::vector<plStrJob*> list;
    return list;
}

// A paletted font image (pixels and palette on the CPU), or null.
gpuTex* fontFrom(const plPackItem& it)
{
    if (it.data == nullptr)
        return nullptr;
    gpuTex* t = gpuTex::gpuTexFromImage(it.data, it.size, 0);
    if (t != nullptr && (t->format != kGpuTexPaletted || t->pixels == nullptr || t->palette == nullptr)) {
        delete t;
        return nullptr;
    }
    return t;
}

bool usable(const gpuTex* f) { return f != nullptr && f->pixels != nullptr && f->palette != nullptr; }

// A job's finish: off the list, its render slot free again, its string
// deleted.
void finishJob(plStrJob* j)
{
    std::vector<plStrJob*>& list = jobs();
    list.erase(std::remove(list.begin(), list.end(), j), list.end());
    plStrRenderSlotFree(j->slot);
    delete j->str;
    delete j;
}

// The palette of a text: a copy of the font's, prepared with the pair of
// kit colours when the kind asks for it.
void paletteOf(plStr& s, const gpuTex* font, bool prepare, std::uint16_t start, std::uint16_t end, bool number)
{
    s.palette.fill(0);
    if (usable(font))
        std::memcpy(s.palette.data(), font->palette, s.palette.size());
    if (prepare)
        plFontPalettePrepare(s.palette.data(), start, end, number);
}

void startText(plStrTarget& target, std::uint32_t w, std::uint32_t h, std::string text, const gpuTex* font,
               const plStr& coloured, std::int32_t mode, std::int32_t spacing)
{
    plStrTargetRelease(target);
    plStrTargetMake(target, w, h);
    auto* s = new plStr(coloured);
    s->text = std::move(text);
    s->font = font;
    s->mode = mode;
    s->spacing = spacing;
    plStrJobStart(s, &target);
}

}  // namespace

// ------------------------------------------------------------------------ targets

void plStrTargetMake(plStrTarget& t, std::uint32_t w, std::uint32_t h)
{
    t.texture = new gpuTex(kGpuTex32, std::uint16_t(w), std::uint16_t(h), 0);
    t.texture->id = std::uint16_t(zqAllocUniqueId());
    t.done = 0;
    t.job = nullptr;
}

void plStrTargetRelease(plStrTarget& t)
{
    if (t.job != nullptr) {
        // The job has nothing left to draw into: it finishes now. Left for
        // a later step it would wait for the next loaded query, which may
        // never come (a match or a menu view that has ended).
        finishJob(t.job);
        t.job = nullptr;
    }
    if (t.texture != nullptr) {
        zqFreeUniqueId(t.texture->id);
        t.texture->release();
    }
    t.texture = nullptr;
    t.done = 0;
}

bool plStrTargetReady(const plStrTarget& t)
{
    return t.done != 0 && t.texture != nullptr && t.texture->loadState.load() == kGpuTexLoadDone;
}

// ----------------------------------------------------------------------- drawing

void plStrDraw(const plStr& s, std::uint8_t* pixels, std::uint32_t width, std::uint32_t height)
{
    if (s.text.empty() || !usable(s.font) || pixels == nullptr)
        return;
    const std::uint32_t fw = s.font->width, fh = s.font->height;
    std::vector<plStrQuad> quads(s.text.size());
    const std::size_t n =
        plStrLayout(s.text, s.mode, s.spacing, width, height, fw, fh, quads.data(), quads.size());
    for (std::size_t i = 0; i < n; ++i) {
        const plStrQuad& q = quads[i];
        // The quad is a parallelogram: corner 0 and the edges to corners 1
        // (along u) and 2 (along v).
        const float ax = q.x[1] - q.x[0], ay = q.y[1] - q.y[0];
        const float bx = q.x[2] - q.x[0], by = q.y[2] - q.y[0];
        const float det = ax * by - ay * bx;
        if (!(std::fabs(det) > 1e-6f))
            continue;
        float minX = q.x[0], maxX = q.x[0], minY = q.y[0], maxY = q.y[0];
        for (int k = 1; k < 4; ++k) {
            minX = std::min(minX, q.x[k]);
            maxX = std::max(maxX, q.x[k]);
            minY = std::min(minY, q.y[k]);
            maxY = std::max(maxY, q.y[k]);
        }
        const std::int32_t x0 = std::max(0, std::int32_t(std::floor(minX)));
        const std::int32_t y0 = std::max(0, std::int32_t(std::floor(minY)));
        const std::int32_t x1 = std::min(std::int32_t(width), std::int32_t(std::ceil(maxX)));
        const std::int32_t y1 = std::min(std::int32_t(height), std::int32_t(std::ceil(maxY)));
        for (std::int32_t y = y0; y < y1; ++y)
            for (std::int32_t x = x0; x < x1; ++x) {
                // The pixel's centre in the quad's own coordinates.
                const float px = float(x) + 0.5f - q.x[0], py = float(y) + 0.5f - q.y[0];
                const float a = (px * by - py * bx) / det, b = (ax * py - ay * px) / det;
                if (a < 0.0f || a >= 1.0f || b < 0.0f || b >= 1.0f)
                    continue;
                const float u = q.u0 + a * (q.u1 - q.u0), v = q.v0 + b * (q.v1 - q.v0);
                const std::uint32_t fx = std::min(fw - 1, std::uint32_t(std::max(0.0f, u * float(fw))));
                const std::uint32_t fy = std::min(fh - 1, std::uint32_t(std::max(0.0f, v * float(fh))));
                const std::uint8_t* c = s.palette.data() + 4u * s.font->pixels[std::size_t(fy) * fw + fx];
                std::uint8_t* d = pixels + (std::size_t(y) * width + std::size_t(x)) * 4;
                const std::uint32_t alpha = c[3];
                for (int k = 0; k < 3; ++k)
                    d[k] = std::uint8_t((c[k] * alpha + d[k] * (255u - alpha)) / 255u);
                d[3] = std::uint8_t(alpha + d[3] * (255u - alpha) / 255u);
            }
    }
}

// -------------------------------------------------------------------------- jobs

void plStrJobStart(plStr* str, plStrTarget* target)
{
    auto* j = new plStrJob();
    j->str = str;
    j->target = target;
    if (target != nullptr)
        target->job = j;
    jobs().push_back(j);
}

std::size_t plStrJobCount() { return jobs().size(); }

void plStrJobPump()
{
    std::vector<plStrJob*>& list = jobs();
    for (auto it = list.begin(); it != list.end();) {
        plStrJob* j = *it;
        switch (j->step) {
        case 0:
            // A texture to draw into, and one of the ten render slots.
            if (j->target != nullptr && j->target->texture != nullptr) {
                j->slot = plStrRenderSlotTake();
                if (j->slot >= 0)
                    j->step = 1;
            }
            break;
        case 1:
            // The coloured font is the font's pixels seen through the
            // prepared palette; nothing further to make.
            j->step = 2;
            break;
        case 2:
            if (j->target != nullptr && j->target->texture != nullptr) {
                gpuTex* t = j->target->texture;
                plStrDraw(*j->str, t->pixels, t->width, t->height);
            }
            j->step = 3;
            break;
        case 3:
            if (j->target != nullptr && j->target->texture != nullptr) {
                gpuTex* t = j->target->texture;
                t->params.freeAfterLoad = 1;
                t->params.singleLevel = 1;
                t->params.compression = 3;
                t->params.reduction = 1;
                t->update();
                t->requestUpload();
                j->target->done = 1;
                j->target->job = nullptr;
            }
            j->step = 4;
            break;
        default:
            break;
        }
        if (j->step >= 4) {
            // Finish: the string goes and the slot is free again.
            plStrRenderSlotFree(j->slot);
            delete j->str;
            delete j;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// -------------------------------------------------------------------------- fonts

plDataCache& plDataNameFontRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataNameFontRes::build(std::uint8_t* data, std::size_t size)
{
    plPack pack;
    pack.open(data, size);
    font = fontFrom(pack.item(0));
    if (font != nullptr)
        textures.push_back(font);
}

plDataCache& plDataNumFontRes::cacheList()
{
    static plDataCache c;
    return c;
}

void plDataNumFontRes::build(std::uint8_t* data, std::size_t size)
{
    plPack pack;
    pack.open(data, size);
    const std::uint32_t count = pack.count();
    fonts[0] = fontFrom(pack.item(0));
    if (count >= 2)
        fonts[1] = fontFrom(pack.item(1));
    if (key.subIndex + 1 < count)
        fonts[2] = fontFrom(pack.item(key.subIndex + 1));
    for (gpuTex* f : fonts)
        if (f != nullptr)
            textures.push_back(f);
}

// ----------------------------------------------------------------------- builders

plNameBuilder::~plNameBuilder()
{
    plStrTargetRelease(target);
    plDataUnbind(this);
}

void plNameBuilder::computeKey() { key = source != nullptr ? plNameFontFile(source->style) : 0; }

void plNameBuilder::onReady()
{
    if (source == nullptr)
        return;
    const plDataNameFontRes* r = res();
    const gpuTex* font = r != nullptr ? r->font : nullptr;
    const plTextStyle& st = source->style;
    plStr coloured;
    paletteOf(coloured, font, st.nameFontKind != 0, st.textColour[0], st.textColour[1], false);
    startText(target, kPlNameTexW, kPlNameTexH, source->shown != 0 ? source->text : std::string(), font, coloured,
              source->layout, source->spacing);
}

bool plNameBuilder::isLoaded()
{
    plStrJobPump();
    plDataRes* r = bound;
    if (r == nullptr)
        return false;
    plDataPump();
    return r->isComplete() && r->ready.load() == 1 && plStrTargetReady(target);
}

plNumBuilder::~plNumBuilder()
{
    for (plStrTarget& t : targets)
        plStrTargetRelease(t);
    plDataUnbind(this);
}

void plNumBuilder::computeKey()
{
    key = source != nullptr ? plNumberFontOf(source->style, source->regionChoice1) : plNumberFontKey{};
}

void plNumBuilder::onReady()
{
    if (source == nullptr)
        return;
    const plDataNumFontRes* r = res();
    const plTextStyle& st = source->style;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const gpuTex* font = r != nullptr ? r->fonts[i] : nullptr;
        const std::uint32_t c = plNumberColourFirst(i);
        plStr coloured;
        paletteOf(coloured, font, st.numberFontKind != 0, st.textColour[c], st.textColour[c + 1], true);
        startText(targets[i], kPlNumberTexSize[i], kPlNumberTexSize[i], plNumberText(source->number), font,
                  coloured, -1, 0);
    }
}

bool plNumBuilder::isLoaded()
{
    plStrJobPump();
    plDataRes* r = bound;
    if (r == nullptr)
        return false;
    plDataPump();
    if (!(r->isComplete() && r->ready.load() == 1))
        return false;
    for (const plStrTarget& t : targets)
        if (!plStrTargetReady(t))
            return false;
    return true;
}

// ------------------------------------------------------------------- name, number

plDataCache& plDataNameRes::cacheList()
{
    static plDataCache c;
    return c;
}

plDataNameRes::~plDataNameRes() { plDataUnbind(&builder); }

void plDataNameRes::start(plDataSlot* slot)
{
    if (auto* s = dynamic_cast<plDataName*>(slot))
        key = s->key;
    builder.source = &key;
    plDataAcquire(&builder);
    // Ready at once: the builder says when the texture can be used.
    plDataRes::start(slot);
}

void plDataNameRes::unregister()
{
    plStrTargetRelease(builder.target);
    plDataUnbind(&builder);
    plDataRes::unregister();
}

bool plDataName::isLoaded()
{
    plDataNameRes* r = res();
    return r == nullptr || r->builder.isLoaded();
}

plDataCache& plDataNumRes::cacheList()
{
    static plDataCache c;
    return c;
}

plDataNumRes::~plDataNumRes() { plDataUnbind(&builder); }

void plDataNumRes::start(plDataSlot* slot)
{
    if (auto* s = dynamic_cast<plDataNum*>(slot))
        key = s->key;
    builder.source = &key;
    plDataAcquire(&builder);
    plDataRes::start(slot);
}

void plDataNumRes::unregister()
{
    for (plStrTarget& t : builder.targets)
        plStrTargetRelease(t);
    plDataUnbind(&builder);
    plDataRes::unregister();
}

bool plDataNum::isLoaded()
{
    plDataNumRes* r = res();
    return r == nullptr || r->builder.isLoaded();
}

// ------------------------------------------------------------------ key operations

void plDataNamePreload(const plNameKey& key) { plDataNameOps::preload(key); }
void plDataNameReleaseByKey(const plNameKey& key) { plDataNameOps::releaseByKey(key); }
bool plDataNameIsLoadedByKey(const plNameKey& key)
{
    plDataRes* r = plDataNameOps::find(key);
    return plDataIsLoadedHeld(r) && static_cast<plDataNameRes*>(r)->builder.isLoaded();
}
void plDataNumPreload(const plNumKey& key) { plDataNumOps::preload(key); }
void plDataNumReleaseByKey(const plNumKey& key) { plDataNumOps::releaseByKey(key); }
bool plDataNumIsLoadedByKey(const plNumKey& key)
{
    plDataRes* r = plDataNumOps::find(key);
    return plDataIsLoadedHeld(r) && static_cast<plDataNumRes*>(r)->builder.isLoaded();
}
