#pragma once
// Small menu helpers: a layout node made by its node kind, the small node,
// the model display actor of the screens that show a player figure, and the
// creation of screens (with or without the game settings block).
#include <cstdint>
#include <new>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnWindow.h"
#include "prg/system/task/sysActor.h"

// ---- node by kind ----------------------------------------------------------------------------

// Makes the layout node class of a node kind under `parent` (no id): kind 0
// a plain node, kind 1 a stretchable node (mnFlex), kind 2 a choice group,
// which only a node can hold (null under any other parent). Other kinds
// make nothing (null).
mnObject* mnNodeCreateByKind(mnObject* parent, std::int32_t kind, const mnOpd* layout,
                             std::uint32_t nodeIndex);

// ---- small node ------------------------------------------------------------------------------

// A plain node with two words of its own, both 0 at construction.
class mnSmallNode : public mnNode {
public:
    mnSmallNode(mnObject* parent, std::uint16_t id) : mnNode(parent, id) {}
    std::uint32_t word0 = 0;
    std::uint32_t word1 = 0;
};

// ---- model display actor ---------------------------------------------------------------------

// What the actor asks of the display lights and of the menu model view.
struct mnModelDisplayHooks {
    void (*resetLights)(float level) = nullptr;
    // Creates the model view; false when it could not be made.
    bool (*createView)() = nullptr;
    bool (*viewLoaded)() = nullptr;
    // Makes the loaded figure visible.
    void (*showView)() = nullptr;
};

// Installs the hooks (null: the built-in ones).
void mnModelDisplaySetHooks(const mnModelDisplayHooks* hooks);

// Shows one player figure on a menu screen: on its first step it resets the
// display lights (0.5, or 0 at the lowest quality level 0) and creates the
// model view; on the following steps it waits until the model has loaded
// and then shows it. A view that could not be created leaves the actor idle
// with nothing shown, rather than waiting for ever.
class mnModelDisplayActor : public sysActor {
public:
    static constexpr std::int32_t kStart = 0;
    static constexpr std::int32_t kWaiting = 1;
    static constexpr std::int32_t kShown = 2;
    static constexpr std::int32_t kNoView = 3;

    explicit mnModelDisplayActor(std::int32_t quality) : quality(quality) {}
    ~mnModelDisplayActor() override;
    void update() override;

    std::int32_t quality;
    std::int32_t state = kStart;
};

// There is one at a time: creating a second while the first lives answers
// null and leaves the first alone. A null owner makes a free-standing actor.
mnModelDisplayActor* mnModelDisplayActorCreate(sysActor* owner, std::int32_t quality);
// The living actor, or null.
mnModelDisplayActor* mnModelDisplayActorCurrent();

// ---- screen creation -------------------------------------------------------------------------

// Creates a screen of class Screen (an mnWindow) with the given flag byte
// and attaches it to `parent`; null when it cannot be made or attached.
template <class Screen>
Screen* mnScreenCreate(sysActor* parent, std::uint8_t flag)
{
    auto* screen = new (std::nothrow) Screen();
    if (screen == nullptr)
        return nullptr;
    screen->flags = flag;
    if (sysActor::attachTo(parent, screen) != 0) {
        delete screen;
        return nullptr;
    }
    return screen;
}

// The same for a settings page: a copy of the game settings block is
// filled by the new screen (fill(screen, copy)) and then written back. When
// the screen cannot be made the settings are left as they were.
template <class Screen, class Settings, class Fill>
Screen* mnScreenCreateWithSettings(sysActor* parent, std::uint8_t flag, Settings& settings, Fill fill)
{
    Screen* screen = mnScreenCreate<Screen>(parent, flag);
    if (screen == nullptr)
        return nullptr;
    Settings copy = settings;
    fill(*screen, copy);
    settings = copy;
    return screen;
}
