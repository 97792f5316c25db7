/*
 * Keeps the script's view of one scene object and carries it over to the menu model node that
 * draws it. Placement calls change only the node's own fields; the drawn model gets them when
 * refresh() runs, which frame() does after advancing the motion. Parts, motion, texture bindings,
 * visibility and links are recorded and, where a model exists, handed on at once. The node owns
 * its model and deletes it.
 */
#include "prg/draw/respack/respackNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/mn/mnModelNode.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

namespace {

// A motion archive starts with this word.
constexpr std::uint32_t kMotionArchiveMagic = 0xFF010001u;

// Radians in one angle unit: 16384 units make a quarter turn, about 1.5708.
constexpr float kTurn = 6.28318530717958647692f / 65536.0f;

// The shader parameter that scales the texture colour of a model.
constexpr const char* kValueParam = "TexMulCol";

// Takes the model off whatever it hangs from.
void unhang(mnModelNode* m)
{
    if (m == nullptr || m->provider == nullptr)
        return;
    auto& list = m->provider->children;
    list.erase(std::remove(list.begin(), list.end(), static_cast<mnTransformProvider*>(m)), list.end());
    m->provider = nullptr;
}

void hang(mnModelNode* child, mnModelNode* parent, std::int32_t joint)
{
    if (child == nullptr || parent == nullptr || child == parent)
        return;
    // The child must leave its old parent's list before it gets a new parent, because unhang()
    // finds that list through the child's current provider.
    unhang(child);
    child->attach(parent, joint);
}

float toward(float from, float to, float rate) { return from + (to - from) * rate; }

// The 16-bit difference wraps, so from 65000 to 500 is +1036 and a rate of 0.5 gives 65518.
// Exactly half a turn counts as negative. The step is cut toward zero: at rate 0.25 a remaining 3
// units no longer moves.
std::uint16_t turnToward(std::uint16_t from, std::uint16_t to, float rate)
{
    // The signed difference the shorter way round.
    const std::int16_t d = static_cast<std::int16_t>(static_cast<std::uint16_t>(to - from));
    const std::int32_t step = static_cast<std::int32_t>(static_cast<float>(d) * rate);
    return static_cast<std::uint16_t>(from + static_cast<std::uint16_t>(step));
}

// The axis must have unit length. A quaternion holds half the angle: 16384 about y gives (0,
// 0.7071, 0, 0.7071).
zqQuaternion axisTurn(float x, float y, float z, std::uint16_t angle)
{
    const float h = static_cast<float>(angle) * kTurn * 0.5f;
    const float s = std::sin(h);
    return {x * s, y * s, z * s, std::cos(h)};
}

// Hamilton product with w last. The order of the factors matters: turning a vector by a times b
// applies b first, then a.
zqQuaternion mul(const zqQuaternion& a, const zqQuaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

}  // namespace

respackNode::respackNode(mnModelNode* m, std::int32_t k) : kind(k), model(m)
{
    if (kind == kKindSecond)
        state = 3;
}

respackNode::~respackNode()
{
    if (model == nullptr)
        return;
    // Both directions are cut before the delete, so neither the parent's list nor a child's
    // provider keeps pointing at the freed model. Child models stay alive; entries for this node
    // in other nodes' linkedTo and attached are not touched here.
    unhang(model);
    for (mnTransformProvider* c : model->children)
        if (auto* child = dynamic_cast<mnModelNode*>(c))
            child->provider = nullptr;
    model->children.clear();
    delete model;
}

void respackNode::placeScaled(float x, float y, float z) { place(x / 100.0f, y / 100.0f, z / 100.0f); }

void respackNode::place(float x, float y, float z) { position = {x, y, z}; }

void respackNode::setAngles(std::int16_t x, std::int16_t y, std::int16_t z)
{
    angles[0] = static_cast<std::uint16_t>(x);
    angles[1] = static_cast<std::uint16_t>(y);
    angles[2] = static_cast<std::uint16_t>(z);
}

void respackNode::move(std::int16_t yaw, const zqVec3& target, float rate)
{
    // Repeated calls close a share of what remains: at rate 0.5 from 0 towards 8 the values are 4,
    // 6, 7. The angles about x and z stay as they are.
    position = {toward(position.x, target.x, rate), toward(position.y, target.y, rate),
                toward(position.z, target.z, rate)};
    angles[1] = rate >= 1.0f ? static_cast<std::uint16_t>(yaw)
                             : turnToward(angles[1], static_cast<std::uint16_t>(yaw), rate);
}

void respackNode::moveTwoPoint(const zqVec3& from, const zqVec3& to, float r, float rate)
{
    position = {toward(position.x, from.x, rate), toward(position.y, from.y, rate), toward(position.z, from.z, rate)};
    // The aim point and roll are only stored; refresh() turns the model by the three angles alone.
    aim = {toward(aim.x, to.x, rate), toward(aim.y, to.y, rate), toward(aim.z, to.z, rate)};
    roll = r;
}

void respackNode::refresh()
{
    if (model == nullptr)
        return;
    model->position = {position.x, position.y, position.z, 1.0f};
    // Yaw, then pitch, then roll.
    const zqQuaternion q = mul(mul(axisTurn(0, 1, 0, angles[1]), axisTurn(1, 0, 0, angles[0])),
                               axisTurn(0, 0, 1, angles[2]));
    model->rotation[0] = q.x;
    model->rotation[1] = q.y;
    model->rotation[2] = q.z;
    model->rotation[3] = q.w;
    model->updateTransform();
}

void respackNode::bindPart(const std::uint8_t* data, std::size_t size, std::int32_t flag)
{
    // Numbers start at 1 and advance even without a model or when addPart() answers false;
    // addSecondPart() draws from the same counter.
    ++parts;
    partFlags[parts] = flag;
    if (model != nullptr && data != nullptr && model->addPart(const_cast<std::uint8_t*>(data), size))
        model->setPartFlag(static_cast<std::uint32_t>(parts), flag != 0);
}

void respackNode::setMotion(const std::uint8_t* data, std::size_t size)
{
    // The pointer is kept because busy() reads the archive's first bytes later. Start time and
    // hold are left alone; startMotion() sets those.
    motionData = data;
    motionSize = data != nullptr ? size : 0;
    if (model != nullptr)
        model->setMotion(data, motionSize, 0);
}

void respackNode::setTextureAnime(const std::uint8_t* data, std::size_t size)
{
    if (model != nullptr)
        model->setUvAnime(data, data != nullptr ? size : 0);
}

void respackNode::addSecondPart(const std::uint8_t* data, std::size_t size)
{
    ++parts;
    partFlags[parts] = 1;
    if (model != nullptr && data != nullptr)
        model->addPartKind4(const_cast<std::uint8_t*>(data), size);
}

void respackNode::bindTexture(const char* name, std::uint16_t number)
{
    if (name == nullptr)
        return;
    // Recorded before the model is looked up, so the binding is kept even when nothing is drawn.
    textures[name] = number;
    pmModel* main = model != nullptr ? model->mainDraw() : nullptr;
    zqModelInstance* in = main != nullptr ? main->instance : nullptr;
    const zqModel* m = in != nullptr ? in->model : nullptr;
    if (m == nullptr)
        return;
    for (std::uint32_t slot = 0; slot < m->textureSlotCount(); ++slot) {
        const char* n = m->textureSlotName(slot);
        if (n == nullptr || std::strcmp(n, name) != 0)
            continue;
        if (slot >= in->slotKeys.size() || slot >= in->slotOverridden.size())
            return;
        in->slotKeys[slot] = zqTextureKeyNumeric(number);
        in->slotOverridden[slot] = 1;
        // The materials remember the textures they drew with: forget them.
        std::fill(in->overrideValid.begin(), in->overrideValid.end(), std::uint8_t{0});
        return;
    }
}

void respackNode::show(std::int32_t flag)
{
    shown = flag != 0 ? 1 : 0;
    if (model != nullptr)
        model->setEnabled(shown);
}

void respackNode::showPart(std::int32_t index, std::int32_t flag)
{
    partFlags[index] = flag;
    // A negative index is recorded but not passed on: as an unsigned number -1 would become
    // 4294967295.
    if (model != nullptr && index >= 0)
        model->setPartFlag(static_cast<std::uint32_t>(index), flag != 0);
}

void respackNode::link(respackNode* other, std::int32_t joint)
{
    if (other == nullptr || other == this)
        return;
    // The link is recorded even if either side has no model; hang() then does nothing.
    linkedTo = other;
    linkJoint = joint;
    hang(model, other->model, joint);
}

void respackNode::attachChild(respackNode* other, std::int32_t joint, std::int32_t v, std::int32_t mode)
{
    if (other == nullptr || other == this)
        return;
    attached[other] = {other, joint, v, mode};
    hang(other->model, model, joint);
}

void respackNode::startMotion(float sceneTime)
{
    motionStart = sceneTime;
    motionHeld = 0;
}

void respackNode::holdMotion(float sceneTime)
{
    // Only the first hold takes the time: started at 10, held at 12.5 and again at 14, the motion
    // stays at 2.5.
    if (motionHeld == 0)
        heldTime = sceneTime - motionStart;
    motionHeld = 1;
}

bool respackNode::busy(float sceneTime) const
{
    if (motionData == nullptr || motionSize < 6 || motionHeld != 0)
        return false;
    const std::uint32_t magic = std::uint32_t(motionData[0]) | (std::uint32_t(motionData[1]) << 8) |
                                (std::uint32_t(motionData[2]) << 16) | (std::uint32_t(motionData[3]) << 24);
    if (magic != kMotionArchiveMagic)
        return false;
    // The archive's frame count (60ths of a second, played at 30 a second).
    const std::int16_t frames = static_cast<std::int16_t>(motionData[4] | (motionData[5] << 8));
    // With 45 frames and a start at 100 this is true up to, but not including, 190.
    return sceneTime - motionStart < 2.0f * static_cast<float>(frames);
}

void respackNode::setValue(float v)
{
    value = v;
    if (model != nullptr)
        model->applyParam(kValueParam, v);
}

void respackNode::setDrawOrder(std::uint32_t order)
{
    drawOrder = order;
    if (model != nullptr && model->sceneModel != nullptr)
        model->sceneModel->setOrderByte(order);
}

void respackNode::frame(float sceneTime)
{
    if (model == nullptr)
        return;
    // The scene time runs on during a hold, so a held motion is given the same fixed time every
    // frame.
    model->update(motionHeld != 0 ? heldTime : sceneTime - motionStart);
    refresh();
}
