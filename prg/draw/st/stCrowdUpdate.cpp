// The crowd scene object: owns the eight stands, culls them and chooses
// their levels for the camera of the scene being drawn, keeps the crowd's
// texture scenes and stand-linked parts in step with what is visible, turns
// the rotating crowd parts towards the camera, steps the staff persons and
// draws.
#include <cmath>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"

// Called by stepPersons for each staff person; setting it to null stops the stepping.
void (*gStAudiPersonStepper)(void* person, float dt) = &stStaffPersonStep;

namespace {

constexpr float kPersonStep = 1.0f / 45.0f;
constexpr float kPi = 3.14159265358979f;

// Effects that were not created are passed over, so this may be called before the texture scenes
// exist.
void switchTextures(bool on)
{
    dsScene* s = dsSceneFind(1);
    if (s == nullptr)
        return;
    for (const std::int32_t e : {kDsLargeTexture, kDsSmallTexture})
        if (dsSceneEffect* fx = s->effects.effect(e); fx != nullptr && fx->isCreated())
            s->effects.enableEffect(e, on);
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// ---- turning the rotating parts --------------------------------------------------------------

stAudiTurnInput stAudiTurnInputOf(cameraView& camera, std::uint32_t mask, const float scale[kStAudiStands])
{
    // Row 3 of the inverse view is the camera's position. The negated third column of the view
    // gives the direction it looks in, and m00 and m20 are the x and z of its right axis. Without
    // a projection distance right and fov stay 0, which leaves the decisions with the plain view
    // direction.
    stAudiTurnInput in;
    const zqMatrix& m = camera.getView();
    const zqMatrix& inv = camera.getInvView();
    in.x = inv.m[3][0];
    in.z = inv.m[3][2];
    in.fx = -m.m[0][2];
    in.fz = -m.m[2][2];
    in.m00 = m.m[0][0];
    in.m20 = m.m[2][0];
    // The window's right edge and field of view at unit distance.
    in.right = camera.projDistance > 0.0f ? camera.right / camera.projDistance : 0.0f;
    in.fov = camera.projDistance > 0.0f ? 2.0f * std::atan(std::fabs(camera.top - camera.bottom) * 0.5f /
                                                           camera.projDistance)
                                        : 0.0f;
    in.mask = mask;
    for (std::uint32_t i = 0; i < kStAudiStands; ++i)
        in.scale[i] = scale[i];
    return in;
}

namespace {

// Falls in a straight line from 1 at 25 degrees to 0.5 at 40 degrees, the angles being in radians;
// 32.5 degrees gives 0.75. A wide view thus widens the edge directions of the decisions less.
float fovFactor(float fov)
{
    if (fov <= 0.43633232f)
        return 1.0f;
    if (fov <= 0.6981317f)
        return 1.0f - (fov - 0.43633232f) * 0.5f / 0.2617994f;
    return 0.5f;
}

}  // namespace

// Between the two z limits the choice rests on the z of three directions: the view's own and those
// towards the window's two sides, e1 and e2. The sides count by the square of a, so at z = 0 all
// three are the same. Example: z = 17, k = 1, right = 0.5 and m20 = 0.8 give a = 0.5 and w = 0.1;
// with fz = -0.05, e2 is 0.05 and the answer is true. At z = -17 all three must be at least 0, so
// the same view gives false.
bool stAudiDecisionA(const stAudiTurnInput& in)
{
    const float k = fovFactor(in.fov);
    const float cz = clampf(in.z, -34.0f, 34.0f);
    const float a = k * std::fabs(cz) / 34.0f;
    const float w = a * a * in.right * in.m20;
    const float e1 = in.fz - w, e2 = in.fz + w;
    const bool six = (in.mask & 0x40u) != 0, two = (in.mask & 0x04u) != 0;
    // Beyond the limits the direction no longer matters: stands 6 and 2 are compared by the screen
    // scale of their visible blocks. A stand out of view has scale 0.
    if (in.z <= -34.0f)
        return six && (!two || in.scale[6] > in.scale[2]);
    if (in.z < 0.0f)
        return in.fz >= 0.0f && e1 >= 0.0f && e2 >= 0.0f;
    if (in.z < 34.0f)
        return in.fz > 0.0f || e1 > 0.0f || e2 > 0.0f;
    return six && in.scale[6] > in.scale[2];
}

// The same scheme along x, with the signs reversed: on the negative side one direction pointing to
// negative x is enough, on the other side none may point to positive x.
bool stAudiDecisionB(const stAudiTurnInput& in)
{
    const float k = fovFactor(in.fov);
    const float cx = clampf(in.x, -52.5f, 52.5f);
    const float a = k * std::fabs(cx) / 52.5f;
    const float v = a * a * in.right * in.m00;
    const float e3 = in.fx - v, e4 = in.fx + v;
    if (in.x < -52.5f || in.x > 52.5f) {
        // Mask 0x83 is stands 0, 1 and 7, and 0x38 is stands 3, 4 and 5. If only one group is in
        // view it decides alone; otherwise the larger best scale wins, and a tie gives false.
        // Stands 1 at 0.3 and 4 at 0.2 give true.
        if ((in.mask & 0x83u) == 0)
            return false;
        if ((in.mask & 0x38u) == 0)
            return true;
        float near = 0.0f, far = 0.0f;
        for (const int s : {0, 1, 7})
            if ((in.mask & (1u << s)) != 0)
                near = std::fmax(near, in.scale[s]);
        for (const int s : {3, 4, 5})
            if ((in.mask & (1u << s)) != 0)
                far = std::fmax(far, in.scale[s]);
        return near > far;
    }
    if (in.x < 0.0f)
        return in.fx < 0.0f || e3 < 0.0f || e4 < 0.0f;
    return in.fx <= 0.0f && e3 <= 0.0f && e4 <= 0.0f;
}

// ---- the object ------------------------------------------------------------------------------

stAudiUpdate::stAudiUpdate()
{
    for (stAudiCrowd*& s : stands)
        s = new stAudiCrowd();
    work = std::make_unique<std::uint8_t[]>(116);
    for (int i = 0; i < 116; ++i)
        work[i] = 0;
    const stManager* m = stManagerGet();
    // Read once here, so a later change of the option does not reach an existing object.
    alternateStepping = m != nullptr && m->options != nullptr && (m->options->word & 0x2000u) != 0 ? 1 : 0;
}

stAudiUpdate* stAudiUpdate::create() { return new stAudiUpdate(); }

stAudiUpdate::~stAudiUpdate()
{
    for (stAudiCrowd*& s : stands) {
        delete s;
        s = nullptr;
    }
    if (inScene != 0)
        leaveAllScenes();
}

// May be called again: each stand is reset before it is built, and the object joins a scene only
// if it is in none. A stand without a layout block gets just its index; with no tree it is passed
// over by updateFor.
void stAudiUpdate::load(const stAudiLayout& layout, const stAudiBuildParams& params)
{
    const std::uint32_t options = stAudiOptions();
    for (std::uint32_t s = 0; s < kStAudiStands; ++s) {
        stands[s]->reset();
        if (std::uint8_t* block = layout.standFor(s))
            stands[s]->build(block, std::int32_t(s), params, options);
        else
            stands[s]->standIndex = std::int32_t(s);
    }
    if (inScene == 0)
        if (dsSceneManager* m = dsSceneManagerGet())
            if (dsScene* scene = m->find(m->currentSceneId))
                scene->addObject(this);
    // Changes only the bits within 0xFF0, where it sets 0x990 and clears 0x660; the others keep
    // their values.
    drawFlags = (drawFlags & ~0x660u) | 0x990u;
}

// Must run once before the frame's updates. Clearing figuresStepped lets the first update that
// passes step the persons, and the parity of frameCount picks which of them move under alternate
// stepping.
void stAudiUpdate::beginFrame()
{
    for (stAudiCrowd* s : stands)
        for (stAudiBlock* b : s->blocks)
            if (b != nullptr)
                b->beginFrame();
    ++frameCount;
    figuresStepped = 0;
}

void stAudiUpdate::update()
{
    cameraView* view = frameSceneView();
    if (view == nullptr) {
        hidden = 1;
        return;
    }
    updateFor(*view, frameSceneId);
}

// Runs once for each scene that shows the crowd, so the block levels, masks, yaws and part flags
// it leaves behind belong to the last camera given. Drawing for a camera has to follow its own
// update.
void stAudiUpdate::updateFor(cameraView& camera, std::int32_t sceneId)
{
    // Scene ids whose bits 13 to 18 hold the value 8, such as 0x10001, do not show the crowd.
    // Returning here leaves the visibility of the previous scene as it was.
    if ((sceneId & 0x7E000) == 0x10000) {
        hidden = 1;
        return;
    }
    const stManager* manager = stManagerGet();
    // This only hides the object; culling, part flags and person stepping below still go on.
    hidden = manager == nullptr || manager->scenesOn == 0 ? 1 : 0;
    const bool forceRibbons = sceneId != 1;
    std::uint32_t mask = 0;
    std::int32_t total = 0;
    float scale[kStAudiStands] = {};
    for (std::uint32_t i = 0; i < kStAudiStands; ++i) {
        stAudiCrowd* s = stands[i];
        // A covered stand is left out of the mask as well, so the parts and turn decisions treat
        // it as not in view.
        if (s->cover != nullptr || s->tree == nullptr) {
            s->visibleBlocks = 0;
            continue;
        }
        // Has to come before the loop over the blocks, which reads the node flags that this
        // writes.
        const std::int32_t n = s->tree->cull(camera);
        s->visibleBlocks = n;
        if (n > 0) {
            for (stAudiBlock* b : s->blocks) {
                // The level is chosen for each block of a stand in view, but only blocks in a
                // visible node count towards the stand's scale.
                b->chooseLevel(camera, forceRibbons, levelMode);
                if (b->present != 0 && b->node->visible != 0)
                    scale[i] = std::fmax(scale[i], b->screenScale);
            }
            mask |= 1u << i;
        }
        total += n;
    }
    visibleMask = mask;

    // The rotating parts: groups 0 and 2 by decision A, 1 and 3 by B.
    const stAudiTurnInput in = stAudiTurnInputOf(camera, mask, scale);
    const float a = stAudiDecisionA(in) ? kPi : 0.0f, b = stAudiDecisionB(in) ? -kPi : 0.0f;
    // Set outright, not added up: a part stands at one of two headings half a turn apart.
    yaw[0] = yaw[2] = a;
    yaw[1] = yaw[3] = b;
    stAudiManager* crowd = gStAudiManager;
    if (crowd != nullptr)
        for (int g = 0; g < 4; ++g)
            for (stAudiPart* p : crowd->firstSet[g])
                if (p != nullptr)
                    p->value = yaw[g];

    bool passed = total != 0;
    if (passed && alternateStepping != 0) {
        const bool sceneMode = gStCore != nullptr && gStCore->objectSet != nullptr &&
                               (stObjSceneMode(gStCore->objectSet) == 0 || stObjSceneMode(gStCore->objectSet) == 4);
        // With alternate stepping on, display scene 1 goes the hidden way in scene modes 0 and 4
        // even when stands are in view. drawnOnce holds this back until one pass has gone through
        // in full.
        if (manager != nullptr && manager->stadiumFlag != 0 && drawnOnce != 0 && sceneMode && !forceRibbons)
            passed = false;
    }
    // Only display scene 1's own update switches its crowd textures: a
    // child or another scene that sees no stand leaves them as they are.
    if (passed) {
        if (sceneId == 1)
            switchTextures(true);
        if (crowd != nullptr) {
            crowd->setGroupVisibility(0, forceRibbons, 1, std::uint8_t(mask));
            crowd->setGroupVisibility(1, forceRibbons, 1, std::uint8_t(mask));
        }
        // Several scenes may pass in one frame; the flag makes sure the persons move once and not
        // once per camera.
        if (figuresStepped == 0 && ((manager != nullptr && manager->loaded != 0) || forceRibbons)) {
            stepPersons();
            figuresStepped = 1;
        }
        drawnOnce = 1;
    } else {
        if (crowd != nullptr) {
            // With the crowd not passed, parts are hidden in scene 1 but shown in the other
            // scenes, and only in a set that is switched on.
            if (crowd->firstSetOn != 0)
                for (auto& group : crowd->firstSet)
                    for (stAudiPart* p : group)
                        if (p != nullptr)
                            p->show = forceRibbons ? 1 : 0;
            if (crowd->secondSetOn != 0)
                for (auto& group : crowd->secondSet)
                    for (stAudiPart* p : group)
                        if (p != nullptr)
                            p->show = forceRibbons ? 1 : 0;
        }
        if (sceneId == 1)
            switchTextures(false);
    }
}

void stAudiUpdate::stepPersons()
{
    if (gStCore == nullptr || gStAudiPersonStepper == nullptr)
        return;
    const std::vector<void*>& persons = gStCore->staffPersons;
    for (std::size_t i = 0; i < persons.size(); ++i) {
        if (persons[i] == nullptr)
            continue;
        // Frame 6 steps persons 0, 2 and 4, frame 7 steps 1 and 3. The choice goes by position in
        // the list, so null entries keep their place.
        if (alternateStepping != 0 && (i & 1u) != (frameCount & 1u))
            continue;
        gStAudiPersonStepper(persons[i], kPersonStep);
    }
}

void stAudiUpdate::draw()
{
    zqGpuMarkRenderStatesChanged();
    // The meshes draw both faces with their own depth test; what the
    // scene had is put back after them.
    const std::uint8_t cull = zqGpuRenderState.cullMode, depthFunc = zqGpuRenderState.depthFunc;
    // This frame's level-4 billboards into their buffers first.
    submitBillboards();
    for (stAudiCrowd* s : stands)
        if (s->cover == nullptr)
            for (stAudiBlock* b : s->blocks)
                if (b != nullptr)
                    b->draw();
    // Only the cull mode and depth function go back to what they were. The four states after them
    // are set to fixed values, whatever the scene had before.
    zqGpuSetCullMode(cull);
    zqGpuSetDepthFunc(depthFunc);
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetBlendOff();
    zqGpuSetAlphaTest(0);
}

// The position is zeroed before the checks, so a failed call leaves the origin there; the colour
// and facing are not touched when the stand is out of range or has no tree.
bool stAudiUpdate::pickSpot(std::int32_t stand, zqVec3* position, std::uint8_t* colour, float* facing,
                            bool clearFirst, std::int32_t mask)
{
    if (position != nullptr)
        *position = {0.0f, 0.0f, 0.0f};
    if (stand < 0 || stand >= std::int32_t(kStAudiStands) || stands[stand]->tree == nullptr)
        return false;
    return stands[stand]->pickSpot(mask, position, colour, facing, clearFirst);
}

void stAudiUpdate::addModelList(zqModel* model, std::uint32_t list)
{
    for (stAudiCrowd* s : stands)
        for (stAudiBlock* b : s->blocks)
            if (b != nullptr && b->present != 0 && b->hasModels != 0)
                b->models->addList(model, list);
}

// Null stands for an uncovered stand and for an index out of range alike.
void* stAudiUpdate::cover(std::int32_t stand) const
{
    return stand >= 0 && stand < std::int32_t(kStAudiStands) ? stands[stand]->cover : nullptr;
}

// A value other than null takes the stand out of culling and drawing, and null brings it back.
// Here the pointer is only tested against null and handed out by cover.
void stAudiUpdate::setCover(std::int32_t stand, void* value)
{
    if (stand >= 0 && stand < std::int32_t(kStAudiStands))
        stands[stand]->cover = value;
}

// Only blocks at level 4 whose billboards are marked dirty are refilled. It has to run ahead of
// the block loop in draw, which uses the buffers.
void stAudiUpdate::submitBillboards()
{
    for (stAudiCrowd* s : stands)
        for (stAudiBlock* b : s->blocks)
            if (b != nullptr && b->dynamicBillboards && b->state == 4 && b->dynamicBillboards->dirty)
                b->dynamicBillboards->refill();
}
