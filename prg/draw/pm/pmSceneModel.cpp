/*
 * Steps a figure through its frame: cull test, level choice, then bones and world matrices for the
 * sub-models. isCulled leaves the projected size behind, chooseLevel turns that size into a level,
 * and refresh poses what the level shows, so the three depend on this order. The world matrix is
 * cached behind the dirty flag and rebuilt on demand by world(). The figure owns its sub-models,
 * attached parts, switches and fade block, and deletes them when it goes.
 */
#include "prg/draw/pm/pmSceneModel.h"

#include <algorithm>

#include "prg/draw/pm/pmModel.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsSubModel.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqCameraView.h"

namespace {

// The point is a row vector and row 3 holds the translation, so in a nested call the inner matrix
// is applied first.
zqVec4 timesMatrix(const zqVec4& p, const zqMatrix& m)
{
    zqVec4 r;
    r.x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + p.w * m.m[3][0];
    r.y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + p.w * m.m[3][1];
    r.z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + p.w * m.m[3][2];
    r.w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + p.w * m.m[3][3];
    return r;
}

float dot4(const zqVec4& a, const zqVec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace

std::vector<pmSceneModel*>& pmSceneModel::all()
{
    static std::vector<pmSceneModel*> list;
    return list;
}

pmSceneModel::pmSceneModel() : dsSceneObj(dsRegisterInCurrentScene{})
{
    zqMatrixIdentity(&worldMatrix);
    position = {0.0f, 0.0f, 0.0f};
    positionW = 1.0f;
    all().push_back(this);
}

// The lists' objects are owned here and deleted with the figure, so a pointer added to it must not
// be deleted elsewhere or added twice. Leaving the global list at the end keeps all() free of dead
// figures.
pmSceneModel::~pmSceneModel()
{
    for (pmDistanceSwitch* s : switches)
        delete s;
    switches.clear();
    for (pmModel* m : subModels)
        delete m;
    subModels.clear();
    for (dsSubModel* m : attached)
        delete m;
    attached.clear();
    std::vector<pmSceneModel*>& list = all();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    delete fade;
}

const zqMatrix& pmSceneModel::world()
{
    // Code that changes rotation, position or positionW must set dirty, or the old matrix stays in
    // use.
    if (dirty != 0) {
        sysQuaternionToMatrix(&rotation, &worldMatrix);
        worldMatrix.m[3][0] = position.x;
        worldMatrix.m[3][1] = position.y;
        worldMatrix.m[3][2] = position.z;
        worldMatrix.m[3][3] = positionW;
        dirty = 0;
    }
    return worldMatrix;
}

void pmSceneModel::addSubModel(pmModel* model)
{
    if (model != nullptr)
        subModels.push_back(model);
}

void pmSceneModel::addAttached(dsSubModel* part)
{
    if (part != nullptr)
        attached.push_back(part);
}

void pmSceneModel::addSwitch(pmDistanceSwitch* s)
{
    if (s != nullptr)
        switches.push_back(s);
}

void pmSceneModel::applyLevel(std::uint32_t i)
{
    if (i < switches.size())
        switches[i]->apply();
}

void pmSceneModel::addMarker(const float vector[3], std::int32_t kind)
{
    pmMarker m;
    m.vector[0] = vector[0];
    m.vector[1] = vector[1];
    m.vector[2] = vector[2];
    m.kind = kind;
    markers.push_back(m);
}

zqVec4 pmSceneModel::sphereCentre(const pmBoundSphere& s)
{
    const zqVec4 c{s.centre[0], s.centre[1], s.centre[2], 1.0f};
    const zqMatrix& w = world();
    // The bone matrix takes the centre into model space and the world matrix takes it on from
    // there. Without a block, or with a bone index outside it, the centre is taken as model space
    // already.
    if (s.bone >= 0 && boneBlock != nullptr && std::uint32_t(s.bone) < boneCount)
        return timesMatrix(timesMatrix(c, boneBlock[s.bone]), w);
    return timesMatrix(c, w);
}

// Besides the answer, this sets projectedSize for the view tested. chooseLevel and runFade read
// it, so they work with the last view that was passed in.
bool pmSceneModel::isCulled(cameraView* view)
{
    if (view == nullptr)
        return false;
    const zqMatrix& v = view->getView();
    const float scale = view->projectScale(1.0f);
    // A figure without spheres is not culled, but still gets a size for the level choice. The
    // bound centre goes straight through the view matrix, without the world matrix. With scale 2
    // and p.z = -20 the size is 0.1.
    if (spheres.empty()) {
        const zqVec4 c{boundCentre[0], boundCentre[1], boundCentre[2], boundCentre[3]};
        const zqVec4 p = timesMatrix(c, v);
        projectedSize = p.z != 0.0f ? -scale / p.z : 0.0f;
        return false;
    }
    // Our views look down -z: -depth is the distance in front of the eye.
    pmBoundSphere first = spheres.front();
    // With the centre zeroed, the distance is measured to the origin of the first sphere's bone,
    // or to the figure's own origin when it has no bone.
    first.centre[0] = first.centre[1] = first.centre[2] = 0.0f;
    const zqVec4 p = timesMatrix(sphereCentre(first), v);
    const float distance = -p.z;
    projectedSize = distance != 0.0f ? scale / distance : 0.0f;
    // This one distance decides for the whole figure, before the other spheres are looked at.
    if (distance < view->nearDistance)
        return true;
    for (const pmBoundSphere& s : spheres) {
        const zqVec4 c = timesMatrix(sphereCentre(s), v);
        bool inside = true;
        // A sphere is out once it lies wholly behind one plane. With radius 1, a centre 0.5 behind
        // the plane still counts as inside, one at 1.0 does not. A single sphere inside all six
        // planes is enough to show the figure.
        for (int k = 0; k < 6 && inside; ++k)
            if (dot4(view->plane(cameraView::Plane(k)), c) <= -s.centre[3])
                inside = false;
        if (inside)
            return false;
    }
    return true;
}

void pmSceneModel::chooseLevel()
{
    if (switches.empty() || levelLock != 0)
        return;
    std::size_t i = 0;
    // Thresholds must fall from level to level: the first one below the size wins, and the last
    // level takes whatever is left. With thresholds 0.5, 0.2 and 0.1, size 0.3 gives level 1 and
    // size 0.05 gives level 2.
    while (i + 1 < switches.size() && !(switches[i]->threshold < projectedSize))
        ++i;
    level = std::uint8_t(i);
    // A negative size means the point lies behind the eye; the finest level is used then.
    if (projectedSize < 0.0f)
        level = 0;
}

bool pmSceneModel::isHiddenInScenes()
{
    bool hiddenAll = true;
    // Starts at the coarsest level, so that each scene seeing the figure can only lower it: scenes
    // asking for 2 and 1 leave 1.
    std::uint32_t limit = switches.empty() ? 0u : std::uint32_t(switches.size() - 1);
    dsScene* own = scene();
    std::vector<dsScene*> scenes;
    if (own != nullptr) {
        scenes.push_back(own);
        for (const auto& entry : own->children)
            if (dsScene* c = dsSceneFind(entry.second); c != nullptr && c->isActive())
                scenes.push_back(c);
    }
    for (dsScene* s : scenes) {
        if (isCulled(&s->view))
            continue;
        chooseLevel();
        hiddenAll = false;
        limit = std::min<std::uint32_t>(limit, level);
        // No scene can ask for a finer level than 0, so the rest need no test.
        if (limit == 0)
            break;
    }
    level = std::uint8_t(limit);
    return hiddenAll;
}

void pmSceneModel::update()
{
    cameraView* view = frameSceneView();
    if (view == nullptr)
        if (dsScene* s = scene())
            view = &s->view;
    // An inactive figure skips the cull test, so its projected size keeps the last value.
    hidden = (activeSwitch == 0 || isCulled(view)) ? 1 : 0;
    for (pmModel* m : subModels)
        m->hidden = hidden;
    for (dsSubModel* m : attached)
        m->hidden = hidden;
    // A hidden figure keeps its level and its last pose until it is seen again.
    if (hidden != 0)
        return;
    chooseLevel();
    // The switch pattern runs before refresh, because refresh poses and places just the sub-models
    // marked visible. It runs on a change of level, not each frame.
    if (level != previousLevel) {
        applyLevel(level);
        previousLevel = level;
    }
    refresh();
}

void pmSceneModel::refresh()
{
    const zqMatrix& w = world();
    runFade();
    // The shared bones first: the other bodies and the parts hung from a
    // bone read them.
    if (skeletonSource != nullptr)
        skeletonSource->updateBones();
    for (pmModel* m : subModels)
        if (m->visible != 0 && m != skeletonSource)
            m->updateBones();
    for (pmModel* m : subModels) {
        if (m->visible == 0)
            continue;
        m->setWorld(w);
        m->position = {boundCentre[0], boundCentre[1], boundCentre[2]};
        m->positionW = boundCentre[3];
    }
    for (dsSubModel* m : attached)
        m->world = w;
}

void pmSceneModel::runFade()
{
    if (fade == nullptr || switches.empty() || level != 0)
        return;
    // The fade reaches 1 when the size is a quarter above the threshold: with threshold 0.5, size
    // 0.6 gives 0.4 and size 0.75 or more gives 1.
    const float v = (projectedSize - switches[0]->threshold) * 4.0f;
    fade->params[0] = v > 1.0f ? 1.0f : v;
}

void pmSceneModel::moveToScene(dsScene* target)
{
    if (target == nullptr)
        return;
    // The old scenes are left before the new one is entered, so the figure is not listed in both.
    // Sub-models and attached parts are scene objects of their own and have to be moved one by
    // one.
    leaveAllScenes();
    target->addObject(this);
    for (pmModel* m : subModels) {
        m->leaveAllScenes();
        target->addObject(m);
    }
    for (dsSubModel* m : attached) {
        m->leaveAllScenes();
        target->addObject(m);
    }
}
