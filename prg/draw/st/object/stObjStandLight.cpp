/*
 * Draws a glow sprite for each lamp of the stadium object data, driven by how much of that lamp
 * was seen. create() makes one sprite record and one occlusion ring per lamp, and the two lists
 * must keep the same order, because they are matched by index. update() reads the rings'
 * fractions, shifts them into the records and gathers the sprites; draw() submits these and issues
 * the rings at the lamp positions. Light kinds suppressed from outside affect one gather only.
 */
#include "prg/draw/st/object/stObjStandLight.h"

#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/zqCameraView.h"

stObjStandLight* stObjStandLight::instance = nullptr;

const float kStStandLightTexCoords[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

std::uint32_t stStandLightKind(float x, float z)
{
    // x decides before z, so a corner lamp at (60, 40) is kind 16. A lamp at exactly x = 55.5 is
    // still judged by z.
    if (x > 55.5f)
        return 16;
    if (x < -55.5f)
        return 1;
    return z > 0.0f ? 64 : 4;
}

stObjStandLight::stObjStandLight() : stObj(kStObjStandLight) {}

stObjStandLight::~stObjStandLight()
{
    if (instance == this)
        instance = nullptr;
}

stObjStandLight* stObjStandLight::create()
{
    const stObjData* data = stObjData::instance();
    // A stadium without lamps gets no object, so callers must accept null.
    if (data == nullptr || data->lightCount() == 0)
        return nullptr;
    return stObjCreate(instance, [data](stObjStandLight* o) {
        const std::uint32_t n = data->lightCount();
        o->batch = std::make_unique<stLightSpriteBatch>(0, n);
        if (gStCore != nullptr)
            o->batch->texture = gStCore->findTexture(15002);
        for (std::uint32_t i = 0; i < n; ++i) {
            stObjLight l;
            if (!data->light(i, &l))
                return false;
            stLightRecord r;
            r.position = {l.x, l.y, l.z};
            r.project = l.project != 0 ? 1 : 0;
            r.corners = 4;
            r.angle = 0.0f;
            // A lamp with scale 2 gets a glow 6.2 wide and high.
            r.width = r.height = 3.1f * l.scale;
            r.visible = 1;
            r.kindMask = stStandLightKind(l.x, l.z);
            // Lamps take priorities from 2 upwards; the sun's record uses 1.
            r.priority = i + 2;
            o->batch->records.push_back(r);
            o->rings.push_back(std::make_unique<stOcclusionRing>(0.2f));
        }
        o->setOrderByte(0x99);
        o->enterScene(2, "Stand Light");
        return true;
    });
}

void stObjStandLight::dispose()
{
    batch.reset();
    rings.clear();
    stObj::dispose();
}

void stObjStandLight::beginFrame()
{
    if (active == 0)
        return;
    updated = 0;
    // Emptied here, so a frame in which update() finds no view shows no old glows.
    batch->reset();
}

void stObjStandLight::update()
{
    if (!takeUpdate())
        return;
    cameraView* v = frameSceneView();
    if (v == nullptr)
        return;
    std::vector<float> fractions;
    for (auto& r : rings)
        fractions.push_back(r->visibleFraction());
    updateFor(*v, v->eye, fractions);
}

void stObjStandLight::updateFor(cameraView& view, const zqVec3& eye, const std::vector<float>& fractions)
{
    for (std::size_t i = 0; i < batch->records.size(); ++i) {
        float* c = batch->records[i].colour;
        // Shifted from the oldest end, or the new value would overwrite the history. {0.9, 0.6,
        // 0.3} with a new 1.0 becomes {1.0, 0.9, 0.6}. A lamp without a fraction counts as fully
        // visible.
        c[2] = c[1];
        c[1] = c[0];
        c[0] = i < fractions.size() ? fractions[i] : 1.0f;
    }
    batch->gather(view, eye, kStStandLightTexCoords, queryMask);
    // Back to all kinds once the gather has used the mask, so a suppression must be asked for
    // again before each update that needs it.
    queryMask = 255;
}

void stObjStandLight::draw()
{
    if (active == 0)
        return;
    batch->draw();
    for (std::size_t i = 0; i < rings.size() && i < batch->records.size(); ++i)
        rings[i]->issue(batch->records[i].position);
}

void stObjStandLightClear(stObjEntry*, std::uint32_t bits)
{
    if (stObjStandLight* s = stObjStandLight::instance)
        s->suppressLightKinds(bits);
}
