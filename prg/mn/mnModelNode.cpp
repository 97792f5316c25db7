/*
 * Loads a model resource into a scene model, then animates and places it. The first draw object is
 * the main one: its skeleton takes the motion, its palette supplies the joint matrices and its
 * instance takes the texture matrices. Motion passes from the archive table to a one-track copy,
 * then through the pose set to the skeleton. Placement runs from a transform provider down through
 * its children, each combining its own pose with the provider's. The pointers between nodes and to
 * the motion data are plain ones that own nothing.
 */
#include "prg/mn/mnModelNode.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPoseSet.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqAnimData.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

namespace {

constexpr float kMirrorTolerance = 0.0002f;
constexpr std::uint32_t kMotionArchiveMagic = 0xFF010001u;

// Row 3 takes the translation, which fits the row-vector products in transformByJoint. p.w is
// ignored and the corner is set to 1.
zqMatrix poseMatrix(const zqQuaternion& q, const zqVec4& p)
{
    zqMatrix m;
    sysQuaternionToMatrix(&q, &m);
    m.m[3][0] = p.x;
    m.m[3][1] = p.y;
    m.m[3][2] = p.z;
    m.m[3][3] = 1.0f;
    return m;
}

// The length is divided out because the sum of squares need not be 1 for a matrix that carries
// scale. A zero quaternion is returned as it is, not divided by 0.
zqQuaternion unitQuat(const zqMatrix& m)
{
    zqQuaternion q;
    sysMatrixToQuaternion(&m, &q);
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len > 0.0f) {
        q.x /= len, q.y /= len, q.z /= len, q.w /= len;
    }
    return q;
}

// Writes the texture matrix of a material (shading) into the instance of the
// main draw object and marks it changed.
class InstanceSink : public mnUvMaterialSink {
public:
    explicit InstanceSink(zqModelInstance* i) : in(i) {}
    void setTextureMatrix(std::uint32_t material, const zqMatrix& m) override
    {
        // update builds the sink with a null instance when there is no main draw object; the call
        // is then dropped, as is one with an index past the instance's matrices.
        if (in == nullptr || material >= in->textureMatrices.size())
            return;
        in->setNodeMatrix(material, m);
        // The changed bytes are a separate array with its own length, so the index is tested
        // again.
        if (material < in->textureMatrixBytes.size())
            in->textureMatrixBytes[material] = 1;
    }
    zqModelInstance* in;
};

}  // namespace

// Each entry starts as its own index, so a joint without a partner names itself. With bind
// positions at x = 0, 0.3 and -0.3 and equal y, z and w, joint 1 finds joint 2 and the table
// becomes 0, 2, 0xFFFF.
std::vector<std::uint16_t> mnModelMirrorTable(const zqVec4* bind, std::uint32_t count)
{
    std::vector<std::uint16_t> table(count);
    for (std::uint32_t i = 0; i < count; ++i)
        table[i] = static_cast<std::uint16_t>(i);
    for (std::uint32_t i = 0; i < count; ++i) {
        const zqVec4& a = bind[i];
        for (std::uint32_t j = i + 1; j < count; ++j) {
            const zqVec4& b = bind[j];
            if (std::fabs(-a.x - b.x) <= kMirrorTolerance && std::fabs(a.y - b.y) <= kMirrorTolerance &&
                std::fabs(a.z - b.z) <= kMirrorTolerance && std::fabs(a.w - b.w) <= kMirrorTolerance) {
                table[i] = static_cast<std::uint16_t>(j);
                table[j] = 0xFFFF;
                break;
            }
        }
    }
    return table;
}

mnModelNode* mnModelNodeCreate(void* resource, std::size_t size)
{
    if (resource == nullptr)
        return nullptr;
    zqModel* model = zqModelCreate(resource, size, 0, nullptr);
    if (model == nullptr || !model->loaded) {
        // A model can come back non-null yet not loaded. Nothing else holds it at this point, so
        // it is released here.
        if (model != nullptr)
            model->release();
        return nullptr;
    }
    auto* node = new mnModelNode();
    node->sceneModel = new pmSceneModel();
    // Kept for the destructor, which releases the model; the draw object made from it belongs to
    // the scene model instead.
    node->partModels.push_back(model);
    auto* main = new pmModel(model, nullptr, -1);
    // The main draw object has to be the first one added, because mainDraw returns the front of
    // the list.
    node->sceneModel->addSubModel(main);
    node->sceneModel->skeletonSource = main;
    node->sceneModel->boneBlock = main->palette;
    node->sceneModel->boneCount = main->boneCount();
    if (anmSkeleton* s = main->skeleton) {
        if (anmDoll* doll = s->definition()) {
            // The mirror table is indexed by bone, so a bone without a bind pose still needs a
            // place in the list and gets the origin.
            std::vector<zqVec4> bind(s->boneCount());
            for (std::uint32_t i = 0; i < bind.size(); ++i)
                bind[i] = s->bindA(i) != nullptr ? s->bindA(i)->position : zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
            doll->mirror = mnModelMirrorTable(bind.data(), static_cast<std::uint32_t>(bind.size()));
        }
    }
    node->sceneModel->visible = 1;
    node->sceneModel->activeSwitch = 1;
    return node;
}

// The borrowed mark makes the destructor leave the scene model alone. A null model is accepted:
// the methods that use sceneModel test it first.
mnModelNode* mnModelNodeCreateFor(pmSceneModel* model)
{
    auto* node = new mnModelNode();
    node->sceneModel = model;
    node->borrowed = 1;
    if (model != nullptr)
        model->visible = 1;
    return node;
}

mnModelNode::~mnModelNode()
{
    dropMotion();
    delete uvAnime;
    uvAnime = nullptr;
    if (borrowed == 0)
        delete sceneModel;  // its draw objects go with it
    sceneModel = nullptr;
    // Released only after the scene model, since its draw objects were built on these models. A
    // borrowed node has entries here only for parts added to it later.
    for (zqModel* m : partModels)
        if (m != nullptr)
            m->release();
    partModels.clear();
    children.clear();
}

pmModel* mnModelNode::mainDraw() const
{
    if (sceneModel == nullptr || sceneModel->subModels.empty())
        return nullptr;
    return sceneModel->subModels.front();
}

std::vector<std::uint64_t> mnModelNode::materialIds() const
{
    std::vector<std::uint64_t> ids;
    const pmModel* main = mainDraw();
    const zqModel* model = main != nullptr && main->instance != nullptr ? main->instance->model : nullptr;
    if (model == nullptr)
        return ids;
    for (std::uint32_t i = 0; i < model->shadingCount(); ++i) {
        const char* name = model->textureSlotName(i);
        // A slot without a name still adds an entry, 0, so that position i in the list stays
        // shading i.
        ids.push_back(name != nullptr ? zqMakeNameId(name) : 0);
    }
    return ids;
}

void mnModelNode::applyParam(const char* name, float value)
{
    if (sceneModel != nullptr)
        mdlApplyParamToParts(sceneModel, name, value);
}

void mnModelNode::dropMotion()
{
    // Goes from user to source: the motion was created from motionTrack, which was copied from
    // motionTable. The motion data is only forgotten, as it belongs to the caller. The track was
    // started on the deleted motion and is therefore reset as well.
    delete pose;
    pose = nullptr;
    delete motion;
    motion = nullptr;
    delete motionTrack;
    motionTrack = nullptr;
    if (motionTable != nullptr)
        zqAnimDataDestroy(motionTable);
    motionTable = nullptr;
    motionData = nullptr;
    motionSize = 0;
    track.reset();
}

void mnModelNode::setMotion(const std::uint8_t* data, std::size_t size, std::uint32_t index)
{
    // The old motion goes before any test, so a call that fails leaves the node without a motion
    // instead of playing the previous one.
    dropMotion();
    pmModel* main = mainDraw();
    anmSkeleton* skeleton = main != nullptr ? main->skeleton : nullptr;
    if (skeleton == nullptr || skeleton->boneCount() == 0)
        return;
    pose = new anmPoseSet(skeleton->boneCount());
    motionData = data;
    motionSize = size;
    // The magic is read byte by byte in little-endian order, so the data needs no alignment. The
    // top byte is widened to unsigned first, because shifting 0xFF left by 24 does not fit a
    // signed int.
    if (data != nullptr && size >= 4 &&
        (data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint32_t(data[3]) << 24)) == kMotionArchiveMagic) {
        motionTable = zqAnimDataCreate(data, size);
        if (motionTable == nullptr)
            std::fprintf(stderr, "menu model: motion archive refused\n");
    }
    // With an index past the last track, the pose set and the table stay but no motion exists:
    // update then poses nothing, yet still answers from the archive's frame count.
    if (motionTable == nullptr || index >= motionTable->tracks.size())
        return;
    // One motion of the archive: its own track over the same keys.
    motionTrack = new zqAnimData(*motionTable);
    motionTrack->tracks.assign(1, motionTable->tracks[index]);
    motion = anmMotion::createForKeyFrames(motionTrack);
    track.start(motion, 0.0f, false, 1.0f, 1, true, 1.0f / 60.0f);
    // Applied at once, so that the skeleton already holds the pose of time 0 before the first
    // update.
    pose->evaluateAndApply(track, skeleton, nullptr, nullptr, nullptr, 0);
}

bool mnModelNode::setUvAnime(const std::uint8_t* data, std::size_t size)
{
    delete uvAnime;
    uvAnime = mnUvAnime::create(data, size, materialIds());
    return uvAnime != nullptr;
}

bool mnModelNode::update(float time)
{
    // The time is absolute, not a step: 90 gives 1.5 seconds, and a caller may pass a smaller
    // value than last time to go back.
    const float t = time / 60.0f;
    if (uvAnime != nullptr) {
        uvAnime->setTime(t);
        pmModel* main = mainDraw();
        InstanceSink sink(main != nullptr ? main->instance : nullptr);
        uvAnime->apply(0.0f, &sink);
    }
    pmModel* main = mainDraw();
    if (pose != nullptr && motion != nullptr && main != nullptr && main->skeleton != nullptr) {
        // The time is set afresh on each call and may lie before the end again, so an ended mark
        // from an earlier call must not remain.
        track.flags = static_cast<std::uint16_t>(track.flags & ~anmTrack::kEnded);
        track.time = t;
        pose->evaluateAndApply(track, main->skeleton, nullptr, nullptr, nullptr, 0);
    }
    // Children hung from a joint read this node's joint matrices, so they are placed after the
    // pose has been applied.
    for (mnTransformProvider* c : children)
        c->updateTransform();
    // The frame count sits in bytes 4 and 5, hence the minimum of 6 bytes.
    if (motionTable == nullptr || motionSize < 6)
        return false;
    // A signed little-endian 16-bit value. With 30 frames the result is true for times below 60
    // and false from 60 on; a count of 0 or less gives false for any time from 0 up.
    const std::int16_t frames = static_cast<std::int16_t>(motionData[4] | (motionData[5] << 8));
    return time < 2.0f * static_cast<float>(frames);
}

// The point goes through the joint matrix and then the world matrix. A joint outside the palette,
// or a node without one, leaves just the world matrix, and without a scene model the point comes
// back unchanged.
zqVec4 mnModelNode::transformByJoint(std::int32_t joint, const zqVec4& p)
{
    zqMatrix m = sceneModel != nullptr ? sceneModel->world() : zqMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    std::uint32_t count = 0;
    const zqMatrix* joints = jointMatrices(&count);
    if (joints != nullptr && joint >= 0 && static_cast<std::uint32_t>(joint) < count)
        zqMatrixMultiply(&m, &joints[joint], &m);
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + p.w * m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + p.w * m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + p.w * m.m[3][2],
            p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + p.w * m.m[3][3]};
}

zqQuaternion mnModelNode::jointRotation(std::int32_t joint)
{
    zqMatrix m = sceneModel != nullptr ? sceneModel->world() : zqMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    std::uint32_t count = 0;
    const zqMatrix* joints = jointMatrices(&count);
    if (joints != nullptr && joint >= 0 && static_cast<std::uint32_t>(joint) < count)
        zqMatrixMultiply(&m, &joints[joint], &m);
    return unitQuat(m);
}

const zqMatrix* mnModelNode::jointMatrices(std::uint32_t* count)
{
    pmModel* main = mainDraw();
    *count = main != nullptr ? main->boneCount() : 0;
    return main != nullptr ? main->palette : nullptr;
}

void mnModelNode::moveTowards(const zqVec4& point, float f)
{
    if (sceneModel == nullptr)
        return;
    const zqMatrix& w = sceneModel->world();
    const float x = w.m[3][0], y = w.m[3][1], z = w.m[3][2], ww = w.m[3][3];
    sceneModel->position = {x + (point.x - x) * f, y + (point.y - y) * f, z + (point.z - z) * f};
    sceneModel->positionW = ww + (1.0f - ww) * f;
    sceneModel->dirty = 1;
    for (mnTransformProvider* c : children)
        c->updateTransform();
}

void mnModelNode::setEnabled(std::uint8_t on)
{
    // The scene model draws only while both its visible byte and its active
    // switch are on.
    if (sceneModel != nullptr) {
        sceneModel->visible = on;
        sceneModel->activeSwitch = on;
    }
}

void mnModelNode::setPartFlag(std::uint32_t index, bool on)
{
    if (sceneModel == nullptr)
        return;
    const std::uint32_t n = static_cast<std::uint32_t>(sceneModel->subModels.size());
    std::vector<zqModelInstance*> instances;
    for (pmModel* m : sceneModel->subModels)
        instances.push_back(m->instance);
    const std::uint32_t mask = on ? ((n << 28) | 0x1111111u) : (n << 28);
    // Draw object k takes bit 4k of the mask.
    for (std::uint32_t k = 0; k < n && k < 8; ++k)
        mdlSetPartVisibleBits(index, &instances[k], 1, (mask >> (4 * k)) & 1u);
}

bool mnModelNode::addPartOf(void* resource, std::size_t size, bool kind4)
{
    if (sceneModel == nullptr || resource == nullptr)
        return false;
    zqModel* model = zqModelCreate(resource, size, 0, nullptr);
    if (model == nullptr || !model->loaded) {
        if (model != nullptr)
            model->release();
        return false;
    }
    partModels.push_back(model);
    pmModel* part = kind4 ? new pmModelKind4(model) : new pmModel(model, nullptr, -1);
    pmModel* main = mainDraw();
    // The shared palette has one matrix per bone of the main model. A part with 30 bones could not
    // index a palette of 24, so a larger part keeps its own.
    if (main != nullptr && main->palette != nullptr && part->boneCount() <= main->boneCount())
        part->useExternalPalette(main->palette);
    sceneModel->addSubModel(part);
    return true;
}

bool mnModelNode::addPart(void* resource, std::size_t size) { return addPartOf(resource, size, false); }
bool mnModelNode::addPartKind4(void* resource, std::size_t size) { return addPartOf(resource, size, true); }

// A null provider leaves the node placed by its own position and rotation alone. The provider
// lists this node by plain pointer, so the node must stay alive for as long as the provider
// updates its children.
void mnModelNode::attach(mnTransformProvider* p, std::int32_t joint)
{
    provider = p;
    jointIndex = joint;
    if (p != nullptr)
        p->children.push_back(this);
    updateTransform();
}

// The node's own pose is applied first and the provider's second: own position (1, 2, 0) under an
// unrotated provider transform at (0, 10, 0) ends at (1, 12, 0).
void mnModelNode::updateTransform()
{
    zqVec4 p{0.0f, 0.0f, 0.0f, 1.0f};
    zqQuaternion q{0.0f, 0.0f, 0.0f, 1.0f};
    if (provider != nullptr) {
        if (jointIndex == -1) {
            p = provider->rootPosition();
            q = provider->rootRotation();
        } else {
            p = provider->transformByJoint(jointIndex, {0.0f, 0.0f, 0.0f, 1.0f});
            q = provider->jointRotation(jointIndex);
        }
    }
    const zqMatrix parent = poseMatrix(q, p);
    const zqQuaternion own{rotation[0], rotation[1], rotation[2], rotation[3]};
    const zqMatrix mine = poseMatrix(own, position);
    zqMatrix m;
    zqMatrixMultiply(&m, &mine, &parent);
    if (sceneModel != nullptr) {
        sceneModel->position = {m.m[3][0], m.m[3][1], m.m[3][2]};
        sceneModel->positionW = m.m[3][3];
        // Only position and a unit rotation reach the scene model.
        sceneModel->rotation = unitQuat(m);
        sceneModel->dirty = 1;
    }
    // Runs after this node's new placement is marked dirty, because children on a joint read its
    // world matrix. The calls recurse through the whole subtree, so the providers must not form a
    // loop.
    for (mnTransformProvider* c : children)
        c->updateTransform();
}
