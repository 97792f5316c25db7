#pragma once
// The demo extras actor: the extra characters (group A, 5 slots) and props
// (group B, 30 slots) that the cut-scenes put on the pitch, and the three
// appearance choices drawn when it is made.
#include <cstdint>

#include "prg/demo/demoCompanion.h"
#include "prg/system/task/sysActor.h"

// A scene prop. Every prop type is this one class: a companion model (its
// model file chosen by the scene that uses it) that keeps its type and its
// number among the props of that type.
class demoProp : public demoCompanion {
public:
    demoProp(std::uint8_t type, std::uint8_t index) : type(type), index(index) {}
    // Ready: no model, or its files have loaded.
    bool query() override;
    std::uint8_t type;
    std::uint8_t index;
};

class demoExtras : public sysActor {
public:
    static constexpr std::uint32_t kCharacters = 5;
    static constexpr std::uint32_t kProps = 30;
    demoExtras();
    ~demoExtras() override;
    static demoExtras* instance();

    bool canEnd() override;
    bool handleMessage(sysActorMessage* message) override;

    void releaseAll();
    // Ends the five characters and clears their slots.
    void releaseCharacters();
    // Every prop is ready.
    bool ready() const;
    // Message 0x03000009 (parameter 1) to every character.
    void tellCharacters();
    // Slots outside their groups read slot 0.
    sysActor* character(std::uint32_t i) const { return characters[i < kCharacters ? i : 0]; }
    sysActor* prop(std::uint32_t i) const { return props[i < kProps ? i : 0]; }
    // Makes a prop of a type in a slot (the previous one goes).
    demoProp* makeProp(std::uint32_t slot, std::uint8_t type);
    // Makes an extra character of a kind (1..) in a slot (the previous one
    // goes).
    sysActor* makeCharacter(std::uint32_t slot, std::int32_t kind);

    std::uint8_t sceneValues[140] = {};
    sysActor* characters[kCharacters] = {};
    sysActor* props[kProps] = {};
    std::uint8_t choices[3] = {};
    std::int32_t value = -1;
};

sysActor* demoExtrasCreate();
