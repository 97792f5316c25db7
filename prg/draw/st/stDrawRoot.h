#pragma once
// The draw group actor: created once at game start, it attaches the draw
// actors of the menus and the engine, the stadium manager and the
// display-frame task node, and sets up display scene 1 (the match and
// stadium scene).
#include "prg/system/task/sysActor.h"

class stDrawRoot : public sysActor {
public:
    // The one draw root, made on first use.
    static stDrawRoot* instance();
    static stDrawRoot* peek();
    ~stDrawRoot() override;
    // Attaches its actors and sets scene 1 up (once).
    void setup();
    bool ready = false;

private:
    stDrawRoot() = default;
};

// The draw root set up and attached under `owner`; null without an owner.
stDrawRoot* stDrawRootAttach(sysActor* owner);

// The scene-1 layer bits: 184 when both graphics feature masks carry
// 0x40000, else 152.
std::uint32_t stDrawRootLayerBits(std::uint32_t featureMask);

// The menus' and the engine's draw actors that the draw root attaches
// around the stadium manager.
void stDrawRootAttachMenuDrawActors(stDrawRoot* root);
void stDrawRootAttachEngineDrawActors(stDrawRoot* root, int which);
