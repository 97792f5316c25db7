// Small menu helpers: node by kind and the model display actor.
#include "prg/mn/mnScreenHelpers.h"

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnFlex.h"
#include "prg/mn/mnUnbuilt.h"

// The display lights and the menu model view, until they are built.
void mnModelDisplayLightsReset(float level);
bool mnModelDisplayViewCreate();
bool mnModelDisplayViewLoaded();
void mnModelDisplayViewShow();

mnObject* mnNodeCreateByKind(mnObject* parent, std::int32_t kind, const mnOpd* layout,
                             std::uint32_t nodeIndex)
{
    switch (kind) {
    case 0:
        return mnNodeCreateNoId(parent, layout, nodeIndex);
    case 1:
        return mnFlexCreate(parent, layout, nodeIndex, 0xFFFF);
    case 2:
        // The cast also fails for a null parent, so that case gives null as well.
        if (auto* node = dynamic_cast<mnNode*>(parent))
            return mnChoiceGroupCreate(node, layout, nodeIndex, 0);
        return nullptr;
    default:
        return nullptr;
    }
}

namespace {

const mnModelDisplayHooks kBuiltInHooks = {
    &mnModelDisplayLightsReset,
    &mnModelDisplayViewCreate,
    &mnModelDisplayViewLoaded,
    &mnModelDisplayViewShow,
};

// Held by value: a table passed to the setter need not outlive the call.
mnModelDisplayHooks gHooks = kBuiltInHooks;
mnModelDisplayActor* gCurrent = nullptr;

}  // namespace

void mnModelDisplaySetHooks(const mnModelDisplayHooks* hooks)
{
    // The actor calls the entries without testing them, so a custom table has to fill all four.
    gHooks = hooks != nullptr ? *hooks : kBuiltInHooks;
}

mnModelDisplayActor::~mnModelDisplayActor()
{
    // An actor deleted after a failed attach was never recorded here, so the test leaves the
    // record alone for it.
    if (gCurrent == this)
        gCurrent = nullptr;
}

void mnModelDisplayActor::update()
{
    switch (state) {
    case kStart:
        gHooks.resetLights(quality == 0 ? 0.0f : 0.5f);
        state = gHooks.createView() ? kWaiting : kNoView;
        break;
    // Loading is first asked about on the update after creation, so even a view that is ready at
    // once appears one update later.
    case kWaiting:
        if (gHooks.viewLoaded()) {
            gHooks.showView();
            state = kShown;
        }
        break;
    default:
        break;
    }
}

mnModelDisplayActor* mnModelDisplayActorCreate(sysActor* owner, std::int32_t quality)
{
    if (gCurrent != nullptr)
        return nullptr;
    auto* actor = new (std::nothrow) mnModelDisplayActor(quality);
    if (actor == nullptr)
        return nullptr;
    // A non-zero result means the owner did not take the actor, so it is deleted here. The actor
    // is recorded only after this point; a failed attempt therefore does not block the next one.
    if (owner != nullptr && sysActor::attachTo(owner, actor) != 0) {
        delete actor;
        return nullptr;
    }
    gCurrent = actor;
    return actor;
}

mnModelDisplayActor* mnModelDisplayActorCurrent() { return gCurrent; }
