#include "prg/draw/st/stDrawRoot.h"

#include <new>

#include "prg/draw/pm/mdlDefaultHolder.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stManager.h"
#include "prg/system/env/sysEnv.h"

namespace {
stDrawRoot* gRoot = nullptr;
}

stDrawRoot* stDrawRoot::instance()
{
    if (gRoot == nullptr)
        gRoot = new (std::nothrow) stDrawRoot();
    return gRoot;
}

stDrawRoot* stDrawRoot::peek() { return gRoot; }

stDrawRoot::~stDrawRoot()
{
    if (gRoot == this)
        gRoot = nullptr;
}

std::uint32_t stDrawRootLayerBits(std::uint32_t featureMask) { return (featureMask & 0x40000u) != 0 ? 184u : 152u; }

void stDrawRoot::setup()
{
    if (ready)
        return;
    ready = true;
    stDrawRootAttachMenuDrawActors(this);
    stDrawRootAttachEngineDrawActors(this, 0);
    if (stManagerGet() == nullptr)
        if (auto* m = new (std::nothrow) stManager())
            sysActor::attachTo(this, m);
    stDrawRootAttachEngineDrawActors(this, 1);
    // The display-frame node makes scene 1 with its own display-size target.
    if (auto* frame = new (std::nothrow) dsDisplayFrame())
        sysActor::attachTo(this, frame);
    if (dsScene* s = dsSceneFind(1)) {
        const sysEnv* env = sysEnv::get();
        s->setAspect(env != nullptr && env->wideMode() == 1 ? 16.0f / 9.0f : 4.0f / 3.0f);
        s->addLayers(stDrawRootLayerBits(sysEnvQuality().featureTest));
    }
    stDrawRootAttachEngineDrawActors(this, 2);
    // The default model holder lives as long as the draw root: it keeps
    // model file 615 loaded, so that a model object stays current when a
    // stadium's or a menu's goes.
    if (auto* holder = mdlDefaultHolder::create())
        sysActor::attachTo(this, holder);
}

stDrawRoot* stDrawRootAttach(sysActor* owner)
{
    if (owner == nullptr)
        return nullptr;
    stDrawRoot* root = stDrawRoot::instance();
    if (root == nullptr)
        return nullptr;
    sysActor::attachTo(owner, root);
    root->setup();
    return root;
}

// The menu-side and engine-side draw actors of the draw root have no work
// of their own: the menus and the engine draw through the display scenes
// and their own task nodes. The draw root therefore attaches nothing in
// their places; the order of what it does attach is kept.
void stDrawRootAttachMenuDrawActors(stDrawRoot*) {}

void stDrawRootAttachEngineDrawActors(stDrawRoot*, int) {}
