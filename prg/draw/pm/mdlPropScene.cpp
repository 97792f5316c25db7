// The scene-model side of the prop models.
#include "prg/draw/pm/mdlPropScene.h"

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPoseSet.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlFilePool.h"
#include "prg/draw/pm/mdlProp.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqMath.h"
#include "zq/zqAnimData.h"

// ---- the animation binding --------------------------------------------------------------------

mdlPropPlayer::mdlPropPlayer(anmSkeleton* s) : skeleton(s) {}

mdlPropPlayer::~mdlPropPlayer()
{
    delete poses;
    delete motion;
}

bool mdlPropPlayer::play(const zqAnimData* d, float time, float blend)
{
    if (skeleton == nullptr || d == nullptr)
        return false;
    // A new file is checked and its motion created before anything old is touched, so either
    // failure leaves the current animation playing.
    if (d != data) {
        // A file made for a larger skeleton would pose bones this one lacks.
        const std::uint32_t bones = d->targetCount();
        if (bones == 0 || bones > skeleton->boneCount())
            return false;
        anmMotion* m = anmMotion::createForKeyFrames(d);
        if (m == nullptr)
            return false;
        // The old file's motion goes: a new file starts without a blend.
        if (track.previousMotion == motion)
            track.previousMotion = nullptr;
        // Both track pointers must let go of the old motion before it is deleted, or track.start
        // could meet freed memory.
        if (track.motion == motion)
            track.motion = nullptr;
        delete motion;
        motion = m;
        // The pose buffers are sized by bone count and are kept when the new file drives the same
        // number.
        if (poses == nullptr || poses->boneCount() != bones) {
            delete poses;
            poses = new anmPoseSet(bones);
        }
        data = d;
    } else if (track.motion == motion && track.time == time) {
        // Same file at the time the track already shows: a repeated call does not restart the
        // track or its blend.
        return true;
    }
    track.start(motion, time, false, blend, anmTrack::kBlendHoldNew, false, 1.0f / 60.0f);
    pose();
    return true;
}

void mdlPropPlayer::setTime(float t)
{
    track.flags &= std::uint16_t(~anmTrack::kEnded);
    track.time = t;
    pose();
}

void mdlPropPlayer::pose()
{
    if (skeleton == nullptr || poses == nullptr || track.motion == nullptr)
        return;
    // The matrices are recomputed only when the evaluation reports that it posed the skeleton.
    if (poses->evaluateAndApply(track, skeleton, nullptr, nullptr, nullptr, 0))
        skeleton->updateAll();
}

// ---- the scene model ----------------------------------------------------------------------------

void mdlPropBuildScene(mdlProp* p)
{
    auto* scene = new pmSceneModel();
    const mdlPoolContent* content = poolContent(p->modelEntry);
    for (std::uint32_t i = 0; i < p->subModelCount; ++i) {
        // A model that is absent from the file is skipped and the list closes up: without model 0,
        // model 1 becomes sub-model 0, and that is the index mdlSelectVariant goes by.
        zqModel* m = content != nullptr && i < content->models.size() ? content->models[i] : nullptr;
        if (m != nullptr)
            scene->addSubModel(new pmModel(m, nullptr, -1));
    }
    if (!scene->subModels.empty()) {
        // The first sub-model's skeleton serves the whole prop: the root, the mirror pairs and the
        // player all use it.
        scene->skeletonSource = scene->subModels.front();
        p->skeleton = scene->subModels.front()->getSkeleton();
        p->skeletonRoot = p->skeleton != nullptr ? p->skeleton->rootNode() : nullptr;
    }
    scene->activeSwitch = 0;
    p->sceneModel = scene;
    // The scene model is stored before this return, so a prop without animation still has one; it
    // merely gets no player.
    if (!p->animated || p->skeleton == nullptr)
        return;
    if (p->mirrorPairs != nullptr) {
        // The table is a run of byte pairs ended by a pair in which either byte has its top bit
        // set: 3, 7, 4, 8, 255, 255 gives the pairs 3-7 and 4-8.
        for (const std::uint8_t* q = p->mirrorPairs; (q[0] & 0x80) == 0 && (q[1] & 0x80) == 0; q += 2)
            p->skeleton->setMirrorPair(q[0], q[1]);
        p->skeleton->commitMirrorPairs();
    }
    p->player = new mdlPropPlayer(p->skeleton);
}

void mdlPropSceneActive(mdlProp* p, std::uint8_t flag)
{
    if (p->sceneModel != nullptr)
        p->sceneModel->activeSwitch = flag;
}

void mdlPropDropScene(mdlProp* p)
{
    // The player goes first because it points at the skeleton taken from the scene model. The two
    // skeleton pointers are only borrowed, so they are cleared and not deleted.
    delete p->player;
    p->player = nullptr;
    delete p->sceneModel;
    p->sceneModel = nullptr;
    p->skeleton = nullptr;
    p->skeletonRoot = nullptr;
}

void mdlSelectVariant(mdlProp* p, std::uint32_t n)
{
    if (!p->built || p->subModelCount < 2 || p->sceneModel == nullptr)
        return;
    // Exactly the sub-model with index n stays visible; an n past the end hides them all.
    for (std::uint32_t i = 0; i < p->sceneModel->subModels.size(); ++i)
        p->sceneModel->subModels[i]->visible = i == n ? 1 : 0;
    mdlPropApplyTransform(p, p->isActive);
}

void mdlPropApplyTransform(mdlProp* p, std::uint8_t visible)
{
    if (!p->built || p->sceneModel == nullptr)
        return;
    pmSceneModel* scene = p->sceneModel;
    scene->activeSwitch = visible;
    // While hidden, only the switch changes. A new position or angle reaches the skeleton and
    // scene model with the next visible call.
    if (!visible)
        return;
    // Turned about x, then y, then z; then moved to the position.
    zqMatrix m;
    zqMatrixRotateEuler(&m, zqWrapAngle(p->angles[0]), zqWrapAngle(p->angles[1]), zqWrapAngle(p->angles[2]));
    // The translation sits in the fourth row of the matrix, not in the fourth column.
    m.m[3][0] = p->position[0];
    m.m[3][1] = p->position[1];
    m.m[3][2] = p->position[2];
    m.m[3][3] = 1.0f;
    // The draw skins with the bones relative to the root and adds the
    // world matrix back: the bones follow the moved root at once, or a
    // prop that no motion poses would keep its old place under the new
    // world matrix and be drawn where it was built.
    if (p->skeleton != nullptr) {
        p->skeleton->setRootMatrix(m);
        p->skeleton->updateAll();
    }
    // The rotation comes from the same matrix the skeleton root received, so the bones and the
    // scene model agree.
    sysMatrixToQuaternion(&m, &scene->rotation);
    scene->position = {p->position[0], p->position[1], p->position[2]};
    scene->positionW = 1.0f;
    scene->dirty = 1;
}

void mdlPropSetTime(mdlProp* p, float t)
{
    if (!p->animated)
        return;
    // Negative times become 0. The time is stored even without a player.
    p->animTime = t < 0.0f ? 0.0f : t;
    if (p->player != nullptr)
        p->player->setTime(p->animTime);
}

void mdlPropPlay(mdlProp* p, float time, float blend)
{
    const mdlPoolContent* content = poolContent(p->animEntry);
    if (p->player == nullptr || content == nullptr || content->anim == nullptr)
        return;
    // The time is read back from the track, since starting may already have moved it past the
    // argument; a refused file leaves animTime as it was.
    if (p->player->play(content->anim, time, blend))
        p->animTime = p->player->track.time;
}
