// What the replay puts in the characters' hands and against the nets: the
// ball in its holder's hand, a linesman's flag in the recorded hand, and
// the recorded contacts of the ball and the bodies with the goal nets.
#include <cmath>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/gameManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "zq/zqMath.h"

namespace game {

namespace {

// The hands' bones (left, right); a frame's hand selector 2 names the
// right hand (the ball's hold kind 1), 0 the left.
constexpr std::uint32_t kLeftHandBone = 19;
constexpr std::uint32_t kPropSubModel = 8;

zqVec4 unitQuaternionAt(const std::uint8_t* frame, std::uint32_t offset)
{
    zqVec4 q{datmanReplayLeFloat(frame + offset), datmanReplayLeFloat(frame + offset + 4),
             datmanReplayLeFloat(frame + offset + 8), datmanReplayLeFloat(frame + offset + 12)};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!std::isfinite(n) || n < 1e-6f)
        return zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
    return zqVec4{q.x / n, q.y / n, q.z / n, q.w / n};
}

// A unit quaternion's rotation as a matrix whose rows are the axes (the
// recorder's reading of the hold matrix, reversed).
zqMatrix matrixOf(const zqVec4& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    zqMatrix m{};
    m.m[0][0] = 1.0f - 2.0f * (y * y + z * z);
    m.m[0][1] = 2.0f * (x * y + z * w);
    m.m[0][2] = 2.0f * (x * z - y * w);
    m.m[1][0] = 2.0f * (x * y - z * w);
    m.m[1][1] = 1.0f - 2.0f * (x * x + z * z);
    m.m[1][2] = 2.0f * (y * z + x * w);
    m.m[2][0] = 2.0f * (x * z + y * w);
    m.m[2][1] = 2.0f * (y * z - x * w);
    m.m[2][2] = 1.0f - 2.0f * (x * x + y * y);
    m.m[3][3] = 1.0f;
    return m;
}

void normaliseAxes(zqMatrix& m)
{
    for (int r = 0; r < 3; ++r) {
        const float n = std::sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
        if (n > 1e-6f)
            for (int c = 0; c < 3; ++c)
                m.m[r][c] /= n;
    }
}

mdlHumanBase* figureOf(ReplayPlayerChannel* c)
{
    return c != nullptr && c->anime != nullptr ? dynamic_cast<mdlHumanBase*>(c->anime->model) : nullptr;
}

pmModel* propOf(mdlHumanBase* figure)
{
    pmSceneModel* s = figure != nullptr ? figure->plBase::sceneModel : nullptr;
    return s != nullptr && s->subModels.size() > kPropSubModel ? s->subModels[kPropSubModel] : nullptr;
}

}  // namespace

bool gameReplayBallInHand(ReplayBallChannel* c, const ReplayNode* node, ReplayManager* r)
{
    if (c == nullptr || node == nullptr || node->frame == nullptr || r == nullptr)
        return false;
    const std::uint8_t holder = node->frame[kDatmanReplayFrameHolder];
    if (holder < 1 || holder >= kReplayChannels)
        return false;
    auto* h = dynamic_cast<ReplayPlayerChannel*>(r->channels[holder]);
    anmModel* model = h != nullptr && h->anime != nullptr ? h->anime->model : nullptr;
    const std::uint32_t bone = kLeftHandBone + (node->frame[kDatmanReplayFrameFlag] == 2 ? 1u : 0u);
    zqMatrix hand;
    if (model == nullptr || !model->boneWorldMatrix(bone, &hand))
        return false;
    normaliseAxes(hand);
    // The ball's rotation is the recorded one in the hand's frame, turned
    // with the hand; it sits at the hand.
    const zqMatrix relative = matrixOf(unitQuaternionAt(node->frame, kDatmanReplayFrameQuaternion));
    zqMatrix world;
    zqMatrixMultiply(&world, &relative, &hand);
    world.m[3][0] = hand.m[3][0];
    world.m[3][1] = hand.m[3][1];
    world.m[3][2] = hand.m[3][2];
    world.m[3][3] = 1.0f;
    c->position[0] = hand.m[3][0] * 256.0f;
    c->position[1] = -hand.m[3][1] * 256.0f;
    c->position[2] = hand.m[3][2] * 256.0f;
    c->position[3] = 1.0f;
    if (Manager* m = Manager::current(); m != nullptr && m->ball != nullptr)
        for (int i = 0; i < 4; ++i)
            m->ball->replayPosition[i] = c->position[i];
    if (c->model != nullptr) {
        BallModel::setPosition(c->model, c->position);
        BallModel::setRotation(c->model, &world.m[0][0]);
    }
    return true;
}

// The recorded contact goes to the drawn net of the goal on that side as
// the replay's own push (flag 0). Our goal objects keep no step of their
// own for the net (the stadium's cloth steps itself), so a moving and a
// still step are the same here.
void gameReplayGoalNet(const float* point, std::uint8_t net, std::int32_t side, float radius,
                       [[maybe_unused]] bool moving)
{
    if (point == nullptr || net == 0 || side < 0 || side > 1)
        return;
    Goal::pushNet(point, side, radius, net, 0);
}

// The flag prop goes into the recorded hand. What the prop was (shown,
// hung from which bone, turned how, the held-item flag) is kept once and
// put back with the borrowed character.
void gameReplayLinesmanFlag(ReplayPlayerChannel* c, bool rightHand)
{
    mdlHumanBase* figure = figureOf(c);
    pmModel* prop = propOf(figure);
    if (prop == nullptr)
        return;
    ReplayPlayerChannel::Saved::Prop& s = c->saved.prop;
    if (!s.taken) {
        s.visible = prop->visible;
        s.parentMatrix = prop->parentMatrix;
        s.parentBone = prop->parentBone;
        s.held = figure->heldItemFlag;
        if (prop->skeleton != nullptr)
            s.root = prop->skeleton->rootMatrix();
        s.taken = true;
    }
    gameAnimeShowPropInHand(c->anime, rightHand);
}

void gameReplayRestoreProp(ReplayPlayerChannel* c)
{
    if (c == nullptr || !c->saved.prop.taken)
        return;
    const ReplayPlayerChannel::Saved::Prop& s = c->saved.prop;
    mdlHumanBase* figure = figureOf(c);
    if (pmModel* prop = propOf(figure)) {
        prop->visible = s.visible;
        prop->setParent(s.parentMatrix, s.parentBone);
        if (prop->skeleton != nullptr) {
            prop->skeleton->setRootMatrix(s.root);
            prop->skeleton->updateAll();
        }
        figure->heldItemFlag = s.held;
    }
    c->saved.prop = ReplayPlayerChannel::Saved::Prop{};
}

bool gameReplaySideSwap()
{
    // The match keeps each side's players in its own half of the slots for
    // the whole match (the cursors take slots 1-11 for side 0 and 12-22 for
    // side 1), so its side-swap byte is always 0.
    return false;
}

}  // namespace game
