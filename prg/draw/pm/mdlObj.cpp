/*
 * Loads a model object's file in the background and turns its description into lights and shader
 * values. The constructor starts the read, and onLoaded copies the description, makes the texture
 * and raises descLoaded. mdlObjIsLoaded is then polled and starts the texture loads, and
 * buildParts creates the parts and points. update does nothing while partsBuilt is 0, which
 * buildParts leaves alone; after that it makes its object the current one and moves the lighting
 * over from the previous one. mdlObjCurrent and gMdlObjShader are shared by all model objects.
 */
#include "prg/draw/pm/mdlObj.h"

#include <cstdio>
#include <thread>
#include <cstring>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stPackView.h"
#include "zq/gpuTex.h"
#include "zq/zqLight.h"

mdlObjShaderValues gMdlObjShader;
mdlObj* mdlObjCurrent = nullptr;

namespace {

lightRecord recordOf(const std::uint8_t* payload)
{
    lightRecord r{};
    lightReadRecord(payload, 60, &r);
    return r;
}

// A texture from an image record of the model file (image kind 1).
gpuTex* textureOf(const stPackItem& item)
{
    if (item.data == nullptr || item.size == 0)
        return nullptr;
    gpuTex* t = gpuTex::gpuTexFromImage(item.data, item.size, 1);
    // The record's pixels were copied into the texture's own block.
    if (t != nullptr && t->kind != kGpuTexKindFile)
        t->kind = kGpuTexKindOwn;
    return t;
}

void startLoad(gpuTex* t)
{
    // Only a texture whose load has not begun is started, so mdlObjIsLoaded can be polled
    // repeatedly without starting it twice.
    if (t != nullptr && t->loadState.load() == kGpuTexLoadNone)
        t->update();
}

void releaseTexture(gpuTex* t)
{
    if (t == nullptr)
        return;
    if (t->loadState.load() == kGpuTexLoadNone)
        delete t;  // never handed to the job lists
    else
        t->release();
}

}  // namespace

// ---- parts and points ------------------------------------------------------------------

mdlObjPart::mdlObjPart(std::uint32_t k, const std::uint8_t* payload, gpuTex* tex)
    : kind(k), texture(tex), light(recordOf(payload))
{
    // Lit only while its model object is the current one.
    light.disable();
}

void mdlObjPart::applyShade(float value) { light.update(value); }

void mdlObjPart::setEnabled(bool on)
{
    if (on)
        light.enable();
    else
        light.disable();
}

mdlObjPoint::mdlObjPoint(std::uint32_t k, float x, float y, float z) : kind(k)
{
    // For kind 1 the three numbers are the direction itself. For other kinds they are a position,
    // and track works out the direction for kind 2.
    if (kind == 1) {
        direction[0] = x;
        direction[1] = y;
        direction[2] = z;
    } else {
        fixed[0] = x;
        fixed[1] = y;
        fixed[2] = z;
    }
}

void mdlObjPoint::track(const zqVec3& at)
{
    if (kind != 2)
        return;
    // The vector from the fixed position to the target, not normalised: from (0, 50, 0) to (0, 10,
    // 0) it is (0, -40, 0).
    direction[0] = at.x - fixed[0];
    direction[1] = at.y - fixed[1];
    direction[2] = at.z - fixed[2];
}

// ---- requests ------------------------------------------------------------------------------

mdlObjFileRequest::mdlObjFileRequest(mdlObj* o) : owner(o) {}

mdlObjFileRequest::~mdlObjFileRequest()
{
    // The request owns its texture; parts only point to it, so they must be gone before the
    // request is.
    releaseTexture(texture);
    texture = nullptr;
    std::free(spare);
    releaseBuffer();
}

bool mdlObjFileRequest::onLoaded()
{
    stPackView pack;
    // When a file is refused, here or for its size below, descLoaded stays 0 and refused becomes
    // 1. mdlObjIsLoaded then keeps answering false, and only refused tells this from a slow load.
    if (!pack.open(data, dataSize)) {
        std::fprintf(stderr, "model object: file 0x%08X is not a pack\n", fileId);
        owner->refused.store(1);
        releaseBuffer();
        return true;
    }
    const stPackItem d = pack.item(0);
    // Every field up to byte 280 is read: a shorter record would be read past.
    if (d.data == nullptr || d.size < kMdlObjDescSize) {
        std::fprintf(stderr, "model object: file 0x%08X has a description of %u bytes (%u needed)\n", fileId,
                     d.size, kMdlObjDescSize);
        owner->refused.store(1);
        releaseBuffer();
        return true;
    }
    // The description is copied and the texture made before releaseBuffer, because the pack's
    // items point into the file buffer.
    desc.assign(d.data, d.data + d.size);
    if (pack.count() >= 2)
        texture = textureOf(pack.item(1));
    releaseBuffer();
    // Light state B takes A's values when one of its first three is 0.
    for (std::size_t p = 0; p < 3; ++p) {
        // Each 64-byte slot is a 4-byte kind, 30 bytes of state A and 30 of state B. For slot 1, A
        // starts at byte 68 and B at byte 98.
        std::uint8_t* a = desc.data() + 64 * p + 4;
        std::uint8_t* b = a + 30;
        if (stRead16(b) == 0 || stRead16(b + 2) == 0 || stRead16(b + 4) == 0)
            std::memcpy(b, a, 30);
    }
    // Stored last: other threads look at the description and texture only after seeing this flag,
    // so both must be complete by now.
    owner->descLoaded.store(1);
    return true;
}

bool mdlObjFileRequest::onCancelled()
{
    // A plain cancel leaves refused alone; only a failed read marks the object as refused.
    if (failed())
        owner->refused.store(1);
    releaseBuffer();
    return true;
}

mdlObjTexRequest::~mdlObjTexRequest()
{
    releaseTexture(texture);
    releaseBuffer();
}

bool mdlObjTexRequest::onLoaded()
{
    stPackView pack;
    // A file that is not a pack leaves the texture null, and mdlObjIsLoaded then has no texture to
    // wait for.
    if (pack.open(data, dataSize))
        texture = textureOf(pack.item(0));
    releaseBuffer();
    return true;
}

// ---- the model object ------------------------------------------------------------------

mdlObj::mdlObj(sysFileId fileId) : fileRequest(this)
{
    fileRequest.setup(fileId);
    fileRequest.startRead();
    if (dsScene* s1 = dsSceneFind(1))
        if (dsScene* overlay = s1->effects.overlay())
            if (inScene == 0)
                overlay->addObject(this);
    drawFlags = 0x1200C;
}

mdlObj::~mdlObj()
{
    for (mdlObjPart* p : parts)
        delete p;
    parts.clear();
    for (mdlObjPoint* p : points)
        delete p;
    points.clear();
    // The pointer is cleared before the fallback is asked for, and the fallback may be this very
    // object, in which case it stays null. A fallback's lights come on at its next update, not
    // here.
    if (mdlObjCurrent == this) {
        mdlObjCurrent = nullptr;
        mdlObj* fallback = mdlDefaultHolderModel();
        mdlObjCurrent = fallback != this ? fallback : nullptr;
    }
    delete texRequest;
    texRequest = nullptr;
    // The request must not be in the file threads' hands when it goes.
    if (fileRequest.cancel() == 2)
        while (fileRequest.readState() != sysFileRequest::kDone)
            std::this_thread::yield();
    leaveAllScenes();
}

const std::uint8_t* mdlObj::description() const
{
    return descLoaded.load() != 0 ? fileRequest.desc.data() : nullptr;
}

bool mdlObjIsLoaded(mdlObj* m)
{
    if (m == nullptr || m->descLoaded.load() == 0)
        return false;
    if (m->texRequest != nullptr) {
        // The texture pointer is written while the request is being handled, so it is read only
        // once the request is done.
        if (m->texRequest->readState() != sysFileRequest::kDone)
            return false;
        startLoad(m->texRequest->texture);
        if (m->texRequest->texture != nullptr && m->texRequest->texture->loadState.load() != kGpuTexLoadDone)
            return false;
    }
    // Reached only when the attached texture is ready, so the model's own texture starts loading
    // after that one.
    if (gpuTex* t = m->fileRequest.texture) {
        startLoad(t);
        if (t->loadState.load() != kGpuTexLoadDone)
            return false;
    }
    return true;
}

void mdlObj::attachTexture(sysFileId fileId)
{
    texRequest = new mdlObjTexRequest();
    texRequest->setup(fileId);
    texRequest->startRead();
}

void mdlObj::addTexturePart()
{
    if (texRequest == nullptr)
        return;
    static const std::uint8_t kNoLight[60] = {};
    // The part copies the texture pointer as it is now, so the request must have finished; a
    // texture arriving later would not reach the part.
    parts.push_back(new mdlObjPart(1, kNoLight, texRequest->texture));
}

void mdlObj::detachTexture()
{
    if (texRequest == nullptr)
        return;
    if (!parts.empty()) {
        delete parts.back();
        parts.pop_back();
    }
    if (texRequest->cancel() == 2)
        while (texRequest->readState() != sysFileRequest::kDone)
            std::this_thread::yield();
    delete texRequest;
    texRequest = nullptr;
}

void mdlObj::buildParts()
{
    const std::uint8_t* d = description();
    if (d == nullptr)
        return;
    addTexturePart();
    for (std::size_t p = 0; p < 3; ++p) {
        const std::uint32_t kind = stRead32(d + 64 * p);
        const std::uint8_t* payload = d + 64 * p + 4;
        // A kind 1 slot is dropped when the file brought no texture. Kinds 2 and 3 carry none, and
        // any other kind is an unused slot.
        if (kind == 1) {
            if (fileRequest.texture != nullptr)
                parts.push_back(new mdlObjPart(1, payload, fileRequest.texture));
        } else if (kind == 2 || kind == 3) {
            parts.push_back(new mdlObjPart(kind, payload, nullptr));
        }
    }
    // Four 12-byte entries from byte 216 end at byte 264, inside the 280 bytes that onLoaded
    // insists on. Coordinates are signed 16-bit whole numbers: 0xFF38 becomes -200.0.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint8_t* e = d + 216 + 12 * i;
        const std::uint32_t kind = stRead32(e);
        if (kind != 1 && kind != 2)
            continue;
        points.push_back(new mdlObjPoint(kind, float(std::int16_t(stRead16(e + 4))),
                                         float(std::int16_t(stRead16(e + 6))), float(std::int16_t(stRead16(e + 8)))));
    }
    // These globals are written here and not in update, so they hold the values of the object
    // built last.
    gMdlObjShader.scalar1 = stReadFloat(d + 200);
    gMdlObjShader.scalar2 = float(std::int16_t(stRead16(d + 198)));
    // Bytes 0..255 become 0..1, so 51 gives 0.2.
    gMdlObjShader.colour[0] = float(d[192]) / 255.0f;
    gMdlObjShader.colour[1] = float(d[193]) / 255.0f;
    gMdlObjShader.colour[2] = float(d[194]) / 255.0f;
}

float mdlObj::shadeAt(float x, float y, float z)
{
    // The map is looked up by x and z only; the height y matters only to the points below.
    const float value = shadeMap != nullptr ? lightShadeAt(*shadeMap, x, z) : shadeDefault;
    for (mdlObjPart* p : parts)
        p->applyShade(value);
    const zqVec3 at{x, y, z};
    for (mdlObjPoint* p : points)
        p->track(at);
    return value;
}

void mdlObj::update()
{
    if (descLoaded.load() == 0 || partsBuilt == 0)
        return;
    // The previous object's lights go off before this one's come on, so two objects do not light
    // the scene together.
    if (mdlObjCurrent != nullptr && mdlObjCurrent != this) {
        for (mdlObjPart* p : mdlObjCurrent->parts)
            if (p->enabled())
                p->setEnabled(false);
        for (mdlObjPoint* p : mdlObjCurrent->points)
            p->enabled = 0;
    }
    mdlObjCurrent = this;
    // The models draw in view space: the lights follow the view of the
    // scene whose update pass runs.
    if (dsScene* s = dsSceneFind(frameSceneId))
        zqLightRegistryGet()->setWorldMatrix(s->drawView.getView());
    // Checked on each update, which also lights an object that became current as the fallback in
    // another's destructor.
    for (mdlObjPart* p : parts)
        if (!p->enabled())
            p->setEnabled(true);
    for (mdlObjPoint* p : points)
        p->enabled = 1;
}

