// The cast and the ball as script objects of a demo event scene: the
// scene's script places and turns their objects, and once a frame each
// bound character stands where its object is and is stepped and submitted
// through his motion channel as a match player is, so that his model is
// drawn by the display scene he joined like any player of the match.
#include <cstdint>

#include "prg/demo/event/demoEventCast.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/demo/event/demoEventScript.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "prg/draw/respack/respackNode.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace {

// Script objects are in metres with y up; the match's places are in 1/256 m
// with the height down.
constexpr float kGameUnits = 256.0f;
// A script object's yaw turns the model about y from its rest; the match's
// facing counts from a quarter turn on.
constexpr std::uint16_t kFacingFromYaw = 16384;

respackNode* objectNode(respackContext* context, std::int32_t object, bool make)
{
    if (context == nullptr || object < -128 || object > 127)
        return nullptr;
    const auto number = static_cast<std::int8_t>(object);
    const auto it = context->objects.find(number);
    if (it != context->objects.end() && it->second != nullptr)
        return it->second;
    if (!make)
        return nullptr;
    // An object the package did not make: one without a drawn model of its
    // own, which the script still places.
    auto* node = new respackNode(nullptr, respackNode::kKindModel);
    context->dropObject(number);
    context->objects[number] = node;
    return node;
}

pmSceneModel* sceneModelOf(const demoEventCharacter* c)
{
    return c != nullptr && c->channel != nullptr && c->channel->model != nullptr ? c->channel->model->sceneModel()
                                                                                  : nullptr;
}

}  // namespace

bool demoEventScript::bindBall(std::int32_t object, std::int32_t displayScene)
{
    demoEventManager* m = event();
    if (m == nullptr || m->ballHolder == nullptr || object < -128 || object > 127)
        return false;
    if (objectNode(context.get(), object, true) == nullptr)
        return false;
    m->ballHolder->scriptFlag = 1;
    ballObject = object;
    boundScenes[object] = displayScene;
    // Stands for the ball's drawn model joining the display scene: the
    // ball has no scene object in the draw layer yet (the match does not
    // draw it either), so it is placed and shown each frame but nothing
    // draws it.
    KLV_UNBUILT();
    return true;
}

bool demoEventScript::bindCharacter(std::int32_t object, std::int32_t character, std::int32_t displayScene)
{
    demoEventManager* m = event();
    if (m == nullptr || object < -128 || object > 127)
        return false;
    const auto it = m->characters.find(character);
    if (it == m->characters.end() || it->second == nullptr)
        return false;
    if (objectNode(context.get(), object, true) == nullptr)
        return false;
    if (it->second->scriptBound != 0)
        it->second->scriptFlag = 1;
    // An object bound anew lets its former character go.
    const auto was = boundCharacters.find(object);
    if (was != boundCharacters.end() && was->second != nullptr && was->second != it->second) {
        demoEventCharacter* gone = was->second;
        was->second = it->second;
        letGo(gone);
    }
    boundCharacters[object] = it->second;
    boundScenes[object] = displayScene;
    return true;
}

void demoEventScript::stepCast()
{
    demoEventManager* m = event();
    // A preloaded scene binds its cast too, but only the playing scene
    // moves it: one character has one place a frame.
    if (m == nullptr || m->currentScene != this || context == nullptr)
        return;
    castShown = 1;
    for (auto& [object, c] : boundCharacters) {
        if (c == nullptr || c->channel == nullptr)
            continue;
        const respackNode* node = objectNode(context.get(), object, false);
        if (node == nullptr)
            continue;
        gameAnime* a = c->channel;
        a->setAngle(static_cast<std::uint16_t>(node->angles[1] - kFacingFromYaw));
        a->setPosition(node->position.x * kGameUnits, -node->position.y * kGameUnits,
                       node->position.z * kGameUnits);
        a->f.visible = c->active != 0 && node->shown != 0 ? 1 : 0;
        a->syncAndStep();
        a->submit();
        // The model's scene model exists once its parts are built: join
        // the display scene as soon as it does.
        pmSceneModel* sm = sceneModelOf(c);
        if (sm == nullptr)
            continue;
        const auto sc = boundScenes.find(object);
        const std::int32_t asked = sc != boundScenes.end() ? sc->second : 0;
        dsScene* target = asked > 0 ? dsSceneFind(asked) : nullptr;
        if (target == nullptr)
            target = displayScene != nullptr ? displayScene : dsSceneFind(sceneId);
        if (target == nullptr || (sm->inScene != 0 && sm->sceneId == target->id))
            continue;
        if (castHomeScenes.find(c) == castHomeScenes.end())
            castHomeScenes[c] = sm->inScene != 0 ? sm->sceneId : -1;
        sm->moveToScene(target);
    }
    if (ballObject >= -128 && m->ballHolder != nullptr && m->ballHolder->model != nullptr) {
        if (const respackNode* node = objectNode(context.get(), ballObject, false)) {
            const float p[4] = {node->position.x * kGameUnits, -node->position.y * kGameUnits,
                                node->position.z * kGameUnits, 1.0f};
            game::BallModel::setPosition(m->ballHolder->model, p);
            game::BallModel::setVisible(m->ballHolder->model, node->shown != 0);
        }
    }
}

void demoEventScript::letGo(demoEventCharacter* c)
{
    if (c == nullptr)
        return;
    for (const auto& [object, bound] : boundCharacters)
        if (bound == c)
            return;  // still the scene's through another object
    // A scene that never played shows nobody: the playing one may be
    // showing him.
    if (castShown == 0)
        return;
    // No longer the scene's: hidden until a scene binds him again, and back
    // in the scene he came from.
    if (c->channel != nullptr) {
        c->channel->f.visible = 0;
        c->channel->setModelActive(false);
    }
    const auto home = castHomeScenes.find(c);
    if (home == castHomeScenes.end())
        return;
    if (pmSceneModel* sm = sceneModelOf(c)) {
        if (dsScene* back = home->second >= 0 ? dsSceneFind(home->second) : nullptr)
            sm->moveToScene(back);
        else
            sm->leaveAllScenes();
    }
    castHomeScenes.erase(home);
}

void demoEventScript::releaseCast()
{
    std::map<std::int32_t, demoEventCharacter*> held;
    held.swap(boundCharacters);
    for (auto& [object, c] : held)
        letGo(c);
    // Characters let go of before (the map only names them) are not
    // touched: they may be gone.
    castHomeScenes.clear();
    boundScenes.clear();
}
