/*
 * Owns the particle containers and renderers behind one global instance and runs their frame.
 * Creation builds the containers, leaves the system suspended and seeds the random numbers.
 * Resources are then loaded under keys, and effects are started from those keys. Each frame
 * beginFrame chooses a view and passes it to stepWith, which advances effects and particles
 * between the renderers' begin and end; draw then submits the result. While suspended is set,
 * neither stepping nor drawing does anything.
 */
#include "prg/draw/particle/paSystem.h"

#include "prg/draw/particle/paRandom.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/primBuffer.h"
#include "zq/zqCameraStack.h"

namespace {

paSystem* gInstance = nullptr;

dsScene* mainScene()
{
    // The manager is tested first, so the scene look-up is not made without one; callers must
    // expect null.
    return dsSceneManagerGet() != nullptr ? dsSceneFind(1) : nullptr;
}

}  // namespace

paSystem* paSystem::instance() { return gInstance; }

bool paSystem::create(const paSystemConfig& config)
{
    // A second create leaves the existing system untouched and answers false.
    if (gInstance != nullptr)
        return false;
    auto* s = new paSystem();
    gInstance = s;
    if (!s->setup(config)) {
        // Nothing half built stays behind.
        destroy(s);
        return false;
    }
    s->name = "PaSystem";
    s->suspended = 1;
    s->leaveAllScenes();
    paRandomSeed(kPaRandomSeed);
    return true;
}

bool paSystem::createDefault()
{
    create(paSystemConfig{});
    return true;
}

// Stops at the first container found null and leaves the clean-up of those already built to
// create, which destroys the system.
bool paSystem::setup(const paSystemConfig& c)
{
    emitters = paEmitterContainer::build(c.emitters);
    if (emitters == nullptr)
        return false;
    particles = paParticleContainer::build(c.particles);
    if (particles == nullptr)
        return false;
    resources = paResourceEffectContainer::build(c.resources);
    if (resources == nullptr)
        return false;
    textures = paResourceTextrueContainer::build();
    effects = paEffectContainer::build(c.effects);
    if (effects == nullptr)
        return false;
    renderers = paRendererRegistry::build();
    return true;
}

// Runs twice when the system goes through destroy, once there and once in the destructor. Setting
// each pointer to null keeps the second pass from freeing anything again, and means the
// containers' destroy functions must accept null.
void paSystem::teardown()
{
    paEffectContainer::destroy(effects);
    effects = nullptr;
    paEmitterContainer::destroy(emitters);
    emitters = nullptr;
    paParticleContainer::destroy(particles);
    particles = nullptr;
    paResourceEffectContainer::destroy(resources);
    resources = nullptr;
    paResourceTextrueContainer::destroy(textures);
    textures = nullptr;
    paRendererRegistry::destroy(renderers);
    renderers = nullptr;
}

paSystem::~paSystem()
{
    teardown();
    if (gInstance == this)
        gInstance = nullptr;
}

void paSystem::enterMainScene(paSystem* s)
{
    dsScene* scene = mainScene();
    if (s == nullptr || scene == nullptr)
        return;
    // Added only when not yet in a scene, so repeated calls do not add it twice; the order and
    // sort mode are set every time.
    if (s->inScene == 0)
        scene->addObject(s);
    s->setOrderByte(0x99);
    s->setSortMode(8);
}

void paSystem::leaveMainScene(paSystem* s)
{
    dsScene* scene = mainScene();
    if (s == nullptr || scene == nullptr)
        return;
    scene->removeObject(s);
    // Membership recorded for another scene is left as it is.
    if (s->sceneId == scene->id) {
        s->inScene = 0;
        s->sceneId = -1;
    }
}

void paSystem::destroy(paSystem* s)
{
    if (s == nullptr)
        return;
    // Taken out of the main scene before the delete, so that the scene does not keep a pointer to
    // a freed object.
    leaveMainScene(s);
    s->teardown();
    if (gInstance == s)
        gInstance = nullptr;
    delete s;
}

std::uint32_t paSystem::loadResource(const std::uint8_t* block, std::size_t size, const char* entryName)
{
    paResourceEffect* r = resources != nullptr ? resources->take() : nullptr;
    if (r == nullptr)
        return 0;
    if (r->check(block, size) != 2) {
        // A refused block leaves the pool as it was.
        resources->giveBack(r);
        return 0;
    }
    // Key 0 means not loaded, so a counter that wraps to 0 moves on to 1.
    r->key = nextKey++;
    if (nextKey == 0)
        nextKey = 1;
    r->name = entryName != nullptr ? entryName : "";
    return r->key;
}

bool paSystem::releaseResource(std::uint32_t key)
{
    return resources != nullptr && resources->release(key);
}

void paSystem::registerTexture(const char* textureName, gpuTex* texture, std::uint32_t id)
{
    if (textures != nullptr && textureName != nullptr)
        textures->add(textureName, texture, id);
}

void paSystem::unregisterTexture(const char* textureName)
{
    if (textures == nullptr || textureName == nullptr)
        return;
    // No renderer keeps drawing with a texture its owner is about to free.
    if (gpuTex* t = textures->find(textureName); t != nullptr && renderers != nullptr)
        for (auto& [name, r] : renderers->renderers)
            if (r->texture == t)
                r->texture = nullptr;
    // Removed last, because the look-up above needs the name still registered to learn which
    // texture the renderers must drop.
    textures->remove(textureName);
}

std::uint32_t paSystem::startEffect(std::uint32_t key, const zqMatrix& placement)
{
    paResourceEffect* r = resources != nullptr ? resources->find(key) : nullptr;
    if (r == nullptr || effects == nullptr)
        return 0;
    return effects->takeAndStart(r, placement);
}

bool paSystem::releaseEffect(std::uint32_t id) { return effects != nullptr && effects->release(id); }

void paSystem::beginFrame()
{
    if (suspended != 0)
        return;
    // The camera of the scene the system is drawn in, else the current one.
    dsScene* s = scene();
    cameraStack* stack = cameraStackGet();
    zqMatrix view;
    // The identity stays in use when there is neither a scene nor a camera stack.
    zqMatrixIdentity(&view);
    if (s != nullptr)
        view = s->drawView.getView();
    else if (stack != nullptr)
        view = stack->view().getView();
    stepWith(view);
}

void paSystem::stepWith(const zqMatrix& view)
{
    // Tested again because stepWith can also be called directly with a view.
    if (suspended != 0)
        return;
    stepped = 1;
    // This must come first, since a renderer's begin sets the camera axes and empties its quad
    // count; quads written earlier would be lost. Likewise endAll uploads what has been written by
    // then, so it has to follow both updates. Each call advances by the fixed kStep, whatever time
    // has really passed.
    renderers->beginAll(view);
    effects->updateAll(kStep);
    particles->updateAll(kStep);
    renderers->endAll();
}

void paSystem::draw()
{
    // Before the first step no renderer has been given a frame to draw.
    if (suspended != 0 || stepped == 0)
        return;
    renderers->drawAll();
    // What the particle draw changed is sent again at the next draw, as
    // after every stadium draw.
    primResetStates();
}
