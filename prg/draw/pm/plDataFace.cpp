// The face resource: the head model moved by the face shape and the 512 x
// 512 face texture composed from the part files (or one ready-made face
// file), with the overlay drawn over it.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/plPack.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileControl.h"
#include "zq/gpuTex.h"
#include "zq/zqFileSystem.h"
#include "zq/zqMath.h"
#include "zq/zqModel.h"
#include "zq/zqUniqueId.h"

namespace {

constexpr std::uint32_t kFaceSize = 512;

// kNew counts as idle, so a request that was never started holds nothing up. pending is the exact
// opposite test.
bool requestIdle(plDataRequest& r)
{
    const std::int32_t s = r.readState();
    return s == sysFileRequest::kNew || s == sysFileRequest::kReady || s == sysFileRequest::kDone;
}

// A read that was started and has not finished.
bool pending(plDataRequest& r)
{
    const std::int32_t s = r.readState();
    return s != sysFileRequest::kNew && s != sysFileRequest::kReady && s != sysFileRequest::kDone;
}

// An unknown variant falls back to 0, which keeps the result usable as an index into kPlFaceFileB0
// and in the image number of drawOverlay.
std::uint32_t variantOf(std::int32_t v) { return v >= 0 && v < std::int32_t(kPlFaceVariants) ? std::uint32_t(v) : 0; }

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
    // Palette indexes mean nothing without their palette, so the result is empty and lay then
    // draws nothing.
    if (t->format == kGpuTexPaletted && t->palette == nullptr)
        return {};
    gpuTexConvertPixels(out.data(), t->height, t->format, t->pixels, t->palette, t->width);
    for (std::size_t i = 0; i < out.size(); i += 4)
        std::swap(out[i], out[i + 2]);  // B, G, R, A to R, G, B, A
    return out;
}

// The picture over the face texture with its alpha (blend) or in place of
// it (copy), from the top left corner, clipped to both.
void lay(gpuTex* dst, const std::vector<std::uint8_t>& src, std::uint32_t w, std::uint32_t h, bool blend)
{
    if (dst == nullptr || dst->pixels == nullptr || src.empty())
        return;
    const std::uint32_t x1 = std::min(w, std::uint32_t(dst->width));
    const std::uint32_t y1 = std::min(h, std::uint32_t(dst->height));
    for (std::uint32_t y = 0; y < y1; ++y)
        for (std::uint32_t x = 0; x < x1; ++x) {
            // Source rows are w pixels apart even when only x1 of them are drawn. The target must
            // hold 4 bytes a pixel.
            const std::uint8_t* s = &src[(std::size_t(y) * w + x) * 4];
            std::uint8_t* d = dst->pixels + (std::size_t(y) * dst->width + x) * 4;
            if (!blend) {
                std::memcpy(d, s, 4);
                continue;
            }
            // Integer blend, rounded down: 200 over 100 with alpha 128 gives (200 x 128 + 100 x
            // 127) / 255 = 150. An opaque target stays opaque, as 128 + 255 x 127 / 255 = 255.
            const std::uint32_t a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t((s[c] * a + d[c] * (255u - a)) / 255u);
            d[3] = std::uint8_t(a + d[3] * (255u - a) / 255u);
        }
}

// The caller owns the returned texture and must delete it or put it into textures. An item without
// data gives null.
gpuTex* textureOfItem(const plPack& pack, std::uint32_t i)
{
    const plPackItem it = pack.item(i);
    return it.data != nullptr ? gpuTex::gpuTexFromImage(it.data, it.size, 0) : nullptr;
}

// Gives every vertex position found among the table's rest positions its
// deformed position while the model is read.
class FaceVertexModifier : public zqModelPlugin {
public:
    explicit FaceVertexModifier(const std::vector<std::uint8_t>& t) : table(t) { kind = 1; }
    std::uint32_t itemCount() override
    {
        return mesh != nullptr && mesh->hasUsage(zqUsagePosition) ? mesh->vertexCount() : 0;
    }
    void item(std::uint32_t i) override
    {
        const zqVec4 v = mesh->readElement(zqUsagePosition, i);
        const float in[3] = {v.x, v.y, v.z};
        float out[3];
        // A vertex that the table does not list keeps its place; w is carried over unchanged.
        if (plFaceDeformedVertex(table, in, out))
            mesh->writePosition(i, zqVec4{out[0], out[1], out[2], v.w});
    }
    // A reference and not a copy: deformHead keeps its rows alive until the model has been read.
    const std::vector<std::uint8_t>& table;
};

}  // namespace

plDataFaceRes::~plDataFaceRes()
{
    // The head models read their blocks until they go.
    plDataFreeContent(this);
    // The list also holds the id of a face texture that partStep replaced, so that one is returned
    // here too.
    for (std::uint16_t id : drawIds)
        zqFreeUniqueId(id);
    for (PartRead* p : partReads) {
        p->request.releaseBuffer();
        delete p;
    }
}

// Creates the target texture first, then either composes an edited face within this call or starts
// one read per part and leaves the rest to poll. The key is copied, so the resource does not need
// the slot later to know which face it holds.
void plDataFaceRes::start(plDataSlot* slot)
{
    started = 1;
    if (auto* s = dynamic_cast<plDataFace*>(slot))
        key = s->key;
    faceTexture = new gpuTex(kGpuTex32, kFaceSize, kFaceSize, 0);
    faceTexture->id = std::uint16_t(zqAllocUniqueId());
    drawIds.push_back(faceTexture->id);
    textures.push_back(faceTexture);

    if (key.kind == kPlFaceEdited) {
        // The menus' job queue is not there: the edited face is composed at
        // once, from a copy of the store's image taken now.
        composeEditedFace(faceEditStoreImage(key.parts.empty() ? -1 : key.parts.front()));
        return;
    }
    bool b0Exists = false;
    // The entry object belongs to this block, which deletes it. An entry of size 0 counts as
    // absent.
    if (zqFile* f = sysFileArchiveEntry(sysFileKindCv0, kPlFaceFileB0[0])) {
        b0Exists = f->size() != 0;
        delete f;
    }
    for (const plFaceRequest& r : plFaceRequests(key, b0Exists)) {
        auto* p = new PartRead;
        p->part = r;
        partReads.push_back(p);
        // A read that cannot be asked for counts as a part without data.
        if (p->request.setup(sysFileIdMake(sysFileKindCv0, r.file)))
            p->request.startRead();
    }
    if (partReads.empty())
        finishFace();
}

// Returns true only from the call that builds the face. The parts are applied together once every
// read has settled, in list order and not in order of arrival, because a base picture overwrites
// what is there and a layer blends over it.
bool plDataFaceRes::poll()
{
    if (built || !started || ready.load() != 0)
        return false;
    for (PartRead* p : partReads)
        if (pending(p->request))
            return false;
    built = 1;
    // unregister could not withdraw some read earlier. Now that all have ended, their buffers can
    // go; ready is set without notify and nothing is built.
    if (cancelPending) {
        for (PartRead* p : partReads)
            p->request.releaseBuffer();
        ready.store(1);
        return false;
    }
    for (PartRead* p : partReads) {
        // The bytes are copied out so that the request's buffer can be released before the part is
        // worked on. A failed or empty read still reaches partStep, as null with size 0, because
        // its flags may mark the last part.
        std::vector<std::uint8_t> bytes;
        plDataRequest& r = p->request;
        if (r.readState() == sysFileRequest::kDone && !r.failed() && r.data != nullptr && r.dataSize != 0)
            bytes.assign(r.data, r.data + r.dataSize);
        r.releaseBuffer();
        partStep(p->part.flags, bytes.empty() ? nullptr : bytes.data(), bytes.size());
    }
    // Every load ends with its last part; this only guards a list without one.
    if (ready.load() == 0)
        finishFace();
    return true;
}

bool plDataFaceRes::isComplete()
{
    for (PartRead* p : partReads)
        if (!requestIdle(p->request))
            return false;
    return plDataRes::isComplete();
}

void plDataFaceRes::unregister()
{
    if (cache != nullptr)
        plDataRemoveFromCache(*cache, this);
    cache = nullptr;
    if (ready.load() != 0 || !started)
        return;
    // Every pending read is asked to cancel, even after one has refused. Any answer but 1 means
    // the read may still be using its buffer, so the release is left to poll, which finds
    // cancelPending set.
    bool inFlight = false;
    for (PartRead* p : partReads)
        if (pending(p->request) && p->request.cancel() != 1)
            inFlight = true;
    if (!inFlight) {
        // Nothing more arrives and nobody waits: ready, with nothing built.
        built = 1;
        for (PartRead* p : partReads)
            p->request.releaseBuffer();
        ready.store(1);
    } else {
        cancelPending = 1;
    }
}

void plDataFaceRes::partStep(std::uint32_t flags, std::uint8_t* data, std::size_t size)
{
    plPack pack;
    pack.open(data, size);
    // Index of the next pack item. Items lie in the order head, table, base, layer, as far as the
    // flags name them: after a deformed head the base is item 2 and the layer 3, and with no head
    // they are 0 and 1. The index moves past the base even when that gave no texture, so the layer
    // keeps its place.
    std::uint32_t e = 0;
    if (flags & kPlFaceHeadFile) {
        const plPackItem it = pack.item(0);
        if (it.data != nullptr) {
            // The model goes on reading these bytes, so they are copied out of the caller's
            // buffer, which lasts only for this step.
            headBlocks.emplace_back(it.data, it.data + it.size);
            std::vector<std::uint8_t>& b = headBlocks.back();
            if (zqModel* m = zqModelCreate(b.data(), b.size(), 0, nullptr)) {
                headModel = m;
                models.push_back(m);
            }
        }
        packValue = it.value;
        e = 1;
    } else if (flags & kPlFaceDeformHead) {
        const plPackItem m = pack.item(0), t = pack.item(1);
        deformHead(m.data, m.size, t.data, t.size, key.shape.data());
        e = 2;
    }
    if (flags & kPlFaceBaseTex) {
        gpuTex* t = textureOfItem(pack, e);
        if (t != nullptr && t->pixels != nullptr) {
            lay(faceTexture, rgbaOf(t), t->width, t->height, false);
            delete t;
        } else if (t != nullptr) {
            // A texture kept as its file: it becomes the face texture.
            std::replace(textures.begin(), textures.end(), faceTexture, t);
            delete faceTexture;
            faceTexture = t;
            // The new texture has taken over the old one's entry in textures, so no deleted
            // pointer stays there, and it needs an id of its own. As it has no pixels, lay returns
            // at once for it and later layers and the overlay leave it unchanged.
            t->id = std::uint16_t(zqAllocUniqueId());
            drawIds.push_back(t->id);
        }
        ++e;
    }
    if (flags & kPlFaceLayerTex) {
        if (gpuTex* t = textureOfItem(pack, e)) {
            lay(faceTexture, rgbaOf(t), t->width, t->height, true);
            delete t;
        }
    }
    if (flags & kPlFaceLastPart)
        finishFace();
}

// Builds a new head from a model and its table. The model and table bytes are copied, so the
// caller may free them on return. shape must hold kPlFaceShapeCount values; it is an argument
// because plDataFaceReload passes the shape of its own record. A further call adds its model
// beside the earlier ones, and headModel moves on only if the new model could be created.
void plDataFaceRes::deformHead(const std::uint8_t* model, std::size_t modelSize, const std::uint8_t* table,
                               std::size_t tableSize, const std::int32_t* shape)
{
    std::vector<std::uint8_t> rows;
    if (table != nullptr)
        rows.assign(table, table + tableSize);
    std::vector<plFacePoint> pts;
    if (!plFaceDeformTable(rows, shape, kPlFaceShapeCount, pts))
        rows.clear();  // a damaged table moves nothing
    points = pts;
    if (model == nullptr || modelSize == 0)
        return;
    headBlocks.emplace_back(model, model + modelSize);
    std::vector<std::uint8_t>& block = headBlocks.back();
    FaceVertexModifier modifier(rows);
    zqModelPlugin* plugins[1] = {&modifier};
    zqModel* m = zqModelCreate(block.data(), block.size(), 1, plugins);
    if (m == nullptr)
        return;
    // Bone records: the bone matrix at 16 (translation in its last row) and
    // its inverse at 80.
    for (const plFaceBoneRule& rule : kPlFaceBoneTable) {
        if (rule.bone >= m->boneCount())
            continue;
        auto* record = const_cast<std::uint8_t*>(m->boneRecord(rule.bone));
        if (record == nullptr)
            continue;
        zqMatrix bone;
        // Copied out and back, so the record need not be aligned for a zqMatrix.
        std::memcpy(&bone, record + 16, sizeof bone);
        const float old[3] = {bone.m[3][0], bone.m[3][1], bone.m[3][2]};
        float now[3];
        if (!plFaceBonePosition(rule, points, old, now))
            continue;
        bone.m[3][0] = now[0], bone.m[3][1] = now[1], bone.m[3][2] = now[2];
        std::memcpy(record + 16, &bone, sizeof bone);
        // The moved matrix must agree in the record, in boneMatrices and in the stored inverse.
        // With an inverse from the old position, vertices bound to this bone would shift by the
        // distance it moved.
        m->boneMatrices[rule.bone] = bone;
        zqMatrix inverse;
        if (zqMatrixInverse(&inverse, &bone) != nullptr)
            std::memcpy(record + 80, &inverse, sizeof inverse);
    }
    headModel = m;
    models.push_back(m);
}

void plDataFaceRes::drawOverlay()
{
    const std::int32_t o = key.overlay;
    if (o <= 0)
        return;
    plManager* m = plManager::peek();
    // Each variant has two images, overlays 1 to 3 in the first and 4 to 6 in the second. Overlay
    // 5 of variant 1 takes image 54 + 2 + 4 / 3 = 57 and, as the second of its group, alpha 170,
    // so a pixel of alpha 200 is drawn with 133.
    const gpuTex* img = m != nullptr ? m->image(54 + 2 * variantOf(key.variant) + std::uint32_t(o - 1) / 3) : nullptr;
    if (img == nullptr || img->format != kGpuTexPaletted)
        return;
    std::vector<std::uint8_t> rgba = rgbaOf(img);
    // Alpha 85, 170 or 255 by the overlay's place in its group of three.
    const std::uint32_t alpha = 85u * (std::uint32_t(o - 1) % 3 + 1);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = std::uint8_t(rgba[i] * alpha / 255u);
    lay(faceTexture, rgba, img->width, img->height, true);
}

void plDataFaceRes::finishFace()
{
    // A second run would blend the overlay again and notify twice.
    if (ready.load() != 0)
        return;
    // Must come before the upload, since the overlay is blended into pixels that are given up
    // after loading.
    drawOverlay();
    if (faceTexture != nullptr) {
        // Settings (1, 0, 1, 2): pixels freed once loaded, a mip chain, the
        // second compression.
        faceTexture->params.freeAfterLoad = 1;
        faceTexture->params.singleLevel = 0;
        faceTexture->params.compression = 1;
        faceTexture->params.reduction = 0;
        faceTexture->update();
        faceTexture->requestUpload();
    }
    built = 1;
    // Stored once the texture is complete and before notify, so whoever is told finds the face
    // ready.
    ready.store(1);
    notify();
}

// ------------------------------------------------------------------------------ slot

void plDataFace::acquire() { plDataAcquire(this); }

namespace {

// Records whose keys match lead to the same resource, so the functions below accept any record
// that yields the key.
plDataRes* findFace(const plData& record)
{
    const plFaceKey key = plFaceKeyOf(record);
    return plDataFindFirst(plDataFaceRes::cacheList(), [&key](plDataRes* r) {
        return plFaceKeyMatches(static_cast<plDataFaceRes*>(r)->key, key);
    });
}

// Reads a file now (the caller waits); empty when it cannot be read.
std::vector<std::uint8_t> readNow(std::uint32_t index)
{
    std::vector<std::uint8_t> out;
    // On the heap because the request may outlive this call: a read still running after 10 seconds
    // that cannot be cancelled goes to sysFileDropRequest instead of being deleted while in use.
    auto* r = new plDataRequest();
    if (!r->setup(sysFileIdMake(sysFileKindCv0, index)) || !r->startRead()) {
        delete r;
        return out;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pending(*r) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (pending(*r) && r->cancel() != 1) {
        sysFileDropRequest(r);
        return out;
    }
    if (!r->failed() && r->data != nullptr && r->dataSize != 0)
        out.assign(r->data, r->data + r->dataSize);
    r->releaseBuffer();
    delete r;
    return out;
}

}  // namespace

// Holds a face through a slot that belongs to no figure. The key must be set before the slot is
// acquired, because start copies it. plDataFaceReleaseByKey is the counterpart and needs a record
// with a matching key.
void plDataFacePreload(const plData& record)
{
    auto* s = new plDataFace();
    s->holder = 1;
    s->key = plFaceKeyOf(record);
    plDataAcquire(s);
}

void plDataFaceReleaseByKey(const plData& record) { plDataReleaseFirstHolder(findFace(record)); }

bool plDataFaceIsLoadedByKey(const plData& record)
{
    // Pumped first, so that whatever this completes already counts in the answer.
    plDataPump();
    return plDataIsLoadedHeld(findFace(record));
}

// Rebuilds only the head model for the record's face shape; the texture stays. A ready-made face
// is left alone, an edited one uses the manager's blocks 6 and 7, and any other reads its
// variant's file while the caller waits.
void plDataFaceReload(plDataFace* slot, const plData& record)
{
    plDataFaceRes* res = slot != nullptr ? slot->res() : nullptr;
    if (res == nullptr)
        return;
    const plFaceKey key = plFaceKeyOf(record);
    if (key.kind == kPlFaceReadyMade)
        return;
    if (key.kind == kPlFaceEdited) {
        plManager* m = plManager::peek();
        // Index 7 is the highest one used, so both lists need at least eight entries.
        if (m == nullptr || m->tableBlocks.size() <= 7 || m->tableSizes.size() <= 7)
            return;
        res->deformHead(m->tableBlocks[6], m->tableSizes[6], m->tableBlocks[7], m->tableSizes[7], key.shape.data());
        return;
    }
    std::vector<std::uint8_t> file = readNow(kPlFaceFileB0[variantOf(key.variant)]);
    plPack pack;
    if (file.empty() || !pack.open(file.data(), file.size()))
        return;
    const plPackItem m = pack.item(0), t = pack.item(1);
    res->deformHead(m.data, m.size, t.data, t.size, key.shape.data());
}
