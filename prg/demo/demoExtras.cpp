// The demo extras actor: extra characters and props of the cut-scenes.
#include "prg/demo/demoExtras.h"

#include <algorithm>
#include <new>

#include "prg/demo/demoCameraExtras.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/system/utility/sysRandom.h"

// The extra character of a kind, built on the match player with a scene
// appearance (the player model builder makes it).
sysActor* demoExtraCharacterCreate(std::uint32_t slot, std::int32_t kind, const std::uint8_t choices[3]);

namespace {

// Holds the one registered extras actor, which keeps the characters and props of the cut-scenes in
// fixed slots. Making one draws the appearance choices and hooks the camera director's cut-scene
// callbacks; destroying it unhooks them. New figures are attached as children and also listed in a
// slot, so a child that ends by itself has to be dropped from its slot when the linker message
// arrives.
demoExtras* gExtras = nullptr;

void release(sysActor*& a)
{
    if (a != nullptr)
        a->kill();
    // The parameter is a reference to the slot, so the slot is emptied together with the kill and
    // cannot name an ended actor.
    a = nullptr;
}

}  // namespace

demoExtras::demoExtras()
{
    const std::uint32_t r = sysRandomNext();
    choices[0] = static_cast<std::uint8_t>(r % 3);
    // The next value after the first choice, wrapping at 3: 0 gives 1, 1 gives 2, and 2 gives 3,
    // which the last remainder turns into 0. The first two choices therefore differ.
    choices[1] = static_cast<std::uint8_t>((((r % 3) + 1) & 3) % 3);
    // A fresh draw, with a range of 0..3 instead of 0..2.
    choices[2] = static_cast<std::uint8_t>(sysRandomNext() & 3);
    gExtras = this;
    // The director's cut-scene camera work stands the characters before
    // the camera.
    static const gameCameraCutsceneActorOps ops{&demoCameraActorsStart, &demoCameraActorsStep,
                                               &demoCameraActorsRelease};
    // The table is static because the director is given its address, which has to stay valid after
    // the constructor returns.
    gameCameraSetCutsceneActors(&ops);
}

demoExtras::~demoExtras()
{
    // An actor that is no longer the registered one leaves the pointer and the camera hooks to its
    // successor.
    if (gExtras == this) {
        gExtras = nullptr;
        gameCameraSetCutsceneActors(nullptr);
    }
}

demoExtras* demoExtras::instance() { return gExtras; }

bool demoProp::query() { return model.modelFile == 0 || mdlPropIsLoaded(&model); }

void demoExtras::releaseCharacters()
{
    for (sysActor*& c : characters)
        release(c);
}

void demoExtras::releaseAll()
{
    releaseCharacters();
    for (sysActor*& p : props)
        release(p);
}

// Kills the children and agrees to end in the same call, without waiting for them.
bool demoExtras::canEnd()
{
    releaseAll();
    return true;
}

bool demoExtras::ready() const
{
    // Empty slots count as ready, and characters are not asked.
    for (sysActor* p : props)
        if (p != nullptr && !p->query())
            return false;
    return true;
}

void demoExtras::tellCharacters()
{
    for (sysActor* c : characters) {
        if (c == nullptr)
            continue;
        sysActorMessage m;
        m.code = 0x03000009;
        m.param = 1;
        sysActorPostMessage(&m, c);
    }
}

bool demoExtras::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    // Compares addresses without touching the actor, so it also works for a pointer whose actor
    // has already gone.
    auto ours = [this](sysActor* a) { return std::find(children.begin(), children.end(), a) != children.end(); };
    if (message->code == sysActorMessage::kLinkerGone) {
        // Forget what is no longer ours.
        for (sysActor*& c : characters)
            if (c != nullptr && !ours(c))
                c = nullptr;
        for (sysActor*& p : props)
            if (p != nullptr && !ours(p))
                p = nullptr;
        return true;
    }
    // A prop ended with the tree may still be listed: only the living hear.
    for (sysActor* p : props)
        if (p != nullptr && ours(p))
            p->handleMessage(message);
    return true;
}

demoProp* demoExtras::makeProp(std::uint32_t slot, std::uint8_t type)
{
    if (slot >= kProps)
        return nullptr;
    // The old prop leaves before the count, so it does not raise the new index: with two other
    // props of this type, the new one gets index 2.
    release(props[slot]);
    std::uint8_t same = 0;
    for (sysActor* p : props)
        if (p != nullptr && static_cast<demoProp*>(p)->type == type)
            ++same;
    auto* prop = new (std::nothrow) demoProp(type, same);
    if (prop == nullptr)
        return nullptr;
    sysActor::attachTo(this, prop);
    props[slot] = prop;
    return prop;
}

sysActor* demoExtras::makeCharacter(std::uint32_t slot, std::int32_t kind)
{
    // A refused slot or kind leaves the present character in place. Past this test he is released
    // first, so a failed creation leaves the slot empty.
    if (slot >= kCharacters || kind < 1)
        return nullptr;
    release(characters[slot]);
    sysActor* c = demoExtraCharacterCreate(slot, kind, choices);
    if (c != nullptr) {
        sysActor::attachTo(this, c);
        characters[slot] = c;
    }
    return c;
}

sysActor* demoExtrasCreate()
{
    // Repeated calls give the same actor, because the constructor registers itself. The result is
    // null if the allocation fails.
    if (gExtras != nullptr)
        return gExtras;
    return new (std::nothrow) demoExtras();
}
