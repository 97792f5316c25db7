/*
 * Creates the stadium's render objects by kind, places them, decides each frame whether they are
 * hidden and draws them with their own brightness. The factory picks a class, runs setup, which
 * sets the model, scene and placement, and then applies settings that depend on the kind. Later
 * the update combines the shown and hold flags with a box test against the view of the object's
 * scene. Visibility records are shared per scene, so objects in one scene reuse the same record
 * until its view changes.
 */
#include "prg/draw/st/stRenderObj.h"

#include <cmath>
#include <cstring>
#include <map>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stRenderObjKinds.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqShaderManager.h"

namespace {

// The visibility record of each scene the stadium draws in, taken again
// when that scene's view has moved.
struct SceneVisibility {
    dsVisibilityRecord record;
    zqMatrix seen{};
    bool valid = false;
};
std::map<std::int32_t, SceneVisibility> gVisibility;

const dsVisibilityRecord* visibilityOf(std::int32_t sceneId)
{
    dsScene* s = dsSceneFind(sceneId);
    if (s == nullptr)
        return nullptr;
    // The first lookup creates an entry that is not valid yet, which forces a record to be taken.
    // Map entries do not move, so the returned pointer survives later insertions.
    SceneVisibility& v = gVisibility[sceneId];
    const zqMatrix& now = s->drawView.getView();
    if (!v.valid || std::memcmp(&now, &v.seen, sizeof now) != 0) {
        v.record.take(s->drawView);
        v.seen = now;
        v.valid = true;
    }
    return &v.record;
}

}  // namespace

stRenderObj::stRenderObj() = default;

stRenderObj::~stRenderObj() = default;

// The model must be set before place, which reads its bounds. `shown` is not touched here, while
// `hold` and `unshaded` are reset.
void stRenderObj::setup(zqModel* piece, std::uint32_t kind, std::uint32_t second, std::uint32_t third,
                        std::uint32_t priority)
{
    brightness = 1.0f;
    // The range tests avoid an oversized shift. A second value of 32 or more, or a kind of 16 or
    // more, leaves a mask of 0 that no group operation matches.
    groupMask = second < 32 ? 1u << second : 0u;
    kindBit = std::uint16_t(kind < 16 ? 1u << kind : 0u);
    partKind = kind;
    thirdValue = third;
    hold = unshaded = 0;
    setModel(piece);
    anisotropy[0] = 1;
    setOrderByte(priority);
    // Joins scene 1 only when the object is in no scene yet, so a repeated setup does not add it
    // twice.
    if (dsScene* s1 = dsSceneFind(1))
        if (inScene == 0)
            s1->addObject(this);
    place(0.0f, 0.0f, 0.0f, priority);
}

void stRenderObj::place(float x, float y, float z, std::uint32_t priority)
{
    zqMatrixIdentity(&world);
    world.m[3][0] = x;
    world.m[3][1] = y;
    world.m[3][2] = z;
    // Without a model the translation is still set, but position and box keep their former values.
    if (instance == nullptr || instance->model == nullptr)
        return;
    zqVec3 lo{}, hi{};
    instance->model->bounds(&lo, &hi);
    // The position is in world space while the box below stays in model space, because update
    // passes `world` to the box test. With x bounds 2 to 6 and x = 10, position.x is 14,
    // boxCentre.x 4 and boxHalf.x 2.
    position = {(lo.x + hi.x) * 0.5f + x, (lo.y + hi.y) * 0.5f + y, (lo.z + hi.z) * 0.5f + z};
    positionW = 1.0f;
    depthOn = 1;
    // For this priority the radius is half the length of (x, y, z, 1), so it depends on the
    // distance from the world origin and not on the model's size. At the origin it is 0.5.
    if (priority == 153)
        radius = 0.5f * std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z + 1.0f);
    boxCentre = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    boxHalf = {std::fabs(hi.x - lo.x) * 0.5f, std::fabs(hi.y - lo.y) * 0.5f, std::fabs(hi.z - lo.z) * 0.5f};
}

void stRenderObj::setPartMask(std::uint32_t mask)
{
    if (instance == nullptr)
        return;
    // A mask of 0x5 leaves parts 0 and 2 on among the first 32; parts from 32 up keep their state,
    // as the mask has no bit for them.
    for (std::size_t i = 0; i < instance->visibility1.size() && i < 32; ++i)
        instance->visibility1[i] = std::uint8_t((mask >> i) & 1u);
}

void stRenderObj::leaveScene()
{
    shown = hold = unshaded = 0;
    if (inScene != 0)
        leaveAllScenes();
}

void stRenderObj::update()
{
    const stManager* m = stManagerGet();
    // These cheap tests come first, so a switched-off object costs no view lookup.
    if (m == nullptr || m->scenesOn == 0 || shown == 0 || hold == 1) {
        hidden = 1;
        return;
    }
    altReady = m->sceneFlag != 1 ? 1 : 0;
    const dsVisibilityRecord* v = visibilityOf(frameSceneId);
    // With no scene to test against, the object counts as visible.
    if (v == nullptr) {
        hidden = 0;
        return;
    }
    const zqVec3 lo{boxCentre.x - boxHalf.x, boxCentre.y - boxHalf.y, boxCentre.z - boxHalf.z};
    const zqVec3 hi{boxCentre.x + boxHalf.x, boxCentre.y + boxHalf.y, boxCentre.z + boxHalf.z};
    hidden = v->boxVisible(lo, hi, world) ? 0 : 1;
}

void stRenderObj::computeDepth(const zqMatrix& m)
{
    if (shown == 0 || hold == 1)
        return;
    // The z a row vector gets from the matrix. When it is negative the radius moves it further
    // down: -10 with radius 3 gives -13. Objects that are off keep their last depth.
    const float z = position.x * m.m[0][2] + position.y * m.m[1][2] + position.z * m.m[2][2] + positionW * m.m[3][2];
    depth = z < 0.0f ? z - radius : z;
}

void stRenderObj::draw()
{
    const float b = brightness;
    // The scale and scalar1 are shared shader values, so both are put back after the draw;
    // otherwise the next object would inherit them.
    gShaderValues.stadiumColourScale[0] = gShaderValues.stadiumColourScale[1] =
        gShaderValues.stadiumColourScale[2] = b;
    gShaderValues.stadiumColourScale[3] = 1.0f;
    const float saved = gMdlObjShader.scalar1;
    if (unshaded == 1)
        gMdlObjShader.scalar1 = 0.0f;
    dsSubModel::draw();
    if (unshaded == 1)
        gMdlObjShader.scalar1 = saved;
    for (float& c : gShaderValues.stadiumColourScale)
        c = 1.0f;
}

// setup passes the result on as the order byte, and place compares it with 153, so changing a 153
// here also changes how the radius is set.
std::uint32_t stRenderObjPriority(std::uint32_t kind)
{
    switch (kind) {
    case 1: return 158;
    case 2: return 157;
    case 3: return 156;
    case 4: case 11: case 13: case 18: return 155;
    case 5: case 19: return 154;
    case 6: case 7: case 8: case 9: case 14: case 15: case 16: return 153;
    case 10: case 12: case 17: return 128;
    case 20: return 152;
    default: return 0;
    }
}

stRenderObj* stRenderObjCreate(zqModel* piece, std::uint32_t kind, std::uint32_t second, std::uint32_t third)
{
    stRenderObj* o = nullptr;
    switch (kind) {
    case 1: o = new stRenderObjShaded(); break;
    case 2: o = new stRenderObjClass('A'); break;
    case 3: o = new stRenderObjClass('B'); break;
    case 4: case 11: case 13: case 18: o = new stRenderObjBlended(); break;
    case 5: o = new stRenderObjClass('G'); break;
    case 6: case 7: case 8: case 10: case 12: o = new stRenderObj(); break;
    case 9: o = new stRenderObjClass('C'); break;
    case 14: o = new stRenderObjClass('D'); break;
    case 15: o = new stRenderObjClass('E'); break;
    case 16: o = new stRenderObjVariant(); break;
    case 17: o = new stRenderObjParam(false); break;
    case 19: o = new stRenderObjParam(true); break;
    case 20: o = new stRenderObjClass('F'); break;
    // An unknown kind leaves before anything is allocated or added to a scene.
    default: return nullptr;
    }
    o->setup(piece, kind, second, third, stRenderObjPriority(kind));
    // Has to follow setup, which resets `unshaded` to 0.
    switch (kind) {
    case 4:
        // The casts hold because the first switch built a stRenderObjBlended for kind 4. Kinds 11,
        // 13 and 18 share that class but get only the unshaded flag.
        static_cast<stRenderObjBlended*>(o)->setBrightnessFromLighting();
        static_cast<stRenderObjBlended*>(o)->fullColourWrites = 1;
        [[fallthrough]];
    case 11: case 13: case 18: case 5: case 9: case 16: case 19: case 20:
        o->unshaded = 1;
        break;
    case 14:
        o->setSortA();
        break;
    case 15:
        o->unshaded = 1;
        o->setSortA();
        break;
    default:
        break;
    }
    return o;
}
